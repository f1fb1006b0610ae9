/*
 * Passes points that need no travel test and has the document judge the rest at their mirrored,
 * Z-locked position.
 */
#include "machining/run/MdiTravel.h"

#include "common/AppGlobals.h"
#include "machining/document/MachiningDocument.h"
#include "machining/run/ProgramRun.h"

bool FanucMdiPointWithinTravel(CMachiningDocument& doc, const ToolPathPoint& p, bool mill) {
    const FanucPanelSwitches& s = g_MdiSwitches;
    // Zero points per frame means no motion, except in dry run.
    const bool moves = (s.dryRun.load() || g_PointsPerFrame.load() != 0) && !s.machineLock.load();
    if (!moves || (mill && g_ControlVariant == 4)) return true;
    double at[3] = {MdiMirrored(0, p.m_dX), mill ? MdiMirrored(1, p.m_dY) : p.m_dY, MdiMirrored(2, p.m_dZ)};
    // Replaces the mirrored Z: with the tool at 50, a typed -10 is tested as 50.
    if (mill && s.zAxisLock.load()) at[2] = doc.m_translator.m_ptCurrent[2];
    return !doc.RefuseBeyondTravel(at);
}
