/*
 * Draws the measuring views of the workpiece with OpenGL: a plan with two section profiles laid
 * out beside it, a roughness map, and the dimensions, labels and marks on top, besides a separate
 * origin gizmo. Lines and texts are first collected in a WpSketch, which DrawSketch then turns
 * into GL calls. The costly surfaces sit in two display lists; each view drops the other kind's
 * list and builds its own when it is missing. Plan coordinates turn the grid's second axis round
 * (y = m_ySize - z), and profile heights run outwards from -20 on the left and below. The drawing
 * and list calls need a current GL context.
 */
#include "models3d/workpiece/MillingWorkpiece.h"
#include "models3d/workpiece/SurfaceStrip.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>

namespace {

using Point = std::array<double, 3>;

// printf into a string as long as the format makes it, then cut to the view's character count.
std::string Format(int count, const char* format, ...) {
    // The text is formatted twice, once to measure and once to write, and a va_list cannot be
    // walked twice, hence the copy.
    va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // vsnprintf returns a negative number on failure, which is taken as length 0; the extra
    // character holds the terminator.
    std::string text(size_t(std::max(n, 0)) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    text.resize(size_t(std::max(n, 0)));
    // A negative count keeps the text whole. With a count of 8, "%8.3lf" of 12345.678 gives nine
    // characters and is cut to 12345.67.
    if (count >= 0 && text.size() > size_t(count)) text.resize(size_t(count));
    return text;
}

void Line(WpSketch& s, const WpColour& c, std::vector<Point> points, float width = 1.0f) {
    s.lines.push_back({c, width, std::move(points)});
}

void Text(WpSketch& s, const WpColour& c, double x, double y, double z, std::string text) {
    s.texts.push_back({c, x, y, z, std::move(text)});
}

// The colours' alpha is for blending only: the widget shows the framebuffer's alpha, so what is
// drawn opaque is written with alpha 1.
WpColour Opaque(const WpColour& c) { return {c[0], c[1], c[2], 1.0f}; }

void Colour(const WpColour& c) { glColor4f(c[0], c[1], c[2], 1.0f); }

void Material(const WpColour& c) {
    const WpColour opaque = Opaque(c);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, opaque.data());
}

}  // namespace

void CMillingWorkpiece::SetDisplayNormal(int i, int j) const {
    const GLPoint3D n = DisplayNormal(i, j);
    glNormal3d(n.x, n.y, n.z);
}

// Works in plan coordinates with the height as z. An inner node takes the cross product of the two
// diagonals through its four corner neighbours, which smooths over 2 by 2 cells; a border node has
// to make do with one triangle.
GLPoint3D CMillingWorkpiece::DisplayNormal(int i, int j) const {
    auto at = [&](int a, int b) {
        double x = a * m_displayCellSizeX, z = b * m_displayCellSizeY;
        MapToRound(x, z);
        return GLPoint3D{x, m_ySize - z, DisplayHeight(a, b)};
    };
    auto has = [&](int a, int b) { return a >= 0 && b >= 0 && a <= m_displayCellsX && b <= m_displayCellsY; };
    GLPoint3D n{0, 0, 1};
    // Two opposite corners inside the grid mean that the other two are inside as well.
    if (has(i - 1, j - 1) && has(i + 1, j + 1)) {
        const GLPoint3D p = at(i + 1, j + 1), q = at(i - 1, j - 1), r = at(i - 1, j + 1), s = at(i + 1, j - 1);
        // On a flat grid with cells of 1, d1 is (2, -2, 0) and d2 is (-2, -2, 0), so n.z is (-4 -
        // 4) / 2 = -4. The sign test below turns it upwards.
        const GLPoint3D d1{p.x - q.x, p.y - q.y, p.z - q.z}, d2{r.x - s.x, r.y - s.y, r.z - s.z};
        n = {(d1.y * d2.z - d1.z * d2.y) / 2, (d1.z * d2.x - d1.x * d2.z) / 2, (d1.x * d2.y - d1.y * d2.x) / 2};
    } else {
        // Border: the triangle through the node and two neighbours that exist.
        const int di = has(i + 1, j) ? 1 : -1, dj = has(i, j + 1) ? 1 : -1;
        // The direction of u x v changes with the signs of di and dj, so this branch relies on the
        // same sign test.
        const GLPoint3D o = at(i, j), a = at(i + di, j), b = at(i, j + dj);
        const GLPoint3D u{a.x - o.x, a.y - o.y, a.z - o.z}, v{b.x - o.x, b.y - o.y, b.z - o.z};
        n = {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    }
    // The surface is a height over the plan, so its normal has to point up whichever way the
    // corners were taken.
    if (n.z < 0) n = {-n.x, -n.y, -n.z};
    // Where the vector cannot be normalized, straight up stands in for it.
    if (!Normalize3D(n)) n = {0, 0, 1};
    return n;
}

namespace {

// The surface quadrilaterals of the plan, each corner in the colour the callback gives.
template <class CornerColour>
void PlanSurface(const CMillingWorkpiece& wp, CornerColour colour) {
    // The lighting bit covers the material and the colour-material mode, so the per-corner colours
    // do not leak into what is drawn next.
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, wp.m_specular.data());
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, wp.m_shininess);
    // Node colours through the colour material: one call a corner.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    // Enabled after the mode is chosen, because from this call on the current colour overwrites
    // the material parameters being tracked.
    glEnable(GL_COLOR_MATERIAL);
    // One strip a column of cells (the same quadrilaterals at half the vertices), flat runs as one.
    for (int i = 1; i <= wp.m_displayCellsX; ++i)
        DrawSurfaceStrip(GL_QUAD_STRIP, wp.m_displayCellsY + 1, true, [&](int j, int line, WpStripNode& n) {
            const int c = line ? i - 1 : i;
            double x = c * wp.m_displayCellSizeX, z = j * wp.m_displayCellSizeY;
            wp.MapToRound(x, z);
            n.colour = Opaque(colour(c, j));
            const GLPoint3D normal = wp.DisplayNormal(c, j);
            n.normal = {normal.x, normal.y, normal.z};
            n.height = wp.DisplayHeight(c, j);
            n.position = {x, wp.m_ySize - z, n.height};
        });
    glPopAttrib();
}

// Turns display node indices into an index of the full node arrays. The last display node may step
// past the grid and is held at the edge: with 500 cells and a step of 3, node 167 would be 501 and
// becomes 500.
size_t GridNode(const CMillingWorkpiece& wp, int i, int j) {
    return size_t(wp.NodeIndex(std::min(i * wp.GetDisplayStep(), wp.m_cellsX), std::min(j * wp.GetDisplayStep(), wp.m_cellsY)));
}

}  // namespace

void CMillingWorkpiece::BuildPlanList() {
    if (m_planList && glIsList(m_planList)) glDeleteLists(m_planList, 1);
    m_planList = glGenLists(1);
    // Called before the list is opened and even when no list could be made, since the section
    // state is used outside the list too.
    UpdateSectionIndices();
    // glGenLists returns 0 on failure; the id then stays 0, and the next draw of a feature view
    // tries again.
    if (!m_planList) return;
    glNewList(m_planList, GL_COMPILE);
    PlanSurface(*this, [&](int i, int j) { return m_colours[GridNode(*this, i, j)]; });
    Material(m_profileColour);
    glNormal3d(0, 0, 1);
    glBegin(GL_QUADS);
    for (int j = 0; j < m_displayCellsY; ++j) {
        // Each cell of the profile is one rectangle with the height of its node j, reaching left
        // from x = -20: a height of 30 ends at x = -50. The X profile below does the same
        // downwards.
        const double h = YProfileHeight(j), y0 = m_ySize - j * m_displayCellSizeY, y1 = y0 - m_displayCellSizeY;
        glVertex3d(-20, y0, 0), glVertex3d(-h - 20, y0, 0), glVertex3d(-h - 20, y1, 0), glVertex3d(-20, y1, 0);
    }
    for (int i = 0; i < m_displayCellsX; ++i) {
        const double h = XProfileHeight(i), x0 = i * m_displayCellSizeX, x1 = x0 + m_displayCellSizeX;
        glVertex3d(x0, -20, 0), glVertex3d(x1, -20, 0), glVertex3d(x1, -h - 20, 0), glVertex3d(x0, -h - 20, 0);
    }
    glEnd();
    WpSketch sizes;
    // For a 100 by 100 blank e is 10, so the extension lines end at 110 and the dimension line
    // runs at 108; t is about 13.3, which puts the text beyond both.
    const double e = (m_xSize + m_ySize) / 20;
    Line(sizes, m_markColour, {{0, m_ySize, 0}, {0, m_ySize + e, 0}});
    Line(sizes, m_markColour, {{m_xSize, m_ySize, 0}, {m_xSize, m_ySize + e, 0}});
    Line(sizes, m_markColour, {{0, m_ySize + e - 2, 0}, {m_xSize, m_ySize + e - 2, 0}});
    Line(sizes, m_markColour, {{m_xSize, 0, 0}, {m_xSize + e, 0, 0}});
    Line(sizes, m_markColour, {{m_xSize, m_ySize, 0}, {m_xSize + e, m_ySize, 0}});
    Line(sizes, m_markColour, {{m_xSize + e - 2, 0, 0}, {m_xSize + e - 2, m_ySize, 0}});
    const double t = (m_xSize + m_ySize) / 15;
    Text(sizes, m_textColour, m_xSize / 2 - 5, m_ySize + t, 0, Format(8, "%8.3lf", m_xSize));
    Text(sizes, m_textColour, m_xSize + t - 2, m_ySize / 2, 0, Format(8, "%8.3lf", m_ySize));
    // Compiled into the list, so m_fontBase is tested now and not at each draw: a list built
    // without a font shows no sizes until it is rebuilt. The glyph lists are recorded by number
    // and must still exist when this list is called.
    DrawSketch(sizes);
    glEndList();
}

void CMillingWorkpiece::BuildRoughnessList() {
    if (m_roughnessList && glIsList(m_roughnessList)) glDeleteLists(m_roughnessList, 1);
    m_roughnessList = glGenLists(1);
    if (!m_roughnessList) return;
    glNewList(m_roughnessList, GL_COMPILE);
    // The move is undone by the opposite one after the legend, because the list has no matrix push
    // of its own and the surface must start from the caller's origin.
    glTranslated(-40, m_ySize / 2, 0);
    DrawRoughnessLegend(m_ySize, 7);
    glTranslated(40, -m_ySize / 2, 0);
    PlanSurface(*this, [&](int i, int j) { return RoughnessColour(m_roughness[GridNode(*this, i, j)]); });
    glEndList();
}

// Draws a scale of length a centred on the origin; b is both its width and the z at which its
// lines lie.
void CMillingWorkpiece::DrawRoughnessLegend(double a, double b) const {
    static const char* const kValues[8] = {"80.0", "40.0", "20.0", "10.0", "5.00", "2.50", "1.25", "0.63"};
    WpSketch legend;
    const WpColour white = {1, 1, 1, 0.5f};
    const double w = b / 2;
    Line(legend, white, {{-w, a / 2, b}, {w, a / 2, b}, {w, -a / 2, b}, {-w, -a / 2, b}, {-w, a / 2, b}});
    for (int k = 0; k <= 7; ++k) {
        // Eight values bound seven bands, hence the division by 7: with a = 70 the ticks run 35,
        // 25 and so on down to -35.
        const double y = a / 2 - a * k / 7;
        Line(legend, white, {{-w, y, b}, {w, y, b}});
        Text(legend, m_textColour, -w - 18, y - 1, b, kValues[k]);
        Text(legend, m_textColour, w + 2, y - 1, b, std::to_string(k + 1));
    }
    Text(legend, m_textColour, -w, a / 2 + 6, b, "Ra");
    Line(legend, m_textColour, {{w + 1, a / 2 + 4, b}, {w + 5, a / 2 + 4, b}, {w + 3, a / 2 + 1, b}, {w + 1, a / 2 + 4, b}});
    DrawSketch(legend);
    glNormal3d(0, 0, 1);
    glBegin(GL_QUAD_STRIP);
    for (int k = 0; k <= 7; ++k) {
        const WpColour c = RoughnessColour(k + 1);
        // Both are set so that the band has its colour with lighting on, from the material, and
        // with it off, from the current colour.
        Material(c);
        Colour(c);
        const double y = a / 2 - a * k / 7;
        // Half a unit under the lines, which keeps the frame and ticks in front of the fill. The
        // blend from one grade to the next needs smooth shading, which CallSmooth sets around the
        // list.
        glVertex3d(-w, y, b - 0.5);
        glVertex3d(w, y, b - 0.5);
    }
    glEnd();
}

void CMillingWorkpiece::DrawSketch(const WpSketch& sketch) const {
    // The list bit saves the list base changed for the glyphs, and the current bit saves the
    // colour and raster position.
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_LIST_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    for (const WpSketchLine& l : sketch.lines) {
        glLineWidth(l.width);
        glColor4f(l.colour[0], l.colour[1], l.colour[2], 1.0f);
        glBegin(GL_LINE_STRIP);
        for (const Point& p : l.points) glVertex3d(p[0], p[1], p[2]);
        glEnd();
    }
    // Without a font the lines are still drawn and the texts are left out.
    if (m_fontBase) {
        glListBase(m_fontBase);
        for (const WpSketchText& t : sketch.texts) {
            glColor4f(t.colour[0], t.colour[1], t.colour[2], 1.0f);
            // The raster position takes over the current colour when it is set, so the colour has
            // to come first. Each byte of the text then calls the list at m_fontBase plus its
            // value: 'A' calls m_fontBase + 65.
            glRasterPos3d(t.x, t.y, t.z);
            glCallLists(GLsizei(t.text.size()), GL_UNSIGNED_BYTE, t.text.data());
        }
    }
    glPopAttrib();
}

// The view is 0 for feature points, 1 for feature lines and 2 for roughness. Besides building the
// labels, it stores the converted pick in m_pickDisplayX and m_pickDisplayY, which is why it is
// not const.
WpSketch CMillingWorkpiece::MeasureLabels(int view) {
    WpSketch s;
    double x = m_pickX, y = m_pickY;
    if (m_toDisplayCoordinates) m_toDisplayCoordinates(x, y);
    m_pickDisplayX = x;
    m_pickDisplayY = y;
    const double left = view == 1 ? -m_height - 30 : -m_height - 20, line = view == 1 ? -40 : -30;
    // Whole: a coordinate of 1000 or more in the chosen system is wider than the field.
    if (view == 0) Text(s, m_textColour, left, line, 0, Format(-1, "x%8.3f y%8.3f", x, y));
    else if (view == 1) Text(s, m_textColour, left, line, 0, Format(-1, "x:%8.3f y:%8.3f", x, y));
    else Text(s, m_textColour, left, line, 0, Format(-1, "x:%8.3f  y:%8.3f", x, y));
    // The test and the lookup use the raw pick, as the converted one may have another origin.
    // Outside the blank there is no node to read, so no z is shown.
    if (m_pickX > 0 && m_pickX < m_xSize && m_pickY > 0 && m_pickY < m_ySize) {
        // Turns the plan's y back into a grid row: with m_ySize 100, a cell of 0.5 and a pick at y
        // = 70, j is 60.
        const int i = int(m_pickX / m_displayCellSizeX), j = int((m_ySize - m_pickY) / m_displayCellSizeY);
        Text(s, m_textColour, left, line - 10, 0, Format(10, "z:%8.3f", DisplayHeight(i, j)));
    }
    if (view == 0) {
        const WpSections& sec = m_sections;
        double bx = 0, by = 0, bz = 0;
        // On axis 0 the selected node runs along the Y profile and the column is fixed; otherwise
        // it runs along the X profile and the row is fixed.
        if (sec.selectedAxis == 0) {
            bx = sec.column * m_displayCellSizeX, by = m_ySize - sec.selectedNode * m_displayCellSizeY;
            bz = YProfileHeight(sec.selectedNode);
        } else {
            bx = sec.selectedNode * m_displayCellSizeX, by = m_ySize - sec.row * m_displayCellSizeY;
            bz = XProfileHeight(sec.selectedNode);
        }
        // Three letters, three fields of six and two spaces make exactly 23 characters; wider
        // numbers lose their tail.
        Text(s, m_textColour, -m_height - 20, -50, 0, Format(23, "X%6.2lf Y%6.2lf Z%6.2lf", bx, by, bz));
    }
    return s;
}

namespace {

// The parts of the three views drawn before and after their list: the picked point's cross, the
// section lines, the list, the labels.
template <class Body>
void MeasuringView(CMillingWorkpiece& wp, int view, bool sectionLines, Body body) {
    glPushMatrix();
    // Centres plan and profiles together. They span -height - 20 to xSize, so with a length of 200
    // and a height of 60 the middle of -80 to 200 is 60, which is 100 - 30 - 10.
    glTranslated(-(wp.m_xSize / 2 - wp.m_height / 2 - 10), -(wp.m_ySize / 2 - wp.m_height / 2 - 10), 0);
    WpSketch marks;
    const double z = wp.m_height + 10, x = wp.m_pickX, y = wp.m_pickY;
    Line(marks, wp.m_markColour, {{x - 3, y, z}, {x + 3, y, z}});
    Line(marks, wp.m_markColour, {{x, y - 3, z}, {x, y + 3, z}});
    if (sectionLines) {
        const double zs = wp.m_height + 5;
        Line(marks, wp.m_sectionColour, {{wp.m_sectionX, wp.m_ySize + 5, zs}, {wp.m_sectionX, -5, zs}}, 2.0f);
        Line(marks, wp.m_sectionColour, {{-10, wp.m_sectionY, zs}, {wp.m_xSize + 5, wp.m_sectionY, zs}}, 2.0f);
    }
    wp.DrawSketch(marks);
    body();
    // The labels read m_sections, so they are made after the body, which may have rebuilt the plan
    // and called UpdateSectionIndices.
    wp.DrawSketch(wp.MeasureLabels(view));
    glPopMatrix();
}

// The shade model is set around the call and not within the list. It is left at GL_FLAT, whatever
// it was before.
void CallSmooth(unsigned list) {
    glShadeModel(GL_SMOOTH);
    glCallList(list);
    glShadeModel(GL_FLAT);
}

// Zeroing the id is what makes the next view build the list anew; glIsList keeps a stale id from
// being deleted.
void DropList(unsigned& list) {
    if (list && glIsList(list)) glDeleteLists(list, 1);
    list = 0;
}

}  // namespace

void CMillingWorkpiece::DrawFeaturePoints() {
    MeasuringView(*this, 0, true, [&] {
        DropList(m_roughnessList);
        // Asks only whether the list exists, so new heights appear here once the old plan list has
        // been dropped.
        if (!m_planList || !glIsList(m_planList)) BuildPlanList();
        CallSmooth(m_planList);
        DrawSectionMarks();
    });
}

void CMillingWorkpiece::DrawFeatureLines(bool allDimensions) {
    MeasuringView(*this, 1, true, [&] {
        DropList(m_roughnessList);
        if (!m_planList || !glIsList(m_planList)) BuildPlanList();
        CallSmooth(m_planList);
        DrawDimensions(allDimensions);
    });
}

void CMillingWorkpiece::DrawRoughness() {
    glPushMatrix();
    glTranslated(-(m_xSize / 2 - m_height / 2 - 10), -(m_ySize / 2 - m_height / 2 - 10), 0);
    WpSketch marks;
    const double z = m_height + 10;
    Line(marks, m_markColour, {{m_pickX - 3, m_pickY, z}, {m_pickX + 3, m_pickY, z}});
    Line(marks, m_markColour, {{m_pickX, m_pickY - 3, z}, {m_pickX, m_pickY + 3, z}});
    DrawSketch(marks);
    // Dropping the plan list means that going back to a feature view builds it from the current
    // nodes.
    DropList(m_planList);
    DrawSketch(MeasureLabels(2));
    if (!m_roughnessList || !glIsList(m_roughnessList)) BuildRoughnessList();
    CallSmooth(m_roughnessList);
    glPopMatrix();
}

void CMillingWorkpiece::DrawSectionMarks() const {
    // The marks scale with the full grid's cell, not the display cell: a cell of 0.5 gives squares
    // 2 wide.
    const double half = 2 * m_cellSizeX;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glNormal3d(0, 0, 1);
    auto mark = [&](double x, double y, bool selected) {
        const WpColour& c = selected ? m_selectionColour : m_segmentMarkColour;
        glColor4f(c[0], c[1], c[2], 1.0f);
        glBegin(GL_QUADS);
        glVertex3d(x - half, y - half, 4), glVertex3d(x + half, y - half, 4);
        glVertex3d(x + half, y + half, 4), glVertex3d(x - half, y + half, 4);
        glEnd();
    };
    const WpSections& s = m_sections;
    for (const WpSegment& seg : s.y.segments)
        for (int k : {seg.first, seg.last}) {
            // A segment's ends index breakPoints, which in turn holds the display node; the
            // selection is compared with the node and not with k.
            const int j = s.y.breakPoints[size_t(k)];
            mark(-YProfileHeight(j) - 20, m_ySize - j * m_displayCellSizeY, s.selectedAxis == 0 && s.selectedNode == j);
        }
    for (const WpSegment& seg : s.x.segments)
        for (int k : {seg.first, seg.last}) {
            const int i = s.x.breakPoints[size_t(k)];
            mark(i * m_displayCellSizeX, -XProfileHeight(i) - 20, s.selectedAxis == 1 && s.selectedNode == i);
        }
    glPopAttrib();
}

// With all set it dimensions both profiles' segments, thinned out to stay readable; otherwise just
// the selected segment of each. Radius labels are added in both cases. A selection that is out of
// range is reset on the way, so the method is not const.
WpSketch CMillingWorkpiece::DimensionSketch(bool all) {
    WpSketch s;
    const WpColour& mark = m_markColour;
    const double H = m_height, cy = m_displayCellSizeY, cx = m_displayCellSizeX;
    auto value = [&](double x, double y, double v) { Text(s, m_textColour, x, y, 1.2, Format(7, "%7.2lf", v)); };
    const WpSectionProfile& yp = m_sections.y;
    const WpSectionProfile& xp = m_sections.x;
    auto yAt = [&](int k) { return m_ySize - yp.breakPoints[size_t(k)] * cy; };
    auto yH = [&](int k) { return YProfileHeight(yp.breakPoints[size_t(k)]); };
    auto xAt = [&](int k) { return xp.breakPoints[size_t(k)] * cx; };
    auto xH = [&](int k) { return XProfileHeight(xp.breakPoints[size_t(k)]); };
    if (all) {
        // Far below any real value, so that the first segment is not taken as too close to a
        // previous one.
        double lastF = -1e300, lastH = -1e300;
        int n = 0;
        for (const WpSegment& seg : yp.segments) {
            const double F = yAt(seg.first), h = yH(seg.first), F2 = yAt(seg.last), h2 = yH(seg.last);
            // Skips a segment that is short in both directions, or whose far end comes within four
            // cells of the last position or height taken. With cells of 0.5 that limit is 2 units,
            // for heights too.
            if ((std::fabs(F - F2) < 4 * cy && std::fabs(h - h2) < 4 * cy) || std::fabs(F2 - lastF) < 4 * cy ||
                std::fabs(h2 - lastH) < 4 * cy)
                continue;
            if (std::fabs(F - lastF) > 2 * cy) {
                // Each position drawn moves the next one 4 further out: at x = -H - 21, then -H -
                // 25, so their lines do not overlap.
                const double x = -H - 21 - 4 * n, ext = -H - 22 - 4 * n;
                Line(s, mark, {{-H - 20, 0, 1}, {ext, 0, 1}});
                Line(s, mark, {{-h - 20, F, 1}, {ext, F, 1}});
                Line(s, mark, {{x, 0, 1}, {x, F, 1}});
                value(-H - 33 - 4 * n, F / 2, F);
                ++n;
            }
            if (std::fabs(h - lastH) > 2 * cy) {
                Line(s, mark, {{-20, F, 1}, {-20, F + 6, 1}});
                Line(s, mark, {{-h - 20, F, 1}, {-h - 20, F + 6, 1}});
                Line(s, mark, {{-20, F + 4, 1}, {-h - 20, F + 4, 1}});
                value(-20 - h / 2 - 10, F + 6, h);
            }
            // Taken over even when neither dimension was drawn, so the next segment is compared
            // with this one's first end.
            lastF = F, lastH = h;
        }
        lastF = lastH = -1e300;
        n = 0;
        auto xDims = [&](double x, double h) {
            if (std::fabs(x - lastF) > 2 * cx) {
                const double y = -H - 23 - 4 * n, ext = -H - 24 - 4 * n;
                Line(s, mark, {{0, -H - 20, 1}, {0, ext, 1}});
                Line(s, mark, {{x, -h - 20, 1}, {x, ext, 1}});
                Line(s, mark, {{0, y, 1}, {x, y, 1}});
                value(x / 2 - 10, -H - 22 - 4 * n, x);
                ++n;
            }
            if (std::fabs(h - lastH) > 2 * cx) {
                Line(s, mark, {{x, -h - 20, 1}, {x + 10, -h - 20, 1}});
                Line(s, mark, {{x, -20, 1}, {x + 10, -20, 1}});
                Line(s, mark, {{x + 8, -20, 1}, {x + 8, -h - 20, 1}});
                value(x, -20 - h / 2, h);
            }
            lastF = x, lastH = h;
        };
        for (size_t k = 0; k < xp.segments.size(); ++k) {
            const WpSegment& seg = xp.segments[k];
            const double x = xAt(seg.first), h = xH(seg.first), x2 = xAt(seg.last), h2 = xH(seg.last);
            // Written as a condition and not as a continue, because the closing test below must
            // also run when the last segment itself is skipped.
            if (!((std::fabs(x - x2) < 4 * cx && std::fabs(h - h2) < 4 * cx) || std::fabs(x2 - lastF) < 4 * cx ||
                  std::fabs(h2 - lastH) < 4 * cx))
                xDims(x, h);
            // Segments are dimensioned at their first end, so the end of the last one needs a call
            // of its own, unless it lies within four cells of the last position.
            if (k + 1 == xp.segments.size() && std::fabs(x2 - lastF) >= 4 * cx) xDims(x2, h2);
        }
    } else {
        WpSectionProfile& ys = m_sections.y;
        WpSectionProfile& xs = m_sections.x;
        // The segments may have become fewer since the selection was made. With no segments at
        // all, 0 still fails the test that follows and nothing is drawn.
        if (ys.selected >= int(ys.segments.size())) ys.selected = 0;
        if (xs.selected >= int(xs.segments.size())) xs.selected = 0;
        if (ys.selected < int(ys.segments.size())) {
            const WpSegment& seg = ys.segments[size_t(ys.selected)];
            std::vector<Point> piece;
            // Passes through every break point of the segment, so a curved piece is traced and not
            // shortcut. At z = 1.1 it lies over the dimension lines at 1 and under the texts at
            // 1.2.
            for (int k = seg.first; k <= seg.last; ++k) piece.push_back({-yH(k) - 20, yAt(k), 1.1});
            Line(s, m_selectionColour, piece, 3.0f);
            const double F = yAt(seg.first), h = yH(seg.first), F2 = yAt(seg.last), h2 = yH(seg.last);
            auto position = [&](double at, double ext, double to) {
                Line(s, mark, {{-H - 20, 0, 1}, {ext, 0, 1}});
                Line(s, mark, {{-H - 20, to, 1}, {ext, to, 1}});
                Line(s, mark, {{at, 0, 1}, {at, to, 1}});
            };
            // Ends less than a cell apart in position are a wall and get one dimension at their
            // mean: 40 and 40.2 give 40.1, with the text halfway along at 20.05.
            if (std::fabs(F - F2) < cy) {
                position(-H - 33, -H - 35, (F + F2) / 2);
                if ((F + F2) / 2 > 0.000001) value(-H - 43, (F + F2) / 4, (F + F2) / 2);
            } else {
                // The two ends use different offsets, 33 and 23 beyond the profile, so that their
                // lines stay apart.
                position(-H - 33, -H - 35, F);
                position(-H - 23, -H - 25, F2);
                if (F > 0.000001) value(-H - 43, F / 2, F);
                if (F2 > 0.000001) value(-H - 28, F2 / 2, F2);
            }
            Line(s, mark, {{-20, 0, 1}, {-20, -10, 1}});
            Line(s, mark, {{-h2 - 20, 0, 1}, {-h2 - 20, -10, 1}});
            Line(s, mark, {{-20, -8, 1}, {-h2 - 20, -8, 1}});
            value(-20 - h2 / 2 - 10, -10, h2);
            // The last end's height stands on the y = 0 side; the first end's goes on the opposite
            // side only if it differs, so a level segment shows one height.
            if (std::fabs(h - h2) > 0.000001) {
                Line(s, mark, {{-20, m_ySize, 1}, {-20, m_ySize + 10, 1}});
                Line(s, mark, {{-h - 20, m_ySize, 1}, {-h - 20, m_ySize + 10, 1}});
                Line(s, mark, {{-20, m_ySize + 8, 1}, {-h - 20, m_ySize + 8, 1}});
                value(-20 - h / 2 - 10, m_ySize + 10, h);
            }
        }
        if (xs.selected < int(xs.segments.size())) {
            const WpSegment& seg = xs.segments[size_t(xs.selected)];
            std::vector<Point> piece;
            for (int k = seg.first; k <= seg.last; ++k) piece.push_back({xAt(k), -xH(k) - 20, 1.1});
            Line(s, m_selectionColour, piece, 3.0f);
            const double x = xAt(seg.first), h = xH(seg.first), x2 = xAt(seg.last), h2 = xH(seg.last);
            auto position = [&](double at, double ext, double to) {
                Line(s, mark, {{0, -H - 20, 1}, {0, ext, 1}});
                Line(s, mark, {{to, -H - 20, 1}, {to, ext, 1}});
                Line(s, mark, {{0, at, 1}, {to, at, 1}});
            };
            // Here both ends are dimensioned even for a wall. The first end's height goes left of
            // the profile and a differing last one right of it.
            position(-H - 23, -H - 25, x);
            position(-H - 33, -H - 35, x2);
            if (x > 0.000001) value(x / 2 - 10, -H - 22, x);
            if (x2 > 0.000001) value(x2 / 2 - 10, -H - 32, x2);
            Line(s, mark, {{0, -20, 1}, {-10, -20, 1}});
            Line(s, mark, {{0, -h - 20, 1}, {-10, -h - 20, 1}});
            Line(s, mark, {{-8, -20, 1}, {-8, -h - 20, 1}});
            value(-18, -20 - h / 2, h);
            if (std::fabs(h - h2) > 0.000001) {
                Line(s, mark, {{m_xSize, -20, 1}, {m_xSize + 10, -20, 1}});
                Line(s, mark, {{m_xSize, -h2 - 20, 1}, {m_xSize + 10, -h2 - 20, 1}});
                Line(s, mark, {{m_xSize + 8, -20, 1}, {m_xSize + 8, -h2 - 20, 1}});
                value(m_xSize + 10, -20 - h2 / 2, h2);
            }
        }
    }
    const WpSketch radii = RadiusSketch();
    s.lines.insert(s.lines.end(), radii.lines.begin(), radii.lines.end());
    s.texts.insert(s.texts.end(), radii.texts.begin(), radii.texts.end());
    return s;
}

WpSketch CMillingWorkpiece::RadiusSketch() const {
    WpSketch s;
    const WpSectionProfile& yp = m_sections.y;
    const WpSectionProfile& xp = m_sections.x;
    // The limits also keep the division below away from zero. Curvatures between 0.001 and 100
    // mean radii from 1000 down to 0.01; one of 0.05 is labelled R20.00.
    auto labelled = [](const WpSectionProfile& p) {
        return p.picked >= 0 && p.picked < int(p.breakPoints.size()) && p.curvature > 0.001 && p.curvature < 100;
    };
    if (labelled(yp)) {
        const int j = yp.breakPoints[size_t(yp.picked)];
        const double x = -YProfileHeight(j) - 20, y = m_ySize - j * m_displayCellSizeY;
        Line(s, m_radiusColour, {{x, y, 1.2}, {x - 10, y + 10, 1.2}, {x - 28, y + 10, 1.2}});
        Text(s, m_textColour, x - 28, y + 11, 1.5, Format(-1, "R%.2lf", 1.0 / yp.curvature));
    }
    if (labelled(xp)) {
        const int i = xp.breakPoints[size_t(xp.picked)];
        const double x = i * m_displayCellSizeX, y = -XProfileHeight(i) - 20;
        Line(s, m_radiusColour, {{x, y, 1.2}, {x + 10, y - 11, 1.2}, {x + 28, y - 11, 1.2}});
        Text(s, m_textColour, x + 12, y - 10, 1.5, Format(-1, "R%.2lf", 1.0 / xp.curvature));
    }
    return s;
}

void CMillingWorkpiece::DrawDimensions(bool allDimensions) { DrawSketch(DimensionSketch(allDimensions)); }

void CMillingWorkpiece::DrawOriginGizmo(int opaque) const {
    // The colour buffer bit covers the blend function and the colour mask, so the closing pop
    // restores both.
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    // Only the fill is blended: the scene may have left blending on.
    glDisable(GL_BLEND);
    auto colour = [](const WpColour& c) { glColor4f(c[0], c[1], c[2], 1.0f); };
    colour(m_sectionColour);
    glLineWidth(1);
    glBegin(GL_LINES);
    glVertex3d(-5, 0, 0), glVertex3d(5, 0, 0);
    glVertex3d(0, -5, 0), glVertex3d(0, 5, 0);
    glVertex3d(0, 0, -5), glVertex3d(0, 0, 5);
    glEnd();
    // Flat arrows in the plane y = 0: along +x, and along -z (the machine's Y).
    const double xArrow[7][2] = {{-10, -10}, {30, -10}, {30, -15}, {50, 0}, {30, 15}, {30, 10}, {-10, 10}};
    // Both arrows come from one outline: along x a point (a, b) becomes (a, 0, b), otherwise (b,
    // 0, -a), which takes the tip (50, 0) to z = -50.
    auto outline = [&](bool alongX) {
        glBegin(GL_LINE_LOOP);
        for (const auto& p : xArrow) alongX ? glVertex3d(p[0], 0, p[1]) : glVertex3d(p[1], 0, -p[0]);
        glEnd();
    };
    auto fill = [&](bool alongX) {
        glBegin(GL_QUADS);  // shaft
        // The outline is not convex where head meets shaft, so it is filled as a rectangle and a
        // triangle; points 0, 1, 5 and 6 leave out the head.
        for (int k : {0, 1, 5, 6}) alongX ? glVertex3d(xArrow[k][0], 0, xArrow[k][1]) : glVertex3d(xArrow[k][1], 0, -xArrow[k][0]);
        glEnd();
        glBegin(GL_TRIANGLES);  // head
        for (int k : {2, 3, 4}) alongX ? glVertex3d(xArrow[k][0], 0, xArrow[k][1]) : glVertex3d(xArrow[k][1], 0, -xArrow[k][0]);
        glEnd();
    };
    colour(m_markColour);
    glLineWidth(2);
    outline(true);
    outline(false);
    glBegin(GL_LINES);
    glVertex3d(0, 0, 0), glVertex3d(0, 50, 0);
    glVertex3d(-4, 30, 0), glVertex3d(0, 50, 0), glVertex3d(4, 30, 0), glVertex3d(0, 50, 0);
    glVertex3d(0, 30, -4), glVertex3d(0, 50, 0), glVertex3d(0, 30, 4), glVertex3d(0, 50, 0);
    glEnd();
    // When opaque, the fill uses the mark colour already set for the outlines, with alpha 1.
    if (!opaque) {
        // Blended by the mark colour's alpha, the framebuffer's alpha kept.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        glColor4f(m_markColour[0], m_markColour[1], m_markColour[2], m_markColour[3]);
    }
    fill(true);
    fill(false);
    // The letters that follow are drawn unblended, like the outlines.
    glDisable(GL_BLEND);
    glLineWidth(3);
    glBegin(GL_LINES);
    glVertex3d(60, 0, -10), glVertex3d(80, 0, 10), glVertex3d(60, 0, 10), glVertex3d(80, 0, -10);  // X
    glVertex3d(-8, 0, -60), glVertex3d(0, 0, -70), glVertex3d(8, 0, -60), glVertex3d(0, 0, -70);  // Y
    glVertex3d(0, 0, -70), glVertex3d(0, 0, -80);
    glVertex3d(-8, 80, 0), glVertex3d(8, 80, 0), glVertex3d(8, 80, 0), glVertex3d(-8, 60, 0);  // Z
    glVertex3d(-8, 60, 0), glVertex3d(8, 60, 0);
    glEnd();
    glLineWidth(1);
    glPopAttrib();
}
