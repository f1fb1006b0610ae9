/*
 * Keeps two separate pointers: the installed axes, which are borrowed, and an object owned on
 * behalf of the lab views and counted by them. Counting views neither sets nor clears the
 * installed pointer.
 */
#include "lab/view/LabMachineAxes.h"

namespace {
CLabMachineAxes* g_axes = nullptr;
CLabMachineAxes::Factory g_factory;
std::unique_ptr<CLabMachineAxes> g_owned;
int g_labViews = 0;
}  // namespace

CLabMachineAxes* CLabMachineAxes::Get() { return g_axes; }

void CLabMachineAxes::Install(CLabMachineAxes* axes) { g_axes = axes; }

void CLabMachineAxes::SetFactory(Factory factory) { g_factory = std::move(factory); }

void CLabMachineAxes::LabViewCreated() {
    // The factory is consulted only when the count leaves zero, so it must be set before the first
    // view.
    if (g_labViews++ == 0 && !g_owned && g_factory) g_owned = g_factory();
}

void CLabMachineAxes::LabViewDestroyed() {
    if (g_labViews == 0 || --g_labViews > 0) return;
    // Moved out first: its destructor may ask for the owned object.
    std::unique_ptr<CLabMachineAxes> owned = std::move(g_owned);
    owned.reset();
}

CLabMachineAxes* CLabMachineAxes::Owned() { return g_owned.get(); }
