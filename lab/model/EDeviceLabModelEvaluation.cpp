// Evaluation of the lab: relaxation passes over the elements until the terminals settle, chosen
// by the machine kind, and what follows the passes (alarms, indicators, multimeter).
#include "common/GlobalIni.h"
#include "lab/core/LabCheck.h"
#include "lab/core/LabShell.h"
#include "lab/core/SocketLog.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabControllerWindow.h"
#include "lab/model/LabModelHost.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"

#include <algorithm>
#include <chrono>

namespace {

// Evaluates the lab by repeating passes over all elements until a pass adds nothing to a running
// total. Update picks the check by machine kind, RunCheck loops over RunPass, and FinishCheck acts
// on the settled result; a CheckRun carries the state between them. FinishCheck can call Update
// once more after an alarm, so the checks must tolerate being nested. EvaluateQuietly is the entry
// that stays silent about a lab that cannot be evaluated.
int g_siemensCheckCount = 0;

void Trace(const std::string& line) {
    if (CSocketLog::IsRecording()) CSocketLog::Write(CSocketLog::kChannel, line);
}

// The controller window that follows the system device of a check.
CLabControllerWindow* SystemWindow(int check) {
    switch (check) {
    case kLabCheckFanucMC: return CLabControllerWindow::Get(CLabControllerWindow::kFanuc0iM);
    case kLabCheckFanucTC: return CLabControllerWindow::Get(CLabControllerWindow::kFanuc0iT);
    case kLabCheckHNC21T: return CLabControllerWindow::Get(CLabControllerWindow::kHnc21T);
    default: return CLabControllerWindow::Get(CLabControllerWindow::kSiemens802S);
    }
}

// Whether a system device of that machine kind belongs to the check.
bool IsSystemOfCheck(int kind, int check) {
    // A system device of another kind does not match, and RunPass then handles it like an ordinary
    // device, through RunPassHook.
    switch (check) {
    case kLabCheckFanucMC: return kind == 6 || kind == 7;
    case kLabCheckFanucTC: return kind == 4 || kind == 5;
    case kLabCheckHNC21T: return kind == 8;
    default: return kind == 1 || kind == 2;
    }
}

}  // namespace

struct CEDeviceLabModel::CheckRun {
    int check = kLabCheckSiemens802C;
    int interactive = 0;
    // A total over all passes, not reset between them; a pass is quiet when it equals prevMaxNum
    // afterwards.
    int maxNum = 0;
    int prevMaxNum = 0;
    int maxCount = 0;
    int stable = 0;
    int pass = 0;
    // Set anew in each pass, so FinishCheck sees the state of the last one.
    int mainSwitchOff = 0;
    // Stays 0 outside the Siemens check, and also inside it when the controller window does not
    // exist.
    int systemOn = 0;
    // Found once: no pass adds or removes elements.
    CLibElem* spindleRelay = nullptr;
    bool siemens() const { return check == kLabCheckSiemens802C; }
    bool fanuc() const { return check == kLabCheckFanucMC || check == kLabCheckFanucTC; }
};

int CEDeviceLabModel::GetSiemensCheckCount() { return g_siemensCheckCount; }

void CEDeviceLabModel::ShowText(const char* section, const char* key, const char* captionKey) {
    const std::string text = g_LangMain.GetValueNoMark(section, key);
    const std::string caption = captionKey ? g_LangMain.GetValueNoMark(section, captionKey) : std::string();
    Host().ShowMessage(text, caption, kt::MB_OK);
}

int CEDeviceLabModel::CheckMainSwitchCount(std::string& message) const {
    // A lab without a main switch passes; only a second one is refused.
    const auto count = std::count_if(m_elements.begin(), m_elements.end(), [](const auto& e) { return e->IsMainSwitch(); });
    if (count > 1) {
        message = g_LangMain.GetValueNoMark("CEDeviceLabModel", "TOOMUCHPOWER");
        return 0;
    }
    message.clear();
    return 1;
}

// Returns 0 only for too many main switches. The results of the checks are not passed on, so a
// Siemens check that refuses the model still ends in a redraw and a 1.
int CEDeviceLabModel::Update(int interactive) {
    std::string message;
    if (!CheckMainSwitchCount(message)) {
        Host().ShowMessage(message, std::string(), kt::MB_OK);
        return 0;
    }
    const int kind = GetCurrentMachineKind();
    // The alarm path re-enters once, non-interactively; a device that calls back into Update
    // from inside a check must not start a check within the check.
    if (m_updateDepth < 2) {
        ++m_updateDepth;
        switch (kind) {
        case 4:
        case 5: ModelCheckFanuc0iTCTurning(interactive); break;
        case 6:
        case 7: ModelCheckFanuc0iMCMilling(interactive); break;
        case 8: ModelCheckHNC21T(interactive); break;
        default: ModelCheckSiemens802CMilling(interactive); break;
        }
        --m_updateDepth;
    }
    Host().Redraw();
    const int check = kind == 4 || kind == 5   ? kLabCheckFanucTC
                      : kind == 6 || kind == 7 ? kLabCheckFanucMC
                      : kind == 8              ? kLabCheckHNC21T
                                               : kLabCheckSiemens802C;
    if (kind != 0)
        if (CLabControllerWindow* w = SystemWindow(check)) w->Refresh();
    return 1;
}

void CEDeviceLabModel::EvaluateQuietly() {
    std::string message;
    // Both conditions are tested here because Update would report them in a message box. A lab
    // that is still being read is not evaluated at all.
    if (m_scratchOwner || !CheckMainSwitchCount(message)) return;
    const int kind = GetCurrentMachineKind();
    // Legality is asked only for the kinds that end in the Siemens check, as the other checks do
    // not ask for it.
    if (kind != 4 && kind != 5 && kind != 6 && kind != 7 && kind != 8 && !IsModelLegal()) return;
    Update(0);
}

int CEDeviceLabModel::ModelCheckFanuc0iMCMilling(int interactive) {
    Trace("***Begin Check\n");
    const int r = RunCheck(kLabCheckFanucMC, interactive);
    Trace("***End Check\n");
    return r;
}

int CEDeviceLabModel::ModelCheckFanuc0iTCTurning(int interactive) {
    Trace("***Begin Fanuc 0iTC Check\n");
    const int r = RunCheck(kLabCheckFanucTC, interactive);
    Trace("***End  Fanuc 0iTC Check\n");
    return r;
}

int CEDeviceLabModel::ModelCheckHNC21T(int interactive) { return RunCheck(kLabCheckHNC21T, interactive); }

int CEDeviceLabModel::ModelCheckSiemens802CMilling(int interactive) {
    Trace(kt::FormatText("ModelCheckSiemens802CMilling()---count:%d \n", {g_siemensCheckCount}));
    const auto start = std::chrono::steady_clock::now();
    if (!IsModelLegal()) {
        ShowText("LABMODEL", "ERRMODELILLEGAL");
        return 0;
    }
    const int r = RunCheck(kLabCheckSiemens802C, interactive);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Trace(kt::FormatText("Total time is :%12.5f\n", {seconds}));
    Trace(kt::FormatText("Ending :count %d\n\n\n", {g_siemensCheckCount}));
    // Counts completed checks, so a refused model leaves it as it was. On the alarm path the
    // nested check counts first: an outer check that starts at 5 writes 6 in its ending line and
    // leaves 7.
    ++g_siemensCheckCount;
    return r;
}

int CEDeviceLabModel::IsModelLegal() const {
    int groups[kLegalGroupCount] = {};
    int sensorWeight = 0;
    for (const auto& e : m_elements) {
        const int g = e->GetLegalGroup();
        // Group 0 and numbers outside the table are exempt from the limit of one element per
        // group; the test also keeps the index inside the array.
        if (g > 0 && g < kLegalGroupCount) ++groups[g];
        // Negative weights count as 0: weights of 4, 5 and -2 add up to 9 and are legal, while 4
        // and 6 make 10 and are not.
        sensorWeight += std::max(0, e->GetSensorWeight());
    }
    for (int g = 1; g < kLegalGroupCount; ++g)
        if (groups[g] > 1) return 0;
    return sensorWeight <= 9 ? 1 : 0;
}

int CEDeviceLabModel::RunCheck(int check, int interactive) {
    CheckRun run;
    run.check = check;
    run.interactive = interactive;
    if (m_resetRequested) {
        const bool exam = CLabShell::Get().IsExamScreen();
        for (const auto& e : m_elements) {
            e->ResetAllSockets();
            if (!exam) e->SetOverloaded(0);
        }
        // Cleared before the passes, so that a flag found set during them is a new request. That
        // one is carried out at the start of the next check.
        m_resetRequested = 0;
    }
    for (const auto& e : m_elements) e->ClearSocketMarks();
    if (run.siemens()) run.spindleRelay = FindSpindleRelay();
    CLibElem::BeginFedMemo();
    // The limit is tested before the counter is raised, so it takes one quiet pass more than the
    // number says. If the total reaches 40 in pass 1 and stays there, passes 2 and 3 bring stable
    // to 2 and pass 4 ends the loop; a Siemens check needs pass 5.
    const int stableLimit = run.siemens() ? 3 : 2;
    for (;;) {
        RunPass(run);
        // The way out for a circuit whose total keeps growing and would never become quiet.
        if (run.maxCount > kMaxSocketVisits) break;
        if (run.maxNum == run.prevMaxNum) {
            if (run.stable >= stableLimit) break;
            ++run.stable;
        } else {
            run.stable = 0;
        }
        run.prevMaxNum = run.maxNum;
        if (!run.siemens() && m_resetRequested) break;
    }
    // Every way out of the loop is a break, so the memo begun above is closed here. A return from
    // inside the loop would leave it open.
    CLibElem::EndFedMemo();
    m_lastPassCount = run.pass;
    FinishCheck(run);
    return 1;
}

void CEDeviceLabModel::RunPass(CheckRun& run) {
    // The fed searches share what they found until a device's joins change, from pass to pass
    // too: a device may have switched another one's contacts since that one was last noted.
    CLibElem::BeginFedPass();
    for (const auto& e : m_elements) e->NoteJoinState();
    run.mainSwitchOff = 0;
    if (run.siemens()) ApplySpindleDirection(run.spindleRelay);
    for (const auto& owned : m_elements) {
        // A device asked for a reset, so the rest of this pass would work on outdated terminals.
        // RunCheck leaves its loop for the same flag.
        if (!run.siemens() && m_resetRequested) break;
        CLibElem* e = owned.get();
        e->UpdatePowerState();
        // NoteJoinState follows each step that may switch contacts, so that the next fed search
        // does not use results from before the change. A new step in this loop needs the same call
        // after it.
        e->NoteJoinState();
        int n = 0;
        if (run.siemens()) {
            if (e->IsWorking() && e->IsPowered()) {
                e->PreparePower();
                e->NoteJoinState();
                n = e->PropagatePowered();
            } else {
                n = e->PropagateUnpowered();
            }
        } else if (e->IsWorking()) {
            e->PreparePower();
            e->NoteJoinState();
            // IsPowered is asked after PreparePower, whose effect may decide the branch. The
            // Siemens check asks before it and prepares only devices that already have power.
            n = e->IsPowered() ? e->PropagatePowered() : e->PropagateUnpowered();
        } else {
            n = e->PropagateUnpowered();
        }
        run.maxNum += n;
        if (run.siemens()) {
            e->OnTimerTick();
            e->NoteJoinState();
        }
        // The element's class hook: main switches and the system device here, the rest in
        // the device classes.
        if (e->IsMainSwitch()) {
            if (!e->IsSwitchOn()) run.mainSwitchOff = 1;
        } else if (IsSystemOfCheck(e->GetSystemKind(), run.check)) {
            const int on = e->IsPowered() && e->IsWorking() ? 1 : 0;
            // Without a window the state goes nowhere, yet the device still does not reach
            // RunPassHook.
            if (CLabControllerWindow* w = SystemWindow(run.check)) {
                w->SetPower(on);
                if (run.siemens()) run.systemOn = on;
            }
        } else {
            int modified = 0;
            run.maxNum += e->RunPassHook(run.check, modified);
            if (modified) SetNeedsRedraw(1);
            e->NoteJoinState();
        }
        run.maxCount = std::max(run.maxCount, e->GetMaxSocketVisits());
        e->SetOverloaded(0);
        e->NoteJoinState();
    }
    if (run.check == kLabCheckFanucMC)
        for (const auto& e : m_elements) {
            // A loop of its own, because it must run after every element has had its turn in the
            // pass.
            e->AfterPass();
            e->NoteJoinState();
        }
    if (!run.siemens()) RegisterIOLinkUnits();
    if (run.siemens() && run.mainSwitchOff)
        for (int& d : m_axisDirection) d = 0;
    if (run.check != kLabCheckHNC21T)
        Trace(kt::FormatText("CheckLoop:%d,maxCount:%d,maxNum:%d,count:%d\n",
                             {run.pass, run.maxCount, run.maxNum, run.stable}));
    ++run.pass;
}

void CEDeviceLabModel::FinishCheck(CheckRun& run) {
    const int kind = GetCurrentMachineKind();
    if (!run.siemens() || run.systemOn) RebuildServoPeers();
    // The Siemens check also serves as the default for other kinds, hence the second condition.
    if (run.siemens() && (kind == 1 || kind == 2)) {
        CheckSiemensLimits();
        UpdateServoMotors(m_axisDirection);
    }
    if (run.check == kLabCheckFanucMC) PassLimitInputsToMill();
    std::string alarms;
    // Quiet checks do not collect alarms, so the Update(0) below cannot raise the same message
    // again.
    if (run.interactive && CollectDeviceAlarms(alarms)) {
        Host().ShowMessage(alarms, std::string(), kt::MB_OK);
        ToggleMainSwitches();
        MarkChanged();
        // Evaluates the lab with the switches toggled and runs a complete FinishCheck of its own;
        // the indicators are then set as for a main switch that is off.
        Update(0);
        UpdateIndicators(1);
    } else {
        UpdateIndicators(run.mainSwitchOff);
    }
    UpdateSpindleMotors();
    if (!GetMultimeterReading()) ShowText("LABMODEL", "ERRACDCCANNTCONN", "LABELTIP");
    UpdateRunningFlag();
    m_changedSinceCheck = 0;
    // Comes last because the steps above still read the evaluated state. The flag is from this
    // run's last pass; a nested check decides on its own power-down.
    if (run.siemens() && run.mainSwitchOff) PowerDownLab();
}
