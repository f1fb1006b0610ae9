#pragma once
// Shared by the program run's files only: the controller state it reads, its texts.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "state/ControllerGlobals.h"
#include "machining/run/ProgramRun.h"
#include "state/FanucPanelSwitches.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"

#include <string>

namespace program_run {

// The FANUC machines (kinds 4 to 7) take block skip, dry run, optional stop and machine lock
// (the program test) from their operator panel's switches.
inline bool FanucKind() {
    const int kind = GetCurrentMachineKind();
    return kind >= MACHINE_FANUC_TC && kind <= MACHINE_FANUC_MD;
}
// The milling controller's mirror images (its setting page): a point's X, Y or Z turned about
// the axis's mirror position.
inline void MirrorMillPoint(double pos[3]) {
    const int kind = GetCurrentMachineKind();
    if (kind != MACHINE_FANUC_MC && kind != MACHINE_FANUC_MD) return;
    for (int a = 0; a < 3; ++a)
        if (g_FanucPanelSwitches.mirror[a].load()) pos[a] = 2.0 * g_FanucPanelSwitches.mirrorAt[a].load() - pos[a];
}
inline int Option(int option) {
    if (const int own = KindRunOption(option); own >= 0) return own;
    if (FanucKind()) {
        const FanucPanelSwitches& s = g_FanucPanelSwitches;
        switch (option) {
        case CStateParams::OPT_SKP: return s.blockSkip.load();
        case CStateParams::OPT_DRY: return s.dryRun.load();
        case CStateParams::OPT_M01: return s.optionalStop.load();
        case CStateParams::OPT_PRT: return s.machineLock.load();
        default: break;
        }
    }
    return g_pStateParams ? g_pStateParams->m_programOptions[size_t(option)].load() : 0;
}
// The HNC-21T has no single-block switch: its SBK operating mode is the single-block run.
constexpr int kHncSingleBlockMode = 4;
inline bool SingleBlock() {
    if (GetCurrentMachineKind() == MACHINE_HNC21T) return g_OperatingMode.load() == kHncSingleBlockMode;
    return (FanucKind() ? g_FanucPanelSwitches.singleBlock.load() : g_SinumerikSingleBlock.load()) != 0;
}
inline bool DryRun() { return Option(CStateParams::OPT_DRY) != 0; }
inline int CurrentTool() { return g_pStateParams ? int(g_pStateParams->m_currentTool.load()) : 0; }
inline bool Running() { return g_RunFlag.load() != 0; }
// rand() is not the run thread's to share: the spindle's random turn has a generator of its own.
inline double RandomTurn() {
    thread_local unsigned seed = 12345u;
    seed = seed * 1103515245u + 12345u;
    return double((seed >> 16) & 0x7fff) / 1000.0;
}
inline std::string Text(const char* section, const char* key) { return g_LangMain.GetValueNoMark(section, key); }
// The feed override the current kind's run takes: its panel's own where it keeps one.
double FeedOverride();

}  // namespace program_run
