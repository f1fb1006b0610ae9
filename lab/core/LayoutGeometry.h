#pragma once
// Points and rectangles of the lab plane: x to the right, y upwards, the plate at height 0. A
// rectangle is (x0, y0, x1, y1) with x0 <= x1 and y0 <= y1.
struct ThreeDPt1 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct LayoutRect {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
};
