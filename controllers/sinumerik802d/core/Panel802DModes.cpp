/*
 * Each mode key first asks Blocked, then updates the global mode variables, writes the mode text
 * and last calls RunStateChanged, so the host is told when the new state is already in place. The
 * rapid flag is the one setting kept in the object itself.
 */
#include "controllers/sinumerik802d/core/Panel802DModes.h"

#include "state/MachiningLink.h"
#include "state/StateParams.h"

bool C802DPanelModes::Blocked() const { return m_state.m_emergencyStop != 0; }

void C802DPanelModes::ChangeMode(int mode) {
    // The comparison has to come before the new mode is stored. Pressing the key of the current
    // mode resets no pages, but still copies that mode into the previous one.
    if (g_OperatingMode != mode) m_host.ResetPages();
    g_PreviousOperatingMode = g_OperatingMode.load();
    g_OperatingMode = mode;
}

int C802DPanelModes::SelectJog() {
    if (Blocked()) return 0;
    g_RunFlag = 0;
    ChangeMode(kJog);
    // Set before ShowModeText, which reads this global to choose between Jog, VAR and Ref.
    g_SinumerikJogMode = kJogContinuous;
    ShowModeText(kJog);
    m_host.RunStateChanged();
    return 1;
}

int C802DPanelModes::SelectAuto() {
    if (Blocked() || g_RunFlag) return 0;
    ChangeMode(kAuto);
    // Clearing the flags after compiling lets a later AUTO keep the path, unless the current point
    // is 0.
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

int C802DPanelModes::SelectMda() {
    if (Blocked()) return 0;
    g_RunFlag = 0;
    ChangeMode(kMda);
    ShowModeText(kMda);
    m_host.RunStateChanged();
    return 1;
}

int C802DPanelModes::SelectRef() {
    if (Blocked()) return 0;
    g_RunFlag = 0;
    if (g_OperatingMode != kJog) {
        m_host.ShowHint(m_host.Text("802DDLG", "TIPSWITCHJOGFIRST"));
        return 0;
    }
    // ChangeMode is not used here because the mode stays JOG, so a change of sub-mode resets the
    // pages itself.
    if (g_SinumerikJogMode != kJogReference) m_host.ResetPages();
    g_SinumerikJogMode = kJogReference;
    ShowModeText(kJog);
    m_host.RunStateChanged();
    return 1;
}

void C802DPanelModes::ToggleSingleBlock() {
    if (Blocked()) return;
    g_RunFlag = 0;
    g_SinumerikSingleBlock = g_SinumerikSingleBlock ? 0 : 1;
    m_host.RunStateChanged();
    m_host.UpdateStatusIndicators();
}

void C802DPanelModes::ToggleRapid() {
    if (!Blocked()) m_rapidJog = 1 - m_rapidJog;
}

std::string C802DPanelModes::ModeText(int mode, int subMode, int singleBlock) {
    switch (mode) {
    case kJog:
        return subMode == kJogContinuous  ? "SINUMERIK: Jog"
               : subMode == kJogIncrement ? "SINUMERIK: VAR"
                                          : "SINUMERIK: Ref";
    case kAuto: return "SINUMERIK: Auto";
    case kSingleBlockMode: return singleBlock ? "SINUMERIK:Single Block-On" : "SINUMERIK:Single Block-Off";
    case kMda: return "SINUMERIK: MDA";
    default: return {};
    }
}

void C802DPanelModes::ShowModeText(int mode) {
    const std::string text = ModeText(mode, g_SinumerikJogMode, g_SinumerikSingleBlock);
    if (m_state.m_runMode == 1) m_host.SendToTeacher(text);
    m_host.AddOutputMessage(text);
}

// On false the array is left untouched. Ref lights two lamps, JOG and Ref: {false, false, true,
// true}.
bool C802DPanelModes::ModeLamps(int mode, int subMode, std::array<bool, 4>& on) {
    if (mode == kJog && subMode == kJogIncrement) return false;
    if (mode != kJog && mode != kAuto && mode != kMda) return false;
    on = {mode == kAuto, mode == kMda, mode == kJog, mode == kJog && subMode == kJogReference};
    return true;
}
