#pragma once
// The installation's shared data folder (language list and files, "general.ini", catalogues):
// the folder "common" in the parent of the program folder, replaced by a folder "common" in the
// grandparent when that exists; empty when neither exists.
#include <string>

std::string FindDataFolder(const std::string& programFolder);

// The data folder the program found at start-up (empty until then).
std::string GetDataDirectory();
void SetDataDirectory(std::string folder);
