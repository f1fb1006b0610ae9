/*
 * Get answers with the object last installed, or with the default while g_services is null;
 * installed objects are not owned here.
 */
#include "ui/MillingServices.h"

namespace {
CMillingServices g_defaultServices;
CMillingServices* g_services = nullptr;
}  // namespace

CMillingServices& CMillingServices::Get() { return g_services ? *g_services : g_defaultServices; }

CMillingServices* CMillingServices::Install(CMillingServices* services) {
    CMillingServices* previous = g_services;
    g_services = services;
    return previous;
}
