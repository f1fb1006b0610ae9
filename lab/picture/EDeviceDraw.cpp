// Compiling a picture into display lists and drawing it, in the current GL context.
#include "lab/picture/EDevice.h"
#include "lab/picture/EDeviceOutlineFont.h"

#include <QOpenGLContext>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
// The dash pattern of dashed lines, as the lab view sets it.
constexpr GLushort kStipple = 0x0707;
// After a text the list base goes back to where the lab view keeps it.
constexpr GLuint kViewListBase = 1000;
constexpr float kOutlineColour[4] = {0.85f, 0.1f, 0.1f, 1.0f};

const void* CurrentGroup() {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? context->shareGroup() : nullptr;
}

void Material(const float colour[4]) { glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, colour); }

void CirclePoints(double x, double y, double z, double r) {
    for (int i = 0; i < 24; ++i) {
        const double a = i * 15.0 * kDegree;
        glVertex3d(x + r * std::cos(a), y + r * std::sin(a), z);
    }
}

void DrawArc(const LAB_ARC& a) {
    double sweep = 0.0;
    const int steps = CEDevice::ArcSegments(a.start, a.end, sweep);
    if (steps == 0) return;
    Material(a.material);
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i <= steps; ++i) {
        const double t = (a.start + i * sweep / steps) * kDegree;
        glVertex3d(a.x + a.radius * std::cos(t), a.y + a.radius * std::sin(t), a.z);
    }
    glEnd();
}

void DrawText(const LAB_TXT& t, GLuint charBase) {
    Material(t.material);
    glPushMatrix();
    glTranslated(t.x, t.y, t.z);
    glScaled(t.height, t.height, 2.0);
    glRotated(t.angle, 0.0, 0.0, 1.0);
    if (t.list > 0) {
        glCallList(GLuint(t.list));
    } else if (charBase != 0 && !t.text.empty()) {
        glListBase(charBase);
        glCallLists(GLsizei(t.text.size()), GL_UNSIGNED_BYTE, t.text.data());
        glListBase(kViewListBase);
    }
    glPopMatrix();
}

// The kinds in the order they are drawn: backgrounds, lines, texts, circles, arcs, solids.
void DrawDrawing(const CDrawingRecords& d, GLuint charBase) {
    glNormal3d(0.0, 0.0, 1.0);
    for (const LAB_BKGD& b : d.backgrounds) {
        Material(b.material);
        glBegin(GL_QUADS);
        glVertex3d(b.x1, b.y1, b.z1);
        glVertex3d(b.x2, b.y1, b.z1);
        glVertex3d(b.x2, b.y2, b.z1);
        glVertex3d(b.x1, b.y2, b.z1);
        glEnd();
    }
    for (const LAB_LINE& l : d.lines) {
        Material(l.material);
        if (l.style == 1) {
            glEnable(GL_LINE_STIPPLE);
            glLineStipple(1, kStipple);
        } else if (l.style == 2 || l.style == 4) {
            glLineWidth(GLfloat(l.style));
        }
        glBegin(GL_LINES);
        glVertex3d(l.x1, l.y1, l.z1);
        glVertex3d(l.x2, l.y2, l.z2);
        glEnd();
        glDisable(GL_LINE_STIPPLE);
        glLineWidth(1.0f);
    }
    for (const LAB_TXT& t : d.texts) DrawText(t, charBase);
    for (const LAB_CIRCLE& c : d.circles) {
        Material(c.material);
        glBegin(c.radius > 0 ? GL_LINE_LOOP : GL_POLYGON);
        CirclePoints(c.x, c.y, c.z, c.radius);
        glEnd();
    }
    for (const LAB_ARC& a : d.arcs) DrawArc(a);
    glNormal3d(0.0, 0.0, 1.0);
    for (const LAB_SOLID& s : d.solids) {
        Material(s.material);
        glBegin(GL_POLYGON);
        for (const auto& c : s.corners) glVertex3d(c[0], c[1], c[2]);
        glEnd();
    }
}

// Textured triangles by texture slot (others are not drawn), then the plain ones.
void DrawFacets(const std::vector<_stl_triangle_ext>& triangles, const GLuint* textures, int textureCount) {
    glEnable(GL_TEXTURE_2D);
    for (int s = 1; s <= textureCount; ++s) {
        glBindTexture(GL_TEXTURE_2D, textures[s - 1]);
        glBegin(GL_TRIANGLES);
        for (const _stl_triangle_ext& t : triangles) {
            if (!t.textured || t.textureNumber != s) continue;
            glNormal3dv(t.normal);
            for (int i = 0; i < 3; ++i) {
                glTexCoord2fv(t.texCoords[i]);
                glVertex3dv(t.vertices[i]);
            }
        }
        glEnd();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_TRIANGLES);
    for (const _stl_triangle_ext& t : triangles) {
        if (t.textured) continue;
        glNormal3dv(t.normal);
        for (const auto& v : t.vertices) glVertex3dv(v);
    }
    glEnd();
}

void BeginMode(int mode) {
    switch (mode) {
        case 1:
            glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case 2: glDisable(GL_DEPTH_TEST); break;
        case 3:
            glEnable(GL_ALPHA_TEST);
            glAlphaFunc(GL_NOTEQUAL, 0.0f);
            break;
        default: break;
    }
}

void EndMode(int mode) {
    switch (mode) {
        case 1:
            glEnable(GL_DEPTH_TEST);
            glPopAttrib();
            break;
        case 2: glEnable(GL_DEPTH_TEST); break;
        case 3: glDisable(GL_ALPHA_TEST); break;
        default: break;
    }
}

}  // namespace

bool CEDevice::ListsCurrent() const { return m_listsGroup != nullptr && m_listsGroup == CurrentGroup(); }

bool CEDevice::BuildLists(CEDeviceTextLists& text) {
    DeleteLists();
    m_listsGroup = CurrentGroup();
    if (!m_listsGroup || !m_loaded) return false;

    for (int i = 0; i < m_textureCount; ++i) {
        const Texture& t = m_textureImages[i];
        if (t.rgba.empty()) continue;
        glGenTextures(1, &m_textures[i]);
        glBindTexture(GL_TEXTURE_2D, m_textures[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gluBuild2DMipmaps(GL_TEXTURE_2D, 4, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);

    const GLuint charBase = text.GetCharListBase();
    for (int i = 0; i < m_partCount; ++i) {
        Part& part = m_parts[i];
        // Text lists first: no list can be made while another is compiled. A text of its own
        // list is a few primitives instead of a list call and a move for every character.
        for (LAB_TXT& t : part.drawing.texts) {
            t.list = -1;
            if (t.text.empty()) continue;
            const unsigned list = text.BuildTextList(t.text);
            if (list == 0) continue;
            t.list = static_cast<int>(list);
            m_textLists.push_back(list);
        }
        m_partLists[i] = glGenLists(1);
        if (m_partLists[i] == 0) {
            Log("no display list to be had; drawn as its outline");
            return false;
        }
        glNewList(m_partLists[i], GL_COMPILE);
        if (part.kind == PartKind::Drawing)
            DrawDrawing(part.drawing, charBase);
        else if (part.kind == PartKind::FacetModel)
            DrawFacets(part.triangles, m_textures, m_textureCount);
        glEndList();
    }

    for (int n = 0; n < m_frameCount; ++n) {
        if (!m_frames[n]) continue;  // no frame file: the frame draws nothing
        m_frameLists[n] = glGenLists(1);
        if (m_frameLists[n] == 0) continue;
        glNewList(m_frameLists[n], GL_COMPILE);
        for (const CEDeviceFrameLine& line : *m_frames[n]) {
            BeginMode(line.mode);
            glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, line.colour);
            glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, line.specular);
            glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 100.0f);
            glTranslated(m_offset[0], m_offset[1], m_offset[2]);
            glCallList(m_partLists[line.part - 1]);
            glTranslated(-m_offset[0], -m_offset[1], -m_offset[2]);
            EndMode(line.mode);
        }
        glEndList();
    }
    m_listsComplete = true;
    return true;
}

void CEDevice::DeleteLists() {
    if (ListsCurrent()) {
        for (unsigned& list : m_frameLists)
            if (list != 0 && glIsList(list)) glDeleteLists(list, 1);
        for (unsigned& list : m_partLists)
            if (list != 0 && glIsList(list)) glDeleteLists(list, 1);
        for (unsigned& texture : m_textures)
            if (texture != 0 && glIsTexture(texture)) glDeleteTextures(1, &texture);
        for (unsigned list : m_textLists)
            if (glIsList(list)) glDeleteLists(list, 1);
    }
    // Lists of another context are not ours to delete there; they go with their own context.
    std::fill(std::begin(m_frameLists), std::end(m_frameLists), 0u);
    std::fill(std::begin(m_partLists), std::end(m_partLists), 0u);
    std::fill(std::begin(m_textures), std::end(m_textures), 0u);
    m_textLists.clear();
    m_listsGroup = nullptr;
    m_listsComplete = false;
}

void CEDevice::Draw(int firstBox, int solidBoxLines, int secondBox) {
    if (m_loaded && !ListsCurrent() && CurrentGroup()) BuildLists(CEDeviceOutlineFont::ForCurrentContext());
    if (m_loaded && m_listsComplete) {
        const unsigned list = m_frameLists[m_currentFrame];
        if (list != 0) glCallList(list);
    } else {
        DrawOutline();
    }
    const struct {
        int asked;
        const float* colour;
    } boxes[2] = {{firstBox, m_firstBoxColour}, {secondBox, m_secondBoxColour}};
    for (const auto& box : boxes) {
        if (!box.asked) continue;
        if (!solidBoxLines) glEnable(GL_LINE_STIPPLE);
        glNormal3d(0.0, 0.0, 1.0);
        glLineWidth(3.0f);
        DrawBox(box.colour);
        glLineWidth(1.0f);
        glDisable(GL_LINE_STIPPLE);
    }
}

void CEDevice::DrawOutline() {
    glNormal3d(0.0, 0.0, 1.0);
    glLineWidth(2.0f);
    DrawBox(kOutlineColour);
    glLineWidth(1.0f);
}

void CEDevice::DrawBox(const float colour[4]) {
    Material(colour);
    double min[3], max[3];
    const bool frameBox = m_useFrameExtents && m_currentFrame < static_cast<int>(m_frameMin.size());
    for (int k = 0; k < 3; ++k) {
        min[k] = (frameBox ? m_frameMin[m_currentFrame][k] : m_extent[k]) - 0.1;
        max[k] = (frameBox ? m_frameMax[m_currentFrame][k] : m_extent[3 + k]) + 0.1;
    }
    for (const double z : {min[2], max[2]}) {
        glBegin(GL_LINE_LOOP);
        glVertex3d(min[0], min[1], z);
        glVertex3d(max[0], min[1], z);
        glVertex3d(max[0], max[1], z);
        glVertex3d(min[0], max[1], z);
        glEnd();
    }
    glBegin(GL_LINES);
    for (const double x : {min[0], max[0]})
        for (const double y : {min[1], max[1]}) {
            glVertex3d(x, y, min[2]);
            glVertex3d(x, y, max[2]);
        }
    glEnd();
}
