// Tool-nose radius compensation of the translated blocks: lead-in, lead-out, corner arcs and the
// stretches that cannot be compensated.
#include "controllers/hnc21t/translator/tests/TranslatorFixture.h"

#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "controllers/hnc21t/core/LumoCLFCommand_HNC21T.h"
#include "controllers/hnc21t/translator/HncTexts.h"
#include "platform/TextFormat.h"

namespace {

using Translator = CLumoCLFCommand_HNC21T;

// Programs here run with a zero G92 shift and a 0.4 nose radius in row 1, so a compensated end
// point is the programmed one moved by 0.4. Each test translates a program, then reads the blocks
// left in the translator.
class NoseCompTest : public TranslatingFixture {
protected:
    void SetUp() override {
        TranslatingFixture::SetUp();
        m_state->m_g92 = {0, 0, 0};
        // T0101 takes its compensation from this row. T0100 names row 0, and its case expects the
        // programmed X20 unchanged.
        m_state->m_noseRadius[1] = 0.4;
        m_state->m_config.clockWise = 1;
    }
    // The first block of a program line.
    const FanucCodeClass_HNC21T* Line(int line) const {
        // Line ids count from 0 with the %1 line, so the line after T0101 is 2. One line can own
        // several blocks, as when a corner arc follows its move, and the first match is the move
        // itself.
        for (const auto& b : m_translator->m_arBlocks)
            if (b->m_nLineId == line) return b.get();
        // A line without blocks gives null, so check the result before reading it. The block stays
        // owned by the translator.
        return nullptr;
    }
};

TEST_F(NoseCompTest, CompensatedStretchesMoveOffByTheNoseRadius) {
    struct End {
        int line;
        double x, z;
    };
    struct Case {
        const char* name;
        const char* program;
        // End points under G37, where X comes out as written: G42 along -Z gives 20 + 0.4, G41
        // gives 20 - 0.4. The G70 case checks the first finishing block, which carries the G70
        // line's id; it ends where both offset stretches meet, at X 10 + 0.4 and Z 2 - 0.4.
        std::vector<End> ends;
    } const cases[] = {
        {"no compensation", "%1\nT0101\nG37 G00 X30 Z10\nG01 X20 Z0 F100\nZ-20\nG02 X10 Z-30 I0 K-10\n",
         {{3, 20, 0}, {4, 20, -20}, {5, 10, -30}}},
        {"G42 outside", "%1\nT0101\nG37 G00 X30 Z10\nG42 G01 X20 Z0 F100\nZ-20\nG40 G00 X30 Z10\n",
         {{3, 20.4, 0}, {4, 20.4, -20}, {5, 30, 10}}},
        {"G41 inside", "%1\nT0101\nG37 G00 X30 Z10\nG41 G01 X20 Z0 F100\nZ-20\nG40 G00 X30 Z10\n",
         {{3, 19.6, 0}, {4, 19.6, -20}, {5, 30, 10}}},
        // The motionless M08 repeats a contour point; the finishing moves keep on compensating.
        {"G70 under G42",
         "%1\nT0101\nG37 G00 X30 Z10\nG42 G00 X26 Z2\nG70 P10 Q20\nN10 G01 X10 Z2 F100\nM08\nZ-15\nN20 X26\n"
         "G40 G00 X30 Z10\n",
         {{4, 10.4, 1.6}}},
        {"offset 0 has no radius", "%1\nT0100\nG37 G00 X30 Z10\nG42 G01 X20 Z0 F100\nZ-20\nG40 G00 X30 Z10\n",
         {{3, 20, 0}, {4, 20, -20}}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Translate(c.program), 1) << c.name << Shown();
        for (const End& e : c.ends) {
            const auto* b = Line(e.line);
            ASSERT_NE(b, nullptr) << c.name << e.line;
            EXPECT_NEAR(b->m_dX, e.x, 1e-9) << c.name << " line " << e.line;
            EXPECT_NEAR(b->m_dZ, e.z, 1e-9) << c.name << " line " << e.line;
        }
    }
}

TEST_F(NoseCompTest, StretchesThatCannotBeCompensatedAreRefused) {
    auto text = [](HncTextId id, int line) { return kt::FormatText(HncText(id), {line}); };
    struct Case {
        const char* name;
        const char* program;
        std::string error;
    } const cases[] = {
        {"arc lead-in", "%1\nT0101\nG00 X60 Z10\nG41 G02 X40 Z-10 R15 F100\nG01 Z-20\nG40 G00 X60 Z10\n",
         text(HncTextId::CompArcLeadIn, 4)},
        {"arc lead-out", "%1\nT0101\nG00 X60 Z10\nG42 G01 X40 Z0 F100\nZ-20\nG40 G03 X50 Z-25 R5\n",
         text(HncTextId::CompArcLeadOut, 5)},
        {"lead-in to the same point", "%1\nT0101\nG00 X60 Z10\nG41 G01 X40 Z0 F100\nM03 S500\nG01 X40 Z0\nZ-10\n",
         text(HncTextId::CompNoLeadInLine, 4)},
        {"G41 on the last move", "%1\nT0101\nG00 X60 Z10\nG41 G01 X40 Z0 F100\nM05\nM30\n",
         HncText(HncTextId::CompNoLine)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Translate(c.program), 0) << c.name;
        EXPECT_EQ(Shown(), c.error) << c.name;
        // A refusal returns 0 yet keeps the blocks already built.
        EXPECT_FALSE(T().m_arBlocks.empty()) << c.name;
    }
    // A compensation number no table row has is reported; the blocks stay.
    ASSERT_EQ(Translate("%1\nT0101\nG00 X60 Z10\nG01 X40 Z0 F100\nZ-20\n"), 1);
    const size_t count = T().m_arBlocks.size();
    for (auto& b : T().m_arBlocks) {
        // The numbers are forced into finished blocks because the program itself asks for no
        // compensation and translates without error.
        b->m_nCompG = 42;
        b->m_cZOffsetNo = 150;
    }
    // Emptied first, so that the text checked below comes from this call alone.
    m_boxes.Clear();
    EXPECT_EQ(T().CompensateNoseRadius(), 0);
    EXPECT_EQ(Shown().find("In line "), 0u) << Shown();
    EXPECT_NE(Shown().find("compensation number is not valid"), std::string::npos) << Shown();
    EXPECT_EQ(T().m_arBlocks.size(), count);
}

TEST_F(NoseCompTest, ConvexCornersGetAnArcOfTheirSenseAndTheArcAfterKeepsItsCentre) {
    // Along -Z on the outside, then the quarter circle about (20, -30) down to X10: the nose goes
    // round the corner at (20, -20) counter-clockwise in the (Z, X) plane. ClockWise swaps the
    // codes that draw the same arc.
    for (int clockWise : {0, 1}) {
        // Set before translating, since it decides whether G02 or G03 describes the programmed
        // arc.
        m_state->m_config.clockWise = clockWise;
        const std::string program = std::string("%1\nT0101\nG37 G00 X30 Z10\nG42 G01 X20 Z0 F100\nZ-20\n") +
                                    (clockWise ? "G02" : "G03") + " X10 Z-30 I0 K-10\nG01 Z-40\nG40 G00 X30 Z10\n";
        ASSERT_EQ(Translate(program), 1) << Shown();
        // An index is needed here rather than Line(), because the corner and the arc are checked
        // as the next two blocks.
        size_t at = 0;
        while (at < T().m_arBlocks.size() && T().m_arBlocks[at]->m_nLineId != 4) ++at;
        ASSERT_LT(at + 2, T().m_arBlocks.size());
        const auto& b = *T().m_arBlocks[at];
        const auto& corner = *T().m_arBlocks[at + 1];
        const auto& arc = *T().m_arBlocks[at + 2];
        EXPECT_NEAR(b.m_dX, 20.4, 1e-9);
        EXPECT_NEAR(b.m_dZ, -20, 1e-9);
        ASSERT_EQ(corner.m_nLineId, 4);
        EXPECT_EQ(corner.m_nMotionG, clockWise != 0 ? 3 : 2) << clockWise;
        // The direction is the same for both settings; only the G code changes with ClockWise.
        EXPECT_EQ(corner.m_nArcDir, -1);
        EXPECT_NEAR(corner.m_dX, 20, 1e-9);
        // The arc starts towards -X, so its offset points to -Z: the corner swings from (20.4,
        // -20) to (20, -20.4).
        EXPECT_NEAR(corner.m_dZ, -20.4, 1e-9);
        EXPECT_NEAR(b.m_dX + corner.m_dI, 20, 1e-9);
        EXPECT_NEAR(b.m_dZ + corner.m_dK, -20, 1e-9);
        // The arc keeps its programmed centre, given from where the corner ends.
        ASSERT_EQ(arc.m_nLineId, 5);
        EXPECT_NEAR(arc.m_dX, 10.4, 1e-9);
        EXPECT_NEAR(corner.m_dX + arc.m_dI, 20, 1e-9);
        // K is -9.6 instead of the programmed -10: the nose follows a radius of 10 - 0.4 and ends
        // at X10.4.
        EXPECT_NEAR(corner.m_dZ + arc.m_dK, -30, 1e-9);
    }
}

}  // namespace
