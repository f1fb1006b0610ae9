// The machine control panel's spindle, coolant and override keys of the SINUMERIK window, the
// positions and over-travel it shows, and the PC keyboard as the key pad.
#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"

#include "controllers/sinumerik802s/core/MachineDataReaders.h"
#include "controllers/sinumerik802s/core/SinumerikMdaHook.h"
#include "controllers/sinumerik802s/core/SinumerikPanelTables.h"
#include "lab/model/EDeviceLabModel.h"
#include "machining/document/MachiningDocument.h"
#include "machining/run/ProgramRun.h"
#include "models3d/machine/MillingCutter.h"
#include "platform/MessageBox.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningLink.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"
#include "ui/LedButton.h"

#include <QKeyEvent>
#include <QPointer>

#include <cmath>

using sinumerik::FeedOverrideStep;
using sinumerik::FeedOverrideValue;
using sinumerik::PcKeyAction;
using sinumerik::TranslatePcKey;

namespace {

CStateParams* State() { return g_pStateParams; }
bool IsOn() { return State() && State()->IsPowerOn(); }
// A null state counts as off, so code behind this test may use State() without a check of its own.
bool IsEnabled() { return IsOn() && State()->m_machineEnable.load() != 0; }

// Every cutter of the magazine and the spindle turns one way.
void TurnAllCutters(double sign) {
    CMachiningDocument* doc = CMachiningDocument::Current();
    if (!doc) return;
    auto turn = [sign](CMillingCutter* cutter) {
        if (!cutter) return;
        // The sign of m_direction is flipped only when it disagrees with the wanted one: for sign
        // 1 a direction of -1 becomes 1, while 1 stays. A repeated key press therefore never turns
        // a cutter back.
        if (sign > 0 ? cutter->m_direction < 0.0 : cutter->m_direction >= 0.0) cutter->m_direction = -cutter->m_direction;
    };
    for (CMillingCutter* cutter : doc->m_pPocket) turn(cutter);
    // A cutter that is also in the magazine is not flipped twice, since its sign already agrees by
    // now.
    turn(doc->m_pCutter);
}

}  // namespace

// ---- spindle keys ------------------------------------------------------------------------------

int CSIEMENS802SCRTDlg::RefuseSpindleOutsideJog() {
    // Returns 0 to let the key through and 1 once the refusal has been reported. Calls made for a
    // program pass in every mode, because m_bSpindleFromProgram is set around them.
    if (g_OperatingMode == 0 || m_bSpindleFromProgram) return 0;
    const std::string text = Text("SWITCHJOGMODE", "CTRLPANEL");
    AddOutputWarning(text, 1, 2);
    kt::MessageBox(text, {}, kt::MB_OK);
    return 1;
}

// Common path of both direction keys: direction 1 turns right (M03), any other value left (M04). A
// refused key leaves g_SpindleState at 0, so it also drops a direction that was set before.
void CSIEMENS802SCRTDlg::TurnSpindle(int direction) {
    const bool right = direction == 1;
    if (!IsEnabled()) {
        g_SpindleState = 0;
        return;
    }
    // The mode test comes first, so outside jog mode the message appears whether or not the key
    // itself is enabled.
    if (RefuseSpindleOutsideJog() || !(right ? IsSpindleCwKeyEnabled() : IsSpindleCcwKeyEnabled())) {
        g_SpindleState = 0;
        return;
    }
    int outputs = 0, spindle = 0;
    // The direction signal needs bit 3 of the output data and a non-zero spindle entry: outputs of
    // 12 (8 + 4) pass, 7 does not. A value that cannot be read counts as not fitted, and STOP is
    // signalled instead of M03 or M04.
    const bool real = ReadMachineData("COMMDATA", "14512[11]", outputs) && (outputs & 8) &&
                      ReadMachineData("AXISSPDATA", "30130[0]", spindle) && spindle != 0;
    SetPlcSignal(real ? (right ? "M03" : "M04") : "STOP", 1);
    CEDeviceLabModel* lab = CEDeviceLabModel::GetActive();
    if (lab) {
        // The lab must have the new direction and be updated before GetSpindleDirection is asked
        // for the result further down.
        lab->SetSpindleDirection(direction, right ? 1 : 0);
        lab->Update(1);
    }
    RefreshMode();
    // With a programmed speed of zero the signal and the lab have already been served, but the
    // cutters and g_SpindleState keep their direction. The absolute value lets a negative speed
    // count as turning.
    if (std::fabs(double(State()->m_programmedSpeed.load())) > 1e-6) {
        TurnAllCutters(right ? 1.0 : -1.0);
        // Without a lab the key alone decides; a lab decides by its wiring.
        g_SpindleState = lab ? lab->GetSpindleDirection() : direction;
    }
    // Refreshed again because g_SpindleState may have changed since the first refresh.
    RefreshMode();
}

void CSIEMENS802SCRTDlg::OnSpindleCwKey() {
    if (!IsOn()) {
        g_SpindleState = 0;
        return;
    }
    TurnSpindle(1);
}

void CSIEMENS802SCRTDlg::OnSpindleCcwKey() {
    if (!IsOn()) {
        g_SpindleState = 0;
        return;
    }
    TurnSpindle(2);
}

// A stop from a program passes even when the machine is not enabled or g_SpindleState is already
// 0, so M05 is still signalled. The key by hand does nothing in either case.
void CSIEMENS802SCRTDlg::OnSpindleStopKey() {
    if (!m_bSpindleFromProgram && !IsEnabled()) return;
    if (RefuseSpindleOutsideJog()) return;
    if (g_SpindleState == 0 && !m_bSpindleFromProgram) return;
    // Cleared before RefreshMode, which would otherwise run with the old direction.
    g_SpindleState = 0;
    SetPlcSignal("M05", 1);
    RefreshMode();
    if (CEDeviceLabModel* lab = CEDeviceLabModel::GetActive()) {
        lab->Update(1);
        lab->SetSpindleDirection(0, 1);
    }
}

void CSIEMENS802SCRTDlg::RunSpindleKeyForProgram(void (CSIEMENS802SCRTDlg::*key)()) {
    // The key handlers take no argument, so this flag tells them who is calling. It must be back
    // at 0 afterwards, or later presses by hand would skip the jog mode test.
    m_bSpindleFromProgram = 1;
    (this->*key)();
    m_bSpindleFromProgram = 0;
}

void CSIEMENS802SCRTDlg::SpindleCwFromProgram() { RunSpindleKeyForProgram(&CSIEMENS802SCRTDlg::OnSpindleCwKey); }
void CSIEMENS802SCRTDlg::SpindleCcwFromProgram() { RunSpindleKeyForProgram(&CSIEMENS802SCRTDlg::OnSpindleCcwKey); }
void CSIEMENS802SCRTDlg::SpindleStopFromProgram() { RunSpindleKeyForProgram(&CSIEMENS802SCRTDlg::OnSpindleStopKey); }

// ---- K6 coolant --------------------------------------------------------------------------------

void CSIEMENS802SCRTDlg::OnCoolantKey() {
    if (!IsEnabled() || State()->m_emergencyStop || !IsCoolantKeyEnabled()) return;
    CStateParams& state = *State();
    int signal = 0;
    // The last coolant code serves as the toggle: 9 means off, so this press switches on and
    // stores 8; any other code switches off and stores 9.
    if (state.m_lastCoolantCode == 9) {
        state.m_coolantOn = 1;
        state.m_lastCoolantCode = 8;
        int outputs = 0;
        // Coolant is marked on in the state in either case, but M08 goes to 1 only when bit 0 of
        // the output data is set: outputs of 9 (8 + 1) give 1, outputs of 8 give 0.
        signal = ReadMachineData("COMMDATA", "14512[11]", outputs) && (outputs & 1) ? 1 : 0;
    } else {
        state.m_coolantOn = 0;
        state.m_lastCoolantCode = 9;
    }
    SetPlcSignal("M08", signal);
    if (CEDeviceLabModel* lab = CEDeviceLabModel::GetActive()) {
        lab->SetSpindleDirection(g_SpindleState, 1);
    }
    RefreshCoolantLamp();
}

void CSIEMENS802SCRTDlg::OnCoolantLamp(int state) {
    // The lamp key may be absent, in which case the state is dropped.
    if (CLedButton* k6 = LampKey(6)) k6->SetState(state);
}

// ---- overrides ---------------------------------------------------------------------------------

void CSIEMENS802SCRTDlg::SetOverrideLamps(int plusId, int minusId, int plusState, int minusState) {
    // The count test comes before the index, since indexing a map with an unknown id would add a
    // null entry.
    if (CLedButton* plus = m_overrideKeys.count(plusId) ? m_overrideKeys[plusId] : nullptr) plus->SetState(plusState);
    if (CLedButton* minus = m_overrideKeys.count(minusId) ? m_overrideKeys[minusId] : nullptr) minus->SetState(minusState);
}

void CSIEMENS802SCRTDlg::UpdateActualFeed() {
    const double product = double(State()->m_programmedFeed.load()) * State()->m_feedOverride.load();
    // The feed is cut to a whole number, but a product between 0 and 1 is raised to 1 so that a
    // very slow feed does not read as standstill. A feed of 10 at 0.05 gives 0.5 and shows 1; 150
    // at 1.5 shows 225.
    m_nActualFeed = product > 0.0 && product < 1.0 ? 1 : int(product);
    // The run plays at the pace of the override too, as with the other controllers' switches.
    if (const CMachiningDocument* doc = CMachiningDocument::Current())
        g_PointsPerFrame = PointsPerFrameFor(doc->Settings().simulationSpeed, State()->m_feedOverride.load());
}

// Every step ends in the same order: new override, lamps, actual feed, refresh. UpdateActualFeed
// multiplies by the stored override, so it has to come after the change.
void CSIEMENS802SCRTDlg::StepFeedOverride(int direction) {
    if (!IsOn()) return;
    CStateParams& state = *State();
    const int step = FeedOverrideStep(state.m_feedOverride.load(), direction);
    // A negative step means there is no further position in that direction; the override then
    // stays, and the lamps are still set from it.
    if (step >= 0) state.m_feedOverride = FeedOverrideValue(step);
    const double value = state.m_feedOverride.load();
    // The small margin lets a value that is 1.0 but for rounding count as 100 percent, where both
    // lamps get state 1. Above it only the minus lamp gets 1, below it only the plus lamp.
    if (value > 1.000001) SetOverrideLamps(6961, 6963, 0, 1);
    else if (value < 0.999999) SetOverrideLamps(6961, 6963, 1, 0);
    else SetOverrideLamps(6961, 6963, 1, 1);
    UpdateActualFeed();
    RefreshMode();
}

void CSIEMENS802SCRTDlg::OnFeedOverridePlus() { StepFeedOverride(1); }
void CSIEMENS802SCRTDlg::OnFeedOverrideMinus() { StepFeedOverride(-1); }

void CSIEMENS802SCRTDlg::OnFeedOverride100() {
    if (!IsOn()) return;
    SetOverrideLamps(6961, 6963, 1, 1);
    State()->m_feedOverride = 1.0;
    UpdateActualFeed();
    RefreshMode();
}

// Only the sign of delta matters; the step is fixed at 5 percent. Starting from a multiple of 5
// within the range, the override stays within 50 to 120: plus at 120 and minus at 50 change
// nothing.
void CSIEMENS802SCRTDlg::StepSpindleOverride(int delta) {
    if (!IsEnabled()) return;
    CStateParams& state = *State();
    const int value = state.m_spindleOverride.load();
    if (delta > 0 && value < 120) state.m_spindleOverride = value + 5;
    if (delta < 0 && value > 50) state.m_spindleOverride = value - 5;
    const int now = state.m_spindleOverride.load();
    // The lamps follow the value after the step, so plus at 100 gives 105 and leaves only the
    // minus lamp at 1.
    if (now < 100) SetOverrideLamps(6964, 6966, 1, 0);
    else if (now == 100) SetOverrideLamps(6964, 6966, 1, 1);
    else SetOverrideLamps(6964, 6966, 0, 1);
    RefreshMode();
}

void CSIEMENS802SCRTDlg::OnSpindleOverridePlus() { StepSpindleOverride(5); }
void CSIEMENS802SCRTDlg::OnSpindleOverrideMinus() { StepSpindleOverride(-5); }

void CSIEMENS802SCRTDlg::OnSpindleOverride100() {
    if (!IsOn()) return;
    SetOverrideLamps(6964, 6966, 1, 1);
    State()->m_spindleOverride = 100;
    RefreshMode();
}

// ---- positions and over-travel -----------------------------------------------------------------

void CSIEMENS802SCRTDlg::RefreshPositionsFromDocument() {
    // Without machine axes the last machine position stays and the work zero is 0, so the work
    // position equals the machine position. With them, a machine value of 120 and a zero of 100
    // give a work value of 20.
    std::array<double, 3> machine = m_vecMachinePos, zero{};
    if (m_machineAxes) {
        m_machineAxes->GetMachinePosition(machine.data());
        m_machineAxes->GetWorkZero(zero.data());
    }
    SetCurrentPosition(machine);
    std::array<double, 3> work{};
    for (size_t i = 0; i < 3; ++i) work[i] = machine[i] - zero[i];
    SetWorkPosition(work);
    m_vecWorkPos2 = work;
    RefreshMode();
}

// Returns 1 while the current jog direction is stopped by a lab switch or by its own over-travel,
// and 0 otherwise. Positions are re-read only when no jog direction is valid or no test below ends
// the call first.
int CSIEMENS802SCRTDlg::UpdateAxisPositions() {
    const int a = m_nJogDirection;
    if (a < 0 || a >= kSwitchInputs) {
        RefreshPositionsFromDocument();
        return 0;
    }
    if (m_bLabSwitch[size_t(a)]) return 1;
    // Directions come in threes per axis: the remainder 1 is the minus side, 2 the plus side, and
    // 0 has no opposite. Direction 5 is thus axis 1 (Y) plus, and its opposite is 4.
    const int axis = a / 3;
    const int count = m_nOverTravelCount[size_t(axis)];
    const bool own = m_bOverTravel[size_t(a)] != 0;
    // An over-travel with a count below 1 still stops the axis but raises no message; from 1 on it
    // is reported below.
    if (own && count < 1) return 1;
    const int other = a % 3 == 1 ? a + 1 : a % 3 == 2 ? a - 1 : -1;
    // With the opposite side flagged and a count below 1, the move is allowed but the shown
    // positions are left as they are.
    if (other >= 0 && m_bOverTravel[size_t(other)] && count < 1) return 0;
    if (own) {
        ReportOverTravel(a, 1);
        return 1;
    }
    RefreshPositionsFromDocument();
    return 0;
}

void CSIEMENS802SCRTDlg::ReportOverTravel(int code, int value) {
    // Only the six side codes have a flag to set or clear. Any other code changes nothing here,
    // yet the loop still reports a flag left from before.
    if (code == 1 || code == 2 || code == 4 || code == 5 || code == 7 || code == 8) m_bOverTravel[size_t(code)] = value;
    static const std::pair<int, const char*> kOrder[] = {
        {2, "TIPMACHINEXPLUSOVERLIMIT"}, {5, "TIPMACHINEYPLUSOVERLIMIT"}, {8, "TIPMACHINEZPLUSOVERLIMIT"},
        {1, "TIPMACHINEXMINSOVERLIMIT"}, {4, "TIPMACHINEYMINSOVERLIMIT"}, {7, "TIPMACHINEZMINSOVERLIMIT"}};
    // One call reports one over-travel, the first flag set in this order, plus sides before minus
    // sides. With code 4 given while flag 2 is still set, the X plus text appears and not the Y
    // minus one.
    for (const auto& [flag, key] : kOrder) {
        if (!m_bOverTravel[size_t(flag)]) continue;
        const std::string text = Text(key);
        auto report = [&text] {
            AddOutputError(text, 1, 2);
            SetStatusPane(2, text);
        };
        // The text is logged and put in the status pane before the box for the side just passed
        // in, and after it for an older flag.
        if (flag == code) {
            report();
            kt::MessageBox(text, {}, kt::MB_OK);
        } else {
            kt::MessageBox(text, {}, kt::MB_OK);
            report();
        }
        return;
    }
}

void CSIEMENS802SCRTDlg::ShowSpindleAngle() {
    if (CSinumerikAreaPage* page = Page(CSinumerikAreaPage::kMachine)) page->ShowSpindleAngle(m_dSpindleAngle);
}

void CSIEMENS802SCRTDlg::SetPlcInputs(const int inputs[kSwitchInputs]) {
    // The base class goes first, so the loop passes on the switch states as they stand after its
    // work.
    CSinumerikPanelCore::SetPlcInputs(inputs);
    for (size_t i = 0; i < size_t(kSwitchInputs); ++i) {
        SetPlcSignal(m_strAxisSwitchName[i], m_bLabSwitch[i]);
        // The limit inputs the jog keys and the lab's axis moves stop at.
        if (g_pStateParams) g_pStateParams->SetAxisObject(m_bLabSwitch[i], int(i));
    }
}

// ---- MDA ---------------------------------------------------------------------------------------

int CSIEMENS802SCRTDlg::RunMdaText() {
    CSinumerikAreaPage* page = Page(CSinumerikAreaPage::kMachine);
    if (page && !HasMdaExecutor()) {
        // The simulation plays the text on its run thread; the line empties once it is all done.
        QPointer<CSIEMENS802SCRTDlg> self(this);
        // The callback can arrive after this window is gone; the QPointer is null then and the
        // call is dropped. If the text was not completed (done is 0), the line keeps it. The value
        // returned here tells only about the queueing, not about the run.
        const int queued = ::ExecuteMdiText(page->GetMdaText(), [self](int done) {
            if (!self) return;
            if (CSinumerikAreaPage* machine = self->Page(CSinumerikAreaPage::kMachine); machine && done)
                machine->ClearMdaInput();
            self->RefreshMode();
        });
        g_RunFlag = 0;
        return queued;
    }
    const int accepted = page ? ExecuteMdaText(page->GetMdaText()) : 0;
    if (accepted) {
        // The page needs no test here, since without one accepted is 0.
        page->ClearMdaInput();
        RefreshMode();
    }
    g_RunFlag = 0;
    return accepted;
}

// ---- the PC keyboard ---------------------------------------------------------------------------

void CSIEMENS802SCRTDlg::keyPressEvent(QKeyEvent* event) {
    // Every key is the panel's: Enter and Escape never close it.
    event->accept();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    const PcKeyAction action = TranslatePcKey(event->key(), shift, keypad, m_bShiftKey != 0);
    // The panel's own shift latch is set aside and put back at the end, so a shift carried by a PC
    // key holds for that one command only and does not stay on the panel.
    const int latch = m_bShiftKey;
    switch (action.kind) {
    case PcKeyAction::Command:
        // A negative value leaves the latch as it is for this command.
        if (action.shiftLatch >= 0) m_bShiftKey = action.shiftLatch;
        OnKeyCommand(action.command);
        break;
    case PcKeyAction::Type:
        for (char c : action.text) RouteToPage([c](CSinumerikAreaPage& page) { page.TypeChar(c); });
        break;
    case PcKeyAction::None: break;
    }
    m_bShiftKey = latch;
}
