// The worktable in the current GL context: machine base, fixture and T-slot table, in the scene
// axes of the machining view (x across, y up, z in depth).
#include "graphics/GlauxShapes.h"
#include "models3d/worktable/Worktable.h"

#include <GL/gl.h>

namespace {

// Draws the machine base, the fixture and the slotted table out of plain boxes and bolt cylinders,
// using the current modelview matrix. Draw places three groups: the base follows the axis
// positions, the fixture also gets its own placement and turn, and the table only moves with the
// axes. A fixture's y becomes scene depth and its height becomes scene y. Matrix changes are
// bracketed by push and pop, while a colour set by Material stays in force until the next call.
void Material(const float rgba[4]) { glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, rgba); }

void BoxAt(double x, double y, double z, double width, double height, double depth) {
    glPushMatrix();
    glTranslated(x, y, z);
    AuxSolidBox(width, height, depth);
    glPopMatrix();
}

// The turn about +y that makes a clamp face the part's centre.
double ClampTurn(CWorktable::Side side) {
    // A turn of -90 about +y takes the clamp's +x to +z, which leads from an anchor at negative
    // depth back to the centre.
    switch (side) {
    case CWorktable::Side::PlusX: return 180.0;
    case CWorktable::Side::MinusY: return -90.0;
    case CWorktable::Side::PlusY: return 90.0;
    case CWorktable::Side::MinusX: break;
    }
    return 0.0;
}

}  // namespace

void CWorktable::Draw(double ax, double h, double dz, double placeX, double placeY, double placeAngle,
                      int stops) const {
    const double t = m_tableThickness, lt = m_tableLength, wt = m_tableWidth;
    Material(m_baseColor);
    // Three nested boxes share the bottom h - 4t - 10, while their tops step down by 10 from h -
    // t, the table's underside. Their x offsets ax, ax / 2 and 0 make them slide out like a
    // telescope.
    BoxAt(ax, h - 2.5 * t - 5, dz, 1.25 * lt, 3 * t + 10, wt + 30);
    BoxAt(ax / 2, h - 2.5 * t - 10, dz, 1.625 * lt, 3 * t, wt + 15);
    BoxAt(0, h - 2.5 * t - 15, dz, 2 * lt, 3 * t - 10, wt);
    // The lower stack does the same in depth: its highest top, h - 4t - 10, meets the bottom of
    // the upper one.
    BoxAt(0, h - 5.5 * t - 15, dz, wt + 30, 3 * t + 10, 1.25 * wt);
    BoxAt(0, h - 5.5 * t - 20, dz / 2, wt + 15, 3 * t, 1.875 * wt);
    BoxAt(0, h - 5.5 * t - 25, 0, wt, 3 * t - 10, 2.5 * wt);

    glPushMatrix();
    // Translating before rotating turns the fixture about its own origin on the table top, not
    // about the scene's.
    glTranslated(ax + placeX, h, dz - placeY);
    glRotated(placeAngle, 0, 1, 0);
    switch (m_fixture.kind) {
    case BLOCK: DrawWorkpieceClamps(); break;
    case BOARD: DrawBoard(); break;
    case VISE: DrawVice(); break;
    default:
        if (stops) DrawStops();
        break;
    }
    glPopMatrix();

    glPushMatrix();
    glTranslated(ax, h, dz);
    DrawTable();
    glPopMatrix();
}

void CWorktable::DrawTable() const {
    Material(m_tableColor);
    const double t = m_tableThickness, strip = m_stripWidth;
    double z = (strip - m_tableWidth) / 2;
    // There is one strip more than slots, and the gaps of one clamp unit between strips are the
    // slots. By default the 16 strips have centres from -192.1875 to 192.1875 in steps of 25.625.
    for (int i = 0; i <= m_slotCount; ++i, z += strip + m_clampUnit) BoxAt(0, -t / 2, z, m_tableLength, t, strip);
}

void CWorktable::DrawClamp(double boltLength) const {
    const double s = m_clampUnit;
    // The plate runs from -1.5 s to 0.5 s, so it overlaps the part's edge by half a unit; ClampHit
    // relies on the same numbers.
    BoxAt(-s / 2, s / 4, 0, 2 * s, s / 2, 1.5 * s);
    glPushMatrix();
    glTranslated(-s, 0, 0);
    AuxSolidCylinder(s / 2, boltLength);
    glPopMatrix();
}

void CWorktable::DrawClamps(const std::vector<ClampAnchor>& clamps, double top, double boltLength) const {
    Material(m_clampColor);
    for (const ClampAnchor& c : clamps) {
        glPushMatrix();
        glTranslated(c.x, top, c.y);
        glRotated(ClampTurn(c.side), 0, 1, 0);
        DrawClamp(boltLength);
        glPopMatrix();
    }
}

void CWorktable::DrawWorkpieceClamps() const {
    double w = 0, l = 0, h = 0;
    GetWorkpieceSize(w, l, h);
    DrawClamps(ClampAnchors(m_fixture.layout, w, l, m_clampUnit), h, h + m_tableThickness);
}

void CWorktable::DrawBoard() const {
    const FixtureFields& f = m_fixture;
    Material(m_boardColor);
    BoxAt(0, f.boardThickness / 2, 0, f.boardLength, f.boardThickness, f.boardWidth);
    DrawClamps(ClampAnchors(f.layout, f.boardLength, f.boardWidth, m_clampUnit), f.boardThickness,
               m_tableThickness + f.boardThickness);
}

void CWorktable::DrawVice() const {
    double w = 0, l = 0, h = 0;
    GetWorkpieceSize(w, l, h);
    const double j = m_fixture.viceJawLength, v = m_fixture.viceWidth, hv = m_fixture.viceHeight;
    Material(m_viceColor);
    // The base height of 20 matches kBaseTop in ViceHit, and the jaws are the boxes tested there.
    BoxAt(0, 10, 0, w, 20, v);
    BoxAt(-w / 2 - 3 * j / 8, hv / 2, 0, 3 * j / 4, hv, v);
    BoxAt(w / 2 + j / 8, hv / 2, 0, j / 4, hv, v);
}

void CWorktable::DrawStops() const {
    double w = 0, l = 0, h = 0;
    GetWorkpieceSize(w, l, h);
    const double t = m_tableThickness, wt = m_tableWidth;
    // On both sides a block 10 wide touches the workpiece and a lower one 20 wide stands behind
    // it. The colour is set inside the loop because the two blocks alternate.
    for (double side : {1.0, -1.0}) {
        Material(m_viceColor);
        BoxAt(side * (w / 2 + 5), t / 2, 0, 10, t, wt / 2);
        Material(m_boardColor);
        BoxAt(side * (w / 2 + 20), t / 2 - 2.5, 0, 20, t - 5, wt / 2 - 20);
    }
}
