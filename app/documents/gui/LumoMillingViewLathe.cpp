// Drawing the lathe while a lathe kind plays on the document's lathe frame: the bed and headstock,
// the chuck with its jaws at the spindle's angle, the blank as the tool has turned it, and the
// tool on its slide at the tool position.
#include "app/documents/LumoMillingDoc.h"
#include "app/documents/MachiningScene.h"
#include "app/documents/gui/LumoMillingView.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningControllers.h"
#include "state/MachiningLink.h"

#include <GL/gl.h>
#include <QTimer>

#include <cmath>

namespace {

constexpr int kSegments = 36;

// A box between two corners, its faces lit from outside.
void Box(double x0, double y0, double z0, double x1, double y1, double z1) {
    glBegin(GL_QUADS);
    glNormal3d(0, 0, 1), glVertex3d(x0, y0, z1), glVertex3d(x1, y0, z1), glVertex3d(x1, y1, z1), glVertex3d(x0, y1, z1);
    glNormal3d(0, 0, -1), glVertex3d(x0, y0, z0), glVertex3d(x0, y1, z0), glVertex3d(x1, y1, z0), glVertex3d(x1, y0, z0);
    glNormal3d(0, 1, 0), glVertex3d(x0, y1, z0), glVertex3d(x0, y1, z1), glVertex3d(x1, y1, z1), glVertex3d(x1, y1, z0);
    glNormal3d(0, -1, 0), glVertex3d(x0, y0, z0), glVertex3d(x1, y0, z0), glVertex3d(x1, y0, z1), glVertex3d(x0, y0, z1);
    glNormal3d(1, 0, 0), glVertex3d(x1, y0, z0), glVertex3d(x1, y1, z0), glVertex3d(x1, y1, z1), glVertex3d(x1, y0, z1);
    glNormal3d(-1, 0, 0), glVertex3d(x0, y0, z0), glVertex3d(x0, y0, z1), glVertex3d(x0, y1, z1), glVertex3d(x0, y1, z0);
    glEnd();
}

// A solid of revolution about the scene's X axis through the sections (x, radius), with its caps.
template <class Section>
void Revolve(int sections, Section section) {
    for (int k = 0; k + 1 < sections; ++k) {
        double xa, ra, xb, rb;
        section(k, xa, ra);
        section(k + 1, xb, rb);
        glBegin(GL_QUAD_STRIP);
        for (int s = 0; s <= kSegments; ++s) {
            const double a = 2.0 * M_PI * s / kSegments, c = std::cos(a), n = std::sin(a);
            glNormal3d(0, c, n);
            glVertex3d(xa, ra * c, ra * n);
            glVertex3d(xb, rb * c, rb * n);
        }
        glEnd();
    }
    for (int end : {0, sections - 1}) {
        double x, r;
        section(end, x, r);
        glBegin(GL_TRIANGLE_FAN);
        glNormal3d(end == 0 ? -1 : 1, 0, 0);
        glVertex3d(x, 0, 0);
        for (int s = 0; s <= kSegments; ++s) {
            const double a = 2.0 * M_PI * (end == 0 ? kSegments - s : s) / kSegments;
            glVertex3d(x, r * std::cos(a), r * std::sin(a));
        }
        glEnd();
    }
}

}  // namespace

void CLumoMillingView::DrawLathe() {
    const LatheSceneLayout l = LatheLayout(*m_document);
    // The moves are turned as the frames take them; a new program shows the full bar at once.
    m_latheBlank.Follow(*m_document, {});

    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glPushMatrix();
    glTranslated(0, l.axisY, 0);
    // Bed and headstock.
    glColor3f(0.45f, 0.5f, 0.55f);
    Box(l.chuckX0 - 260, -260, -210, l.faceX + 520, -170, 210);
    glColor3f(0.55f, 0.6f, 0.65f);
    Box(l.chuckX0 - 260, -170, -170, l.chuckX0, 170, 170);
    // The spindle's parts turn with its angle; the jaws show the turn.
    const IRunHub* hub = m_document->RunHub();
    const double angle = hub ? hub->GetSpindleAngle() : 0.0;
    glPushMatrix();
    glRotated(angle, 1, 0, 0);
    glColor3f(0.35f, 0.35f, 0.38f);
    Revolve(2, [&](int k, double& x, double& r) { x = k ? l.chuckX1 : l.chuckX0, r = l.chuckRadius; });
    glColor3f(0.8f, 0.65f, 0.2f);
    for (int jaw = 0; jaw < 3; ++jaw) {
        glPushMatrix();
        glRotated(120.0 * jaw, 1, 0, 0);
        Box(l.chuckX1, l.blankRadius, -12, l.chuckX1 + 28, l.blankRadius + 40, 12);
        glPopMatrix();
    }
    // The blank, from the chuck's face to the part's face, as turned.
    const std::vector<double>& radii = m_latheBlank.Radii();
    glColor3f(0.75f, 0.75f, 0.72f);
    Revolve(int(radii.size()), [&](int k, double& x, double& r) {
        x = l.chuckX1 + std::min(l.blankLength, k * LatheBlankProfile::kStep);
        r = std::max(0.05, radii[size_t(k)]);
    });
    glPopMatrix();
    glPopMatrix();

    // The tool: an insert at the tip, its holder and the slide above it.
    const double* t = l.tool;
    glColor3f(0.9f, 0.8f, 0.1f);
    glBegin(GL_TRIANGLES);
    for (double z : {6.0, -6.0}) {
        glNormal3d(0, 0, z > 0 ? 1 : -1);
        glVertex3d(t[0], t[1], z), glVertex3d(t[0] + 14, t[1] + 10, z), glVertex3d(t[0] - 4, t[1] + 14, z);
    }
    glEnd();
    glColor3f(0.25f, 0.3f, 0.45f);
    Box(t[0] - 6, t[1] + 12, -12, t[0] + 18, t[1] + 90, 12);
    glColor3f(0.5f, 0.55f, 0.6f);
    Box(t[0] - 50, t[1] + 90, -60, t[0] + 60, t[1] + 140, 60);
    glPopAttrib();

    // While the spindle turns the chuck is drawn again as the spindle's angle moves on.
    if (g_SpindleState.load() != 0) QTimer::singleShot(60, this, [this] { update(); });
}
