// The query and frame buffer entry points of OpenGL 1.5 and 3.0 come from the library itself.
#define GL_GLEXT_PROTOTYPES
#include "lab/view/gl/GLLabRenderer.h"

#include "lab/picture/EDevice.h"
#include "lab/picture/EDeviceOutlineFont.h"
#include "platform/Codepage.h"

#include <QOpenGLFramebufferObject>

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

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

}  // namespace

CGLLabRenderer::CGLLabRenderer() = default;

CGLLabRenderer::~CGLLabRenderer() {
    // Objects of a context that is gone went with it; glIsList answers for the current one.
    if (!m_queries.empty()) glDeleteQueries(static_cast<GLsizei>(m_queries.size()), m_queries.data());
    for (const auto& [text, list] : m_textLists)
        if (glIsList(list)) glDeleteLists(list, 1);
}

unsigned CGLLabRenderer::CharListBase() { return CEDeviceOutlineFont::ForCurrentContext().GetCharListBase(); }

void CGLLabRenderer::SetMaterial(const float rgba[4]) {
    std::copy(rgba, rgba + 4, m_colour);
    m_haveLastEnd = false;
    if (m_pass == PickPass::None) glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, rgba);
}

void CGLLabRenderer::PushTranslate(double x, double y, double z) {
    Flush();
    glPushMatrix();
    glTranslated(x, y, z);
}

void CGLLabRenderer::PopFrame() {
    Flush();
    glPopMatrix();
}

void CGLLabRenderer::FillPolygon(const std::vector<Point2>& points) {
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
}

void CGLLabRenderer::RotateZ(double degrees) {
    Flush();
    glRotated(degrees, 0.0, 0.0, 1.0);
}

void CGLLabRenderer::SetLineWidth(float width) {
    Flush();
    glLineWidth(width > 0.0f ? width : 1.0f);
}

void CGLLabRenderer::EnableStipple(int factor, unsigned short pattern) {
    Flush();
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(factor, pattern);
}

void CGLLabRenderer::DisableStipple() {
    Flush();
    glDisable(GL_LINE_STIPPLE);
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

void CGLLabRenderer::SetNormal(double x, double y, double z) { glNormal3d(x, y, z); }

unsigned CGLLabRenderer::AddVertex(const double p[3], const double n[3]) {
    Vertex v;
    for (int i = 0; i < 3; ++i) {
        v.position[i] = static_cast<float>(p[i]);
        v.normal[i] = static_cast<float>(n[i]);
    }
    std::copy(m_colour, m_colour + 4, v.colour);
    m_vertices.push_back(v);
    return static_cast<unsigned>(m_vertices.size() - 1);
}

// The upper half sphere at a tube's end: the lab is seen from above.
void CGLLabRenderer::AddCap(const Point3& at, double radius) {
    const double top[3] = {at[0], at[1], at[2] + radius}, up[3] = {0.0, 0.0, 1.0};
    const unsigned pole = AddVertex(top, up);
    unsigned previous = 0;
    for (int ring = 1; ring <= kCapRings; ++ring) {
        const double polar = kPi / 2 * ring / kCapRings;
        const unsigned first = static_cast<unsigned>(m_vertices.size());
        for (int k = 0; k < kTubeSlices; ++k) {
            const double a = 2 * kPi * k / kTubeSlices;
            const double n[3] = {std::sin(polar) * std::cos(a), std::sin(polar) * std::sin(a), std::cos(polar)};
            const double p[3] = {at[0] + radius * n[0], at[1] + radius * n[1], at[2] + radius * n[2]};
            AddVertex(p, n);
        }
        for (int k = 0; k < kTubeSlices; ++k) {
            const unsigned a = first + k, b = first + (k + 1) % kTubeSlices;
            if (ring == 1) {
                m_triangles.insert(m_triangles.end(), {pole, a, b});
            } else {
                const unsigned c = previous + k, d = previous + (k + 1) % kTubeSlices;
                m_triangles.insert(m_triangles.end(), {c, a, b, c, b, d});
            }
        }
        previous = first;
    }
}

void CGLLabRenderer::TubeSegment(const Point3& a, const Point3& b, double radius) {
    if (!(radius > 0.0)) return;
    // The joint with the segment before has its cap already.
    if (!(m_haveLastEnd && m_lastEnd == a && m_lastRadius == radius)) AddCap(a, radius);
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
        for (int k = 0; k < kTubeSlices; ++k) {
            const double t = 2 * kPi * k / kTubeSlices, c = std::cos(t), s = std::sin(t);
            const double n[3] = {c * side[0] + s * up[0], c * side[1] + s * up[1], c * side[2] + s * up[2]};
            const double p0[3] = {a[0] + radius * n[0], a[1] + radius * n[1], a[2] + radius * n[2]};
            const double p1[3] = {b[0] + radius * n[0], b[1] + radius * n[1], b[2] + radius * n[2]};
            AddVertex(p0, n);
            AddVertex(p1, n);
        }
        for (int k = 0; k < kTubeSlices; ++k) {
            const unsigned i0 = first + 2 * k, i1 = i0 + 1;
            const unsigned j0 = first + 2 * ((k + 1) % kTubeSlices), j1 = j0 + 1;
            m_triangles.insert(m_triangles.end(), {i0, j0, i1, i1, j0, j1});
        }
    }
    AddCap(b, radius);
    m_haveLastEnd = true;
    m_lastEnd = b;
    m_lastRadius = radius;
}

void CGLLabRenderer::Flush() {
    if (m_triangles.empty()) {
        m_vertices.clear();
        return;
    }
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), m_vertices.data()->position);
    glNormalPointer(GL_FLOAT, sizeof(Vertex), m_vertices.data()->normal);
    glColorPointer(4, GL_FLOAT, sizeof(Vertex), m_vertices.data()->colour);
    const bool lit = m_pass == PickPass::None;
    if (lit) {
        glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_triangles.size()), GL_UNSIGNED_INT, m_triangles.data());
    if (lit) {
        glDisable(GL_COLOR_MATERIAL);
        // The colour material left the last vertex colour as material: the current one again.
        glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, m_colour);
    }
    glPopClientAttrib();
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
    Flush();
    glRotated(degrees, ax, ay, az);
}

void CGLLabRenderer::Translate(double x, double y, double z) {
    Flush();
    glTranslated(x, y, z);
}

void CGLLabRenderer::Scale(double x, double y, double z) {
    Flush();
    glScaled(x, y, z);
}

void CGLLabRenderer::DrawPicture(CElemPicture& picture, bool highlightBox, bool faultBox) {
    Flush();
    if (auto* device = dynamic_cast<CEDevice*>(&picture)) {
        device->Draw(highlightBox ? 1 : 0, 0, faultBox ? 1 : 0);
        return;
    }
    // A picture of another kind shows its rectangle.
    double r[4];
    picture.GetBoundingRect(r);
    LineLoop({{r[0], r[1]}, {r[2], r[1]}, {r[2], r[3]}, {r[0], r[3]}}, 1.0f);
}

void CGLLabRenderer::DrawText(const std::string& text) {
    Flush();
    if (text.empty()) return;
    // Each text is a list of its own: a few primitives instead of a list and a move a character.
    unsigned list = 0;
    if (auto found = m_textLists.find(text); found != m_textLists.end()) {
        list = found->second;
    } else if (text.size() <= kMaxTextListBytes && m_textLists.size() < kMaxTextLists) {
        list = CEDeviceOutlineFont::ForCurrentContext().BuildTextList(text);
        if (list != 0) m_textLists.emplace(text, list);
    }
    if (list != 0) {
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

void CGLLabRenderer::SetDepthTest(bool on) {
    Flush();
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
