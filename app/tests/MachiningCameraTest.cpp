// The machining view's camera (zoom limits, the wheel, zoom at the cursor, pan, the fits) and the
// colours of the tool path.
#include "app/documents/MachiningCamera.h"
#include "app/documents/ToolPathColour.h"
#include "machining/document/MachiningDocument.h"

#include <gtest/gtest.h>

namespace {

using Vec3 = CMachiningCamera::Vec3;

// The scene point under pixel (px, py) of a w x h view (on the plane through the centre).
Vec3 Under(const CMachiningCamera& c, double px, double py, int w, int h) {
    Vec3 right, up, back;
    c.Axes(right, up, back);
    const double s = c.Height() / h, ox = (px - w / 2.0) * s, oy = (h / 2.0 - py) * s;
    Vec3 p;
    for (size_t a = 0; a < 3; ++a) p[a] = c.Centre()[a] + ox * right[a] + oy * up[a];
    return p;
}

CMachiningCamera Fitted(double height) {
    CMachiningCamera c;
    c.SetFront();
    c.Fit({-height / 2, -height / 2, -10}, {height / 2, height / 2, 10}, 1.0, 100, 100);
    return c;
}

}  // namespace

TEST(MachiningCamera, ZoomStopsAtFiftyUnitsAndElevenTimesTheMachineFit) {
    struct Case {
        double start, factor;
        bool zoomed;
        double height;
    } cases[] = {
        {100, 0.5, true, 50},      // exactly the limit
        {60, 0.5, false, 60},      // would pass 50: refused, unchanged
        {1000, 10.0, true, 10000}, // within 11 times the fit
        {1000, 12.0, false, 1000}, // past it
        {1000, 1.0, false, 1000},  // no change
        {1000, -2.0, false, 1000}, // nonsense
    };
    for (const Case& k : cases) {
        CMachiningCamera c = Fitted(k.start);
        EXPECT_EQ(c.Zoom(k.factor), k.zoomed) << k.start << " x " << k.factor;
        EXPECT_DOUBLE_EQ(c.Height(), k.height) << k.start << " x " << k.factor;
    }
    // A fit to the workpiece or the path does not narrow how far one may zoom out.
    CMachiningCamera c = Fitted(1000);
    c.Fit({-50, -50, -50}, {50, 50, 50}, 1.2, 100, 100, false);
    EXPECT_DOUBLE_EQ(c.Height(), 120);
    EXPECT_DOUBLE_EQ(c.FitHeight(), 1000);
    EXPECT_TRUE(c.Zoom(80));
}

TEST(MachiningCamera, OneWheelNotchChangesTheHeightByATenth) {
    CMachiningCamera c = Fitted(100);
    ASSERT_TRUE(c.ZoomAt(CMachiningCamera::WheelFactor(-120), 50, 50, 100, 100));
    EXPECT_NEAR(c.Height(), 100 / 0.9, 1e-9);
    ASSERT_TRUE(c.ZoomAt(CMachiningCamera::WheelFactor(120), 50, 50, 100, 100));
    EXPECT_NEAR(c.Height(), 100, 1e-9);
}

TEST(MachiningCamera, ZoomAtAPointKeepsThatPointUnderTheCursor) {
    CMachiningCamera c = Fitted(1000);
    c.Rotate(-30, 25);
    const Vec3 before = Under(c, 700, 150, 800, 600);
    ASSERT_TRUE(c.ZoomAt(0.5, 700, 150, 800, 600));
    const Vec3 after = Under(c, 700, 150, 800, 600);
    for (size_t a = 0; a < 3; ++a) EXPECT_NEAR(after[a], before[a], 1e-9);
}

TEST(MachiningCamera, PanMovesTheSceneWithTheMouse) {
    CMachiningCamera c = Fitted(1000);
    const Vec3 grabbed = Under(c, 100, 100, 500, 500);
    c.Pan(50, -20, 500);
    const Vec3 now = Under(c, 150, 80, 500, 500);
    for (size_t a = 0; a < 3; ++a) EXPECT_NEAR(now[a], grabbed[a], 1e-9);
}

TEST(MachiningCamera, FitsCentreTheBoxWithItsMargin) {
    CMachiningCamera c;
    c.SetTop();
    // Top view of a box 2000 across (x) and 800 deep (z) in a 4:3 view: the width decides.
    c.Fit({-1000, -200, -400}, {1000, 350, 400}, 1.2, 400, 300);
    EXPECT_NEAR(c.Height(), 2000 / (4.0 / 3.0) * 1.2, 1e-9);
    EXPECT_NEAR(c.Centre()[1], 75, 1e-9);
    c.SetFront();
    c.Fit({0, 0, 0}, {100, 400, 10}, 1.1, 400, 300);
    EXPECT_NEAR(c.Height(), 440, 1e-9);
    EXPECT_NEAR(c.Centre()[0], 50, 1e-9);
    // A single point is shown at the smallest height.
    c.Fit({5, 5, 5}, {5, 5, 5}, 1.1, 400, 300);
    EXPECT_NEAR(c.Height(), 55, 1e-9);
}

TEST(MachiningCamera, TiltStaysWithinAQuarterTurn) {
    CMachiningCamera c;
    c.SetFront();
    c.Rotate(0, 200);
    EXPECT_DOUBLE_EQ(c.Pitch(), 90);
    c.Rotate(0, -400);
    EXPECT_DOUBLE_EQ(c.Pitch(), -90);
}

TEST(ToolPathColour, RapidsWhiteFeedsInTheirToolsColourOtherToolsCyan) {
    SetDefaultToolColours();
    const std::array<float, 3> white{1, 1, 1}, cyan{0, 1, 1};
    EXPECT_EQ(ToolPathColour(0, 3), white);
    EXPECT_EQ(ToolPathColour(0, 0), white);
    EXPECT_EQ(ToolPathColour(1, 0), cyan);
    EXPECT_EQ(ToolPathColour(2, 26), cyan);
    EXPECT_EQ(ToolPathColour(-1, -5), cyan);
    for (int tool : {1, 25}) {
        const float* c = g_ToolColourTable[tool - 1][0];
        EXPECT_EQ(ToolPathColour(1, tool), (std::array<float, 3>{c[0], c[1], c[2]})) << tool;
    }
    EXPECT_NE(ToolPathColour(1, 1), white);
}

TEST(MachiningCamera, WindowZoomShowsTheRectangleAndIgnoresSlivers) {
    struct Case {
        int x0, y0, x1, y1, w, h;
        bool zoomed;
        double height;
    } cases[] = {
        {100, 100, 109, 300, 400, 400, false, 1000},  // 9 x 200: too narrow
        {100, 100, 300, 109, 400, 400, false, 1000},  // 200 x 9
        {0, 0, 100, 100, 4, 400, false, 1000},        // the view itself below 5 pixels
        {300, 300, 100, 100, 400, 400, true, 550},    // 200 x 200 either way round: half, with 1.1
        {0, 0, 100, 20, 400, 400, true, 275},         // wide: the width decides
        {0, 0, 20, 100, 400, 400, true, 275},         // tall: the height decides
        {0, 0, 400, 100, 400, 400, true, 1100},       // the whole width: the margin shows more
    };
    for (const Case& k : cases) {
        CMachiningCamera c = Fitted(1000);
        EXPECT_EQ(c.WindowZoom(k.x0, k.y0, k.x1, k.y1, k.w, k.h), k.zoomed) << k.x0 << "," << k.y1;
        EXPECT_NEAR(c.Height(), k.height, 1e-9) << k.x0 << "," << k.y1;
    }
    // The rectangle's centre comes to the middle of the view.
    CMachiningCamera c = Fitted(1000);
    const Vec3 aimed = Under(c, 300, 100, 400, 400);
    ASSERT_TRUE(c.WindowZoom(250, 50, 350, 150, 400, 400));
    for (size_t a = 0; a < 3; ++a) EXPECT_NEAR(c.Centre()[a], aimed[a], 1e-9);
}
