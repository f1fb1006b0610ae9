#include "nc/FanucPointFill.h"

#include "nc/FanucCodeClass.h"

#include <algorithm>
#include <cstring>

ToolPathPoint InitModalBlockState(int line, double x, double y, double z) {
    ToolPathPoint p;
    p.m_nLine = line;
    p.m_dX = x;
    p.m_dY = y;
    p.m_dZ = z;
    return p;
}

ToolPathPoint CopyToolPathPoint(const ToolPathPoint& point) {
    ToolPathPoint p = point;
    std::memset(p.m_abFanucCodes, 0, sizeof p.m_abFanucCodes);
    std::memset(p.m_abFanucFlags, 0, sizeof p.m_abFanucFlags);
    p.m_nFanucWord1 = p.m_nFanucWord2 = 0;
    p.m_fThreadLead = 0.0f;
    p.m_bFanucSpecial = 0;
    return p;
}

void CopyFanucCodes(ToolPathPoint& p, const FanucCodeClass& b) {
    p.m_nProgram = p.programIndex = b.m_progNo;
    p.m_dDwell = b.m_dwell;
    const int groups[10] = {b.m_oneShotG, b.m_cssG,    b.m_feedModeG, b.m_unitG, b.m_compG,
                            b.m_lengthG,  b.m_strokeG, b.m_cycleG,    b.m_workG, b.m_planeG};
    for (size_t i = 0; i < 10; ++i) p.m_abFanucCodes[i] = uint8_t(groups[i]);
    // The lathe's G99 is its feed per revolution: the shared modal state knows it as G95, so that
    // the actual feed, the run's move times and the cut see F x S as they do on the mill.
    p.modal.feedMode = b.m_feedModeG == 99 ? ModalState::kFeedPerRevolution : ModalState::kFeedPerMinute;
    p.m_bFanucSpecial = uint8_t(b.m_motionG);
    p.m_nMCode = p.mCode = b.m_m;
    p.m_nFanucWord1 = b.m_toolNo;
    p.m_nFanucWord2 = b.m_seqNo;
    p.m_abFanucFlags[0] = b.m_hasX ? 1 : 0;
    p.m_abFanucFlags[1] = b.m_hasZ ? 1 : 0;
    p.m_nCoolant = int8_t(b.m_coolant);
    const bool thread = b.m_motionG == 32 || b.m_motionG == 92 || b.m_oneShotG == 76;
    p.m_fThreadLead = thread ? float(b.m_threadLead) : 0.0f;
}

void SetFanucFeed(ToolPathPoint& p, const FanucCodeClass& b) {
    p.m_fFeed = p.feed = float(std::clamp(b.m_f, 6.0, 9999.0));
}
