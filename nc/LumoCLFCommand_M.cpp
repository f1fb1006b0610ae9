// The run sequence of the FANUC-M executor: run, clearing, the block list check and the step from
// executed blocks to tool-path points.
#include "nc/LumoCLFCommand_M.h"

#include "nc/LumoCFLBuffer_M.h"
#include "nc/LumoCLFCommand.h"

#include <algorithm>
#include <cmath>

const size_t CLumoCLFCommand_M::kMaxBlocks = CLumoCLFCommand::kMaxBlocks;
// Lines that make no block (skipped with the block-skip switch) are bounded apart.
const size_t CLumoCLFCommand_M::kMaxLinesRead = 4 * CLumoCLFCommand::kMaxBlocks;
const size_t CLumoCLFCommand_M::kMaxPathPoints = CLumoCLFCommand::kMaxPathPoints;
const int CLumoCLFCommand_M::kMaxArcChords = CLumoCLFCommand::kMaxArcChords;
const int CLumoCLFCommand_M::kMaxSegmentSplits = CLumoCLFCommand::kMaxSegmentSplits;

CLumoCLFCommand_M::point::point(int block, double x, double y, double z) {
    m_fSpeed = kNoSpeed;
    m_nLine = block;
    m_dX = x;
    m_dY = y;
    m_dZ = z;
}

CLumoCLFCommand_M::point::point(const point& other, int block) : point(other) { m_nLine = block; }

CLumoCLFCommand_M::CLumoCLFCommand_M() : m_pBuffer(&g_LumoCFLBuffer_M) {}

CLumoCLFCommand_M::~CLumoCLFCommand_M() { ClearAll(); }

CLumoCLFCommand_M::PlaneAxes CLumoCLFCommand_M::AxesOf(int plane) {
    switch (plane) {
    case 18: return {2, 0, 1};
    case 19: return {1, 2, 0};
    default: return {0, 1, 2};
    }
}

void CLumoCLFCommand_M::ClearAll() {
    m_aBlocks.clear();
    m_aPoints.clear();
    m_nPointCount = 0;
    g_FanucCalledPrograms.Clear();
}

int CLumoCLFCommand_M::Run() {
    ClearAll();
    // The run works on its own copy of the offsets (taken by Execute) and reads them again at its
    // end: what the program's data setting changed goes with the run.
    int result = Execute();
    if (result) result = BuildToolPath();
    if (result) result = CheckBlockListEmpty();
    if (result) result = DensifyPath();
    RefreshEnvironment();
    if (!result) ClearAll();
    return result;
}

int CLumoCLFCommand_M::CheckBlockListEmpty() {
    if (!m_aBlocks.empty()) {
        ClearAll();
        return 0;
    }
    m_nPointCount = int(m_aPoints.size());
    return 1;
}

int CLumoCLFCommand_M::NextBlockOfOtherKind(int i) const {
    if (i < 0 || size_t(i) >= m_aBlocks.size()) return -1;
    const int kind = m_aBlocks[size_t(i)]->m_blockKind;
    for (size_t k = size_t(i) + 1; k < m_aBlocks.size(); ++k)
        if (m_aBlocks[k]->m_blockKind != kind) return int(k);
    return -1;
}

int CLumoCLFCommand_M::BuildToolPath() {
    // Tool offsets set by the program (G10 L1, L10 ... L13) count from their block on.
    m_env.tools = m_runStartTools;
    m_toolsReported.clear();
    m_bPathTooLong = false;
    // Room for the densified path from the start: the points are large, and a list that grows
    // by doubling copies them and asks for fresh memory again and again. Room not used is never
    // touched.
    m_aPoints.reserve(m_aPoints.size() + std::min(PathPointBound(), kMaxPathPoints + 1));
    for (size_t i = 0; i < m_aBlocks.size(); ++i) {
        const FanucCodeClass_M& b = *m_aBlocks[i];
        if (b.m_oneShotG == 10) ApplyToolOffsetData(b);
        const FanucCodeClass_M& before = i ? *m_aBlocks[i - 1] : b;
        AppendBlockPoints(b, {before.m_targetX, before.m_targetY, before.m_targetZ});
        if (m_bPathTooLong) {
            ClearAll();
            return 0;
        }
    }
    m_aBlocks.clear();
    m_nPointCount = int(m_aPoints.size());
    return 1;
}

size_t CLumoCLFCommand_M::PathPointBound() const {
    const double q = std::clamp(m_env.pathQuality, 1, 5);
    double bound = 1;
    for (size_t i = 1; i < m_aBlocks.size(); ++i) {
        const FanucCodeClass_M& a = *m_aBlocks[i - 1];
        const FanucCodeClass_M& b = *m_aBlocks[i];
        const double d = std::hypot(b.m_targetX - a.m_targetX, b.m_targetY - a.m_targetY, b.m_targetZ - a.m_targetZ);
        double points = 2 + d * q;
        if (b.m_blockKind != 0 && (b.m_motionG == 2 || b.m_motionG == 3)) {
            // A whole turn of chords (each step is at least sqrt(2 t / r)), each split along its length.
            const PlaneAxes p = AxesOf(b.m_planeG);
            const double s[3] = {a.m_targetX, a.m_targetY, a.m_targetZ};
            const double e[3] = {b.m_targetX, b.m_targetY, b.m_targetZ};
            const double first = p.h == 0 ? b.m_i : p.h == 1 ? b.m_j : b.m_k;
            const double second = p.v == 0 ? b.m_i : p.v == 1 ? b.m_j : b.m_k;
            const double r = b.m_r > FanucCodeClass_M::kNoR / 2
                                 ? std::fabs(b.m_r)
                                 : std::hypot(e[p.h] - s[p.h] - first, e[p.v] - s[p.v] - second);
            const double chords = std::min(6.283185307179586 * std::sqrt(r / (2 * m_dChordTol)), double(kMaxArcChords));
            points += chords + 6.283185307179586 * r * q;
        }
        if (b.m_toolNo != a.m_toolNo) points += kToolChangePoints;
        bound += std::isfinite(points) ? points : double(kMaxPathPoints);
        if (bound > double(kMaxPathPoints)) return kMaxPathPoints + 1;
    }
    return size_t(bound);
}

void CLumoCLFCommand_M::AppendBlockPoints(const FanucCodeClass_M& b, const Point3& start) {
    const int line = b.m_lineIndex;
    const double x = b.m_targetX, y = b.m_targetY, z = b.m_targetZ;
    if (b.m_blockKind == 0 || (b.m_motionG != 2 && b.m_motionG != 3)) {
        AppendPointFromBlock(b, point(line, x, y, z));
        return;
    }
    const bool byRadius = b.m_r > FanucCodeClass_M::kNoR / 2;
    switch (b.m_planeG) {
    case 18:
        if (byRadius) ArcByRadiusZX(line, b, start, x, y, z);
        else ArcByCentreZX(line, b, start, x, y, z, b.m_k, b.m_i);
        break;
    case 19:
        if (byRadius) ArcByRadiusYZ(line, b, start, x, y, z);
        else ArcByCentreYZ(line, b, start, x, y, z, b.m_j, b.m_k);
        break;
    default:
        if (byRadius) ArcByRadiusXY(line, b, start, x, y, z);
        else ArcByCentreXY(line, b, start, x, y, z, b.m_i, b.m_j);
        break;
    }
}
