// Arc geometry: centres from CR and AR, end points from AR, circles through three points, and the
// chord points of an arc.
#include "nc/LumoCLFCommand.h"

#include <cmath>

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;
// An arc whose end lies this close to its start (mm) is a full circle.
constexpr double kClosedCircle = 1e-6;
// The opening-angle routines convert degrees with this value of pi.
constexpr double kAngleUnit = 0.017453292222222222;
}  // namespace

void CLumoCLFCommand::ArcChords(int direction, double su, double sv, double eu, double ev, double cu, double cv,
                                double radius, std::vector<std::pair<double, double>>& out) {
    out.clear();
    const double r = radius > 0 ? radius : std::hypot(eu - cu, ev - cv);
    m_dArcRadius = r;
    // Below half the tolerance no chord count exists (and R = 0 would divide by zero): one chord.
    m_dArcSweep = m_dArcStep = 0;
    if (!(r >= m_dChordTol / 2) || !std::isfinite(r) || !std::isfinite(cu) || !std::isfinite(cv)) {
        out.emplace_back(eu, ev);
        return;
    }
    double step = std::acos((r - m_dChordTol) / r);
    double a0 = std::atan2(sv - cv, su - cu);
    double a1 = std::atan2(ev - cv, eu - cu);
    double sweep;
    double sign;
    // A turn is added where the angles wrap, and for a full circle, whose end is its start; a short
    // arc stays short however small its sweep.
    const bool closed = std::hypot(eu - su, ev - sv) <= kClosedCircle;
    if (direction == 2) {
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
    if (!(step > 0) || sweep / step > kMaxArcChords) step = m_dArcStep = sweep / kMaxArcChords;
    // An arc of no sweep (its end on the start's ray from the centre) has its mid point only.
    const int n = sweep > 0 ? int(std::floor(sweep / step)) : 0;
    out.reserve(size_t(n) + 1);
    for (int i = 1; i <= n; ++i) {
        double a = a0 + sign * i * step;
        out.emplace_back(cu + r * std::cos(a), cv + r * std::sin(a));
    }
    if (n == 0) {
        double a = a0 + sign * sweep / 2;
        out.emplace_back(cu + r * std::cos(a), cv + r * std::sin(a));
    }
    out.emplace_back(eu, ev);
}

bool CLumoCLFCommand::CentreFromRadius(double cr, int direction, double su, double sv, double eu, double ev,
                                       double tolU, double tolV, double& cu, double& cv, bool strictChord) {
    const double mu = (su + eu) / 2, mv = (sv + ev) / 2;
    cu = mu;
    cv = mv;
    const double r = std::fabs(cr);
    m_dArcRadius = r;
    if (std::fabs(su - eu) < tolU && std::fabs(sv - ev) < tolV) return false;
    const double chord = std::hypot(eu - su, ev - sv);
    if (strictChord ? r - 1e-6 < chord / 2 : chord / 2 > r) return false;
    if (!std::isfinite(chord) || !std::isfinite(r)) return false;
    const double k = std::sqrt(std::fmax(0.0, cr * cr - chord * chord / 4));
    const double t = std::atan2(ev - sv, eu - su) + kHalfPi;
    double pu = mu + k * std::cos(t), pv = mv + k * std::sin(t);
    const double a0 = std::atan2(sv - pv, su - pu), a1 = std::atan2(ev - pv, eu - pu);
    double sweep;
    if (direction == 2) sweep = (a0 <= a1 + 1e-6 ? a0 + kTwoPi : a0) - a1;
    else if (direction == 3) sweep = (a1 < a0 + 1e-6 ? a1 + kTwoPi : a1) - a0;
    else {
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

void CLumoCLFCommand::CentreFromRadiusXY(const SiemensCodeClass& b, const Point3& s, double& cx, double& cy) {
    CentreFromRadius(b.m_dRadius, b.m_nMotion, s[0], s[1], b.m_dTarget[0], b.m_dTarget[1], 0.00001, 1e-7, cx, cy, false);
}

void CLumoCLFCommand::CentreFromRadiusZX(const SiemensCodeClass& b, const Point3& s, double& cz, double& cx) {
    CentreFromRadius(b.m_dRadius, b.m_nMotion, s[2], s[0], b.m_dTarget[2], b.m_dTarget[0], 0.00001, 1e-6, cz, cx, false);
}

void CLumoCLFCommand::CentreFromRadiusYZ(const SiemensCodeClass& b, const Point3& s, double& cy, double& cz) {
    CentreFromRadius(b.m_dRadius, b.m_nMotion, s[1], s[2], b.m_dTarget[1], b.m_dTarget[2], 1e-6, 0.00001, cy, cz, false);
}

int CLumoCLFCommand::ArcEndFromAngle(double su, double sv, double cu, double cv, double ar, int direction, double& eu,
                                     double& ev, double& radius) {
    if (!(ar >= 0 && ar <= 359.999)) return 0;
    const double r = std::hypot(su - cu, sv - cv);
    const double a0 = std::atan2(sv - cv, su - cu);
    const double w = ar * 3.1415926 / 180;
    const double a = direction == 2 ? a0 - w : a0 + w;
    eu = cu + r * std::cos(a);
    ev = cv + r * std::sin(a);
    radius = r;
    return 1;
}

int CLumoCLFCommand::RadiusFromChordAndAngle(double su, double sv, double eu, double ev, double ar, double& radius) {
    if (!(ar >= 0.1 && ar <= 359.999)) return 0;
    radius = std::hypot(eu - su, ev - sv) / std::fabs(std::sin(ar / 2 * kAngleUnit)) / 2;
    return 1;
}

int CLumoCLFCommand::ArcCentreFromAngle(double su, double sv, double eu, double ev, double ar, int direction,
                                        double& cu, double& cv) {
    if (!(ar >= 0.001 && ar <= 359.999)) return 0;
    double r = 0;
    if (!RadiusFromChordAndAngle(su, sv, eu, ev, ar, r)) return 0;
    if (direction != 2 && direction != 3) return 0;
    const double b = (180 - (ar > 180 ? 360 - ar : ar)) / 2 * kAngleUnit;
    const double g = std::atan2(ev - sv, eu - su);
    double h;
    if (direction == 3) h = ar < 180 ? g + b : g - b;
    else h = ar < 180 ? g - b : g + b;
    cu = su + r * std::cos(h);
    cv = sv + r * std::sin(h);
    return 1;
}

int CLumoCLFCommand::ArcDirectionOfThreePoints(double su, double sv, double eu, double ev, double mu, double mv) {
    return (eu - mu) * (sv - mv) < (su - mu) * (ev - mv) ? 2 : 3;
}

int CLumoCLFCommand::CircleThroughThreePoints(double su, double sv, double eu, double ev, double mu, double mv,
                                              double& cu, double& cv, double& radius) {
    const double det = su * (mv - ev) + eu * (sv - mv) + mu * (ev - sv);
    if (!(std::fabs(det) >= 0.001)) return 0;
    const double qs = su * su + sv * sv, qe = eu * eu + ev * ev, qm = mu * mu + mv * mv;
    cu = ((sv - mv) * qe + (mv - ev) * qs + (ev - sv) * qm) / det / 2;
    cv = (qe * (su - mu) + qs * (mu - eu) + qm * (eu - su)) / (-det) / 2;
    radius = std::hypot(su - cu, sv - cv);
    return ArcDirectionOfThreePoints(su, sv, eu, ev, mu, mv);
}

namespace {
// Appends the chord points (u, v) to an array of points, the third axis at its given value.
void AppendPlanePoints(const std::vector<std::pair<double, double>>& uv, int u, int v, int w, double third,
                       std::vector<CLumoCLFCommand::Point3>& out) {
    for (const auto& [pu, pv] : uv) {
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
    if (!CentreFromRadius(cr, direction, s[0], s[1], xe, ye, 0.00001, 1e-7, cu, cv, true)) return;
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
