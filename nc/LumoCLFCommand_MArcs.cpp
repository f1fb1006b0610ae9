// Arc interpolation of the FANUC-M executor: one G02/G03 block into chord points, by its centre
// offsets or by its radius, in the planes G17 (X, Y), G18 (Z, X) and G19 (Y, Z).
#include "nc/LumoCLFCommand_M.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
// Start and end closer than this make a full circle.
constexpr double kSamePoint = 1e-6;

}  // namespace

void CLumoCLFCommand_M::AppendArc(int line, const FanucCodeClass_M& b, const Point3& s, const Point3& e, PlaneAxes p,
                                  double ch, double cv, double r, bool helix, PointList& list) {
    const size_t h = size_t(p.h), v = size_t(p.v), n = size_t(p.n);
    // The points of one arc share the block's words: the first takes them, the others copy it.
    point chord(line, 0.0, 0.0, 0.0);
    bool worded = false;
    auto append = [&](double ph, double pv, double pn) {
        Point3 at{};
        at[h] = ph;
        at[v] = pv;
        at[n] = pn;
        if (!worded) {
            point pt(line, at[0], at[1], at[2]);
            pt.m_nArcDir = int8_t(b.m_motionG == 2 ? -1 : 1);
            const size_t before = list.size();
            AppendPoint(b, pt, list);
            if (list.size() > before) chord = pt, worded = true;
            return;
        }
        if (list.size() >= kMaxPathPoints) {
            RefuseLongPath(list.size() + 1);
            return;
        }
        chord.m_dX = at[0];
        chord.m_dY = at[1];
        chord.m_dZ = at[2];
        // Only the position changes from the point before.
        PlacePoint(b, chord, &list.back());
        list.AppendPosition(chord.m_dX, chord.m_dY, chord.m_dZ);
        if (&list == &m_aPoints) ++m_nPointCount;
    };
    const bool clockwise = b.m_motionG == 2;
    // An arc smaller than the chord tolerance is its chord.
    if (!(r >= m_dChordTol / 2) || !std::isfinite(r) || !std::isfinite(ch) || !std::isfinite(cv)) {
        append(e[h], e[v], e[n]);
        return;
    }
    // acos((r - t) / r), in the form that stays above 0 for a radius far above the tolerance.
    double step = 2 * std::asin(std::sqrt(m_dChordTol / (2 * r)));
    const double a0 = std::atan2(s[v] - cv, s[h] - ch);
    const double a1 = std::atan2(e[v] - cv, e[h] - ch);
    // A turn is added for an end behind the start; a full one only where start and end coincide
    // (an arc of a few microradians stays that small).
    double sweep = clockwise ? a0 - a1 : a1 - a0;
    if (sweep < 0) sweep += kTwoPi;
    if (sweep < kPi && std::hypot(e[h] - s[h], e[v] - s[v]) < kSamePoint) sweep += kTwoPi;
    if (!(sweep / step <= kMaxArcChords)) step = sweep / kMaxArcChords;
    const int k = int(sweep / step);
    const double direction = clockwise ? -1.0 : 1.0;
    for (int i = 1; i <= k; ++i) {
        const double angle = a0 + direction * i * step;
        const double normal = helix ? s[n] + (e[n] - s[n]) * i / k : e[n];
        append(ch + r * std::cos(angle), cv + r * std::sin(angle), normal);
    }
    if (k == 0) {
        const double angle = a0 + direction * sweep / 2;
        append(ch + r * std::cos(angle), cv + r * std::sin(angle), e[n]);
    }
    append(e[h], e[v], e[n]);
}

void CLumoCLFCommand_M::ArcByCentre(int line, const FanucCodeClass_M& b, const Point3& s, const Point3& e,
                                    PlaneAxes p, double first, double second, PointList& list) {
    if (b.m_motionG != 2 && b.m_motionG != 3) return;
    const double ch = s[size_t(p.h)] + first, cv = s[size_t(p.v)] + second;
    const double r = std::hypot(e[size_t(p.h)] - ch, e[size_t(p.v)] - cv);
    m_dArcRadius = r;
    AppendArc(line, b, s, e, p, ch, cv, r, true, list);
}

void CLumoCLFCommand_M::ArcByRadius(int line, const FanucCodeClass_M& b, const Point3& s, const Point3& e,
                                    PlaneAxes p, double tolH, double tolV, PointList& list) {
    const double r = std::fabs(b.m_r);
    m_dArcRadius = r;
    const double sh = s[size_t(p.h)], sv = s[size_t(p.v)], eh = e[size_t(p.h)], ev = e[size_t(p.v)];
    if (std::fabs(eh - sh) < tolH && std::fabs(ev - sv) < tolV) return;
    const double c = std::hypot(eh - sh, ev - sv);
    if (!(c / 2 <= r)) return;
    if (b.m_motionG != 2 && b.m_motionG != 3) return;
    const double d = std::sqrt(r * r - (c / 2) * (c / 2));
    const double o = std::atan2(ev - sv, eh - sh) + kPi / 2;
    const double mh = (sh + eh) / 2, mv = (sv + ev) / 2;
    double ch = mh + d * std::cos(o), cv = mv + d * std::sin(o);
    const double a0 = std::atan2(sv - cv, sh - ch), a1 = std::atan2(ev - cv, eh - ch);
    double sweep = b.m_motionG == 2 ? a0 - a1 : a1 - a0;
    if (sweep < 0) sweep += kTwoPi;
    // A positive R takes the arc of at most half a turn, a negative one the longer arc.
    if ((sweep > kPi && b.m_r > 0) || (sweep < kPi && b.m_r < 0)) {
        ch = mh - d * std::cos(o);
        cv = mv - d * std::sin(o);
    }
    AppendArc(line, b, s, e, p, ch, cv, r, false, list);
}

void CLumoCLFCommand_M::ArcByCentreXY(int line, const FanucCodeClass_M& b, const Point3& s, double x, double y, double z,
                                      double i, double j) {
    ArcByCentre(line, b, s, {x, y, z}, AxesOf(17), i, j, m_aPoints);
}

void CLumoCLFCommand_M::ArcByCentreZX(int line, const FanucCodeClass_M& b, const Point3& s, double x, double y, double z,
                                      double k, double i) {
    ArcByCentre(line, b, s, {x, y, z}, AxesOf(18), k, i, m_aPoints);
}

void CLumoCLFCommand_M::ArcByCentreYZ(int line, const FanucCodeClass_M& b, const Point3& s, double x, double y, double z,
                                      double j, double k) {
    ArcByCentre(line, b, s, {x, y, z}, AxesOf(19), j, k, m_aPoints);
}

void CLumoCLFCommand_M::ArcByCentreXYCopy(int line, const FanucCodeClass_M& b, const Point3& s, double x, double y,
                                          double z, double i, double j, PointList& list) {
    ArcByCentre(line, b, s, {x, y, z}, AxesOf(17), i, j, list);
}

void CLumoCLFCommand_M::ArcByCentreZXCopy(int line, const FanucCodeClass_M& b, const Point3& s, double x, double y,
                                          double z, double k, double i, PointList& list) {
    ArcByCentre(line, b, s, {x, y, z}, AxesOf(18), k, i, list);
}

void CLumoCLFCommand_M::ArcByCentreYZCopy(int line, const FanucCodeClass_M& b, const Point3& s, double x, double y,
                                          double z, double j, double k, PointList& list) {
    ArcByCentre(line, b, s, {x, y, z}, AxesOf(19), j, k, list);
}

// Start and end coincide within 0.00001 on the first compared axis and 0.000001 on the second:
// X then Y (G17), X then Z (G18), Z then Y (G19).
void CLumoCLFCommand_M::ArcByRadiusXY(int line, const FanucCodeClass_M& b, const Point3& s, double x, double y,
                                      double z) {
    ArcByRadius(line, b, s, {x, y, z}, AxesOf(17), 0.00001, 0.000001, m_aPoints);
}

void CLumoCLFCommand_M::ArcByRadiusZX(int line, const FanucCodeClass_M& b, const Point3& s, double x, double y,
                                      double z) {
    ArcByRadius(line, b, s, {x, y, z}, AxesOf(18), 0.000001, 0.00001, m_aPoints);
}

void CLumoCLFCommand_M::ArcByRadiusYZ(int line, const FanucCodeClass_M& b, const Point3& s, double x, double y,
                                      double z) {
    ArcByRadius(line, b, s, {x, y, z}, AxesOf(19), 0.000001, 0.00001, m_aPoints);
}

void CLumoCLFCommand_M::ArcByRadiusXYCopy(int line, const FanucCodeClass_M& b, const Point3& s, double x, double y,
                                          double z, PointList& list) {
    ArcByRadius(line, b, s, {x, y, z}, AxesOf(17), 0.00001, 0.000001, list);
}

void CLumoCLFCommand_M::ArcByRadiusZXCopy(int line, const FanucCodeClass_M& b, const Point3& s, double x, double y,
                                          double z, PointList& list) {
    ArcByRadius(line, b, s, {x, y, z}, AxesOf(18), 0.000001, 0.00001, list);
}

void CLumoCLFCommand_M::ArcByRadiusYZCopy(int line, const FanucCodeClass_M& b, const Point3& s, double x, double y,
                                          double z, PointList& list) {
    ArcByRadius(line, b, s, {x, y, z}, AxesOf(19), 0.000001, 0.00001, list);
}
