// The position page's texts and the preset value read from its key-in line.
#include "controllers/fanuc0im/core/PosFormats.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace fanuc0im;

namespace {

TEST(PosFormats, Coordinates) {
    struct Case {
        double value;
        bool outlierRule;
        const char* text;
    } cases[] = {{-0.0004, true, "0.000"}, {0.0009, false, "0.000"}, {12.5, true, "   12.500"},
                 {-400.0, false, " -400.000"}, {2e13, true, "0.000"}, {-2e13, true, "-20000000000000.000"},
                 {1e13, true, "10000000000000.000"}, {2e13, false, "20000000000000.000"}};
    // Values near zero become an unpadded 0.000: 0.0009 would otherwise round to 0.001, and
    // -0.0004 would show a minus sign. The outlier rule is one-sided and starts above 1e13, so
    // 1e13 and -2e13 are still printed.
    for (const Case& c : cases) EXPECT_EQ(CoordinateText(c.value, c.outlierRule), c.text) << c.value;
    // 10 - 2 = 8 is the plain result. Numbers 5 and 98 also subtract both offsets, 8 - 3 - 0.5 =
    // 4.5, while 0, 99 and -1 apply none.
    EXPECT_DOUBLE_EQ(AbsoluteZ(10.0, 2.0, 0, 3.0, 0.5), 8.0);
    EXPECT_DOUBLE_EQ(AbsoluteZ(10.0, 2.0, 5, 3.0, 0.5), 4.5);
    EXPECT_DOUBLE_EQ(AbsoluteZ(10.0, 2.0, 98, 3.0, 0.5), 4.5);
    EXPECT_DOUBLE_EQ(AbsoluteZ(10.0, 2.0, 99, 3.0, 0.5), 8.0);
    EXPECT_DOUBLE_EQ(AbsoluteZ(10.0, 2.0, -1, 3.0, 0.5), 8.0);
}

TEST(PosFormats, ToolCountersAndFeed) {
    EXPECT_EQ(ToolText(0), "");
    EXPECT_EQ(ToolText(7), " 7");
    EXPECT_EQ(ToolText(25), "25");
    EXPECT_EQ(ToolText(26), "");
    EXPECT_EQ(RunTimeText(3725), "1H02M");
    // 3725 is 3600 + 2 * 60 + 5; the fraction .9 is dropped, not rounded up to 06S.
    EXPECT_EQ(CycleTimeText(3725.9), "1H02M05S");
    const Clock c = SplitTime(3725);
    EXPECT_EQ(c.hours, 1);
    EXPECT_EQ(c.minutes, 2);
    EXPECT_EQ(c.seconds, 5);
    EXPECT_EQ(RunTimeText(1e300), "0H00M");  // a damaged counter does not overflow
    EXPECT_EQ(RunTimeText(0.0 / 0.0), "0H00M");
    EXPECT_EQ(FeedText("%d MM/MIN", 1500.7), "1500 MM/MIN");
    EXPECT_EQ(FeedText("%d %s", 80), "80 %s");  // an edited text never reads past its argument
}

TEST(PosFormats, PresetKeyIn) {
    // Copied into a string because a later setlocale call may overwrite the text the pointer
    // refers to.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // German uses a decimal comma, so a parser that follows the locale would read X12.5 as 12.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    struct Case {
        const char* keyIn;
        int axis;
        double value;
    } cases[] = {{"X", 0, 0.0},      {"X12.5", 0, 12.5},  {"Y-3", 1, -3.0},  {"Z+.5", 2, 0.5},
                 {"X1.5E2AB", 0, 150.0}, {"Xabc", 0, 0.0}, {"XINF", 0, 0.0}, {"X1e999", 0, 0.0},
                 {"A12", -1, 0.0},   {"", -1, 0.0},       {"x5", -1, 0.0}};
    // Reading stops at the first character that can't continue the number, so X1.5E2AB gives 150.
    // Infinite or overflowing input gives 0 but keeps the axis; a missing or lower-case letter
    // gives axis -1.
    for (const Case& c : cases) {
        const Preset p = ReadPreset(c.keyIn);
        EXPECT_EQ(p.axis, c.axis) << c.keyIn;
        EXPECT_DOUBLE_EQ(p.value, c.value) << c.keyIn;
    }
    // The locale is shared by the whole process, so later tests would inherit the German one.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
