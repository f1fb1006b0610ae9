/*
 * Keeps what GL has been told beside what the drawing asks for, and makes a state call where the
 * two differ. A triangle or segment passes through Reached, which first draws waiting lines it
 * could meet, then Open, which keeps or replaces the open glBegin, then Vertex, which sends a
 * pending colour or normal. A segment that has to wait is stored instead and goes through Open and
 * Vertex later, from EmitDeferred. BeforeCall and AfterCall go around a foreign list, and Finish
 * comes last, since it draws what still waits and settles the final state.
 */
#include "lab/picture/EDeviceListWriter.h"

#include <algorithm>

CEDeviceListWriter::CEDeviceListWriter(bool lit, bool plainLines) : m_lit(lit) {
    // The default LineState is width 1 without a dash, so marking it as known is enough to say
    // that plain lines are set.
    m_glLines.stippleKnown = m_glLines.widthKnown = plainLines;
}

void CEDeviceListWriter::Colour(const float rgba[4]) {
    m_wantedColour = {rgba[0], rgba[1], rgba[2], rgba[3]};
    m_colourWanted = true;
    // Remembered apart from the wanted colour because Finish has to leave it as the front
    // material, even if no vertex followed.
    m_front = m_wantedColour;
    m_frontSet = true;
}

void CEDeviceListWriter::FrameColour(const float rgba[4]) {
    Colour(rgba);
    // Later calls of Colour change the front alone, so the back keeps the frame line's colour.
    m_back = m_wantedColour;
    m_backSet = true;
}

void CEDeviceListWriter::Normal(double x, double y, double z) {
    m_wantedNormal = {x, y, z};
    m_normalWanted = true;
}

void CEDeviceListWriter::SetLineState(const LineState& wanted) {
    // A component the caller leaves unknown is not touched. One that GL's side does not know is
    // set even if it might already be right.
    if (wanted.stippleKnown && (!m_glLines.stippleKnown || m_glLines.stipple != wanted.stipple)) {
        if (wanted.stipple) {
            glEnable(GL_LINE_STIPPLE);
            glLineStipple(1, kStipple);
        } else {
            glDisable(GL_LINE_STIPPLE);
        }
        m_glLines.stippleKnown = true;
        m_glLines.stipple = wanted.stipple;
    }
    if (wanted.widthKnown && (!m_glLines.widthKnown || m_glLines.width != wanted.width)) {
        glLineWidth(wanted.width);
        m_glLines.widthKnown = true;
        m_glLines.width = wanted.width;
    }
}

bool CEDeviceListWriter::IsSet(const LineState& lines) const {
    // A state not yet known is taken as plain lines, what a drawing is called with.
    if (!m_glLines.stippleKnown || !m_glLines.widthKnown) return !lines.stipple && lines.width == 1.0f;
    return m_glLines.stipple == lines.stipple && m_glLines.width == lines.width;
}

void CEDeviceListWriter::Open(GLenum primitive, const LineState& lines) {
    const bool sameLines = lines.stippleKnown == m_glLines.stippleKnown && lines.widthKnown == m_glLines.widthKnown &&
                           lines.stipple == m_glLines.stipple && lines.width == m_glLines.width;
    // Triangles don't depend on the line state, so they join an open run whatever it is; lines
    // join only when width, dash and what is known of them agree.
    if (m_open == primitive && (primitive != GL_LINES || sameLines)) return;
    // Must come before the state changes below, which GL does not allow between glBegin and glEnd.
    EndPrimitive();
    if (primitive == GL_LINES) SetLineState(lines);
    if (m_lit && m_colourWanted && !m_colourMaterial) {
        // The faces and the material are chosen before enabling, because enabling copies the
        // current colour into whatever is selected at that moment.
        glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
        m_colourMaterial = true;
    }
    glBegin(primitive);
    m_open = primitive;
}

void CEDeviceListWriter::EndPrimitive() {
    if (m_open != 0) glEnd();
    m_open = 0;
}

void CEDeviceListWriter::Close() {
    // Goes first because drawing the waiting lines may itself open a primitive, which then has to
    // be ended.
    EmitDeferred();
    EndPrimitive();
}

void CEDeviceListWriter::Reached(const double* const* points, int count) {
    if (m_deferred.empty()) return;
    double low = points[0][2], high = low;
    for (int i = 1; i < count; ++i) low = std::min(low, points[i][2]), high = std::max(high, points[i][2]);
    // Compares z alone, with a margin on both sides. With lines waiting at depth 1.0, a triangle
    // at 1.02 draws them first (1.02 - 0.03 = 0.99), while one at 1.05 lets them wait (1.02).
    if (high + kSameDepth >= m_deferredLow && low - kSameDepth <= m_deferredHigh) EmitDeferred();
}

void CEDeviceListWriter::EmitDeferred() {
    if (m_deferred.empty()) return;
    // Each waiting line brings its own colour and normal, so the current wishes are set aside and
    // put back afterwards. Otherwise the primitive that caused the flush would take those of the
    // last line.
    const Colour4 colour = m_wantedColour;
    const bool colourWanted = m_colourWanted;
    const std::array<double, 3> normal = m_wantedNormal;
    const bool normalWanted = m_normalWanted;
    for (const DeferredLine& line : m_deferred) {
        m_wantedColour = line.colour;
        m_colourWanted = line.colourWanted;
        m_wantedNormal = line.normal;
        m_normalWanted = line.normalWanted;
        Open(GL_LINES, line.state);
        Vertex(line.a.data(), nullptr);
        Vertex(line.b.data(), nullptr);
    }
    m_deferred.clear();
    m_wantedColour = colour;
    m_colourWanted = colourWanted;
    m_wantedNormal = normal;
    m_normalWanted = normalWanted;
}

void CEDeviceListWriter::Vertex(const double p[3], const float* texCoord) {
    if (m_lit) {
        // The colour goes out with the first vertex that needs it; a colour replaced before any
        // vertex costs no GL call.
        if (m_colourWanted && (!m_colourKnown || m_colour != m_wantedColour)) {
            glColor4fv(m_wantedColour.data());
            m_colour = m_wantedColour;
            m_colourKnown = true;
        }
        if (m_normalWanted && (!m_normalKnown || m_normal != m_wantedNormal)) {
            glNormal3dv(m_wantedNormal.data());
            m_normal = m_wantedNormal;
            m_normalKnown = true;
        }
        if (texCoord) glTexCoord2fv(texCoord);
    }
    glVertex3dv(p);
}

void CEDeviceListWriter::Triangle(const double a[3], const double b[3], const double c[3],
                                  const float (*texCoords)[2]) {
    const double* corners[3] = {a, b, c};
    Reached(corners, 3);
    Open(GL_TRIANGLES, m_glLines);
    Vertex(a, texCoords ? texCoords[0] : nullptr);
    Vertex(b, texCoords ? texCoords[1] : nullptr);
    Vertex(c, texCoords ? texCoords[2] : nullptr);
}

void CEDeviceListWriter::Polygon(const double (*corners)[3], int count) {
    // Five corners give the triangles 0-1-2, 0-2-3 and 0-3-4; fewer than three corners give none.
    for (int i = 1; i + 1 < count; ++i) Triangle(corners[0], corners[i], corners[i + 1]);
}

void CEDeviceListWriter::Segment(const double a[3], const double b[3], int lineKind) {
    // Each drawn line sets what its kind needs and leaves plain lines behind; outlines of
    // circles and arcs take the state as it is.
    LineState wanted;
    // Once a line of a drawing has come, the starting point is plain lines. Before that it is
    // whatever is set, so the first line changes only what its kind asks for.
    if (m_anyLine) {
        wanted.stippleKnown = wanted.widthKnown = true;
    } else {
        wanted = m_glLines;
    }
    if (lineKind == 1) {
        wanted.stippleKnown = true;
        wanted.stipple = true;
    } else if (lineKind == 2 || lineKind == 4) {
        wanted.widthKnown = true;
        wanted.width = static_cast<float>(lineKind);
    }
    // A line of another state than the one set waits with the others (keeping their order) until
    // something at its depth comes; one of the state set is drawn at once, after the waiting lines
    // at its depth.
    const double* ends[2] = {a, b};
    // Waiting needs a line state that can be compared, so it starts after the first drawn line or
    // when the list began with plain lines.
    const bool wait = m_orderByDepth && (m_anyLine || (m_glLines.stippleKnown && m_glLines.widthKnown));
    // A line about to wait skips this, since it joins the waiting lines in order and would
    // otherwise flush them.
    if (!wait || IsSet(wanted)) Reached(ends, 2);
    if (wait && !IsSet(wanted)) {
        // The first waiting line starts the depth range afresh; the old limits belong to lines
        // already drawn.
        if (m_deferred.empty()) m_deferredLow = m_deferredHigh = a[2];
        m_deferredLow = std::min({m_deferredLow, a[2], b[2]});
        m_deferredHigh = std::max({m_deferredHigh, a[2], b[2]});
        m_deferred.push_back({{a[0], a[1], a[2]}, {b[0], b[1], b[2]}, wanted, m_wantedColour, m_colourWanted,
                              m_wantedNormal, m_normalWanted});
        if (lineKind >= 0) m_anyLine = true;
        return;
    }
    Open(GL_LINES, wanted);
    Vertex(a, nullptr);
    Vertex(b, nullptr);
    if (lineKind >= 0) m_anyLine = true;
}

void CEDeviceListWriter::BeforeCall() {
    // Draws the waiting lines before the foreign list and ends the primitive, so the state calls
    // below are allowed.
    Close();
    if (m_lit && m_colourWanted) {
        if (!m_colourMaterial) {
            glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
            glEnable(GL_COLOR_MATERIAL);
            m_colourMaterial = true;
        }
        if (!m_colourKnown || m_colour != m_wantedColour) {
            glColor4fv(m_wantedColour.data());
            m_colour = m_wantedColour;
            m_colourKnown = true;
        }
    }
}

void CEDeviceListWriter::AfterCall() {
    // The next vertex goes out with whatever normal the called list left, until Normal is called
    // again.
    m_normalKnown = false;
    m_normalWanted = false;
}

void CEDeviceListWriter::Finish(const float* specular, float shininess) {
    Close();
    if (m_anyLine) {
        LineState plain;
        plain.stippleKnown = plain.widthKnown = true;
        SetLineState(plain);
    }
    if (!m_lit) return;
    // A normal given after the last vertex has not been sent yet, but must still be the one left
    // behind.
    if (m_normalWanted && (!m_normalKnown || m_normal != m_wantedNormal)) glNormal3dv(m_wantedNormal.data());
    // Has to precede the material calls: while it is on, the front ambient and diffuse follow the
    // current colour and glMaterial cannot change them.
    if (m_colourMaterial) glDisable(GL_COLOR_MATERIAL);
    if (m_backSet) glMaterialfv(GL_BACK, GL_AMBIENT_AND_DIFFUSE, m_back.data());
    if (m_frontSet) glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, m_front.data());
    if (specular) {
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess);
    }
}
