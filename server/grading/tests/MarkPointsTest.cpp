// Measurement points: the band ladder, the centre and angles of arcs, and the sample points.
#include "server/grading/MarkPoints.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(MarkPoints, BandLadder) {
    // Each case adds two bands to a fresh point and expects 1 for a band taken and 0 for one
    // refused. A refused first band leaves the ladder empty, so the second is then judged as a
    // first one.
    const struct {
        const char* what;
        int threeAxes;
        BandPair x1, x2;
        double mark1, mark2;
        int first, second;
    } cases[] = {
        {"two axes take a reversed first band", 0, {0.1, -0.1}, {-0.2, 0.2}, 1, 2, 1, 1},
        {"three axes refuse it", 1, {0.1, -0.1}, {-0.2, 0.2}, 1, 2, 0, 1},
        {"equal bounds and a greater mark", 1, {-0.1, 0.1}, {-0.1, 0.1}, 1, 2, 1, 1},
        {"equal mark refused", 1, {-0.1, 0.1}, {-0.2, 0.2}, 2, 2, 1, 0},
        {"narrower refused", 1, {-0.1, 0.1}, {-0.05, 0.2}, 1, 5, 1, 0},
        {"negative mark on three axes", 1, {-0.1, 0.1}, {-0.2, 0.2}, -1, 2, 0, 1},
    };
    for (const auto& c : cases) {
        CMarkPtInfo info;
        info.InitPoint({}, c.threeAxes);
        EXPECT_EQ(info.AddBand(c.x1, {0, 0}, {-1, 1}, c.mark1), c.first) << c.what;
        EXPECT_EQ(info.AddBand(c.x2, {0, 0}, {-1, 1}, c.mark2), c.second) << c.what;
    }
    CMarkPtInfo info;
    info.InitLine({}, {1, 0, 0}, 1);
    ASSERT_EQ(info.AddBand({-0.1, 0.1}, {-0.1, 0.1}, {-0.1, 0.1}, 2), 1);
    ASSERT_EQ(info.AddBand({-0.2, 0.2}, {-0.2, 0.2}, {-0.2, 0.2}, 5), 1);
    // X and Z widen from 0.2 to 0.3, but the lower Y bound moves in from -0.2 to -0.1. One
    // narrower axis is enough to refuse the band.
    EXPECT_EQ(info.AddBand({-0.3, 0.3}, {-0.1, 0.3}, {-0.3, 0.3}, 9), 0) << "narrower on Y";
    // The lower bound is off by 0.000001 and still finds the band, so bounds are compared with a
    // small tolerance. A difference of 0.1 finds nothing and gives 0.
    EXPECT_EQ(info.FindBandMark({-0.200001, 0.2}, {-0.2, 0.2}, {-0.2, 0.2}), 5);
    EXPECT_EQ(info.FindBandMark({-0.3, 0.3}, {-0.2, 0.2}, {-0.2, 0.2}), 0);
    EXPECT_EQ(info.GetLargestMark(), 5);
    // The refused third band left no trace: two bands remain and the largest mark is 5, not 9.
    EXPECT_EQ(info.GetBands().size(), 2u);
}

TEST(MarkPoints, SegmentSamples) {
    CMarkPtInfo line;
    line.InitLine({0, 0, 0}, {1, 0, 0}, 1);
    auto points = line.SamplePoints(0.01);
    // Length 1 at step 0.01 is cut into 101 equal intervals, which makes 102 points with both
    // ends.
    ASSERT_EQ(points.size(), 102u);
    EXPECT_DOUBLE_EQ(points[1].x, 1.0 / 101);
    EXPECT_EQ(points.back().x, 1.0);
    line.m_threeAxes = 0;
    // The same line with two axes is sampled more coarsely, in 67 intervals.
    EXPECT_EQ(line.SamplePoints(0.01).size(), 68u);
    // A negative step gives only the two end points.
    EXPECT_EQ(line.SamplePoints(-1).size(), 2u);
    CMarkPtInfo point;
    point.InitPoint({1, 2, 3}, 1);
    EXPECT_EQ(point.SamplePoints(0.01).size(), 1u);

    // 10 m at 0.01 mm would be a million points and more: the step widens.
    CMarkPtInfo longLine;
    longLine.InitLine({0, 0, 0}, {10000, 0, 0}, 1);
    points = longLine.SamplePoints(0.01, 10000);
    EXPECT_EQ(points.size(), 10000u);
    // The cap must not cut the line short: the last point is still its end.
    EXPECT_EQ(points.back().x, 10000);
    EXPECT_LE(longLine.SamplePoints(0.01).size(), CMarkPtInfo::kDefaultCapacity);
}

TEST(MarkPoints, ArcCentresAndSamples) {
    // The chord is 10 long, so radius 5 is exactly a half circle. With radius 10 the centre lies
    // sqrt(100 - 25) = 8.660254 off the chord, and a negative radius takes the other side and the
    // longer arc, 5/3 pi instead of 1/3 pi.
    const MarkPoint a{0, 0, 0}, b{10, 0, 0};
    const struct {
        double radius;
        int clockwise;
        double cx, cz, start, sweep;
    } cases[] = {
        {5, 0, 5, 0, kPi, kPi},
        {5, 1, 5, 0, kPi, kPi},
        {10, 0, 5, 8.660254, -2 * kPi / 3, kPi / 3},
        {-10, 0, 5, -8.660254, 2 * kPi / 3, 5 * kPi / 3},
    };
    for (const auto& c : cases) {
        double cx = 0, cz = 0, start = 0, sweep = 0;
        ASSERT_TRUE(ComputeArcCentre(a, b, c.clockwise, c.radius, cx, cz, start, sweep)) << c.radius;
        EXPECT_NEAR(cx, c.cx, 1e-6) << c.radius;
        EXPECT_NEAR(cz, c.cz, 1e-6) << c.radius;
        EXPECT_NEAR(sweep, c.sweep, 1e-9) << c.radius;
        // Angles a full turn apart are equal: remainder brings the difference to the nearest
        // multiple of 2 pi, so -2/3 pi and 4/3 pi both pass.
        EXPECT_NEAR(std::remainder(start - c.start, 2 * kPi), 0, 1e-9) << c.radius;
    }
    auto points = SampleArc(a, b, 0, 5, 0.01);
    // The half circle is 5 pi = 15.708 long and holds 1570 whole steps of 0.01. One interval more
    // makes 1571, hence 1572 points.
    ASSERT_EQ(points.size(), 1572u);
    EXPECT_NEAR(points.back().x, 10, 1e-9);
    EXPECT_NEAR(points.back().z, 0, 1e-9);
    // With an odd number of intervals no sample falls exactly on the lowest point, hence the wider
    // tolerance.
    EXPECT_NEAR(points[points.size() / 2].z, -5, 1e-3) << "counter-clockwise from A through -Z";

    // A chord longer than twice the radius has no arc: its two end points.
    double cx, cz, start = 7, sweep = 7;
    EXPECT_FALSE(ComputeArcCentre(a, b, 0, 4, cx, cz, start, sweep));
    // The 7 set beforehand is still there: a failed call does not touch the start angle.
    EXPECT_EQ(start, 7);
    EXPECT_EQ(SampleArc(a, b, 0, 4, 0.01).size(), 2u);
    CMarkPtInfo arc;
    arc.InitArc(a, b, 5, 1, 0);
    EXPECT_EQ(arc.SamplePoints(-0.01).size(), 2u);
    EXPECT_EQ(arc.SamplePoints(0.01, 100).size(), 100u);
}

}  // namespace
