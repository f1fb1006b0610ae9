#pragma once
// The lab's drawing calls in the GL context current while it is used: fixed-function OpenGL; texts
// use the outline font of the context, a list per text. A renderer belongs to the context it was
// made in.
//
// The wires' tubes are many small shapes: they are collected with their colours and drawn together
// in one call when anything else is drawn or the frame changes (Flush), and a joint shared by two
// segments of a wire gets one cap. The lab is seen from above, so a cap is the upper half sphere.
// A tube only a few pixels wide on the screen is drawn with fewer sides, as long as its outline
// stays within half a pixel of the round; one about a pixel wide is drawn as the band its outline
// is, facing the window, ends squared. The shapes of a batch stay in buffers of the context:
// a batch of the same tubes at the same detail as the one drawn at its place in the last frame is
// drawn again from them.
//
// Small filled shapes (terminals) and texts seen small are collected too, in the coordinates of the
// frame's start, and drawn together at the next Flush: the renderer follows its own moves, turns
// and scales. Those drawn under the depth test and those drawn over all (labels) go into two
// batches, each shape with the window rectangle it may cover: a shape or a picture's image that
// meets one drawn earlier in the other batch draws both batches first, so pixels come out as drawn
// one by one. Material changes wait for the next drawing.
//
// In a frame it follows, the renderer leaves out of a kept batch the tubes wholly outside the view.
//
// Device pictures seen as they stand are drawn from images of themselves (CPictureImages).
//
// Picking draws the lab into a small frame buffer of its own: every named item in a colour of
// its own (the nearest hit is the colour left in the pick box), and, for the list of every hit,
// each item inside an occlusion query.
#include "lab/picture/EDeviceTextLists.h"
#include "lab/view/LabRenderer.h"
#include "lab/view/gl/PictureImages.h"

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class QOpenGLFramebufferObject;

class CGLLabRenderer : public CLabRenderer {
public:
    // Quality of the round shapes: segments around a tube, and rings of a cap, at their finest.
    static constexpr int kTubeSlices = 8;
    // The window's x and y axes in lab coordinates (column-major rows, orthonormal), then the unit
    // direction towards the viewer.
    using Facing = std::array<double, 9>;
    static constexpr int kCapRings = 2;
    // The list base the lab keeps between texts.
    static constexpr unsigned kViewListBase = 1000;

    CGLLabRenderer();
    ~CGLLabRenderer() override;
    CGLLabRenderer(const CGLLabRenderer&) = delete;
    CGLLabRenderer& operator=(const CGLLabRenderer&) = delete;

    // A new frame: the tube batches are counted from the first again.
    void BeginFrame();
    // Draws the tubes and shapes collected so far and sets the material last asked for (every
    // other drawing call does it first).
    void Flush();
    // The line width and dash state may have been changed behind the renderer's back (a new
    // frame, a pick, GL calls of others).
    void ForgetLineState();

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

    // While off, every picture is drawn from its lists (the images kept stay).
    void SetPictureImages(bool on) { m_imagesOn = on; }
    // While the view zooms, pictures may come from their images of a nearby scale, stretched; a
    // frame at a scale that stays draws them exactly (CPictureImages::SetStandIns).
    void SetPictureStandIns(bool on) { m_images.SetStandIns(on); }
    const CPictureImages& PictureImages() const { return m_images; }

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
    // A tube segment as asked for, and the sides it gets.
    struct Tube {
        Point3 a, b;
        double radius;
        float colour[4];
        bool startCap;
        int slices = 0;
        bool operator==(const Tube&) const = default;
    };
    // A batch drawn in the last frame, kept in buffers.
    struct CachedBatch {
        std::vector<Tube> tubes;
        // The facing its triangles were left out for (see WindowFacing), or none.
        bool culled = false;
        Facing facing{};
        unsigned buffers[2] = {0, 0};  // vertices, triangles
        int triangleCount = 0;
        // Where each tube's triangles end among them.
        std::vector<unsigned> ends;
    };
    // The renderer's own moves since the frame's start (column-major).
    struct Frame {
        double m[16];
    };
    // Shapes waiting to be drawn together, and the window rectangles (x0, y0, x1, y1) they cover.
    struct Batch {
        std::vector<Vertex> vertices;
        std::vector<unsigned> triangles;
        std::vector<std::array<float, 4>> rects;
        bool Meets(const std::array<float, 4>& rect) const;
        void Clear();
    };
    void MultiplyFrame(const double by[16]);
    void FlushTubes();
    void ApplyMaterial();
    bool CanBatch() const { return m_following && m_pass == PickPass::None; }
    // Collects a polygon (its fan) or a list of triangles of the current frame; false when the
    // frame squashes it flat.
    bool AddShape(const std::vector<Point2>& points, bool fan);
    // Draws both batches, the depth-tested first, leaving the GL state as it was.
    void DrawBatches();
    void MakeRoomFor(const std::array<float, 4>& rect);
    const std::vector<Point2>* TextTriangles(const std::string& text, int level);
    // The tubes' triangles; with a facing, without those the window shows from behind.
    void BuildTubes(const Facing* facing);
    void AddTube(const Tube& tube, const Facing* facing);
    // A tube seen about a pixel wide: the band of its outline, facing the window, at its top.
    void AddBand(const Tube& tube, const Facing& facing);
    unsigned AddVertex(const double p[3], const double n[3], const float colour[4]);
    void AddCap(const Point3& at, double radius, int slices, const float colour[4]);
    // With `runs`, the runs of triangles VisibleRuns left instead of the first `count`.
    void DrawTriangles(const void* vertices, const void* triangles, int count, bool cull, bool runs = false);
    // The runs of the batch's triangles (in its buffer) of the tubes that reach into the view, or
    // -1 when all may.
    int VisibleRuns(const CachedBatch& batch);

    void EndQuery();
    unsigned TextList(const std::string& text, int level);

    std::vector<Tube> m_tubes;
    std::vector<Vertex> m_vertices;
    std::vector<unsigned> m_triangles;
    std::vector<unsigned> m_tubeEnds;
    std::vector<int> m_runCounts;
    std::vector<const void*> m_runOffsets;
    std::vector<CachedBatch> m_cache;
    size_t m_batch = 0;
    Batch m_fills, m_overlay;
    // Frames are followed from BeginFrame until a pick pass or an unmatched PopFrame.
    bool m_following = false;
    double m_start[16] = {};
    // From the frame's start to the clip space, and the viewport.
    double m_toClip[16] = {};
    int m_viewport[4] = {};
    std::vector<Frame> m_frames;
    Frame m_frame{};
    bool m_materialPending = false;
    bool m_normalKnown = false;
    float m_normal[3] = {0.0f, 0.0f, 1.0f};
    float m_colour[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    bool m_haveLastEnd = false;
    // Line state as last set here, so that setting it again costs no draw.
    bool m_lineWidthKnown = false;
    float m_lineWidth = 1.0f;
    bool m_stippleOffKnown = false;
    bool m_depthTest = true;
    Point3 m_lastEnd{};
    double m_lastRadius = 0.0;
    PickPass m_pass = PickPass::None;
    std::vector<std::pair<int, int>> m_names;
    std::vector<unsigned> m_queries;
    std::vector<unsigned> m_samples;
    bool m_queryOpen = false;
    std::unique_ptr<QOpenGLFramebufferObject> m_pickTarget;
    CPictureImages m_images;
    bool m_imagesOn = true;
    // A list per text and detail level, made once.
    std::unordered_map<std::string, unsigned> m_textLists[CEDeviceTextLists::kDetailLevels];
    // The flattened triangles of a text by detail level (from 1), made once.
    std::unordered_map<std::string, std::vector<Point2>> m_textTriangles[CEDeviceTextLists::kDetailLevels];
};
