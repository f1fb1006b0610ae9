// A run hub for the program's tests, which have no SINUMERIK panel: it counts the ends of runs.
// (Apart from the tests that include the shell's controller windows, whose names clash.)
#include "state/MachiningControllers.h"

#include <memory>

namespace {

struct CountingRunHub : CIdleRunHub {
    int stopped = 0;
    void RunStopped() override { ++stopped; }
};

std::unique_ptr<CountingRunHub> g_hub;

}  // namespace

// Installs a fresh counting hub (or none) and gives its count of ended runs.
const int* InstallCountingRunHub(bool on) {
    SetRunHub(nullptr);
    g_hub.reset();
    if (!on) return nullptr;
    g_hub = std::make_unique<CountingRunHub>();
    SetRunHub(g_hub.get());
    return &g_hub->stopped;
}
