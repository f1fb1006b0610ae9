#pragma once
// The machine position pushed to the controller window that serves the machine kind, with the
// current and the work position it shows; the run loops wait on g_DisplayUpdated for it.
#include <atomic>

extern std::atomic<int> g_DisplayUpdated;

// A kind without a window, or a window not made, is skipped; g_DisplayUpdated is raised either way.
void PushControllerPositions(int machineKind, const double machine[3], const double current[3], const double work[3]);
