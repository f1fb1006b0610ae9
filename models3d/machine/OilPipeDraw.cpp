// The hoses' shape lists and the spray.
#include "models3d/machine/MachineGL.h"
#include "models3d/machine/OilPipe.h"

#include <GL/gl.h>

#include <cmath>
#include <string>

using namespace machine_gl;

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

// A 12-sided band from radius r0 at y0 down to r1 at y1, with normals tilted from the horizontal
// by `tilt0` degrees at the top and `tilt1` at the bottom (downwards for a narrowing band).
void Band(double y0, double r0, double y1, double r1, double tilt0, double tilt1) {
    glBegin(GL_QUAD_STRIP);
    // The thirteenth pair repeats the first at 360 degrees and closes the band.
    for (int i = 0; i <= 12; ++i) {
        const double t = i * 30.0 * kRad, c = std::cos(t), s = std::sin(t);
        glNormal3d(c * std::cos(tilt0 * kRad), -std::sin(tilt0 * kRad), s * std::cos(tilt0 * kRad));
        glVertex3d(r0 * c, y0, r0 * s);
        glNormal3d(c * std::cos(tilt1 * kRad), -std::sin(tilt1 * kRad), s * std::cos(tilt1 * kRad));
        glVertex3d(r1 * c, y1, r1 * s);
    }
    glEnd();
}

}  // namespace

// With radius 10 and length 12 the straight part ends at -8.46 and the taper reaches radius 5 at
// -12. The matrix is deliberately left moved by one length, so the next link starts where this one
// ends.
void COilPipe::CompileSegment(bool nozzle) const {
    const double r = m_segmentRadius, l = m_segmentLength, neck = r * std::sin(45.0 * kRad) / 2.0 - l;
    Band(0, r, neck, r, 0, 0);
    Band(neck, r, -l, r / 2.0, 45, nozzle ? 62.5 : 45);
    glTranslated(0, -l, 0);
    if (nozzle) Band(0, r / 2.0, -2.0 * l, r / 4.0, 62.5, 80);
}

void COilPipe::CompileHose(int hose) const {
    Colour(m_hoseColor);
    if (hose == 1) {
        for (int i = 0; i < m_straight1; ++i) CompileSegment(false);
        for (int i = 0; i < 4; ++i) {
            // Each turn acts on everything that follows, so the bends add up: four joints at bend
            // 0 turn the hose by 40 degrees.
            glRotated(m_bend1 + 10.0, 0, 0, 1);
            CompileSegment(false);
        }
    } else {
        for (int i = 0; i < m_straight2; ++i) CompileSegment(false);
        for (int i = 0; i < 2; ++i) {
            // Hose 2 first swings back and then forward: at bend 0 the net turn is -20 + 40 = 20
            // degrees, and each degree of bend adds 6.
            glRotated(m_bend2 - 10.0, 0, 0, 1);
            CompileSegment(false);
        }
        for (int i = 0; i < 4; ++i) {
            glRotated(m_bend2 + 10.0, 0, 0, 1);
            CompileSegment(false);
        }
    }
    Colour(m_nozzleColor);
    CompileSegment(true);
}

void COilPipe::BuildList(int which) {
    // Happens for any argument, even when only one hose, or none, is rebuilt.
    for (float* d : {m_gravityDir1, m_gravityDir2}) {
        d[0] = 0.0f;
        d[1] = -1.0f;
        d[2] = 0.0f;
    }
    m_gravity1 = m_gravity2 = 5.0f;
    for (int hose = 1; hose <= 2; ++hose) {
        if (which != 0 && which != hose) continue;
        unsigned& list = hose == 1 ? m_list1 : m_list2;
        DeleteList(list);
        list = glGenLists(1);
        if (list == 0) continue;
        // The list leaves the matrix at the end of the hose: Draw goes on from there.
        glNewList(list, GL_COMPILE);
        CompileHose(hose);
        glEndList();
    }
}

void COilPipe::DeleteLists() {
    DeleteList(m_list1);
    DeleteList(m_list2);
}

// Relies on the hose list leaving the matrix at the start of the nozzle cone; the outer push and
// pop undo that movement for the caller.
void COilPipe::Draw(int coolantCode, bool label) {
    glPushMatrix();
    Colour(m_hoseColor);
    glShadeModel(GL_SMOOTH);
    const unsigned list = m_hoseNumber == 2 ? m_list2 : m_list1;
    if (list) glCallList(list);
    glShadeModel(GL_FLAT);
    Colour(m_sprayColor);
    // The cone is two segment lengths long and CompileSegment does not move past it, so this step
    // brings the spray's origin to the nozzle tip.
    glTranslated(0, -2.0 * m_segmentLength, 0);
    glBegin(GL_LINES);
    for (const Particle& p : m_particles) {
        if (!p.active) continue;
        glVertex3fv(p.position);
        // Each particle is a streak along its velocity, a fifth of it long, so faster ones look
        // longer.
        glVertex3f(p.position[0] + p.velocity[0] / 5.0f, p.position[1] + p.velocity[1] / 5.0f,
                   p.position[2] + p.velocity[2] / 5.0f);
    }
    glEnd();
    // The spray advances once per drawn frame, after drawing, so its pace follows the frame rate.
    UpdateParticles(coolantCode);
    if (label) {
        // Saves the lighting state and current colour, which the label changes.
        glPushAttrib(GL_LIGHTING_BIT | GL_CURRENT_BIT);
        glDisable(GL_LIGHTING);
        glColor4fv(m_labelColor);
        glTranslated(0, -20, 6);
        Gl().GetFont().DrawBitmapText(0, 0, std::string(1, m_label[0]));
        glPopAttrib();
    }
    glPopMatrix();
}
