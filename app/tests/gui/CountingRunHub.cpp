// A run hub for the program's tests, which have no SINUMERIK panel: it counts the ends of runs.
// (Apart from the tests that include the shell's controller windows, whose names clash.)
#include "machining/document/MachiningDocument.h"
#include "state/MachiningControllers.h"

#include <memory>

namespace {

struct CountingRunHub : CIdleRunHub {
    int stopped = 0;
    // As the SINUMERIK machine data have it: every hardware limit switch in force.
    bool limitsInForce = false;
    void RunStopped() override { ++stopped; }
    int HardwareLimitOpen(int, int) const override { return limitsInForce ? 0 : 1; }
};

std::unique_ptr<CountingRunHub> g_hub;

}  // namespace

// Installs a fresh counting hub (or none) on the machining document and gives its count of ended
// runs.
const int* InstallCountingRunHub(bool on) {
    CMachiningDocument* document = CMachiningDocument::Current();
    if (document) document->SetRunHub(nullptr);
    g_hub.reset();
    if (!on) return nullptr;
    g_hub = std::make_unique<CountingRunHub>();
    if (document) document->SetRunHub(g_hub.get());
    return &g_hub->stopped;
}

// The installed hub's hardware limits in force or open.
void SetCountingHubLimits(bool inForce) {
    if (g_hub) g_hub->limitsInForce = inForce;
}
