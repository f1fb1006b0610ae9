// The arc geometry helpers on their own.
#include "nc/LumoCLFCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Feeds the arc helpers of CLumoCLFCommand with small figures, mostly a chord from (0, 0) to (10,
// 0), whose centres and radii can be worked out by hand. Some helpers read a block record, which
// this function fills with just the motion, radius and target; others take bare coordinates.
// Results come back through reference arguments, and some calls also leave the radius in
// m_dArcRadius, so that member is read right after the call it belongs to.
std::unique_ptr<SiemensCodeClass> ArcBlock(int motion, double cr, double x, double y) {
    auto b = std::make_unique<SiemensCodeClass>(NcEnvironment());
    b->m_nMotion = uint8_t(motion);
    b->m_dRadius = cr;
    b->m_dTarget[0] = x;
    b->m_dTarget[1] = y;
    return b;
}

TEST(TranslatorArcTest, CentresFromARadius) {
    CLumoCLFCommand cmd;
    const struct {
        int motion;
        double cr, cx, cy;
    } cases[] = {
        {2, 5, 5, 0},                        // a half circle: the midpoint
        {2, 4, 5, 0},                        // the chord is too long: the midpoint stays
        {3, 10, 5, std::sqrt(75.0)},         // at most 180 degrees
        {3, -10, 5, -std::sqrt(75.0)},       // the longer arc
        {2, 10, 5, -std::sqrt(75.0)},
    };
    for (const auto& c : cases) {
        double cx = 0, cy = 0;
        // Half the chord is 5, so radius 10 puts the centre sqrt(100 - 25) = 8.66 off the
        // midpoint; motion and the sign of the radius choose the side.
        cmd.CentreFromRadiusXY(*ArcBlock(c.motion, c.cr, 10, 0), {0, 0, 0}, cx, cy);
        EXPECT_NEAR(cx, c.cx, 1e-9) << c.cr;
        EXPECT_NEAR(cy, c.cy, 1e-9) << c.cr;
        // The size of the programmed radius is kept even where it cannot span the chord: 4 stays
        // 4, although half the chord is 5.
        EXPECT_EQ(cmd.m_dArcRadius, std::fabs(c.cr));
    }
}

TEST(TranslatorArcTest, OpeningAnglesAndThreePoints) {
    CLumoCLFCommand cmd;
    double u = 0, v = 0, r = 0;
    EXPECT_EQ(cmd.ArcCentreFromAngle(0, 0, 10, 0, 180, 2, u, v), 1);
    EXPECT_NEAR(u, 5, 1e-6);
    EXPECT_NEAR(v, 0, 1e-6);
    EXPECT_EQ(cmd.ArcCentreFromAngle(0, 0, 10, 0, 0.05, 2, u, v), 0);
    EXPECT_EQ(cmd.ArcCentreFromAngle(0, 0, 10, 0, 90, 4, u, v), 0);
    // Radius = chord / (2 sin(angle / 2)) = 10 / (2 x 0.5) = 10.
    EXPECT_EQ(cmd.RadiusFromChordAndAngle(0, 0, 10, 0, 60, r), 1);
    EXPECT_NEAR(r, 10, 1e-5);
    EXPECT_EQ(cmd.ArcEndFromAngle(0, 0, 5, 0, 360, 2, u, v, r), 0);
    EXPECT_EQ(cmd.ArcEndFromAngle(0, 0, 5, 0, -1, 2, u, v, r), 0);
    EXPECT_EQ(cmd.ArcEndFromAngle(0, 0, 5, 0, 90, 2, u, v, r), 1);  // clockwise from the left: the top
    EXPECT_NEAR(u, 5, 1e-6);
    EXPECT_NEAR(v, 5, 1e-6);
    EXPECT_EQ(r, 5);

    // A value no result here can have, so a helper that writes its outputs before refusing would
    // show up.
    u = v = r = -7;
    EXPECT_EQ(cmd.CircleThroughThreePoints(0, 0, 10, 0, 5, 0, u, v, r), 0);
    EXPECT_EQ(u, -7);  // nothing written
    // The third point is the intermediate one: from the left end over (5, 5) to the right end runs
    // clockwise, hence 2.
    EXPECT_EQ(cmd.CircleThroughThreePoints(0, 0, 10, 0, 5, 5, u, v, r), 2);
    EXPECT_NEAR(u, 5, 1e-9);
    EXPECT_NEAR(v, 0, 1e-9);
    EXPECT_NEAR(r, 5, 1e-9);
    EXPECT_EQ(CLumoCLFCommand::ArcDirectionOfThreePoints(0, 0, 10, 0, 5, -5), 3);
}

TEST(TranslatorArcTest, PointLists) {
    CLumoCLFCommand cmd;
    std::vector<CLumoCLFCommand::Point3> out;
    // With radius 5 the chord is a full diameter, the limiting case, and the list stays empty; 5.5
    // below gives points.
    cmd.RadiusArcPointListXY(5, 2, {0, 0, 0}, 10, 0, 0, out);  // chord exactly 2 |CR|
    EXPECT_TRUE(out.empty());
    cmd.RadiusArcPointListXY(5.5, 2, {0, 0, 0}, 10, 0, 3, out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back()[0], 10.0);
    EXPECT_EQ(out.back()[2], 3.0);
    // The start is at Z 0, yet even the first point has the end's height: the list does not climb
    // along the arc.
    for (const auto& p : out) EXPECT_EQ(p[2], 3.0);

    // Leftover XY points would fail the distance check below.
    out.clear();
    cmd.ArcPointListZX(3, {0, 0, 0}, 0, 7, 10, 5, 0, out);  // K5 I0: centre at Z 5
    ASSERT_FALSE(out.empty());
    for (const auto& p : out) {
        EXPECT_NEAR(std::hypot(p[2] - 5, p[0]), 5, 1e-9);
        EXPECT_EQ(p[1], 7.0);
    }
    EXPECT_EQ(out.back()[2], 10.0);
    EXPECT_EQ(cmd.m_dArcRadius, 5.0);
}

}  // namespace
