/*
 * Offsets the elements of a tool path sideways by the tool radius and works out how two neighbours
 * join at their corner. JoinElements shifts both elements with OffsetElement, intersects the
 * shifted pair through IntersectElements, and settles on an extended crossing, an inserted corner
 * arc or a refusal when they miss. The free functions in cutcomp do the geometry on bare lines and
 * arcs and keep no state. The member methods share the side and the radius, so SetSideAndRadius
 * comes before the offsetting calls; after Init the radius is 0 and nothing moves.
 */
#include "nc/CutCompElement.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kTol = 1e-6;
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kJoinGap2 = 0.0001;  // squared: offset ends closer than 0.01 already meet

bool Near(double ax, double ay, double bx, double by) { return std::hypot(bx - ax, by - ay) < kTol; }

// Maps the -pi to pi range of atan2 onto 0 to 2 pi, so -pi/2 becomes 3 pi/2. The difference of two
// such angles then needs at most one added turn.
double Positive(double angle) { return angle < 0 ? angle + kTwoPi : angle; }

// w takes the point's z here because At overwrites z afterwards, and the height of the corner has
// to survive that.
CutCompResult Copy(const CutCompPoint& p) {
    CutCompResult r;
    static_cast<CutCompPoint&>(r) = p;
    r.w = p.z;
    return r;
}

// (kind of p1, x, y, z, centre of p1, w = z of p1).
CutCompResult At(const CutCompPoint& p1, double x, double y, double z) {
    CutCompResult r = Copy(p1);
    r.x = x;
    r.y = y;
    r.z = z;
    return r;
}

// (b, -a) is the direction from the first end to the second, and both scale with the length of the
// segment, so they are not unit values. From (0,0) to (10,0) gives a = 0, b = 10, c = 0.
void LineCoefficients(const CutCompLine& l, double& a, double& b, double& c) {
    a = l.y1 - l.y2;
    b = l.x2 - l.x1;
    c = -(a * l.x1) - b * l.y1;
}

// The two candidates of a line or circle against a circle, checked and ordered by their keys.
template <typename OnFirst, typename Key>
int PickCandidates(int found, double& x1, double& y1, double& x2, double& y2, OnFirst onBoth, Key key) {
    // A negative count passes through unchanged, so "no crossing" stays distinct from 0, which
    // means that crossings exist but none lies on both elements.
    if (found < 0) return -1;
    if (found == 1) return onBoth(x1, y1) ? 1 : 0;
    // Ordering comes before the validity test, so that of two valid points the one with the
    // smaller key is first; JoinElements uses only that one.
    if (key(x2, y2) < key(x1, y1)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const bool first = onBoth(x1, y1), second = onBoth(x2, y2);
    if (first && second) return 2;
    if (first) return 1;
    // Only the farther candidate is valid. It moves into the first slot, where callers look when
    // the result is 1.
    if (second) {
        x1 = x2;
        y1 = y2;
        return 1;
    }
    return 0;
}

}  // namespace

namespace cutcomp {

// Near the vertical the angle snaps to exactly a quarter turn, so rounding noise in dx does not
// tilt it. A zero vector gives -pi/2, because dy is not above 0.
double SafeAtan2(double dy, double dx) {
    if (std::fabs(dx) < kTol) return dy > 0 ? kHalfPi : -kHalfPi;
    return std::atan2(dy, dx);
}

int IsPointOnSegment(const CutCompLine& l, double px, double py) {
    if (Near(px, py, l.x1, l.y1) || Near(px, py, l.x2, l.y2)) return 1;
    // Only the axis on which the segment is longer is tested, since the other may have no extent
    // to compare with. The product is negative between the ends: for (0,0) to (10,2), x = 4 gives
    // 4 * -6 = -24, inside, and x = 12 gives 12 * 2 = 24, outside.
    const double product = std::fabs(l.y2 - l.y1) < std::fabs(l.x2 - l.x1) ? (px - l.x1) * (px - l.x2)
                                                                           : (py - l.y1) * (py - l.y2);
    return product > 0 ? -1 : 1;
}

int IsPointOnBothSegments(const CutCompLine& a, const CutCompLine& b, double px, double py) {
    return IsPointOnSegment(a, px, py) > 0 && IsPointOnSegment(b, px, py) > 0 ? 1 : -1;
}

int SolveLinearPair(double a1, double b1, double c1, double a2, double b2, double c2, double& x, double& y) {
    x = y = 0.0;
    // Cramer's rule. The determinant is not normalised, so it depends on the size of the
    // coefficients as well as on the angle between the lines.
    const double det = a1 * b2 - b1 * a2;
    if (std::fabs(det) < kTol) return -1;
    x = (b1 * c2 - b2 * c1) / det;
    y = (a2 * c1 - a1 * c2) / det;
    return 1;
}

int IntersectLineLine(const CutCompLine& l1, const CutCompLine& l2, double& x, double& y) {
    // A shared end is answered before the solve, so segments that start together count as crossing
    // there even when they are parallel and the determinant is 0.
    if (Near(l2.x1, l2.y1, l1.x1, l1.y1)) {
        x = l2.x1;
        y = l2.y1;
        return 1;
    }
    if (Near(l2.x2, l2.y2, l1.x1, l1.y1)) {
        x = l2.x2;
        y = l2.y2;
        return 1;
    }
    double a1, b1, c1, a2, b2, c2;
    LineCoefficients(l1, a1, b1, c1);
    LineCoefficients(l2, a2, b2, c2);
    if (SolveLinearPair(a1, b1, c1, a2, b2, c2, x, y) < 0) return -1;
    return IsPointOnBothSegments(l1, l2, x, y) > 0 ? 1 : 0;
}

int IsPointOnArc(const CutCompArc& arc, double px, double py) {
    // A clockwise arc is read backwards from its end to its start, so the rest handles a
    // counter-clockwise sweep only.
    const bool reverse = arc.direction <= 0;
    const double fx = reverse ? arc.ex : arc.sx, fy = reverse ? arc.ey : arc.sy;
    const double tx = reverse ? arc.sx : arc.ex, ty = reverse ? arc.sy : arc.ey;
    if (Near(px, py, fx, fy) || Near(px, py, tx, ty)) return 1;
    const double aF = SafeAtan2(fy - arc.cy, fx - arc.cx);
    double aT = SafeAtan2(ty - arc.cy, tx - arc.cx);
    double aP = SafeAtan2(py - arc.cy, px - arc.cx);
    // Equal angles mean a full circle, which needs a whole turn instead of an empty range.
    if (std::fabs(aT - aF) < kTol) aT += kTwoPi;
    // From 170 to -170 degrees the end becomes 190. A point at -175 becomes 185 and lies inside;
    // one at 0 becomes 360 and does not.
    if (aT < aF) aT += kTwoPi;
    if (aP < aF) aP += kTwoPi;
    return aF <= aP && aP <= aT ? 1 : -1;
}

int IntersectLineCircle(double a, double b, double c, const CutCompArc& arc, double& x1, double& y1, double& x2,
                        double& y2) {
    x1 = y1 = x2 = y2 = 0.0;
    double fx, fy;
    // The second equation is the perpendicular through the centre, so the solution is the foot of
    // the centre on the line. It fails when a and b are both close to 0, a line without direction.
    if (SolveLinearPair(a, b, c, b, -a, -b * arc.cx + a * arc.cy, fx, fy) < 0) return -1;
    const double e = std::hypot(fx - arc.cx, fy - arc.cy);
    // The tangent and the apart case both return, which leaves e below r, so the square root
    // further down gets no negative number.
    if (std::fabs(e - arc.r) <= kTol) {
        x1 = x2 = fx;
        y1 = y2 = fy;
        return 1;
    }
    if (e - arc.r > kTol) return -1;
    // Half the chord by Pythagoras: r = 5 and e = 3 give h = 4. The two points lie h to either
    // side of the foot, along (b, -a) divided by its length n.
    const double h = std::sqrt(arc.r * arc.r - e * e), n = std::hypot(a, b);
    x1 = fx + b * h / n;
    y1 = fy - a * h / n;
    x2 = fx - b * h / n;
    y2 = fy + a * h / n;
    return 2;
}

double ArcLengthToEnd(int direction, double ex, double ey, double cx, double cy, double qx, double qy) {
    const double aE = Positive(SafeAtan2(ey - cy, ex - cx)), aQ = Positive(SafeAtan2(qy - cy, qx - cx));
    const double r = std::hypot(ex - cx, ey - cy);
    // The angle still to travel falls clockwise and rises counter-clockwise. Counter-clockwise
    // with the end at 90 degrees and q at 270, -180 becomes 180, and r = 10 gives a length of
    // about 31.4.
    double sweep = direction <= 0 ? aQ - aE : aE - aQ;
    if (sweep < 0) sweep += kTwoPi;
    return sweep * r;
}

int IntersectLineArc(const CutCompLine& line, const CutCompArc& arc, bool byArc, double& x1, double& y1, double& x2,
                     double& y2) {
    double a, b, c;
    LineCoefficients(line, a, b, c);
    const int found = IntersectLineCircle(a, b, c, arc, x1, y1, x2, y2);
    auto onBoth = [&](double x, double y) { return IsPointOnSegment(line, x, y) > 0 && IsPointOnArc(arc, x, y) > 0; };
    auto key = [&](double x, double y) {
        // byArc says that the arc is the first element. Either key measures what is left up to the
        // end of the first element, so the preferred crossing cuts off the least of it.
        return byArc ? ArcLengthToEnd(arc.direction, arc.ex, arc.ey, arc.cx, arc.cy, x, y)
                     : std::hypot(x - line.x2, y - line.y2);
    };
    return PickCandidates(found, x1, y1, x2, y2, onBoth, key);
}

int IntersectArcArc(const CutCompArc& a1, const CutCompArc& a2, double& x1, double& y1, double& x2, double& y2) {
    const double d = std::hypot(a2.cx - a1.cx, a2.cy - a1.cy);
    if (d > a1.r + a2.r) return -1;
    // Concentric circles have no separate crossings; the only point accepted is the start of a1
    // when it is also an end of a2. x2 and y2 are not written here.
    if (d < kTol) {
        if (Near(a1.sx, a1.sy, a2.sx, a2.sy) || Near(a1.sx, a1.sy, a2.ex, a2.ey)) {
            x1 = a1.sx;
            y1 = a1.sy;
            return 1;
        }
        return -1;
    }
    if (a2.r < a1.r - d) return -1;
    // Subtracting the two circle equations leaves the straight line through both crossings, which
    // is then cut with the circle of a1. Radius 5 about (0,0) and about (6,0) gives 6x - 18 = 0,
    // so x = 3 and the crossings are at y = 4 and y = -4.
    const double a = a2.cx - a1.cx, b = a2.cy - a1.cy;
    const double c =
        (a1.cy * a1.cy - a2.cy * a2.cy + a1.cx * a1.cx - a2.cx * a2.cx + a2.r * a2.r - a1.r * a1.r) * 0.5;
    const int found = IntersectLineCircle(a, b, c, a1, x1, y1, x2, y2);
    auto onBoth = [&](double x, double y) { return IsPointOnArc(a1, x, y) > 0 && IsPointOnArc(a2, x, y) > 0; };
    auto key = [&](double x, double y) { return ArcLengthToEnd(a1.direction, a1.ex, a1.ey, a1.cx, a1.cy, x, y); };
    return PickCandidates(found, x1, y1, x2, y2, onBoth, key);
}

// The centre is taken from b, so its cx and cy must be set before the call. With a at 350 degrees
// and b at 10, b becomes 370 and the difference of 20 gives +1.
int ArcDirectionOfCorner(const CutCompResult& a, const CutCompResult& b) {
    const double aA = Positive(std::atan2(a.y - b.cy, a.x - b.cx));
    double aB = Positive(std::atan2(b.y - b.cy, b.x - b.cx));
    if (aB < aA) aB += kTwoPi;
    return aB - aA <= kPi ? 1 : -1;
}

double ArcSweepAngle(int direction, double cx, double cy, double ax, double ay, double bx, double by) {
    // A direction other than 1 swaps the two points, so the angle is still measured
    // counter-clockwise. For a at 350 and b at 10 degrees the result is 20 with direction 1 and
    // 340 with -1.
    const double from = Positive(std::atan2(direction == 1 ? ay - cy : by - cy, direction == 1 ? ax - cx : bx - cx));
    double to = Positive(std::atan2(direction == 1 ? by - cy : ay - cy, direction == 1 ? bx - cx : ax - cx));
    if (to < from) to += kTwoPi;
    return to - from;
}

// Both possible centres lie |r| away from each end, so they are the crossings of two circles drawn
// around the ends. x and y are not written when the result is -1, for instance when the ends are
// more than 2|r| apart.
int ArcCentreFromRadius(double ax, double ay, double bx, double by, int direction, double r, double& x, double& y) {
    const double radius = std::fabs(r);
    // Start and end coincide, which IsPointOnArc reads as a whole circle, so no crossing is
    // rejected for lying off the arc.
    const CutCompArc around1{1, ax, ay, radius, ax + radius, ay, ax + radius, ay};
    const CutCompArc around2{1, bx, by, radius, bx + radius, by, bx + radius, by};
    double x1, y1, x2, y2;
    const int found = IntersectArcArc(around1, around2, x1, y1, x2, y2);
    if (found < 0) return -1;
    x = x1;
    y = y1;
    if (found == 2) {
        const double sweep = ArcSweepAngle(direction, x1, y1, ax, ay, bx, by);
        // A positive r asks for at most half a turn, a negative one for at least half. From (10,0)
        // to (0,10) counter-clockwise, centre (0,0) sweeps 90 degrees and serves r = 10; centre
        // (10,10) sweeps 270 and serves r = -10.
        if (r >= 0 ? sweep > kPi : sweep < kPi) {
            x = x2;
            y = y2;
        }
    }
    return 1;
}

}  // namespace cutcomp

void CutCompElement::Init() {
    m_nSide = 1;
    m_bSmallArc = 0;
    m_dRadius = 0.0;
}

void CutCompElement::SetSideAndRadius(int compCode, double radius) {
    if (compCode == 41) m_nSide = -1;
    else if (compCode == 42) m_nSide = 1;
    m_dRadius = radius;
}

int CutCompElement::OffsetLine(const CutCompPoint& p0, const CutCompPoint& p1, CutCompPoint& start, CutCompPoint& end) {
    const double dx = p1.x - p0.x, dy = p1.y - p0.y, length = std::hypot(dx, dy);
    // (dy, -dx) is the direction turned to the right, so a positive s moves right. From (0,0) to
    // (10,0) with side 1 and radius 5, s is 0.5 and the line moves to y = -5. Zero length gives no
    // shift instead of a division by 0.
    const double s = length > 0 ? m_nSide * m_dRadius / length : 0.0;
    start.kind = p0.kind;
    start.x = p0.x + s * dy;
    start.y = p0.y - s * dx;
    end.kind = p1.kind;
    end.x = p1.x + s * dy;
    end.y = p1.y - s * dx;
    m_bSmallArc = 0;
    return 0;
}

int CutCompElement::OffsetArc(const CutCompPoint& p0, const CutCompPoint& p1, CutCompPoint& start, CutCompPoint& end) {
    const double r = std::hypot(p1.x - p1.cx, p1.y - p1.cy);
    // The tool is larger than the arc, so an inward offset carries the points past the centre.
    // JoinElements offsets the second element last, so after both offsets the flag describes that
    // one.
    m_bSmallArc = r < m_dRadius ? 1 : 0;
    // A positive k moves away from the centre: the right of a counter-clockwise arc is its
    // outside, and the kind reverses this for a clockwise one. With r = 20 and k = -5, f is -0.25
    // and (20,0) about the origin goes to (15,0).
    const double k = m_nSide * (p1.kind == -1 ? -1 : 1) * m_dRadius;
    const double f = r > 0 ? k / r : 0.0;
    start.kind = p0.kind;
    start.x = p0.x + (p0.x - p1.cx) * f;
    start.y = p0.y + (p0.y - p1.cy) * f;
    end.kind = p1.kind;
    end.x = p1.x + (p1.x - p1.cx) * f;
    end.y = p1.y + (p1.y - p1.cy) * f;
    end.cx = p1.cx;
    end.cy = p1.cy;
    if (Near(p0.x, p0.y, p1.x, p1.y) && m_bSmallArc && p1.kind == -1) end.kind = 1;
    return 0;
}

int CutCompElement::OffsetElement(const CutCompPoint& p0, const CutCompPoint& p1, CutCompPoint& start,
                                  CutCompPoint& end) {
    return p1.kind == 0 ? OffsetLine(p0, p1, start, end) : OffsetArc(p0, p1, start, end);
}

int CutCompElement::IntersectElements(const CutCompPoint& s1, const CutCompPoint& e1, const CutCompPoint& s2,
                                      const CutCompPoint& e2, CutCompPoint& x1, CutCompPoint& x2) {
    auto arcOf = [](const CutCompPoint& s, const CutCompPoint& e) {
        // The radius is measured from the offset start point, so it is that of the shifted arc and
        // not of the programmed one.
        return CutCompArc{e.kind == -1 ? -1 : 1, e.cx, e.cy, std::hypot(s.x - e.cx, s.y - e.cy), s.x, s.y, e.x, e.y};
    };
    auto lineOf = [](const CutCompPoint& s, const CutCompPoint& e) { return CutCompLine{s.x, s.y, e.x, e.y}; };
    // Some early returns in the intersection helpers write no point, so the outputs get a defined
    // value first.
    x1.x = x1.y = x2.x = x2.y = 0.0;
    const bool arc1 = e1.kind != 0, arc2 = e2.kind != 0;
    if (!arc1 && !arc2) return cutcomp::IntersectLineLine(lineOf(s1, e1), lineOf(s2, e2), x1.x, x1.y);
    if (!arc1) return cutcomp::IntersectLineArc(lineOf(s1, e1), arcOf(s2, e2), false, x1.x, x1.y, x2.x, x2.y);
    if (!arc2) {
        // The line is the second element: order the candidates by the arc's way to its end.
        return cutcomp::IntersectLineArc(lineOf(s2, e2), arcOf(s1, e1), true, x1.x, x1.y, x2.x, x2.y);
    }
    return cutcomp::IntersectArcArc(arcOf(s1, e1), arcOf(s2, e2), x1.x, x1.y, x2.x, x2.y);
}

void CutCompElement::OntoFullCircle(const CutCompPoint& p1, const CutCompPoint& p2, CutCompResult& out) const {
    // Callers come here with p1 and p2 within the tolerance, so the radius direction at p2 serves
    // p1 too. Centre (0,0), point (20,0), counter-clockwise, side 1 and radius 5 give (25,0).
    const double t = std::atan2(p2.y - p2.cy, p2.x - p2.cx);
    const double s = m_nSide * m_dRadius * (p2.kind == -1 ? -1 : 1);
    out.x = p1.x + s * std::cos(t);
    out.y = p1.y + s * std::sin(t);
    out.z = p1.z;
    out.cx = p1.cx;
    out.cy = p1.cy;
    out.w = p1.z;
}

int CutCompElement::JoinElements(const CutCompPoint& p0, const CutCompPoint& p1, const CutCompPoint& p2,
                                 CutCompResult& out1, CutCompResult& out2) {
    const double d01 = std::hypot(p1.x - p0.x, p1.y - p0.y), d12 = std::hypot(p2.x - p1.x, p2.y - p1.y);
    if (d01 < kTol) {
        // Without movement on either side there is no direction to offset along, so the point
        // comes back as programmed.
        if (d12 < kTol) {
            out1 = out2 = Copy(p1);
            return p1.kind != 0 ? STAYS : JOINED;
        }
    }
    if (d12 < kTol && p1.kind == 0 && p2.kind != 0) {
        OntoFullCircle(p1, p2, out1);
        return FULL_CIRCLE;
    }
    CutCompPoint s1, e1, s2, e2;
    OffsetElement(p0, p1, s1, e1);
    OffsetElement(p1, p2, s2, e2);
    const double gx = e1.x - s2.x, gy = e1.y - s2.y;
    auto corner = [&](double x, double y) {
        out1 = At(p1, x, y, p1.z);
        out2 = At(p1, x, y, p2.z);
    };
    // This test precedes the intersection, because smooth joins such as collinear lines already
    // share an offset end and would be reported as parallel by the solver.
    if (gx * gx + gy * gy < kJoinGap2) {
        corner(e1.x, e1.y);
        return JOINED;
    }
    // A straight reversal: the offset lines are parallel and meet nowhere; the tool goes round
    // the turning point on its own side.
    if (p1.kind == 0 && p2.kind == 0) {
        const double ux = p1.x - p0.x, uy = p1.y - p0.y, vx = p2.x - p1.x, vy = p2.y - p1.y;
        // Scaling by both lengths turns the cross product into a test of the sine of the angle.
        // The negative dot product tells turning back from going straight on.
        if (std::fabs(ux * vy - uy * vx) < kTol * d01 * d12 && ux * vx + uy * vy < 0) {
            out1 = At(p1, e1.x, e1.y, p1.z);
            out2 = At(p1, s2.x, s2.y, p2.z);
            out2.cx = p1.x;
            out2.cy = p1.y;
            out2.w = p1.z;
            // The side doubles as the turning direction. Along +x to (10,0) and back, with side 1
            // and radius 5, the arc runs counter-clockwise from (10,-5) to (10,5) by way of
            // (15,0).
            out2.kind = int8_t(m_nSide);
            return CORNER_ARC;
        }
    }
    CutCompPoint x1, x2;
    const int found = IntersectElements(s1, e1, s2, e2, x1, x2);
    if (found >= 1) {
        corner(x1.x, x1.y);
        return JOINED;
    }
    if (p1.kind == 0 && p2.kind == 0) {
        // The crossing of the extended offset lines becomes the corner. Tool left, radius 5, path
        // (0,0) to (10,0) to (10,-10): the offsets y = 5 and x = 15 meet at (15,5), beyond both
        // segments.
        corner(x1.x, x1.y);
        return EXTENDED;
    }
    // The offsets part: round the outside of the corner, or nowhere on its inside.
    if (!ConvexCorner(p0, p1, p2)) return GOUGES;
    out1 = At(p1, e1.x, e1.y, p1.z);
    out2 = At(p1, s2.x, s2.y, p2.z);
    out2.cx = p1.x;
    out2.cy = p1.y;
    out2.w = p1.z;
    out2.kind = int8_t(cutcomp::ArcDirectionOfCorner(out1, out2));
    // Turned right back, both ways round are half circles: the one on the tool's side.
    const double sweep = cutcomp::ArcSweepAngle(out2.kind, p1.x, p1.y, out1.x, out1.y, out2.x, out2.y);
    if (std::fabs(sweep - kPi) < 1e-9) out2.kind = int8_t(m_nSide);
    return CORNER_ARC;
}

bool CutCompElement::ConvexCorner(const CutCompPoint& p0, const CutCompPoint& p1, const CutCompPoint& p2) const {
    // Unit tangents at the corner: the first element arriving, the second leaving.
    auto tangent = [](const CutCompPoint& from, const CutCompPoint& to, const CutCompPoint& element, double atX,
                      double atY, double& tx, double& ty) {
        if (element.kind == 0) {
            tx = to.x - from.x;
            ty = to.y - from.y;
        } else {
            // The tangent of an arc is its radius at the corner turned by a quarter, left for
            // counter-clockwise and right for clockwise. Both elements pass through p1, so it
            // serves as the point of contact for each.
            const double rx = atX - element.cx, ry = atY - element.cy;
            tx = element.kind == 1 ? -ry : ry;
            ty = element.kind == 1 ? rx : -rx;
        }
        const double length = std::hypot(tx, ty);
        if (length > 0) tx /= length, ty /= length;
    };
    double ux, uy, vx, vy;
    tangent(p0, p1, p1, p1.x, p1.y, ux, uy);
    tangent(p1, p2, p2, p1.x, p1.y, vx, vy);
    const double cross = ux * vy - uy * vx;
    // The tool on the left (side -1) goes round the outside of a right turn, and the other way.
    if (std::fabs(cross) > 1e-9) return cross * m_nSide > 0;
    if (ux * vx + uy * vy > 0) return true;
    // Turned right back: outside only when neither element bends towards the side where the tool
    // runs along the other.
    return p1.kind != m_nSide && p2.kind != m_nSide;
}

int CutCompElement::OffsetStartOfElement(const CutCompPoint& p0, const CutCompPoint& p1, const CutCompPoint& p2,
                                         CutCompResult& out) {
    if (Near(p1.x, p1.y, p2.x, p2.y)) {
        out = Copy(p1);
        if (p1.kind == 0 && p2.kind != 0 && std::hypot(p1.x - p0.x, p1.y - p0.y) >= kTol) {
            OntoFullCircle(p1, p2, out);
            return 2;
        }
        return 0;
    }
    CutCompPoint s2, e2;
    OffsetElement(p1, p2, s2, e2);
    // Only the start of the shifted contour is used. The approach itself is neither offset nor
    // intersected, so it ends one tool radius square to the contour's first point.
    out = At(p1, s2.x, s2.y, p1.z);
    return 0;
}

int CutCompElement::OffsetEndOfElement(const CutCompPoint& p0, const CutCompPoint& p1, const CutCompPoint&,
                                       CutCompResult& out) {
    if (Near(p0.x, p0.y, p1.x, p1.y)) {
        out = Copy(p1);
        return p1.kind != 0 ? 2 : 0;
    }
    CutCompPoint s1, e1;
    OffsetElement(p0, p1, s1, e1);
    out = At(p1, e1.x, e1.y, p1.z);
    return 0;
}
