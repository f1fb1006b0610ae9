// FANUC lathe text into points: the parse of X diameters, G50, G30, G28, G90/G94 cycles and M30,
// the points of a block (offsets, feed, thread lead), R and I/K arcs, and the densification.
#include "nc/FanucLatheConversion.h"
#include "nc/FanucPointFill.h"
#include "nc/LumoCLFCommand.h"
#include "nc/NcTexts.h"
#include "nc/tests/FanucTestSupport.h"
#include "nc/tests/TempControllerState.h"
#include "platform/TextFormat.h"

#include <cmath>

namespace {

class FanucLatheConversionTest : public FanucTest {
protected:
    void TearDown() override {
        g_FanucLatheSettings = {};
        FanucTest::TearDown();
    }
    static FanucLatheStart At(double x, double z, double ox = 0, double oz = 0) {
        FanucLatheStart s;
        s.tool = {x, z};
        s.origin = {ox, oz};
        return s;
    }
    // The end positions of the blocks after the parse.
    std::vector<std::array<double, 2>> BlockEnds() const {
        std::vector<std::array<double, 2>> out;
        for (const auto& b : m_conv.m_blocks) out.push_back({b.block.m_x, b.block.m_z});
        return out;
    }
    FanucLatheConversion m_conv;
    CLumoCLFCommand m_translator;
};

using EndList = std::vector<std::array<double, 2>>;

TEST_F(FanucLatheConversionTest, ParseTable) {
    struct Case {
        const char* text;
        FanucLatheStart start;
        EndList ends;
    };
    const Case cases[] = {
        {"O0000\n%", At(25, 5), {{25, 5}, {25, 5}, {25, 5}}},
        {"X20.\nU-4.", At(30, 0, 5, 0), {{30, 0}, {30, 0}, {15, 0}, {13, 0}}},
        {"G50 X40. Z10.", At(25, 70), {{25, 70}, {25, 70}, {25, 70}}},
        {"G90 X30. Z-20. R-2. F0.2", At(25, 5), {{25, 5}, {25, 5}, {13, 5}, {15, -20}, {25, -20}, {25, 5}}},
        // R is where the cut starts less where it ends, in X for G90, in Z for G94.
        {"G94 X10. Z-2. R-1.", At(25, 5), {{25, 5}, {25, 5}, {25, -3}, {5, -2}, {5, 5}, {25, 5}}},
        {"G92 X20. Z-15. F1.5", At(25, 5), {{25, 5}, {25, 5}, {10, 5}, {10, -15}, {25, -15}, {25, 5}}},
    };
    // The single cycles' legs: the approach and the return at rapid, the cut and the face at the
    // cycle's feed; G92 leaves its thread at rapid.
    const std::vector<std::vector<int>> motions = {
        {}, {}, {}, {0, 90, 90, 0}, {0, 94, 94, 0}, {0, 92, 0, 0},
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.text);
        m_conv.ClearBlocksAndPoints();
        ASSERT_TRUE(m_conv.ParseProgram(c.text, c.start));
        const EndList got = BlockEnds();
        ASSERT_EQ(got.size(), c.ends.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i][0], c.ends[i][0], 1e-9) << i;
            EXPECT_NEAR(got[i][1], c.ends[i][1], 1e-9) << i;
        }
        for (size_t i = 0; i < motions[k].size(); ++i)
            EXPECT_EQ(m_conv.m_blocks[2 + i].block.m_motionG, motions[k][i]) << i;
    }
    m_conv.ClearBlocksAndPoints();
    ASSERT_TRUE(m_conv.ParseProgram("G50 X40. Z10.", At(25, 70)));
    EXPECT_DOUBLE_EQ(m_conv.m_blocks.back().block.m_centreX, 5);
    EXPECT_DOUBLE_EQ(m_conv.m_blocks.back().block.m_centreZ, 60);
}

// G54-G59 and EXT are the controller state's (X diameters): G55 X20 with EXT X2 puts the origin
// 11 out in X; G53 goes back to the machine zero.
TEST_F(FanucLatheConversionTest, WorkSystemsTakeTheStatesOffsetsAndExternalOffset) {
    TempControllerState state;
    g_pStateParams->SetMillWorkOffset(2, 0, 20.0);
    g_pStateParams->SetMillWorkOffset(2, 2, -5.0);
    g_pStateParams->SetMillWorkOffset(0, 0, 2.0);
    g_pStateParams->SetMillWorkOffset(0, 2, 1.0);
    g_pStateParams->SetMillWorkOffset(6, 0, 40.0);
    FanucLatheStart start = At(25, 5);
    start.machineZero = {-300, -380};
    ASSERT_TRUE(m_conv.ParseProgram("G55 G00 X10. Z0\nG59 X10.\nG53 X10.", start));
    ASSERT_GE(m_conv.m_blocks.size(), 5u);
    const FanucCodeClass& g55 = m_conv.m_blocks[2].block;
    EXPECT_DOUBLE_EQ(g55.m_centreX, -300 + (20.0 + 2.0) / 2);
    EXPECT_DOUBLE_EQ(g55.m_centreZ, -380 - 5.0 + 1.0);
    EXPECT_DOUBLE_EQ(g55.m_x, -300 + 11 + 5);
    EXPECT_DOUBLE_EQ(m_conv.m_blocks[3].block.m_centreX, -300 + (40.0 + 2.0) / 2);
    EXPECT_DOUBLE_EQ(m_conv.m_blocks[4].block.m_centreX, -300);
}

TEST_F(FanucLatheConversionTest, LineErrorsRefuseAndEmptyTheLists) {
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {{"G50 U0 W0", false}, {"G50 S2000", true}, {"G30 U0. W0.", true}, {"G30 U0. Z0.", false},
                          {"G01 X10. (CUT", false}, {"G01 X20. Y5.", false}, {"G00 X30.\nY0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        g_OutputMessages.Clear();
        m_boxes.Clear();
        EXPECT_EQ(m_conv.Run(c.text, At(25, 5), m_translator), c.ok);
        EXPECT_EQ(m_boxes.Shown().size(), c.ok ? 0u : 1u);
        EXPECT_EQ(Errors().size(), c.ok ? 0u : 1u);
        if (!c.ok) {
            EXPECT_TRUE(m_conv.m_points.empty() && m_conv.m_blocks.empty());
        }
    }
}

// An arc that cannot be drawn as written is refused with its block, not cut along some other path:
// from (X10, Z0), R too small for the chord, and a centre missing or off the end (a hand-rounded
// one within the chord tolerance passes).
TEST_F(FanucLatheConversionTest, ArcsThatCannotBeDrawnAreRefused) {
    struct Case {
        const char* arc;
        const char* key;  // nullptr: drawn
    };
    const Case cases[] = {{"G02 X20. Z-5. R5.", nullptr},       {"G02 X20. Z-5. I5. K0", nullptr},
                          {"G02 X20. Z-5. I5.02 K0", nullptr},  {"G02 X20. Z-5. R2.", "ARCRADIUSERR"},
                          {"G02 X20. Z-5.", "ARCENDERR"},       {"G03 X20. Z-5. R-5.", "ARCENDERR"},
                          {"G02 X20. Z-5. I6. K0", "ARCENDERR"}};
    for (const char* key : {"ARCRADIUSERR", "ARCENDERR"}) g_LangMain.SetValue("CNCCODE", key, std::string(key) + "<%s>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arc);
        m_boxes.Clear();
        const bool drawn = m_conv.Run("G01 X10. Z0 F0.2\n" + std::string(c.arc), At(25, 5), m_translator);
        EXPECT_EQ(drawn, c.key == nullptr);
        if (drawn) continue;
        EXPECT_TRUE(m_conv.m_points.empty() && m_conv.m_blocks.empty());
        ASSERT_EQ(m_boxes.Shown().size(), 1u);
        std::string block = c.arc;  // as the messages name a block: without its blanks
        std::erase(block, ' ');
        EXPECT_EQ(m_boxes.Shown()[0].text, kt::FormatText(NcText("CNCCODE", c.key), {block}));
    }
    // A half circle whose chord (Z-0.1 to Z-4.4) comes out a rounding above 2R: drawn whole.
    m_boxes.Clear();
    ASSERT_TRUE(m_conv.Run("G01 X10. Z-0.1 F0.2\nG02 X10. Z-4.4 R2.15", At(25, 5), m_translator));
    EXPECT_TRUE(m_boxes.Shown().empty());
    double farthest = 0;
    for (const ToolPathPoint& p : m_conv.m_points)
        if (p.m_dZ < -0.15 && p.m_dZ > -4.35) farthest = std::max(farthest, std::fabs(p.m_dX - 5));
    EXPECT_NEAR(farthest, 2.15, 0.01);  // points carry the radius
}

TEST_F(FanucLatheConversionTest, G30AddsTheSecondReferenceBlock) {
    g_FanucLatheSettings.g30 = {120, 200};
    ASSERT_TRUE(m_conv.ParseProgram("G30 U0. W0.", At(25, 5)));
    ASSERT_EQ(m_conv.m_blocks.size(), 4u);
    EXPECT_EQ(m_conv.m_blocks[2].block.m_oneShotG, 0);
    EXPECT_EQ(m_conv.m_blocks[3].block.m_oneShotG, 30);
    EXPECT_DOUBLE_EQ(m_conv.m_blocks[3].block.m_x, 120);
    EXPECT_DOUBLE_EQ(m_conv.m_blocks[3].block.m_z, 200);
}

TEST_F(FanucLatheConversionTest, M30EndsAndASkippedLineStillCounts) {
    ASSERT_TRUE(m_conv.ParseProgram("O0000\nG00X10.\nG01Z-5.\nX20.\nM30\nX50.\n%", At(25, 5)));
    EXPECT_EQ(m_conv.m_blocks.back().line, -104);
    ASSERT_TRUE(m_conv.BuildPoints(m_translator));
    for (const ToolPathPoint& p : m_conv.m_points) EXPECT_LT(p.m_dX, 24.9 + 1) << "nothing after M30";
    EXPECT_NEAR(m_conv.m_points.back().m_dX, 10, 1e-9);

    m_conv.ClearBlocksAndPoints();
    g_FanucPanelSwitches.blockSkip = 1;
    ASSERT_TRUE(m_conv.ParseProgram("O1\n/X10.\nX20.", At(25, 5)));
    ASSERT_EQ(m_conv.m_blocks.size(), 4u);
    EXPECT_EQ(m_conv.m_blocks.back().line, 2);
    EXPECT_DOUBLE_EQ(m_conv.m_blocks.back().block.m_x, 10);
}

TEST_F(FanucLatheConversionTest, TheFreshProgramPlaysThreePointsThatDoNotMove) {
    ASSERT_TRUE(m_conv.Run("O0000\n%", At(25, 5), m_translator));
    ASSERT_EQ(m_conv.m_points.size(), 3u);
    for (const ToolPathPoint& p : m_conv.m_points) {
        EXPECT_DOUBLE_EQ(p.m_dX, 25);
        EXPECT_DOUBLE_EQ(p.m_dZ, 5);
    }
}

TEST_F(FanucLatheConversionTest, PointWordsFromTheBlock) {
    TempControllerState state;
    g_pStateParams->m_fanucOffsets.xGeometry[3] = 10;
    g_pStateParams->m_fanucOffsets.xWear[3] = -0.4;
    struct Case {
        const char* text;
        float feed, lead;
        double x, z;
    };
    const Case cases[] = {
        {"G01 Z-5. F0.2", 6, 0, 25, -5},          // only Z: X stays
        {"G01 X10. Z-5. F20000", 9999, 0, 5, -5},
        {"G01 X10. F150", 150, 0, 5, 5},
        {"G32 Z-10. F2.", 6, 2, 25, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(m_conv.Run(c.text, At(25, 5), m_translator));
        const ToolPathPoint p = m_conv.m_points.back();
        EXPECT_FLOAT_EQ(p.m_fFeed, c.feed);
        EXPECT_FLOAT_EQ(p.m_fThreadLead, c.lead);
        EXPECT_NEAR(p.m_dX, c.x, 1e-9);
        EXPECT_NEAR(p.m_dZ, c.z, 1e-9);
    }
    // Offset 3 (geometry 10, wear -0.4, diameters) moves X by 4.8; numbers 0 and above 99 do not.
    for (int number : {0, 3, 100}) {
        ToolPathPoint p = InitModalBlockState(0, 1, 0, 1);
        CLumoCLFCommand::AddFanucXOffset(number, p);
        EXPECT_DOUBLE_EQ(p.m_dX, number == 3 ? 5.8 : 1) << number;
    }
    g_FanucLatheSettings.xOffset = 3;
    ASSERT_TRUE(m_conv.Run("G01 X10. Z-5.", At(25, 5), m_translator));
    EXPECT_NEAR(m_conv.m_points.back().m_dX, 5 + 4.8, 1e-9);
}

FanucCodeClass ArcBlock(int motion, double r) {
    FanucCodeClass b;
    b.m_blockKind = 1;
    b.m_motionG = motion;
    b.m_r = r;
    b.m_offsetH = b.m_offsetD = 0;
    return b;
}

TEST_F(FanucLatheConversionTest, RadiusArcs) {
    std::vector<ToolPathPoint> list;
    const std::array<double, 3> s{10, 0, 0}, e{20, 0, -10};
    // A chord longer than 2R, and ends that coincide, make nothing.
    ASSERT_TRUE(FanucLatheConversion::AddRadiusArcPoints(1, ArcBlock(2, 4), s, e, 0.05, list));
    ASSERT_TRUE(FanucLatheConversion::AddRadiusArcPoints(1, ArcBlock(2, 10), s, {10.0005, 0, 0.0005}, 0.05, list));
    EXPECT_TRUE(list.empty());
    // R10 quarter circle: delta = acos(0.995), 15 points and the end, on the shorter arc.
    ASSERT_TRUE(FanucLatheConversion::AddRadiusArcPoints(1, ArcBlock(2, 10), s, e, 0.05, list));
    ASSERT_EQ(list.size(), 16u);
    for (const ToolPathPoint& p : list) {
        EXPECT_EQ(p.m_nArcDir, 1);
        // On the circle about one of the two centres (10, -10) or (20, 0): the shorter arc's.
        EXPECT_NEAR(std::hypot(p.m_dX - 20, p.m_dZ - 0), 10, 1e-9);
    }
    EXPECT_DOUBLE_EQ(list.back().m_dX, 20);
    EXPECT_DOUBLE_EQ(list.back().m_dZ, -10);
    // A radius below half the tolerance: only the end (an I/K centre on the end point).
    list.clear();
    ASSERT_TRUE(FanucLatheConversion::AddCentreArcPoints(1, ArcBlock(3, 0), s, {10.01, 0, 0.01}, 0.01, 0.01, 0.05,
                                                         list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].m_nArcDir, -1);
    // A huge arc is refused, not walked.
    list.clear();
    EXPECT_FALSE(FanucLatheConversion::AddCentreArcPoints(1, ArcBlock(2, 0), s, {10, 0, 0.002}, 1e9, 0, 0.05, list));
}

// An arc that leaves out I or K has 0 there, not the word of the arc before.
TEST_F(FanucLatheConversionTest, CentreWordsBelongToTheirArc) {
    struct Case {
        const char* text;  // the second arc is on line 2
        double cx, cz;     // its centre, X a radius
    };
    const Case cases[] = {
        {"G01 X10. Z0 F0.2\nG02 X20. Z-5. I5. K0\nG02 X20. Z-15. K-5.", 10, -10},
        {"G01 X10. Z0 F0.2\nG03 X20. Z-5. K-5.\nG03 X10. Z-10. I-5.", 5, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(m_conv.Run(c.text, At(5, 0), m_translator));
        int onArc = 0;
        for (const ToolPathPoint& p : m_conv.m_points) {
            if (p.m_nLine != 2 || p.m_bInterpolated) continue;
            ++onArc;
            EXPECT_NEAR(std::hypot(p.m_dX - c.cx, p.m_dZ - c.cz), 5, 1e-9);
        }
        EXPECT_GT(onArc, 10);
    }
}

TEST_F(FanucLatheConversionTest, DensifyInsertsByMotion) {
    for (int motion : {0, 1}) {
        m_conv.ClearBlocksAndPoints();
        m_conv.m_points.push_back(InitModalBlockState(0, 0, 0, 0));
        ToolPathPoint b = InitModalBlockState(1, 0, 0, -100);
        b.m_nMotion = int8_t(motion);
        m_conv.m_points.push_back(b);
        ASSERT_TRUE(m_conv.DensifyPoints(1));
        EXPECT_EQ(m_conv.m_points.size(), motion == 0 ? 4u : 67u) << motion;
        EXPECT_DOUBLE_EQ(m_conv.m_points.back().m_dZ, -100);
    }
    // A huge distance is refused with the translator's message.
    g_OutputMessages.Clear();
    EXPECT_FALSE(m_conv.Run("G01 Z-99999999.", At(25, 5), m_translator));
    EXPECT_EQ(Errors().size(), 1u);
}

}  // namespace
