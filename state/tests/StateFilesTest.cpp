// The controller files: each round-trips, and short, long or damaged files keep the rest.
#include "state/StateParams.h"
#include "state/FanucPanelSwitches.h"
#include "state/tests/StateFixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <sys/stat.h>

namespace {

class StateFilesTest : public StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        std::filesystem::create_directories(InBin("802sem"));
    }
    std::string Ctl(const std::string& name) { return InBin("802sem/" + name); }
    static size_t Lines(const std::string& text) { return size_t(std::count(text.begin(), text.end(), '\n')); }
};

// The FANUC units' mirror-image switches are kept in the register file of their controller folder;
// the other controllers' register files neither keep nor set them.
TEST_F(StateFilesTest, FanucMirrorImagesAreKeptInTheirRegisterFile) {
    std::filesystem::create_directories(InBin("fanuc0im"));
    FanucPanelSwitches& sw = g_FanucPanelSwitches;
    auto clear = [&] {
        for (int a = 0; a < 3; ++a) sw.mirror[a] = 0, sw.mirrorAt[a] = 0.0;
    };
    sw.mirror[1] = 1, sw.mirrorAt[1] = -123.4567;
    sw.mirror[2] = 1, sw.mirrorAt[2] = 5.0;
    {
        CStateParams s;
        s.SetControllerFolder("fanuc0im");
        s.m_workCoord.SetF(CLumoWorkCoord::GROUP_G54, 0, 1.5f);
    }
    {
        CStateParams other;
        other.SetControllerFolder("802sem");
        EXPECT_TRUE(other.SaveRegisters());
    }
    clear();
    CStateParams s;
    s.ReloadControllerData("fanuc0im");
    EXPECT_EQ((std::array{sw.mirror[0].load(), sw.mirror[1].load(), sw.mirror[2].load()}), (std::array{0, 1, 1}));
    EXPECT_DOUBLE_EQ(sw.mirrorAt[1].load(), -123.4567);
    EXPECT_DOUBLE_EQ(sw.mirrorAt[2].load(), 5.0);
    EXPECT_EQ(s.m_fanucMill.mirrorY, 1);
    EXPECT_DOUBLE_EQ(s.m_fanucMill.mirrorPositionY, -123.4567);
    EXPECT_FLOAT_EQ(s.m_workCoord.GetF(CLumoWorkCoord::GROUP_G54, 0), 1.5f);
    EXPECT_EQ(Read(Ctl("register.lib")), std::string(1376, '\0'));
    clear();
    CStateParams other;
    other.SetControllerFolder("802sem");
    sw.mirror[0] = 1;
    EXPECT_TRUE(other.LoadRegisters());
    EXPECT_EQ(sw.mirror[0].load(), 1);
    clear();
}

// A switch to another controller takes none of the work offsets of the one left: what the new
// one's register file lacks, the whole file before its first start, reads 0; back on the first
// controller its own come back.
TEST_F(StateFilesTest, AnotherControllerTakesNoneOfTheWorkOffsetsLeft) {
    std::filesystem::create_directories(InBin("fanuc0im"));
    std::filesystem::create_directories(InBin("fanuc0it"));
    FanucPanelSwitches& sw = g_FanucPanelSwitches;
    std::string shortImage(16, '\0');
    const float programmed = 2.0f;
    std::memcpy(&shortImage[8], &programmed, 4);
    Write(Ctl("register.lib"), shortImage);
    const struct {
        const char* folder;
        float programmedX;  // from the file where it has one
    } cases[] = {{"fanuc0it", 0.0f}, {"802sem", 2.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        CStateParams s;
        s.ReloadControllerData("fanuc0im");
        s.SetMillWorkOffset(1, 0, -450.0);  // G54 X
        s.SetMillWorkOffset(5, 2, -12.5);   // G58 Z
        s.SetMillWorkOffset(0, 0, 7.25);    // EXT X
        s.SetMillWorkOffset(8, 1, 3.0);     // P2 Y
        sw.mirror[1] = 1;
        s.ReloadControllerData(c.folder);
        EXPECT_EQ(s.m_workCoord.GetF(CLumoWorkCoord::GROUP_G54, 0), 0.0f);
        EXPECT_EQ(s.m_workCoord.GetD(CLumoWorkCoord::DGROUP_FIRST, 2), 0.0);
        EXPECT_EQ(s.m_workCoord.GetF(CLumoWorkCoord::GROUP_PROGRAMMED, 0), c.programmedX);
        if (std::string(c.folder) == "fanuc0it") {
            EXPECT_EQ(s.GetMillWorkOffset(0, 0), 0.0);
            EXPECT_EQ(s.GetMillWorkOffset(8, 1), 0.0);
            EXPECT_EQ(sw.mirror[1].load(), 0);
        }
        s.ReloadControllerData("fanuc0im");
        EXPECT_EQ(s.GetMillWorkOffset(1, 0), -450.0);
        EXPECT_EQ(s.GetMillWorkOffset(5, 2), -12.5);
        EXPECT_EQ(s.GetMillWorkOffset(0, 0), 7.25);
        EXPECT_EQ(s.GetMillWorkOffset(8, 1), 3.0);
        EXPECT_EQ(sw.mirror[1].load(), 1);
        sw.mirror[1] = 0;
        std::filesystem::remove(InBin("fanuc0im/register.lib"));
        std::filesystem::remove(InBin("fanuc0it/register.lib"));
    }
}

TEST_F(StateFilesTest, EveryFileRoundTrips) {
    {
        CStateParams s;
        s.SetControllerFolder("802sem");
        s.m_workCoord.SetF(CLumoWorkCoord::GROUP_G55, 1, 12.5f);
        s.m_workCoord.SetD(CLumoWorkCoord::DGROUP_SECOND, 2, -3.25);
        s.m_workCoord.Image().Set<int32_t>(1372, 77);  // a byte the state does not know
        s.m_siemensOffsets.m_nToolCount = 2;
        s.m_siemensOffsets.m_nToolNumber[1] = 12;
        s.m_siemensOffsets.m_dLength[1][8][CSIMENS802SOffset::L3_WEAR] = 4.5;
        s.m_siemensOffsets.SetGlobalOffset(2, 8.0);
        s.m_programCount = 2;
        s.m_programNames[0] = "MAIN.MPF";
        s.m_programPaths[0] = "802sem\\NC\\MAIN.MPF";
        s.m_programNames[1] = "L12.SPF";
        s.m_programPaths[1] = "802sem\\NC\\L12.SPF";
        s.m_rParams[0] = 1.5;
        s.m_rParams[299] = -2e-6;
        s.m_fanucOffsets.zGeometry[400] = 33.125;
        s.m_fanucOffsets.xWear[1] = -0.05;
        EXPECT_TRUE(s.SaveFanucOffsets());  // not saved at the end by itself
    }
    // The stored layouts, byte by byte (little-endian).
    const std::string registers = Read(Ctl("register.lib"));
    ASSERT_EQ(registers.size(), 1376u);
    EXPECT_EQ(registers.substr(0, 4), std::string(4, '\0'));                                    // reserved
    EXPECT_EQ(registers.substr(48, 4), std::string("\x00\x00\x48\x41", 4));                  // G55 Y 12.5f
    EXPECT_EQ(registers.substr(1344, 8), std::string("\x00\x00\x00\x00\x00\x00\x0A\xC0", 8));  // Z -3.25
    EXPECT_EQ(registers.substr(1372, 4), std::string("\x4D\x00\x00\x00", 4));                // 77 kept
    const std::string offsets802 = Read(Ctl("offsetdat.lib"));
    ASSERT_EQ(offsets802.size(), 43600u);
    EXPECT_EQ(offsets802.substr(0, 12), std::string("\0\0\0\0\0\0\0\0\x02\0\0\0", 12));  // two tools
    EXPECT_EQ(offsets802.substr(12, 8), std::string("\xFF\xFF\xFF\xFF\x0C\x00\x00\x00", 8));  // -1, T12
    EXPECT_EQ(offsets802.substr(72, 4), std::string("\x64\0\0\0", 4));                       // 100
    EXPECT_EQ(offsets802.substr(132, 4), std::string("\x01\0\0\0", 4));                      // 1
    EXPECT_EQ(offsets802.substr(1048, 8), std::string("\0\0\0\0\0\0\x12\x40", 8));          // T12 D9 L3 4.5
    EXPECT_EQ(offsets802.substr(43552, 8), std::string("\0\0\0\0\0\0\x20\x40", 8));         // global Z 8.0
    EXPECT_EQ(Lines(Read(Ctl("prglib.lib"))), 2000u);
    EXPECT_EQ(Lines(Read(Ctl("rparam.dat"))), 300u);
    EXPECT_EQ(Read(Ctl("rparam.dat")).substr(0, 9), "1.500000\n");
    std::string offsets = Read(Ctl("offset.dat"));
    EXPECT_EQ(Lines(offsets), 401u);
    EXPECT_NE(offsets.find("\n0.000000 , 0.000000 , 0.000000 , 33.125000\n"), std::string::npos);

    CStateParams s;
    s.ReloadControllerData("802sem");
    EXPECT_FLOAT_EQ(s.m_workCoord.GetF(CLumoWorkCoord::GROUP_G55, 1), 12.5f);
    EXPECT_DOUBLE_EQ(s.m_workCoord.GetD(CLumoWorkCoord::DGROUP_SECOND, 2), -3.25);
    EXPECT_EQ(s.m_workCoord.Image().Get<int32_t>(1372), 77);
    EXPECT_EQ(s.m_siemensOffsets.GetToolCount(), 2);
    double v = 0;
    std::string message;
    EXPECT_EQ(s.GetToolLength3(12, 9, v, message), 1);
    EXPECT_DOUBLE_EQ(v, 4.5);
    EXPECT_DOUBLE_EQ(s.GetGlobalWorkOffset(2), 8.0);
    EXPECT_EQ(s.m_programCount, 2);
    EXPECT_EQ(s.m_programNames[1], "L12.SPF");
    EXPECT_EQ(s.m_programPaths[1], "802sem\\NC\\L12.SPF");
    EXPECT_DOUBLE_EQ(s.m_rParams[0], 1.5);
    EXPECT_DOUBLE_EQ(s.m_rParams[299], -0.000002);
    EXPECT_TRUE(s.LoadFanucOffsets());
    EXPECT_DOUBLE_EQ(s.m_fanucOffsets.zGeometry[400], 33.125);
    EXPECT_DOUBLE_EQ(s.m_fanucOffsets.xWear[1], -0.05);
}

TEST_F(StateFilesTest, ShortAndDamagedImagesKeepTheRest) {
    CStateParams s;
    s.SetControllerFolder("802sem");
    s.m_workCoord.SetF(CLumoWorkCoord::GROUP_BASE, 0, 6.0f);
    std::string shortImage(16, '\0');
    float x = 2.0f;
    std::memcpy(&shortImage[8], &x, 4);
    Write(Ctl("register.lib"), shortImage);
    EXPECT_TRUE(s.LoadRegisters());
    EXPECT_FLOAT_EQ(s.m_workCoord.GetF(CLumoWorkCoord::GROUP_PROGRAMMED, 0), 2.0f);
    EXPECT_FLOAT_EQ(s.m_workCoord.GetF(CLumoWorkCoord::GROUP_BASE, 0), 6.0f);
    Write(Ctl("register.lib"), std::string(5000, '\x01'));  // longer than the image: the image's bytes only
    EXPECT_TRUE(s.LoadRegisters());
    // Offsets that are no numbers (an overflowed entry written by an older version) are taken as
    // 0: with one of them every run failed on "end points" that were not numbers.
    std::string bad(CLumoWorkCoord::kImageSize, '\0');
    const float inf = std::numeric_limits<float>::infinity(), g54y = 12.5f;
    const double nan = std::nan("");
    std::memcpy(&bad[CLumoWorkCoord::GROUP_G54], &inf, 4);
    std::memcpy(&bad[CLumoWorkCoord::GROUP_G54 + 4], &g54y, 4);
    std::memcpy(&bad[CLumoWorkCoord::DGROUP_SECOND + 16], &nan, 8);
    Write(Ctl("register.lib"), bad);
    EXPECT_TRUE(s.LoadRegisters());
    EXPECT_EQ(s.m_workCoord.GetF(CLumoWorkCoord::GROUP_G54, 0), 0.0f);
    EXPECT_EQ(s.m_workCoord.GetF(CLumoWorkCoord::GROUP_G54, 1), g54y);
    EXPECT_EQ(s.m_workCoord.GetD(CLumoWorkCoord::DGROUP_SECOND, 2), 0.0);

    std::string table(CSIMENS802SOffset::kImageSize, '\0');
    int32_t count = 99;
    std::memcpy(&table[8], &count, 4);
    Write(Ctl("offsetdat.lib"), table);
    EXPECT_TRUE(s.LoadSiemensOffsets());
    EXPECT_EQ(s.m_siemensOffsets.GetToolCount(), CSIMENS802SOffset::kTools);
    count = -4;
    std::memcpy(&table[8], &count, 4);
    Write(Ctl("offsetdat.lib"), table);
    EXPECT_TRUE(s.LoadSiemensOffsets());
    EXPECT_EQ(s.m_siemensOffsets.GetToolCount(), 0);

    std::filesystem::remove(Ctl("register.lib"));
    s.m_workCoord.SetF(CLumoWorkCoord::GROUP_BASE, 0, 6.0f);
    EXPECT_FALSE(s.LoadRegisters());
    EXPECT_FLOAT_EQ(s.m_workCoord.GetF(CLumoWorkCoord::GROUP_BASE, 0), 6.0f);
}

TEST_F(StateFilesTest, ProgramDirectoryReadsPairsUpToAnEmptyName) {
    CStateParams s;
    s.SetControllerFolder("802sem");
    EXPECT_FALSE(s.LoadProgramDirectory());  // missing: created empty
    EXPECT_TRUE(std::filesystem::exists(Ctl("prglib.lib")));
    EXPECT_EQ(s.m_programCount, 0);

    Write(Ctl("prglib.lib"), "A.MPF\nA\nB.MPF\nB\nC.MPF\nC\nD.MPF\nD\nE.MPF\nE\n");
    EXPECT_TRUE(s.LoadProgramDirectory());
    EXPECT_EQ(s.m_programCount, 5);
    // A longer name is cut to 12; a line past 255 characters is cut without becoming a line of its
    // own; CR LF line ends read like LF; the empty name ends the list.
    std::string longPath(400, 'p');
    Write(Ctl("prglib.lib"), "VERYLONGNAME123.MPF\r\n" + longPath + "\r\nX.SPF\r\nX\r\nY.MPF\r\nY\r\n\r\nZ.MPF\r\nZ\r\n");
    EXPECT_TRUE(s.LoadProgramDirectory());
    EXPECT_EQ(s.m_programCount, 3);
    EXPECT_EQ(s.m_programNames[0], "VERYLONGNAME");
    EXPECT_EQ(s.m_programPaths[0], longPath.substr(0, 255));
    EXPECT_EQ(s.m_programNames[1], "X.SPF");
    EXPECT_EQ(s.m_programPaths[2], "Y");
    // Entries of the earlier, longer directory are gone, so they are not saved again.
    EXPECT_TRUE(s.m_programNames[3].empty());
    EXPECT_TRUE(s.SaveProgramDirectory());
    std::string saved = Read(Ctl("prglib.lib"));
    EXPECT_EQ(Lines(saved), 2000u);
    EXPECT_EQ(saved.substr(saved.size() - 1994), std::string(1994, '\n'));
}

TEST_F(StateFilesTest, PartialTextFilesSetWhatTheyHold) {
    CStateParams s;
    s.SetControllerFolder("802sem");
    s.m_rParams.fill(9.0);
    Write(Ctl("rparam.dat"), "1\n2\n3.5\n-4\n5e1\n");
    EXPECT_TRUE(s.LoadRParameters());
    EXPECT_DOUBLE_EQ(s.m_rParams[2], 3.5);
    EXPECT_DOUBLE_EQ(s.m_rParams[4], 50.0);
    EXPECT_DOUBLE_EQ(s.m_rParams[5], 9.0);
    Write(Ctl("rparam.dat"), "7\nabc\n8\n");  // reading stops at what is not a number
    EXPECT_TRUE(s.LoadRParameters());
    EXPECT_DOUBLE_EQ(s.m_rParams[0], 7.0);
    EXPECT_DOUBLE_EQ(s.m_rParams[1], 2.0);

    s.m_fanucOffsets.xWear.fill(5.0);
    s.m_fanucOffsets.radiusWear[3] = 1.25;
    Write(Ctl("offset.dat"), "1 , 2 , 3 , 4\n5,6,7,8\n9 , 10 , 11 , 12\n");
    EXPECT_TRUE(s.LoadFanucOffsets());
    EXPECT_DOUBLE_EQ(s.m_fanucOffsets.zGeometry[1], 8.0);
    EXPECT_DOUBLE_EQ(s.m_fanucOffsets.xWear[2], 9.0);
    EXPECT_DOUBLE_EQ(s.m_fanucOffsets.xWear[3], 0.0);
    EXPECT_DOUBLE_EQ(s.m_fanucOffsets.radiusWear[3], 1.25);  // not in this file
    Write(Ctl("offset.dat"), "1 , 2 , 3 , 4\n1 , 2\n9 , 10 , 11 , 12\n");
    EXPECT_TRUE(s.LoadFanucOffsets());
    EXPECT_DOUBLE_EQ(s.m_fanucOffsets.xWear[0], 1.0);
    EXPECT_DOUBLE_EQ(s.m_fanucOffsets.xWear[2], 0.0);  // after the damaged line
}

TEST_F(StateFilesTest, WithoutAControllerTheProgramFolderIsLeftAlone) {
    Write(InBin("prglib.lib"), "1\nO0001\n");
    { CStateParams s; }
    EXPECT_EQ(Read(InBin("prglib.lib")), "1\nO0001\n");
    EXPECT_FALSE(std::filesystem::exists(InBin("register.lib")));
    EXPECT_FALSE(std::filesystem::exists(InBin("rparam.dat")));
}

TEST_F(StateFilesTest, FanucLibraryIsRewrittenOnlyWhenItExists) {
    CStateParams s;
    s.m_fanucProgramNumbers[0] = 1;
    s.m_programPaths[0] = "O0001";
    s.m_fanucProgramNumbers[1] = 20;
    s.m_programPaths[1] = "O0020";
    s.m_fanucSlotColumns[1].comment = "SHAFT";
    EXPECT_TRUE(s.SaveFanucLibrary());
    EXPECT_EQ(Read(InBin("prglib.lib")), "");
    EXPECT_TRUE(s.SaveFanucLibrary());
    std::string text = Read(InBin("prglib.lib"));
    EXPECT_EQ(text.substr(0, 22), "1\nO0001\n20\nO0020#SHAFT");
    EXPECT_EQ(Lines(text), 288u);
}

}  // namespace

namespace {

// A controller file that exists but cannot be read (here: a named pipe in its place) keeps its
// place: the save at program end never writes the defaults over it.
TEST_F(StateFilesTest, UnreadableFilesAreNotWrittenOverAtTheEnd) {
    const char* names[] = {"register.lib", "prglib.lib", "rparam.dat"};
    for (const char* name : names) ASSERT_EQ(::mkfifo(Ctl(name).c_str(), 0600), 0) << name;
    {
        CStateParams s;
        s.ReloadControllerData("802sem");
        EXPECT_TRUE(s.IsUnreadable("prglib.lib"));
        EXPECT_FALSE(s.SaveProgramDirectory());
        EXPECT_FALSE(s.SaveRParameters());
    }
    for (const char* name : names) EXPECT_TRUE(std::filesystem::is_fifo(Ctl(name))) << name;
    EXPECT_EQ(Read(Ctl("offsetdat.lib")).size(), CSIMENS802SOffset::kImageSize);  // the readable ones are saved
}

}  // namespace
