// The tool paths of the compound roughing cycles: G71 cuts along Z at stepped X levels, G72 along X
// at stepped Z levels, G73 repeats the outline at shrinking offsets.
#include "controllers/hnc21t/core/LumoCLFCommand_HNC21T.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using Translator = CLumoCLFCommand_HNC21T;

// Coordinates closer than this count as equal in the level searches, and smaller depths count as
// no depth.
constexpr double kTiny = 1e-6;

// Appends one path point; false once the path is at its bound.
bool Put(Translator::CyclePath& path, double x, double z, int kind) {
    // Points and kinds grow together, so an index is valid in both. In the paths below kind 0
    // marks positioning and return moves, kind 1 moves at a level or along the outline.
    if (path.points.size() >= Translator::kMaxCyclePoints) return false;
    path.points.push_back({x, z});
    path.kinds.push_back(kind);
    return true;
}

// The lowest and highest value of one coordinate over the points.
std::pair<double, double> Extent(const bHNC21TPoint* pts, int count, double bHNC21TPoint::*axis) {
    if (count <= 0) return {0.0, 0.0};
    double lo = pts[0].*axis, hi = lo;
    for (int k = 1; k < count; ++k) {
        lo = std::min(lo, pts[k].*axis);
        hi = std::max(hi, pts[k].*axis);
    }
    return {lo, hi};
}

// Strict at both ends, so a level lying on a point needs its own test. A true result also means
// that a and b differ, which keeps the interpolating divisions away from zero.
bool Between(double a, double b, double v) { return (v > a && v < b) || (v < a && v > b); }

}  // namespace

// On entry depth only selects the side by its sign; on return it holds the distance. Start 30 over
// an outline reaching down to 10 gives 20; start 10 with a negative depth and an outline up to 25
// gives -15.
void CLumoCLFCommand_HNC21T::ContourXDepth(const bHNC21TPoint* pts, int count, double start, double& depth) {
    const auto [lo, hi] = Extent(pts, count, &bHNC21TPoint::x);
    depth = count <= 0 ? 0.0 : depth > -kTiny ? start - lo : start - hi;
}

// Unlike the X version, the distance is positive for an outline on either side, so the caller has
// to put the direction back.
void CLumoCLFCommand_HNC21T::ContourZDepth(const bHNC21TPoint* pts, int count, double start, double& depth) {
    const auto [lo, hi] = Extent(pts, count, &bHNC21TPoint::z);
    depth = count <= 0 ? 0.0 : depth > -1e-5 ? start - lo : hi - start;
}

// Collects where the outline from point start onwards meets X level b, with the index of the point
// ending the crossed segment. Returns 0 when there are crossings. With none, 1 means the level
// lies above the outline and -1 below it, and one substitute crossing is supplied.
int CLumoCLFCommand_HNC21T::FindXLevelCrossings(const bHNC21TPoint* pts, int count, int start, double b,
                                                Outline& crossings, std::vector<int>& segments) {
    crossings.clear();
    segments.clear();
    if (start < 0 || start >= count) return 0;
    bHNC21TPoint prev = pts[start];
    double xlo = prev.x, xhi = prev.x, zlo = prev.z, zhi = prev.z;
    for (int k = start + 1; k < count; ++k) {
        const bHNC21TPoint& p = pts[k];
        xlo = std::min(xlo, p.x);
        xhi = std::max(xhi, p.x);
        zlo = std::min(zlo, p.z);
        zhi = std::max(zhi, p.z);
        if (std::fabs(p.x - b) < kTiny) {
            // A corner that only touches the level, with both neighbours on the same side, is no
            // crossing. A run of points on the level counts once, at its first point, because the
            // later ones have a predecessor on the level.
            const bool touching = k + 1 < count && (b - pts[k + 1].x) * (b - prev.x) > 0.0;
            if (!(std::fabs(prev.x - b) < kTiny) && !touching) {
                crossings.push_back(p);
                segments.push_back(k);
            }
        } else if (Between(prev.x, p.x, b)) {
            crossings.push_back({b, prev.z + (p.z - prev.z) * (b - prev.x) / (p.x - prev.x)});
            segments.push_back(k);
        }
        prev = p;
    }
    if (!crossings.empty()) return 0;
    if (b > xhi) {
        crossings.push_back({b, zlo});
        segments.push_back(0);
        return 1;
    }
    if (b < xlo) {
        crossings.push_back({b, zhi});
        segments.push_back(0);
        return -1;
    }
    return 0;
}

// Finds the Z at which the outline first passes X level e. The segment returned is the index of
// the point after that passage, so a crossing search started there does not find the same entry
// again. On 0, z and segment are left unchanged.
int CLumoCLFCommand_HNC21T::FindNextLevelStart(const bHNC21TPoint* pts, int count, double e, double& z, int& segment,
                                               double c) {
    if (count <= 0) return 0;
    // The level is still on the start's side of the first point, so there is no entry to look for.
    // z is left alone and keeps the caller's default.
    if ((c >= -kTiny && e > pts[0].x) || (c <= kTiny && e < pts[0].x)) {
        segment = 1;
        return 1;
    }
    bHNC21TPoint prev = pts[0];
    for (int k = 1; k < count; ++k) {
        const bHNC21TPoint& p = pts[k];
        // Points on the level do not become prev, so the test compares the last point off the
        // level with the next one off it; a mere touch from one side yields nothing.
        if (std::fabs(p.x - e) < kTiny) continue;
        if (Between(prev.x, p.x, e)) {
            z = prev.z + (p.z - prev.z) * (e - prev.x) / (p.x - prev.x);
            segment = k;
            return 1;
        }
        prev = p;
    }
    return 0;
}

int CLumoCLFCommand_HNC21T::FindZLevelCrossing(const bHNC21TPoint* pts, int count, double d, bHNC21TPoint& out) {
    if (count <= 0) return 0;
    if (std::fabs(pts[0].z - d) < kTiny) {
        // When the outline begins with a run on the level, its last point is taken, so the cut
        // covers the whole run.
        int k = 0;
        while (k + 1 < count && std::fabs(pts[k + 1].z - d) < kTiny) ++k;
        out = pts[k];
        return 1;
    }
    bHNC21TPoint lo = pts[0], hi = pts[0];
    for (int k = 1; k < count; ++k) {
        const bHNC21TPoint& prev = pts[k - 1];
        const bHNC21TPoint& p = pts[k];
        if (p.z < lo.z) lo = p;
        if (p.z > hi.z) hi = p;
        if (std::fabs(p.z - d) < kTiny) {
            out = p;
            return 1;
        }
        if (Between(prev.z, p.z, d)) {
            out = {prev.x + (p.x - prev.x) * (d - prev.z) / (p.z - prev.z), d};
            return 1;
        }
    }
    // Beyond the outline's Z range the level is cut to the X of the nearest extreme point.
    if (d > hi.z) {
        out = {hi.x, d};
        return 1;
    }
    if (d < lo.z) {
        out = {lo.x, d};
        return 1;
    }
    return 0;
}

// outline[0] is the start point and points 1 to n are the contour, which is shifted in place.
// Returns false only when the path is full; a missing contour gives an empty path and true.
bool CLumoCLFCommand_HNC21T::RoughTurningPath(Outline& outline, CyclePath& path, int n, double dx, double r, double e,
                                              double dz, double dd) {
    path = {};
    if (n < 1 || size_t(n) + 1 > outline.size()) return true;
    const double depthOfCut = std::fabs(dd);
    const bool eGiven = std::fabs(e) >= 0.0001;
    double ea = std::fabs(e), ra = std::fabs(r);
    const double x0 = outline[0].x, z0 = outline[0].z;
    Outline work(outline.begin() + 1, outline.begin() + 1 + n);
    double h = dx;
    // Measured before the allowance is applied; the sign of dx chooses the side.
    ContourXDepth(work.data(), n, x0, h);
    for (int k = 1; k <= n; ++k) {
        bHNC21TPoint& p = outline[size_t(k)];
        if (!eGiven) {
            p.x += dx * 0.5;
            p.z += dz;
        } else {
            // With e given, the contour moves only in X, towards the start, and dx and dz are not
            // applied to it.
            p.x += h > 0.0 ? ea : -ea;
        }
        work[size_t(k - 1)] = p;
    }
    int passes = 0;
    if (depthOfCut >= kTiny) {
        const double ratio = std::fabs(h / depthOfCut);
        // The negated test also sends NaN to the upper bound. Otherwise the ratio is cut to a
        // whole number between 2 and 100: depth 20 with a cut of 3 gives 6 passes of 3.33.
        passes = !(ratio <= 100.0) ? 101 : int(ratio);
        if (passes > 100)
            passes = 100;
        else if (std::fabs(h) < kTiny)
            passes = 1;
        else if (passes < 2)
            passes = 2;
    }
    const double q = passes > 0 ? h / passes : 0.0;
    // The retreat distances take the sign of the cut so that adding them always leads back towards
    // the start's side in X.
    if (q < 0.0) {
        ra = -ra;
        ea = -ea;
    }
    if (!Put(path, x0, z0, 0)) return false;
    double level = x0 - q, zc = z0;
    int start = 1, pass = 0;
    bool groove = false;
    Outline crossings;
    std::vector<int> segments;
    while (passes > 0) {
        const int where = FindXLevelCrossings(work.data(), n, start, level, crossings, segments);
        // The level has passed the far side of the contour in the cutting direction, so nothing is
        // left to rough.
        if ((where == 1 && q < 0.0) || (where == -1 && q > 0.0)) break;
        const int v = int(crossings.size());
        if (v >= 2) groove = true;
        if (!Put(path, level, zc, 0)) return false;
        double xmax = level, xmin = level;
        for (int j = 0; j < v; ++j) {
            // Stretches alternate between running straight at the level and following the outline
            // where it stands in the way. The last crossing is always reached straight: with three
            // crossings only the stretch to the second follows the outline.
            if ((j + v) % 2 == 0) {
                const int b = segments[size_t(j)];
                const int a = j == 0 ? 1 : segments[size_t(j - 1)];
                for (int k = a; k <= b - 2; ++k) {
                    const bHNC21TPoint& p = work[size_t(k)];
                    if (!Put(path, p.x, p.z, 1)) return false;
                    xmax = std::max(xmax, p.x);
                    xmin = std::min(xmin, p.x);
                }
            }
            if (!Put(path, level, crossings[size_t(j)].z, 1)) return false;
        }
        const double nextLevel = level - q;
        double zn = z0;
        int nextStart = start;
        const bool found = FindNextLevelStart(work.data(), n, nextLevel, zn, nextStart, eGiven ? ea : dx) != 0;
        const double lastZ = v > 0 ? crossings.back().z : zc;
        double rx = x0, rz = lastZ;
        // After following a raised part of the outline the tool must clear its extreme point, not
        // just the current level, before it travels back in Z.
        if (v >= 3) {
            const double away = eGiven ? ea : ra;
            rx = (away > -kTiny ? xmax : xmin) + away;
        } else if (found || !groove) {
            rx = level + ra;
            rz = dz > -kTiny ? lastZ + ra : lastZ - ra;
        }
        if (!Put(path, rx, rz, 0) || !Put(path, rx, zn, 0)) return false;
        if (!found || pass + 1 >= passes) break;
        ++pass;
        start = nextStart;
        level = nextLevel;
        zc = zn;
    }
    // The closing pass along the shifted contour removes the steps left by the levels. It also
    // runs when there are no roughing passes.
    for (const bHNC21TPoint& p : work)
        if (!Put(path, p.x, p.z, 1)) return false;
    return Put(path, x0, z0, 0);
}

bool CLumoCLFCommand_HNC21T::RoughFacingPath(Outline& outline, CyclePath& path, int n, double dx, double r, double dz,
                                             double dd) {
    path = {};
    if (n < 1 || size_t(n) + 1 > outline.size()) return true;
    for (int k = 1; k <= n; ++k) {
        outline[size_t(k)].z += dz;
        outline[size_t(k)].x += dx * 0.5;
    }
    const Outline work(outline.begin() + 1, outline.begin() + 1 + n);
    const double x0 = outline[0].x, z0 = outline[0].z;
    double h = dz;
    // Here the contour is already shifted, so the depth leaves out the allowance.
    ContourZDepth(work.data(), n, z0, h);
    int passes = 0;
    if (std::fabs(dd) >= kTiny) {
        const double ratio = h / std::fabs(dd);
        passes = !(ratio <= 100.0) ? 101 : ratio < 0.0 ? 0 : int(ratio);
        if (passes > 100)
            passes = 100;
        else if (h < kTiny)
            passes = 1;
        else if (passes < 2)
            passes = 2;
    }
    double q = passes > 0 ? h / passes : 0.0;
    // The depth carries no direction, so the sign of dz supplies it.
    if (dz < 0.0) q = -q;
    if (!Put(path, x0, z0, 0)) return false;
    double zc = z0;
    const double side = dx > 0.0 ? 1.0 : -1.0;
    for (int l = 0; l < passes; ++l) {
        // zc already includes the retreat r, so r is taken off again and the levels stay q apart:
        // from 2 with q 5 and r 1 they are -3, -8, -13.
        const double level = l == 0 ? zc - q : zc - (r + q);
        bHNC21TPoint c;
        if (!FindZLevelCrossing(work.data(), n, level, c)) break;
        zc = level + r;
        if (!Put(path, x0, level, 0) || !Put(path, c.x, level, 1) || !Put(path, c.x + r * side, zc, 0) ||
            !Put(path, x0, zc, 0))
            return false;
    }
    if (!Put(path, x0, z0, 0)) return false;
    for (const bHNC21TPoint& p : work)
        if (!Put(path, p.x, p.z, 1)) return false;
    return Put(path, x0, z0, 0);
}

bool CLumoCLFCommand_HNC21T::PatternRepeatPath(Outline& outline, CyclePath& path, int n, double di, double dk,
                                               int passes, double dx, double dz) {
    path = {};
    if (n < 1 || size_t(n) + 1 > outline.size()) return true;
    const double m = dx * 0.5;
    double sx = m, sz = dz, stepX = 0.0, stepZ = 0.0;
    // A single pass runs at the allowance alone, which also avoids dividing by passes - 1 when
    // that is zero.
    if (passes <= 1) {
        passes = 1;
    } else {
        sx += di;
        sz += dk;
        // The first pass lies at the full offset and the last at the allowance: di 6, dx 1 and 4
        // passes give X offsets 6.5, 4.5, 2.5 and 0.5.
        stepX = di / (passes - 1);
        stepZ = dk / (passes - 1);
    }
    // Saved before the shift, because the start point moves with the outline while the path has to
    // end at the original one.
    const double xs = outline[0].x, zs = outline[0].z;
    for (int k = 0; k <= n; ++k) {
        outline[size_t(k)].x += sx;
        outline[size_t(k)].z += sz;
    }
    for (int pass = 0; pass < passes; ++pass) {
        for (int k = 0; k <= n; ++k)
            if (!Put(path, outline[size_t(k)].x, outline[size_t(k)].z, k == 0 ? 0 : 1)) return false;
        for (int k = 0; k <= n; ++k) {
            outline[size_t(k)].x -= stepX;
            outline[size_t(k)].z -= stepZ;
        }
    }
    return Put(path, xs, zs, 0);
}
