#pragma once
// KTMAC's stored passwords, sealed under the program's own key file (common/SealedText.h).
#include "common/SealedText.h"

#include <string>

// The key file: "$XDG_CONFIG_HOME/KTMAC/secret.key" (~/.config when the variable is not set).
std::string SealKeyPath();
inline std::string SealText(const std::string& text) { return SealText(text, SealKeyPath()); }
inline std::string UnsealText(const std::string& stored) { return UnsealText(stored, SealKeyPath()); }
