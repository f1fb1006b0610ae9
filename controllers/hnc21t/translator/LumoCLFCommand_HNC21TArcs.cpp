// Circular moves into points: by centre offsets or by radius, into a path or a cycle's outline.
#include "controllers/hnc21t/core/LumoCLFCommand_HNC21T.h"

#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "controllers/hnc21t/translator/FanucCodeClass_HNC21T.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSameEnd = 0.001;
constexpr double kSamplerEps = 1e-6;
// How far a radius may fall short of half the chord: the translation refuses arcs beyond it.
constexpr double kRadiusShort = 1e-6;

enum class Compare { Centre, Radius, Sampler };

bool Coincide(const CLumoCLFCommand_HNC21T::point& s, double ex, double ez) {
    return std::fabs(ex - s.m_x) < kSameEnd && std::fabs(ez - s.m_z) < kSameEnd;
}

// The start angle and the sweep in the arc's sense, with the comparison of the routine.
void Sweep(bool increasing, Compare how, double& ts, double& te, double& sweep) {
    const double eps = how == Compare::Sampler ? kSamplerEps : 0.0;
    if (increasing) {
        if (how == Compare::Radius ? te < ts : te <= ts + eps) te += 2.0 * kPi;
        sweep = te - ts;
    } else {
        if (how == Compare::Radius ? ts < te : ts <= te + eps) ts += 2.0 * kPi;
        sweep = ts - te;
    }
}

}  // namespace

struct CLumoCLFCommand_HNC21T::Arc {
    double cx = 0.0, cz = 0.0, r = 0.0;
    double ts = 0.0, sweep = 0.0;
    bool increasing = true;
    double ex = 0.0, ey = 0.0, ez = 0.0;
};

int CLumoCLFCommand_HNC21T::Increasing(int motionG) const {
    // G02 turns from +X towards +Z, clockwise in the drawing (Z right, X up) as on every lathe;
    // "ClockWise" 0 asks for the other sense.
    const int clockWise = g_pStateParamsHNC21T ? g_pStateParamsHNC21T->m_config.clockWise : 1;
    return (motionG == 2) == (clockWise != 0) ? 1 : 0;
}

void CLumoCLFCommand_HNC21T::StepArc(const Arc& a, const std::function<void(double, double, double, int8_t)>& put) {
    const int8_t dir = a.increasing ? 1 : -1;
    const double sign = a.increasing ? 1.0 : -1.0;
    long n = 0;
    double step = 0.0;
    // Up to the chord tolerance the step angle is undefined: the middle point stands for the arc.
    if (a.r > m_dChordTol) {
        step = std::acos((a.r - m_dChordTol) / a.r);
        const double count = step > 0.0 ? std::floor(a.sweep / step) : double(kMaxArcChords) + 1.0;
        if (count > double(kMaxArcChords)) {
            n = kMaxArcChords;
            step = a.sweep / double(kMaxArcChords);
        } else if (count > 0.0) {
            n = long(count);
        }
    }
    for (long i = 1; i <= n; ++i) {
        const double t = a.ts + sign * double(i) * step;
        put(a.cx + a.r * std::cos(t), a.ey, a.cz + a.r * std::sin(t), dir);
    }
    if (n == 0) {
        const double t = a.ts + sign * a.sweep / 2.0;
        put(a.cx + a.r * std::cos(t), a.ey, a.cz + a.r * std::sin(t), dir);
    }
    put(a.ex, a.ey, a.ez, dir);
}

namespace {

// The centre of a radius arc from s to (ex, ez): the one whose arc in the given sense is at most
// half a circle (longer: true, the other one). False when there is no such arc.
bool RadiusCentre(double sx, double sz, double ex, double ez, double radius, bool increasing, Compare how,
                  bool longer, double& cx, double& cz) {
    const double mx = (sx + ex) / 2.0, mz = (sz + ez) / 2.0;
    const double half = std::hypot(ex - sx, ez - sz) / 2.0;
    // A half circle whose chord comes out a rounding above 2R is still one.
    if (half - radius > kRadiusShort) return false;
    const double h = std::sqrt(std::max(0.0, radius * radius - half * half));
    const double phi = std::atan2(ez - sz, ex - sx) + kPi / 2.0;
    cx = mx + h * std::cos(phi);
    cz = mz + h * std::sin(phi);
    double ts = std::atan2(sz - cz, sx - cx), te = std::atan2(ez - cz, ex - cx), sweep = 0.0;
    Sweep(increasing, how, ts, te, sweep);
    if (longer ? sweep < kPi : sweep > kPi) {
        cx = mx - h * std::cos(phi);
        cz = mz - h * std::sin(phi);
    }
    return true;
}

}  // namespace

void CLumoCLFCommand_HNC21T::ArcCentreFromRadius(const FanucCodeClass_HNC21T& b, const point& s, double& cx,
                                                 double& cz) {
    cx = (s.m_x + b.m_dX) / 2.0;
    cz = (s.m_z + b.m_dZ) / 2.0;
    if (b.m_dR == 0.0 || Coincide(s, b.m_dX, b.m_dZ)) return;
    double x = 0.0, z = 0.0;
    // A negative R asks for the arc longer than half a circle, as in a cycle's contour.
    if (RadiusCentre(s.m_x, s.m_z, b.m_dX, b.m_dZ, std::fabs(b.m_dR), Increasing(b.m_nMotionG) != 0, Compare::Radius,
                     b.m_dR < 0.0, x, z)) {
        cx = x;
        cz = z;
    }
}

void CLumoCLFCommand_HNC21T::ConvertRadiusArcs() { ConvertRadiusArcs(m_arBlocks); }

void CLumoCLFCommand_HNC21T::ConvertRadiusArcs(BlockList& blocks) {
    if (!blocks.empty()) {
        point p(0, blocks[0]->m_dX, 0.0, blocks[0]->m_dZ);
        for (size_t i = 1; i < blocks.size(); ++i) {
            FanucCodeClass_HNC21T& b = *blocks[i];
            if (b.m_nKind == 1 && (b.m_nMotionG == 2 || b.m_nMotionG == 3) && std::fabs(b.m_dR) > 1e-6) {
                double cx = 0.0, cz = 0.0;
                ArcCentreFromRadius(b, p, cx, cz);
                b.m_dI = cx - p.m_x;
                b.m_dK = cz - p.m_z;
                // The path cuts the longer arc about its centre; a positive R keeps its own stepping.
                if (b.m_dR < 0.0) b.m_dR = 0.0;
            }
            p.m_x = b.m_dX;
            p.m_z = b.m_dZ;
        }
    }
    m_nPointCount = int(m_arPoints.size());
}

CLumoCLFCommand_HNC21T::Arc CLumoCLFCommand_HNC21T::CentreArc(const FanucCodeClass_HNC21T& b, const point& s,
                                                              double ex, double ey, double ez, double i, double k,
                                                              int sampler) {
    Arc a;
    a.cx = s.m_x + i;
    a.cz = s.m_z + k;
    a.r = std::hypot(ex - a.cx, ez - a.cz);
    m_dArcRadius = a.r;
    a.increasing = Increasing(b.m_nMotionG) != 0;
    a.ts = std::atan2(s.m_z - a.cz, s.m_x - a.cx);
    double te = std::atan2(ez - a.cz, ex - a.cx);
    Sweep(a.increasing, sampler ? Compare::Sampler : Compare::Centre, a.ts, te, a.sweep);
    a.ex = ex;
    a.ey = ey;
    a.ez = ez;
    return a;
}

bool CLumoCLFCommand_HNC21T::RadiusArc(const FanucCodeClass_HNC21T& b, const point& s, double ex, double ey, double ez,
                                       int sampler, Arc& a) {
    const Compare how = sampler ? Compare::Sampler : Compare::Radius;
    a.increasing = Increasing(b.m_nMotionG) != 0;
    // A negative R asks for the arc longer than half a circle, stepped at its length.
    a.r = std::fabs(b.m_dR);
    if (!RadiusCentre(s.m_x, s.m_z, ex, ez, a.r, a.increasing, how, b.m_dR < 0.0, a.cx, a.cz)) return false;
    a.ts = std::atan2(s.m_z - a.cz, s.m_x - a.cx);
    double te = std::atan2(ez - a.cz, ex - a.cx);
    Sweep(a.increasing, how, a.ts, te, a.sweep);
    a.ex = ex;
    a.ey = ey;
    a.ez = ez;
    return true;
}

void CLumoCLFCommand_HNC21T::EmitArcByCentreTo(int line, const FanucCodeClass_HNC21T& b, const point& s, double ex,
                                               double ey, double ez, double i, double k, PointList& list) {
    if (Coincide(s, ex, ez)) return;
    StepArc(CentreArc(b, s, ex, ey, ez, i, k, 0), [&](double x, double y, double z, int8_t dir) {
        EmitPointTo(b, std::make_unique<point>(line, x, y, z), list, dir);
    });
}

void CLumoCLFCommand_HNC21T::EmitArcByCentre(int line, const FanucCodeClass_HNC21T& b, const point& s, double ex,
                                             double ey, double ez, double i, double k) {
    EmitArcByCentreTo(line, b, s, ex, ey, ez, i, k, m_arPoints);
    m_nPointCount = int(m_arPoints.size());
}

void CLumoCLFCommand_HNC21T::EmitArcByRadiusTo(int line, const FanucCodeClass_HNC21T& b, const point& s, double ex,
                                               double ey, double ez, PointList& list) {
    if (!(b.m_dR > 0.0)) return;
    m_dArcRadius = b.m_dR;
    Arc a;
    if (Coincide(s, ex, ez) || !RadiusArc(b, s, ex, ey, ez, 0, a)) return;
    StepArc(a, [&](double x, double y, double z, int8_t dir) {
        EmitPointTo(b, std::make_unique<point>(line, x, y, z), list, dir);
    });
}

void CLumoCLFCommand_HNC21T::EmitArcByRadius(int line, const FanucCodeClass_HNC21T& b, const point& s, double ex,
                                             double ey, double ez) {
    EmitArcByRadiusTo(line, b, s, ex, ey, ez, m_arPoints);
    m_nPointCount = int(m_arPoints.size());
}

void CLumoCLFCommand_HNC21T::SampleArcByCentre(std::vector<bHNC21TPoint>& outline, const FanucCodeClass_HNC21T& b,
                                               const point& s, double ex, double ey, double ez, double i, double k) {
    if (b.m_nMotionG != 2 && b.m_nMotionG != 3) return;
    StepArc(CentreArc(b, s, ex, ey, ez, i, k, 1),
            [&](double x, double, double z, int8_t) { outline.push_back({x, z}); });
}

void CLumoCLFCommand_HNC21T::SampleArcByRadius(std::vector<bHNC21TPoint>& outline, const FanucCodeClass_HNC21T& b,
                                               const point& s, double ex, double ey, double ez) {
    m_dArcRadius = b.m_dR;
    Arc a;
    if ((b.m_nMotionG != 2 && b.m_nMotionG != 3) || Coincide(s, ex, ez) || !RadiusArc(b, s, ex, ey, ez, 1, a)) return;
    StepArc(a, [&](double x, double, double z, int8_t) { outline.push_back({x, z}); });
}
