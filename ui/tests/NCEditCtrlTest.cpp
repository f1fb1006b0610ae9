/*
 * Checks the editing rules of CNCEditCtrl, which moves between loaded, editing and idle modes. A
 * table runs one operation per case from a prepared start and compares text, caret and mode. The
 * later tests follow the saved text, the repaints, the part of a long text that is shown, and the
 * caret's blinking. Accept saves the trimmed text, and leaving an edit can bring that saved text
 * back, so what was accepted before typing decides many of the results.
 */
#include "ui/NCEditCtrl.h"

#include "ui/tests/PaintCounter.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using M = CNCEditCtrl::Mode;

// When accepted is true, mode and caret are ignored, because Accept sets both itself: the mode
// becomes loaded and the caret goes after the last character.
struct Start {
    const char* text;
    bool accepted;  // Accept() after setting the text, else the text is set and the mode forced
    int mode;
    int caret;
};

struct Case {
    const char* name;
    Start start;
    bool keepEdit;
    std::function<void(CNCEditCtrl&)> op;
    const char* text;
    int caret;
    int mode;
};

void Prepare(CNCEditCtrl& e, const Start& s) {
    e.SetValueText(s.text);
    if (s.accepted) {
        e.Accept();
        return;
    }
    // The text is typed over an accepted empty value, so the saved text is empty here. That is why
    // cases that restore it expect "" and not the start text. A start mode of kLoaded takes
    // neither branch and keeps the mode that SetValueText leaves.
    if (s.mode == M::kEditing) {  // typing into a loaded empty value gives editing
        e.SetValueText("");
        e.Accept();
        for (const char* c = s.text; *c; ++c) e.InsertChar(*c);
    } else if (s.mode == M::kIdle) {
        e.SetKeepEdit(true);
        e.ShowIdle();
    }
    // Comes last because typing moves the caret. Positions outside the text, such as 5 in "12" or
    // -3, are deliberate starts for the edge cases.
    e.SetCaretPosition(s.caret);
}

TEST(NCEditCtrl, StatesAndEdits) {
    // Insertion depends on the mode: with the caret at 1 in loaded "12.5", a 7 goes in after that
    // character and gives "127.5", while editing inserts at the caret itself. DeleteChar removes
    // the character at the caret, or the last one when the caret is at the end; DeleteAtCaret
    // removes nothing there, and in loaded mode clears the whole value. FormatInt cuts towards
    // zero, so "-3.9" becomes "-3".
    const Case cases[] = {
        {"accept trims", {"  12.5 ", true, M::kLoaded, 0}, false, [](CNCEditCtrl&) {}, "12.5", 4, M::kLoaded},
        {"insert after accept appends", {"12.5", true, 0, 0}, false, [](CNCEditCtrl& e) { e.InsertChar('3'); },
         "12.53", 5, M::kEditing},
        {"insert in loaded mode goes after the caret", {"12.5", false, M::kLoaded, 1}, false,
         [](CNCEditCtrl& e) { e.InsertChar('7'); }, "127.5", 2, M::kEditing},
        {"insert while editing", {"12.5", false, M::kEditing, 2}, false, [](CNCEditCtrl& e) { e.InsertChar('0'); },
         "120.5", 3, M::kEditing},
        {"insert beyond the end does nothing", {"12", false, M::kEditing, 5}, false,
         [](CNCEditCtrl& e) { e.InsertChar('0'); }, "12", 5, M::kEditing},
        {"delete at the end", {"12.53", false, M::kEditing, 5}, false, [](CNCEditCtrl& e) { e.DeleteChar(); }, "12.5",
         4, M::kEditing},
        {"delete inside", {"12.53", false, M::kEditing, 1}, false, [](CNCEditCtrl& e) { e.DeleteChar(); }, "1.53", 1,
         M::kEditing},
        {"delete beyond the end clamps", {"12", false, M::kEditing, 7}, false, [](CNCEditCtrl& e) { e.DeleteChar(); },
         "12", 2, M::kEditing},
        {"delete-at-caret in loaded mode empties", {"12.5", true, 0, 0}, false,
         [](CNCEditCtrl& e) { e.DeleteAtCaret(); }, "", 0, M::kEditing},
        {"delete-at-caret on empty text", {"", true, 0, 0}, false, [](CNCEditCtrl& e) { e.DeleteAtCaret(); }, "", 0,
         M::kLoaded},
        {"delete-at-caret while editing", {"12.5", false, M::kEditing, 1}, false,
         [](CNCEditCtrl& e) { e.DeleteAtCaret(); }, "1.5", 1, M::kEditing},
        {"delete-at-caret at the end removes nothing", {"12.5", false, M::kEditing, 4}, false,
         [](CNCEditCtrl& e) { e.DeleteAtCaret(); }, "12.5", 4, M::kEditing},
        {"delete-at-caret with a negative caret", {"12.5", false, M::kEditing, -3}, false,
         [](CNCEditCtrl& e) { e.DeleteAtCaret(); }, "12.5", 0, M::kEditing},
        {"format double keeps the typed value", {"12.5", false, M::kEditing, 4}, true,
         [](CNCEditCtrl& e) { e.FormatDouble(); }, "12.500", 0, M::kIdle},
        {"format double of no number", {"abc", false, M::kEditing, 3}, true, [](CNCEditCtrl& e) { e.FormatDouble(); },
         "0.000", 0, M::kIdle},
        {"format int cuts", {"12.7", false, M::kEditing, 4}, true, [](CNCEditCtrl& e) { e.FormatInt(); }, "12", 0,
         M::kIdle},
        {"format int of a negative", {"-3.9", false, M::kEditing, 4}, true, [](CNCEditCtrl& e) { e.FormatInt(); }, "-3",
         0, M::kIdle},
        {"format without keep brings the saved text back", {"12.5", false, M::kEditing, 4}, false,
         [](CNCEditCtrl& e) { e.FormatDouble(); }, "", 0, M::kIdle},
        {"end edit restores", {"7", false, M::kEditing, 1}, false, [](CNCEditCtrl& e) { e.EndEdit(); }, "", 0,
         M::kIdle},
        {"show idle keeps", {"7", false, M::kEditing, 1}, false, [](CNCEditCtrl& e) { e.ShowIdle(); }, "7", 0,
         M::kIdle},
        {"caret off ends the edit", {"7", false, M::kEditing, 1}, true, [](CNCEditCtrl& e) { e.EnableCaret(false); },
         "7", 0, M::kIdle},
        {"accept from idle", {" 8 ", false, M::kIdle, 0}, false, [](CNCEditCtrl& e) { e.Accept(); }, "8", 1,
         M::kLoaded},
    };
    for (const Case& c : cases) {
        CNCEditCtrl e;
        Prepare(e, c.start);
        // Set after Prepare, whose idle branch switches keeping on, so that the case's own value
        // is the one in force during the operation.
        e.SetKeepEdit(c.keepEdit);
        c.op(e);
        EXPECT_EQ(e.GetEditText(), c.text) << c.name;
        EXPECT_EQ(e.CaretPosition(), c.caret) << c.name;
        EXPECT_EQ(e.EditMode(), c.mode) << c.name;
    }
}

TEST(NCEditCtrl, SavedTextAndQueries) {
    CNCEditCtrl e;
    e.SetValueText("  12.5 ");
    e.Accept();
    EXPECT_EQ(e.SavedText(), "12.5");
    EXPECT_TRUE(e.IsLoaded());
    EXPECT_DOUBLE_EQ(e.GetDouble(), 12.5);
    e.InsertChar('3');
    EXPECT_FALSE(e.IsLoaded());
    EXPECT_TRUE(e.IsInputMode());
    // Keeping was not switched on, so ending the edit drops the typed "12.53" and returns to the
    // saved "12.5".
    e.EndEdit();
    EXPECT_FALSE(e.IsInputMode());
    EXPECT_EQ(e.GetEditText(), "12.5");
}

TEST(NCEditCtrl, CaretMovesRepaintOnlyWhenTheyMove) {
    CNCEditCtrl e;
    e.resize(100, 20);
    e.SetEditColors(0x000000, 0xFFFFFF, 0x00FFFF);
    e.SetValueText("12");
    e.Accept();
    e.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
    PaintCounter counter;
    e.installEventFilter(&counter);
    // Lets the paints caused by showing the window arrive before the counter is cleared; otherwise
    // they would be counted against the caret moves.
    QTest::qWait(20);
    counter.paints = 0;
    EXPECT_FALSE(e.CaretRight());  // at the end
    e.SetCaretPosition(0);
    EXPECT_FALSE(e.CaretLeft());
    // Repaints may be queued, so events must run before a count of 0 proves anything. The caret
    // timer was not started through EnableCaret, so no blinking is expected to add paints.
    QTest::qWait(50);
    EXPECT_EQ(counter.paints, 0);
    EXPECT_TRUE(e.CaretRight());
    QTest::qWait(50);
    EXPECT_GT(counter.paints, 0);
    e.SetCaretPosition(9);
    EXPECT_FALSE(e.CaretRight());  // beyond the end: back to the end
    EXPECT_EQ(e.CaretPosition(), 2);
}

TEST(NCEditCtrl, LongTextIsWindowedAroundTheCaret) {
    CNCEditCtrl e;
    e.SetValueText("0123456789ABCDEFGHIJ");
    e.Accept();
    const int cw = QFontMetrics(CNCEditCtrl::OemFixedFont()).averageCharWidth();
    // Eight and a half characters wide: eight whole columns fit, and the spare half leaves room
    // for the left edge of a caret standing just after the eighth.
    e.resize(8 * cw + cw / 2, 20);
    struct Case { int caret; const char* shown; int column; };
    // In these cases the text starts at caret - 8, but never before 0. Caret 12 starts at index 4
    // and stands in column 8; caret 3 starts at 0 and stands in column 3; caret 8 still starts at
    // 0, the last position before the text has to shift.
    for (Case c : {Case{12, "456789AB", 8}, Case{3, "01234567", 3}, Case{8, "01234567", 8}}) {
        e.SetCaretPosition(c.caret);
        // Painting comes before the queries, so they are read for the new caret position.
        e.grab();
        EXPECT_EQ(e.VisibleColumns(), 8);
        EXPECT_EQ(e.DisplayText(), c.shown) << c.caret;
        EXPECT_EQ(e.CaretBox().left(), c.column * cw) << c.caret;
    }
}

TEST(NCEditCtrl, CaretBlinksOnEachPaintAndStopsWhenHidden) {
    CNCEditCtrl e;
    e.resize(100, 20);
    e.SetEditColors(0x000000, 0xFFFFFF, 0x0000FF);  // caret red
    e.SetValueText("5");
    e.Accept();  // caret after the text: the block holds no character
    // Each grab is one paint and flips the phase, so the first picture has the block and the
    // second does not.
    const QImage first = e.grab().toImage();
    EXPECT_EQ(e.BlinkPhase(), 1);
    const QImage second = e.grab().toImage();
    EXPECT_EQ(e.BlinkPhase(), 0);
    const QPoint corner = e.CaretBox().topLeft() + QPoint(1, 1);
    EXPECT_EQ(first.pixelColor(corner), QColor(255, 0, 0));  // the block
    EXPECT_EQ(second.pixelColor(corner), QColor(0, 0, 0));

    e.EnableCaret(true);
    EXPECT_TRUE(e.Timers().IsRunning(CNCEditCtrl::kCaretTimer));
    e.show();
    e.InsertChar('1');
    // Hiding stops the caret timer and abandons the edit: the typed 1 is lost and the accepted "5"
    // returns.
    e.hide();
    EXPECT_FALSE(e.Timers().IsRunning(CNCEditCtrl::kCaretTimer));
    EXPECT_EQ(e.EditMode(), M::kIdle);
    EXPECT_EQ(e.GetEditText(), "5");
}

}  // namespace
