#pragma once
// What choosing an item or sub-item of the welcome page does, decided without any window: the
// page carries the answer out on the workspaces (WelcomeWorkspace.h) or starts a trainer program.

// The selection to carry out.
struct WelcomeAction {
    enum Type {
        None,
        ModelView,  // the 3-D model view opens `kind` (edition 1 in the customer edition)
        Lab,        // the wiring lab (fault mode 0) or the fault lab (fault mode 1) opens `kind`
        Launch,     // a trainer program of the launch table starts (`launchType`)
        Exit,       // the program ends after its exit preparation
    };
    Type type = None;
    int kind = 0;
    int edition = 0;
    int workMode = 0;      // the main frame's work mode (1 model view, 2 wiring lab, 3 fault lab)
    int faultMode = 0;
    int documentMode = 0;  // the controller state's document mode
    int launchType = -1;
    bool checkBusy = false;  // nothing happens while the lab is busy
    bool operator==(const WelcomeAction&) const = default;
};

// The selection of sub-item kind `subKind` inside an item of kind `itemKind` (0 .. 5).
WelcomeAction PlanSelection(int itemKind, int subKind, bool customerEdition);

// The sub-item button `id` clicked while the item with command `currentCommand` is open, in the
// ordinary product, when no record matches: the older fixed numbering. False when the click does
// nothing; else subKind (unchanged for ids outside 7151 .. 7157) and the item kind to run.
bool OlderSubItemNumbering(int currentCommand, int id, int& subKind, int& itemKind);
