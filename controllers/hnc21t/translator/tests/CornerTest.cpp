// Corner chamfers and roundings between lines and arcs: the blocks shortened at the corner and
// the blocks inserted for the chamfer or the rounding.
#include "controllers/hnc21t/translator/tests/TranslatorFixture.h"

#include "controllers/hnc21t/core/LumoCLFCommand_HNC21T.h"

#include <cmath>

namespace {

using Block = FanucCodeClass_HNC21T;
using Translator = CLumoCLFCommand_HNC21T;

class CornerTest : public TranslatorFixture {
protected:
    void SetUp() override {
        TranslatorFixture::SetUp();
        m_state->m_config.clockWise = 1;
    }
    // The lines read in turn into blocks, each carrying the modal state of the one before.
    Translator::BlockList Blocks(const std::vector<std::string>& lines) {
        Translator::BlockList list;
        // One block takes all the lines, and the list gets a copy of it after each.
        // ResetLineFields keeps a C or R word from reaching the next line while the modal values
        // stay.
        Block b;
        for (const std::string& line : lines) {
            b.ResetLineFields();
            // EXPECT rather than ASSERT, because ASSERT can only be used in a function that
            // returns nothing.
            EXPECT_EQ(b.CheckBlock(line, m_vars), 1) << line;
            list.push_back(std::make_unique<Block>(b));
        }
        return list;
    }
    // Near zero it proves both coordinates at once; with a centre as the point it gives the radius
    // at the block's end.
    static double EndDistance(const Block& b, double x, double z) { return std::hypot(b.m_dX - x, b.m_dZ - z); }
    Translator m_translator;
};

TEST_F(CornerTest, ChamferBetweenPerpendicularLines) {
    auto blocks = Blocks({"G00 X60 Z0", "G01 X40 Z0 C2", "G01 X40 Z-20"});
    m_translator.ApplyChamfers(blocks);
    ASSERT_EQ(blocks.size(), 4u);
    // The corner at (40, 0) is cut back by 2 on both legs: the first line now ends at x 42 and the
    // inserted line at z -2.
    EXPECT_NEAR(EndDistance(*blocks[1], 42, 0), 0.0, 1e-12);
    // The word is used up, so a second run would find no chamfer left to make here.
    EXPECT_DOUBLE_EQ(blocks[1]->m_dC, 0.0);
    EXPECT_NEAR(EndDistance(*blocks[2], 40, -2), 0.0, 1e-12);
    EXPECT_EQ(blocks[2]->m_nMotionG, 1);
    // The sum is 2 only when both flags are set: the inserted line moves in both axes.
    EXPECT_EQ(blocks[2]->m_bHasX + blocks[2]->m_bHasZ, 2);
    EXPECT_NEAR(EndDistance(*blocks[3], 40, -20), 0.0, 1e-12);
}

TEST_F(CornerTest, RoundingBetweenTwentyMillimetreLines) {
    auto blocks = Blocks({"G00 X20 Z0", "G01 X0 Z0 R5", "G01 X0 Z-20"});
    m_translator.ApplyRoundings(blocks);
    // Between two lines the rounding is made of short lines, not of one arc: 3 blocks read plus 15
    // inserted. Blocks 2 to 16 are the rounding and 17 is the second line.
    ASSERT_EQ(blocks.size(), 18u);
    EXPECT_NEAR(EndDistance(*blocks[1], 5, 0), 0.0, 1e-9);
    EXPECT_NEAR(EndDistance(*blocks[16], 0, -5), 0.0, 1e-9);
    EXPECT_NEAR(EndDistance(*blocks[17], 0, -20), 0.0, 1e-12);
    // The centre at 5 * sqrt(2) from the corner; every point on the rounding, stepping from the
    // first line to the second.
    EXPECT_NEAR(std::hypot(5.0, 5.0), 5.0 * std::sqrt(2.0), 1e-12);
    // The angle of the tangent point (5, 0) seen from the centre (5, -5), a quarter turn.
    double previous = std::atan2(0.0 + 5.0, 5.0 - 5.0);
    for (size_t i = 2; i <= 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(EndDistance(*blocks[i], 5, -5), 5.0, 1e-9);
        const double angle = std::atan2(blocks[i]->m_dZ + 5.0, blocks[i]->m_dX - 5.0);
        EXPECT_GT(angle, previous);
        // acos(0) is a quarter turn, so each of the 15 steps covers 6 degrees.
        EXPECT_NEAR(angle - previous, std::acos(0.0) / 15.0, 1e-9);
        previous = angle;
        EXPECT_EQ(blocks[i]->m_nMotionG, 1);
        // The inserted lines are copies of a kind that must not ask for a rounding again.
        EXPECT_DOUBLE_EQ(blocks[i]->m_dR, 0.0);
    }
}

TEST_F(CornerTest, CornersThatCannotBeBrokenStaySharp) {
    struct Case {
        const char* what;
        // The middle line carries the corner word. The legs of 0.04 are too short for a size of 1,
        // and two lines in one direction have no corner to round.
        std::vector<std::string> lines;
        bool rounding;
    } cases[] = {
        {"collinear rounding", {"G00 X0 Z20", "G01 X0 Z10 R1", "G01 X0 Z0"}, true},
        {"short leg rounding", {"G00 X0 Z10.04", "G01 X0 Z10 R1", "G01 X10 Z10"}, true},
        {"chamfer longer than a leg", {"G00 X0 Z10.04", "G01 X0 Z10 C1", "G01 X10 Z10"}, false},
        {"C on G00 before an arc", {"G00 X0 Z20", "G00 X0 Z10 C1", "G02 X10 Z0 I10 K0"}, false},
        {"RL= between two arcs", {"G00 X0 Z20", "G02 X0 Z10 I0 K-5 RL=1", "G02 X0 Z0 I0 K-5"}, false},
        {"RC= between two arcs", {"G00 X0 Z20", "G02 X0 Z10 I0 K-5 RC=1", "G02 X0 Z0 I0 K-5"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto blocks = Blocks(c.lines);
        // Copied by value before the call, since the call may change the block in place.
        const Block corner = *blocks[1];
        if (c.rounding)
            m_translator.ApplyRoundings(blocks);
        else
            m_translator.ApplyChamfers(blocks);
        ASSERT_EQ(blocks.size(), 3u);
        EXPECT_DOUBLE_EQ(blocks[1]->m_dX, corner.m_dX);
        EXPECT_DOUBLE_EQ(blocks[1]->m_dZ, corner.m_dZ);
        // C and R keep their values when nothing was inserted, unlike a corner that was chamfered,
        // where C ends at 0.
        EXPECT_DOUBLE_EQ(blocks[1]->m_dC, corner.m_dC);
        EXPECT_DOUBLE_EQ(blocks[1]->m_dR, corner.m_dR);
    }
}

TEST_F(CornerTest, ArcsAfterACornerKeepTheirCentre) {
    // A line along -Z into a quarter arc about the origin; the corner's chamfer or rounding moves
    // the arc's start, never its centre.
    for (const char* word : {"C1", "R1"}) {
        SCOPED_TRACE(word);
        auto blocks = Blocks({"G00 X0 Z20", std::string("G01 X0 Z10 ") + word, "G03 X10 Z0 I0 K-10"});
        if (word[0] == 'C')
            m_translator.ApplyChamfers(blocks);
        else
            m_translator.ApplyRoundings(blocks);
        ASSERT_EQ(blocks.size(), 4u);
        const Block& inserted = *blocks[2];
        const Block& arc = *blocks[3];
        EXPECT_NEAR(inserted.m_dX + arc.m_dI, 0.0, 1e-9);
        EXPECT_NEAR(inserted.m_dZ + arc.m_dK, 0.0, 1e-9);
        EXPECT_NEAR(EndDistance(inserted, 0, 0), 10.0, 1e-9);
        if (word[0] == 'R') {
            // The rounding arc is tangent to the line (its centre 1 from X = 0) and to the arc.
            EXPECT_TRUE(inserted.m_nMotionG == 2 || inserted.m_nMotionG == 3);
            const double cx = blocks[1]->m_dX + inserted.m_dI, cz = blocks[1]->m_dZ + inserted.m_dK;
            EXPECT_NEAR(std::fabs(cx), 1.0, 1e-9);
            // Touching a circle of radius 10 with a radius of 1 puts the centre 9 or 11 from the
            // origin, inside or outside.
            EXPECT_NEAR(std::fabs(std::hypot(cx, cz) - 10.0), 1.0, 1e-9);
            EXPECT_NEAR(EndDistance(inserted, cx, cz), 1.0, 1e-9);
            EXPECT_NEAR(EndDistance(*blocks[1], cx, cz), 1.0, 1e-9);
        } else {
            EXPECT_EQ(inserted.m_nMotionG, 1);
            // The line from z 20 to z 10 gives up 1 at its end.
            EXPECT_NEAR(EndDistance(*blocks[1], 0, 11), 0.0, 1e-9);
        }
    }
}

TEST_F(CornerTest, ChamferAndRoundingAtTheEndOfAnArc) {
    // A quarter arc about the origin from (0, 10) to (10, 0), then a line along +X.
    auto chamfered = Blocks({"G00 X0 Z10", "G03 X10 Z0 I0 K-10 RL=1", "G01 X20 Z0"});
    m_translator.ApplyChamfers(chamfered);
    ASSERT_EQ(chamfered.size(), 4u);
    EXPECT_NEAR(EndDistance(*chamfered[1], 0, 0), 10.0, 1e-9);
    // The arc used to end at z 0, so this shows that its end moved back along the circle and not
    // just by a rounding error.
    EXPECT_GT(chamfered[1]->m_dZ, 0.5);
    EXPECT_NEAR(EndDistance(*chamfered[2], 11, 0), 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(chamfered[1]->m_dRL, 0.0);

    auto rounded = Blocks({"G00 X0 Z10", "G03 X10 Z0 I0 K-10 RC=1", "G01 X20 Z0"});
    m_translator.ApplyRoundings(rounded);
    ASSERT_EQ(rounded.size(), 4u);
    const Block& arc = *rounded[2];
    // The rounding arc starts where the shortened arc ends, so its centre is counted from block 1.
    const double cx = rounded[1]->m_dX + arc.m_dI, cz = rounded[1]->m_dZ + arc.m_dK;
    EXPECT_NEAR(std::fabs(cz), 1.0, 1e-9);
    EXPECT_NEAR(std::fabs(std::hypot(cx, cz) - 10.0), 1.0, 1e-9);
    // The rounding has to end on the line, which runs along z 0; its centre is 1 away from that
    // line.
    EXPECT_NEAR(arc.m_dZ, 0.0, 1e-9);
    EXPECT_NEAR(EndDistance(arc, cx, cz), 1.0, 1e-9);
    EXPECT_NEAR(EndDistance(*rounded[1], 0, 0), 10.0, 1e-9);
}

}  // namespace
