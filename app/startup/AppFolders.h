#pragma once
// The program folder and the folder of temporary files.
#include "common/AppGlobals.h"  // GetAppDirectory: the running program's folder, no trailing separator
#include "common/XdgFolders.h"  // GetXdgDataHome, GetXdgConfigHome

#include <string>

// The folder of temporary files: "tmp" in the data folder when that can be written (the folder
// exists and is writable, or is made there now), else "KTMAC/tmp" in the user's XDG data folder,
// which is then made. No trailing separator; built anew on every call.
std::string GetTmpDirectory();

// The user's XDG data folder for the program ($XDG_DATA_HOME/KTMAC or ~/.local/share/KTMAC);
// empty when neither is known. Not made here.
std::string GetUserDataDirectory();
// The user's configuration folder for the program ($XDG_CONFIG_HOME/KTMAC or ~/.config/KTMAC).
std::string GetUserConfigDirectory();

// The folder part of a program path: everything before its last separator ("/" or "\"); empty
// when the path has none.
std::string ProgramFolderOf(const std::string& programPath);
