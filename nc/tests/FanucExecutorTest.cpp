// The FANUC-M executor's run, its points and its offsets, from programs worked out by hand.
#include "nc/tests/FanucExecutorFixture.h"

#include <cstddef>
#include <cstring>

#include <cmath>

namespace {

using Point = CLumoCLFCommand_M::point;

TEST_F(FanucExecutorTest, RunSequence) {
    // An empty buffer runs to nothing.
    EXPECT_EQ(Execute(""), 1);
    EXPECT_TRUE(m_cmd.m_aBlocks.empty());
    EXPECT_EQ(Run(""), 1);
    EXPECT_TRUE(m_cmd.m_aPoints.empty());

    // M30 alone: the two start blocks and the M30 block with its end mark.
    ASSERT_EQ(Execute("M30"), 1);
    ASSERT_EQ(m_cmd.m_aBlocks.size(), 3u);
    EXPECT_EQ(m_cmd.m_aBlocks[0]->m_lineIndex, 0);
    EXPECT_EQ(m_cmd.m_aBlocks[2]->m_lineIndex, -100);

    // A program with blocks runs and gives its points (the block list is consumed by the path).
    const char* program = "O1000\nG90 G01 X10. Y5. F200\nG02 X20. Y15. R10.\nG00 Z5.\nM30\n";
    ASSERT_EQ(Run(program), 1) << Texts();
    EXPECT_TRUE(m_cmd.m_aBlocks.empty());
    ASSERT_FALSE(m_cmd.m_aPoints.empty());
    EXPECT_EQ(m_cmd.m_nPointCount, int(m_cmd.m_aPoints.size()));
    ExpectAt(m_cmd.m_aPoints.back(), {20, 15, 5}, "end of the program");
    EXPECT_EQ(m_cmd.m_aPoints.back().m_nLine, -104);
    EXPECT_EQ(Boxes(), 0u) << Texts();

    // A refused line leaves both lists empty and says why.
    EXPECT_EQ(Run("G01 X10. F100\nG07 X1.\n"), 0);
    EXPECT_TRUE(m_cmd.m_aBlocks.empty());
    EXPECT_TRUE(m_cmd.m_aPoints.empty());
    EXPECT_EQ(Boxes(), 1u);

    // The list check refuses blocks that never became points.
    ASSERT_EQ(Execute("G01 X1. F100\n"), 1);
    EXPECT_EQ(m_cmd.CheckBlockListEmpty(), 0);
    EXPECT_TRUE(m_cmd.m_aBlocks.empty());
}

TEST_F(FanucExecutorTest, NextBlockOfOtherKind) {
    // Blocks: two start blocks and O1 (no motion), two moves, M05 (no motion).
    ASSERT_EQ(Execute("O1\nG01 X1. F100\nX2.\nM05\n"), 1);
    ASSERT_EQ(m_cmd.m_aBlocks.size(), 6u);
    EXPECT_EQ(m_cmd.NextBlockOfOtherKind(0), 3);
    EXPECT_EQ(m_cmd.NextBlockOfOtherKind(3), 5);
    EXPECT_EQ(m_cmd.NextBlockOfOtherKind(5), -1);
    EXPECT_EQ(m_cmd.NextBlockOfOtherKind(-1), -1);
    EXPECT_EQ(m_cmd.NextBlockOfOtherKind(6), -1);
}

TEST_F(FanucExecutorTest, PointWordsFromTheBlock) {
    g_fanucTestEnv.maxFeed = 5000;
    auto ends = LineEnds(
        "O1000\n"
        "N10 G01 X10. F3. S1200 M03\n"    // 1: F below 6
        "N20 G18 G91 X1. F20000.\n"       // 2: F above the maximum
        "G95 G90 F0.2 Z-1.\n"             // 3: a feed per revolution stays
        "G10 L2 P1 X10. Z5.\n"            // 4: data setting
        "G10 L12 P5 R3.\n"                // 5
        "G04 P1500\n"                     // 6: dwell in ms
        "M08\n");                         // 7
    const Point& p1 = ends.at(1);
    EXPECT_FLOAT_EQ(p1.m_fFeed, 6.0f);
    EXPECT_FLOAT_EQ(p1.m_fSpeed, 1200.0f);
    EXPECT_EQ(p1.m_nBlockNo, 10);
    EXPECT_EQ(p1.m_nSpindle, 1);
    EXPECT_EQ(p1.m_anModal[Point::MOTION], 1);
    EXPECT_EQ(p1.m_anModal[Point::PLANE], 17);
    const Point& p2 = ends.at(2);
    EXPECT_FLOAT_EQ(p2.m_fFeed, 5000.0f);
    EXPECT_FLOAT_EQ(p2.m_fSpeed, CLumoCLFCommand_M::kNoSpeed);  // S not programmed in the block
    EXPECT_EQ(p2.m_anModal[Point::PLANE], 18);
    EXPECT_EQ(p2.m_anModal[Point::DISTANCE], 91);
    ExpectAt(p2, {11, 0, 0}, "G91 X1.");
    EXPECT_FLOAT_EQ(ends.at(3).m_fFeed, 0.2f);
    EXPECT_EQ(ends.at(3).m_anModal[Point::FEED_MODE], 95);
    const Point& p4 = ends.at(4);
    EXPECT_EQ(p4.m_nDataL, 2);
    EXPECT_EQ(p4.m_nDataP, 1);
    EXPECT_EQ(p4.m_adDataSetting[0], 10);
    EXPECT_EQ(p4.m_adDataSetting[1], CLumoCLFCommand_M::kNotSet);
    EXPECT_EQ(p4.m_adDataSetting[2], 5);
    EXPECT_EQ(p4.m_anModal[Point::NON_MODAL], 10);
    ExpectAt(p4, {11, 0, -1}, "data setting does not move");
    const Point& p5 = ends.at(5);
    EXPECT_EQ(p5.m_nDataL, 12);
    EXPECT_EQ(p5.m_nDataP, 5);
    EXPECT_EQ(p5.m_adDataSetting[0], 3);
    EXPECT_EQ(p5.m_adDataSetting[2], CLumoCLFCommand_M::kNotSet);
    EXPECT_DOUBLE_EQ(ends.at(6).m_dDwell, 1.5);
    EXPECT_EQ(ends.at(7).m_nCoolant, 8);
    EXPECT_EQ(ends.at(7).m_nMCode, 8);
}

TEST_F(FanucExecutorTest, ToolNumbers) {
    struct Case {
        const char* program;
        int result;
    };
    const Case cases[] = {
        {"T25\n", 1},
        {"T26\n", 0},
        {"T281\n", 0},  // no T25 from the low byte
        {"T0\n", 0},
    };
    for (const Case& c : cases) {
        g_OutputMessages.Clear();
        m_boxes.Clear();
        EXPECT_EQ(Run(c.program), c.result) << c.program;
        EXPECT_EQ(Boxes(), c.result ? 0u : 1u) << c.program;
        if (!c.result) {
            EXPECT_NE(Texts().find("is not in the tool magazine"), std::string::npos) << Texts();
        }
    }

    // The 13-pocket magazine.
    g_fanucTestEnv.secondMagazine = 1;
    m_cmd.RefreshEnvironment();
    m_boxes.Clear();
    EXPECT_EQ(m_cmd.CheckToolNumber(13), 1);
    EXPECT_EQ(m_cmd.CheckToolNumber(14), 0);
    EXPECT_EQ(Boxes(), 1u);
    EXPECT_EQ(Run("T1\n"), 0) << "the controller's tool 25 has no pocket";

    // A tool the magazine does not hold is reported once, however many points it has, and its
    // points get no spindle words.
    g_fanucTestEnv.secondMagazine = 0;
    g_fanucTestEnv.findPocket = [](int tool) { return tool == 7 ? 0 : tool; };
    m_boxes.Clear();
    const auto& points = Points("T7 S500 M03\nG01 G91 X5. F100\nG02 X10. I5.\nG03 X-10. I-5.\n");
    EXPECT_GT(points.size(), 30u);
    EXPECT_EQ(Boxes(), 1u) << Texts();
    EXPECT_FLOAT_EQ(points.back().m_fSpeed, CLumoCLFCommand_M::kNoSpeed);
    EXPECT_EQ(points.back().m_nSpindle, 0);
}

TEST_F(FanucExecutorTest, WorkOrigins) {
    FanucMEnvironment::WorkOffsets& w = g_fanucTestEnv.work;
    g_fanucTestEnv.machineZero = {100, 0, -50};
    w.g54to57 = {{{1, 2, 3}, {10, 20, 30}, {-5, 0, 0}, {0.1f, 0, 0}}};
    w.g58g59 = {{{7, 8, 9}, {0.1, 0, 0}}};
    w.external = {1, 1, 1};
    m_cmd.RefreshEnvironment();
    struct Case {
        int code;
        Xyz origin;
    };
    const Case cases[] = {
        {53, {101, 1, -49}},      {54, {102, 3, -46}}, {55, {111, 21, -19}},   {56, {96, 1, -49}},
        {57, {101 + double(0.1f), 1, -49}},  // G54 ... G57 are kept in single precision
        {58, {108, 9, -40}},      {59, {101.1, 1, -49}}, {60, {101, 1, -49}},  {500, {101, 1, -49}},
    };
    for (const Case& c : cases) {
        CLumoCLFCommand_M::Point3 o{};
        EXPECT_EQ(m_cmd.GetWorkOrigin(c.code, o), 1);
        EXPECT_DOUBLE_EQ(o[0], c.origin.x) << c.code;
        EXPECT_DOUBLE_EQ(o[1], c.origin.y) << c.code;
        EXPECT_DOUBLE_EQ(o[2], c.origin.z) << c.code;
    }
    Point p(0, 1, 2, 3);
    m_cmd.AddWorkOriginToPoint(55, p);
    ExpectAt(p, {112, 23, -16}, "AddWorkOriginToPoint");
    double value = 0.5;
    m_cmd.AddWorkOriginAxis(54, value, 1);
    EXPECT_DOUBLE_EQ(value, 3.5);
    // Outside a run (the MDI page) the offsets count as the controller holds them now.
    g_fanucTestEnv.work.external = {0, 0, 0};
    CLumoCLFCommand_M::Point3 o{};
    m_cmd.GetWorkOrigin(53, o);
    EXPECT_DOUBLE_EQ(o[0], 100);
    EXPECT_DOUBLE_EQ(o[2], -50);
}

// G54 (10, 20, 30) and G55 (100, 200, 300) over a machine zero of 0: each line's target.
TEST_F(FanucExecutorTest, CoordinateSystemCommands) {
    g_fanucTestEnv.work.g54to57[0] = {10, 20, 30};
    g_fanucTestEnv.work.g54to57[1] = {100, 200, 300};
    const char* program =
        "O1000\n"
        "G90 G54 X0 Y0 Z0\n"  // 1
        "G55\n"               // 2: no move
        "X5.\n"               // 3: only X moves
        "G52 X10. Y10.\n"     // 4: local system at G55 (10, 10)
        "X0 Y0\n"             // 5
        "G52\n"               // 6: back to G55
        "X0 Y0\n"             // 7
        "G92 X50. Y0\n"       // 8: here is X50
        "X60.\n"              // 9
        "G91 X-5.\n"          // 10
        "G92 X7.\n"           // 11: here is X7, the word counts once
        "G90 X0\n"            // 12
        "G91 G52 X1.\n"       // 13: the local system moves by 1
        "G90 X0\n"            // 14
        "G54\n"               // 15
        "X0\n";               // 16
    ASSERT_EQ(Execute(program), 1) << Texts();
    const Xyz expected[] = {{0, 0, 0},       {10, 20, 30},   {10, 20, 30},   {105, 20, 30}, {105, 20, 30},
                            {110, 210, 30},  {110, 210, 30}, {100, 200, 30}, {100, 200, 30}, {110, 200, 30},
                            {105, 200, 30},  {105, 200, 30}, {98, 200, 30},  {98, 200, 30}, {99, 200, 30},
                            {99, 200, 30},   {10, 200, 30}};
    for (int line = 1; line <= 16; ++line) {
        const FanucCodeClass_M* b = BlockOfLine(line);
        ASSERT_NE(b, nullptr) << line;
        EXPECT_NEAR(b->m_targetX, expected[line].x, 1e-9) << "line " << line;
        EXPECT_NEAR(b->m_targetY, expected[line].y, 1e-9) << "line " << line;
        EXPECT_NEAR(b->m_targetZ, expected[line].z, 1e-9) << "line " << line;
    }
}

TEST_F(FanucExecutorTest, DataSettingLastsForTheRun) {
    g_fanucTestEnv.work.g54to57[0] = {10, 20, 30};
    const char* program =
        "O1000\n"
        "G90 G10 L2 P1 X50.\n"  // 1: G54 X becomes 50
        "G54 X0\n"              // 2
        "G91 G10 L2 P1 X10.\n"  // 3: ... 60
        "G90 G54 X0\n"          // 4
        "G10 L2 P7 X99.\n"      // 5: no such table
        "G54 X0\n"              // 6
        "G10 L2 P0 Y5.\n"       // 7: external offset
        "G54 Y0\n"              // 8
        "G10 L2 P5 X0.1\n"      // 9: G58 in double precision
        "G58 X0\n"              // 10
        "G10 L2 P1 X0.1\n"      // 11: G54 in single precision
        "G54 X0\n";             // 12
    ASSERT_EQ(Execute(program), 1) << Texts();
    const std::pair<int, double> x[] = {{2, 50}, {4, 60}, {6, 60}, {10, 0.1}, {12, double(0.1f)}};
    for (auto [line, value] : x) EXPECT_DOUBLE_EQ(BlockOfLine(line)->m_targetX, value) << "line " << line;
    EXPECT_DOUBLE_EQ(BlockOfLine(8)->m_targetY, 25);
    // The next run finds the offsets as the controller holds them.
    ASSERT_EQ(Run(program), 1);
    EXPECT_FLOAT_EQ(m_cmd.Environment().work.g54to57[0][0], 10.0f);
    EXPECT_EQ(Execute("G54 X0\n"), 1);
    EXPECT_DOUBLE_EQ(BlockOfLine(0)->m_targetX, 10);
}

TEST_F(FanucExecutorTest, ToolOffsetData) {
    struct Case {
        const char* block;
        int table;  // 0 length geometry, 1 length wear, 2 radius geometry, 3 radius wear, -1 none
        int number;
        double value;
    };
    const Case cases[] = {
        {"G90 G10 L12 P5 R3.", 2, 5, 3},  {"G90 G10 L13 P5 R0.2", 3, 5, 0.2},
        {"G90 G10 L10 P400 R7.", 0, 400, 7}, {"G90 G10 L11 P1 R0.5", 1, 1, 0.5},
        {"G90 G10 L1 P2 R0.25", 1, 2, 0.25}, {"G91 G10 L12 P5 R3.", 2, 5, 4},  // added to 1
        {"G90 G10 L12 P0 R3.", -1, 0, 0},  {"G90 G10 L12 P401 R3.", -1, 0, 0},
        {"G90 G10 L12 P5", -1, 0, 0},      {"G90 G10 L14 P5 R3.", -1, 0, 0},
    };
    std::vector<double> vars(8000, 0.0);
    for (const Case& c : cases) {
        g_fanucTestEnv.tools = {};
        g_fanucTestEnv.tools.radiusGeometry[5] = 1;
        m_cmd.RefreshEnvironment();
        const FanucMEnvironment::ToolOffsets before = m_cmd.Environment().tools;
        FanucCodeClass_M b;
        b.ResetBlock();
        ASSERT_EQ(b.CheckBlock(c.block, vars), 1) << c.block;
        m_cmd.ApplyToolOffsetData(b);
        const FanucMEnvironment::ToolOffsets& t = m_cmd.Environment().tools;
        const std::array<double, 401>* tables[4] = {&t.lengthGeometry, &t.lengthWear, &t.radiusGeometry, &t.radiusWear};
        const std::array<double, 401>* old[4] = {&before.lengthGeometry, &before.lengthWear, &before.radiusGeometry,
                                                 &before.radiusWear};
        for (int k = 0; k < 4; ++k)
            for (size_t n = 0; n < 401; ++n) {
                const double expected = k == c.table && int(n) == c.number ? c.value : (*old[k])[n];
                EXPECT_DOUBLE_EQ((*tables[k])[n], expected) << c.block << " table " << k << " number " << n;
            }
    }
}

// Length offsets take effect with a Z move, in program order, on Z in every plane; H up to 400.
TEST_F(FanucExecutorTest, ToolLengthOffsets) {
    g_fanucTestEnv.tools.lengthGeometry[2] = 3;
    g_fanucTestEnv.tools.lengthGeometry[300] = 7;
    auto ends = LineEnds(
        "O1000\n"
        "G10 L10 P1 R5.\n"      // 1
        "G90 G43 H1 Z0\n"       // 2: 0 + 5
        "G10 L10 P1 R10.\n"     // 3
        "G43 H1 Z0\n"           // 4: 0 + 10
        "G91 G10 L11 P1 R0.5\n" // 5: wear 0.5
        "G90 G01 Z1. F100\n"    // 6: 1 + 10.5
        "X5.\n"                 // 7: no Z: the offset z stays
        "G18 G02 X15. Z1. I5. K0\n"  // 8: an arc in G18 keeps the offset on Z
        "G00 G49 Z20.\n"        // 9: cancelled
        "G44 H2 Z0\n"           // 10: 0 - 3
        "G43 H300 Z0\n");       // 11: H300 is no H44
    EXPECT_DOUBLE_EQ(ends.at(2).m_dZ, 5);
    EXPECT_DOUBLE_EQ(ends.at(4).m_dZ, 10);
    EXPECT_DOUBLE_EQ(ends.at(6).m_dZ, 11.5);
    EXPECT_DOUBLE_EQ(ends.at(7).m_dZ, 11.5);
    ExpectAt(ends.at(8), {15, 0, 11.5}, "G18 arc");
    EXPECT_DOUBLE_EQ(ends.at(9).m_dZ, 20);
    EXPECT_DOUBLE_EQ(ends.at(10).m_dZ, -3);
    EXPECT_DOUBLE_EQ(ends.at(11).m_dZ, 7);
    EXPECT_EQ(ends.at(11).m_nOffsetH, 300);
    for (const Point& p : m_cmd.m_aPoints)
        if (LineOf(p.m_nLine) == 8) {
            EXPECT_GE(p.m_dZ, 11.5 - 5 - 1e-9);
        }
}

TEST_F(FanucExecutorTest, RadiusOffsetNumbers) {
    g_fanucTestEnv.tools.radiusGeometry[300] = 4;
    g_fanucTestEnv.tools.radiusWear[300] = 0.5;
    auto ends = LineEnds("O1\nG01 G41 D300 X10. F100\nG42 D300 X20.\nG40 X30.\nG41 D0 X40.\n");
    EXPECT_EQ(ends.at(1).m_nRadiusCompCode, 300);
    EXPECT_EQ(ends.at(1).m_nCutComp, 41);
    EXPECT_EQ(ends.at(2).m_nRadiusCompCode, 400);
    EXPECT_EQ(ends.at(2).m_nCutComp, 42);
    EXPECT_EQ(ends.at(3).m_nRadiusCompCode, Point::kNoCompensation);
    EXPECT_EQ(ends.at(4).m_nRadiusCompCode, 0);

    struct Case {
        int code, d, result;
        double radius;
    };
    for (const Case& c : {Case{41, 300, 1, 4.5}, Case{42, 300, 1, 4.5}, Case{41, 0, 1, 0}, Case{41, 401, 0, -1},
                          Case{42, -1, 0, -1}, Case{40, 401, 0, -1}}) {
        double radius = -1;
        EXPECT_EQ(m_cmd.GetCutterRadius(c.code, c.d, radius), c.result) << c.d;
        EXPECT_DOUBLE_EQ(radius, c.radius) << c.d;
    }
    g_fanucTestEnv.radiusAsDiameter = 1;
    m_cmd.RefreshEnvironment();
    double radius = 0;
    m_cmd.GetCutterRadius(42, 300, radius);
    EXPECT_DOUBLE_EQ(radius, 2.25);
    Point p(0, 0, 0, 0);
    EXPECT_EQ(m_cmd.SetRadiusCompCode(41, 401, p), 0);
    EXPECT_EQ(p.m_nRadiusCompCode, Point::kNoCompensation);
    g_fanucTestEnv.defaultCompCode = 42;
    m_cmd.RefreshEnvironment();
    EXPECT_EQ(m_cmd.SetRadiusCompCode(0, 5, p), 1);
    EXPECT_EQ(p.m_nRadiusCompCode, 42);
}

TEST_F(FanucExecutorTest, OffsetNumbersOutOfRange) {
    struct Case {
        const char* program;
        const char* text;
    };
    const Case cases[] = {
        {"G01 G41 D401 X10. F100\n", "Cutter radius offset number D must be 0 to 400"},
        {"G01 G42 D-1 X10. F100\n", "Cutter radius offset number D must be 0 to 400"},
        {"G01 G41 D5 X10. F100\nD500 X20.\n", "Cutter radius offset number D must be 0 to 400"},
        {"G43 H401 Z0\n", "Tool length offset number H must be 0 to 400"},
    };
    for (const Case& c : cases) {
        g_OutputMessages.Clear();
        m_boxes.Clear();
        EXPECT_EQ(Run(c.program), 0) << c.program;
        EXPECT_NE(Texts().find(c.text), std::string::npos) << Texts();
        EXPECT_EQ(Boxes(), 1u);
        EXPECT_TRUE(m_cmd.m_aPoints.empty());
    }
    // D401 under G40 is no error until compensation is asked for.
    EXPECT_EQ(Run("G40 D401 G01 X1. F100\n"), 1) << Texts();
}

// The centre of an R arc: start (0, 0), end (10, 0). R 5 makes a semicircle about the middle;
// R 10 lies off the chord on the side of the shorter arc, R -10 on the other; R 4 is too short.
TEST_F(FanucExecutorTest, ArcCentresFromRadius) {
    const double h = std::sqrt(75.0);
    struct Case {
        double r;
        int direction;
        double cu, cv;
    };
    const Case cases[] = {
        {5, 2, 5, 0},   {10, 2, 5, -h}, {-10, 2, 5, h}, {10, 3, 5, h},
        {-10, 3, 5, -h}, {4, 2, 5, 0},  {10, 1, 5, h},  // no direction: the first candidate stays
    };
    for (const Case& c : cases) {
        for (int plane : {17, 18, 19}) {
            // (u, v) of the plane: X, Y; Z, X; Y, Z.
            CLumoCLFCommand_M::Point3 start = {0, 0, 0}, end = {0, 0, 0};
            const int u = plane == 17 ? 0 : plane == 18 ? 2 : 1;
            end[size_t(u)] = 10;
            double cu = 0, cv = 0, radius = 0;
            if (plane == 17) CLumoCLFCommand_M::ArcCentreFromRadiusXY(radius, 10, 0, c.r, c.direction, start, cu, cv);
            else if (plane == 18) CLumoCLFCommand_M::ArcCentreFromRadiusZX(radius, 10, 0, c.r, c.direction, start, cu, cv);
            else CLumoCLFCommand_M::ArcCentreFromRadiusYZ(radius, 10, 0, c.r, c.direction, start, cu, cv);
            EXPECT_NEAR(cu, c.cu, 1e-9) << c.r << " G" << plane;
            EXPECT_NEAR(cv, c.cv, 1e-9) << c.r << " G" << plane;
            EXPECT_DOUBLE_EQ(radius, std::fabs(c.r));

            FanucCodeClass_M b;
            b.m_planeG = plane;
            b.m_motionG = c.direction;
            b.m_r = c.r;
            b.m_targetX = end[0];
            b.m_targetY = end[1];
            b.m_targetZ = end[2];
            m_cmd.ArcCentreFromRadius(b, start, cu, cv);
            EXPECT_NEAR(cu, c.cu, 1e-9) << c.r << " block G" << plane;
            EXPECT_NEAR(cv, c.cv, 1e-9) << c.r << " block G" << plane;
            EXPECT_DOUBLE_EQ(m_cmd.m_dArcRadius, std::fabs(c.r));
        }
    }
    // Start and end together: the middle.
    double cu = 1, cv = 1, radius = 0;
    CLumoCLFCommand_M::ArcCentreFromRadiusXY(radius, 3, 4, 10, 2, {3, 4, 0}, cu, cv);
    EXPECT_DOUBLE_EQ(cu, 3);
    EXPECT_DOUBLE_EQ(cv, 4);
}

TEST_F(FanucExecutorTest, Densification) {
    auto make = [](int line, double x, int motion, int tool, double z = 0) {
        Point p(line, x, 0, z);
        p.m_anModal[Point::MOTION] = int16_t(motion);
        p.m_nTool = tool;
        return p;
    };
    struct Case {
        const char* what;
        int quality;
        Point a, b;
        size_t points;
    };
    const Case cases[] = {
        // Feed moves every 10 mm / quality, rapid moves every 30 mm / quality, as the translator.
        {"30 mm feed, quality 1", 1, make(1, 0, 1, 1), make(2, 30, 1, 1), 4},
        {"30 mm rapid, quality 1", 1, make(1, 0, 0, 1), make(2, 30, 0, 1), 2},
        {"30 mm rapid, quality 2", 2, make(1, 0, 0, 1), make(2, 30, 0, 1), 3},
        {"quality 0 acts as 1", 0, make(1, 0, 1, 1), make(2, 30, 1, 1), 4},
        {"quality 7 acts as 5", 7, make(1, 0, 1, 1), make(2, 30, 1, 1), 16},
        {"9.9 mm feed", 1, make(1, 0, 1, 1), make(2, 9.9, 1, 1), 2},
        {"tool change", 1, make(1, 0, 0, 1, 5), make(2, 0, 0, 2, 5), 22},
    };
    for (const Case& c : cases) {
        g_fanucTestEnv.pathQuality = c.quality;
        m_cmd.RefreshEnvironment();
        m_cmd.m_aPoints = {c.a, c.b};
        EXPECT_EQ(m_cmd.DensifyPath(), 1);
        const auto& p = m_cmd.m_aPoints;
        ASSERT_EQ(p.size(), c.points) << c.what;
        EXPECT_EQ(m_cmd.m_nPointCount, int(c.points));
        if (c.a.m_nTool == c.b.m_nTool) {
            for (size_t k = 1; k + 1 < p.size(); ++k) {
                EXPECT_EQ(p[k].m_bInterpolated, 1) << c.what;
                EXPECT_NEAR(p[k].m_dX, c.b.m_dX * double(k) / double(p.size() - 1), 1e-12) << c.what;
            }
            EXPECT_EQ(p.back().m_bInterpolated, 0);
        }
    }
    // Between two tools: 20 points at z 0, rapid, the first 19 with the old tool.
    const auto& p = m_cmd.m_aPoints;
    for (size_t k = 1; k <= 20; ++k) {
        EXPECT_EQ(p[k].m_dZ, 0);
        EXPECT_EQ(p[k].m_anModal[Point::MOTION], 0);
        EXPECT_EQ(p[k].m_nTool, k < 20 ? 1 : 2) << k;
    }

    // A tool change and splits together: rapid from (0, 0, 60) down to the change at (20, 0, 0)
    // in 2 parts, the 20 change points, the feed up to (20, 0, 30) in 3 parts.
    m_cmd.m_aPoints = {make(1, 0, 0, 1, 60), make(2, 20, 1, 2, 30)};
    m_cmd.DensifyPath();
    ASSERT_EQ(p.size(), 1u + 1 + 20 + 2 + 1);
    ExpectAt(p[1], {10, 0, 30}, "half way down");
    ExpectAt(p[2], {20, 0, 0}, "first change point");
    EXPECT_EQ(p[2].m_nTool, 1);
    EXPECT_EQ(p[20].m_nTool, 1);
    EXPECT_EQ(p[21].m_nTool, 2);
    ExpectAt(p[22], {20, 0, 10}, "first third up");
    EXPECT_EQ(p[22].m_bInterpolated, 1);
    ExpectAt(p.back(), {20, 0, 30}, "the point itself");

    // A stop stays on the first point of its line only.
    g_fanucTestEnv.pathQuality = 1;
    m_cmd.RefreshEnvironment();
    Point stop = make(2, 10, 1, 1);
    stop.m_nMCode = 0;
    m_cmd.m_aPoints = {make(1, 0, 1, 1), stop, make(3, 12, 1, 1)};
    m_cmd.DensifyPath();
    int stops = 0;
    for (const Point& q : m_cmd.m_aPoints) stops += q.m_nMCode == 0;
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(m_cmd.m_aPoints[1].m_nMCode, 0);
}

}  // namespace

namespace {

// Byte for byte but the padding: after the shared words' group and after the modal codes. The record
// is not standard-layout only for its member functions; g++ lays its fields out in order all the same.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
bool SameWords(const Point& a, const Point& b) {
    constexpr size_t holes[2][2] = {{offsetof(Point, group) + 1, offsetof(Point, m_dDwell)},
                                    {offsetof(Point, m_anModal) + sizeof(Point::m_anModal), offsetof(Point, m_nMirrorM)}};
    auto padding = [&](size_t i) {
        return (i >= holes[0][0] && i < holes[0][1]) || (i >= holes[1][0] && i < holes[1][1]);
    };
    const auto *pa = reinterpret_cast<const unsigned char*>(&a), *pb = reinterpret_cast<const unsigned char*>(&b);
    for (size_t i = 0; i < sizeof a; ++i)
        if (!padding(i) && pa[i] != pb[i]) {
            ADD_FAILURE() << "byte " << i;
            return false;
        }
    return true;
}
#pragma GCC diagnostic pop

// A long run makes its points while the program still runs: they are those the whole block list
// gives after the finishing passes, whatever comes after the stretch they are made on (a
// compensated contour, radius arcs, corners, data setting, transformations, cycles), with the
// same messages.
TEST_F(FanucExecutorTest, PointsMadeWhileRunningAreThoseOfTheWholeList) {
    g_fanucTestEnv.tools.radiusGeometry[1] = 2;
    // 9 blocks a pass, 300 passes: several stretches of points made early.
    const std::string body = "G01 X0.1 Y0 F200\nG02 X0.5 Y0 I0.2 J0\nG03 X0.1 Y0 I-0.2 J0\nG00 Z5.\nG01 Z0\nY2.7\n";
    auto loop = [&](const std::string& text) {
        return "#1=0\nWHILE[#1LT300]DO1\n" + text + "#1=#1+1\nEND1\n";
    };
    // Longer than the stretches: a section or a series of holes that points made early would cut.
    auto inner = [](const std::string& text) { return "#2=0\nWHILE[#2LT150]DO2\n" + text + "#2=#2+1\nEND2\n"; };
    const std::string moves = inner("X3. Y1.\nX4. Y5.\nX6. Y2.\nX1. Y1.\nX9. Y3.\nX2. Y6.\n");
    const std::string contour = "G41 D1 G01 X5. Y5.\nX30.\nY30.\nG40 X0 Y0\n";
    g_fanucTestEnv.findPocket = [](int tool) { return tool == 20 ? 0 : tool; };  // T20 in no pocket
    const struct {
        std::string tail;
        bool everyPass;
    } cases[] = {
        {"", true},
        {"G41 D1 G01 X5. Y5.\nX30.\nG02 X40. Y15. I0 J10.\nG01 Y30.\nX5.\nG40 X0 Y0\n", true},
        {"G01 X10. Y0\nG02 X30. Y0 R10.\nG03 X10. Y0 R-10.\n", true},
        {"G01 X50. ,R2.\nY20. ,C1.\nX0\n", true},
        {"G10 L12 P1 R3.\n" + contour, true},
        {"G51 X0 Y0 P2.\n" + moves + "G50\n", false},
        {"G68 X0 Y0 R30.\n" + moves + "G69\n", false},
        {"G98 G81 X10. Y10. Z-5. R2. F100\n" + moves + "G80\n", false},
        {"G10 L12 P1 R3.\n" + inner(body) + contour, false},
        {"G01 X10. T20\n", true},
        // What the path reports comes after what the run reports, and not at all when it fails.
        {"T20\n" + inner(body) + "G02 X500. Y0 R1.\n", false},
        {"G02 X500. Y0 R1.\n", true},
    };
    for (const auto& [tail, everyPass] : cases) {
        // After a stretch, between two, and in every pass of one.
        std::vector<std::string> programs = {"O1\nG90 G17\n" + loop(body) + tail + "M30\n",
                                             "O1\nG90 G17\n" + loop(body) + tail + loop(body) + "M30\n"};
        if (everyPass) programs.push_back("O1\nG90 G17\n" + loop(body + tail) + "M30\n");
        for (const std::string& program : programs) {
            ASSERT_EQ(g_LumoCFLBuffer_M.SetText(program), 1);
            g_OutputMessages.Clear();
            m_boxes.Clear();
            m_cmd.ClearAll();
            const int whole = m_cmd.Execute() && m_cmd.BuildToolPath() && m_cmd.CheckBlockListEmpty() &&
                              m_cmd.DensifyPath();
            m_cmd.RefreshEnvironment();
            std::vector<Point> expected(m_cmd.m_aPoints.begin(), m_cmd.m_aPoints.end());
            const std::string texts = Texts();
            const size_t boxes = Boxes();
            g_OutputMessages.Clear();
            m_boxes.Clear();
            EXPECT_EQ(Run(program), whole) << tail;
            EXPECT_EQ(Texts(), texts) << tail;
            EXPECT_EQ(Boxes(), boxes) << tail;
            ASSERT_EQ(m_cmd.m_aPoints.size(), expected.size()) << tail;
            size_t k = 0;
            for (const Point& p : m_cmd.m_aPoints)
                if (!SameWords(p, expected[k++])) {
                    ADD_FAILURE() << tail << " point " << k - 1;
                    break;
                }
        }
    }
}

// The point list gives back every word of every point as it was appended, by index and in order.
TEST(FanucPointList, KeepsEveryWordOfEveryPoint) {
    std::vector<Point> points;
    for (int k = 0; k < 700; ++k) {
        Point p(k / 3, 0.5 * k, -0.25 * k, 1.0 + k % 7);
        // Shared words change every few points, the executor's own words on their own rhythm.
        p.m_fFeed = float(100 + (k / 5) % 3);
        p.m_nTool = 1 + (k / 50) % 2;
        p.m_bInterpolated = uint8_t(k % 4 == 1);
        p.m_anModal[Point::MOTION] = int16_t((k / 7) % 4);
        p.m_nOffsetH = k % 11 == 0 ? 3 : 255;
        p.m_adDataSetting[1] = (k / 100) % 2 ? 2.5 : CLumoCLFCommand_M::kNotSet;
        p.m_nDataP = k / 250;
        points.push_back(p);
    }
    CLumoCLFCommand_M::PointList list;
    for (const Point& p : points) list.push_back(p);
    ASSERT_EQ(list.size(), points.size());
    auto same = [](const Point& a, const Point& b) { return SameWords(a, b); };
    size_t k = 0;
    for (const Point& p : list) {
        EXPECT_TRUE(same(p, points[k])) << k;
        EXPECT_TRUE(same(list[k], points[k])) << k;
        ++k;
    }
    EXPECT_EQ(k, points.size());
    EXPECT_TRUE(same(list.back(), points.back()));
}

}  // namespace
