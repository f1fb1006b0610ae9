/*
 * Passes three positions to the panel found for a machine kind, then raises the flag.
 */
#include "app/documents/ControllerPositions.h"

#include "state/MachiningControllers.h"

std::atomic<int> g_DisplayUpdated{0};

void PushControllerPositions(int machineKind, const double machine[3], const double current[3], const double work[3]) {
    const int window = ControllerWindowOfKind(machineKind);
    if (IMachiningController* panel = window >= 0 ? GetMachiningController(window) : nullptr) {
        panel->SetMachinePosition(machine[0], machine[1], machine[2]);
        panel->SetCurrentPosition(current[0], current[1], current[2]);
        panel->SetWorkPosition(work[0], work[1], work[2]);
    }
    // Stored last, so a thread that reads this 1 finds the setter calls above finished.
    g_DisplayUpdated.store(1);
}
