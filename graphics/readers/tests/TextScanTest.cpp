/*
 * Checks the two layers the text readers can build on: ReadLine, which cuts a stream into lines of
 * limited length, and CScanText, which takes fields off one line from left to right.
 */
#include "graphics/readers/TextScan.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The status is 0 for a line, -1 at the end and 1 for a line over the limit. "four\r" passes a
// limit of 4, so the carriage return isn't counted.
TEST(TextScan, ReadLineEndsAndLimits) {
    std::istringstream in("one\r\nfour\r\ntwo\n\nlast");
    std::string line;
    const struct {
        int status;
        const char* line;
    } expected[] = {{0, "one"}, {0, "four"}, {0, "two"}, {0, ""}, {0, "last"}, {-1, ""}};
    for (const auto& e : expected) {
        EXPECT_EQ(ReadLine(in, line, 4), e.status);
        if (e.status == 0) {
            EXPECT_EQ(line, e.line);
        }
    }
    // An over-long line stops the reading there.
    std::istringstream longer("abcdef\nnext");
    EXPECT_EQ(ReadLine(longer, line, 4), 1);
    EXPECT_EQ(line.substr(0, 5), "abcde");
}

TEST(TextScan, FieldsStopAtTheFirstMismatch) {
    double x = -1, y = -1, z = -1;
    CScanText scan(" 1.5,2 x");
    // The chain stops at "x", which is no number: z keeps -1, and this mismatch is not damage.
    EXPECT_FALSE(scan.Double(x) && scan.Literal(',') && scan.Double(y) && scan.Blank() && scan.Double(z));
    EXPECT_DOUBLE_EQ(x, 1.5);
    EXPECT_DOUBLE_EQ(y, 2);
    EXPECT_DOUBLE_EQ(z, -1);
    EXPECT_FALSE(scan.Damaged());

    // A blank before the comma is no comma.
    CScanText spaced("1 ,2");
    EXPECT_FALSE(spaced.Double(x) && spaced.Literal(','));

    std::string word = "keep";
    CScanText longWord("abcdef");
    EXPECT_FALSE(longWord.Word(word, 5));
    EXPECT_TRUE(longWord.Damaged());
    EXPECT_EQ(word, "keep");

    int n = 0;
    CScanText big("99999999999");
    EXPECT_TRUE(big.Int(n));
    // An int that is too large is clamped, not refused.
    EXPECT_EQ(n, 2147483647);
}

}  // namespace
