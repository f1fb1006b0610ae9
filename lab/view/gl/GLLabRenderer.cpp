#include "lab/view/gl/GLLabRenderer.h"

#include "lab/picture/EDevice.h"
#include "lab/picture/EDeviceOutlineFont.h"
#include "platform/Codepage.h"

#include <GL/gl.h>
#include <GL/glu.h>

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

CGLLabRenderer::CGLLabRenderer() {
    GLUquadric* quadric = gluNewQuadric();
    if (!quadric) return;
    gluQuadricNormals(quadric, GLU_SMOOTH);
    m_tubeList = glGenLists(2);
    if (m_tubeList != 0) {
        m_sphereList = m_tubeList + 1;
        glNewList(m_tubeList, GL_COMPILE);
        gluCylinder(quadric, 1.0, 1.0, 1.0, kTubeSlices, 1);
        glEndList();
        glNewList(m_sphereList, GL_COMPILE);
        gluSphere(quadric, 1.0, kTubeSlices, kSphereStacks);
        glEndList();
    }
    gluDeleteQuadric(quadric);
}

CGLLabRenderer::~CGLLabRenderer() {
    // Lists of a context that is gone went with it; glIsList answers for the current one.
    if (m_tubeList != 0 && glIsList(m_tubeList)) glDeleteLists(m_tubeList, 2);
    for (const auto& [text, list] : m_textLists)
        if (glIsList(list)) glDeleteLists(list, 1);
}

unsigned CGLLabRenderer::CharListBase() { return CEDeviceOutlineFont::ForCurrentContext().GetCharListBase(); }

void CGLLabRenderer::SetMaterial(const float rgba[4]) { glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, rgba); }

void CGLLabRenderer::PushTranslate(double x, double y, double z) {
    glPushMatrix();
    glTranslated(x, y, z);
}

void CGLLabRenderer::PopFrame() { glPopMatrix(); }

void CGLLabRenderer::FillPolygon(const std::vector<Point2>& points) {
    glBegin(GL_POLYGON);
    for (const Point2& p : points) glVertex3d(p[0], p[1], 0.0);
    glEnd();
}

void CGLLabRenderer::LineLoop(const std::vector<Point2>& points, float width) {
    glLineWidth(width);
    glBegin(GL_LINE_LOOP);
    for (const Point2& p : points) glVertex3d(p[0], p[1], 0.0);
    glEnd();
    glLineWidth(1.0f);
}

void CGLLabRenderer::RotateZ(double degrees) { glRotated(degrees, 0.0, 0.0, 1.0); }

void CGLLabRenderer::SetLineWidth(float width) { glLineWidth(width > 0.0f ? width : 1.0f); }

void CGLLabRenderer::EnableStipple(int factor, unsigned short pattern) {
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(factor, pattern);
}

void CGLLabRenderer::DisableStipple() { glDisable(GL_LINE_STIPPLE); }

void CGLLabRenderer::SetColorBytes(signed char r, signed char g, signed char b) { glColor3b(r, g, b); }

void CGLLabRenderer::LineStrip(const std::vector<Point3>& points) {
    glBegin(GL_LINE_STRIP);
    for (const Point3& p : points) glVertex3dv(p.data());
    glEnd();
}

void CGLLabRenderer::LineLoop3D(const std::vector<Point3>& points) {
    glBegin(GL_LINE_LOOP);
    for (const Point3& p : points) glVertex3dv(p.data());
    glEnd();
}

void CGLLabRenderer::SetNormal(double x, double y, double z) { glNormal3d(x, y, z); }

void CGLLabRenderer::Sphere(const Point3& at, double radius) {
    glPushMatrix();
    glTranslated(at[0], at[1], at[2]);
    glScaled(radius, radius, radius);
    glCallList(m_sphereList);
    glPopMatrix();
}

void CGLLabRenderer::TubeSegment(const Point3& a, const Point3& b, double radius) {
    if (m_tubeList == 0 || !(radius > 0.0)) return;
    const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (length > 1e-9) {
        glPushMatrix();
        glTranslated(a[0], a[1], a[2]);
        // The unit tube runs along z: turn z onto the segment.
        const double angle = std::acos(std::fmax(-1.0, std::fmin(1.0, d[2] / length))) * 180.0 / kPi;
        if (std::fabs(d[0]) > 1e-12 || std::fabs(d[1]) > 1e-12)
            glRotated(angle, -d[1], d[0], 0.0);
        else if (d[2] < 0.0)
            glRotated(180.0, 1.0, 0.0, 0.0);
        glScaled(radius, radius, length);
        glCallList(m_tubeList);
        glPopMatrix();
    }
    Sphere(a, radius);
    Sphere(b, radius);
}

void CGLLabRenderer::Band(const Point3& a, const Point3& b, double halfWidth) {
    glBegin(GL_POLYGON);
    for (const Point3& p : BandPoints(a, b, halfWidth)) glVertex3dv(p.data());
    glEnd();
}

void CGLLabRenderer::BandOutline(const Point3& a, const Point3& b, double halfWidth) {
    glBegin(GL_LINE_LOOP);
    for (const Point3& p : BandPoints(a, b, halfWidth)) glVertex3dv(p.data());
    glEnd();
}

void CGLLabRenderer::Disc(const Point3& centre, double radius, int segments) {
    if (segments < 3) return;
    glBegin(GL_POLYGON);
    for (int i = 0; i < segments; ++i) {
        const double t = 2.0 * kPi * i / segments;
        glVertex3d(centre[0] + radius * std::cos(t), centre[1] + radius * std::sin(t), centre[2]);
    }
    glEnd();
}

void CGLLabRenderer::Rotate(double degrees, double ax, double ay, double az) {
    if (degrees != 0.0) glRotated(degrees, ax, ay, az);
}

void CGLLabRenderer::Translate(double x, double y, double z) { glTranslated(x, y, z); }

void CGLLabRenderer::Scale(double x, double y, double z) { glScaled(x, y, z); }

void CGLLabRenderer::DrawPicture(CElemPicture& picture, bool highlightBox, bool faultBox) {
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
    if (text.empty()) return;
    CEDeviceOutlineFont& font = CEDeviceOutlineFont::ForCurrentContext();
    glPushMatrix();
    if (!HasLeadByte(text)) {
        if (const unsigned base = font.GetCharListBase(); base != 0) {
            glListBase(base);
            glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
            glListBase(kViewListBase);
        }
    } else if (auto found = m_textLists.find(text); found != m_textLists.end()) {
        glCallList(found->second);
    } else if (text.size() <= kMaxTextListBytes && m_textLists.size() < kMaxTextLists) {
        if (const unsigned list = font.BuildTextList(text); list != 0) {
            m_textLists.emplace(text, list);
            glCallList(list);
        }
    }
    glPopMatrix();
}

void CGLLabRenderer::SetDepthTest(bool on) {
    if (on)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
}

void CGLLabRenderer::SetPickName(int kind, int id) {
    if (!m_picking) return;
    glPopName();
    glPopName();
    glPushName(static_cast<GLuint>(kind));
    glPushName(static_cast<GLuint>(id));
}
