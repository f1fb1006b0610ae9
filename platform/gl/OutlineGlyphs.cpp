/*
 * Converts Qt font outlines into OpenGL primitives. EmitOutlineGlyph lays the text out at 64
 * pixels to the em, flattens it into contours scaled to em units, and hands these to Face for the
 * filled front and back and to Sides for the walls between them. It then moves the modelview
 * matrix by the advance, and CompileOutlineGlyph records all of this in a list.
 */
#include "platform/gl/OutlineGlyphs.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QString>

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <deque>
#include <vector>

namespace {

// Glyphs are laid out this many pixels to the em and scaled down to one unit. Their curves are
// flattened at that size: finely enough for the lab's largest zoom, and with few vertices.
constexpr double kEmPixels = 64.0;

using Point = std::array<GLdouble, 3>;
using Contour = std::vector<Point>;

using TessCallback = void (*)();

void TessBegin(GLenum type) { glBegin(type); }
void TessVertex(void* data) { glVertex3dv(static_cast<const GLdouble*>(data)); }
void TessEnd() { glEnd(); }
void TessEdgeFlag(GLboolean) {}
// Called where contours cross or touch and a new vertex is needed. The tessellator keeps the
// returned pointer for TessVertex, so the points live in a deque, whose push_back leaves earlier
// elements where they are.
void TessCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* user) {
    auto* extra = static_cast<std::deque<Point>*>(user);
    extra->push_back({coords[0], coords[1], coords[2]});
    *out = extra->back().data();
}

// One face of the glyph: its contours filled by the GLU tessellator.
void Face(std::vector<Contour>& contours, GLdouble normalZ, bool nonZero) {
    GLUtesselator* tess = gluNewTess();
    if (!tess) return;
    std::deque<Point> extra;
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<TessCallback>(&TessBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<TessCallback>(&TessVertex));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<TessCallback>(&TessEnd));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(&TessCombine));
    // With an edge-flag callback the tessellator gives plain triangles, one primitive a face.
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG, reinterpret_cast<TessCallback>(&TessEdgeFlag));
    // The rule follows the path's own fill rule, so that counters such as the hole of an "o" stay
    // open and overlapping strokes fill as Qt would fill them.
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, nonZero ? GLU_TESS_WINDING_NONZERO : GLU_TESS_WINDING_ODD);
    gluTessNormal(tess, 0.0, 0.0, 1.0);
    glNormal3d(0.0, 0.0, normalZ);
    // The pointer given here arrives in TessCombine as its last argument.
    gluTessBeginPolygon(tess, &extra);
    for (Contour& contour : contours) {
        gluTessBeginContour(tess);
        // The point serves both as coordinates and as vertex data, so the contours must not be
        // resized or moved until gluTessEndPolygon has returned.
        for (Point& p : contour) gluTessVertex(tess, p.data(), p.data());
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
}

// Draws one quad for each contour edge, from z = 0 to depth, including the closing edge from the
// last point to the first. The normal points to the right of the direction of travel: an edge
// along +x gets (0, -1, 0).
void Sides(const std::vector<Contour>& contours, GLdouble depth) {
    glBegin(GL_QUADS);
    for (const Contour& contour : contours)
        for (size_t i = 0; i < contour.size(); ++i) {
            const Point& p = contour[i];
            const Point& q = contour[(i + 1) % contour.size()];
            const GLdouble dx = q[0] - p[0], dy = q[1] - p[1];
            const GLdouble length = std::hypot(dx, dy);
            // Repeated points give an edge without length, which would divide by zero below.
            if (length <= 0.0) continue;
            glNormal3d(dy / length, -dx / length, 0.0);
            glVertex3d(p[0], p[1], 0.0);
            glVertex3d(q[0], q[1], 0.0);
            glVertex3d(q[0], q[1], depth);
            glVertex3d(p[0], p[1], depth);
        }
    glEnd();
}

}  // namespace

namespace kt {

double EmitOutlineGlyph(const QFont& font, const QString& text, double extrusion) {
    QFont scaled(font);
    scaled.setPixelSize(int(kEmPixels));
    // Hinting would fit the outline to the 64-pixel grid, and that distortion would show once the
    // glyph is scaled.
    scaled.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath path;
    path.addText(0.0, 0.0, scaled, text);
    const double advance = QFontMetricsF(scaled).horizontalAdvance(text) / kEmPixels;

    std::vector<Contour> front;
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        Contour contour;
        for (const QPointF& p : polygon) contour.push_back({p.x() / kEmPixels, -p.y() / kEmPixels, 0.0});
        // Closed polygons repeat their first point at the end.
        if (contour.size() > 1 && contour.front() == contour.back()) contour.pop_back();
        // Qt's y axis points down, hence the sign change above: a point 32 pixels over the
        // baseline has y = -32 and becomes 0.5. Fewer than three points enclose no area.
        if (contour.size() >= 3) front.push_back(std::move(contour));
    }
    const bool nonZero = path.fillRule() == Qt::WindingFill;

    if (!front.empty()) {
        std::vector<Contour> back = front;
        Face(front, 1.0, nonZero);
        if (extrusion > 0.0) {
            for (Contour& contour : back)
                for (Point& p : contour) p[2] = -extrusion;
            Face(back, -1.0, nonZero);
            Sides(front, -extrusion);
        }
    }
    // Outside the test for contours, so a space, which has no outline, still moves the pen.
    glTranslated(advance, 0.0, 0.0);
    return advance;
}

double CompileOutlineGlyph(unsigned list, const QFont& font, const QString& text, double extrusion) {
    glNewList(list, GL_COMPILE);
    const double advance = EmitOutlineGlyph(font, text, extrusion);
    glEndList();
    return advance;
}

}  // namespace kt
