#include "state/ControllerGlobals.h"

std::atomic<int> g_OperatingMode{0};
std::atomic<int> g_PreviousOperatingMode{0};
std::atomic<int> g_SpindleState{0};
std::atomic<int> g_SinumerikSingleBlock{0};
