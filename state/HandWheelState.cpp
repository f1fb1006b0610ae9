/*
 * Defines the atomics that carry the hand wheel settings between panels and view.
 */
#include "state/HandWheelState.h"

std::atomic<int> g_HandWheelAxis{0};
std::atomic<double> g_HandWheelIncrement{0.001};
std::atomic<int> g_OperatorPanelType{0};
std::atomic<int> g_HandWheelStepFlag{0};
