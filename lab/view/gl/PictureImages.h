#pragma once
// Device pictures kept as images of colour and depth, made at the scale they are seen at. Mesa's
// llvmpipe sets up every triangle of a display list on the calling thread; an image is one quad.
// A picture is drawn into its image through the same matrices as on the screen, only shifted by
// whole pixels, so the image holds the very pixels and depths the picture would leave there; it
// is drawn back by a shader that writes each pixel's depth under the depth test and leaves out
// the pixels the picture did not touch. An image stays valid while the picture, its frame, its
// boxes and its place within a pixel stay the same: a pan by whole pixels or a redraw where
// nothing moved draw no picture again; images are made from the second frame at a scale on.
// While the view zooms, a picture may be drawn from its image at a scale near this one, stretched
// (a stand-in, when allowed): the frame after the zoom, at a settled scale, draws it exactly again.
// Without stand-ins, pictures are drawn as they are while the view zooms. Pictures with blended
// parts or parts drawn over all that is there, and pictures partly in view, are drawn as they are
// (or from a stand-in); pictures wholly out of view are not drawn. Images belong to the context
// current when they were made.
#include <array>
#include <functional>
#include <string>
#include <unordered_map>

class CEDevice;

class CPictureImages {
public:
    CPictureImages() = default;
    ~CPictureImages();
    CPictureImages(const CPictureImages&) = delete;
    CPictureImages& operator=(const CPictureImages&) = delete;

    // A new frame: images not used for a few frames go.
    void BeginFrame();
    // Draws the device's current frame and the boxes asked for, as device.Draw would leave the
    // pixels, depths and the material, normal and line state; false when it was not drawn
    // (the caller draws it as it is). `beforeDrawing` is given the window rectangle (x0, y0, x1,
    // y1) the image covers right before it is drawn; `covers`, when given, gets the rectangle the
    // picture covers drawn as it is, or x1 < x0 when that cannot be told (it draws more than
    // depth-tested shapes, or in other matrices).
    using BeforeDrawing = std::function<void(const std::array<float, 4>&)>;
    bool Draw(CEDevice& device, bool highlightBox, bool faultBox, const BeforeDrawing& beforeDrawing = {},
              std::array<float, 4>* covers = nullptr);
    // The device was just drawn as it is: what it left is kept, so that it need not be drawn
    // while it is out of view.
    void Drawn(CEDevice& device, bool highlightBox, bool faultBox);
    // Whether a frame at a new scale may draw pictures from images of a nearby scale, stretched.
    // Its user draws a frame again once the scale stays (StandInsDrawn tells that one was drawn).
    void SetStandIns(bool on) { m_standInsOn = on; }
    // Images made, pictures out of view left out, and stand-ins drawn, since this was made.
    int ImagesMade() const { return m_made; }
    int PicturesLeftOut() const { return m_leftOut; }
    long StandInsDrawn() const { return m_standIns; }

private:
    // What device.Draw leaves behind, wherever the picture stands.
    struct Leftover {
        float normal[3], colour[4], front[4], back[4], specular[4], shininess;
    };
    struct Image {
        unsigned colour = 0, depth = 0;
        int x = 0, y = 0, width = 0, height = 0;  // from the whole pixel of the picture's origin
        long lastUsed = 0;
        Leftover left;
        // The window scale it was made at (x and y rows of the matrix, window units), the depth
        // row, and the origin's place within its pixel.
        float linear[6] = {};
        float depthRow[4] = {};
        float part[2] = {};
    };
    // The matrices of a picture drawn now, in window units.
    struct Placement {
        double c[16];
        double sx, sy, tx, ty;
    };
    bool DrawStandIn(const std::string& state, const Placement& at, const int viewport[4],
                     const BeforeDrawing& beforeDrawing);
    static void Describe(Image& image, const Placement& at, double partX, double partY);
    bool Make(CEDevice& device, bool highlightBox, bool faultBox, Image& image, const int viewport[4], int x0, int y0);
    bool Program();
    bool StandInProgram();
    void Forget(Image& image);
    static std::string StateKey(CEDevice& device, bool highlightBox, bool faultBox);
    static void Capture(Leftover& left);
    static void Restore(const Leftover& left);

    std::unordered_map<std::string, Image> m_images;
    // By picture, frame and boxes: what a picture out of view, not drawn, would have left.
    std::unordered_map<std::string, Leftover> m_leftovers;
    // By picture, frame and boxes: the key of its image made last, the stand-in's source.
    std::unordered_map<std::string, std::string> m_latest;
    long m_frame = 0;
    // The window scale of the frame's start, and whether it is that of the frame before.
    std::array<float, 6> m_scale{};
    bool m_scaleSettled = false;
    // Whether it differs from that of the frame before by more than rounding (the view zooms).
    bool m_scaleChanged = false;
    size_t m_bytes = 0;
    unsigned m_framebuffer = 0;
    unsigned m_program = 0;
    bool m_programFailed = false;
    int m_originUniform = -1;
    bool m_standInsOn = false;
    unsigned m_standInProgram = 0;
    bool m_standInProgramFailed = false;
    int m_standInUniforms[4] = {-1, -1, -1, -1};  // origin, scale, offset, size
    int m_made = 0;
    int m_leftOut = 0;
    long m_standIns = 0;
};
