// Drawing the machining view: the GL set-up, the scene (machine, workpiece tiles, tools, chips,
// path, travel limits, work origin) with its overlays, and the cameras and fits.
#include "app/documents/LumoMillingDoc.h"
#include "app/documents/gui/LumoMillingView.h"
#include "app/documents/MachiningScene.h"
#include "app/documents/ToolChangeScene.h"
#include "common/AppGlobals.h"
#include "models3d/workpiece/MillingWorkpiece.h"
#include "models3d/workpiece/SurfaceStrip.h"
#include "state/ControllerGlobals.h"
#include "state/StateParams.h"

#include <GL/gl.h>
#include <QOpenGLContext>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// Where a machine position lies in the scene while the table stands at `shift`: the spindle
// stays at the origin, the table and everything on it move.
void SceneOfMachine(const CLumoMillingDoc& doc, const double p[3], double out[3]) {
    // Lathe geometry has a mapping of its own; the lines below hold for the mill only.
    if (doc.LatheGeometryActive()) return LatheScenePoint(doc, p, out);
    const CLathe& m = const_cast<CLumoMillingDoc&>(doc).GetMachine();
    // Machine X, Y, Z become scene X, -Z and height. With a size of 800 x 600 x 500, a blank 100
    // high and no table shift, the position (-400, -300, -200) lies at (0, 250, 0): height 0 is
    // the middle of the blank.
    out[0] = m.m_size[0] / 2.0 + p[0] + doc.m_vTableShift[0];
    out[1] = m.m_size[2] + p[2] - m.m_scene.workpieceHeight / 2.0;
    out[2] = -(m.m_size[1] / 2.0 + p[1]) + doc.m_vTableShift[2];
}

// Projection and model-view matrices of their own for a drawing over the scene, given back at
// the end of the scope.
struct OverlayMatrices {
    // Starts from identity in both stacks, so a drawing that sets nothing more works in the range
    // -1 to 1 over the viewport. Model-view is left selected for the code in the scope.
    OverlayMatrices() {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
    }
    ~OverlayMatrices() {
        // The first pop goes to whichever matrix mode is selected, so the code in the scope has to
        // end with GL_MODELVIEW selected.
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
};

// X red, the machine's Y (into the machine) green, Z blue, from a point.
void AxisLines(const double o[3], double length) {
    // The colours show only with lighting off, which is left to the caller. The machine's Y runs
    // along the scene's negative z, hence the minus in the second line.
    glBegin(GL_LINES);
    glColor3f(1, 0.2f, 0.2f);
    glVertex3dv(o);
    glVertex3d(o[0] + length, o[1], o[2]);
    glColor3f(0.2f, 1, 0.2f);
    glVertex3dv(o);
    glVertex3d(o[0], o[1], o[2] - length);
    glColor3f(0.3f, 0.5f, 1);
    glVertex3dv(o);
    glVertex3d(o[0], o[1] + length, o[2]);
    glEnd();
}
}  // namespace
// ---- GL set-up and drawing ---------------------------------------------------------------------
void CLumoMillingView::DrawChips() {
    // Chips and drops at the cutter tip while the spindle turns.
    if (!m_document || !m_document->m_pCutter || g_SpindleState.load() == 0) return;
    const CLathe& m = m_document->GetMachine();
    // Blending, colour material and the current colour are all changed below; the saved groups
    // bring them back for what is drawn next.
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glPushMatrix();
    // Moves to the cutter's tip: the height of the spindle nose less the tool length. With
    // machineZ -200, a machine height of 500, a blank 100 high and a tool of 80 this is 170.
    glTranslated(0, m.m_scene.machineZ + m.m_size[2] - m.m_scene.workpieceHeight / 2.0 - m_document->m_pCutter->m_length, 0);
    m_chips.Draw([](const CLumoMachiningLiquid::Strip& strip, const std::array<float, 4>& colour) {
        glColor4fv(colour.data());
        glBegin(GL_TRIANGLE_STRIP);
        for (const auto& v : strip) glVertex3fv(v.data());
        glEnd();
    });
    glPopMatrix();
    glPopAttrib();
}
void CLumoMillingView::initializeGL() {
    // A widget moved to another window gets a new context: the lists are made again for it.
    ReleaseContextLists();
    // Drops the hook on the earlier context, so that a single connection exists at a time.
    disconnect(m_contextGoes);
    m_contextGoes = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        // aboutToBeDestroyed comes while the context still exists, the last moment its lists can
        // be deleted, and deleting them needs it current.
        makeCurrent();
        ReleaseContextLists();
        doneCurrent();
    });
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    // Needed because normals are passed at any length: the tiles use (-dx, 1, -dz) and the sides
    // of a round blank use distances in millimetres.
    glEnable(GL_NORMALIZE);
    glShadeModel(GL_SMOOTH);
    if (m_document) {
        m_document->GetMachine().LoadParts();
        for (auto& tool : m_document->GetToolLibrary().m_tools) tool->BuildDisplayLists();
    }
    // Set last, as paintGL draws the scene and ReleaseContextLists deletes lists only when this is
    // true.
    m_glReady = true;
}

void CLumoMillingView::ReleaseContextLists() {
    // The first initializeGL has nothing to release, and a second release for the same context
    // ends here. Otherwise the context must be current.
    if (!m_glReady) return;
    ReleaseMeasureLists();
    if (m_document) {
        m_document->GetMachine().DeleteLists();
        for (auto& tool : m_document->GetToolLibrary().m_tools) tool->DeleteDisplayLists();
    }
    m_pathLists.Release();
    for (unsigned list : m_tileLists)
        if (list) glDeleteLists(list, 1);
    m_tileLists.clear();
    m_tileDirty.clear();
    // No real grid has these sizes, so the next DrawWorkpiece lays out its tiles anew. The old
    // names are already deleted and cleared, so it does not delete them again.
    m_tileGridCellsX = m_tileGridCellsY = m_tileGridStep = -1;
    m_glReady = false;
}

// The viewport is not set here; paintGL sets it for each frame from the size and the pixel ratio.
void CLumoMillingView::resizeGL(int, int) {
    // A fit made before the widget had its size is made again for the size it has now.
    if (m_refit != FitKind::None) Refit(m_refit);
    update();
}

void CLumoMillingView::SetUpLights() const {
    const GLfloat ambient[4] = {0.3f, 0.3f, 0.3f, 1.0f}, diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    // The fourth component 0 makes these directions, not places. GL turns them by the model-view
    // matrix in force at the call: paintGL calls this after the camera, so the light stays with
    // the scene, while PaintMeasuring calls it under identity, so there it stays with the screen.
    const GLfloat key[4] = {0.4f, 0.8f, 0.6f, 0.0f}, fill[4] = {-0.6f, 0.3f, -0.4f, 0.0f};
    const GLfloat fillColour[4] = {0.35f, 0.35f, 0.35f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_POSITION, key);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, fillColour);
    glLightfv(GL_LIGHT1, GL_POSITION, fill);
}

void CLumoMillingView::DrawBackground() const {
    // The gradient from the machine-parameter colour (or the default blue) at the top to a dark
    // shade of it at the bottom.
    const int bg = m_document ? m_document->Settings().background : 0;
    float top[3] = {0.35f, 0.43f, 0.55f};
    if (bg != 0) top[0] = float(bg & 0xff) / 255.0f, top[1] = float((bg >> 8) & 0xff) / 255.0f,
                 top[2] = float((bg >> 16) & 0xff) / 255.0f;
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT);
    // With the depth test off GL writes no depth either, so the background cannot hide anything
    // drawn after it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glShadeModel(GL_SMOOTH);
    {
        // Under identity matrices the corners at -1 and 1 fill the viewport whatever the camera.
        const OverlayMatrices overlay;
        glBegin(GL_QUADS);
        glColor3f(top[0] * 0.3f, top[1] * 0.3f, top[2] * 0.3f);
        glVertex2d(-1, -1);
        glVertex2d(1, -1);
        glColor3fv(top);
        glVertex2d(1, 1);
        glVertex2d(-1, 1);
        glEnd();
    }
    glPopAttrib();
}

void CLumoMillingView::DrawAxisIndicator() const {
    // Machine X, Y, Z in the lower left corner, turned with the camera.
    const int side = 90;
    glPushAttrib(GL_ENABLE_BIT | GL_VIEWPORT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    // The small viewport starts at the lower left pixel and is given back by the saved viewport
    // group. Its side counts device pixels.
    glViewport(0, 0, side, side);
    {
        const OverlayMatrices overlay;
        glMatrixMode(GL_PROJECTION);
        // The axes are 1 long, so at any turn they stay inside 1.4 to the sides and 2 in depth.
        glOrtho(-1.4, 1.4, -1.4, 1.4, -2, 2);
        glMatrixMode(GL_MODELVIEW);
        // The camera's rotations in paintGL's order but without its translation: the axes turn
        // with the scene and stay in the corner.
        glRotated(m_camera.Pitch(), 1, 0, 0);
        glRotated(-m_camera.Yaw(), 0, 1, 0);
        glLineWidth(2.0f);
        const double o[3] = {0, 0, 0};
        AxisLines(o, 1.0);
    }
    glPopAttrib();
}

void CLumoMillingView::DrawWorkOriginAxes() const {
    if (!m_document) return;
    const double origin[3] = {m_document->GetWorkX(), m_document->GetWorkY(), m_document->GetWorkZ()};
    double s[3];
    // The work origin is kept in machine coordinates, so it follows the table through the same
    // mapping as the path.
    SceneOfMachine(*m_document, origin, s);
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    // Keeps the axes visible when the origin lies inside or behind the blank.
    glDisable(GL_DEPTH_TEST);
    glPushMatrix();
    glTranslated(s[0], s[1], s[2]);
    m_document->GetWorkpiece().DrawOriginGizmo(m_commands.Switches().transparent ? 0 : 1);
    glPopMatrix();
    glPopAttrib();
}

void CLumoMillingView::PlacePathFrame() const {
    // The frame the path lists are made in: SceneOfMachine less the point's own (X, Z, -Y).
    if (m_document->LatheGeometryActive()) {
        // Multiplies onto the current matrix, as the translation below does, so the caller has to
        // push before and pop after.
        double matrix[16];
        LathePathMatrix(*m_document, matrix);
        glMultMatrixd(matrix);
        return;
    }
    const CLathe& m = m_document->GetMachine();
    // The lists hold the points as (X, Z, -Y); adding this offset gives what SceneOfMachine
    // computes. A moving table therefore changes only the matrix and not the lists.
    glTranslated(m.m_size[0] / 2.0 + m_document->m_vTableShift[0], m.m_size[2] - m.m_scene.workpieceHeight / 2.0,
                 -m.m_size[1] / 2.0 + m_document->m_vTableShift[2]);
}

void CLumoMillingView::DrawToolPath() {
    // A path being translated again shows once it has been; another controller's no more.
    if (!m_document->PathShowable()) return;
    // The push and pop keep the path's frame from shifting what is drawn after it.
    glPushMatrix();
    PlacePathFrame();
    // Rapid moves dashed or solid, as the controller's colour settings have them.
    m_pathLists.DrawPath(m_document->m_translator.m_aPoints, !g_pStateParams || g_pStateParams->m_g00Dashed != 0);
    glPopMatrix();
}

// Uses the document without a test, so callers check m_document first.
void CLumoMillingView::ScenePoint(const double machine[3], double scene[3]) const {
    SceneOfMachine(*m_document, machine, scene);
}

// Only marks the tiles that a change touches and asks for a repaint; DrawWorkpiece compiles them.
// Keeping GL out of here means no context is needed.
void CLumoMillingView::WorkpieceNodesChanged(const WpNodeRect& nodes) {
    // With no tile grid laid out yet there is nothing to mark, since the first DrawWorkpiece
    // starts with every tile dirty.
    if (nodes.Empty() || !m_document || m_tilesX == 0) return;
    const int step = std::max(1, m_document->GetWorkpiece().GetDisplayStep());
    // A node on a tile border belongs to both tiles' quads.
    const int span = kTileNodes * step;
    // Widened by one node so that a border node reaches both neighbours: with a span of 32, nodes
    // 32 to 40 give 31 / 32 = 0 to 41 / 32 = 1. The upper clamp is for the last node: with 64
    // cells there are two tiles, and 65 / 32 = 2 is brought back to 1.
    const int tx0 = std::max(0, (nodes.i0 - 1) / span), tx1 = std::min(m_tilesX - 1, (nodes.i1 + 1) / span);
    const int ty0 = std::max(0, (nodes.j0 - 1) / span), ty1 = std::min(m_tilesY - 1, (nodes.j1 + 1) / span);
    for (int tx = tx0; tx <= tx1; ++tx)
        for (int ty = ty0; ty <= ty1; ++ty) m_tileDirty[size_t(tx * m_tilesY + ty)] = 1;
    update();
}

void CLumoMillingView::WorkpieceReplaced() {
    // Makes the stored grid differ from any real one, so all tiles are built again even if the new
    // blank has the same cell counts and step.
    m_tileGridCellsX = -1;
    update();
}

// Compiles one tile's surface into its list. The context must be current and both cell counts
// above zero, as the slopes divide by node distances; DrawWorkpiece sees to both.
void CLumoMillingView::BuildTile(int tx, int ty) {
    const CMillingWorkpiece& wp = m_document->GetWorkpiece();
    const int step = std::max(1, wp.GetDisplayStep());
    const int nx = wp.m_cellsX, ny = wp.m_cellsY;
    // i1 is a node and not a count: neighbouring tiles share their border nodes, so no gap opens
    // between them. The last tile ends at the edge of the blank.
    const int i0 = tx * kTileNodes * step, i1 = std::min(nx, i0 + kTileNodes * step);
    const int j0 = ty * kTileNodes * step, j1 = std::min(ny, j0 + kTileNodes * step);
    unsigned& list = m_tileLists[size_t(tx * m_tilesY + ty)];
    // The name is kept across rebuilds; compiling under it again replaces the old content.
    if (!list) list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    auto height = [&](int i, int j) { return wp.m_heights[size_t(wp.NodeIndex(i, j))]; };
    const bool coloured = !wp.m_colours.empty();
    auto node = [&](int i, int j, WpStripNode& n) {
        double x = i * wp.m_cellSizeX, z = j * wp.m_cellSizeY;
        // Changes the position alone. The height, colour and slopes still come from the grid
        // indices.
        wp.MapToRound(x, z);
        // At the border one neighbour is the node itself, and the divisor follows the real
        // distance: at i = 0 with step 2 the slope is taken over 2 cells, inside over 4.
        const int il = std::max(0, i - step), ir = std::min(nx, i + step);
        const int jl = std::max(0, j - step), jr = std::min(ny, j + step);
        const double dx = (height(ir, j) - height(il, j)) / ((ir - il) * wp.m_cellSizeX);
        const double dz = (height(i, jr) - height(i, jl)) / ((jr - jl) * wp.m_cellSizeY);
        if (coloured) n.colour = wp.m_colours[size_t(wp.NodeIndex(i, j))];
        // The upward normal of a height field, left at its raw length for GL_NORMALIZE.
        n.normal = {-dx, 1.0, -dz};
        n.height = height(i, j);
        n.position = {x, n.height, z};
    };
    std::vector<int> rows;
    for (int j = j0;; j += step) {
        // The last row is clamped to the edge when the step does not divide the cells: from 96
        // with 101 cells and step 2 the rows are 96, 98, 100 and 101.
        rows.push_back(std::min(ny, j));
        if (rows.back() >= j1) break;
    }
    for (int i = i0; i < i1; i += step) {
        const int in = std::min(nx, i + step);
        // One strip joins column i to the next one. In the callback k picks the row and line picks
        // the column, 0 for i and 1 for in.
        DrawSurfaceStrip(GL_TRIANGLE_STRIP, int(rows.size()), coloured,
                         [&](int k, int line, WpStripNode& n) { node(line ? in : i, rows[size_t(k)], n); });
    }
    glEndList();
    ++m_tileBuilds;
}

void CLumoMillingView::DrawWorkpiece() {
    CMillingWorkpiece& wp = m_document->GetWorkpiece();
    // A blank without heights or cells draws nothing, which also protects the tile counts and
    // slopes below from empty sizes.
    if (wp.m_heights.empty() || wp.m_cellsX <= 0 || wp.m_cellsY <= 0) return;
    const int step = std::max(1, wp.GetDisplayStep());
    if (wp.m_cellsX != m_tileGridCellsX || wp.m_cellsY != m_tileGridCellsY || step != m_tileGridStep) {
        // The old lists go before the vector is filled with zeros, or their names would be lost
        // and the lists would stay in the context.
        for (unsigned list : m_tileLists)
            if (list) glDeleteLists(list, 1);
        const int span = kTileNodes * step;
        // Rounded up so that a remainder gets a tile: 130 cells with a span of 64 give 193 / 64 =
        // 3.
        m_tilesX = (wp.m_cellsX + span - 1) / span;
        m_tilesY = (wp.m_cellsY + span - 1) / span;
        m_tileLists.assign(size_t(m_tilesX * m_tilesY), 0);
        m_tileDirty.assign(size_t(m_tilesX * m_tilesY), 1);
        m_tileGridCellsX = wp.m_cellsX, m_tileGridCellsY = wp.m_cellsY, m_tileGridStep = step;
    }
    const CLathe& m = m_document->GetMachine();
    glPushMatrix();
    // GL applies these to the vertices from the last to the first: the blank is centred on its own
    // middle, turned by its placing angle, then moved to its place on the table. Its bottom lies
    // half its height below zero, in keeping with SceneOfMachine.
    glTranslated(m_document->m_vTableShift[0] + m_document->m_dPlaceX, -m.m_scene.workpieceHeight / 2.0,
                 m_document->m_vTableShift[2] - m_document->m_dPlaceY);
    glRotated(m_document->m_dPlaceAngle, 0, 1, 0);
    glTranslated(-wp.m_xSize / 2.0, 0, -wp.m_ySize / 2.0);
    // Lets glColor set the material, which the blank's colour and the per-node colours in the
    // tiles both rely on under lighting.
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glColor4f(wp.m_blankColour[0], wp.m_blankColour[1], wp.m_blankColour[2], 1.0f);
    for (int tx = 0; tx < m_tilesX; ++tx)
        for (int ty = 0; ty < m_tilesY; ++ty) {
            const size_t k = size_t(tx * m_tilesY + ty);
            // Only marked tiles are compiled, so a cut costs the few tiles around it and the rest
            // are just called.
            if (m_tileDirty[k]) {
                BuildTile(tx, ty);
                m_tileDirty[k] = 0;
            }
            glCallList(m_tileLists[k]);
        }
    // The sides down from the border heights to the bottom.
    glColor4f(wp.m_blankColour[0] * 0.85f, wp.m_blankColour[1] * 0.85f, wp.m_blankColour[2] * 0.85f, 1.0f);
    const int nx = wp.m_cellsX, ny = wp.m_cellsY;
    // Gives the top and bottom vertex of the wall at one border node, the pair a quad strip
    // expects. The normal points outwards: from the middle for a round blank, taking m_xSize as
    // its diameter, and diagonally at a corner of a square one.
    auto side = [&](int i, int j) {
        double x = i * wp.m_cellSizeX, z = j * wp.m_cellSizeY;
        wp.MapToRound(x, z);
        double nxv = 0, nzv = 0;
        if (wp.m_round) {
            nxv = x - wp.m_xSize / 2, nzv = z - wp.m_xSize / 2;
        } else {
            nxv = i == 0 ? -1 : i == nx ? 1 : 0;
            nzv = j == 0 ? -1 : j == ny ? 1 : 0;
        }
        glNormal3d(nxv, 0, nzv);
        glVertex3d(x, wp.m_heights[size_t(wp.NodeIndex(i, j))], z);
        glVertex3d(x, 0, z);
    };
    // One strip runs once round the border and ends where it began, closing the wall. With 4 x 2
    // cells and step 2 the nodes are (0,0), (2,0), (4,0), (4,2), (2,2), (0,2), (0,0).
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= nx; i += step) side(i, 0);
    for (int j = step; j <= ny; j += step) side(nx, j);
    for (int i = nx - step; i >= 0; i -= step) side(i, ny);
    for (int j = ny - step; j >= 0; j -= step) side(0, j);
    glEnd();
    glDisable(GL_COLOR_MATERIAL);
    glPopMatrix();
}

void CLumoMillingView::DrawTravelLimitPlanes() const {
    // Each flag is read once into a copy, so the tests and the signs below agree even if another
    // thread changes it meanwhile. A positive value means the upper limit, a negative one the
    // lower, 0 no plane.
    int side[3];
    for (int a = 0; a < 3; ++a) side[a] = m_document->m_overTravel[size_t(a)].load();
    if (!side[0] && !side[1] && !side[2]) return;
    const CLathe& m = m_document->GetMachine();
    auto limit = [&](int a) { return side[a] > 0 ? m.m_travelMax[a] : m.m_travelMin[a]; };
    const double hx = m.m_size[0] / 2, hz = m.m_size[1] / 2, h = m.m_size[2];
    // In the transparent display paintGL has blending on already, and switching it off at the end
    // here would take it from what is drawn after.
    const bool blend = !m_commands.Switches().transparent;
    if (blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    const float colour[4] = {0.0f, 0.5f, 0.8f, 0.5f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, colour);
    // The camera may look at a plane from either side; two-sided lighting turns the normal for the
    // back, and it is switched off again below.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glPushMatrix();
    // In the table's frame, where the spindle stands at (X size / 2 + X, ., -(Y size / 2 + Y)).
    glTranslated(m_document->m_vTableShift[0], 0, m_document->m_vTableShift[2]);
    glBegin(GL_QUADS);
    if (side[0]) {
        const double x = hx + limit(0);
        // The normal faces back into the travel range: at the upper limit it points towards
        // smaller X.
        glNormal3d(-side[0], 0, 0);
        glVertex3d(x, 0, -hz), glVertex3d(x, h, -hz), glVertex3d(x, h, hz), glVertex3d(x, 0, hz);
    }
    if (side[1]) {
        // Machine Y runs against the scene's z, so the limit is subtracted and the normal's sign
        // is the reverse of that for X.
        const double z = -hz - limit(1);
        glNormal3d(0, 0, side[1]);
        glVertex3d(-hx, 0, z), glVertex3d(hx, 0, z), glVertex3d(hx, h, z), glVertex3d(-hx, h, z);
    }
    if (side[2]) {
        // The height at which the spindle nose stands at the limit, by the same sum that paintGL
        // uses to place the tool.
        const double y = h + limit(2) - m.m_scene.workpieceHeight / 2.0;
        glNormal3d(0, -side[2], 0);
        glVertex3d(-hx, y, -hz), glVertex3d(hx, y, -hz), glVertex3d(hx, y, hz), glVertex3d(-hx, y, hz);
    }
    glEnd();
    glPopMatrix();
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    if (blend) glDisable(GL_BLEND);
}

void CLumoMillingView::paintGL() {
    // Another controller chosen: a fit the user has not changed is made again for its machine
    // (a lathe's fit left on a mill looked at the enclosure from afar).
    if (m_refit != FitKind::None && GetCurrentMachineKind() != m_fitMachineKind) Refit(m_refit);
    // GL needs device pixels, so the widget's size is scaled by the ratio. The floor of 1 keeps
    // the aspect from dividing by zero.
    const int w = std::max(1, int(width() * devicePixelRatioF())), h = std::max(1, int(height() * devicePixelRatioF()));
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawBackground();
    // Blank measuring takes the place of the whole scene and its overlays, hence the return of its
    // own and a FrameDrawn call of its own.
    if (m_measuring && m_measureMode == 0 && m_document && m_glReady) {
        PaintMeasuring();
        if (m_framePending && m_run) {
            m_framePending = false;
            ++m_framesDrawn;
            m_run->FrameDrawn();
        }
        return;
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double half = m_camera.Height() / 2.0, aspect = double(w) / h;
    // The camera's height is the visible height in scene units: 1000 in a view of 1600 x 800 shows
    // 500 up and down and 1000 to each side.
    glOrtho(-half * aspect, half * aspect, -half, half, -20000, 20000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Read from the last call to the first: the centre goes to the origin, yaw turns the scene
    // about its vertical, then pitch tilts about the screen's horizontal. In the other order the
    // tilt would depend on the yaw.
    glRotated(m_camera.Pitch(), 1, 0, 0);
    glRotated(-m_camera.Yaw(), 0, 1, 0);
    const auto& c = m_camera.Centre();
    glTranslated(-c[0], -c[1], -c[2]);
    SetUpLights();
    if (m_document && m_glReady) {
        // The run changes the scene one point at a time under this lock.
        std::unique_lock<std::mutex> scene;
        // Held to the end of the scene's block, so the tiles compiled in it and the tool positions
        // belong to one state of the run.
        if (m_run) scene = std::unique_lock<std::mutex>(m_run->SceneLock());
        CLathe& m = m_document->GetMachine();
        const auto& pos = m_document->m_translator.m_ptCurrent;
        // These two have to be set before anything is drawn: the spindle, the path frame, the
        // chips and the limit planes all take their heights from them.
        m.m_scene.machineZ = pos[2];
        m.m_scene.workpieceHeight = m_document->GetWorkpiece().m_height;
        const MachiningViewSwitches& show = m_commands.Switches();
        // Show machine: the enclosure, then the travel envelope through which the blank shows,
        // then nothing of the machine.
        m.m_scene.bedDisplayMode = show.bedMode == 1 ? 1 : 0;
        const MachiningSceneParts parts = SceneParts(*m_document, show, show.bedMode != 2 && g_StaticDisplay.load() == 0);
        const bool machine = parts.machine;
        // Transparent display: blending in place of the depth test.
        if (show.transparent) {
            glDisable(GL_DEPTH_TEST);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        if (machine) {
            if (m.PartsLoaded()) m.DrawMachine();
            // The table is drawn with the same shift and placing values that DrawWorkpiece uses,
            // so the blank stays on it.
            m.m_worktable.Draw(m_document->m_vTableShift[0], 0, m_document->m_vTableShift[2], m_document->m_dPlaceX,
                               m_document->m_dPlaceY, m_document->m_dPlaceAngle, 0);
        }
        if (parts.workpiece) DrawWorkpiece();
        if (parts.latheFrame) DrawLathe();
        if (m.PartsLoaded() && parts.centre) {
            // During a change the two tools go where the arm's step (the magazine changer's phase)
            // puts them.
            const double angle = m_document->m_dMagazineAngle;
            const bool carousel = g_nMagazineKind == 0;
            const int step = m_document->m_nChangerPhase;
            // Tells where the old and the new tool are at this step; the two kinds of magazine
            // have separate tables of steps.
            const ToolChangeScene change = carousel ? ToolChangeScene::AtStep(step) : ToolChangeScene::AtMagazinePhase(step);
            const int pockets = carousel ? 24 : 12;
            int changing = -1;
            // Looks for the pocket standing at the changing place, whose PocketPlace is near 0. At
            // step 0 the loop does not run, changing stays -1 and every pocket shows its own tool.
            for (int i = 0; step && i < pockets; ++i)
                if (std::fabs(CLathe::PocketPlace(i, angle, g_nMagazineKind)) < 0.01) changing = i;
            CMillingCutter* newTool = changing >= 0 ? m_document->m_pPocket[size_t(changing)] : nullptr;
            // Answers which tool, if any, is at a given place. The old one is still m_pCutter
            // during the change, and a place that holds neither gives null, so the spindle, arm
            // and pocket calls below need no cases of their own.
            auto toolAt = [&](ToolChangeScene::Place place) -> CMillingCutter* {
                if (change.oldTool == place) return m_document->m_pCutter;
                return change.newTool == place ? newTool : nullptr;
            };
            if (show.magazine && machine) {
                m.DrawMagazine(angle);
                if (show.tool) {
                    // The changing pocket shows what the step says and not its stored tool;
                    // otherwise a tool already in the arm would appear twice.
                    for (int i = 0; i < pockets; ++i)
                        if (i == changing) m.DrawToolInPocket(toolAt(ToolChangeScene::Place::Pocket), i, angle, change.pocketLowering);
                        else m.DrawToolInPocket(m_document->m_pPocket[size_t(i)], i, angle, 0);
                    // The magazine changer's grippers: an angle below 1.9 the near one.
                    const double arm = m.m_armAngle * M_PI / 180.0;
                    // On the carousel the two ends of the arm lie half a turn apart. The magazine
                    // changer gets fixed values, 0.0 for the near gripper and 2.0, above the limit
                    // of 1.9, for the other.
                    m.DrawToolInChanger(toolAt(ToolChangeScene::Place::ArmFirstEnd), carousel ? arm : 0.0, m.m_armLift);
                    m.DrawToolInChanger(toolAt(ToolChangeScene::Place::ArmSecondEnd), carousel ? arm + M_PI : 2.0,
                                        m.m_armLift);
                }
            }
            glPushMatrix();
            // The spindle stays at x = z = 0 and only its height changes, so the tool and the
            // coolant pipes are drawn from the nose.
            glTranslated(0, m.m_scene.machineZ + m.m_size[2] - m.m_scene.workpieceHeight / 2.0, 0);
            CMillingCutter* spindleTool = toolAt(ToolChangeScene::Place::Spindle);
            if (show.tool && spindleTool) spindleTool->Draw(false);
            if (show.coolant && machine) {
                const int coolant = m_document->NozzleCoolantCode(0);
                m.DrawCoolantPipe(1, coolant, false);
                m.DrawCoolantPipe(2, coolant, false);
            }
            glPopMatrix();
            DrawSettingTools();
            if (g_ShowChips.load()) DrawChips();
        }
        if (show.toolPath) DrawToolPath();
        if (m_measuring && m_measureMode == 1) DrawPathMeasure();
        // The half-transparent planes come after the solids, so they blend with what is already in
        // the picture.
        if (parts.centre) DrawTravelLimitPlanes();
        if (show.axes && parts.centre) DrawWorkOriginAxes();
        if (show.transparent) {
            // The depth test is switched on once in initializeGL, so it has to be restored here
            // for the frames that follow.
            glDisable(GL_BLEND);
            glEnable(GL_DEPTH_TEST);
        }
    }
    DrawAxisIndicator();
    if (m_drag == Drag::Window) DrawZoomRectangle();
    if (m_framePending && m_run) {
        // Cleared before FrameDrawn, so a frame asked for during that call stays pending.
        m_framePending = false;
        ++m_framesDrawn;
        m_run->FrameDrawn();
    }
}

void CLumoMillingView::DrawZoomRectangle() const {
    // Green and blue dashes in turn, so the frame shows on any colour.
    const double ratio = devicePixelRatioF();
    const int w = std::max(1, int(width() * ratio)), h = std::max(1, int(height() * ratio));
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_VIEWPORT_BIT | GL_CURRENT_BIT);
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_LINE_STIPPLE);
    glLineWidth(2.0f);
    {
        const OverlayMatrices overlay;
        glMatrixMode(GL_PROJECTION);
        // Logical pixels with y downwards, as the mouse reports them, so the drag points go in
        // unchanged; the viewport above accounts for the pixel ratio.
        glOrtho(0, width(), height(), 0, -40, 40);
        glMatrixMode(GL_MODELVIEW);
        // The two patterns share no bit, and both loops start at the same corner, so the blue
        // dashes fill exactly the gaps between the green ones. The first entry is spelled as a
        // tuple so that the list's type can be deduced.
        for (const auto& [pattern, green, blue] : {std::tuple{0x0F0F, 1.0f, 0.0f}, {0xF0F0, 0.0f, 1.0f}}) {
            glLineStipple(1, GLushort(pattern));
            glColor3f(0, green, blue);
            glBegin(GL_LINE_LOOP);
            // The corners come from the start and the latest point without sorting, so a drag in
            // any direction gives a closed frame.
            glVertex2i(m_dragStart.x(), m_dragStart.y());
            glVertex2i(m_lastMouse.x(), m_dragStart.y());
            glVertex2i(m_lastMouse.x(), m_lastMouse.y());
            glVertex2i(m_dragStart.x(), m_lastMouse.y());
            glEnd();
        }
    }
    glPopAttrib();
}

// ---- cameras -------------------------------------------------------------------------------------

void CLumoMillingView::SetFrontView() {
    // The fixed directions leave m_refit alone, so a fit in force is still made again on a resize.
    m_camera.SetFront();
    update();
}

void CLumoMillingView::SetSideView() {
    m_camera.SetSide();
    update();
}

void CLumoMillingView::SetTopView() {
    m_camera.SetTop();
    update();
}

// Makes a fit and remembers it for resizeGL and paintGL to repeat. The machine kind is stored
// first, so the repeat in paintGL happens once per change and not in every frame. None only
// forgets the fit: the camera stays and nothing is repainted.
void CLumoMillingView::Refit(FitKind kind) {
    m_refit = kind;
    m_fitMachineKind = GetCurrentMachineKind();
    switch (kind) {
    case FitKind::Machine: MachineFit(); break;
    case FitKind::Workpiece: WorkpieceFit(); break;
    case FitKind::Path: PathFit(); break;
    case FitKind::None: return;
    }
    update();
}

void CLumoMillingView::FitToMachine() { Refit(FitKind::Machine); }
void CLumoMillingView::FitToPath() { Refit(FitKind::Path); }

void CLumoMillingView::MachineFit() {
    if (!m_document) return;
    if (m_document->LatheGeometryActive()) {
        // The lathe's travel is its machine here.
        const auto& g = m_document->Lathe();
        // The lathe's travel has two axes; index 0 goes to X, index 1 to Z, and the middle
        // coordinate is 0.
        const double low[3] = {g.travelMin[0], 0, g.travelMin[1]}, high[3] = {g.travelMax[0], 0, g.travelMax[1]};
        double lo[3], hi[3];
        LatheScenePoint(*m_document, low, lo);
        LatheScenePoint(*m_document, high, hi);
        // With the chuck and the bar in it, which lie behind the tool's travel.
        const LatheSceneLayout l = LatheLayout(*m_document);
        const double part[2][3] = {{l.chuckX0, l.axisY - l.chuckRadius, -l.chuckRadius},
                                   {l.faceX, l.axisY + l.chuckRadius, l.chuckRadius}};
        CMachiningCamera::Vec3 a, b;
        for (size_t i = 0; i < 3; ++i) {
            // The mapping to the scene may reverse an axis, so low does not have to give the
            // smaller value; both ends are compared on either side.
            a[i] = std::min({lo[i], hi[i], part[0][i]});
            b[i] = std::max({lo[i], hi[i], part[1][i]});
        }
        m_camera.Fit(a, b, 1.2, width(), height());
        return;
    }
    double x0, x1, y0, y1, z0, z1;
    const CLathe& m = m_document->GetMachine();
    m.GetSceneBounds(x0, x1, y0, y1, z0, z1);
    // The whole machine is what zooming out goes back to; the view itself looks in through the
    // door opening at the working area, where the blank on the table and the tool in the
    // spindle are (the enclosure's pillars hid the blank from the side).
    m_camera.Fit({x0, y0, z0}, {x1, y1, z1}, 1.2, width(), height());
    // Set between the two fits: the first covers the whole machine, the second is meant for the
    // working direction.
    m_camera.SetWorkingView();
    const CMillingWorkpiece& wp = m_document->GetWorkpiece();
    const double cx = m_document->m_vTableShift[0] + m_document->m_dPlaceX;
    const double cz = m_document->m_vTableShift[2] - m_document->m_dPlaceY;
    // A small blank is treated as if it were 100 wide, so the view does not close in on it and
    // lose the surroundings.
    const double r = std::max({wp.m_xSize, wp.m_ySize, 100.0});
    const double spindle = m_document->m_translator.m_ptCurrent[2] + m.m_size[2] - wp.m_height / 2.0;
    // At least 100 above the blank's top, so the box keeps a sensible height when the spindle is
    // low.
    const double top = std::max(spindle, wp.m_height / 2.0 + 100.0);
    // The box takes in the blank and also the spindle's axis at the origin: with cx = 300 and r =
    // 100 it runs in X from -100 to 400.
    m_camera.Fit({std::min(cx - r, -r), -wp.m_height / 2.0 - 50.0, std::min(cz - r, -r)},
                 {std::max(cx + r, r), top, std::max(cz + r, r)}, 1.3, width(), height(), false);
}

void CLumoMillingView::PathFit() {
    // With no path to show the camera stays as it is, but Refit has recorded the wish, so a later
    // resize tries again.
    if (!m_document || !m_document->PathShowable()) return;
    const ToolPathPointStore& points = m_document->m_translator.m_aPoints;
    if (points.empty()) return;
    // Starts inside out so that the first point sets both limits; an empty path has returned
    // before this.
    CMachiningCamera::Vec3 lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
    for (size_t i = 0; i < points.size(); ++i) {
        double s[3];
        // Mapped with the table where it stands now, as PlacePathFrame does for the drawing, so
        // the box fits the path as it appears.
        SceneOfMachine(*m_document, points.Position(i), s);
        for (int a = 0; a < 3; ++a) lo[size_t(a)] = std::min(lo[size_t(a)], s[a]), hi[size_t(a)] = std::max(hi[size_t(a)], s[a]);
    }
    m_camera.Fit(lo, hi, 1.1, width(), height(), false);
}
void CLumoMillingView::FitViewToWorkpiece() {
    // Counts only the fits asked for through this method, not their repeats on a resize or a
    // change of machine.
    ++m_fits;
    Refit(FitKind::Workpiece);
}

void CLumoMillingView::WorkpieceFit() {
    if (m_document) {
        const CMillingWorkpiece& wp = m_document->GetWorkpiece();
        const double cx = m_document->m_vTableShift[0] + m_document->m_dPlaceX;
        const double cz = m_document->m_vTableShift[2] - m_document->m_dPlaceY;
        // Half the longer side in both directions: a blank of 200 x 100 gets a box of 200 x 200,
        // which holds it at a placing angle of 0 or 90 degrees.
        const double r = std::max(wp.m_xSize, wp.m_ySize) / 2.0;
        m_camera.Fit({cx - r, -wp.m_height / 2.0, cz - r}, {cx + r, wp.m_height / 2.0, cz + r}, 1.2, width(), height(), false);
    }
}
