/*
 * Holds the process-wide settings as plain globals, except the lab kind and the machine kind,
 * which are atomic; the latter is reached only through its two accessors.
 */
#include "common/AppGlobals.h"

int g_LanguageIndex = 0;
int g_ControlVariant = 0;
int g_PanelVariant = 0;
int g_nMagazineKind = 0;
int g_CrtKeyLayout = 0;
int g_TDGeneration = 0;
std::atomic<int> g_LabControllerKind{6};

namespace {
std::atomic<int> g_machineKind{MACHINE_NONE};
}  // namespace

int GetCurrentMachineKind() { return g_machineKind.load(); }
void SetCurrentMachineKind(int kind) { g_machineKind.store(kind); }
