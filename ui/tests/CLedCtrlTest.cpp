/*
 * Checks a seven-segment display control from three sides: the text and numbers it reports, the
 * way its cursor steps digits, and the pixels it paints. Tests start with Keypad, which loads a
 * display of five or four positions, then SetText puts in a text together with the blink flag, the
 * cursor and the pair flag, and later calls work on that state. A decimal point belongs to the
 * position before it and takes no position of its own, so a shown text can be one character longer
 * than the display. The blink tests grab rendered frames and move the phase on with Tick.
 */
#include "ui/CLedCtrl.h"

#include "platform/Paths.h"
#include "ui/SegmentBitmaps.h"
#include "ui/tests/PanelTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// The picture passed first depends on the count, 8000 for five positions and 8002 for four. Its
// width follows: 78 against 64 pixels, one 14-pixel position less.
struct Keypad {
    paneltest::Ticked<CCLedCtrl> led;
    explicit Keypad(int count = 5) {
        // EXPECT and not ASSERT, because gtest's ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_EQ(led.LoadDigitBitmaps(count == 5 ? 8000 : 8002, 8001, count), 0);
    }
};

TEST(CLedCtrl, LoadsThePicturesAndTakesTheBackgroundsSize) {
    Keypad five(5), four(4);
    EXPECT_EQ(five.led.size(), QSize(78, 33));
    EXPECT_EQ(four.led.size(), QSize(64, 33));

    CCLedCtrl missing;
    missing.resize(10, 10);
    // One missing picture is enough to fail the load with 1, and the control then keeps the size
    // it had before.
    EXPECT_EQ(missing.LoadDigitBitmaps(8000, 987654, 5), 1);
    EXPECT_EQ(missing.size(), QSize(10, 10));
}

TEST(CLedCtrl, TextIsRightAlignedAndCutToThePositions) {
    Keypad k;
    struct Case { const char* text; const char* shown; };
    // Cells are filled from the right and a text that is too long loses its end, so 123456 shows
    // 12345. Characters without a glyph leave a blank: of KMQVW just the V shows, as v.
    for (Case c : {Case{"12.34", " 12.34"}, Case{"123456", "12345"}, Case{"fn000", "Fn000"}, Case{"7", "    7"},
                   Case{"KMQVW", "   v "}, Case{"Rr-Pn", "Rr-Pn"}, Case{"a.b", "   A.b"}}) {
        k.led.SetText(c.text, false, -1, 0);
        EXPECT_EQ(k.led.GetText(), c.shown) << c.text;
    }
    // R and r have a glyph each, while c and C share one, so reading a text back can change the
    // case of its letters, as fn000 coming back as Fn000 shows.
    EXPECT_NE(CCLedCtrl::CodeOf('R'), CCLedCtrl::CodeOf('r'));
    EXPECT_EQ(CCLedCtrl::CodeOf('c'), CCLedCtrl::CodeOf('C'));
    EXPECT_EQ(CCLedCtrl::CharOf(31), 'v');
    EXPECT_EQ(CCLedCtrl::CharOf(32), ' ');
}

TEST(CLedCtrl, KeepsThePointAndReadsTheShownNumber) {
    // The point is given as the index of the position it follows, -1 for none. In four positions
    // 0.0 fills positions 2 and 3 and its point is at 2. In Fn0.1.2 the second point takes a
    // position as a blank, which pushes the 2 off the end, so the value is 0.1.
    struct Case { int count; const char* text; const char* shown; int point; double value; };
    const Case cases[] = {
        {4, "060.0", "060.0", 2, 60.0},
        {4, "0.0", "  0.0", 2, 0.0},
        {4, "220.0", "220.0", 2, 220.0},
        {4, "Pn12", "Pn12", -1, 12.0},
        {4, "-099", "-099", -1, -99.0},
        {4, "1.500", "1.500", 0, 1.5},
        {4, "ov", "  ov", -1, 0.0},
        {4, "Uv1", " Uv1", -1, 1.0},
        {5, "Fn0.1.2", "Fn0.1 ", 2, 0.1},    // only the first point is a point
        {4, "12345.6", "1234", -1, 1234.0},  // a point past the positions is cut with its digit
        {4, ".5", "   .5", 2, 0.5},          // the point of the blank before
    };
    for (const Case& c : cases) {
        Keypad k(c.count);
        k.led.SetText(c.text, false, -1, 0);
        EXPECT_EQ(k.led.GetText(), c.shown) << c.text;
        EXPECT_EQ(k.led.Cells().PointPosition(), c.point) << c.text;
        // The value skips leading letters, so Pn12 gives 12, and a text without digits gives 0.
        EXPECT_DOUBLE_EQ(k.led.GetValue(), c.value) << c.text;
    }
    Keypad k(4);
    k.led.SetText("060.0", true, 3, 0);
    // Limit 0 means no limit and position -1 means the cursor. The cursor counts cells without the
    // point, so 3 is the last digit of 060.0.
    k.led.IncrementDigit(0, -1, 0);
    EXPECT_EQ(k.led.GetText(), "060.1");  // editing a digit keeps the point
    // A new text replaces the point too; nothing of the one in 060.1 stays behind.
    k.led.SetText("50", false, -1, 0);
    EXPECT_EQ(k.led.Cells().PointPosition(), -1);
}

TEST(CLedCtrl, SteppingWithCarryAndBorrow) {
    struct Case {
        const char* text;
        int cursor;
        bool up;
        // A step that reaches the limit restarts at 0, so with 45 the highest number shown is 44.
        // Carry and borrow look one digit back and no further: 099 does not become 100, and 100
        // does not become 099.
        int limit, position, pair;
        const char* after;
        int cursorAfter;
    };
    const Case cases[] = {
        {"Fn005", 4, true, 0, -1, 0, "Fn006", 4},
        {"Fn009", 4, true, 0, -1, 0, "Fn010", 4},    // carry into the digit before
        {"Fn099", 4, true, 0, -1, 0, "Fn099", 4},    // 99 stays 99
        {"Fn010", 4, true, 11, -1, 0, "Fn000", 4},   // the limit starts again at 0
        {"Fn043", 4, true, 45, -1, 0, "Fn044", 4},
        {"Fn044", 4, true, 45, -1, 0, "Fn000", 4},
        {"Fn009", 3, true, 0, 4, 0, "Fn010", 4},     // an explicit position moves the cursor
        {"9", 4, true, 0, -1, 0, "    9", 4},        // a 9 after a blank does not carry
        {"Fn005", 1, true, 0, -1, 0, "Fn005", 1},    // no digit at the cursor
        {"Fn005", -1, true, 0, -1, 0, "Fn005", -1},  // no cursor
        {"Fn010", 4, false, 0, -1, 0, "Fn009", 4},   // borrow
        {"Fn000", 4, false, 0, -1, 0, "Fn000", 4},   // 00 stays 00
        {"Fn013", 4, false, 0, -1, 0, "Fn012", 4},
        {"Fn100", 4, false, 0, -1, 0, "Fn100", 4},   // no borrow from a 0
        {"90000", 0, false, 0, -1, 0, "80000", 0},
    };
    for (const Case& c : cases) {
        Keypad k;
        k.led.SetText(c.text, true, c.cursor, 0);
        if (c.up)
            k.led.IncrementDigit(c.limit, c.position, c.pair);
        else
            k.led.DecrementDigit(0, c.position, c.pair);
        // Where a step is refused, the table expects both the text and the cursor unchanged.
        EXPECT_EQ(k.led.GetText(), c.after) << c.text << (c.up ? " up" : " down");
        EXPECT_EQ(k.led.Cursor(), c.cursorAfter) << c.text;
    }
}

TEST(CLedCtrl, LimitRestartBlinksTheCursor) {
    Keypad k;
    k.led.SetText("Fn010", false, 4, 0);
    k.led.IncrementDigit(11, -1, 0);
    EXPECT_EQ(k.led.GetText(), "Fn000");
    // Blinking was off in SetText, so the running timer comes from the restart itself. CursorValue
    // gives -1 while blinking is off, which makes the 0 below a second sign that it is on.
    EXPECT_TRUE(k.led.Timers().IsRunning(CCLedCtrl::kBlinkTimer));
    EXPECT_EQ(k.led.CursorValue(), 0);
}

TEST(CLedCtrl, CursorMovesAndValues) {
    Keypad k;
    k.led.SetText("  012", false, 4, 0);
    EXPECT_EQ(k.led.CursorValue(), -1);  // blinking not enabled
    k.led.MoveCursor(false);             // right from the last position: first non-blank
    EXPECT_EQ(k.led.Cursor(), 2);
    EXPECT_TRUE(k.led.BlinkEnabled());
    EXPECT_EQ(k.led.CursorValue(), 0);
    k.led.MoveCursor(true);  // left onto a blank: back to the last position
    EXPECT_EQ(k.led.Cursor(), 4);
    // With the pair flag the value joins the cursor's digit with the one before it: 1 and 2 give
    // 12.
    k.led.SetText("  012", true, 4, 1);
    EXPECT_EQ(k.led.CursorValue(), 12);
    k.led.SetText("Fn012", true, 2, 1);  // the position before holds no digit
    EXPECT_EQ(k.led.CursorValue(), 0);

    k.led.SetText("Fn012", true, 4, 0);
    // The field is the run of digits around the cursor, here positions 2 to 4. Moving right from 4
    // goes back to 2 and not to the F at 0.
    k.led.MoveCursorInField(false);  // wraps to position 2
    EXPECT_EQ(k.led.Cursor(), 2);
    k.led.MoveCursorInField(true);
    EXPECT_EQ(k.led.Cursor(), 4);
    k.led.SetText("Fn012", true, 1, 0);  // not on a digit
    k.led.MoveCursorInField(true);
    EXPECT_EQ(k.led.Cursor(), 1);

    // Position -1 stands for the cursor, which is on the n at 1. Past the end, reading gives a
    // blank and writing returns 0.
    EXPECT_EQ(k.led.CharAt(-1), 'n');
    EXPECT_EQ(k.led.CharAt(14), ' ');
    EXPECT_EQ(k.led.SetCharAt('5', 14), 0);
    EXPECT_EQ(k.led.TrailingNumber(), 12);
    std::string lead;
    EXPECT_EQ(k.led.LeadingText(lead), 2);
    EXPECT_EQ(lead, "Fn");
}

// Whether the glyph's middle segment is lit at a position, read from a rendered frame.
bool MiddleLit(const QImage& frame, int position) {
    // Positions are 14 pixels wide and start at x 5, so position 4 is probed at 5 + 56 + 6 = 67.
    QColor c = frame.pixelColor(5 + 14 * position + 6, 8 + 8);
    return c.red() > 200;
}

TEST(CLedCtrl, CursorBlinksOnTheRenderedFrames) {
    Keypad k;
    // Both the dash and the 8 light the middle segment, so a dark middle can only come from
    // blinking. Phase 1, the phase after SetText, hides the cursor's pair.
    k.led.SetText("--8-8", true, 4, 1);  // pair: positions 3 and 4 blink together
    ASSERT_EQ(k.led.BlinkPhase(), 1);
    QImage front = k.led.grab().toImage();
    EXPECT_TRUE(MiddleLit(front, 2));
    EXPECT_FALSE(MiddleLit(front, 3));
    EXPECT_FALSE(MiddleLit(front, 4));
    EXPECT_EQ(k.led.Timers().Period(CCLedCtrl::kBlinkTimer), CCLedCtrl::kBlinkPeriodMs);
    k.led.Tick(CCLedCtrl::kBlinkTimer);
    EXPECT_EQ(k.led.BlinkPhase(), 0);
    QImage back = k.led.grab().toImage();
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(MiddleLit(back, i)) << i;
    // An ASSERT, because front and back of an empty list are undefined.
    ASSERT_GE(k.led.TraceList().size(), 2u);
    EXPECT_EQ(k.led.TraceList().front(), "Front");
    EXPECT_EQ(k.led.TraceList().back(), "Back");
}

TEST(CLedCtrl, TraceListIsBoundedAndWrittenWithIndices) {
    Keypad k;
    k.led.SetText("1", false, -1, 0);
    // Blinking is off, so the frames are traced as Back, and 20 more of them than the list may
    // hold do not make it longer.
    for (size_t i = 0; i < CCLedCtrl::kMaxTraceEntries + 20; ++i) k.led.grab();
    EXPECT_EQ(k.led.TraceList().size(), CCLedCtrl::kMaxTraceEntries);

    QTemporaryDir dir;
    std::string path = kt::JoinPath(dir.path().toStdString(), "machineMsg.ini");
    ASSERT_TRUE(k.led.WriteTraceFile(path));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // An entry is its index, a space, a tab and its name, with nothing between entries. Two
    // entries of 7 characters and the start of the third make up the 16 compared.
    EXPECT_EQ(text.str().substr(0, 16), "0 \tBack1 \tBack2 ");
    EXPECT_FALSE(k.led.WriteTraceFile(kt::JoinPath(dir.path().toStdString(), "no/such/folder/x.ini")));
    // On Linux this device opens normally and refuses the data, so success has to be judged after
    // writing and not by opening alone. Systems without it skip the check.
    if (QFile::exists("/dev/full")) {
        EXPECT_FALSE(k.led.WriteTraceFile("/dev/full"));  // a write that cannot land
    }
}

}  // namespace
