// The machine control panel's keys of the SINUMERIK window: modes, NC START / STOP, RESET, the
// machine enable K1 and the emergency stop, and the panel's part as the run's hub.
#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"

#include "controllers/sinumerik802s/SinumerikPanelKey.h"
#include "controllers/sinumerik802s/SinumerikPanelLayout.h"
#include "controllers/sinumerik802s/core/MachineDataReaders.h"
#include "controllers/sinumerik802s/core/SinumerikCycleStart.h"
#include "controllers/sinumerik802s/core/SinumerikRapidRate.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabModelHost.h"
#include "machining/document/MachiningDocument.h"
#include "machining/document/SettingToolCommands.h"
#include "machining/run/ProgramRun.h"
#include "nc/LumoCFLBuffer.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/gui/WaitCursor.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningLink.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"
#include "ui/LedButton.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace sinumerik;

namespace {

CStateParams* State() { return g_pStateParams; }
bool IsOn() { return State() && State()->IsPowerOn(); }
// The power test comes first and also covers a null state.
bool IsEnabled() { return IsOn() && State()->m_machineEnable.load() != 0; }

// One sink serves all panels; while none is set, SetPane drops its text.
std::function<void(int, const std::string&)>& StatusPaneSink() {
    static std::function<void(int, const std::string&)> sink;
    return sink;
}
void SetPane(int pane, const std::string& text) {
    if (StatusPaneSink()) StatusPaneSink()(pane, text);
}

using kt::WaitCursor;

// What the run reports to the panel; the run posts every call to the GUI thread first.
class PanelRunHub : public IRunHub {
public:
    // The hub holds a plain reference and is owned by the panel, so it must not be used once the
    // panel is gone.
    explicit PanelRunHub(CSIEMENS802SCRTDlg& panel) : m_panel(panel) {}
    void SetModeText(const std::string& text, int kind) override { m_panel.SetChannelState(text, kind); }
    // The qualified name calls the core's version directly, past any override in the window.
    void SetProgramLine(int line) override { m_panel.CSinumerikPanelCore::SetProgramLine(line); }
    void ResetCursor() override { m_panel.ResetProgramCursor(); }
    void RefreshCoolantLamp() override { m_panel.CSinumerikPanelCore::RefreshCoolantLamp(); }
    void ResetSpindleKeys() override {}
    void PressSpindleStop() override { m_panel.SpindleStopFromProgram(); }
    double GetSpindleAngle() const override { return m_panel.m_dSpindleAngle; }
    void SetSpindleAngle(double degrees) override {
        m_panel.m_dSpindleAngle = degrees;
        m_panel.ShowSpindleAngle();
    }
    void RunStopped() override { m_panel.OnRunFinished(); }
    void ToolMissing(const std::string& text) override {
        m_panel.ShowAlarm(CSIEMENS802SCRTDlg::kToolMissingAlarm, text);
    }
    void OverTravel(int axis, int side) override { m_panel.OnSoftLimit(axis, side); }
    // Machine data 32000, the axis's greatest velocity: the rate of its rapid moves.
    double RapidTraverseRate(int axis) const override { return SinumerikRapidRate(m_panel.GetMachineData(), axis); }
    int GetProgramControl() const override { return 0; }
    // Answers the reverse of the machine data: an active limit gives 0, an inactive one 1. A
    // direction of 0 counts as minus, and an unknown axis as an active limit.
    int HardwareLimitOpen(int axis, int direction) const override {
        int active = 1;
        if (axis == 0) active = direction > 0 ? IsXPlusHwLimitActive() : IsXMinusHwLimitActive();
        else if (axis == 1) active = direction > 0 ? IsYPlusHwLimitActive() : IsYMinusHwLimitActive();
        else if (axis == 2) active = direction > 0 ? IsZPlusHwLimitActive() : IsZMinusHwLimitActive();
        return active ? 0 : 1;
    }
    void UpdateAxes() override { m_panel.RefreshMode(); }
    int ReferenceCondition(int axis) const override { return m_panel.ReferenceCondition(axis); }
    void SpindleFromProgram(int state) override {
        if (state == 1) m_panel.SpindleCwFromProgram();
        else if (state == 2) m_panel.SpindleCcwFromProgram();
        else m_panel.SpindleStopFromProgram();
    }
    // Codes index the over-travel flags. Code 0 and codes past the end are refused with 0, and 1
    // means the flag was stored.
    int SetOuterLimitState(int code, int value) override {
        if (code < 1 || code >= int(m_panel.m_bOverTravel.size())) return 0;
        m_panel.m_bOverTravel[size_t(code)] = value;
        return 1;
    }

private:
    CSIEMENS802SCRTDlg& m_panel;
};

// The run's position reports, on the GUI thread; the machine page follows them.
class PanelPositions : public IMachiningController {
public:
    explicit PanelPositions(CSIEMENS802SCRTDlg& panel) : m_panel(panel) {}
    // The names are one step apart on the two sides: the run's machine position goes to the
    // panel's SetCurrentPosition, its current position to SetWorkPosition, and its work position
    // to a second work vector.
    void SetMachinePosition(double x, double y, double z) override {
        m_panel.SetCurrentPosition({x, y, z});
        m_panel.RepaintAfterRunUpdate();
    }
    void SetCurrentPosition(double x, double y, double z) override {
        m_panel.SetWorkPosition({x, y, z});
        m_panel.RepaintAfterRunUpdate();
    }
    void SetWorkPosition(double x, double y, double z) override {
        m_panel.m_vecWorkPos2 = {x, y, z};
        m_panel.RepaintAfterRunUpdate();
    }
    void SetExecutingBlock(int line) override {
        // A negative line means no block here and keeps the marked line; SetProgramLine below
        // passes its value on unchecked.
        if (line < 0) return;
        m_panel.CSinumerikPanelCore::SetProgramLine(line);
        m_panel.RepaintAfterRunUpdate();
    }
    void SetProgramLine(int line) override {
        m_panel.CSinumerikPanelCore::SetProgramLine(line);
        m_panel.RepaintAfterRunUpdate();
    }
    void RefreshPage() override { m_panel.RefreshMode(); }

private:
    CSIEMENS802SCRTDlg& m_panel;
};

// An unreadable file and an empty one both give an empty string, so ReloadProgram tests that the
// file opens first. Binary mode keeps the line ends as they are on disk.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

void CSIEMENS802SCRTDlg::SetStatusPaneSink(std::function<void(int, const std::string&)> sink) {
    StatusPaneSink() = std::move(sink);
}

void CSIEMENS802SCRTDlg::SetStatusPane(int pane, const std::string& text) { SetPane(pane, text); }

void CSIEMENS802SCRTDlg::RepaintAfterRunUpdate() {
    // A run reports many points a frame: the page repaints once a frame with the latest.
    if (m_runRepaint.isActive()) return;
    m_runRepaint.start();
}

void CSIEMENS802SCRTDlg::RepaintMachinePage() {
    if (CSinumerikAreaPage* page = Page(CSinumerikAreaPage::kMachine)) page->Refresh();
}


// The panel drives the current machining document (the standing one the program makes at start).
void CSIEMENS802SCRTDlg::RegisterWithRun() {
    // An interval of 0 means the timer was not set up yet. The test keeps a second registration
    // from connecting the timeout twice and repainting double.
    if (!m_runRepaint.interval()) {
        m_runRepaint.setSingleShot(true);
        m_runRepaint.setInterval(kRunRepaintMs);
        connect(&m_runRepaint, &QTimer::timeout, this, &CSIEMENS802SCRTDlg::RepaintMachinePage);
    }
    m_runHub = std::make_unique<PanelRunHub>(*this);
    m_positionDisplay = std::make_unique<PanelPositions>(*this);
    // The document and the controller table get plain pointers while the panel keeps ownership, so
    // UnregisterFromRun has to come before the panel's end.
    if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->SetRunHub(m_runHub.get());
    SetMachiningController(WINDOW_SINUMERIK, m_positionDisplay.get());
}

// Each entry is taken back only if it is still this panel's own; one that another window has put
// in since then stays.
void CSIEMENS802SCRTDlg::UnregisterFromRun() {
    if (CMachiningDocument* doc = CMachiningDocument::Current())
        if (doc->RunHub() == m_runHub.get()) doc->SetRunHub(nullptr);
    if (GetMachiningController(WINDOW_SINUMERIK) == m_positionDisplay.get()) SetMachiningController(WINDOW_SINUMERIK, nullptr);
}

// ---- mode keys ---------------------------------------------------------------------------------

namespace {

// The old mode is saved before it is overwritten. OnRunStateChanged compares the two, so entering
// the same mode twice makes them equal and counts as no change.
void EnterMode(int mode) {
    g_PreviousOperatingMode = g_OperatingMode.load();
    g_OperatingMode = mode;
}

}  // namespace

void CSIEMENS802SCRTDlg::OnJogKey() { EnterJogSubMode(0); }

void CSIEMENS802SCRTDlg::OnRefKey() { EnterJogSubMode(2); }

// Sub-mode 0 is plain jog and 2 the reference approach. A running program is stopped first, and
// the sub-mode is set before SendModeText because that text is chosen from it.
void CSIEMENS802SCRTDlg::EnterJogSubMode(int subMode) {
    if (!IsEnabled()) return;
    if (g_RunFlag) OnNcStop();
    EnterMode(0);
    g_SinumerikJogMode = subMode;
    SendModeText(0);
    OnRunStateChanged();
}

void CSIEMENS802SCRTDlg::OnIncKey() {
    if (!IsEnabled()) return;
    if (g_RunFlag) OnNcStop();
    if (g_OperatingMode != 0) return;
    g_SinumerikJogMode = 1;
    // Each press multiplies the increment by ten: 0.001, 0.01, 0.1, 1. The next press reaches 10
    // and falls back to plain jog, storing -0.001; from there the product is -0.01, and the
    // negative branch starts again at 0.001.
    double step = g_SinumerikJogIncrement * 10.0;
    // Compared with a tolerance because repeated multiplication of decimal fractions is not exact
    // in floating point.
    if (std::fabs(step - 10.0) < 1e-6) {
        g_SinumerikJogMode = 0;
        step = -0.001;
    } else if (step < 0.0) {
        step = 0.001;
    }
    g_SinumerikJogIncrement = step;
    SendModeText(0);
    OnRunStateChanged();
}

void CSIEMENS802SCRTDlg::OnSingleBlockKey() {
    if (!IsEnabled()) return;
    if (g_RunFlag) OnNcStop();
    g_SinumerikSingleBlock = g_SinumerikSingleBlock ? 0 : 1;
    // In AUTO the switch itself is reported through text 2; in the other modes their own mode text
    // is sent again.
    SendModeText(g_OperatingMode == 1 ? 2 : g_OperatingMode.load());
    OnRunStateChanged();
}

void CSIEMENS802SCRTDlg::OnMdaKey() {
    if (!IsEnabled()) return;
    if (g_RunFlag) OnNcStop();
    EnterMode(3);
    SendModeText(3);
    OnRunStateChanged();
}

void CSIEMENS802SCRTDlg::OnAutoKey() {
    // Unlike the other mode keys, this one does not stop a run: during a run the press is ignored.
    if (!IsEnabled() || g_RunFlag) return;
    EnterMode(1);
    CStateParams& state = *State();
    bool changed = false;
    // A set flag stands for something changed since the last translation, such as the program
    // control set by ApplyProgramControl.
    for (auto& flag : state.m_updateFlags) changed = changed || flag.load() != 0;
    CMachiningDocument* doc = CMachiningDocument::Current();
    if (changed) {
        // False compiles the buffer as it stands without reading the file again. The flags are
        // cleared after the compile, so the next press does not repeat it.
        ReloadAndCompile(false);
        ResetProgramCursor();
        for (auto& flag : state.m_updateFlags) flag = 0;
    } else if (doc && doc->m_nCurPoint == 0) {
        // At point 0 nothing has run yet, so the program is translated afresh. A document further
        // inside its list is left alone and can resume.
        ReloadAndCompile(false);
    }
    SendModeText(1);
    OnRunStateChanged();
}

void CSIEMENS802SCRTDlg::ReloadProgram() {
    CStateParams* state = State();
    // Without a valid selection the buffer is kept, for instance when a program was put there
    // without a file.
    if (state && state->m_selectedProgram >= 0 && state->m_selectedProgram < CStateParams::kPrograms) {
        const std::string& path = state->m_programPaths[size_t(state->m_selectedProgram)];
        // An unreadable file keeps the buffer as it stands rather than emptying it.
        if (std::ifstream(path, std::ios::binary)) g_ProgramBuffer.LoadProgram(0, ReadWholeFile(path));
    }
}

// True reads the selected file into the buffer before compiling; false compiles what the buffer
// holds. Without a document only the reading takes place.
void CSIEMENS802SCRTDlg::ReloadAndCompile(bool reload) {
    WaitCursor wait;
    if (reload) ReloadProgram();
    if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->CompileProgram();
}

void CSIEMENS802SCRTDlg::ResetProgramCursor() {
    ForEachPage([](CSinumerikAreaPage& page) { page.ResetProgramCursor(); });
}

void CSIEMENS802SCRTDlg::ShowProgramName(const std::string& name) {
    if (name.empty()) return;
    if (CSinumerikAreaPage* page = Page(CSinumerikAreaPage::kProgram)) page->ShowProgramName(name);
}

// Called after every mode key and at NC START, with the modes already set. What it refreshes
// depends on whether the previous and the present mode differ.
void CSIEMENS802SCRTDlg::OnRunStateChanged() {
    // The registers (R parameters, offsets) are kept on disk at every change of the run state.
    if (CStateParams* state = State()) state->SaveRegisters();
    const int mode = g_OperatingMode;
    // Jog comes before the comparison because its sub-mode may change while the mode stays 0.
    if (mode == 0) {
        RefreshStatusLine();
        RefreshMode();
        return;
    }
    // Pressing the same mode key again must not switch the operator away from the area shown.
    if (g_PreviousOperatingMode == mode) {
        RefreshStatusLine();
        return;
    }
    if (mode == 1) {
        // Entering AUTO brings up the machine area. The area left is remembered first, as the next
        // line overwrites it.
        m_nPrevArea = m_nArea;
        m_nArea = CSinumerikAreaPage::kMachine;
        ShowRecallIndicator(0);
        ShowContinueIndicator(0);
    }
    RefreshStatusLine();
    RefreshMode();
}

void CSIEMENS802SCRTDlg::GetLimitStates(int states[9]) { LimitStates(states); }

void CSIEMENS802SCRTDlg::LimitStates(int states[9]) const {
    for (int i = 0; i < 9; ++i) states[i] = 0;
    const CStateParams* state = State();
    if (!state) return;
    // Positions 1/2, 4/5, 7/8 are the minus and plus ends of X, Y, Z; 0, 3, 6 their reference cams.
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            // Y plus is axis 1, side 1, which gives 3 * 1 + 1 + 1 = 5.
            const int index = 3 * axis + 1 + side;
            // Without a hub every limit counts as guarded. A limit end is reported only when it is
            // guarded and its axis object is set.
            const bool guarded = !m_runHub || !m_runHub->HardwareLimitOpen(axis, side ? 1 : -1);
            states[index] = guarded && state->GetAxisObject(index) ? 1 : 0;
        }
}

// The reference cam positions stay 0 in the array, so an axis on its cam is not taken for
// over-travel.
int CSIEMENS802SCRTDlg::IsOverTravel() const {
    int states[9];
    LimitStates(states);
    for (int s : states)
        if (s) return 1;
    return 0;
}

void CSIEMENS802SCRTDlg::OnSoftLimit(int axis, int side) {
    // Each report is recorded, also with side 0, but only a nonzero side raises the alarm.
    m_softLimits.OverTravel(axis, side);
    if (side != 0) ShowAlarm(CSoftLimitAlarms::kAlarm, m_softLimits.Text());
}

// ---- NC STOP, RESET ----------------------------------------------------------------------------

void CSIEMENS802SCRTDlg::OnNcStop() {
    // Power is enough here; the machine enable is not asked for, so a run can still be stopped
    // without it.
    if (!IsOn()) return;
    EnableStartKey();
    g_RunFlag = 0;
    SetChannelState(Text("MODESTOP", "MAINGLVIEW"), 3);
}

// Alarms are cleared first, then the run is either asked to reset itself or, with no run going,
// reset here on the spot. The spindle is stopped in both cases.
void CSIEMENS802SCRTDlg::OnResetKey() {
    if (!IsEnabled()) return;
    CStateParams& state = *State();
    ClearAlarm(kToolMissingAlarm);
    // RESET takes off the alarms whose cause is gone.
    if (state.m_machineEnable) ClearStartUpAlarms();
    // The software limit alarm goes once its axis is back inside the travel.
    if (m_softLimits.Reset()) {
        ClearAlarm(CSoftLimitAlarms::kAlarm);
        // Another axis may still be outside its travel; the alarm then comes back with the text
        // for what remains.
        if (m_softLimits.ShownAxis() >= 0) ShowAlarm(CSoftLimitAlarms::kAlarm, m_softLimits.Text());
    }
    if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->ClearRunReport();
    // After NC STOP the run flag is already 0 while the thread may still be alive, so both are
    // tested. Compiling here would change the point list under that thread.
    if (g_RunFlag || (CMachiningDocument::Current() && CMachiningDocument::Current()->m_runThreadActive)) {
        // The run stops at its next point and, seeing the request, goes back to the start.
        state.m_resetRequest = 1;
        g_RunFlag = 0;
    } else {
        EnableStartKey();
        // Reads the program from disk again, and the flags are cleared since the buffer and the
        // points are now fresh.
        ReloadAndCompile(true);
        for (auto& flag : state.m_updateFlags) flag = 0;
        ResetProgramCursor();
        RefreshMode();
        SetChannelState(Text("MODERESET", "MAINGLVIEW"), 2);
        state.m_lastCoolantCode = 9;
    }
    if (g_SpindleState > 0) SpindleStopFromProgram();
    // Cleared after the stop, because the line above needs the old state to decide whether there
    // is a spindle to stop.
    g_SpindleState = 0;
}

// ---- K1, E-STOP --------------------------------------------------------------------------------

void CSIEMENS802SCRTDlg::OnEnableKey() {
    if (!IsOn()) return;
    CStateParams& state = *State();
    // With the emergency stop pressed, K1 cannot enable the machine: the enable is forced off and
    // the alarm shown again.
    if (state.m_emergencyStop) {
        state.m_machineEnable = 0;
        ShowAlarmNumber(kEmergencyStopAlarm);
        return;
    }
    // Each press toggles the enable. It is set before the permission check and taken back if that
    // fails, with the lamp and the PLC signal still untouched.
    state.m_machineEnable = state.m_machineEnable ? 0 : 1;
    if (state.m_machineEnable) {
        if (!IsMachineEnableAllowed()) {
            state.m_machineEnable = 0;
            ShowAlarm(kMachineNotEnabledAlarm, Text("ALARMTEXTK1DATA"));
            return;
        }
        ClearStartUpAlarms();
        // The lamps of this key take state 0 while the machine is enabled and 1 while it is off.
        LampKey(1)->SetState(0);
        SetPlcSignal("K1", 1);
    } else {
        WaitCursor wait;
        // The run flag drops before the spindle is stopped, so the program does not carry on
        // during the reset.
        g_RunFlag = 0;
        if (CProgramRun* run = GetProgramRun()) run->StopSpindleAndReset();
        state.m_k5Latch = 0;
        m_bK5 = 0;
        state.m_lastCoolantCode = 9;
        LampKey(5)->SetState(1);
        LampKey(6)->SetState(1);
        g_SpindleState = 0;
        LampKey(1)->SetState(1);
        SetPlcSignal("K1", 0);
    }
    // Runs for both directions of the toggle: coolant starts off after enabling as well as after
    // disabling.
    state.m_coolantOn = 0;
    state.m_lastCoolantCode = 9;
}

// Works without power too, since the key latches by itself. Pressing takes the enable away and
// releasing does not return it, so K1 has to be pressed again.
void CSIEMENS802SCRTDlg::OnEmergencyStopKey() {
    if (!State() || !IsEmergencyStopKeyEnabled()) return;
    CStateParams& state = *State();
    state.m_emergencyStop = state.m_emergencyStop ? 0 : 1;
    const bool pressed = state.m_emergencyStop != 0;
    if (pressed) state.m_machineEnable = 0;
    SetPlcSignal("STOP", pressed ? 1 : 0);
    ShowEmergencyStopKey();
    // Cleared before OnEmergencyStopChanged, whose commissioning check may put an alarm of its own
    // on the screen.
    if (!pressed) ClearAlarm(kEmergencyStopAlarm);
    OnEmergencyStopChanged();
    // Last, so that the commissioning check does not cover it.
    if (pressed) ShowAlarmNumber(kEmergencyStopAlarm);
    // Any jog or reference step still noted for an axis is dropped.
    m_nRefStep = {};
}

// Applies the latch set by the key to the panel and the run. Pressing locks the keys and resets
// the run; releasing unlocks them and compiles the program again.
void CSIEMENS802SCRTDlg::OnEmergencyStopChanged() {
    if (!IsOn() || !IsEmergencyStopKeyEnabled()) return;
    CStateParams& state = *State();
    const bool pressed = state.m_emergencyStop != 0;
    {
        WaitCursor wait;
        for (int id : {6856, 6857, 6858, 6859, 6860, 6861, 6875, 6862, 6876, 6864, 6865, 6866, 6868, 6870, 6871, 6867,
                       6874, 6872, 6873})
            if (CSinumerikPanelKey* key = Key(id)) key->setEnabled(!pressed);
        // Cleared on release as well as on press, so releasing the key cannot let a program go on.
        g_RunFlag = 0;
        if (pressed) {
            if (CProgramRun* run = GetProgramRun()) run->StopSpindleAndReset();
            state.m_k5Latch = 0;
            m_bK5 = 0;
            state.m_lastCoolantCode = 9;
            LampKey(5)->SetState(1);
            LampKey(6)->SetState(1);
        } else if (CMachiningDocument* doc = CMachiningDocument::Current()) {
            doc->CompileProgram();
        }
    }
    if (g_SpindleState > 0) {
        SpindleStopFromProgram();
        g_SpindleState = 0;
    }
    state.m_coolantOn = 0;
    state.m_lastCoolantCode = 9;
    // Releasing the stop leaves the enable off, so this part normally runs after a release as well
    // and tells the operator what is missing.
    if (!state.m_machineEnable) {
        LampKey(1)->SetState(1);
        CheckCommissioningData();
    }
}

// ---- jog keys ----------------------------------------------------------------------------------

namespace {

// The jog keys by slot: axis, sign, the limit input that stops them, the over-travel flags that
// block them and their machine-data checks.
struct JogKeySpec {
    // The limit input is 3 * axis + 2 for a plus key and 3 * axis + 1 for a minus key: X+ has 2,
    // Y- has 4.
    int axis, sign, limitInput;
    int blockedBy[2];  // over-travel flag indexes, -1 none
    int (*axisCheck)();
    int (*keyCheck)();
};
// Slot 0 is a filler that lets the slots count from 1. Its check pointers are null, so a slot must
// be tested before they are called.
constexpr JogKeySpec kJogKeySpecs[CSinumerikPanelCore::kJogSlots + 1] = {
    {0, 0, -1, {-1, -1}, nullptr, nullptr},
    {0, 1, 2, {1, 2}, IsXAxisConfigured, IsXPlusKeyAssigned},
    {0, -1, 1, {1, 2}, IsXAxisConfigured, IsXMinusKeyAssigned},
    {1, 1, 5, {5, -1}, IsYAxisConfigured, IsYPlusKeyAssigned},
    {1, -1, 4, {4, 5}, IsYAxisConfigured, IsYMinusKeyAssigned},
    {2, 1, 8, {8, -1}, IsZAxisConfigured, IsZPlusKeyAssigned},
    {2, -1, 7, {7, 8}, IsZAxisConfigured, IsZMinusKeyAssigned}};

// Axes other than 0 and 1 are read as Z; callers pass 0 to 2.
int RefApproachPlus(int axis) {
    return axis == 0 ? IsXRefApproachPlus() : axis == 1 ? IsYRefApproachPlus() : IsZRefApproachPlus();
}

int ReferencingEnabled(int axis) {
    return axis == 0 ? IsXReferencingEnabled() : axis == 1 ? IsYReferencingEnabled() : IsZReferencingEnabled();
}

}  // namespace

void CSIEMENS802SCRTDlg::OnJogKeyPressed(int slot) {
    // Noted before the key runs and reset to -1 after the release has been handled, so the
    // direction is valid during both calls.
    if (slot >= 1 && slot <= kJogSlots) m_nJogDirection = kJogKeySpecs[slot].limitInput;
    RunJogKey(slot, 1);
}

void CSIEMENS802SCRTDlg::OnJogKeyReleased(int slot) {
    RunJogKey(slot, 0);
    m_nJogDirection = -1;
}

// An active lab counts only for a panel that belongs to a device; a panel standing alone moves
// without it.
CEDeviceLabModel* CSIEMENS802SCRTDlg::CoupledLab() const {
    return m_pOwnerDevice ? CEDeviceLabModel::GetActive() : nullptr;
}

// One entry per axis: 1 forward, -1 backward, 0 still. Three zeros stop the motors.
void CSIEMENS802SCRTDlg::TurnLabServoMotors(const int motion[3]) {
    CEDeviceLabModel* lab = CoupledLab();
    if (!lab) return;
    lab->UpdateServoMotors(motion);
    lab->UpdateRunningFlag();
    lab->UpdateSpindleMotors();
    lab->Host().Redraw();
}

// Passes the simulated cam approach to the lab. RunJogKey calls it when an approach begins, and
// again at its end with the input taken back.
void CSIEMENS802SCRTDlg::HandApproachInputsToLab() {
    CEDeviceLabModel* lab = CoupledLab();
    if (!lab) return;
    int enables[kSwitchInputs] = {};
    GetPlcInputEnables(enables);
    int inputs[kSwitchInputs] = {};
    // An input goes out only if it is approached and also enabled by the PLC inputs.
    for (size_t i = 0; i < size_t(kSwitchInputs); ++i) inputs[i] = m_bRefApproach[i] && enables[i] ? 1 : 0;
    // The cam sensors take the approach; the lab's evaluation brings their inputs back.
    if (lab->ApplySwitchLabels(inputs)) lab->Update(1);
}

int CSIEMENS802SCRTDlg::ReferenceCondition(int axis) {
    if (axis < 0 || axis > 2) return 0;
    // Without a lab nothing is wired to wait for.
    if (!CoupledLab()) return 1;
    return axis == 0 ? IsXRefCamInput() : axis == 1 ? IsYRefCamInput() : IsZRefCamInput();
}

int CSIEMENS802SCRTDlg::IsAxisMoveInhibited() const { return g_RunFlag.load() != 0 ? 1 : 0; }

// Code % 3 == 0 is a reference cam, which blocks nothing. Otherwise code / 3 is the axis: code 5
// is the plus end of axis 1. A flag blocks only while that axis's over-travel count is below 1.
int CSIEMENS802SCRTDlg::IsDirectionBlocked(int code) const {
    if (code < 1 || code >= kSwitchInputs || code % 3 == 0) return 0;
    return m_bOverTravel[size_t(code)] && m_nOverTravelCount[size_t(code / 3)] < 1 ? 1 : 0;
}

void CSIEMENS802SCRTDlg::ClearAxisValue(int axis) {
    if (axis >= 0 && axis < 3) m_nRefStep[size_t(axis)] = 0;
}

int CSIEMENS802SCRTDlg::IsPowered() const { return IsOn() ? 1 : 0; }

// Serves the press, the release and each timer repeat. A press passes through the checks, then
// either starts the reference approach or makes one jog step; a step that ends clear of the limits
// allows the next repeat.
void CSIEMENS802SCRTDlg::RunJogKey(int slot, int pressed) {
    if (slot < 1 || slot > kJogSlots) return;
    const JogKeySpec& key = kJogKeySpecs[slot];
    const int axis = key.axis;
    // Switched off first and on again in the last line, so every early return below also ends the
    // repeating.
    m_bJogRepeat[size_t(slot)] = 0;
    // The NC, the enable, the over-travel state and the machine data must let the key act.
    bool blocked = false;
    if (IsEnabled() && m_nOverTravelCount[size_t(axis)] < 1)
        for (int flag : key.blockedBy)
            if (flag >= 0 && m_bOverTravel[size_t(flag)]) blocked = true;
    if (!IsEnabled() || blocked || !key.axisCheck() || !key.keyCheck() || !IsJogEnabled()) {
        // Also reached on release, so a key that became blocked while held still loses its timer.
        KillJogTimer(1, slot);
        return;
    }
    if (!pressed) {
        // The reference approach runs once per press and ends by itself.
        if (g_SinumerikJogMode != 2) {
            KillJogTimer(1, slot);
            const int still[3] = {0, 0, 0};
            TurnLabServoMotors(still);
        }
        return;
    }
    // Tested after the release branch, so the message box comes up once for a press and not again
    // for letting go.
    if (g_OperatingMode != 0) {
        const std::string text = Text("SWITCHJOGMODE", "CTRLPANEL");
        AddOutputWarning(text, 1, 2);
        kt::MessageBox(text, {}, kt::MB_OK);
        return;
    }
    CEDeviceLabModel* lab = CoupledLab();
    if (lab && !lab->IsAxisDriveReady(axis)) {
        KillJogTimer(1, slot);
        return;
    }
    // The input belongs to the key's own direction. An axis standing on its plus limit refuses the
    // plus key, while the minus key can still move it away.
    if (State()->GetAxisObject(key.limitInput)) {
        ShowAlarmNumber(26140);
        KillJogTimer(1, slot);
        return;
    }
    CProgramRun* run = GetProgramRun();
    // Something must carry out the move: the run, the lab or both.
    if (!run && !lab) return;
    // The axis's motion direction from the machine data; +1 where it is not set.
    int dirs[3] = {0, 0, 0};
    GetAxisMotionDirections(dirs);
    const int d = dirs[axis] != 0 ? dirs[axis] : 1;
    int motion[3] = {0, 0, 0};
    // Key sign times machine direction: the minus key on an axis with direction -1 turns the motor
    // by +1.
    motion[axis] = key.sign * d;
    if (g_SinumerikJogMode == 2) {
        // The key of the approach direction brings the axis to its reference point.
        const bool approach = key.sign > 0 ? RefApproachPlus(axis) != 0 : RefApproachPlus(axis) == 0;
        if (!approach || !ReferencingEnabled(axis) || !run) return;
        if (lab) {
            // The servo motor turns forward and the cam sensor is approached; the return counts
            // its steps only while the lab's reference sensor answers.
            int forward[3] = {0, 0, 0};
            forward[axis] = 1;
            TurnLabServoMotors(forward);
            // The cam of an axis is input 3 * axis, so Z uses 6. It must reach the lab before
            // ReturnReference starts, because the return waits for the sensor.
            m_bRefApproach[size_t(3 * axis)] = 1;
            HandApproachInputsToLab();
        }
        static const char* const kSignal[3] = {"XAXISZ", "YAXISZ", "ZAXISZ"};
        // The return may end after the window is gone; the guarded pointer is then null and the
        // callback leaves at once.
        QPointer<CSIEMENS802SCRTDlg> self(this);
        run->ReturnReference(axis, [self, axis](int reached) {
            if (!self) return;
            // Only a reached reference sets the mark and the PLC signal. An approach that was
            // broken off still passes through the clean-up below.
            if (reached) {
                self->m_bAxisReferenced[size_t(axis)] = 1;
                self->SetPlcSignal(kSignal[axis], 1);
                self->OnAxisReferenced(axis);
                self->RefreshMode();
            }
            // The approach is over either way; a later jog turns the motor again.
            if (self->CoupledLab() && self->m_bRefApproach[size_t(3 * axis)]) {
                self->m_bRefApproach[size_t(3 * axis)] = 0;
                self->HandApproachInputsToLab();
            }
            const int still[3] = {0, 0, 0};
            self->TurnLabServoMotors(still);
        }, ReferenceRule::LabMover);
        return;
    }
    // The random part lies between 1 and 2, so repeated steps vary in length. An override of 50
    // percent gives a factor between 0.5 and 1.
    double f = (double(std::rand() % 32768) / 32767.0 + 1.0) * (double(State()->m_siemensOverride.load()) / 100.0);
    // ROV of the program control lets the feed override act on the jog too.
    if (State()->m_programOptions[size_t(CStateParams::OPT_ROV)].load()) f *= State()->m_feedOverride.load();
    long step = 0;
    // An increment is an exact distance and ignores the override: 0.01 gives 10, with the sign
    // from the key and the axis direction.
    if (g_SinumerikJogMode == 1) step = long(g_SinumerikJogIncrement.load() * 1000.0 * key.sign * d);
    else if (m_bRapid) step = long(f * 10000.0 * key.sign);
    else step = long(d * std::trunc(f * 500.0 * key.sign));
    m_nRefStep[size_t(axis)] = int(step);
    // In a lab the jog goes through it: its limit switches stop the axis. Without one (or without
    // a machine for it to move) the run moves the machining view's axis.
    if (!lab || !lab->Host().MoveAxis(axis, step)) {
        // With a lab present the run may still be missing, as only one of the two was required
        // above.
        if (!run) return;
        run->Jog(axis, step);
    }
    // The same limit is tested again because the move itself may have reached it. An over-travel
    // flag alone ends the repeat without this alarm.
    if (State()->GetAxisObject(key.limitInput) || m_bOverTravel[size_t(key.limitInput)]) {
        // The move ran onto the limit: the alarm and no repeat.
        if (State()->GetAxisObject(key.limitInput)) ShowAlarmNumber(26140);
        KillJogTimer(1, slot);
        return;
    }
    // A held key repeats every 500 ms; the axis is no longer at its reference point.
    if (!m_nJogTimer[size_t(slot)]) StartJogTimer(0, slot);
    m_bAxisReferenced[size_t(axis)] = 0;
    // The mark goes out with the first step, since the axis has left its reference point.
    if (CSinumerikAreaPage* page = Page(CSinumerikAreaPage::kMachine)) page->ShowReferenceMark(axis, 0);
    if (lab) {
        const int cam = 3 * axis;
        int values[kSwitchInputs] = {};
        for (size_t i = 0; i < size_t(kSwitchInputs); ++i) values[i] = State()->GetAxisValue(int(i));
        const int camInput = axis == 0 ? IsXRefCamInput() : axis == 1 ? IsYRefCamInput() : IsZRefCamInput();
        if (camInput) {
            // On the cam the lab gets the axis values and checks its model; off the cam only the
            // motors turn.
            if (lab->ApplyAxisPositions(values, cam)) lab->ModelCheckSiemens802CMilling(0);
        } else {
            TurnLabServoMotors(motion);
        }
    }
    // OnJogTimer looks at this flag, so the next tick repeats the key only after a step that got
    // this far.
    m_bJogRepeat[size_t(slot)] = 1;
}

void CSIEMENS802SCRTDlg::OnJogTimer(int id) {
    // A slot without a timer holds 0, hence the test for a nonzero id. Ticks that arrive after the
    // repeat was switched off do nothing.
    for (int slot = 1; slot <= kJogSlots; ++slot)
        if (m_nJogTimer[size_t(slot)] == id && id != 0 && m_bJogRepeat[size_t(slot)]) RunJogKey(slot, 1);
}

// ---- NC START ----------------------------------------------------------------------------------

void CSIEMENS802SCRTDlg::ReportRefusal(const std::string& text, int kind, int level) {
    // Kind 20 is logged as an error with its level, 12 as a warning with its level, and anything
    // else as a plain message. The box follows in each case.
    if (kind == 20) AddOutputError(text, 1, level);
    else if (kind == 12) AddOutputWarning(text, 1, level);
    else AddOutputMessage(text, 1);
    kt::MessageBox(text, {}, kt::MB_OK);
}

// Gathers the conditions, lets DecideCycleStart choose one step and carries it out. Returns 1 only
// when a program run was started; an MDA text returns 0 although it is run.
int CSIEMENS802SCRTDlg::OnCycleStart() {
    CStateParams* state = State();
    CMachiningDocument* doc = CMachiningDocument::Current();
    CycleStartConditions c;
    c.powerOn = IsOn();
    c.running = g_RunFlag.load() != 0;
    c.staticDisplay = g_StaticDisplay.load() != 0;
    c.machineEnabled = state && state->m_machineEnable.load() != 0;
    c.mode = g_OperatingMode;
    // Without a document the reference marks keep the defaults of the conditions.
    if (doc) c.referenced = doc->m_referenced;
    // A setting tool in the spindle and an open door stop the start as on the other panels.
    c.probeMounted = g_RefStickMounted.load() != 0;
    c.edgeFinderMounted = g_EdgeFinderMounted.load() != 0;
    c.doorOpen = doc && doc->m_machine.m_doorClosed == 0;
    c.doorCheck = doc && doc->Settings().doorCheck != 0;
    c.singleBlock = g_SinumerikSingleBlock.load() != 0;
    // Either a selected file or text already in the buffer is enough.
    c.hasProgram = (state && state->m_selectedProgram >= 0) || g_ProgramBuffer.GetLength() > 0;
    const CycleStartStep step = DecideCycleStart(c);
    // Left before the status pane is touched, so a press without power changes nothing.
    if (step == CycleStartStep::PowerOff) return 0;
    SetPane(1, "");
    // The texts of the referencing and mounting refusals are shown as they stand, never as formats.
    switch (step) {
    case CycleStartStep::Running:
    case CycleStartStep::NotEnabled: return 0;
    case CycleStartStep::DisplayMode: ReportRefusal(Text("DSPMODE", "CTRLPANEL"), 0, 0); return 0;
    case CycleStartStep::ProbeMounted: ReportRefusal(Text("UNMOUNT", "PROBE"), 20, 0); return 0;
    case CycleStartStep::EdgeFinder: ReportRefusal(Text("UNMOUNT", "EDGEFINDER"), 12, 2); return 0;
    case CycleStartStep::WrongMode: ReportRefusal(Text("SWITCHAUTOMDAMODE", "CTRLPANEL"), 12, 2); return 0;
    case CycleStartStep::XNotReferenced: ReportRefusal(Text("XREF", "CTRLPANEL"), 20, 0); return 0;
    case CycleStartStep::YNotReferenced: ReportRefusal(Text("YREF", "CTRLPANEL"), 20, 0); return 0;
    case CycleStartStep::ZNotReferenced: ReportRefusal(Text("ZREF", "CTRLPANEL"), 20, 0); return 0;
    case CycleStartStep::NoProgram: ReportRefusal(Text("ERRSELECTPRG", "Siemens802C"), 20, 1); return 0;
    default: break;
    }
    // Makes both modes equal, so that outside jog OnRunStateChanged saves the registers and
    // refreshes the status line but does not switch the area.
    g_PreviousOperatingMode = g_OperatingMode.load();
    OnRunStateChanged();
    if (step == CycleStartStep::RunMda) {
        RunMdaText();
        return 0;
    }
    if (step == CycleStartStep::DoorOpen) {
        ReportRefusal(Text("CLOSEDOOR", "CTRLPANEL"), 0, 0);
        return 0;
    }
    // In single block the key stays free, because the operator presses it again for the next
    // block.
    if (!c.singleBlock) LockStartKey();
    OnRunStateChanged();
    bool changed = false;
    if (state)
        for (auto& flag : state->m_updateFlags) changed = changed || flag.load() != 0;
    // The run compiles a program at its first point, on a worker thread with the start key lit; a
    // document inside its point list resumes where it stopped.
    if (changed) {
        ReloadProgram();
        // Back to point 0, where the run compiles; otherwise it would resume in the point list of
        // the old program.
        if (doc) doc->m_nCurPoint = 0;
        // Needs no test of the state, since changed can only be true when there is one.
        for (auto& flag : state->m_updateFlags) flag = 0;
    }
    AddOutputMessage(Text("TIPNCSTART"), 1);
    if (!StartProgramRun()) {
        // Undoes the lock above; without it a failed start would leave the operator with a dead
        // start key.
        EnableStartKey();
        return 0;
    }
    return 1;
}
