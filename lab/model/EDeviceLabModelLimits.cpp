// Axis limits: machine positions to the lab's limit and reference switches, the terminal board
// of the FANUC limit inputs to the controller state, the limit inputs to the controllers
// (over-travel signals, alarm 26140, servo motors stopped), and the SINUMERIK commissioning
// checks of the spindle encoder and the axis drives (alarm 25000).
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabControllerWindow.h"
#include "lab/model/LabDeviceRoles.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"
#include "state/StateParams.h"

#include <cmath>
#include <strings.h>
#include <vector>

namespace {

using Sock = CEDeviceLinkSocket;

constexpr int kAlarmLimitSwitch = 26140;
constexpr int kAlarmDriveWiring = 25000;
// What the limits pass raises: its own two and the start-up alarms of the panel's commissioning
// check (machine data not activated, machine not enabled: the 802S panel's kDataNotActivatedAlarm
// and kMachineNotEnabledAlarm).
constexpr int kPassAlarms[] = {kAlarmLimitSwitch, kAlarmDriveWiring, 700000, 700016};

// Index is three times the axis, plus 0 for the reference, 1 for minus and 2 for plus. Minus(),
// Plus() and the remainder test in LimitDistance rely on this layout, so Plus(2) is 8, the label
// "Z+".
const char* const kLimitLabels[9] = {"X0", "X-", "X+", "Y0", "Y-", "Y+", "Z0", "Z-", "Z+"};
// The order in which the single-position switches take their labels.
constexpr int kSwitchLabelOrder[9] = {1, 2, 0, 4, 5, 3, 7, 8, 6};
const char* const kAxisLetters[3] = {"X", "Y", "Z"};
const char* const kAxisSections[3] = {"AXISXDATA", "AXISYDATA", "AXISZDATA"};

bool SameNoCase(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

constexpr int Minus(int axis) { return 3 * axis + 1; }
constexpr int Plus(int axis) { return 3 * axis + 2; }

CLabControllerWindow* SinumerikPanel() { return CLabControllerWindow::Get(CLabControllerWindow::kSiemens802S); }

bool IsSinumerikKind(int kind) { return kind == 1 || kind == 2; }

// The board terminal feeding each limit input (empty: the lathes have no such input).
struct BoardInput {
    const char* terminal;
    int input;
    bool lathe;
};
// Each row gives terminal, input index and whether lathes have it. 24 V on B02 sets input 2, which
// is X+. The three rows marked false are inputs 3, 4 and 5, the Y axis.
constexpr BoardInput kBoardInputs[9] = {
    {"B02", 2, true}, {"A02", 1, true}, {"B03", 5, false}, {"A03", 4, false}, {"A05", 8, true},
    {"B04", 7, true}, {"A06", 0, true}, {"B06", 3, false}, {"A07", 6, true},
};

// A missing terminal counts as carrying no voltage, so its input reads 0.
bool HasTwentyFourVolts(const Sock* s) { return s && std::fabs(s->GetRatedValue() - 24.0) <= 0.01; }

// The terminal at the far end of an intact wire or cable that has exactly one there.
Sock* IntactSingleFar(const CEDevicePLine* w, const Sock* s) {
    // A broken wire leads nowhere. A cable with several far terminals gives no single answer, so
    // it yields null as well.
    if (!w->IsIntact()) return nullptr;
    if (!w->IsCable()) return w->FindOppositeSocket(s);
    std::vector<Sock*> far;
    w->GetOppositeSockets(far, s);
    return far.size() == 1 ? far.front() : nullptr;
}

// Signed distance from the axis position to one of its limits. Reference indices, machines other
// than kinds 1 and 2, and a missing panel all return 0, so 0 does not by itself mean that the
// limit is reached.
double LimitDistance(int index, bool outer) {
    static constexpr int kAxisOf[9] = {-1, 0, 0, -1, 1, 1, -1, 2, 2};
    if (index < 0 || index > 8 || kAxisOf[index] < 0 || !IsSinumerikKind(GetCurrentMachineKind())) return 0.0;
    CLabControllerWindow* panel = SinumerikPanel();
    double limits[4] = {0.0, 0.0, 0.0, 0.0};
    double position = 0.0;
    if (!panel || !panel->GetAxisLimits(kAxisOf[index], limits, position)) return 0.0;
    const bool plus = index % 3 == 2;
    // The inner pair comes first, minus before plus, then the outer pair. Index 8 with outer set
    // reads limits[3]; at 100 with the axis at 30 the result is 70.
    return limits[(outer ? 2 : 0) + (plus ? 1 : 0)] - position;
}

}  // namespace

double GetTravelLimitDistance(int index) { return LimitDistance(index, false); }
double GetOuterLimitDistance(int index) { return LimitDistance(index, true); }

bool ApplySwitchLabels(const int values[9]) {
    CEDeviceLabModel* model = CEDeviceLabModel::GetActive();
    return model && model->ApplySwitchLabels(values);
}

bool UpdateLabLimitSwitches(int selector) {
    CEDeviceLabModel* model = CEDeviceLabModel::GetActive();
    if (!model) return false;
    // Without controller state the nine values stay 0 and are still applied to the switches.
    int values[9] = {};
    if (const CStateParams* state = g_pStateParams)
        for (int i = 0; i < 9; ++i) values[i] = state->GetAxisValue(i);
    return model->ApplyAxisPositions(values, selector);
}

// Hands the positions to the switches, matched by tip text without regard to case. One class
// serves a whole axis and takes three values, two classes take the single value of their label,
// and other elements decide for themselves. A negative selector means all indices.
bool CEDeviceLabModel::ApplyAxisPositions(const int values[9], int selector) {
    bool changed = false;
    for (const auto& owned : m_elements) {
        CLibElem& e = *owned;
        auto* sw = dynamic_cast<ILabPositionSwitch*>(&e);
        const std::string tip = e.GetTipText();
        if (sw && IsDeviceClass(e, "CEDevicePositionSensorLXZ1")) {
            for (int axis = 0; axis < 3; ++axis) {
                // Either limit index of an axis selects its switch, which then receives minus,
                // reference and plus values in one call.
                const bool selected = selector < 0 || selector == Minus(axis) || selector == Plus(axis);
                if (selected && SameNoCase(tip, kAxisLetters[axis]) &&
                    sw->SetLimitValues(values[Minus(axis)], values[3 * axis], values[Plus(axis)]))
                    changed = true;
            }
        } else if (sw && (IsDeviceClass(e, "CEDevicePositionSensorYBLX_JW211Z3") ||
                          IsDeviceClass(e, "CEDeviceProximitySensorLJ20C5_P"))) {
            for (int i : kSwitchLabelOrder)
                if ((selector < 0 || selector == i) && SameNoCase(tip, kLimitLabels[i]) && sw->SetLimitValue(values[i]))
                    changed = true;
        } else if (e.ApplyAxisPositions(values, selector)) {
            // Switch classes that take the values on their own.
            changed = true;
        }
    }
    return changed;
}

bool CEDeviceLabModel::ApplySwitchLabels(const int values[9]) {
    bool changed = false;
    for (int i = 0; i < 9; ++i)
        if (SetPositionSwitchActuated(kLimitLabels[i], values[i])) changed = true;
    return changed;
}

// Reads the terminal board into the nine inputs of the controller state for machine kinds 4 to 7.
// The result tells whether any input differs from its value on entry; with no matching board
// nothing is written and it is false.
bool CEDeviceLabModel::UpdateLimitInputs() {
    const int kind = GetCurrentMachineKind();
    if (kind < 4 || kind > 7 || !g_pStateParams) return false;
    const bool lathe = kind == 4 || kind == 5;
    // Several boards may write the same input in turn, so the change is judged against this copy
    // once all have been read.
    int before[9];
    for (int i = 0; i < 9; ++i) before[i] = g_pStateParams->GetAxisObject(i);
    auto boards = [this](const char* cls, const char* connector) {
        std::vector<CLibElem*> found;
        for (const auto& e : m_elements) {
            if (!IsDeviceClass(*e, cls)) continue;
            auto* board = dynamic_cast<ILabTerminalBridge*>(e.get());
            if (board && SameNoCase(board->GetFarConnectorName(), connector)) found.push_back(e.get());
        }
        return found;
    };
    // The milling cabinets wire their sensors to a TRAUB board on CE57 and the operator panel's
    // keys to the CE56 board, whose pins would otherwise read as limit inputs.
    std::vector<CLibElem*> read;
    if (!lathe) read = boards("CEDeviceSinBridgeTRAUB_TRZJ1_50", "CE57");
    // Lathes come straight here, and mills only if no TRAUB board was found.
    if (read.empty()) read = boards("CEDeviceSinBridgeFX_50BB_F", "CE56");
    for (CLibElem* board : read) {
        // A board that is not chained through clears all nine inputs and ends the reading, so no
        // further board can set them again.
        if (!IsBridgeChainedToMC(board)) {
            for (int i = 0; i < 9; ++i) g_pStateParams->SetAxisObject(0, i);
            break;
        }
        for (const BoardInput& in : kBoardInputs) {
            if (lathe && !in.lathe) continue;
            g_pStateParams->SetAxisObject(HasTwentyFourVolts(board->FindSocketByNameNoCase(in.terminal)) ? 1 : 0, in.input);
        }
    }
    for (int i = 0; i < 9; ++i)
        if (g_pStateParams->GetAxisObject(i) != before[i]) return true;
    return false;
}

// Brings the mill's panel signals in line with the limit inputs, and does nothing when they
// already agree.
void CEDeviceLabModel::PassLimitInputsToMill() {
    const int kind = GetCurrentMachineKind();
    if ((kind != 6 && kind != 7) || !g_pStateParams || !FanucCrtForMachineKind(kind)) return;
    bool differs = UpdateLimitInputs();
    // A unit made after the inputs were read, or a forced signal, differs from them too.
    for (int axis = 0; axis < 3 && !differs; ++axis)
        differs = GetPanelSignal(30 + axis) != g_pStateParams->GetAxisObject(Plus(axis)) ||
                  GetPanelSignal(33 + axis) != g_pStateParams->GetAxisObject(Minus(axis));
    // One difference is enough to pass on all inputs, hence the selector of -1.
    if (differs) ApplyLimitInputs(-1);
}

// Carries the stored inputs to the controller: an alarm on the SINUMERIK kinds, signals and motor
// stops on kinds 4 to 7. A negative selector takes every input; without controller state each
// input reads 0.
bool CEDeviceLabModel::ApplyLimitInputs(int selector) {
    const int kind = GetCurrentMachineKind();
    auto selected = [selector](int index) { return selector < 0 || selector == index; };
    auto input = [](int index) { return g_pStateParams ? g_pStateParams->GetAxisObject(index) : 0; };
    if (IsSinumerikKind(kind)) {
        CLabControllerWindow* panel = SinumerikPanel();
        if (!panel) return false;
        // The first active input raises the alarm and ends the search, as the alarm number is the
        // same for all six.
        for (int index : {Plus(0), Plus(1), Plus(2), Minus(0), Minus(1), Minus(2)})
            if (selected(index) && input(index) == 1) {
                panel->ShowAlarmNumber(kAlarmLimitSwitch);
                return true;
            }
        return false;
    }
    if (kind < 4 || kind > 7 || !FanucCrtForMachineKind(kind)) return false;
    const bool mill = kind == 6 || kind == 7;
    for (int axis = 0; axis < 3; ++axis) {
        // Lathes have no Y axis, so signals 31 and 34 are left alone there.
        if (axis == 1 && !mill) continue;
        const bool plus = selected(Plus(axis)), minus = selected(Minus(axis));
        // Signals 30 to 32 are the plus sides of X, Y and Z, and 33 to 35 the minus sides. The
        // input is passed on whether set or not, so a released switch also takes its signal back.
        if (plus) SetPanelSignal(30 + axis, input(Plus(axis)));
        if (minus) SetPanelSignal(33 + axis, input(Minus(axis)));
        const bool plusOn = plus && input(Plus(axis)) == 1, minusOn = minus && input(Minus(axis)) == 1;
        if (plusOn || minusOn) StopServoMotors(axis);
        if (axis == 2 && (minusOn || plusOn)) return true;
    }
    return false;
}

// Clears this pass's own alarms, then checks over-travel, commissioning data, spindle encoder and
// axis drives in that order.
void CEDeviceLabModel::CheckSiemensLimits() {
    CLabControllerWindow* panel = SinumerikPanel();
    if (!panel) return;
    int states[9] = {};
    panel->GetLimitStates(states);
    // Only an alarm this pass raises is taken off for it to check again; another one stays.
    for (int alarm : kPassAlarms) panel->ClearAlarm(alarm);
    // What is shown after the clearing belongs to someone else. Comparing against it later tells
    // whether this pass has raised an alarm since.
    const int kept = panel->GetShownAlarm();
    if (!panel->IsOverTravel()) {
        for (const char* name : {"ZAXISP", "YAXISP", "XAXISP", "ZAXISM", "YAXISM", "XAXISM"}) panel->SetNamedSignal(name, 0);
    } else {
        bool any = false;
        for (int axis = 0; axis < 3; ++axis) {
            const std::string plus = std::string(kAxisLetters[axis]) + "AXISP";
            const std::string minus = std::string(kAxisLetters[axis]) + "AXISM";
            if (states[Minus(axis)] == 1 || states[Plus(axis)] == 1) {
                panel->ShowAlarmNumber(kAlarmLimitSwitch);
                // If both ends of an axis report 1, the minus signal is the one that gets set.
                panel->SetNamedSignal(states[Minus(axis)] == 1 ? minus : plus, 1);
                any = true;
            } else if (axis == 1) {
                panel->SetNamedSignal(plus, 0);
                panel->SetNamedSignal(minus, 0);
            } else {
                panel->SetNamedSignal(minus, 0);
                panel->SetNamedSignal(plus, 0);
            }
        }
        // Lamps are only switched on here; putting them out is left to ClearAlarmLamps.
        if (any)
            for (const auto& e : m_elements)
                if (e->IsAlarmLamp()) e->SetLampState(1);
    }
    panel->CheckCommissioningData();
    // The wiring checks wait while this pass raised an alarm of its own.
    if (panel->GetShownAlarm() == kept) CheckSpindleEncoder();
    // The drives have to come after the encoder check. That check clears alarm 25000 when the
    // encoder is connected, and would wipe out the same alarm raised for a drive.
    if (panel->GetShownAlarm() == kept) CheckAxisDrives();
}

// Checks for each axis that its connector is wired and that the drive on it gets the setpoint of
// the same axis. Without the system element in the lab there is nothing to check.
void CEDeviceLabModel::CheckAxisDrives() {
    CLabControllerWindow* panel = IsSinumerikKind(GetCurrentMachineKind()) ? SinumerikPanel() : nullptr;
    CLibElem* systemElem = panel ? panel->GetSystemElement() : nullptr;
    auto* system = dynamic_cast<ILabSinumerikSystem*>(systemElem);
    if (!system) return;
    Sock* setpoints[3];
    Sock* connectors[3];
    const char* const outNames[3] = {"X7.XOUT", "X7.YOUT", "X7.ZOUT"};
    const char* const connectorNames[3] = {"X3", "X4", "X5"};
    for (int k = 0; k < 3; ++k) {
        setpoints[k] = systemElem->FindSocketByNameNoCase(outNames[k]);
        connectors[k] = systemElem->FindSocketByNameNoCase(connectorNames[k]);
        // All six terminals must exist before any axis is judged; if one is missing the check ends
        // without an alarm.
        if (!setpoints[k] || !connectors[k]) return;
    }
    // The drives and their two terminals, looked up once for the three axes.
    struct Drive {
        std::string alarm;
        const Sock* out;
        const Sock* in;
    };
    std::vector<Drive> drives;
    for (const CMotorServoPeer& peer : m_servoPeers) {
        if (!peer.drive) continue;
        if (!IsDeviceClass(*peer.drive, "CEDeviceServoTSDA30B_TSB102B27H") &&
            !IsDeviceClass(*peer.drive, "CEDeviceServoTSDA15B_TSB301C27H"))
            continue;
        auto* role = dynamic_cast<ILabServoDrive*>(peer.drive);
        // A drive without the servo role gets an empty alarm code, so it cannot match "05" below.
        drives.push_back({role ? role->GetAlarmCode() : std::string(), peer.drive->FindSocketByNameNoCase("CN1.OUT"),
                          peer.drive->FindSocketByNameNoCase("CN1.INX7")});
    }
    bool failed = false;
    for (int k = 0; k < 3; ++k) {
        // Machine data other than 1 or an unwired connector settles the matter at once, so the
        // remaining axes are not looked at.
        if (panel->GetMachineDataValue("30200", kAxisSections[k]) != 1 || !system->IsAxisConnectorWired(connectors[k])) {
            panel->ShowAlarmNumber(kAlarmDriveWiring);
            return;
        }
        for (const Drive& d : drives) {
            // A drive showing "05" fails the check whichever axis it serves, so this is tested
            // before its wiring.
            if (d.alarm == "05") {
                failed = true;
                break;
            }
            if (!d.out || !d.in) continue;
            // Connections are compared by net: a terminal is joined to another when its net id
            // equals the other's own id. If X3 is joined to a drive's CN1.OUT, that drive's
            // CN1.INX7 must lie on the net of X7.XOUT; on that of X7.YOUT it fails. A drive joined
            // to none of the connectors is passed over.
            const bool servesAxis = connectors[k]->GetNetId() == d.out->GetId();
            if (servesAxis && d.in->GetNetId() != setpoints[k]->GetId()) {
                failed = true;
                break;
            }
        }
    }
    // The breaks leave only the loop over the drives, so a later axis can still end the check
    // above; otherwise the alarm is raised once, here.
    if (failed) panel->ShowAlarmNumber(kAlarmDriveWiring);
}

void CEDeviceLabModel::CheckSpindleEncoder() {
    CLabControllerWindow* panel = SinumerikPanel();
    if (!panel || !HasSiemens802CSystem()) return;
    // Machine data of 0 for the spindle means no encoder is expected, and the alarm is neither
    // raised nor cleared.
    if (panel->GetMachineDataValue("30130[0]", "AXISSPDATA") == 0) return;
    CLibElem* encoder = nullptr;
    for (const auto& e : m_elements)
        if (IsDeviceClass(*e, "CEDeviceRotaryEncoderERN1381")) encoder = e.get();
    // With no encoder in the lab the alarm stays untouched; with several, the last in element
    // order is the one checked.
    if (!encoder) return;
    bool connected = false;
    for (const Sock* t : encoder->GetSockets())
        for (const CEDevicePLine* w : t->GetWires()) {
            const Sock* far = IntactSingleFar(w, t);
            // One intact wire to a terminal with this target name is enough. A wire that leads
            // back to the encoder itself does not count.
            if (far && far->GetOwner() != encoder && SameNoCase(far->GetTargetName(), "encoderfeedback")) connected = true;
        }
    if (!connected)
        panel->ShowAlarmNumber(kAlarmDriveWiring);
    else
        panel->ClearAlarm(kAlarmDriveWiring);
}
