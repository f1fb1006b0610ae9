#include "app/welcome/WelcomeLayout.h"

#include <algorithm>

std::vector<WelcomePoint> ItemButtonPositions(const WelcomeRect& page, int n, int h) {
    std::vector<WelcomePoint> points;
    if (n <= 0) return points;
    const int H = page.Height(), W = page.Width();
    const int gap = (2 * H - 2 * h * (n - 1) - 380) / (2 * n - 1);
    const int y0 = (3 * gap) / 4 + 98;
    const int x0 = int(0.2 * W);
    for (int i = 0; i < n; ++i) points.push_back({page.left + x0, page.top + y0 + i * (h + gap)});
    return points;
}

WelcomePoint ExitButtonPosition(const WelcomeRect& page, int width, int height) {
    const double b = page.bottom;
    return {page.right - width - 5, int(0.9 * b + 0.5 * (0.1 * b - height))};
}

SubItemColumn SubItemButtonColumn(const WelcomeRect& page, int count) {
    const int H = page.Height(), W = page.Width();
    SubItemColumn column;
    column.step = int(0.08 * H) + int(0.9 * H * 0.02);
    column.x = page.left + int(0.5 * W);
    column.y0 = page.top + int(0.2 * H);
    // Past eight or so buttons the plain step runs the column off the screen: close it up to end
    // above the bottom strip, without letting the buttons overlap.
    if (count > 1) {
        const int room = page.top + int(0.9 * H) - SubItemColumn::kHeight - column.y0;
        const int fitting = std::max(room / (count - 1), SubItemColumn::kHeight);
        column.step = std::min(column.step, fitting);
    }
    return column;
}
