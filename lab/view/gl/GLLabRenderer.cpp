// The query and frame buffer entry points of OpenGL 1.5 and 3.0 come from the library itself.
#define GL_GLEXT_PROTOTYPES
#include "lab/view/gl/GLLabRenderer.h"

#include "lab/picture/EDevice.h"
#include "lab/picture/EDeviceOutlineFont.h"
#include "lab/view/gl/GLMatrix.h"
#include "platform/Codepage.h"
#include "platform/gl/ScreenScale.h"

#include <QOpenGLFramebufferObject>

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

using lab_gl::kPi;
using lab_gl::Multiply;

// Texts of more bytes than this are not given a list of their own.
constexpr size_t kMaxTextListBytes = 256;
// The bound counts for each detail level by itself, and separately for lists and triangles. A full
// table takes no new text but still answers for those it holds.
constexpr size_t kMaxTextLists = 4096;

bool HasLeadByte(const std::string& text) {
    for (char c : text)
        if (kt::IsCp936LeadByte(static_cast<unsigned char>(c))) return true;
    return false;
}

// The outline of a band: a half circle round each end, counter-clockwise.
std::vector<CLabRenderer::Point3> BandPoints(const CLabRenderer::Point3& a, const CLabRenderer::Point3& b, double hw) {
    // Coinciding ends give angle 0, and the two halves then close into a full circle.
    const double angle = std::atan2(b[1] - a[1], b[0] - a[0]);
    constexpr int kHalf = 8;
    std::vector<CLabRenderer::Point3> points;
    // Nine points a half, both ends included, so 18 in all. For a band along +x the first is (b.x,
    // b.y - hw), the fifth (b.x + hw, b.y) and the ninth (b.x, b.y + hw); the second loop goes on
    // from there round a.
    for (int i = 0; i <= kHalf; ++i) {
        const double t = angle - kPi / 2 + kPi * i / kHalf;
        points.push_back({b[0] + hw * std::cos(t), b[1] + hw * std::sin(t), b[2]});
    }
    for (int i = 0; i <= kHalf; ++i) {
        const double t = angle + kPi / 2 + kPi * i / kHalf;
        points.push_back({a[0] + hw * std::cos(t), a[1] + hw * std::sin(t), a[2]});
    }
    return points;
}

constexpr double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The matrix glRotated makes.
void RotationMatrix(double degrees, double x, double y, double z, double m[16]) {
    std::copy(kIdentity, kIdentity + 16, m);
    const double length = std::sqrt(x * x + y * y + z * z);
    // A zero axis has no direction to normalise, so the identity set above stays.
    if (length == 0.0) return;
    x /= length, y /= length, z /= length;
    const double a = degrees * kPi / 180.0, c = std::cos(a), s = std::sin(a), t = 1.0 - c;
    // Column-major, as OpenGL stores it: 90 degrees about z gives m[1] = 1 and m[4] = -1, which
    // takes the x axis to the y axis.
    m[0] = x * x * t + c, m[4] = x * y * t - z * s, m[8] = x * z * t + y * s;
    m[1] = y * x * t + z * s, m[5] = y * y * t + c, m[9] = y * z * t - x * s;
    m[2] = z * x * t - y * s, m[6] = z * y * t + x * s, m[10] = z * z * t + c;
}

}  // namespace

CGLLabRenderer::CGLLabRenderer() = default;

CGLLabRenderer::~CGLLabRenderer() {
    // Objects of a context that is gone went with it; glIsList answers for the current one.
    if (!m_queries.empty()) glDeleteQueries(static_cast<GLsizei>(m_queries.size()), m_queries.data());
    for (const auto& lists : m_textLists)
        for (const auto& [text, list] : lists)
            if (glIsList(list)) glDeleteLists(list, 1);
    for (const CachedBatch& batch : m_cache)
        for (const unsigned buffer : batch.buffers)
            if (glIsBuffer(buffer)) glDeleteBuffers(1, &buffer);
}

void CGLLabRenderer::BeginFrame() {
    // Shapes left in the batches were placed against the old start matrix, so they are drawn
    // before m_start is read anew.
    Flush();
    m_images.BeginFrame();
    m_batch = 0;
    glGetDoublev(GL_MODELVIEW_MATRIX, m_start);
    double projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    // Batched vertices are stored in the space of m_start. m_frame takes a shape's own coordinates
    // there, and m_toClip takes them on to clip space.
    Multiply(projection, m_start, m_toClip);
    glGetIntegerv(GL_VIEWPORT, m_viewport);
    m_following = true;
    m_frames.clear();
    std::copy(kIdentity, kIdentity + 16, m_frame.m);
    m_normalKnown = false;
}

unsigned CGLLabRenderer::CharListBase() { return CEDeviceOutlineFont::ForCurrentContext().GetCharListBase(); }

// The colour is only noted here. Batched shapes copy it into their vertices, and direct drawing
// gets it through ApplyMaterial, so several calls in a row cost one material change.
void CGLLabRenderer::SetMaterial(const float rgba[4]) {
    m_haveLastEnd = false;
    // While picking, everything is drawn in the colour of its name.
    if (m_pass != PickPass::None) return;
    std::copy(rgba, rgba + 4, m_colour);
    m_materialPending = true;
}

void CGLLabRenderer::ApplyMaterial() {
    if (!m_materialPending) return;
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, m_colour);
    m_materialPending = false;
}

// Multiplies on the right, as glTranslated, glRotated and glScaled do, so m_frame keeps step with
// the model view matrix. After Translate(10, 0, 0) and Scale(2, 2, 2) the point (1, 0, 0) lies at
// (12, 0, 0). The product needs an array of its own because m_frame.m is also an operand.
void CGLLabRenderer::MultiplyFrame(const double by[16]) {
    double product[16];
    Multiply(m_frame.m, by, product);
    std::copy(product, product + 16, m_frame.m);
}

// The GL matrix stack and m_frames grow together here and shrink together in PopFrame. The frame
// is saved before the move, so that PopFrame brings back the one without it. Shapes in the batches
// can wait through this, since their vertices are already in start space.
void CGLLabRenderer::PushTranslate(double x, double y, double z) {
    FlushTubes();
    glPushMatrix();
    glTranslated(x, y, z);
    m_frames.push_back(m_frame);
    const double move[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    MultiplyFrame(move);
}

void CGLLabRenderer::PopFrame() {
    FlushTubes();
    glPopMatrix();
    if (m_frames.empty()) {
        // Not a frame of ours: where the drawing stands is no longer known.
        Flush();
        m_following = false;
        return;
    }
    m_frame = m_frames.back();
    m_frames.pop_back();
}

// Rectangles are left, bottom, right, top in window pixels. Touching edges count as meeting: {0,
// 0, 10, 10} meets {10, 5, 20, 15}.
bool CGLLabRenderer::Batch::Meets(const std::array<float, 4>& r) const {
    for (const auto& q : rects)
        if (q[0] <= r[2] && r[0] <= q[2] && q[1] <= r[3] && r[1] <= q[3]) return true;
    return false;
}

void CGLLabRenderer::Batch::Clear() {
    // Clearing a vector keeps its capacity, so the next shapes reuse the memory.
    vertices.clear();
    triangles.clear();
    rects.clear();
}

// Collects a shape instead of drawing it. False means nothing was added and the caller must draw
// it directly; true means it is dealt with, even if it lies outside the viewport. There must be at
// least one point, as the box starts from points[0].
bool CGLLabRenderer::AddShape(const std::vector<Point2>& points, bool fan) {
    const double* m = m_frame.m;
    // Normals go through the inverse transpose of the frame's turn and scale: its cofactors, with
    // the sign of its determinant (the length does not count, normals are normalised).
    const double cof[9] = {m[5] * m[10] - m[6] * m[9], m[6] * m[8] - m[4] * m[10], m[4] * m[9] - m[5] * m[8],
                           m[2] * m[9] - m[1] * m[10], m[0] * m[10] - m[2] * m[8], m[1] * m[8] - m[0] * m[9],
                           m[1] * m[6] - m[2] * m[5], m[2] * m[4] - m[0] * m[6], m[0] * m[5] - m[1] * m[4]};
    const double det = m[0] * cof[0] + m[4] * cof[3] + m[8] * cof[6];
    // A frame squashed flat, as after Scale(1, 1, 0), is refused. Written as a negation, the test
    // also refuses a NaN.
    if (!(std::fabs(det) > 1e-12)) return false;
    if (!m_depthTest) FlushTubes();
    // Asking GL for the normal is costly, so it is done only when something may have changed it
    // behind m_normal.
    if (!m_normalKnown) {
        glGetFloatv(GL_CURRENT_NORMAL, m_normal);
        m_normalKnown = true;
    }
    const double sign = det > 0.0 ? 1.0 : -1.0;
    double n[3];
    for (int i = 0; i < 3; ++i)
        n[i] = sign * (cof[i * 3] * m_normal[0] + cof[i * 3 + 1] * m_normal[1] + cof[i * 3 + 2] * m_normal[2]);
    // The window rectangle of the shape's box: corners land on pixels whose centres they enclose,
    // a pixel round them covers those.
    double lo[2] = {points[0][0], points[0][1]}, hi[2] = {lo[0], lo[1]};
    for (const Point2& p : points)
        for (int i = 0; i < 2; ++i) lo[i] = std::min(lo[i], p[i]), hi[i] = std::max(hi[i], p[i]);
    std::array<float, 4> rect = {1e30f, 1e30f, -1e30f, -1e30f};
    for (int corner = 0; corner < 4; ++corner) {
        // Bit 0 of the corner picks x and bit 1 picks y, so corner 3 is the upper right one.
        const double p[2] = {corner & 1 ? hi[0] : lo[0], corner & 2 ? hi[1] : lo[1]};
        double at[3], clip[4];
        for (int i = 0; i < 3; ++i) at[i] = m[i] * p[0] + m[4 + i] * p[1] + m[12 + i];
        for (int i = 0; i < 4; ++i)
            clip[i] = m_toClip[i] * at[0] + m_toClip[4 + i] * at[1] + m_toClip[8 + i] * at[2] + m_toClip[12 + i];
        // With w at or below zero the division below would give a meaningless place. Direct
        // drawing leaves such shapes to GL's own clipping.
        if (!(clip[3] > 0.0)) return false;
        // Clip x over w runs from -1 to 1 across the viewport: 0.5 in a viewport 800 wide starting
        // at 0 gives 1.5 * 800 / 2 = 600.
        const float wx = static_cast<float>(m_viewport[0] + (clip[0] / clip[3] + 1.0) * m_viewport[2] / 2.0);
        const float wy = static_cast<float>(m_viewport[1] + (clip[1] / clip[3] + 1.0) * m_viewport[3] / 2.0);
        rect = {std::min(rect[0], wx - 1.0f), std::min(rect[1], wy - 1.0f), std::max(rect[2], wx + 1.0f),
                std::max(rect[3], wy + 1.0f)};
    }
    // Wholly outside the viewport the shape draws no pixel.
    if (rect[2] < m_viewport[0] || rect[0] > m_viewport[0] + m_viewport[2] || rect[3] < m_viewport[1] ||
        rect[1] > m_viewport[1] + m_viewport[3])
        return true;
    // A shape under the depth test drawn after one drawn over all where they meet.
    if (m_depthTest && m_overlay.Meets(rect)) DrawBatches();
    // DrawBatches draws the fills before the overlay. An overlay shape may therefore join without
    // a check against the fills, while a fill that met an earlier overlay shape would have ended
    // up beneath it.
    Batch& batch = m_depthTest ? m_fills : m_overlay;
    // Read only now, because the DrawBatches above empties the vectors and an index taken before
    // it would no longer fit.
    const unsigned first = static_cast<unsigned>(batch.vertices.size());
    const float normal[3] = {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])};
    for (const Point2& p : points) {
        Vertex v;
        for (int i = 0; i < 3; ++i) {
            v.position[i] = static_cast<float>(m[i] * p[0] + m[4 + i] * p[1] + m[12 + i]);
            v.normal[i] = normal[i];
        }
        // The colour travels with the vertex, so shapes of different materials share one draw
        // call.
        std::copy(m_colour, m_colour + 4, v.colour);
        batch.vertices.push_back(v);
    }
    // A polygon's fan; under flat shading all its corners carry the same colour and normal.
    if (fan) {
        // Five points starting at vertex 10 give (10, 11, 12), (10, 12, 13) and (10, 13, 14). The
        // fan holds for convex outlines, which GL_POLYGON asks for as well.
        for (unsigned i = 1; i + 1 < points.size(); ++i)
            batch.triangles.insert(batch.triangles.end(), {first, first + i, first + i + 1});
    } else {
        // Here the points are already triangles, three after three, as TextTriangles delivers
        // them.
        for (unsigned i = 0; i < points.size(); ++i) batch.triangles.push_back(first + i);
    }
    batch.rects.push_back(rect);
    return true;
}

void CGLLabRenderer::FillPolygon(const std::vector<Point2>& points) {
    if (CanBatch() && points.size() >= 3 && AddShape(points, true)) return;
    Flush();
    glBegin(GL_POLYGON);
    for (const Point2& p : points) glVertex3d(p[0], p[1], 0.0);
    glEnd();
}

// The width holds for this loop alone. It goes back to 1 and is noted as such, so that a later
// SetLineWidth compares with what GL really has.
void CGLLabRenderer::LineLoop(const std::vector<Point2>& points, float width) {
    Flush();
    glLineWidth(width);
    glBegin(GL_LINE_LOOP);
    for (const Point2& p : points) glVertex3d(p[0], p[1], 0.0);
    glEnd();
    glLineWidth(1.0f);
    m_lineWidthKnown = true;
    m_lineWidth = 1.0f;
}

void CGLLabRenderer::RotateZ(double degrees) { Rotate(degrees, 0.0, 0.0, 1.0); }

void CGLLabRenderer::SetLineWidth(float width) {
    // GL rejects a width of zero or less with an error and would keep the former one.
    if (width <= 0.0f) width = 1.0f;
    // The tubes in the batch are not lines: a width that is already set needs no draw first.
    if (m_lineWidthKnown && m_lineWidth == width) return;
    Flush();
    glLineWidth(width);
    m_lineWidthKnown = true;
    m_lineWidth = width;
}

// Only the off state is remembered, since factor and pattern may differ from call to call;
// switching on therefore goes to GL each time.
void CGLLabRenderer::EnableStipple(int factor, unsigned short pattern) {
    Flush();
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(factor, pattern);
    m_stippleOffKnown = false;
}

void CGLLabRenderer::DisableStipple() {
    if (m_stippleOffKnown) return;
    Flush();
    glDisable(GL_LINE_STIPPLE);
    m_stippleOffKnown = true;
}

// Needed after drawing that sets widths or dashes by itself: the next SetLineWidth or
// DisableStipple then reaches GL instead of trusting an outdated note.
void CGLLabRenderer::ForgetLineState() {
    m_lineWidthKnown = false;
    m_stippleOffKnown = false;
}

void CGLLabRenderer::SetColorBytes(signed char r, signed char g, signed char b) {
    // In a pick pass the current colour stands for a name, and another colour would make the
    // pixels read as a different one.
    if (m_pass == PickPass::None) glColor3b(r, g, b);
}

void CGLLabRenderer::LineStrip(const std::vector<Point3>& points) {
    Flush();
    glBegin(GL_LINE_STRIP);
    for (const Point3& p : points) glVertex3dv(p.data());
    glEnd();
}

void CGLLabRenderer::LineLoop3D(const std::vector<Point3>& points) {
    Flush();
    glBegin(GL_LINE_LOOP);
    for (const Point3& p : points) glVertex3dv(p.data());
    glEnd();
}

// Sets GL's normal and its copy together, so that AddShape can read the copy. Shapes already
// collected keep the normal in their vertices.
void CGLLabRenderer::SetNormal(double x, double y, double z) {
    glNormal3d(x, y, z);
    m_normal[0] = static_cast<float>(x);
    m_normal[1] = static_cast<float>(y);
    m_normal[2] = static_cast<float>(z);
    m_normalKnown = true;
}

// With runs set, the counts and offsets come from m_runCounts and m_runOffsets, and count and
// triangles are not used. Without it, one call draws count indices.
void CGLLabRenderer::DrawTriangles(const void* vertices, const void* triangles, int count, bool cull, bool runs) {
    // From a buffer the pointers are offsets into it.
    const auto at = [vertices](size_t offset) {
        return reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(vertices) + offset);
    };
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), at(offsetof(Vertex, position)));
    glNormalPointer(GL_FLOAT, sizeof(Vertex), at(offsetof(Vertex, normal)));
    glColorPointer(4, GL_FLOAT, sizeof(Vertex), at(offsetof(Vertex, colour)));
    // While picking, the vertex colour must reach the pixel as it is, so it is not fed into the
    // material.
    const bool lit = m_pass == PickPass::None;
    if (lit) {
        // The mode is set before enabling, because enabling copies the current colour into the
        // tracked material at once, and GL's default mode would include the back face.
        glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
    }
    if (cull) glEnable(GL_CULL_FACE);
    if (runs)
        glMultiDrawElements(GL_TRIANGLES, m_runCounts.data(), GL_UNSIGNED_INT, m_runOffsets.data(),
                            static_cast<GLsizei>(m_runCounts.size()));
    else
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, triangles);
    if (cull) glDisable(GL_CULL_FACE);
    if (lit) glDisable(GL_COLOR_MATERIAL);
    glPopClientAttrib();
}

// Draws the fills, then the overlay, and empties both. The depth test and the matrix are put back
// too, so a caller may do this between any two shapes.
void CGLLabRenderer::DrawBatches() {
    if (m_fills.triangles.empty() && m_overlay.triangles.empty()) return;
    // The drawing after the batches finds the colour, normal and material they were collected
    // in: as if they had been drawn then.
    float colour[4], normal[3], ambient[4], diffuse[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    glGetMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glPushMatrix();
    // The vertices already contain their frames; under the current matrix these would be applied
    // twice.
    glLoadMatrixd(m_start);
    // A turn may show a polygon's back: none of them is culled.
    for (Batch* batch : {&m_fills, &m_overlay}) {
        if (batch->triangles.empty()) continue;
        const bool depthTest = batch == &m_fills;
        // GL is touched only where the batch differs from the current setting: with m_depthTest
        // on, the fills change nothing and the overlay switches the test off and on again.
        if (depthTest != m_depthTest) depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        DrawTriangles(batch->vertices.data(), batch->triangles.data(), static_cast<int>(batch->triangles.size()),
                      false);
        if (depthTest != m_depthTest) m_depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        batch->Clear();
    }
    glPopMatrix();
    // After drawing from a colour and a normal array GL's current values are undefined, and colour
    // tracking has overwritten the front material.
    glColor4fv(colour);
    glNormal3fv(normal);
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
}

// For drawing that covers a known rectangle: the batches may go on waiting if none of their shapes
// touches it. One meeting shape sends out both, which keeps their order.
void CGLLabRenderer::MakeRoomFor(const std::array<float, 4>& rect) {
    if (m_fills.Meets(rect) || m_overlay.Meets(rect)) DrawBatches();
}

// Direct drawing calls this first, or it would come before shapes that were collected earlier. It
// also sends the pending material, which the batches do not need.
void CGLLabRenderer::Flush() {
    FlushTubes();
    DrawBatches();
    ApplyMaterial();
}

void CGLLabRenderer::Band(const Point3& a, const Point3& b, double halfWidth) {
    Flush();
    glBegin(GL_POLYGON);
    for (const Point3& p : BandPoints(a, b, halfWidth)) glVertex3dv(p.data());
    glEnd();
}

void CGLLabRenderer::BandOutline(const Point3& a, const Point3& b, double halfWidth) {
    Flush();
    glBegin(GL_LINE_LOOP);
    for (const Point3& p : BandPoints(a, b, halfWidth)) glVertex3dv(p.data());
    glEnd();
}

void CGLLabRenderer::Disc(const Point3& centre, double radius, int segments) {
    Flush();
    // Fewer than three corners make no area; the flush has happened all the same.
    if (segments < 3) return;
    glBegin(GL_POLYGON);
    for (int i = 0; i < segments; ++i) {
        const double t = 2.0 * kPi * i / segments;
        glVertex3d(centre[0] + radius * std::cos(t), centre[1] + radius * std::sin(t), centre[2]);
    }
    glEnd();
}

void CGLLabRenderer::Rotate(double degrees, double ax, double ay, double az) {
    // A turn by nothing leaves the matrix alone, so waiting tubes need not be drawn for it.
    if (degrees == 0.0) return;
    FlushTubes();
    glRotated(degrees, ax, ay, az);
    double turn[16];
    RotationMatrix(degrees, ax, ay, az, turn);
    MultiplyFrame(turn);
}

void CGLLabRenderer::Translate(double x, double y, double z) {
    FlushTubes();
    glTranslated(x, y, z);
    const double move[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    MultiplyFrame(move);
}

// A factor of 0 makes the frame singular, and AddShape then leaves its shapes to direct drawing.
void CGLLabRenderer::Scale(double x, double y, double z) {
    FlushTubes();
    glScaled(x, y, z);
    const double scale[16] = {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1};
    MultiplyFrame(scale);
}

void CGLLabRenderer::DrawPicture(CElemPicture& picture, bool highlightBox, bool faultBox) {
    FlushTubes();
    // The picture leaves the normal it drew with.
    m_normalKnown = false;
    // Pictures draw lines of their own widths and dashes.
    ForgetLineState();
    if (auto* device = dynamic_cast<CEDevice*>(&picture)) {
        if (m_pass == PickPass::None) {
            // A picture of depth-tested shapes, or its image, leaves the state as the other does: the
            // batches wait unless it meets them.
            ApplyMaterial();
            // Right below left marks the rectangle as unknown. It stays so when the images are off
            // or the depth test is off, because m_images.Draw is then not called.
            std::array<float, 4> covers = {0.0f, 0.0f, -1.0f, -1.0f};
            if (m_imagesOn && m_depthTest &&
                m_images.Draw(
                    *device, highlightBox, faultBox, [this](const std::array<float, 4>& rect) { MakeRoomFor(rect); },
                    &covers))
                return;
            // Without a known rectangle anything collected might lie under the picture, so all of
            // it is drawn first.
            if (covers[2] < covers[0])
                Flush();
            else
                MakeRoomFor(covers);
            device->Draw(highlightBox ? 1 : 0, 0, faultBox ? 1 : 0);
            if (m_imagesOn) m_images.Drawn(*device, highlightBox, faultBox);
        } else {
            // Shapes still waiting belong to names set before and must be drawn before the
            // picture.
            Flush();
            device->DrawForPick(highlightBox ? 1 : 0);
        }
        return;
    }
    // A picture of another kind shows its rectangle.
    double r[4];
    picture.GetBoundingRect(r);
    LineLoop({{r[0], r[1]}, {r[2], r[1]}, {r[2], r[3]}, {r[0], r[3]}}, 1.0f);
}

// Tries the cheapest way first: triangles in a batch for small texts, then a display list for the
// text, then the character lists. Level 0 stands for the full outline, and higher levels index the
// coarser ones.
void CGLLabRenderer::DrawText(const std::string& text) {
    if (text.empty()) return;
    // Each text is a list of its own: a few primitives instead of a list and a move a character.
    // Texts of single-byte characters seen small take coarser outlines, flat: those join a batch.
    const int level = HasLeadByte(text) ? 0 : CEDeviceTextLists::DetailLevel(kt::PixelsPerUnit(2));
    if (level > 0 && CanBatch()) {
        const std::vector<Point2>* triangles = TextTriangles(text, level);
        const float saved[3] = {m_normal[0], m_normal[1], m_normal[2]};
        const bool known = m_normalKnown;
        // AddShape puts m_normal into the vertices, and flat text faces along z. If the shape is
        // refused, the former copy returns, as GL's own normal was not changed.
        m_normal[0] = m_normal[1] = 0.0f;
        m_normal[2] = 1.0f;
        m_normalKnown = true;
        if (triangles && (triangles->empty() || AddShape(*triangles, false))) {
            // As the text's list leaves it.
            glNormal3d(0.0, 0.0, 1.0);
            return;
        }
        std::copy(saved, saved + 3, m_normal);
        m_normalKnown = known;
    }
    Flush();
    // The lists called below may set a normal, so AddShape has to ask GL again afterwards.
    m_normalKnown = false;
    if (const unsigned list = TextList(text, level); list != 0) {
        glCallList(list);
        return;
    }
    // Beyond the cache's bounds single-byte texts still go through the character lists.
    if (HasLeadByte(text)) return;
    if (const unsigned base = CharListBase(); base != 0) {
        // The character lists move the matrix on after each letter; the pop takes these moves
        // back, so m_frame still fits. The list base is put back for the same reason.
        glPushMatrix();
        glListBase(base);
        glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
        glListBase(kViewListBase);
        glPopMatrix();
    }
}

// Returns the cached corners, or null if the text is too long, the table is full or the font gives
// none. A failure is not stored, so the next call tries again. An empty result is valid: DrawText
// takes it as a text with nothing to draw.
const std::vector<CLabRenderer::Point2>* CGLLabRenderer::TextTriangles(const std::string& text, int level) {
    auto& texts = m_textTriangles[level];
    if (auto found = texts.find(text); found != texts.end()) return &found->second;
    if (text.size() > kMaxTextListBytes || texts.size() >= kMaxTextLists) return nullptr;
    std::vector<Point2> corners;
    if (!CEDeviceOutlineFont::ForCurrentContext().TextTriangles(text, corners, CEDeviceTextLists::kDetailEmPixels[level]))
        return nullptr;
    return &texts.emplace(text, std::move(corners)).first->second;
}

// Returns 0 when no list can be had, and does not store that. At level 0 the font builds the list;
// at other levels it is compiled from the same triangles the batches use.
unsigned CGLLabRenderer::TextList(const std::string& text, int level) {
    auto& lists = m_textLists[level];
    if (auto found = lists.find(text); found != lists.end()) return found->second;
    if (text.size() > kMaxTextListBytes || lists.size() >= kMaxTextLists) return 0;
    unsigned list = 0;
    if (level == 0) {
        list = CEDeviceOutlineFont::ForCurrentContext().BuildTextList(text);
    } else if (const std::vector<Point2>* corners = TextTriangles(text, level)) {
        // The front face the full outline draws, flattened for its size.
        list = glGenLists(1);
        if (list != 0) {
            // The list is only recorded here; DrawText calls it.
            glNewList(list, GL_COMPILE);
            glNormal3d(0.0, 0.0, 1.0);
            glBegin(GL_TRIANGLES);
            for (const auto& c : *corners) glVertex2d(c[0], c[1]);
            glEnd();
            glEndList();
        }
    }
    if (list != 0) lists.emplace(text, list);
    return list;
}

void CGLLabRenderer::SetDepthTest(bool on) {
    // The batches keep the depth test each shape was collected under.
    FlushTubes();
    // DrawBatches puts GL back to this value, so the depth test must be changed through here while
    // shapes wait.
    m_depthTest = on;
    if (on)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
}

void CGLLabRenderer::SetPickName(int kind, int id) {
    if (m_pass == PickPass::None) return;
    // What has been collected belongs to the former name: it must be drawn in that colour, or
    // before that name's query ends below.
    Flush();
    m_haveLastEnd = false;
    // Taken before the name is added, so the size is the index this name will have in m_names.
    const unsigned colour = PickColour(m_names.size());
    m_names.emplace_back(kind, id);
    if (m_pass == PickPass::Colour) {
        // The lowest byte is red: 0x030201 gives 1, 2, 3.
        glColor3ub(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
        // The batched tubes carry the colour with them.
        m_colour[0] = (colour & 0xFF) / 255.0f;
        m_colour[1] = ((colour >> 8) & 0xFF) / 255.0f;
        m_colour[2] = ((colour >> 16) & 0xFF) / 255.0f;
        m_colour[3] = 1.0f;
        return;
    }
    // GL allows one open query of this kind at a time.
    EndQuery();
    if (m_queries.size() < m_names.size()) {
        // Grows by at least 256: the first name makes queries for 256 names, and the 257th makes
        // 256 more. Later passes use them again.
        const size_t more = std::max<size_t>(m_names.size() - m_queries.size(), 256);
        m_queries.resize(m_queries.size() + more);
        glGenQueries(static_cast<GLsizei>(more), m_queries.data() + m_queries.size() - more);
    }
    glBeginQuery(GL_SAMPLES_PASSED, m_queries[m_names.size() - 1]);
    m_queryOpen = true;
}

void CGLLabRenderer::EndQuery() {
    // Ending a query that was never begun is a GL error, and the first name of a pass finds none
    // open.
    if (!m_queryOpen) return;
    glEndQuery(GL_SAMPLES_PASSED);
    m_queryOpen = false;
}

// The flush comes before the pass changes, so that shapes collected for display are still drawn
// lit. Following ends here and is taken up again by BeginFrame, not by EndPickPass.
void CGLLabRenderer::BeginPickPass(PickPass pass) {
    Flush();
    m_following = false;
    ForgetLineState();
    m_pass = pass;
    m_names.clear();
    m_samples.clear();
}

// The last name's shapes are flushed while its query is still open, or they would not be counted.
// The returned list belongs to the renderer and is emptied by the next BeginPickPass.
const std::vector<std::pair<int, int>>& CGLLabRenderer::EndPickPass() {
    Flush();
    EndQuery();
    if (m_pass == PickPass::Queries)
        for (size_t i = 0; i < m_names.size(); ++i) {
            GLuint samples = 0;
            // Waits until GL has the count. m_samples[i] goes with m_names[i]; in a colour pass
            // m_samples stays empty.
            glGetQueryObjectuiv(m_queries[i], GL_QUERY_RESULT, &samples);
            m_samples.push_back(samples);
        }
    m_pass = PickPass::None;
    ForgetLineState();
    return m_names;
}

// The square target is kept between calls and replaced when the size changes, which ends the life
// of a pointer handed out before. The renderer owns it; null means GL could not complete the
// buffer.
QOpenGLFramebufferObject* CGLLabRenderer::PickTarget(int size) {
    if (!m_pickTarget || m_pickTarget->width() != size) {
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::Depth);
        m_pickTarget = std::make_unique<QOpenGLFramebufferObject>(size, size, format);
    }
    return m_pickTarget->isValid() ? m_pickTarget.get() : nullptr;
}
