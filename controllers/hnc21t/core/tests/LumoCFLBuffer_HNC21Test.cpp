// The HNC-21T program text buffer: edits by line and column, the closing "%" rule, loading with
// its clean-up and fallbacks, growth of the text area and the line table, searches and parsers.
#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"

#include "state/ProgramLink.h"
#include "state/tests/StateFixture.h"

#include <functional>

namespace {

using Buffer = CLumoCFLBuffer_HNC21;
using LumoCFLBufferHnc21Test = StateFixture;

// Checks CLumoCFLBuffer_HNC21 through its results: return values, text, line counts and
// capacities. A table runs one edit per fresh buffer; the other tests follow the line table
// through inserts that do not re-index, the growth of both stores, loading from files, searches
// and the static parsers. Lines and columns count from 0, except that FindText takes and gives
// lines from 1. Tests that need files run on StateFixture.
TEST(LumoCFLBufferHnc21, EditsFollowTheirLineAndColumnRules) {
    struct Case {
        const char* before;
        std::function<int(Buffer&)> edit;
        // Return values differ by method: DeleteLine and DeleteChars give 0 when they have worked,
        // DeleteLineThrough gives the line number plus one, and InsertChar gives 0 for a line that
        // does not exist but 1 for a column past the text.
        int result;
        // A closing % ends up on a line of its own after any kind of edit, even a deletion
        // elsewhere in its line. DeleteLine on the last line takes the break before it away too,
        // leaving 2 lines, while DeleteLineThrough keeps that break and so leaves 3.
        const char* after;
        int lines;
    } cases[] = {
        {"G01", [](Buffer& b) { return b.InsertChar(0, 3, '%'); }, 1, "G01\n%", 2},
        {"M30\n%", [](Buffer& b) { return b.InsertChar(1, 0, 'X'); }, 1, "M30\nX\n%", 3},
        {"a\nb", [](Buffer& b) { return b.InsertChar(2, 0, 'X'); }, 0, "a\nb", 2},
        {"ab", [](Buffer& b) { return b.InsertChar(0, 5, 'X'); }, 1, "ab", 1},  // past the text: nothing
        {"a\nb\nc\nd", [](Buffer& b) { return b.DeleteChar(3, -1); }, 1, "a\nb\ncd", 3},
        {"a\nb", [](Buffer& b) { return b.DeleteChar(0, -1); }, 0, "a\nb", 2},
        {"a\nb\nc", [](Buffer& b) { return b.DeleteLine(2); }, 0, "a\nb", 2},
        {"a\nb\nc", [](Buffer& b) { return b.DeleteLine(0); }, 0, "b\nc", 2},
        {"a\nbb\nc", [](Buffer& b) { return b.DeleteLine(1); }, 0, "a\nc", 2},
        {"a\nb\nc", [](Buffer& b) { return b.DeleteLineThrough(1); }, 2, "a\nc", 2},
        {"a\nb\nc", [](Buffer& b) { return b.DeleteLineThrough(2); }, 3, "a\nb\n", 3},
        {"abcdef", [](Buffer& b) { return b.DeleteChars(0, 2, 3); }, 0, "abf", 1},
        {"abc", [](Buffer& b) { return b.DeleteChars(0, 1, 9); }, 0, "a", 1},
        {"ab\ncd", [](Buffer& b) { return b.InsertText(1, 1, "X\nY"); }, 1, "ab\ncX\nYd", 3},
        {"M30\n", [](Buffer& b) { return b.InsertText(1, 0, "%"); }, 1, "M30\n%", 2},
        {"N10 G01%", [](Buffer& b) { return b.DeleteChar(0, 0); }, 1, "10 G01\n%", 2},
    };
    for (const Case& c : cases) {
        Buffer b;
        b.SetText(c.before);
        EXPECT_EQ(c.edit(b), c.result) << c.before;
        EXPECT_EQ(b.Text(), c.after) << c.before;
        EXPECT_EQ(b.GetLineCount(), c.lines) << c.before;
    }
}

TEST(LumoCFLBufferHnc21, NewLinesCountWithoutReindexingUntilTheNextEdit) {
    Buffer b;
    // A buffer that was never filled has no lines, whereas Clear below leaves 1: an emptied text
    // counts as one empty line.
    EXPECT_EQ(b.GetLineCount(), 0);
    EXPECT_EQ(b.IndexLines(), 1);
    b.SetText("ab\ncd");
    ASSERT_EQ(b.InsertNewLine(1, 1), 1);
    EXPECT_EQ(b.Text(), "ab\nc\nd");
    EXPECT_EQ(b.GetLineCount(), 3);
    std::string line;
    // GetLine already delivers the new line, while CopyLine, which goes by the table, cannot. The
    // two readers may differ until the next re-index.
    EXPECT_EQ(b.GetLine(line, 2), 1);
    EXPECT_EQ(line, "d");
    // The table is as the last re-index left it: it has no entry for the new line yet.
    EXPECT_EQ(b.CopyLine(1, line), 1);
    EXPECT_EQ(line, "c");
    EXPECT_EQ(b.CopyLine(2, line), 0);
    b.InsertChar(2, 1, 'e');
    EXPECT_EQ(b.CopyLine(2, line), 1);
    EXPECT_EQ(line, "de");
    EXPECT_EQ(b.Clear(), 1);
    EXPECT_EQ(b.GetTextLength(), 0);
    EXPECT_EQ(b.GetLineCount(), 1);
    // A line break that pushes a closing "%" onto a line of its own counts both lines.
    b.SetText("/%");
    ASSERT_EQ(b.InsertNewLine(0, 0), 1);
    EXPECT_EQ(b.Text(), "\n/\n%");
    EXPECT_EQ(b.GetLineCount(), 3);
}

TEST(LumoCFLBufferHnc21, TextAreaAndLineTableGrowWhenFull) {
    Buffer b;
    const std::string big(1048577, 'G');
    b.Clear();
    ASSERT_EQ(b.InsertText(0, 0, big), 1);
    // 1572864 is one and a half times 1048576, and the inserted text is one character longer than
    // 1048576.
    EXPECT_EQ(b.TextCapacity(), 1572864);
    EXPECT_EQ(b.Text(), big);

    Buffer lines;
    lines.SetText(std::string(20969, '\n'));  // 20970 lines
    // n line feeds make n + 1 lines. With 20970 lines the table stays at 20971 entries; one line
    // more fills it and it doubles to 41942.
    EXPECT_EQ(lines.LineTableCapacity(), 20971);
    lines.SetText(std::string(20970, '\n'));
    EXPECT_EQ(lines.GetLineCount(), 20971);
    EXPECT_EQ(lines.LineTableCapacity(), 41942);
    std::string line;
    EXPECT_EQ(lines.CopyLine(20970, line), 1);
}

TEST_F(LumoCFLBufferHnc21Test, LoadingDropsSemicolonsAndTrailingBlankLines) {
    // Carriage returns go as well. Of the breaks at the end, one stays after M30 and none after a
    // closing %, while a text of nothing but breaks loses just one, four becoming three.
    const struct {
        const char* file;
        const char* text;
    } cases[] = {
        {"%1234\r\nG01 X1;\r\nM30;;\r\n", "%1234\nG01 X1\nM30\n"},
        {"O1\nM30\n%\n\n\n", "O1\nM30\n%"},
        {"O1\nM30\n\n\n\n", "O1\nM30\n"},
        {"\n\n\n\n", "\n\n\n"},
    };
    for (const auto& c : cases) {
        Write(InBin("p.cnc"), c.file);
        Buffer b;
        ASSERT_EQ(b.LoadProgram(InBin("p.cnc")), 1);
        EXPECT_EQ(b.Text(), c.text) << c.file;
        EXPECT_EQ(b.LastIndex(), int(std::string(c.text).size()) - 1);
    }
}

TEST_F(LumoCFLBufferHnc21Test, LoadFallsBackAndRefusesWhatItCannotTake) {
    Write(InBin("temp.tmp"), "O7\nM30");
    Write(InBin("current.cnc"), "O8\nM30");
    Buffer b;
    g_WorkFilePath.clear();
    // An empty name stands for the program at g_WorkFilePath, or for temp.tmp when that path is
    // empty too.
    ASSERT_EQ(b.LoadProgram(""), 1);
    EXPECT_EQ(b.Text(), "O7\nM30");
    g_WorkFilePath = InBin("current.cnc");
    ASSERT_EQ(b.LoadProgram(""), 1);
    EXPECT_EQ(b.Text(), "O8\nM30");
    g_WorkFilePath.clear();

    EXPECT_EQ(b.LoadProgram(InBin("missing.cnc")), 0);
    // LoadFile has no such fallback: here an empty name simply fails.
    EXPECT_EQ(b.LoadFile(""), 0);
    // One byte over the limit. A refusal has to come before the buffer is touched, as the check of
    // the old text below shows.
    Write(InBin("huge.cnc"), std::string(Buffer::kMaxFileSize + 1, 'G'));
    EXPECT_EQ(b.LoadFile(InBin("huge.cnc")), 0);
    EXPECT_EQ(b.Text(), "O8\nM30");  // what was loaded stays

    // A file larger than the first text area grows it.
    Write(InBin("large.cnc"), std::string(2000000, 'G'));
    ASSERT_EQ(b.LoadFile(InBin("large.cnc")), 1);
    EXPECT_EQ(b.GetTextLength(), 2000000);
    EXPECT_GT(b.TextCapacity(), 2000000);
}

TEST(LumoCFLBufferHnc21, SearchesAndCopies) {
    Buffer b;
    b.SetText("O1\nG01 X10\nG01 Z5\nM30");
    int line = 1, column = 1;
    ASSERT_EQ(b.FindText("G01", line, column), 1);
    EXPECT_EQ(line, 2); EXPECT_EQ(column, 0);
    line = 3, column = 0;
    EXPECT_EQ(b.FindText("G01", line, column), 0);
    EXPECT_EQ(b.FindForward(0, 0, "Z5"), 2);
    EXPECT_EQ(b.FindForward(2, 4, "G01"), -1);
    EXPECT_EQ(b.FindBackward(3, 0, "G01"), 2);
    EXPECT_EQ(b.FindBackward(1, 0, "Z"), -1);
    EXPECT_EQ(b.FindForward(9, 0, "G"), 0);

    std::string out;
    EXPECT_EQ(b.CopyText(1, 1, 4, 7, out), 1);
    EXPECT_EQ(out, "X10");
    EXPECT_EQ(b.CopyText(1, 3, 4, 2, out), 1);
    EXPECT_EQ(out, "X10\nG01 Z5\nM3");
    EXPECT_EQ(b.CopyText(4, 5, 0, 1, out), 0);
    Buffer single;
    single.SetText("no line feed");
    EXPECT_EQ(single.CopyText(0, 0, 0, 2, out), 0);

    int position = -1;
    EXPECT_EQ(b.GetLineStart(2, position), 1);
    // Three characters for O1 and its break plus eight for G01 X10 and its break.
    EXPECT_EQ(position, 11);
    EXPECT_EQ(b.GetLineStart(4, position), 1);
    // One past the last line is still accepted and gives the end of the text; 5 is refused.
    EXPECT_EQ(position, b.GetTextLength());
    EXPECT_EQ(b.GetLineStart(5, position), 0);
}

TEST(LumoCFLBufferHnc21, ParsersAndLineReaders) {
    EXPECT_EQ(Buffer::ParseProgramNumber(" O1234 "), 1234);
    // A bare % is program number 0, while -1 means that the line holds no program number.
    EXPECT_EQ(Buffer::ParseProgramNumber("%"), 0);
    EXPECT_EQ(Buffer::ParseProgramNumber("N10"), -1);
    EXPECT_EQ(Buffer::ParseSequenceNumber("  N25 G01"), 25);
    EXPECT_EQ(Buffer::ParseSequenceNumber("G01"), -1);

    Buffer b;
    b.SetText("  \n %0001\nn0 G00\nN20 G01\nX5\n  M30 \n%\n  ");
    std::string out;
    EXPECT_EQ(b.GetFirstNonBlankLine(out), 1);
    EXPECT_EQ(out, "%0001");
    EXPECT_EQ(b.GetLastNonBlankLine(out), 1);
    // The closing % is not a last line of its own: it is joined to the line before, with the
    // blanks gone.
    EXPECT_EQ(out, "M30%");
    EXPECT_EQ(b.NextSequenceNumber(4), 20);
    EXPECT_EQ(b.NextSequenceNumber(2), 30);  // n0 counts as no number
    int position = 0, line = 0;
    ASSERT_EQ(b.FindProgramStart(1, position, line), 1);
    EXPECT_EQ(line, 1); EXPECT_EQ(position, 3);
    EXPECT_EQ(b.FindProgramStart(2, position, line), 0);

    size_t cursor = 0;
    const std::string mdi = "g01 x1\nm30";
    Buffer::ReadLine(out, mdi, cursor);
    // The cursor carries over between calls: 7 is just past the six characters and their break. At
    // the end it stays at the text's size, and a further call gives an empty line.
    EXPECT_EQ(out, "G01 X1"); EXPECT_EQ(cursor, 7u);
    Buffer::ReadLine(out, mdi, cursor);
    EXPECT_EQ(out, "M30"); EXPECT_EQ(cursor, mdi.size());
    Buffer::ReadLine(out, mdi, cursor);
    EXPECT_EQ(out, "");

    std::string text = "G01;X1;;";
    std::vector<int> positions;
    int count = 0;
    SplitAtSemicolons(text, positions, count);
    // Each semicolon is replaced in place by a break, so the positions 3, 6 and 7 hold in the text
    // before and after.
    EXPECT_EQ(text, "G01\nX1\n\n"); EXPECT_EQ(count, 3); EXPECT_EQ(positions, (std::vector<int>{3, 6, 7}));
    GetTextAfterLastLineBreak("a\nbc", out);
    EXPECT_EQ(out, "bc");
    GetTextAfterLastLineBreak("a\n", out);
    EXPECT_EQ(out, "");
    GetTextAfterLastLineBreak("abc", out);
    EXPECT_EQ(out, "abc");
}

}  // namespace
