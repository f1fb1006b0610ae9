// The edit models of the input line and the parameter field: what each key does to text, cursor
// and state, and which part of a long value shows with the caret where.
#include "controllers/sinumerik802s/controls/SinumerikInputLine.h"
#include "controllers/sinumerik802s/controls/SinumerikParameterField.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using sinumerik::Rect;
using sinumerik::ShownRange;
using sinumerik::SinumerikInputLine;
using sinumerik::SinumerikParameterField;

// Overrides the virtual Redraw of either model to count requests without a window. The counter is
// never reset, so a test compares it with zero on a new object or with a value saved beforehand.
template <typename Model>
struct Counting : Model {
    int redraws = 0;
    void Redraw() override { ++redraws; }
};

using Line = Counting<SinumerikInputLine>;
using Field = Counting<SinumerikParameterField>;

TEST(InputLine, KeysOnTextAndCursor) {
    struct Case {
        const char* name;
        const char* text;
        int cursor;
        std::function<void(Line&)> key;
        const char* wantText;
        int wantCursor;
        bool redrawn;
    };
    // A cursor outside the text is treated differently by each key. With "12" and the cursor at 5,
    // InsertChar refuses and leaves the cursor at 5, whereas DeleteChar and CursorRight bring it
    // back to 2 without touching the text. A negative cursor counts as 0: from -4, typing '1'
    // before "2" gives "12" with the cursor at 1. Keys that change nothing must not ask for a
    // redraw.
    const Case cases[] = {
        {"insert into an empty line", "", 0, [](Line& l) { l.InsertChar('5'); }, "5", 1, true},
        {"insert at 0", "23", 0, [](Line& l) { l.InsertChar('1'); }, "123", 1, true},
        {"insert inside", "13", 1, [](Line& l) { l.InsertChar('2'); }, "123", 2, true},
        {"insert refused beyond the text", "12", 5, [](Line& l) { l.InsertChar('3'); }, "12", 5, false},
        {"backspace at 0", "12", 0, [](Line& l) { l.DeleteChar(); }, "12", 0, false},
        {"backspace on an empty line", "", 0, [](Line& l) { l.DeleteChar(); }, "", 0, false},
        {"backspace beyond the text only moves", "12", 5, [](Line& l) { l.DeleteChar(); }, "12", 2, true},
        {"backspace deletes before the cursor", "123", 2, [](Line& l) { l.DeleteChar(); }, "13", 1, true},
        {"right beyond the text goes to its end", "12", 7, [](Line& l) { l.CursorRight(); }, "12", 2, true},
        {"right at the end", "12", 2, [](Line& l) { l.CursorRight(); }, "12", 2, false},
        {"right inside", "12", 0, [](Line& l) { l.CursorRight(); }, "12", 1, true},
        {"left at 0", "12", 0, [](Line& l) { l.CursorLeft(); }, "12", 0, false},
        {"left inside", "12", 2, [](Line& l) { l.CursorLeft(); }, "12", 1, true},
        {"a negative cursor inserts at 0", "2", -4, [](Line& l) { l.InsertChar('1'); }, "12", 1, true},
    };
    for (const Case& c : cases) {
        Line line;
        line.m_strText = c.text;
        line.m_nCursor = c.cursor;
        // A new line starts with this flag set. Left that way, "insert at 0" would replace "23"
        // and give "1" instead of "123".
        line.m_bReplaceOnType = false;  // inside the value already
        c.key(line);
        EXPECT_EQ(line.m_strText, c.wantText) << c.name;
        EXPECT_EQ(line.m_nCursor, c.wantCursor) << c.name;
        // Checks whether a redraw was requested, not how often, so a key may ask more than once.
        EXPECT_EQ(line.redraws > 0, c.redrawn) << c.name;
    }
}

// "5" typed into a line showing 0.000000 gives 5, not 50: the first key replaces the value shown
// (as the cycle forms do); an editing key first moves into the value, and keys insert after it.
TEST(InputLine, TheFirstKeyReplacesTheShownValueAndEditingKeysMoveIntoIt) {
    struct Case {
        const char* name;
        std::function<void(Line&)> reach;  // how the line came to show its value
        const char* keys;                  // digits typed; < > cursor moves, b backspace
        const char* want;
    };
    // The replacement applies to one key: in "-400" the minus sign clears the old value and the
    // digits are inserted after it. An editing key ends the replacement even when it cannot move
    // or delete. For ">5" the cursor goes to 1 and 5 lands between "0" and ".000000"; for "<1" the
    // cursor stays at 0 and the 1 goes in front of "7.5".
    const Case cases[] = {
        {"reached by the cursor", [](Line& l) { l.Deactivate(); l.Activate(); }, "5", "5"},
        {"given its text", [](Line& l) { l.SetText("0.000000"); }, "-400", "-400"},
        {"a new line", [](Line&) {}, "12", "12"},
        {"right, then typing inserts", [](Line& l) { l.SetText("0.000000"); }, ">5", "05.000000"},
        {"left at 0 still moves into it", [](Line& l) { l.SetText("7.5"); }, "<1", "17.5"},
        {"backspace at 0 moves into it", [](Line& l) { l.SetText("7.5"); }, "b2", "27.5"},
    };
    for (const Case& c : cases) {
        Line line;
        // Assigned directly rather than through SetText, so the case of a new line tests the state
        // the constructor leaves and not one that SetText sets up.
        line.m_strText = "0.000000";
        c.reach(line);
        // Plays the key string one character at a time; whatever is not one of the three editing
        // signs is typed.
        for (const char* k = c.keys; *k; ++k) {
            if (*k == '>') line.CursorRight();
            else if (*k == '<') line.CursorLeft();
            else if (*k == 'b') line.DeleteChar();
            else line.InsertChar(*k);
        }
        EXPECT_EQ(line.m_strText, c.want) << c.name;
    }
}

TEST(InputLine, ActivationSetTextAndClear) {
    Line line;
    EXPECT_EQ(line.m_nActive, 1);  // a new line is the current one
    line.SetText("12.5");
    EXPECT_EQ(line.m_nCursor, 0);
    // Moved off 0 so that the reset by Deactivate is visible.
    line.m_nCursor = 3;
    line.Deactivate();
    EXPECT_EQ(line.m_nActive, 0);
    EXPECT_EQ(line.m_nCursor, 0);
    line.m_nCursor = 2;
    line.Activate();
    EXPECT_EQ(line.m_nCursor, 2);  // activation keeps the cursor
    // Earlier calls may have requested redraws already, so Clear is measured against the count at
    // this point.
    const int redraws = line.redraws;
    line.Clear();
    EXPECT_EQ(line.m_strText, "");
    EXPECT_EQ(line.redraws, redraws);  // no redraw of its own
}

TEST(InputLine, SeventyPixelLineShowsEightColumnsAroundTheCursor) {
    // 70 / 8 gives eight whole columns. The shown range excludes its end, and the caret stands at
    // (cursor - first column) * 8 + 2. Cursor 8 still fits behind the eighth character at 66;
    // cursor 9 moves the range to 1..9 and the caret stays at (9 - 1) * 8 + 2 = 66.
    struct Case {
        int cursor;
        ShownRange shown;
        int caretLeft;
    };
    // "123456789" in a font 8 pixels wide, 16 high.
    const Case cases[] = {
        {0, {0, 8}, 2},  {3, {0, 8}, 26}, {8, {0, 8}, 66},
        {9, {1, 9}, 66},  // past the right edge: the eight that end at the cursor
    };
    for (const Case& c : cases) {
        Line line;
        line.SetText("123456789");
        line.SetClientSize(70, 20);
        // The size set by SetClientSize wins over the 200 x 30 window passed here, which would
        // give far more than eight columns.
        line.Layout(8, 16, 200, 30);
        line.m_nCursor = c.cursor;
        EXPECT_EQ(line.VisibleColumns(), 8);
        EXPECT_EQ(line.Shown(), c.shown) << c.cursor;
        EXPECT_EQ(line.CaretRect(), (Rect{c.caretLeft, 2, c.caretLeft + 1, 14})) << c.cursor;
        EXPECT_EQ(line.m_strText, "123456789");  // the owner converts the whole value
    }
}

TEST(InputLine, UnplacedLineTakesTheWindowSizeAndAnEmptyTextPutsTheCaretAtTheLeft) {
    Line line;
    // No client size was set, so the window width of 33 applies: 33 / 8 gives four whole columns.
    line.Layout(8, 16, 33, 18);
    EXPECT_EQ(line.VisibleColumns(), 4);
    line.m_nCursor = 3;  // left over from an assigned text that is gone
    // CaretRect does more than report: with an empty text it also sets the stored cursor back to
    // 0, so the next check depends on this call having been made.
    EXPECT_EQ(line.CaretRect().left, 2);
    EXPECT_EQ(line.m_nCursor, 0);
}

TEST(ParameterField, StatesAndKeys) {
    using S = SinumerikParameterField;
    // The state decides what a key does. On an active field the first character, Backspace or
    // DeleteChar drops the shown value and switches to typing. An inactive field accepts
    // characters without changing state but ignores Backspace.
    struct Case {
        const char* name;
        int state;
        const char* text;
        int cursor;
        std::function<void(Field&)> key;
        int wantState;
        const char* wantText;
        int wantCursor;
    };
    // DeleteChar removes the character at the cursor here, so "123" at 1 gives "13" with the
    // cursor still at 1; on the input line the method of that name works as a backspace. A cursor
    // outside the text is first brought to the nearer end and nothing is deleted by that key: 5
    // becomes 2 and -2 becomes 0. Deleting on an active field that is already empty leaves it
    // active.
    const Case cases[] = {
        {"first key replaces the shown value", S::kActive, "0.000", 0, [](Field& f) { f.TypeChar('5'); }, S::kTyping, "5", 1},
        {"typing inserts at the cursor", S::kTyping, "15", 1, [](Field& f) { f.TypeChar('2'); }, S::kTyping, "125", 2},
        {"typing refused beyond the text", S::kTyping, "1", 3, [](Field& f) { f.TypeChar('2'); }, S::kTyping, "1", 3},
        {"inactive field still takes characters", S::kInactive, "1", 1, [](Field& f) { f.TypeChar('2'); }, S::kInactive, "12", 2},
        {"backspace on an active field empties it", S::kActive, "0.000", 0, [](Field& f) { f.Backspace(); }, S::kTyping, "", 0},
        {"backspace at 0 while typing", S::kTyping, "12", 0, [](Field& f) { f.Backspace(); }, S::kTyping, "12", 0},
        {"backspace beyond the end only moves", S::kTyping, "12", 6, [](Field& f) { f.Backspace(); }, S::kTyping, "12", 2},
        {"backspace while typing", S::kTyping, "123", 2, [](Field& f) { f.Backspace(); }, S::kTyping, "13", 1},
        {"backspace on an inactive field", S::kInactive, "12", 2, [](Field& f) { f.Backspace(); }, S::kInactive, "12", 2},
        {"delete on an active field empties it", S::kActive, "0.000", 0, [](Field& f) { f.DeleteChar(); }, S::kTyping, "", 0},
        {"delete at the cursor", S::kTyping, "123", 1, [](Field& f) { f.DeleteChar(); }, S::kTyping, "13", 1},
        {"delete beyond the end moves to it", S::kTyping, "12", 5, [](Field& f) { f.DeleteChar(); }, S::kTyping, "12", 2},
        {"delete with a negative cursor", S::kTyping, "12", -2, [](Field& f) { f.DeleteChar(); }, S::kTyping, "12", 0},
        {"delete on an empty field", S::kActive, "", 0, [](Field& f) { f.DeleteChar(); }, S::kActive, "", 0},
    };
    for (const Case& c : cases) {
        Field f;
        // The fields are set directly, bypassing Activate and Deactivate, so that states and
        // cursor positions can be combined freely, including cursors outside the text.
        f.m_nState = c.state;
        f.m_strText = c.text;
        f.m_nCursor = c.cursor;
        c.key(f);
        EXPECT_EQ(f.m_nState, c.wantState) << c.name;
        EXPECT_EQ(f.m_strText, c.wantText) << c.name;
        EXPECT_EQ(f.m_nCursor, c.wantCursor) << c.name;
    }
}

TEST(ParameterField, OnlyActivateLeavesTheTypingState) {
    Field f;
    EXPECT_EQ(f.m_nState, SinumerikParameterField::kActive);
    f.TypeChar('5');
    // Leaving the field ends typing and puts the cursor back to 0.
    f.Deactivate();
    EXPECT_EQ(f.m_nState, SinumerikParameterField::kInactive);
    EXPECT_EQ(f.m_nCursor, 0);
    f.Activate();
    EXPECT_EQ(f.m_nState, SinumerikParameterField::kActive);
    // Activate has set the field to replace its value again. Were it still typing, the 7 would be
    // inserted at the cursor instead.
    f.TypeChar('7');
    EXPECT_EQ(f.m_strText, "7");  // replaced again after activation
}

TEST(ParameterField, CaretAndShownPartOfALongValue) {
    Field f;
    f.SetClientSize(40, 18);  // five columns of 8
    f.Layout(8, 16);
    // A new field is active, so this first character replaces its value and starts typing; the
    // loop then inserts the other five behind it.
    f.TypeChar('1');
    for (char c : std::string("23456")) f.TypeChar(c);
    // Six characters in five columns: with the cursor at 6 the last five show, and the caret
    // stands at (6 - 1) * 8 + 1 = 41. The offset is one pixel here, not the two of the input line.
    EXPECT_EQ(f.Shown(), (ShownRange{1, 6}));
    EXPECT_EQ(f.CaretRect(), (Rect{41, 2, 42, 13}));
    // Back within the first five columns the view returns to the start of the text, which puts the
    // caret at 2 * 8 + 1 = 17.
    f.m_nCursor = 2;
    EXPECT_EQ(f.Shown(), (ShownRange{0, 5}));
    EXPECT_EQ(f.CaretRect(), (Rect{17, 2, 18, 13}));
}

}  // namespace
