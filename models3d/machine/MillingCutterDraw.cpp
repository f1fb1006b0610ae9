// The cutter's display lists and its drawing at the spindle nose.
#include "models3d/machine/MachineGL.h"
#include "models3d/machine/MillingCutter.h"

#include "state/ControllerGlobals.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

using namespace machine_gl;

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;
// More teeth than this are drawn as this many: a record's count must not stall the view.
constexpr int kMaxTeeth = 100;

struct P3 {
    double v[3];
};
// Angles are in degrees and measured about local z, which is the tool axis in the fluted, tapping
// and tooth lists; Draw later tips that axis upright.
P3 Polar(double radius, double degrees, double z) {
    return {{radius * std::cos(degrees * kRad), radius * std::sin(degrees * kRad), z}};
}
// Only x and y are scaled, so a layer can shrink towards the axis without leaving its height.
P3 Scaled(P3 p, double s) { return {{p.v[0] * s, p.v[1] * s, p.v[2]}}; }
// A half turn about the z axis, not a point reflection: z keeps its sign.
P3 Neg(P3 p) { return {{-p.v[0], -p.v[1], p.v[2]}}; }
void Tri(const P3& a, const P3& b, const P3& c) { Triangle(a.v, b.v, c.v); }
// The six triangles that join a four-point profile to the one before it.
void JoinProfiles(const P3 (&prev)[4], const P3 (&cur)[4]) {
    for (int i = 0; i < 3; ++i) {
        Tri(prev[i], prev[i + 1], cur[i]);
        Tri(cur[i], prev[i + 1], cur[i + 1]);
    }
}
// The corners must come in order round the outline, because the split runs along the diagonal a-c;
// swapping two of them folds the quad over itself.
void Quad(const P3& a, const P3& b, const P3& c, const P3& d) {
    Tri(a, b, c);
    Tri(a, c, d);
}

}  // namespace

CMillingCutter::~CMillingCutter() { DeleteDisplayLists(); }

void CMillingCutter::DeleteDisplayLists() {
    DeleteList(m_bodyList);
    DeleteList(m_holderList);
}

// Colours and dimensions are baked into the lists, so a change of type, diameter, tooth count or
// holder size shows only after another call. Needs a current GL context. A zero from glGenLists
// leaves that handle 0, and Draw then leaves that part out.
void CMillingCutter::BuildDisplayLists() {
    DeleteList(m_holderList);
    m_holderList = glGenLists(1);
    if (m_holderList != 0) {
        // The holder is recorded and also drawn at once under the matrix current at the call,
        // while the body below is only recorded.
        glNewList(m_holderList, GL_COMPILE_AND_EXECUTE);
        CompileHolder();
        glEndList();
    }
    DeleteList(m_bodyList);
    m_bodyList = glGenLists(1);
    if (m_bodyList == 0) return;
    glNewList(m_bodyList, GL_COMPILE);
    // Except for the boring bar, the list holds one flute or one tooth sector, which Draw repeats
    // round the axis. The angle a case covers must therefore match the number of copies Draw makes
    // for that type.
    switch (m_type) {
    case FLAT:
    case BALL:
    case BULL:
    case DRILL: CompileHelicalFlute(); break;
    case BORING: CompileBoring(); break;
    case TAPPING: CompileTapping(); break;
    case SHOULDER: CompileToothSector(false); break;
    case FACE: CompileToothSector(true); break;
    default: break;
    }
    glEndList();
}

void CMillingCutter::CompileHolder() const {
    CLUMOGL& gl = Gl();
    Colour(m_lugColor);
    glBegin(GL_QUADS);
    glNormal3d(0.5, 0, 0.866);
    glVertex3d(0, 0, 37);
    glVertex3d(0, -8, 37);
    glVertex3d(18.5, -8, 32.043);
    glVertex3d(18.5, 0, 32.043);
    glEnd();
    Colour(m_holderColor);
    // The translations below add up inside a single push: -8, -11, -15, -18 and finally -26. Each
    // piece is as high as the step just taken, so it fills the gap up to the piece before it.
    gl.DrawFrustum(30, 10, 25, true, false);
    glPushMatrix();
    glTranslated(0, -8, 0);
    gl.DrawCylinder(8, 35, true, false);
    glTranslated(0, -3, 0);
    gl.DrawFrustum(3, 35, 30, false, false);
    glTranslated(0, -4, 0);
    gl.DrawCylinder(4, 30, false, false);
    glTranslated(0, -3, 0);
    gl.DrawFrustum(3, 30, 35, false, true);
    glTranslated(0, -8, 0);
    gl.DrawCylinder(8, 35, false, true);
    glPopMatrix();
    // 26 is where the stacked pieces above end. A holder length of 70 adds a 44 high cylinder from
    // y = -70 up to -26; at 26 or less there is nothing to add, and the height would not be
    // positive.
    if (m_holderLength > 26.0) {
        glPushMatrix();
        glTranslated(0, -m_holderLength, 0);
        gl.DrawCylinder(m_holderLength - 26.0, m_holderDiameter / 2.0, false, true);
        glPopMatrix();
    }
}

// Builds one of two flutes by sweeping a cross-section up through the layers and joining each
// layer to the one before it. The starting profiles are all zeros, so the first layer is joined to
// the origin and closes the tip.
void CMillingCutter::CompileHelicalFlute() const {
    const double r = m_diameter / 2.0;
    P3 prev[4] = {}, prevBand[8] = {}, prevInner = {};
    bool first = true;
    for (const FluteLayer& layer : FluteLayers()) {
        const double a = layer.angle, z = layer.z, s = layer.scale;
        const P3 p3 = Scaled(Polar(r, a + 12.0, z), s);
        // From inside out: a point at half radius, the cutting edge at full radius, the end of the
        // land 12 degrees on, and the step down to 0.8 of the radius where the core band takes
        // over.
        const P3 cur[4] = {Scaled(Polar(r / 2.0, a, z), s), Scaled(Polar(r, a, z), s), p3, Scaled(p3, 0.8)};
        Colour(m_fluteColor);
        glBegin(GL_TRIANGLES);
        JoinProfiles(prev, cur);
        glEnd();
        // The core band from the land round to the far side, then closed to the inner point.
        P3 band[8];
        // Eight points 15 degrees apart cover 105 degrees, from a + 12 to a + 117.
        for (int j = 0; j <= 7; ++j) band[j] = Scaled(Polar(0.8 * r, a + 12.0 + 15.0 * j, z), layer.coreScale);
        if (first)
            for (P3& p : prevBand) p = {{0, 0, 0}};
        Colour(layer.coreInFluteColour ? m_fluteColor : m_coreColor);
        glBegin(GL_TRIANGLES);
        for (int j = 0; j < 7; ++j) Quad(prevBand[j], prevBand[j + 1], band[j + 1], band[j]);
        glEnd();
        // The half-radius point turned by 180 degrees is where the second copy's profile starts,
        // so the two copies drawn by Draw close against each other.
        const P3 inner = Neg(cur[0]);
        Colour(m_fluteColor);
        glBegin(GL_TRIANGLES);
        Tri(prevBand[7], inner, band[7]);
        Tri(prevBand[7], first ? P3{{0, 0, 0}} : prevInner, inner);
        glEnd();
        std::copy(cur, cur + 4, prev);
        std::copy(band, band + 8, prevBand);
        prevInner = inner;
        first = false;
    }
}

// Unlike the other bodies this one is built along y and is a whole tool, so Draw calls it once and
// without tipping it.
void CMillingCutter::CompileBoring() const {
    CLUMOGL& gl = Gl();
    const double l = m_length, d = m_diameter;
    // The list is called at y = -L/3; positions below are taken from there.
    glShadeModel(GL_SMOOTH);
    Colour(m_fluteColor);
    glPushMatrix();
    glTranslated(0, -l / 3.0, 0);
    gl.DrawCylinder(l / 3.0, d / 2.0, false, true);
    glPopMatrix();
    glShadeModel(GL_FLAT);
    Colour(m_coreColor);
    glPushMatrix();
    // With L = 90 this bar runs from -65 to -30 in the list, which is -95 to -60 on the tool: it
    // starts where the thicker cylinder ends and reaches 5 past the nominal length.
    glTranslated(0, -2.0 * l / 3.0 - 5.0, 0);
    gl.DrawCylinder(l / 3.0 + 5.0, 0.4 * d, false, true);
    glPopMatrix();
    Colour(m_fluteColor);
    glPushMatrix();
    // The cone sits on the bar's surface at exactly y = -L once Draw's shift of -L/3 is added; the
    // quarter turn about x points its axis outwards along z.
    glTranslated(0, -2.0 * l / 3.0, 0.4 * d);
    glRotated(90, 1, 0, 0);
    gl.DrawCone(d / 4.0, 1.5, true);
    glPopMatrix();
}

// Builds one third of the tap: a 60 degree land followed by a 60 degree stretch of core at half
// radius, twisted 3 degrees per step. As in the helical flute, the zeroed first profile closes the
// tip at the origin.
void CMillingCutter::CompileTapping() const {
    const double r = m_diameter / 2.0, h = BodyHeight();
    P3 prev[4] = {}, prevCore[5] = {};
    for (int k = 1; k <= 61; ++k) {
        // k runs to 61, so the last ring lies one step beyond the body height: for a height of 60
        // it is at 61.
        const double z = k * h / 60.0, a = 3.0 * k;
        // Up to k = 30 the radius alternates between 0.8 r at odd steps and r at even ones, which
        // gives the thread its crests and roots. From 31 on it stays at 0.8 r, a plain neck.
        const double rk = (k % 2 == 1 || k >= 31) ? 0.8 * r : r;
        const P3 cur[4] = {Polar(r / 2.0, a, z), Polar(rk, a, z), Polar(rk, a + 60.0, z), Polar(r / 2.0, a + 60.0, z)};
        Colour(m_fluteColor);
        glBegin(GL_TRIANGLES);
        JoinProfiles(prev, cur);
        glEnd();
        P3 core[5];
        for (int j = 0; j <= 4; ++j) core[j] = Polar(r / 2.0, a + 60.0 + 15.0 * j, z);
        Colour(m_coreColor);
        glBegin(GL_TRIANGLES);
        for (int j = 0; j < 4; ++j) Quad(prevCore[j], prevCore[j + 1], core[j + 1], core[j]);
        glEnd();
        std::copy(cur, cur + 4, prev);
        std::copy(core, core + 5, prevCore);
    }
}

// Builds the sector of a single tooth in 60 angular steps. Draw lays the copies side by side, so
// the sector must end on the radius it started with.
void CMillingCutter::CompileToothSector(bool face) const {
    CLUMOGL& gl = Gl();
    // At least 1 here because the count is a divisor. The upper limit has to be the one Draw uses,
    // or the sectors would overlap or leave gaps: a count of 200 gives 100 sectors of 3.6 degrees
    // in both places.
    const int teeth = std::clamp(m_toothCount, 1, kMaxTeeth);
    const double span = 360.0 / teeth, outer = (m_diameter - 3.0) / 2.0;
    const double c = std::min(m_diameter, 50.0), shank = c / 2.0, h = BodyHeight();
    // Negative for small cutters. Diameter 80 gives 13.5, narrowing from 38.5 to a shank radius of
    // 25; diameter 40 gives -1.5, widening from 18.5 to 20. Hence the fabs on the height below.
    const double fillet = ((m_diameter - 3.0) - c) / 2.0;
    const double wallTop = face ? 7.0 : 10.0;
    // Step 60 is the first step of the next tooth, so it reads index 0 and the seam between
    // neighbouring copies closes.
    auto outline = [&](int i) { return ToothOutlineRadius(i % 60 == 0 && i > 0 ? 0 : i); };
    auto angle = [&](int i) { return i * span / 60.0; };
    Colour(m_coreColor);
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < 60; ++i) {
        const double a0 = angle(i), a1 = angle(i + 1), r0 = outline(i), r1 = outline(i + 1);
        // Side wall on the gullet outline (the face mill's in two bands, below and above its seat).
        Quad(Polar(r0, a0, 2), Polar(r1, a1, 2), Polar(r1, a1, wallTop), Polar(r0, a0, wallTop));
        // Fillet up to the shank, pulled in to the outline.
        double zPrev = wallTop, q0Prev = std::min(outer, r0), q1Prev = std::min(outer, r1);
        for (int t = 1; t <= 6; ++t) {
            // Six steps of 15 degrees make a quarter circle. At the last one the sine is 1 and rr
            // equals the shank radius, whatever the sign of the fillet.
            const double u = 15.0 * t * kRad;
            const double rr = outer - fillet * std::sin(u), z = wallTop + std::fabs(fillet) * (1.0 - std::cos(u));
            // Where the gullet cuts deeper than the fillet, the outline wins, so the fillet does
            // not bridge the gullet.
            const double q0 = std::min(rr, r0), q1 = std::min(rr, r1);
            Quad(Polar(q0Prev, a0, zPrev), Polar(q1Prev, a1, zPrev), Polar(q1, a1, z), Polar(q0, a0, z));
            zPrev = z;
            q0Prev = q0;
            q1Prev = q1;
        }
        Quad(Polar(shank, a0, zPrev), Polar(shank, a1, zPrev), Polar(shank, a1, h), Polar(shank, a0, h));
        // Bottom face.
        const P3 centre{{0, 0, 2}};
        if (face) {
            const double rim = (m_diameter - 11.0) / 2.0;
            // a1 comes before a0 so that the triangle is counter-clockwise seen from below,
            // opposite to the order used for the walls.
            Tri(centre, Polar(rim, a1, 1), Polar(rim, a0, 1));
            Quad(Polar(rim, a0, 1), Polar(rim, a1, 1), Polar(r1, a1, 2), Polar(r0, a0, 2));
        } else {
            Tri(centre, Polar(r1, a1, 2), Polar(r0, a0, 2));
        }
    }
    glEnd();
    Colour(m_insertColor);
    // Five sixths of the way through the sector, which is step 50 of 60: with 4 teeth the insert
    // sits at 75 degrees.
    const double seat = span * 5.0 / 6.0;
    glPushMatrix();
    const P3 at = face ? Polar((m_diameter - 6.0) / 2.0, seat, 3.5) : Polar((m_diameter - 10.0) / 2.0, seat, 5.0);
    glTranslated(at.v[0], at.v[1], at.v[2]);
    glRotated(seat, 0, 0, 1);
    // The box's height along the tool axis.
    glRotated(90, 1, 0, 0);
    if (face) {
        // After the quarter turn above, local y lies along the tool axis, so this turns the insert
        // about that direction.
        glRotated(45, 0, 1, 0);
        gl.DrawBox(2, 6, 6);
    } else {
        gl.DrawBox(3, 10, 10);
    }
    glPopMatrix();
}

// Advances the spindle angle at most once per call, then draws holder, shank and body at that
// angle. BuildDisplayLists must have run for the holder and body to appear; the shank is drawn
// directly from the current dimensions.
void CMillingCutter::Draw(bool animate) {
    if (animate && g_SpindleState.load() != 0) AdvanceSpindleAngle();
    glShadeModel(GL_SMOOTH);
    SetCheckerStipple();
    glPushMatrix();
    glRotated(m_spindleAngle, 0, 1, 0);
    if (m_holderList) glCallList(m_holderList);
    glPopMatrix();
    const Shank shank = ShankSpan();
    Colour(m_fluteColor);
    glPushMatrix();
    // No spindle rotation is applied, as a plain cylinder looks the same at every angle.
    glTranslated(0, shank.bottom, 0);
    Gl().DrawCylinder(shank.top - shank.bottom, shank.radius, false, true);
    glPopMatrix();
    glShadeModel(GL_FLAT);
    // Leaves before the push below, which keeps the matrix stack balanced.
    if (!m_bodyList) return;
    glPushMatrix();
    switch (m_type) {
    case FLAT:
    case BALL:
    case BULL:
    case DRILL:
    case TAPPING: {
        const int flutes = m_type == TAPPING ? 3 : 2;
        glTranslated(0, -m_length, 0);
        // Tips the list's z axis up to y after the tip has been moved to -m_length, so the body
        // grows from the tip towards the spindle.
        glRotated(-90, 1, 0, 0);
        glRotated(m_spindleAngle, 0, 0, 1);
        for (int i = 0; i < flutes; ++i) {
            // Rotations accumulate: three flutes are drawn at 0, 120 and 240 degrees from the
            // spindle angle.
            if (i > 0) glRotated(360.0 / flutes, 0, 0, 1);
            glCallList(m_bodyList);
        }
        break;
    }
    case BORING:
        glTranslated(0, -m_length / 3.0, 0);
        glRotated(m_spindleAngle, 0, 1, 0);
        glCallList(m_bodyList);
        break;
    case SHOULDER:
    case FACE: {
        // Zero is allowed here, unlike in CompileToothSector, and draws no sector at all.
        const int teeth = std::clamp(m_toothCount, 0, kMaxTeeth);
        glTranslated(0, -m_length, 0);
        glRotated(-90, 1, 0, 0);
        for (int i = 0; i < teeth; ++i) {
            // The first turn sets the spindle angle and the later ones add one pitch each: 4 teeth
            // at 19 degrees gives 19, 109, 199 and 289.
            glRotated(i == 0 ? m_spindleAngle : 360.0 / teeth, 0, 0, 1);
            glCallList(m_bodyList);
        }
        break;
    }
    default: break;
    }
    glPopMatrix();
}
