/*
 * Tests the jog key that repeats a message while held, and the helpers that load a pair of
 * pictures into a bitmap button. A held key posts to the window given by SetNotify, and a recorder
 * panel counts what arrives once the event loop has run. The timer's ticks are mostly fired by
 * hand to make the counts exact, with short real waits to show that nothing more comes. The
 * picture tests write small solid-coloured files, so a single pixel tells which picture a state
 * holds.
 */
#include "common/AppGlobals.h"
#include "platform/gui/Resources.h"
#include "ui/BitmapButton.h"
#include "ui/DynamicBitmapButton.h"
#include "ui/EkcncJogButton.h"
#include "ui/tests/PanelTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace paneltest;

namespace {

constexpr unsigned kJogMessage = kt::WM_USER + 13;

// The panel is declared before the key, which takes it as parent. Members are destroyed in
// reverse, so the key goes first and the panel never tries to delete it as a child.
struct JogPanel {
    Recorder panel;
    Ticked<CEkcncJogButton> key{&panel};
    JogPanel() {
        panel.resize(120, 80);
        key.setGeometry(10, 10, 40, 30);
        // This id is what the receiver finds in wParam of each repeat message.
        key.SetDlgCtrlID(1041);
        key.SetStateBitmap(CBitmapButton::kNormal, Solid(40, 30, Qt::blue));
        key.SetStateBitmap(CBitmapButton::kSelected, Solid(40, 30, Qt::red));
        ShowAndWait(panel);
    }
};

TEST(EkcncJogButton, HeldKeyPostsEvery100msWithItsIdAndStopsOnRelease) {
    JogPanel p;
    p.key.SetNotify(&p.panel, kJogMessage);
    QTest::mousePress(&p.key, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Shot(p.key).pixelColor(20, 15), QColor(Qt::red));  // the pressed picture while held
    EXPECT_EQ(p.key.Timers().Period(CEkcncJogButton::kRepeatTimer), 100);
    for (int tick = 0; tick < 5; ++tick) p.key.Tick(CEkcncJogButton::kRepeatTimer);  // 550 ms held
    QTest::mouseRelease(&p.key, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(p.key.Timers().Period(CEkcncJogButton::kRepeatTimer), -1);
    // The late tick must post nothing, so the count stays at the five made while the key was held.
    p.key.Tick(CEkcncJogButton::kRepeatTimer);  // a tick already queued at the release
    // Messages are posted, not sent, so the event loop has to run before they can be counted.
    QTest::qWait(1);
    EXPECT_EQ(p.panel.Count(kJogMessage), 5);
    for (const Message& m : p.panel.got) {
        EXPECT_EQ(m.wParam, 1041u);
        EXPECT_EQ(m.lParam, 0);
    }
    // Two periods of 100 ms would fit into this wait, so a timer still running would show up in
    // the count.
    QTest::qWait(250);
    EXPECT_EQ(p.panel.Count(kJogMessage), 5);
    EXPECT_FALSE(p.key.Repeating());
    EXPECT_EQ(Shot(p.key).pixelColor(20, 15), QColor(Qt::blue));
}

TEST(EkcncJogButton, NoRepeatWithoutNotifyWindowOrForAShortClick) {
    JogPanel p;
    bool clicked = false;
    QObject::connect(&p.key, &QAbstractButton::clicked, [&] { clicked = true; });
    // No notify window has been set yet: the press starts no repeat, but the release still counts
    // as an ordinary click.
    QTest::mousePress(&p.key, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(p.key.Repeating());
    QTest::mouseRelease(&p.key, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(clicked);

    p.key.SetNotify(&p.panel, kJogMessage);
    QTest::mouseClick(&p.key, Qt::LeftButton, {}, QPoint(5, 5));
    // The wait is longer than one period, so a timer left behind by the short click would have
    // posted by now.
    QTest::qWait(150);
    EXPECT_EQ(p.panel.Count(kJogMessage), 0);
}

TEST(EkcncJogButton, LosingTheFocusWhileHeldStopsTheRepeat) {
    JogPanel p;
    p.key.SetNotify(&p.panel, kJogMessage);
    QTest::mousePress(&p.key, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(p.key.Repeating());
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);  // the keyboard moved the focus away
    QCoreApplication::sendEvent(&p.key, &out);
    EXPECT_FALSE(p.key.Repeating());
    QTest::qWait(150);
    EXPECT_EQ(p.panel.Count(kJogMessage), 0);
    // Ends the press, so the key is not destroyed while still held down.
    QTest::mouseRelease(&p.key, Qt::LeftButton, {}, QPoint(5, 5));
}

class DynamicBitmapButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("panel");
        Solid(30, 20, Qt::green).save(dir.filePath("panel/KeyUp.bmp"), "BMP");
        Solid(30, 20, Qt::yellow).save(dir.filePath("panel/KeyDown.bmp"), "BMP");
        SetAppDirectory(dir.path().toStdString());
        // The starting size differs from that of the pictures, 30 by 20, so a resize, or its
        // absence, can be seen.
        button.resize(10, 10);
    }
    void TearDown() override { SetAppDirectory(""); }
    QTemporaryDir dir;
    CBitmapButton button;
};

TEST_F(DynamicBitmapButtonTest, FolderPairLoadsIntoTheGivenStatesAndSizesTheButton) {
    // Names are matched without regard to case, as the panels' picture names are.
    EXPECT_EQ(CDynamicBitmapButton::SetBitmapsFromFolder(&button, "keyup", "KEYDOWN", "Panel", 1, 4), 1);
    EXPECT_EQ(button.size(), QSize(30, 20));
    EXPECT_EQ(button.StateBitmap(1).toImage().pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(button.StateBitmap(4).toImage().pixelColor(0, 0), QColor(Qt::yellow));
    // Only the two states named in the call, 1 and 4, are filled.
    EXPECT_TRUE(button.StateBitmap(2).isNull());
}

TEST_F(DynamicBitmapButtonTest, FailuresChangeNothingOrStopAtTheFirst) {
    // States run from 1 to 4, and these two values lie just outside that range. The good second
    // state must stay empty as well.
    for (int badState : {0, 5})
        EXPECT_EQ(CDynamicBitmapButton::SetBitmapsFromFolder(&button, "KeyUp", "KeyDown", "panel", badState, 2), 0);
    EXPECT_TRUE(button.StateBitmap(2).isNull());
    EXPECT_EQ(CDynamicBitmapButton::SetBitmapsFromFolder(&button, "KeyUp", "Missing", "panel", 1, 2), 0);
    EXPECT_EQ(button.size(), QSize(10, 10));       // no resizing on failure
    EXPECT_FALSE(button.StateBitmap(1).isNull());  // state A was replaced before B failed

    std::string up = dir.filePath("panel/KeyUp.bmp").toStdString();
    // Given whole paths, the pair loads but the button keeps its size, unlike the folder call
    // above. State 2 now holds the green picture.
    EXPECT_EQ(CDynamicBitmapButton::SetBitmaps(&button, up, up, 3, 2), 1);
    EXPECT_EQ(button.size(), QSize(10, 10));
    EXPECT_EQ(CDynamicBitmapButton::SetBitmapsFromAppDir(&button, "KeyUp", "KeyDown", dir.filePath("panel").toStdString()),
              1);
    // No states were passed, and the pressed picture went into state 2: yellow has replaced the
    // green loaded just before.
    EXPECT_EQ(button.StateBitmap(2).toImage().pixelColor(0, 0), QColor(Qt::yellow));
}

TEST_F(DynamicBitmapButtonTest, ResourcePairLoadsWithoutResizing) {
    // The registry is shared by the whole process, so the id has to be one that other tests do not
    // use. 31999 is left unregistered for the failing call.
    kt::ResourceRegistry::Instance().Register(kt::ResourceKind::Bitmap, 31001, Solid(8, 8, Qt::cyan).toImage());
    EXPECT_EQ(CDynamicBitmapButton::LoadBitmapPair(&button, 31001, 31999, 1, 2), 0);
    EXPECT_EQ(CDynamicBitmapButton::LoadBitmapPair(&button, 31001, 31001, 1, 2), 1);
    // The picture is 8 by 8, but loading from resources leaves the button at 10 by 10.
    EXPECT_EQ(button.size(), QSize(10, 10));
    EXPECT_EQ(button.StateBitmap(2).toImage().pixelColor(0, 0), QColor(Qt::cyan));
}

}  // namespace
