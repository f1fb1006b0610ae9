#pragma once
#include <string>

class CIniFile;
// The operating modes the milling unit's status line names. A mode not listed leaves the status
// cells as they were, and a stored mode that is not listed is not taken.
namespace fanuc0im {

// Null for a mode the status line does not name.
const char* ModeStatusText(int mode);
inline bool IsListedMode(int mode) { return ModeStatusText(mode) != nullptr; }

// The operating mode a saved controller keeps under "CURMODE" of its section: `mode` is set only
// when the file holds a listed mode there, so a damaged lab file cannot put the controller into
// a mode no screen names.
bool ReadSavedMode(CIniFile& file, const std::string& section, int& mode);
void WriteSavedMode(CIniFile& file, const std::string& section, int mode);

}  // namespace fanuc0im
