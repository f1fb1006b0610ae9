#pragma once
// Small global values that many subsystems read: the program folder, the language index, the
// machine kind and the control variant. They live here, below every subsystem that reads them;
// the application shell and the wiring lab set them.
#include "platform/ProgramFolder.h"  // GetAppDirectory, SetAppDirectory

#include <atomic>
#include <string>

// The application's language index: 0 Chinese, 1 English, further values by the language list.
extern int g_LanguageIndex;

// The global machine kind: 0 none, 1 SINUMERIK 802C, 2 SINUMERIK 802S, 4 FANUC 0i Mate TC, 5 TD,
// 6 MC, 7 MD, 8 HNC-21T.
enum MachineKind : int {
    MACHINE_NONE = 0,
    MACHINE_802C = 1,
    MACHINE_802S = 2,
    MACHINE_FANUC_TC = 4,
    MACHINE_FANUC_TD = 5,
    MACHINE_FANUC_MC = 6,
    MACHINE_FANUC_MD = 7,
    MACHINE_HNC21T = 8,
};
int GetCurrentMachineKind();
void SetCurrentMachineKind(int kind);

// The global control-variant setting.
extern int g_ControlVariant;

// The panel variant of the FANUC CRT unit (0: the standard panel); a launch file name ending in
// ":n" sets it.
extern int g_PanelVariant;

// The key layout number the FANUC CRT units build their keyboards from (3, 5 or 8) and the TD
// generation (1 0i Mate TD, 2 TD2); the lab's device factory sets both with the FANUC system
// units (0: not set).
extern int g_CrtKeyLayout;
extern int g_TDGeneration;

// The magazine kind of the machining view: 0 the carousel of 24 pockets with a swing arm, 1 the
// magazine of 12 pockets with a manipulator. Written on the GUI thread, read by the run thread.
extern int g_nMagazineKind;
// The lab kind: which kind of lab is open, in the machine-kind numbers (0 the general lab, 1 and 2
// SINUMERIK 802C, 4 and 5 FANUC 0i Mate TC and TD, 6 and 7 MC and MD, 8 HNC-21T); 6 at program
// start. Opening a lab from the welcome page sets it; it chooses the lab's device library, the
// exercise variants and the exercise tool bar. It is not the machine kind, which the placed
// controller unit sets.
extern std::atomic<int> g_LabControllerKind;
