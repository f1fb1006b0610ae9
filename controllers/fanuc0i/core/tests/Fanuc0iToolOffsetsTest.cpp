// The lathe tool offset screen without its window: cursor and paging over 400 numbers, search,
// INPUT and +INPUT (tip numbers 1-9, inch lengths), measurement and the change flag.
#include "controllers/fanuc0i/core/Fanuc0iToolOffsets.h"

#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <memory>

using fanuc0i::CFanuc0iToolOffsets;
using fanuc0i::IOftSubPages;
using R = CFanuc0iToolOffsets::Result;

namespace {

// The page is given no pointer to the state, yet its stores show up in state->m_fanucOffsets, so
// the state has to exist first: as the earlier member it is built before the page and destroyed
// after it.
class ToolOffsetsTest : public ::testing::Test {
protected:
    std::unique_ptr<CStateParams> state = std::make_unique<CStateParams>();
    CFanuc0iToolOffsets page;
    FanucOffsetTables& T() { return state->m_fanucOffsets; }
    // Search keeps the column and the loop only presses Right, so this reaches a column at or
    // right of the current one. A failed ASSERT leaves just this helper; the calling test runs on.
    void At(int number, int column) {
        ASSERT_TRUE(page.Search(number));
        while (page.Column() < column) page.Move(IOftSubPages::kRight);
    }
};

}  // namespace

TEST_F(ToolOffsetsTest, SearchAndCursorMovesStopWhereTheTableEnds) {
    EXPECT_TRUE(page.Search(400));
    // Pages and rows count from 0, eight numbers to a page: 400 - 1 = 49 * 8 + 7.
    EXPECT_EQ(page.Page(), 49);
    EXPECT_EQ(page.Row(), 7);
    EXPECT_EQ(page.Number(), 400);
    for (int n : {0, 401, -1}) {
        EXPECT_FALSE(page.Search(n)) << n;
        // A refused search leaves the cursor where it was.
        EXPECT_EQ(page.Number(), 400) << n;
    }
    EXPECT_FALSE(page.Move(IOftSubPages::kDown));
    // The columns run X, Z, R, T, so three presses reach T. A fourth would go on to the next
    // number's X, and 400 has no next number.
    page.Move(IOftSubPages::kRight), page.Move(IOftSubPages::kRight), page.Move(IOftSubPages::kRight);
    EXPECT_FALSE(page.Move(IOftSubPages::kRight));  // T of 400
    EXPECT_FALSE(page.PageMove(false));

    // Up from row 0 of page 3 turns back to row 7 of page 2 in the same column; Down never turns.
    ASSERT_TRUE(page.Search(25));
    ASSERT_EQ(page.Page(), 3);
    EXPECT_TRUE(page.Move(IOftSubPages::kUp));
    EXPECT_EQ(page.Page(), 2);
    EXPECT_EQ(page.Row(), 7);
    EXPECT_EQ(page.Column(), CFanuc0iToolOffsets::kT);
    // Number 25 exists on the next page, but Down stops at row 7; only Right crosses over.
    EXPECT_FALSE(page.Move(IOftSubPages::kDown));
    EXPECT_EQ(page.Number(), 24);
    // Right from T goes to X of the next row, across the page.
    EXPECT_TRUE(page.Move(IOftSubPages::kRight));
    EXPECT_EQ(page.Number(), 25);
    EXPECT_EQ(page.Column(), CFanuc0iToolOffsets::kX);
    EXPECT_TRUE(page.Move(IOftSubPages::kLeft));
    EXPECT_EQ(page.Number(), 24);
    EXPECT_EQ(page.Column(), CFanuc0iToolOffsets::kT);

    ASSERT_TRUE(page.Search(1));
    EXPECT_FALSE(page.Move(IOftSubPages::kUp));
    // PageMove(true) goes towards the first page and PageMove(false) towards the last, so each is
    // refused at its own end.
    EXPECT_FALSE(page.PageMove(true));
}

TEST_F(ToolOffsetsTest, TipNumbersAreOneToNine) {
    struct Case {
        const char* text;
        bool add;
        R result;
        int tip;
    };
    At(3, CFanuc0iToolOffsets::kT);
    // The cases build on each other, so their order matters: -2 added to the stored 1 gives -1 and
    // is refused, then +3 added to the same 1 gives 4. A fraction is ignored without the warning.
    for (const Case& c : {Case{"5", false, R::kStored, 5}, Case{"10", false, R::kTipNumberWarning, 5},
                          Case{"0", false, R::kTipNumberWarning, 5}, Case{"1", false, R::kStored, 1},
                          Case{"-2", true, R::kTipNumberWarning, 1}, Case{"+3", true, R::kStored, 4},
                          Case{"2.5", false, R::kIgnored, 4}}) {
        EXPECT_EQ(page.Input(c.text, c.add), c.result) << c.text;
        EXPECT_EQ(T().tipA[3], c.tip) << c.text;
    }
    EXPECT_EQ(T().tipB[3], 0);
}

TEST_F(ToolOffsetsTest, LengthsAreStoredAddedAndTypedInTheUnitShown) {
    At(9, CFanuc0iToolOffsets::kZ);
    // Selects the geometry list as the target of INPUT; the wear value checked below must stay 0.
    page.SetGeometry(true);
    EXPECT_EQ(page.Input("-1.5", false), R::kStored);
    EXPECT_EQ(page.Input("0.25", true), R::kStored);
    EXPECT_DOUBLE_EQ(T().zGeometry[9], -1.25);
    EXPECT_DOUBLE_EQ(page.Value(0, CFanuc0iToolOffsets::kZ), -1.25);  // 9 is row 0 of page 1
    EXPECT_EQ(T().zWear[9], 0.0);
    EXPECT_EQ(page.Input("", false), R::kIgnored);
    EXPECT_EQ(page.Input("1a", false), R::kIgnored);
    EXPECT_DOUBLE_EQ(T().zGeometry[9], -1.25);

    // With this unit system typed lengths are inches while the tables stay in millimetres: 0.1
    // becomes 2.54. An added value is converted too, so 1 on an empty radius gives 25.4.
    state->m_unitSystem = 1;
    EXPECT_EQ(page.Input("0.1", false), R::kStored);
    EXPECT_NEAR(T().zGeometry[9], 2.54, 1e-12);
    page.Move(IOftSubPages::kRight);
    EXPECT_EQ(page.Input("1", true), R::kStored);
    EXPECT_NEAR(T().radiusGeometry[9], 25.4, 1e-12);
}

TEST_F(ToolOffsetsTest, MeasurementStoresTheDistanceLessTheValueAndClearsTheOtherList) {
    // The cursor starts on R to show that Measure goes by the letter in the text and moves the
    // cursor to that column.
    At(1, CFanuc0iToolOffsets::kR);
    page.SetGeometry(true);
    T().xWear[1] = 7.0;
    T().zGeometry[1] = 3.0;
    EXPECT_EQ(page.Measure("X30", 40.0, 0.0), R::kStored);  // the tool 40 mm out: 2 x 40 - 30
    EXPECT_DOUBLE_EQ(T().xGeometry[1], 50.0);
    EXPECT_EQ(T().xWear[1], 0.0);
    EXPECT_EQ(page.Column(), CFanuc0iToolOffsets::kX);

    page.SetGeometry(false);
    // Z is not doubled as X is: 10 - (-3.7) = 13.7. The wear list is now the target, so this time
    // the geometry value, 3.0, is cleared.
    EXPECT_EQ(page.Measure("Z-3.7", 0.0, 10.0), R::kStored);
    EXPECT_DOUBLE_EQ(T().zWear[1], 13.7);
    EXPECT_EQ(T().zGeometry[1], 0.0);
    EXPECT_EQ(page.Column(), CFanuc0iToolOffsets::kZ);

    // A wrong letter, a missing number, an empty text and trailing characters all give the warning
    // and leave the earlier results standing.
    for (const char* bad : {"Y30", "X", "", "X3a"}) {
        EXPECT_EQ(page.Measure(bad, 20.0, 10.0), R::kMeasureFormatWarning) << bad;
    }
    EXPECT_DOUBLE_EQ(T().xGeometry[1], 50.0);
    EXPECT_DOUBLE_EQ(T().zWear[1], 13.7);
}

TEST_F(ToolOffsetsTest, EveryStoreMarksTheToolOffsetsChangedAndTakingThePositionFillsXOrZ) {
    struct Step {
        int column;
        R result;
    };
    At(2, CFanuc0iToolOffsets::kX);
    // The columns must come in ascending order, because the loop below only moves right.
    for (const Step& s : {Step{CFanuc0iToolOffsets::kX, R::kStored}, Step{CFanuc0iToolOffsets::kZ, R::kStored},
                          Step{CFanuc0iToolOffsets::kR, R::kIgnored}, Step{CFanuc0iToolOffsets::kT, R::kIgnored}}) {
        // Cleared on each pass, so that a flag of 1 can only come from this step's store.
        state->m_dataChanged[1] = 0;
        while (page.Column() < s.column) page.Move(IOftSubPages::kRight);
        EXPECT_EQ(page.TakePosition(12.0, -4.0), s.result) << s.column;
        EXPECT_EQ(state->m_dataChanged[1].load(), s.result == R::kStored ? 1 : 0) << s.column;
    }
    // The position's X is a radius and is stored doubled, 2 x 12; Z is stored as it is. Both land
    // in wear, as this test never selects geometry.
    EXPECT_DOUBLE_EQ(T().xWear[2], 24.0);
    EXPECT_DOUBLE_EQ(T().zWear[2], -4.0);
    state->m_dataChanged[1] = 0;
    page.Search(2);
    page.Move(IOftSubPages::kLeft);  // R
    page.Input("1", false);
    EXPECT_EQ(state->m_dataChanged[1].load(), 1);
}
