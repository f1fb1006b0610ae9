/*
 * Hands out the installed workspaces, or a shared object with the do-nothing defaults while none
 * is set.
 */
#include "app/welcome/WelcomeWorkspace.h"

namespace {
IWelcomeWorkspace g_none;
IWelcomeWorkspace* g_installed = nullptr;
}  // namespace

IWelcomeWorkspace& GetWelcomeWorkspace() { return g_installed ? *g_installed : g_none; }
void SetWelcomeWorkspace(IWelcomeWorkspace* workspace) { g_installed = workspace; }
