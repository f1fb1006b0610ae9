#pragma once
// The application shell as the wiring lab reads it (exam screen, user, lab variant, document
// mode) and the packed lab files the lab hands to it.
#include <string>

// The file a packed lab or fault file unpacks to: a fresh name in the temporary folder, never a
// file that exists. Empty when none can be made.
std::string MakeUnpackedLabPath(const std::string& packedPath, const std::string& folder);

void InstallLabShellOfApp();
