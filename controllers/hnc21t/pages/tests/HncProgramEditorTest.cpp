// The HNC-21T editor's cursor, view and block rules over a small edit buffer.
#include "controllers/hnc21t/pages/HncProgramEditor.h"

#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "platform/Codepage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using hnc21t::EditorBlock;
using hnc21t::ProgramEditor;

class HncProgramEditorTest : public ::testing::Test {
protected:
    // Lines "L0" .. "L<n-1>" with a line feed each but the last.
    void Lines(int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += (i ? "\n" : "") + std::string("L") + std::to_string(i);
        m_buffer.SetText(text);
    }
    CLumoCFLBuffer_HNC21 m_buffer;
    ProgramEditor m_editor{m_buffer};
};

}  // namespace

TEST_F(HncProgramEditorTest, BackspaceAtTheStartMovesNothingAndAtAColumnZeroJoinsLines) {
    Lines(3);
    m_editor.DefineBlockHead();
    m_editor.Backspace();
    EXPECT_EQ(m_buffer.Text(), "L0\nL1\nL2");
    EXPECT_FALSE(m_editor.HeadSet());
    m_editor.LineDown(false);
    m_editor.Backspace();
    EXPECT_EQ(m_buffer.Text(), "L0L1\nL2");
    EXPECT_EQ(m_editor.CursorLine(), 0);
    EXPECT_EQ(m_editor.CursorColumn(), 2);
    m_editor.CursorRight();
    m_editor.Backspace();
    EXPECT_EQ(m_buffer.Text(), "L01\nL2");
}

TEST_F(HncProgramEditorTest, TheCursorStopsAtTheEndsAndThePageMovesOnlyAsFarAsTheText) {
    Lines(3);
    m_editor.SetView(2, 20);
    m_editor.GotoLine(-1);
    m_editor.CursorRight();
    m_editor.CursorRight();
    m_editor.CursorRight();
    EXPECT_EQ(m_editor.CursorLine(), 2);
    EXPECT_EQ(m_editor.CursorColumn(), 2);
    m_editor.LineDown(false);
    EXPECT_EQ(m_editor.CursorLine(), 2);
    EXPECT_EQ(m_editor.TopLine(), 1);
    // Left at column 0 on the top row scrolls up.
    m_editor.LineUp(false);
    EXPECT_EQ(m_editor.TopLine(), 1);
    m_editor.CursorLeft();
    m_editor.CursorLeft();
    m_editor.CursorLeft();
    EXPECT_EQ(m_editor.CursorLine(), 0);
    EXPECT_EQ(m_editor.CursorColumn(), 2);
    EXPECT_EQ(m_editor.TopLine(), 0);
    // 5 lines, 2 a page: down by pages to the top line 4, then no further.
    Lines(5);
    m_editor.ResetCursor();
    for (int i = 0; i < 3; ++i) m_editor.LineDown(true);
    EXPECT_EQ(m_editor.TopLine(), 4);
    EXPECT_EQ(m_editor.CursorLine(), 4);
    m_editor.LineUp(true);
    EXPECT_EQ(m_editor.TopLine(), 2);
}

TEST_F(HncProgramEditorTest, CopyCutAndPasteKeepTheLastCopy) {
    m_buffer.SetText("G00 X1\nG01 Z2\nM30");
    // Head and tail on one spot: no block.
    m_editor.DefineBlockTail();
    m_editor.DefineBlockHead();
    EditorBlock b;
    EXPECT_FALSE(m_editor.GetBlock(b));
    EXPECT_EQ(m_editor.CopyBlock(), 0);
    // "G00" marked from its end back to its start: ordered.
    for (int i = 0; i < 3; ++i) m_editor.CursorRight();
    m_editor.DefineBlockHead();
    m_editor.ResetCursor();
    m_editor.DefineBlockTail();
    ASSERT_TRUE(m_editor.GetBlock(b));
    EXPECT_EQ(b.startColumn, 0);
    EXPECT_EQ(b.endColumn, 3);
    EXPECT_EQ(m_editor.CopyBlock(), 1);
    EXPECT_EQ(m_editor.Clipboard(), "G00");
    // Cut " X1": the clipboard keeps "G00", and paste waits for a new tail.
    m_editor.LineDown(false);
    m_editor.LineUp(false);
    for (int i = 0; i < 3; ++i) m_editor.CursorRight();
    m_editor.DefineBlockHead();
    for (int i = 0; i < 3; ++i) m_editor.CursorRight();
    m_editor.DefineBlockTail();
    EXPECT_EQ(m_editor.CutBlock(), 1);
    EXPECT_EQ(m_buffer.Text(), "G00\nG01 Z2\nM30");
    EXPECT_EQ(m_editor.CursorColumn(), 3);
    EXPECT_EQ(m_editor.PasteBlock(), 0);
    m_editor.DefineBlockTail();
    EXPECT_EQ(m_editor.PasteBlock(), 1);
    EXPECT_EQ(m_buffer.Text(), "G00G00\nG01 Z2\nM30");
    EXPECT_FALSE(m_editor.TailSet());
}

// Every row scrolls sideways with the cursor; a double-byte character cut at the left edge is
// left out whole.
TEST_F(HncProgramEditorTest, LongLinesScrollTogetherOnCharacterBoundaries) {
    const std::string wide = kt::Utf8ToCp936("注释");
    m_buffer.SetText("G01 X10 Z20 F100\nN1" + wide + "X");
    m_editor.SetView(5, 4);
    EXPECT_EQ(m_editor.FirstShownColumn("G01 X10 Z20 F100"), 0);
    for (int i = 0; i < 7; ++i) m_editor.CursorRight();
    EXPECT_EQ(m_editor.FirstShownColumn("G01 X10 Z20 F100"), 3);
    // Column 3 is the second byte of the first wide character.
    EXPECT_EQ(m_editor.FirstShownColumn("N1" + wide + "X"), 4);
    m_editor.LineDown(false);
    EXPECT_EQ(m_editor.CursorColumn(), 7);
    EXPECT_EQ(m_editor.FirstShownColumn("N1" + wide + "X"), 4);
}

TEST_F(HncProgramEditorTest, EnterAtTheLastRowScrollsAndFindGoesBehindTheMatch) {
    Lines(4);
    m_editor.SetView(2, 20);
    m_editor.LineDown(false);
    ASSERT_EQ(m_editor.InsertNewLine(), 1);
    EXPECT_EQ(m_editor.CursorLine(), 2);
    EXPECT_EQ(m_editor.TopLine(), 1);
    m_editor.ResetCursor();
    m_editor.FindText(" L3 ");
    EXPECT_EQ(m_editor.CursorLine(), 4);
    EXPECT_EQ(m_editor.CursorColumn(), 2);
    EXPECT_EQ(m_editor.TopLine(), 3);
}

// Deleting the last line while it stands on the top row brings the line before into view.
TEST_F(HncProgramEditorTest, DeletingTheLastLineOnTheTopRowKeepsTheCursorInView) {
    Lines(3);
    m_editor.SetView(1, 20);
    m_editor.GotoLine(-1);
    ASSERT_EQ(m_editor.TopLine(), 2);
    m_editor.DeleteLine();
    EXPECT_EQ(m_buffer.Text(), "L0\nL1");
    EXPECT_EQ(m_editor.CursorLine(), 1);
    EXPECT_EQ(m_editor.TopLine(), 1);
}

// At the end of the text the moves have nowhere to go: the cursor, the view and the text stay.
TEST_F(HncProgramEditorTest, MovesPastTheEndOfTheTextChangeNothing) {
    const struct {
        const char* name;
        int lines, visible;
        std::function<void(ProgramEditor&)> setUp, key;
    } cases[] = {
        {"right at the end of the last line", 3, 2,
         [](ProgramEditor& e) {
             e.GotoLine(-1);
             e.CursorRight();
             e.CursorRight();
         },
         [](ProgramEditor& e) { e.CursorRight(); }},
        {"down on the last line", 3, 2, [](ProgramEditor& e) { e.GotoLine(-1); }, [](ProgramEditor& e) { e.LineDown(false); }},
        // 4 lines, 3 a page: the first page down goes to line 3, where less than a page follows.
        {"page down with less than a page left", 4, 3, [](ProgramEditor& e) { e.LineDown(true); },
         [](ProgramEditor& e) { e.LineDown(true); }},
        {"page down from a line inside the last page", 4, 3,
         [](ProgramEditor& e) {
             e.LineDown(true);
             e.LineUp(false);
         },
         [](ProgramEditor& e) { e.LineDown(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lines(c.lines);
        m_editor.ResetCursor();
        m_editor.SetView(c.visible, 20);
        c.setUp(m_editor);
        const int line = m_editor.CursorLine(), column = m_editor.CursorColumn(), top = m_editor.TopLine();
        c.key(m_editor);
        EXPECT_EQ(m_editor.CursorLine(), line);
        EXPECT_EQ(m_editor.CursorColumn(), column);
        EXPECT_EQ(m_editor.TopLine(), top);
        EXPECT_LT(m_editor.CursorLine(), c.lines);
        EXPECT_EQ(m_buffer.GetLineCount(), c.lines);
    }
}
