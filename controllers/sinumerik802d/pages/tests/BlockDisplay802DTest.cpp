// The 802D block display: which lines follow the running block, how long lines are cut, and the
// run-time line.
#include "controllers/sinumerik802d/pages/BlockDisplay802D.h"

#include <gtest/gtest.h>

using namespace sinumerik802d;

TEST(BlockDisplay802D, TheViewFollowsTheCurrentLine) {
    struct Case {
        int current, first, lineCount, n;
        int wantCurrent, wantFirst;
    } cases[] = {
        {7, 5, 20, 0, 0, 0},    // line 0: back to the top
        {7, 5, 20, 7, 7, 5},    // the same line: nothing
        {4, 0, 20, 5, 5, 5},    // one past the shown lines: the view jumps to it
        {2, 0, 20, 10, 10, 10},
        {3, 0, 20, 4, 4, 0},    // inside the view
        {4, 0, 20, 3, 3, 5},    // past the fourth shown line the view turns a page
        {4, 0, 6, 3, 3, 0},     // unless no page follows
    };
    for (const Case& c : cases) {
        BlockWindowLines w;
        w.current = c.current;
        w.first = c.first;
        w.SetCurrentLine(c.n, c.lineCount);
        EXPECT_EQ(w.current, c.wantCurrent) << c.current << " " << c.first << " -> " << c.n;
        EXPECT_EQ(w.first, c.wantFirst) << c.current << " " << c.first << " -> " << c.n;
    }
}

TEST(BlockDisplay802D, LongLinesAreCutToTheWindow) {
    std::string line;
    for (int i = 0; i < 60; ++i) line += char('A' + i % 26);
    EXPECT_EQ(CutBlockLine(line, 0, 40), line.substr(0, 40));
    EXPECT_EQ(CutBlockLine(line, 50, 40), line.substr(10, 40)) << "characters 10 .. 49";
    EXPECT_EQ(CutBlockLine("N10 G0", 0, 40), "N10 G0");
    EXPECT_EQ(CutBlockLine("N10 G0", 45, 40), "N10 G0");
    EXPECT_EQ(CutBlockLine(line, 0, 0), "");
}

TEST(BlockDisplay802D, TheRunTimeCountsWholeSeconds) {
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {
        {59.9, "Time: 0000 H  00 M  59 S"},
        {60.0, "Time: 0000 H  01 M  00 S"},
        {3600.0, "Time: 0001 H  00 M  00 S"},
        {3725.4, "Time: 0001 H  02 M  05 S"},
        {-3.0, "Time: 0000 H  00 M  00 S"},
    };
    for (const Case& c : cases) EXPECT_EQ(BlockRunTimeText("Time", c.seconds), std::string(78, ' ') + c.text) << c.seconds;
}
