// The 802D block pass, tool-radius compensation and points: programs into blocks, compensated
// contours, arc chords, feeds, tool lengths and the bounds.
#include "controllers/sinumerik802d/translator/LumoCLFCommand_802DM.h"

#include "controllers/sinumerik802d/translator/LumoCFLBuffer_802DM.h"
#include "nc/tests/NcMessagesFixture.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Translator = CLumoCLFCommand_802DM;
using Block = Translator::Block;
using Point = Translator::point;

// The start copies the block list begins with.
constexpr size_t kStart = Translator::kStartCopies;

double g_toolRadius = 0;
double g_toolLength[4] = {0, 0, 0, 0};

void Tools(NcEnvironment& env) {
    env.toolRadius = [](int, int) { return g_toolRadius; };
    env.toolLength = [](int tool, int edge, int length) { return tool == 1 && edge == 1 ? g_toolLength[length] : 0.0; };
}

class BlockPass802D : public NcMessagesFixture {
protected:
    void SetUp() override {
        NcMessagesFixture::SetUp();
        g_toolRadius = 0;
        for (double& l : g_toolLength) l = 0;
        SetNcEnvironmentHook(&Tools);
        m_translator.SetBuffer(&m_buffer);
    }
    void TearDown() override {
        SetNcEnvironmentHook(nullptr);
        NcMessagesFixture::TearDown();
    }
    // The program through the label pass and the block pass: its result.
    int Blocks(const std::string& text) {
        m_translator.ClearBlocks();
        m_buffer.SetText(text);
        if (!m_translator.CheckProgram()) return 0;
        return m_translator.TranslateBlocks(m_translator.m_start, 0, m_translator.blocks);
    }
    std::string Shown() const { return m_boxes.Shown().empty() ? "" : m_boxes.Shown().back().text; }
    // The program refused with the text shown, no block left; or taken without a word.
    void ExpectRefused(const std::string& program, const std::string& shown) {
        m_boxes.Clear();
        EXPECT_EQ(Blocks(program), 0) << program;
        EXPECT_EQ(Shown(), shown) << program;
        EXPECT_TRUE(m_translator.blocks.empty()) << program;
    }
    void ExpectTaken(const std::string& program) {
        m_boxes.Clear();
        EXPECT_EQ(Blocks(program), 1) << program << Shown();
        EXPECT_TRUE(m_boxes.Shown().empty()) << program;
    }

    CLumoCFLBuffer_802DM m_buffer;
    Translator m_translator;
};

TEST_F(BlockPass802D, ProgramsGiveTheirBlocks) {
    struct Case {
        std::string program;
        int result;
        std::function<void(const Translator&)> check;
    } cases[] = {
        {"G1 X1\nM2\nG1 X5\n", 1, [](const Translator& t) {
             ASSERT_EQ(t.blocks.size(), 2u + kStart);
             EXPECT_EQ(t.blocks[kStart + 1]->m_lineIndex, Translator::kEndOfProgram);
             EXPECT_DOUBLE_EQ(t.blocks[kStart + 1]->m_endX, 1);
         }},
        {"G1 X1\nM30\nG1 X5\n", 1, [](const Translator& t) { EXPECT_DOUBLE_EQ(t.blocks.back()->m_endX, 5); }},
        {"G91 G1 X10\nX10\n", 1, [](const Translator& t) { EXPECT_DOUBLE_EQ(t.blocks.back()->m_endX, 20); }},
        {"G90 G1 X10\nX10\n", 1, [](const Translator& t) { EXPECT_DOUBLE_EQ(t.blocks.back()->m_endX, 10); }},
        {"G17 G0 AP=90 RP=10\n", 1, [](const Translator& t) {
             EXPECT_NEAR(t.blocks.back()->m_endX, 0, 1e-9);
             EXPECT_NEAR(t.blocks.back()->m_endY, 10, 1e-9);
         }},
        // From the start (0, 20): turned by 90 degrees clockwise about (10, 20).
        {"G2 AR=90 I10\n", 1, [](const Translator& t) {
             const Block& b = *t.blocks.back();
             EXPECT_NEAR(b.m_endX, 10, 1e-6);
             EXPECT_NEAR(b.m_endY, 30, 1e-6);
             EXPECT_EQ(b.m_xProgrammed + b.m_yProgrammed, 2);
             EXPECT_NEAR(b.m_i, 10, 1e-5);
             EXPECT_NEAR(b.m_j, 0, 1e-5);
         }},
        {"TRANS X5\nATRANS X5\nG1 X1\n", 1, [](const Translator& t) {
             ASSERT_EQ(t.blocks.size(), 3u + kStart);
             EXPECT_DOUBLE_EQ(t.blocks[kStart]->m_frameOffset[0], 5);
             EXPECT_DOUBLE_EQ(t.blocks[kStart + 1]->m_frameOffset[0], 10);
             EXPECT_DOUBLE_EQ(t.blocks[kStart + 1]->m_endX, 0);  // a frame moves nothing
             EXPECT_DOUBLE_EQ(t.blocks[kStart + 2]->m_frameOffset[0], 10);
         }},
        {"L1: G1 X1\nIF R1>0 GOTOB L1\nG1 X2\n", 1, [](const Translator& t) {
             ASSERT_EQ(t.blocks.size(), 3u + kStart);
             EXPECT_EQ(t.blocks[kStart + 1]->m_lineIndex, 1);
             EXPECT_DOUBLE_EQ(t.blocks[kStart + 1]->m_endX, 1);
         }},
        // A jump before any block of the program copies the running block.
        {"GOTOF END\nG1 X5\nEND: G1 X7\n", 1, [](const Translator& t) {
             ASSERT_EQ(t.blocks.size(), 2u + kStart);
             EXPECT_EQ(t.blocks[kStart]->m_lineIndex, 0);
             EXPECT_DOUBLE_EQ(t.blocks[kStart]->m_endY, 20);
             EXPECT_EQ(t.blocks[kStart + 1]->m_lineIndex, 2);
         }},
        // After empty and skipped lines the label's own line is reached.
        {"GOTOF LBL\n\n\n/G1 X9\nLBL: G1 X3\nG1 X4\n", 1, [](const Translator& t) {
             ASSERT_EQ(t.blocks.size(), 3u + kStart);
             EXPECT_EQ(t.blocks[kStart + 1]->m_lineIndex, 4);
             EXPECT_DOUBLE_EQ(t.blocks[kStart + 1]->m_endX, 3);
         }},
        {"R1=3\nLOOP: G91 G1 X1\nR1=R1-1\nIF R1>0 GOTOB LOOP\nM2\n", 1, [](const Translator& t) {
             EXPECT_DOUBLE_EQ(t.blocks.back()->m_endX, 3);
         }},
        // A pole block places the pole only.
        {"G1 X5 Y5\nG111 X10 Y20\nG1 AP=0 RP=5\n", 1, [](const Translator& t) {
             ASSERT_EQ(t.blocks.size(), 3u + kStart);
             EXPECT_DOUBLE_EQ(t.blocks[kStart + 1]->m_endX, 5);
             EXPECT_NEAR(t.blocks[kStart + 2]->m_endX, 15, 1e-9);
             EXPECT_NEAR(t.blocks[kStart + 2]->m_endY, 20, 1e-9);
         }},
        {"G1 X0 Y0\nCIP X10 Y0 I1=5 J1=0\n", 1, [](const Translator& t) {
             EXPECT_EQ(t.blocks.back()->m_motion, 1);  // through collinear points
         }},
        {"T257\n", 0, nullptr},
        // A drilling call drills where the tool stands; the next block goes on from its end.
        {"CYCLE81(10,0,2,-5)\nG1 X5\n", 1, [](const Translator& t) {
             const auto deepest = std::min_element(t.blocks.begin(), t.blocks.end(),
                                                   [](const auto& a, const auto& b) { return a->m_endZ < b->m_endZ; });
             EXPECT_DOUBLE_EQ((*deepest)->m_endZ, -5);
             EXPECT_EQ((*deepest)->m_motion, 1);
             EXPECT_DOUBLE_EQ(t.blocks.back()->m_endX, 5);
             EXPECT_DOUBLE_EQ(t.blocks.back()->m_endZ, 10);
         }},
        {"G1 X1\nN5 GOTOF A\n", 0, nullptr},
    };
    for (const Case& c : cases) {
        m_boxes.Clear();
        EXPECT_EQ(Blocks(c.program), c.result) << c.program << Shown();
        if (c.check) c.check(m_translator);
        if (!c.result) {
            EXPECT_TRUE(m_translator.blocks.empty()) << c.program;
            EXPECT_FALSE(Shown().empty()) << c.program;
        }
    }
}

TEST_F(BlockPass802D, SubprogramCallsAndEndlessLoopsAreRefused) {
    CStateParams state;
    state.m_programNames[0] = "MAIN.MPF";
    state.m_programNames[1] = "L12.SPF";
    state.m_programCount = 2;
    EXPECT_EQ(Blocks("G1 X1\nL12\n"), 0);
    EXPECT_EQ(Shown(), "A line calls a stored sub-program: the 802D translates no sub-program calls, so the program is not run.");
    m_boxes.Clear();
    EXPECT_EQ(Blocks("LOOP: G1 X1\nGOTOB LOOP\n"), 0);
    EXPECT_NE(Shown().find("is not allowed"), std::string::npos) << Shown();
}

// A feed move at a programmed feed of 0 or below never ends; the feed a program inherits without
// writing F is not refused, nor a rapid move, a dwell or a block that does not move.
TEST_F(BlockPass802D, FeedMovesWithoutFeedAreRefused) {
    const std::string said = " is not above 0: the move can never reach its end. Program a feed F above 0.";
    const struct {
        std::string program, shown;
    } cases[] = {
        {"G1 F0 X10\n", "Line 1: the feed F=0.000" + said},
        {"G1 F0\nG95 X10\n", "Line 2: the feed F=0.000" + said},
        {"G0 X0 Y0\nF-5\nG2 I5 J0\n", "Line 3: the feed F=-5.000" + said},
        {"G0 X0 Y0 F0\nG3 X10 Y0 CR=5\n", "Line 2: the feed F=0.000" + said},
        {"F0\nG1 AP=45 RP=10\n", "Line 2: the feed F=0.000" + said},
        {"G1 F0\nCIP X10 Y20 I1=5 J1=25\n", "Line 2: the feed F=0.000" + said},
    };
    for (const auto& c : cases) ExpectRefused(c.program, c.shown);
    for (const char* program :
         {"G0 F0 X10\n", "G1 F0\nG0 X10\n", "G1 F0\nF100 X10\n", "G1 F0\nG4 F2\nM8\n", "G1 X10\n"})
        ExpectTaken(program);
}

// Circles a control alarms on: no centre at all, a radius too small for the chord, an end off the
// circle the centre draws through the start, an opening angle no arc has.
TEST_F(BlockPass802D, CirclesWithoutAPathAreRefused) {
    const std::string off = "the end point does not lie on the circle: it is ";
    const std::string noCentre = "the circle has no centre (I, J, K), radius (CR=) or opening angle (AR=).";
    const std::string angle = "Line 2: the opening angle AR=";
    const std::string range =
        " is out of range: it must lie from 0 to 359.999 degrees, and from 0.1 when the end point is programmed.";
    const struct {
        std::string program, shown;
    } cases[] = {
        {"G0 X0 Y0\nG3 I5 J0 AR=400 F100\n", angle + "400.000" + range},
        {"G0 X0 Y0\nG3 I5 J0 AR=360 F100\n", angle + "360.000" + range},
        {"G0 X0 Y0\nG2 X10 Y0 AR=400 F100\n", angle + "400.000" + range},
        {"G0 X0 Y0\nG2 X10 Y0 AR=0.05 F100\n", angle + "0.050" + range},
        {"G0 X0 Y0 Z0\nG18 G3 X10 Z10 AR=500 F100\n", angle + "500.000" + range},
        {"G0 X0 Y0 Z0\nG19 G2 J5 AR=360.5 F100\n", angle + "360.500" + range},
        {"G0 X0 Y0\nG2 X10 Y0 I4 J0 F100\n", "Line 2: " + off + "6.000 from the centre (I, J, K), the start 4.000."},
        {"G0 X0 Y0\nG2 X10 Y0 I5.06 J0 F100\n", "Line 2: " + off + "4.940 from the centre (I, J, K), the start 5.060."},
        {"G0 X10 Y0\nG91 G3 X10 Y10 I5 J0 F100\n",
         "Line 2: " + off + "11.180 from the centre (I, J, K), the start 5.000."},
        {"G0 X0 Y0 Z0\nG18 G3 X0 Z10 K6 I0 F100\n",
         "Line 2: " + off + "4.000 from the centre (I, J, K), the start 6.000."},
        {"G0 X0 Y0\nG2 X10 Y0 CR=4 F100\n",
         "Line 2: the radius CR=4.000 is too small for the distance between the start and the end of the circle."},
        {"G0 X0 Y0\nG2 X10 Y0 F100\n", "Line 2: " + noCentre},
        {"G0 X0 Y0\nG2 X10 Y0 I5 F100\nY5\n", "Line 3: " + noCentre},
    };
    for (const auto& c : cases) ExpectRefused(c.program, c.shown);
    // An end 0.04 off its circle, an incremental end on it, a full circle, a half circle whose
    // radius is half the chord, a modal G2 on a block that moves only in Z; the widest opening
    // angles, and one a CIP with its end leaves aside.
    for (const char* program :
         {"G0 X0 Y0\nG2 X10 Y0 I5.02 J0 F100\n", "G0 X0 Y0\nG91 G3 X10 Y10 I10 J0 F100\n",
          "G0 X0 Y0\nG2 X0 Y0 I5 F100\n", "G0 X0 Y0\nG2 X10 Y0 CR=5 F100\nZ-2\n",
          "G0 X0 Y0\nG2 I5 J0 AR=359.999 F100\n", "G0 X0 Y0\nG3 I5 J0 AR=0 F100\n",
          "G0 X0 Y0\nG3 X10 Y0 AR=0.1 F100\n", "G0 X0 Y0\nCIP X10 Y0 I1=5 J1=5 AR=400 F100\n"})
        ExpectTaken(program);
}

// A polar G2/G3 turns about the pole: from (pole + 10 along the first axis) by a quarter
// counter-clockwise, or three quarters clockwise, every chord point on the pole's circle.
TEST_F(BlockPass802D, PolarArcsTurnAboutThePole) {
    const struct {
        std::string program;
        double pu, pv;  // the pole in the plane
        int u, v;       // the plane's axes
        bool ccw;
    } cases[] = {
        {"G111 X0 Y0\nG0 AP=0 RP=10\nG3 AP=90 F100\n", 0, 0, 0, 1, true},
        {"G111 X10 Y20\nG0 X20 Y20\nG2 AP=90 RP=10 F100\n", 10, 20, 0, 1, false},
        {"G0 X7 Y-4\nG110 X3 Y4\nG0 X20 Y0\nG3 AP=90 RP=10 F100\n", 10, 0, 0, 1, true},
        // G18: Z by cos, X by sin.
        {"G18 G111 X0 Z0\nG0 X0 Z10\nG3 AP=90 RP=10 F100\n", 0, 0, 2, 0, true},
    };
    for (const auto& c : cases) {
        m_boxes.Clear();
        m_translator.ClearPoints();
        ASSERT_EQ(Blocks(c.program), 1) << c.program << Shown();
        ASSERT_EQ(m_translator.BuildPoints(), 1) << c.program << Shown();
        const Block& arc = *m_translator.blocks.back();
        EXPECT_NEAR(arc.m_endX, c.u == 0 ? c.pu : c.pv + 10, 1e-9) << c.program;
        std::vector<Point> path;
        for (const Point& p : m_translator.points)
            if (p.lineIndex == arc.m_lineIndex) path.push_back(p);
        ASSERT_GT(path.size(), 10u) << c.program;
        auto at = [](const Point& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; };
        for (const Point& p : path) {
            const double du = at(p, c.u) - c.pu, dv = at(p, c.v) - c.pv;
            EXPECT_NEAR(std::hypot(du, dv), 10, 1e-9) << c.program;
            // A quarter counter-clockwise stays in the first quadrant; three quarters clockwise
            // pass through the other three.
            if (c.ccw) {
                EXPECT_TRUE(du > -1e-9 && dv > -1e-9) << c.program << du << " " << dv;
            }
            EXPECT_EQ(p.arcSense, c.ccw ? 1 : -1) << c.program;
        }
        EXPECT_NEAR(at(path.back(), c.u) - c.pu, 0, 1e-9) << c.program;
        EXPECT_NEAR(at(path.back(), c.v) - c.pv, 10, 1e-9) << c.program;
        if (!c.ccw) {
            EXPECT_GT(path.size(), 40u) << c.program;
        }
    }
    // A start off the pole's circle, the pole itself among them, would jump onto it.
    const std::string off =
        "Line 3: the end point does not lie on the circle: it is 10.000 from the centre (I, J, K), the start ";
    ExpectRefused("G111 X0 Y0\nG0 X5 Y0\nG3 AP=90 RP=10 F100\n", off + "5.000.");
    ExpectRefused("G111 X0 Y0\nG0 X0 Y0\nG2 AP=90 RP=10 F100\n", off + "0.000.");
    // A polar arc with a radius CR of its own keeps it.
    ExpectTaken("G111 X0 Y0\nG0 X10 Y0\nG3 AP=90 RP=10 CR=10 F100\n");
}

// A fillet longer than a leg of its corner would leave the corner sharp: refused, whichever leg is
// short, also where its centre would lie far off. Legs nearly in line or folded back have nothing
// to round.
TEST_F(BlockPass802D, RoundingsLongerThanTheirCornerAreRefused) {
    const auto shown = [](const char* rnd, const char* needed, const char* shorter) {
        return std::string("Line 2: the rounding RND=") + rnd + " does not fit the corner: it needs " + needed +
               " mm of each straight move, and the shorter one is " + shorter + " mm long.";
    };
    const struct {
        std::string program, shown;
    } cases[] = {
        {"G0 X0 Y0\nG1 X20 RND=50 F100\nY20\n", shown("50.000", "50.000", "20.000")},
        {"G0 X0 Y0\nG1 X20 RND=5 F100\nY4\n", shown("5.000", "5.000", "4.000")},
        {"G0 X0 Y0\nG1 X3 RND=5 F100\nY20\nX0\n", shown("5.000", "5.000", "3.000")},
        {"G0 X0 Y0\nG1 X20 RND=2000 F100\nY20\n", shown("2000.000", "2000.000", "20.000")},
        {"G0 X0 Y0 Z0\nG18 G1 Z20 RND=5 F100\nX4\n", shown("5.000", "5.000", "4.000")},
    };
    for (const auto& c : cases) ExpectRefused(c.program, c.shown);
    for (const char* program : {"G0 X0 Y0\nG1 X20 RND=5 F100\nX40 Y0.1\n", "G0 X0 Y0\nG1 X20 RND=5 F100\nX0 Y0.1\n",
                                "G0 X0 Y0\nG1 X20 RND=5 F100\nY5\n"})
        ExpectTaken(program);
    EXPECT_EQ(m_translator.blocks.size(), kStart + 3u + 15u);
}

TEST_F(BlockPass802D, CompensationMovesTheContourToTheToolCentre) {
    g_toolRadius = 5;
    ASSERT_EQ(Blocks("G0 X-10 Y-10 D1\nG41 G1 X0 Y0\nX50\nY50\nX0\nY0\nG40 X-10\n"), 1) << Shown();
    auto b = [this](size_t i) -> const Block& { return *m_translator.blocks[kStart + i]; };
    ASSERT_EQ(m_translator.blocks.size(), 7u + kStart);
    const double expected[][2] = {{-10, -10}, {0, 5}, {45, 5}, {45, 45}, {5, 45}, {5, 0}, {-10, 0}};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_NEAR(b(i).m_endX, expected[i][0], 1e-9) << i;
        EXPECT_NEAR(b(i).m_endY, expected[i][1], 1e-9) << i;
    }
    // A Z move inside keeps the place and the chain.
    ASSERT_EQ(Blocks("G0 X-10 Y-10 D1\nG41 G1 X0 Y0\nX50\nZ-2\nY50\nG40 X60\n"), 1) << Shown();
    EXPECT_NEAR(b(2).m_endX, 45, 1e-9);
    EXPECT_NEAR(b(3).m_endX, 45, 1e-9);
    EXPECT_NEAR(b(3).m_endY, 5, 1e-9);
    EXPECT_NEAR(b(4).m_endY, 50, 1e-9);
    // Of a point given twice, one block stays put and the other joins.
    ASSERT_EQ(Blocks("G0 X-10 Y-10 D1\nG41 G1 X0 Y0\nX50\nX50\nY50\nG40 X60\n"), 1) << Shown();
    EXPECT_NEAR(b(2).m_endX, 0, 1e-9);
    EXPECT_NEAR(b(2).m_endY, 5, 1e-9);
    EXPECT_NEAR(b(3).m_endX, 45, 1e-9);
    EXPECT_NEAR(b(3).m_endY, 5, 1e-9);
    EXPECT_NEAR(b(4).m_endX, 45, 1e-9);
    EXPECT_NEAR(b(4).m_endY, 50, 1e-9);
    // The same contour in G18 is compensated on X/Y alike.
    ASSERT_EQ(Blocks("G18 G0 X-10 Y-10 D1\nG41 G1 X0 Y0\nX50\nY50\nG40 X60\n"), 1) << Shown();
    EXPECT_NEAR(b(2).m_endX, 45, 1e-9);
    EXPECT_NEAR(b(2).m_endY, 5, 1e-9);

    struct Refused {
        const char* program;
        const char* text;
    } refused[] = {
        {"G0 X-10 Y0 D1\nG41 G2 X10 Y0 I10 J0\nG1 X20\nG40 X30\n",
         "Cutter radius compensation cannot start on an arc (line 2)"},
        {"G0 X-10 Y0 D1\nG41 G1 X0 Y0\nX20\nG40 G3 X30 Y10 I0 J10\n",
         "Cutter radius compensation cannot start or end on an arc (line 3)"},
        {"G0 X-10 Y0 D1\nG41 G1 X0 Y0\nX0 Y0\nX10\n",
         "Cutter radius compensation cannot start in line 2: the next move does not leave the point in the plane"},
    };
    for (const Refused& c : refused) ExpectRefused(c.program, c.text);
    // D 0 and D above 9 give radius 0: the contour stays where it is programmed.
    for (const char* d : {"D0", "D12"}) {
        ASSERT_EQ(Blocks(std::string("G0 X-10 Y-10 ") + d + "\nG41 G1 X0 Y0\nX50\nY50\nG40 X60\n"), 1) << d;
        EXPECT_NEAR(b(2).m_endX, 50, 1e-9) << d;
        EXPECT_NEAR(b(2).m_endY, 0, 1e-9) << d;
    }
}

// A contour written with AP/RP about the pole is cut on the same tool-centre path as the contour
// written with X/Y: start, tangent arc, outer corner (an inserted arc), inner corner, cancel. A pole
// set again in between moves nothing.
TEST_F(BlockPass802D, PolarContoursAreCompensatedAsTheirXYTwins) {
    g_toolRadius = 5;
    const std::string xy = "G111 X0 Y0\nG0 X20 Y-10 D1\nG41 G1 X20 Y0 F100\nG3 X0 Y20 I-20 J0\nG1 X0 Y30\n"
                           "G112 X0 Y0\nX-30 Y0\nG40 X-30 Y-20\n";
    const std::string polar = "G111 X0 Y0\nG0 X20 Y-10 D1\nG41 G1 AP=0 RP=20 F100\nG3 AP=90 RP=20\nG1 AP=90 RP=30\n"
                              "G112 AP=0 RP=0\nAP=180 RP=30\nG40 X-30 Y-20\n";
    ASSERT_EQ(Blocks(xy), 1) << Shown();
    std::vector<std::array<double, 4>> expected;
    for (const auto& b : m_translator.blocks) expected.push_back({b->m_endX, b->m_endY, b->m_i, b->m_j});
    // The X/Y contour is offset: its arc ends 15 from the pole and a corner arc goes in.
    ASSERT_EQ(expected.size(), kStart + 9u);
    EXPECT_NEAR(expected[kStart + 3][1], 15, 1e-9);
    ASSERT_EQ(Blocks(polar), 1) << Shown();
    ASSERT_EQ(m_translator.blocks.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Block& b = *m_translator.blocks[i];
        const double got[4] = {b.m_endX, b.m_endY, b.m_i, b.m_j};
        for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(got[k], expected[i][k], 1e-9) << "block " << i << " value " << k;
    }
}

TEST_F(BlockPass802D, ArcsBecomeChordsWithTheirTurns) {
    Block arc;
    arc.PrepareNextBlock();
    arc.m_xProgrammed = arc.m_yProgrammed = 1;
    const Point start(0, 10, 0, 0);
    struct Case {
        int motion, turns;
        double ex, ey, i, j;
        double sweep;
    } cases[] = {
        {2, 0, 0, 10, -10, 0, 3 * M_PI / 2},
        {3, 0, 0, 10, -10, 0, M_PI / 2},
        {3, 0, 10, 0, -10, 0, 2 * M_PI},
        {3, 1, 10, 0, -10, 0, 2 * M_PI},
        {3, 2, 10, 0, -10, 0, 4 * M_PI},
        {2, 2, 10, 0, -10, 0, 4 * M_PI},
    };
    for (const Case& c : cases) {
        Translator t;
        arc.m_motion = uint8_t(c.motion);
        arc.m_turns = c.turns;
        ASSERT_EQ(t.EmitArcByCentre(17, 3, arc, start, c.ex, c.ey, 0, c.i, c.j), 1);
        const double step = std::acos(0.995);
        ASSERT_EQ(t.points.size(), size_t(c.sweep / step + 1e-9) + 1) << c.motion << " " << c.turns;
        EXPECT_DOUBLE_EQ(t.points.back().x, c.ex);
        EXPECT_DOUBLE_EQ(t.points.back().y, c.ey);
        for (const Point& p : t.points) {
            EXPECT_NEAR(std::hypot(p.x, p.y), 10, 1e-9);
            EXPECT_EQ(p.arcSense, c.motion == 2 ? -1 : 1);
            EXPECT_EQ(p.lineIndex, 3);
        }
        EXPECT_DOUBLE_EQ(t.arcRadius, 10);
        if (c.motion == 3 && c.sweep < 2) {
            EXPECT_EQ(t.points.size(), 16u);
        }
    }
    // By radius: too short a radius gives nothing, a negative one the long way.
    Translator t;
    arc.m_motion = 3;
    arc.m_turns = 0;
    arc.m_radius = 5;
    const Point origin(0, 0, 0, 0);
    ASSERT_EQ(t.EmitArcByRadius(17, 0, arc, origin, 20, 0, 0), 1);
    EXPECT_TRUE(t.points.empty());
    arc.m_radius = -10;
    ASSERT_EQ(t.EmitArcByRadius(17, 0, arc, origin, 10, 10, 0), 1);
    ASSERT_GT(t.points.size(), 30u);  // more than half a circle of radius 10
    // A tiny radius ends with a finite step.
    Translator tiny;
    arc.m_radius = Block::kNotProgrammed;
    ASSERT_EQ(tiny.EmitArcByCentre(17, 0, arc, Point(0, 0.01, 0, 0), -0.01, 0, 0, -0.01, 0), 1);
    ASSERT_FALSE(tiny.points.empty());
    EXPECT_LE(tiny.points.size(), 4u);
    for (const Point& p : tiny.points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    // Turns beyond the chord bound are refused.
    Translator many;
    arc.m_turns = 999;
    m_boxes.Clear();
    EXPECT_EQ(many.EmitArcByCentre(17, 0, arc, Point(0, 100, 0, 0), 100, 0, 0, -100, 0), 0);
    EXPECT_NE(Shown().find("100000"), std::string::npos) << Shown();
}

TEST_F(BlockPass802D, PointsTakeFeedToolKeysAndLengths) {
    Translator t;
    t.feedLimit = 1000;
    Block b;
    b.PrepareNextBlock();
    for (const auto& [f, feed] : {std::pair{5.0, 5.0}, {5000.0, 1000.0}, {800.0, 800.0}}) {
        Point p(0, 0, 0, 0);
        b.m_feed = f;
        t.TakeFeed(b, p);
        EXPECT_FLOAT_EQ(p.feed, float(feed)) << f;
    }

    g_toolLength[1] = 100, g_toolLength[2] = 2, g_toolLength[3] = 3;
    m_buffer.SetText("T1 D1 G1 X10 Y10 Z5\nZ1\nD12 X20\n");
    t.SetBuffer(&m_buffer);
    m_boxes.Clear();
    ASSERT_EQ(t.Run(), 1) << Shown();
    ASSERT_EQ(t.points.size(), 3u + kStart);
    auto p = [&t](size_t i) -> const Point& { return t.points[kStart + i]; };
    EXPECT_DOUBLE_EQ(p(0).x, 12);
    EXPECT_DOUBLE_EQ(p(0).y, 13);
    EXPECT_DOUBLE_EQ(p(0).z, 105);
    EXPECT_EQ(p(0).toolKey, 1);
    EXPECT_EQ(p(0).edgeKey, 1);
    EXPECT_DOUBLE_EQ(p(1).x, 12);  // the unprogrammed axes of the point before
    EXPECT_DOUBLE_EQ(p(1).z, 101);
    // D12: reported, the point as programmed.
    EXPECT_DOUBLE_EQ(p(2).x, 20);
    EXPECT_EQ(Shown(), "Tool edge D12 is out of range: only D1 to D9 can be used.");

    // A tool change gets its pause on the path.
    m_buffer.SetText("T1 D1 G1 X10\nT2 D1 X20\n");
    ASSERT_EQ(t.Run(), 1);
    ASSERT_EQ(t.points.size(), kStart + 2u + Translator::kToolChangePoints);
    EXPECT_EQ(p(1).toolKey, 1);
    EXPECT_DOUBLE_EQ(p(1).z, 0);
    EXPECT_EQ(p(Translator::kToolChangePoints).toolKey, 2);
    EXPECT_EQ(t.points.back().toolKey, 2);
}

}  // namespace
