// The program text buffer: line access, editing, capacity, loading and pages.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniStore.h"
#include "nc/LumoCFLBuffer.h"
#include "state/ProgramLink.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

class ProgramBufferTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-nc-buffer-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        SetAppDirectory(m_root);
        g_WorkFilePath.clear();
        g_bProgramModified = 0;
        m_buffer = std::make_unique<CLumoCFLBuffer>();
    }
    void TearDown() override {
        g_WorkFilePath.clear();
        SetAppDirectory("");
        std::filesystem::remove_all(m_root);
    }
    std::string Write(const std::string& name, const std::string& data) {
        std::string path = m_root + "/" + name;
        EXPECT_TRUE(kt::WriteWholeFile(path, data));
        return path;
    }
    CLumoCFLBuffer& B() { return *m_buffer; }

    std::string m_root;
    std::unique_ptr<CLumoCFLBuffer> m_buffer;
};

constexpr int kMax = CLumoCFLBuffer::kCapacity - 1;

TEST_F(ProgramBufferTest, TextsOfEveryShapeLoadAndReadBackByLine) {
    struct Case {
        const char* name;
        std::string file;
        std::string text;  // as held after loading
        int lines;
        int lastLine;  // index of the last line that GetLine gives
        std::string last;
    };
    const std::string dbcs = "N10 G1 \xB5\xB6\xBE\xDF X5\n";  // "刀具" in CP936
    const Case cases[] = {
        {"empty", "", "", 1, 0, ""},
        {"LF lines", "N10 G0 X0\nN20 G1 X5\n", "N10 G0 X0\nN20 G1 X5\n", 3, 2, ""},
        {"CR LF lines", "N10 G0 X0\r\nN20 G1 X5\r\n", "N10 G0 X0\nN20 G1 X5\n", 3, 2, ""},
        {"last line without an end", "A\nB", "A\nB", 2, 1, "B"},
        {"lone CR stays", "A\rB\n", "A\rB\n", 2, 1, ""},
        {"line of 300 characters", std::string(300, 'X') + "\n", std::string(300, 'X') + "\n", 2, 0,
         std::string(300, 'X')},
        {"double-byte text", dbcs, dbcs, 2, 0, dbcs.substr(0, dbcs.size() - 1)},
        {"exactly full", std::string(kMax, 'A'), std::string(kMax, 'A'), 1, 0, std::string(kMax, 'A')},
        {"full after CR LF", std::string(kMax - 1, 'A') + "\r\n", std::string(kMax - 1, 'A') + "\n", 2, 0,
         std::string(kMax - 1, 'A')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(B().LoadFile(Write("p.mpf", c.file)), 1);
        EXPECT_EQ(B().GetText(), c.text);
        EXPECT_EQ(B().m_nLineCount, c.lines);
        EXPECT_EQ(B().m_nLastIndex, int(c.text.size()) - 1);
        std::string line;
        EXPECT_EQ(B().GetLine(line, c.lastLine), 1);
        EXPECT_EQ(line, c.last);
        EXPECT_EQ(B().GetLine(line, c.lines), 0);
        EXPECT_EQ(line, "");
        EXPECT_EQ(B().GetLine(line, -1), 0);
    }
}

TEST_F(ProgramBufferTest, TextsThatDoNotFitAreRefusedAndTheBufferStaysAsItWas) {
    ASSERT_EQ(B().SetText("N10 G0 X0\nN20 M2"), 1);
    const std::string over(kMax + 1, 'A');

    EXPECT_EQ(B().LoadFile(Write("big.mpf", over)), 0);
    EXPECT_FALSE(B().GetErrorText().empty());
    EXPECT_EQ(B().SetText(over), 0);
    EXPECT_EQ(B().LoadProgram(1, over), 0);
    // A file far too large is refused without being read.
    EXPECT_EQ(B().LoadFile(Write("huge.mpf", std::string(3 * CLumoCFLBuffer::kCapacity, 'A'))), 0);
    EXPECT_EQ(B().LoadFile(m_root + "/missing.mpf"), 0);
    EXPECT_EQ(B().LoadFile(""), 0);

    EXPECT_EQ(B().GetText(), "N10 G0 X0\nN20 M2");
    EXPECT_EQ(B().m_nLastIndex, 15);
    EXPECT_EQ(B().m_nLineCount, 2);

    // An empty text (a new program) fits and empties the buffer.
    EXPECT_EQ(B().SetText({}), 1);
    EXPECT_EQ(B().GetText(), "");
    EXPECT_EQ(B().m_nLastIndex, -1);
}

TEST_F(ProgramBufferTest, InsertionsStopOneByteBeforeTheCapacity) {
    ASSERT_EQ(B().SetText(std::string(kMax - 1, 'A')), 1);
    g_bProgramModified = 0;
    EXPECT_EQ(B().InsertCharAt(B().GetLength() + 1, 'B'), 0);
    EXPECT_EQ(B().InsertCharAt(-1, 'B'), 0);
    EXPECT_EQ(B().InsertCharAt(0, '\0'), 0);
    EXPECT_EQ(g_bProgramModified, 0);
    EXPECT_EQ(B().InsertCharAt(B().GetLength(), 'B'), 1);  // appends: now exactly full
    EXPECT_EQ(g_bProgramModified, 1);
    EXPECT_EQ(B().GetLength(), kMax);
    EXPECT_EQ(B().Text()[kMax - 1], 'B');
    EXPECT_EQ(B().InsertCharAt(0, 'C'), 0);
    EXPECT_EQ(B().InsertText(0, 0, "C"), 0);
    EXPECT_EQ(B().InsertNewline(0, 0), 0);
    EXPECT_EQ(B().GetLength(), kMax);

    // A paste that does not fit is refused whole.
    ASSERT_EQ(B().SetText(std::string(kMax - 2, 'A')), 1);
    EXPECT_EQ(B().InsertText(0, 0, "XYZ"), 0);
    EXPECT_EQ(B().GetLength(), kMax - 2);
    EXPECT_EQ(B().Text()[0], 'A');
}

TEST_F(ProgramBufferTest, LineAndColumnEditing) {
    // Empty buffer.
    EXPECT_EQ(B().CountLines(), 1);
    const char* start = nullptr;
    EXPECT_EQ(B().GetLineStart(0, start), 0);
    EXPECT_EQ(B().InsertText(1, 0, "X"), 0);
    EXPECT_EQ(B().GetLength(), 0);

    ASSERT_EQ(B().SetText("A\nB"), 1);
    ASSERT_EQ(B().GetLineStart(2, start), 1);
    EXPECT_EQ(*start, '\0');
    ASSERT_EQ(B().GetLineStart(1, start), 1);
    EXPECT_EQ(*start, 'B');
    EXPECT_EQ(B().GetLineStart(3, start), 0);

    B().DeleteLine(1);
    EXPECT_EQ(B().GetText(), "A\n");
    EXPECT_EQ(B().m_nLineCount, 2);
    ASSERT_EQ(B().SetText("A\nB"), 1);
    B().DeleteLine(0);
    EXPECT_EQ(B().GetText(), "B");
    B().DeleteLine(5);
    EXPECT_EQ(B().GetText(), "B");

    ASSERT_EQ(B().SetText("G1 X10\nM2"), 1);
    int count = B().m_nLineCount;
    EXPECT_EQ(B().InsertCharInLine(0, 2, '\n'), 1);  // does not recount
    EXPECT_EQ(B().m_nLineCount, count);
    EXPECT_EQ(B().InsertNewline(1, 0), 1);
    EXPECT_EQ(B().m_nLineCount, count + 1);
    EXPECT_EQ(B().GetText(), "G1\n\n X10\nM2");
    EXPECT_EQ(B().InsertText(3, 2, " M30"), 1);
    EXPECT_EQ(B().GetText(), "G1\n\n X10\nM2 M30");
    EXPECT_EQ(B().m_nLineCount, 4);
    EXPECT_EQ(B().DeleteChar(2, 0), 1);
    EXPECT_EQ(B().DeleteChar(9, 0), 0);
    EXPECT_EQ(B().GetText(), "G1\n\nX10\nM2 M30");
    B().DeleteChars(3, 1, 1000);  // more than the rest: up to the end
    EXPECT_EQ(B().GetText(), "G1\n\nX10\nM");
    EXPECT_EQ(B().DeleteCharAt(B().GetLength()), 0);
}

TEST_F(ProgramBufferTest, RangesAndSearches) {
    ASSERT_EQ(B().SetText("N10 G0\nN20 G1 X5\nN30 G1 X10 Y5\nN40 M2"), 1);
    std::string out;
    EXPECT_EQ(B().GetTextRange(2, 2, 1, 4, out), 1);
    EXPECT_EQ(out, "30 ");
    EXPECT_EQ(B().GetTextRange(0, 2, 4, 3, out), 1);
    EXPECT_EQ(out, "G0\nN20 G1 X5\nN30");
    EXPECT_EQ(B().GetTextRange(2, 1, 0, 0, out), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(B().GetTextRange(0, 9, 0, 0, out), 0);
    EXPECT_EQ(B().GetTextRange(9, 9, 0, 0, out), 0);

    int line = 1, column = 4;
    EXPECT_EQ(B().FindText("G1", line, column), 1);  // exactly at the start position
    EXPECT_EQ(line, 1);
    EXPECT_EQ(column, 4);
    line = 1, column = 5;
    EXPECT_EQ(B().FindText("G1", line, column), 1);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(column, 4);
    line = 3, column = 0;
    EXPECT_EQ(B().FindText("G1", line, column), 0);
    EXPECT_EQ(line, 3);

    EXPECT_EQ(B().FindForward(0, 0, "X10"), 2);
    EXPECT_EQ(B().FindForward(3, 0, "X10"), -1);
    EXPECT_EQ(B().FindForward(7, 0, "X10"), 0);
    EXPECT_EQ(B().FindBackward(2, 4, "G1"), 2);  // one that starts exactly there
    EXPECT_EQ(B().FindBackward(2, 3, "G1"), 1);
    EXPECT_EQ(B().FindBackward(0, 3, "G1"), -1);

    ASSERT_EQ(B().SetText("only one line"), 1);
    EXPECT_EQ(B().GetTextRange(0, 0, 0, 4, out), 0);
}

TEST_F(ProgramBufferTest, ReadingLinesUpperCasesAndKeepsDoubleByteCharacters) {
    // 0x81 0x61 is one double-byte character whose trail byte is an ASCII 'a'.
    std::string text = "n10 g1 x5 \x81\x61\nm2";
    const char* cursor = text.c_str();
    std::string line;
    ASSERT_EQ(CLumoCFLBuffer::ReadNextLine(line, cursor), 1);
    EXPECT_EQ(line, "N10 G1 X5 \x81\x61");
    CLumoCFLBuffer::ReadNextLine(line, cursor);
    EXPECT_EQ(line, "M2");
    EXPECT_EQ(*cursor, '\0');
}

TEST_F(ProgramBufferTest, LoadProgramReloadsAndReplacesPages) {
    // Page 0 without a current program reads the work file; an empty one empties the buffer.
    ASSERT_EQ(B().SetText("old"), 1);
    Write("temp.tmp", "");
    EXPECT_EQ(B().LoadProgram(0, "ignored"), 1);
    EXPECT_EQ(B().GetText(), "");
    EXPECT_EQ(B().m_nLastIndex, -1);
    EXPECT_EQ(B().m_nLineCount, 1);
    g_WorkFilePath = Write("MAIN.MPF", "N10 G0 X0\n");
    EXPECT_EQ(B().LoadProgram(0, ""), 1);
    EXPECT_EQ(B().GetText(), "N10 G0 X0\n");

    std::string sixteen;
    for (int i = 0; i < 16; ++i) sixteen += "L" + std::to_string(i) + "\n";
    ASSERT_EQ(B().SetText(sixteen + "T"), 1);
    EXPECT_EQ(B().LoadProgram(2, "P\nQ\n"), 1);  // a whole page: the rest follows the new text
    std::string expected;
    for (int i = 0; i < 8; ++i) expected += "L" + std::to_string(i) + "\n";
    EXPECT_EQ(B().GetText(), expected + "P\nQ\nT");
    EXPECT_EQ(B().m_nLastIndex, B().GetLength() - 1);
    EXPECT_EQ(B().LoadProgram(2, "R\n"), 1);  // the last, partial page: the text ends there
    EXPECT_EQ(B().GetText(), expected + "R\n");
    EXPECT_EQ(B().m_nLastIndex, B().GetLength() - 1);
    EXPECT_EQ(B().LoadProgram(5, "S\n"), 0);  // its first line does not exist
    EXPECT_EQ(B().LoadProgram(-1, "S\n"), 0);
    EXPECT_EQ(B().GetText(), expected + "R\n");
}

TEST_F(ProgramBufferTest, BlockNumbersAndLabels) {
    const struct {
        const char* block;
        int number;
    } numbers[] = {{" N0120 G01", 120}, {"n0120 G01", -1}, {"N", 0}, {"", -1}, {"G1 N10", -1},
                   {"N99999999999", INT_MAX}};
    for (const auto& c : numbers) EXPECT_EQ(ParseBlockNumber(c.block), c.number) << c.block;

    std::string typed = "G0X1;G1Y2;";
    std::vector<int> positions;
    int count = 0;
    SplitBlocksAtSemicolons(typed, positions, count);
    EXPECT_EQ(typed, "G0X1\nG1Y2\n");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(positions, (std::vector<int>{4, 9}));
    std::string last;
    GetLastLine("A\nB", last);
    EXPECT_EQ(last, "B");
    GetLastLine("A\n", last);
    EXPECT_EQ(last, "");
    GetLastLine("AB", last);
    EXPECT_EQ(last, "AB");

    ASSERT_EQ(B().SetText("N10 G0\nG1 X5\nN30 G1\nN40 M2"), 1);
    const char* start = nullptr;
    int line = 0;
    EXPECT_EQ(B().FindLineByBlockNumber(30, start, line), 1);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(std::string(start, 3), "N30");
    EXPECT_EQ(B().FindLineByBlockNumber(50, start, line), 0);
    EXPECT_EQ(B().GetBlockNumberAtOrBefore(1), 10);
    EXPECT_EQ(B().GetBlockNumberAtOrBefore(99), 40);
    EXPECT_EQ(B().DeleteLineByBlockNumber(30), 2);
    EXPECT_EQ(B().GetText(), "N10 G0\nG1 X5\nN40 M2");
    EXPECT_EQ(B().DeleteLineByBlockNumber(30), -1);
    EXPECT_EQ(B().DeleteLineByBlockNumber(0), -1);
    ASSERT_EQ(B().SetText("G0\nG1 X5"), 1);
    EXPECT_EQ(B().GetBlockNumberAtOrBefore(1), 20);

    const std::vector<std::string> labels = {"", "LOOP1", "", "END1", ""};
    EXPECT_EQ(FindLabelIndex(labels, "END1", 0, INT_MAX), 3);
    EXPECT_EQ(FindLabelIndex(labels, "END1", 0, 2), -2);
    EXPECT_EQ(FindLabelIndex(labels, "NONE", 0, INT_MAX), -1);
}

TEST_F(ProgramBufferTest, UnconditionalJumpsMoveToTheLabelLine) {
    ASSERT_EQ(B().SetText("LOOP: G1 X0\nGOTOF END1\nG1 X5\nEND1: M2"), 1);
    const std::vector<std::string> labels = {"LOOP", "", "", "END1"};
    std::vector<int> log;
    int current = 1;
    const char* start = nullptr;
    std::string message;
    std::string block = "goto f end1";
    EXPECT_EQ(B().ResolveGoto(block, labels, log, current, start, message), 1);
    EXPECT_EQ(current, 3);
    EXPECT_EQ(log, std::vector<int>{1});
    EXPECT_EQ(std::string(start, 4), "END1");

    block = "GOTOB LOOP";
    EXPECT_EQ(B().ResolveGoto(block, labels, log, current, start, message), 1);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
    current = 3;
    block = "GOTOB END1";  // the backward search ends before the current line
    EXPECT_EQ(B().ResolveGoto(block, labels, log, current, start, message), -1);
    EXPECT_EQ(current, 3);
    block = "N10 GOTOF E";  // a single character after the keyword
    current = 0;
    EXPECT_EQ(B().ResolveGoto(block, labels, log, current, start, message), -1);
    block = "G1 X10 Y20";
    EXPECT_EQ(B().ResolveGoto(block, labels, log, current, start, message), 0);
}

}  // namespace
