// FANUC lathe blocks into the translator's points: tool offsets, modal words, feed and spindle.
#include "nc/LumoCLFCommand.h"

#include "nc/FanucCodeClass.h"
#include "nc/FanucPointFill.h"
#include "state/StateParams.h"

namespace {

// The offsets the lathe's offset page holds; none without a controller state.
bool FanucOffsets(int number, double& x, double& z) {
    const CStateParams* state = g_pStateParams;
    if (!state || number < 1 || number > 99) return false;
    const FanucOffsetTables& t = state->m_fanucOffsets;
    x = t.xGeometry[size_t(number)] + t.xWear[size_t(number)];
    z = t.zGeometry[size_t(number)] + t.zWear[size_t(number)];
    return true;
}

}  // namespace

void CLumoCLFCommand::AddFanucXOffset(int number, ToolPathPoint& point) {
    double x = 0, z = 0;
    if (FanucOffsets(uint8_t(number), x, z)) point.m_dX += x / 2;
}

void CLumoCLFCommand::AddFanucZOffset(int number, ToolPathPoint& point) {
    double x = 0, z = 0;
    if (FanucOffsets(uint8_t(number), x, z)) point.m_dZ += z;
}

void FillFanucPoint(const FanucCodeClass& b, ToolPathPoint& p, const ToolPathPoint* last, int8_t arcDirection) {
    if (b.m_blockKind == 0) {
        // A block without axis words stays where the tool is.
        p.m_dX = last ? last->m_dX : b.m_posX;
        p.m_dY = last ? last->m_dY : 0.0;
        p.m_dZ = last ? last->m_dZ : b.m_posZ;
    } else if (b.m_oneShotG == 28) {
        CLumoCLFCommand::AddFanucXOffset(b.m_offsetH, p);
        CLumoCLFCommand::AddFanucZOffset(b.m_offsetD, p);
    } else if (b.m_hasT) {
        // The offset a T word selects takes effect after its block.
        CLumoCLFCommand::AddFanucXOffset(b.m_prevH, p);
        CLumoCLFCommand::AddFanucZOffset(b.m_prevD, p);
    } else if (b.m_blockKind == 1 && b.m_oneShotG == 0 && (b.m_motionG == 0 || b.m_motionG == 1)) {
        if (b.m_hasX) CLumoCLFCommand::AddFanucXOffset(b.m_offsetH, p);
        else if (last) p.m_dX = last->m_dX;
        if (b.m_hasZ) CLumoCLFCommand::AddFanucZOffset(b.m_offsetD, p);
        else if (last) p.m_dZ = last->m_dZ;
    } else {
        CLumoCLFCommand::AddFanucXOffset(b.m_offsetH, p);
        CLumoCLFCommand::AddFanucZOffset(b.m_offsetD, p);
    }
    CopyFanucCodes(p, b);
    // The turret's tool in force (the block's T word, else the one before): a run copies each
    // point's tool into the controller state.
    p.m_nTool = b.m_toolNo;
    p.tool = b.m_toolNo;
    p.m_nMotion = int8_t(b.m_motionG);
    p.m_dZeroOffset[0] = b.m_centreX;
    p.m_dZeroOffset[1] = 0.0;
    p.m_dZeroOffset[2] = b.m_centreZ;
    SetFanucFeed(p, b);
    p.feed = float(b.m_f);  // as programmed; m_fFeed is the limited feed
    p.m_fSpeed = p.speed = float(b.m_s);
    p.m_nArcDir = arcDirection;
    p.m_nSpindle = b.m_spindle;
}

int CLumoCLFCommand::AddFanucPoint(FanucCodeClass b, ToolPathPoint p, int8_t arcDirection) {
    m_nPointCount = int(m_aPoints.size());
    const ToolPathPoint last = m_aPoints.empty() ? ToolPathPoint() : m_aPoints.back();
    FillFanucPoint(b, p, m_aPoints.empty() ? nullptr : &last, arcDirection);
    m_aPoints.push_back(p);
    ++m_nPointCount;
    return 1;
}
