// Whether a cutter moving in a straight line touches a fixture point or a horizontal edge. These
// run for every tool-path point of a run, so each test rejects on boxes first and takes square
// roots only for what is left.
#include "graphics/geometry/LumoGLGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// A point counts as hit when it lies more than this above the cutter's lower surface.
constexpr double kHitMargin = 0.001;
// Below this planar length (squared: 0.1 mm) an edge test treats the move as vertical.
constexpr double kVerticalTravel2 = 0.01;
// Edge ends closer than this in x count as an edge parallel to y.
constexpr double kSameX = 0.0001;

enum class Shape { Flat, Ball, Bull };

double Square(double v) { return v * v; }

struct Cutter {
    Shape shape;
    double a;  // radius
    double b;  // corner radius (bull-nose)

    // From the reference point down to the lowest point of the cutter.
    double Drop() const { return shape == Shape::Ball ? a : shape == Shape::Bull ? b : 0.0; }
    // Below this squared planar length a move has no planar travel.
    double StillTravel2() const { return shape == Shape::Bull ? 0.0001 : 0.00001; }
    // The lower surface at the horizontal distance t (0 <= t <= a) from the axis, relative to the
    // reference point.
    double Lower(double t) const {
        switch (shape) {
        case Shape::Ball: return -std::sqrt(std::max(0.0, a * a - t * t));
        case Shape::Bull: {
            const double w = a - b;
            if (t <= w) return -b;
            return -std::sqrt(std::max(0.0, b * b - Square(t - w)));
        }
        case Shape::Flat: break;
        }
        return 0.0;
    }
};

int HitsPoint(const Cutter& k, const GLPoint3D& c, const GLPoint3D& p, const GLPoint3D& q) {
    const double drop = k.Drop(), a = k.a;
    if (c.z < p.z - drop && c.z < q.z - drop) return 0;  // below the cutter at both ends
    if (c.x < std::min(p.x, q.x) - a || c.x > std::max(p.x, q.x) + a) return 0;
    if (c.y < std::min(p.y, q.y) - a || c.y > std::max(p.y, q.y) + a) return 0;

    const double h0 = c.z, a2 = a * a;
    double h = c.z;
    const double toQ2 = Square(c.x - q.x) + Square(c.y - q.y);
    if (toQ2 < a2) h = std::min(h, q.z + k.Lower(std::sqrt(toQ2)));
    const double toP2 = Square(c.x - p.x) + Square(c.y - p.y);
    if (toP2 < a2) h = std::min(h, p.z + k.Lower(std::sqrt(toP2)));

    const double dx = q.x - p.x, dy = q.y - p.y, travel2 = dx * dx + dy * dy;
    if (travel2 < k.StillTravel2()) return h0 > h + kHitMargin ? 1 : 0;
    if (h0 > h + kHitMargin) return 1;

    // Between the ends: the foot F of the point on the path in the plane.
    const double t = ((c.x - p.x) * dx + (c.y - p.y) * dy) / travel2;
    const double fx = p.x + t * dx, fy = p.y + t * dy;
    const double e2 = Square(c.x - fx) + Square(c.y - fy);
    if (e2 > a2) return 0;
    const double beyondQ = dx * (fx - q.x) + dy * (fy - q.y);
    const double beyondP = dx * (fx - p.x) + dy * (fy - p.y);
    if ((beyondQ > 0 && beyondP > 0) || (beyondQ < 0 && beyondP < 0)) return 0;
    const double zF = std::fabs(p.x - q.x) > 0.001 ? p.z + (q.z - p.z) * (fx - p.x) / (q.x - p.x)
                                                   : p.z + (q.z - p.z) * (fy - p.y) / (q.y - p.y);
    h = std::min(h, zF + k.Lower(std::sqrt(e2)));
    return h0 > h + kHitMargin ? 1 : 0;
}

// The height of a point of the edge's line at the given x.
double EdgeHeightAt(const GLPoint3D& e1, const GLPoint3D& e2, double x) {
    if (std::fabs(e1.x - e2.x) <= kSameX) return std::max(e1.z, e2.z);
    return e1.z + (e2.z - e1.z) * (x - e1.x) / (e2.x - e1.x);
}

int HitsEdge(const Cutter& k, const GLPoint3D& e1, const GLPoint3D& e2, const GLPoint3D& p, const GLPoint3D& q) {
    const double a = k.a;
    const double loX = std::min(p.x, q.x) - a, hiX = std::max(p.x, q.x) + a;
    const double loY = std::min(p.y, q.y) - a, hiY = std::max(p.y, q.y) + a;
    const double loZ = std::min(p.z, q.z) - k.Drop();
    if ((e1.x <= loX && e2.x <= loX) || (e1.y <= loY && e2.y <= loY) || (e1.z <= loZ && e2.z <= loZ) ||
        (e1.x >= hiX && e2.x >= hiX) || (e1.y >= hiY && e2.y >= hiY))
        return 0;

    GLPoint3D near;
    const double dx = q.x - p.x, dy = q.y - p.y, travel2 = dx * dx + dy * dy;
    if (travel2 < kVerticalTravel2) {
        // A vertical move: the point of the edge's line nearest the axis.
        const double ex = e2.x - e1.x, ey = e2.y - e1.y, length2 = ex * ex + ey * ey;
        const double t = length2 > 0.0 ? ((p.x - e1.x) * ex + (p.y - e1.y) * ey) / length2 : 0.0;
        near = {e1.x + t * ex, e1.y + t * ey, 0.0};
        near.z = EdgeHeightAt(e1, e2, near.x);
    } else {
        const double side1 = dy * (e1.x - p.x) - dx * (e1.y - p.y);
        const double side2 = dy * (e2.x - p.x) - dx * (e2.y - p.y);
        if (side1 * side2 > 0) {
            // The edge stays on one side of the path's line: an end within the radius of it.
            const double reach = a * std::sqrt(travel2);
            if (std::fabs(side1) < reach)
                near = e1;
            else if (std::fabs(side2) < reach)
                near = e2;
            else
                return 0;
        } else {
            if (!CLumoGLGeometry::IntersectLines2D(e1, e2, p, q, near)) return 0;
            near.z = EdgeHeightAt(e1, e2, near.x);
        }
    }
    return HitsPoint(k, near, p, q);
}

}  // namespace

int CLumoGLGeometry::FlatCutterHitsPoint(const GLPoint3D& c, const GLPoint3D& p, const GLPoint3D& q, double a) {
    return HitsPoint({Shape::Flat, a, 0.0}, c, p, q);
}

int CLumoGLGeometry::BallCutterHitsPoint(const GLPoint3D& c, const GLPoint3D& p, const GLPoint3D& q, double a) {
    return HitsPoint({Shape::Ball, a, 0.0}, c, p, q);
}

int CLumoGLGeometry::BullCutterHitsPoint(const GLPoint3D& c, const GLPoint3D& p, const GLPoint3D& q, double a,
                                         double b) {
    return HitsPoint({Shape::Bull, a, b}, c, p, q);
}

int CLumoGLGeometry::FlatCutterHitsEdge(const GLPoint3D& e1, const GLPoint3D& e2, const GLPoint3D& p,
                                        const GLPoint3D& q, double a) {
    return HitsEdge({Shape::Flat, a, 0.0}, e1, e2, p, q);
}

int CLumoGLGeometry::BallCutterHitsEdge(const GLPoint3D& e1, const GLPoint3D& e2, const GLPoint3D& p,
                                        const GLPoint3D& q, double a) {
    return HitsEdge({Shape::Ball, a, 0.0}, e1, e2, p, q);
}

int CLumoGLGeometry::BullCutterHitsEdge(const GLPoint3D& e1, const GLPoint3D& e2, const GLPoint3D& p,
                                        const GLPoint3D& q, double a, double b) {
    return HitsEdge({Shape::Bull, a, b}, e1, e2, p, q);
}

int CLumoGLGeometry::IntersectLines2D(const GLPoint3D& a, const GLPoint3D& b, const GLPoint3D& c, const GLPoint3D& d,
                                      GLPoint3D& out) {
    const double ux = b.x - a.x, uy = b.y - a.y, vx = d.x - c.x, vy = d.y - c.y;
    const double det = uy * vx - ux * vy;
    if (std::fabs(det) <= 1e-6) return 0;
    out.x = (vx * (b.y * a.x - a.y * b.x) + ux * (d.x * c.y - c.x * d.y)) / det;
    out.y = (vy * (a.x * b.y - b.x * a.y) + uy * (c.y * d.x - c.x * d.y)) / det;
    return 1;
}
