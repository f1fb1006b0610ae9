/*
 * Checks the plane and space routines mostly through tables of named cases, each run by one loop
 * that prints the case name on a mismatch. Small builders supply the lines, arcs and facets. Where
 * a call can refuse its input, the result is asserted before the outputs are compared, and several
 * cases sit right at a tolerance or on a border to pin down which side it belongs to.
 */
#include "graphics/geometry/LumoGLGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using G = CLumoGLGeometry;

// The first point is the origin; the others follow at equal steps of (dx, dy), so the points are
// collinear.
std::vector<GLPoint2D> Line(int n, double dx, double dy) {
    std::vector<GLPoint2D> p;
    for (int i = 0; i < n; ++i) p.push_back({i * dx, i * dy});
    return p;
}

// Angles are in radians, and the sign of step sets the sense: positive runs counter-clockwise.
std::vector<GLPoint2D> Arc(int n, double cx, double cy, double r, double from, double step) {
    std::vector<GLPoint2D> p;
    for (int i = 0; i < n; ++i) p.push_back({cx + r * std::cos(from + i * step), cy + r * std::sin(from + i * step)});
    return p;
}

TEST(LumoGLGeometry, ClassifyPolyline) {
    std::vector<GLPoint2D> zigzag;
    const double heights[10] = {0, 1, 0, 3, 0, 1, 0, 3, 0, 1};  // bends that alternate in sense and sharpness
    // The uneven heights give bend cosines of 0, -0.45, -0.8, -0.45 and so on. Neighbours differ
    // by more than 0.2, so no pair counts as uniform and the alternating sense decides.
    for (int i = 0; i < 10; ++i) zigzag.push_back({double(i), heights[i]});
    std::vector<GLPoint2D> repeated = Line(10, 1, 0);
    // Points 4 and 5 now coincide, so the step between them cannot be normalised.
    repeated[4] = repeated[5];
    std::vector<GLPoint2D> kink = Line(10, 1, 0);
    // Leaves the x axis at (4, 0) and climbs steeply in a straight line. Only the two pairs that
    // include the bend at point 4 differ, which leaves 5 uniform pairs out of 7; more than 5 are
    // needed, so the kind is -1.
    for (int i = 5; i < 10; ++i) kink[i] = {4.0 + (i - 4) * 0.1, (i - 4) * 1.0};
    const struct {
        const char* name;
        std::vector<GLPoint2D> points;
        int kind;
    } cases[] = {
        {"5 points", Line(5, 1, 0), 0},
        {"straight line of 10", Line(10, 1, 0.5), 1},
        {"zig-zag of 10", zigzag, 2},
        {"two equal consecutive points", repeated, -1},
        {"a line with one sharp kink: neither", kink, -1},
        {"3000 points on an arc", Arc(3000, 0, 0, 50, 0, 0.001), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(G::ClassifyPolyline(c.points), c.kind) << c.name;
}

TEST(LumoGLGeometry, FitArcToPolyline) {
    std::vector<GLPoint2D> sBend = Arc(6, 0, 0, 20, 0, 0.2);
    // The second centre lies twice as far out as the end of the first arc, so the second arc
    // starts at that end point and bends the other way. The triples holding the doubled point are
    // nearly collinear and get skipped; the refusal comes from the first full triple of the second
    // arc.
    for (const GLPoint2D& p : Arc(6, 2 * 20 * std::cos(1.0), 2 * 20 * std::sin(1.0), 20, 1.0 + 3.14159265, -0.2))
        sBend.push_back(p);
    const struct {
        const char* name;
        std::vector<GLPoint2D> points;
        int result;
        double cx, cy, r;
    } cases[] = {
        {"radius 20", Arc(12, 3, -4, 20, 0.1, 0.15), 1, 3, -4, 20},
        {"500 points, clockwise", Arc(500, -7, 2, 20, 0, -0.01), 1, -7, 2, 20},
        {"an S bend", sBend, 0, 0, 0, 0},
        {"collinear", Line(8, 1, 1), 0, 0, 0, 0},
        {"two points", Line(2, 1, 0), 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        double cx = 0, cy = 0, r = 0;
        ASSERT_EQ(G::FitArcToPolyline(c.points, cx, cy, r), c.result) << c.name;
        // A refused polyline has no circle, and the zeros in its row are only fillers.
        if (!c.result) continue;
        EXPECT_NEAR(cx, c.cx, 1e-6) << c.name;
        EXPECT_NEAR(cy, c.cy, 1e-6) << c.name;
        EXPECT_NEAR(r, c.r, 1e-6) << c.name;
    }
}

TEST(LumoGLGeometry, IntersectSegmentPlane) {
    // The plane is z = 0. In the row with the plane beyond the segment, t is 2: the call returns
    // -1, yet out holds the crossing of the whole line, (2, 0, 0).
    const GLPoint3D origin{0, 0, 0}, up{0, 0, 1};
    const struct {
        const char* name;
        GLPoint3D a, b;
        double t;
        GLPoint3D out;
    } cases[] = {
        {"ends on the plane", {0, 0, 5}, {1, 2, 0}, 1.0, {1, 2, 0}},
        {"starts on the plane", {3, 0, 0}, {3, 0, 4}, 0.0, {3, 0, 0}},
        {"crosses in the middle", {0, 0, -2}, {4, 0, 2}, 0.5, {2, 0, 0}},
        {"plane beyond the segment", {0, 0, 4}, {1, 0, 2}, -1.0, {2, 0, 0}},
        {"parallel to the plane", {0, 0, 1}, {5, 0, 1}, -1.0, {0, 0, 0}},
        {"no length", {1, 1, 1}, {1, 1, 1}, 0.0, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        // Starting away from zero shows that the parallel case really clears out.
        GLPoint3D out{9, 9, 9};
        EXPECT_DOUBLE_EQ(IntersectSegmentPlane(c.a, c.b, origin, up, out), c.t) << c.name;
        EXPECT_NEAR(out.x, c.out.x, 1e-12) << c.name;
        EXPECT_NEAR(out.y, c.out.y, 1e-12) << c.name;
        EXPECT_NEAR(out.z, c.out.z, 1e-12) << c.name;
    }
}

TEST(LumoGLGeometry, LinesAndSegments) {
    GLPoint2D out;
    const GLPoint2D p{1, 2}, q{5, -1};
    // The angles differ by 1e-7 degrees, a sine of about 1.7e-9, far below the limit of 1e-5, so
    // out must be q.
    EXPECT_EQ(G::IntersectLinesByAngle(p, 30, q, 30.0000001, out), 0);
    EXPECT_DOUBLE_EQ(out.x, 5);
    EXPECT_DOUBLE_EQ(out.y, -1);
    ASSERT_EQ(G::IntersectLinesByAngle({0, 3}, 0, {2, 0}, 90, out), 1);
    EXPECT_NEAR(out.x, 2, 1e-12);
    EXPECT_NEAR(out.y, 3, 1e-12);
    // Lines rising at 45 degrees from the origin and at 135 degrees from (4, 0) meet halfway
    // between, at height 2.
    ASSERT_EQ(G::IntersectLinesByAngle({0, 0}, 45, {4, 0}, 135, out), 1);
    EXPECT_NEAR(out.x, 2, 1e-12);
    EXPECT_NEAR(out.y, 2, 1e-12);

    // The second and third rows use a vertical AB, which is a single point in xy. In the third, CD
    // runs along y and vanishes in xz too, so only yz can solve it: h is 6 / 8 = 0.75, which gives
    // z = 3.
    const struct {
        const char* name;
        GLPoint3D a, b, c, d;
        int result;
        GLPoint3D out;
    } segments[] = {
        {"cross in the plan", {0, 0, 1}, {4, 4, 1}, {0, 4, 1}, {4, 0, 1}, 1, {2, 2, 1}},
        {"vertical segments, solved in xz", {0, 0, 0}, {0, 0, 4}, {-1, 0, 1}, {1, 0, 1}, 1, {0, 0, 1}},
        {"solved in yz", {0, 0, 0}, {0, 0, 4}, {0, -1, 3}, {0, 1, 3}, 1, {0, 0, 3}},
        {"crossing beyond an end", {0, 0, 0}, {1, 1, 0}, {0, 4, 0}, {4, 0, 0}, 0, {}},
        {"parallel", {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {2, 1, 1}, 0, {}},
    };
    for (const auto& s : segments) {
        GLPoint3D o;
        ASSERT_EQ(IntersectSegments3D(s.a, s.b, s.c, s.d, o), s.result) << s.name;
        if (!s.result) continue;
        EXPECT_NEAR(o.x, s.out.x, 1e-12) << s.name;
        EXPECT_NEAR(o.y, s.out.y, 1e-12) << s.name;
        EXPECT_NEAR(o.z, s.out.z, 1e-12) << s.name;
    }
}

TEST(LumoGLGeometry, FootOnLine) {
    // The foot may lie past B, as in the row with parameter 1.5. On the vertical line the
    // parameter comes from y: 2 / 8 = 0.25.
    const struct {
        const char* name;
        GLPoint2D a, b, p;
        double max;
        int result;
        GLPoint2D foot;
        double parameter;
    } cases[] = {
        {"within reach", {0, 0}, {10, 0}, {4, 1}, 2, 1, {4, 0}, 0.4},
        {"beyond the end", {0, 0}, {10, 0}, {15, -1}, 2, 1, {15, 0}, 1.5},
        {"too far", {0, 0}, {10, 0}, {4, 3}, 2, 0, {}, -1},
        {"vertical line: parameter on y", {1, 0}, {1, 8}, {0, 2}, 2, 1, {1, 2}, 0.25},
        {"a line shorter than 0.1", {0, 0}, {0.05, 0.05}, {0, 0}, 2, 0, {}, -1},
    };
    for (const auto& c : cases) {
        GLPoint2D foot{-9, -9};
        // Neither a valid answer here nor the failure value. The parameter is compared before
        // refused rows are left, so they prove that it was set to -1.
        double parameter = 7;
        ASSERT_EQ(G::FootOnLine(c.a, c.b, c.p, c.max, foot, parameter), c.result) << c.name;
        EXPECT_DOUBLE_EQ(parameter, c.parameter) << c.name;
        if (!c.result) continue;
        EXPECT_NEAR(foot.x, c.foot.x, 1e-12) << c.name;
        EXPECT_NEAR(foot.y, c.foot.y, 1e-12) << c.name;
    }
}

TEST(LumoGLGeometry, PointsInQuadsAndBoxes) {
    const GLPoint2D quad[4] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    // Points on an edge or a corner count as outside, while 0.001 inside both edges is enough.
    const struct {
        GLPoint2D p;
        int inside;
    } points[] = {{{2, 2}, 1}, {{4, 2}, 0}, {{2, 0}, 0}, {{0, 0}, 0}, {{5, 2}, 0}, {{3.999, 0.001}, 1}};
    for (const auto& c : points) EXPECT_EQ(IsPointInConvexQuad(quad, c.p), c.inside) << c.p.x << ", " << c.p.y;

    GLPoint3D box[8];
    // The bits of i choose the low or high end of x, y and z, so the eight corners span 2..10,
    // -2..6 and 1..3.
    for (int i = 0; i < 8; ++i) box[i] = {i & 1 ? 10.0 : 2.0, i & 2 ? 6.0 : -2.0, i & 4 ? 3.0 : 1.0};
    GLPoint3D centre;
    // (10, -2) is a corner of the x and y range, which shows that the border belongs to the box.
    ASSERT_EQ(BoxCentreAt(box, 10, -2, centre), 1);
    EXPECT_DOUBLE_EQ(centre.x, 6);
    EXPECT_DOUBLE_EQ(centre.y, 2);
    EXPECT_DOUBLE_EQ(centre.z, 2);
    EXPECT_EQ(BoxCentreAt(box, 1.9, 0, centre), 0);
    EXPECT_EQ(BoxCentreAt(box, 5, 6.1, centre), 0);
}

TEST(LumoGLGeometry, CirclesNormalsAndShortVectors) {
    double cx, cy, r;
    ASSERT_EQ(G::CircumCircle(1, 0, 0, 1, -1, 0, cx, cy, r), 1);
    EXPECT_NEAR(cx, 0, 1e-12);
    EXPECT_NEAR(cy, 0, 1e-12);
    EXPECT_NEAR(r, 1, 1e-12);
    // The third point is off the line by so little that the determinant is about -1e-6, inside the
    // limit of 1e-5.
    EXPECT_EQ(G::CircumCircle(0, 0, 1, 1, 2, 2.000001, cx, cy, r), 0);

    GLPoint3D n;
    // The steps (2, 0, 0) and (0, 3, 0) have the product (0, 0, 6), which normalises to +z.
    ASSERT_EQ(G::PlaneNormal(0, 0, 0, 2, 0, 0, 2, 3, 0, n), 1);
    EXPECT_DOUBLE_EQ(n.z, 1);
    EXPECT_EQ(G::PlaneNormal(0, 0, 0, 1, 1, 1, 2, 2, 2, n), 0);

    GLPoint2D shortVector{1e-7, 0};
    // Below the limit of 1e-6 the vector must come back unchanged, not scaled up.
    EXPECT_EQ(G::Normalize2D(shortVector), 0);
    EXPECT_DOUBLE_EQ(shortVector.x, 1e-7);
    GLPoint3D v{0, 3, 4};
    ASSERT_EQ(Normalize3D(v), 1);
    EXPECT_DOUBLE_EQ(v.z, 0.8);

    GLPoint3D p{3, 4, 5};
    // The point is 4 above the plane z = 1, so only its z changes, from 5 to 1.
    ProjectPointOntoPlane({0, 0, 1}, {0, 0, 1}, p);
    EXPECT_DOUBLE_EQ(p.x, 3);
    EXPECT_DOUBLE_EQ(p.z, 1);
}

// The normal is given apart from the corners, so a case can make it disagree with their winding.
StlFacet Facet(double nz, const double (&v)[3][3], float red = 1.0f) {
    StlFacet f;
    f.normal[2] = nz;
    f.material[0] = red;
    f.material[3] = 1.0f;
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) f.vertices[i][k] = v[i][k];
    return f;
}

TEST(LumoGLGeometry, MergeStlTriangles) {
    // The two halves of the unit square, both counter-clockwise seen from +z.
    const StlFacet lower = Facet(1, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    const StlFacet upper = Facet(1, {{0, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    StlQuad quad;
    // With upper first, the shared edge is its first one, and the free corner (1, 0, 0) of lower
    // goes in after (0, 0, 0). Swapping the arguments would give the same square starting at (1,
    // 1, 0).
    ASSERT_EQ(G::MergeStlTriangles(upper, lower, quad), 1);
    const double expected[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 3; ++c) EXPECT_DOUBLE_EQ(quad.vertices[k][c], expected[k][c]) << k << "," << c;
    EXPECT_DOUBLE_EQ(quad.normal[2], 1);
    EXPECT_FLOAT_EQ(quad.material[0], 1);

    // Each row breaks one condition of the merge. In the last row the shared edge does run in
    // opposite directions and the normals agree, so only the normal recomputed from the corners
    // can refuse it.
    const struct {
        const char* name;
        StlFacet first, second;
    } refused[] = {
        {"not parallel", lower, Facet(-1, {{0, 0, 0}, {1, 1, 0}, {0, 1, 0}})},
        {"another colour", lower, Facet(1, {{0, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 0.5f)},
        {"no shared edge", lower, Facet(1, {{5, 5, 0}, {6, 5, 0}, {6, 6, 0}})},
        {"an edge shared the same way round", lower, Facet(1, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}})},
        {"both wound against their normal", Facet(1, {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}}),
         Facet(1, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}})},
    };
    for (const auto& c : refused) EXPECT_EQ(G::MergeStlTriangles(c.first, c.second, quad), 0) << c.name;
}

}  // namespace
