#pragma once
// The lab's drawing calls in the GL context current while it is used: fixed-function OpenGL; texts
// use the outline font of the context, a list per text. A renderer belongs to the context it was
// made in.
//
// The wires' tubes are many small shapes: they are collected with their colours and drawn together
// in one call when anything else is drawn or the frame changes (Flush), and a joint shared by two
// segments of a wire gets one cap. The lab is seen from above, so a cap is the upper half sphere.
//
// Picking draws the lab into a small frame buffer of its own: every named item in a colour of
// its own (the nearest hit is the colour left in the pick box), and, for the list of every hit,
// each item inside an occlusion query.
#include "lab/view/LabRenderer.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class QOpenGLFramebufferObject;

class CGLLabRenderer : public CLabRenderer {
public:
    // Quality of the round shapes: segments around a tube, and rings of a cap.
    static constexpr int kTubeSlices = 8;
    static constexpr int kCapRings = 2;
    // The list base the lab keeps between texts.
    static constexpr unsigned kViewListBase = 1000;

    CGLLabRenderer();
    ~CGLLabRenderer() override;
    CGLLabRenderer(const CGLLabRenderer&) = delete;
    CGLLabRenderer& operator=(const CGLLabRenderer&) = delete;

    // Draws the tubes collected so far (every other drawing call does it first).
    void Flush();

    // The pick passes: SetPickName gives each item its colour, or its query.
    enum class PickPass { None, Colour, Queries };
    void BeginPickPass(PickPass pass);
    // Ends the pass; the names given, in order (a query pass also fills `samples`).
    const std::vector<std::pair<int, int>>& EndPickPass();
    const std::vector<unsigned>& PickSamples() const { return m_samples; }
    // The colour of the n-th name (from 0) and back; 0 is no item.
    static unsigned PickColour(size_t index) { return static_cast<unsigned>(index + 1); }
    static long PickIndex(unsigned colour) { return static_cast<long>(colour) - 1; }
    // The frame buffer of the pick box (made at the first pick).
    QOpenGLFramebufferObject* PickTarget(int size);

    void SetMaterial(const float rgba[4]) override;
    void PushTranslate(double x, double y, double z) override;
    void PopFrame() override;
    void FillPolygon(const std::vector<Point2>& points) override;
    void LineLoop(const std::vector<Point2>& points, float width) override;
    void RotateZ(double degrees) override;
    void SetLineWidth(float width) override;
    void EnableStipple(int factor, unsigned short pattern) override;
    void DisableStipple() override;
    void SetColorBytes(signed char r, signed char g, signed char b) override;
    void LineStrip(const std::vector<Point3>& points) override;
    void LineLoop3D(const std::vector<Point3>& points) override;
    void SetNormal(double x, double y, double z) override;
    void TubeSegment(const Point3& a, const Point3& b, double radius) override;
    void Band(const Point3& a, const Point3& b, double halfWidth) override;
    void BandOutline(const Point3& a, const Point3& b, double halfWidth) override;
    void Disc(const Point3& centre, double radius, int segments) override;
    void Rotate(double degrees, double ax, double ay, double az) override;
    void Translate(double x, double y, double z) override;
    void Scale(double x, double y, double z) override;
    void DrawPicture(CElemPicture& picture, bool highlightBox, bool faultBox) override;
    void DrawText(const std::string& text) override;
    void SetDepthTest(bool on) override;
    void SetPickName(int kind, int id) override;

    // The lab's bitmap-free text: the 256 character lists of the outline font (code c is list
    // base + c), 0 when none could be made.
    static unsigned CharListBase();

private:
    // The batch of tubes: vertices (position, normal, colour) and triangles.
    struct Vertex {
        float position[3];
        float normal[3];
        float colour[4];
    };
    unsigned AddVertex(const double p[3], const double n[3]);
    void AddCap(const Point3& at, double radius);

    void EndQuery();

    std::vector<Vertex> m_vertices;
    std::vector<unsigned> m_triangles;
    float m_colour[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    bool m_haveLastEnd = false;
    Point3 m_lastEnd{};
    double m_lastRadius = 0.0;
    PickPass m_pass = PickPass::None;
    std::vector<std::pair<int, int>> m_names;
    std::vector<unsigned> m_queries;
    std::vector<unsigned> m_samples;
    bool m_queryOpen = false;
    std::unique_ptr<QOpenGLFramebufferObject> m_pickTarget;
    // A list per text, made once.
    std::unordered_map<std::string, unsigned> m_textLists;
};
