#pragma once
// Values that the controller panels and the machining view share beside the controller state.
// The run thread reads them while the GUI thread writes them.
#include <atomic>

// The operating mode of all controller panels (SINUMERIK: 0 Jog, 1 Auto, 3 MDA; FANUC: 0 JOG,
// 1 MEM, 7 MDI, 9 hand wheel, 11 REF, 25 EDIT, ...) and the mode in force before the last change;
// every mode switch copies the mode into the previous one first.
extern std::atomic<int> g_OperatingMode;
extern std::atomic<int> g_PreviousOperatingMode;

// The spindle of the SINUMERIK panel and the machining view: 0 stopped, 1 right (M03), 2 left (M04).
extern std::atomic<int> g_SpindleState;

// The SINUMERIK single-block switch (SBL key).
extern std::atomic<int> g_SinumerikSingleBlock;

// Over-travel of the machine model's last travel check (1 beyond the plus or minus limit, else 0):
// the flag of the SINUMERIK and FANUC machines and the HNC-21T's own.
extern std::atomic<int> g_OverTravel;
extern std::atomic<int> g_HncOverTravel;
// The SINUMERIK jog sub-mode (0 continuous, 1 incremental "VAR", 2 reference point) and the
// jog increment in mm (-1.0 until the INC key chose one).
extern std::atomic<int> g_SinumerikJogMode;
extern std::atomic<double> g_SinumerikJogIncrement;

// The FANUC program alarm that the program library and pages left when they refused a file
// operation (-1 none); the ALARM page posts it when it opens. Cycle start clears it.
extern std::atomic<int> g_FanucPendingAlarm;
