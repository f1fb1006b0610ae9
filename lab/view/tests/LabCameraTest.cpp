// The arithmetic of the lab view's cameras: sizing, panning, zooming, fitting and projecting.
#include "lab/view/LabCamera.h"

#include <gtest/gtest.h>

namespace {

CLabCamera Square(int pixels = 100) {
    CLabCamera c;
    c.viewport[2] = c.viewport[3] = pixels;
    return c;
}

void ExpectWindow(const CLabCamera& c, double left, double right, double bottom, double top) {
    EXPECT_NEAR(c.left, left, 1e-9);
    EXPECT_NEAR(c.right, right, 1e-9);
    EXPECT_NEAR(c.bottom, bottom, 1e-9);
    EXPECT_NEAR(c.top, top, 1e-9);
}

TEST(LabCamera, ResizeKeepsTheHeightAndTakesTheAspect) {
    CLabCamera active, other;
    active.Resize(200, 100, true);
    other.Resize(200, 100, false);
    ExpectWindow(active, -2500, 2500, -1250, 1250);
    ExpectWindow(other, -1250, 1250, -1250, 1250);
    EXPECT_EQ(other.viewport[2], 200);
    EXPECT_EQ(other.viewport[3], 100);
    active.Resize(0, 50, true);
    ExpectWindow(active, -2500, 2500, -1250, 1250);
    EXPECT_EQ(active.viewport[2], 200);
}

TEST(LabCamera, PanMovesThePicture) {
    CLabCamera c = Square();
    c.PanByPixels(10, -4);  // picture right and down: the window goes left and up
    ExpectWindow(c, -1500, 1000, -1150, 1350);
}

TEST(LabCamera, ZoomFactors) {
    struct {
        int count, height;
        double factor;
    } cases[] = {{30, 100, 0.1}, {40, 100, 0.0001}, {-30, 100, 1.75}, {-1000, 100, 11.0}, {30, 300, 0.7}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(CLabCamera::ZoomFactor(c.count, c.height), c.factor) << c.count;
    EXPECT_EQ(WheelZoomCount(120), 30);
    EXPECT_EQ(WheelZoomCount(-120), -30);
    EXPECT_EQ(WheelZoomCount(3), 0);
}

TEST(LabCamera, ZoomAtPointKeepsTheAnchorAndStopsBelowFifty) {
    CLabCamera c = Square(300);
    const double anchor[3] = {c.left + 0.25 * c.Width(), c.bottom + 0.75 * c.Height(), 0};
    c.ZoomAtPoint(30, 0.25, 0.75);
    double window[3];
    ASSERT_TRUE(c.Project(anchor, window));
    EXPECT_NEAR(window[0], 75, 1e-9);
    EXPECT_NEAR(window[1], 225, 1e-9);
    EXPECT_NEAR(c.Width(), 2500 * 0.7, 1e-9);

    CLabCamera small = Square();
    small.left = 0, small.right = 40, small.bottom = 0, small.top = 100;
    small.ZoomAtPoint(10, 0.5, 0.5);  // in: refused below 50 units
    ExpectWindow(small, 0, 40, 0, 100);
    small.ZoomAtPoint(-10, 0.5, 0.5);  // out: never limited
    EXPECT_GT(small.Width(), 40);
    small.ZoomAtPoint(0, 0.5, 0.5);
    small.ZoomAtCentre(10);  // about the centre there is no limit
    EXPECT_LT(small.Width(), 40 * 1.25 + 1e-9);
}

TEST(LabCamera, ZoomToRectangle) {
    // Refused: a rectangle under 10 pixels either way, a client area under 5.
    const int refused[][6] = {{10, 10, 15, 90, 100, 100}, {10, 10, 90, 18, 100, 100}, {10, 10, 90, 90, 4, 100}};
    for (const auto& r : refused) {
        CLabCamera cam = Square();
        cam.ZoomToRectangle(r[0], r[1], r[2], r[3], r[4], r[5]);
        ExpectWindow(cam, -1250, 1250, -1250, 1250);
    }
    // The upper left quarter (client pixels, y down) fills the view with a tenth to spare.
    CLabCamera cam = Square();
    cam.ZoomToRectangle(0, 0, 50, 50, 100, 100);
    ExpectWindow(cam, -625 - 687.5, -625 + 687.5, 625 - 687.5, 625 + 687.5);
}

TEST(LabCamera, FitWindowBoxCentresAndFills) {
    CLabCamera c = Square();
    // A box in the upper right quarter of the window, a quarter of its width.
    c.FitWindowBox(60, 85, 60, 85, 100, 100, false);
    EXPECT_NEAR((c.left + c.right) / 2, 0.225 * 2500, 1e-9);
    EXPECT_NEAR(c.Width(), 2500, 1e-9);
    CLabCamera z = Square();
    z.FitWindowBox(60, 85, 60, 85, 100, 100, true);
    EXPECT_NEAR(z.Width(), 2500 * 0.25 * 1.1, 1e-9);
    // A box without extent keeps the scale.
    CLabCamera point = Square();
    point.FitWindowBox(50, 50, 50, 50, 100, 100, true);
    EXPECT_NEAR(point.Width(), 2500, 1e-9);
    // With the right 40 pixels covered, a wide box fills the 60 left of them, centred there.
    CLabCamera covered = Square();
    covered.FitWindowBox(10, 90, 45, 55, 100, 100, true, 40);
    EXPECT_NEAR(covered.Width(), 2500 * 80.0 / 60.0 * 1.1, 1e-9);
    double window[3];
    const double centre[3] = {0.0, 0.0, 0.0};
    ASSERT_TRUE(covered.Project(centre, window));
    EXPECT_NEAR(window[0], 30.0, 1e-9);
}

TEST(LabCamera, ProjectAndUnprojectAreInverse) {
    CLabCamera c = Square(200);
    c.left = 100, c.right = 300, c.bottom = -50, c.top = 150;
    c.modelView[12] = 10;  // a shift in the model-view matrix
    const double world[3] = {150, 25, 0};
    double window[3], back[3];
    ASSERT_TRUE(c.Project(world, window));
    EXPECT_NEAR(window[0], 60, 1e-9);
    EXPECT_NEAR(window[1], 75, 1e-9);
    EXPECT_NEAR(window[2], 0.5, 1e-9);
    ASSERT_TRUE(c.Unproject(window, back));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], world[i], 1e-6);
}

}  // namespace
