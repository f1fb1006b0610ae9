// The program editor's moves, search, edits and clipboard over the program buffer.
#include "controllers/sinumerik802s/controls/tests/EditorFixture.h"
#include "platform/Codepage.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using editortest::Editor;
using View = editortest::CountingView;

// Positions are always written top line, cursor line, cursor column. All three count from 0, so
// {2, 9, 0} is the start of the tenth line with the third line at the top of the view.
struct Place {
    int top, line, column;
};

TEST(ProgramEditor, MovesOnATenLineProgram) {
    struct Case {
        const char* name;
        Place from;
        std::function<void(View&)> move;
        Place want;
        bool redrawn;
    };
    const Case cases[] = {
        {"page down with lines 2..9 shown does nothing", {2, 2, 0}, [](View& v) { v.LineDown(1); }, {2, 2, 0}, true},
        {"page down with top line 1", {1, 3, 0}, [](View& v) { v.LineDown(1); }, {9, 9, 0}, true},
        {"line down on the last visible row scrolls", {0, 7, 0}, [](View& v) { v.LineDown(0); }, {1, 8, 0}, true},
        {"line down on the last line only clamps", {2, 9, 5}, [](View& v) { v.LineDown(0); }, {2, 9, 5}, true},
        {"line down clamps the column to the shorter line", {0, 4, 15}, [](View& v) { v.LineDown(0); }, {0, 5, 8}, true},
        {"line up on line 0 does nothing at all", {0, 0, 3}, [](View& v) { v.LineUp(0); }, {0, 0, 3}, false},
        {"line up on the top row scrolls", {3, 3, 0}, [](View& v) { v.LineUp(0); }, {2, 2, 0}, true},
        {"page up at the top does nothing at all", {0, 4, 0}, [](View& v) { v.LineUp(1); }, {0, 4, 0}, false},
        {"page up stops at line 0", {2, 6, 0}, [](View& v) { v.LineUp(1); }, {0, 0, 0}, true},
        {"left at column 0 lands behind the previous line", {0, 5, 0}, [](View& v) { v.CursorLeft(); }, {0, 4, 16}, true},
        {"left at column 0 of the top row scrolls", {5, 5, 0}, [](View& v) { v.CursorLeft(); }, {4, 4, 16}, true},
        {"left at the program start does nothing at all", {0, 0, 0}, [](View& v) { v.CursorLeft(); }, {0, 0, 0}, false},
        {"right at the line end of the last row scrolls", {0, 7, 12}, [](View& v) { v.CursorRight(); }, {1, 8, 0}, true},
        {"right at the program end stays", {2, 9, 8}, [](View& v) { v.CursorRight(); }, {2, 9, 8}, true},
    };
    for (const Case& c : cases) {
        // A fresh editor for each case keeps the redraw count and the text of one case out of the
        // next.
        Editor e;
        e.Place(c.from.top, c.from.line, c.from.column);
        c.move(e.view);
        EXPECT_EQ(e.view.m_nTopLine, c.want.top) << c.name;
        EXPECT_EQ(e.view.m_nCursorLine, c.want.line) << c.name;
        EXPECT_EQ(e.view.m_nCursorColumn, c.want.column) << c.name;
        EXPECT_EQ(e.view.redraws > 0, c.redrawn) << c.name;
    }
}

// Line -1 stands for the last line, here 9, already visible from top 2, so the top stays. -2 and
// 10 lie outside the program and are ignored, even column 3 being kept. An accepted line resets
// the column to 0, and a line above the view becomes the new top.
TEST(ProgramEditor, SetCursorLineAndTheViewFollowing) {
    Editor e;
    struct Case {
        int line;
        Place want;
    };
    // From top 2, cursor 4.
    for (Case c : {Case{-1, {2, 9, 0}}, Case{-2, {2, 4, 3}}, Case{10, {2, 4, 3}}, Case{0, {0, 0, 0}}, Case{1, {1, 1, 0}}}) {
        e.Place(2, 4, 3);
        e.view.SetCursorLine(c.line);
        EXPECT_EQ(e.view.m_nTopLine, c.want.top) << c.line;
        EXPECT_EQ(e.view.m_nCursorLine, c.want.line) << c.line;
        EXPECT_EQ(e.view.m_nCursorColumn, c.want.column) << c.line;
    }
}

TEST(ProgramEditor, SearchFindsTheNextOccurrenceEachTime) {
    Editor e("G00 X10 X20\nG01 Z-5\nX30");
    e.view.SearchText("X");
    EXPECT_EQ(e.view.m_nCursorColumn, 5);
    e.view.SearchText("X");
    EXPECT_EQ(e.view.m_nCursorColumn, 9);
    e.view.SearchText("X");  // on a later line
    EXPECT_EQ(e.view.m_nCursorLine, 2);
    EXPECT_EQ(e.view.m_nCursorColumn, 1);
    e.view.SearchText("X");  // no more: the cursor stays
    EXPECT_EQ(e.view.m_nCursorLine, 2);
    EXPECT_EQ(e.view.m_nCursorColumn, 1);
    // Searching moves the cursor without drawing: the count is still 0 after three hits and one
    // miss.
    EXPECT_EQ(e.view.redraws, 0);

    e.view.SearchTextFrom("  Z-5 ", 0);  // trimmed, from the cursor: not found after it
    EXPECT_EQ(e.view.m_nCursorLine, 2);
    e.view.SearchTextFrom("  Z-5 ", 1);  // from the program's start
    EXPECT_EQ(e.view.m_nCursorLine, 1);
    EXPECT_EQ(e.view.m_nCursorColumn, 7);
    e.view.SearchTextFrom("   ", 1);  // nothing left to search for
    EXPECT_EQ(e.view.m_nCursorColumn, 7);
}

TEST(ProgramEditor, SearchBelowTheShownLinesScrollsTheView) {
    Editor e;
    e.view.SearchText("M30");
    EXPECT_EQ(e.view.m_nCursorLine, 9);
    EXPECT_EQ(e.view.m_nCursorColumn, 8);
    EXPECT_EQ(e.view.m_nTopLine, 2);
}

TEST(ProgramEditor, EditsChangeTheProgramAndTheCursor) {
    struct Case {
        const char* name;
        Place from;
        std::function<void(View&)> edit;
        Place want;
        int wantLines;
        int line;
        const char* wantLine;
        bool redrawn;
    };
    // The number given to InsertText is the caret's offset inside the inserted text, not a column:
    // "SQRT()" put in at column 4 with caret 5 leaves the cursor at 9, between the brackets.
    // Joining lines takes the count from 10 to 9 and a line break raises it to 11. Neither a
    // backspace at the program start nor an empty text may cause a redraw.
    const Case cases[] = {
        {"backspace at column 0 joins the lines", {0, 5, 0}, [](View& v) { v.Backspace(); }, {0, 4, 16}, 9, 4,
         "N50 G01 X20 F0.2N60 Z-30", true},
        {"backspace joining on the top row scrolls", {5, 5, 0}, [](View& v) { v.Backspace(); }, {4, 4, 16}, 9, 4,
         "N50 G01 X20 F0.2N60 Z-30", true},
        {"backspace at the program start does nothing at all", {0, 0, 0}, [](View& v) { v.Backspace(); }, {0, 0, 0},
         10, 0, "N10 G90 G54", false},
        {"backspace inside a line", {0, 1, 3}, [](View& v) { v.Backspace(); }, {0, 1, 2}, 10, 1, "N2 T1 D1", true},
        {"character at the cursor", {0, 3, 4}, [](View& v) { v.InsertChar('G'); }, {0, 3, 5}, 10, 3, "N40 GM03 S800", true},
        {"template with the caret inside it", {0, 3, 4}, [](View& v) { v.InsertText("SQRT()", 5); }, {0, 3, 9}, 10, 3,
         "N40 SQRT()M03 S800", true},
        {"template ending in a line break", {0, 3, 0}, [](View& v) { v.InsertText("GOTOF\n", 0); }, {0, 3, 0}, 11, 3,
         "GOTOF", true},
        {"empty text does nothing", {0, 3, 0}, [](View& v) { v.InsertText("", 2); }, {0, 3, 0}, 10, 3, "N40 M03 S800", false},
        {"line break on the last visible row scrolls", {0, 7, 3}, [](View& v) { v.InsertNewLine(); }, {1, 8, 0}, 11, 8,
         " G00 X100", true},
        {"line break in the middle", {0, 2, 3}, [](View& v) { v.InsertNewLine(); }, {0, 3, 0}, 11, 2, "N30", true},
        {"a line break typed as a character", {0, 2, 3}, [](View& v) { v.InsertChar('\n'); }, {0, 3, 0}, 11, 3,
         " G00 X100 Z50", true},
    };
    for (const Case& c : cases) {
        Editor e;
        e.Place(c.from.top, c.from.line, c.from.column);
        c.edit(e.view);
        EXPECT_EQ(e.view.m_nTopLine, c.want.top) << c.name;
        EXPECT_EQ(e.view.m_nCursorLine, c.want.line) << c.name;
        EXPECT_EQ(e.view.m_nCursorColumn, c.want.column) << c.name;
        EXPECT_EQ(e.buffer->CountLines(), c.wantLines) << c.name;
        EXPECT_EQ(e.Line(c.line), c.wantLine) << c.name;
        EXPECT_EQ(e.view.redraws > 0, c.redrawn) << c.name;
    }
}

TEST(ProgramEditor, MarkingCopyDeleteAndPaste) {
    Editor e;
    e.Place(0, 3, 2);
    e.StartMarking();
    // The cursor moves stretch the range: three lines down from 3:2 and one column left end at
    // 6:1.
    for (int i = 0; i < 3; ++i) e.view.LineDown(0);
    e.view.CursorLeft();
    int sl, el, sc, ec;
    ASSERT_EQ(e.view.GetSelection(sl, el, sc, ec), 1);
    EXPECT_EQ((std::vector<int>{sl, el, sc, ec}), (std::vector<int>{3, 6, 2, 1}));

    e.view.Copy();
    EXPECT_EQ(e.view.m_strClipboard, "0 M03 S800\nN50 G01 X20 F0.2\nN60 Z-30\nN");
    EXPECT_EQ(e.view.m_bMark, 0);  // the anchor and mark end stay
    EXPECT_EQ(e.view.m_nAnchorLine, 3);

    // Marked backwards: the range still runs in text order.
    e.view.m_bMark = 1;
    // Cursor and mark end are set together because they move as a pair while marking. With the
    // anchor at 6:1 behind them, this is the same range as before, marked from its end to its
    // start.
    e.view.m_nCursorLine = e.view.m_nMarkEndLine = 3;
    e.view.m_nCursorColumn = e.view.m_nMarkEndColumn = 2;
    e.view.m_nAnchorLine = 6;
    e.view.m_nAnchorColumn = 1;
    e.view.DeleteSelection();
    EXPECT_EQ(e.Line(3), "N470 X40");
    EXPECT_EQ(e.buffer->CountLines(), 7);
    EXPECT_EQ(e.view.m_nCursorLine, 3);
    EXPECT_EQ(e.view.m_nCursorColumn, 2);
    EXPECT_EQ(e.view.m_bMark, 0);

    e.view.Paste();  // the copied text back in, the cursor where it was
    EXPECT_EQ(e.buffer->GetText(), std::string(editortest::kTenLines));
    EXPECT_EQ(e.view.m_nCursorColumn, 2);
}

TEST(ProgramEditor, TypingOverAMarkedRangeReplacesIt) {
    Editor e;
    e.Place(0, 0, 4);
    e.StartMarking();
    // Columns 4 to 6, "G90", are marked. The typed character goes in where the range began, so the
    // cursor ends at 4 + 1 = 5.
    for (int i = 0; i < 3; ++i) e.view.CursorRight();
    e.view.InsertChar('G');
    EXPECT_EQ(e.Line(0), "N10 G G54");
    EXPECT_EQ(e.view.m_nCursorColumn, 5);
    EXPECT_EQ(e.view.m_bMark, 0);

    // Marks the single G backwards, from 5 to 4. If Backspace also took the character before the
    // range, one of the two spaces would be lost and the cursor would stand at 3.
    e.StartMarking();
    e.view.CursorLeft();
    e.view.Backspace();  // deletes the range only
    EXPECT_EQ(e.Line(0), "N10  G54");
    EXPECT_EQ(e.view.m_nCursorColumn, 4);
}

TEST(ProgramEditor, CopyWithoutARangeEmptiesTheClipboardAndAnEmptyPasteDoesNothing) {
    Editor e;
    e.Place(0, 2, 3);
    e.view.m_strClipboard = "X1";
    e.StartMarking();  // anchor at the cursor: no range
    // With anchor and cursor at the same place the old clipboard text is dropped, yet marking
    // stays on. A copy of a real range switches it off.
    e.view.Copy();
    EXPECT_EQ(e.view.m_strClipboard, "");
    EXPECT_EQ(e.view.m_bMark, 1);

    e.view.m_bMark = 0;
    // Clears what was counted so far, so that the check after Paste sees only the redraws of Paste
    // itself.
    e.view.redraws = 0;
    e.view.Paste();
    EXPECT_EQ(e.buffer->GetText(), std::string(editortest::kTenLines));
    EXPECT_EQ(e.view.redraws, 0);

    e.view.m_strClipboard = "X1";
    e.view.m_bMark = 1;  // no paste while marking
    e.view.Paste();
    EXPECT_EQ(e.buffer->GetText(), std::string(editortest::kTenLines));
}

TEST(ProgramEditor, PositionsLeftByALoadedProgramAreBroughtBack) {
    Editor e;
    // Top, cursor and mark are valid in the ten-line program but lie past the end of the two-line
    // one loaded below. The edit has to bring them back before it uses them: the cursor goes from
    // 9:7 to 1:2, the end of "N2", and the top from 6 to 1.
    e.Place(6, 9, 7);
    e.view.m_bMark = 1;
    e.view.m_nAnchorLine = 8;
    e.view.m_nMarkEndLine = 9;
    e.view.m_nMarkEndColumn = 7;
    e.buffer->SetText("N1 X1\nN2");  // a shorter program loaded under the view
    e.view.InsertChar('Y');
    EXPECT_EQ(e.buffer->GetText(), "N1 X1\nN2Y");  // the marked range is gone: nothing deleted
    EXPECT_EQ(e.view.m_nCursorLine, 1);
    EXPECT_EQ(e.view.m_nTopLine, 1);

    struct Case {
        Place from;
        Place want;
    };
    for (Case c : {Case{{-3, 1, 1}, {0, 0, 0}}, Case{{0, 40, 99}, {0, 1, 2}}, Case{{5, 1, 99}, {1, 1, 2}}}) {
        e.buffer->SetText("N1 X1\nN2");
        e.view.m_bMark = 0;
        e.Place(c.from.top, c.from.line, c.from.column);
        e.view.InsertChar('Y');
        EXPECT_EQ(e.view.m_nTopLine, c.want.top) << c.from.line;
        EXPECT_EQ(e.view.m_nCursorLine, c.want.line) << c.from.line;
        // The wanted column is where the Y must land; typing it moves the cursor one further.
        EXPECT_EQ(e.view.m_nCursorColumn, c.want.column + 1) << c.from.line;
        std::string line;
        e.buffer->GetLine(line, c.want.line);
        EXPECT_EQ(line[size_t(c.want.column)], 'Y') << c.from.line;  // typed into the cursor's own line
    }
}

TEST(ProgramEditor, RefusedEditsChangeNothing) {
    Editor e;
    std::string full(size_t(CLumoCFLBuffer::kCapacity - 1), 'X');
    full[10] = '\n';
    ASSERT_EQ(e.buffer->SetText(full), 1);
    e.Place(0, 1, 3);
    const std::function<void(View&)> edits[] = {
        [](View& v) { v.InsertChar('1'); },
        [](View& v) { v.InsertNewLine(); },
        [](View& v) { v.InsertText("SIN()", 4); },
        [](View& v) {
            const double r[128] = {};
            v.InsertCycleCall(84, r);
        },
    };
    // All edits run on the same editor: since a refused one must leave text, cursor and redraw
    // count alone, the next starts from the same state.
    for (const auto& edit : edits) {
        edit(e.view);
        EXPECT_EQ(e.buffer->GetLength(), CLumoCFLBuffer::kCapacity - 1);
        EXPECT_EQ(e.view.m_nCursorLine, 1);
        EXPECT_EQ(e.view.m_nCursorColumn, 3);
        EXPECT_EQ(e.view.redraws, 0);
    }
}

TEST(ProgramEditor, ChineseCharactersStayWhole) {
    // A comment of two Chinese characters: four bytes, four columns.
    Editor e(kt::Utf8ToCp936("X1;粗车\nN2"));
    // Column 7 is the end of the line: three single-byte characters, then two bytes each at 3 and
    // 5. Moves and Backspace must step over both bytes, or half a character would remain in the
    // buffer.
    e.Place(0, 0, 7);
    e.view.CursorLeft();
    EXPECT_EQ(e.view.m_nCursorColumn, 5);
    e.view.CursorLeft();
    EXPECT_EQ(e.view.m_nCursorColumn, 3);
    e.view.CursorRight();
    EXPECT_EQ(e.view.m_nCursorColumn, 5);
    e.view.Backspace();
    EXPECT_EQ(kt::Cp936ToUtf8(e.Line(0)), "X1;车");
    EXPECT_EQ(e.view.m_nCursorColumn, 3);
    // A column inside a character (a vertical move from a longer line) goes to its start.
    e.buffer->SetText(kt::Utf8ToCp936("N20 X5\n;粗车"));
    e.Place(0, 0, 4);
    e.view.LineDown(0);
    EXPECT_EQ(e.view.m_nCursorColumn, 3);
}

}  // namespace
