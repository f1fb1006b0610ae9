#pragma once
// The lab's drawing calls in the GL context current while it is used: fixed-function OpenGL with
// GLU. Tubes and spheres are display lists of unit size made once per renderer; texts use the
// outline font of the context. A renderer belongs to the context it was made in.
//
// For picking with GL_SELECT the renderer keeps the two names (kind, id) on the name stack that
// the caller pushed before the pick drawing.
#include "lab/view/LabRenderer.h"

#include <string>
#include <unordered_map>

class CGLLabRenderer : public CLabRenderer {
public:
    // Quality of the round shapes: segments around a tube, and rings of a sphere.
    static constexpr int kTubeSlices = 10;
    static constexpr int kSphereStacks = 6;
    // The list base the lab keeps between texts.
    static constexpr unsigned kViewListBase = 1000;

    CGLLabRenderer();
    ~CGLLabRenderer() override;
    CGLLabRenderer(const CGLLabRenderer&) = delete;
    CGLLabRenderer& operator=(const CGLLabRenderer&) = delete;

    // Picking: SetPickName replaces the two names on the name stack.
    void SetPicking(bool picking) { m_picking = picking; }
    bool IsPicking() const { return m_picking; }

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
    void Sphere(const Point3& at, double radius);

    unsigned m_tubeList = 0;
    unsigned m_sphereList = 0;
    bool m_picking = false;
    // Lists of texts with double-byte characters, made once per text.
    std::unordered_map<std::string, unsigned> m_textLists;
};
