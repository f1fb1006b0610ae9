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
    m_nHead = -1;
    m_aPoints.clear();
    m_nPointCount = 0;
    g_FanucCalledPrograms.Clear();
}

int CLumoCLFCommand_M::Run() {
    ClearAll();
    // The run works on its own copy of the offsets (taken by Execute) and reads them again at its
    // end: what the program's data setting changed goes with the run.
    m_bPathTooLong = false;
    m_bEarlyPoints = true;
    int result = Execute();
    m_bEarlyPoints = false;
    if (result) result = BuildToolPath();
    if (result) result = CheckBlockListEmpty();
    if (result && m_acceptPath && !m_acceptPath(m_aPoints)) result = 0;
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
    // Points made while the program ran passed the bound: said now, after the run's own reports.
    const bool earlyTooLong = m_bPathTooLong && m_nHead >= 0;
    m_bPathTooLong = false;
    if (earlyTooLong) {
        RefuseLongPath(kMaxPathPoints + 1);
        ClearAll();
        return 0;
    }
    Point3 start{};
    const size_t first = FirstKept();
    for (size_t i = first; i < m_aBlocks.size(); ++i) {
        const FanucCodeClass_M& b = *m_aBlocks[i];
        if (b.m_oneShotG == 10) ApplyToolOffsetData(b);
        if (i == first) start = {b.m_targetX, b.m_targetY, b.m_targetZ};
        // The kept block of those made while the program ran has its points.
        if (i != first || m_nHead < 0) AppendBlockPoints(b, start);
        if (m_bPathTooLong) {
            ClearAll();
            return 0;
        }
        start = {b.m_targetX, b.m_targetY, b.m_targetZ};
        // Its points made, the block goes: the path grows as the blocks shrink.
        m_aBlocks[i].reset();
    }
    m_aBlocks.clear();
    m_nHead = -1;
    m_nPointCount = int(m_aPoints.size());
    return 1;
}

bool CLumoCLFCommand_M::NoPassTouches(const FanucCodeClass_M& b) const {
    const bool radiusArc = b.m_blockKind != 0 && (b.m_motionG == 2 || b.m_motionG == 3) &&
                           b.m_r > FanucCodeClass_M::kNoR / 2;
    const int t = b.m_toolNo;
    const int pocket = t >= 1 ? m_env.FindPocket(t) : 0;
    // A tool the points would report stays for them: the report comes after the run's own.
    const bool toolKnown = t >= 1 && t <= m_env.toolCount + 1 && pocket >= 1 &&
                           pocket <= FanucMEnvironment::kPockets && pocket <= m_env.PocketCount();
    return !radiusArc && !(b.m_cornerR >= 1e-6) && !(b.m_chamfer >= 1e-6) && b.m_compG == 40 &&
           b.m_oneShotG != 10 && b.m_cycleG == 80 && !HasFamily(b, Family::Scaling) &&
           !HasFamily(b, Family::Mirror) && !HasFamily(b, Family::Rotation) && toolKnown;
}

void CLumoCLFCommand_M::MakePointsEarly(const RunContext& run) {
    constexpr size_t kBatch = 1024, kTail = 8;  // the block loop reads up to three blocks back
    const size_t n = m_aBlocks.size(), from = m_nHead < 0 ? 0 : size_t(m_nHead) + 1;
    if (!m_bEarlyPoints || n < from + kBatch + kTail) return;
    // A figure copy copies the blocks of its call.
    for (int d = 1; d <= run.depth; ++d)
        if (run.calls[size_t(d)].kind == 721 || run.calls[size_t(d)].kind == 722) return;
    // A path past its bound is reported by BuildToolPath, after what the run itself reports.
    if (m_bPathTooLong) return;
    // Up to a line the compensation pass leaves as it is.
    size_t head = SIZE_MAX;
    for (size_t k = from; k + kTail < n; ++k) {
        const FanucCodeClass_M& b = *m_aBlocks[k];
        if (!NoPassTouches(b)) break;
        if (b.m_blockKind == 1 && (b.m_motionG == 0 || b.m_motionG == 1) && (b.m_hasX || b.m_hasY)) head = k;
    }
    if (head == SIZE_MAX) return;
    for (size_t k = from; k <= head; ++k) {
        CompensateUncompensated(k);
        const FanucCodeClass_M& before = *m_aBlocks[k == 0 ? 0 : k - 1];
        AppendBlockPoints(*m_aBlocks[k], {before.m_targetX, before.m_targetY, before.m_targetZ});
    }
    for (size_t k = m_nHead < 0 ? 0 : size_t(m_nHead); k < head; ++k) m_aBlocks[k].reset();
    m_nHead = long(head);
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
