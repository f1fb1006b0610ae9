/*
 * Compiles the tool path and the highlighted line into OpenGL display lists and replays them on
 * later draws. Each draw method compares the store's revision and its other inputs with the values
 * saved at the last compile, and walks the points again only on a difference. Both methods set
 * their OpenGL state outside the list and restore it after the call. They need a current OpenGL
 * context, and so does Release, which puts the object back to where the next draw compiles again.
 */
#include "app/documents/gui/ToolPathLists.h"

#include "app/documents/ToolPathColour.h"
#include "models3d/workpiece/MillingWorkpiece.h"
#include "models3d/workpiece/SurfaceStrip.h"
#include "state/ToolPathPointStore.h"

#include <GL/gl.h>

#include <array>

namespace {

// A machine position (X, Y, Z) in the table's frame of the scene.
void SceneVertex(const double* xyz) { glVertex3d(xyz[0], xyz[2], -xyz[1]); }

// Opens the list for compiling, creating its name on first use; an existing name is reused and its
// old content replaced. After true the caller must call glEndList; after false no list is open and
// the draw is given up.
bool Fresh(unsigned& list) {
    if (!list) list = glGenLists(1);
    if (!list) return false;
    glNewList(list, GL_COMPILE);
    return true;
}

}  // namespace

// Flattens the table so that one array comparison finds a changed colour: component 1 of tool 2
// lands at index 2 * 3 + 1 = 7.
CToolPathLists::Colours CToolPathLists::ToolColours() {
    Colours c{};
    for (int t = 0; t < 25; ++t)
        for (int k = 0; k < 3; ++k) c[size_t(t * 3 + k)] = g_ToolColourTable[t][0][k];
    return c;
}

void CToolPathLists::DrawPath(const ToolPathPointStore& points, bool rapidsDashed) {
    if (points.size() < 2) return;
    const Colours colours = ToolColours();
    if (!m_pathList || m_pathRevision != points.Revision() || m_pathColours != colours ||
        m_pathRapidsDashed != rapidsDashed) {
        if (!Fresh(m_pathList)) return;
        // One strip, so that the stipple runs on across the points as it did when drawn directly;
        // with solid rapids a new strip starts from the last point wherever rapid and feed moves
        // change, the stipple switched for it.
        // A point on the straight line between its neighbours, all three in one colour and of one
        // kind, adds nothing to the picture and is left out: long straight moves cost one segment.
        struct Point {
            double xyz[3];
            std::array<float, 3> colour;
            bool rapid;
        } sent{}, pending{};
        bool anySent = false, anyPending = false, open = rapidsDashed, openRapid = false;
        if (open) glBegin(GL_LINE_STRIP);
        auto send = [&](const Point& v) {
            // A segment takes the kind of the point it ends at. With solid rapids the first point
            // is therefore only remembered, and the second opens the strip from it. For feed A,
            // rapid B, feed C, A-B is solid and a new strip from B draws B-C stippled.
            if (!rapidsDashed && anySent && (!open || v.rapid != openRapid)) {
                if (open) glEnd();
                if (v.rapid)
                    glDisable(GL_LINE_STIPPLE);
                else
                    glEnable(GL_LINE_STIPPLE);
                glBegin(GL_LINE_STRIP);
                open = true, openRapid = v.rapid;
                glColor3fv(sent.colour.data());
                SceneVertex(sent.xyz);
            }
            if (open) {
                if (!anySent || v.colour != sent.colour) glColor3fv(v.colour.data());
                SceneVertex(v.xyz);
            }
            sent = v;
            anySent = true;
        };
        int lastMotion = -2, lastTool = -1;
        std::array<float, 3> colour{};
        for (const ToolPathPoint& p : points) {
            if (p.m_nMotion != lastMotion || p.tool != lastTool) {
                colour = ToolPathColour(p.m_nMotion, p.tool);
                lastMotion = p.m_nMotion, lastTool = p.tool;
            }
            const Point v{{p.m_dX, p.m_dY, p.m_dZ}, colour, p.m_nMotion == 0};
            if (!anySent) {
                send(v);
            } else if (!anyPending) {
                pending = v, anyPending = true;
            } else if (sent.colour == pending.colour && pending.colour == v.colour && sent.rapid == pending.rapid &&
                       pending.rapid == v.rapid && wp_strip::Straight(sent.xyz, pending.xyz, v.xyz)) {
                // The newer point replaces the held one, so X 0, 10, 20, 30 in one colour and kind
                // sends only 0 and 30.
                pending = v;
            } else {
                send(pending);
                pending = v;
            }
        }
        // The last point is still held back here; without this the path would lack its final
        // segment.
        if (anyPending) send(pending);
        if (open) glEnd();
        glEndList();
        m_pathRevision = points.Revision();
        m_pathColours = colours;
        m_pathRapidsDashed = rapidsDashed;
        ++m_pathBuilds;
    }
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, 0xEBEB);
    glCallList(m_pathList);
    glPopAttrib();
}

void CToolPathLists::DrawHighlight(const ToolPathPointStore& points, int line, int program) {
    if (line < 0) return;
    if (!m_highlightList || m_highlightRevision != points.Revision() || m_highlightLine != line ||
        m_highlightProgram != program) {
        if (!Fresh(m_highlightList)) return;
        glBegin(GL_LINES);
        // A move runs from the previous point to its own, so point 0 has none. Separate pairs keep
        // apart moves of the line that don't follow each other.
        for (auto it = points.begin(); it != points.end(); ++it)
            if (it.Index() > 0 && it->m_nLine == line && (program < 0 || it->m_nProgram == program)) {
                SceneVertex(points.Position(it.Index() - 1));
                SceneVertex(points.Position(it.Index()));
            }
        glEnd();
        glEndList();
        m_highlightRevision = points.Revision();
        m_highlightLine = line;
        m_highlightProgram = program;
    }
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glLineWidth(3);
    // Colour and width stay outside the list, so changing them needs no new compile.
    glColor3f(1, 0, 0);
    glCallList(m_highlightList);
    glPopAttrib();
}

// Zeroing the names makes a second call harmless and forces the next draw to compile.
void CToolPathLists::Release() {
    for (unsigned* list : {&m_pathList, &m_highlightList})
        if (*list) {
            glDeleteLists(*list, 1);
            *list = 0;
        }
}
