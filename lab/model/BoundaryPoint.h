#pragma once
// One point of a device outline on the lab floor.
class CBoundaryPoint {
public:
    CBoundaryPoint(double px, double py) : x(px), y(py) {}
    virtual ~CBoundaryPoint() = default;

    double x;
    double y;
};
