// Finishing passes of the FANUC-M executor over the whole block list: the centres of arcs
// programmed by radius, corner rounding (",R") and chamfers (",C").
#include "nc/LumoCLFCommand_M.h"

#include "nc/FanucParserState.h"
#include "nc/NcTexts.h"
#include "platform/TextFormat.h"

#include <cmath>

namespace {

constexpr double kNoValue = 1e-6;     // a corner value below this is none
constexpr double kShortest = 0.05;    // legs of a rounded corner
constexpr double kFarthest = 1000.0;  // from a rounded corner to its centre
constexpr double kFits = 0.00001;
constexpr double kShortRadius = 1e-6;  // an R shorter than half its chord by more is refused

using Point3 = CLumoCLFCommand_M::Point3;

Point3 TargetOf(const FanucCodeClass_M& b) { return {b.m_targetX, b.m_targetY, b.m_targetZ}; }

void SetTarget(FanucCodeClass_M& b, const Point3& p) {
    b.m_targetX = p[0];
    b.m_targetY = p[1];
    b.m_targetZ = p[2];
    b.m_x = p[0] - b.m_originX;
    b.m_y = p[1] - b.m_originY;
    b.m_z = p[2] - b.m_originZ;
    b.m_hasX = b.m_hasY = true;
}

// A block before a corner that sets a reference point or a coordinate system.
bool SetsReference(const FanucCodeClass_M& b) {
    switch (b.m_oneShotG) {
    case 28: case 29: case 30: case 52: case 53: case 92: return true;
    default: return b.m_workChanged;
    }
}

double Length(double dx, double dy) { return std::hypot(dx, dy); }

}  // namespace

int CLumoCLFCommand_M::FillArcCentres() {
    for (size_t i = FirstKept() + 1; i < m_aBlocks.size(); ++i) {
        FanucCodeClass_M& b = *m_aBlocks[i];
        if (b.m_blockKind == 0 || (b.m_motionG != 2 && b.m_motionG != 3) || !(b.m_r > FanucCodeClass_M::kNoR / 2))
            continue;
        const Point3 start = TargetOf(*m_aBlocks[i - 1]), end = TargetOf(b);
        const PlaneAxes p = AxesOf(b.m_planeG);
        const double chord = Length(end[size_t(p.h)] - start[size_t(p.h)], end[size_t(p.v)] - start[size_t(p.v)]);
        // No circle of that radius reaches from the start to the end: the control refuses it.
        if (!(chord / 2 - std::fabs(b.m_r) <= kShortRadius)) {
            m_pFailedBlock = &b;
            return int(i);
        }
        double cu = 0, cv = 0;
        ArcCentreFromRadius(b, start, cu, cv);
        double* offset[3] = {&b.m_i, &b.m_j, &b.m_k};
        *offset[p.h] = cu - start[size_t(p.h)];
        *offset[p.v] = cv - start[size_t(p.v)];
        b.m_r = FanucCodeClass_M::kNoR;
    }
    return -1;
}

int CLumoCLFCommand_M::ChamferPoints(const Point3& a, const Point3& c, const Point3& b, double d, Point3& first,
                                     Point3& second) {
    const double l1 = Length(a[0] - c[0], a[1] - c[1]), l2 = Length(b[0] - c[0], b[1] - c[1]);
    if (!(d <= l1) || !(d <= l2) || l1 <= 0 || l2 <= 0) return 0;
    first = {c[0] + d * (a[0] - c[0]) / l1, c[1] + d * (a[1] - c[1]) / l1, c[2]};
    second = {c[0] + d * (b[0] - c[0]) / l2, c[1] + d * (b[1] - c[1]) / l2, c[2]};
    return 1;
}

int CLumoCLFCommand_M::CornerRoundPoints(const Point3& a, const Point3& c, const Point3& b, double r,
                                         std::array<Point3, kCornerRoundPoints>& out) {
    const double l1 = Length(a[0] - c[0], a[1] - c[1]), l2 = Length(b[0] - c[0], b[1] - c[1]);
    if (l1 < kShortest || l2 < kShortest || Length(a[0] - b[0], a[1] - b[1]) < kShortest) return 0;
    const double u1[2] = {(a[0] - c[0]) / l1, (a[1] - c[1]) / l1}, u2[2] = {(b[0] - c[0]) / l2, (b[1] - c[1]) / l2};
    const double cosine = u1[0] * u2[0] + u1[1] * u2[1];
    if (cosine < -0.99 || cosine > 0.99) return 0;
    const double half = std::acos(cosine) / 2;
    const double toCentre = r / std::sin(half), toTangent = r / std::tan(half);
    if (toCentre > kFarthest || toTangent > l1 + kFits || toTangent > l2 + kFits) return 0;
    double bisector[2] = {u1[0] + u2[0], u1[1] + u2[1]};
    const double bl = Length(bisector[0], bisector[1]);
    const double zx = c[0] + toCentre * bisector[0] / bl, zy = c[1] + toCentre * bisector[1] / bl;
    const Point3 t1 = {c[0] + toTangent * u1[0], c[1] + toTangent * u1[1], c[2]};
    const Point3 t2 = {c[0] + toTangent * u2[0], c[1] + toTangent * u2[1], c[2]};
    // The short way round the centre from the first tangent point to the second.
    const double a0 = std::atan2(t1[1] - zy, t1[0] - zx);
    const double sweep = std::remainder(std::atan2(t2[1] - zy, t2[0] - zx) - a0, 6.283185307179586);
    const int steps = kCornerRoundPoints - 1;
    for (int k = 0; k <= steps; ++k) {
        const double angle = a0 + sweep * k / steps;
        out[size_t(k)] = {zx + r * std::cos(angle), zy + r * std::sin(angle), c[2]};
    }
    out.front() = t1;
    out.back() = t2;
    return 1;
}

int CLumoCLFCommand_M::InsertCornerRounds() { return CornerPass(false); }

int CLumoCLFCommand_M::InsertChamfers() { return CornerPass(true); }

int CLumoCLFCommand_M::CornerPass(bool chamfer) {
    // The list is built anew once, so that each corner costs no more than its own blocks.
    const size_t n = m_aBlocks.size();
    std::vector<std::unique_ptr<FanucCodeClass_M>> out;
    out.reserve(n);
    int failed = -1;
    auto fail = [&](const FanucCodeClass_M& block, int alarm) {
        g_FanucParserState.pendingAlarm = alarm;
        m_pFailedBlock = &block;
        failed = SourceLine(block.m_lineIndex);
    };
    // The blocks whose points are made are gone, but for the last: they count all the same.
    const size_t first = FirstKept();
    size_t i = 0;
    for (; i < first; ++i) out.push_back(std::move(m_aBlocks[i]));
    for (; i < n; ++i) {
        FanucCodeClass_M& b = *m_aBlocks[i];
        double& value = chamfer ? b.m_chamfer : b.m_cornerR;
        if (i == first || i + 1 >= n || !(value >= kNoValue)) {
            out.push_back(std::move(m_aBlocks[i]));
            continue;
        }
        const FanucCodeClass_M& a = *out.back();
        const FanucCodeClass_M& c = *m_aBlocks[i + 1];
        const bool cMoves = c.m_cycleG == 80 && c.m_blockKind == 1 &&
                            (chamfer ? c.m_motionG == 1 : c.m_motionG >= 1 && c.m_motionG <= 3);
        if (!cMoves) fail(b, kAlarmCorner);
        else if (a.m_planeG != 17) fail(a, kAlarmPlane);
        else if (SetsReference(a)) fail(a, kAlarmCornerCode);
        if (failed >= 0) break;
        const double r = value;
        value = 0.0;
        // Only between two lines; a corner on an arc stays as programmed.
        if (b.m_motionG != 1 || c.m_motionG != 1) {
            out.push_back(std::move(m_aBlocks[i]));
            continue;
        }
        const Point3 pa = TargetOf(a), pb = TargetOf(b), pc = TargetOf(c);
        std::array<Point3, kCornerRoundPoints> points{};
        int count = 0;
        if (chamfer) {
            count = ChamferPoints(pa, pb, pc, r, points[0], points[1]) ? 2 : 0;
        } else {
            count = CornerRoundPoints(pa, pb, pc, r, points) ? kCornerRoundPoints : 0;
        }
        if (!count) {
            fail(b, kAlarmCornerGeometry);
            break;
        }
        if (out.size() + size_t(count) + (n - i) > kMaxBlocks) {
            ReportError(kt::FormatText(NcText("CNCCODE", "TOOMANYBLOCKS"), {int(kMaxBlocks)}));
            failed = SourceLine(b.m_lineIndex);
            break;
        }
        SetTarget(b, points[0]);
        out.push_back(std::move(m_aBlocks[i]));
        for (int k = 1; k < count; ++k) {
            auto copy = std::make_unique<FanucCodeClass_M>(b);
            SetTarget(*copy, points[size_t(k)]);
            out.push_back(std::move(copy));
        }
    }
    // On a refusal the rest of the list stays as it was, so the refused block can be named.
    for (; i < n; ++i)
        if (m_aBlocks[i]) out.push_back(std::move(m_aBlocks[i]));
    m_aBlocks.swap(out);
    return failed;
}
