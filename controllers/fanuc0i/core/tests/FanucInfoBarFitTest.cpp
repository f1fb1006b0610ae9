// The info bar's cells grow where their text would be cut.
#include "controllers/fanuc0i/core/FanucInfoBarCells.h"

#include <gtest/gtest.h>

namespace {

TEST(FanucInfoBarCells, ACellWhoseTextDoesNotFitGrowsAndMovesTheRest) {
    // 300 pixels: 0, 30, 60, 90, 150, 210, 285, 435.
    const auto plain = CFanucInfoBarCells::FittedEdges(300, {20, 20, 26, 0, 0, 0, 0});
    EXPECT_EQ(plain, CFanucInfoBarCells::Edges(300));
    // "- -EMG- -" 56 pixels wide in cell 2: the cell takes 60 and everything after it moves 30.
    const auto wide = CFanucInfoBarCells::FittedEdges(300, {20, 20, 56, 56, 0, 0, 0});
    const std::array<int, 8> expected{0, 30, 60, 120, 180, 240, 315, 465};
    EXPECT_EQ(wide, expected);
    for (int i = 0; i < 7; ++i) EXPECT_GE(wide[size_t(i) + 1] - wide[size_t(i)], i == 2 || i == 3 ? 60 : 0);
}

}  // namespace
