// The milling FANUC unit's H and D offsets in the controller folder's offset.dat.
#include "state/StateParams.h"
#include "state/tests/StateFixture.h"

#include <cstring>
#include <limits>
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

// EXT, G58, G59 and the G54.1 P systems are kept in the register file of the controller folder; a
// file from before the P systems were kept gives them 0, and a value that is no number reads 0.
TEST_F(FanucMillStateTest, WorkSystemsAreKeptInTheRegisterFile) {
    std::filesystem::create_directories(InBin("fanuc0im"));
    const std::string file = InBin("fanuc0im/register.lib");
    auto at = [](const std::string& bytes, size_t offset) {
        double v = 0.0;
        std::memcpy(&v, bytes.data() + offset, sizeof v);
        return v;
    };
    {
        CStateParams s;
        s.SetControllerFolder("fanuc0im");
        s.SetMillWorkOffset(0, 2, 3.0);       // EXT Z
        s.SetMillWorkOffset(5, 0, 5.5);       // G58 X
        s.SetMillWorkOffset(6, 2, -6.5);      // G59 Z
        s.SetMillWorkOffset(7, 0, 1.25);      // P1 X
        s.SetMillWorkOffset(53, 2, -47.5);    // P47 Z
        s.SetMillWorkOffset(54, 1, 48.125);   // P48 Y
        ASSERT_TRUE(s.SaveRegisters());
        const std::string bytes = Read(file);
        ASSERT_EQ(bytes.size(), 1376u);
        EXPECT_EQ(at(bytes, 168), 3.0);
        EXPECT_EQ(at(bytes, 176), 1.25);
        EXPECT_EQ(at(bytes, 176 + 46 * 24 + 16), -47.5);
        EXPECT_EQ(at(bytes, 1304), 5.5);
        EXPECT_EQ(at(bytes, 1344), -6.5);
        EXPECT_EQ(at(bytes, 1352 + 8), 48.125);
    }
    CStateParams s;
    s.ReloadControllerData("fanuc0im");
    EXPECT_EQ(s.GetMillWorkOffset(0, 2), 3.0);
    EXPECT_EQ(s.GetMillWorkOffset(5, 0), 5.5);
    EXPECT_EQ(s.GetMillWorkOffset(6, 2), -6.5);
    EXPECT_EQ(s.GetMillWorkOffset(7, 0), 1.25);
    EXPECT_EQ(s.GetMillWorkOffset(53, 2), -47.5);
    EXPECT_EQ(s.GetMillWorkOffset(54, 1), 48.125);
    EXPECT_EQ(s.GetMillWorkOffset(30, 1), 0.0);

    // An older file: EXT and G58 as it holds them, every P system 0.
    std::string old(1376, '\0');
    const double ext = -2.0, g58 = 7.75;
    std::memcpy(&old[152], &ext, 8);
    std::memcpy(&old[1304], &g58, 8);
    Write(file, old);
    ASSERT_TRUE(s.LoadRegisters());
    EXPECT_EQ(s.GetMillWorkOffset(0, 0), -2.0);
    EXPECT_EQ(s.GetMillWorkOffset(5, 0), 7.75);
    for (int system = 7; system <= 54; ++system)
        for (int axis = 0; axis < 3; ++axis) ASSERT_EQ(s.GetMillWorkOffset(system, axis), 0.0) << system << " " << axis;

    // Not a number, or infinite: 0; the values beside them stay.
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity(), p2 = 12.5;
    std::memcpy(&old[176 + 24], &p2, 8);
    std::memcpy(&old[176 + 24 + 8], &nan, 8);
    std::memcpy(&old[1352], &inf, 8);
    Write(file, old);
    s.SetMillWorkOffset(54, 0, 9.0);
    ASSERT_TRUE(s.LoadRegisters());
    EXPECT_EQ(s.GetMillWorkOffset(8, 0), 12.5);
    EXPECT_EQ(s.GetMillWorkOffset(8, 1), 0.0);
    EXPECT_EQ(s.GetMillWorkOffset(54, 0), 0.0);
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
