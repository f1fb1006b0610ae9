// A cutter moving along a straight path against fixture points and edges.
#include "graphics/geometry/LumoGLGeometry.h"

#include <gtest/gtest.h>

namespace {

using G = CLumoGLGeometry;

enum Kind { FLAT, BALL, BULL };

int PointTest(Kind kind, const GLPoint3D& c, const GLPoint3D& p, const GLPoint3D& q, double a, double b) {
    switch (kind) {
    case BALL: return G::BallCutterHitsPoint(c, p, q, a);
    case BULL: return G::BullCutterHitsPoint(c, p, q, a, b);
    case FLAT: break;
    }
    return G::FlatCutterHitsPoint(c, p, q, a);
}

int EdgeTest(Kind kind, const GLPoint3D& e1, const GLPoint3D& e2, const GLPoint3D& p, const GLPoint3D& q, double a,
             double b) {
    switch (kind) {
    case BALL: return G::BallCutterHitsEdge(e1, e2, p, q, a);
    case BULL: return G::BullCutterHitsEdge(e1, e2, p, q, a, b);
    case FLAT: break;
    }
    return G::FlatCutterHitsEdge(e1, e2, p, q, a);
}

TEST(Collision, CutterAgainstPoint) {
    const struct {
        const char* name;
        Kind kind;
        double a, b;
        GLPoint3D c, p, q;
        int hit;
    } cases[] = {
        // A straight plunge: the tip ends 0.0005 (within the margin) or 0.002 below the point.
        {"flat plunge, 0.0005 into the point", FLAT, 5, 0, {1, 0, 0.0005}, {0, 0, 10}, {0, 0, 0}, 0},
        {"flat plunge, 0.002 into the point", FLAT, 5, 0, {1, 0, 0.002}, {0, 0, 10}, {0, 0, 0}, 1},
        {"flat plunge beside the point", FLAT, 5, 0, {5.5, 0, 1}, {0, 0, 10}, {0, 0, 0}, 0},
        // The point lies under the whole cutter at both ends.
        {"point below the path", BALL, 5, 0, {0, 0, -6}, {-10, 0, 0}, {10, 0, 0}, 0},
        // The bull-nose: flat bottom out to a - b = 4, then the torus rises.
        {"bull, axis 3 mm from the point", BULL, 5, 1, {0, 0, 0.5}, {-10, 3, 1}, {10, 3, 1}, 1},
        {"bull, axis 4.9 mm from the point", BULL, 5, 1, {0, 0, 0.5}, {-10, 4.9, 1}, {10, 4.9, 1}, 0},
        {"bull, resting on the point at an end", BULL, 5, 1, {0, 4.9, 0.5}, {0, 0, 1}, {0, 0, 1}, 0},
        {"bull, dipping onto the point at an end", BULL, 5, 1, {0, 4.9, 0.5}, {0, 0, 0.5}, {0, 0, 0.5}, 1},
        // Just outside, then just inside the swept box in x.
        {"0.0001 beyond the box", FLAT, 5, 0, {15.0001, 0, 0.5}, {0, 0, 0}, {10, 0, 0}, 0},
        {"0.0001 inside the box", FLAT, 5, 0, {14.9999, 0, 0.5}, {0, 0, 0}, {10, 0, 0}, 1},
        // Inside the box but beyond the path's end across a corner of the box.
        {"in the box corner", FLAT, 5, 0, {14, 4.5, 0.5}, {0, 0, 0}, {10, 0, 0}, 0},
        // A ramp whose ends are clear of the point: only the middle of the path can reach it.
        {"ball on a ramp, bottom 1.5 under the point", BALL, 5, 0, {5, 0, 0.5}, {0, 0, 0}, {10, 0, 8}, 1},
        {"ball on a ramp, bottom 0.5 over the point", BALL, 5, 0, {5, 0, 0.5}, {0, 0, 4}, {10, 0, 8}, 0},
        // A path along y (x nearly constant) takes the path height from y.
        {"flat along y", FLAT, 3, 0, {0.0005, 5, 1}, {0, 0, 2}, {0, 10, 0}, 0},
        {"flat along y, lower", FLAT, 3, 0, {0.0005, 5, 1.1}, {0, 0, 2}, {0, 10, 0}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(PointTest(c.kind, c.c, c.p, c.q, c.a, c.b), c.hit) << c.name;
}

TEST(Collision, CutterAgainstEdge) {
    // The path parallel to the edge is diagonal, so that the box does not reject it first.
    const GLPoint3D n{0.7071067811865476, -0.7071067811865476, 0};  // across the diagonal
    auto off = [&](double x, double y, double d) { return GLPoint3D{x + d * n.x, y + d * n.y, 0}; };
    const struct {
        const char* name;
        Kind kind;
        double a, b;
        GLPoint3D e1, e2, p, q;
        int hit;
    } cases[] = {
        // A ball crossing an edge along y, its bottom 0.01 above or below the edge.
        {"ball 0.01 above the edge", BALL, 5, 0, {0, -20, 0}, {0, 20, 0}, {-10, 0, 5.01}, {10, 0, 5.01}, 0},
        {"ball 0.01 into the edge", BALL, 5, 0, {0, -20, 0}, {0, 20, 0}, {-10, 0, 4.99}, {10, 0, 4.99}, 1},
        {"ball 0.01 into the edge beyond its end", BALL, 5, 0, {0, 10, 0}, {0, 20, 0}, {-10, 0, 4.99}, {10, 0, 4.99}, 0},
        // Parallel to the edge, farther than the radius from both ends: never, whatever the height.
        {"parallel, 6 mm off", FLAT, 5, 0, off(0, 0, 6), off(20, 20, 6), {0, 0, -50}, {20, 20, -50}, 0},
        {"parallel, 4 mm off", FLAT, 5, 0, off(0, 0, 4), off(20, 20, 4), {0, 0, -50}, {20, 20, -50}, 1},
        {"parallel, 4 mm off, above", FLAT, 5, 0, off(0, 0, 4), off(20, 20, 4), {0, 0, 0.5}, {20, 20, 0.5}, 0},
        // A vertical move takes the nearest point of the edge's line.
        {"plunge 3 mm from an edge", FLAT, 5, 0, {-10, 3, 0}, {10, 3, 0}, {0, 0, 10}, {0, 0.05, -1}, 1},
        {"plunge 6 mm from an edge", FLAT, 5, 0, {-10, 6, 0}, {10, 6, 0}, {0, 0, 10}, {0, 0.05, -1}, 0},
        {"plunge stopping above an edge", FLAT, 5, 0, {-10, 3, 0}, {10, 3, 0}, {0, 0, 10}, {0, 0, 0.5}, 0},
        // The bull-nose over an edge crossing its path.
        {"bull crossing an edge", BULL, 5, 1, {0, -20, 0}, {0, 20, 0}, {-10, 2, 0.9}, {10, 2, 0.9}, 1},
        {"bull crossing an edge, clear", BULL, 5, 1, {0, -20, 0}, {0, 20, 0}, {-10, 2, 1.01}, {10, 2, 1.01}, 0},
        // The whole edge lies below the lowest point of the move.
        {"edge under the move", BALL, 5, 0, {0, -20, -6}, {0, 20, -6}, {-10, 0, 0}, {10, 0, 0}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(EdgeTest(c.kind, c.e1, c.e2, c.p, c.q, c.a, c.b), c.hit) << c.name;
}

TEST(Collision, IntersectLines2D) {
    GLPoint3D out{7, 7, 7};
    ASSERT_EQ(G::IntersectLines2D({0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {2, 1, 0}, out), 1);
    EXPECT_NEAR(out.x, 2, 1e-12);
    EXPECT_NEAR(out.y, 0, 1e-12);
    EXPECT_EQ(out.z, 7);  // only the plane coordinates are written
    ASSERT_EQ(G::IntersectLines2D({0, 0, 0}, {4, 4, 0}, {0, 4, 0}, {4, 0, 0}, out), 1);
    EXPECT_NEAR(out.x, 2, 1e-12);
    EXPECT_NEAR(out.y, 2, 1e-12);
    // Beyond both segments: lines, not segments.
    ASSERT_EQ(G::IntersectLines2D({0, 1, 0}, {1, 2, 0}, {5, 0, 0}, {6, -1, 0}, out), 1);
    EXPECT_NEAR(out.x, 2, 1e-12);
    EXPECT_NEAR(out.y, 3, 1e-12);
    out = {7, 7, 7};
    EXPECT_EQ(G::IntersectLines2D({0, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 3, 0}, out), 0);
    EXPECT_EQ(out.x, 7);
}

}  // namespace
