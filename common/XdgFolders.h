#pragma once
// The user's XDG base folders, shared by both programs.
#include <string>

// $XDG_DATA_HOME or ~/.local/share, $XDG_CONFIG_HOME or ~/.config; empty when neither the variable
// nor HOME is an absolute path.
std::string GetXdgDataHome();
std::string GetXdgConfigHome();
