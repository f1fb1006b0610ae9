// The solids of the utility object, drawn in immediate mode into the current matrix.
#include "graphics/LUMOGL.h"

#include "graphics/GlauxShapes.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The solids of 12 sides step by a pi of 3.1415926, so the 13th station lies a hair short of the first.
constexpr int kSides = 12;
constexpr double kSideStep = 0.5235987666666667;
constexpr double kDegreesPerRadian = 57.29577951308232;

// The length of a slant, 1 for none (the normals of a flat solid stay finite).
double Slant(double a, double b) {
    const double l = std::hypot(a, b);
    return l > 0.0 ? l : 1.0;
}

// Expects x0 < x1, y0 < y1 and z0 < z1; one reversed pair would turn the winding against the fixed
// normals.
void BoxFaces(double x0, double x1, double y0, double y1, double z0, double z1) {
    // Corner i: x1 with bit 0, y1 with bit 1, z1 with bit 2; each face counter-clockwise from outside.
    static const struct {
        double nx, ny, nz;
        int corners[4];
    } kFaces[] = {
        {0, 1, 0, {2, 6, 7, 3}}, {0, -1, 0, {0, 1, 5, 4}}, {1, 0, 0, {1, 3, 7, 5}},
        {-1, 0, 0, {0, 4, 6, 2}}, {0, 0, 1, {4, 5, 7, 6}}, {0, 0, -1, {0, 2, 3, 1}},
    };
    glBegin(GL_QUADS);
    for (const auto& face : kFaces) {
        glNormal3d(face.nx, face.ny, face.nz);
        // Corner 6 has bits 1 and 2 set, so it is (x0, y1, z1).
        for (int i : face.corners) glVertex3d(i & 1 ? x1 : x0, i & 2 ? y1 : y0, i & 4 ? z1 : z0);
    }
    glEnd();
}

// Calls `vertex` with the angles 0, one step, two steps and so on; the callback emits one point
// for each. GL closes the polygon itself, so the first point is not repeated. The direction in
// which the callback goes round decides which side is the front.
template <typename Vertex>
void Polygon(double nx, double ny, double nz, int count, Vertex vertex) {
    glBegin(GL_POLYGON);
    glNormal3d(nx, ny, nz);
    for (int i = 0; i < count; ++i) vertex(i * kSideStep);
    glEnd();
}

}  // namespace

void CLUMOGL::DrawCylinder(double h, double r, bool topCap, bool bottomCap) {
    glBegin(GL_QUAD_STRIP);
    // Twelve sides need 13 pairs. Top before bottom, with the angle running from +Z towards +X,
    // makes the outside the front.
    for (int i = 0; i <= kSides; ++i) {
        const double t = i * kSideStep, c = std::cos(t), s = std::sin(t);
        glNormal3d(s, 0, c);
        glVertex3d(r * s, h, r * c);
        glVertex3d(r * s, 0, r * c);
    }
    glEnd();
    if (topCap) Polygon(0, 1, 0, kSides, [&](double t) { glVertex3d(r * std::sin(t), h, r * std::cos(t)); });
    // The negated x reverses the turn, so this cap is counter-clockwise seen from below.
    if (bottomCap) Polygon(0, -1, 0, kSides, [&](double t) { glVertex3d(-r * std::sin(t), 0, r * std::cos(t)); });
}

void CLUMOGL::DrawTubeX(double length, double r, bool startCap, bool endCap) {
    // Refreshes the shared count, which the slots also read but do not update themselves.
    UpdateCircleSegments();
    const int n = g_nCircleSegments;
    const double step = g_dCircleStep;
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= n; ++i) {
        // The last pair is the first again, so the tube closes whatever the step.
        const double t = i < n ? i * step : 0.0, c = std::cos(t), s = std::sin(t);
        glNormal3d(0, s, c);
        glVertex3d(0, r * s, r * c);
        glVertex3d(length, r * s, r * c);
    }
    glEnd();
    auto cap = [&](double x, double nx) {
        glBegin(GL_POLYGON);
        glNormal3d(nx, 0, 0);
        for (int i = 0; i < n; ++i) glVertex3d(x, r * std::sin(i * step), r * std::cos(i * step));
        glEnd();
    };
    if (startCap) cap(0, -1);
    if (endCap) cap(length, 1);
}

// Returns 26 entries, two per station: entry 2k lies at x = 0 and entry 2k + 1 at x = length. With
// r = 10, station 3 has an angle of about 1.5708 and so y = 10 and z close to 0.
std::vector<std::array<double, 5>> CLUMOGL::CylinderXStrip(double length, double r) {
    std::vector<std::array<double, 5>> strip;
    for (int k = 0; k <= 12; ++k) {
        // Twelve steps of a rounded pi / 6, then the first pair again to close the strip.
        const double t = k < 12 ? k * 3.1415926 / 6 : 0.0, s = std::sin(t), c = std::cos(t);
        strip.push_back({0, r * s, r * c, s, c});
        strip.push_back({length, r * s, r * c, s, c});
    }
    return strip;
}

void CLUMOGL::DrawCylinderX(double length, double r, bool startCap, bool endCap) {
    const std::vector<std::array<double, 5>> strip = CylinderXStrip(length, r);
    glBegin(GL_QUAD_STRIP);
    for (const auto& v : strip) {
        glNormal3d(0, v[3], v[4]);
        glVertex3d(v[0], v[1], v[2]);
    }
    glEnd();
    auto cap = [&](double x, double nx) {
        glBegin(GL_POLYGON);
        glNormal3d(nx, 0, 0);
        // Takes y and z from the even entries and x from the argument, so one loop serves both
        // ends. Entry 24 repeats entry 0 and is left out.
        for (size_t k = 0; k < 12; ++k) glVertex3d(x, strip[2 * k][1], strip[2 * k][2]);
        glEnd();
    };
    if (startCap) cap(0, -1);
    if (endCap) cap(length, 1);
}

void CLUMOGL::DrawBoreX(double length, double r, bool capAtStart, bool capAtEnd) {
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= kSides; ++i) {
        const double t = i * kSideStep, c = std::cos(t), s = std::sin(t);
        // The normals point at the axis, and the far vertex comes before the near one, the reverse
        // of DrawTubeX, so the inner side is the front.
        glNormal3d(0, -s, -c);
        glVertex3d(length, r * s, r * c);
        glVertex3d(0, r * s, r * c);
    }
    glEnd();
    // The cap normals point into the bore, +X at the start and -X at the end.
    if (capAtStart) Polygon(1, 0, 0, kSides, [&](double t) { glVertex3d(0, r * std::sin(t), r * std::cos(t)); });
    if (capAtEnd) Polygon(-1, 0, 0, kSides, [&](double t) { glVertex3d(length, r * std::sin(t), r * std::cos(t)); });
}

void CLUMOGL::DrawCone(double h, double r, bool baseCap) {
    const double g = Slant(h, r);
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i <= kSides; ++i) {
        const double t = i * kSideStep, c = std::cos(t), s = std::sin(t);
        // The normal is at right angles to the slant. With h = 4 and r = 3, g is 5 and the normal
        // leans 0.8 outward and 0.6 up.
        glNormal3d(c * h / g, r / g, -s * h / g);
        // The apex is sent again for each station so that it gets that station's normal. Every
        // second triangle of the strip therefore has no area.
        glVertex3d(0, h, 0);
        glVertex3d(r * c, 0, -r * s);
    }
    glEnd();
    if (baseCap) Polygon(0, -1, 0, kSides, [&](double t) { glVertex3d(r * std::cos(t), 0, r * std::sin(t)); });
}

void CLUMOGL::DrawFrustum(double h, double topRadius, double bottomRadius, bool topCap, bool bottomCap) {
    const double rt = topRadius, rb = bottomRadius, l = Slant(rb - rt, h);
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= kSides; ++i) {
        const double t = i * kSideStep, c = std::cos(t), s = std::sin(t);
        // As for the cone, with the difference of the radii: top 2, bottom 5 and h = 4 give 0.8
        // outward and 0.6 up. A solid that widens upward gets a negative y.
        glNormal3d(c * h / l, (rb - rt) / l, -s * h / l);
        glVertex3d(rt * c, h, -rt * s);
        glVertex3d(rb * c, 0, -rb * s);
    }
    glEnd();
    // The z signs of the two caps are opposite so that each is counter-clockwise seen from its own
    // outer side.
    if (topCap) Polygon(0, 1, 0, kSides, [&](double t) { glVertex3d(rt * std::cos(t), h, -rt * std::sin(t)); });
    if (bottomCap) Polygon(0, -1, 0, kSides, [&](double t) { glVertex3d(rb * std::cos(t), 0, rb * std::sin(t)); });
}

void CLUMOGL::DrawRingSector(double h, double ri, double ro, double a0, double a1) {
    // Steps of at most 30 degrees; a sector of no sweep (or a reversed one) is one step, and no
    // sector has more than 121 (a sweep beyond ten turns gets longer steps).
    const double whole = (a1 - a0) / 30.0;
    // A sweep of 45 gives 1.5, so 2 steps of 22.5 degrees; a sweep of 90 gives 4 steps, also of
    // 22.5. The cap is applied before the conversion, which a huge value would overflow.
    const int count = 1 + int(whole > 0.0 ? std::min(whole, 120.0) : 0.0);
    const double m = (a1 - a0) / count;
    auto strip = [&](auto station) {
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i <= count; ++i) {
            // Angles run from +X towards -Z, counter-clockwise seen from above.
            const double t = (a0 + i * m) / kDegreesPerRadian;
            station(std::cos(t), std::sin(t));
        }
        glEnd();
    };
    // The normal is current GL state, so one call before the strip holds for all its vertices.
    glNormal3d(0, 1, 0);
    strip([&](double c, double s) {
        glVertex3d(ri * c, h, -ri * s);
        glVertex3d(ro * c, h, -ro * s);
    });
    glNormal3d(0, -1, 0);
    // Outer before inner, the reverse of the top, so that the underside faces down.
    strip([&](double c, double s) {
        glVertex3d(ro * c, 0, -ro * s);
        glVertex3d(ri * c, 0, -ri * s);
    });
    strip([&](double c, double s) {
        // Here the normal changes with the station: towards the axis on the inner wall, away from
        // it on the outer one below.
        glNormal3d(-c, 0, s);
        glVertex3d(ri * c, 0, -ri * s);
        glVertex3d(ri * c, h, -ri * s);
    });
    strip([&](double c, double s) {
        glNormal3d(c, 0, -s);
        glVertex3d(ro * c, h, -ro * s);
        glVertex3d(ro * c, 0, -ro * s);
    });
    const double c0 = std::cos(a0 / kDegreesPerRadian), s0 = std::sin(a0 / kDegreesPerRadian);
    const double c1 = std::cos(a1 / kDegreesPerRadian), s1 = std::sin(a1 / kDegreesPerRadian);
    glBegin(GL_QUADS);
    // The end faces look out of the sector: for a0 = 0 the normal is +Z while the sector runs
    // towards -Z. They are drawn even for a full turn.
    glNormal3d(s0, 0, c0);
    glVertex3d(ri * c0, 0, -ri * s0);
    glVertex3d(ro * c0, 0, -ro * s0);
    glVertex3d(ro * c0, h, -ro * s0);
    glVertex3d(ri * c0, h, -ri * s0);
    glNormal3d(-s1, 0, -c1);
    glVertex3d(ri * c1, 0, -ri * s1);
    glVertex3d(ri * c1, h, -ri * s1);
    glVertex3d(ro * c1, h, -ro * s1);
    glVertex3d(ro * c1, 0, -ro * s1);
    glEnd();
}

void CLUMOGL::DrawBox(double h, double depth, double width) {
    BoxFaces(-width / 2, width / 2, 0, h, -depth / 2, depth / 2);
}

void AuxSolidBox(double width, double height, double depth) {
    BoxFaces(-width / 2, width / 2, -height / 2, height / 2, -depth / 2, depth / 2);
}

void AuxSolidCylinder(double radius, double height) {
    GLUquadric* quadric = gluNewQuadric();
    // Returns before the push, so the matrix stack stays balanced.
    if (!quadric) return;
    glPushMatrix();
    // Along -Y from y = 1 down to y = 1 - height.
    glTranslated(0, 1, 0);
    // Turns the quadric's +Z axis onto -Y. Vertices are rotated first and then moved by the
    // translation above.
    glRotated(90, 1, 0, 0);
    gluCylinder(quadric, radius, radius, height, 12, 2);
    glPopMatrix();
    gluDeleteQuadric(quadric);
}

namespace {

// The stadium around P1-P2: a half circle round each end, N + 1 points each.
void StadiumVertices(double r, double x1, double y1, double x2, double y2, double z) {
    const int n = g_nCircleSegments;
    // The direction 90 degrees to the left of P1-P2. For (0, 0) to (10, 0) with r = 2 the first
    // arc runs (0, 2), (-2, 0), (0, -2) and the second (10, -2), (12, 0), (10, 2). The straight
    // sides are the edges between the arcs. Equal ends give a full circle.
    const double m = std::atan2(y2 - y1, x2 - x1) + 1.5707963267948966;
    for (int i = 0; i <= n; ++i) {
        const double u = m + i * kPi / n;
        glVertex3d(x1 + r * std::cos(u), y1 + r * std::sin(u), z);
    }
    for (int i = 0; i <= n; ++i) {
        const double u = m + kPi + i * kPi / n;
        glVertex3d(x2 + r * std::cos(u), y2 + r * std::sin(u), z);
    }
}

}  // namespace

void CLUMOGL::DrawSlot(double r, double x1, double y1, double x2, double y2, double z) {
    glNormal3d(0, 0, 1);
    // GL_POLYGON needs a convex outline, which the stadium is; its points run counter-clockwise
    // seen from +Z, matching the normal.
    glBegin(GL_POLYGON);
    StadiumVertices(r, x1, y1, x2, y2, z);
    glEnd();
}

void CLUMOGL::DrawSlotOutline(double r, double x1, double y1, double x2, double y2, double z) {
    glNormal3d(0, 0, 1);
    // The loop joins the last point to the first, which draws the second straight side.
    glBegin(GL_LINE_LOOP);
    StadiumVertices(r, x1, y1, x2, y2, z);
    glEnd();
}

void CLUMOGL::DrawCapsule(double r, double x1, double y1, double x2, double y2, double z) {
    const double length = std::hypot(x2 - x1, y2 - y1);
    glPushMatrix();
    glTranslated(x1, y1, z);
    glRotated(std::atan2(y2 - y1, x2 - x1) * kDegreesPerRadian, 0, 0, 1);
    // Needs no caps, as the spheres close the ends. It comes first because it also refreshes the
    // segment count they use.
    DrawTubeX(length, r, false, false);
    if (GLUquadric* quadric = gluNewQuadric()) {
        gluSphere(quadric, r, g_nCircleSegments, g_nCircleSegments);
        // Moves along the already rotated x axis, so this lands on P2.
        glTranslated(length, 0, 0);
        gluSphere(quadric, r, g_nCircleSegments, g_nCircleSegments);
        gluDeleteQuadric(quadric);
    }
    glPopMatrix();
}
