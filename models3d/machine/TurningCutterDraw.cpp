/*
 * Builds and replays the display list of a turning cutter. BuildDisplayList records BuildKind,
 * which draws the insert and then a holder made of prisms, or for kinds 2 and 7 one twisted flute
 * sector. Draw replays that list once for a holder, twice for kind 2 and three times for kind 7,
 * whose shank it draws directly from the current sizes. A changed size therefore needs a rebuild,
 * or shank and flutes disagree. The transforms are not undone, so a caller that needs its
 * modelview matrix must push and pop it around Draw.
 */
#include "models3d/machine/TurningCutter.h"

#include "graphics/GlauxShapes.h"

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr double kDeg = M_PI / 180.0;
using P3 = std::array<double, 3>;

// The face normal of three points, (p2 - p1) x (p3 - p2), not normalised.
void Normal(const P3& p1, const P3& p2, const P3& p3) {
    const double u[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const double v[3] = {p3[0] - p2[0], p3[1] - p2[1], p3[2] - p2[2]};
    glNormal3d(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]);
}

// The four corners should lie near one plane, since a single normal from the first three lights
// the whole quad.
void Quad(const P3& a, const P3& b, const P3& c, const P3& d) {
    glBegin(GL_QUADS);
    Normal(a, b, c);
    for (const P3* p : {&a, &b, &c, &d}) glVertex3dv(p->data());
    glEnd();
}

// A prism: the polygon `front` (x, y) at z = z0 and `back` at z = z1, with its sides.
void Prism(const std::vector<std::array<double, 2>>& front, const std::vector<std::array<double, 2>>& back, double z0,
           double z1) {
    // Both outlines need the same number of points in matching order, because back is read with
    // front's indices.
    const size_t n = front.size();
    glBegin(GL_POLYGON);
    glNormal3d(0, 0, -1);
    // Reversed order gives the front cap the opposite winding to the back cap, as its normal faces
    // -Z.
    for (size_t i = n; i-- > 0;) glVertex3d(front[i][0], front[i][1], z0);
    glEnd();
    glBegin(GL_POLYGON);
    glNormal3d(0, 0, 1);
    for (const auto& p : back) glVertex3d(p[0], p[1], z1);
    glEnd();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        Quad({front[i][0], front[i][1], z0}, {front[j][0], front[j][1], z0}, {back[j][0], back[j][1], z1},
             {back[i][0], back[i][1], z1});
    }
}

// The top edge sits at y = 0 and the body hangs below it. The points run counter-clockwise seen
// from +Z, which makes Prism's side normals point outward.
std::vector<std::array<double, 2>> Rect(double width, double height) {
    return {{-width / 2, -height}, {width / 2, -height}, {width / 2, 0}, {-width / 2, 0}};
}

}  // namespace

CTurningCutter::~CTurningCutter() {
    if (m_nList && glIsList(m_nList)) glDeleteLists(m_nList, 1);
}

void CTurningCutter::BuildDisplayList() {
    // The old list must go before glGenLists overwrites its name, or nothing could free it later.
    if (m_nList && glIsList(m_nList)) glDeleteLists(m_nList, 1);
    m_nList = glGenLists(1);
    // A zero name means GL gave no list; m_nList then stays 0 and Draw skips the call.
    if (!m_nList) return;
    glNewList(m_nList, GL_COMPILE);
    BuildKind();
    glEndList();
}

void CTurningCutter::DrawHolderBox(double length, double width, double height) const {
    Prism(Rect(width, height), Rect(width, height), 0.0, length);
}

void CTurningCutter::DrawFlute(double faceDegrees, bool tap) const {
    // 61 sections up the flute, each turned a little further; the lowest part is a cone.
    const double c = FluteLength(), radius = m_dDiameter / 2.0;
    const int sections = 61;
    auto sectionRadius = [&](int g, double height) {
        // The tap alternates between full radius at odd sections and 0.8 of it at even ones up to
        // section 30, then stays at 0.8. The drill's radius equals the height until it reaches
        // full size: with diameter 30 and flute length 100, section 3 is at height 5 with radius
        // 5, and from section 9 at height 15 the radius is 15.
        double r = radius;
        if (tap) r = g <= 30 ? (g % 2 ? radius : 0.8 * radius) : 0.8 * radius;
        else if (height < radius) r *= height / radius;
        return r;
    };
    auto point = [&](double angle, double r, double height) {
        return P3{r * std::cos(angle * kDeg), height, r * std::sin(angle * kDeg)};
    };
    // The body between two flutes spans 180 (drill) or 120 (tap) degrees less the flute face.
    const double span = (tap ? 120.0 : 180.0) - faceDegrees;
    // 61 sections make 60 bands. Each turns 3 degrees further, so the flute twists by 180 degrees
    // whatever its length.
    for (int g = 1; g < sections; ++g) {
        const double h0 = (g - 1) * c / 60.0, h1 = g * c / 60.0;
        const double turn0 = 3.0 * (g - 1), turn1 = 3.0 * g;
        const double r0 = sectionRadius(g - 1, h0), r1 = sectionRadius(g, h1);
        if (CLUMOGL* gl = GetLumoGL()) gl->ApplyMaterial(tap ? m_matBody2 : m_matBody1);
        // Two corners have radius 0, so the flute face reaches from the axis to the rim.
        Quad(point(turn0, 0, h0), point(turn0 + faceDegrees, r0, h0), point(turn1 + faceDegrees, r1, h1),
             point(turn1, 0, h1));
        if (CLUMOGL* gl = GetLumoGL()) gl->ApplyMaterial(m_matBody2);
        // Seven flat facets approximate the arc, 24 degrees each for the drill's 168 degree span.
        // The first starts at faceDegrees, on the rim edge of the flute face, so the two surfaces
        // meet.
        for (int k = 0; k < 7; ++k) {
            const double a = faceDegrees + span * k / 7.0, b = faceDegrees + span * (k + 1) / 7.0;
            Quad(point(turn0 + a, r0, h0), point(turn0 + b, r0, h0), point(turn1 + b, r1, h1), point(turn1 + a, r1, h1));
        }
    }
}

void CTurningCutter::BuildKind() {
    const double L = m_dLength, W = m_dWidth, H = m_dHeight, r = m_insert.m_dSize;
    auto body = [this] {
        if (CLUMOGL* gl = GetLumoGL()) gl->ApplyMaterial(m_matBody2);
    };
    switch (m_nKind) {
    case 0: {
        m_insert.Draw();
        glTranslated(0, -1, m_insert.m_nShape == 6 ? -1 : 1);
        body();
        // The front faces lean back by 10 degrees; the shank steps in by W/6 and H/5.
        const double lean = std::tan(10.0 * kDeg) * H;
        // With W = 30 and H = 10 the front spans X from -10 to 15 and Y from -8 to 0, widening to
        // -15..15 and -10..0 at Z = L. Only the left and lower sides taper.
        Prism({{-W / 2 + W / 6, -H + H / 5}, {W / 2, -H + H / 5}, {W / 2, 0}, {-W / 2 + W / 6, 0}},
              {{-W / 2, -H}, {W / 2, -H}, {W / 2, 0}, {-W / 2, 0}}, lean, L);
        break;
    }
    case 1: {
        // This writes to the insert itself and is not put back after the build.
        m_insert.m_dCornerAngle = 90.0;
        m_insert.Draw();
        glTranslated(1, -1, 1);
        body();
        // Eight equal boxes end to end, each L / 8 long (20 for L = 160), and 4/5 of H high.
        for (int k = 0; k < 8; ++k) Prism(Rect(W, H - H / 5), Rect(W, H - H / 5), L * k / 8.0, L * (k + 1) / 8.0);
        break;
    }
    case 2:
        DrawFlute(12.0, false);
        break;
    case 3: {
        // The quarter turn is for the insert alone; without the push and pop the holder would turn
        // with it.
        glPushMatrix();
        glRotated(90, 0, 1, 0);
        m_insert.Draw();
        glPopMatrix();
        glTranslated(0, -1, 1);
        body();
        Prism(Rect(3 * W / 4, H / 2), Rect(W, H), 0.0, L);
        break;
    }
    case 4:
        m_insert.Draw();
        // For r = 10 the holder starts at (-5, -1, 11.55).
        glTranslated(-r / 2, -1, 2 * r / std::sqrt(3.0));
        body();
        DrawHolderBox(L, W, H);
        break;
    case 5:
        m_insert.Draw();
        glTranslated(1 - r / 2, -1, -2 * r / std::sqrt(3.0));
        // Prisms grow along +Z, so this turn lays the holder along +X.
        glRotated(90, 0, 1, 0);
        body();
        DrawHolderBox(L, W, H);
        break;
    case 6:
        m_insert.Draw();
        glRotated(90, 0, 1, 0);
        body();
        // Around the insert: as thick as the insert plus its seat, as long as the holder.
        Prism(Rect(W, m_insert.m_dThickness + H / 2), Rect(W, m_insert.m_dThickness + H / 2), r, L);
        break;
    case 7:
        DrawFlute(60.0, true);
        break;
    case 8: {
        // The angle is read once before the insert is drawn, so the two opposite turns cancel
        // exactly even if drawing changes the insert's angle.
        const double s = m_insert.m_dCornerAngle;
        glRotated(-s / 2, 0, 1, 0);
        m_insert.Draw();
        glRotated(s / 2, 0, 1, 0);
        glTranslated(0, -0.5, 1);
        body();
        // The front narrows to a point at the insert.
        const P3 tip{0, 0, 0}, left{-W / 2, -H / 5, 1.732 * W / 2}, right{W / 2, -H / 5, 1.732 * W / 2};
        glBegin(GL_TRIANGLES);
        Normal(tip, left, right);
        for (const P3* p : {&tip, &left, &right}) glVertex3dv(p->data());
        glEnd();
        Prism(Rect(W, H - H / 5), Rect(W, H), 1.732 * W / 2, L);
        break;
    }
    case 9: {
        m_insert.Draw();
        m_dDiameter = 2 * r;
        body();
        // The bar's head: a half circle of diameter 2r ahead of a quarter round, W wide.
        std::vector<std::array<double, 2>> head;
        for (int a = 0; a <= 180; a += 15) head.push_back({r * std::cos(a * kDeg), -r * std::sin(a * kDeg)});
        // The head ends at L / 4, exactly where the second prism begins.
        Prism(head, head, 0.0, L / 4);
        std::vector<std::array<double, 2>> round;
        for (int a = 0; a <= 90; a += 15) round.push_back({W / 2 * std::cos(a * kDeg), -W / 2 * std::sin(a * kDeg)});
        // The arc's seven points alone would be closed by a chord; the origin makes it a quarter
        // disc.
        round.push_back({0, 0});
        Prism(round, round, L / 4, L);
        break;
    }
    default: break;
    }
}

void CTurningCutter::Draw() {
    // A copy has no list until it builds one; name 0 is never called.
    const auto callList = [this] {
        if (m_nList) glCallList(m_nList);
    };
    if (m_nKind == 2 || m_nKind == 7) {
        if (CLUMOGL* gl = GetLumoGL()) gl->ApplyMaterial(m_matBody2);
        glRotated(-90, 0, 0, 1);
        glTranslated(0, m_dLength, 0);
        AuxSolidCylinder(m_dDiameter / 2, ShankLength());
        // Undoes the shank's shift so that the flutes are placed from the same origin.
        glTranslated(0, -m_dLength, 0);
        glRotated(-90, 1, 0, 0);
        callList();
        if (m_nKind == 2) {
            glRotated(180, 0, 0, 1);
            callList();
        } else {
            for (int i = 0; i < 2; ++i) {
                glRotated(120, 0, 0, 1);
                callList();
            }
        }
    } else if (m_nKind >= 0 && m_nKind < kKindCount) {
        // Any other kind draws nothing, even when a list was built for it.
        callList();
    }
}
