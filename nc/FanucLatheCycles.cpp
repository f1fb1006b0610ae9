/*
 * Turns the parameters of lathe cycles into a flat list of points, each flagged rapid or not for
 * the move that leads to it. Every path function clears the output first and holds an upper bound
 * of its moves against maxPoints before it writes a point, so a result other than Ok leaves the
 * list empty. Roughing and grooving calculate in (level, cut) or (peck, row) coordinates, collect
 * points and flags in two parallel vectors and turn them back through Axes at the end. Pattern
 * repeating and threading write X and Z directly. Nothing is kept between calls.
 */
#include "nc/FanucLatheCycles.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSame = 1e-6;
// A chord of an arc may come out this far against the contour's direction and still count as steady.
constexpr double kTurnBack = 1e-4;

// A value within 1e-6 of zero has no direction of its own and takes the fallback, so calls can be
// nested to try a second difference before a fixed sign.
double Sign(double v, double fallback) { return v > kSame ? 1.0 : v < -kSame ? -1.0 : fallback; }

// (level axis, cut axis): X and Z for G71, swapped for G72. Its own inverse.
std::array<double, 2> Axes(std::array<double, 2> p, bool alongZ) {
    return alongZ ? p : std::array<double, 2>{p[1], p[0]};
}

void Emit(std::vector<LatheCyclePoint>& out, double x, double z, bool rapid) {
    // A move to the point already reached is dropped together with its flag, as happens to the
    // pull-back in roughing when retract is 0. The first point has no predecessor and is kept even
    // if it equals the cycle's start.
    if (!out.empty() && std::fabs(out.back().x - x) < 1e-9 && std::fabs(out.back().z - z) < 1e-9) return;
    out.push_back({x, z, rapid});
}

}  // namespace

LatheCycleResult LatheRoughingPath(const LatheCycleContour& contour, bool alongZ, double depth, double retract,
                                   size_t maxPoints, std::vector<LatheCyclePoint>& out) {
    out.clear();
    if (contour.points.size() < 2) return LatheCycleResult::NotMonotone;
    const std::array<double, 2> s = Axes(contour.start, alongZ);
    const std::array<double, 2> shift = Axes({contour.allowX, contour.allowZ}, alongZ);
    std::vector<std::array<double, 2>> pts;
    pts.reserve(contour.points.size() + 1);
    for (const auto& p : contour.points) {
        const std::array<double, 2> q = Axes(p, alongZ);
        pts.push_back({q[0] + shift[0], q[1] + shift[1]});
    }
    const std::array<double, 2> a = pts.front(), b = pts.back();
    // Levels walk from the start towards the first point; cuts run from the start towards the end.
    const double sa = Sign(a[0] - s[0], Sign(a[0] - b[0], -1.0));
    const double sc = Sign(b[1] - s[1], Sign(b[1] - a[1], -1.0));
    // Seen from its first point, the contour may only return towards the start's level and advance
    // in the cut direction. The search below relies on this: it takes the first crossing of a
    // level as the only one.
    for (size_t i = 1; i < pts.size(); ++i)
        if ((pts[i][0] - pts[i - 1][0]) * sa > kTurnBack || (pts[i][1] - pts[i - 1][1]) * sc < -kTurnBack)
            return LatheCycleResult::NotMonotone;
    const double span = (a[0] - s[0]) * sa;
    // A span of 30 at depth 10 gives ceil(2.9999999) - 1 = 2 levels, at 10 and 20; the remaining
    // 30 belongs to the pass along the contour. Subtracting kSame keeps a rounding error in the
    // span from adding a level.
    const double levels = span > kSame ? std::ceil((span - kSame) / depth) - 1.0 : 0.0;
    // Four moves per level, the contour and two moves back. The comparison is negated so that NaN
    // and the infinite count of a zero depth also end here, before the cast to int.
    if (!(levels * 4.0 + double(pts.size()) + 2.0 <= double(maxPoints))) return LatheCycleResult::TooLong;
    // The region cut is closed by the line from the contour's end back to the start's level.
    pts.push_back({s[0], b[1]});
    std::vector<std::array<double, 2>> path;
    std::vector<bool> rapid;
    auto emit = [&](double level, double cut, bool isRapid) {
        path.push_back({level, cut});
        rapid.push_back(isRapid);
    };
    for (int k = 1; k <= int(levels); ++k) {
        const double level = s[0] + k * sa * depth;
        // Finds the first segment whose far end is no longer deeper than the level; the closing
        // point added above ends the search at the latest.
        size_t j = 1;
        while (j + 1 < pts.size() && (pts[j][0] - level) * sa > 0) ++j;
        const auto &p0 = pts[j - 1], &p1 = pts[j];
        // Linear interpolation along that segment: from (20, -30) to (50, -45), level 40 is met at
        // -30 - 15 * 20 / 30 = -40.
        const double hit = p1[0] == p0[0] ? p1[1] : p0[1] + (p1[1] - p0[1]) * (level - p0[0]) / (p1[0] - p0[0]);
        emit(level, s[1], true);
        emit(level, hit, false);
        emit(level - sa * retract, hit - sc * retract, true);
        emit(level - sa * retract, s[1], true);
    }
    // The closing line only served the search. Left in, it would be fed along as part of the
    // contour instead of being travelled at rapid.
    pts.pop_back();
    emit(a[0], a[1], contour.approachRapid);
    for (size_t i = 1; i < pts.size(); ++i) emit(pts[i][0], pts[i][1], false);
    emit(s[0], b[1], true);
    emit(s[0], s[1], true);
    for (size_t i = 0; i < path.size(); ++i) {
        const std::array<double, 2> p = Axes(path[i], alongZ);
        Emit(out, p[0], p[1], rapid[i]);
    }
    return LatheCycleResult::Ok;
}

LatheCycleResult LathePatternRepeatPath(const LatheCycleContour& contour, double reliefX, double reliefZ,
                                        double passes, size_t maxPoints, std::vector<LatheCyclePoint>& out) {
    out.clear();
    if (contour.points.size() < 2) return LatheCycleResult::NotMonotone;
    const double outward = Sign(contour.start[0] - contour.points.front()[0], 1.0);
    // Fractions are cut off and anything below 1 becomes one pass; NaN stays NaN and fails the
    // size test that follows.
    const double n = std::trunc(passes) < 1.0 ? 1.0 : std::trunc(passes);
    if (!(n * double(contour.points.size() + 2) <= double(maxPoints))) return LatheCycleResult::TooLong;
    for (int k = 1; k <= int(n); ++k) {
        // Three passes get the shares 1, 0.5 and 0, so a relief of 4 shrinks as 4, 2, 0. A single
        // pass takes 0 directly, as the formula would divide by zero.
        const double share = n > 1 ? (n - k) / (n - 1) : 0.0;
        const double dx = contour.allowX + reliefX * share, dz = contour.allowZ + reliefZ * share;
        for (size_t i = 0; i < contour.points.size(); ++i)
            Emit(out, contour.points[i][0] + dx, contour.points[i][1] + dz, i == 0 && contour.approachRapid);
        // Back to the start away from the part: X first, unless the pass ended beyond the start's X.
        const double endX = contour.points.back()[0] + dx, endZ = contour.points.back()[1] + dz;
        if ((endX - contour.start[0]) * outward > kSame) Emit(out, endX, contour.start[1], true);
        else Emit(out, contour.start[0], endZ, true);
        Emit(out, contour.start[0], contour.start[1], true);
    }
    return LatheCycleResult::Ok;
}

LatheCycleResult LatheGroovingPath(const std::array<double, 2>& start, const std::array<double, 2>& end,
                                   bool peckAlongZ, double peck, double step, double retract, size_t maxPoints,
                                   std::vector<LatheCyclePoint>& out) {
    out.clear();
    // (peck axis, row axis)
    const std::array<double, 2> s = Axes(start, !peckAlongZ), e = Axes(end, !peckAlongZ);
    const double rowSpan = std::fabs(e[1] - s[1]), depth = std::fabs(e[0] - s[0]);
    if (rowSpan > kSame && !(step > kSame)) return LatheCycleResult::NoDepth;
    // A span of 10 with step 4 gives ceil(2.49) + 1 = 4 rows, at 0, 4, 8 and 10. The row count
    // includes the one at the start.
    const double rows = rowSpan > kSame ? std::ceil((rowSpan - kSame) / step) + 1.0 : 1.0;
    // A depth of 5 with peck 2 gives 3 pecks, to 2, 4 and 5.
    const double pecks = peck > kSame && depth > kSame ? std::ceil((depth - kSame) / peck) : 1.0;
    if (!(rows * (pecks * 2.0 + 2.0) + 1.0 <= double(maxPoints))) return LatheCycleResult::TooLong;
    const double dp = Sign(e[0] - s[0], 0.0), dr = Sign(e[1] - s[1], 0.0);
    std::vector<std::array<double, 2>> path;
    std::vector<bool> rapid;
    auto emit = [&](double a, double b, bool isRapid) {
        path.push_back({a, b});
        rapid.push_back(isRapid);
    };
    for (int r = 0; r < int(rows); ++r) {
        // The last row and the last peck take the end's own coordinates, so neither overshoots nor
        // gathers rounding from the multiplication.
        const double row = r + 1 == int(rows) ? e[1] : s[1] + dr * step * r;
        if (r > 0) emit(s[0], row, true);
        for (int k = 1; k <= int(pecks); ++k) {
            const double at = k == int(pecks) ? e[0] : s[0] + dp * peck * k;
            emit(at, row, false);
            if (k < int(pecks) && retract > kSame) emit(at - dp * retract, row, true);
        }
        emit(s[0], row, true);
    }
    emit(s[0], s[1], true);
    for (size_t i = 0; i < path.size(); ++i) {
        const std::array<double, 2> p = Axes(path[i], !peckAlongZ);
        Emit(out, p[0], p[1], rapid[i]);
    }
    return LatheCycleResult::Ok;
}

LatheCycleResult LatheThreadingPath(const std::array<double, 2>& start, const std::array<double, 2>& end,
                                    const LatheThread& t, size_t maxPoints, std::vector<LatheCyclePoint>& out) {
    out.clear();
    if (!(t.firstDepth > kSame) || !(t.height >= 0.0)) return LatheCycleResult::NoDepth;
    // Depths are measured from the crest, away from the start's side of the thread.
    const double outward = Sign(start[0] - end[0], 1.0);
    // A negative allowance counts as 0. If the allowance uses up the whole height, the roughing
    // loop is not entered and only finishing passes remain.
    const double rough = t.height - std::max(t.finishAllowance, 0.0);
    std::vector<double> depths;
    for (int n = 1; rough > kSame; ++n) {
        // Tested inside the loop, so that a tiny first depth cannot grow the vector beyond what
        // maxPoints admits.
        if (double(depths.size() + 1) * 4.0 > double(maxPoints)) return LatheCycleResult::TooLong;
        const double before = depths.empty() ? 0.0 : depths.back();
        // With firstDepth 0.4, minDepth 0.1 and rough 0.9 the depths are 0.4, 0.566, 0.693, 0.8
        // and 0.9; the fifth root gives only 0.894, so the minimum step decides there.
        const double d = std::min(std::max(t.firstDepth * std::sqrt(double(n)), before + t.minDepth), rough);
        depths.push_back(d);
        if (d >= rough - kSame) break;
    }
    const int finish = std::max(t.finishPasses, 1);
    if (!(double(depths.size() + size_t(finish)) * 4.0 <= double(maxPoints))) return LatheCycleResult::TooLong;
    for (int k = 0; k < finish; ++k) depths.push_back(t.height);
    for (double d : depths) {
        // The end's X is the full depth: with end X 9, start X 12 and height 1, a depth of 0.4
        // cuts at X 9.6.
        const double x = end[0] + outward * (t.height - d);
        Emit(out, x + t.taper, start[1], true);
        Emit(out, x, end[1], false);
        Emit(out, start[0], end[1], true);
        Emit(out, start[0], start[1], true);
    }
    return LatheCycleResult::Ok;
}
