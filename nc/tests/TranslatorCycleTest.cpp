// The canned cycles: drilling, hole patterns and the pocket, from their R parameters to the
// blocks of the translation.
#include "nc/LumoCFLBuffer.h"
#include "nc/LumoCLFCommand.h"
#include "nc/NcTexts.h"
#include "nc/tests/NcMessagesFixture.h"
#include "nc/tests/TranslatorRefusal.h"
#include "platform/TextFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

NcEnvironment g_env;
double g_toolRadius = 5;

constexpr double kDegree = 0.017453292519943295;

class TranslatorCycleTest : public NcMessagesFixture {
protected:
    void SetUp() override {
        NcMessagesFixture::SetUp();
        g_env = NcEnvironment();
        g_env.currentTool = 1;
        g_env.programmedFeed = 100;
        g_env.toolRadius = [](int tool, int edge) { return tool == 1 && edge == 1 ? g_toolRadius : 0.0; };
        g_toolRadius = 5;
        SetNcEnvironmentHook([](NcEnvironment& e) { e = g_env; });
    }
    void TearDown() override {
        SetNcEnvironmentHook(nullptr);
        g_ProgramBuffer.SetText("");
        NcMessagesFixture::TearDown();
    }
    // The points of the cycle line (0-based; -1: the last line of the program).
    std::vector<ToolPathPoint> CyclePoints(const std::string& program, int line = -1) {
        EXPECT_EQ(g_ProgramBuffer.SetText(program), 1);
        m_cmd.DeletePoints();
        EXPECT_EQ(m_cmd.TranslateProgram(), 1) << program;
        m_cmd.BuildToolPath();
        if (line < 0) line = int(std::count(program.begin(), program.end(), '\n'));
        std::vector<ToolPathPoint> points;
        for (const ToolPathPoint& p : m_cmd.m_aPoints)
            if (p.m_nLine == line) points.push_back(p);
        return points;
    }
    // A drilling cycle at X10 Y5, starting from Z50.
    std::vector<ToolPathPoint> Drill(const std::string& params, const std::string& cycle) {
        return CyclePoints("G0 X10 Y5 Z50\n" + params + "\n" + cycle);
    }
    std::string Shown(const char* section, const char* key, int line) {
        const std::string text = NcText(section, key);
        EXPECT_NE(text, key) << "no text for " << key;
        return kt::FormatText(text, {line});
    }

    CLumoCLFCommand m_cmd;
};

// n points at height z of one motion kind (0 rapid, 1 feed) and spindle state (-1: not checked).
struct Moves {
    int times;
    double z;
    int kind;
    int spindle = -1;
};

void ExpectRuns(const std::vector<ToolPathPoint>& points, const std::vector<Moves>& runs, double x, double y) {
    size_t count = 0;
    for (const Moves& r : runs) count += size_t(r.times);
    ASSERT_EQ(points.size(), count);
    size_t i = 0;
    for (size_t k = 0; k < runs.size(); ++k)
        for (int t = 0; t < runs[k].times; ++t, ++i) {
            const ToolPathPoint& p = points[i];
            EXPECT_NEAR(p.m_dX, x, 1e-9) << "point " << i;
            EXPECT_NEAR(p.m_dY, y, 1e-9) << "point " << i;
            EXPECT_NEAR(p.m_dZ, runs[k].z, 1e-9) << "point " << i << " of run " << k;
            EXPECT_EQ(p.m_nMotion, runs[k].kind) << "point " << i << " of run " << k;
            if (runs[k].spindle >= 0) {
                EXPECT_EQ(p.m_nSpindle, runs[k].spindle) << "point " << i << " of run " << k;
            }
        }
}

TEST_F(TranslatorCycleTest, DrillingCyclesGiveTheirPointLists) {
    const std::string deep = "R101=10 R102=2 R103=0 R104=-30 R105=0 R109=0 R110=-10 R111=4";
    const struct {
        std::string params, cycle;
        std::vector<Moves> runs;
    } cases[] = {
        // The safety distance keeps its sign in LCYC82, a dwell below 1 is 5 points.
        {"R101=10 R102=-2 R103=1 R104=-20 R105=0.5", "LCYC82",
         {{1, 50, 0}, {1, 10, 0}, {5, -1, 0}, {1, 1, 1}, {5, -20, 1}, {1, 10, 0}}},
        // Boring: the size of the safety distance and the retract at feed; a dwell above 5 is 50.
        {"R101=10 R102=-2 R103=1 R104=-20 R105=6", "LCYC85",
         {{1, 50, 0}, {1, 10, 0}, {5, 3, 0}, {1, 1, 1}, {50, -20, 1}, {1, 10, 1}}},
        {"R101=10 R102=2 R103=0 R104=-20 R105=5", "LCYC82",
         {{1, 50, 0}, {1, 10, 0}, {5, 2, 0}, {1, 0, 1}, {25, -20, 1}, {1, 10, 0}}},
        // Tapping a right-hand thread: in clockwise, stopped at the bottom, out counter-clockwise.
        {"R101=10 R102=2 R103=0 R104=-20 R105=1 R106=1.5", "LCYC84",
         {{1, 50, 0, 1}, {1, 10, 0, 1}, {5, 2, 0, 1}, {1, 0, 1, 1}, {5, -20, 1, 0}, {1, -15.6, 1, 2}, {1, -11.2, 1, 2},
          {1, -6.8, 1, 2}, {1, -2.4, 1, 2}, {1, 2, 1, 2}, {5, 10, 1, 1}}},
        // ... and a left-hand one the other way round; the smallest and largest leads are taken.
        {"R101=10 R102=-2 R103=0 R104=-20 R105=1 R106=-0.001", "LCYC84",
         {{1, 50, 0, 2}, {1, 10, 0, 2}, {5, 2, 0, 2}, {1, 0, 1, 2}, {5, -20, 1, 0}, {1, -15.6, 1, 1}, {1, -11.2, 1, 1},
          {1, -6.8, 1, 1}, {1, -2.4, 1, 1}, {1, 2, 1, 1}, {5, 10, 1, 2}}},
        {"R101=10 R102=2 R103=0 R104=-20 R105=1 R106=2000", "LCYC84",
         {{1, 50, 0}, {1, 10, 0}, {5, 2, 0}, {1, 0, 1}, {5, -20, 1}, {1, -15.6, 1}, {1, -11.2, 1}, {1, -6.8, 1},
          {1, -2.4, 1}, {1, 2, 1}, {5, 10, 1}}},
        // Deep hole, chip removal: depths -10, -15 with retracts, -19, -23 without, -26.5, -30.
        {deep + " R127=1", "LCYC83",
         {{1, 50, 0}, {1, 10, 0}, {5, 2, 0}, {5, -10, 1}, {5, 2, 0}, {5, -15, 1}, {5, 2, 0}, {5, -19, 1},
          {5, -23, 1}, {5, -26.5, 1}, {5, 2, 0}, {5, -30, 1}, {5, 2, 0}, {5, 10, 0}}},
        // Chip breaking lifts 1 above each depth; the dwells at the safety level are R109's.
        {deep + " R127=0 R109=2", "LCYC83",
         {{1, 50, 0}, {1, 10, 0}, {10, 2, 0}, {5, -10, 1}, {5, -9, 0}, {5, -15, 1}, {5, -14, 0}, {5, -19, 1},
          {5, -23, 1}, {5, -26.5, 1}, {5, -25.5, 0}, {5, -30, 1}, {5, -29, 0}, {5, 10, 0}}},
        // A degression below 1 is 1.
        {"R101=10 R102=2 R103=0 R104=-6 R105=0 R109=0 R110=-2 R111=0.5 R127=1", "LCYC83",
         {{1, 50, 0}, {1, 10, 0}, {5, 2, 0}, {5, -2, 1}, {5, 2, 0}, {5, -3, 1}, {5, 2, 0}, {5, -4, 1}, {5, -5, 1},
          {5, 2, 0}, {5, -6, 1}, {5, 2, 0}, {5, 10, 0}}},
        // Little depth left below the first: no halved second infeed, the last two halves at once.
        {"R101=10 R102=2 R103=0 R104=-12 R105=0 R109=0 R110=-10 R111=4 R127=1", "LCYC83",
         {{1, 50, 0}, {1, 10, 0}, {5, 2, 0}, {5, -10, 1}, {5, 2, 0}, {5, -11, 1}, {5, 2, 0}, {5, -12, 1}, {5, 2, 0},
          {5, 10, 0}}},
        // The halved infeed would pass the final depth (-15 below -14): the same.
        {"R101=10 R102=2 R103=0 R104=-14 R105=0 R109=0 R110=-10 R111=1 R127=1", "LCYC83",
         {{1, 50, 0}, {1, 10, 0}, {5, 2, 0}, {5, -10, 1}, {5, 2, 0}, {5, -11, 1}, {5, -12, 1}, {5, -13, 1}, {5, 2, 0},
          {5, -14, 1}, {5, 2, 0}, {5, 10, 0}}},
        // The first depth at the final one.
        {"R101=10 R102=2 R103=0 R104=-10 R105=0 R109=0 R110=-10 R111=4 R127=0", "LCYC83",
         {{1, 50, 0}, {1, 10, 0}, {5, 2, 0}, {5, -10, 1}, {5, -9, 0}, {5, -10, 1}, {5, -9, 0}, {5, -10, 1},
          {5, -9, 0}, {5, 10, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cycle + " " + c.params);
        ExpectRuns(Drill(c.params, c.cycle), c.runs, 10, 5);
    }
}

// Heights take the settable and the programmable offset, the start point as it stands; X and Y
// stay where the tool is whatever the dimension mode.
TEST_F(TranslatorCycleTest, HeightsTakeTheOffsetsAndTheToolStaysOverTheHole) {
    g_env.settableOffsets[0] = {100.f, 200.f, -100.f};
    const std::vector<ToolPathPoint> p =
        CyclePoints("G54 G0 X10 Y5 Z50\nG158 Z5\nG91 R101=10 R102=2 R103=0 R104=-20 R105=0\nLCYC82");
    ExpectRuns(p, {{1, -50, 0}, {1, -85, 0}, {5, -93, 0}, {1, -95, 1}, {5, -115, 1}, {1, -85, 0}}, 110, 205);
}

TEST_F(TranslatorCycleTest, BadParametersRefuseTheCycleWithTheirMessage) {
    const std::string drill = "G0 X10 Y5 Z50\nR101=10 R102=2 R103=0 R104=-20 R105=0 R106=1 R109=0 R110=-10 "
                              "R111=4 R127=1\n";
    const std::string pattern = drill + "R115=82 R116=0 R117=0 R118=10 R119=4 R120=0 R121=0\n";
    const std::string pocket = "G0 X50 Y40 Z50 T1 D1\nR101=10 R102=2 R103=0 R104=-10 R116=50 R117=40 R118=60 "
                               "R119=40 R120=8 R121=4 R124=0.5 R125=0.2 R126=2 R127=1\n";
    const char* editor = "C802SCycleEditor";
    const char* decode = "LumoCycleDecode";
    const struct {
        std::string program;
        const char* section;
        const char* key;
    } cases[] = {
        {drill + "R106=0.0005\nLCYC84", editor, "CYC84ERRLEADING"},
        {drill + "R106=2000.5\nLCYC84", editor, "CYC84ERRLEADING"},
        {drill + "R106=-2001\nLCYC84", editor, "CYC84ERRLEADING"},
        {drill + "R127=0.5\nLCYC83", editor, "CYC83ERRMILLTYPE"},
        {drill + "R104=-5 R110=-10\nLCYC83", editor, "CYC83ERRFSTDRILL"},
        {drill + "R111=0\nLCYC83", editor, "CYC83ERRDECZERO"},
        {pattern + "R115=86\nLCYC60", decode, "CYC60ERRNUM"},
        {pattern + "R119=0.9\nLCYC60", decode, "CYC60ERRHOLENUM"},
        {pattern + "R115=86 R119=0\nLCYC61", decode, "CYC61ERRNUM"},
        {pattern + "R118=0.00005\nLCYC61", decode, "CYC61ERRARCRADIUS"},
        {pattern + "R118=100001\nLCYC61", decode, "CYC61ERRARCRADIUS"},
        {pattern + "R119=0.9\nLCYC61", decode, "CYC61ERRHOLENUM"},
        {pattern + "R120=-180.5\nLCYC61", decode, "CYC61ERRSTARTANGLE"},
        {pattern + "R120=181\nLCYC61", decode, "CYC61ERRSTARTANGLE"},
        // A pattern stops at the first hole with the drilling cycle's own message.
        {pattern + "R115=84 R106=0\nLCYC60", editor, "CYC84ERRLEADING"},
        {pattern + "R115=840 R106=0\nLCYC61", editor, "CYC84ERRLEADING"},
        {pocket + "R126=1 R127=3 R119=0\nLCYC75", decode, "CYC75ERRMILLDIR"},
        {pocket + "R127=3\nLCYC75", decode, "CYC75ERRMILLTYPE"},
        {pocket + "R119=0\nLCYC75", decode, "CYC75ERRWIDTH"},
        {pocket + "R118=0\nLCYC75", decode, "CYC75ERRLENGTH"},
        {pocket + "R120=-1 R118=5\nLCYC75", decode, "CYC75ERRRADIUS"},
        {pocket + "D2\nLCYC75", decode, "CYC75ERRTOOLOFS"},
        {pocket + "R118=10.5\nLCYC75", decode, "CYC75ERRLENSMALL"},
        {pocket + "R119=10.5\nLCYC75", decode, "CYC75ERRWIDSMALL"},
        {pocket + "R104=0 R121=0\nLCYC75", decode, "CYC75ERRINFEED"},
        {pocket + "R124=-0.1\nLCYC75", decode, "CYC75ERRFACEALL"},
        {pocket + "R125=-0.1\nLCYC75", decode, "CYC75ERRDEPTHALL"},
        {pocket + "R120=21\nLCYC75", decode, "CYC75ERRRADIUS"},
        {pocket + "R120=5 R124=1\nLCYC75", decode, "CYC75ERRTOOLBIG"},
    };
    for (const auto& c : cases) {
        const int line = int(std::count(c.program.begin(), c.program.end(), '\n')) + 1;
        ExpectRefused(m_cmd, m_boxes, c.program, Shown(c.section, c.key, line));
    }
}

// A cycle that would pass the blocks a translation may make, or reach a position no double holds,
// is refused and leaves no path.
TEST_F(TranslatorCycleTest, CyclesPastTheBoundsAreRefused) {
    const std::string huge = "R1=999999999999999*999999999999999\nR2=R1*R1\nR3=R2*R2\nR4=R3*R3*R2*100000000\n";
    ExpectRefused(m_cmd, m_boxes,
                  "G0 X10 Y5 Z50\nR101=10 R102=2 R103=0 R104=-1000000 R105=0 R109=0 R110=-10 R111=1 R127=0\nLCYC83",
                  kt::FormatText(NcText("LUMOCLFCommandSiemens", "TOOMANYBLOCKS"), {int(CLumoCLFCommand::kMaxBlocks)}));
    ExpectRefused(m_cmd, m_boxes, huge + "R101=10 R102=R4 R103=R4 R104=-20 R105=0\nLCYC85",
                  Shown("LumoCycleDecode", "CYCERRRANGE", 6));
    ExpectRefused(m_cmd, m_boxes, huge + "R115=82 R116=0 R117=0 R118=10 R119=100 R120=0 R121=R4/10\nLCYC60",
                  Shown("LumoCycleDecode", "CYCERRRANGE", 6));
}

// R parameters as a damaged parameter file may leave them: a dwell that is no number is the
// shortest, a height that is none refuses the cycle.
TEST_F(TranslatorCycleTest, ParametersThatAreNoNumbersAreSafe) {
    g_env.rParams[105] = std::nan("");
    ExpectRuns(Drill("R101=10 R102=2 R103=0 R104=-20", "LCYC82"),
               {{1, 50, 0}, {1, 10, 0}, {5, 2, 0}, {1, 0, 1}, {5, -20, 1}, {1, 10, 0}}, 10, 5);
    // Heights at the ends of the doubles: the long moves between them are split within them.
    g_env.rParams[101] = -1.7e308;
    g_env.rParams[103] = 1.7e308;
    g_ProgramBuffer.SetText("R102=10 R104=-5\nLCYC85");
    ASSERT_EQ(m_cmd.Run(), 1);
    for (const ToolPathPoint& p : m_cmd.m_aPoints) ASSERT_TRUE(std::isfinite(p.m_dZ));
    g_env.rParams[101] = HUGE_VAL;
    ExpectRefused(m_cmd, m_boxes, "G0 X10 Y5 Z50\nR102=2 R103=0 R104=-20\nLCYC82",
                  Shown("LumoCycleDecode", "CYCERRRANGE", 3));
}

// The drilling points of a pattern's holes, in order: the X/Y of each hole's first drilling
// point (the cycle starts above the hole at the height of the call).
std::vector<std::pair<double, double>> Holes(const std::vector<ToolPathPoint>& p, size_t perHole) {
    std::vector<std::pair<double, double>> holes;
    for (size_t i = 1 + 5; i < p.size(); i += perHole) holes.push_back({p[i].m_dX, p[i].m_dY});
    return holes;
}

TEST_F(TranslatorCycleTest, PatternsDrillOnALine) {
    g_env.settableOffsets[0] = {100.f, 200.f, 0.f};
    // The programmable offset moves the heights, not the holes.
    const std::string program = "G54 G0 X0 Y0 Z50\nG158 X7 Y7 Z1\nR101=10 R102=2 R103=0 R104=-20 R105=0 "
                                "R115=82 R116=10 R117=20 R118=5 R119=3 R120=30 R121=10\nLCYC60\nG1 Z60";
    const std::vector<ToolPathPoint> all = CyclePoints(program, 3);
    // 2 + N x (14 + n) with a dwell of 5 points.
    ASSERT_EQ(all.size(), 2u + 3u * 19u);
    const double c = std::cos(30 * kDegree) * 10, s = std::sin(30 * kDegree) * 10;
    const std::vector<std::pair<double, double>> holes = Holes(all, 19);
    ASSERT_EQ(holes.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(holes[k].first, 114.330127 + double(k) * c, 1e-6) << k;
        EXPECT_NEAR(holes[k].second, 222.5 + double(k) * s, 1e-6) << k;
    }
    // The five points above each hole at the height of the call, the cycle's bottom with both offsets.
    EXPECT_NEAR(all[1].m_dZ, 50, 1e-9);
    EXPECT_EQ(all[1].m_nMotion, 0);
    EXPECT_NEAR(all[1 + 5 + 8].m_dZ, -19, 1e-9);
    EXPECT_NEAR(all.back().m_dX, holes[2].first, 1e-9);
    EXPECT_NEAR(all.back().m_dZ, 50, 1e-9);
    // A block without X/Y after the pattern starts over the last hole.
    EXPECT_EQ(m_cmd.Run(), 1);
    const ToolPathPoint& last = m_cmd.m_aPoints.back();
    EXPECT_NEAR(last.m_dX, holes[2].first, 1e-9);
    EXPECT_NEAR(last.m_dY, holes[2].second, 1e-9);
    EXPECT_NEAR(last.m_dZ, 61, 1e-9);
}

TEST_F(TranslatorCycleTest, PatternsDrillOnACircle) {
    const std::string drill = "G0 X0 Y0 Z50\nR101=10 R102=2 R103=0 R104=-20 R105=0 R115=82 R116=3 R117=4 R118=10 ";
    const struct {
        std::string params;
        std::vector<double> angles;
    } cases[] = {
        // Spread evenly in whole degrees: 51, not 51.43.
        {"R119=7 R120=-180 R121=0", {-180, -129, -78, -27, 24, 75, 126}},
        // A negative step runs clockwise.
        {"R119=3 R120=0 R121=-90", {0, -90, -180}},
        {"R119=2.9 R120=180 R121=45", {180, 225}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        const std::vector<ToolPathPoint> p = CyclePoints(drill + c.params + "\nLCYC61");
        ASSERT_EQ(p.size(), 2 + c.angles.size() * 19);
        const std::vector<std::pair<double, double>> holes = Holes(p, 19);
        ASSERT_EQ(holes.size(), c.angles.size());
        for (size_t i = 0; i < holes.size(); ++i) {
            EXPECT_NEAR(holes[i].first, 3 + 10 * std::cos(c.angles[i] * kDegree), 1e-9) << i;
            EXPECT_NEAR(holes[i].second, 4 + 10 * std::sin(c.angles[i] * kDegree), 1e-9) << i;
        }
    }
    // More than 100 holes are 100.
    EXPECT_EQ(CyclePoints(drill + "R119=250 R120=0 R121=0\nLCYC61").size(), 2u + 100u * 19u);
}

// A tapping pattern carries the tapping spindle states; its own points keep the block's.
TEST_F(TranslatorCycleTest, ATappingPatternCarriesItsSpindleStates) {
    const std::vector<ToolPathPoint> p = CyclePoints("G0 X0 Y0 Z50 M4 S500\nR101=10 R102=2 R103=0 R104=-20 R105=1 "
                                                     "R106=1.5 R115=840 R116=0 R117=0 R118=5 R119=2 R120=0 R121=10\n"
                                                     "LCYC60");
    ASSERT_EQ(p.size(), 2u + 2u * 28u);
    // Five above the hole, in clockwise to the reference plane, stopped at the bottom, out
    // counter-clockwise, up to the retract plane clockwise.
    std::vector<int> hole;
    for (const auto& [times, state] : {std::pair{5, 2}, {8, 1}, {5, 0}, {5, 2}, {5, 1}}) hole.insert(hole.end(), size_t(times), state);
    std::vector<int> expected = {2};
    for (int k = 0; k < 2; ++k) expected.insert(expected.end(), hole.begin(), hole.end());
    expected.push_back(2);
    ASSERT_EQ(expected.size(), p.size());
    for (size_t i = 0; i < p.size(); ++i) EXPECT_EQ(p[i].m_nSpindle, expected[i]) << i;
}

struct Box {
    double x0, x1, y0, y1;
};

Box BoxOf(const std::vector<ToolPathPoint>& p, size_t from, size_t count) {
    Box b{1e9, -1e9, 1e9, -1e9};
    for (size_t i = from; i < from + count; ++i) {
        b.x0 = std::min(b.x0, p[i].m_dX);
        b.x1 = std::max(b.x1, p[i].m_dX);
        b.y0 = std::min(b.y0, p[i].m_dY);
        b.y1 = std::max(b.y1, p[i].m_dY);
    }
    return b;
}

void ExpectBox(const Box& got, const Box& want, const char* what) {
    EXPECT_NEAR(got.x0, want.x0, 1e-4) << what;
    EXPECT_NEAR(got.x1, want.x1, 1e-4) << what;
    EXPECT_NEAR(got.y0, want.y0, 1e-4) << what;
    EXPECT_NEAR(got.y1, want.y1, 1e-4) << what;
}

const std::string kPocket = "G0 X0 Y0 Z50 T1 D1\nR101=10 R102=2 R103=0 R104=-10 R116=50 R117=40 R118=60 R119=40 "
                            "R120=8 R121=4 R124=0.5 R125=0.2 R126=2 R127=1\n";

TEST_F(TranslatorCycleTest, ThePocketIsClearedLevelByLevelFromTheCentreOut) {
    const std::vector<ToolPathPoint> p = CyclePoints(kPocket + "LCYC75");
    // 12 + 3 levels x (4 + 6 + 6 + 82 + 5) + 5.
    ASSERT_EQ(p.size(), 326u);
    const struct {
        size_t index;
        double x, y, z;
        int kind;
    } points[] = {
        {0, 0, 0, 50, 0},          {1, 50, 40, 10, 0},      {6, 50, 40, 2, 0},    {11, 50, 40, 0, 1},
        {12, 50, 40, -3.266667, 1}, {13, 60, 40, -3.266667, 1}, {14, 40, 40, -3.266667, 1}, {15, 50, 40, -3.266667, 1},
        // The first ring, sharp, clockwise from the middle of its -Y side.
        {16, 50, 35.166667, -3.266667, 1}, {17, 35.166667, 35.166667, -3.266667, 1},
        {18, 35.166667, 44.833333, -3.266667, 1}, {19, 64.833333, 44.833333, -3.266667, 1},
        {20, 64.833333, 35.166667, -3.266667, 1}, {21, 50, 35.166667, -3.266667, 1},
        // The third ring: to the first corner's arc, whose points lie 2.5 from (28, 28).
        {28, 50, 25.5, -3.266667, 1}, {29, 28, 25.5, -3.266667, 1}, {30, 28, 25.5, -3.266667, 1},
        {48, 25.5, 28, -3.266667, 1}, {109, 50, 25.5, -3.266667, 1},
        {110, 50, 40, 0, 1},       {115, 50, 40, -6.533333, 1}, {218, 50, 40, -9.8, 1},
        {321, 50, 40, 0, 0},       {325, 50, 40, 0, 0},
    };
    for (const auto& e : points) {
        const ToolPathPoint& q = p[e.index];
        EXPECT_NEAR(q.m_dX, e.x, 1e-6) << e.index;
        EXPECT_NEAR(q.m_dY, e.y, 1e-6) << e.index;
        EXPECT_NEAR(q.m_dZ, e.z, 1e-6) << e.index;
        EXPECT_EQ(q.m_nMotion, e.kind) << e.index;
    }
    ExpectBox(BoxOf(p, 22, 6), {30.333333, 69.666667, 30.333333, 49.666667}, "second ring");
    ExpectBox(BoxOf(p, 28, 82), {25.5, 74.5, 25.5, 54.5}, "third ring");
    const double centres[4][2] = {{28, 28}, {28, 52}, {72, 52}, {72, 28}};
    for (int c = 0; c < 4; ++c)
        for (size_t i = 30 + size_t(c) * 20; i < 49 + size_t(c) * 20; ++i)
            EXPECT_NEAR(std::hypot(p[i].m_dX - centres[c][0], p[i].m_dY - centres[c][1]), 2.5, 1e-9) << i;
}

// The counts of pocket variants, and where their levels and rings lie.
// A cycle's feed moves run at the block's feed: at a programmed F of 0 or below they never end, and
// the call is refused as a feed move is. A program that writes no F keeps the control's feed.
TEST_F(TranslatorCycleTest, CyclesAtAFeedOfZeroAreRefused) {
    const std::string drill = "R101=10 R102=2 R103=0 R104=-20 R105=0";
    const std::string calls[] = {
        drill + "\nLCYC82",
        drill + " R109=0 R110=-10 R111=4 R127=1\nLCYC83",
        drill + " R115=82 R116=10 R117=20 R118=5 R119=3 R120=30 R121=10\nLCYC60",
        "T1 D1\n" + kPocket.substr(kPocket.find('\n') + 1) + "LCYC75",
    };
    const std::string said = " is not above 0: the move can never reach its end. Program a feed F above 0.";
    for (const std::string& call : calls) {
        for (const char* feed : {"F0", "F-5"}) {
            const std::string value = feed[1] == '0' ? "0.000" : "-5.000";
            const std::string program = std::string("G0 X10 Y5 Z50 ") + feed + "\n" + call;
            const int line = int(std::count(program.begin(), program.end(), '\n')) + 1;
            ExpectRefused(m_cmd, m_boxes, program, "Line " + std::to_string(line) + ": the feed F=" + value + said);
        }
        EXPECT_FALSE(CyclePoints("G0 X10 Y5 Z50\n" + call).empty()) << call;
    }
}

TEST_F(TranslatorCycleTest, PocketVariants) {
    const struct {
        std::string params;
        double radius;
        size_t count;
        std::vector<double> levels;
    } cases[] = {
        {"R121=6 R103=1", 5, 12 + 2 * 103 + 5, {-4.4, -9.8}},
        // Exactly divisible: one level more than the quotient.
        {"R121=5 R125=0", 5, 12 + 3 * 103 + 5, {-3.333333, -6.666667, -10}},
        // Without an infeed depth the pocket depth is one.
        {"R121=0 R104=-2 R125=0", 5, 12 + 2 * 103 + 5, {-1, -2}},
        // A tool radius below 1 is 1: 19 rings of step 0.973684, the last 7 rounded.
        {"R121=20", 0.5, 12 + 1 * (9 + 12 * 6 + 7 * 82) + 5, {-9.8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        g_toolRadius = c.radius;
        const std::vector<ToolPathPoint> p = CyclePoints(kPocket + c.params + "\nLCYC75");
        ASSERT_EQ(p.size(), c.count);
        const size_t perLevel = (c.count - 17) / c.levels.size();
        for (size_t k = 0; k < c.levels.size(); ++k) EXPECT_NEAR(p[12 + k * perLevel].m_dZ, c.levels[k], 1e-6) << k;
        // The last ring reaches the wall less the allowance and the tool.
        const double r = std::max(c.radius, 1.0);
        ExpectBox(BoxOf(p, 12 + perLevel - 5 - 82, 82), {20.5 + r, 79.5 - r, 20.5 + r, 59.5 - r}, "last ring");
    }
}

TEST_F(TranslatorCycleTest, PocketDirectionsAndShapes) {
    // Counter-clockwise: the slot to its - end first, the first corner at +X -Y.
    std::vector<ToolPathPoint> p = CyclePoints(kPocket + "R126=3\nLCYC75");
    ASSERT_EQ(p.size(), 326u);
    EXPECT_NEAR(p[13].m_dX, 40, 1e-9);
    EXPECT_NEAR(p[17].m_dX, 64.833333, 1e-6);
    EXPECT_NEAR(p[17].m_dY, 35.166667, 1e-6);
    EXPECT_NEAR(p[29].m_dX, 72, 1e-9);
    EXPECT_NEAR(p[48].m_dX, 74.5, 1e-9);
    EXPECT_NEAR(p[48].m_dY, 28, 1e-9);

    // Longer in Y: the slot along Y, every ring from the middle of its +X side.
    p = CyclePoints(kPocket + "R118=40 R119=60\nLCYC75");
    ASSERT_EQ(p.size(), 326u);
    EXPECT_NEAR(p[13].m_dX, 50, 1e-9);
    EXPECT_NEAR(p[13].m_dY, 50, 1e-9);
    EXPECT_NEAR(p[16].m_dX, 54.833333, 1e-6);
    EXPECT_NEAR(p[16].m_dY, 40, 1e-9);
    EXPECT_NEAR(p[17].m_dX, 54.833333, 1e-6);  // clockwise: down first
    EXPECT_NEAR(p[17].m_dY, 25.166667, 1e-6);

    // Finishing: one clearing level at the pocket depth, the slot the other way, then the wall
    // at the tool radius with corners of R120 less the radius.
    p = CyclePoints(kPocket + "R104=-30 R127=2\nLCYC75");
    ASSERT_EQ(p.size(), 12u + 103u + 5u + 82u + 5u);
    EXPECT_NEAR(p[12].m_dZ, -30, 1e-9);
    EXPECT_NEAR(p[13].m_dX, 40, 1e-9);
    EXPECT_NEAR(p[115].m_dZ, -30, 1e-9);
    EXPECT_EQ(p[115].m_nMotion, 0);
    ExpectBox(BoxOf(p, 120, 82), {25, 75, 25, 55}, "finishing pass");
    for (size_t i = 122; i < 141; ++i) EXPECT_NEAR(std::hypot(p[i].m_dX - 28, p[i].m_dY - 28), 3, 1e-9) << i;
    EXPECT_NEAR(p.back().m_dZ, 0, 1e-9);
}

// The largest pocket: 15 levels of 100 rings stay within the bounds.
TEST_F(TranslatorCycleTest, TheLargestPocketIsMade) {
    g_toolRadius = 1;
    const std::vector<ToolPathPoint> p = CyclePoints(
        "G0 X0 Y0 Z50 T1 D1\nR101=10 R102=2 R103=0 R104=-100 R116=0 R117=0 R118=1000 R119=1000 R120=499 R121=1 R124=0 "
        "R125=0 R126=3 R127=1\nLCYC75");
    EXPECT_EQ(p.size(), 12u + 15u * (9u + 100u * 82u) + 5u);
}

}  // namespace
