#pragma once
// The controller list of the status bar, from "Model/control.ini" of the program folder: section
// GENERAL, SWITCHCTRL (non-zero: the list is offered) and NUMCTRL (entries); the entries are
// CTRL1 .. CTRL<NUMCTRL> of section CONTROL_CHS (language index 0) or CONTROL_ENU (any other).
#include <string>
#include <vector>

struct ControllerListSpec {
    bool offered = false;            // the file read and SWITCHCTRL is non-zero
    std::vector<std::string> names;  // CP936
};

// The list of the file at path for a language index.
ControllerListSpec ReadControllerList(const std::string& path, int languageIndex);
// "<program folder>/Model/control.ini".
std::string ControllerListPath();
