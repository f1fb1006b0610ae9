/*
 * Gives the values shared by the panels and the machining view their storage and start state. An
 * atomic makes each single access whole, but changing two of them is not one step.
 */
#include "state/ControllerGlobals.h"
#include "state/FanucPanelSwitches.h"
#include "state/Sinumerik802DState.h"

std::atomic<int> g_OperatingMode{0};
std::atomic<int> g_PreviousOperatingMode{0};
std::atomic<int> g_SpindleState{0};
std::atomic<int> g_SinumerikSingleBlock{0};
std::atomic<int> g_OverTravel{0};
std::atomic<int> g_HncOverTravel{0};
std::atomic<int> g_SinumerikJogMode{0};
std::atomic<double> g_SinumerikJogIncrement{-1.0};
std::atomic<int> g_FanucPendingAlarm{-1};

int g802DKeyPadWide = 0;
int g802DMachineLocked = 0;
double g802DJogDistance = 1.0;
std::array<double, 3> g802DRepositionStart{0.0, 0.0, 0.0};

FanucPanelSwitches g_FanucPanelSwitches;
