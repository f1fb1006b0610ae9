// The 802D screen controls' logic: the MDA editor's text and cursor, the input field's states and
// cursor moves, the scroll bar's thumb.
#include "controllers/sinumerik802d/controls/InputField802D.h"
#include "controllers/sinumerik802d/controls/MdaText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using sinumerik::InputField802D;
using sinumerik::MdaText;

// Builds a text through the editor's own insertions, tracking line and column here because they do
// not move its cursor. A failed ASSERT leaves only this helper, and the calling test runs on.
void Type(MdaText& editor, const std::string& text) {
    int line = 0, column = 0;
    for (char c : text) {
        if (c == '\n') {
            ASSERT_EQ(editor.SplitLine(line, column), 1);
            ++line;
            column = 0;
        } else {
            ASSERT_EQ(editor.InsertAtLineCol(line, column++, c), 1);
        }
    }
}

TEST(MdaEditor, FullEditorRefusesEveryInsertion) {
    MdaText editor;
    // One character short of the limit, so the next insertion is the last that may succeed: 5998 +
    // 1 = 5999.
    Type(editor, std::string(MdaText::kMaxChars - 1, 'X'));
    EXPECT_EQ(editor.InsertAtLineCol(0, 0, 'A'), 1);
    ASSERT_EQ(int(editor.Text().size()), MdaText::kMaxChars);
    EXPECT_EQ(editor.InsertAtLineCol(0, MdaText::kMaxChars, 'B'), 0) << "also at the end";
    EXPECT_EQ(editor.InsertAtLineCol(0, 10, 'B'), 0);
    EXPECT_EQ(editor.SplitLine(0, 3), 0);
    EXPECT_EQ(editor.m_lineCount, 1) << "a refused split counts no line";
    EXPECT_EQ(int(editor.Text().size()), MdaText::kMaxChars);
}

TEST(MdaEditor, LinesJoinAndDeletions) {
    MdaText editor;
    EXPECT_EQ(editor.CountLines(), 0);
    Type(editor, "G1\nX1\nY2\nZ3");
    EXPECT_EQ(editor.CountLines(), 4);
    EXPECT_EQ(editor.m_lineCount, 4);
    EXPECT_EQ(editor.InsertAtLineCol(3, 3, 'Q'), 0) << "past the end of the text";
    EXPECT_EQ(editor.InsertAtLineCol(7, 0, 'Q'), 0) << "no such line";
    EXPECT_EQ(editor.DeleteAtLineCol(0, -1), 0) << "nothing before line 0";
    // Offset 8, the line feed after "Y2"; the deletion also recounts the lines, which the count
    // below relies on.
    EXPECT_EQ(editor.DeleteAtLineCol(3, -1), 1) << "joins line 3 to line 2";
    std::string line;
    ASSERT_TRUE(editor.GetLine(2, line));
    EXPECT_EQ(line, "Y2Z3");
    EXPECT_EQ(editor.m_lineCount, 3);
    EXPECT_FALSE(editor.GetLine(3, line));
    EXPECT_EQ(editor.DeleteAtLineCol(2, 4), 0) << "at the end";
    EXPECT_EQ(editor.DeleteAtLineCol(0, 0), 1);
    EXPECT_EQ(editor.Text(), "1\nX1\nY2Z3");
    editor.Reset(true);
    EXPECT_EQ(editor.Text(), "1\nX1\nY2Z3");
    EXPECT_EQ(editor.m_lineCount, 1);
    editor.Reset(false);
    EXPECT_EQ(editor.Text(), "");
}

TEST(MdaEditor, SetCursorLineScrollsTheView) {
    struct {
        int lines, cursor, first, n;
        int wantCursor, wantFirst;
    } cases[] = {
        {40, 5, 0, 0, 0, 0},     // line 0
        {40, 5, 3, 40, 0, 0},    // at the line count: no such line, line 0
        {40, 5, 3, 41, 0, 0},    // past it
        {40, 5, 3, -2, 0, 0},
        {40, 5, 0, 5, 5, 0},     // already there
        {40, 5, 0, 10, 10, 0},   // within the view
        {40, 5, 0, 30, 30, 30},  // far below: the view starts at it
        {40, 18, 0, 17, 17, 18}, // the old cursor a screen below: one screen down
        {19, 18, 0, 17, 17, 0},  // ... not when that screen reaches the end
    };
    for (const auto& c : cases) {
        MdaText editor;
        editor.m_lineCount = c.lines;
        editor.m_cursorLine = c.cursor;
        editor.m_cursorColumn = 3;
        editor.m_firstVisible = c.first;
        editor.SetCursorLine(c.n);
        EXPECT_EQ(editor.m_cursorLine, c.wantCursor) << "n " << c.n << " of " << c.lines;
        EXPECT_EQ(editor.m_firstVisible, c.wantFirst) << "n " << c.n << " of " << c.lines;
        // Asking for the current line returns early and keeps column 3, so that row is left out of
        // the column check.
        if (c.n != c.cursor) {
            EXPECT_EQ(editor.m_cursorColumn, 0) << "n " << c.n;
        }
    }
}

TEST(InputField802D, StatesAndCursorMoves) {
    InputField802D field;
    field.m_strText = "12.5";
    field.m_nCursor = 2;
    field.Activate();
    EXPECT_EQ(field.CursorRight(), 0) << "a just-activated field does not move";
    EXPECT_EQ(field.CursorLeft(), 0);
    field.TypeChar('7');
    EXPECT_EQ(field.m_strText, "7") << "the first key replaces the value";
    EXPECT_EQ(field.m_nState, InputField802D::kTyping);
    field.TypeChar('3');
    EXPECT_EQ(field.CursorRight(), 0) << "at the end";
    EXPECT_EQ(field.CursorLeft(), 1);
    EXPECT_EQ(field.CursorLeft(), 1);
    EXPECT_EQ(field.CursorLeft(), 0) << "at 0";
    field.TypeChar('-');
    EXPECT_EQ(field.m_strText, "-73");
    EXPECT_EQ(field.CursorRight(), 1);
    // Set from outside to a place beyond "-73": the refused move still corrects the cursor.
    field.m_nCursor = 9;
    EXPECT_EQ(field.CursorRight(), 0);
    EXPECT_EQ(field.m_nCursor, 3) << "put back at the end";

    // A fresh field for each, since the first edit takes it out of the active state being tested.
    for (auto edit : {&InputField802D::Backspace, &InputField802D::DeleteChar}) {
        InputField802D f;
        f.m_strText = "40";
        f.Activate();
        (f.*edit)();
        EXPECT_EQ(f.m_strText, "") << "a just-activated field empties";
        EXPECT_EQ(f.m_nState, InputField802D::kTyping);
        EXPECT_EQ(f.CursorRight(), 0) << "empty";
    }
    field.Deactivate();
    EXPECT_EQ(field.m_nState, InputField802D::kInactive);
    EXPECT_EQ(field.m_nCursor, 0);
}

TEST(ScrollBar802D, ThumbFollowsThePosition) {
    // A bar 16 wide and 200 high: the thumb's centre runs from 17 to 16 + 166 + 1.
    struct {
        int minimum, maximum, position, centre;
    } cases[] = {{0, 10, 0, 17}, {0, 10, 5, 17 + 83}, {0, 10, 10, 183}, {0, 10, -4, 17}, {0, 10, 99, 183}, {3, 3, 3, 17}};
    // Travel is 200 - 2 * 16 - 2 = 166, half of it 83. Positions -4 and 99 are clamped to the
    // ends, and the range 3..3 checks the early return that avoids a division by zero.
    for (const auto& c : cases)
        EXPECT_EQ(sinumerik::ScrollThumbCentre(c.minimum, c.maximum, c.position, 16, 200), c.centre)
            << c.minimum << ".." << c.maximum << " at " << c.position;
}

}  // namespace
