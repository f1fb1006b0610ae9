/*
 * Checks how one block splits into cells of G word, address letter and number, and how the grids
 * of the current and the next block are filled from a text by line index.
 */
#include "controllers/fanuc0im/program/BlockGrids.h"
#include "controllers/fanuc0im/program/ProgramTexts.h"

#include <gtest/gtest.h>

using namespace fanuc0im;

TEST(BlockGridsTest, WordsFillTheColumnsAndTheLastLineKeepsTheGrids) {
    const BlockGrid grid = GridOfBlock("G01X10.Y5.F100");
    EXPECT_EQ(grid[0], (BlockCell{"G01", "", ""}));
    EXPECT_EQ(grid[1], (BlockCell{"", "X", "10."}));
    EXPECT_EQ(grid[2], (BlockCell{"", "Y", "5."}));
    EXPECT_EQ(grid[3], (BlockCell{"", "F", "100"}));
    for (size_t i = 4; i < grid.size(); ++i) EXPECT_EQ(grid[i], BlockCell{});

    CMdiText text;
    text.SetWholeText("O0001\nG01X10.Y5.F100\nM30\n%");
    BlockGrid current, next;
    ASSERT_TRUE(FillBlockGrids(text, 1, current, next));
    EXPECT_EQ(current, grid);
    EXPECT_EQ(next[0], (BlockCell{"", "M", "30"}));
    // The last line: both grids keep what they showed.
    EXPECT_FALSE(FillBlockGrids(text, 3, current, next));
    EXPECT_EQ(current, grid);
    // An index outside the four lines goes to 0 and not to the nearest end: 9 does not become 3.
    EXPECT_EQ(ClampBlockIndex(9, text.LineCount()), 0);
    EXPECT_EQ(ClampBlockIndex(-1, text.LineCount()), 0);
    EXPECT_EQ(ClampBlockIndex(2, text.LineCount()), 2);
}
