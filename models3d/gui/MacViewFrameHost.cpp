/*
 * Hands out the installed host, or a static default one while the pointer is null.
 */
#include "models3d/gui/MacViewFrameHost.h"

namespace {
CMacViewFrameHost g_defaultHost;
CMacViewFrameHost* g_host = nullptr;
}  // namespace

CMacViewFrameHost& CMacViewFrameHost::Get() { return g_host ? *g_host : g_defaultHost; }

void CMacViewFrameHost::Install(CMacViewFrameHost* host) { g_host = host; }
