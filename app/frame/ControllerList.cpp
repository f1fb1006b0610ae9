/*
 * Reads the controller names from an ini file; a file that cannot be read gives the same result as
 * a list that is not offered.
 */
#include "app/frame/ControllerList.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "platform/Paths.h"

namespace {
// More entries than any installation offers; a damaged count cannot make the list huge.
constexpr int kMaxControllers = 64;
}  // namespace

std::string ControllerListPath() { return kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "Model", "control.ini")); }

ControllerListSpec ReadControllerList(const std::string& path, int languageIndex) {
    ControllerListSpec spec;
    CIniFile ini;
    ini.SetPath(path);
    if (!ini.ReadFile()) return spec;
    const int offered = ini.GetValueI("GENERAL", "SWITCHCTRL");
    // The value -999999 is treated like 0: no list.
    if (offered == 0 || offered == -999999) return spec;
    spec.offered = true;
    const std::string section = languageIndex == 0 ? "CONTROL_CHS" : "CONTROL_ENU";
    const int count = ini.GetValueI("GENERAL", "NUMCTRL");
    // Keys count from 1. A count of 100 stops after CTRL64; zero or less leaves names empty while
    // offered stays true.
    for (int i = 1; i <= count && i <= kMaxControllers; ++i)
        spec.names.push_back(ini.GetValue(section, "CTRL" + std::to_string(i)));
    return spec;
}
