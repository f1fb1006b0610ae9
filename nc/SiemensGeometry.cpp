// Arc centres, arc ends, circles through three points, chamfers and roundings of the SINUMERIK
// translators.
#include "nc/SiemensGeometry.h"

#include <cmath>

namespace siemens {
namespace {

// Works out arcs and corner blends in the (u, v) coordinates of a working plane. The arc functions
// take plain coordinates, share no state and hand their results back through reference parameters,
// with a zero or false return for input they refuse. ChamferPoints and RoundingPoints start from
// 3D points instead: PlaneAxes picks the two axes, CornerOf projects the corner and evens out its
// legs, the Vec operators do the calculation, and InPlane puts the result back into 3D with the
// corner's own third coordinate.
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kTiny = 1e-6;
// Fifteen steps make the 16 points the header promises, both tangent points included.
constexpr int kFilletSteps = 15;
// The opening-angle routines convert degrees with this value of pi.
constexpr double kAngleUnit = 0.017453292222222222;

struct Vec {
    double u, v;
};
Vec operator-(Vec a, Vec b) { return {a.u - b.u, a.v - b.v}; }
Vec operator+(Vec a, Vec b) { return {a.u + b.u, a.v + b.v}; }
Vec operator*(double k, Vec a) { return {k * a.u, k * a.v}; }
double Length(Vec a) { return std::hypot(a.u, a.v); }
bool Finite(Vec a) { return std::isfinite(a.u) && std::isfinite(a.v); }

// The corner c between p0 -> c and c -> p2: the points on both legs at the same distance from
// c (the nearer leg end and its match on the other leg) and their distance.
struct Corner {
    Vec p0, c, p2, a, b;
    double d1, d2, d;
};
// With c at (0, 0), p0 at (3, 0) and p2 at (0, 4), the shorter leg gives m = 3, so a = (3, 0), b =
// (0, 3) and d = 4.243. Callers scale this isosceles triangle to the size they need.
Corner CornerOf(const Point3& p0, const Point3& c, const Point3& p2, int u, int v) {
    Corner k;
    k.p0 = {p0[size_t(u)], p0[size_t(v)]};
    k.c = {c[size_t(u)], c[size_t(v)]};
    k.p2 = {p2[size_t(u)], p2[size_t(v)]};
    k.d1 = Length(k.p0 - k.c);
    k.d2 = Length(k.p2 - k.c);
    const double m = std::fmin(k.d1, k.d2);
    // The leg that equals m is taken as it is, so a leg of length zero is never divided by.
    k.a = k.d1 <= m ? k.p0 : k.c + (m / k.d1) * (k.p0 - k.c);
    k.b = k.d2 <= m ? k.p2 : k.c + (m / k.d2) * (k.p2 - k.c);
    k.d = Length(k.a - k.b);
    return k;
}

Point3 InPlane(const Point3& base, Vec p, int u, int v) {
    Point3 out = base;
    out[size_t(u)] = p.u;
    out[size_t(v)] = p.v;
    return out;
}

}  // namespace

bool PlaneAxes(int plane, int& u, int& v) {
    switch (plane) {
    case 17: u = 0, v = 1; return true;
    case 18: u = 2, v = 0; return true;
    case 19: u = 1, v = 2; return true;
    default: return false;
    }
}

// Builds the centre to the left of the chord first, measures the arc it gives in the wanted
// direction, and mirrors it across the chord if that arc is on the wrong side of 180 degrees. From
// (0, 0) to (10, 0) with cr 10, k is 8.66 and the first centre (5, 8.66): direction 3 sweeps 60
// degrees and keeps it, direction 2 sweeps 300 and gets (5, -8.66).
bool CentreFromRadius(double cr, int direction, double su, double sv, double eu, double ev,
                                       double tolU, double tolV, double& cu, double& cv, bool strictChord) {
    const double mu = (su + eu) / 2, mv = (sv + ev) / 2;
    cu = mu;
    cv = mv;
    const double r = std::fabs(cr);
    if (std::fabs(su - eu) < tolU && std::fabs(sv - ev) < tolV) return false;
    const double chord = std::hypot(eu - su, ev - sv);
    if (strictChord ? r - 1e-6 < chord / 2 : chord / 2 > r) return false;
    // NaN passes the comparisons above, so it has to be caught here.
    if (!std::isfinite(chord) || !std::isfinite(r)) return false;
    // When the radius is just half the chord, rounding can push the difference below zero; fmax
    // keeps the root real.
    const double k = std::sqrt(std::fmax(0.0, cr * cr - chord * chord / 4));
    const double t = std::atan2(ev - sv, eu - su) + kHalfPi;
    double pu = mu + k * std::cos(t), pv = mv + k * std::sin(t);
    const double a0 = std::atan2(sv - pv, su - pu), a1 = std::atan2(ev - pv, eu - pu);
    double sweep;
    // atan2 jumps at 180 degrees, so a full turn is added where needed to make the sweep positive;
    // angles within 1e-6 count as a whole turn.
    if (direction == 2) sweep = (a0 <= a1 + 1e-6 ? a0 + kTwoPi : a0) - a1;
    else if (direction == 3) sweep = (a1 < a0 + 1e-6 ? a1 + kTwoPi : a1) - a0;
    else {
        // Without a direction there is no sweep to judge, so the centre left of the chord stands
        // and the sign of cr has no effect.
        cu = pu;
        cv = pv;
        return true;
    }
    // CR > 0 selects the arc of at most 180 degrees, CR < 0 the longer one.
    if ((sweep > kPi && cr > 0) || (sweep < kPi && cr < 0)) {
        pu = mu - k * std::cos(t);
        pv = mv - k * std::sin(t);
    }
    cu = pu;
    cv = pv;
    return true;
}

int ArcEndFromAngle(double su, double sv, double cu, double cv, double ar, int direction, double& eu,
                                     double& ev, double& radius) {
    // Written as a negated range so that NaN is refused too.
    if (!(ar >= 0 && ar <= kMaxOpeningAngle)) return 0;
    const double r = std::hypot(su - cu, sv - cv);
    const double a0 = std::atan2(sv - cv, su - cu);
    const double w = ar * 3.1415926 / 180;
    // Any direction but 2 turns counter-clockwise. The start (10, 0) about (0, 0) by 90 degrees
    // ends at (0, -10) for 2 and at (0, 10) for 3.
    const double a = direction == 2 ? a0 - w : a0 + w;
    eu = cu + r * std::cos(a);
    ev = cv + r * std::sin(a);
    radius = r;
    return 1;
}

int RadiusFromChordAndAngle(double su, double sv, double eu, double ev, double ar, double& radius) {
    if (!(ar >= kMinChordAngle && ar <= kMaxOpeningAngle)) return 0;
    // A chord is 2 r sin(ar / 2). Chord 10 gives 7.07 for 90 degrees and for 270 alike, since both
    // arcs lie on circles of one size.
    radius = std::hypot(eu - su, ev - sv) / std::fabs(std::sin(ar / 2 * kAngleUnit)) / 2;
    return 1;
}

int ArcCentreFromAngle(double su, double sv, double eu, double ev, double ar, int direction,
                                        double& cu, double& cv) {
    if (!(ar >= 0.001 && ar <= kMaxOpeningAngle)) return 0;
    double r = 0;
    if (!RadiusFromChordAndAngle(su, sv, eu, ev, ar, r)) return 0;
    if (direction != 2 && direction != 3) return 0;
    // The base angle of the triangle start, end, centre: 45 degrees for ar 90 and for 270. Turning
    // the chord's direction by it points from the start to the centre, so (0, 0) to (10, 0) with
    // 90 degrees and direction 3 gives (5, 5). Past 180 degrees the centre changes sides.
    const double b = (180 - (ar > 180 ? 360 - ar : ar)) / 2 * kAngleUnit;
    const double g = std::atan2(ev - sv, eu - su);
    double h;
    if (direction == 3) h = ar < 180 ? g + b : g - b;
    else h = ar < 180 ? g - b : g + b;
    cu = su + r * std::cos(h);
    cv = sv + r * std::sin(h);
    return 1;
}

int ArcDirectionOfThreePoints(double su, double sv, double eu, double ev, double mu, double mv) {
    // Compares the two halves of a cross product taken at m. From (-1, 0) through (0, 1) to (1, 0)
    // it is -1 < 1, clockwise; collinear points compare equal and yield 3.
    return (eu - mu) * (sv - mv) < (su - mu) * (ev - mv) ? 2 : 3;
}

int CircleThroughThreePoints(double su, double sv, double eu, double ev, double mu, double mv,
                                              double& cu, double& cv, double& radius) {
    // Twice the signed area of the triangle, so the limit below refuses very small triangles and
    // coinciding points as well as flat ones.
    const double det = su * (mv - ev) + eu * (sv - mv) + mu * (ev - sv);
    if (!(std::fabs(det) >= 0.001)) return 0;
    const double qs = su * su + sv * sv, qe = eu * eu + ev * ev, qm = mu * mu + mv * mv;
    cu = ((sv - mv) * qe + (mv - ev) * qs + (ev - sv) * qm) / det / 2;
    cv = (qe * (su - mu) + qs * (mu - eu) + qm * (eu - su)) / (-det) / 2;
    radius = std::hypot(su - cu, sv - cv);
    return ArcDirectionOfThreePoints(su, sv, eu, ev, mu, mv);
}

int ChamferPoints(const Point3& p0, const Point3& c, const Point3& p2, double length, int plane,
                                   Point3& a, Point3& b) {
    int u = 0, v = 0;
    if (!PlaneAxes(plane, u, v) || !(length >= kTiny)) return 0;
    const Corner k = CornerOf(p0, c, p2, u, v);
    // A chamfer longer than k.d would start beyond the shorter leg's end. The test also stops k.d
    // = 0 before the division below, as length is at least kTiny.
    if (k.d1 < length / 2 || k.d2 < length / 2 || length > k.d) return 0;
    const Vec pa = k.c + (length / k.d) * (k.a - k.c), pb = k.c + (length / k.d) * (k.b - k.c);
    // Legs too long for a double have no chamfer.
    if (!Finite(pa) || !Finite(pb)) return 0;
    a = InPlane(c, pa, u, v);
    b = InPlane(c, pb, u, v);
    return 1;
}

int RoundingPoints(const Point3& p0, const Point3& c, const Point3& p2, double radius, int plane,
                   std::vector<Point3>& out, RoundingMisfit* misfit) {
    int u = 0, v = 0;
    if (!PlaneAxes(plane, u, v) || !(radius >= kTiny)) return 0;
    const Corner k = CornerOf(p0, c, p2, u, v);
    if (k.d1 < 0.05 || k.d2 < 0.05 || Length(k.p0 - k.p2) < 0.05) return 0;
    const Vec a = k.p0 - k.c, b = k.p2 - k.c;
    const double cosine = (a.u * b.u + a.v * b.v) / (k.d1 * k.d2);
    // Corners narrower than about 8 degrees or wider than about 172 are refused here, without
    // filling misfit.
    if (!(cosine >= -0.99 && cosine <= 0.99)) return 0;
    const double h = std::acos(cosine) / 2;
    if (h < kTiny || std::fabs(h - kPi) < kTiny || std::tan(h) < kTiny || std::sin(h) < kTiny) return 0;
    // The tangent points lie radius / tan h from the corner: beyond the shorter leg's end no fillet
    // fits (k.d < chord says the same).
    const double chord = 2 * std::sin(h) * radius / std::tan(h);
    // At a right angle with legs of 10, radius 2 takes 2 of each leg and fits; radius 12 reports
    // needed 12 and shorterLeg 10.
    if (k.d < chord) {
        if (misfit) *misfit = {radius / std::tan(h), std::fmin(k.d1, k.d2)};
        return 0;
    }
    const double e = radius / std::sin(h);
    // The centre may lie at most 1000 from the corner, which at a right angle limits the radius to
    // about 707 however long the legs are.
    if (e > 1000 || e < kTiny) return 0;
    const Vec t1 = k.c + (chord / k.d) * (k.a - k.c), t2 = k.c + (chord / k.d) * (k.b - k.c);
    const Vec m = 0.5 * (t1 + t2);
    const double toMid = Length(m - k.c);
    if (toMid < kTiny) return 0;
    const Vec centre = k.c + (e / toMid) * (m - k.c);
    // The last refusal comes before the first push_back, so out is unchanged whenever 0 is
    // returned.
    if (!Finite(t1) || !Finite(t2) || !Finite(centre)) return 0;
    // The short way round from the first tangent point to the second.
    const Vec r1 = t1 - centre, r2 = t2 - centre;
    const double turn = r1.u * r2.v - r1.v * r2.u >= 0 ? 1.0 : -1.0;
    // The fillet turns through 180 degrees less the corner angle: 90 at a right angle, in steps of
    // 6.
    const double start = std::atan2(r1.v, r1.u), step = turn * (kPi - 2 * h) / kFilletSteps;
    out.push_back(InPlane(c, t1, u, v));
    for (int n = 1; n < kFilletSteps; ++n)
        out.push_back(InPlane(c, centre + radius * Vec{std::cos(start + n * step), std::sin(start + n * step)}, u, v));
    // The tangent point itself is stored, not one computed from the angle, so the fillet ends on
    // the leg without rounding drift.
    out.push_back(InPlane(c, t2, u, v));
    return 1;
}

}  // namespace siemens
