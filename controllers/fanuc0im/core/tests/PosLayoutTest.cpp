// The position page's items by screen and state: what shows, what blinks, the large screens'
// frames and the English widths.
#include "controllers/fanuc0im/core/PosLayout.h"

#include <gtest/gtest.h>

#include <vector>

using namespace fanuc0im;

namespace {

std::vector<int> Items(const std::array<bool, kPosItemCount>& flags) {
    std::vector<int> on;
    for (int i = 0; i < kPosItemCount; ++i)
        if (flags[size_t(i)]) on.push_back(i);
    return on;
}

TEST(PosLayout, TheFormAndTheScreenChooseWhatShows) {
    CPosPageState page;
    PosValues v;
    for (bool large : {false, true}) {
        SCOPED_TRACE(large ? "large" : "standard");
        const auto shown = PosShownItems(page, large);
        EXPECT_TRUE(shown[kLargeValue]);
        EXPECT_FALSE(shown[kGroupValue]);
        EXPECT_TRUE(shown[kPartsLabel] && shown[kPartsValue] && shown[kRunLabel] && shown[kCycleLabel] && shown[kFeedLabel]);
        // The large screens give the times and the feed in cells; S and T only the standard ones.
        EXPECT_EQ(shown[kRunValue], !large);
        EXPECT_EQ(shown[kCycleValue], !large);
        EXPECT_EQ(shown[kFeedValue], !large);
        EXPECT_EQ(shown[kSpindleValue], !large);
        EXPECT_EQ(shown[kToolValue], !large);
        EXPECT_EQ(shown[kCycleSeconds], large);
        EXPECT_EQ(shown[kFeedUnit], large);
    }
    page.OnSoftKey(3, v);  // all
    auto shown = PosShownItems(page, false);
    EXPECT_TRUE(shown[kGroupTitle + 3] && shown[kGroupValue + 11]);
    EXPECT_FALSE(shown[kLargeLetter]);
    // A preset being typed takes the whole band.
    page.OnSoftKey(2, v);  // relative
    page.OnAxisKey(0);
    ASSERT_TRUE(page.Typing());
    shown = PosShownItems(page, true);
    for (int i = kPartsLabel; i < kPosItemCount; ++i) EXPECT_FALSE(shown[size_t(i)]) << i;
    EXPECT_TRUE(shown[kLargeValue]);
}

TEST(PosLayout, TheChosenAxisAndTheArmedResetBlink) {
    CPosPageState page;
    PosValues v;
    EXPECT_TRUE(Items(PosBlinkingItems(page, false)).empty());
    page.OnSoftKey(2, v);  // relative
    page.OnAxisKey(1);
    // The axis's large value on the standard screens, its large letter on the large ones.
    EXPECT_EQ(Items(PosBlinkingItems(page, false)), std::vector<int>{kLargeValue + 1});
    EXPECT_EQ(Items(PosBlinkingItems(page, true)), std::vector<int>{kLargeLetter + 1});
    page.TypeChar('5');
    page.OnSoftKey(1, v);  // preset: the axis stays chosen and blinking
    EXPECT_EQ(Items(PosBlinkingItems(page, false)), std::vector<int>{kLargeValue + 1});
    page.OnSoftKey(2, v);  // origin: it stops
    EXPECT_TRUE(Items(PosBlinkingItems(page, false)).empty());
    page.OnSoftKey(0, v);
    // Chosen in the all form: the relative group's letter.
    page.OnSoftKey(3, v);
    page.OnAxisKey(2);
    EXPECT_EQ(Items(PosBlinkingItems(page, true)), std::vector<int>{kGroupLetter + 2});

    CPosPageState counters;
    counters.OnSoftKey(5, v);  // absolute form: the counter menu
    counters.OnSoftKey(4, v);  // PTSPRE
    EXPECT_EQ(Items(PosBlinkingItems(counters, false)), std::vector<int>{kPartsValue});
    EXPECT_EQ(Items(PosBlinkingItems(counters, true)), std::vector<int>{kPartsLabel});
    counters.OnSoftKey(0, v);
    counters.OnSoftKey(5, v);  // RUNPRE
    EXPECT_EQ(Items(PosBlinkingItems(counters, false)), std::vector<int>{kRunValue});
    EXPECT_EQ(Items(PosBlinkingItems(counters, true)), std::vector<int>{kRunLabel});
}

TEST(PosLayout, FramesOnlyOnTheLargeScreensAndEnglishWidths) {
    CPosPageState page;
    PosValues v;
    EXPECT_TRUE(PosFrames(page, false).empty());
    ASSERT_EQ(PosFrames(page, true).size(), 1u);
    EXPECT_EQ(PosFrames(page, true)[0].w, 310);
    page.OnSoftKey(3, v);
    const std::vector<Rect> four = PosFrames(page, true);
    ASSERT_EQ(four.size(), 4u);
    // (163, 88)-(273, 138): the distance to go.
    EXPECT_EQ(four[3].x, 163);
    EXPECT_EQ(four[3].y + four[3].h, 138);
    EXPECT_EQ(four[3].x + four[3].w, 273);

    // English texts are longer: the run-time label widens and its value moves right.
    const auto cn = PosLayoutFor(false, false), en = PosLayoutFor(false, true);
    EXPECT_EQ(cn[kRunLabel].w, 50);
    EXPECT_EQ(en[kRunLabel].w, 60);
    EXPECT_EQ(en[kRunValue].x, 70);
    EXPECT_EQ(en[kCycleLabel].w, 70);
    EXPECT_EQ(PosLayoutFor(true, true)[kCycleLabel].w, 80);
    // The large screens' places: values on the right, the run time's cells after its label.
    EXPECT_EQ(PosLayoutFor(true, false)[kLargeValue].x, 130);
    EXPECT_EQ(PosLayoutFor(true, false)[kRunHours].x, 102);
}

}  // namespace
