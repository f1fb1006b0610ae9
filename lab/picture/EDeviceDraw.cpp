// Compiling a picture into display lists and drawing it, in the current GL context.
#include "lab/picture/EDevice.h"
#include "lab/picture/EDeviceListWriter.h"
#include "lab/picture/EDeviceOutlineFont.h"
#include "platform/gl/ScreenScale.h"

#include <QOpenGLContext>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;
// One corner every 15 degrees, the same step ArcSegments uses for arcs.
constexpr int kCirclePoints = 24;
// After a text the list base goes back to where the lab view keeps it.
constexpr GLuint kViewListBase = 1000;
constexpr float kOutlineColour[4] = {0.85f, 0.1f, 0.1f, 1.0f};
constexpr float kShininess = 100.0f;
// A picture's level is that of its largest text.
constexpr const double* kDetailEmPixels = CEDeviceTextLists::kDetailEmPixels;
// Circles get no coarser than at this level: below it their outlines are a pixel or two across,
// where a corner fewer moves whole pixels.
constexpr int kCoarsestCircleLevel = 2;
// As a number of pixels to the unit, infinity fails every test in CircleCorners, so circles get
// all their corners.
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// BuildLists counts once itself and once through DeleteLists, so a rebuild moves this by two.
// Compare it for a difference, not for a step of one.
unsigned g_listsGeneration = 0;

// Contexts of one share group use the same lists and textures, so the group decides whether a
// stored number is valid, not the single context. Null when no context is current.
const void* CurrentGroup() {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? context->shareGroup() : nullptr;
}

void Material(const float colour[4]) { glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, colour); }

// A frame's list is made for plain lines. Set outside it, a state that is already there costs
// nothing; inside, every change ends one of the list's draws.
void PlainLines() {
    glLineWidth(1.0f);
    glDisable(GL_LINE_STIPPLE);
}

// The corners of a circle that, seen at most `pixels` to the unit, strays from the round by no
// more than half a pixel, from every 24th of the round; all 24 when its size on screen has no bound.
int CircleCorners(double r, double pixels) {
    // The middle of a side lies r * (1 - cos(pi / n)) inside the circle. At 5 pixels radius, 6
    // corners stray by 0.67 and 8 by 0.38, so 8 are taken; at 20 pixels even 12 stray by 0.68 and
    // the result is 24.
    const double onScreen = std::fabs(r) * pixels;
    for (const int n : {6, 8, 12})
        if (onScreen * (1.0 - std::cos(kPi / n)) <= 0.5) return n;
    return kCirclePoints;
}

// The caller's array must hold `count` points. A negative radius starts on the opposite side but
// gives the same circle, turning the same way.
void CirclePoints(double x, double y, double z, double r, int count, double (*points)[3]) {
    for (int i = 0; i < count; ++i) {
        const double a = i * (360.0 / count) * kDegree;
        points[i][0] = x + r * std::cos(a);
        points[i][1] = y + r * std::sin(a);
        points[i][2] = z;
    }
}

void WriteArc(CEDeviceListWriter& w, const LAB_ARC& a) {
    double sweep = 0.0;
    const int steps = CEDevice::ArcSegments(a.start, a.end, sweep);
    if (steps == 0) return;
    w.Colour(a.material);
    double previous[3] = {};
    // Runs over steps + 1 points, as the first one only starts the chain: a sweep of 30 degrees
    // has 2 segments and 3 points.
    for (int i = 0; i <= steps; ++i) {
        const double t = (a.start + i * sweep / steps) * kDegree;
        const double p[3] = {a.x + a.radius * std::cos(t), a.y + a.radius * std::sin(t), a.z};
        if (i > 0) w.Segment(previous, p, -1);
        std::copy(p, p + 3, previous);
    }
}

// A text at its anchor, size and angle: its own triangles moved there, or its list called there.
void WriteText(CEDeviceListWriter& w, const LAB_TXT& t, const std::optional<std::vector<std::array<double, 2>>>& corners,
               GLuint charBase) {
    w.Colour(t.material);
    // An empty optional and an empty vector differ here: the first sends the text on to the
    // display lists, the second is a text with nothing to draw.
    if (t.list <= 0 && corners) {
        if (corners->empty()) return;
        w.Normal(0.0, 0.0, 1.0);
        // Scaling, turning and moving are worked into the corners, so the text needs no matrix
        // change inside the frame's list. With height 2 and angle 90, c is 0 and s is 2, and the
        // em point (1, 0) lands 2 above the anchor.
        const double c = std::cos(t.angle * kDegree) * t.height, s = std::sin(t.angle * kDegree) * t.height;
        double p[3][3];
        for (size_t i = 0; i + 2 < corners->size(); i += 3) {
            for (int k = 0; k < 3; ++k) {
                const auto& q = (*corners)[i + k];
                p[k][0] = t.x + c * q[0] - s * q[1];
                p[k][1] = t.y + s * q[0] + c * q[1];
                p[k][2] = t.z;
            }
            w.Triangle(p[0], p[1], p[2]);
        }
        return;
    }
    if (t.list <= 0 && (charBase == 0 || t.text.empty())) return;
    // The matrix and list calls below go to GL directly, past the writer, so they have to stand
    // between BeforeCall and AfterCall.
    w.BeforeCall();
    glPushMatrix();
    glTranslated(t.x, t.y, t.z);
    glScaled(t.height, t.height, 2.0);
    glRotated(t.angle, 0.0, 0.0, 1.0);
    if (t.list > 0) {
        glCallList(GLuint(t.list));
    } else {
        // Each byte of the text is added to the base to give the list of its character. The base
        // is GL state that outlasts this list, hence the reset after the call.
        glListBase(charBase);
        glCallLists(GLsizei(t.text.size()), GL_UNSIGNED_BYTE, t.text.data());
        glListBase(kViewListBase);
    }
    glPopMatrix();
    w.AfterCall();
}

// The kinds in the order they are drawn: backgrounds, lines, texts, circles, arcs, solids.
void WriteDrawing(CEDeviceListWriter& w, const CDrawingRecords& d,
                  const std::vector<std::optional<std::vector<std::array<double, 2>>>>& texts, GLuint charBase,
                  double pixels) {
    w.Normal(0.0, 0.0, 1.0);
    for (const LAB_BKGD& b : d.backgrounds) {
        w.Colour(b.material);
        const double corners[4][3] = {{b.x1, b.y1, b.z1}, {b.x2, b.y1, b.z1}, {b.x2, b.y2, b.z1}, {b.x1, b.y2, b.z1}};
        w.Polygon(corners, 4);
    }
    for (const LAB_LINE& l : d.lines) {
        w.Colour(l.material);
        const double a[3] = {l.x1, l.y1, l.z1}, b[3] = {l.x2, l.y2, l.z2};
        w.Segment(a, b, l.style);
    }
    // Stands for a text without an entry in `texts`. Being a named object of the same type as the
    // entries, it lets the conditional below pass a reference instead of copying a text's
    // triangles.
    static const std::optional<std::vector<std::array<double, 2>>> kByList;
    for (size_t i = 0; i < d.texts.size(); ++i) WriteText(w, d.texts[i], i < texts.size() ? texts[i] : kByList, charBase);
    for (const LAB_CIRCLE& c : d.circles) {
        w.Colour(c.material);
        double points[kCirclePoints][3];
        const int count = CircleCorners(c.radius, pixels);
        CirclePoints(c.x, c.y, c.z, c.radius, count, points);
        // The sign of the radius chooses the form: above zero an outline, otherwise a filled disc
        // of the radius's absolute size. The remainder in the outline's loop joins the last corner
        // to the first.
        if (c.radius > 0) {
            for (int i = 0; i < count; ++i) w.Segment(points[i], points[(i + 1) % count], -1);
        } else {
            w.Polygon(points, count);
        }
    }
    for (const LAB_ARC& a : d.arcs) WriteArc(w, a);
    w.Normal(0.0, 0.0, 1.0);
    for (const LAB_SOLID& s : d.solids) {
        w.Colour(s.material);
        w.Polygon(s.corners, 4);
    }
}

// Textured triangles by texture slot (others are not drawn), then the plain ones. The pick shape
// has the same triangles without their textures.
void WriteFacets(CEDeviceListWriter& w, bool lit, const std::vector<_stl_triangle_ext>& triangles, const GLuint* textures,
                 int textureCount) {
    // GL state is changed directly from here on, so the writer is closed before each change;
    // otherwise triangles already written could come under the new state.
    w.Close();
    if (lit) glEnable(GL_TEXTURE_2D);
    // Going slot by slot binds each texture at most once, at the price of one pass over the
    // triangles for each slot. Slots count from 1 while the texture array starts at 0, and a slot
    // without triangles is never bound.
    for (int s = 1; s <= textureCount; ++s) {
        bool bound = false;
        for (const _stl_triangle_ext& t : triangles) {
            if (!t.textured || t.textureNumber != s) continue;
            if (!bound && lit) {
                w.Close();
                glBindTexture(GL_TEXTURE_2D, textures[s - 1]);
            }
            bound = true;
            w.Normal(t.normal[0], t.normal[1], t.normal[2]);
            w.Triangle(t.vertices[0], t.vertices[1], t.vertices[2], t.texCoords);
        }
    }
    w.Close();
    if (lit) {
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
    }
    for (const _stl_triangle_ext& t : triangles) {
        if (t.textured) continue;
        w.Normal(t.normal[0], t.normal[1], t.normal[2]);
        w.Triangle(t.vertices[0], t.vertices[1], t.vertices[2]);
    }
}

// Must be paired with EndMode of the same mode, as mode 1 pushes an attribute group that only
// EndMode(1) pops. Modes 2 and 3 save nothing: their end simply turns the depth test on and the
// alpha test off. Mode 0 changes no state.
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

// The null test matters: without a current context CurrentGroup is null too, and a picture without
// lists would otherwise count as current.
bool CEDevice::ListsCurrent() const { return m_listsGroup != nullptr && m_listsGroup == CurrentGroup(); }

// Texture numbers are written into the list as they are now, so the textures must be made before
// any part is compiled. An empty part writes nothing.
void CEDevice::WritePart(CEDeviceListWriter& writer, const Part& part, const PartTexts& texts, unsigned charBase,
                         double pixels) const {
    if (part.kind == PartKind::Drawing)
        WriteDrawing(writer, part.drawing, texts, charBase, pixels);
    else if (part.kind == PartKind::FacetModel)
        WriteFacets(writer, writer.IsLit(), part.triangles, m_textures, m_textureCount);
}

// The frame must have a frame file, as the optional is read without a test, and its lines must
// name parts from 1 to the part count. Part lists are not called here: each part is written anew,
// so that the writer can join primitives across parts.
void CEDevice::WriteFrame(CEDeviceListWriter& writer, int frame, const std::vector<PartTexts>& texts,
                          unsigned charBase, double pixels) const {
    const std::vector<CEDeviceFrameLine>& lines = *m_frames[frame];
    if (lines.empty()) return;
    const bool shifted = m_offset[0] != 0.0 || m_offset[1] != 0.0 || m_offset[2] != 0.0;
    if (shifted) glTranslated(m_offset[0], m_offset[1], m_offset[2]);
    // Parts of one mode in a row share its state. Blended parts and those drawn over all that is
    // there keep the order of their lines.
    int mode = 0;
    writer.SetOrderByDepth(true);
    for (const CEDeviceFrameLine& line : lines) {
        if (line.mode != mode) {
            // Close ends what was written under the old mode before its state goes away.
            writer.Close();
            EndMode(mode);
            BeginMode(line.mode);
            mode = line.mode;
            writer.SetOrderByDepth(mode == 0 || mode == 3);
        }
        writer.FrameColour(line.colour);
        WritePart(writer, m_parts[line.part - 1], texts[line.part - 1], charBase, pixels);
    }
    writer.Close();
    EndMode(mode);
    // The offset is undone by the opposite translation, not by a matrix push, so the caller's
    // matrix comes back without using the matrix stack.
    if (shifted) glTranslated(-m_offset[0], -m_offset[1], -m_offset[2]);
    // The specular colour of the last line serves the whole frame; those of the lines before it
    // are not used.
    writer.Finish(lines.back().specular, kShininess);
}

unsigned CEDevice::ListsGeneration() { return g_listsGeneration; }

bool CEDevice::BuildLists(CEDeviceTextLists& text) {
    DeleteLists();
    ++g_listsGeneration;
    // Set after DeleteLists, which clears it, and before anything can fail. After a failure the
    // group still counts as current, so ReadyToDraw does not try again at every draw; the picture
    // stays an outline until the lists are deleted or the group changes.
    m_listsGroup = CurrentGroup();
    if (!m_listsGroup || !m_loaded) return false;

    for (int i = 0; i < m_textureCount; ++i) {
        const Texture& t = m_textureImages[i];
        if (t.rgba.empty()) continue;
        glGenTextures(1, &m_textures[i]);
        glBindTexture(GL_TEXTURE_2D, m_textures[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        // This call also takes images whose sides are not powers of two and scales them to fit.
        gluBuild2DMipmaps(GL_TEXTURE_2D, 4, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);

    // Texts of single-byte characters become triangles of the frame's own; the others get their
    // lists first: no list can be made while another is compiled.
    static_assert(CEDeviceTextLists::kDetailLevels == kDetailLevels);
    const GLuint charBase = text.GetCharListBase();
    // Indexed by detail level, then part, then text.
    std::vector<PartTexts> texts[kDetailLevels];
    for (auto& level : texts) level.resize(m_partCount);
    m_largestTextHeight = 0.0;
    for (int i = 0; i < m_partCount; ++i) {
        for (LAB_TXT& t : m_parts[i].drawing.texts) {
            // A number from an earlier build belongs to a deleted list and must not be called
            // again.
            t.list = -1;
            // The entry is added before anything can skip the text, so that entry i stays with
            // text i of the drawing.
            for (auto& level : texts) level[i].emplace_back();
            if (t.text.empty()) continue;
            std::vector<std::array<double, 2>> triangles;
            // The finest level decides for all levels whether the text can be made of triangles.
            if (text.TextTriangles(t.text, triangles, kDetailEmPixels[0])) {
                texts[0][i].back() = std::move(triangles);
                for (int level = 1; level < kDetailLevels; ++level) {
                    std::vector<std::array<double, 2>> coarse;
                    text.TextTriangles(t.text, coarse, kDetailEmPixels[level]);
                    texts[level][i].back() = std::move(coarse);
                }
                m_largestTextHeight = std::max(m_largestTextHeight, std::fabs(double(t.height)));
                continue;
            }
            const unsigned list = text.BuildTextList(t.text);
            // The list number stays -1 then, and WriteText falls back to the character lists.
            if (list == 0) continue;
            t.list = static_cast<int>(list);
            m_textLists.push_back(list);
        }
    }
    for (int i = 0; i < m_partCount; ++i) {
        m_partLists[i] = glGenLists(1);
        if (m_partLists[i] == 0) {
            Log("no display list to be had; drawn as its outline");
            // Lists made so far keep their numbers, so the next DeleteLists can free them.
            return false;
        }
        glNewList(m_partLists[i], GL_COMPILE);
        CEDeviceListWriter writer(true);
        WritePart(writer, m_parts[i], texts[0][i], charBase, kUnbounded);
        writer.Finish();
        glEndList();
    }

    // A frame is one list of few primitives, and its pick shape another.
    for (int n = 0; n < m_frameCount; ++n) {
        if (!m_frames[n]) continue;  // no frame file: the frame draws nothing
        for (int level = 0; level < kDetailLevels; ++level)
            for (const bool lit : {true, false}) {
                unsigned& list = lit ? FrameList(level, n) : m_pickLists[level][n];
                list = glGenLists(1);
                // Unlike a part without a list, this does not fail the build: Draw and DrawForPick
                // skip a list number of 0.
                if (list == 0) continue;
                glNewList(list, GL_COMPILE);
                CEDeviceListWriter writer(lit, true);
                // The most pixels to the unit the level's circles are drawn at.
                const int circles = std::min(level, kCoarsestCircleLevel);
                // Pixels to the em divided by units to the em gives pixels to the unit: 40 pixels
                // for a text 2 units high make 20. Without texts made of triangles the height is 0
                // and the quotient infinite, which keeps all corners.
                const double pixels = level == 0 ? kUnbounded : kDetailEmPixels[circles] / m_largestTextHeight;
                WriteFrame(writer, n, texts[level], charBase, pixels);
                glEndList();
            }
    }
    // Set last, so that a build that stopped early never passes for a finished one.
    m_listsComplete = true;
    return true;
}

void CEDevice::DeleteLists() {
    ++g_listsGeneration;
    // With no context current, as may happen in the destructor, no GL call is made and the numbers
    // are only forgotten.
    if (ListsCurrent()) {
        for (int level = 0; level < kDetailLevels; ++level)
            for (unsigned* lists : {&FrameList(level, 0), m_pickLists[level]})
                for (int n = 0; n < kMaxFrames; ++n)
                    if (lists[n] != 0 && glIsList(lists[n])) glDeleteLists(lists[n], 1);
        for (unsigned& list : m_partLists)
            if (list != 0 && glIsList(list)) glDeleteLists(list, 1);
        for (unsigned& texture : m_textures)
            if (texture != 0 && glIsTexture(texture)) glDeleteTextures(1, &texture);
        for (unsigned list : m_textLists)
            if (glIsList(list)) glDeleteLists(list, 1);
    }
    // Lists of another context are not ours to delete there; they go with their own context.
    for (int level = 0; level < kDetailLevels; ++level) {
        std::fill_n(&FrameList(level, 0), kMaxFrames, 0u);
        std::fill_n(m_pickLists[level], kMaxFrames, 0u);
    }
    std::fill(std::begin(m_partLists), std::end(m_partLists), 0u);
    std::fill(std::begin(m_textures), std::end(m_textures), 0u);
    m_textLists.clear();
    m_listsGroup = nullptr;
    m_listsComplete = false;
}

bool CEDevice::ReadyToDraw() {
    // Moving back and forth between contexts that do not share lists compiles everything again at
    // each change, as a picture remembers one group only.
    if (m_loaded && !ListsCurrent() && CurrentGroup()) BuildLists(CEDeviceOutlineFont::ForCurrentContext());
    return m_loaded && m_listsComplete;
}

int CEDevice::DetailLevel() const {
    // Only texts made of triangles set the level; a picture without them is drawn at the finest
    // one.
    if (m_largestTextHeight <= 0.0) return 0;
    // Pixels a unit along the picture's x and y axes covers on the screen.
    const double pixels = kt::PixelsPerUnit(2);
    return CEDeviceTextLists::DetailLevel(m_largestTextHeight * pixels);
}

void CEDevice::Draw(int firstBox, int solidBoxLines, int secondBox) {
    if (ReadyToDraw()) {
        // The frame's list does not set these itself, so they must be plain before the call.
        PlainLines();
        if (const unsigned list = FrameList(DetailLevel(), m_currentFrame); list != 0) glCallList(list);
    } else {
        DrawOutline();
    }
    DrawBoxes(firstBox, solidBoxLines, secondBox);
}

// The box holds a result only when this returns true; a false return may leave it untouched or
// half filled.
bool CEDevice::DrawsDepthTestedWithin(bool withBoxes, double box[6]) const {
    if (!m_loaded || m_currentFrame >= static_cast<int>(m_frames.size()) || !m_frames[m_currentFrame]) return false;
    const std::vector<CEDeviceFrameLine>& lines = *m_frames[m_currentFrame];
    if (lines.empty()) return false;
    // Starts inside out, so that the first point added sets both ends.
    for (int k = 0; k < 3; ++k) box[k] = kUnbounded, box[3 + k] = -kUnbounded;
    const auto add = [box](double x, double y, double z, double r) {
        const double p[3] = {x, y, z};
        for (int k = 0; k < 3; ++k) {
            box[k] = std::min(box[k], p[k] - (k < 2 ? r : 0.0));
            box[3 + k] = std::max(box[3 + k], p[k] + (k < 2 ? r : 0.0));
        }
    };
    for (const CEDeviceFrameLine& line : lines) {
        // One blended part, or one without depth test, rules out the whole frame.
        if (line.mode == 1 || line.mode == 2) return false;
        if (line.part < 1 || line.part > m_partCount) continue;
        const Part& part = m_parts[line.part - 1];
        if (part.kind == PartKind::Empty) continue;
        add(part.min[0] + m_offset[0], part.min[1] + m_offset[1], part.min[2] + m_offset[2], 0.0);
        add(part.max[0] + m_offset[0], part.max[1] + m_offset[1], part.max[2] + m_offset[2], 0.0);
        // A text counts only by its anchor there: a glyph is at most its height wide and high.
        for (const LAB_TXT& t : part.drawing.texts)
            add(t.x + m_offset[0], t.y + m_offset[1], t.z + m_offset[2],
                std::fabs(double(t.height)) * (double(t.text.size()) + 1.0));
    }
    if (withBoxes) {
        const bool frameBox = m_useFrameExtents && m_currentFrame < static_cast<int>(m_frameMin.size());
        const double* lo = frameBox ? m_frameMin[m_currentFrame].data() : m_extent;
        const double* hi = frameBox ? m_frameMax[m_currentFrame].data() : m_extent + 3;
        add(lo[0], lo[1], lo[2], 0.1);
        add(hi[0], hi[1], hi[2], 0.1);
    }
    // If nothing was added the box is still inside out, and the answer is false.
    return box[0] <= box[3] && box[1] <= box[4] && box[2] <= box[5];
}

void CEDevice::DrawForPick(int firstBox) {
    if (ReadyToDraw()) {
        PlainLines();
        // Uses the same detail level as Draw, so the shape picked is the one seen.
        if (const unsigned list = m_pickLists[DetailLevel()][m_currentFrame]; list != 0) glCallList(list);
    } else {
        DrawOutline();
    }
    DrawBoxes(firstBox, 0, 0);
}

void CEDevice::DrawBoxes(int firstBox, int solidBoxLines, int secondBox) {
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
        // Width and stipple go back to plain after each box, so the second does not depend on the
        // first.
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
    // Without an extent for the current frame the box falls back to that of the whole picture.
    const bool frameBox = m_useFrameExtents && m_currentFrame < static_cast<int>(m_frameMin.size());
    for (int k = 0; k < 3; ++k) {
        // The margin also gives a flat drawing some depth: with all z at 0 the box runs from -0.1
        // to 0.1.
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
    // The four edges along z, which join the two rectangles above.
    for (const double x : {min[0], max[0]})
        for (const double y : {min[1], max[1]}) {
            glVertex3d(x, y, min[2]);
            glVertex3d(x, y, max[2]);
        }
    glEnd();
}
