#pragma once
// Shared by the parameter page's files only: its texts and the controller state it works on.
#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "state/StateParams.h"

#include <string>

namespace param_page {

inline std::string Text(const char* key, const char* section = "802CDLG") { return CSIEMENS802SCRTDlg::Text(key, section); }

inline CStateParams* State() { return g_pStateParams; }

}  // namespace param_page
