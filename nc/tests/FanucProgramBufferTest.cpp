/*
 * Exercises the buffer that holds a program as one text with a table of its lines: loading,
 * editing, growing, searching and the static text helpers. Each test gets a new buffer and a
 * scratch folder, while the changed flag, the work file path, the alarm and the messages are
 * globals that the checks read or reset. Calls report 1 for success and 0 for refusal, whereas
 * searches and deletion by number give a line index or -1. Lines, columns and offsets count from
 * zero, and a refused call must leave the text as it was.
 */
#include "nc/LumoCFLBuffer_M.h"

#include "FanucTestSupport.h"
#include "common/IniStore.h"
#include "state/DataFolder.h"
#include "state/ProgramLink.h"

#include <filesystem>

namespace {

const std::string kFixture = std::string(KT_TEST_DATA_DIR) + "/mill_program.nc";
// The text expected after loading the fixture. Its seven lines have indexes 0 to 6, with N20 at 2,
// N30 at 3 and "%" at 6 without a line feed behind it; the search and deletion tests rely on these
// places.
const char* kFixtureText = "O0001\nN10G90G54G00X0Y0\nN20G01Z-5.F100\nN30X50.\n(COMMENTWITHBLANKS)\nM30\n%";

class FanucProgramBufferTest : public FanucTest {
protected:
    void SetUp() override {
        FanucTest::SetUp();
        // An array and not a pointer to a literal, because mkdtemp writes the folder's name over
        // the X characters.
        char pattern[] = "/tmp/kt-fanucbuf-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        // Cleared for each test, so a later 0 or 1 comes from that test's own calls.
        g_ProgramChanged = 0;
    }
    // The path and the data folder are globals that may still point into the folder just removed,
    // so both are reset before the base class finishes.
    void TearDown() override {
        std::filesystem::remove_all(m_dir);
        g_WorkFilePath.clear();
        SetDataDirectory("");
        FanucTest::TearDown();
    }
    std::string Write(const std::string& name, const std::string& data) {
        std::string path = m_dir + "/" + name;
        EXPECT_TRUE(kt::WriteWholeFile(path, data));
        return path;
    }
    static std::vector<std::string> Lines(const CLumoCFLBuffer_M& b) {
        std::vector<std::string> lines;
        std::string line;
        // Ends at the first index GetLine refuses, so it also collects the empty line behind a
        // final line feed.
        for (int i = 0; b.GetLine(line, i); ++i) lines.push_back(line);
        return lines;
    }

    std::string m_dir;
    CLumoCFLBuffer_M m_buffer;
};

}  // namespace

TEST_F(FanucProgramBufferTest, LoadsPrograms) {
    ASSERT_EQ(m_buffer.LoadFile(kFixture), 1);
    EXPECT_STREQ(m_buffer.GetText(), kFixtureText);
    EXPECT_EQ(m_buffer.GetLineCount(), 7);
    std::string line;
    EXPECT_EQ(m_buffer.GetLineText(6, line), 1);
    EXPECT_EQ(line, "%");
    EXPECT_EQ(m_buffer.GetLine(line, 7), 0);
    // The line held "%" from the call before, so a refused index empties it.
    EXPECT_EQ(line, "");
    const char* p = nullptr;
    // An index equal to the line count is still valid and yields the end of the text; one more, or
    // a negative one, is refused.
    ASSERT_EQ(m_buffer.GetLinePointer(7, p), 1);
    EXPECT_EQ(p, m_buffer.GetText() + m_buffer.GetLength());
    EXPECT_EQ(m_buffer.GetLinePointer(8, p), 0);
    EXPECT_EQ(m_buffer.GetLinePointer(-1, p), 0);

    // Loading drops blanks, semicolons and carriage returns and reduces several line feeds at the
    // end to one. A "%" on the last line loses the line feed after it.
    const std::pair<const char*, const char*> files[] = {
        {"", ""},
        {"G01 X1;\r\nG02 X2;\r\n", "G01X1\nG02X2\n"},  // CR LF lines
        {"G01\n\n\n", "G01\n"},
        {"%\n\n", "%\n\n"},  // texts of three characters keep their end
        {"A\nB\n%\n", "A\nB\n%"},
    };
    for (const auto& [data, text] : files) {
        ASSERT_EQ(m_buffer.LoadFile(Write("p.nc", data)), 1) << data;
        EXPECT_STREQ(m_buffer.GetText(), text) << data;
    }
    // An empty text still has one line, an empty one.
    ASSERT_EQ(m_buffer.LoadFile(Write("p.nc", "")), 1);
    EXPECT_EQ(m_buffer.GetLineCount(), 1);
    EXPECT_EQ(g_ProgramChanged, 0);  // loading is no edit

    // The current program, else the work file of the data folder.
    g_WorkFilePath = kFixture;
    ASSERT_EQ(m_buffer.LoadCurrentProgram(), 1);
    EXPECT_STREQ(m_buffer.GetText(), kFixtureText);
    g_WorkFilePath.clear();
    EXPECT_EQ(m_buffer.LoadCurrentProgram(), 0);
    // The same call returned 0 just above with no path and no data folder set; now it finds
    // temp.tmp there.
    SetDataDirectory(m_dir);
    Write("temp.tmp", "G00X1\n");
    ASSERT_EQ(m_buffer.LoadCurrentProgram(), 1);
    EXPECT_STREQ(m_buffer.GetText(), "G00X1\n");
}

// A load that fails must keep the old text, line count and capacity. A path that cannot be read as
// a file fails silently, unsuitable contents give one message, and only a file that is too large
// also raises the alarm.
TEST_F(FanucProgramBufferTest, RefusedLoadsKeepTheText) {
    ASSERT_EQ(m_buffer.LoadFile(kFixture), 1);
    std::string tooLarge = m_dir + "/large.nc";
    {
        std::string data(size_t(CLumoCFLBuffer_M::kMaxCapacity) + 10, 'X');
        ASSERT_TRUE(kt::WriteWholeFile(tooLarge, data));
    }
    struct Case {
        std::string path;
        bool message;
        int alarm;
    };
    // The binary row passes its length, 6 characters up to the line feed plus 3 bytes, because the
    // string would otherwise stop at the zero byte.
    const Case cases[] = {
        {"", false, 0},
        {m_dir + "/missing.nc", false, 0},
        {m_dir, false, 0},  // a folder
        {Write("binary.nc", std::string("G01X1\n\0\x01\x02", 9)), true, 0},
        {Write("control.nc", "G01\x05X1\n"), true, 0},
        {tooLarge, true, CLumoCFLBuffer_M::kAlarmNoSpace},
    };
    for (const Case& c : cases) {
        // Messages and alarm are reset for each row, otherwise the count of one row would run into
        // the next.
        g_OutputMessages.Clear();
        g_FanucParserState.currentAlarm = 0;
        EXPECT_EQ(m_buffer.LoadFile(c.path), 0) << c.path;
        EXPECT_STREQ(m_buffer.GetText(), kFixtureText) << c.path;
        EXPECT_EQ(m_buffer.GetLineCount(), 7);
        EXPECT_EQ(Errors().size(), c.message ? 1u : 0u) << c.path;
        EXPECT_EQ(g_FanucParserState.currentAlarm, c.alarm) << c.path;
    }
    // Even the file that was too large leaves no enlarged buffer behind.
    EXPECT_EQ(m_buffer.GetCapacity(), CLumoCFLBuffer_M::kInitialCapacity);
}

TEST_F(FanucProgramBufferTest, EditsKeepTheFinalPercentApart) {
    ASSERT_EQ(m_buffer.SetText("G00X1%"), 1);
    // Column 5 is the place of the "%" itself. The new character goes before it, and the "%" ends
    // up on a line of its own.
    ASSERT_EQ(m_buffer.InsertText(0, 5, "Y"), 1);
    EXPECT_STREQ(m_buffer.GetText(), "G00X1Y\n%");
    EXPECT_EQ(m_buffer.GetLineCount(), 2);
    EXPECT_EQ(g_ProgramChanged, 1);
    // Removing the line feed before the "%" puts it back.
    ASSERT_EQ(m_buffer.DeleteChar(0, 6), 1);
    EXPECT_STREQ(m_buffer.GetText(), "G00X1Y\n%");

    ASSERT_EQ(m_buffer.SetText("G01X1\nG02Y2"), 1);
    ASSERT_EQ(m_buffer.DeleteChar(1, 0), 1);
    EXPECT_EQ(Lines(m_buffer), (std::vector<std::string>{"G01X1", "02Y2"}));
    ASSERT_EQ(m_buffer.DeleteLine(1), 1);  // the last line: its characters only
    EXPECT_STREQ(m_buffer.GetText(), "G01X1\n");
    // The line feed that is left opens an empty second line, hence 2.
    EXPECT_EQ(m_buffer.GetLineCount(), 2);
    // A line that is not the last goes together with its line feed, which leaves nothing here.
    ASSERT_EQ(m_buffer.DeleteLine(0), 1);
    EXPECT_STREQ(m_buffer.GetText(), "");
    EXPECT_EQ(m_buffer.DeleteLine(3), 0);

    ASSERT_EQ(m_buffer.SetText("G01X1"), 1);
    ASSERT_EQ(m_buffer.InsertNewline(0, 3), 1);
    EXPECT_STREQ(m_buffer.GetText(), "G01\nX1");
    EXPECT_EQ(m_buffer.GetLineCount(), 2);
    ASSERT_EQ(m_buffer.InsertBytes(0, 0, "N1", 2), 1);
    EXPECT_STREQ(m_buffer.GetText(), "N1G01\nX1");

    // Refused edits change nothing.
    EXPECT_EQ(m_buffer.InsertText(5, 0, "X"), 0);
    EXPECT_EQ(m_buffer.InsertCharAt(99, 'X'), 0);
    // A zero byte would end the text early, so it is refused alone and also in the middle of a
    // longer insert, where the A before it is not kept either.
    EXPECT_EQ(m_buffer.InsertCharAt(0, '\0'), 0);
    EXPECT_EQ(m_buffer.InsertBytes(0, 0, "A\0B", 3), 0);
    // The text has 8 characters, so 7 is the last that can be removed, while 8 is still a valid
    // place to insert.
    EXPECT_EQ(m_buffer.RemoveCharAt(8), 0);
    EXPECT_EQ(m_buffer.RemoveCharAt(-1), 0);
    EXPECT_EQ(m_buffer.DeleteChar(0, 99), 0);
    EXPECT_EQ(m_buffer.InsertText(0, -1, "X"), 0);
    EXPECT_STREQ(m_buffer.GetText(), "N1G01\nX1");
    // Appending at the very end is allowed.
    ASSERT_EQ(m_buffer.InsertCharAt(8, '.'), 1);
    EXPECT_STREQ(m_buffer.GetText(), "N1G01\nX1.");
}

TEST_F(FanucProgramBufferTest, CapacityGrowsToItsLimit) {
    ASSERT_EQ(m_buffer.SetText(std::string(2 * 0x100000, 'X')), 1);
    // That is 2359296, room for the 2097152 characters just set.
    EXPECT_EQ(m_buffer.GetCapacity(), 0x100000 * 9 / 4);
    ASSERT_EQ(m_buffer.SetText("G01"), 1);

    // The longest text that fits: three less than the capacity limit, as the single insert below
    // is already refused.
    const std::string full(size_t(CLumoCFLBuffer_M::kMaxCapacity) - 3, 'X');
    ASSERT_EQ(m_buffer.SetText(full), 1);
    EXPECT_EQ(m_buffer.GetCapacity(), CLumoCFLBuffer_M::kMaxCapacity);
    EXPECT_EQ(m_buffer.InsertCharAt(0, 'Y'), 0);
    EXPECT_EQ(g_FanucParserState.currentAlarm, CLumoCFLBuffer_M::kAlarmNoSpace);
    EXPECT_EQ(m_buffer.GetLength(), int(full.size()));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(m_buffer.RemoveCharAt(0), 1);
    // Removing one character made room for one. "AB" needs two, and the A must not go in alone.
    EXPECT_EQ(m_buffer.InsertText(0, 0, "AB"), 0);  // all of it or nothing
    EXPECT_EQ(m_buffer.GetLength(), int(full.size()) - 1);

    ASSERT_EQ(m_buffer.SetText("G01"), 1);
    EXPECT_EQ(m_buffer.SetText(full + "XYZ"), 0);
    EXPECT_STREQ(m_buffer.GetText(), "G01");
}

TEST_F(FanucProgramBufferTest, LineTableGrows) {
    std::string text;
    for (int i = 0; i < 30000; ++i) text += "N" + std::to_string(i + 1) + "\n";
    ASSERT_EQ(m_buffer.SetText(text), 1);
    // 30000 line feeds make 30001 lines, the last one empty.
    EXPECT_EQ(m_buffer.GetLineCount(), 30001);
    EXPECT_GT(m_buffer.GetLineTableCapacity(), 30001);
    std::string line;
    // Indexes count from zero and the N numbers from one, so index 20971 holds N20972.
    ASSERT_EQ(m_buffer.GetLine(line, 20971), 1);
    EXPECT_EQ(line, "N20972");
    ASSERT_EQ(m_buffer.GetLine(line, 29999), 1);
    EXPECT_EQ(line, "N30000");
}

TEST_F(FanucProgramBufferTest, SearchAndNumberedBlocks) {
    ASSERT_EQ(m_buffer.LoadFile(kFixture), 1);
    struct Search {
        int line, column;
        const char* pattern;
        bool forward;
        int result;
    };
    const Search searches[] = {
        {3, 0, "X", false, 1},  {3, 3, "X", false, 3},  {1, 0, "N30", false, -1}, {3, 0, "N30", false, 3},
        {0, 0, "N30", true, 3}, {4, 0, "N30", true, -1}, {0, 0, "x", true, -1},    {0, 0, "", true, -1},
        {9, 0, "X", true, -1},  {2, 0, "Z-5", true, 2},
    };
    for (const Search& s : searches) {
        int result = s.forward ? m_buffer.FindForward(s.line, s.column, s.pattern)
                               : m_buffer.FindBackward(s.line, s.column, s.pattern);
        EXPECT_EQ(result, s.result) << s.pattern << " " << s.line << "," << s.column;
    }

    int index = -1;
    const char* start = nullptr;
    ASSERT_EQ(m_buffer.FindBlockByNumber(20, index, start), 1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(start, m_buffer.GetText() + 23);
    EXPECT_EQ(m_buffer.FindBlockByNumber(40, index, start), 0);
    EXPECT_EQ(m_buffer.FindBlockByNumber(-1, index, start), 0);
    // Compared as a number: 1 finds O0001.
    ASSERT_EQ(m_buffer.FindProgramByNumber(1, index, start), 1);
    EXPECT_EQ(index, 0);

    EXPECT_EQ(m_buffer.GetSequenceNumberAbove(5), 30);
    EXPECT_EQ(m_buffer.GetSequenceNumberAbove(99), 30);
    EXPECT_EQ(m_buffer.GetSequenceNumberAbove(0), 10);  // none above: 0 x 10 + 10

    EXPECT_EQ(m_buffer.DeleteBlockByNumber(0), -1);
    // Returns the index the block had. N30 then moves up into its place, which is why deleting 30
    // below gives 2 as well.
    EXPECT_EQ(m_buffer.DeleteBlockByNumber(20), 2);
    EXPECT_STREQ(m_buffer.GetText(), "O0001\nN10G90G54G00X0Y0\nN30X50.\n(COMMENTWITHBLANKS)\nM30\n%");
    EXPECT_EQ(m_buffer.GetLineCount(), 6);
    EXPECT_EQ(m_buffer.DeleteBlockByNumber(20), -1);
    EXPECT_EQ(m_buffer.DeleteBlockByNumber(30), 2);
    // A number that is not found is no error for the operator: it gives -1 and no message.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FanucProgramBufferTest, TextHelpers) {
    // An N without digits is 0, while a line without an N is -1. A number too large for an int
    // stops at 2147483647 and does not wrap.
    const std::pair<const char*, int> sequence[] = {
        {"N", 0}, {" N120X5", 120}, {"G01", -1}, {"N0010", 10}, {"", -1}, {"N99999999999", 2147483647}};
    for (const auto& [line, number] : sequence) EXPECT_EQ(CLumoCFLBuffer_M::GetSequenceNumber(line), number) << line;
    EXPECT_EQ(CLumoCFLBuffer_M::GetProgramNumber("O0123"), 123);
    // A "%" counts as program 0, apart from the -1 for a line that names no program.
    EXPECT_EQ(CLumoCFLBuffer_M::GetProgramNumber("%"), 0);
    EXPECT_EQ(CLumoCFLBuffer_M::GetProgramNumber("N10"), -1);

    std::string text = "G01X1;G02X2;";
    std::vector<int> positions;
    int count = 0;
    // Each semicolon becomes a line feed in place, so the length stays the same and the positions
    // fit the text before and after.
    CLumoCFLBuffer_M::SplitAtSemicolons(text, positions, count);
    EXPECT_EQ(text, "G01X1\nG02X2\n");
    EXPECT_EQ(positions, (std::vector<int>{5, 11}));
    EXPECT_EQ(count, 2);

    const std::pair<const char*, const char*> last[] = {{"A\nB", "B"}, {"A\n", ""}, {"AB", "AB"}, {"", ""}};
    for (const auto& [in, out] : last) {
        // Filled beforehand because a text that ends in a line feed has an empty last line, which
        // must overwrite it.
        std::string got = "stale";
        CLumoCFLBuffer_M::GetLastLine(in, got);
        EXPECT_EQ(got, out) << in;
    }

    const char* cursor = "n10 g01\nx1";
    std::string line;
    // The line is copied in capitals and the cursor moves behind the line feed. On the last line
    // it stops at the terminating zero, so a caller can loop until the cursor shows an empty text.
    EXPECT_EQ(CLumoCFLBuffer_M::ReadLine(line, cursor), 1);
    EXPECT_EQ(line, "N10 G01");
    EXPECT_STREQ(cursor, "x1");
    CLumoCFLBuffer_M::ReadLine(line, cursor);
    EXPECT_EQ(line, "X1");
    EXPECT_STREQ(cursor, "");
}
