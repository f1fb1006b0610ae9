/*
 * Answers small geometric questions with dot products, cross products and 2 x 2 determinants, and
 * compares each divisor that may vanish with an absolute tolerance before dividing. The return
 * value tells whether there is a result; on a refusal most outputs keep their old contents, so
 * callers look at it first. The larger routines build on the small ones: arc fitting averages
 * circumcircles and compares turn senses, polyline classification normalises its steps and
 * compares signed areas, and facet merging matches corners and recomputes normals. No state is
 * shared, so calls may come in any order.
 */
#include "graphics/geometry/LumoGLGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Serves as a length, as a bound on the dot product with a plane normal and as slack on a segment
// parameter, so a change here moves all of these limits together.
constexpr double kShortVector = 1e-6;

GLPoint3D Minus(const GLPoint3D& a, const GLPoint3D& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(const GLPoint3D& a, const GLPoint3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
GLPoint3D Along(const GLPoint3D& a, double t, const GLPoint3D& u) { return {a.x + t * u.x, a.y + t * u.y, a.z + t * u.z}; }
GLPoint3D Corner(const double v[3]) { return {v[0], v[1], v[2]}; }
GLPoint3D Normal(const double n[3]) { return {n[0], n[1], n[2]}; }

bool Within(double t) { return t >= 0.0 && t <= 1.0; }

// The parameters h along u and l along v at which a + h u meets c + l v, in one projection of
// coordinates (p, q); false when the two are parallel there.
bool SolveInProjection(double up, double uq, double vp, double vq, double wp, double wq, double& h, double& l) {
    // Cramer's rule for h u - l v = w, where w runs from a to c. With u = (4, 4), v = (4, -4) and
    // w = (0, 4), det is 32 and h and l are both 16 / 32 = 0.5.
    const double det = uq * vp - up * vq;
    // The determinant grows with both lengths, so the limit is not purely one of angle: two
    // perpendicular segments 0.0005 long give 2.5e-7 and count as parallel.
    if (std::fabs(det) <= 1e-6) return false;
    h = (vp * wq - vq * wp) / det;
    l = (up * wq - uq * wp) / det;
    return true;
}

}  // namespace

void MatrixMultiply(const double* a, const double* b, int m, int k, int n, double* c) {
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j) {
            double sum = 0.0;
            for (int p = 0; p < k; ++p) sum += a[i * k + p] * b[p * n + j];
            c[i * n + j] = sum;
        }
}

void IdentityMatrix(double* m, int n) {
    // Diagonal elements lie n + 1 apart in row-major order: 0, 5, 10 and 15 for n = 4.
    for (int i = 0; i < n * n; ++i) m[i] = i % (n + 1) == 0 ? 1.0 : 0.0;
}

void MatrixIdentity4(double m[16]) { IdentityMatrix(m, 4); }

int Normalize3D(GLPoint3D& v) {
    const double length = std::sqrt(Dot(v, v));
    if (length < kShortVector) return 0;
    v = {v.x / length, v.y / length, v.z / length};
    return 1;
}

double TriangleArea2x(double x1, double y1, double x2, double y2, double x3, double y3) {
    return x1 * y2 - y1 * x2 + y1 * x3 - x1 * y3 + x2 * y3 - y2 * x3;
}

int IsLeftTurn(double x1, double y1, double x2, double y2, double x3, double y3) {
    // Compares the two products of a cross product taken from the third point. Clockwise and
    // collinear points both give 0, so 0 alone does not mean a right turn.
    return (x2 - x3) * (y1 - y3) < (x1 - x3) * (y2 - y3) ? 1 : 0;
}

int IsPointInConvexQuad(const GLPoint2D c[4], const GLPoint2D& p) {
    for (int i = 0; i < 4; ++i) {
        // i + 3 modulo 4 is the corner before i, so the closing edge from c[3] to c[0] is tested
        // first.
        const GLPoint2D& from = c[(i + 3) % 4];
        const GLPoint2D& to = c[i];
        if (!IsLeftTurn(from.x, from.y, to.x, to.y, p.x, p.y)) return 0;
    }
    return 1;
}

int IntersectSegments3D(const GLPoint3D& a, const GLPoint3D& b, const GLPoint3D& c, const GLPoint3D& d,
                        GLPoint3D& out) {
    const GLPoint3D u = Minus(b, a), v = Minus(d, c), w = Minus(c, a);
    double h = 0.0, l = 0.0;
    // The && chain stops at the first projection that can be solved, and h and l come from that
    // one.
    if (!SolveInProjection(u.x, u.y, v.x, v.y, w.x, w.y, h, l) && !SolveInProjection(u.x, u.z, v.x, v.z, w.x, w.z, h, l) &&
        !SolveInProjection(u.y, u.z, v.y, v.z, w.y, w.z, h, l))
        return 0;
    if (!Within(h) || !Within(l)) return 0;
    // The point is taken on AB, so the coordinate left out of the projection also comes from AB.
    out = Along(a, h, u);
    return 1;
}

double IntersectSegmentPlane(const GLPoint3D& a, const GLPoint3D& b, const GLPoint3D& onPlane, const GLPoint3D& n,
                             GLPoint3D& out) {
    const GLPoint3D u = Minus(b, a);
    if (std::fabs(u.x) < kShortVector && std::fabs(u.y) < kShortVector && std::fabs(u.z) < kShortVector) {
        // Decided before the plane is looked at: a segment of no length gives 0 even when A is off
        // the plane.
        out = a;
        return 0.0;
    }
    // A parallel segment leaves out at the origin. Since out is cleared before the other arguments
    // are read again, it must not be the same object as a, onPlane or n.
    out = {};
    const double m = Dot(u, n);
    if (std::fabs(m) < kShortVector) return -1.0;
    // From (0, 0, -2) to (4, 0, 2) against z = 0 with n = (0, 0, 1), m is 4 and the numerator 2,
    // so t is 0.5 and the crossing (2, 0, 0).
    const double t = Dot(Minus(onPlane, a), n) / m;
    out = Along(a, t, u);
    // Rounding may put a crossing at A slightly below 0, such as -5e-7; it is still accepted, and
    // fabs keeps the result from being negative, which is reserved for failure.
    if (std::fabs(t) < kShortVector || std::fabs(t - 1.0) < kShortVector || Within(t)) return std::fabs(t);
    return -1.0;
}

void ProjectPointOntoPlane(const GLPoint3D& o, const GLPoint3D& n, GLPoint3D& p) {
    const GLPoint3D d = Minus(p, o);
    // Rebuilds p as o + d, then takes off the part of d along n. This needs a unit normal: one of
    // length 2 would move p by four times its distance.
    p = Along(Along(o, 1.0, d), -Dot(d, n), n);
}

int BoxCentreAt(const GLPoint3D corners[8], double x, double y, GLPoint3D& centre) {
    // The reversed start values let the first corner set both bounds, which presumes coordinates
    // between -1e5 and 1e5.
    GLPoint3D lo{1e5, 1e5, 1e5}, hi{-1e5, -1e5, -1e5};
    for (int i = 0; i < 8; ++i) {
        const GLPoint3D& p = corners[i];
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // Points on the border count as inside, and z plays no part in the test.
    if (x < lo.x || x > hi.x || y < lo.y || y > hi.y) return 0;
    centre = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
    return 1;
}

int CLumoGLGeometry::Normalize2D(GLPoint2D& v) {
    const double length = std::hypot(v.x, v.y);
    if (length < kShortVector) return 0;
    v = {v.x / length, v.y / length};
    return 1;
}

int CLumoGLGeometry::IntersectLinesByAngle(const GLPoint2D& p, double a1, const GLPoint2D& q, double a2,
                                           GLPoint2D& out) {
    const double r1 = a1 * kPi / 180.0, r2 = a2 * kPi / 180.0;
    const double c1 = std::cos(r1), s1 = std::sin(r1), c2 = std::cos(r2), s2 = std::sin(r2);
    // This is sin(a1 - a2), so lines pointing in opposite directions count as parallel too.
    const double g = c2 * s1 - s2 * c1;
    if (std::fabs(g) < 0.00001) {
        out = q;
        return 0;
    }
    // The signed distance from p along its own line. For p = (0, 3) at 0 degrees and q = (2, 0) at
    // 90 degrees, g is -1 and s is 2, giving (2, 3).
    const double s = (s2 * (p.x - q.x) - c2 * (p.y - q.y)) / g;
    out = {p.x + s * c1, p.y + s * s1};
    return 1;
}

int CLumoGLGeometry::FootOnLine(const GLPoint2D& a, const GLPoint2D& b, const GLPoint2D& p, double maxDistance,
                                GLPoint2D& foot, double& parameter) {
    parameter = -1.0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double squared = dx * dx + dy * dy;
    if (squared < 0.01) return 0;
    // Not clamped to 0..1, so the foot may lie beyond A or B.
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / squared;
    const GLPoint2D f{a.x + t * dx, a.y + t * dy};
    if (std::hypot(p.x - f.x, p.y - f.y) > maxDistance) return 0;
    foot = f;
    // When dx is too small to divide by, dy is at least about 0.099, because the length check
    // above demands 0.1 in all.
    parameter = std::fabs(dx) > 0.01 ? (f.x - a.x) / dx : (f.y - a.y) / dy;
    return 1;
}

int CLumoGLGeometry::CircumCircle(double x1, double y1, double x2, double y2, double x3, double y3, double& cx,
                                  double& cy, double& radius) {
    // Twice the signed area with its sign reversed; the formulas for the centre below depend on
    // this sign.
    const double det = x1 * (y3 - y2) + x2 * (y1 - y3) + x3 * (y2 - y1);
    if (std::fabs(det) < 0.00001) return 0;
    const double q1 = x1 * x1 + y1 * y1, q2 = x2 * x2 + y2 * y2, q3 = x3 * x3 + y3 * y3;
    cx = ((y1 - y3) * q2 + (y3 - y2) * q1 + (y2 - y1) * q3) / (2 * det);
    cy = (q2 * (x1 - x3) + q1 * (x3 - x2) + q3 * (x2 - x1)) / (-2 * det);
    radius = std::hypot(x1 - cx, y1 - cy);
    return 1;
}

int CLumoGLGeometry::FitArcToPolyline(std::span<const GLPoint2D> points, double& cx, double& cy, double& radius) {
    if (points.size() < 3) return 0;
    double sumX = 0.0, sumY = 0.0, sumR = 0.0;
    size_t stored = 0;
    int lastTurn = -1;
    for (size_t i = 0; i + 2 < points.size(); ++i) {
        const GLPoint2D &p = points[i], &q = points[i + 1], &r = points[i + 2];
        double x = 0.0, y = 0.0, rr = 0.0;
        // Nearly collinear triples have no usable circle; they enter neither the mean nor the
        // comparison of turn senses.
        if (!CircumCircle(p.x, p.y, q.x, q.y, r.x, r.y, x, y, rr)) continue;
        const int turn = IsLeftTurn(p.x, p.y, q.x, q.y, r.x, r.y);
        if (stored > 0 && turn != lastTurn) return 0;
        lastTurn = turn;
        sumX += x;
        sumY += y;
        sumR += rr;
        ++stored;
    }
    if (stored == 0) return 0;
    cx = sumX / double(stored);
    cy = sumY / double(stored);
    radius = sumR / double(stored);
    return 1;
}

int CLumoGLGeometry::ClassifyPolyline(std::span<const GLPoint2D> points) {
    const size_t n = points.size();
    if (n < 6) return 0;
    // Per interior point: the cosine of its bend and the sense of its turn.
    std::vector<double> dot(n - 1), area(n - 1);
    // Slots 1 to n - 2 are filled; slot 0 stays unused so that the index matches the point.
    for (size_t i = 1; i + 1 < n; ++i) {
        const GLPoint2D &p = points[i - 1], &q = points[i], &r = points[i + 1];
        GLPoint2D u{q.x - p.x, q.y - p.y}, v{r.x - q.x, r.y - q.y};
        if (!Normalize2D(u) || !Normalize2D(v)) return -1;
        dot[i] = u.x * v.x + u.y * v.y;
        area[i] = TriangleArea2x(p.x, p.y, q.x, q.y, r.x, r.y);
    }
    size_t uniform = 0, alternating = 0;
    // Compares neighbouring bends, n - 3 pairs in all. For 10 points that is 7 pairs, and a kind
    // needs at least 6 of them to exceed n / 2.
    for (size_t i = 1; i + 2 < n; ++i) {
        if (std::fabs(dot[i] - dot[i + 1]) < 0.2) ++uniform;
        if (area[i] * area[i + 1] < 0) ++alternating;
    }
    // Evenness is tested first, so a polyline that meets both conditions is reported as 1.
    if (uniform > n / 2) return 1;
    if (alternating > n / 2) return 2;
    return -1;
}

int CLumoGLGeometry::PointsEqual3D(const GLPoint3D& a, const GLPoint3D& b) {
    return std::fabs(a.x - b.x) < 0.001 && std::fabs(a.y - b.y) < 0.001 && std::fabs(a.z - b.z) < 0.001 ? 1 : 0;
}

int CLumoGLGeometry::PlaneNormal(double x1, double y1, double z1, double x2, double y2, double z2, double x3,
                                 double y3, double z3, GLPoint3D& normal) {
    const GLPoint3D u{x2 - x1, y2 - y1, z2 - z1}, v{x3 - x2, y3 - y2, z3 - z2};
    // Written before the length check, so on failure normal holds the short raw product, not its
    // former value.
    normal = {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    return Normalize3D(normal);
}

int CLumoGLGeometry::MergeStlTriangles(const StlFacet& t1, const StlFacet& t2, StlQuad& quad) {
    const GLPoint3D n1 = Normal(t1.normal), n2 = Normal(t2.normal);
    // For unit normals this allows about 3.6 degrees between the facets; opposite normals give -1
    // and are refused.
    if (std::fabs(Dot(n1, n2) - 1.0) > 0.002) return 0;
    for (int k = 0; k < 4; ++k)
        if (std::fabs(t1.material[k] - t2.material[k]) > 0.001) return 0;
    // Recomputes the normal from the corner order, which catches halves that are degenerate or
    // wound against the stored normal.
    auto facesLikeN1 = [&](const GLPoint3D& a, const GLPoint3D& b, const GLPoint3D& c) {
        GLPoint3D n;
        return PlaneNormal(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z, n) && std::fabs(Dot(n, n1) - 1.0) <= 0.002;
    };
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The edge t1[i] -> t1[i + 1] runs the other way in t2: t2[j] -> t2[j - 1].
            if (!PointsEqual3D(Corner(t1.vertices[i]), Corner(t2.vertices[j])) ||
                !PointsEqual3D(Corner(t1.vertices[(i + 1) % 3]), Corner(t2.vertices[(j + 2) % 3])))
                continue;
            // Corners j and j + 2 of t2 are the shared ones, so j + 1 is its free corner. Placing
            // it between the shared two keeps t1's winding.
            const GLPoint3D q[4] = {Corner(t1.vertices[i]), Corner(t2.vertices[(j + 1) % 3]),
                                    Corner(t1.vertices[(i + 1) % 3]), Corner(t1.vertices[(i + 2) % 3])};
            // The shared edge is the diagonal q[0] q[2], so these are the two halves of the
            // result.
            if (!facesLikeN1(q[0], q[1], q[2]) || !facesLikeN1(q[0], q[2], q[3])) continue;
            quad = StlQuad{};
            std::copy(t1.normal, t1.normal + 3, quad.normal);
            std::copy(t1.material, t1.material + 4, quad.material);
            for (int k = 0; k < 4; ++k) quad.vertices[k][0] = q[k].x, quad.vertices[k][1] = q[k].y, quad.vertices[k][2] = q[k].z;
            return 1;
        }
    return 0;
}
