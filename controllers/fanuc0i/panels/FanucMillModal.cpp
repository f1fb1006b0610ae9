#include "controllers/fanuc0i/panels/FanucMillModal.h"

#include "common/AppGlobals.h"
#include "machining/run/ProgramRun.h"
#include "state/StateParams.h"
#include "state/ToolPathPoint.h"

#include <algorithm>

void RegisterFanucMillModal() {
    SetPlayedPointHook(MACHINE_FANUC_MC, &TakeFanucMillPlayedPoint);
    SetPlayedPointHook(MACHINE_FANUC_MD, &TakeFanucMillPlayedPoint);
}

void TakeFanucMillPlayedPoint(const ToolPathPoint& p) {
    if (!g_pStateParams) return;
    FanucModalState& modal = g_pStateParams->m_fanucMill.modal;
    // Groups 1 to 10 from motion to the return level, then the work coordinate system.
    for (int k = 0; k < 10; ++k) modal.gCodes[size_t(k)] = p.m_abFanucCodes[k];
    modal.gCodes[10] = uint8_t(std::clamp(p.modal.zeroOffset, 0, 255));
    modal.feed = p.feed;
    // A block without S leaves the speed in force (the executor marks it out of range).
    if (p.speed >= 0.0f && p.speed < 1.0e9f) modal.spindleSpeed = p.speed;
    modal.t = p.tool;
    // H and D 0 when none (255 stands for none on the point).
    modal.h = p.m_nFanucWord1 >= 1 && p.m_nFanucWord1 <= 254 ? uint8_t(p.m_nFanucWord1) : 0;
    const int d = p.m_nCutComp == 42 ? p.m_nFanucWord2 - 100 : p.m_nCutComp == 41 ? p.m_nFanucWord2 : 0;
    modal.d = d >= 1 && d <= 254 ? uint8_t(d) : 0;
    if (p.mCode >= 0) modal.m = p.mCode;
    // An M02 or M30 reached ends a part: the position page's PART COUNT goes up by one.
    FanucMillState& mill = g_pStateParams->m_fanucMill;
    const bool end = p.mCode == 2 || p.mCode == 30;
    if (end && !mill.partEndCounted) ++mill.partsCount;
    mill.partEndCounted = end;
    modal.program = p.programIndex;  // the program-directory entry
    modal.sequence = p.blockNumber;
}
