#pragma once
// The drawing calls of one frame of the lab, kept item by item as bytes: two items that drew the
// same bytes draw the same pixels, and a kept item can be drawn again through any renderer.
#include "lab/view/LabRenderer.h"

#include <string>
#include <utility>
#include <vector>

class CLabDrawRecorder : public CLabRenderer {
public:
    struct Item {
        const void* object = nullptr;
        int pass = 0;
        // Whether the depth test was on where the item begins.
        bool depthTest = true;
        std::string calls;
    };

    const std::vector<Item>& Items() const { return m_items; }
    std::vector<Item> TakeItems() { return std::move(m_items); }
    // Whether the depth test is on after the last item.
    bool DepthTestAtEnd() const { return m_depthTest; }

    // Draws an item's calls through the renderer; a picture shows the frame it showed when it
    // was recorded and keeps the frame it has now. Whether the depth test is on after them.
    static bool Replay(const Item& item, CLabRenderer& to);

    void BeginItem(const void* item, int pass) override;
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

private:
    std::string& Calls();
    template <class T>
    void Put(const T& value);
    void PutText(const std::string& text);

    std::vector<Item> m_items;
    bool m_depthTest = true;
};
