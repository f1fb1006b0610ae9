#include "controllers/sinumerik802d/C802DControllerWindows.h"

#include "common/AppGlobals.h"
#include "controllers/sinumerik802d/SIEMENS802DCRTDlg.h"
#include "controllers/sinumerik802d/SIEMENS802DKeyboardDlg.h"
#include "controllers/sinumerik802d/SIEMENS802DMillPanel.h"
#include "controllers/sinumerik802d/core/Panel802DCore.h"
#include "controllers/sinumerik802d/translator/LumoCFLBuffer_802DM.h"
#include "nc/LumoCFLBuffer.h"
#include "state/MachiningLink.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"

#include <utility>

namespace {
// The machine kind of the 802D (the lab kind of the same number names its device library).
constexpr int kMachineKind802D = 3;
QPointer<CSIEMENS802DCRTDlg> g_screen;
QPointer<CSIEMENS802DKeyboardDlg> g_keyPad;
QPointer<CSIEMENS802DMillPanel> g_panel;

std::function<void(const std::string&)>& ProgramTakenSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

// The work file was another controller's, or none: the selected program takes its place (its text
// in the editor's buffer and the block display's), or none, so that no edit goes into the other's
// file and NC START runs what the screen names. Not through the program selection, whose file check
// compiles at once: a program the 802D refuses is told at AUTO and NC START, not at the choice.
void TakeSelectedProgram(const CStateParams& state) {
    const int selected = state.m_selectedProgram;
    const std::string file = selected >= 0 ? state.ProgramFilePath(selected) : std::string();
    if (file.empty() || file != g_WorkFilePath) {
        g_WorkFilePath = file;
        if (file.empty() || !g_ProgramBuffer.LoadProgram(0, {})) {
            g_WorkFilePath.clear();
            g_ProgramBuffer.SetText("");
        }
    }
    CLumoCFLBuffer_802DM* buffer = Get802DProgramBuffer();
    if (!buffer->LoadProgram(0, {})) buffer->SetText("");
    // The program is loaded as its selection would load it: the PROGRAM key opens its editor.
    if (ProgramTakenSink()) ProgramTakenSink()(g_WorkFilePath);
}

// The SINUMERIK programs share one store: when the 802D first opens while the 802S's
// demonstration (its LCYC cycles, which the 802D does not know) is the one chosen, it takes its
// own first demonstration, so that a fresh installation runs on either controller without another
// choice. A later choice of the student's stands.
bool g_ownDemonstrationOffered = false;
void TakeOwnDemonstration(CStateParams& state) {
    if (std::exchange(g_ownDemonstrationOffered, true)) return;
    const int selected = state.m_selectedProgram;
    if (selected < 0 || selected >= state.m_programCount || state.m_programNames[size_t(selected)] != "DEMO1.MPF") return;
    for (int i = 0; i < state.m_programCount; ++i)
        if (state.m_programNames[size_t(i)] == "POCKDEMO.MPF") state.m_selectedProgram = i;
}

// JOG with the reference sub-mode, the pages at their first state.
void TakeStartMode() {
    if (g_screen) g_screen->ResetPages();
    g_PreviousOperatingMode = C802DPanelCore::kJog;
    g_OperatingMode = C802DPanelCore::kJog;
    g_SinumerikJogMode = C802DPanelCore::kJogReference;
}

std::function<void(bool)>& LifeListener() {
    static std::function<void(bool)> listener;
    return listener;
}
}  // namespace

void C802DControllerWindows::SetLifeListener(std::function<void(bool open)> listener) {
    LifeListener() = std::move(listener);
}

void C802DControllerWindows::SetProgramTakenSink(std::function<void(const std::string& file)> sink) {
    ProgramTakenSink() = std::move(sink);
}

void C802DControllerWindows::Open(QWidget* documentArea) {
    // After another controller the shared operating mode is that one's (a FANUC's REF is none of
    // the 802D's): the 802D comes up as at the start of the program, in JOG with the reference
    // sub-mode, and its screen and lamps show it. A run goes on in the mode it started in.
    const bool afterAnother = GetCurrentMachineKind() != kMachineKind802D && !g_RunFlag;
    if (afterAnother) TakeStartMode();
    SetCurrentMachineKind(kMachineKind802D);
    // The 802D works on the SINUMERIK program store, offsets and registers.
    if (g_pStateParams && g_pStateParams->GetControllerFolder() != "802sem")
        g_pStateParams->ReloadControllerData("802sem");
    // A run keeps the program it plays.
    if (g_pStateParams && !g_RunFlag) {
        TakeOwnDemonstration(*g_pStateParams);
        TakeSelectedProgram(*g_pStateParams);
    }
    if (!g_screen) {
        auto* screen = new CSIEMENS802DCRTDlg(documentArea);
        g_screen = screen;
        screen->Create();
        screen->PlaceBesideMainWindow();
        screen->LayoutControls();
        screen->LoadTexts();
        g802DScreen = screen;
        // The titles name the selected program from the start, not the template's name.
        if (g_pStateParams && !g_pStateParams->GetCurrentProgramName().empty())
            screen->SetProgramName(g_pStateParams->GetCurrentProgramName());
        screen->RefreshArea();
        if (LifeListener()) LifeListener()(true);
    }
    if (!g_keyPad) g_keyPad = new CSIEMENS802DKeyboardDlg(documentArea);
    g_screen->show();
    g_screen->raise();
    g_keyPad->PlaceBesideScreen();
    // The panel works on the controller state; without one there is nothing for its keys to do.
    if (!g_panel && g_pStateParams) g_panel = new CSIEMENS802DMillPanel(documentArea);
    if (g_panel) {
        g_panel->PlaceAtBottom();
        g_panel->RegisterWithRun();
        if (afterAnother) g_panel->UpdateFaces();
    }
    if (afterAnother) g_screen->OnRunStateChanged();
    g_screen->setFocus();
}

void C802DControllerWindows::Close() {
    const bool wasOpen = g_screen || g_keyPad;
    delete g_panel.data();
    delete g_keyPad.data();
    delete g_screen.data();
    g802DScreen = nullptr;
    if (wasOpen && LifeListener()) LifeListener()(false);
}

bool C802DControllerWindows::IsOpen() { return g_screen != nullptr; }

void C802DControllerWindows::Hide() {
    if (g_panel) g_panel->hide();
    if (g_keyPad) g_keyPad->hide();
    if (g_screen) g_screen->hide();
}

void C802DControllerWindows::LoadTexts() {
    if (!g_screen) return;
    g_screen->LoadTexts();
    g_screen->RefreshArea();
}

CSIEMENS802DCRTDlg* C802DControllerWindows::Screen() { return g_screen; }
CSIEMENS802DKeyboardDlg* C802DControllerWindows::KeyPad() { return g_keyPad; }
CSIEMENS802DMillPanel* C802DControllerWindows::Panel() { return g_panel; }
