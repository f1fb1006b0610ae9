// The milling FANUC unit's H and D offsets in the controller folder's offset.dat.
#include "state/StateParams.h"
#include "state/tests/StateFixture.h"

#include <string>

namespace {

class FanucMillStateTest : public StateFixture {};

TEST_F(FanucMillStateTest, OffsetsReadBackWhatWasSavedAndADamagedFileChangesNothing) {
    CStateParams s;
    s.SetControllerFolder("fanuc0im");
    std::filesystem::create_directories(InBin("fanuc0im"));
    FanucMillOffsets& t = s.m_fanucMill.offsets;
    t.hGeometry[5] = 120.25;
    t.hWear[5] = -0.05;
    t.dGeometry[400] = 4.0;
    t.dWear[1] = 0.125;
    ASSERT_TRUE(s.SaveFanucMillOffsets());
    t = FanucMillOffsets{};
    ASSERT_TRUE(s.LoadFanucMillOffsets());
    EXPECT_DOUBLE_EQ(t.hGeometry[5], 120.25);
    EXPECT_DOUBLE_EQ(t.hWear[5], -0.05);
    EXPECT_DOUBLE_EQ(t.dGeometry[400], 4.0);
    EXPECT_DOUBLE_EQ(t.dWear[1], 0.125);

    // A damaged line: the file is refused and the tables stay as they were.
    Write(InBin("fanuc0im/offset.dat"), "1 , 2 , 3 , 4\r\n5,6,7,8\r\nx , 10 , 11 , 12\r\n13 , 14 , 15 , 16\r\n");
    EXPECT_FALSE(s.LoadFanucMillOffsets());
    EXPECT_DOUBLE_EQ(t.hGeometry[0], 0.0);
    EXPECT_DOUBLE_EQ(t.hGeometry[5], 120.25);
    EXPECT_DOUBLE_EQ(t.dGeometry[400], 4.0);
    // A short file sets what it holds, the numbers it lacks read 0; CR LF lines read too.
    Write(InBin("fanuc0im/offset.dat"), "1 , 2 , 3 , 4\r\n5,6,7,8\r\n\r\n");
    ASSERT_TRUE(s.LoadFanucMillOffsets());
    EXPECT_DOUBLE_EQ(t.hGeometry[0], 1.0);
    EXPECT_DOUBLE_EQ(t.dWear[1], 8.0);
    EXPECT_DOUBLE_EQ(t.hGeometry[2], 0.0);
    EXPECT_DOUBLE_EQ(t.dGeometry[400], 0.0);

    // More than 401 lines: the rest is ignored.
    std::string many;
    for (int k = 0; k < 500; ++k) many += std::to_string(k) + " , 0 , 0 , 0\n";
    ParseFanucMillOffsets(many, t);
    EXPECT_DOUBLE_EQ(t.hGeometry[400], 400.0);
}

TEST_F(FanucMillStateTest, AMissingFileKeepsTheTables) {
    CStateParams s;
    s.SetControllerFolder("fanuc0im");
    s.m_fanucMill.offsets.hGeometry[3] = 7.0;
    EXPECT_FALSE(s.LoadFanucMillOffsets());
    EXPECT_DOUBLE_EQ(s.m_fanucMill.offsets.hGeometry[3], 7.0);
    EXPECT_EQ(s.m_fanucMill.pendingAlarm, -1);
    EXPECT_EQ(s.m_fanucMill.modal.m, -1);
}

}  // namespace
