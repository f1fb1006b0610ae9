#include "lab/core/LabShell.h"

namespace {
const CLabShell* g_installed = nullptr;
}

const CLabShell& CLabShell::Get() {
    static const CLabShell defaults;
    return g_installed ? *g_installed : defaults;
}

void CLabShell::Install(const CLabShell* shell) { g_installed = shell; }
