// What the 802D position display and title show: the coordinate systems with the tool lengths,
// the second column per view, the axis feeds, the G-function list pages and the mode title.
#include "controllers/sinumerik802d/pages/PositionTexts802D.h"

#include <gtest/gtest.h>

using namespace sinumerik802d;

// Each system has its own source: MCS shows the machine position as it is, WCS the current
// position less the tool lengths, REL the tool position less the relative zero. All values differ,
// so a mixed-up source shows. Numbers are nine characters wide, padded on the left.
TEST(PositionTexts802D, CoordinateSystemsTakeTheirOwnSources) {
    PositionSources s;
    s.machine = {1, 2, 3};
    s.current = {10, 20, 150};
    s.toolLengths = {100, 0, 0};
    s.tool = {-5, 7.5, 40};
    s.relativeZero = {-10, 2.5, 0};
    const auto mcs = CoordinateTexts(kMcs, s);
    ASSERT_TRUE(mcs);
    EXPECT_EQ(mcs->header, "MCS");
    EXPECT_EQ(mcs->names[0], "X1");
    EXPECT_EQ(mcs->values[2], "    3.000");
    // Length 1 along Z: the current position (10, 20, 150) shows Z 50.
    const auto wcs = CoordinateTexts(kWcs, s);
    ASSERT_TRUE(wcs);
    EXPECT_EQ(wcs->header, "WCS");
    EXPECT_EQ(wcs->values, (std::array<std::string, 3>{"   10.000", "   20.000", "   50.000"}));
    // Length 2 along X, length 3 along Y.
    s.toolLengths = {0, 4, 6};
    // X is 10 - 4 = 6 and Y is 20 - 6 = 14, while Z gets its full 150 now that length 1 is 0.
    EXPECT_EQ(CoordinateTexts(kWcs, s)->values, (std::array<std::string, 3>{"    6.000", "   14.000", "  150.000"}));
    const auto rel = CoordinateTexts(kRel, s);
    ASSERT_TRUE(rel);
    EXPECT_EQ(rel->header, "REL");
    // The negative zero is subtracted too: -5 - (-10) = 5 in X, and 7.5 - 2.5 = 5 in Y.
    EXPECT_EQ(rel->values, (std::array<std::string, 3>{"    5.000", "    5.000", "   40.000"}));
    EXPECT_FALSE(CoordinateTexts(3, s)) << "another system leaves the display as it is";
}

// The jog mode counts in operating mode 0 alone; with mode 1 a jog mode of 2 still gives the
// running view.
TEST(PositionTexts802D, SecondColumnByView) {
    EXPECT_EQ(ViewOf(0, 2), PositionView::Reference);
    EXPECT_EQ(ViewOf(0, 0), PositionView::Jog);
    EXPECT_EQ(ViewOf(0, 1), PositionView::Jog);
    EXPECT_EQ(ViewOf(1, 2), PositionView::Running);
    EXPECT_EQ(ViewOf(3, 0), PositionView::Running);
    PositionSources s;
    s.current = {1, 1, 1};
    s.work = {4, 0, 1};
    s.tool = {10, 10, 10};
    s.repositionStart = {7, 10, 12};
    // What is left of the move, work less current: 4 - 1 = 3, 0 - 1 = -1, 1 - 1 = 0.
    EXPECT_EQ(*SecondTexts(PositionView::Running, s), (std::array<std::string, 3>{"    3.000", "   -1.000", "    0.000"}));
    // The way from the repositioning start, tool less start: 10 - 7 = 3, 10 - 10 = 0, 10 - 12 =
    // -2.
    EXPECT_EQ(*SecondTexts(PositionView::Jog, s), (std::array<std::string, 3>{"    3.000", "    0.000", "   -2.000"}));
    EXPECT_FALSE(SecondTexts(PositionView::Reference, s));
}

TEST(PositionTexts802D, AxisFeedsFollowTheMoveOrTheWayToTheBlockEnd) {
    // Standing, the block end 3 mm away in X.
    EXPECT_EQ(AxisFeeds(1000, {0, 0, 0}, {0, 0, 0}, {3, 0, 0}), (Vec3{1000, 0, 0}));
    // No move and no way left: there is no direction to share the feed out on, so every axis gets
    // 0 instead of a division by a zero length.
    EXPECT_EQ(AxisFeeds(1000, {5, 5, 5}, {5, 5, 5}, {5, 5, 5}), (Vec3{0, 0, 0}));
    // Moving: the last move decides, not the block end.
    const Vec3 f = AxisFeeds(500, {0, 0, 0}, {-3, 4, 0}, {0, 0, 100});
    // The move (-3, 4, 0) has length 5, so X gets 500 * 3 / 5 = 300 and Y 400. The feeds carry no
    // sign, although X moves in the negative direction.
    EXPECT_NEAR(f[0], 300, 1e-9);
    EXPECT_NEAR(f[1], 400, 1e-9);
    EXPECT_NEAR(f[2], 0, 1e-9);
}

TEST(PositionTexts802D, FunctionListPagesShowTheModalGroups) {
    ModalState m;
    m.motion = 0;
    m.group2 = -1;
    m.group3 = 4;
    m.zeroOffset = 54;
    struct Case {
        int page, line;
        bool reference;
        const char* text;
    } cases[] = {
        {0, 0, false, "  1: G0"}, {0, 1, false, "  2:"}, {0, 2, false, "  3: G4"}, {0, 3, false, "  4:"},
        {0, 4, false, "  5:"}, {0, 5, false, "  6: G17"}, {0, 7, false, "  8: G54"}, {0, 8, false, "  9:"},
        {0, 9, false, " 10: G60"}, {0, 11, false, " 12: G601"}, {0, 13, false, " 14: G90"}, {0, 14, false, " 15: G94"},
        {0, 15, false, " 16:CFC"}, {0, 16, false, " 17:NORM"}, {0, 17, false, " 18: G450"}, {0, 18, false, " 19:"},
        {0, 19, false, " 20:"}, {1, 0, false, " 21:BRISK"}, {1, 3, false, " 24:FFWOF"}, {1, 8, false, " 29:DIAMON"},
        {1, 19, false, " 40:"}, {2, 2, false, " 43:G140"}, {2, 6, false, " 47:G290"}, {2, 10, false, " 51:"},
        {2, 11, false, " "}, {2, 19, false, " "}, {0, 0, true, "  1:"}, {0, 15, true, " 16:"}, {1, 0, true, " 21:"},
        {2, 11, true, " "}, {3, 0, false, ""}, {0, 20, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FunctionListLine(c.page, c.line, c.reference, m), c.text) << c.page << " " << c.line << " " << c.reference;
}

TEST(PositionTexts802D, ModeTitleAndAuxFunction) {
    EXPECT_EQ(ModeTitle(1, 2, 0), "AUTOMATIC");
    EXPECT_EQ(ModeTitle(1, 0, 0, "auto"), "auto") << "the language's text";
    EXPECT_EQ(ModeTitle(3, 0, 0), "MDA");
    EXPECT_EQ(ModeTitle(0, 2, 0), "JOG REF");
    EXPECT_EQ(ModeTitle(0, 0, 0), "JOG");
    // The increment is shown in thousandths: 1.0 gives 1000, 0.01 gives 10 and 0.001 gives 1.
    EXPECT_EQ(ModeTitle(0, 1, 1.0), "JOG 1000 INC");
    EXPECT_EQ(ModeTitle(0, 1, 0.01), "JOG 10 INC");
    EXPECT_EQ(ModeTitle(0, 1, 0.001), "JOG 1 INC");
    // An unknown operating or jog mode gives no title at all, not an empty one, so the caller can
    // tell the two apart.
    EXPECT_FALSE(ModeTitle(2, 0, 0));
    EXPECT_FALSE(ModeTitle(0, 5, 0));
    EXPECT_EQ(AuxFunctionText(3), "M03");
    EXPECT_EQ(AuxFunctionText(30), "M30");
    EXPECT_FALSE(AuxFunctionText(-1));
    // The format pads to ten characters; the leading blanks are removed and the three decimals
    // stay.
    EXPECT_EQ(TrimmedNumber("%10.3f", 12.5), "12.500");
}
