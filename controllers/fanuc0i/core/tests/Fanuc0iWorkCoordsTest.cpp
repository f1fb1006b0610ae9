// The lathe work coordinate screen without its window: the two cursor orders over the two screen
// pages (page 1's slot 3 hidden), number search, INPUT and +INPUT in the state's precision, and
// the measurement into EXT and G54-G59.
#include "controllers/fanuc0i/core/Fanuc0iWorkCoords.h"

#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using fanuc0i::CFanuc0iWorkCoords;
using fanuc0i::IOftSubPages;
using R = CFanuc0iWorkCoords::Result;

namespace {

struct At {
    int page, slot, axis;
    bool operator==(const At&) const = default;
};

At Where(const CFanuc0iWorkCoords& w) { return {w.Page(), w.Slot(), w.Axis()}; }

// Where the cursor stands after each key from the start, until a key moves nothing.
std::vector<At> Walk(CFanuc0iWorkCoords& w, IOftSubPages::Dir d) {
    std::vector<At> cells{Where(w)};
    while (w.Move(d)) cells.push_back(Where(w));
    return cells;
}

class WorkCoordsTest : public ::testing::Test {
protected:
    std::unique_ptr<CStateParams> state = std::make_unique<CStateParams>();
    CFanuc0iWorkCoords page;
};

}  // namespace

TEST_F(WorkCoordsTest, CursorWalksReadAcrossAndDownTheColumnsOverBothPages) {
    constexpr int X = CFanuc0iWorkCoords::kX, Z = CFanuc0iWorkCoords::kZ;
    // RIGHT reads line by line and stops at page 0's last cell; LEFT comes back the same way.
    EXPECT_EQ(Walk(page, IOftSubPages::kRight),
              (std::vector<At>{{0, 0, X}, {0, 2, X}, {0, 0, Z}, {0, 2, Z}, {0, 1, X}, {0, 3, X}, {0, 1, Z}, {0, 3, Z}}));
    EXPECT_EQ(Walk(page, IOftSubPages::kLeft).back(), (At{0, 0, X}));
    // DOWN walks each column and goes on to page 1, whose slot 3 is skipped; it stops at G59 Z.
    EXPECT_EQ(Walk(page, IOftSubPages::kDown),
              (std::vector<At>{{0, 0, X}, {0, 0, Z}, {0, 1, X}, {0, 1, Z}, {0, 2, X}, {0, 2, Z}, {0, 3, X}, {0, 3, Z},
                               {1, 0, X}, {1, 0, Z}, {1, 1, X}, {1, 1, Z}, {1, 2, X}, {1, 2, Z}}));
    EXPECT_EQ(page.Number(), 6);
    // UP from the first cell of page 1 goes back to G56 Z.
    ASSERT_TRUE(page.Search(4));
    EXPECT_TRUE(page.Move(IOftSubPages::kUp));
    EXPECT_EQ(Where(page), (At{0, 3, Z}));
    ASSERT_TRUE(page.Search(4));
    EXPECT_TRUE(page.Move(IOftSubPages::kLeft));
    EXPECT_EQ(Where(page), (At{0, 3, Z}));
    // Page 1 read across: G57 X, G59 X, G57 Z, G59 Z, G58 X, G58 Z, then nothing.
    ASSERT_TRUE(page.Search(4));
    EXPECT_EQ(Walk(page, IOftSubPages::kRight),
              (std::vector<At>{{1, 0, X}, {1, 2, X}, {1, 0, Z}, {1, 2, Z}, {1, 1, X}, {1, 1, Z}}));

    // The page keys: slot and axis stay, a cursor on G56 lands on G59 Z.
    ASSERT_TRUE(page.Search(3));
    page.Move(IOftSubPages::kDown);
    EXPECT_FALSE(page.PageMove(true));
    EXPECT_TRUE(page.PageMove(false));
    EXPECT_EQ(Where(page), (At{1, 2, Z}));
    EXPECT_FALSE(page.PageMove(false));
    EXPECT_TRUE(page.PageMove(true));
    EXPECT_EQ(Where(page), (At{0, 2, Z}));
}

TEST_F(WorkCoordsTest, SearchTakesZeroToSix) {
    page.Move(IOftSubPages::kDown);
    EXPECT_TRUE(page.Search(6));
    EXPECT_EQ(Where(page), (At{1, 2, CFanuc0iWorkCoords::kX}));
    for (int n : {7, -1}) {
        EXPECT_FALSE(page.Search(n)) << n;
        EXPECT_EQ(page.Number(), 6) << n;
    }
    EXPECT_TRUE(page.Search(0));
    EXPECT_EQ(page.Number(), 0);
    EXPECT_EQ(CFanuc0iWorkCoords::NumberAt(1, 3), -1);
}

TEST_F(WorkCoordsTest, InputAndAddStoreInTheStatesPrecision) {
    ASSERT_TRUE(page.Search(2));  // G55
    EXPECT_EQ(page.Input("0.1", false), R::kStored);
    EXPECT_EQ(state->GetMillWorkOffset(2, 0), double(0.1f));
    for (const char* refused : {"", "X1", "1..2", "abc"}) EXPECT_EQ(page.Input(refused, false), R::kIgnored) << refused;
    EXPECT_EQ(state->GetMillWorkOffset(2, 0), double(0.1f));
    // Z of the page is the state's third axis; G58 keeps every digit.
    ASSERT_TRUE(page.Search(5));
    page.Move(IOftSubPages::kDown);
    EXPECT_EQ(page.Input("-12.3456789", false), R::kStored);
    EXPECT_EQ(page.Input("+0.5", true), R::kStored);
    EXPECT_DOUBLE_EQ(state->GetMillWorkOffset(5, 2), -11.8456789);
    EXPECT_EQ(state->GetMillWorkOffset(5, 0), 0.0);
    EXPECT_DOUBLE_EQ(CFanuc0iWorkCoords::Value(5, CFanuc0iWorkCoords::kZ), -11.8456789);
}

TEST_F(WorkCoordsTest, MeasurementKeepsTheDecimalsAndTakesOffTheExternalOffset) {
    // The tool stands 40 mm from the machine origin in X (a radius) and -7 in Z; the work shift
    // page measured 3 in X and 1 in Z.
    state->m_fanucShiftMeasured = {3.0, 1.0};
    EXPECT_EQ(page.Measure("X12.5", 40.0, -7.0), R::kStored);
    EXPECT_DOUBLE_EQ(state->GetMillWorkOffset(0, 0), 80.0 - 3.0 - 12.5);
    EXPECT_EQ(page.Axis(), CFanuc0iWorkCoords::kX);
    EXPECT_EQ(page.Measure("Z-3.7", 40.0, -7.0), R::kStored);
    EXPECT_DOUBLE_EQ(state->GetMillWorkOffset(0, 2), -7.0 - 1.0 + 3.7);
    EXPECT_EQ(page.Axis(), CFanuc0iWorkCoords::kZ);
    // On G54 the new EXT is taken off too (in single precision there).
    ASSERT_TRUE(page.Search(1));
    EXPECT_EQ(page.Measure("Z-3.7", 40.0, -7.0), R::kStored);
    EXPECT_EQ(page.Axis(), CFanuc0iWorkCoords::kZ);
    EXPECT_EQ(state->GetMillWorkOffset(1, 2), double(float(-7.0 - 1.0 + 3.7 - (-7.0 - 1.0 + 3.7))));
    EXPECT_EQ(page.Measure("X10", 40.0, -7.0), R::kStored);
    EXPECT_EQ(state->GetMillWorkOffset(1, 0), double(float(80.0 - 3.0 - 10.0 - 64.5)));
    // A text without its letter or number is refused and stores nothing.
    for (const char* bad : {"X", "Y5", "12.5", "X1.2.3", "Z-"}) {
        EXPECT_EQ(page.Measure(bad, 40.0, -7.0), R::kMeasureFormatWarning) << bad;
    }
    EXPECT_EQ(state->GetMillWorkOffset(1, 0), double(float(80.0 - 3.0 - 10.0 - 64.5)));
}
