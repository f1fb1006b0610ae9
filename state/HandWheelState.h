#pragma once
// The hand wheel as the operator panels set it: the selected axis (0 X, 1 Y, 2 Z), the distance
// of one pulse in mm, and the type of the operator panel the lab placed (0 none).
#include <atomic>

extern std::atomic<int> g_HandWheelAxis;
extern std::atomic<double> g_HandWheelIncrement;
extern std::atomic<int> g_OperatorPanelType;
// Set to 1 by a drawn hand wheel each time it hands the machining view a step.
extern std::atomic<int> g_HandWheelStepFlag;
