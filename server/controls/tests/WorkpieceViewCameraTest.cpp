// The workpiece view's camera: angles of rotation matrices, zoom, pan and the view animation.
#include "server/controls/WorkpieceViewCamera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The tolerance absorbs the rounding left by sines and cosines; all 16 elements count, translation
// included.
bool Near(const ViewMatrix& a, const ViewMatrix& b) {
    for (size_t k = 0; k < 16; ++k)
        if (std::fabs(a[k] - b[k]) > 1e-9) return false;
    return true;
}

// The whole-degree search the angles must agree with: the first a, b whose first row matches
// within 0.01, then the first c for which the other six elements match.
bool SearchAngles(const ViewMatrix& m, int& a, int& b, int& c) {
    // The output parameters serve as loop counters, so the return in the middle leaves the found
    // angles in them.
    for (a = 0; a < 360; ++a)
        for (b = 0; b < 360; ++b) {
            const ViewMatrix r = AnglesToMatrix(a, b, 0);
            // The first row depends on a and b alone, so comparing it with c at 0 spares the inner
            // loop for almost all of the 129600 pairs.
            if (std::fabs(r[0] - m[0]) > 0.01 || std::fabs(r[4] - m[4]) > 0.01 || std::fabs(r[8] - m[8]) > 0.01) continue;
            for (c = 0; c < 360; ++c) {
                const ViewMatrix q = AnglesToMatrix(a, b, c);
                bool same = true;
                for (size_t k : {1u, 2u, 5u, 6u, 9u, 10u}) same = same && std::fabs(q[k] - m[k]) <= 0.01;
                if (same) return true;
            }
        }
    return false;
}

TEST(WorkpieceViewCamera, AnglesOfRotationMatricesAreTheSearchs) {
    // The search gives the first match, not the nearest. For 359.7 degrees that is 0, because the
    // sine of 0.3 degrees is 0.005 and lies within the 0.01 allowed.
    const double cases[][3] = {{0, 0, 0},     {30, 20, 10},   {350, 300, 200}, {10.3, 0, 0}, {0, 90, 40},
                               {25, 270, 80}, {359.7, 0, 0},  {120, 180, 0},   {45.5, 88.6, 12}, {200, 93, 300}};
    for (const auto& angles : cases) {
        const ViewMatrix m = AnglesToMatrix(angles[0], angles[1], angles[2]);
        int a = -1, b = -1, c = -1, sa = -1, sb = -1, sc = -1;
        const bool searched = SearchAngles(m, sa, sb, sc);
        ASSERT_EQ(MatrixToAngles(m, a, b, c), searched) << angles[0] << " " << angles[1] << " " << angles[2];
        EXPECT_EQ(a, sa) << angles[0] << " " << angles[1] << " " << angles[2];
        EXPECT_EQ(b, sb) << angles[0] << " " << angles[1] << " " << angles[2];
        EXPECT_EQ(c, sc) << angles[0] << " " << angles[1] << " " << angles[2];
    }
    ViewMatrix scaled = IdentityViewMatrix();
    // Elements of a rotation lie between -1 and 1, so 2 cannot come from any angles.
    scaled[0] = 2;
    int a = 0, b = 0, c = 0;
    EXPECT_FALSE(MatrixToAngles(scaled, a, b, c)) << "no rotation";
}

TEST(WorkpieceViewCamera, ZoomPanAndAspect) {
    const int h = 600;
    // Half a notch of 120 is 60 pixels: inwards the factor is 1 - 180/600 = 0.7, outwards 1 +
    // 150/600 = 1.25.
    EXPECT_DOUBLE_EQ(ZoomFactor(int(120 * 0.5), h), 1 - 180.0 / h) << "a wheel notch in";
    EXPECT_DOUBLE_EQ(ZoomFactor(int(-120 * 0.5), h), 1 + 150.0 / h) << "and out";
    EXPECT_EQ(ZoomFactor(0, h), 1);
    EXPECT_EQ(ZoomFactor(-100000, h), 11);
    // Unlimited, 1000 pixels would give 1 - 3000/600 = -4 and turn the box inside out; the lower
    // limit keeps the factor positive.
    EXPECT_EQ(ZoomFactor(1000, h), 0.0001);

    ViewBox box {-5, 5, -5, 5};
    ZoomBox(box, 0.5);
    EXPECT_DOUBLE_EQ(box.left, -2.5);
    EXPECT_DOUBLE_EQ(box.top, 2.5);
    // The box is 5 units wide over 500 pixels, so 100 pixels are 1 unit and 50 are 0.5. The box
    // moves against the drag: left goes from -2.5 to -3.5, bottom from -2.5 to -2.
    PanBox(box, 100, -50, 500, 500);  // 100 pixels right, 50 down: the scene follows
    EXPECT_DOUBLE_EQ(box.left, -3.5);
    EXPECT_DOUBLE_EQ(box.bottom, -2);
    FitBoxToAspect(box, 1000, 500);
    EXPECT_DOUBLE_EQ(box.right - box.left, 2 * (box.top - box.bottom));
    // The box ran from -3.5 to 1.5 across, and widening it must keep the centre at -1.
    EXPECT_DOUBLE_EQ(box.left + box.right, -2);

    double x = 10, z = 0;
    MapToDisc(x, z, 10);  // the square's corner (10, 0) onto the disc of radius 5 about (5, 5)
    EXPECT_NEAR(std::hypot(x - 5, z - 5), 5, 1e-12);
    // A point 0.0004 from the centre is too close to be given a direction, so it is returned
    // unchanged.
    x = 5.0004, z = 5;
    MapToDisc(x, z, 10);
    EXPECT_EQ(x, 5.0004) << "the centre stays";
}

TEST(WorkpieceViewCamera, AnimationFrames) {
    const ViewMatrix identity = IdentityViewMatrix();
    const struct {
        const char* what;
        ViewMatrix model;
        // The count includes the closing frame on the target, so 17 degrees in 3 steps makes 4.
        size_t frames;
    } cases[] = {
        {"below one degree nothing", AnglesToMatrix(0.4, 0, 0), 0},
        {"a large rotation in at most 10 steps and the target", AnglesToMatrix(0, 170, 0), 11},
        {"17 degrees in 3 steps", AnglesToMatrix(17, 0, 0), 4},
        {"8 degrees in one step", AnglesToMatrix(0, 0, 8), 2},
        {"350 degrees about Y is 10 the short way", AnglesToMatrix(0, 350, 0), 3},
    };
    for (const auto& c : cases) {
        // The second argument alone differs from identity, so the number of frames comes from that
        // rotation.
        const auto frames = AnimationFrames(identity, c.model, identity, identity);
        EXPECT_EQ(frames.size(), c.frames) << c.what;
        // back() is undefined on an empty vector, which the case below one degree returns.
        if (!frames.empty()) {
            EXPECT_TRUE(Near(frames.back().model, identity)) << c.what << ": ends on the target";
        }
    }
    ViewMatrix scaled = identity;
    scaled[5] = 3;
    const auto jump = AnimationFrames(identity, scaled, identity, identity);
    ASSERT_EQ(jump.size(), 1u) << "a matrix without angles takes the target at once";
    EXPECT_TRUE(Near(jump[0].model, identity));
}

}  // namespace
