/*
 * Shows a milled or turned workpiece in a Qt OpenGL widget with fixed-function lighting. Loading
 * stores the pointer, marks the display list stale and fits the view box; the next paint, where
 * the context is current, records the geometry into the list, and later paints replay it. Each
 * frame draws the background, loads the matrices, calls the list and paints the axis letters on
 * top. The mouse changes just the view box or the model matrix, so moving the view does not
 * rebuild the list. The workpiece is not owned and must stay alive as long as it is set here.
 */
#include "server/controls/gl/OpenGLWin2D.h"

#include "graphics/LUMOGL.h"
#include "server/controls/gl/MeshDrawing.h"
#include "server/grading/WPBaseInfor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Half the depth range of the orthographic view: z from -100000 to 100000 stays inside the clip
// volume.
constexpr double kDepth = 100000;

// Column-order product a * b, so a vertex meets b first and a second.
ViewMatrix Multiply(const ViewMatrix& a, const ViewMatrix& b) {
    ViewMatrix r {};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += a[size_t(k * 4 + row)] * b[size_t(c * 4 + k)];
            r[size_t(c * 4 + row)] = sum;
        }
    return r;
}

// Maps the box to clip coordinates -1..1, as glOrtho does. The box needs a width and height other
// than zero, since both are divisors; a box from -5 to 5 gives scale 0.2 and offset 0.
ViewMatrix Ortho(const ViewBox& box) {
    ViewMatrix m = IdentityViewMatrix();
    m[0] = 2 / (box.right - box.left);
    m[5] = 2 / (box.top - box.bottom);
    m[10] = -2 / (2 * kDepth);
    m[12] = -(box.right + box.left) / (box.right - box.left);
    m[13] = -(box.top + box.bottom) / (box.top - box.bottom);
    return m;
}

// Axis-angle rotation in column order. The axis is normalised here, so its length does not matter,
// and a zero axis gives the identity. 90 degrees about z has the first column (0, 1, 0): x turns
// to y.
ViewMatrix Rotation(double degrees, double x, double y, double z) {
    const double length = std::sqrt(x * x + y * y + z * z);
    if (length == 0) return IdentityViewMatrix();
    x /= length, y /= length, z /= length;
    const double c = std::cos(degrees * kPi / 180), s = std::sin(degrees * kPi / 180), t = 1 - c;
    return {t * x * x + c,     t * x * y + s * z, t * x * z - s * y, 0, t * x * y - s * z, t * y * y + c,
            t * y * z + s * x, 0,                 t * x * z + s * y, t * y * z - s * x, t * z * z + c, 0,
            0,                 0,                 0,                 1};
}

// Sets all five front material properties, so nothing of the previously drawn material carries
// over.
void Material(const float ambient[4], const float diffuse[4], const float specular[4], const float emission[4],
              float shininess) {
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialfv(GL_FRONT, GL_EMISSION, emission);
    glMaterialf(GL_FRONT, GL_SHININESS, shininess);
}

// The turned part's cut faces: the profile's contours through the GLU tessellator (holes by
// the odd rule), at the angle t.
void TessellateProfile(const ProfilePolygon& profile, double t) {
    GLUtesselator* tess = gluNewTess();
    if (!tess) return;
    std::deque<std::array<double, 3>> points;  // stable addresses for the tessellator
    using Callback = void (*)();
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<Callback>(+[](GLenum type) { glBegin(type); }));
    // Receives the last argument of gluTessVertex, or the pointer the combine callback hands out;
    // both point to three doubles.
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<Callback>(+[](void* v) { glVertex3dv(static_cast<double*>(v)); }));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<Callback>(+[] { glEnd(); }));
    // Called where contours cross or touch and a new vertex is needed. That vertex must live until
    // gluTessEndPolygon, so it goes into the same deque as the others, reached through the polygon
    // data pointer.
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA,
                    reinterpret_cast<Callback>(+[](double c[3], void*[4], float[4], void** out, void* data) {
                        auto* store = static_cast<std::deque<std::array<double, 3>>*>(data);
                        store->push_back({c[0], c[1], c[2]});
                        *out = store->back().data();
                    }));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    gluTessBeginPolygon(tess, &points);
    for (const ProfileContour& contour : profile.contours) {
        gluTessBeginContour(tess);
        for (const ProfileVertex& v : contour.vertices) {
            // x runs along the turning axis and y is the radius: t = 0 puts the radius on +z, 90
            // degrees on +y. DrawTurnedWorkpiece uses the same formula, so the cut faces meet the
            // swept surface.
            points.push_back({v.x, v.y * std::sin(t), v.y * std::cos(t)});
            gluTessVertex(tess, points.back().data(), points.back().data());
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
}

}  // namespace

// The drawing uses display lists, glBegin and fixed lighting, which need a compatibility profile.
// The format has to be set before the widget creates its context.
COpenGLWin2D::COpenGLWin2D(QWidget* parent) : QOpenGLWidget(parent) {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    setFormat(format);
}

COpenGLWin2D::~COpenGLWin2D() {
    // The list belongs to the context, which must be current to delete it.
    if (m_list && context()) {
        makeCurrent();
        glDeleteLists(m_list, 1);
        doneCurrent();
    }
}

void COpenGLWin2D::SetupState() {
    glClearDepth(1);
    glEnable(GL_DEPTH_TEST);
    // Several normals are sent unscaled, such as those of the grid cells and the turned surface;
    // lighting needs them at unit length.
    glEnable(GL_NORMALIZE);
    glShadeModel(GL_FLAT);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    SetupLights();
}

void COpenGLWin2D::initializeGL() {
    SetupState();
    // A new context has none of the old one's lists.
    m_list = 0;
    // The list is rebuilt at the next paint, but only if there is something to draw.
    m_listDirty = m_workpiece != nullptr;
}

void COpenGLWin2D::SetupLights() {
    glEnable(GL_LIGHTING);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_FALSE);
    const float ambient[] = {0.2f, 0.2f, 0.2f, 1}, diffuse[] = {0.3f, 0.3f, 0.3f, 1}, specular[] = {1, 1, 1, 1};
    // With w = 0.5 a light stands at twice these coordinates, the first at (500, 200, 800).
    const float positions[2][4] = {{250, 100, 400, 0.5f}, {-250, -100, 400, 0.5f}};
    for (int k = 0; k < 2; ++k) {
        const GLenum light = GL_LIGHT0 + GLenum(k);
        glLightfv(light, GL_POSITION, positions[k]);
        glLightfv(light, GL_AMBIENT, ambient);
        glLightfv(light, GL_DIFFUSE, diffuse);
        glLightfv(light, GL_SPECULAR, specular);
        glEnable(light);
    }
}

// Sizes are in logical pixels, the unit of the mouse positions as well; paintGL applies the device
// pixel ratio. An empty size keeps the previous viewport, so later divisions by it stay valid.
void COpenGLWin2D::resizeGL(int w, int h) {
    if (w <= 0 || h <= 0) return;
    FitBoxToAspect(m_box, w, h);
    m_viewport[2] = w;
    m_viewport[3] = h;
    m_sized = true;
    // A workpiece loaded before the view had its size is fitted to the size it has now.
    if (m_fitPending) FitWorkpiece();
}

// A vertex passes through m_model, then m_projection, then the box. Project multiplies the same
// three matrices, so a change of the order here must be made there too, or the letters leave their
// axes.
void COpenGLWin2D::ApplyProjection() const {
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(Multiply(Ortho(m_box), m_projection).data());
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(m_model.data());
}

void COpenGLWin2D::paintGL() {
    ++m_frames;
    // The letters' painter of the last frame leaves its own state behind.
    SetupState();
    glClearColor(kBackground[0], kBackground[1], kBackground[2], 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawBackground();
    const qreal ratio = devicePixelRatioF();
    // At a ratio of 2 a view of 800 x 600 fills 1600 x 1200 device pixels.
    glViewport(0, 0, int(m_viewport[2] * ratio), int(m_viewport[3] * ratio));
    ApplyProjection();
    // Built here because the context is current. GL_COMPILE only records, so the list still has to
    // be called afterwards.
    if (m_listDirty) BuildList();
    if (m_list) glCallList(m_list);
    DrawAxisLetters();
}

void COpenGLWin2D::DrawAxisLetters() {
    if (!m_workpiece || (m_workpiece->m_nKind != 0 && m_workpiece->m_nKind != 1)) return;
    struct Letter {
        const char* text;
        double x, y, z;
    };
    const bool lathe = m_workpiece->m_nKind == 1;
    // A round blank has its axes at its centre; this is the same half length that BuildList moves
    // them by.
    const double origin = !lathe && m_workpiece->m_nShape == 1 ? m_workpiece->m_dLength / 2 : 0;
    const std::vector<Letter> letters = lathe ? std::vector<Letter> {{"Z", 40, -5, 5}, {"X", -5, -5, 40}}
                                              : std::vector<Letter> {{"X", 40, -5, 0}, {"Y", -5, 40, 0}, {"Z", -5, 0, 40}};
    QPainter painter(this);
    QFont font("Arial");
    font.setPixelSize(24);
    painter.setFont(font);
    painter.setPen(QColor::fromRgbF(0.7f, 0.3f, 0.5f));
    for (const Letter& letter : letters) {
        double wx = 0, wy = 0;
        if (!Project(letter.x + origin, letter.y + origin, letter.z, wx, wy)) continue;
        // Project counts y from the bottom and the painter from the top: with height 600, wy = 450
        // becomes 150. The font size is in pixels, so zooming does not change the letters.
        painter.drawText(QPointF(wx, m_viewport[3] - wy), letter.text);
    }
}

// Covers the whole view with a quad shaded from bottom to top. It replaces both matrices, so
// ApplyProjection has to follow it.
void COpenGLWin2D::DrawBackground() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-40, 40, -40, 40, -40, 40);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), lighting = glIsEnabled(GL_LIGHTING);
    GLint shade = GL_FLAT;
    glGetIntegerv(GL_SHADE_MODEL, &shade);
    // Without the depth test nothing is written to the depth buffer either, so the workpiece is
    // never hidden by the quad. With lighting off, glColor sets the colour.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glShadeModel(GL_SMOOTH);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    glColor3ub(58, 110, 165);
    glVertex2f(-40, -40);
    glVertex2f(40, -40);
    glColor3ub(0, 32, 42);
    glVertex2f(40, 40);
    glVertex2f(-40, 40);
    glEnd();
    glShadeModel(GLenum(shade));
    if (depth) glEnable(GL_DEPTH_TEST);
    if (lighting) glEnable(GL_LIGHTING);
}

// Pointer and flag are set before the fit, whose animation may repaint at once and must already
// find the new workpiece. Loading the same workpiece again refreshes the list after its data has
// changed. With null the list becomes empty and the view is only reset.
void COpenGLWin2D::LoadWorkpiece(const CWPBaseInfor* workpiece) {
    m_workpiece = workpiece;
    m_listDirty = true;
    FitWorkpiece();
    update();
}

// Needs the current context. The matrix calls inside are recorded too and act on top of the model
// matrix when the list is called, so each push needs its pop.
void COpenGLWin2D::BuildList() {
    m_listDirty = false;
    if (m_list) glDeleteLists(m_list, 1);
    m_list = glGenLists(1);
    if (!m_list) return;
    glNewList(m_list, GL_COMPILE);
    if (m_workpiece && m_workpiece->m_nKind == 0) {
        const CWPBaseInfor& wp = *m_workpiece;
        glPushMatrix();
        if (wp.m_nShape == 1) glTranslated(wp.m_dLength / 2, wp.m_dLength / 2, 0);
        DrawAxes(false);
        glPopMatrix();
        glPushMatrix();
        // Turns (x, y, z) into (x, -z, y), so the grid's height y points along z. With the shift
        // by -width, grid z lands at width - z: for a width of 80, z = 0 goes to y = 80 and z = 80
        // to y = 0.
        glRotated(90, 1, 0, 0);
        // Together with the opposite turn in DrawMilledWorkpiece this moves a mesh point (x, y, z)
        // to (x + length / 2, y + width / 2, z), bringing a mesh centred on the origin in x and y
        // over the box that FitWorkpiece zooms to.
        if (wp.HasMesh()) glTranslated(wp.m_dLength / 2, 0, -wp.m_dWidth / 2);
        else glTranslated(0, 0, -wp.m_dWidth);
        DrawMilledWorkpiece();
        glPopMatrix();
    } else if (m_workpiece && m_workpiece->m_nKind == 1) {
        DrawTurnedWorkpiece(0, 270);
        DrawAxes(true);
    }
    glEndList();
}

// A lathe has no y shaft or head, matching its letters, which name only Z (along model x) and X
// (along model z).
void COpenGLWin2D::DrawAxes(bool lathe) {
    CLUMOGL gl;
    const float shafts[3][4] = {{0.9f, 0.2f, 0.0f, 1}, {0.1f, 0.7f, 1.0f, 1}, {1, 1, 0, 1}};
    const float heads[4] = {0, 1, 0.4f, 1}, letters[4] = {0.7f, 0.3f, 0.5f, 1}, black[4] = {0, 0, 0, 1};
    auto colour = [&](const float c[4]) { Material(c, c, black, black, 20); };
    colour(shafts[0]);
    gl.DrawCylinderX(25, 1, false, false);
    if (!lathe) {
        colour(shafts[1]);
        glPushMatrix();
        glTranslated(0, 5, 0);
        gl.DrawCylinder(25, 1, true, true);
        glPopMatrix();
    }
    colour(shafts[2]);
    glPushMatrix();
    glRotated(90, 1, 0, 0);
    glTranslated(0, 5, 0);
    gl.DrawCylinder(25, 1, true, true);
    glPopMatrix();
    colour(heads);
    glPushMatrix();
    glTranslated(25, 0, 0);
    glRotated(-90, 0, 0, 1);
    gl.DrawCone(10, 2, true);
    glPopMatrix();
    if (!lathe) {
        glPushMatrix();
        glTranslated(0, 25, 0);
        gl.DrawCone(10, 2, true);
        glPopMatrix();
    }
    glPushMatrix();
    glTranslated(0, 0, 25);
    glRotated(90, 1, 0, 0);
    gl.DrawCone(10, 2, true);
    glPopMatrix();
    colour(letters);
    // Smooth shading is for the ball alone; flat is put back for whatever the list draws next.
    glShadeModel(GL_SMOOTH);
    if (GLUquadric* ball = gluNewQuadric()) {
        gluSphere(ball, 5, 10, 10);
        gluDeleteQuadric(ball);
    }
    glShadeModel(GL_FLAT);
}

void COpenGLWin2D::DrawMilledWorkpiece() {
    const float colour[4] = {0.5f, 0.5f, 0.0f, 0.5f}, specular[4] = {0.9f, 0.9f, 0.9f, 0.5f}, none[4] = {0, 0, 0, 1};
    Material(colour, colour, specular, none, 128);
    const CWPBaseInfor& wp = *m_workpiece;
    if (wp.HasMesh()) {
        glPushMatrix();
        // Undoes the quarter turn from BuildList, as the mesh already has its height along z.
        glRotated(-90, 1, 0, 0);
        // DrawCurrentMesh takes its mesh from the holder, so it is set just for this call and
        // cleared afterwards, leaving no pointer to this workpiece behind.
        SetCurrentMesh(wp.m_pMesh.get());
        DrawCurrentMesh(colour, specular, 128, reinterpret_cast<const float(*)[8]>(wp.m_DisplayRecords.data()));
        SetCurrentMesh(nullptr);
        glPopMatrix();
        return;
    }
    DrawGrid();
}

void COpenGLWin2D::DrawGrid() {
    const CWPBaseInfor& wp = *m_workpiece;
    if (!wp.HasGrid()) return;
    const int nx = wp.m_nCellsX, ny = wp.m_nCellsY;
    const double L = wp.m_dLength, W = wp.m_dWidth;
    // Only every second node is drawn, so a drawn cell spans two stored ones: length 100 with 200
    // cells gives 100 rows of width 1.
    const double dx = 2 * L / nx, dz = 2 * W / ny;
    const int rows = nx / 2, columns = ny / 2;  // an odd last row or column stays undrawn
    struct Node {
        double x, y, z;
        const float* colour;
    };
    // Heights lie column after column along x, ny + 1 nodes each: with ny = 4, node (1, 2) reads
    // index 2 * 5 + 4 = 14. The colour is a pointer into the node's mark, not a copy.
    auto node = [&](int I, int K) {
        const size_t at = size_t(2 * I) * size_t(ny + 1) + size_t(2 * K);
        Node n {I * dx, wp.m_pHeights[at], K * dz, reinterpret_cast<const float*>(wp.m_pNodeMarks[at].data())};
        // Bends the square grid onto the round blank: with length 100 the corner (0, 0) moves to
        // about (14.6, 14.6), on the rim.
        if (wp.m_nShape) MapToDisc(n.x, n.z, L);
        return n;
    };
    // Bottom and walls down to height 0; on a round blank the walls' normals turn with the rim.
    glBegin(GL_POLYGON);
    glNormal3d(0, -1, 0);
    if (wp.m_nShape) {
        for (int k = 0; k < 36; ++k)
            glVertex3d(L / 2 + L / 2 * std::cos(k * kPi / 18), 0, L / 2 + L / 2 * std::sin(k * kPi / 18));
    } else {
        glVertex3d(0, 0, 0);
        glVertex3d(L, 0, 0);
        glVertex3d(L, 0, W);
        glVertex3d(0, 0, W);
    }
    glEnd();
    // A strip between the surface height and 0 along one edge of the grid; fixed is the node index
    // across it. It runs up to and including count, as there is one more node than cells.
    auto wall = [&](bool alongX, int fixed, double nxv, double nzv) {
        glBegin(GL_QUAD_STRIP);
        glNormal3d(nxv, 0, nzv);
        const int count = alongX ? rows : columns;
        for (int s = 0; s <= count; ++s) {
            const Node n = alongX ? node(s, fixed) : node(fixed, s);
            if (wp.m_nShape) glNormal3d(n.x - L / 2, 0, n.z - L / 2);
            glVertex3d(n.x, n.y, n.z);
            glVertex3d(n.x, 0, n.z);
        }
        glEnd();
    };
    wall(true, 0, 0, -1);
    wall(true, columns, 0, 1);
    wall(false, 0, -1, 0);
    wall(false, rows, 1, 0);
    // Top, each triangle in the colour of its lowest corner.
    glShadeModel(GL_SMOOTH);
    glBegin(GL_TRIANGLES);
    auto corner = [](const Node& n) { glVertex3d(n.x, n.y, n.z); };
    auto paint = [](const Node& n) {
        float c[4];
        std::memcpy(c, n.colour, sizeof c);
        glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, c);
    };
    for (int I = 0; I < rows; ++I)
        for (int J = 0; J < columns; ++J) {
            // Seen from above both triangles run counterclockwise, q, p, p0 and q, q2, p, sharing
            // the diagonal from q to p.
            const Node q = node(I, J), q2 = node(I, J + 1), p = node(I + 1, J + 1), p0 = node(I + 1, J);
            const double ax = p.x - q.x, ay = p.y - q.y, az = p.z - q.z, bx = p0.x - q2.x, by = p0.y - q2.y,
                         bz = p0.z - q2.z;
            // Both triangles share the cross product of the cell's diagonals. For a flat cell of 1
            // x 1 it is (0, 1, 0), pointing up.
            glNormal3d((ay * bz - az * by) / 2, (az * bx - ax * bz) / 2, (ax * by - ay * bx) / 2);
            // Equal heights keep the corner tested first, starting with q. With q = 10, p0 = 8 and
            // p = 9 the colour is that of p0.
            const Node* low = &q;
            if (p0.y < low->y) low = &p0;
            if (p.y < low->y) low = &p;
            paint(*low);
            corner(q), corner(p), corner(p0);
            low = &q;
            if (p.y < low->y) low = &p;
            if (q2.y < low->y) low = &q2;
            paint(*low);
            corner(q), corner(q2), corner(p);
        }
    glEnd();
    glShadeModel(GL_FLAT);
}

void COpenGLWin2D::DrawTurnedWorkpiece(double a0, double a1) {
    const CWPBaseInfor& wp = *m_workpiece;
    if (wp.m_pProfile.contours.empty()) return;
    // Cuts the sweep into steps of less than 10 degrees: 270 degrees give n = 1 + 27 = 28 steps of
    // about 9.64. This counts on a1 not lying below a0.
    const int n = 1 - int(std::trunc((a1 - a0) / -10));
    const double step = (a1 - a0) / n;
    glShadeModel(GL_SMOOTH);
    const float grey[4] = {0.2f, 0.2f, 0.2f, 0.5f}, none[4] = {0, 0, 0, 0.5f};
    Material(grey, grey, grey, none, 20);
    // Only the first contour is swept; the cut faces below take all contours.
    const auto& v = wp.m_pProfile.contours.front().vertices;
    for (size_t g = 0; g < v.size(); ++g) {
        // Edge g runs from the prior vertex to g, and g = 0 closes the contour from the last
        // vertex. Records go by the edge's start vertex; an edge without one keeps the material
        // set before it.
        const size_t prior = g == 0 ? v.size() - 1 : g - 1;
        if (prior < wp.m_pProfileRecords.size()) {
            const GLMaterial m = GLMaterial::FromRecord(wp.m_pProfileRecords[prior].data());
            Material(m.ambient, m.diffuse, m.specular, m.emission, m.shininess);
        }
        const ProfileVertex& a = v[prior];
        const ProfileVertex& b = v[g];
        glBegin(GL_QUADS);
        for (int k = 0; k < n; ++k) {
            const double t0 = (a0 + k * step) * kPi / 180, t1 = (a0 + (k + 1) * step) * kPi / 180;
            // The edge's direction turned a quarter within the profile plane, then swung to angle
            // t. It points outwards for a counterclockwise contour: the edge from (10, 20) to (0,
            // 20) gives a normal away from the axis.
            auto normal = [&](double t) { glNormal3d(b.y - a.y, -(b.x - a.x) * std::sin(t), -(b.x - a.x) * std::cos(t)); };
            normal(t0);
            glVertex3d(a.x, a.y * std::sin(t0), a.y * std::cos(t0));
            glVertex3d(b.x, b.y * std::sin(t0), b.y * std::cos(t0));
            normal(t1);
            glVertex3d(b.x, b.y * std::sin(t1), b.y * std::cos(t1));
            glVertex3d(a.x, a.y * std::sin(t1), a.y * std::cos(t1));
        }
        glEnd();
    }
    const float cut[4] = {0.8f, 0.8f, 0.8f, 0.5f};
    Material(cut, cut, cut, none, 80);
    for (double angle : {a0, a1}) {
        // The normals look into the open quarter, away from the material: -y at 0 degrees, +z at
        // 270. The tessellator's callbacks send no normal, so the one set here holds for the whole
        // face.
        const double t = angle * kPi / 180, facing = (angle == a0 ? angle - 90 : angle + 90) * kPi / 180;
        glNormal3d(0, std::sin(facing), std::cos(facing));
        TessellateProfile(wp.m_pProfile, t);
    }
    glShadeModel(GL_FLAT);
}

// The rotation is reset first because ZoomToBox measures the workpiece through the current
// matrices. Before the first valid size the result is provisional, and resizeGL calls this again.
void COpenGLWin2D::FitWorkpiece() {
    ResetView();
    m_fitPending = !m_sized;
    if (!m_workpiece) return;
    const CWPBaseInfor& wp = *m_workpiece;
    if (wp.m_nKind == 0) ZoomToBox(0, 0, 0, wp.m_dLength, wp.m_dWidth, wp.m_dHeight);
    else if (wp.m_nKind == 1) ZoomToBox(0, -wp.m_dTurnA, -wp.m_dTurnA, wp.m_dLength, wp.m_dTurnA, wp.m_dTurnA);
}

// Gives logical pixels with y counted upwards, computed without any GL call, so it works outside
// painting as well. On false the outputs stay untouched.
bool COpenGLWin2D::Project(double x, double y, double z, double& wx, double& wy) const {
    const ViewMatrix all = Multiply(Multiply(Ortho(m_box), m_projection), m_model);
    double clip[4];
    for (int row = 0; row < 4; ++row)
        clip[row] = all[size_t(row)] * x + all[size_t(4 + row)] * y + all[size_t(8 + row)] * z + all[size_t(12 + row)];
    if (clip[3] == 0 || !std::isfinite(clip[0]) || !std::isfinite(clip[1])) return false;
    wx = m_viewport[0] + (clip[0] / clip[3] + 1) * m_viewport[2] / 2;
    wy = m_viewport[1] + (clip[1] / clip[3] + 1) * m_viewport[3] / 2;
    return true;
}

void COpenGLWin2D::ZoomToBox(double x0, double y0, double z0, double x1, double y1, double z1) {
    double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
    for (int k = 0; k < 8; ++k) {
        double wx = 0, wy = 0;
        // The bits of k choose the corner: k = 5 is (x1, y0, z1). One corner that cannot be
        // projected leaves the view box as it was.
        if (!Project(k & 1 ? x1 : x0, k & 2 ? y1 : y0, k & 4 ? z1 : z0, wx, wy)) return;
        left = std::min(left, wx), right = std::max(right, wx), bottom = std::min(bottom, wy), top = std::max(top, wy);
    }
    const int w = m_viewport[2], h = m_viewport[3];
    if (w < 2 || h < 2) return;
    const double unitX = (m_box.right - m_box.left) / w, unitY = (m_box.top - m_box.bottom) / h;
    // The pixel distance from the view's centre to that of the workpiece, turned into box units;
    // shifting the box by it centres the workpiece.
    const double sx = ((left + right) / 2 - w / 2.0) * unitX, sy = ((bottom + top) / 2 - h / 2.0) * unitY;
    m_box = {m_box.left + sx, m_box.right + sx, m_box.bottom + sy, m_box.top + sy};
    const double pw = right - left, ph = top - bottom;
    // The tighter direction decides, with 20 percent to spare. In 800 x 600, an extent of 400 x
    // 150 gives 400 / 800 * 1.2 = 0.6, so the workpiece then fills about 83 percent of the width.
    // The added 2 keeps a flat extent from dividing by zero.
    const double s = ((pw + 2) / (ph + 2) > double(w) / h ? pw / w : ph / h) * 1.2;
    const double cx = (m_box.left + m_box.right) / 2, cy = (m_box.bottom + m_box.top) / 2;
    const double hw = (m_box.right - m_box.left) / 2 * s, hh = (m_box.top - m_box.bottom) / 2 * s;
    // An extent of zero would collapse the box, so then it is only centred.
    if (hw > 0 && hh > 0) m_box = {cx - hw, cx + hw, cy - hh, cy + hh};
}

void COpenGLWin2D::ResetView() { AnimateTo(IdentityViewMatrix(), IdentityViewMatrix()); }

// The last frame holds the exact targets, so the end position carries no rounding to whole
// degrees. With less than a degree of difference there are no frames, and the matrices stay as
// they are.
int COpenGLWin2D::AnimateTo(const ViewMatrix& projection, const ViewMatrix& model) {
    const std::vector<ViewFrame> frames = AnimationFrames(m_projection, m_model, projection, model);
    for (const ViewFrame& frame : frames) {
        m_projection = frame.projection;
        m_model = frame.model;
        // repaint draws at once, whereas update would merge the steps into one paint. A hidden
        // view just takes on the last frame.
        if (isVisible()) repaint();
    }
    return int(frames.size());
}

// Like Zoom and RotateView this only changes the view's state; the mouse handlers ask for the
// repaint.
void COpenGLWin2D::Pan(int dx, int dy) { PanBox(m_box, dx, dy, m_viewport[2], m_viewport[3]); }

void COpenGLWin2D::Zoom(int amount) { ZoomBox(m_box, ZoomFactor(amount, m_viewport[3])); }

void COpenGLWin2D::RotateView(double degrees, double x, double y, double z) {
    // Multiplying from the left turns about fixed axes, not about axes that move with the
    // workpiece, so a drag has the same effect however far it is already turned.
    m_model = Multiply(Rotation(degrees, x, y, z), m_model);
}

void COpenGLWin2D::mousePressEvent(QMouseEvent* event) {
    // Left pans, middle rotates and right zooms; another button ends the drag. The button pressed
    // last decides.
    m_mode = event->button() == Qt::LeftButton ? 0 : event->button() == Qt::MiddleButton ? 1
             : event->button() == Qt::RightButton                                   ? 2
                                                                                    : -1;
    m_last = event->position().toPoint();
}

void COpenGLWin2D::mouseReleaseEvent(QMouseEvent*) {
    m_mode = -1;
    update();
}

void COpenGLWin2D::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (m_mode == 0) {
        // Widget y grows downwards and the box's y upwards, hence the swapped difference.
        Pan(at.x() - m_last.x(), m_last.y() - at.y());
    } else if (m_mode == 1) {
        // Half a degree per pixel: 90 pixels turn the view by 45 degrees.
        RotateView((at.y() - m_last.y()) * 0.5, 1, 0, 0);
        RotateView((at.x() - m_last.x()) * 0.5, 0, 1, 0);
    } else if (m_mode == 2) {
        // Dragging down zooms out: 10 pixels give -5, which in a view 500 high scales the box by
        // 1.025.
        Zoom((at.y() - m_last.y()) / -2);
    } else {
        return;
    }
    m_last = at;
    update();
}

void COpenGLWin2D::wheelEvent(QWheelEvent* event) {
    // One usual wheel notch of 120 gives 60, which in a view 600 high scales the box by 0.7 and so
    // zooms in.
    Zoom(int(event->angleDelta().y() * 0.5));
    update();
}
