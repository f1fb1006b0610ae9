// The two rows of the current-block display: pair stepping, jumps, steps back and cutting.
#include "controllers/sinumerik802s/dialogs/CurrentBlockRows.h"

#include "nc/LumoCFLBuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sinumerik::CurrentBlockRows;

std::vector<std::string> Shown(const CurrentBlockRows& rows, int chars = 40) {
    std::vector<std::string> out;
    for (const auto& row : rows.Rows(chars)) out.push_back(row.text + (row.current ? "|bar" : ""));
    return out;
}

class BlockRows : public ::testing::Test {
protected:
    void SetUp() override {
        std::string text;
        for (int i = 0; i < 12; ++i) text += "N" + std::to_string(10 * i) + "\n";
        buffer.SetText(text);
    }
    CLumoCFLBuffer buffer;
    CurrentBlockRows rows{&buffer};
};

TEST_F(BlockRows, StepsShowPairsJumpsTopAndTheMarkerNeverLeaves) {
    struct Step {
        int line, top, current;
    };
    const Step steps[] = {
        {1, 0, 1},   // forward: the bar moves to the second row
        {2, 2, 2},   // the next pair
        {3, 2, 3},   {10, 10, 10},  // a jump puts the line in the first row
        {11, 10, 11}, {9, 9, 9},    // back one from the second row: shown on top
        {10, 9, 10}, {9, 9, 9},     // back within the rows
        {0, 0, 0},   {0, 0, 0},     // line 0 always returns to the top
    };
    for (const Step& s : steps) {
        rows.SetCurrentLine(s.line);
        EXPECT_EQ(rows.m_nTopLine, s.top) << s.line;
        EXPECT_EQ(rows.m_nCurLine, s.current) << s.line;
        const int barRow = s.current - s.top;
        ASSERT_TRUE(barRow == 0 || barRow == 1) << s.line;
        EXPECT_TRUE(rows.Rows(40)[size_t(barRow)].current) << s.line;
    }
    rows.SetCurrentLine(2);
    EXPECT_EQ(Shown(rows), (std::vector<std::string>{">N20|bar", " N30"}));
}

TEST_F(BlockRows, LongLinesAreCutToTheRowAndTheEndShowsOneRow) {
    buffer.SetText("G1 X100.000 Y200.000 Z-5.000 F300\nM30");
    EXPECT_EQ(Shown(rows, 10), (std::vector<std::string>{">G1 X100.00|bar", " M30"}));
    rows.m_nColumn = 15;
    EXPECT_EQ(rows.CutToRow("G1 X100.000 Y200.000", 10), "00.000 Y20");
    rows.m_nColumn = 0;
    rows.SetCurrentLine(1);
    EXPECT_EQ(Shown(rows, 10), (std::vector<std::string>{" G1 X100.00", ">M30|bar"}));
    // Beyond the program nothing is drawn.
    rows.SetCurrentLine(5);
    EXPECT_TRUE(rows.Rows(10).empty());
}

TEST_F(BlockRows, AnEmptyProgramShowsNoBar) {
    buffer.SetText("");
    for (const auto& row : rows.Rows(20)) EXPECT_FALSE(row.current);
}

}  // namespace
