/*
 * Exercises the coloured text field: its steady colours, the highlight, and text and background
 * blinking driven by one shared timer. Setters change the field's state, a timer tick moves the
 * blink step between 0 and 1, and the getters and the painted pixels show the colour for that
 * step. Colours are passed as 0xBBGGRR, so 0x0000FF is red. Ticks need the event loop, so the
 * tests wait by polling the step through it.
 */
#include "ui/ColorStaticST.h"

#include "ui/tests/PaintCounter.h"
#include "ui/tests/RenderProbe.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Keeps the message number and wParam of what the field sends; lParam is dropped, and the answer
// is always 0.
class Recorder : public kt::MessageWindow<QWidget> {
public:
    std::vector<std::pair<unsigned, kt::WPARAM>> got;
    kt::LRESULT OnWindowMessage(unsigned m, kt::WPARAM w, kt::LPARAM) override {
        got.emplace_back(m, w);
        return 0;
    }
};

// Renders the widget anew on each call, so the pixel reflects the current state even when the
// widget was never shown.
QColor PixelAt(QWidget& w, QPoint p) { return w.grab().toImage().pixelColor(p); }

TEST(ColorStaticST, HighlightStaysUntilASingleBlankRestoresTheNormalColours) {
    CColorStaticST cell;
    cell.resize(80, 20);
    // Background first, then text: this pair, black with white, is what the blank restores further
    // down.
    cell.SetColors(0x000000, 0xFFFFFF);
    cell.SetText("X  123.000", true);
    EXPECT_EQ(cell.CurrentBkColor(), CColorStaticST::kHighlightBk);
    EXPECT_EQ(cell.CurrentTextColor(), 0u);
    cell.SetText("X  124.000", false);  // other text without the flag keeps the green look
    EXPECT_EQ(PixelAt(cell, {1, 1}), QColor(50, 220, 20));

    cell.SetColorsAndFont(0x202020, 0x00FF00, nullptr);  // does not change what " " restores
    cell.SetText(" ", true);                              // a blank never highlights
    EXPECT_EQ(cell.CurrentBkColor(), 0x000000u);
    EXPECT_EQ(cell.CurrentTextColor(), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(cell, {1, 1}), QColor(0, 0, 0));
}

TEST(ColorStaticST, MinusOneMeansTheSystemButtonColours) {
    CColorStaticST cell;
    cell.SetBkColor(-1);
    cell.SetTextColor(-1);
    EXPECT_EQ(cell.CurrentBkColor(), kt::ButtonFaceColor());
    EXPECT_EQ(cell.CurrentTextColor(), kt::ButtonTextColor());
}

TEST(ColorStaticST, BlinkPeriodsAndSteps) {
    CColorStaticST cell;
    struct Case { unsigned speed; int period; };
    // Speeds 0, 1 and 2 pick fixed periods of 2000, 1000 and 500 ms; 750 is taken directly as
    // milliseconds.
    for (Case c : {Case{0, 2000}, Case{1, 1000}, Case{2, 500}, Case{750, 750}}) {
        cell.SetBlink(1, c.speed);
        EXPECT_EQ(cell.Timers().Period(CColorStaticST::kBlinkTimer), c.period) << c.speed;
    }
    cell.SetTextBlinkColors(0x000000, 0x0000FF);
    cell.SetBlink(1, 30);
    EXPECT_EQ(cell.TextBlinkStep(), 0);
    EXPECT_EQ(cell.CurrentTextColor(), 0x000000u);
    // The wait ends as soon as the step is 1, and the next line reads the colour before the event
    // loop can run another 30 ms tick.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cell.TextBlinkStep() == 1; }, 10000));
    EXPECT_EQ(cell.CurrentTextColor(), 0x0000FFu);
    cell.SetBlink(0, 0);
    EXPECT_FALSE(cell.BlinkTimerRunning());
    EXPECT_EQ(cell.CurrentTextColor(), kt::ButtonTextColor());
}

TEST(ColorStaticST, BlinkingTextShowsBothColoursAcrossItsTimerThenTheSteadyOne) {
    CColorStaticST cell;
    cell.resize(90, 28);
    // Large bold strokes leave plenty of pixels in the pure text colour, which the counts below
    // look for.
    QFont font = cell.font();
    font.setPixelSize(20);
    font.setBold(true);
    cell.SetColorsAndFont(0xFFFFFF, 0x00FF00, &font);
    cell.SetText("ALARM");
    cell.SetTextBlinkColors(0x000000, 0x0000FF);
    const QRect all(0, 0, 90, 28);
    QImage steady = probe::Shot(cell);
    EXPECT_GT(probe::Count(steady, all, QColor(0, 255, 0)), 20);

    cell.SetBlink(1, 40);
    QImage first = probe::Shot(cell);  // step 0: the first blink colour
    EXPECT_GT(probe::Count(first, all, Qt::black), 20);
    EXPECT_EQ(probe::Count(first, all, Qt::red), 0);
    EXPECT_EQ(probe::Count(first, all, QColor(0, 255, 0)), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cell.TextBlinkStep() == 1; }, 10000));  // one tick
    QImage second = probe::Shot(cell);
    EXPECT_GT(probe::Count(second, all, Qt::red), 20);
    EXPECT_EQ(probe::Count(second, all, Qt::black), 0);

    cell.SetBlink(0, 0);
    QImage after = probe::Shot(cell);
    EXPECT_GT(probe::Count(after, all, QColor(0, 255, 0)), 20);
    EXPECT_EQ(probe::Count(after, all, Qt::red), 0);
}

TEST(ColorStaticST, StartingABlinkDoesNotRepaintStoppingOneDoes) {
    CColorStaticST cell;
    cell.resize(40, 16);
    cell.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cell));
    // Lets the paints caused by showing the window finish before counting begins.
    QTest::qWait(20);
    PaintCounter counter;
    cell.installEventFilter(&counter);
    // A period of 10000 ms keeps ticks out of the 20 ms waits, so a paint counted here would have
    // to come from starting the blink itself.
    cell.SetBlink(1, 10000);
    QTest::qWait(20);
    EXPECT_EQ(counter.paints, 0);
    cell.SetBlink(0, 0);
    QTest::qWait(20);
    EXPECT_EQ(counter.paints, 1);
    cell.SetBlink(0, 0);  // a steady field does not repaint
    QTest::qWait(20);
    EXPECT_EQ(counter.paints, 1);
}

TEST(ColorStaticST, BlinkingBackgroundNotifiesTheOwnerOnSecondColourSteps) {
    // Declared before the cell and so destroyed after it: the cell is given the owner's address as
    // its notify target.
    Recorder owner;
    CColorStaticST cell;
    cell.SetDlgCtrlID(1031);
    cell.resize(20, 10);
    cell.SetBkBlinkColors(0x0000FF, 0x00FF00);
    cell.SetNotifyTarget(&owner, kt::WM_USER + 5);
    cell.SetBkBlink(1, 25);
    EXPECT_EQ(PixelAt(cell, {2, 2}), QColor(255, 0, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cell.BkBlinkStep() == 1; }, 10000));
    EXPECT_EQ(PixelAt(cell, {2, 2}), QColor(0, 255, 0));
    // The step and the message are waited for separately, so the test also holds when the message
    // reaches the owner after the step has changed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !owner.got.empty(); }, 10000));
    EXPECT_EQ(owner.got[0].first, kt::WM_USER + 5);
    EXPECT_EQ(owner.got[0].second, 1031u);
    // Text and background share the one timer: starting the text blink kills the background's
    // timer, and the background keeps toggling on the text's ticks.
    cell.SetBlink(1, 10000);
    EXPECT_EQ(cell.BkBlinkMode(), 1);
    EXPECT_EQ(cell.Timers().Period(CColorStaticST::kBlinkTimer), 10000);
}

}  // namespace
