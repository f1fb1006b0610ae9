#pragma once
// Where the welcome page puts its buttons, in integer screen coordinates of the page's window
// rectangle (left, top, right, bottom). Divisions truncate toward zero as the layout is defined.
#include <vector>

struct WelcomePoint {
    int x = 0;
    int y = 0;
};

struct WelcomeRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// Top-left corners of n item buttons of height h (the last one's), in a column at a fifth of the
// width, evenly spread below the banner.
std::vector<WelcomePoint> ItemButtonPositions(const WelcomeRect& page, int n, int h);
// The last item (the exit item) in the bottom-right corner strip, for a button of that size.
WelcomePoint ExitButtonPosition(const WelcomeRect& page, int width, int height);

// The column of count sub-item buttons: sub-item m (0-based) at (x, y0 + m * step), each 160 x 40;
// the step shrinks when the column would reach the bottom strip.
struct SubItemColumn {
    int x = 0;
    int y0 = 0;
    int step = 0;
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 40;
    WelcomePoint At(int m) const { return {x, y0 + m * step}; }
};
SubItemColumn SubItemButtonColumn(const WelcomeRect& page, int count);
