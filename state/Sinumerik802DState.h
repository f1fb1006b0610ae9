#pragma once
// What the SINUMERIK 802D windows keep of the controller state for the whole run.
#include <array>
#include <atomic>

// 1 while the 802D key pad is in its wide layout, 0 upright; a key pad made later starts in it.
extern int g802DKeyPadWide;
// The machine lock of the 802D (1: no jog and no AUTO run) and the basic jog distance in mm a jog
// key event moves (between one and two of it); GUI thread.
extern int g802DMachineLocked;
extern double g802DJogDistance;
// Where the tool stood when the last 802D run stopped (the repositioning start the JOG view
// measures from); zero before the first run. GUI thread.
extern std::array<double, 3> g802DRepositionStart;
