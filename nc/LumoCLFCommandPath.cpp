// Blocks into tool-path points: filling a point from its block, tool offsets, arc chords, tool
// changes and the splitting of long segments.
#include "nc/LumoCLFCommand.h"

#include "common/GlobalIni.h"
#include "nc/NcTexts.h"
#include "platform/TextFormat.h"
#include "state/OutputMessages.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kToolChangePoints = 20;

bool WroteAxis(const SiemensCodeClass& b) { return b.m_bAxisSet[0] || b.m_bAxisSet[1] || b.m_bAxisSet[2]; }

// The words the controller state takes from a played point.
void SyncStateWords(ToolPathPoint& p) {
    p.feed = p.m_fFeed;
    p.speed = p.m_fSpeed;
    p.tool = uint8_t(p.m_nTool);
    p.mCode = p.m_nMCode;
    p.programIndex = p.m_nProgram;
    p.blockNumber = p.m_nBlockNo;
    p.modal.motion = uint8_t(p.m_nMotion);
    p.modal.plane = uint8_t(p.m_nPlane);
    p.modal.radiusComp = uint8_t(p.m_nCutComp);
    p.modal.zeroOffset = p.m_nCoordSys;
    p.modal.exactStop = uint8_t(p.m_nPathMode);
    p.modal.stopCriterion = p.m_nStopWindow;
    p.modal.unit = uint8_t(p.m_nUnits);
    p.modal.distance = p.m_nDistMode;
    p.modal.feedMode = uint8_t(p.m_nFeedMode);
    p.modal.cornerMode = p.m_nCornerMode;
}

}  // namespace

void CLumoCLFCommand::SetToolData(const SiemensCodeClass& b, ToolPathPoint& p) {
    const int t = b.m_nTool;
    const int slot = t >= 1 && t <= 25 ? m_env.FindSlot(t) : -1;
    if (slot < 1 || slot > 25) {
        // Once per block, in the output list only: a box for every point would bury the user.
        if (m_pToolReported != &b) {
            m_pToolReported = &b;
            std::string format = g_LangMain.GetValueNoMark("TOOL", "NOTOOL");
            if (format.empty()) format = "NOTOOL T%d";
            AddOutputError(kt::FormatText(format, {t}), 1, 0);
        }
        return;
    }
    p.m_fSpeed = float(b.m_dSpeed);
    p.m_nBlockNo = b.m_nBlockNo;
    p.m_nSpindle = b.m_nSpindle;
    p.m_nEdge = int8_t(b.m_nEdge);
    p.m_nTool = t;
}

void CLumoCLFCommand::AppendPoint(const SiemensCodeClass& b, ToolPathPoint& p, int8_t arcDirection) {
    m_aPoints.push_back(p);
    FillNewPoint(b, arcDirection);
}

void CLumoCLFCommand::AppendNewPoint(const SiemensCodeClass& b, int line, double x, double y, double z, int8_t arcDirection) {
    ToolPathPoint& p = m_aPoints.emplace_back();
    p.m_nLine = line;
    p.m_dX = x;
    p.m_dY = y;
    p.m_dZ = z;
    FillNewPoint(b, arcDirection);
}

void CLumoCLFCommand::FillNewPoint(const SiemensCodeClass& b, int8_t arcDirection) {
    ToolPathPoint& p = m_aPoints.back();
    FillFromBlock(b, p, arcDirection);
    OffsetPoint(b, p, m_aPoints.size() > 1 ? &m_aPoints[m_aPoints.size() - 2] : nullptr);
    ++m_nPointCount;
}

void CLumoCLFCommand::FillFromBlock(const SiemensCodeClass& b, ToolPathPoint& p, int8_t arcDirection) {
    for (int a = 0; a < 3; ++a) {
        p.m_dZeroOffset[a] = b.m_dZeroOffset[a];
        p.m_dProgOffset[a] = b.m_dProgOffset[a];
    }
    SetToolData(b, p);
    p.m_nProgram = b.m_nProgram;
    p.m_nMotion = int8_t(b.m_nMotion);
    p.m_nTapping = b.m_nTapping;
    p.m_nNonModal = b.m_nNonModal;
    p.m_dDwell = b.m_dDwell;
    p.m_nFrameCode = b.m_nFrameCode;
    p.m_nPlane = int8_t(b.m_nPlane);
    p.m_nCutComp = int8_t(b.m_nCutComp);
    p.m_nCoordSys = b.m_nCoordSys;
    p.m_nSuppressOffset = b.m_nSuppressOffset;
    p.m_nPathMode = int8_t(b.m_nPathMode);
    p.m_nExactStopBlock = b.m_nExactStopBlock;
    p.m_nStopWindow = b.m_nStopWindow;
    p.m_nUnits = int8_t(b.m_nUnits);
    p.m_nDistMode = b.m_nDistMode;
    p.m_nFeedMode = int8_t(b.m_nFeedMode);
    p.m_nG900 = b.m_nG900;
    p.m_nCornerMode = b.m_nCornerMode;
    p.m_nMCode = b.m_nMCode;
    p.m_nEdge = int8_t(b.m_nEdge);
    p.m_nCoolant = int8_t(b.m_nCoolant);
    // The 6 .. 9999 limits are feeds per minute (G94); a feed per revolution (G95) stands as written.
    const double feed = b.m_nFeedMode == 94 ? std::clamp(b.m_dFeed, 6.0, 9999.0) : b.m_dFeed;
    p.m_fFeed = float(feed * m_env.feedOverride);
    p.m_nArcDir = arcDirection;
    SyncStateWords(p);
}

int CLumoCLFCommand::FindActiveToolEdge(const SiemensCodeClass& b, int& tool, uint8_t& edge) const {
    tool = b.m_nPrevTool;
    edge = b.m_nPrevEdge;
    size_t index = m_aBlocks.size();
    if (m_nCurrentBlock < m_aBlocks.size() && m_aBlocks[m_nCurrentBlock].get() == &b) index = m_nCurrentBlock;
    else
        for (size_t i = 0; i < m_aBlocks.size(); ++i)
            if (m_aBlocks[i].get() == &b) index = i;
    if (index == m_aBlocks.size()) return 1;
    // BuildToolPath keeps the answer for its current block: a search per block would make a long
    // run of blocks without axis words quadratic.
    size_t found = SIZE_MAX;
    if (m_bBuildingPath && index == m_nCurrentBlock) found = m_nLastAxisBlock;
    else
        for (size_t i = index; i-- > 0;)
            if (WroteAxis(*m_aBlocks[i])) {
                found = i;
                break;
            }
    if (found != SIZE_MAX) {
        tool = m_aBlocks[found]->m_nTool;
        edge = m_env.activeEdge;
    }
    return 1;
}

void CLumoCLFCommand::ApplyToolOffsets(const SiemensCodeClass& b, ToolPathPoint& p) {
    OffsetPoint(b, p, m_aPoints.empty() ? nullptr : &m_aPoints.back());
}

void CLumoCLFCommand::OffsetPoint(const SiemensCodeClass& b, ToolPathPoint& p, const ToolPathPoint* previous) {
    if (b.m_nNonModal == 74 || b.m_nNonModal == 75) return;
    int tool = p.m_nTool;
    uint8_t edge = uint8_t(p.m_nEdge);
    if (!WroteAxis(b)) FindActiveToolEdge(b, tool, edge);
    if (b.m_nFrameCode == 158) {
        if (previous) {
            p.m_dX = previous->m_dX;
            p.m_dY = previous->m_dY;
            p.m_dZ = previous->m_dZ;
        }
        return;
    }
    if (edge >= 1 && edge <= 9) {
        const bool arc = b.m_nMotion == 2 || b.m_nMotion == 3 || b.m_nMotion == 5 || b.m_bOpenAngleSet;
        if (b.m_bAxisSet[0] || arc) p.m_dX += m_env.ToolLength(tool, edge, 3);
        else if (previous) p.m_dX = previous->m_dX;
        if (b.m_bAxisSet[1] || arc) p.m_dY += m_env.ToolLength(tool, edge, 2);
        else if (previous) p.m_dY = previous->m_dY;
        if (b.m_bAxisSet[2]) p.m_dZ += m_env.ToolLength(tool, edge, 1);
        else if (previous) p.m_dZ = previous->m_dZ;
        return;
    }
    if (edge > 9) {
        if (m_pOffsetReported != &b) {
            m_pOffsetReported = &b;
            ReportNcError(kt::FormatText(NcText("LUMOCLFCommandSiemens", "TOOLOFSOVERB"), {int(edge)}));
        }
        return;
    }
    const bool noCentre = std::fabs(b.m_dCentre[0]) < 0.0001 && std::fabs(b.m_dCentre[1]) < 0.0001 &&
                          std::fabs(b.m_dCentre[2]) < 0.0001;
    if (noCentre && previous) {
        if (!b.m_bAxisSet[0]) p.m_dX = previous->m_dX;
        if (!b.m_bAxisSet[1]) p.m_dY = previous->m_dY;
        if (!b.m_bAxisSet[2]) p.m_dZ = previous->m_dZ;
    }
}

bool CLumoCLFCommand::OffsetLeavesPoint(const SiemensCodeClass& b, const ToolPathPoint& p) const {
    if (b.m_nNonModal == 74 || b.m_nNonModal == 75) return true;
    if (b.m_nFrameCode == 158) return false;
    int tool = p.m_nTool;
    uint8_t edge = uint8_t(p.m_nEdge);
    if (!WroteAxis(b)) FindActiveToolEdge(b, tool, edge);
    if (edge != 0) return false;
    const bool noCentre = std::fabs(b.m_dCentre[0]) < 0.0001 && std::fabs(b.m_dCentre[1]) < 0.0001 &&
                          std::fabs(b.m_dCentre[2]) < 0.0001;
    return !noCentre;
}

void CLumoCLFCommand::AddArcPoints(int line, const SiemensCodeClass& b, const Point3& start, const Point3& end,
                                   PlaneAxes axes, double cu, double cv, double radius) {
    ArcChords(b.m_nMotion, start[size_t(axes.u)], start[size_t(axes.v)], end[size_t(axes.u)], end[size_t(axes.v)], cu,
              cv, radius, m_scratch);
    // Every point of the arc shares the words of its block: filled once, copied per point.
    ToolPathPoint shared;
    shared.m_nLine = line;
    FillFromBlock(b, shared, b.m_nMotion == 2 ? -1 : 1);
    double ToolPathPoint::*const coordinate[3] = {&ToolPathPoint::m_dX, &ToolPathPoint::m_dY, &ToolPathPoint::m_dZ};
    const double w0 = start[size_t(axes.w)], w1 = end[size_t(axes.w)];
    shared.*coordinate[axes.w] = w1;
    // A helix: the out-of-plane axis moves with the angle swept, the end point at its end.
    const bool helix = w0 != w1 && m_scratch.size() > 1 && m_dArcSweep > 0;
    // Mostly the offsets leave every point of the arc as it is: asked once, not per point.
    const bool plain = OffsetLeavesPoint(b, shared);
    const size_t first = m_aPoints.size();
    m_aPoints.resize(first + m_scratch.size(), shared);
    for (size_t k = 0; k < m_scratch.size(); ++k) {
        ToolPathPoint& p = m_aPoints[first + k];
        p.*coordinate[axes.u] = m_scratch[k].first;
        p.*coordinate[axes.v] = m_scratch[k].second;
        if (helix && k + 1 < m_scratch.size()) {
            // Chord k ends at (k + 1) steps, or at half the sweep for the one mid point of a short arc.
            const double swept = m_dArcSweep < m_dArcStep ? m_dArcSweep / 2 : double(k + 1) * m_dArcStep;
            p.*coordinate[axes.w] = w0 + (w1 - w0) * std::min(1.0, swept / m_dArcSweep);
        }
        if (!plain) OffsetPoint(b, p, first + k == 0 ? nullptr : &m_aPoints[first + k - 1]);
    }
    m_nPointCount += int(m_scratch.size());
}

void CLumoCLFCommand::AddArcPointsXY(int line, const SiemensCodeClass& b, const Point3& s, double x, double y, double z,
                                     double i, double j) {
    AddArcPoints(line, b, s, {x, y, z}, {0, 1, 2}, s[0] + i, s[1] + j, 0);
}

void CLumoCLFCommand::AddArcPointsZX(int line, const SiemensCodeClass& b, const Point3& s, double x, double y, double z,
                                     double k, double i) {
    AddArcPoints(line, b, s, {x, y, z}, {2, 0, 1}, s[2] + k, s[0] + i, 0);
}

void CLumoCLFCommand::AddArcPointsYZ(int line, const SiemensCodeClass& b, const Point3& s, double x, double y, double z,
                                     double j, double k) {
    AddArcPoints(line, b, s, {x, y, z}, {1, 2, 0}, s[1] + j, s[2] + k, 0);
}

void CLumoCLFCommand::AddRadiusArcPointsXY(int line, const SiemensCodeClass& b, const Point3& s, double x, double y,
                                           double z) {
    double cu = 0, cv = 0;
    if (!CentreFromRadius(b.m_dRadius, b.m_nMotion, s[0], s[1], x, y, 0.00001, 1e-7, cu, cv, false)) return;
    AddArcPoints(line, b, s, {x, y, z}, {0, 1, 2}, cu, cv, std::fabs(b.m_dRadius));
}

void CLumoCLFCommand::AddRadiusArcPointsZX(int line, const SiemensCodeClass& b, const Point3& s, double x, double y,
                                           double z) {
    double cu = 0, cv = 0;
    if (!CentreFromRadius(b.m_dRadius, b.m_nMotion, s[2], s[0], z, x, 0.00001, 1e-6, cu, cv, false)) return;
    AddArcPoints(line, b, s, {x, y, z}, {2, 0, 1}, cu, cv, std::fabs(b.m_dRadius));
}

void CLumoCLFCommand::AddRadiusArcPointsYZ(int line, const SiemensCodeClass& b, const Point3& s, double x, double y,
                                           double z) {
    double cu = 0, cv = 0;
    if (!CentreFromRadius(b.m_dRadius, b.m_nMotion, s[1], s[2], y, z, 1e-6, 0.00001, cu, cv, false)) return;
    AddArcPoints(line, b, s, {x, y, z}, {1, 2, 0}, cu, cv, std::fabs(b.m_dRadius));
}

size_t CLumoCLFCommand::ArcPointBound(const SiemensCodeClass& b, const double* start) const {
    if (b.m_nMotion != 2 && b.m_nMotion != 3) return 0;
    const PlaneAxes p = AxesOf(b.m_nPlane);
    const double r = b.m_dRadius > -1e10 ? std::fabs(b.m_dRadius)
                                         : std::hypot(b.m_dTarget[p.u] - start[p.u] - b.m_dCentre[p.u],
                                                      b.m_dTarget[p.v] - start[p.v] - b.m_dCentre[p.v]);
    if (!(r >= m_dChordTol / 2) || !std::isfinite(r)) return 0;
    // The chord angle acos(1 - t / r) is at least sqrt(2 t / r): no acos needed for a bound.
    const double n = 6.283185307179586 * std::sqrt(r / (2 * m_dChordTol));
    return size_t(std::min(n, double(kMaxArcChords))) + 2;
}

size_t CLumoCLFCommand::PointEstimate() const {
    if (m_nEstimatedBlocks == m_aBlocks.size()) return m_nPointEstimate;
    size_t points = m_aBlocks.size();
    for (size_t i = 1; i < m_aBlocks.size(); ++i) points += ArcPointBound(*m_aBlocks[i], m_aBlocks[i - 1]->m_dTarget);
    return points;
}

bool CLumoCLFCommand::RefuseMemory(size_t blocks, size_t points) {
    const size_t bytes = blocks * sizeof(SiemensCodeClass) + SiemensRParams::LiveArrays() * SiemensRParams::kArrayBytes +
                         points * sizeof(ToolPathPoint);
    if (bytes <= kMaxTranslationBytes) return false;
    ReportNcError(kt::FormatText(NcText("LUMOCLFCommandSiemens", "TOOMUCHMEMORY"), {int(kMaxTranslationBytes >> 20)}));
    return true;
}

bool CLumoCLFCommand::RefuseLongPath(size_t points) {
    if (points <= kMaxPathPoints) return false;
    ReportNcError(kt::FormatText(NcText("LUMOCLFCommandSiemens", "TOOMANYPOINTS"), {int(kMaxPathPoints)}));
    return true;
}

int CLumoCLFCommand::BuildToolPath() {
    Point3 previous = {0, 0, 0};
    const size_t estimate = PointEstimate();
    if (RefuseLongPath(m_aPoints.size() + estimate)) {
        FailTranslation();
        return 0;
    }
    m_aPoints.reserve(m_aPoints.size() + estimate);
    // DensifyPath's counting pass, done block by block; only for a path built from nothing.
    m_scan = PathScan{};
    m_scan.valid = m_bRunning && m_aPoints.empty();
    m_scan.density = std::clamp(m_env.pathDensity, 1, 5);
    m_nLastAxisBlock = SIZE_MAX;
    m_bBuildingPath = true;
    for (m_nCurrentBlock = 0; m_nCurrentBlock < m_aBlocks.size(); ++m_nCurrentBlock) {
        const SiemensCodeClass& b = *m_aBlocks[m_nCurrentBlock];
        const Point3 target = {b.m_dTarget[0], b.m_dTarget[1], b.m_dTarget[2]};
        const int motion = b.m_nMotion;
        if ((b.m_nMCode == 0 || b.m_nMCode == 1) && !WroteAxis(b)) {
            AppendNewPoint(b, b.m_nLine, target[0], target[1], target[2], 0);
        } else if (motion == 2 || motion == 3) {
            const bool byRadius = b.m_dRadius > -1e10;
            switch (b.m_nPlane) {
            case 18:
                if (byRadius) AddRadiusArcPointsZX(b.m_nLine, b, previous, target[0], target[1], target[2]);
                else AddArcPointsZX(b.m_nLine, b, previous, target[0], target[1], target[2], b.m_dCentre[2], b.m_dCentre[0]);
                break;
            case 19:
                if (byRadius) AddRadiusArcPointsYZ(b.m_nLine, b, previous, target[0], target[1], target[2]);
                else AddArcPointsYZ(b.m_nLine, b, previous, target[0], target[1], target[2], b.m_dCentre[1], b.m_dCentre[2]);
                break;
            default:
                if (byRadius) AddRadiusArcPointsXY(b.m_nLine, b, previous, target[0], target[1], target[2]);
                else AddArcPointsXY(b.m_nLine, b, previous, target[0], target[1], target[2], b.m_dCentre[0], b.m_dCentre[1]);
                break;
            }
        } else {
            AppendNewPoint(b, b.m_nLine, target[0], target[1], target[2], 0);
        }
        previous = target;
        if (WroteAxis(b)) m_nLastAxisBlock = m_nCurrentBlock;
        if (m_scan.valid) ScanPoints();
        if (RefuseMemory(m_aBlocks.size(), m_aPoints.size())) {
            m_bBuildingPath = false;
            DeletePoints();
            FailTranslation();
            return 0;
        }
    }
    m_bBuildingPath = false;
    m_nPointCount = int(m_aPoints.size());
    DeleteBlocks();
    ClearLabelList();
    ClearJumpHistory();
    m_pToolReported = m_pOffsetReported = nullptr;
    return 1;
}

inline int CLumoCLFCommand::SegmentParts(const ToolPathPoint& a, const ToolPathPoint& b, const SplitLengths& lengths) {
    const double dx = b.m_dX - a.m_dX, dy = b.m_dY - a.m_dY, dz = b.m_dZ - a.m_dZ;
    const double squared = dx * dx + dy * dy + dz * dz;
    const double c = b.m_nMotion != 0 ? lengths.feed : lengths.rapid;
    if (!(squared >= c * c)) return 1;
    return std::max(1, int(std::min(std::floor(std::sqrt(squared) / c), double(kMaxSegmentSplits))));
}

void CLumoCLFCommand::ScanPoints() {
    PathScan& s = m_scan;
    // Plain pointers and local counts: the stores into the points cannot change them.
    ToolPathPoint* const points = m_aPoints.data();
    const size_t count = m_aPoints.size();
    if (s.scanned == 0 && count != 0) {
        points[0].m_bInterpolated = 0;
        s.scanned = 1;
    }
    const SplitLengths lengths(s.density);
    size_t changes = s.changes, inserted = s.inserted, first = s.first;
    for (size_t k = s.scanned; k < count; ++k) {
        ToolPathPoint& point = points[k];
        const ToolPathPoint& before = points[k - 1];
        if (point.m_bInterpolated) point.m_bInterpolated = 0;  // fresh points need no write
        if (point.m_nTool != before.m_nTool) ++changes;
        inserted += size_t(SegmentParts(before, point, lengths) - 1);
        if (point.m_nLine != points[first].m_nLine) first = k;
        else if (const int m = points[first].m_nMCode; (m == 0 || m == 1) && point.m_nMCode == m)
            point.m_nMCode = point.mCode = -1;
    }
    s.changes = changes;
    s.inserted = inserted;
    s.first = first;
    s.scanned = count;
}

int CLumoCLFCommand::DensifyPath() {
    const int q = std::clamp(m_env.pathDensity, 1, 5);
    if (m_aPoints.size() < 2) {
        m_nPointCount = int(m_aPoints.size());
        return 1;
    }

    // Tool changes: the tool goes up to the change height first.
    const SplitLengths lengths(q);
    auto parts = [&lengths](const ToolPathPoint& a, const ToolPathPoint& b) { return SegmentParts(a, b, lengths); };
    // One stop per line: M0 or M1 stays on the first point of its line only. Done on the way here
    // and once more when points were inserted (inserted points copy the point they lead to).
    auto stopsOnce = [this] {
        size_t first = 0;
        for (size_t k = 1; k < m_aPoints.size(); ++k) {
            ToolPathPoint& point = m_aPoints[k];
            if (point.m_nLine != m_aPoints[first].m_nLine) first = k;
            else if (const int m = m_aPoints[first].m_nMCode; (m == 0 || m == 1) && point.m_nMCode == m)
                point.m_nMCode = point.mCode = -1;
        }
    };
    // One pass counts both; the splits are counted again when tool changes came in between.
    // BuildToolPath made that pass already while its points were in the cache.
    if (!m_scan.valid || m_scan.scanned != m_aPoints.size() || m_scan.density != q) {
        m_scan = PathScan{};
        m_scan.density = q;
        ScanPoints();
    }
    const size_t changes = m_scan.changes;
    size_t inserted = m_scan.inserted;
    m_scan = PathScan{};
    if (RefuseLongPath(m_aPoints.size() + changes * kToolChangePoints + (changes ? 0 : inserted)) ||
        RefuseMemory(0, m_aPoints.size() + (changes ? m_aPoints.size() + changes * kToolChangePoints : 0))) {
        DeletePoints();
        return 0;
    }
    if (changes) {
        PointArray changed;
        changed.reserve(m_aPoints.size() + changes * kToolChangePoints);
        changed.push_back(m_aPoints[0]);
        for (size_t k = 1; k < m_aPoints.size(); ++k) {
            const ToolPathPoint& before = m_aPoints[k - 1];
            const ToolPathPoint& point = m_aPoints[k];
            if (point.m_nTool != before.m_nTool) {
                for (int j = 0; j < kToolChangePoints; ++j) {
                    ToolPathPoint& t = changed.emplace_back(point);
                    t.m_nMotion = 0;
                    t.modal.motion = 0;
                    t.m_dZ = m_env.toolChangeHeight;
                    if (j < kToolChangePoints - 1) {
                        t.m_nTool = before.m_nTool;
                        t.tool = uint8_t(before.m_nTool);
                        t.m_nToolState = before.m_nToolState;
                    }
                }
            }
            changed.push_back(point);
        }
        m_aPoints.swap(changed);
        inserted = 0;
        for (size_t k = 1; k < m_aPoints.size(); ++k) inserted += size_t(parts(m_aPoints[k - 1], m_aPoints[k]) - 1);
        if (RefuseLongPath(m_aPoints.size() + inserted)) {
            DeletePoints();
            return 0;
        }
    }

    // Long segments are split: every 10 mm of feed, every 30 mm of rapid, divided by the density.
    // Within the room the array has, the points move up from the back, so no second array is
    // made (and its pages faulted in) beside the first.
    if (inserted) {
        const size_t count = m_aPoints.size(), total = count + inserted;
        const bool inPlace = m_aPoints.capacity() >= total;
        if (RefuseMemory(0, inPlace ? total : count + total)) {
            DeletePoints();
            return 0;
        }
        auto fill = [](ToolPathPoint* out, const ToolPathPoint& a, const ToolPathPoint& b, int n) {
            for (int j = 1; j < n; ++j) {
                ToolPathPoint& t = out[j - 1];
                t = b;
                const double f = double(j) / n;
                t.m_dX = a.m_dX + f * (b.m_dX - a.m_dX);
                t.m_dY = a.m_dY + f * (b.m_dY - a.m_dY);
                t.m_dZ = a.m_dZ + f * (b.m_dZ - a.m_dZ);
                t.m_bInterpolated = 1;
            }
        };
        if (inPlace) {
            m_aPoints.resize(total);
            ToolPathPoint* const points = m_aPoints.data();
            size_t to = total;
            for (size_t k = count - 1; k > 0; --k) {
                // Point k goes to the top of its slots, its segment's points below it; the point
                // before it is read before anything is written over it.
                const ToolPathPoint b = points[k];
                const int n = parts(points[k - 1], b);
                points[--to] = b;
                to -= size_t(n - 1);
                fill(points + to, points[k - 1], b, n);
            }
        } else {
            PointArray split(total);
            size_t to = 0;
            split[to++] = m_aPoints[0];
            for (size_t k = 1; k < count; ++k) {
                const ToolPathPoint& a = m_aPoints[k - 1];
                const ToolPathPoint& b = m_aPoints[k];
                const int n = parts(a, b);
                fill(split.data() + to, a, b, n);
                to += size_t(n - 1);
                split[to++] = b;
            }
            m_aPoints.swap(split);
        }
    }
    m_nPointCount = int(m_aPoints.size());

    if (changes || inserted) stopsOnce();
    return 1;
}
