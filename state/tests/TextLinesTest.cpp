/*
 * Checks line reading from a C stream, covering both kinds of line end, an empty line, a
 * 600-character line and a last line without an end, plus the one-character test.
 */
#include "state/TextLines.h"

#include <gtest/gtest.h>

namespace {

TEST(TextLinesTest, ReadsLinesWithoutTheirEnds) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::string longLine(600, 'a');
    std::fputs(("one\r\n\n" + longLine + "\nlast").c_str(), f);
    std::rewind(f);
    std::string line;
    std::vector<std::string> lines;
    while (ReadTextLine(f, line) == 0) lines.push_back(line);
    std::fclose(f);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "", longLine, "last"}));
    // The call that reports the end also empties the string.
    EXPECT_TRUE(line.empty());

    EXPECT_FALSE(IsNotSingleChar("X", 'X'));
    EXPECT_TRUE(IsNotSingleChar("XX", 'X'));
    EXPECT_TRUE(IsNotSingleChar("", 'X'));
    EXPECT_TRUE(IsNotSingleChar("Y", 'X'));
}

}  // namespace
