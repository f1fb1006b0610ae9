#pragma once
// The operating modes the milling unit's status line names. A mode not listed leaves the status
// cells as they were, and a stored mode that is not listed is not taken.
namespace fanuc0im {

// Null for a mode the status line does not name.
const char* ModeStatusText(int mode);
inline bool IsListedMode(int mode) { return ModeStatusText(mode) != nullptr; }

}  // namespace fanuc0im
