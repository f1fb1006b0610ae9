#pragma once
// Device pictures kept as images of colour and depth, made at the scale they are seen at. Mesa's
// llvmpipe sets up every triangle of a display list on the calling thread; an image is one quad.
// A picture is drawn into its image through the same matrices as on the screen, only shifted by
// whole pixels, so the image holds the very pixels and depths the picture would leave there; it
// is drawn back by a shader that writes each pixel's depth under the depth test and leaves out
// the pixels the picture did not touch. An image stays valid while the picture, its frame, its
// boxes and its place within a pixel stay the same: a pan by whole pixels or a redraw where
// nothing moved draw no picture again; images are made from the second frame at a scale on (not
// while the view zooms). Pictures with blended parts or parts drawn over all that
// is there, and pictures not wholly in view, are drawn as they are. Images belong to the context
// current when they were made.
#include <array>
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
    // (the caller draws it as it is).
    bool Draw(CEDevice& device, bool highlightBox, bool faultBox);
    // Images made since this was made (for tests).
    int ImagesMade() const { return m_made; }

private:
    struct Image {
        unsigned colour = 0, depth = 0;
        int x = 0, y = 0, width = 0, height = 0;  // from the whole pixel of the picture's origin
        long lastUsed = 0;
        // What device.Draw leaves behind.
        float normal[3], colourNow[4], front[4], back[4], specular[4], shininess;
    };
    bool Make(CEDevice& device, bool highlightBox, bool faultBox, Image& image, const int viewport[4], int x0, int y0);
    bool Program();
    void Forget(Image& image);

    std::unordered_map<std::string, Image> m_images;
    long m_frame = 0;
    // The window scale of the frame's start, and whether it is that of the frame before.
    std::array<float, 6> m_scale{};
    bool m_scaleSettled = false;
    size_t m_bytes = 0;
    unsigned m_framebuffer = 0;
    unsigned m_program = 0;
    bool m_programFailed = false;
    int m_originUniform = -1;
    int m_made = 0;
};
