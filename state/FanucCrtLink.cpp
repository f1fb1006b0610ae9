/*
 * Holds one process-wide pointer per CRT unit and a hook for the cycle end, all atomic so that
 * threads can set and read them. Nothing here owns the units, so null must be stored before a
 * registered one is destroyed.
 */
#include "state/FanucCrtLink.h"

#include "common/AppGlobals.h"

#include <atomic>

namespace {
std::atomic<IFanucCrt*> g_lathe{nullptr};
std::atomic<IFanucCrt*> g_mill{nullptr};
}  // namespace

IFanucCrt* GetFanucCrt(FanucCrtUnit unit) { return unit == FanucCrtUnit::Lathe ? g_lathe.load() : g_mill.load(); }

void SetFanucCrt(FanucCrtUnit unit, IFanucCrt* crt) { (unit == FanucCrtUnit::Lathe ? g_lathe : g_mill).store(crt); }

IFanucCrt* FanucCrtForKind(int machineKind) {
    if (machineKind == MACHINE_FANUC_MC || machineKind == MACHINE_FANUC_MD) return GetFanucCrt(FanucCrtUnit::Mill);
    if (machineKind == MACHINE_FANUC_TC || machineKind == MACHINE_FANUC_TD) return GetFanucCrt(FanucCrtUnit::Lathe);
    return nullptr;
}

namespace {
std::atomic<FanucCycleEndHook> g_cycleEnd{nullptr};
}  // namespace

void SetFanucCycleEndHook(FanucCycleEndHook hook) { g_cycleEnd.store(hook); }

void EndFanucCycle() {
    // Loaded once, so the pointer tested is the one called.
    if (FanucCycleEndHook hook = g_cycleEnd.load()) hook();
}
