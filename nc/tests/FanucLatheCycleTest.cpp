// The lathe's stock-removal cycles in the conversion: G71 and G72 passes, G73 repeats and G70
// finishing over contours worked out by hand (X radii), G74/G75 pecking and G76 threading, and
// the cycles that are refused.
#include "nc/FanucLatheConversion.h"
#include "nc/LumoCLFCommand.h"
#include "nc/NcTexts.h"
#include "nc/tests/FanucTestSupport.h"
#include "platform/TextFormat.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

struct Move {
    double x, z;
    bool rapid;
};
using MoveList = std::vector<Move>;

class FanucLatheCycleTest : public FanucTest {
protected:
    void SetUp() override {
        FanucTest::SetUp();
        for (const char* key : {"CYCLEPQERR", "CYCLEDEPTHERR", "CYCLESHAPEERR"})
            g_LangMain.SetValue("CNCCODE", key, std::string(key) + "<%s>");
        g_LangMain.SetValue("CNCCODE", "TOOMANYPOINTS", "TOOMANYPOINTS<%d>");
    }
    void TearDown() override {
        g_FanucLatheSettings = {};
        FanucTest::TearDown();
    }
    // The moves the parse made for one line of the text.
    MoveList MovesOfLine(const std::string& text, int line) {
        FanucLatheStart start;
        start.tool = {25, 2};
        m_conv.ClearBlocksAndPoints();
        EXPECT_TRUE(m_conv.ParseProgram(text, start));
        MoveList out;
        for (const auto& b : m_conv.m_blocks)
            if (b.line == line) out.push_back({b.block.m_x, b.block.m_z, b.block.m_motionG == 0});
        return out;
    }
    static void ExpectMoves(const MoveList& got, const MoveList& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << i;
            EXPECT_NEAR(got[i].z, want[i].z, 1e-9) << i;
            EXPECT_EQ(got[i].rapid, want[i].rapid) << i;
        }
    }
    FanucLatheConversion m_conv;
    CLumoCLFCommand m_translator;
};

constexpr bool R = true, F = false;

// From X50 Z2: a shoulder (X20 to Z-10, X40 to Z-30), a taper (X10 to X30 Z-10, on to Z-20), a
// face (Z-6 to X20, Z0, X0) and a pattern repeat; line 1 is the cycle's second block.
TEST_F(FanucLatheCycleTest, RoughingPathsByHand) {
    struct Case {
        const char* text;
        MoveList moves;
    };
    const Case cases[] = {
        // Levels 20 and 15; the third (10) is the contour itself; each cut leaves at 45 degrees.
        {"G71 U5. R1.\nG71 P10 Q20 U0 W0 F0.2\nN10 G00 X20.\nG01 Z-10.\nX40.\nZ-30.\nN20 X50.",
         {{20, 2, R}, {20, -10, F}, {21, -9, R}, {21, 2, R}, {15, 2, R}, {15, -10, F}, {16, -9, R}, {16, 2, R},
          {10, 2, R}, {10, -10, F}, {20, -10, F}, {20, -30, F}, {25, -30, F}, {25, 2, R}}},
        // The allowances U0.5 W0.1 move the contour by 0.25 in X and 0.1 in Z.
        {"G71 U5. R1.\nG71 P10 Q20 U0.5 W0.1 F0.2\nN10 G00 X20.\nG01 Z-10.\nX40.\nZ-30.\nN20 X50.",
         {{20, 2, R}, {20, -9.9, F}, {21, -8.9, R}, {21, 2, R}, {15, 2, R}, {15, -9.9, F}, {16, -8.9, R},
          {16, 2, R}, {10.25, 2.1, R}, {10.25, -9.9, F}, {20.25, -9.9, F}, {20.25, -29.9, F}, {25.25, -29.9, F},
          {25, -29.9, R}, {25, 2, R}}},
        // Above the contour's end a level is cut to the end's Z; on the taper to its crossing.
        {"G71 U4. R0.5\nG71 P10 Q20 F0.2\nN10 G00 X10.\nG01 X30. Z-10.\nN20 Z-20.",
         {{21, 2, R}, {21, -20, F}, {21.5, -19.5, R}, {21.5, 2, R}, {17, 2, R}, {17, -20, F}, {17.5, -19.5, R},
          {17.5, 2, R}, {13, 2, R}, {13, -7.6, F}, {13.5, -7.1, R}, {13.5, 2, R}, {9, 2, R}, {9, -2.8, F},
          {9.5, -2.3, R}, {9.5, 2, R}, {5, 2, R}, {15, -10, F}, {15, -20, F}, {25, -20, R}, {25, 2, R}}},
        // Facing: levels Z-1 and Z-4 cut along X to the contour, back by Z first.
        {"G72 W3. R1.\nG72 P10 Q20 U0 W0 F0.2\nN10 G00 Z-6.\nG01 X20.\nZ0\nN20 X0",
         {{25, -1, R}, {10, -1, F}, {11, 0, R}, {25, 0, R}, {25, -4, R}, {10, -4, F}, {11, -3, R}, {25, -3, R},
          {25, -6, R}, {10, -6, F}, {10, 0, F}, {0, 0, F}, {0, 2, R}, {25, 2, R}}},
        // Three passes, the relief (6 in X, 1 in Z) shrinking to nothing; a pass that ends beyond
        // the start's X leaves in Z first.
        {"G73 U6. W1. R3.\nG73 P10 Q20 U0 W0 F0.2\nN10 G00 X20.\nG01 Z-10.\nN20 X40.",
         {{16, 3, R}, {16, -9, F}, {26, -9, F}, {26, 2, R}, {25, 2, R}, {13, 2.5, R}, {13, -9.5, F},
          {23, -9.5, F}, {25, -9.5, R}, {25, 2, R}, {10, 2, R}, {10, -10, F}, {20, -10, F}, {25, -10, R},
          {25, 2, R}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectMoves(MovesOfLine(c.text, 1), c.moves);
        // The contour blocks are the cycle's shape: they make no moves of their own.
        EXPECT_EQ(m_conv.m_blocks.size(), 2 + c.moves.size());
    }
}

// From X50 Z2: a groove pecked in X (rows along Z), a face groove pecked in Z (rows along X) and a
// thread whose passes go in by 0.5 sqrt(n) to its 1 mm depth less the 0.05 finishing allowance
// (R0.05 in millimetres, R50 in thousandths), then twice at the full depth.
TEST_F(FanucLatheCycleTest, PeckAndThreadCyclesByHand) {
    struct Case {
        const char* text;
        MoveList moves;
    };
    auto pass = [](double x, double taper) {
        return MoveList{{x + taper, 2, R}, {x, -10, F}, {25, -10, R}, {25, 2, R}};
    };
    MoveList thread;
    for (double d : {0.5, 0.5 * std::sqrt(2.0), 0.5 * std::sqrt(3.0), 0.95, 1.0, 1.0})
        for (const Move& m : pass(24 - d, -1)) thread.push_back(m);
    const Case cases[] = {
        {"G75 R0.5\nG75 U-6. W-4. P2000 Q3000 F0.05",
         {{23, 2, F}, {23.5, 2, R}, {22, 2, F}, {25, 2, R}, {25, -1, R}, {23, -1, F}, {23.5, -1, R}, {22, -1, F},
          {25, -1, R}, {25, -2, R}, {23, -2, F}, {23.5, -2, R}, {22, -2, F}, {25, -2, R}, {25, 2, R}}},
        {"G74 R1.\nG74 X44. Z-3. P3000 Q2000 F0.1",
         {{25, 0, F}, {25, 1, R}, {25, -2, F}, {25, -1, R}, {25, -3, F}, {25, 2, R}, {22, 2, R}, {22, 0, F},
          {22, 1, R}, {22, -2, F}, {22, -1, R}, {22, -3, F}, {22, 2, R}, {25, 2, R}}},
        {"G76 P020060 Q100 R0.05\nG76 X46. Z-10. R-1. P1000 Q500 F1.5", thread},
        {"G76 P020060 Q100 R50\nG76 X46. Z-10. R-1. P1000 Q500 F1.5", thread},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectMoves(MovesOfLine(c.text, 1), c.moves);
        // The first block only sets the cycle up.
        EXPECT_EQ(m_conv.m_blocks.size(), 2 + c.moves.size());
    }
    // The thread's cuts carry its lead to the points.
    ASSERT_TRUE(m_conv.Run(cases[2].text, FanucLatheStart{{25, 2}}, m_translator));
    int cuts = 0;
    for (const ToolPathPoint& p : m_conv.m_points)
        if (p.m_nLine == 1 && p.m_nMotion != 0) {
            EXPECT_FLOAT_EQ(p.m_fThreadLead, 1.5f);
            ++cuts;
        }
    EXPECT_GE(cuts, 6);
}

// A second cycle takes only its own second block's words: no allowances, P and Q of the first, and
// its first block runs nothing.
TEST_F(FanucLatheCycleTest, ASecondCycleTakesOnlyItsOwnWords) {
    const std::string contour = "\nN10 G00 X20.\nG01 Z-10.\nX40.\nZ-30.\nN20 X50.";
    const std::string once = "G71 U5. R1.\nG71 P10 Q20 F0.2" + contour;
    const MoveList plain = MovesOfLine(once, 1);
    const std::string twice = "G71 U5. R1.\nG71 P10 Q20 U0.5 W0.1 F0.2" + contour + "\nG71 U5. R1.\nG71 P10 Q20 F0.2";
    EXPECT_TRUE(MovesOfLine(twice, 7).empty());
    ExpectMoves(MovesOfLine(twice, 8), plain);
}

// The student's program: G71 roughs, the contour is skipped, G70 cuts it with its own lines and
// feed and returns to the start; the points follow.
TEST_F(FanucLatheCycleTest, FinishingCutsTheContourBlocksAndReturns) {
    const std::string text =
        "G71 U5. R1.\nG71 P10 Q20 U0.5 W0.1 F0.3\nN10 G00 X20.\nG01 Z-10. F0.1\nG02 X40. Z-20. R10.\nN20 G01 X50.\n"
        "G70 P10 Q20\nM30";
    const MoveList finish = MovesOfLine(text, 6);
    ASSERT_EQ(finish.size(), 1u);  // the return; the cut itself keeps the contour's lines
    EXPECT_TRUE(finish[0].rapid);
    EXPECT_NEAR(finish[0].x, 25, 1e-9);
    EXPECT_NEAR(finish[0].z, 2, 1e-9);
    std::vector<int> lines;
    for (const auto& b : m_conv.m_blocks)
        if (b.line >= 2 && b.line <= 5) lines.push_back(b.line);
    EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 5}));
    // The roughing cuts (feed 0.3) end on the arc moved by the allowances, not inside it.
    for (const auto& b : m_conv.m_blocks) {
        if (b.line != 1 || b.block.m_motionG != 1) continue;
        EXPECT_DOUBLE_EQ(b.block.m_f, 0.3);
        if (b.block.m_x > 10.3 && b.block.m_x < 20.2 && b.block.m_z < -10) {
            EXPECT_NEAR(std::hypot(b.block.m_x - 0.25 - 20, b.block.m_z - 0.1 + 10), 10, 0.06);
        }
    }
    ASSERT_TRUE(m_conv.Run(text, FanucLatheStart{{25, 2}}, m_translator));
    EXPECT_EQ(m_conv.m_points.back().m_nLine, -100 - 7);
    EXPECT_NEAR(m_conv.m_points.back().m_dX, 25, 1e-9);
    EXPECT_NEAR(m_conv.m_points.back().m_dZ, 2, 1e-9);
}

// A bad cycle is refused with its block: the program does not run and nothing is left.
TEST_F(FanucLatheCycleTest, BadCyclesAreRefused) {
    struct Case {
        const char* text;
        const char* key;
        const char* block;
    };
    const char* contour = "\nN10 G00 X20.\nG01 Z-10.\nX40.\nN20 Z-30.";
    const Case cases[] = {
        {"G71 U2. R1.\nG71 P10 Q30 F0.2", "CYCLEPQERR", "G71P10Q30F0.2"},
        {"G71 U2. R1.\nG71 P10 F0.2", "CYCLEPQERR", "G71P10F0.2"},
        {"G70 P20 Q10", "CYCLEPQERR", "G70P20Q10"},
        {"G71 U0 R1.\nG71 P10 Q20 F0.2", "CYCLEDEPTHERR", "G71P10Q20F0.2"},
        {"G72 R1.\nG72 P10 Q20 F0.2", "CYCLEDEPTHERR", "G72P10Q20F0.2"},
        // Rows to travel without a step; a thread without its first depth.
        {"G75 R0.5\nG75 U-6. W-4. P2000 F0.05", "CYCLEDEPTHERR", "G75U-6.W-4.P2000F0.05"},
        {"G76 P020060 Q100 R0.05\nG76 X46. Z-10. P1000 F1.5", "CYCLEDEPTHERR", "G76X46.Z-10.P1000F1.5"},
        // A groove: the contour turns back in X.
        {"G71 U2. R1.\nG71 P10 Q20 F0.2\nN10 G00 X20.\nG01 Z-10.\nX16.\nN20 Z-30.", "CYCLESHAPEERR",
         "G71P10Q20F0.2"},
        // A contour that does not move.
        {"G71 U2. R1.\nG71 P10 Q20 F0.2\nN10 M08\nN20 M09", "CYCLESHAPEERR", "G71P10Q20F0.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m_boxes.Clear();
        g_OutputMessages.Clear();
        const std::string text = std::string(c.text) + (std::string(c.key) == "CYCLESHAPEERR" ? "" : contour);
        EXPECT_FALSE(m_conv.Run(text, FanucLatheStart{{25, 2}}, m_translator));
        EXPECT_TRUE(m_conv.m_points.empty() && m_conv.m_blocks.empty());
        ASSERT_EQ(m_boxes.Shown().size(), 1u);
        EXPECT_EQ(m_boxes.Shown()[0].text, kt::FormatText(NcText("CNCCODE", c.key), {std::string(c.block)}));
        EXPECT_EQ(Errors().size(), 1u);
    }
    // A pass count or a depth that would make a cycle of millions of moves.
    for (const char* huge : {"G73 U6. R1000000.\nG73 P10 Q20 F0.2", "G71 U0.0001 R1.\nG71 P10 Q20 F0.2",
                             "G76 P010060\nG76 X20. Z-10. P9999000 Q1 F1.", "G75 R0.5\nG75 U-6. W-400000. P1000 Q1000"}) {
        SCOPED_TRACE(huge);
        m_boxes.Clear();
        EXPECT_FALSE(m_conv.Run(huge + std::string(contour), FanucLatheStart{{25, 2}}, m_translator));
        EXPECT_TRUE(m_conv.m_points.empty() && m_conv.m_blocks.empty());
        ASSERT_EQ(m_boxes.Shown().size(), 1u);
        EXPECT_EQ(m_boxes.Shown()[0].text, "TOOMANYPOINTS<200000>");
    }
    // A cycle inside its own contour is not run again; G70 over a G71 contour still runs.
    EXPECT_TRUE(m_conv.Run(std::string("G70 P10 Q20") + contour + "\nN30 G70 P10 Q30", FanucLatheStart{{25, 2}},
                           m_translator));
}

}  // namespace
