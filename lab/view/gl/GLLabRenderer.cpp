// The query and frame buffer entry points of OpenGL 1.5 and 3.0 come from the library itself.
#define GL_GLEXT_PROTOTYPES
#include "lab/view/gl/GLLabRenderer.h"

#include "lab/picture/EDevice.h"
#include "lab/picture/EDeviceOutlineFont.h"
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

constexpr double kPi = 3.14159265358979323846;
// Texts of more bytes than this are not given a list of their own.
constexpr size_t kMaxTextListBytes = 256;
constexpr size_t kMaxTextLists = 4096;

bool HasLeadByte(const std::string& text) {
    for (char c : text)
        if (kt::IsCp936LeadByte(static_cast<unsigned char>(c))) return true;
    return false;
}

// The outline of a band: a half circle round each end, counter-clockwise.
std::vector<CLabRenderer::Point3> BandPoints(const CLabRenderer::Point3& a, const CLabRenderer::Point3& b, double hw) {
    const double angle = std::atan2(b[1] - a[1], b[0] - a[0]);
    constexpr int kHalf = 8;
    std::vector<CLabRenderer::Point3> points;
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

// The directions round a tube and over a cap for a number of sides, worked out once.
struct RoundTable {
    int slices = 0, rings = 0;
    double slice[CGLLabRenderer::kTubeSlices][2];                            // cos, sin
    double cap[CGLLabRenderer::kCapRings][CGLLabRenderer::kTubeSlices][3];  // unit normals
    // Flat shading takes a triangle's colour from its last corner. A coarse tube gives each facet
    // the colour of its middle, as the finer facets there would have on average: a side corner
    // carries the normal half a step on, and a cap's rim corner the normal half way up, half a step
    // back.
    double sliceShade[CGLLabRenderer::kTubeSlices][2];
    double capShade[CGLLabRenderer::kTubeSlices][3];
};

// The coarser tubes: with an even count of sides a tube seen from above keeps its full width.
constexpr int kCoarseSlices[] = {4, 6};

RoundTable MakeRound(int slices) {
    RoundTable t{};
    t.slices = slices;
    // A coarse cap is a single ring: it is a few pixels across.
    t.rings = slices < CGLLabRenderer::kTubeSlices ? 1 : CGLLabRenderer::kCapRings;
    for (int k = 0; k < slices; ++k) {
        const double a = 2 * kPi * k / slices;
        t.slice[k][0] = std::cos(a);
        t.slice[k][1] = std::sin(a);
        t.sliceShade[k][0] = std::cos(a + kPi / slices);
        t.sliceShade[k][1] = std::sin(a + kPi / slices);
        t.capShade[k][0] = std::sin(kPi / 4) * std::cos(a - kPi / slices);
        t.capShade[k][1] = std::sin(kPi / 4) * std::sin(a - kPi / slices);
        t.capShade[k][2] = std::cos(kPi / 4);
    }
    for (int ring = 1; ring <= t.rings; ++ring) {
        const double polar = kPi / 2 * ring / t.rings;
        for (int k = 0; k < slices; ++k) {
            double* n = t.cap[ring - 1][k];
            n[0] = std::sin(polar) * t.slice[k][0];
            n[1] = std::sin(polar) * t.slice[k][1];
            n[2] = std::cos(polar);
        }
    }
    return t;
}

const RoundTable& Round(int slices) {
    static const RoundTable coarse[] = {MakeRound(kCoarseSlices[0]), MakeRound(kCoarseSlices[1])};
    static const RoundTable fine = MakeRound(CGLLabRenderer::kTubeSlices);
    for (const RoundTable& t : coarse)
        if (t.slices == slices) return t;
    return fine;
}

constexpr double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// a * b, column-major as OpenGL keeps them.
void Multiply(const double a[16], const double b[16], double out[16]) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + r] * b[c * 4 + k];
            out[c * 4 + r] = sum;
        }
}

// The matrix glRotated makes.
void RotationMatrix(double degrees, double x, double y, double z, double m[16]) {
    std::copy(kIdentity, kIdentity + 16, m);
    const double length = std::sqrt(x * x + y * y + z * z);
    if (length == 0.0) return;
    x /= length, y /= length, z /= length;
    const double a = degrees * kPi / 180.0, c = std::cos(a), s = std::sin(a), t = 1.0 - c;
    m[0] = x * x * t + c, m[4] = x * y * t - z * s, m[8] = x * z * t + y * s;
    m[1] = y * x * t + z * s, m[5] = y * y * t + c, m[9] = y * z * t - x * s;
    m[2] = z * x * t - y * s, m[6] = z * y * t + x * s, m[10] = z * z * t + c;
}

// How the window's x and y axes lie in lab coordinates (column-major rows, orthonormal), and which
// way the viewer is, when back faces are culled and the projection is parallel. Only the window's
// plane and its side tell which triangles face away: a zoom, which scales the rows, keeps the
// tubes' buffers.
bool WindowFacing(CGLLabRenderer::Facing& facing) {
    GLint front = 0, cullMode = 0, viewport[4] = {};
    glGetIntegerv(GL_FRONT_FACE, &front);
    glGetIntegerv(GL_CULL_FACE_MODE, &cullMode);
    if (front != GL_CCW || cullMode != GL_BACK) return false;
    double m[16], p[16], c[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    glGetIntegerv(GL_VIEWPORT, viewport);
    Multiply(p, m, c);
    if (c[3] != 0.0 || c[7] != 0.0 || c[11] != 0.0 || !(c[15] > 0.0)) return false;
    if (viewport[2] <= 0 || viewport[3] <= 0) return false;
    // In window pixels, then the y row made square to the x row: the turn of each triangle keeps
    // its sign.
    double x[3] = {c[0] * viewport[2], c[4] * viewport[2], c[8] * viewport[2]};
    double y[3] = {c[1] * viewport[3], c[5] * viewport[3], c[9] * viewport[3]};
    const double xLength = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
    if (!(xLength > 0.0)) return false;
    for (double& v : x) v /= xLength;
    const double before = std::sqrt(y[0] * y[0] + y[1] * y[1] + y[2] * y[2]);
    const double along = x[0] * y[0] + x[1] * y[1] + x[2] * y[2];
    for (int i = 0; i < 3; ++i) y[i] -= along * x[i];
    // Rows nearly in line: the window sees the lab edge-on.
    const double yLength = std::sqrt(y[0] * y[0] + y[1] * y[1] + y[2] * y[2]);
    if (!(yLength > 1e-9 * before)) return false;
    for (double& v : y) v /= yLength;
    // Square to the window, on the side of the nearer depths.
    double toward[3] = {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
    if (toward[0] * c[2] + toward[1] * c[6] + toward[2] * c[10] > 0.0)
        for (double& v : toward) v = -v;
    facing = {x[0], y[0], x[1], y[1], x[2], y[2], toward[0], toward[1], toward[2]};
    return true;
}

bool SameFacing(const CGLLabRenderer::Facing& a, const CGLLabRenderer::Facing& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > 1e-9) return false;
    return true;
}

// A tube at most this many pixels in radius is drawn as a band with square ends: their corners
// reach (sqrt 2 - 1) of the radius past the round caps, half a pixel.
constexpr double kBandPixels = 0.5 / (1.4142135623730951 - 1.0);
constexpr int kBand = 2;

// The fewest sides that keep a tube of this radius within half a pixel of its round outline; a
// band where the window's facing is known.
int SlicesFor(double radius, double pixels, bool bandAllowed) {
    const double onScreen = radius * pixels;
    if (bandAllowed && onScreen <= kBandPixels) return kBand;
    for (const int n : kCoarseSlices)
        if (onScreen * (1.0 - std::cos(kPi / n)) <= 0.5) return n;
    return CGLLabRenderer::kTubeSlices;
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
    Flush();
    m_images.BeginFrame();
    m_batch = 0;
    glGetDoublev(GL_MODELVIEW_MATRIX, m_start);
    double projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    Multiply(projection, m_start, m_toClip);
    glGetIntegerv(GL_VIEWPORT, m_viewport);
    m_following = true;
    m_frames.clear();
    std::copy(kIdentity, kIdentity + 16, m_frame.m);
    m_normalKnown = false;
}

unsigned CGLLabRenderer::CharListBase() { return CEDeviceOutlineFont::ForCurrentContext().GetCharListBase(); }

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

void CGLLabRenderer::MultiplyFrame(const double by[16]) {
    double product[16];
    Multiply(m_frame.m, by, product);
    std::copy(product, product + 16, m_frame.m);
}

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

bool CGLLabRenderer::Batch::Meets(const std::array<float, 4>& r) const {
    for (const auto& q : rects)
        if (q[0] <= r[2] && r[0] <= q[2] && q[1] <= r[3] && r[1] <= q[3]) return true;
    return false;
}

void CGLLabRenderer::Batch::Clear() {
    vertices.clear();
    triangles.clear();
    rects.clear();
}

bool CGLLabRenderer::AddShape(const std::vector<Point2>& points, bool fan) {
    const double* m = m_frame.m;
    // Normals go through the inverse transpose of the frame's turn and scale: its cofactors, with
    // the sign of its determinant (the length does not count, normals are normalised).
    const double cof[9] = {m[5] * m[10] - m[6] * m[9], m[6] * m[8] - m[4] * m[10], m[4] * m[9] - m[5] * m[8],
                           m[2] * m[9] - m[1] * m[10], m[0] * m[10] - m[2] * m[8], m[1] * m[8] - m[0] * m[9],
                           m[1] * m[6] - m[2] * m[5], m[2] * m[4] - m[0] * m[6], m[0] * m[5] - m[1] * m[4]};
    const double det = m[0] * cof[0] + m[4] * cof[3] + m[8] * cof[6];
    if (!(std::fabs(det) > 1e-12)) return false;
    if (!m_depthTest) FlushTubes();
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
        const double p[2] = {corner & 1 ? hi[0] : lo[0], corner & 2 ? hi[1] : lo[1]};
        double at[3], clip[4];
        for (int i = 0; i < 3; ++i) at[i] = m[i] * p[0] + m[4 + i] * p[1] + m[12 + i];
        for (int i = 0; i < 4; ++i)
            clip[i] = m_toClip[i] * at[0] + m_toClip[4 + i] * at[1] + m_toClip[8 + i] * at[2] + m_toClip[12 + i];
        if (!(clip[3] > 0.0)) return false;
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
    Batch& batch = m_depthTest ? m_fills : m_overlay;
    const unsigned first = static_cast<unsigned>(batch.vertices.size());
    const float normal[3] = {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])};
    for (const Point2& p : points) {
        Vertex v;
        for (int i = 0; i < 3; ++i) {
            v.position[i] = static_cast<float>(m[i] * p[0] + m[4 + i] * p[1] + m[12 + i]);
            v.normal[i] = normal[i];
        }
        std::copy(m_colour, m_colour + 4, v.colour);
        batch.vertices.push_back(v);
    }
    // A polygon's fan; under flat shading all its corners carry the same colour and normal.
    if (fan) {
        for (unsigned i = 1; i + 1 < points.size(); ++i)
            batch.triangles.insert(batch.triangles.end(), {first, first + i, first + i + 1});
    } else {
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
    if (width <= 0.0f) width = 1.0f;
    // The tubes in the batch are not lines: a width that is already set needs no draw first.
    if (m_lineWidthKnown && m_lineWidth == width) return;
    Flush();
    glLineWidth(width);
    m_lineWidthKnown = true;
    m_lineWidth = width;
}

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

void CGLLabRenderer::ForgetLineState() {
    m_lineWidthKnown = false;
    m_stippleOffKnown = false;
}

void CGLLabRenderer::SetColorBytes(signed char r, signed char g, signed char b) {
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

void CGLLabRenderer::SetNormal(double x, double y, double z) {
    glNormal3d(x, y, z);
    m_normal[0] = static_cast<float>(x);
    m_normal[1] = static_cast<float>(y);
    m_normal[2] = static_cast<float>(z);
    m_normalKnown = true;
}

unsigned CGLLabRenderer::AddVertex(const double p[3], const double n[3], const float colour[4]) {
    Vertex v;
    for (int i = 0; i < 3; ++i) {
        v.position[i] = static_cast<float>(p[i]);
        v.normal[i] = static_cast<float>(n[i]);
    }
    std::copy(colour, colour + 4, v.colour);
    m_vertices.push_back(v);
    return static_cast<unsigned>(m_vertices.size() - 1);
}

// The upper half sphere at a tube's end: the lab is seen from above.
void CGLLabRenderer::AddCap(const Point3& at, double radius, int slices, const float colour[4]) {
    const double top[3] = {at[0], at[1], at[2] + radius}, up[3] = {0.0, 0.0, 1.0};
    const unsigned pole = AddVertex(top, up, colour);
    unsigned previous = 0;
    const RoundTable& round = Round(slices);
    const bool coarse = slices < kTubeSlices;
    for (int ring = 1; ring <= round.rings; ++ring) {
        const unsigned first = static_cast<unsigned>(m_vertices.size());
        for (int k = 0; k < slices; ++k) {
            const double* n = round.cap[ring - 1][k];
            const double p[3] = {at[0] + radius * n[0], at[1] + radius * n[1], at[2] + radius * n[2]};
            AddVertex(p, coarse ? round.capShade[k] : n, colour);
        }
        for (int k = 0; k < slices; ++k) {
            const unsigned a = first + k, b = first + (k + 1) % slices;
            if (ring == 1) {
                m_triangles.insert(m_triangles.end(), {pole, a, b});
            } else {
                const unsigned c = previous + k, d = previous + (k + 1) % slices;
                m_triangles.insert(m_triangles.end(), {c, a, b, c, b, d});
            }
        }
        previous = first;
    }
}

void CGLLabRenderer::TubeSegment(const Point3& a, const Point3& b, double radius) {
    if (!(radius > 0.0)) return;
    // The joint with the segment before has its cap already.
    const bool startCap = !(m_haveLastEnd && m_lastEnd == a && m_lastRadius == radius);
    Tube tube{a, b, radius, {}, startCap};
    std::copy(m_colour, m_colour + 4, tube.colour);
    m_tubes.push_back(tube);
    m_haveLastEnd = true;
    m_lastEnd = b;
    m_lastRadius = radius;
}

void CGLLabRenderer::AddBand(const Tube& tube, const Facing& f) {
    const double x[3] = {f[0], f[2], f[4]}, y[3] = {f[1], f[3], f[5]}, toward[3] = {f[6], f[7], f[8]};
    const double d[3] = {tube.b[0] - tube.a[0], tube.b[1] - tube.a[1], tube.b[2] - tube.a[2]};
    // Along and across the segment as the window shows it; a segment seen end-on is a square.
    double wx = d[0] * x[0] + d[1] * x[1] + d[2] * x[2], wy = d[0] * y[0] + d[1] * y[1] + d[2] * y[2];
    const double seen = std::hypot(wx, wy);
    if (seen > 1e-9 * (1.0 + std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]))) {
        wx /= seen, wy /= seen;
    } else {
        wx = 1.0, wy = 0.0;
    }
    const double r = tube.radius;
    double along[3], across[3];
    for (int i = 0; i < 3; ++i) {
        along[i] = r * (wx * x[i] + wy * y[i]);
        across[i] = r * (-wy * x[i] + wx * y[i]);
    }
    // Counter-clockwise in the window: start right, end right, end left, start left.
    const unsigned first = static_cast<unsigned>(m_vertices.size());
    for (const auto& [end, side] : {std::pair{0, -1.0}, {1, -1.0}, {1, 1.0}, {0, 1.0}}) {
        const Point3& at = end ? tube.b : tube.a;
        const double out = end ? 1.0 : -1.0;
        double p[3];
        for (int i = 0; i < 3; ++i) p[i] = at[i] + out * along[i] + side * across[i] + r * toward[i];
        AddVertex(p, toward, tube.colour);
    }
    m_triangles.insert(m_triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void CGLLabRenderer::AddTube(const Tube& tube, const Facing* facing) {
    if (tube.slices == kBand && facing) {
        AddBand(tube, *facing);
        return;
    }
    const Point3 &a = tube.a, &b = tube.b;
    const double radius = tube.radius;
    const int slices = tube.slices;
    if (tube.startCap) AddCap(a, radius, slices, tube.colour);
    const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (length > 1e-9) {
        // Two unit directions across the segment.
        const double u[3] = {d[0] / length, d[1] / length, d[2] / length};
        double side[3] = {-u[1], u[0], 0.0};
        const double sideLength = std::hypot(side[0], side[1]);
        if (sideLength < 1e-9) {
            side[0] = 1.0;
            side[1] = 0.0;
        } else {
            side[0] /= sideLength;
            side[1] /= sideLength;
        }
        const double up[3] = {u[1] * side[2] - u[2] * side[1], u[2] * side[0] - u[0] * side[2],
                              u[0] * side[1] - u[1] * side[0]};
        const unsigned first = static_cast<unsigned>(m_vertices.size());
        const RoundTable& round = Round(slices);
        const bool coarse = slices < kTubeSlices;
        for (int k = 0; k < slices; ++k) {
            const double c = round.slice[k][0], s = round.slice[k][1];
            const double n[3] = {c * side[0] + s * up[0], c * side[1] + s * up[1], c * side[2] + s * up[2]};
            const double p0[3] = {a[0] + radius * n[0], a[1] + radius * n[1], a[2] + radius * n[2]};
            const double p1[3] = {b[0] + radius * n[0], b[1] + radius * n[1], b[2] + radius * n[2]};
            if (coarse) {
                const double cs = round.sliceShade[k][0], ss = round.sliceShade[k][1];
                const double shade[3] = {cs * side[0] + ss * up[0], cs * side[1] + ss * up[1],
                                         cs * side[2] + ss * up[2]};
                AddVertex(p0, shade, tube.colour);
                AddVertex(p1, shade, tube.colour);
            } else {
                AddVertex(p0, n, tube.colour);
                AddVertex(p1, n, tube.colour);
            }
        }
        for (int k = 0; k < slices; ++k) {
            const unsigned i0 = first + 2 * k, i1 = i0 + 1;
            const unsigned j0 = first + 2 * ((k + 1) % slices), j1 = j0 + 1;
            // Both halves of a coarse facet end at its first side, so they share its colour.
            if (coarse)
                m_triangles.insert(m_triangles.end(), {i0, j0, i1, j0, j1, i1});
            else
                m_triangles.insert(m_triangles.end(), {i0, j0, i1, i1, j0, j1});
        }
    }
    AddCap(b, radius, slices, tube.colour);
}

void CGLLabRenderer::BuildTubes(const Facing* facing) {
    m_vertices.clear();
    m_triangles.clear();
    m_tubeEnds.clear();
    for (const Tube& tube : m_tubes) {
        AddTube(tube, facing);
        m_tubeEnds.push_back(static_cast<unsigned>(m_triangles.size()));
    }
    if (!facing) return;
    // Llvmpipe sets up every triangle on the calling thread, culled or not: those turned away
    // (clockwise in the window) are left out, the ones edge-on kept.
    const Facing& f = *facing;
    std::vector<unsigned> index(m_vertices.size(), ~0u);
    std::vector<Vertex> vertices;
    size_t kept = 0, tube = 0;
    for (size_t t = 0; t + 2 < m_triangles.size(); t += 3) {
        while (tube < m_tubeEnds.size() && m_tubeEnds[tube] <= t) m_tubeEnds[tube++] = static_cast<unsigned>(kept);
        double x[3], y[3];
        for (int k = 0; k < 3; ++k) {
            const float* p = m_vertices[m_triangles[t + k]].position;
            x[k] = f[0] * p[0] + f[2] * p[1] + f[4] * p[2];
            y[k] = f[1] * p[0] + f[3] * p[1] + f[5] * p[2];
        }
        const double ax = x[1] - x[0], ay = y[1] - y[0], bx = x[2] - x[0], by = y[2] - y[0];
        if (ax * by - ay * bx < -1e-6 * std::hypot(ax, ay) * std::hypot(bx, by)) continue;
        for (int k = 0; k < 3; ++k) {
            unsigned& to = index[m_triangles[t + k]];
            if (to == ~0u) {
                to = static_cast<unsigned>(vertices.size());
                vertices.push_back(m_vertices[m_triangles[t + k]]);
            }
            m_triangles[kept++] = to;
        }
    }
    while (tube < m_tubeEnds.size()) m_tubeEnds[tube++] = static_cast<unsigned>(kept);
    m_triangles.resize(kept);
    m_vertices.swap(vertices);
}

int CGLLabRenderer::VisibleRuns(const CachedBatch& batch) {
    double m[16], p[16], c[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    Multiply(p, m, c);
    if (c[3] != 0.0 || c[7] != 0.0 || c[11] != 0.0 || !(c[15] > 0.0) || batch.ends.size() != batch.tubes.size())
        return -1;
    m_runCounts.clear();
    m_runOffsets.clear();
    bool all = true;
    unsigned begin = 0, runEnd = 0;
    for (size_t i = 0; i < batch.tubes.size(); ++i) {
        const Tube& tube = batch.tubes[i];
        const unsigned end = batch.ends[i];
        // A tube and its caps stay within its radius of the segment; a little more for the
        // rounding of their corners.
        double centre[3], half[3];
        for (int k = 0; k < 3; ++k) {
            const double lo = std::min(tube.a[k], tube.b[k]), hi = std::max(tube.a[k], tube.b[k]);
            centre[k] = (lo + hi) / 2.0;
            half[k] = (hi - lo) / 2.0 + tube.radius + 1e-5 * (1.0 + std::max(std::fabs(lo), std::fabs(hi)));
        }
        bool reaches = true;
        for (int row = 0; row < 2 && reaches; ++row) {
            const double at = c[row] * centre[0] + c[4 + row] * centre[1] + c[8 + row] * centre[2] + c[12 + row];
            const double reach =
                std::fabs(c[row]) * half[0] + std::fabs(c[4 + row]) * half[1] + std::fabs(c[8 + row]) * half[2];
            reaches = at - reach <= c[15] && at + reach >= -c[15];
        }
        if (!reaches) {
            all = false;
        } else if (end > begin) {
            if (!m_runCounts.empty() && runEnd == begin) {
                m_runCounts.back() += static_cast<int>(end - begin);
            } else {
                m_runCounts.push_back(static_cast<int>(end - begin));
                m_runOffsets.push_back(reinterpret_cast<const void*>(std::uintptr_t{begin} * sizeof(unsigned)));
            }
            runEnd = end;
        }
        begin = end;
    }
    return all ? -1 : static_cast<int>(m_runCounts.size());
}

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
    const bool lit = m_pass == PickPass::None;
    if (lit) {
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
    glLoadMatrixd(m_start);
    // A turn may show a polygon's back: none of them is culled.
    for (Batch* batch : {&m_fills, &m_overlay}) {
        if (batch->triangles.empty()) continue;
        const bool depthTest = batch == &m_fills;
        if (depthTest != m_depthTest) depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        DrawTriangles(batch->vertices.data(), batch->triangles.data(), static_cast<int>(batch->triangles.size()),
                      false);
        if (depthTest != m_depthTest) m_depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        batch->Clear();
    }
    glPopMatrix();
    glColor4fv(colour);
    glNormal3fv(normal);
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
}

void CGLLabRenderer::MakeRoomFor(const std::array<float, 4>& rect) {
    if (m_fills.Meets(rect) || m_overlay.Meets(rect)) DrawBatches();
}

void CGLLabRenderer::Flush() {
    FlushTubes();
    DrawBatches();
    ApplyMaterial();
}

void CGLLabRenderer::FlushTubes() {
    if (m_tubes.empty()) return;
    // Tubes come after the shapes drawn over all before them.
    if (!m_overlay.triangles.empty()) DrawBatches();
    // Drawing from arrays leaves the current normal undefined.
    m_normalKnown = false;
    // Seen from above, the lower half of a tube lies under its upper half: with the depth test its
    // facets, which face away, are not drawn at all. Pick passes draw a few tubes in colours of
    // their own: they are not kept.
    constexpr size_t kMaxCachedBatches = 16;
    Facing facing{};
    const bool culled = m_depthTest && WindowFacing(facing);
    const double pixels = kt::PixelsPerUnit(3);
    for (Tube& tube : m_tubes) tube.slices = SlicesFor(tube.radius, pixels, culled);
    if (m_pass != PickPass::None || m_batch >= kMaxCachedBatches) {
        BuildTubes(culled ? &facing : nullptr);
        DrawTriangles(m_vertices.data(), m_triangles.data(), static_cast<int>(m_triangles.size()), m_depthTest);
    } else {
        if (m_cache.size() <= m_batch) m_cache.resize(m_batch + 1);
        CachedBatch& batch = m_cache[m_batch];
        if (batch.buffers[0] == 0) glGenBuffers(2, batch.buffers);
        glBindBuffer(GL_ARRAY_BUFFER, batch.buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.buffers[1]);
        if (batch.tubes != m_tubes || batch.culled != culled || (culled && !SameFacing(batch.facing, facing))) {
            BuildTubes(culled ? &facing : nullptr);
            batch.culled = culled;
            batch.facing = facing;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)),
                         m_vertices.data(), GL_STATIC_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_triangles.size() * sizeof(unsigned)),
                         m_triangles.data(), GL_STATIC_DRAW);
            batch.triangleCount = static_cast<int>(m_triangles.size());
            batch.tubes.swap(m_tubes);
            batch.ends.swap(m_tubeEnds);
        }
        const int runs = CanBatch() ? VisibleRuns(batch) : -1;
        if (runs < 0)
            DrawTriangles(nullptr, nullptr, batch.triangleCount, m_depthTest);
        else if (runs > 0)
            DrawTriangles(nullptr, nullptr, 0, m_depthTest, true);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        ++m_batch;
    }
    if (m_pass == PickPass::None) {
        // The colour material left the last vertex colour as material: the current one again.
        glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, m_colour);
        m_materialPending = false;
    }
    m_tubes.clear();
    m_vertices.clear();
    m_triangles.clear();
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
    if (segments < 3) return;
    glBegin(GL_POLYGON);
    for (int i = 0; i < segments; ++i) {
        const double t = 2.0 * kPi * i / segments;
        glVertex3d(centre[0] + radius * std::cos(t), centre[1] + radius * std::sin(t), centre[2]);
    }
    glEnd();
}

void CGLLabRenderer::Rotate(double degrees, double ax, double ay, double az) {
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
            std::array<float, 4> covers = {0.0f, 0.0f, -1.0f, -1.0f};
            if (m_imagesOn && m_depthTest &&
                m_images.Draw(
                    *device, highlightBox, faultBox, [this](const std::array<float, 4>& rect) { MakeRoomFor(rect); },
                    &covers))
                return;
            if (covers[2] < covers[0])
                Flush();
            else
                MakeRoomFor(covers);
            device->Draw(highlightBox ? 1 : 0, 0, faultBox ? 1 : 0);
            if (m_imagesOn) m_images.Drawn(*device, highlightBox, faultBox);
        } else {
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

void CGLLabRenderer::DrawText(const std::string& text) {
    if (text.empty()) return;
    // Each text is a list of its own: a few primitives instead of a list and a move a character.
    // Texts of single-byte characters seen small take coarser outlines, flat: those join a batch.
    const int level = HasLeadByte(text) ? 0 : CEDeviceTextLists::DetailLevel(kt::PixelsPerUnit(2));
    if (level > 0 && CanBatch()) {
        const std::vector<Point2>* triangles = TextTriangles(text, level);
        const float saved[3] = {m_normal[0], m_normal[1], m_normal[2]};
        const bool known = m_normalKnown;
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
    m_normalKnown = false;
    if (const unsigned list = TextList(text, level); list != 0) {
        glCallList(list);
        return;
    }
    // Beyond the cache's bounds single-byte texts still go through the character lists.
    if (HasLeadByte(text)) return;
    if (const unsigned base = CharListBase(); base != 0) {
        glPushMatrix();
        glListBase(base);
        glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
        glListBase(kViewListBase);
        glPopMatrix();
    }
}

const std::vector<CLabRenderer::Point2>* CGLLabRenderer::TextTriangles(const std::string& text, int level) {
    auto& texts = m_textTriangles[level];
    if (auto found = texts.find(text); found != texts.end()) return &found->second;
    if (text.size() > kMaxTextListBytes || texts.size() >= kMaxTextLists) return nullptr;
    std::vector<Point2> corners;
    if (!CEDeviceOutlineFont::ForCurrentContext().TextTriangles(text, corners, CEDeviceTextLists::kDetailEmPixels[level]))
        return nullptr;
    return &texts.emplace(text, std::move(corners)).first->second;
}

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
    m_depthTest = on;
    if (on)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
}

void CGLLabRenderer::SetPickName(int kind, int id) {
    if (m_pass == PickPass::None) return;
    Flush();
    m_haveLastEnd = false;
    const unsigned colour = PickColour(m_names.size());
    m_names.emplace_back(kind, id);
    if (m_pass == PickPass::Colour) {
        glColor3ub(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
        // The batched tubes carry the colour with them.
        m_colour[0] = (colour & 0xFF) / 255.0f;
        m_colour[1] = ((colour >> 8) & 0xFF) / 255.0f;
        m_colour[2] = ((colour >> 16) & 0xFF) / 255.0f;
        m_colour[3] = 1.0f;
        return;
    }
    EndQuery();
    if (m_queries.size() < m_names.size()) {
        const size_t more = std::max<size_t>(m_names.size() - m_queries.size(), 256);
        m_queries.resize(m_queries.size() + more);
        glGenQueries(static_cast<GLsizei>(more), m_queries.data() + m_queries.size() - more);
    }
    glBeginQuery(GL_SAMPLES_PASSED, m_queries[m_names.size() - 1]);
    m_queryOpen = true;
}

void CGLLabRenderer::EndQuery() {
    if (!m_queryOpen) return;
    glEndQuery(GL_SAMPLES_PASSED);
    m_queryOpen = false;
}

void CGLLabRenderer::BeginPickPass(PickPass pass) {
    Flush();
    m_following = false;
    ForgetLineState();
    m_pass = pass;
    m_names.clear();
    m_samples.clear();
}

const std::vector<std::pair<int, int>>& CGLLabRenderer::EndPickPass() {
    Flush();
    EndQuery();
    if (m_pass == PickPass::Queries)
        for (size_t i = 0; i < m_names.size(); ++i) {
            GLuint samples = 0;
            glGetQueryObjectuiv(m_queries[i], GL_QUERY_RESULT, &samples);
            m_samples.push_back(samples);
        }
    m_pass = PickPass::None;
    ForgetLineState();
    return m_names;
}

QOpenGLFramebufferObject* CGLLabRenderer::PickTarget(int size) {
    if (!m_pickTarget || m_pickTarget->width() != size) {
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::Depth);
        m_pickTarget = std::make_unique<QOpenGLFramebufferObject>(size, size, format);
    }
    return m_pickTarget->isValid() ? m_pickTarget.get() : nullptr;
}
