#include "app/startup/AppQueries.h"

#include "state/MachiningLink.h"
#include "state/StateParams.h"

std::atomic<int> g_PanelCycleRunning{0};

namespace {
// The lab variant: no part of the program sets it.
constexpr int kLabVariant = 0;
std::atomic<int> g_screenMode{0};
std::atomic<ISiemensCrtWindow*> g_siemensCrt{nullptr};
}  // namespace

int IsStandAloneMode() {
    const CStateParams* state = g_pStateParams;
    return (state ? state->m_runMode : 0) != 1 ? 1 : 0;
}

int IsExamScreen() {
    const CStateParams* state = g_pStateParams;
    if (state && state->m_webExam) return 1;
    return GetMainFrameScreenMode() == kExamScreenMode ? 1 : 0;
}

int GetUserType() {
    const CStateParams* state = g_pStateParams;
    return state ? state->m_userType : 0;
}

int IsLabVariant0() { return kLabVariant == 0 ? 1 : 0; }
int IsLabVariant1() { return kLabVariant == 1 ? 1 : 0; }
int IsLabVariant2() { return kLabVariant == 2 ? 1 : 0; }

std::string GetClientProductName() { return "KTCNC Lab"; }

int GetMainFrameScreenMode() { return g_screenMode.load(); }
void SetMainFrameScreenMode(int mode) { g_screenMode.store(mode); }

void ClearRunBusyFlags() {
    g_RunFlag.store(0);
    g_PanelCycleRunning.store(0);
}

void SetSiemensCrtWindow(ISiemensCrtWindow* window) { g_siemensCrt.store(window); }

int EnableSiemensCrt(int enable) {
    ISiemensCrtWindow* window = g_siemensCrt.load();
    return window ? window->EnableInput(enable) : 0;
}

int HideSiemensCrt() {
    ISiemensCrtWindow* window = g_siemensCrt.load();
    if (!window) return 0;
    window->Hide();
    return 1;
}

int PlaceSiemensCrt(int placement, int x, int y) {
    ISiemensCrtWindow* window = g_siemensCrt.load();
    return window ? window->Place(placement, x, y) : 0;
}

void ShowSiemensProgramName(const std::string& name) {
    if (ISiemensCrtWindow* window = g_siemensCrt.load()) window->ShowProgramName(name);
}

void ResetSiemensProgramCursor() {
    if (ISiemensCrtWindow* window = g_siemensCrt.load()) window->ResetProgramCursor();
}
