// Whole milling programs through the FANUC-M executor: rotation, mirror image and scaling of
// finished sections, figure copy, corner rounding and chamfers, cutter-radius compensation,
// polar and angle words, reference returns and the block checks; every point worked out by hand.
#include "nc/tests/FanucExecutorFixture.h"
#include "platform/TextFormat.h"

#include <cmath>

namespace {

class FanucTransformTest : public FanucExecutorTest {
protected:
    // The target of each line's last block after the run; the line's blocks as well.
    void ExpectLines(const std::string& program, const std::vector<std::pair<int, Xyz>>& expected) {
        ASSERT_EQ(Execute(program), 1) << program << "\n" << Texts();
        for (const auto& [line, at] : expected) {
            const FanucCodeClass_M* b = BlockOfLine(line);
            ASSERT_NE(b, nullptr) << "line " << line;
            EXPECT_NEAR(b->m_targetX, at.x, 1e-6) << "line " << line << "\n" << program;
            EXPECT_NEAR(b->m_targetY, at.y, 1e-6) << "line " << line << "\n" << program;
            EXPECT_NEAR(b->m_targetZ, at.z, 1e-6) << "line " << line << "\n" << program;
        }
    }
    std::vector<const FanucCodeClass_M*> BlocksOfLine(int line) const {
        std::vector<const FanucCodeClass_M*> blocks;
        for (const auto& b : m_cmd.m_aBlocks)
            if (LineOf(b->m_lineIndex) == line) blocks.push_back(b.get());
        return blocks;
    }
    void ExpectRefused(const std::string& program, const std::string& text) {
        g_OutputMessages.Clear();
        m_boxes.Clear();
        EXPECT_EQ(Execute(program), 0) << program;
        EXPECT_NE(Texts().find(text), std::string::npos) << program << "\n" << Texts();
        EXPECT_EQ(Boxes(), 1u) << program;
        EXPECT_TRUE(m_cmd.m_aBlocks.empty());
    }
};

constexpr double kS30 = 0.5, kC30 = 0.8660254037844386;

TEST_F(FanucTransformTest, Rotation) {
    // 30 degrees about the work zero; after G69 an incremental move goes on from where the tool is.
    ExpectLines("G90 G17 G00 X0 Y0 Z0\nG68 X0 Y0 R30.\nG01 X10. Y0 F100\nX10. Y10.\nG69\nG91 X5.\nM30\n",
                {{2, {10 * kC30, 10 * kS30, 0}},
                 {3, {10 * kC30 - 10 * kS30, 10 * kS30 + 10 * kC30, 0}},
                 {5, {10 * kC30 - 10 * kS30 + 5, 10 * kS30 + 10 * kC30, 0}}});
    // 90 degrees: (10, 0) goes to (0, 10) and the centre offset (5, 0) of an arc to (0, 5).
    ExpectLines("G90 G00 X0 Y0\nG68 X0 Y0 R90.\nG01 X10. Y0 F100\nG02 X20. Y0 I5. J0\nG69\nM30\n",
                {{2, {0, 10, 0}}, {3, {0, 20, 0}}});
    const FanucCodeClass_M* arc = BlockOfLine(3);
    EXPECT_NEAR(arc->m_i, 0, 1e-9);
    EXPECT_NEAR(arc->m_j, 5, 1e-9);
    EXPECT_EQ(arc->m_motionG, 2);
    // G91 G68 adds to the angle: the section before keeps its own.
    ExpectLines("G90 G00 X0 Y0\nG68 X0 Y0 R30.\nG01 X10. Y0 F100\nG91 G68 X0 Y0 R30.\nG90 X10. Y0\nG69\nM30\n",
                {{2, {10 * kC30, 10 * kS30, 0}}, {4, {10 * kS30, 10 * kC30, 0}}});
}

TEST_F(FanucTransformTest, MirrorImage) {
    // Mirrored in X about X0: the clockwise arc turns counter-clockwise, its I changes sign, and
    // the compensation changes side.
    ExpectLines("G90 G00 X0 Y0\nG51.1 X0\nG41 G01 X10. Y0 D1 F100\nG02 X20. Y0 I5. J0\nG40 G01 X30.\nG50.1\n"
                "G01 X40.\nM30\n",
                {{2, {-10, 0, 0}}, {3, {-20, 0, 0}}, {4, {-30, 0, 0}}, {6, {40, 0, 0}}});
    EXPECT_EQ(BlockOfLine(2)->m_compG, 42);
    EXPECT_EQ(BlockOfLine(3)->m_motionG, 3);
    EXPECT_EQ(BlockOfLine(3)->m_arcDir, 1);
    EXPECT_NEAR(BlockOfLine(3)->m_i, -5, 1e-9);
}

TEST_F(FanucTransformTest, Scaling) {
    // Half size about the work zero; the radius halves with the chord.
    ExpectLines("G90 G00 X0 Y0 Z0\nG51 X0 Y0 P500\nG01 X20. Y10. F100\nG02 X40. Y10. R10.\nG91 G01 Y10.\nG50\n"
                "G91 X1.\nM30\n",
                {{2, {10, 5, 0}}, {3, {20, 5, 0}}, {4, {20, 10, 0}}, {6, {21, 10, 0}}});
    const FanucCodeClass_M* arc = BlockOfLine(3);
    EXPECT_NEAR(arc->m_i, 5, 1e-6);  // the centre (15, 5)
    EXPECT_NEAR(arc->m_j, 0, 1e-6);
    // A centre not given is where the tool stands.
    ExpectLines("G90 G00 X10. Y10.\nG51 P2000\nG01 X20. Y10. F100\nG50\nM30\n", {{2, {30, 10, 0}}});
}

TEST_F(FanucTransformTest, FigureCopy) {
    SetPrograms({{1000, "G91 G01 X5. F100\nY5.\nX-5.\nY-5.\nM99\n"}, {1001, "G90 G01 X10. Y0 F100\nX12.\nM99\n"}});
    // Translation: the sub-program's square and two copies 20 and 40 further in X.
    ASSERT_EQ(Execute("G90 G00 X0 Y0\nG72.2 P1000 L3 I20. J0\nM30\n"), 1) << Texts();
    std::vector<Xyz> expected = {{0, 0, 0}};
    for (double dx : {0.0, 20.0, 40.0}) {
        if (dx > 0) expected.push_back({dx, 0, 0});  // to the start of the copy
        for (Xyz p : std::vector<Xyz>{{5, 0, 0}, {5, 5, 0}, {0, 5, 0}, {0, 0, 0}}) expected.push_back({p.x + dx, p.y, 0});
    }
    std::vector<Xyz> got = MovingTargets();
    ASSERT_EQ(got.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_NEAR(got[k].x, expected[k].x, 1e-9) << k;
        EXPECT_NEAR(got[k].y, expected[k].y, 1e-9) << k;
    }
    // Rotation: four times a quarter turn about the work zero.
    ASSERT_EQ(Execute("G90 G00 X0 Y0\nG72.1 P1001 L4 X0 Y0 R90.\nM30\n"), 1) << Texts();
    got = MovingTargets();
    const Xyz turned[] = {{10, 0, 0}, {12, 0, 0}, {0, 0, 0}, {0, 10, 0}, {0, 12, 0}, {0, 0, 0},
                          {-10, 0, 0}, {-12, 0, 0}, {0, 0, 0}, {0, -10, 0}, {0, -12, 0}};
    ASSERT_EQ(got.size(), std::size(turned) + 1);  // after the move to the centre
    for (size_t k = 0; k < std::size(turned); ++k) {
        EXPECT_NEAR(got[k + 1].x, turned[k].x, 1e-9) << k;
        EXPECT_NEAR(got[k + 1].y, turned[k].y, 1e-9) << k;
    }
    ExpectRefused("G72.1 P1001 L4 X0 R90.\n", "G72.1");
}

TEST_F(FanucTransformTest, CornersRoundedAndChamfered) {
    // ,R5 on a right angle at (20, 0): an arc about (15, 5) from (15, 0) to (20, 5).
    ASSERT_EQ(Execute("G90 G00 X0 Y0\nG01 X20. ,R5. F100\nY20.\nM30\n"), 1) << Texts();
    const auto round = BlocksOfLine(1);
    ASSERT_EQ(round.size(), 16u);
    EXPECT_NEAR(round.front()->m_targetX, 15, 1e-9);
    EXPECT_NEAR(round.front()->m_targetY, 0, 1e-9);
    EXPECT_NEAR(round.back()->m_targetX, 20, 1e-9);
    EXPECT_NEAR(round.back()->m_targetY, 5, 1e-9);
    for (const FanucCodeClass_M* b : round) EXPECT_NEAR(std::hypot(b->m_targetX - 15, b->m_targetY - 5), 5, 1e-9);
    EXPECT_NEAR(round[8]->m_targetX - 15, 5 * std::sin(3.141592653589793 / 2 * 8 / 15), 1e-9);
    EXPECT_DOUBLE_EQ(BlockOfLine(2)->m_targetY, 20);
    // ,C2: the corner cut 2 back along both legs.
    ASSERT_EQ(Execute("G90 G00 X0 Y0\nG01 X20. ,C2. F100\nY20.\nM30\n"), 1) << Texts();
    const auto cut = BlocksOfLine(1);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_NEAR(cut[0]->m_targetX, 18, 1e-9);
    EXPECT_NEAR(cut[1]->m_targetX, 20, 1e-9);
    EXPECT_NEAR(cut[1]->m_targetY, 2, 1e-9);

    struct Case {
        const char* program;
        int alarm;
    };
    const Case refused[] = {
        {"G90 G00 X0 Y0\nG01 X3. ,C5. F100\nY20.\n", 55},   // a leg shorter than the chamfer
        {"G90 G00 X0 Y0\nG01 X20. ,R30. F100\nY20.\n", 55},  // the arc does not fit the legs
        {"G90 G00 X0 Y0\nG01 X20. ,R5. F100\nM05\nY20.\n", 52},  // no move after the corner
        {"G90 G18 G00 X0 Z0\nG17 G01 X20. ,R5. F100\nY20.\n", 21},  // the block before in G18
        {"G90 G28 X0 Y0\nG01 X20. ,C2. F100\nY20.\n", 57},  // after a reference return
    };
    for (const Case& c : refused) {
        g_FanucParserState.pendingAlarm = 0;
        ExpectRefused(c.program, "Program error in the block");
        EXPECT_EQ(g_FanucParserState.pendingAlarm, c.alarm) << c.program;
    }
    ExpectRefused("G90 G00 X0 Y0\nG01 X3. ,C5. F100\nY20.\n", "G01 X3. ,C5. F100");
}

TEST_F(FanucTransformTest, CutterCompensation) {
    // A 20 mm square with a tool of radius 2 (set by the program) left of the path, outside the
    // square: sharp corners 2 out, the approach and the last side ending square to the path.
    ExpectLines("G10 L12 P1 R2.\nG90 G00 X-10. Y-10.\nG41 G01 X0 Y0 D1 F100\nY20.\nX20.\nY0\nX0\n"
                "G40 G01 X-10. Y-10.\nM30\n",
                {{2, {-2, 0, 0}}, {3, {-2, 22, 0}}, {4, {22, 22, 0}}, {5, {22, -2, 0}}, {6, {0, -2, 0}},
                 {7, {-10, -10, 0}}});
    // A Z move in the contour stays in place in the plane.
    ExpectLines("G10 L12 P1 R2.\nG90 G00 X-10. Y-10.\nG41 G01 X0 Y0 D1 F100\nZ-1.\nY20.\nX20.\nG40 X30. Y30.\n",
                {{2, {-2, 0, 0}}, {3, {-2, 0, -1}}, {4, {-2, 22, -1}}});
    // G42 on the inside of the same turn: the offsets cross at (2, 18).
    ExpectLines("G10 L12 P1 R2.\nG90 G00 X-10. Y-10.\nG42 G01 X0 Y0 D1 F100\nY20.\nX20.\nG40 X30. Y30.\n",
                {{2, {2, 0, 0}}, {3, {2, 18, 0}}});

    ExpectRefused("G90 G00 X0 Y0\nG41 G02 X10. Y0 I5. D1 F100\nG01 X20.\nG40 X30.\n", "on an arc (line 2)");
    ExpectRefused("G90 G00 X0 Y0\nG41 G01 X10. Y0 D1 F100\nG02 X20. Y0 I5.\nG40 G02 X30. Y0 I5.\n",
                  "on an arc (line 3)");
    ExpectRefused("G90 G00 X0 Y0\nG41 G01 X10. Y0 D1 F100\nX10. Z-5.\nX20.\nG40 X30.\n", "cannot start in line 2");
}

// A U-turn of radius 5 between two legs 10 apart: a tool of radius 8 fits round its outside only.
TEST_F(FanucTransformTest, CutterCompensationOnArcsSmallerThanTheTool) {
    struct Case {
        const char* comp;
        const char* turn;
        double radius;
        bool refused;
    };
    const Case cases[] = {
        {"G41", "G03 X30. Y10. R5.", 8, true},    // left, inside the counter-clockwise turn
        {"G42", "G02 X30. Y-10. R5.", 8, true},   // right, inside the clockwise turn
        {"G42", "G03 X30. Y10. R5.", 8, false},   // right, round the outside
        {"G41", "G02 X30. Y-10. R5.", 8, false},  // left, round the outside
        {"G41", "G03 X30. Y10. R5.", 4, false},   // a smaller tool fits inside
    };
    for (const Case& c : cases) {
        char program[200];
        std::snprintf(program, sizeof program,
                      "G10 L12 P1 R%.1f\nG90 G00 X0 Y0\n%s G01 X10. Y0 D1 F100\nX30.\n%s\nG01 X10.\nG40 X0 Y0\n",
                      c.radius, c.comp, c.turn);
        if (c.refused) ExpectRefused(program, "larger than the radius of the arc of line 5");
        else EXPECT_EQ(Execute(program), 1) << program << Texts();
    }
}

TEST_F(FanucTransformTest, CutterCompensationAfterAFullCircle) {
    // Tool radius 5, G41: a full clockwise circle about (20, 0) from (0, 0), cut outside at radius
    // 25 from (-5, 0), where its tangent points +Y; then the next element joins its end point.
    const double c = 20 - std::sqrt(600.0);
    const char* program = "G10 L12 P1 R5.\nG90 G00 X-20. Y0\n%s G01 X0 Y0 D1 F100\n%s X0 Y0 I20.\nG01 %s\n"
                          "G40 X-30. Y-30.\nM30\n";
    const struct {
        const char *side, *circle, *next;
        std::vector<Xyz> circleEnds;  // the circle, then a corner arc
        Xyz lineEnd;
    } cases[] = {
        // Towards +X a convex corner: an arc about (0, 0) to the line's offset start.
        {"G41", "G02", "X15.", {{-5, 0, 0}, {0, 5, 0}}, {15, 5, 0}},
        // Towards -X concave: the circle ends where its offset meets the line's, y = -5.
        {"G41", "G02", "X-15.", {{c, -5, 0}}, {-15, -5, 0}},
        // Back down -Y, long enough to meet the offset circle at (5, -20).
        {"G41", "G02", "Y-30.", {{5, -20, 0}}, {5, -30, 0}},
        // The mirror image with G42 on a counter-clockwise circle.
        {"G42", "G03", "X15.", {{-5, 0, 0}, {0, -5, 0}}, {15, -5, 0}},
    };
    char text[200];
    for (const auto& k : cases) {
        std::snprintf(text, sizeof text, program, k.side, k.circle, k.next);
        SCOPED_TRACE(text);
        ExpectLines(text, {{2, {-5, 0, 0}}, {4, k.lineEnd}});
        const std::vector<const FanucCodeClass_M*> circle = BlocksOfLine(3);
        ASSERT_EQ(circle.size(), k.circleEnds.size());
        for (size_t e = 0; e < circle.size(); ++e) {
            EXPECT_NEAR(circle[e]->m_targetX, k.circleEnds[e].x, 1e-6) << e;
            EXPECT_NEAR(circle[e]->m_targetY, k.circleEnds[e].y, 1e-6) << e;
        }
        // The circle keeps its centre (20, 0); a corner arc turns about the corner (0, 0).
        EXPECT_NEAR(circle[0]->m_i, 25, 1e-6);
        EXPECT_NEAR(circle[0]->m_j, 0, 1e-6);
        if (circle.size() == 2) {
            EXPECT_EQ(circle[1]->m_motionG, circle[0]->m_motionG);
            EXPECT_NEAR(circle[1]->m_i, 5, 1e-6);
            EXPECT_NEAR(circle[1]->m_j, 0, 1e-6);
        }
    }
    // Back down -Y but short of (5, -20): no position of the tool avoids cutting into the circle.
    std::snprintf(text, sizeof text, program, "G41", "G02", "Y-10.");
    ExpectRefused(text, "The tool cannot reach the corner at the end of line 4 without cutting into the contour");
}

TEST_F(FanucTransformTest, PolarAndAngleWords) {
    ExpectLines("G90 G17 G16 G01 X10. Y30. F100\nY90.\nG15 X1. Y1.\n",
                {{0, {10 * kC30, 10 * kS30, 0}}, {1, {0, 10, 0}}, {2, {1, 1, 0}}});
    ExpectLines("G90 G00 X0 Y0\nG01 X10. ,A45. F100\nY20. ,A45.\n", {{1, {10, 10, 0}}, {2, {20, 20, 0}}});
    // A line with its angle only ends where the next line at its own angle starts.
    ExpectLines("G90 G00 X0 Y0\nG01 ,A0 F100\nX20. Y10. ,A90.\n", {{1, {20, 0, 0}}, {2, {20, 10, 0}}});
    ExpectRefused("G90 G00 X0 Y0\nG01 Z5. ,A45. F100\n", "line 2");
    ExpectRefused("G90 G00 X0 Y0\nG01 ,A0 F100\nX20. Y10. ,A0\n", "line 3");  // parallel
}

TEST_F(FanucTransformTest, ReferenceReturnAndMachineCoordinates) {
    g_fanucTestEnv.machineZero = {5, 6, 7};
    g_fanucTestEnv.work.external = {1, 1, 1};
    g_fanucTestEnv.tools.lengthGeometry[1] = 4;
    ASSERT_EQ(Execute("G90 G43 H1 G00 X10. Y10. Z50.\nG91 G28 Z0\nG90 G53 X1. Y2.\n"), 1) << Texts();
    const auto home = BlocksOfLine(1);
    ASSERT_EQ(home.size(), 2u);
    ExpectAt(CLumoCLFCommand_M::point(0, home[0]->m_targetX, home[0]->m_targetY, home[0]->m_targetZ), {10, 10, 50},
             "through the point given");
    ExpectAt(CLumoCLFCommand_M::point(0, home[1]->m_targetX, home[1]->m_targetY, home[1]->m_targetZ), {10, 10, 7},
             "machine zero in Z");
    EXPECT_EQ(home[1]->m_lengthG, 49);
    EXPECT_EQ(home[1]->m_offsetH, 0);
    const FanucCodeClass_M* machine = BlockOfLine(2);
    EXPECT_DOUBLE_EQ(machine->m_targetX, 7);
    EXPECT_DOUBLE_EQ(machine->m_targetY, 9);
}

TEST_F(FanucTransformTest, BlockChecksAndTheEnd) {
    g_FanucParserState.pendingAlarm = 0;
    ExpectRefused("G01 X10.\n", "No feed F");
    ExpectRefused("G41 G01 X0 D1 F100\nG81 X10. R2. Z-5.\n", "drilling cycle");
    ExpectRefused("M29 S500\nG01 X10. F100\n", "Program error");
    EXPECT_EQ(g_FanucParserState.pendingAlarm, CLumoCLFCommand_M::kAlarmTapMove);
    ExpectRefused("G84 X0 Y0 R2. Z-5. F100 S500\n", "Program error");
    EXPECT_EQ(g_FanucParserState.pendingAlarm, CLumoCLFCommand_M::kAlarmTapSpeed);
    EXPECT_EQ(Execute("M03 S500\nG00 Z10.\nM29 S500\nG84 X0 Y0 R2. Z-5. F100\nG80\n"), 1) << Texts();
    // A radius shorter than half its chord is no arc.
    ExpectRefused("G90 G00 X0 Y0\nG02 X20. Y0 R5. F100\n", "too small for the distance");
    // A transformation still on at the end; a one-line program is left alone.
    ExpectRefused("G90 G00 X0\nG68 X0 Y0 R30.\nG01 X10. F100\n", "G68");
    ExpectRefused("G90 G00 X0\nG51 X0 Y0 P500\nG01 X10. F100\n", "G51");
    ExpectRefused("G90 G00 X0\nG51.1 X0\nG01 X10. F100\n", "G51.1");
    EXPECT_EQ(Execute("G68 X0 Y0 R30."), 1);
}

// An arc by its centre runs only when its end lies on the circle through its start, in every
// plane and distance mode; a hand-rounded end within the path's tolerance is taken.
TEST_F(FanucTransformTest, ArcEndsOnTheirCircle) {
    const char* refused[] = {
        "G90 G00 X0 Y0\nG01 X10. F100\nG02 X30. Y0 I5.\n",
        "G90 G00 X0 Y0\nG02 X20. Y0 F100\n",
        "G90 G00 X0 Y0 Z0\nG18 G03 X10. Z10. K5. F100\n",
        "G90 G00 X0 Y0 Z0\nG19 G02 Y10. Z10. K5. F100\n",
        "G91 G00 X10.\nG02 X20. Y0 I5. F100\n",
    };
    for (const char* program : refused) ExpectRefused(program, "does not lie on the circle");
    const char* taken[] = {
        "G90 G00 X0 Y0\nG02 X20. Y0 I10. F100\n",
        "G90 G00 X0 Y0\nG02 X20.04 Y0 I10. F100\n",
        "G90 G00 X0 Y0\nG02 I10. F100\nG03 X20. Y0 R10.\n",
        "G90 G00 X0 Y0 Z0\nG18 G03 X10. Z10. K10. F100\n",
        "G90 G00 X0 Y0 Z0\nG19 G02 Y10. Z10. J10. F100\n",
        "G91 G00 X10.\nG03 X-10. Y10. I-10. F100\n",
    };
    for (const char* program : taken) EXPECT_EQ(Execute(program), 1) << program << Texts();
}

// Every text the run reports is in both language files, with the arguments it is given.
TEST(FanucExecutorTexts, BothLanguagesHaveThemWithTheirArguments) {
    const std::pair<const char*, int> keys[] = {
        {"RCOMPERR2", 1},   {"FERROR", 1},      {"SPFERR1", 1},     {"SPFNESTERR", 1},  {"PARAMIERR", 0},
        {"PARAMJERR", 0},   {"PARAMKERR", 0},   {"LINEANGERROR", 1}, {"G50ERROR", 0},   {"G501ERROR", 0},
        {"G69ERROR", 0},    {"G404142ERR4", 1}, {"G404142ERR5", 1}, {"G404142GOUGE", 1}, {"G404142ARC", 1}, {"DRILLERROR1", 1}, {"DRILLSTEPSERR", 2},
        {"ARCRADIUSERR", 1}, {"ARCENDERR", 1}};
    for (const char* file : {"lang_cn_main.ini", "lang_en_main.ini"}) {
        CIniFile texts;
        texts.SetPath(std::string(KT_SOURCE_DIR) + "/data/common/lang/" + file);
        ASSERT_TRUE(texts.ReadFile()) << file;
        for (const auto& [key, conversions] : keys) {
            const std::string text = texts.GetValue("CNCCODE", key);
            EXPECT_FALSE(text.empty()) << file << " " << key;
            EXPECT_EQ(kt::CountConversions(text), conversions) << file << " " << key;
        }
    }
}

}  // namespace
