/*
 * Maps machine kinds to controller windows and keeps one atomic pointer per window, which callers
 * look up by window number.
 */
#include "state/MachiningControllers.h"

#include <array>
#include <atomic>

namespace {
std::array<std::atomic<IMachiningController*>, kControllerWindows> g_controllers{};
}  // namespace

int ControllerWindowOfKind(int machineKind) {
    switch (machineKind) {
    case 1:
    case 2: return WINDOW_SINUMERIK;
    case 3: return WINDOW_SINUMERIK_802D;
    case 4:
    case 5: return WINDOW_FANUC_T;
    case 6:
    case 7: return WINDOW_FANUC_M;
    case 8: return WINDOW_HNC;
    // Both accessors below reject -1, so the result can be passed on unchecked.
    default: return -1;
    }
}

IMachiningController* GetMachiningController(int window) {
    return window >= 0 && window < kControllerWindows ? g_controllers[size_t(window)].load() : nullptr;
}

// A null controller clears the entry.
void SetMachiningController(int window, IMachiningController* controller) {
    if (window >= 0 && window < kControllerWindows) g_controllers[size_t(window)] = controller;
}
