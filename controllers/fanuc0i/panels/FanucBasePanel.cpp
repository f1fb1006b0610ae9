/*
 * Carries out the mode, cycle, emergency-stop and power keys that the FANUC panels share, acting
 * on global machine state and on the CRT unit of the current machine kind. The mode selectors go
 * through SelectMode, which passes its guards before it changes the mode, then recompiles or loads
 * a program as the mode needs. CycleStart reads that mode to choose between a program run, an MDI
 * run and a refusal, and g_RunFlag marks a cycle under way until ClearAlarmLamp, a stop or a
 * power-off drops it. Units reach the newest living panel through a cycle-end hook, so
 * construction and destruction keep g_panels and the hook in step.
 */
#include "controllers/fanuc0i/panels/FanucBasePanel.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iCRT.h"
#include "controllers/fanuc0im/Fanuc0iMCRT.h"
#include "lab/model/EDeviceLabModel.h"
#include "machining/document/MachiningDocument.h"
#include "machining/run/ProgramRun.h"
#include "nc/LumoCFLBuffer.h"
#include "nc/LumoCFLBuffer_M.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/gui/WaitCursor.h"
#include "state/ClassroomLink.h"
#include "state/ControllerGlobals.h"
#include "state/FanucCrtLink.h"
#include "state/FanucPanelSwitches.h"
#include "state/MachiningLink.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"
#include "ui/BitmapButton.h"
#include "ui/CustomButtonST.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <vector>

namespace {

// The live panels, the newest last: when it goes the one before it ends the cycles again.
std::vector<CFanucBasePanel*> g_panels;
// One sink shared by the panels; it may be empty, so each use tests it first.
std::function<void(const std::string&)> g_statusPane;

constexpr int kAlarmEmergencyStop = 2001;

bool IsLatheKind(int kind) { return kind == MACHINE_FANUC_TC || kind == MACHINE_FANUC_TD; }
bool IsMillKind(int kind) { return kind == MACHINE_FANUC_MC || kind == MACHINE_FANUC_MD; }

std::string Text(const char* key) { return g_LangMain.GetValueNoMark("CTRLPANEL", key); }

// Looks up the newest panel at the moment of the call, so the hook holds no pointer to a panel
// that has since been destroyed.
void EndCurrentCycle() {
    if (!g_panels.empty()) g_panels.back()->ClearAlarmLamp();
}

// The executing-block mark of the kind's CRT.
void ShowBlock(bool lathe, int block) {
    // A unit whose CRT window does not exist is skipped silently.
    if (lathe) {
        if (CFanuc0iCRT* crt = CFanuc0iCRT::Instance()) crt->ShowExecutingBlock(block);
    } else if (CFanuc0iMCRT* crt = CFanuc0iMCRT::Instance()) {
        crt->ShowExecutingBlock(block);
    }
}

}  // namespace

// The static initialiser runs once per process however many panels are built; seeding per panel
// would restart the random sequence.
CFanucBasePanel::CFanucBasePanel(int templateId, QWidget* parent) : CCNCBaseDialog(0, parent), m_templateId(templateId) {
    // The jog keys' factor: the program's random source, started once from the clock.
    static const bool seeded = (kt::SeedRand(unsigned(std::time(nullptr))), true);
    (void)seeded;
    g_panels.push_back(this);
    SetFanucCycleEndHook(&EndCurrentCycle);
}

CFanucBasePanel::~CFanucBasePanel() {
    // Removes by value, since panels need not die in the order they were built.
    g_panels.erase(std::remove(g_panels.begin(), g_panels.end(), this), g_panels.end());
    // The hook stays while another panel lives; the newest one left then answers it.
    if (g_panels.empty()) SetFanucCycleEndHook(nullptr);
}

CFanucBasePanel* CFanucBasePanel::Current() { return g_panels.empty() ? nullptr : g_panels.back(); }

void CFanucBasePanel::SetStatusPaneSink(std::function<void(const std::string&)> sink) { g_statusPane = std::move(sink); }

void CFanucBasePanel::ClearStatusPane() {
    if (g_statusPane) g_statusPane({});
}

// Records the refusal in m_refused even when nothing is shown. Messages switched off, or a held
// key already refused once, end it before any output; otherwise the text goes to the output list
// and then into a modal box.
void CFanucBasePanel::Refuse(const char* key) {
    m_refused = true;
    if (!m_showMessages || (m_inRepeat && m_repeatRefused)) return;
    const std::string text = Text(key);
    // Compares the characters, not the pointers, so any "CLOSEDOOR" string takes the door's own
    // message.
    if (std::string_view(key) == "CLOSEDOOR") AddDoorOpenRefusal(text, 2);
    else AddOutputWarning(text, 1, 2);
    ++m_refusalBoxes;
    kt::MessageBox(text, {}, kt::MB_OK);
}

// ---- modes -------------------------------------------------------------------------------------

int CFanucBasePanel::SelectModeMem(int forced) { return SelectMode(kMem, forced, false); }
int CFanucBasePanel::SelectModeEdit(int forced) { return SelectMode(kEdit, forced, false); }
int CFanucBasePanel::SelectModeMdi(int forced) { return SelectMode(kMdi, forced, false); }
int CFanucBasePanel::SelectModeRef(int forced) { return SelectMode(kRef, forced, false); }
int CFanucBasePanel::SelectModeJog(int forced) { return SelectMode(kJog, forced, false); }
int CFanucBasePanel::SelectModeHnd(int forced) { return SelectMode(kHnd, forced, false); }
int CFanucBasePanel::SelectModeDnc(int forced) { return SelectMode(kDnc, forced, false); }
// These last two pass latheOnly, so they act on the lathe CRT whatever machine kind is current.
int CFanucBasePanel::SelectModeRjog(int forced) { return SelectMode(kRjog, forced, true); }
int CFanucBasePanel::SelectModeThnd(int forced) { return SelectMode(kThnd, forced, true); }

// Returns 0 with nothing changed when the CRT or an interlock forbids the switch. After the guards
// the new mode is stored before the CRT is told, so OnMachineStateChanged already finds it in
// g_OperatingMode.
int CFanucBasePanel::SelectMode(int mode, int forced, bool latheOnly) {
    const int kind = GetCurrentMachineKind();
    const bool lathe = latheOnly || (!m_millUnitOnly && IsLatheKind(kind));
    CFanuc0iCRT* latheCrt = CFanuc0iCRT::Instance();
    CFanuc0iMCRT* millCrt = CFanuc0iMCRT::Instance();
    // The lab's boards switch whatever the power: their switch stands where it stands.
    if (lathe) {
        // The lathe CRT must be visible as well as exist; the milling CRT need only exist.
        if (!latheCrt || !latheCrt->isVisible()) return 0;
    } else if ((!m_millUnitOnly && !IsMillKind(kind)) || !millCrt) {
        return 0;
    }
    // A forced switch skips both interlock hooks but not the CRT checks above.
    if (!forced && (!CanSwitchMode(1) || !CanSwitchMode2(1))) return 0;
    // Changing mode during a run ends the cycle first, while the old mode is still set.
    if (g_RunFlag.load()) ClearAlarmLamp();
    // Kept locally as well, because the EDIT branch must know whether the panel was in EDIT
    // already. Selecting the same mode twice makes previous and current equal.
    const int previous = g_OperatingMode.load();
    g_PreviousOperatingMode = previous;
    g_OperatingMode = mode;
    ShowModeText(mode);
    CStateParams* state = g_pStateParams;
    CMachiningDocument* doc = CMachiningDocument::Current();
    if (mode == kMem) {
        // A changed offset or setting, or a run at its start, compiles again; a run halfway keeps
        // where it stands.
        if ((state && state->IsAnyDataChanged()) || (doc && doc->m_nCurPoint == 0)) {
            // The optional lives to the end of this block, so the wait cursor covers the compile
            // and is restored afterwards; other panels leave it empty.
            std::optional<kt::WaitCursor> wait;
            if (m_millingBase) wait.emplace();
            g_FanucPendingAlarm = -1;
            if (doc) doc->CompileProgram();
            ShowBlock(lathe, 0);
            // Cleared only after compiling, so the next MEM selection of a run halfway through
            // does not compile again without a new change.
            if (state) state->SetAllDataChanged(0);
            if (doc) doc->RequestViewFrame();
        }
    } else if (mode == kEdit) {
        const int selected = g_FanucPanelSwitches.selectedProgram.load();
        const int loaded = g_FanucPanelSwitches.loadedProgram.load();
        // Loads only on entering EDIT with two valid, different numbers. With program 3 loaded and
        // 5 selected, file 5 is read and loadedProgram becomes 5; pressing EDIT again loads
        // nothing.
        if (previous != kEdit && selected >= 0 && loaded >= 0 && selected != loaded && state) {
            const std::string path = state->ProgramFilePath(selected);
            if (lathe) g_ProgramBuffer.LoadFile(path);
            else g_LumoCFLBuffer_M.LoadFile(path);
            g_FanucPanelSwitches.loadedProgram = selected;
            ShowBlock(lathe, -2);
        }
        // Sent on every EDIT selection, after the -2 when a program was just loaded.
        ShowBlock(lathe, -1);
    }
    if (lathe) {
        latheCrt->OnMachineStateChanged();
        // On the lathe, rapid survives only a switch to JOG; the milling branch leaves it as it
        // is.
        if (mode != kJog) g_FanucPanelSwitches.rapid = 0;
    } else {
        millCrt->OnMachineStateChanged();
    }
    return 1;
}

// THND and RJOG have no case and give an empty string. ModeName(kMem, true) gives "FANUC 0iT:
// AUTO".
std::string CFanucBasePanel::ModeName(int mode, bool lathe) {
    // The teacher's peer shows these names: the unit's own, with the mode as its panel names it.
    const char* name = nullptr;
    switch (mode) {
    case kJog: name = "JOG"; break;
    case kMem: name = "AUTO"; break;
    case kDnc: name = "DNC"; break;
    case kMdi: name = "MDI"; break;
    case kInc: name = "INC"; break;
    case kHnd: name = "WHEEL"; break;
    case kRef: name = "REF"; break;
    case kEdit: name = "EDIT"; break;
    default: return {};
    }
    return std::string(lathe ? "FANUC 0iT: " : "FANUC 0iM: ") + name;
}

// A panel set to the milling unit only gets the milling name even if the current kind is a lathe.
// An unnamed mode still writes the "MODE" text, with nothing after it.
void CFanucBasePanel::ShowModeText(int mode) {
    const std::string name = ModeName(mode, !m_millUnitOnly && IsLatheKind(GetCurrentMachineKind()));
    if (g_pStateParams && g_pStateParams->m_runMode == 1) SendClassroomText(name, 1);
    AddOutputMessage(Text("MODE") + name, 1);
}

// ---- program run -------------------------------------------------------------------------------

int CFanucBasePanel::CycleStart() {
    // Comes before the checks, so a start that is then refused has cleared the pane too.
    if (g_statusPane) g_statusPane({});
    if (!CanSwitchMode(1) || !CanSwitchMode2(1)) return 0;
    // A second press during a cycle is ignored without a message.
    if (g_RunFlag.load()) return 0;
    // A cycle start ends a refused file operation's alarm.
    g_FanucPendingAlarm = -1;
    if (g_StaticDisplay.load()) {
        Refuse("DSPMODE");
        return 0;
    }
    const int kind = GetCurrentMachineKind();
    const bool lathe = IsLatheKind(kind);
    if (!lathe && !IsMillKind(kind)) return 0;
    const int mode = g_OperatingMode.load();
    if (mode == kMem || mode == kThnd) {
        CMachiningDocument* doc = CMachiningDocument::Current();
        const bool doorClosed = doc && doc->m_machine.m_doorClosed != 0;
        const bool doorCheck = doc && doc->Settings().doorCheck != 0;
        // Refuses only in MEM with the door open, single block off and the door check on. Single
        // block on, or THND, lets the start through with an open door; with no document doorCheck
        // is false and this test passes.
        if (mode == kMem && !doorClosed && !g_FanucPanelSwitches.singleBlock.load() && doorCheck) {
            Refuse("CLOSEDOOR");
            return 0;
        }
        // Each cycle times itself from its start; the run time keeps what the last one took.
        if (doc) doc->AccumulateCycleTime();
        // Lit before the run starts and put out again below if the start fails.
        SetCycleLamp(1);
        // A run that does not start (no machining view, a translation that failed) leaves no
        // cycle behind that would refuse every later start.
        if (!::StartProgramRun()) {
            SetCycleLamp(0);
            g_RunFlag = 0;
            return 0;
        }
        g_RunFlag = 1;
        return 1;
    }
    // Returns 1 even when no MDI run started; g_RunFlag, set only on a real start, tells the two
    // apart.
    if (mode == kMdi) {
        int started = 0;
        if (lathe) {
            if (CFanuc0iCRT* crt = CFanuc0iCRT::Instance()) {
                // The T word turns the turret first, then the typed program runs.
                crt->StartTurretIndex();
                started = crt->StartMdiRun();
            }
        } else if (CFanuc0iMCRT* crt = CFanuc0iMCRT::Instance()) {
            started = crt->StartMdiRun();
        }
        if (started) g_RunFlag = 1;
        return 1;
    }
    // Accepts the key but starts no run here, and leaves the run flag down.
    if (mode == kDnc) {
        g_RunFlag = 0;
        return 1;
    }
    Refuse("SWITCHMODE");
    return 0;
}

// Despite its name this ends the cycle: run flag down, cycle lamp out. With no state object or the
// controller off it changes nothing.
int CFanucBasePanel::ClearAlarmLamp() {
    if (!g_pStateParams || !g_pStateParams->IsPowerOn()) return 0;
    g_RunFlag = 0;
    SetCycleLamp(0);
    return 1;
}

// Works on the lathe CRT alone, and ends a running cycle before that CRT handles the reset.
void CFanucBasePanel::ResetKey() {
    if (!CanSwitchMode(1) || !CanSwitchMode2(1)) return;
    CFanuc0iCRT* crt = CFanuc0iCRT::Instance();
    if (!crt) return;
    if (g_RunFlag.load()) ClearAlarmLamp();
    crt->OnResetKey();
}

// ---- emergency stop, machine ready, power --------------------------------------------------------

int CFanucBasePanel::SetEmergencyStop(int force) { return ChangeEmergencyStop(force, false, true); }

int CFanucBasePanel::ToggleEmergencyStopButton(CCustomButtonST* button, int releasedId, int pressedId) {
    const int pressed = ChangeEmergencyStop(0, true, false);
    ShowOnBothFaces(button, pressed ? pressedId : releasedId);
    return pressed;
}

void CFanucBasePanel::ShowOnBothFaces(CCustomButtonST* button, int id) {
    if (!button) return;
    button->LoadBitmapsFromResource(id, id, 0, 0);
    button->update();
}

// Like ToggleEmergencyStopButton, but for a bitmap button; the picture follows the flag the toggle
// returned, so key and state agree.
int CFanucBasePanel::ToggleEmergencyStopBitmapButton(CBitmapButton* button, int releasedId, int pressedId) {
    const int pressed = ChangeEmergencyStop(0, true, false);
    const int id = pressed ? pressedId : releasedId;
    LoadPair(button, id, id);
    return pressed;
}

// Stores the new flag first, then brings the run, CRT and lamp in line with it. A forced press
// while already pressed carries out the stop actions again; a toggle from 1 gives 0 and takes the
// release branch.
int CFanucBasePanel::ChangeEmergencyStop(int force, bool latheUnitOnly, bool showSpindle) {
    CStateParams* state = g_pStateParams;
    if (!state) return 0;
    if (force) {
        state->m_emergencyStop = 1;
    } else {
        g_FanucPanelSwitches.coolantCode = 9;
        g_FanucPanelSwitches.coolant = 0;
        state->m_emergencyStop = state->m_emergencyStop.load() ? 0 : 1;
    }
    const int kind = GetCurrentMachineKind();
    // latheUnitOnly rules out the milling unit, so at most one CRT pointer below is set.
    const bool lathe = latheUnitOnly || IsLatheKind(kind), mill = !latheUnitOnly && IsMillKind(kind);
    CFanuc0iCRT* latheCrt = lathe ? CFanuc0iCRT::Instance() : nullptr;
    CFanuc0iMCRT* millCrt = mill ? CFanuc0iMCRT::Instance() : nullptr;
    if (state->m_emergencyStop.load()) {
        // The run is stopped before the CRT shows the alarm, and even when no CRT exists.
        if (CProgramRun* run = GetProgramRun()) run->StopSpindleAndReset();
        if (latheCrt) {
            latheCrt->ShowEmergencyState(1);
            latheCrt->ShowAlarmPage(1, -1);
        } else if (millCrt) {
            millCrt->ShowEmergencyState(1);
            millCrt->ShowAlarmPage(1, -1);
        }
        if (showSpindle) ShowSpindleState(0);
    } else if (latheCrt || millCrt) {
        // With the alarm kept, the CRT goes on showing the emergency state after release, but the
        // program is still compiled below.
        if (!m_keepEmergencyAlarm) {
            if (latheCrt) {
                latheCrt->ShowEmergencyState(0);
                latheCrt->RemoveAlarm(kAlarmEmergencyStop, -1);
                latheCrt->ShowAlarmPage(0, -1);
            } else {
                millCrt->ShowEmergencyState(0);
                millCrt->RemoveAlarm(kAlarmEmergencyStop, -1);
                millCrt->ShowAlarmPage(0, -1);
            }
        }
        if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->CompileProgram();
        ShowBlock(lathe, g_OperatingMode.load() == kMem ? 0 : -2);
    }
    // Pressing and releasing both end the cycle, so a release never resumes a run.
    g_RunFlag = 0;
    return state->m_emergencyStop.load();
}

// A ready of 0 only stores the flag; any other value also clears the emergency display and alarm
// on the lathe CRT. It does not touch m_emergencyStop.
int CFanucBasePanel::SetMachineReady(int ready) {
    if (g_pStateParams) g_pStateParams->m_machineReady = ready;
    if (ready) {
        if (CFanuc0iCRT* crt = CFanuc0iCRT::Instance()) {
            crt->ShowEmergencyState(0);
            crt->RemoveAlarm(kAlarmEmergencyStop, -1);
            crt->ShowAlarmPage(0, -1);
        }
    }
    return ready;
}

// A missing state object counts as not ready and is refused too.
int CFanucBasePanel::CheckMachineReady() {
    if (g_pStateParams && g_pStateParams->m_machineReady.load()) return 1;
    Refuse("MACHINEREADY");
    return 0;
}

int CFanucBasePanel::PowerOn() {
    // Without a lab the controller list's choice has no power circuit: the panel powers the unit.
    const int kind = GetCurrentMachineKind();
    if (IsLatheKind(kind)) {
        CFanuc0iCRT* crt = CFanuc0iCRT::Instance();
        if (!crt || !crt->isVisible() || crt->IsPowered()) return 0;
        crt->SetPower(1);
        return 1;
    }
    if (IsMillKind(kind)) {
        CFanuc0iMCRT* crt = CFanuc0iMCRT::Instance();
        if (!crt || crt->IsPowered()) return 0;
        crt->SetPower(1);
        return 1;
    }
    return 0;
}

// Needs an active lab, unlike PowerOn. It returns before the switches are reset if the unit was
// already off, so a second press leaves them alone.
int CFanucBasePanel::PowerOff() {
    if (!CEDeviceLabModel::GetActive()) return 0;
    const int kind = GetCurrentMachineKind();
    if (IsLatheKind(kind)) {
        CFanuc0iCRT* crt = CFanuc0iCRT::Instance();
        if (!crt || !crt->IsPowered()) return 0;
        crt->SetPower(0);
    } else if (IsMillKind(kind)) {
        CFanuc0iMCRT* crt = CFanuc0iMCRT::Instance();
        if (!crt || !crt->IsPowered()) return 0;
        crt->SetPower(0);
    } else {
        return 0;
    }
    // Reached only once a CRT was really switched off; puts the shared switches back to their
    // starting values for the next power-on.
    FanucPanelSwitches& s = g_FanucPanelSwitches;
    s.handWheelStep = 0.001;
    g_RunFlag = 0;
    s.coolant = 0;
    s.machineLock = 0;
    s.dryRun = 0;
    s.rapidOverride = 0.01;
    s.blockSkip = 0;
    s.optionalStop = 0;
    s.singleBlock = 0;
    s.infoLineTool = -1;
    return 1;
}

int CFanucBasePanel::PowerOffPanel() {
    if (!PowerOff()) return 0;
    // Calls the lamp hook directly, since ClearAlarmLamp does nothing while the controller is off.
    SetCycleLamp(0);
    m_lamps.fill(0);
    return 1;
}
