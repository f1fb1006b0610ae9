// FANUC lathe blocks handed to the translator as its points: tool offsets by the rules of the
// block kind, and the words the points take from their block.
#include "common/IniStore.h"
#include "nc/FanucCodeClass.h"
#include "nc/FanucPointFill.h"
#include "nc/LumoCLFCommand.h"
#include "nc/tests/NcMessagesFixture.h"
#include "nc/tests/TempControllerState.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

class FanucHandoverTest : public NcMessagesFixture {
protected:
    void SetUp() override {
        NcMessagesFixture::SetUp();
        m_dir = std::make_unique<TempControllerState>();
        FanucOffsetTables& t = m_dir->State().m_fanucOffsets;
        t.xGeometry[1] = 2.0;
        t.xWear[1] = 0.4;
        t.zGeometry[1] = -1.0;
        t.zWear[1] = 0.1;
        t.xGeometry[2] = 6.0;
        t.zGeometry[2] = 4.0;
        t.xGeometry[99] = 10.0;
        t.xGeometry[100] = 50.0;
    }
    void TearDown() override {
        m_dir.reset();
        NcMessagesFixture::TearDown();
    }
    std::unique_ptr<TempControllerState> m_dir;
};

TEST_F(FanucHandoverTest, OffsetNumbersOutsideOneToNinetyNineDoNothing) {
    const struct {
        int number;
        double x, z;
    } cases[] = {{0, 10, 20}, {1, 11.2, 19.1}, {2, 13, 24}, {99, 15, 20}, {100, 10, 20}, {-1, 10, 20}};
    for (const auto& c : cases) {
        ToolPathPoint p = InitModalBlockState(3, 10, 7, 20);
        CLumoCLFCommand::AddFanucXOffset(c.number, p);
        CLumoCLFCommand::AddFanucZOffset(c.number, p);
        EXPECT_DOUBLE_EQ(p.m_dX, c.x) << c.number;
        EXPECT_DOUBLE_EQ(p.m_dY, 7.0) << c.number;
        EXPECT_DOUBLE_EQ(p.m_dZ, c.z) << c.number;
    }
}

// The lathe page's part: each block parsed, its programmed position (absolute X and Z, or U and
// W added) made a point and handed over with the block.
TEST_F(FanucHandoverTest, ALatheProgramGivesThePointsOfItsBlocks) {
    std::string text;
    ASSERT_TRUE(kt::ReadWholeFile(std::string(KT_TEST_DATA_DIR) + "/lathe_handover.nc", text));
    const struct {
        double x, z;
        int spindle, mCode;
        float feed, lead;
        int tool;
    } expected[] = {
        {100, 50, 0, -1, 6, 0, 3},     // O0001: no axis words, the first point: where the tool stands
        {100, 50, 0, -1, 6, 0, 1},     // T0101: as the point before
        {41.2, 4.1, 0, -1, 6, 0, 1},   // G00 X40. Z5.: offset 01, X by half its sum
        {41.2, 4.1, 1, 3, 6, 0, 1},    // M03 S500
        {41.2, 4.1, 1, -1, 6, 0, 1},   // G28 U0 W0: offset 01
        {31.2, 1.1, 1, -1, 6, 0, 2},   // T0202 G00 X30. Z2.: still offset 01
        {23, 1.1, 1, -1, 6, 0, 2},     // G01 X20. F0.2: offset 02 on X, Z as the point before; feed at least 6
        {23, -6, 1, -1, 6, 0, 2},      // G01 Z-10.
        {23, -16, 1, -1, 6, 1.5f, 2},  // G32 Z-20. F1.5: both offset, the thread lead kept
        {23, -16, 0, 5, 6, 1.5f, 2},   // M05, in G32 still
    };
    // The tool in the turret before the program's first T word.
    m_dir->State().m_currentTool = 3;
    CLumoCLFCommand cmd;
    std::vector<double> vars(FanucCodeClass::kMacroVariables, 0.0);
    FanucCodeClass block;
    block.m_posX = 100;
    block.m_posZ = 50;
    block.m_centreX = 0;
    block.m_centreZ = 150;
    double x = 100, z = 50;
    std::istringstream lines(text);
    std::string line;
    for (int n = 0; std::getline(lines, line); ++n) {
        block.ResetBlock();
        ASSERT_EQ(block.CheckBlock(line, vars), 1) << line;
        if (block.m_hasX) x = block.m_absX ? block.m_x : x + block.m_x;
        if (block.m_hasZ) z = block.m_absZ ? block.m_z : z + block.m_z;
        EXPECT_EQ(cmd.AddFanucPoint(block, InitModalBlockState(n, x, 0, z), 0), 1);
    }
    ASSERT_EQ(cmd.m_aPoints.size(), std::size(expected));
    EXPECT_EQ(cmd.m_nPointCount, int(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const ToolPathPoint p = cmd.m_aPoints[i];
        const auto& e = expected[i];
        SCOPED_TRACE(i);
        EXPECT_NEAR(p.m_dX, e.x, 1e-9);
        EXPECT_EQ(p.m_dY, 0.0);
        EXPECT_NEAR(p.m_dZ, e.z, 1e-9);
        EXPECT_EQ(p.m_nSpindle, e.spindle);
        EXPECT_EQ(p.m_nMCode, e.mCode);
        EXPECT_EQ(p.m_fFeed, e.feed);
        EXPECT_EQ(p.m_fThreadLead, e.lead);
        EXPECT_EQ(p.m_nLine, int(i));
        EXPECT_EQ(p.m_dZeroOffset[2], 150.0);
        // The tool in force, for the run to hand to the controller state.
        EXPECT_EQ(p.m_nTool, e.tool);
        EXPECT_EQ(int(p.tool), e.tool);
    }
    const ToolPathPoint cut = cmd.m_aPoints[6];
    EXPECT_EQ(cut.m_bFanucSpecial, 1);        // G01
    EXPECT_EQ(cut.m_abFanucCodes[9], 18);     // the plane
    EXPECT_EQ(cut.m_nFanucWord1, 2);          // the tool of T0202
    EXPECT_EQ(cut.m_abFanucFlags[0], 1);      // X written
    EXPECT_EQ(cut.m_abFanucFlags[1], 0);
    EXPECT_EQ(CopyToolPathPoint(cut).m_nFanucWord1, 0);
    EXPECT_EQ(CopyToolPathPoint(cut).m_dX, cut.m_dX);
}

// A lathe feeds per revolution in G99, its starting mode: the actual feed, and with it the run's
// move times and the cut, is F x S there, and F alone in G98.
TEST_F(FanucHandoverTest, LatheFeedModeReachesTheActualFeed) {
    const struct {
        const char* line;
        float actualFeed;
    } cases[] = {
        {"G01 W-20. F0.2 S500", 100.0f},  // the lathe starts in G99
        {"G99 G01 W-20. F0.3 S400", 120.0f},
        {"G98 G01 W-20. F80. S500", 80.0f},
    };
    CStateParams& state = m_dir->State();
    std::vector<double> vars(FanucCodeClass::kMacroVariables, 0.0);
    for (const auto& c : cases) {
        FanucCodeClass block;
        block.ResetBlock();
        ASSERT_EQ(block.CheckBlock(c.line, vars), 1) << c.line;
        ToolPathPoint p = InitModalBlockState(0, 20, 0, 30);
        FillFanucPoint(block, p, nullptr, 0);
        state.UpdateFromSiemensBlock(p);
        EXPECT_FLOAT_EQ(state.GetActualFeed(1), c.actualFeed) << c.line;
    }
}

}  // namespace
