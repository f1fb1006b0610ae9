#pragma once
// Writes the primitives of a device picture into the display list being compiled with as few GL
// primitives and state changes as the drawing allows: a llvmpipe draw costs about as much as a few
// hundred vertices, and a material or line-state change ends one.
//
// Triangles and line segments join the open glBegin while nothing that shows changes between
// them; each primitive's colour goes with its vertices under the colour material instead of a
// material change. A change of line width or dash costs the pipeline far more than a primitive:
// lines of another width or dash than the one set wait and are drawn together (after wide lines
// it is the plain ones that wait), until something that may lie at their depth comes (where the
// order of drawing decides what shows) or the caller changes state; elsewhere the depth test gives
// the same picture in either order. Each such change, even to the state already set when the list
// is called, ends one of the list's draws: a list made for plain lines sets none until it needs
// another. The state a picture's drawing leaves (line width and stipple, the current normal, the
// front and back material) is the state drawing it primitive by primitive leaves. The pick shape
// is the same geometry without colours, normals and textures, to be drawn in the pick colour.
#include <GL/gl.h>

#include <array>
#include <vector>

class CEDeviceListWriter {
public:
    // Line kinds of the drawings: 0 plain, 1 dashed, 2 and 4 that many pixels wide.
    static constexpr GLushort kStipple = 0x0707;

    // With plainLines the list is called with plain lines set (one pixel, no dash), which it may
    // then leave unsaid; otherwise with lines of whatever state.
    CEDeviceListWriter(bool lit, bool plainLines = false);
    bool IsLit() const { return m_lit; }
    // Whether lines may wait: only where the depth test decides and nothing is blended (the
    // caller closes the open primitive before it changes that state).
    void SetOrderByDepth(bool on) { m_orderByDepth = on; }

    // The front material of what follows, as the drawing's own colour.
    void Colour(const float rgba[4]);
    // The frame line's material, front and back (what facet models are drawn in).
    void FrameColour(const float rgba[4]);
    // A normal the drawing sets; after a list call the normal is what that list left.
    void Normal(double x, double y, double z);

    // A triangle, with the texture coordinates of its corners when textured.
    void Triangle(const double a[3], const double b[3], const double c[3], const float (*texCoords)[2] = nullptr);
    // A convex polygon as its fan from the first corner, the way the pipeline fills one.
    void Polygon(const double (*corners)[3], int count);
    // A segment of a line of the kind; -1 for a segment of a circle's or an arc's outline, which
    // leaves the line state alone. Loops and strips are their segments.
    void Segment(const double a[3], const double b[3], int lineKind);
    // Ends the open primitive before a state change of the caller's own.
    void Close();
    // The caller calls a list of its own (texts with double-byte characters): the primitive is
    // closed, the colour given, and the normal it leaves is not known.
    void BeforeCall();
    void AfterCall();

    // Closes, leaves the line state as a line-by-line drawing would, turns the colour material off
    // and leaves the material as it would be; with a specular colour, that and the shininess too.
    void Finish(const float* specular = nullptr, float shininess = 0.0f);

private:
    using Colour4 = std::array<float, 4>;
    // A line state component: known, or whatever was current when the list was called.
    struct LineState {
        bool widthKnown = false, stippleKnown = false;
        float width = 1.0f;
        bool stipple = false;
    };
    // A line put off, with the colour and normal it was given.
    struct DeferredLine {
        std::array<double, 3> a, b;
        LineState state;
        Colour4 colour;
        bool colourWanted;
        std::array<double, 3> normal;
        bool normalWanted;
    };
    // Depths closer than this may fall on one depth-buffer step (the lab's depth range is wide),
    // where the order of drawing decides what shows.
    static constexpr double kSameDepth = 0.03;
    void Open(GLenum primitive, const LineState& lines);
    void EndPrimitive();
    // Draws the lines put off first when the primitive with these corners could meet them.
    void Reached(const double* const* points, int count);
    void EmitDeferred();
    void Vertex(const double p[3], const float* texCoord);
    void SetLineState(const LineState& wanted);
    // Whether lines of this state draw with the state set now.
    bool IsSet(const LineState& lines) const;

    bool m_lit;
    GLenum m_open = 0;
    bool m_colourMaterial = false;
    // What GL has, and what the drawing asks for at the next vertex.
    LineState m_glLines;
    bool m_anyLine = false;
    bool m_normalKnown = false;
    std::array<double, 3> m_normal{};
    std::array<double, 3> m_wantedNormal{};
    bool m_normalWanted = false;
    bool m_colourKnown = false;
    Colour4 m_colour{};
    Colour4 m_wantedColour{};
    bool m_colourWanted = false;
    // The material the line-by-line drawing would leave.
    bool m_frontSet = false, m_backSet = false;
    Colour4 m_front{}, m_back{};
    bool m_orderByDepth = false;
    std::vector<DeferredLine> m_deferred;
    double m_deferredLow = 0.0, m_deferredHigh = 0.0;
};
