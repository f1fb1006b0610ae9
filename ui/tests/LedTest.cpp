/*
 * Checks the lamp controls CLed and CLedButton by comparing grabbed pixels with known colours and
 * by reading their mode or state and their timers. The subclasses make OnTimer public, so a test
 * can give ticks one at a time and read the result after each. Plain lamps are compared with the
 * strip from MakeLampStrip, while the button tests share a fixture that registers two solid
 * bitmaps and builds a new panel and button for each test.
 */
#include "platform/gui/Resources.h"
#include "ui/Led.h"
#include "ui/LedButton.h"
#include "ui/tests/PanelTestSupport.h"

#include <gtest/gtest.h>

using namespace paneltest;

namespace {

// Drives the timers by hand where the order of steps matters more than the clock.
class TestLed : public CLed {
public:
    using CLed::CLed;
    using CLed::OnTimer;
};

class TestLedButton : public CLedButton {
public:
    using CLedButton::CLedButton;
    using CLedButton::OnTimer;
};

// The lamp's own pixel colour at the centre of its cell.
QColor LampCentre(CLed& led) {
    QRect r = led.LampRect();
    return Shot(led).pixelColor(r.left() + 8, r.top() + 8);
}

// Modes lie 16 pixels apart across the strip, but row is already a pixel offset and is not
// multiplied: the colour constants, or their sum with kSquare, serve directly as y. The 8 added on
// both axes reaches the middle of a cell.
QColor StripCell(int mode, int row) { return CLed::MakeLampStrip().pixelColor(mode * 16 + 8, row + 8); }

TEST(Led, LampIsCentredWhenThereIsRoomAndAtTheOriginOtherwise) {
    QWidget parent;
    parent.resize(60, 60);
    // Declared after parent so that they are destroyed first; a QWidget deletes the children it
    // still has, which must not happen to objects on the stack.
    TestLed big(&parent), narrow(&parent);
    big.setGeometry(0, 0, 30, 25);
    narrow.setGeometry(35, 0, 15, 40);
    // The spare space is halved and rounded down: (30 - 16) / 2 = 7 and (25 - 16) / 2 = 4. The
    // other lamp is one pixel too narrow, and that sends both axes to 0 although its height of 40
    // would leave room to centre.
    EXPECT_EQ(big.LampRect(), QRect(7, 4, 16, 16));
    EXPECT_EQ(narrow.LampRect(), QRect(0, 0, 16, 16));

    // Magenta is see-through: the parent's background shows around the round lamp.
    parent.setAutoFillBackground(true);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(10, 20, 30));
    parent.setPalette(pal);
    ShowAndWait(parent);
    big.SetLamp(CLed::kYellow, CLed::kLit, CLed::kRound);
    QImage shot = Shot(parent);
    EXPECT_EQ(shot.pixelColor(7 + 8, 4 + 8), StripCell(CLed::kLit, CLed::kYellow));
    EXPECT_EQ(shot.pixelColor(7, 4), QColor(10, 20, 30));
}

TEST(Led, BlinkStaysLitForTwoPeriodsThenAlternates) {
    TestLed led;
    led.resize(16, 16);
    led.SetLamp(CLed::kYellow, CLed::kGrey, CLed::kRound);
    led.Blink(500);
    EXPECT_EQ(led.Timers().Period(CLed::kBlinkTimer), 500);
    // The first entry is read before any tick, since Blink lights the lamp at once. Tick 1 leaves
    // it lit, tick 2 darkens it, tick 3 lights it and tick 4 darkens it, which gives the five
    // values expected below.
    std::vector<int> modes{led.Mode()};
    for (int tick = 0; tick < 4; ++tick) {
        led.OnTimer(CLed::kBlinkTimer);
        modes.push_back(led.Mode());
        EXPECT_TRUE(led.Timers().IsRunning(CLed::kBlinkTimer));
    }
    EXPECT_EQ(modes, (std::vector<int>{CLed::kLit, CLed::kLit, CLed::kDark, CLed::kLit, CLed::kDark}));
    EXPECT_EQ(LampCentre(led), StripCell(CLed::kDark, CLed::kYellow));
    led.Blink(0);
    EXPECT_FALSE(led.BlinkActive());
    EXPECT_FALSE(led.Timers().IsRunning(CLed::kBlinkTimer));
    EXPECT_EQ(led.Mode(), CLed::kDark);
}

TEST(Led, SetModeAndPulseEndABlink) {
    TestLed led;
    led.resize(16, 16);
    led.SetLamp(CLed::kGreen, CLed::kLit, CLed::kSquare);
    led.Blink(500);
    led.SetMode(CLed::kLit);  // dark first (the blink stops), then lit
    EXPECT_FALSE(led.BlinkActive());
    EXPECT_EQ(led.Mode(), CLed::kLit);
    EXPECT_EQ(LampCentre(led), StripCell(CLed::kLit, CLed::kGreen + CLed::kSquare));

    led.Blink(500);
    // Started while the blink is running, so the pulse has to stop the blink timer as well as
    // light the lamp and start its own timer.
    led.Pulse(40);
    EXPECT_FALSE(led.BlinkActive());
    EXPECT_FALSE(led.Timers().IsRunning(CLed::kBlinkTimer));
    EXPECT_TRUE(led.PulseActive());
    EXPECT_EQ(led.Mode(), CLed::kLit);
    EXPECT_EQ(led.Timers().Period(CLed::kPulseTimer), 40);
    // The real pulse timer ends the flash, however late a loaded machine lets it run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !led.PulseActive(); }, 10000));
    EXPECT_FALSE(led.Timers().IsRunning(CLed::kPulseTimer));
    EXPECT_EQ(led.Mode(), CLed::kDark);
    EXPECT_EQ(LampCentre(led), StripCell(CLed::kDark, CLed::kGreen + CLed::kSquare));
}

class LedButtonTest : public ::testing::Test {
protected:
    static constexpr int kPressedId = 32010, kReleasedId = 32011;
    void SetUp() override {
        auto& r = kt::ResourceRegistry::Instance();
        r.Register(kt::ResourceKind::Bitmap, kPressedId, Solid(40, 30, QColor(0, 0, 120)).toImage());
        r.Register(kt::ResourceKind::Bitmap, kReleasedId, Solid(40, 30, QColor(0, 120, 0)).toImage());
        panel.resize(100, 80);
        // The released bitmap's id comes before the pressed one. A failed ASSERT in SetUp keeps
        // the test body from running on a button that was not created.
        ASSERT_TRUE(key.CreateFromBitmaps("", 0x50000000, 10, 20, kReleasedId, kPressedId, &panel, 1200));
        ShowAndWait(panel);
    }
    QColor At(int x, int y) { return Shot(key).pixelColor(x, y); }
    // Must stay declared before key: members are destroyed in reverse order, so the button goes
    // before the panel that was passed to it as parent.
    QWidget panel;
    TestLedButton key;
};

TEST_F(LedButtonTest, FacesShowTheLampAndHoldingShowsItLit) {
    EXPECT_EQ(key.geometry(), QRect(10, 20, 40, 30));
    EXPECT_EQ(key.GetDlgCtrlID(), 1200);
    // The button counts the other way round from what one might expect: state 0 is lit and state
    // 1, the one it starts in, is unlit.
    const QColor unlit(158, 158, 158), lit(128, 255, 128);
    EXPECT_EQ(At(0, 0), unlit);
    EXPECT_EQ(At(20, 15), QColor(0, 120, 0));
    key.SetState(0);
    EXPECT_EQ(At(0, 0), lit);
    key.SetState(1);
    // Pressed while in state 1, yet the lamp shows lit for as long as the button is held; the
    // release below brings back the unlit face.
    QTest::mousePress(&key, Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_EQ(At(1, 1), lit);  // pressed faces carry the lamp one pixel in
    EXPECT_EQ(At(0, 0), QColor(0, 0, 120));
    QTest::mouseRelease(&key, Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_EQ(At(0, 0), unlit);
}

TEST_F(LedButtonTest, SameStateDrawsNothingAndMissingBitmapCreatesNoWindow) {
    PaintCounter counter;
    key.installEventFilter(&counter);
    key.SetState(1);
    EXPECT_EQ(counter.paints, 0);
    // No events are processed between this call and the count, so the paint has to happen inside
    // SetState; a repaint merely queued with update() would still leave the count at 0.
    key.SetState(0);
    EXPECT_EQ(counter.paints, 1);

    CLedButton missing;
    // The fixture registers neither of these two ids, so creation must fail before the control is
    // attached to the panel.
    EXPECT_FALSE(missing.CreateFromBitmaps("", 0x50000000, 0, 0, 32999, 32998, &panel, 1201));
    EXPECT_EQ(missing.parentWidget(), nullptr);
}

TEST_F(LedButtonTest, PulseLightsForItsDurationAndBlinkFollowsItsTimer) {
    key.Pulse(250);
    EXPECT_EQ(key.State(), 0);
    EXPECT_EQ(key.Timers().Period(CLedButton::kPulseTimer), 250);
    EXPECT_EQ(At(0, 0), QColor(128, 255, 128));  // lit until the pulse timer's tick
    key.OnTimer(CLedButton::kPulseTimer);
    EXPECT_EQ(key.State(), 1);
    EXPECT_FALSE(key.PulseActive());
    EXPECT_FALSE(key.Timers().IsRunning(CLedButton::kPulseTimer));

    key.Blink(300);
    // Same rhythm as the plain lamp, in button states: lit (0) at the start and after tick 1,
    // unlit (1) after tick 2, lit again after tick 3.
    std::vector<int> states{key.State()};
    for (int tick = 0; tick < 3; ++tick) {
        key.OnTimer(CLedButton::kBlinkTimer);
        states.push_back(key.State());
    }
    EXPECT_EQ(states, (std::vector<int>{0, 0, 1, 0}));
    QTest::mousePress(&key, Qt::LeftButton, {}, QPoint(20, 15));  // a press ends the blink
    EXPECT_FALSE(key.BlinkActive());
    EXPECT_FALSE(key.Timers().IsRunning(CLedButton::kBlinkTimer));
    QTest::mouseRelease(&key, Qt::LeftButton, {}, QPoint(20, 15));
}

}  // namespace
