#pragma once
// The drawing calls the lab's terminals, wires and elements make. The lab view implements them
// with fixed-function OpenGL; tests record them. Coordinates are lab units in the current frame.
#include <array>
#include <vector>

class CLabRenderer {
public:
    using Point2 = std::array<double, 2>;

    virtual ~CLabRenderer() = default;

    // Front ambient-and-diffuse material.
    virtual void SetMaterial(const float rgba[4]) = 0;
    // Pushes the current frame and translates it; PopFrame undoes the last push.
    virtual void PushTranslate(double x, double y, double z) = 0;
    virtual void PopFrame() = 0;
    // A filled polygon in the plane z = 0 of the current frame.
    virtual void FillPolygon(const std::vector<Point2>& points) = 0;
    // A closed outline in the plane z = 0 of the current frame.
    virtual void LineLoop(const std::vector<Point2>& points, float width) = 0;
};
