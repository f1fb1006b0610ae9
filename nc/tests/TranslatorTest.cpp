// Programs into tool-path points.
#include "nc/LumoCFLBuffer.h"
#include "nc/LumoCLFCommand.h"
#include "nc/tests/NcMessagesFixture.h"
#include "nc/tests/TranslatorRefusal.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

NcEnvironment g_env;

class TranslatorTest : public NcMessagesFixture {
protected:
    void SetUp() override {
        NcMessagesFixture::SetUp();
        g_env = NcEnvironment();
        g_env.currentTool = 1;
        g_env.programmedFeed = 100;
        SetNcEnvironmentHook([](NcEnvironment& e) { e = g_env; });
    }
    void TearDown() override {
        SetNcEnvironmentHook(nullptr);
        g_ProgramBuffer.SetText("");
        NcMessagesFixture::TearDown();
    }
    // The points of the first two stages (no tool-change points, no splitting).
    std::vector<ToolPathPoint> Points(const std::string& program) {
        EXPECT_EQ(g_ProgramBuffer.SetText(program), 1);
        m_cmd.DeletePoints();
        EXPECT_EQ(m_cmd.TranslateProgram(), 1) << program;
        m_cmd.BuildToolPath();
        // Past the five points at the start position.
        EXPECT_GE(m_cmd.m_aPoints.size(), 5u);
        return std::vector<ToolPathPoint>(m_cmd.m_aPoints.begin() + 5, m_cmd.m_aPoints.end());
    }
    int RunCount(const std::string& program) {
        g_ProgramBuffer.SetText(program);
        EXPECT_EQ(m_cmd.Run(), 1) << program;
        return m_cmd.m_nPointCount;
    }

    CLumoCLFCommand m_cmd;
};

struct Xyz {
    double x, y, z;
};

void ExpectAt(const ToolPathPoint& p, Xyz at, const char* what) {
    EXPECT_NEAR(p.m_dX, at.x, 1e-6) << what;
    EXPECT_NEAR(p.m_dY, at.y, 1e-6) << what;
    EXPECT_NEAR(p.m_dZ, at.z, 1e-6) << what;
}

TEST_F(TranslatorTest, StraightMovesAndOffsets) {
    g_env.settableOffsets[0] = {100.f, 50.f, -10.f};
    g_env.settableOffsets[1] = {200.f, 0.f, 0.f};
    g_env.fixedPoint = {-300.f, -200.f, -100.f};
    const struct {
        const char* program;
        std::vector<Xyz> points;
    } cases[] = {
        {"%_N_MAIN_MPF\nG1 X10 Y0 F100\n", {{10, 0, 0}}},
        {"G54 G90 G1 X0 Y0 Z0\nG91 X10\nX10", {{100, 50, -10}, {110, 50, -10}, {120, 50, -10}}},
        {"G54 G1 X0 Y0\nG55\nX1", {{100, 50, 0}, {100, 50, 0}, {201, 50, 0}}},
        {"G54 G1 X0 Y0\nG53 X5\nX1", {{100, 50, 0}, {5, 50, 0}, {101, 50, 0}}},
        {"G1 X10 Y10 Z10\nG74 X0\nG1 Y5", {{10, 10, 10}, {0, 10, 10}, {0, 5, 10}}},
        {"G1 X10 Y10 Z10\nG75 Z0", {{10, 10, 10}, {10, 10, -100}}},
        {"G158 X10\nG1 X5 Y0\nG158\nX5", {{0, 20, 0}, {15, 0, 0}, {15, 0, 0}, {5, 0, 0}}},
        {"M3 S500", {{0, 20, 0}}},
        {"G1 X5 ; comment\n; only a comment\nLOOP1:\nY5", {{5, 20, 0}, {5, 5, 0}}},
        {"G1 X5\nM2\nG1 X99", {{5, 20, 0}, {5, 20, 0}}},
        {"G1 X5\nM30\nG1 X99", {{5, 20, 0}, {5, 20, 0}}},
        // G53 leaves out the programmable offset as well as the settable one, in its block only.
        {"G158 X10\nG1 X5 Y0\nG53 G1 X5\nX5", {{0, 20, 0}, {15, 0, 0}, {5, 0, 0}, {15, 0, 0}}},
        // Inch words are converted, also those before the G70 of their block.
        {"G70 G1 X1 Y2 Z0.5\nG71 X1", {{25.4, 50.8, 12.7}, {1, 50.8, 12.7}}},
        {"G1 X1 Y-1 G70\nX2\nG71", {{25.4, -25.4, 0}, {50.8, -25.4, 0}, {50.8, -25.4, 0}}},
        // S beside G26 is the speed limit; the block moves nowhere.
        {"G26 S2500\nG1 X3", {{0, 20, 0}, {3, 20, 0}}},
        {"G258 RPL=90\nG1 X10 Y0\nG91 X5\nG90 G258\nG1 X10 Y0", {{0, 20, 0}, {0, 10, 0}, {0, 15, 0}, {0, 15, 0}, {10, 0, 0}}},
        {"G259 RPL=45\nG259 RPL=45\nG1 X10 Y0", {{0, 20, 0}, {0, 20, 0}, {0, 10, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        std::vector<ToolPathPoint> points = Points(c.program);
        ASSERT_EQ(points.size(), c.points.size());
        for (size_t i = 0; i < points.size(); ++i) ExpectAt(points[i], c.points[i], "point");
    }
    EXPECT_TRUE(m_boxes.Shown().empty());
}

// The compensation codes leave the motion group alone; the feed limits hold per minute only; a
// speed limit is no speed; a change of zero offset keeps the position under a programmable one.
TEST_F(TranslatorTest, ModalWordsThatLeaveOtherGroupsAlone) {
    g_env.findSlot = [](int tool) { return tool; };
    std::vector<ToolPathPoint> p = Points("G1 G41 X0 Y0 F100\nX10\nG40\nX20\nG2 G42 X30 Y0 I5 J0");
    for (const ToolPathPoint& q : p) {
        EXPECT_EQ(q.m_nMotion, q.m_nLine < 4 ? 1 : 2) << q.m_nLine;
        EXPECT_EQ(q.m_nArcDir, q.m_nLine < 4 ? 0 : -1) << q.m_nLine;
    }

    const struct {
        const char* program;
        float feed;
    } feeds[] = {{"G95 G1 X10 F0.2", 0.2f}, {"G94 G1 X10 F0.2", 6.0f}, {"G94 G1 X10 F20000", 9999.0f},
                 {"G95 G1 X10 F12000", 12000.0f}, {"G70 G94 G1 X10 F10", 254.0f},
                 {"G1 X10 F20000", 9999.0f}};  // without G94 or G95: per minute, as a mill starts
    for (const auto& f : feeds) EXPECT_FLOAT_EQ(Points(f.program).back().m_fFeed, f.feed) << f.program;

    p = Points("S800 M3\nG26 S2500\nG25 S100 G1 X1");
    EXPECT_EQ(p.back().m_fSpeed, 800.0f);

    g_env.settableOffsets[0] = {100.f, 50.f, -10.f};
    g_env.settableOffsets[1] = {200.f, 0.f, 0.f};
    // The arc starts where the tool stands in the new system: X 110 is -100 there.
    p = Points("G158 X10\nG54 G1 X0 Y0\nG55\nG3 I5 J0 AR=180");
    ExpectAt(p.back(), {120, 50, 0}, "arc after the change of zero offset");
}

// An opening angle under G91 starts from the tool's position; a short clockwise arc stays short;
// a helix moves its third axis along the arc.
TEST_F(TranslatorTest, IncrementalAnglesShortArcsAndHelices) {
    std::vector<ToolPathPoint> p = Points("G0 X10 Y0\nG91 G1 X10\nG3 I5 J0 AR=90");
    ExpectAt(p.back(), {25, -5, 0}, "G91 arc end");
    p = Points("G0 X10 Y0\nG91 G1 X10\nG3 I5 J0 AR=90\nG90 G1 Y0");
    ExpectAt(p.back(), {25, 0, 0}, "the next block goes on from the arc's end");

    for (double y : {-0.0005, 0.0005}) {  // 5e-5 rad clockwise, then counter-clockwise
        const std::string program = std::string("G0 X10 Y0\n") + (y < 0 ? "G2" : "G3") + " X9.99999999 Y" +
                                    std::to_string(y) + " I-10 J0";
        p = Points(program);
        EXPECT_LE(p.size(), 3u) << program;
        ExpectAt(p.back(), {9.99999999, y, 0}, "short arc end");
    }

    p = Points("G17 G0 X0 Y0 Z0\nG2 X0 Y0 Z-10 I5 J0");  // one turn down 10 mm
    p.erase(p.begin());
    ASSERT_GT(p.size(), 20u);
    EXPECT_GT(p.front().m_dZ, -0.5);
    for (size_t i = 0; i < p.size(); ++i) {
        const ToolPathPoint& q = p[i];
        double travelled = -std::atan2(q.m_dY, q.m_dX - 5) + 3.141592653589793;  // clockwise from the left
        if (i + 1 == p.size()) travelled = 2 * 3.141592653589793;
        EXPECT_NEAR(q.m_dZ, -10 * travelled / (2 * 3.141592653589793), 1e-6) << i;
        if (i > 0) {
            EXPECT_LE(q.m_dZ, p[i - 1].m_dZ);
        }
    }
    ExpectAt(p.back(), {0, 0, -10}, "helix end");
}

// Circles a control alarms on: a radius too small for the chord, no centre data at all, an end
// off the circle the centre draws through the start, an opening angle no arc has.
TEST_F(TranslatorTest, CirclesWithoutAPathAreRefused) {
    const std::string angle = "the opening angle AR=";
    const std::string range = " is out of range: it must lie from 0 to 359.999 degrees, and from 0.1 when the end point "
                              "is programmed.";
    const struct {
        std::string program, shown;
    } cases[] = {
        {"G0 X0 Y0\nG2 X10 Y0 I4 J0",
         "Line 2: the end point does not lie on the circle: it is 6.000 from the centre (I, J, K), the start 4.000."},
        {"G0 X0 Y0\nG2 X10 Y0 I5.06 J0",
         "Line 2: the end point does not lie on the circle: it is 4.940 from the centre (I, J, K), the start 5.060."},
        {"G0 X10 Y0\nG91 G3 X10 Y10 I5 J0",
         "Line 2: the end point does not lie on the circle: it is 11.180 from the centre (I, J, K), the start 5.000."},
        {"G0 X0 Y0 Z0\nG18 G3 X0 Z10 K6 I0",
         "Line 2: the end point does not lie on the circle: it is 4.000 from the centre (I, J, K), the start 6.000."},
        {"G0 X0 Y0\nG3 I5 J0 AR=400", "Line 2: " + angle + "400.000" + range},
        {"G0 X0 Y0\nG3 I5 J0 AR=360", "Line 2: " + angle + "360.000" + range},
        {"G0 X0 Y0\nG2 I5 J0 AR=-90", "Line 2: " + angle + "-90.000" + range},
        {"G0 X0 Y0\nG2 X10 Y0 AR=400", "Line 2: " + angle + "400.000" + range},
        {"G0 X0 Y0\nG2 X10 Y0 AR=0.05", "Line 2: " + angle + "0.050" + range},
        {"G0 X0 Y0\nG2 X10 Y0 CR=4",
         "Line 2: the radius CR=4.000 is too small for the distance between the start and the end of the circle."},
        {"G0 X0 Y0\nG18 G3 X10 Z10 CR=-7",
         "Line 2: the radius CR=-7.000 is too small for the distance between the start and the end of the circle."},
        {"G0 X0 Y0\nG2 X10 Y0", "Line 2: the circle has no centre (I, J, K), radius (CR=) or opening angle (AR=)."},
        {"G0 X0 Y0\nG3 X0 Y0 I0 J0", "Line 2: the circle has no centre (I, J, K), radius (CR=) or opening angle (AR=)."},
        {"G0 X0 Y0\nG2 X10 Y0 I5\nZ5", "Line 3: the circle has no centre (I, J, K), radius (CR=) or opening angle (AR=)."},
    };
    for (const auto& c : cases) ExpectRefused(m_cmd, m_boxes, c.program, c.shown);
    // A half circle whose radius is half the chord, and a modal G2 on a block that does not move;
    // an end 0.04 off its circle, an incremental end on it; the widest opening angles.
    EXPECT_GT(RunCount("G0 X0 Y0\nG2 X10 Y0 CR=5\nM8\nG1 X0"), 20);
    for (const char* program : {"G0 X0 Y0\nG2 X10 Y0 I5.02 J0", "G0 X0 Y0\nG91 G3 X10 Y10 I10 J0",
                                "G0 X0 Y0\nG2 I5 J0 AR=359.999",
                                "G0 X0 Y0\nG3 X10 Y0 AR=0.1", "G0 X0 Y0\nG5 X10 Y0 IX=5 JY=5 AR=400"})
        EXPECT_GT(RunCount(program), 6) << program;
}

// A feed move at a programmed feed of 0 or below never ends; the feed a program inherits without
// writing F is not refused, nor a rapid move or a dwell.
TEST_F(TranslatorTest, FeedMovesWithoutFeedAreRefused) {
    const std::string said = " is not above 0: the move can never reach its end. Program a feed F above 0.";
    const struct {
        std::string program, shown;
    } cases[] = {
        {"G1 F0 X10", "Line 1: the feed F=0.000" + said},
        {"G1 F0\nG95 X10", "Line 2: the feed F=0.000" + said},
        {"G0 X0 Y0\nF-5\nG2 I5 J0", "Line 3: the feed F=-5.000" + said},
        {"G0 X0 Y0 F0\nG3 X10 Y0 CR=5", "Line 2: the feed F=0.000" + said},
    };
    for (const auto& c : cases) ExpectRefused(m_cmd, m_boxes, c.program, c.shown);
    for (const char* program : {"G0 F0 X10", "G1 F0\nG0 X10", "G1 F0\nF100 X10", "G1 F0\nG4 F2\nM8"})
        EXPECT_GT(RunCount(program), 5) << program;
    g_env.programmedFeed = 0;
    EXPECT_GT(RunCount("G1 X10"), 5);
}

TEST_F(TranslatorTest, TheStartAndTheEndOfAProgram) {
    std::vector<ToolPathPoint> points = Points("G1 X5\nM2\nG1 X99");
    for (int i = 0; i < 5; ++i) ExpectAt(m_cmd.m_aPoints[size_t(i)], {0, 20, 0}, "start");
    EXPECT_EQ(points.back().m_nLine, INT_MAX);
    EXPECT_EQ(points.back().m_nMCode, 2);
    EXPECT_EQ(points.front().m_nLine, 0);
    EXPECT_EQ(points.front().m_fFeed, 100.0f);

    g_ProgramBuffer.SetText("");
    EXPECT_EQ(m_cmd.Run(), 0);
    EXPECT_EQ(m_cmd.m_nPointCount, 0);
    EXPECT_TRUE(m_boxes.Shown().empty());
}

// A T number past the magazine is refused by its own number: T257 never runs as T1.
TEST_F(TranslatorTest, ToolNumbersOutsideTheMagazineAreRefusedAsWritten) {
    for (const char* t : {"T25", "T257", "T300"})
        ExpectRefused(m_cmd, m_boxes, std::string(t) + "\nG1 X5\nM2\n", "Tool " + std::string(t) + " is not in the tool magazine.");
    EXPECT_GT(RunCount("T24\nG1 X5\nM2\n"), 0);
}

// Every arc point lies on the circle, chords deviate at most 0.05, and the last is the end.
void ExpectArc(const std::vector<ToolPathPoint>& points, Xyz centre, double radius, Xyz end, int8_t direction) {
    ASSERT_FALSE(points.empty());
    for (size_t i = 0; i < points.size(); ++i) {
        const ToolPathPoint& p = points[i];
        EXPECT_NEAR(std::hypot(p.m_dX - centre.x, p.m_dY - centre.y), radius, 1e-6) << i;
        EXPECT_EQ(p.m_nArcDir, direction);
        EXPECT_TRUE(std::isfinite(p.m_dX) && std::isfinite(p.m_dY));
        if (i > 0) {
            double chord = std::hypot(p.m_dX - points[i - 1].m_dX, p.m_dY - points[i - 1].m_dY);
            double sagitta = radius - std::sqrt(std::max(0.0, radius * radius - chord * chord / 4));
            EXPECT_LE(sagitta, 0.05 + 1e-9);
        }
    }
    ExpectAt(points.back(), end, "arc end");
}

TEST_F(TranslatorTest, ArcsByCentreRadiusAngleAndThreePoints) {
    std::vector<ToolPathPoint> p;
    p = Points("G0 X0 Y0\nG2 X10 Y0 CR=5");
    p.erase(p.begin());
    ExpectArc(p, {5, 0, 0}, 5, {10, 0, 0}, -1);
    EXPECT_EQ(p.size(), 23u);  // floor(pi / acos(4.95 / 5)) chords and the end
    EXPECT_GT(p[11].m_dY, 4.9);  // clockwise from the left: over the top

    p = Points("G0 X0 Y0\nG3 X10 Y0 CR=10");
    p.erase(p.begin());
    ExpectArc(p, {5, std::sqrt(75.0), 0}, 10, {10, 0, 0}, 1);
    p = Points("G0 X0 Y0\nG3 X10 Y0 CR=-10");  // the longer arc: the centre on the other side
    p.erase(p.begin());
    ExpectArc(p, {5, -std::sqrt(75.0), 0}, 10, {10, 0, 0}, 1);

    p = Points("G0 X0 Y0\nG2 X0 Y0 I5 J0");  // a full circle
    p.erase(p.begin());
    ExpectArc(p, {5, 0, 0}, 5, {0, 0, 0}, -1);
    EXPECT_EQ(p.size(), 45u);

    p = Points("G0 X0 Y0\nG3 I5 J0 AR=90");  // the end from the opening angle
    p.erase(p.begin());
    ExpectArc(p, {5, 0, 0}, 5, {5, -5, 0}, 1);
    p = Points("G0 X0 Y0\nG2 X10 Y0 AR=180");
    p.erase(p.begin());
    ExpectArc(p, {5, 0, 0}, 5, {10, 0, 0}, -1);
    p = Points("G0 X0 Y0\nG2 X10 Y0 AR=270");  // the long way round
    p.erase(p.begin());
    ExpectArc(p, {5, 5, 0}, std::sqrt(50.0), {10, 0, 0}, -1);
    EXPECT_EQ(p.size(), 40u);

    p = Points("G0 X0 Y0\nG5 IX=5 JY=5 X10 Y0");
    p.erase(p.begin());
    ExpectArc(p, {5, 0, 0}, 5, {10, 0, 0}, -1);
    p = Points("G0 X0 Y0\nG5 IX=5 JY=0 X10 Y0");  // collinear: a straight feed move
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].m_nMotion, 1);

    p = Points("G18 G0 X0 Z0\nG2 X0 Z10 K5 I0 Y3");  // ZX plane, Y from 20 to 3 along the arc
    p.erase(p.begin());
    for (const ToolPathPoint& q : p) {
        EXPECT_NEAR(std::hypot(q.m_dZ - 5, q.m_dX), 5, 1e-6);
        const double travelled = 3.141592653589793 - std::atan2(q.m_dX, q.m_dZ - 5);
        EXPECT_NEAR(q.m_dY, 20 - 17 * travelled / 3.141592653589793, 1e-6);
    }
    ExpectAt(p.back(), {0, 3, 10}, "zx end");
}

TEST_F(TranslatorTest, ArcsTooSmallToSplitGiveOneChordNeverNaN) {
    // The last: an end on the start's ray from a far centre, an arc of no sweep.
    for (const char* program : {"G0 X0 Y0\nG2 X0.02 Y0 I0.01 J0", "G0 X0 Y0\nG3 X0 Y0 CR=0",
                                "G0 X0 Y0\nG3 X-1 Y0 I100000000000000000000 J0",
                                "G0 X0 Y0\nG2 X0.04 Y0 I0.02 J0"}) {
        SCOPED_TRACE(program);
        std::vector<ToolPathPoint> p = Points(program);
        ASSERT_LE(p.size(), 3u);
        for (const ToolPathPoint& q : p) EXPECT_TRUE(std::isfinite(q.m_dX) && std::isfinite(q.m_dY) && std::isfinite(q.m_dZ));
    }
    // A radius that would need millions of chords is bounded.
    std::vector<ToolPathPoint> huge = Points("G0 X0 Y0\nG2 X0 Y0 I1000000000 J0");
    EXPECT_LE(huge.size(), size_t(CLumoCLFCommand::kMaxArcChords) + 2);
    EXPECT_GT(huge.size(), 1000u);
}

// Arcs and moves whose points would not fit in memory are refused with a message, not tried: the
// chords of a huge circle split every 10 mm, a long run of huge circles, huge moves with a tool
// change after them.
TEST_F(TranslatorTest, PathsTooLongToHoldAreRefused) {
    std::string circles = "G0 X0 Y0\n", moves = "G1 X0 Y0 Z0\n", hugeCircles = "T1 D12\nG0 X0 Y0\n";
    for (int i = 0; i < 60; ++i) circles += "G2 X0 Y0 I1000000 J0\n";
    for (int i = 0; i < 30; ++i) moves += "G1 X1000000000\nG1 X0\n";  // 100,000 splits each
    // 100,000 chords each: refused as the chords pass the bound, without the messages of the
    // points made before (an edge above 9), as a path refused before it is made.
    for (int i = 0; i < 41; ++i) hugeCircles += "G2 X0 Y0 I1000000000 J0\n";
    for (const std::string& program :
         {std::string("G0 X0 Y0\nG2 X0 Y0 I1000000000 J0"), circles, moves + "T2\nG1 X5", hugeCircles}) {
        ExpectRefused(m_cmd, m_boxes, program,
                      "The tool path would have more than 4000000 points; check the program for a huge arc or distance.");
    }
    // A long but sound program still runs.
    EXPECT_GT(RunCount("G0 X0 Y0\nG2 X0 Y0 I1000 J0"), 600);
}

// Split points lie evenly on their segment and the points between them are those of the path,
// whether the array had room to split in place (after an arc, reserved as a full circle) or not.
TEST_F(TranslatorTest, SplitPointsLieOnTheirSegments) {
    for (const char* program : {"G0 X0 Y0 Z0\nG2 X5 Y5 I5 J0\nG1 X100\nG0 X0 Y50 Z-30\nG1 X3", "G0 X0 Y0 Z0\nG1 X100\nG0 Y50"}) {
        SCOPED_TRACE(program);
        const std::vector<ToolPathPoint> built = Points(program);
        const int count = RunCount(program);
        ASSERT_EQ(count, int(m_cmd.m_aPoints.size()));
        std::vector<ToolPathPoint> kept;
        const CLumoCLFCommand::PointArray& all = m_cmd.m_aPoints;
        for (size_t k = 5, last = 4; k < all.size(); ++k) {
            if (all[k].m_bInterpolated) continue;
            kept.push_back(all[k]);
            const size_t n = k - last;  // the segment's parts
            for (size_t j = 1; j < n; ++j) {
                const ToolPathPoint &a = all[last], &b = all[k], &t = all[last + j];
                const double f = double(j) / double(n);
                ExpectAt(t, {a.m_dX + f * (b.m_dX - a.m_dX), a.m_dY + f * (b.m_dY - a.m_dY), a.m_dZ + f * (b.m_dZ - a.m_dZ)},
                         "split point");
                EXPECT_EQ(t.m_nLine, b.m_nLine);
            }
            last = k;
        }
        ASSERT_EQ(kept.size(), built.size());
        for (size_t i = 0; i < kept.size(); ++i) ExpectAt(kept[i], {built[i].m_dX, built[i].m_dY, built[i].m_dZ}, "path point");
    }
}

// Loops that never end are stopped by the lines they read, whatever the lines hold, with the
// loop named; a path that would not fit the memory bound is refused before it is made.
TEST_F(TranslatorTest, EndlessLoopsAndHugePathsAreStopped) {
    for (const char* body : {"\n", ";c\n", "   \n"}) {
        std::string program = "G1 X1\nLOOP1:\nLB2:\n";
        for (int i = 0; i < 20; ++i) program += body;
        program += "GOTOB LOOP1\n";
        ExpectRefused(m_cmd, m_boxes, program,
                      "The program has read more than 2000000 lines: the loop back to label LOOP1 from line 24 does not "
                      "end; check its condition.");
    }

    // A loop over one long line: stopped by the text it reads.
    std::string longLine = "LOOP1:\nG1 X1 ;" + std::string(20000, 'C');
    ExpectRefused(m_cmd, m_boxes, longLine + "\nGOTOB LOOP1\n",
                  "The program has read more than 16 MB of program text: the loop back to label LOOP1 from line 3 does "
                  "not end; check its condition.");

    // Moves split into fewer than 4,000,000 points (100,000 each) that would still take more
    // than the bound (made smaller here: the points of a whole path fit the real one).
    m_cmd.m_nMaxTranslationBytes = size_t(64) << 20;
    ASSERT_LT(m_cmd.m_nMaxTranslationBytes, ToolPathPointStore::BytesFor(3800000, 1, 1));
    std::string moves = "G1 X0 Y0 Z0 F100\n";
    for (int i = 0; i < 19; ++i) moves += "X1000000\nX0\n";
    ExpectRefused(m_cmd, m_boxes, moves,
                  "The translated program would need more than 64 MB of memory; check it for an endless loop or a huge "
                  "arc or distance.");
}

TEST_F(TranslatorTest, ToolChangesAndSplitting) {
    g_env.toolChangeHeight = 100;
    const struct {
        const char* program;
        int density;
        int added;  // points beyond the first two stages
    } cases[] = {
        // The first move, 20 mm from the start position, adds 1 (q = 1) or 9 (q = 5).
        {"G1 X0 Y0 Z0\nG1 X100", 1, 1 + 9},
        {"G1 X0 Y0 Z0\nG0 X100", 1, 1 + 2},
        {"G1 X0 Y0 Z0\nG1 X100", 5, 9 + 49},
        {"G1 X0 Y0 Z0\nG0 X100", 5, 9 + 15},
        {"G1 X0 Y0 Z0\nG1 X10", 1, 1 + 0},  // a segment of exactly 10: nothing inserted
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        g_env.pathDensity = c.density;
        size_t base = Points(c.program).size() + 5;
        EXPECT_EQ(RunCount(c.program), int(base) + c.added);
    }

    g_env.pathDensity = 1;
    g_ProgramBuffer.SetText("G1 X0 Y0 Z0\nT2\nG1 X1");
    ASSERT_EQ(m_cmd.Run(), 1);
    const CLumoCLFCommand::PointArray& p = m_cmd.m_aPoints;
    size_t first = 0;
    while (first < p.size() && p[first].m_dZ != 100) ++first;
    ASSERT_LT(first + 20, p.size());
    for (size_t i = first; i < first + 20; ++i) {
        EXPECT_EQ(p[i].m_nMotion, 0);
        EXPECT_EQ(p[i].m_dZ, 100.0);
        EXPECT_EQ(p[i].m_nTool, i < first + 19 ? 1 : 2);
        EXPECT_EQ(int(p[i].tool), p[i].m_nTool);
    }
    // The way down from the change height is split like any feed move.
    EXPECT_EQ(p[first + 20].m_nTool, 2);
    EXPECT_EQ(p[first + 20].m_bInterpolated, 1);
    EXPECT_EQ(p[first + 20].m_dZ, 90.0);

    // A stop stays on the first point of its line only.
    g_ProgramBuffer.SetText("G1 X0 Y0 Z0\nG1 X100 M0\nM1");
    ASSERT_EQ(m_cmd.Run(), 1);
    int stops = 0, line1 = 0;
    for (const ToolPathPoint& q : m_cmd.m_aPoints) {
        if (q.m_nLine == 1) ++line1;
        if (q.m_nMCode == 0 || q.m_nMCode == 1) ++stops;
    }
    EXPECT_EQ(line1, 10);
    EXPECT_EQ(stops, 2);
}

TEST_F(TranslatorTest, ToolDataAndOffsets) {
    g_env.findSlot = [](int tool) { return tool == 7 ? -1 : tool; };
    g_env.toolLength = [](int tool, int edge, int length) { return tool == 1 && edge == 1 ? length * 10.0 : 0.0; };
    std::vector<ToolPathPoint> p = Points("T1 D1 S800 M3\nN20 G1 X5 Y5 Z5\nG1 X6");
    ASSERT_EQ(p.size(), 3u);
    ExpectAt(p[1], {35, 25, 15}, "with offsets");
    ExpectAt(p[2], {36, 25, 15}, "Y and Z from the point before");
    EXPECT_EQ(p[1].m_nBlockNo, 20);
    EXPECT_EQ(p[1].m_fSpeed, 800.0f);
    EXPECT_EQ(p[1].m_nSpindle, 1);
    EXPECT_EQ(p[1].m_nTool, 1);
    EXPECT_EQ(p[1].m_nEdge, 1);
    EXPECT_TRUE(g_OutputMessages.Snapshot().empty());

    // A tool no slot holds: reported once per block, in the output list only.
    p = Points("T7\nG0 X0 Y0\nG2 X10 Y0 I5 J0");
    EXPECT_GT(p.size(), 10u);
    EXPECT_EQ(p.back().m_nTool, 0);
    EXPECT_EQ(g_OutputMessages.Size(), 3u);
    EXPECT_TRUE(m_boxes.Shown().empty());

    // An edge above 9: reported, no offsets.
    g_OutputMessages.Clear();
    p = Points("T1 D12\nG1 X5 Y5 Z5\nX6");
    ExpectAt(p[1], {5, 5, 5}, "no offsets");
    EXPECT_EQ(m_boxes.Shown().size(), 2u);

    // An arc without axis words takes the edge the run loop set, as the last block that moved.
    g_env.activeEdge = 2;
    g_env.toolLength = [](int tool, int edge, int length) { return tool == 1 ? double(edge * length) : 0.0; };
    p = Points("T1 D1\nG1 X0 Y0\nM8\nM9\nS200\nG2 I5 J0");
    ExpectAt(p.back(), {6, 4, 0}, "arc end with the offsets of edge 2");
    g_env.activeEdge = 0;

    // A reading that fails shows its error only, not those of the points made on the way, and
    // leaves no points.
    ExpectRefused(m_cmd, m_boxes, "T1 D12\nG1 X5 Y5 Z5\nX6\nX7\nX8\nG1 X6 Q7",
                  "Block G1 X6 Q7: the address Q is not allowed.");

    // A tool outside the magazine stops the translation.
    m_boxes.Clear();
    g_ProgramBuffer.SetText("G1 X5\nT30\nG1 X6");
    EXPECT_EQ(m_cmd.Run(), 0);
    EXPECT_EQ(m_cmd.m_nPointCount, 0);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(g_ProgramBuffer.GetText(), "G1 X5\nT30\nG1 X6");
}

TEST_F(TranslatorTest, JumpsAndLabels) {
    std::vector<ToolPathPoint> p = Points("R1=0\nLOOP1: R1=R1+1 G1 X=R1\nIF R1<3 GOTOB LOOP1\nGOTOF END1\nX99\nEND1: Y0");
    std::vector<double> xs;
    for (const ToolPathPoint& q : p) xs.push_back(q.m_dX);
    EXPECT_EQ(xs, (std::vector<double>{0, 1, 1, 2, 2, 3, 3, 3, 3}));
    EXPECT_EQ(p.back().m_dY, 0.0);

    g_ProgramBuffer.SetText("GOTOF NOWHERE\nG1 X1");
    EXPECT_EQ(m_cmd.Run(), 0);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Jump label not defined: NOWHERE");
    // A label defined twice, next to each other or after many others, and the empty label, which
    // every line without a label already holds.
    std::string many;
    for (int i = 0; i < 300; ++i) many += "LB" + std::to_string(i) + ": G1 X1\n";
    for (const auto& [program, shown] :
         {std::pair<std::string, std::string>("LOOP1: G1 X1\nLOOP1: X2", "The jump label LOOP1 is defined twice."),
          {many + "LB7: X2", "The jump label LB7 is defined twice."},
          {"G1 X1\n:AB X2", "The jump label  is defined twice."}}) {
        ExpectRefused(m_cmd, m_boxes, program, shown);
    }
    EXPECT_GT(RunCount(many + "M2"), 300);
}

}  // namespace
