#pragma once
// One frame of the wiring lab in the current GL context, as the lab view draws it: the
// background gradient, the watermark, the active camera and the lab; and the GL_SELECT pick of
// what lies under a pixel. The lab view, its tests and the benchmark draw through these.
#include "lab/view/LabPickHits.h"
#include "lab/view/gl/LabDrawRecorder.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CEDeviceLabModel;
class CGLLabRenderer;
class CLabCamera;
class QOpenGLFramebufferObject;

// Top and bottom colours of the background (red, green, blue, 0 .. 1).
struct tag_LabBackground {
    float top[3] = {1.0f, 1.0f, 1.0f};
    float bottom[3] = {1.0f, 1.0f, 1.0f};
};

// The lab's frame kept as an image (colour, depth, and a stencil marking the items' pixels) of the
// items that stayed as they were, with the camera, background and pictures' lists it was drawn
// with. A frame whose kept items still draw the same copies the image and draws only the others
// over it; a frame whose camera moved by whole pixels across the view (a pan) shifts the image and
// draws it again only where the view opened up; one whose camera moved otherwise is drawn whole.
// Mesa's llvmpipe sets up every vertex of every draw on the calling thread, display lists or not:
// only pixels kept spare it that. A cache belongs to the context it was first used in.
class CLabFrameCache {
public:
    CLabFrameCache();
    ~CLabFrameCache();
    CLabFrameCache(const CLabFrameCache&) = delete;
    CLabFrameCache& operator=(const CLabFrameCache&) = delete;

    // How the last frame came about: drawn whole, from an image made, mended or shifted for it,
    // or from the image kept.
    enum class Made { Whole, NewImage, MendedImage, KeptImage, ShiftedImage };
    Made LastMade() const { return m_made; }
    // Items drawn over the image in the last frame.
    int LastItemsDrawn() const { return m_itemsDrawn; }
    // While off, frames are drawn straight from the lab as without a cache; an image kept stays
    // for when it is on again.
    void SetEnabled(bool on);

private:
    friend class CLabScene;
    using Item = CLabDrawRecorder::Item;
    void Render(CEDeviceLabModel& model, const CLabCamera& camera, const tag_LabBackground& background,
                const float clear[3], CGLLabRenderer& renderer);
    bool MakeImage(const std::vector<Item>& items, const std::vector<char>& kept, const CLabCamera& camera,
                   const tag_LabBackground& background, const float clear[3], CGLLabRenderer& renderer,
                   bool depthAtEnd);
    bool CopyImage(unsigned target, const CLabCamera& camera);
    // Draws again only where items left or joined the image, when that is a small part of it.
    bool MendImage(const std::vector<Item>& items, const std::vector<char>& kept, const CLabCamera& camera,
                   const tag_LabBackground& background, const float clear[3], CGLLabRenderer& renderer,
                   bool depthAtEnd, const std::vector<std::array<int, 4>>& alsoDirty = {});
    // Moves the image by whole pixels (x right, y up) for a camera that moved so, with the
    // background drawn again under what it holds; the places that opened up, where the watermark
    // was and where it stands, go into `dirty`.
    bool ShiftImage(int dx, int dy, const CLabCamera& camera, const tag_LabBackground& background,
                    std::vector<std::array<int, 4>>& dirty);
    void KeepItems(const std::vector<Item>& items, const std::vector<char>& kept, const CLabCamera& camera);

    bool m_enabled = true;
    // Frame buffer attachments tried for one whose depth copies into the view's.
    int m_attachment = 0;
    std::unique_ptr<QOpenGLFramebufferObject> m_image;
    // The image is shifted into this one, which then takes its place.
    std::unique_ptr<QOpenGLFramebufferObject> m_spare;
    std::string m_imageKey;
    // What the image depends on besides its camera's window, and that camera.
    std::string m_imageRest;
    std::array<double, 4> m_imageWindow{};
    std::vector<Item> m_kept;
    // The window rectangle each kept item may cover (x0, y0, x1, y1); x1 < x0 when none, and
    // all -1 when it cannot be told.
    std::vector<std::array<int, 4>> m_keptRects;
    std::string m_lastKey;
    std::string m_lastRest;
    std::array<double, 4> m_lastWindow{};
    std::vector<Item> m_last;
    Made m_made = Made::Whole;
    int m_itemsDrawn = 0;
};

class CLabScene {
public:
    // The pick box, pixels.
    static constexpr int kPickSize = 2;
    static constexpr int kPickPointerPixel = 1;
    // Where the watermark stands in the window (x, y, width, height, pixels from the lower left).
    static constexpr int kWatermarkViewport[4] = {5, 5, 65, 65};

    // The fixed state of the lab's context: depth test, normalised normals, flat shading, the dash
    // and checker stipples, one directional light, and the 256 character lists of the font.
    static void SetUpContext();
    // A colour 0x00BBGGRR as the three floats of the background.
    static void FromColorRef(unsigned colour, float rgb[3]);

    static void DrawBackground(const tag_LabBackground& background);
    // "KTCNC Exp" in the lower left corner, in the font's character lists.
    static void DrawWatermark();
    // The camera's viewport and matrices.
    static void ApplyCamera(const CLabCamera& camera);
    // Clears to the colour, draws background, watermark and the lab as the camera sees it.
    // With a cache, what stayed as it was comes from its image.
    static void RenderFrame(CEDeviceLabModel& model, const CLabCamera& camera, const tag_LabBackground& background,
                            const float clear[3], CGLLabRenderer& renderer, CLabFrameCache* cache = nullptr);
    // The clear, background, watermark, camera and a new frame of the renderer.
    static void BeginFrame(const CLabCamera& camera, const tag_LabBackground& background, const float clear[3],
                           CGLLabRenderer& renderer);
    // What the pick mask's items show in the pick box at the point (x from the left, y from the
    // top of the viewport, pixels); with `all` also every item in the box. The GL state, the
    // matrices and the frame buffer bound are as before.
    static tag_LabPickResult Pick(CEDeviceLabModel& model, const CLabCamera& camera, double x, double y, int mask,
                                  bool all, CGLLabRenderer& renderer);
};
