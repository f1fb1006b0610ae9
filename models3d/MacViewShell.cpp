/*
 * Hands out the installed shell, or a static default while none is installed.
 */
#include "models3d/MacViewShell.h"

namespace {
CMacViewShell g_defaultShell;
CMacViewShell* g_shell = nullptr;
}  // namespace

CMacViewShell& CMacViewShell::Get() { return g_shell ? *g_shell : g_defaultShell; }

void CMacViewShell::Install(CMacViewShell* shell) { g_shell = shell; }
