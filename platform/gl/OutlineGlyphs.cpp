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

// The contours of a face filled by the GLU tessellator, its triangles passed on as they come
// (plain triangles: the edge-flag callback keeps fans and strips away).
struct TessSink {
    void (*begin)(GLenum, void*);
    void (*vertex)(const GLdouble*, void*);
    void (*end)(void*);
    void* user;
    std::deque<Point> extra;
};

void SinkBegin(GLenum type, void* sink) { static_cast<TessSink*>(sink)->begin(type, static_cast<TessSink*>(sink)->user); }
void SinkVertex(void* data, void* sink) {
    static_cast<TessSink*>(sink)->vertex(static_cast<const GLdouble*>(data), static_cast<TessSink*>(sink)->user);
}
void SinkEnd(void* sink) { static_cast<TessSink*>(sink)->end(static_cast<TessSink*>(sink)->user); }
void SinkEdgeFlag(GLboolean, void*) {}
void SinkCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* sink) {
    auto& extra = static_cast<TessSink*>(sink)->extra;
    extra.push_back({coords[0], coords[1], coords[2]});
    *out = extra.back().data();
}

void Tessellate(std::vector<Contour>& contours, bool nonZero, TessSink& sink) {
    GLUtesselator* tess = gluNewTess();
    if (!tess) return;
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<TessCallback>(&SinkBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<TessCallback>(&SinkVertex));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<TessCallback>(&SinkEnd));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(&SinkCombine));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<TessCallback>(&SinkEdgeFlag));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, nonZero ? GLU_TESS_WINDING_NONZERO : GLU_TESS_WINDING_ODD);
    gluTessNormal(tess, 0.0, 0.0, 1.0);
    gluTessBeginPolygon(tess, &sink);
    for (Contour& contour : contours) {
        gluTessBeginContour(tess);
        for (Point& p : contour) gluTessVertex(tess, p.data(), p.data());
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
}

// One face of the glyph, drawn.
void Face(std::vector<Contour>& contours, GLdouble normalZ, bool nonZero) {
    TessSink sink{[](GLenum type, void*) { glBegin(type); }, [](const GLdouble* p, void*) { glVertex3dv(p); },
                  [](void*) { glEnd(); }, nullptr, {}};
    glNormal3d(0.0, 0.0, normalZ);
    Tessellate(contours, nonZero, sink);
}

// Drops the points of the open run first..last that lie within the tolerance of the chord between
// its ends (Douglas-Peucker), marking those that stay.
void Simplify(const Contour& c, size_t first, size_t last, double tolerance, std::vector<bool>& keep) {
    if (last <= first + 1) return;
    const double dx = c[last][0] - c[first][0], dy = c[last][1] - c[first][1];
    const double length = std::hypot(dx, dy);
    double farthest = -1.0;
    size_t at = first;
    for (size_t i = first + 1; i < last; ++i) {
        const double ex = c[i][0] - c[first][0], ey = c[i][1] - c[first][1];
        const double d = length > 0.0 ? std::fabs(ex * dy - ey * dx) / length : std::hypot(ex, ey);
        if (d > farthest) farthest = d, at = i;
    }
    if (farthest <= tolerance) return;
    keep[at] = true;
    Simplify(c, first, at, tolerance, keep);
    Simplify(c, at, last, tolerance, keep);
}

// A closed contour with the points that change its shape by no more than the tolerance left out.
Contour Simplified(const Contour& c, double tolerance) {
    if (c.size() <= 4) return c;
    // Split at the first point and the point farthest from it, both of which stay.
    size_t opposite = 1;
    for (size_t i = 1; i < c.size(); ++i)
        if (std::hypot(c[i][0] - c[0][0], c[i][1] - c[0][1]) > std::hypot(c[opposite][0] - c[0][0], c[opposite][1] - c[0][1]))
            opposite = i;
    Contour ring(c);
    ring.push_back(c[0]);
    std::vector<bool> keep(ring.size(), false);
    keep[0] = keep[opposite] = keep.back() = true;
    Simplify(ring, 0, opposite, tolerance, keep);
    Simplify(ring, opposite, ring.size() - 1, tolerance, keep);
    Contour out;
    for (size_t i = 0; i + 1 < ring.size(); ++i)
        if (keep[i]) out.push_back(ring[i]);
    return out;
}

// The front contours of a text in em units (y up), the advance, and the fill rule. Qt flattens the
// curves at kEmPixels to the em; for a coarser flatEmPixels the points that keep the outline within
// half a pixel at that size stay.
std::vector<Contour> FrontContours(const QFont& font, const QString& text, double& advance, bool& nonZero,
                                   double flatEmPixels = kEmPixels) {
    QFont scaled(font);
    scaled.setPixelSize(int(kEmPixels));
    scaled.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath path;
    path.addText(0.0, 0.0, scaled, text);
    advance = QFontMetricsF(scaled).horizontalAdvance(text) / kEmPixels;
    std::vector<Contour> front;
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        Contour contour;
        for (const QPointF& p : polygon) contour.push_back({p.x() / kEmPixels, -p.y() / kEmPixels, 0.0});
        // Closed polygons repeat their first point at the end.
        if (contour.size() > 1 && contour.front() == contour.back()) contour.pop_back();
        if (flatEmPixels < kEmPixels) contour = Simplified(contour, 0.5 / flatEmPixels);
        if (contour.size() >= 3) front.push_back(std::move(contour));
    }
    nonZero = path.fillRule() == Qt::WindingFill;
    return front;
}

void Sides(const std::vector<Contour>& contours, GLdouble depth) {
    glBegin(GL_QUADS);
    for (const Contour& contour : contours)
        for (size_t i = 0; i < contour.size(); ++i) {
            const Point& p = contour[i];
            const Point& q = contour[(i + 1) % contour.size()];
            const GLdouble dx = q[0] - p[0], dy = q[1] - p[1];
            const GLdouble length = std::hypot(dx, dy);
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
    double advance = 0.0;
    bool nonZero = false;
    std::vector<Contour> front = FrontContours(font, text, advance, nonZero);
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
    glTranslated(advance, 0.0, 0.0);
    return advance;
}

double OutlineGlyphTriangles(const QFont& font, const QString& text, std::vector<std::array<double, 2>>& corners,
                             double flatEmPixels) {
    double advance = 0.0;
    bool nonZero = false;
    std::vector<Contour> front = FrontContours(font, text, advance, nonZero, flatEmPixels);
    TessSink sink{[](GLenum, void*) {},
                  [](const GLdouble* p, void* out) {
                      static_cast<std::vector<std::array<double, 2>>*>(out)->push_back({p[0], p[1]});
                  },
                  [](void*) {}, &corners, {}};
    if (!front.empty()) Tessellate(front, nonZero, sink);
    return advance;
}

double CompileOutlineGlyph(unsigned list, const QFont& font, const QString& text, double extrusion) {
    glNewList(list, GL_COMPILE);
    const double advance = EmitOutlineGlyph(font, text, extrusion);
    glEndList();
    return advance;
}

}  // namespace kt
