// The HNC-21T data files: offset.dat, register.lib and params.lib in the data sub-folder, read
// when the state is built and written when it is destroyed.
#include "controllers/hnc21t/core/tests/Hnc21tFixture.h"

#include <clocale>
#include <cstring>
#include <limits>

namespace {

using Hnc21tFilesTest = Hnc21tFixture;
using S = CStateParams_HNC21T;

// The process in a locale whose decimal point is a comma, while it exists.
class CommaLocale {
public:
    // setlocale returns a pointer that a later call may overwrite, so the name is copied into the
    // string before the locale is changed. Where the German locale is not installed, the call
    // changes nothing and the test runs in the locale it had.
    CommaLocale() : m_saved(std::setlocale(LC_ALL, nullptr)) { std::setlocale(LC_ALL, "de_DE.UTF-8"); }
    ~CommaLocale() { std::setlocale(LC_ALL, m_saved.c_str()); }

private:
    std::string m_saved;
};

// Gives count - from copies of the line, so a table can start with rows of its own and be filled
// up to `count`: three special rows and Lines(3, 100, ...) make 100. No text comes back when
// `from` reaches `count`.
std::string Lines(int from, int count, const char* line) {
    std::string text;
    for (int i = from; i < count; ++i) text += line;
    return text;
}

// The file must use decimal points whatever the locale says: with a comma as the decimal sign, the
// commas between the columns could no longer be told apart from it.
TEST_F(Hnc21tFilesTest, OffsetTablesRoundTripThroughTheFile) {
    CommaLocale comma;
    {
        S state;
        // Values differ by row and by column, so a shifted row or two swapped columns would show.
        for (size_t i = 0; i < S::kSavedRows; ++i) {
            const double d = double(i);
            state.m_toolNumber[i] = int(i) + 1, state.m_toolGroup[i] = -int(i);
            state.m_xOffset[i] = d + 0.125, state.m_zOffset[i] = -d - 0.5, state.m_xWear[i] = d / 1000.0;
            state.m_zWear[i] = -d / 8.0, state.m_trialDiameter[i] = 40.0 + d, state.m_trialLength[i] = 1e5 + d;
            // The tip direction stays within 1 to 9, because the reader replaces 0 and 10 by 3.
            state.m_noseRadius[i] = 0.4 + d / 100.0, state.m_tipDirection[i] = 1 + int(i % 9);
        }
        state.m_toolNumber[S::kSavedRows] = 77;  // past the saved rows: not kept
        state.m_standardTool = 12;
    }
    const std::string text = Read(InData("offset.dat"));
    // Row 0 of the offsets, with six decimals. The fourth value is -0.0 / 8, a negative zero,
    // which is printed with its sign.
    EXPECT_NE(text.find("0.125000, -0.500000, 0.000000, -0.000000, 40.000000, 100000.000000\n"), std::string::npos);
    S state;
    for (size_t i = 0; i < S::kSavedRows; ++i) {
        const double d = double(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(state.m_toolNumber[i], int(i) + 1);
        EXPECT_EQ(state.m_toolGroup[i], -int(i));
        EXPECT_DOUBLE_EQ(state.m_xOffset[i], d + 0.125);
        EXPECT_DOUBLE_EQ(state.m_zOffset[i], -d - 0.5);
        EXPECT_NEAR(state.m_xWear[i], d / 1000.0, 1e-9);
        EXPECT_NEAR(state.m_zWear[i], -d / 8.0, 1e-6);
        EXPECT_DOUBLE_EQ(state.m_trialDiameter[i], 40.0 + d);
        EXPECT_DOUBLE_EQ(state.m_trialLength[i], 1e5 + d);
        // 0.4 + d / 100 is seldom an exact decimal, so the value read back may differ in its last
        // bits.
        EXPECT_NEAR(state.m_noseRadius[i], 0.4 + d / 100.0, 1e-9);
        EXPECT_EQ(state.m_tipDirection[i], 1 + int(i % 9));
    }
    EXPECT_EQ(state.m_toolNumber[S::kSavedRows], 0);
    EXPECT_EQ(state.m_standardTool, 12);
}

// The file holds 100 rows of tool number and group, 100 rows of six offsets, 100 rows of nose
// radius and tip, then the standard tool. The last case also shows that a number too large for 32
// bits is cut to the largest one and that a CR before the line end does no harm.
TEST_F(Hnc21tFilesTest, DamagedOrShortOffsetFilesReadZeroAndTipThree) {
    const std::string tools = Lines(0, 100, "5, 6\n");
    const std::string offsets = "1.5, 2.5, 3.5, 4.5, 5.5, 6.5\nnan, inf, 1, 2, 3, 4\n1, 2, x\n" + Lines(3, 100, "1, 1, 1, 1, 1, 1\n");
    const std::string tips = "0.4, 0\n0.8, 10\n0.2, 9\n1e999, 1\n" + Lines(4, 100, "0.1, 2\n");
    struct Case {
        std::string text;
        std::function<void(const S&)> check;
    } cases[] = {
        {tools + offsets + tips + "-1\n",
         [](const S& s) {
             EXPECT_EQ(s.m_toolNumber[99], 5); EXPECT_EQ(s.m_toolGroup[0], 6);
             EXPECT_EQ(s.m_xOffset[0], 1.5); EXPECT_EQ(s.m_zOffset[0], 2.5); EXPECT_EQ(s.m_trialLength[0], 6.5);
             // nan and inf become 0 one value at a time; the rest of the row is kept, so the X
             // wear is still 1.
             EXPECT_EQ(s.m_xOffset[1], 0.0); EXPECT_EQ(s.m_zOffset[1], 0.0); EXPECT_EQ(s.m_xWear[1], 1.0);
             EXPECT_EQ(s.m_xOffset[2], 0.0); EXPECT_EQ(s.m_zOffset[2], 0.0);  // a row that does not parse
             // Tips 0 and 10 lie outside 1 to 9 and become 3, while 9 is kept.
             EXPECT_EQ(s.m_tipDirection[0], 3); EXPECT_EQ(s.m_tipDirection[1], 3); EXPECT_EQ(s.m_tipDirection[2], 9);
             // A bad tip does not cost the row its radius; 1e999 overflows a double and reads as
             // 0.
             EXPECT_EQ(s.m_noseRadius[1], 0.8); EXPECT_EQ(s.m_noseRadius[3], 0.0);
             EXPECT_EQ(s.m_standardTool, -1);
         }},
        {"1, 2\n3, 4\n5, 6\n7, 8\n9, 10\n11, 12\n13, 14\n",
         [](const S& s) {
             EXPECT_EQ(s.m_toolNumber[6], 13); EXPECT_EQ(s.m_toolGroup[6], 14); EXPECT_EQ(s.m_toolNumber[7], 0);
             // The tip is 0 here, not 3: the replacement applies to rows that were read, and this
             // file ends before the tips.
             EXPECT_EQ(s.m_xOffset[0], 0.0); EXPECT_EQ(s.m_tipDirection[0], 0); EXPECT_EQ(s.m_standardTool, 0);
         }},
        {"99999999999, 2\r\n",
         [](const S& s) { EXPECT_EQ(s.m_toolNumber[0], std::numeric_limits<int32_t>::max()); EXPECT_EQ(s.m_toolGroup[0], 2); }},
    };
    for (const Case& c : cases) {
        // Replaces the file that the state of the previous case wrote on destruction.
        Write(InData("offset.dat"), c.text);
        S state;
        SCOPED_TRACE(c.text.substr(0, 40));
        c.check(state);
    }
}

TEST_F(Hnc21tFilesTest, RegisterFileHoldsTheWorkCoordinatesAtTheirOffsets) {
    S state;
    for (size_t n = 0; n < CLumoWorkCoord_HNC21T::kSystems; ++n)
        state.m_workCoord.m_systems[n] = {double(n) + 0.5, double(n) + 0.25, -double(n)};
    state.m_workCoord.m_secondReference = {7.0, 8.0, 9.0};
    state.m_m9xSwitches = {1, 2, 3};
    const std::string bytes = state.RegisterFileBytes();
    // 8 bytes, 7 systems of three doubles (168), 128 bytes, the second reference (24) and three
    // 32-bit switches (12) make 340.
    ASSERT_EQ(bytes.size(), 340u);
    auto d = [&](size_t at) {
        double v;
        // memcpy, since the bytes of a string may not be read through a double pointer.
        std::memcpy(&v, bytes.data() + at, 8);
        return v;
    };
    auto i32 = [&](size_t at) {
        int32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    // Value k of system n lies at 8 + 24n + 8k: the third value of system 1 is at 8 + 24 + 16 =
    // 48.
    const struct {
        size_t at;
        double value;
    } doubles[] = {{8, 0.5}, {16, 0.25}, {24, 0.0}, {32, 1.5}, {48, -1.0}, {152, 6.5}, {168, -6.0}, {304, 7.0}, {320, 9.0}};
    for (const auto& c : doubles) EXPECT_EQ(d(c.at), c.value) << c.at;
    EXPECT_EQ(bytes.substr(0, 8), std::string(8, '\0'));
    // The gap between the last system, which ends at 8 + 7 * 24 = 176, and the second reference at
    // 304.
    EXPECT_EQ(bytes.substr(176, 128), std::string(128, '\0'));
    EXPECT_EQ(i32(328), 1); EXPECT_EQ(i32(332), 2); EXPECT_EQ(i32(336), 3);

    // A file shorter than the record changes nothing.
    S other;
    EXPECT_FALSE(other.ReadRegisterBytes(bytes.substr(0, 339)));
    EXPECT_EQ(other.m_workCoord.m_systems[1][0], 0.0);
    EXPECT_TRUE(other.ReadRegisterBytes(bytes));
    EXPECT_EQ(other.m_workCoord.m_systems[6][1], 6.25);
    EXPECT_EQ(other.m_m9xSwitches, (std::array<int32_t, 3>{1, 2, 3}));
}

TEST_F(Hnc21tFilesTest, ARebuiltStateBringsBackWhatTheLastRunKept) {
    {
        S state;
        state.m_xOffset[3] = 12.5;
        state.m_standardTool = 4;
        state.m_workCoord.m_systems[1] = {100.0, 0.0, -25.5};
        state.m_m9xSwitches = {1, 0, 1};
        // The first and last bytes of the block and the last of the extension, so a file cut short
        // or shifted would show.
        state.m_paramBlock[0] = 0x11, state.m_paramBlock[3999] = 0x22, state.m_paramExtension[47] = 0x33;
    }
    for (const char* name : {"offset.dat", "register.lib", "params.lib", "config.ini"})
        EXPECT_TRUE(std::filesystem::exists(InData(name))) << name;
    // The common state's files of the program folder stay its own.
    EXPECT_FALSE(std::filesystem::exists(InBin("register.lib")));
    // 4000 bytes of block followed by 48 of extension.
    EXPECT_EQ(std::filesystem::file_size(InData("params.lib")), 4048u);
    S state;
    EXPECT_EQ(state.m_xOffset[3], 12.5);
    EXPECT_EQ(state.m_standardTool, 4);
    EXPECT_EQ(state.m_workCoord.m_systems[1], (CLumoWorkCoord_HNC21T::Triple{100.0, 0.0, -25.5}));
    EXPECT_EQ(state.m_m9xSwitches, (std::array<int32_t, 3>{1, 0, 1}));
    EXPECT_EQ(state.m_paramBlock[0], 0x11); EXPECT_EQ(state.m_paramBlock[3999], 0x22);
    EXPECT_EQ(state.m_paramExtension[47], 0x33);
}

TEST_F(Hnc21tFilesTest, ShortParameterFileChangesNothing) {
    // One byte short of the full 4048. The filler is not 0, so even a partial read would show in
    // the first byte.
    Write(InData("params.lib"), std::string(4047, '\x7f'));
    S state;
    EXPECT_EQ(state.m_paramBlock[0], 0);
}

}  // namespace
