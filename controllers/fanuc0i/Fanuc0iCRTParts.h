#pragma once
// What the files of the FANUC 0i T unit's window share: the controller state, the sink of the main
// window's status text and the alarms the unit posts of its own.
#include "state/StateParams.h"

#include <functional>
#include <string>

namespace fanuc0i::crt {

inline CStateParams* State() { return g_pStateParams; }
// The main window's status text, emptied when the machine's state changes.
std::function<void(const std::string&)>& StatusTextSink();

constexpr int kAlarmParameterWrite = 100;
constexpr int kAlarmPlusOverTravel = 506;
constexpr int kAlarmMinusOverTravel = 507;
constexpr int kAlarmEmergencyStop = 2001;

}  // namespace fanuc0i::crt
