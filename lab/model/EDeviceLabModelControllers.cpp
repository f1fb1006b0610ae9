// The lab's signals to and from the controller windows: FANUC panel inputs by lab signal code,
// the commanded spindle speed, jog keys, NC power, the I/O-link units and the panel terminals
// that reach the controller only through a live I/O-link path.
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabControllerWindow.h"
#include "lab/model/LabDeviceRoles.h"
#include "lab/model/LabModelHost.h"
#include "lab/model/LabSignalCodes.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"
#include "state/StateParams.h"

#include <strings.h>

#include <unordered_set>

namespace {

using Sock = CEDeviceLinkSocket;

CLabControllerWindow* Window(CLabControllerWindow::Family family) { return CLabControllerWindow::Get(family); }

bool SameNoCase(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

bool IsBridgeClass(const CLibElem& e) {
    return IsDeviceClass(e, "CEDeviceSinBridgeFX_50BB_F") || IsDeviceClass(e, "CEDeviceSinBridgeTRAUB_TRZJ1_50");
}

bool IsFanucSystemClass(const CLibElem& e) {
    return IsDeviceClass(e, "CEDeviceSystemFanuc0iMateMC") || IsDeviceClass(e, "CEDeviceSystemFanuc0iMateTC");
}

// The bridge reached from a terminal through single intact wires and closed internal contacts.
CLibElem* ReachBridge(Sock* start, const Sock* from) {
    // Seeding the set with the starting terminal keeps the walk from returning over it into the
    // device it belongs to. Later inserts succeed only once per socket, so wiring loops come to an
    // end.
    std::unordered_set<const Sock*> seen{from, start};
    std::vector<Sock*> stack{start};
    while (!stack.empty()) {
        Sock* s = stack.back();
        stack.pop_back();
        CLibElem* owner = s->GetOwner();
        if (!owner) continue;
        // This test precedes the step across the device, so the walk stops at the first bridge it
        // enters and never passes through one to another.
        if (IsBridgeClass(*owner)) return owner;
        Sock* partner = owner->GetPartnerSocket(s);
        // The walk crosses a device only while the contact between the two sockets is closed; an
        // open one ends this branch, though the wires on the same socket are still followed.
        if (partner && owner->AreSocketsJoined(s, partner) && seen.insert(partner).second) stack.push_back(partner);
        for (CEDevicePLine* w : s->GetWires()) {
            if (w->IsCable() || !w->IsIntact()) continue;
            Sock* t = w->FindOppositeSocket(s);
            if (t && seen.insert(t).second) stack.push_back(t);
        }
    }
    return nullptr;
}

// The far end of a cable that has exactly one there.
Sock* SingleFarEnd(const CEDevicePLine* w, const Sock* s) {
    std::vector<Sock*> far;
    w->GetOppositeSockets(far, s);
    return far.size() == 1 ? far.front() : nullptr;
}

// The terminal that a board's I/O-link connector towards the controller is cabled to.
Sock* OnwardTerminal(CLibElem& board) {
    Sock* onward = board.GetIOLinkSystemSocket();
    if (!onward) return nullptr;
    for (CEDevicePLine* w : onward->GetWires())
        if (w->IsIntact() && w->IsCable())
            if (Sock* t = SingleFarEnd(w, onward)) return t;
    return nullptr;
}

}  // namespace

// Null doubles as the answer "not a FANUC lab" for the functions below: kinds 4 and 5 use the
// lathe window, 6 and 7 the mill window.
CLabControllerWindow* FanucCrtForMachineKind(int kind) {
    if (kind == 4 || kind == 5) return Window(CLabControllerWindow::kFanuc0iT);
    if (kind == 6 || kind == 7) return Window(CLabControllerWindow::kFanuc0iM);
    return nullptr;
}

// ---- signals by lab signal code ---------------------------------------------------------------

int GetPanelSignal(int code) {
    CLabControllerWindow* crt = FanucCrtForMachineKind(GetCurrentMachineKind());
    // A code that FindLabSignalCode does not know reads 0, the same as a signal that is off, and
    // so does each code outside a FANUC lab.
    return crt && FindLabSignalCode(code) ? crt->GetPanelKey(code) : 0;
}

void SetPanelSignal(int code, int value) {
    CLabControllerWindow* crt = FanucCrtForMachineKind(GetCurrentMachineKind());
    if (crt && FindLabSignalCode(code)) crt->SetPanelKey(code, value);
}

void SetControllerSpindleSpeed(int speed) {
    const int kind = GetCurrentMachineKind();
    if (FanucCrtForMachineKind(kind)) {
        if (g_pStateParams) g_pStateParams->SetSpindleSpeed(double(speed));
    } else if (kind == 8) {
        if (CLabControllerWindow* hnc = Window(CLabControllerWindow::kHnc21T)) hnc->SetCommandedSpindleSpeed(double(speed));
    }
}

int GetControllerSpindleSpeed() {
    if (!FanucCrtForMachineKind(GetCurrentMachineKind()) || !g_pStateParams) return 0;
    const double speed = g_pStateParams->m_spindleSpeed;
    // The override is a percentage: a speed of 1500 at override 80 gives 1200. The cast cuts off
    // the fraction, so 333 at 55 gives 183, from 183.15.
    return static_cast<int>(double(g_pStateParams->m_spindleOverride) * speed / 100.0);
}

// The return value says only whether the axis can be answered for; the direction comes back
// separately as 1, -1 or 0. For kinds 1, 2 and 8 the answer is just whether the window exists,
// with the direction left at 0.
bool GetJogDirection(int axis, int& direction) {
    direction = 0;
    if (axis < 0 || axis > 2) return false;
    const int kind = GetCurrentMachineKind();
    auto fromKeys = [&](int plusCode, int minusCode) {
        // With both keys down the plus key wins, as the minus key is read only when plus is off.
        if (GetPanelSignal(plusCode)) direction = 1;
        else if (GetPanelSignal(minusCode)) direction = -1;
    };
    switch (kind) {
    case 1:
    case 2: return Window(CLabControllerWindow::kSiemens802S) != nullptr;
    case 3: return false;
    case 4:
    case 5:
        if (!Window(CLabControllerWindow::kFanuc0iT)) return false;
        // The lathe's X is jog axis 1, its Z jog axis 3.
        if (axis == 0) fromKeys(14, 17);
        else if (axis == 1) fromKeys(16, 19);
        return true;
    case 6:
    case 7:
        if (!Window(CLabControllerWindow::kFanuc0iM)) return false;
        // Axis 0 reads codes 14 and 17, axis 1 reads 15 and 18, axis 2 reads 16 and 19. The range
        // check at the top keeps the sums within these six codes.
        fromKeys(14 + axis, 17 + axis);
        return true;
    case 8: return Window(CLabControllerWindow::kHnc21T) != nullptr;
    default: return true;
    }
}

void SetControllerPower(int on) {
    const int kind = GetCurrentMachineKind();
    CLabControllerWindow* w = kind == 8 ? Window(CLabControllerWindow::kHnc21T) : FanucCrtForMachineKind(kind);
    if (w) w->SetPower(on);
}

bool IsFanucSystemEid(int eid) {
    CEDeviceLabModel* model = CEDeviceLabModel::GetActive();
    return model && model->IsFanucSystemElement(eid);
}

int GetAmplifierAxis(const tag_MotorAxisQuery& query, int& out) {
    // Set before the lookup, so the caller gets a defined value even when no lab model is active.
    out = -1;
    CEDeviceLabModel* model = CEDeviceLabModel::GetActive();
    return model ? model->GetAmplifierAxis(query, out) : -1;
}

void RegisterIOLinkUnit(CLibElem* unit) {
    if (CEDeviceLabModel* model = CEDeviceLabModel::GetActive()) model->RegisterIOLinkUnit(unit);
}

int SyncPanelSignal(const tag_PanelSignal& record) {
    CEDeviceLabModel* model = CEDeviceLabModel::GetActive();
    return model ? model->SyncPanelSignal(record) : 0;
}

// ---- model side -------------------------------------------------------------------------------

bool CEDeviceLabModel::IsFanucSystemElement(int eid) const {
    for (const auto& e : m_elements)
        if (e->GetEID() == eid && IsFanucSystemClass(*e)) return true;
    return false;
}

int CEDeviceLabModel::GetAmplifierAxis(const tag_MotorAxisQuery& query, int& out) {
    out = -1;
    for (const auto& e : m_elements) {
        if (e->GetEID() != query.amplifierEid) continue;
        if (auto* amp = dynamic_cast<ILabServoAmplifier*>(e.get())) return amp->GetMotorAxis(query, out);
    }
    return -1;
}

void CEDeviceLabModel::StopServoMotors(int axis) {
    for (const auto& e : m_elements)
        if (auto* motor = dynamic_cast<ILabFanucServoMotor*>(e.get()))
            if (motor->GetAxis() == axis) motor->SetRun(0, 0);
    Host().Redraw();
}

void CEDeviceLabModel::SetSpindleSpeed(int speed) { m_spindleSpeed = double(speed); }

void CEDeviceLabModel::RegisterIOLinkUnits() {
    CLabControllerWindow* crt = Window(CLabControllerWindow::kFanuc0iM);
    if (!crt) return;
    // The old list is emptied before the system and its JD1A socket are looked up, so a lab that
    // lost either ends with no units instead of stale ones.
    crt->ClearIOLinkUnits();
    CLibElem* system = nullptr;
    for (const auto& e : m_elements)
        if (IsDeviceClass(*e, "CEDeviceSystemFanuc0iMateMC")) {
            system = e.get();
            break;
        }
    Sock* jd1a = system ? system->FindSocketByNameNoCase("JD1A") : nullptr;
    if (!jd1a) return;
    for (CEDevicePLine* w : jd1a->GetWires()) {
        if (!w->IsIntact() || !w->IsCable()) continue;
        Sock* far = SingleFarEnd(w, jd1a);
        // Only a cable ending singly on a JD1B socket leads to a board; other cables are skipped
        // without ending the loop, so several boards can be registered.
        if (!far || !SameNoCase(far->GetName(), "JD1B") || !far->GetOwner()) continue;
        CLibElem* board = far->GetOwner();
        if (!IsDeviceClass(*board, "CEDeviceIOBoardFanucME1")) continue;
        ::RegisterIOLinkUnit(board);
        board->RegisterIOLinkChain();
    }
}

int CEDeviceLabModel::IsIOBoardLive(int eid) const {
    CLibElem* e = FindElement(eid);
    if (!e || !IsDeviceClass(*e, "CEDeviceIOBoardFanucME1")) return 0;
    return e->IsPowered() && e->IsLinkedToSystem() ? 1 : 0;
}

int CEDeviceLabModel::IsFedThroughIOBoard(CEDeviceLinkSocket* terminal) {
    if (!terminal) return 0;
    CLibElem* bridge = nullptr;
    for (CEDevicePLine* w : terminal->GetWires()) {
        if (w->IsCable() || !w->IsIntact()) continue;
        // ReachBridge starts at the far end of the wire, with the terminal itself marked as seen,
        // so the search leads away from the terminal's own device.
        Sock* other = w->FindOppositeSocket(terminal);
        if (!other || !other->GetOwner()) continue;
        // The first bridge found settles the matter: if it fails the checks below, the remaining
        // wires are not tried.
        if ((bridge = ReachBridge(other, terminal))) break;
    }
    auto* role = dynamic_cast<ILabTerminalBridge*>(bridge);
    if (!role || !role->IsBridgeEnabled()) return 0;
    if (IsDeviceClass(*bridge, "CEDeviceSinBridgeFX_50BB_F") && !bridge->IsWorking()) return 0;
    const int boardEid = BridgeBoardEid(*bridge);
    return boardEid < 0 ? 0 : IsIOBoardLive(boardEid);
}

// Gives -1 unless exactly one intact cable leaves the connector and has exactly one far end, which
// is why IsFedThroughIOBoard treats negative ids as unfed. The owner's class is not checked here
// but in IsIOBoardLive.
int CEDeviceLabModel::BridgeBoardEid(CLibElem& bridge) const {
    auto* role = dynamic_cast<ILabTerminalBridge*>(&bridge);
    Sock* connector = role ? role->GetIOBoardSocket() : nullptr;
    if (!connector || !connector->IsLinkState1()) return -1;
    const CEDevicePLine* cable = nullptr;
    for (CEDevicePLine* w : connector->GetWires()) {
        if (!w->IsCable() || !w->IsIntact()) continue;
        if (cable) return -1;  // a second cable: not one board
        cable = w;
    }
    Sock* far = cable ? SingleFarEnd(cable, connector) : nullptr;
    return far && far->GetOwner() ? far->GetOwner()->GetEID() : -1;
}

int CEDeviceLabModel::IsBridgeChainedToMC(CLibElem* element) {
    if (!element || !IsBridgeClass(*element)) return 0;
    auto* role = dynamic_cast<ILabTerminalBridge*>(element);
    Sock* t = nullptr;
    if (Sock* connector = role ? role->GetIOBoardSocket() : nullptr)
        for (CEDevicePLine* w : connector->GetWires())
            if (w->IsCable() && w->IsIntact())
                if ((t = SingleFarEnd(w, connector))) break;
    // A board already visited ends the walk, so a ring of boards answers 0 instead of looping
    // forever. A bridge cabled to a board whose onward cable reaches a system element takes two
    // turns and answers 1.
    std::unordered_set<const CLibElem*> seen;
    while (t && t->GetOwner()) {
        CLibElem* owner = t->GetOwner();
        // The lathe systems take their limit inputs over the same chain as the mill.
        if (IsFanucSystemClass(*owner)) return 1;
        if (!IsDeviceClass(*owner, "CEDeviceIOBoardFanucME1") || !seen.insert(owner).second) return 0;
        t = OnwardTerminal(*owner);
    }
    return 0;
}

int CEDeviceLabModel::SyncPanelSignal(const tag_PanelSignal& record) {
    if (!FanucCrtForMachineKind(GetCurrentMachineKind())) return 0;
    Sock* t = FindElementSocket(record.eid, record.socketId);
    if (t && t->GetOwner() && IsFedThroughIOBoard(t) && t->GetWireCount() > 0) {
        // Written only on a difference: a record with value 1 while the signal is already 1 causes
        // no second write.
        if (record.value != GetPanelSignal(record.code)) SetPanelSignal(record.code, record.value);
        return 1;
    }
    // A terminal that exists but has no live path forces its signal to 0, so a broken cable cannot
    // leave the last value standing. An unknown terminal touches nothing.
    if (t && GetPanelSignal(record.code) != 0) SetPanelSignal(record.code, 0);
    return 0;
}
