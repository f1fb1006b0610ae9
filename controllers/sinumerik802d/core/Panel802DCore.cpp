/*
 * Each key handler checks whether it may act, changes the shared machine state, and then tells the
 * host what to show or run. The mode keys go through ChangeMode, except the reference key, which
 * changes the JOG sub-mode alone. CycleStart and Jog leave the choice to the decision functions
 * and carry out the answer. State is written before the host is told of the change, since texts
 * and redraws may read it.
 */
#include "controllers/sinumerik802d/core/Panel802DCore.h"

#include "state/MachiningLink.h"
#include "state/StateParams.h"

#include <cmath>

bool C802DPanelCore::Blocked() const { return m_state.m_emergencyStop != 0; }

// The pages are reset while g_OperatingMode still holds the old mode, and only on a real change.
// The previous mode is stored even when the same key is pressed again: MDA to JOG leaves 3 and 0,
// a second JOG press leaves 0 and 0.
void C802DPanelCore::ChangeMode(int mode) {
    if (g_OperatingMode != mode) m_host.ResetPages();
    g_PreviousOperatingMode = g_OperatingMode.load();
    g_OperatingMode = mode;
}

int C802DPanelCore::SelectJog() {
    if (Blocked()) return 0;
    g_RunFlag = 0;
    ChangeMode(kJog);
    // Must precede ShowModeText, which reads the sub-mode; coming from the reference sub-mode, the
    // text would otherwise still say Ref.
    g_SinumerikJogMode = kJogContinuous;
    ShowModeText(kJog);
    m_host.RunStateChanged();
    return 1;
}

int C802DPanelCore::SelectAuto() {
    if (Blocked() || g_RunFlag) return 0;
    ChangeMode(kAuto);
    // A set change flag forces a rebuild, and the flags are cleared once it is done. Without one,
    // the path is rebuilt just at point 0; a run standing at point 5, say, keeps its path and its
    // place.
    if (m_state.IsAnyAxisFlagSet()) {
        m_host.CompileProgram();
        m_state.SetAllAxisFlags(0);
        m_host.RedrawMachining();
    } else if (m_host.CurrentPointIndex() == 0) {
        m_host.CompileProgram();
        m_host.RedrawMachining();
    }
    ShowModeText(kAuto);
    m_host.RunStateChanged();
    return 1;
}

int C802DPanelCore::SelectMda() {
    if (Blocked()) return 0;
    g_RunFlag = 0;
    ChangeMode(kMda);
    ShowModeText(kMda);
    m_host.RunStateChanged();
    return 1;
}

// The running flag is cleared before the JOG check, so a press in another mode ends a run even
// though the answer is 0. ChangeMode is not used, so the page reset on a change of sub-mode is
// done here.
int C802DPanelCore::SelectRef() {
    if (Blocked()) return 0;
    g_RunFlag = 0;
    if (g_OperatingMode != kJog) {
        m_host.ShowHint(m_host.Text("802DDLG", "TIPSWITCHJOGFIRST"));
        return 0;
    }
    if (g_SinumerikJogMode != kJogReference) m_host.ResetPages();
    g_SinumerikJogMode = kJogReference;
    ShowModeText(kJog);
    m_host.RunStateChanged();
    return 1;
}

void C802DPanelCore::ToggleSingleBlock() {
    if (Blocked()) return;
    // Switching single block also ends a run; it has to be started again with NC START.
    g_RunFlag = 0;
    g_SinumerikSingleBlock = g_SinumerikSingleBlock ? 0 : 1;
    m_host.RunStateChanged();
    m_host.UpdateStatusIndicators();
    m_host.ShowSingleBlock(g_SinumerikSingleBlock != 0);
}

void C802DPanelCore::ToggleRapid() {
    if (!Blocked()) m_rapidJog = 1 - m_rapidJog;
}

std::string C802DPanelCore::ModeText(int mode, int subMode, int singleBlock) {
    switch (mode) {
    case kJog:
        // Any sub-mode other than 0 and 1 is named Ref.
        return subMode == kJogContinuous  ? "SINUMERIK: Jog"
               : subMode == kJogIncrement ? "SINUMERIK: VAR"
                                          : "SINUMERIK: Ref";
    case kAuto: return "SINUMERIK: Auto";
    case kSingleBlockMode: return singleBlock ? "SINUMERIK:Single Block-On" : "SINUMERIK:Single Block-Off";
    case kMda: return "SINUMERIK: MDA";
    default: return {};
    }
}

void C802DPanelCore::ShowModeText(int mode) {
    const std::string text = ModeText(mode, g_SinumerikJogMode, g_SinumerikSingleBlock);
    if (m_state.m_runMode == 1) m_host.SendToTeacher(text);
    m_host.AddOutputMessage(text);
}

bool C802DPanelCore::ModeLamps(int mode, int subMode, std::array<bool, 4>& on) {
    if (mode == kJog && subMode == kJogIncrement) return false;
    if (mode != kJog && mode != kAuto && mode != kMda) return false;
    // The order is that of the Lamp enum. The reference sub-mode lights two lamps, {false, false,
    // true, true}, since it is still JOG. When the answer is false the array has not been written,
    // so the caller must not use it.
    on = {mode == kAuto, mode == kMda, mode == kJog, mode == kJog && subMode == kJogReference};
    return true;
}

// ---- emergency stop, coolant ------------------------------------------------------------------

void C802DPanelCore::ToggleEmergencyStop() {
    // Spindle speed and running flag are cleared on pressing and on releasing alike, so nothing
    // resumes by itself on release. The coolant is switched off on pressing and not restored.
    // There is no Blocked check, or the stop could not be released.
    m_state.m_spindleSpeed = 0.0;
    g_RunFlag = 0;
    const bool pressed = m_state.m_emergencyStop == 0;
    m_state.m_emergencyStop = pressed ? 1 : 0;
    if (pressed) {
        m_host.StopSpindleAndReset();
        m_state.m_coolantOn = 0;
        m_state.m_lastCoolantCode = 9;
    } else {
        // Every student releases it first: a program the 802D refuses is told at AUTO and NC START.
        m_host.CompileProgramQuietly();
    }
    m_host.ShowEmergencyStop(pressed);
    m_host.RedrawMachining();
}

void C802DPanelCore::ToggleCoolant() {
    if (Blocked()) return;
    m_state.m_coolantOn = m_state.m_coolantOn ? 0 : 1;
    m_host.ShowCoolant(m_state.m_coolantOn != 0);
}

// ---- NC START, RESET ------------------------------------------------------------------------------

int C802DPanelCore::CycleStart() {
    m_host.ClearStatusPane();
    Cycle802DConditions c = m_host.CycleConditions();
    // These fields replace whatever the host filled in, so the decision rests on the panel's own
    // state.
    c.running = g_RunFlag != 0;
    c.mode = g_OperatingMode;
    c.singleBlock = g_SinumerikSingleBlock != 0;
    c.machineLocked = m_host.MachineLocked();
    // It answers 0 so that a case can report and refuse in one statement.
    auto report = [this](const char* section, const char* key, int kind, int level) {
        m_host.Report(m_host.Text(section, key), kind, level);
        return 0;
    };
    // The same conditions are decided twice. This pass catches refusals that must leave the
    // machine state untouched; the remaining steps fall through, the mode is recorded and the
    // screen told, and the second pass acts on them. A new step belongs in one of the two
    // switches, or it would go on to start a run.
    switch (Decide802DCycleStart(c)) {
    case Cycle802DStep::Running: return 0;
    case Cycle802DStep::DisplayMode: return report("CTRLPANEL", "DSPMODE", 0, 0);
    case Cycle802DStep::ProbeMounted: return report("PROBE", "UNMOUNT", 2, 0);
    case Cycle802DStep::EdgeFinder: return report("EDGEFINDER", "UNMOUNT", 1, 2);
    case Cycle802DStep::XNotReferenced: return report("CTRLPANEL", "XREF", 2, 0);
    case Cycle802DStep::YNotReferenced: return report("CTRLPANEL", "YREF", 2, 0);
    case Cycle802DStep::ZNotReferenced: return report("CTRLPANEL", "ZREF", 2, 0);
    case Cycle802DStep::WrongMode: return report("CTRLPANEL", "SWITCHAUTOMDAMODE", 1, 2);
    default: break;
    }
    g_PreviousOperatingMode = g_OperatingMode.load();
    m_host.RunStateChanged();
    switch (Decide802DCycleStart(c)) {
    case Cycle802DStep::RunMda: m_host.RunMdaText(); return 1;
    case Cycle802DStep::MachineLocked: return report("802DDLG", "TIPMACHINELOCKED", 0, 0);
    case Cycle802DStep::DoorOpen: return report("CTRLPANEL", "CLOSEDOOR", 0, 0);
    case Cycle802DStep::NoProgram: return report("Siemens802C", "ERRSELECTPRG", 2, 1);
    default: break;
    }
    g_RunFlag = 1;
    // A block search that found point 42 starts the run there; without a search -1 is passed.
    const int startPoint = m_state.m_blockSearch.load() ? m_state.m_foundPoint.load() : -1;
    // Without a run to carry it the flag would never come back.
    if (!m_host.StartRun(startPoint)) {
        g_RunFlag = 0;
        return 0;
    }
    // Cleared after a successful start alone, so a failed start keeps the found point for the next
    // try.
    m_state.m_blockSearch = 0;
    return 1;
}

void C802DPanelCore::PanelReset() {
    if (!m_state.IsPowerOn() || Blocked()) return;
    // During a run the key only stops it and requests a reset; the full reset below takes a press
    // with no run active. There the buffer is read again before compiling, so that the new path
    // comes from the file's present text.
    if (g_RunFlag) {
        g_RunFlag = 0;
        m_state.RequestReset();
    } else {
        m_host.ReloadProgramBuffer();
        m_host.CompileProgram();
        m_state.SetAllAxisFlags(0);
        m_host.ResetPages();
        m_host.MarkProgramStart();
        m_host.SetRunState(m_host.Text("MAINGLVIEW", "MODERESET"), 2);
        m_state.m_blockSearch = 0;
        m_state.m_lastCoolantCode = 9;
        m_state.m_resetRequest = 0;
    }
    m_host.ResetMdaCursor();
    m_host.RedrawMachining();
}

// ---- jog, spindle and magazine keys ---------------------------------------------------------------

void C802DPanelCore::Jog(int direction, int axis, bool firstOfPress) {
    const bool blocked = Blocked() || m_host.MachineLocked();
    // A fresh draw per event, only when the jog can happen.
    const int random = blocked ? 0 : m_host.Random();
    // The draw, the distance and the blocking are passed in as values, so the decision needs no
    // access to the host. The action's kind then selects one host call at most.
    const Jog802DAction action = Decide802DJog(direction, axis, g_OperatingMode, g_SinumerikJogMode, m_rapidJog != 0,
                                               m_host.JogDistance(), g_SinumerikJogIncrement, random, blocked);
    switch (action.kind) {
    case Jog802DAction::None: break;
    case Jog802DAction::WrongMode:
        if (firstOfPress) m_host.Report(m_host.Text("CTRLPANEL", "SWITCHJOGHNDMODE"), 0, 0);
        break;
    case Jog802DAction::Move: m_host.JogAxis(action.axis, action.distance); break;
    case Jog802DAction::Reference: m_host.ReturnReference(action.axis); break;
    }
}

void C802DPanelCore::OnJogKey(int key, int selectedAxis, bool firstOfPress) {
    m_host.ClearStatusPane();
    // Both are filled in by JogKeyMove; if it answers false the key moves nothing, though the
    // status pane has already been cleared.
    int direction = 0, axis = 0;
    if (JogKeyMove(key, selectedAxis, direction, axis)) Jog(direction, axis, firstOfPress);
}

// Answers whether the spindle key may act and does not turn the spindle itself. The absolute value
// lets a negative speed count as turning; a speed within 0.000001 of zero skips the refresh but
// still answers 1.
int C802DPanelCore::SpindleKeyCheck(bool redrawFirst) {
    if (g_OperatingMode != kJog) {
        m_host.Report(m_host.Text("CTRLPANEL", "SWITCHJOGMODE"), 1, 2);
        return 0;
    }
    if (std::abs(m_state.m_spindleSpeed.load()) > 0.000001) {
        if (redrawFirst) m_host.RedrawMachining();
        m_host.RefreshArea();
    }
    return 1;
}

int C802DPanelCore::SpindleStopKeyCheck() {
    if (g_OperatingMode != kJog) {
        m_host.Report(m_host.Text("CTRLPANEL", "SWITCHJOGMODE"), 1, 2);
        return 0;
    }
    // Stopping looks at the spindle state and not at the speed, and redraws before the refresh
    // without asking the caller.
    if (g_SpindleState) {
        m_host.RedrawMachining();
        m_host.RefreshArea();
    }
    return 1;
}

void C802DPanelCore::IndexMagazine() {
    if (Blocked()) return;
    if (g_OperatingMode == kJog) m_host.IndexMagazineOneStep();
    else m_host.Report(m_host.Text("802DDLG", "TIPSWITCHJOGRJOGHNDMODE"), 1, 2);
}

// Unlike IndexMagazine it does nothing in JOG, so it serves keys that need just the warning.
void C802DPanelCore::WarnUnlessJog() {
    if (Blocked() || g_OperatingMode == kJog) return;
    m_host.Report(m_host.Text("802DDLG", "TIPSWITCHJOGRJOGHNDMODE"), 1, 2);
}
