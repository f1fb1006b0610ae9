#pragma once
// One frame of the wiring lab in the current GL context, as the lab view draws it: the
// background gradient, the watermark, the active camera and the lab; and the GL_SELECT pick of
// what lies under a pixel. The lab view, its tests and the benchmark draw through these.
#include "lab/view/LabPickHits.h"

class CEDeviceLabModel;
class CGLLabRenderer;
class CLabCamera;

// Top and bottom colours of the background (red, green, blue, 0 .. 1).
struct tag_LabBackground {
    float top[3] = {1.0f, 1.0f, 1.0f};
    float bottom[3] = {1.0f, 1.0f, 1.0f};
};

class CLabScene {
public:
    // The pick box, pixels.
    static constexpr int kPickSize = 2;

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
    static void RenderFrame(CEDeviceLabModel& model, const CLabCamera& camera, const tag_LabBackground& background,
                            const float clear[3], CGLLabRenderer& renderer);
    // What the pick mask's items show in the pick box at the point (x from the left, y from the
    // top of the viewport, pixels); with `all` also every item in the box. The GL state, the
    // matrices and the frame buffer bound are as before.
    static tag_LabPickResult Pick(CEDeviceLabModel& model, const CLabCamera& camera, double x, double y, int mask,
                                  bool all, CGLLabRenderer& renderer);
};
