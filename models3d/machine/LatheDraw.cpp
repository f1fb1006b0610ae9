// The machine's part lists and its drawing in the view's scene frame.
#include "models3d/machine/Lathe.h"
#include "models3d/machine/MachineGL.h"
#include "models3d/machine/MillingCutter.h"

#include "common/AppGlobals.h"
#include "graphics/GlauxShapes.h"
#include "graphics/readers/FacetModelFile.h"
#include "platform/DiagnosticLog.h"
#include "platform/Paths.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace machine_gl;

namespace {

// The pocket layout steps in degrees while std::cos and std::sin take radians; 15 degrees becomes
// about 0.2618.
constexpr double kRad = 3.14159265358979323846 / 180.0;
constexpr float kLoaderColour[4] = {0.0f, 0.3f, 0.5f, 0.5f};

// Emits one glBegin/glEnd batch, setting the material only when a triangle's four colour values
// differ from the last ones set. `colour` points into the vector, which therefore must not change
// during the loop.
void EmitTriangles(const std::vector<_stl_triangle>& triangles, bool mirrored, bool twoSided) {
    const float* colour = nullptr;
    glBegin(GL_TRIANGLES);
    for (const _stl_triangle& t : triangles) {
        if (!colour || !std::equal(colour, colour + 4, t.material)) {
            colour = t.material;
            Colour(colour, twoSided);
        }
        if (!mirrored) {
            glNormal3dv(t.normal);
            for (const double* v : t.vertices) glVertex3dv(v);
        } else {
            // Mirroring negates x and so would reverse the winding of each triangle. Walking the
            // vertices from 2 down to 0 reverses it back, so front faces stay front faces and
            // one-sided materials still show.
            glNormal3d(-t.normal[0], t.normal[1], t.normal[2]);
            for (int i = 2; i >= 0; --i) glVertex3d(-t.vertices[i][0], t.vertices[i][1], t.vertices[i][2]);
        }
    }
    glEnd();
}

}  // namespace

// Reads a mesh and compiles it into `list`, which it owns from then on. The previous list goes
// first, so after a failed read `list` is 0 and Call draws nothing for that part. Needs the GL
// context current.
void CLathe::LoadMesh(unsigned& list, const std::string& path, const float colour[4], bool withMirror,
                      bool mirrorOnly, bool stipple, bool twoSided, double (*bounds)[3]) {
    DeleteList(list);
    std::vector<_stl_triangle> triangles;
    int error = kReadDone;
    std::string why;
    LoadFacetModel(path, colour, triangles, error, &why);
    if (error != kReadDone) {
        // Only a damaged file is reported; any other failure leaves the part out silently.
        if (error == kReadDamaged) kt::WriteDiagnostic(path + ": " + why);
        return;
    }
    // The box is only ever widened, so the caller must have set `bounds` to starting values before
    // the call.
    if (bounds)
        for (const _stl_triangle& t : triangles)
            for (const double* v : t.vertices)
                for (int k = 0; k < 3; ++k) {
                    // A mirrored copy reaches as far to the other side.
                    const double a = (withMirror && k == 0) ? -std::abs(v[k]) : v[k];
                    // With a mirrored copy, a vertex at x = 120 widens the box to -120 and 120,
                    // while y and z are taken as they are.
                    const double b = (withMirror && k == 0) ? std::abs(v[k]) : v[k];
                    bounds[0][k] = std::min(bounds[0][k], a);
                    bounds[1][k] = std::max(bounds[1][k], b);
                }
    list = glGenLists(1);
    // glGenLists returns 0 when it can't supply a list, and the part then stays undrawn.
    if (list == 0) return;
    glNewList(list, GL_COMPILE);
    // The stipple calls are compiled into the list, so each replay switches the pattern on for
    // this part and off again at the end. Without the disable, parts drawn afterwards would be
    // stippled too.
    if (stipple) {
        SetCheckerStipple();
        glEnable(GL_POLYGON_STIPPLE);
    }
    // `mirrorOnly` leaves out the original side, `withMirror` puts both sides into one list, and
    // with neither flag only the original is emitted.
    if (!mirrorOnly) EmitTriangles(triangles, false, twoSided);
    if (withMirror || mirrorOnly) EmitTriangles(triangles, true, twoSided);
    if (stipple) glDisable(GL_POLYGON_STIPPLE);
    glEndList();
}

// Magazine kind 0 gets an arm built from primitives using the machine's sizes; other kinds load
// the arm and a separate manipulator from files. The kind is read here, so a change of kind needs
// a rebuild before the next drawing.
void CLathe::BuildArmList() {
    DeleteList(m_armList);
    if (g_nMagazineKind != 0) {
        const std::string folder = ModelFolder();
        LoadMesh(m_armList, kt::ResolvePath(kt::JoinPath(folder, "Manipulator_2.stl")), kLoaderColour, false, false,
                 false, false);
        LoadMesh(m_parts[MANIPULATOR_ARM], kt::ResolvePath(kt::JoinPath(folder, "arm_2.stl")), kLoaderColour, false,
                 false, false, false);
        return;
    }
    // Kind 0 has no manipulator mesh, so one left from another kind is dropped.
    DeleteList(m_parts[MANIPULATOR_ARM]);
    m_armList = glGenLists(1);
    if (m_armList == 0) return;
    CLUMOGL& gl = Gl();
    glNewList(m_armList, GL_COMPILE);
    Colour(m_postColor);
    glPushMatrix();
    glTranslated(0, m_postHeight, 0);
    gl.DrawCylinder(60, 10, true, true);
    glPopMatrix();
    Colour(m_armColor);
    glPushMatrix();
    // The two gripper rings sit at plus and minus half the span. The second is turned 180 degrees
    // about Y so that the half rings face opposite ways.
    glTranslated(-m_armSpan / 2.0, 0, 0);
    gl.DrawRingSector(m_postHeight, m_armWidth, m_gripperRadius, 0, 180);
    glPopMatrix();
    glPushMatrix();
    glTranslated(m_armSpan / 2.0, 0, 0);
    glRotated(180, 0, 1, 0);
    gl.DrawRingSector(m_postHeight, m_armWidth, m_gripperRadius, 0, 180);
    glPopMatrix();
    // The bar is 5 longer than the gap between the gripper circles: a span of 300 with a radius of
    // 40 gives 300 - 80 + 5 = 225.
    gl.DrawBox(m_postHeight, m_armWidth, m_armSpan - 2.0 * m_gripperRadius + 5.0);
    glEndList();
}

// Rebuilds what depends on the magazine kind or the machine sizes. It can be repeated, since
// LoadMesh and BuildArmList delete their old lists first. The shell gets a mirrored half only for
// kind 0.
void CLathe::BuildSizeLists() {
    m_hose1.BuildList(0);
    m_hose2.BuildList(0);
    BuildArmList();
    const std::string folder = ModelFolder();
    const bool carousel = g_nMagazineKind == 0;
    auto file = [&](const char* name) { return kt::ResolvePath(kt::JoinPath(folder, name)); };
    LoadMesh(m_actList, file(carousel ? "act.stl" : "act_2.stl"), m_magazineColor, false, false, false, false);
    LoadMesh(m_parts[SHELL], file(carousel ? "shell.stl" : "shell_2.stl"), m_shellColor, carousel, false, false, true);
    LoadMesh(m_actBaseList, file(carousel ? "actbase.stl" : "actbase_2.stl"), kLoaderColour, false, false, false,
             false);
}

// Loads the parts that are the same for all magazine kinds, then lets BuildSizeLists add the rest.
// The loaded flag is set even if some files failed; their lists are simply 0.
void CLathe::LoadParts() {
    const std::string folder = ModelFolder();
    auto file = [&](const char* name) { return kt::ResolvePath(kt::JoinPath(folder, name)); };
    LoadMesh(m_parts[SHELL_GLASS], file("shglass.stl"), m_shellColor, true, false, true, true, m_glassBounds);
    LoadMesh(m_parts[DOOR], file("port.stl"), m_doorColor, false, false, false, true);
    // Both door leaves come from one file. They need separate lists, one holding only the mirrored
    // side, because DrawMachine slides them in opposite directions.
    LoadMesh(m_parts[DOOR_MIRROR], file("port.stl"), m_doorColor, false, true, false, true);
    LoadMesh(m_parts[DOOR_GLASS], file("ptglass.stl"), m_shellColor, false, false, true, true);
    LoadMesh(m_parts[DOOR_GLASS_MIRROR], file("ptglass.stl"), m_shellColor, false, true, true, true);
    const struct {
        PartList part;
        const char* name;
    } plain[] = {{BASE, "base.stl"}, {COLUMN, "column.stl"}, {COLUMN2, "column2.stl"}, {HEAD, "head.stl"},
                 {LAMP, "lamp.stl"}, {BELLOWS, "airbag.stl"}};
    // Only the base passes a bounds array; the other parts in this table are loaded without being
    // measured.
    for (const auto& p : plain)
        LoadMesh(m_parts[p.part], file(p.name), kLoaderColour, false, false, false, false,
                 p.part == BASE ? m_baseBounds : nullptr);
    const std::string program = m_programFolder.empty() ? GetAppDirectory() : m_programFolder;
    LoadMesh(m_parts[TITLE], kt::ResolvePath(kt::JoinPath(program, "Model", "title.stl")), kLoaderColour, false, false,
             false, false);
    m_partsLoaded = true;
    BuildSizeLists();
}

// Leaves the list ids handled here at 0, so drawing before a reload skips those parts. The GL
// context that owns the lists must be current.
void CLathe::DeleteLists() {
    for (unsigned& list : m_parts) DeleteList(list);
    DeleteList(m_actList);
    DeleteList(m_actBaseList);
    DeleteList(m_armList);
    m_hose1.DeleteLists();
    m_hose2.DeleteLists();
    m_partsLoaded = false;
}

namespace {

// An id of 0 stands for a part that wasn't loaded or built.
void Call(unsigned list) {
    if (list) glCallList(list);
}

}  // namespace

// Draws either the travel envelope or the base, shell and doors, and then in both cases the column
// and the spindle head. Each group works inside its own matrix push, so the caller's matrix is
// unchanged afterwards.
void CLathe::DrawMachine() {
    // Distance by which base and column are lowered; a table 40 thick gives 6 * 50 = 300.
    const double h = 6.0 * (m_worktable.m_tableThickness + 10.0);
    CLUMOGL& gl = Gl();
    if (m_scene.bedDisplayMode != 0) {
        glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // The translucent box must not write depth, or it would hide whatever is drawn later
        // inside or behind it. The glPopAttrib below turns depth writing back on.
        glDepthMask(GL_FALSE);
        Colour(m_envelopeColor, true);
        glPushMatrix();
        // Machine X maps to scene x, machine Z to scene y, and machine Y to scene z with its sign
        // reversed. The box is centred on the middle of the travel.
        glTranslated((m_travelMin[0] + m_travelMax[0]) / 2.0 + m_size[0] / 2.0,
                     (m_travelMin[2] + m_travelMax[2]) / 2.0 + m_size[2],
                     -(m_travelMin[1] + m_travelMax[1]) / 2.0 - m_size[1] / 2.0);
        // Table length and width are added to the travel: X from -300 to 300 with a 500 long table
        // makes a box 1100 wide.
        AuxSolidBox(m_travelMax[0] - m_travelMin[0] + m_worktable.m_tableLength, m_travelMax[2] - m_travelMin[2],
                    m_travelMax[1] - m_travelMin[1] + m_worktable.m_tableWidth);
        glPopMatrix();
        glPopAttrib();
    } else {
        Call(m_parts[LAMP]);
        glPushMatrix();
        glTranslated(0, -h, 0);
        Call(m_parts[BASE]);
        glTranslated(0, 0, 600);
        // The shell and doors are seen from inside as well, so their back faces need lighting of
        // their own. It is switched off again below for the remaining parts.
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
        Call(m_parts[SHELL]);
        // The second translation is relative to the first. At an opening of 0.5 the slide is 190:
        // one leaf stands at -190, and adding 380 puts the other at +190.
        const double slide = 380.0 * m_doorOpening;
        glPushMatrix();
        glTranslated(-slide, 0, 20);
        Call(m_parts[DOOR]);
        glTranslated(2.0 * slide, 0, 0);
        Call(m_parts[DOOR_MIRROR]);
        glPopMatrix();
        // The panes come after the solid shell and doors and repeat the door slide, so each pane
        // travels with its leaf.
        if (!m_scene.transparent) {
            Call(m_parts[SHELL_GLASS]);
            glPushMatrix();
            glTranslated(-slide, 0, 10);
            Call(m_parts[DOOR_GLASS]);
            glTranslated(2.0 * slide, 0, 0);
            Call(m_parts[DOOR_GLASS_MIRROR]);
            glPopMatrix();
        }
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
        glPopMatrix();
    }
    // Column: stretched with the Z travel, its top piece above.
    glPushMatrix();
    Colour(m_envelopeColor);
    glTranslated(0, -h - 200.0, -1.2 * m_size[1] - 50.0);
    glPushMatrix();
    // The scale treats the column as 1300 high: a file height of 350 gives 1.0, and 1000 gives
    // 1950 / 1300 = 1.5.
    glScaled(1.0, (m_fileSize[2] + 1300.0 - 350.0) / 1300.0, 1.0);
    Call(m_parts[COLUMN]);
    glPopMatrix();
    // The top piece rises by the same amount the column grows: at a file height of 1000 both come
    // to 650. The two formulas must be changed together.
    glTranslated(0, m_fileSize[2] - 350.0, 0);
    Call(m_parts[COLUMN2]);
    glPopMatrix();
    // Spindle nose at the head level, then bellows, head and name plate from its top.
    glPushMatrix();
    glTranslated(0, m_scene.machineZ + m_size[2] - m_scene.workpieceHeight / 2.0, 0);
    // Smooth shading is for the round nose only; the meshes carry one normal per triangle and are
    // drawn flat.
    glShadeModel(GL_SMOOTH);
    Colour(m_noseColor);
    gl.DrawCylinder(70, 50, false, true);
    glShadeModel(GL_FLAT);
    glTranslated(0, 70, 0);
    // The bellows shrink as the head comes down: machine Z of 0 gives 1.0 and -300 gives 0.5.
    const double s = (m_scene.machineZ + 600.0) / 600.0;
    for (int k = 1; k <= 14; ++k) {
        glPushMatrix();
        // Spacing and fold height use the same factor, so the folds keep their proportions. At 0.5
        // they are 20 apart and the 14th lies 280 below the nose top.
        glTranslated(0, -40.0 * k * s, -1.2 * m_size[1] - 50.0 + 20.0);
        glScaled(1.1, s, 1.0);
        Call(m_parts[BELLOWS]);
        glPopMatrix();
    }
    Call(m_parts[HEAD]);
    glTranslated(0, 80, 100);
    Call(m_parts[TITLE]);
    glPopMatrix();
}

// Expects the matrix that DrawMagazine has set up, and for kinds other than 0 that includes the
// manipulator swing.
void CLathe::DrawChangerArm() {
    glPushMatrix();
    if (g_nMagazineKind == 0) {
        glTranslated((m_carouselX + 5.0 + m_armReach) / 2.0, 10, 0);
        Colour(m_armColor);
        Gl().DrawCylinder(70, 20, false, true);
        glTranslated(0, -10, 0);
        // Together with the 10 up and 10 down before it, the arm ends at lift - 17, so a lift of
        // 17 puts it at the magazine frame's own height.
        glTranslated(0, m_armLift - 17.0, 0);
        glRotated(m_armAngle, 0, 1, 0);
        Call(m_armList);
    } else {
        glTranslated(-435.203, 0, 298.117);
        glRotated(m_armAngle, 0, 1, 0);
        Call(m_armList);
    }
    glPopMatrix();
}

// Position 1 is the unturned magazine. A step is 15 degrees about X for the 24 pockets of kind 0,
// otherwise 30 degrees about Y for 12 pockets.
void CLathe::DrawMagazine(double position) {
    glPushMatrix();
    if (g_nMagazineKind == 0) {
        glTranslated(10, m_magazine[2] + m_fileSize[2], 0);
        glShadeModel(GL_SMOOTH);
        // The arm is drawn before the matrix moves to the wheel, so it doesn't turn with the
        // magazine.
        DrawChangerArm();
        glShadeModel(GL_FLAT);
        glTranslated(m_carouselX - 10.0, m_carouselDiameter / 2.0, 0);
        Call(m_actBaseList);
        glRotated(-15.0 * (position - 1.0), 1, 0, 0);
        Call(m_actList);
    } else {
        glTranslated(20.0 - m_fileSize[0], m_magazine[2] + m_fileSize[2], -750);
        Call(m_actBaseList);
        // The push keeps the magazine's turn away from the manipulator drawn next.
        glPushMatrix();
        glRotated(30.0 * (position - 1.0), 0, 1, 0);
        Call(m_actList);
        glPopMatrix();
        glTranslated(460.064, 0, 150.235);
        glRotated(m_manipulatorSwing, 0, 1, 0);
        Call(m_parts[MANIPULATOR_ARM]);
        // The swing is still in the matrix here, which is how the arm is carried along by the
        // manipulator.
        DrawChangerArm();
    }
    glPopMatrix();
}

// Translating before rotating turns the cutter about its own origin. A null cutter, such as an
// empty pocket, draws nothing, and Draw(false) leaves the spindle angle alone.
void CLathe::DrawPosed(CMillingCutter* cutter, const PocketPose& pose) {
    if (!cutter) return;
    glPushMatrix();
    glTranslated(pose.centre[0] + pose.offset[0], pose.centre[1] + pose.offset[1], pose.centre[2] + pose.offset[2]);
    if (g_nMagazineKind == 0)
        glRotated(pose.turn, 0, 0, 1);
    else
        glRotated(pose.turn, 0, 1, 0);
    cutter->Draw(false);
    glPopMatrix();
}

void CLathe::DrawToolInPocket(CMillingCutter* cutter, int pocketIndex, double position, int lowering) {
    DrawPosed(cutter, PocketPlacement(pocketIndex, position, lowering, g_nMagazineKind));
}

// Takes a magazine position directly instead of a pocket index, with the lowering fixed at 0.
void CLathe::DrawToolAtMagazinePosition(CMillingCutter* cutter, double position) {
    DrawPosed(cutter, PlacementAt(position, 0, g_nMagazineKind));
}

// For kind 0, `a` is the arm angle in radians and `height` the lift. For other kinds `a` only
// selects the gripper and `height` is not used.
void CLathe::DrawToolInChanger(CMillingCutter* cutter, double a, double height) {
    if (!cutter) return;
    glPushMatrix();
    if (g_nMagazineKind == 0) {
        glTranslated(m_armSpan / 2.0, m_magazine[2] + m_fileSize[2], 0);
        // The tool circles the arm centre at half the span: with a span of 300, an angle of 0
        // gives x = 300 and pi gives x = 0.
        glTranslated(m_armSpan / 2.0 * std::cos(a), height, -m_armSpan / 2.0 * std::sin(a));
    } else {
        glTranslated(20.0 - m_fileSize[0], m_magazine[2] + m_fileSize[2], -750);
        // Swing first, then arm angle, the same order in which DrawMagazine and DrawChangerArm
        // nest them. Another order would take the tool out of the gripper.
        glTranslated(kSwingPivot[0], kSwingPivot[1], kSwingPivot[2]);
        glRotated(m_manipulatorSwing, 0, 1, 0);
        glTranslated(kArmPivot[0], kArmPivot[1], kArmPivot[2]);
        glRotated(m_armAngle, 0, 1, 0);
        glTranslated(a < 1.9 ? -kGripper[0] : kGripper[0], kGripper[1], kGripper[2]);
    }
    cutter->Draw(false);
    glPopMatrix();
}

void CLathe::DrawPocketNumbers(double position) {
    // With lighting on, glColor would not set the text colour. The pushed attributes bring back
    // lighting and the current colour at the end.
    glPushAttrib(GL_LIGHTING_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glColor4fv(m_doorColor);
    const bool carousel = g_nMagazineKind == 0;
    const int pockets = carousel ? 24 : 12;
    glPushMatrix();
    if (carousel)
        glTranslated(m_carouselX + 5.0 + m_armReach + 25.0, m_carouselDiameter / 2.0 + m_size[2], 0);
    else
        glTranslated(20.0 - m_fileSize[0], m_magazine[2] + m_fileSize[2], -750);
    CGLFont& font = Gl().GetFont();
    for (int i = 1; i <= pockets; ++i) {
        // Pocket indexes start at 0 while the labels start at 1.
        const double l = PocketPlace(i - 1, position, g_nMagazineKind);
        char label[16];
        std::snprintf(label, sizeof label, "%2d", i);
        glPushMatrix();
        if (carousel) {
            const double d = m_carouselDiameter;
            // Place 0 lies at the bottom of the wheel; place 6 is 90 degrees on, at z = -d / 2.
            glTranslated(0, -std::cos(15.0 * l * kRad) * d / 2.0, -std::sin(15.0 * l * kRad) * d / 2.0);
        } else {
            // Place 0 lies at z = 270, and place 3, 90 degrees on, at x = -270.
            glTranslated(-270.0 * std::sin(30.0 * l * kRad), 0, 270.0 * std::cos(30.0 * l * kRad));
        }
        font.DrawBitmapText(0, 0, label);
        glPopMatrix();
    }
    glPopMatrix();
    glPopAttrib();
}

void CLathe::DrawCoolantPipe(int hose, int coolantCode, bool label) {
    glPushMatrix();
    // The mirror scale comes before the translation, so the offset is mirrored too: -75 acts as
    // +75. Any hose number other than 2 draws the first hose.
    if (g_nMagazineKind == 1) glScaled(-1, 1, 1);
    if (hose == 2) {
        glTranslated(-75, 70, 15);
        m_hose2.Draw(coolantCode, label);
    } else {
        glTranslated(-65, 70, 0);
        m_hose1.Draw(coolantCode, label);
    }
    glPopMatrix();
}
