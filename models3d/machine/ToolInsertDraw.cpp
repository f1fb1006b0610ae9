/*
 * Draws one insert with immediate-mode OpenGL calls, choosing the solid by m_nShape. Draw applies
 * the material if a CLUMOGL exists, then the shape's angles, and only then emits geometry. Plate
 * and threading shapes take their (x, z) points from Outline(), lay them at y = 0 and hang side
 * quads down to y = -m_dThickness, while the blade shapes work out their own cross-section. Shapes
 * 4 and 7 reuse the solids of 3 and 5 after a half turn.
 */
#include "models3d/machine/ToolInsert.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// The normal is (p2 - p1) x (p3 - p2) at its raw length, so lighting needs GL to normalise it.
// Swapping two points flips it.
void Normal(const std::array<double, 3>& p1, const std::array<double, 3>& p2, const std::array<double, 3>& p3) {
    const double u[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const double v[3] = {p3[0] - p2[0], p3[1] - p2[1], p3[2] - p2[2]};
    glNormal3d(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]);
}

// The side quads between the top outline and the bottom one at y = -t.
void DrawSides(const std::vector<std::array<double, 2>>& outline, double t) {
    const size_t n = outline.size();
    glBegin(GL_QUADS);
    for (size_t i = 0; i < n; ++i) {
        const auto& a = outline[i];
        // The modulo joins the last point back to the first, so the outline must not repeat its
        // start point.
        const auto& b = outline[(i + 1) % n];
        Normal({a[0], 0, a[1]}, {b[0], 0, b[1]}, {b[0], -t, b[1]});
        glVertex3d(a[0], 0.0, a[1]);
        glVertex3d(b[0], 0.0, b[1]);
        glVertex3d(b[0], -t, b[1]);
        glVertex3d(a[0], -t, a[1]);
    }
    glEnd();
}

}  // namespace

void CToolInsert::DrawPlate(const std::vector<std::array<double, 2>>& outline, bool bottom) const {
    const double t = m_dThickness;
    const size_t n = outline.size();
    // Fewer than three points enclose no face, so nothing is drawn, the sides included.
    if (n < 3) return;
    glBegin(GL_POLYGON);
    glNormal3d(0, 1, 0);
    for (const auto& p : outline) glVertex3d(p[0], 0.0, p[1]);
    glEnd();
    if (bottom) {
        glBegin(GL_POLYGON);
        glNormal3d(0, -1, 0);
        // The bottom runs through the points backwards, so its winding is the reverse of the
        // top's, matching the downward normal.
        for (size_t i = n; i-- > 0;) glVertex3d(outline[i][0], -t, outline[i][1]);
        glEnd();
    }
    DrawSides(outline, t);
}

void CToolInsert::DrawThreading() const {
    // The concave outline: its faces as three convex polygons around one inner point.
    const auto outline = Outline();
    const double w = std::sqrt(3.0), r = m_dSize, t = m_dThickness;
    const std::array<double, 2> inner = {(0.5 + 1.0 / w) * r, (1 + 1.5 * w) * r};
    // Each pair is the first and last outline index of one part, so Outline() must give 12 points
    // here. {11, 3} emits 11, 0, 1, 2, 3; the shared points 3, 7 and 11 leave no gap between
    // parts.
    const int parts[3][2] = {{11, 3}, {3, 7}, {7, 11}};
    for (double y : {0.0, -t}) {
        for (const auto& part : parts) {
            glBegin(GL_POLYGON);
            glNormal3d(0, y == 0.0 ? 1 : -1, 0);
            glVertex3d(inner[0], y, inner[1]);
            for (int i = part[0];; i = (i + 1) % 12) {
                glVertex3d(outline[size_t(i)][0], y, outline[size_t(i)][1]);
                // The test follows the vertex because the end point belongs to the polygon, and a
                // plain i <= end would fail for 11 to 3.
                if (i == part[1]) break;
            }
            glEnd();
        }
    }
    DrawSides(outline, t);
}

void CToolInsert::DrawBlade() const {
    // A bar of width t along X; its Y-Z cross-section a parallelogram leaning by the corner angle.
    const double r = m_dSize, t = m_dThickness;
    // For r = 10, dy is -4.83 and dz is 2.59, so the lower edge runs from Z = 2.59 to 12.59.
    const double dy = -r * std::sin(75.0 * M_PI / 180.0) / 2.0, dz = r * std::cos(75.0 * M_PI / 180.0);
    const double yz[4][2] = {{0, 0}, {0, r}, {dy, r + dz}, {dy, dz}};
    for (double x : {0.0, t}) {
        glBegin(GL_POLYGON);
        glNormal3d(x == 0.0 ? -1 : 1, 0, 0);
        for (const auto& p : yz) glVertex3d(x, p[0], p[1]);
        glEnd();
    }
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        const auto& a = yz[i];
        const auto& b = yz[(i + 1) % 4];
        Normal({0, a[0], a[1]}, {0, b[0], b[1]}, {t, b[0], b[1]});
        glVertex3d(0, a[0], a[1]);
        glVertex3d(0, b[0], b[1]);
        glVertex3d(t, b[0], b[1]);
        glVertex3d(t, a[0], a[1]);
    }
    glEnd();
}

void CToolInsert::Draw() {
    if (CLUMOGL* gl = GetLumoGL()) gl->ApplyMaterial(m_material);
    ApplyShapeAngles();
    switch (m_nShape) {
    case 0:
    case 2:
    case 6: DrawPlate(Outline(), true); break;
    case 1: DrawPlate(Outline(), false); break;
    case 3: DrawThreading(); break;
    case 4:
        glPushMatrix();
        // The half turn about X moves the slab from -t..0 to 0..t, and the shift brings it back,
        // leaving Z mirrored.
        glTranslated(0, -m_dThickness, 0);
        glRotated(180, 1, 0, 0);
        // DrawThreading calls Outline() again, so the shape is 3 for that call only and must
        // return to 4 afterwards.
        m_nShape = 3;
        DrawThreading();
        m_nShape = 4;
        glPopMatrix();
        break;
    case 5: DrawBlade(); break;
    case 7:
        glPushMatrix();
        glTranslated(m_dThickness, 0, 0);
        glRotated(180, 0, 1, 0);
        DrawBlade();
        glPopMatrix();
        break;
    case 8: {
        DrawPlate(Outline(), true);
        const double cot = 1.0 / std::tan(17.5 * M_PI / 180.0);
        // With nose radius 0.8 and size 10, k is 12.54 and the second centre lies at about (5.59,
        // 17.73).
        const double k = m_dNoseRadius * cot + m_dSize;
        const double h = k * std::sin(35 * M_PI / 180.0), c = k * std::cos(35 * M_PI / 180.0);
        for (const auto& centre : {std::array<double, 2>{0, 0}, std::array<double, 2>{h - 2 * m_dNoseRadius,
                                                                                         c + m_dSize - m_dNoseRadius * cot}}) {
            glPushMatrix();
            glTranslated(centre[0], -m_dThickness, centre[1]);
            if (CLUMOGL* gl = GetLumoGL()) gl->DrawCylinder(m_dThickness, m_dNoseRadius, true, true);
            glPopMatrix();
        }
        break;
    }
    default: break;
    }
}
