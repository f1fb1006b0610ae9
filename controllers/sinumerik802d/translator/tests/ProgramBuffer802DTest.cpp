// The 802D program text buffer: line index, edits, page replacement, cursor reads, file loads
// and the growth bound.
#include "controllers/sinumerik802d/translator/LumoCFLBuffer_802DM.h"

#include "nc/LumoCFLBuffer.h"
#include "state/ProgramLink.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// The tests drive one CLumoCFLBuffer_802DM through its public calls and compare the answer (1 for
// done, 0 for refused), the whole text and the line index. Lines writes each line's own index into
// it, so a line that moved can be told by its name. The fixture gives every test a fresh buffer
// and a folder on disk, and puts the global program path back afterwards. Within a test the steps
// build on each other, so the expected offsets hold just for the order shown.
std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "N" + std::to_string(i) + "\n";
    return text;
}

// GoogleTest builds a new fixture object per test, so the buffer starts unused. The folder and
// g_WorkFilePath outlive that object and have to be handled in SetUp and TearDown.
class ProgramBuffer802D : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        m_folder = std::filesystem::temp_directory_path() / ("buf802d-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        // g_WorkFilePath is a global that LoadsFromFiles overwrites. Without the copy, later tests
        // would see a path into a deleted folder.
        m_savedPath = g_WorkFilePath;
    }
    void TearDown() override {
        g_WorkFilePath = m_savedPath;
        std::filesystem::remove_all(m_folder);
    }
    std::string WriteFile(const std::string& name, const std::string& bytes) {
        const std::string path = (m_folder / name).string();
        // The unnamed stream is closed at the end of this statement, so the bytes are on file
        // before the path is returned. Binary mode keeps "\r\n" and zero bytes as given.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string Text() const { return buffer->GetText(); }

    std::unique_ptr<CLumoCFLBuffer_802DM> buffer = std::make_unique<CLumoCFLBuffer_802DM>();
    std::filesystem::path m_folder;
    std::string m_savedPath;
};

TEST_F(ProgramBuffer802D, LineIndexAndLineStarts) {
    EXPECT_EQ(buffer->GetLineCount(), 0) << "not counted before the first count";
    std::string line;
    EXPECT_EQ(buffer->GetLine(0, line), 0);

    ASSERT_EQ(buffer->SetText(""), 1);
    EXPECT_EQ(buffer->GetLineCount(), 1);
    int offset = -1;
    for (int n : {0, 1}) EXPECT_EQ(buffer->GetLineStart(n, offset), 0) << "empty text, line " << n;

    ASSERT_EQ(buffer->SetText("G1 X1\nG2\n"), 1);
    EXPECT_EQ(buffer->GetLineCount(), 3) << "a trailing line feed gives an empty last line";
    // A non-empty start value shows that the call really writes the empty line into the string.
    line = "x";
    EXPECT_EQ(buffer->GetLineText(line, 2), 1);
    EXPECT_EQ(line, "");
    EXPECT_EQ(buffer->GetLine(1, line), 1);
    EXPECT_EQ(line, "G2");
    EXPECT_EQ(buffer->GetLineStart(1, offset), 1);
    EXPECT_EQ(offset, 6);
    EXPECT_EQ(buffer->GetLineStart(3, offset), 1) << "line = count gives the end";
    EXPECT_EQ(offset, buffer->GetLength());
    EXPECT_EQ(buffer->GetLineStart(4, offset), 0);
    EXPECT_EQ(buffer->GetLineStart(-1, offset), 0);
    // Index 3, the line count, is accepted by GetLineStart as the end position but has no text to
    // read.
    EXPECT_EQ(buffer->GetLineText(line, 3), 0);
}

TEST_F(ProgramBuffer802D, CharacterEdits) {
    ASSERT_EQ(buffer->SetText("AB\nCD"), 1);
    g_bProgramModified = 0;
    EXPECT_EQ(buffer->InsertChar(5, 'E'), 1) << "at the length: appends";
    EXPECT_EQ(g_bProgramModified, 1);
    EXPECT_EQ(buffer->InsertChar(7, 'F'), 0) << "past the length";
    EXPECT_EQ(buffer->InsertChar(0, '\0'), 0);
    EXPECT_EQ(Text(), "AB\nCDE");

    EXPECT_EQ(buffer->InsertNewline(1, 1), 1);
    EXPECT_EQ(buffer->GetLineCount(), 3) << "counted, not re-indexed";
    std::string line;
    ASSERT_EQ(buffer->GetLineText(line, 1), 1);
    EXPECT_EQ(line, "C") << "the old line start still stands";
    EXPECT_EQ(buffer->GetLineText(line, 2), 0) << "no index entry yet";

    EXPECT_EQ(buffer->DeleteChars(0, 0, 3), 0) << "answers 0 even when every deletion took";
    EXPECT_EQ(Text(), "C\nDE");
    ASSERT_EQ(buffer->GetLineText(line, 1), 1) << "re-indexed all the same";
    EXPECT_EQ(line, "DE");

    EXPECT_EQ(buffer->DeleteCharAt(1, 5), 0);
    // Column 1 of "C" is its line feed. Deleting it joins the two lines and the count falls to 1.
    EXPECT_EQ(buffer->DeleteCharAt(0, 1), 1);
    EXPECT_EQ(Text(), "CDE");
    EXPECT_EQ(buffer->GetLineCount(), 1);
    EXPECT_EQ(buffer->InsertString(0, 3, "\nG0"), 1);
    EXPECT_EQ(buffer->GetLineCount(), 2);
    EXPECT_EQ(buffer->InsertString(5, 0, "X"), 0) << "no such line";
    // A zero byte inside the data refuses the whole insertion, as InsertChar refuses a single one.
    const char bytes[] = {'A', '\0', 'B'};
    EXPECT_EQ(buffer->InsertBytes(0, 0, bytes, 3), 0);
    EXPECT_EQ(Text(), "CDE\nG0") << "a refused insertion leaves the text";
}

TEST_F(ProgramBuffer802D, PageReplacement) {
    ASSERT_EQ(buffer->SetText(Lines(20)), 1);  // 21 lines, the last empty
    ASSERT_EQ(buffer->LoadProgram(2, "A\nB\nC\n"), 1);
    std::string line;
    ASSERT_EQ(buffer->GetLineText(line, 8), 1);
    EXPECT_EQ(line, "A");
    ASSERT_EQ(buffer->GetLineText(line, 11), 1);
    EXPECT_EQ(line, "N16");
    EXPECT_EQ(buffer->GetLineCount(), 16) << "15 program lines and the empty last one";

    ASSERT_EQ(buffer->SetText(Lines(10)), 1);
    ASSERT_EQ(buffer->LoadProgram(2, "Z\n"), 1) << "a short page: everything from its start";
    EXPECT_EQ(Text(), Lines(8) + "Z\n");

    ASSERT_EQ(buffer->SetText(Lines(10)), 1);
    EXPECT_EQ(buffer->LoadProgram(3, "Z\n"), 0) << "page 3 starts past the text";
    EXPECT_EQ(buffer->LoadProgram(-1, "Z\n"), 0);
    EXPECT_EQ(Text(), Lines(10));
}

TEST_F(ProgramBuffer802D, CursorOperations) {
    ASSERT_EQ(buffer->SetText("  g1 x10 ;c  \nG2\n   \n"), 1);
    int cursor = 0;
    std::string line;
    // The line comes back trimmed and in capitals, its comment included. The line feed stands at
    // offset 13, hence cursor 14.
    EXPECT_EQ(buffer->ReadLineAtCursor(line, cursor), 1);
    EXPECT_EQ(line, "G1 X10 ;C");
    EXPECT_EQ(cursor, 14) << "past the line feed";
    EXPECT_EQ(buffer->ReadLineAtCursor(line, cursor), 1);
    EXPECT_EQ(line, "G2");
    // Answer 0 stands for a blank line as well as for the end, so 0 by itself does not mean that
    // the program is finished.
    EXPECT_EQ(buffer->ReadLineAtCursor(line, cursor), 0) << "a blank line";
    EXPECT_EQ(buffer->ReadLineAtCursor(line, cursor), 0) << "the end";
    cursor = 999;
    EXPECT_EQ(buffer->ReadLineAtCursor(line, cursor), 0);

    ASSERT_EQ(buffer->SetText("G1 X1\nG2\nM30"), 1);
    // Replacement runs from the cursor up to the line feed, not from the line's start: "G1 " is
    // kept and "X1" becomes "Y22". The cursor then moves to the next line's start, 7.
    cursor = 3;
    ASSERT_EQ(buffer->ReplaceLineAtCursor("Y22", cursor), 1);
    EXPECT_EQ(Text(), "G1 Y22\nG2\nM30");
    EXPECT_EQ(cursor, 7);
    // Offset 10 is the start of "M30". With no line feed to step over, the cursor ends at the
    // text's length, 12.
    cursor = 10;
    ASSERT_EQ(buffer->ReplaceLineAtCursor("M2", cursor), 1) << "the last line, no line feed";
    EXPECT_EQ(Text(), "G1 Y22\nG2\nM2");
    EXPECT_EQ(cursor, 12);
}

TEST_F(ProgramBuffer802D, FindAndTextRange) {
    ASSERT_EQ(buffer->SetText("G1 X1\nG2 X2\nG3 X3"), 1);
    struct {
        const char* needle;
        int line, column;
        int found, atLine, atColumn;
    } finds[] = {
        {"X", 0, 0, 1, 0, 3}, {"X", 0, 4, 1, 1, 3}, {"G3", 1, 0, 1, 2, 0}, {"X1", 1, 0, 0, 1, 0}, {"", 0, 0, 0, 0, 0},
        {"X", 7, 0, 0, 7, 0},
    };
    for (const auto& f : finds) {
        int line = f.line, column = f.column;
        EXPECT_EQ(buffer->Find(f.needle, line, column), f.found) << f.needle << " from " << f.line;
        EXPECT_EQ(line, f.atLine) << f.needle;
        EXPECT_EQ(column, f.atColumn) << f.needle;
    }
    struct {
        int firstLine, lastLine, firstColumn, lastColumn;
        int ok;
        const char* text;
    } ranges[] = {
        {0, 0, 3, 5, 1, "X1"},         {0, 2, 3, 2, 1, "X1\nG2 X2\nG3"}, {1, 1, 0, 99, 1, "G2 X2"},
        {0, 3, 0, 1, 0, ""},           {2, 1, 0, 0, 0, ""},
    };
    // The last column is exclusive: columns 3 to 5 of "G1 X1" give "X1". A last column beyond the
    // line, such as 99, stops at the line's end, while a missing line or a reversed range is
    // refused with nothing written.
    for (const auto& r : ranges) {
        std::string out;
        EXPECT_EQ(buffer->GetTextRange(r.firstLine, r.lastLine, r.firstColumn, r.lastColumn, out), r.ok)
            << r.firstLine << "-" << r.lastLine;
        EXPECT_EQ(out, r.text);
    }
    ASSERT_EQ(buffer->SetText("G1 X1"), 1);
    std::string out;
    EXPECT_EQ(buffer->GetTextRange(0, 0, 0, 2, out), 0) << "a text without a line feed";
}

TEST_F(ProgramBuffer802D, LoadsFromFiles) {
    const std::string longLine(300, 'X');
    // Loading turns "\r\n" into "\n" and must keep the 300-character line in one piece.
    g_WorkFilePath = WriteFile("P1.MPF", "G1 X1\r\n" + longLine + "\r\nM30\r\n");
    ASSERT_EQ(buffer->LoadProgram(0, ""), 1) << "page 0 reloads the current program file";
    EXPECT_EQ(Text(), "G1 X1\n" + longLine + "\nM30\n");
    EXPECT_EQ(buffer->GetLineCount(), 4);

    const std::string before = Text();
    // The length 6 is given explicitly because a string built from the bare literal would stop at
    // the zero byte, and the file would then hold just "G1".
    for (const auto& [name, bytes] : {std::pair<std::string, std::string>{"NUL.MPF", std::string("G1\0X1\n", 6)}}) {
        EXPECT_EQ(buffer->LoadFile(WriteFile(name, bytes)), 0) << name;
        EXPECT_EQ(Text(), before) << name;
    }
    EXPECT_EQ(buffer->LoadFile((m_folder / "missing.MPF").string()), 0);
    EXPECT_EQ(buffer->LoadFile(m_folder.string()), 0) << "a folder is no program";
    EXPECT_EQ(Text(), before);
    ASSERT_EQ(buffer->LoadFile(WriteFile("P2.MPF", "G0\n")), 1);
    EXPECT_EQ(Text(), "G0\n");

    // A file that could not take the editor's last write loads as the editor's text, which is
    // what then runs.
    const std::string p1 = g_WorkFilePath;
    // The source is asked by path. True supplies the text in place of the file, false lets the
    // file be read, as the load of P2.MPF shows.
    SetUnwrittenTextSource([&](const std::string& path, std::string& text) {
        if (path != p1) return false;
        text = "G1 X2\nM30\n";
        return true;
    });
    EXPECT_EQ(buffer->LoadProgram(0, ""), 1);
    EXPECT_EQ(Text(), "G1 X2\nM30\n");
    ASSERT_EQ(buffer->LoadFile((m_folder / "P2.MPF").string()), 1);
    EXPECT_EQ(Text(), "G0\n");
    // The source is global and refers to the local p1, so it has to be removed before this test
    // returns.
    SetUnwrittenTextSource(nullptr);
}

TEST_F(ProgramBuffer802D, GrowsByHalfUpToTheBound) {
    std::string big;
    big.reserve(1200000);
    // At least 1,200,000 bytes are more than 1 MiB (1,048,576) but fit in one growth step,
    // 1,572,864.
    for (int i = 0; big.size() < 1200000; ++i) big += "G1 X" + std::to_string(i) + "\n";
    ASSERT_EQ(buffer->SetText(big), 1);
    EXPECT_EQ(buffer->GetCapacity(), 0x180000) << "1 MiB x 1.5";
    ASSERT_EQ(buffer->InsertChar(buffer->GetLength(), 'M'), 1);
    EXPECT_EQ(Text(), big + "M") << "every byte kept";

    // A text of exactly kMaxCapacity characters is already too long. Each way in that is tried
    // below has to refuse it before touching the text held.
    const std::string oversized(size_t(CProgramTextCore::kMaxCapacity), 'X');
    EXPECT_EQ(buffer->SetText(oversized), 0);
    EXPECT_EQ(buffer->LoadFile(WriteFile("BIG.MPF", oversized)), 0);
    EXPECT_EQ(buffer->LoadProgram(1, oversized), 0);
    int cursor = 0;
    EXPECT_EQ(buffer->ReplaceLineAtCursor(oversized, cursor), 0);
    EXPECT_EQ(Text(), big + "M") << "refused, the text unchanged";
}

}  // namespace
