// Arc geometry: centres from CR and AR, end points from AR, circles through three points, and the
// chord points of an arc.
#include "nc/LumoCLFCommand.h"
#include "nc/SiemensGeometry.h"

#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307179586;
// An arc whose end lies this close to its start (mm) is a full circle.
constexpr double kClosedCircle = 1e-6;
}  // namespace

// Fills out with points after the start, which is left out, up to and including the end. Direction
// 2 turns clockwise in the (u, v) plane, and any other value turns counterclockwise. A radius of
// zero or less means none was given. The radius, sweep and step used stay in members after the
// call.
void CLumoCLFCommand::ArcChords(int direction, double su, double sv, double eu, double ev, double cu, double cv,
                                double radius, std::vector<std::pair<double, double>>& out) {
    out.clear();
    // Measured from the end point rather than the start, so the computed points run into the given
    // end.
    const double r = radius > 0 ? radius : std::hypot(eu - cu, ev - cv);
    m_dArcRadius = r;
    // Below half the tolerance no chord count exists (and R = 0 would divide by zero): one chord.
    m_dArcSweep = m_dArcStep = 0;
    // The first test is negated so that a NaN radius also lands here.
    if (!(r >= m_dChordTol / 2) || !std::isfinite(r) || !std::isfinite(cu) || !std::isfinite(cv)) {
        out.emplace_back(eu, ev);
        return;
    }
    // The guard above keeps the argument at -1 or more. With r = 10 and a tolerance of 0.01, the
    // step is acos(0.999) = 0.0447 rad, so a quarter turn of 1.5708 gives 35 points plus the end.
    double step = std::acos((r - m_dChordTol) / r);
    double a0 = std::atan2(sv - cv, su - cu);
    double a1 = std::atan2(ev - cv, eu - cu);
    double sweep;
    double sign;
    // A turn is added where the angles wrap, and for a full circle, whose end is its start; a short
    // arc stays short however small its sweep.
    const bool closed = std::hypot(eu - su, ev - sv) <= kClosedCircle;
    if (direction == 2) {
        // Clockwise angles must fall from a0 to a1. From -1.571 to 1.571, a0 becomes 4.712 and the
        // sweep is 3.142. For a closed circle the two angles may differ by rounding, hence the
        // margin.
        if (closed ? a0 <= a1 + 0.0001 : a0 < a1) a0 += kTwoPi;
        sweep = a0 - a1;
        sign = -1;
    } else {
        if (closed ? a1 <= a0 + 1e-6 : a1 < a0) a1 += kTwoPi;
        sweep = a1 - a0;
        sign = 1;
    }
    m_dArcSweep = sweep;
    m_dArcStep = step;
    // A tolerance tiny against the radius rounds the step to 0; testing that first avoids the
    // division. The count is capped by widening the step, and the member then holds the widened
    // one.
    if (!(step > 0) || sweep / step > kMaxArcChords) step = m_dArcStep = sweep / kMaxArcChords;
    // An arc of no sweep (its end on the start's ray from the centre) has its mid point only.
    const int n = sweep > 0 ? int(std::floor(sweep / step)) : 0;
    out.reserve(size_t(n) + 1);
    for (int i = 1; i <= n; ++i) {
        // Multiplying by i instead of adding up steps keeps rounding errors from accumulating
        // along the arc.
        double a = a0 + sign * i * step;
        out.emplace_back(cu + r * std::cos(a), cv + r * std::sin(a));
    }
    // Also reached when the sweep is shorter than one step, so even a short arc yields a point
    // between start and end.
    if (n == 0) {
        double a = a0 + sign * sweep / 2;
        out.emplace_back(cu + r * std::cos(a), cv + r * std::sin(a));
    }
    // The end goes in as given, not computed from the angle, so the arc finishes exactly there.
    out.emplace_back(eu, ev);
}

bool CLumoCLFCommand::CentreFromRadius(double cr, int direction, double su, double sv, double eu, double ev,
                                       double tolU, double tolV, double& cu, double& cv, bool strictChord) {
    // Set before the centre is sought, so it changes even when none is found. The signed cr is
    // what goes on to the search.
    m_dArcRadius = std::fabs(cr);
    return siemens::CentreFromRadius(cr, direction, su, sv, eu, ev, tolU, tolV, cu, cv, strictChord);
}

void CLumoCLFCommand::CentreFromRadiusXY(const SiemensCodeClass& b, const Point3& s, double& cx, double& cy) {
    CentreFromRadius(b.m_dRadius, b.m_nMotion, s[0], s[1], b.m_dTarget[0], b.m_dTarget[1], 0.00001, 1e-7, cx, cy, false);
}

// Z is the first axis and X the second, in arguments and results alike. Swapping them would mirror
// the plane and reverse the turning sense.
void CLumoCLFCommand::CentreFromRadiusZX(const SiemensCodeClass& b, const Point3& s, double& cz, double& cx) {
    CentreFromRadius(b.m_dRadius, b.m_nMotion, s[2], s[0], b.m_dTarget[2], b.m_dTarget[0], 0.00001, 1e-6, cz, cx, false);
}

void CLumoCLFCommand::CentreFromRadiusYZ(const SiemensCodeClass& b, const Point3& s, double& cy, double& cz) {
    CentreFromRadius(b.m_dRadius, b.m_nMotion, s[1], s[2], b.m_dTarget[1], b.m_dTarget[2], 1e-6, 0.00001, cy, cz, false);
}

// Unlike CentreFromRadius, this leaves m_dArcRadius alone; the radius comes back only through the
// reference.
int CLumoCLFCommand::ArcEndFromAngle(double su, double sv, double cu, double cv, double ar, int direction, double& eu,
                                     double& ev, double& radius) {
    return siemens::ArcEndFromAngle(su, sv, cu, cv, ar, direction, eu, ev, radius);
}

int CLumoCLFCommand::RadiusFromChordAndAngle(double su, double sv, double eu, double ev, double ar, double& radius) {
    return siemens::RadiusFromChordAndAngle(su, sv, eu, ev, ar, radius);
}

int CLumoCLFCommand::ArcCentreFromAngle(double su, double sv, double eu, double ev, double ar, int direction,
                                        double& cu, double& cv) {
    return siemens::ArcCentreFromAngle(su, sv, eu, ev, ar, direction, cu, cv);
}

int CLumoCLFCommand::ArcDirectionOfThreePoints(double su, double sv, double eu, double ev, double mu, double mv) {
    return siemens::ArcDirectionOfThreePoints(su, sv, eu, ev, mu, mv);
}

// The third point follows the end in the argument list, although the circle passes through all
// three.
int CLumoCLFCommand::CircleThroughThreePoints(double su, double sv, double eu, double ev, double mu, double mv,
                                              double& cu, double& cv, double& radius) {
    return siemens::CircleThroughThreePoints(su, sv, eu, ev, mu, mv, cu, cv, radius);
}

namespace {
// Appends the chord points (u, v) to an array of points, the third axis at its given value.
void AppendPlanePoints(const std::vector<std::pair<double, double>>& uv, int u, int v, int w, double third,
                       std::vector<CLumoCLFCommand::Point3>& out) {
    for (const auto& [pu, pv] : uv) {
        // u, v and w must be 0, 1 and 2 in some order, or a coordinate would stay zero.
        CLumoCLFCommand::Point3 p{};
        p[size_t(u)] = pu;
        p[size_t(v)] = pv;
        p[size_t(w)] = third;
        out.push_back(p);
    }
}
}  // namespace

void CLumoCLFCommand::ArcPointListXY(int direction, const Point3& s, double xe, double ye, double z, double i, double j,
                                     std::vector<Point3>& out) {
    // i and j are offsets from the start: from (10, 0) with i = -10 and j = 0 the centre is (0,
    // 0). The 0 radius makes ArcChords measure it. m_scratch is overwritten by every arc, so its
    // points are copied out at once.
    ArcChords(direction, s[0], s[1], xe, ye, s[0] + i, s[1] + j, 0, m_scratch);
    AppendPlanePoints(m_scratch, 0, 1, 2, z, out);
}

void CLumoCLFCommand::ArcPointListZX(int direction, const Point3& s, double xe, double y, double ze, double k, double i,
                                     std::vector<Point3>& out) {
    ArcChords(direction, s[2], s[0], ze, xe, s[2] + k, s[0] + i, 0, m_scratch);
    AppendPlanePoints(m_scratch, 2, 0, 1, y, out);
}

void CLumoCLFCommand::ArcPointListYZ(int direction, const Point3& s, double x, double ye, double ze, double j, double k,
                                     std::vector<Point3>& out) {
    ArcChords(direction, s[1], s[2], ye, ze, s[1] + j, s[2] + k, 0, m_scratch);
    AppendPlanePoints(m_scratch, 1, 2, 0, x, out);
}

void CLumoCLFCommand::RadiusArcPointListXY(double cr, int direction, const Point3& s, double xe, double ye, double z,
                                           std::vector<Point3>& out) {
    double cu = 0, cv = 0;
    // Without a centre nothing is appended, and the sweep and step members still describe the arc
    // before.
    if (!CentreFromRadius(cr, direction, s[0], s[1], xe, ye, 0.00001, 1e-7, cu, cv, true)) return;
    // The absolute value is needed because ArcChords would take a negative radius as not given.
    ArcChords(direction, s[0], s[1], xe, ye, cu, cv, std::fabs(cr), m_scratch);
    AppendPlanePoints(m_scratch, 0, 1, 2, z, out);
}

void CLumoCLFCommand::RadiusArcPointListZX(double cr, int direction, const Point3& s, double xe, double y, double ze,
                                           std::vector<Point3>& out) {
    double cu = 0, cv = 0;
    if (!CentreFromRadius(cr, direction, s[2], s[0], ze, xe, 1e-6, 0.00001, cu, cv, true)) return;
    ArcChords(direction, s[2], s[0], ze, xe, cu, cv, std::fabs(cr), m_scratch);
    AppendPlanePoints(m_scratch, 2, 0, 1, y, out);
}

void CLumoCLFCommand::RadiusArcPointListYZ(double cr, int direction, const Point3& s, double x, double ye, double ze,
                                           std::vector<Point3>& out) {
    double cu = 0, cv = 0;
    if (!CentreFromRadius(cr, direction, s[1], s[2], ye, ze, 1e-6, 0.00001, cu, cv, true)) return;
    ArcChords(direction, s[1], s[2], ye, ze, cu, cv, std::fabs(cr), m_scratch);
    AppendPlanePoints(m_scratch, 1, 2, 0, x, out);
}
