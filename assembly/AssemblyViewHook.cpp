/*
 * Holds the one registered view, not owned, and forwards refit requests.
 */
#include "assembly/AssemblyViewHook.h"

CAssemblyViewHook* g_pAssemblyView = nullptr;

void SetAssemblyView(CAssemblyViewHook* view) { g_pAssemblyView = view; }

void FitAssemblyView() {
    if (g_pAssemblyView) g_pAssemblyView->FitAllZ();
}
