// Drawing of the tool-setting aids.
#include "models3d/machine/MachineGL.h"
#include "models3d/machine/MillingCutter.h"
#include "models3d/machine/SettingTools.h"

#include "graphics/GlauxShapes.h"
#include "state/ControllerGlobals.h"

#include <GL/gl.h>

#include <cmath>

using namespace machine_gl;

void CMillingInsertBlock::Draw(double a, double b, double c, const double p[3], int side) {
    double centre[3], box[3];
    if (!Place(a, b, c, p, side, centre, box)) return;
    // Reached only after a successful placement, so a bad side keeps the last position.
    std::copy(centre, centre + 3, m_position);
    Colour(m_color);
    glPushMatrix();
    glTranslated(centre[0], centre[1], centre[2]);
    AuxSolidBox(box[0], box[1], box[2]);
    glPopMatrix();
}

void CMillingRefStick::Draw() const {
    const double l = m_length, d = m_diameter;
    glShadeModel(GL_SMOOTH);
    glPushMatrix();
    Colour(m_upperColor);
    // For 100 x 20 the upper part has radius 8.5 and length 80, and the lower one radius 10 and
    // length 21.
    AuxSolidCylinder(d / 2.0 - 1.5, 4.0 * l / 5.0);
    glTranslated(0, -4.0 * l / 5.0, 0);
    Colour(m_lowerColor);
    AuxSolidCylinder(d / 2.0, l / 5.0 + 1.0);
    glPopMatrix();
    glShadeModel(GL_FLAT);
}

CMillEdgeFinder::~CMillEdgeFinder() { DeleteLists(); }

void CMillEdgeFinder::DeleteLists() {
    DeleteList(m_offsetList);
    DeleteList(m_axisList);
    // Lets the next Draw read the model files again.
    m_loaded = false;
}

void CMillEdgeFinder::Draw() {
    if (g_SpindleState.load() != 0) m_spinAngle = CMillingCutter::NextSpindleAngle(m_spinAngle, g_SpindleState.load());
    if (!m_loaded && (m_offsetList == 0 || !glIsList(m_offsetList))) {
        // Set before reading, so a failed load is not retried on each frame.
        m_loaded = true;
        const int type = m_typeIndex + 1;
        Gl().BuildFacetModelList(m_offsetList, PartPath(type, true));
        Gl().BuildFacetModelList(m_axisList, PartPath(type, false));
    }
    glPushMatrix();
    glRotated(90, 1, 0, 0);
    glRotated(m_spinAngle, 0, 0, 1);
    if (m_axisList) glCallList(m_axisList);
    // On contact the spin is undone before the offset and applied again after it. The offset
    // direction then stays fixed in the machine while the part turns about its own axis; without
    // contact the displaced part circles with the spindle.
    if (m_contact) glRotated(-m_spinAngle, 0, 0, 1);
    const double a = m_offsetAngle * 3.14159265358979323846 / 180.0;
    glTranslated(m_offset * std::cos(a), m_offset * std::sin(a), 0);
    if (m_contact) glRotated(m_spinAngle, 0, 0, 1);
    if (m_offsetList) glCallList(m_offsetList);
    glPopMatrix();
}
