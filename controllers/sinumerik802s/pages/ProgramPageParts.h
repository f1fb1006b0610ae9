#pragma once
// Shared by the program page's files only: its texts and the controller state it works on.
#include "common/GlobalIni.h"
#include "state/StateParams.h"

#include <string>

namespace program_page {

constexpr int kProgramsChanged = 2;  // the controller state's update flag of programs and parameters

inline std::string Text(const char* key) { return g_LangMain.GetValueNoMark("CSIEMENS802SPRGPage", key); }

inline CStateParams* State() { return g_pStateParams; }

}  // namespace program_page
