/*
 * Decides what a click on a sub-item leads to, without doing it: the pair of item kind and
 * sub-item kind is turned into a WelcomeAction that launches a trainer, opens a model view or a
 * lab, or exits. Pairs with no meaning give a default-constructed action. The helpers fill in only
 * the fields their action needs.
 */
#include "app/welcome/WelcomeSelection.h"

#include "app/welcome/WelcomePageFile.h"

#include <array>
#include <utility>

namespace {

WelcomeAction Launch(int type) {
    WelcomeAction action;
    action.type = WelcomeAction::Launch;
    action.launchType = type;
    return action;
}

WelcomeAction ModelView(int kind, int edition) {
    WelcomeAction action;
    action.type = WelcomeAction::ModelView;
    action.kind = kind;
    action.edition = edition;
    action.workMode = edition ? 0 : 1;  // the customer edition keeps the work mode
    return action;
}

// A fault lab gets work mode 3, fault mode 1 and document mode 0; a normal lab gets 2, 0 and 3.
WelcomeAction Lab(int kind, bool fault, bool busyTest) {
    WelcomeAction action;
    action.type = WelcomeAction::Lab;
    action.kind = kind;
    action.workMode = fault ? 3 : 2;
    action.faultMode = fault ? 1 : 0;
    action.documentMode = fault ? 0 : 3;
    action.checkBusy = busyTest;
    return action;
}

// CNC trainer sub-item kind -> launch type.
constexpr std::array<std::pair<int, int>, 17> kCncLaunch = {{
    {21, 2}, {22, 11}, {23, 12}, {24, 7}, {25, 8}, {26, 5}, {27, 6}, {28, 3}, {29, 4},
    {30, 10}, {31, 9}, {32, 16}, {33, 13}, {34, 17}, {35, 18}, {36, 14}, {37, 15},
}};

}  // namespace

WelcomeAction PlanSelection(int itemKind, int subKind, bool customerEdition) {
    WelcomeAction exit;
    exit.type = WelcomeAction::Exit;
    exit.checkBusy = !customerEdition;
    // This edition launches no trainers: pressure and CNC items yield the default action, and the
    // sub-kinds that start programs below go to the model view or lab.
    if (customerEdition) {
        switch (itemKind) {
        case KIND_MACHINE: return ModelView(subKind, 1);
        case KIND_ELECT: return Lab(subKind, false, false);
        case KIND_FAULT: return Lab(subKind, true, false);
        case KIND_EXIT: return exit;
        default: return {};
        }
    }
    switch (itemKind) {
    case KIND_MACHINE:
        if (subKind == 9) return Launch(19);
        if (subKind == 10) return Launch(20);
        return ModelView(subKind, 0);
    case KIND_PRESSURE: return ModelView(subKind, 0);
    case KIND_ELECT:
        if (subKind == 19) return Launch(1);
        if (subKind == 20) return Launch(0);
        if (subKind == 45 || subKind == 46) return {};
        return Lab(subKind, false, true);
    case KIND_FAULT: return Lab(subKind, true, true);
    case KIND_CNC:
        // Sub-kind 22, for example, becomes launch type 11. A sub-kind outside the table does
        // nothing.
        for (const auto& [kind, type] : kCncLaunch)
            if (kind == subKind) return Launch(type);
        return {};
    case KIND_EXIT: return exit;
    default: return {};
    }
}

// Translates by the open item: under 7137, id 7153 gives subKind 10002 and itemKind 3. An id
// outside 7151 to 7157 still returns true but leaves subKind as the caller set it.
bool OlderSubItemNumbering(int currentCommand, int id, int& subKind, int& itemKind) {
    int base = 0;
    switch (currentCommand) {
    case 7135: base = 1, itemKind = 1; break;
    case 7136: base = 1000, itemKind = 2; break;
    case 7137: base = 10000, itemKind = 3; break;
    default: return false;
    }
    if (id >= 7151 && id <= 7157) subKind = base + (id - 7151);
    return true;
}
