#pragma once
// The program's private profile values ("Settings"/"KTLABSignMode", "KorvelStart"/"MACLANG"):
// an INI file "KTMAC.INI" in the user's configuration folder ($XDG_CONFIG_HOME/KTMAC).
#include <string>

std::string AppProfilePath();
// The value, or fallback when the file, the section or the key is missing or not a number.
int GetProfileInt(const std::string& section, const std::string& key, int fallback);
// False when the file could not be written.
bool WriteProfileInt(const std::string& section, const std::string& key, int value);
