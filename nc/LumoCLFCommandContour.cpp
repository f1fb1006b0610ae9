// The contour passes that rewrite the block list before it becomes points: chamfers and
// roundings of the corners between straight moves, and cutter-radius compensation.
#include "nc/LumoCLFCommand.h"

#include "nc/CutCompElement.h"
#include "nc/NcTexts.h"
#include "nc/SiemensGeometry.h"
#include "platform/TextFormat.h"

#include <cmath>

namespace {

constexpr double kTiny = 1e-6;

bool PlaneOf(int plane, int& u, int& v) { return siemens::PlaneAxes(plane, u, v); }

bool IsStraight(const SiemensCodeClass& b) { return b.m_nMotion == 0 || b.m_nMotion == 1; }

CLumoCLFCommand::Point3 TargetOf(const SiemensCodeClass& b) { return {b.m_dTarget[0], b.m_dTarget[1], b.m_dTarget[2]}; }

// Replaces the corner of the blocks that carry `value` by the points `points` gives (1; 0: none
// fits; -1: the corner is refused, the reason shown): the block ends at the first, copies of it
// (value used) run through the others. The list is made anew, so that many corners cost no more
// than one each; room(n) says whether n more blocks may be held, and the pass stops (0) when not.
// 1 when every corner was handled, -1 after a refusal.
template <class Points, class Room>
int ExpandCorners(CLumoCLFCommand::BlockList& blocks, size_t first, double SiemensCodeClass::*value, Points points,
                  Room room) {
    first = std::max<size_t>(first, 1);
    if (first + 1 >= blocks.size()) return 1;
    CLumoCLFCommand::BlockList out;
    out.reserve(blocks.size());
    for (size_t i = 0; i < first; ++i) out.push_back(std::move(blocks[i]));
    std::vector<CLumoCLFCommand::Point3> corner;
    int result = 1;
    for (size_t i = first; i < blocks.size(); ++i) {
        SiemensCodeClass& b = *blocks[i];
        out.push_back(std::move(blocks[i]));
        if (result != 1 || i + 1 >= blocks.size() || !(b.*value >= kTiny) || !IsStraight(b) ||
            !IsStraight(*blocks[i + 1]))
            continue;
        int u = 0, v = 0;
        corner.clear();
        if (!PlaneOf(b.m_nPlane, u, v)) continue;
        // The start is where the block before ends now, its own corner cut.
        const int made = points(b, TargetOf(*out[out.size() - 2]), TargetOf(b), TargetOf(*blocks[i + 1]), corner);
        if (made < 0) result = -1;
        if (made <= 0) continue;
        if (!room(corner.size() - 1)) {
            result = 0;
            continue;
        }
        b.m_dTarget[u] = corner[0][size_t(u)];
        b.m_dTarget[v] = corner[0][size_t(v)];
        for (size_t k = 1; k < corner.size(); ++k) {
            auto copy = std::make_unique<SiemensCodeClass>(&b);
            (*copy).*value = SiemensCodeClass::kNoChamfer;
            copy->m_bAxisSet[u] = copy->m_bAxisSet[v] = 1;
            copy->m_dTarget[u] = corner[k][size_t(u)];
            copy->m_dTarget[v] = corner[k][size_t(v)];
            out.push_back(std::move(copy));
        }
    }
    blocks.swap(out);
    return result;
}

}  // namespace

int CLumoCLFCommand::ChamferPoints(const Point3& p0, const Point3& c, const Point3& p2, double length, int plane,
                                   Point3& a, Point3& b) {
    return siemens::ChamferPoints(p0, c, p2, length, plane, a, b);
}

int CLumoCLFCommand::RoundingPoints(const Point3& p0, const Point3& c, const Point3& p2, double radius, int plane,
                                    std::vector<Point3>& out) {
    return siemens::RoundingPoints(p0, c, p2, radius, plane, out);
}

bool CLumoCLFCommand::RoomForBlocks(size_t more) const {
    return HeldBytes(m_aPoints.Bytes()) + more * sizeof(SiemensCodeClass) <= m_nMaxTranslationBytes;
}

bool CLumoCLFCommand::ExpandChamfers(BlockList& blocks, size_t first) {
    return ExpandCorners(blocks, first, &SiemensCodeClass::m_dChamfer,
                         [](const SiemensCodeClass& b, const Point3& p0, const Point3& c, const Point3& p2,
                            std::vector<Point3>& out) {
                             Point3 a{}, e{};
                             if (!ChamferPoints(p0, c, p2, b.m_dChamfer, int(b.m_nPlane), a, e)) return 0;
                             out = {a, e};
                             return 1;
                         },
                         [this](size_t more) { return RoomForBlocks(more); }) == 1;
}

int CLumoCLFCommand::ExpandRoundings(BlockList& blocks, size_t first) {
    return ExpandCorners(
        blocks, first, &SiemensCodeClass::m_dRounding,
        [](const SiemensCodeClass& b, const Point3& p0, const Point3& c, const Point3& p2, std::vector<Point3>& out) {
            siemens::RoundingMisfit misfit;
            if (siemens::RoundingPoints(p0, c, p2, b.m_dRounding, int(b.m_nPlane), out, &misfit)) return 1;
            if (misfit.needed <= 0) return 0;
            // Dropped, the fillet would leave a sharp corner the program does not ask for; the
            // control alarms rather than cut it.
            ReportNcError(kt::FormatText(NcText("LUMOCLFCommandSiemens", "RNDTOOLONG"),
                                         {b.m_nLine + 1, b.m_dRounding, misfit.needed, misfit.shorterLeg}));
            return -1;
        },
        [this](size_t more) { return RoomForBlocks(more); });
}

int CLumoCLFCommand::FindNextMotionBlock(size_t i) const {
    const SiemensCodeClass& b = *m_aBlocks[i];
    const PlaneAxes p = AxesOf(b.m_nPlane);
    for (size_t k = i + 1; k < m_aBlocks.size(); ++k) {
        const SiemensCodeClass& n = *m_aBlocks[k];
        if (n.m_bAxisSet[p.u] || n.m_bAxisSet[p.v] || std::fabs(n.m_dCentre[p.u] - b.m_dCentre[p.u]) > 0.001 ||
            std::fabs(n.m_dCentre[p.v] - b.m_dCentre[p.v]) > 0.001)
            return int(k);
    }
    return -1;
}

int CLumoCLFCommand::CheckCompensationRegister(int code, int number, ToolPathPoint& point) const {
    if (number == 0 || number == 255) return 1;
    if ((code == 41 || code == 42) && number > 9) {
        ReportNcError(NcText("LUMOCLFCommandSiemens", "REGOUTB"));
        return 0;
    }
    if (code == 41) point.m_nEdge = int8_t(number);
    else if (code == 42) point.m_nEdge = int8_t(number + 100);
    else if (code == 40) point.m_nEdge = 0;
    else if (m_env.activeEdge <= 9) point.m_nEdge = int8_t(m_env.activeEdge);
    return 1;
}

namespace {

bool MovesOnCircle(const SiemensCodeClass& b) { return b.m_nMotion == 2 || b.m_nMotion == 3; }

// The element a block ends, from `start` (the uncompensated end of the element before), in the
// plane's coordinates. Its kind is the direction the arc really turns, also for an arc that was
// given by an intermediate point.
CutCompPoint ElementOf(const SiemensCodeClass& b, const CutCompPoint& start, int u, int v) {
    CutCompPoint e;
    const bool moves = b.m_bAxisSet[u] || b.m_bAxisSet[v] || std::fabs(b.m_dCentre[u]) > 0.001 ||
                       std::fabs(b.m_dCentre[v]) > 0.001;
    e.kind = int8_t(moves && MovesOnCircle(b) ? (b.m_nMotion == 2 ? -1 : 1) : 0);
    e.x = b.m_dTarget[u];
    e.y = b.m_dTarget[v];
    e.cx = start.x + b.m_dCentre[u];
    e.cy = start.y + b.m_dCentre[v];
    return e;
}

bool SamePoint(const CutCompPoint& a, const CutCompPoint& b) { return std::hypot(b.x - a.x, b.y - a.y) < kTiny; }

bool IsCancel(const SiemensCodeClass& b) { return b.m_nCutComp == 40 && b.m_bCutCompSet; }

}  // namespace

int CLumoCLFCommand::CompensateBlocks(size_t first) {
    if (first == 0 || first >= m_aBlocks.size()) return 1;
    CutCompElement calc;
    calc.Init();
    bool startUp = true;
    // The block the current one starts from: in the list, or a corner arc waiting to go in.
    const SiemensCodeClass* before = m_aBlocks[first - 1].get();
    // Corner arcs go in after the blocks of these indices once the pass is through.
    std::vector<std::pair<size_t, std::unique_ptr<SiemensCodeClass>>> corners;
    int u = 0, v = 1;
    PlaneOf(before->m_nPlane, u, v);
    CutCompPoint n = ElementOf(*before, {}, u, v);
    n.kind = 0;
    auto refuse = [](const char* key, const SiemensCodeClass& b) {
        ReportNcError(kt::FormatText(NcText("CNCCODE", key), {b.m_nLine + 1}));
        return 0;
    };
    for (size_t i = first; i < m_aBlocks.size();) {
        SiemensCodeClass& b = *m_aBlocks[i];
        const SiemensCodeClass& last = *before;
        if (!PlaneOf(b.m_nPlane, u, v)) u = 0, v = 1;
        const int w = 3 - u - v;
        const CutCompPoint o = ElementOf(b, n, u, v);
        // Where the block ends in the plane; arcs keep their centre.
        auto endAt = [&](double x, double y, const CutCompPoint& centre) {
            if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(centre.cx) || !std::isfinite(centre.cy))
                return false;
            b.m_dTarget[u] = x;
            b.m_dTarget[v] = y;
            b.m_bAxisSet[u] = b.m_bAxisSet[v] = 1;
            if (o.kind != 0) {
                b.m_dCentre[u] = centre.cx - last.m_dTarget[u];
                b.m_dCentre[v] = centre.cy - last.m_dTarget[v];
            }
            return true;
        };
        auto keepPlace = [&] {
            b.m_dTarget[u] = last.m_dTarget[u];
            b.m_dTarget[v] = last.m_dTarget[v];
        };
        auto advance = [&](const SiemensCodeClass* through) {
            n = o;
            before = through;
            ++i;
        };
        const bool wrotePlane = b.m_bAxisSet[u] || b.m_bAxisSet[v];
        if (!wrotePlane) {
            if (b.m_bAxisSet[w]) {
                keepPlace();
                ++i;
                continue;
            }
            const bool fullCircle = (std::fabs(b.m_dCentre[u]) > 0.001 || std::fabs(b.m_dCentre[v]) > 0.001) &&
                                    (MovesOnCircle(b) || b.m_nMotion == 5);
            if (!fullCircle) {
                keepPlace();
                advance(&b);
                continue;
            }
        }
        if (b.m_nCutComp == 40 && !b.m_bCutCompSet) {
            if (!wrotePlane && !b.m_bAxisSet[w]) keepPlace();
            advance(&b);
            continue;
        }
        if (!startUp && o.kind == 0 && SamePoint(o, n)) {
            keepPlace();
            ++i;
            continue;
        }
        const int j = FindNextMotionBlock(i);
        const double toolRadius = m_env.ToolRadius(b.m_nTool, b.m_nEdge);
        if (!std::isfinite(toolRadius)) return refuse("G404142RANGE", b);
        calc.SetSideAndRadius(b.m_nCutComp, toolRadius);
        // An arc the cutter cannot follow on the side of its centre would come out turned inside out.
        if (!startUp && o.kind != 0 && toolRadius > 0 && b.m_nCutComp != 40) {
            const double r = std::hypot(o.x - o.cx, o.y - o.cy);
            const bool towardsCentre = calc.m_nSide * (o.kind == -1 ? -1 : 1) < 0;
            if (r < kTiny || (towardsCentre && toolRadius >= r - kTiny)) return refuse("G404142RADIUS", b);
        }
        CutCompResult at, arc;
        // The last compensated element, before the cancel or the end of the program, ends offset.
        if (j < 0 || IsCancel(*m_aBlocks[size_t(j)])) {
            if (!startUp) {
                if (j >= 0 && MovesOnCircle(*m_aBlocks[size_t(j)])) return refuse("G404142ERR5", b);
                const bool stays = calc.OffsetEndOfElement(n, o, o, at) == 2;
                if (!endAt(stays ? last.m_dTarget[u] : at.x, stays ? last.m_dTarget[v] : at.y, at))
                    return refuse("G404142RANGE", b);
                startUp = true;
            }
            advance(&b);
            continue;
        }
        if (b.m_nCutComp == 40) {
            advance(&b);
            continue;
        }
        const SiemensCodeClass& next = *m_aBlocks[size_t(j)];
        if (next.m_nPlane != b.m_nPlane) return refuse("G404142PLANE", next);
        const CutCompPoint q = ElementOf(next, o, u, v);
        if (q.kind == 0 && SamePoint(q, o)) {
            if (startUp) return refuse("G404142ERR4", b);
            keepPlace();
            ++i;
            continue;
        }
        if (startUp) {
            if (o.kind != 0) return refuse("G404142ERR6", b);
            calc.OffsetStartOfElement(n, o, q, at);
            if (!endAt(at.x, at.y, at)) return refuse("G404142RANGE", b);
            startUp = false;
            advance(&b);
            continue;
        }
        const int join = calc.JoinElements(n, o, q, at, arc);
        if (join == CutCompElement::GOUGES) return refuse("G404142GOUGE", b);
        const bool stays = join == CutCompElement::STAYS;
        if (!endAt(stays ? last.m_dTarget[u] : at.x, stays ? last.m_dTarget[v] : at.y, at) ||
            (join == CutCompElement::CORNER_ARC && (!std::isfinite(arc.x) || !std::isfinite(arc.y))))
            return refuse("G404142RANGE", b);
        if (join != CutCompElement::CORNER_ARC) {
            advance(&b);
            continue;
        }
        auto corner = std::make_unique<SiemensCodeClass>(&b);
        corner->m_nMotion = arc.kind == -1 ? 2 : 3;
        corner->m_nArcDir = arc.kind == -1 ? -1 : 1;
        corner->m_dRadius = SiemensCodeClass::kNoRadius;
        corner->m_bOpenAngleSet = 0;
        corner->m_dCentre[u] = arc.cx - at.x;
        corner->m_dCentre[v] = arc.cy - at.y;
        corner->m_dCentre[w] = 0;
        corner->m_dTarget[u] = arc.x;
        corner->m_dTarget[v] = arc.y;
        // The block's own words (M codes, dwell) act once, at its end.
        corner->m_nMCode = -1;
        corner->m_dDwell = 0;
        if (!RoomForBlocks(corners.size() + 1)) {
            RefuseMemory(m_nMaxTranslationBytes + 1);
            return 0;
        }
        const SiemensCodeClass* inserted = corner.get();
        corners.emplace_back(i, std::move(corner));
        advance(inserted);
    }
    if (corners.empty()) return 1;
    BlockList out;
    out.reserve(m_aBlocks.size() + corners.size());
    size_t next = 0;
    for (size_t k = 0; k < m_aBlocks.size(); ++k) {
        out.push_back(std::move(m_aBlocks[k]));
        for (; next < corners.size() && corners[next].first == k; ++next) out.push_back(std::move(corners[next].second));
    }
    m_aBlocks.swap(out);
    return 1;
}
