/*
 * Stores the run flags, the open document and the hooks as atomics, so the state code can call
 * parts that may not be there.
 */
#include "state/MachiningLink.h"

std::atomic<int> g_RunFlag{0};
std::atomic<int> g_AlarmPending{0};

namespace {
std::atomic<IMillingDocument*> g_document{nullptr};
std::atomic<CrtRefreshHook> g_crtRefresh{nullptr};
std::atomic<UnitHook> g_unitHook{nullptr};
}  // namespace

IMillingDocument* GetMillingDocument() { return g_document.load(); }
void SetMillingDocument(IMillingDocument* document) { g_document.store(document); }

void SetCrtRefreshHook(CrtRefreshHook hook) { g_crtRefresh.store(hook); }
void RefreshCrtPages() {
    // Loaded once into a local: the pointer tested is the pointer called, even if another thread
    // clears the hook meanwhile.
    if (CrtRefreshHook hook = g_crtRefresh.load()) hook();
}

void SetLumoDllUnitHook(UnitHook hook) { g_unitHook.store(hook); }
void HandUnitToLumoDll(int unit) {
    if (UnitHook hook = g_unitHook.load()) hook(unit);
}
