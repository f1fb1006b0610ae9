// The position bar's range and mark, and the selection field's list.
#include "controllers/sinumerik802s/controls/SinumerikPositionBar.h"
#include "controllers/sinumerik802s/controls/SinumerikSelectionList.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using sinumerik::SinumerikPositionBar;
using sinumerik::SinumerikSelectionList;
using Span = SinumerikPositionBar::Span;

TEST(PositionBar, PositionIsKeptInTheRange) {
    struct Case {
        int min, max, pos, want;
    };
    const Case cases[] = {
        {0, 10, 11, 10}, {0, 10, -1, 0}, {0, 10, 4, 4},
        // A reversed range: the minimum below it, the maximum otherwise.
        {10, 0, 3, 10}, {10, 0, 12, 0}, {10, 0, 7, 10},
    };
    for (const Case& c : cases) {
        SinumerikPositionBar bar;
        bar.SetRange(c.min, c.max);
        bar.SetPos(c.pos);
        EXPECT_EQ(bar.GetPos(), c.want) << c.min << ".." << c.max << " " << c.pos;
    }
}

TEST(PositionBar, ArrowHeadsAtBothEndsOfTheRange) {
    SinumerikPositionBar bar;  // 0..10
    // Width 14: the centre column is 7 and the widest rows reach 4 pixels to each side.
    const std::vector<Span> top = bar.MarkSpans(14, 100);
    const std::vector<Span> wantTop = {
        {2, 7, 7}, {3, 6, 8}, {4, 5, 9}, {5, 4, 10}, {6, 3, 11},      // up head, apex at y 2
        {9, 3, 11}, {10, 4, 10}, {11, 5, 9}, {12, 6, 8}, {13, 7, 7},  // down head, apex at y 13
    };
    EXPECT_EQ(top, wantTop);
    bar.SetPos(10);
    const std::vector<Span> bottom = bar.MarkSpans(14, 100);
    ASSERT_EQ(bottom.size(), 10u);
    EXPECT_EQ(bottom.front().y, 86);  // y0 = 92 = height - 8
    EXPECT_EQ(bottom.back().y, 97);
}

TEST(PositionBar, RangesWithoutLengthOrHugeOnesDrawSafely) {
    SinumerikPositionBar bar;
    bar.SetRange(5, 5);
    bar.SetPos(5);
    EXPECT_TRUE(bar.MarkSpans(14, 100).empty());  // the position cannot be placed

    bar.SetRange(INT_MIN, INT_MAX);
    bar.SetPos(INT_MAX);
    ASSERT_FALSE(bar.MarkSpans(14, 100).empty());
    EXPECT_EQ(bar.MarkSpans(14, 100).back().y, 97);

    // A range set after the position leaves it far outside: the mark goes off the bar.
    bar.SetRange(0, 10);
    bar.SetPos(10);
    bar.SetRange(INT_MIN, INT_MIN + 1);
    for (const Span& s : bar.MarkSpans(14, 100)) EXPECT_GT(s.y, 100);
    bar.SetRange(10, 0);  // reversed: below the minimum is the minimum's end of the bar
    bar.SetPos(3);
    EXPECT_EQ(bar.MarkSpans(14, 100).front().y, 2);
    bar.SetPos(10);
    EXPECT_EQ(bar.GetPos(), 0);
    EXPECT_EQ(bar.MarkSpans(14, 100).front().y, 86);
}

TEST(SelectionList, SelectingAndStepping) {
    SinumerikSelectionList list;
    for (const char* s : {"G54", "G55", "G56"}) list.AddString(s);
    struct Case {
        int from, want;
    };
    for (Case c : {Case{0, 2}, Case{2, 1}, Case{1, 0}}) {
        list.SetCurSel(c.from);
        list.SelectPrevious();
        EXPECT_EQ(list.GetCurSel(), c.want) << c.from;
    }
    list.SetCurSel(1);
    list.SetCurSel(3);  // outside: the previous entry stays
    list.SetCurSel(-1);
    EXPECT_EQ(list.GetCurText(), "G55");
    list.ResetContent();
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(list.GetCurText(), "");  // no entry: an empty text, nothing read out of range
    EXPECT_EQ(list.CurrentEntry(), nullptr);
    list.SelectPrevious();  // an empty list steps to index -1
    EXPECT_EQ(list.GetCurText(), "");
}

}  // namespace
