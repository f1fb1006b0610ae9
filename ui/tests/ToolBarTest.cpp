// The flat toolbar and its true-colour form: colour transform, gripper, controls in separators,
// picture strips and drop-down buttons.
#include "platform/gui/Resources.h"
#include "ui/HLSTransform.h"
#include "ui/TrueColorToolBar.h"
#include "ui/tests/MessageRecorder.h"

#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

constexpr int kBar = 900;
constexpr int kMenu = 901;

TEST(HLSTransform, LightensAndDarkensInLightness) {
    struct Case {
        kt::COLORREF in;
        int lum;
        kt::COLORREF out;
    };
    // In the grey row, 153 is 128 plus a fifth of the 127 steps left up to white. White and black
    // are the ends of the range and must stay put when pushed further.
    const Case cases[] = {{kt::RGB(255, 255, 255), 40, kt::RGB(255, 255, 255)},
                          {kt::RGB(0, 0, 0), -30, kt::RGB(0, 0, 0)},
                          {kt::RGB(128, 128, 128), 20, kt::RGB(153, 153, 153)},
                          {kt::RGB(200, 100, 50), 0, kt::RGB(200, 100, 50)}};
    for (const Case& c : cases) {
        kt::COLORREF got = HLSTransform(c.in, c.lum, 0);
        // A round trip through bytes may lose one step per component.
        EXPECT_NEAR(kt::GetRValue(got), kt::GetRValue(c.out), 1) << std::hex << c.in;
        EXPECT_NEAR(kt::GetGValue(got), kt::GetGValue(c.out), 1) << std::hex << c.in;
        EXPECT_NEAR(kt::GetBValue(got), kt::GetBValue(c.out), 1) << std::hex << c.in;
    }
    // Pure red has a lightness of 100 out of 255. Half of the way up to 255 is about 178, which at
    // full saturation puts green and blue near 100, hence the bound of 90. Their being equal keeps
    // the hue at red.
    kt::COLORREF red = HLSTransform(kt::RGB(200, 0, 0), 50, 0);
    EXPECT_GT(kt::GetGValue(red), 90);  // lighter red, still red
    EXPECT_EQ(kt::GetGValue(red), kt::GetBValue(red));
}

// Puts the bar in a real main window, because the tests dock it at different edges and click its
// buttons. Owner and target are separate recorders, so a test can tell which of them a command
// reached.
class ToolBars : public ::testing::Test {
protected:
    // The resources are registered before LoadToolBar looks up kBar. A failed ASSERT here keeps
    // the test body from running, so the tests can rely on a loaded bar in an exposed window.
    void SetUp() override {
        CXPToolBar::RegisterToolBarResource(kBar, {100, 0, 101, 102});
        CTrueColorToolBar::RegisterMenuResource(kMenu, {{7001, "Open"}, {0, ""}, {7002, "Save"}});
        m_bar = new CTrueColorToolBar(&m_window);
        m_window.addToolBar(Qt::TopToolBarArea, m_bar);
        m_bar->SetOwner(&m_owner);
        ASSERT_TRUE(m_bar->LoadToolBar(kBar));
        m_window.resize(400, 200);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }
    QMainWindow m_window;
    CTrueColorToolBar* m_bar = nullptr;
    MessageRecorder m_owner;
    MessageRecorder m_target;
};

TEST_F(ToolBars, UnknownResourceFailsAndButtonsSendTheirCommands) {
    CXPToolBar other;
    EXPECT_FALSE(other.LoadToolBar(12345));
    QTest::mouseClick(m_bar->ButtonFor(102), Qt::LeftButton);
    ASSERT_EQ(m_owner.received.size(), 1u);
    EXPECT_EQ(m_owner.received[0].message, kt::WM_COMMAND);
    EXPECT_EQ(m_owner.received[0].wParam, 102u);
}

TEST_F(ToolBars, GripperIsStripedWhenDockedAndAbsentWhenFloating) {
    const QImage docked = m_bar->grab().toImage();
    const QColor face = kt::ToQColor(kt::ButtonFaceColor());
    const QColor light = kt::ToQColor(HLSTransform(kt::ButtonFaceColor(), 20, 0));
    // Rounds the middle down to an even row, as the stripes alternate by row: a height of 30 gives
    // 15, then 14. Face colour is expected on the even row and black on the odd one below.
    const int y = docked.height() / 2 & ~1;
    EXPECT_EQ(docked.pixelColor(5, y), face);
    EXPECT_EQ(docked.pixelColor(5, y + 1), QColor(Qt::black));
    EXPECT_EQ(docked.pixelColor(8, y + 1), light);  // beside the band

    // Has no main window around it and so counts as floating. Two neighbouring rows are compared
    // because a striped gripper would differ between them.
    CXPToolBar floating;
    floating.resize(100, 30);
    const QImage free = floating.grab().toImage();
    EXPECT_EQ(free.pixelColor(5, 15), light);
    EXPECT_EQ(free.pixelColor(5, 16), light);
}

TEST_F(ToolBars, SeparatorControlHidesWhileDockedVertically) {
    auto* combo = new QComboBox;
    m_bar->SetSeparatorControl(103, combo);
    EXPECT_TRUE(QTest::qWaitFor([&] { return combo->isVisible(); }, 10000));
    // Adding a bar that the window already holds moves it to the new area. Hiding is checked at
    // once, without a wait, so it has to happen during this call, while showing again may take a
    // turn of the event loop.
    m_window.addToolBar(Qt::LeftToolBarArea, m_bar);
    EXPECT_EQ(m_bar->orientation(), Qt::Vertical);
    EXPECT_FALSE(combo->isVisible());
    m_window.addToolBar(Qt::TopToolBarArea, m_bar);
    EXPECT_TRUE(QTest::qWaitFor([&] { return combo->isVisible(); }, 10000));
}

TEST_F(ToolBars, DropDownOpensTheMenuAndSendsItsChoiceToTheTarget) {
    m_bar->AddDropDownButton(&m_target, 101, kMenu);
    QToolButton* button = m_bar->ButtonFor(101);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
    // Three pixels from the right edge lies on the arrow part of a MenuButtonPopup button. The
    // later click at x = 4 lands on the face instead.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 3, button->height() / 2));
    QMenu* menu = m_bar->OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 10000));
    // The entry with id 0 counts as an action too, which puts Save at index 2.
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[2]->text(), "Save");
    menu->actions()[2]->trigger();
    menu->close();
    // The choice may be delivered only after the menu has closed, so the test polls for it instead
    // of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_target.received.empty(); }, 10000));
    EXPECT_EQ(m_target.received[0].message, kt::WM_COMMAND);
    EXPECT_EQ(m_target.received[0].wParam, 7002u);
    EXPECT_TRUE(m_owner.received.empty());  // the owner is not asked when a menu is found

    // Clicking the button face is the button's own command.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    ASSERT_EQ(m_owner.received.size(), 1u);
    EXPECT_EQ(m_owner.received[0].wParam, 101u);
}

TEST_F(ToolBars, DropDownWithoutMenuGoesToTheOwnerAsNegatedCommand) {
    m_bar->SetDropDownStyle(100);
    // The recorder returns this value to the bar. Nonzero means the owner dealt with the
    // drop-down, and no plain command follows.
    m_owner.answer = 1;
    EXPECT_EQ(m_bar->OnDropDown(100), CXPToolBar::TBDDRET_DEFAULT);
    ASSERT_EQ(m_owner.received.size(), 1u);
    // The negated id travels as 16 bits: -100 becomes 65436. Comparing with a sign-extended -100
    // would fail.
    EXPECT_EQ(m_owner.received[0].wParam, kt::WPARAM(std::uint16_t(-100)));
    EXPECT_EQ(m_bar->OpenMenu(), nullptr);
    // An owner answering 0 has the click treated as a press of the button.
    m_owner.answer = 0;
    EXPECT_EQ(m_bar->OnDropDown(100), CXPToolBar::TBDDRET_TREATPRESSED);
    // One message came from the first call and two from this one: the negated id, answered with 0,
    // and then the plain command 100.
    ASSERT_EQ(m_owner.received.size(), 3u);
    EXPECT_EQ(m_owner.received[2].wParam, 100u);
}

TEST_F(ToolBars, PictureStripsUseTheFirstStoredPixelAsTransparentColour) {
    // Three cells of 16 pixels, one for each real button. The separator takes no cell, so x = 19,
    // which is pixel 3 of the second cell, belongs to command 101 even though a separator stands
    // before it.
    QImage strip(48, 16, QImage::Format_RGB32);
    strip.fill(Qt::magenta);
    strip.setPixelColor(3, 3, Qt::blue);    // button 0
    strip.setPixelColor(19, 3, Qt::green);  // button 1
    kt::ResourceRegistry::Instance().Register(kt::ResourceKind::Bitmap, 9100, strip);
    // The 0 reports the missing strip, yet the normal pictures are still applied, as the icon
    // checks that follow show.
    EXPECT_EQ(m_bar->SetImageLists(16, 9100, 9199, 9100), 0);  // missing hot strip
    const QImage first = m_bar->ActionFor(100)->icon().pixmap(16, 16).toImage();
    EXPECT_EQ(first.pixelColor(3, 3), QColor(Qt::blue));
    EXPECT_EQ(qAlpha(first.pixel(0, 0)), 0);
    EXPECT_EQ(m_bar->ActionFor(101)->icon().pixmap(16, 16).toImage().pixelColor(3, 3), QColor(Qt::green));
    // The strip of a state reaches the icon of that state.
    QImage hot = strip;
    hot.setPixelColor(3, 3, Qt::red);
    kt::ResourceRegistry::Instance().Register(kt::ResourceKind::Bitmap, 9101, hot);
    EXPECT_EQ(m_bar->SetImageLists(16, 9100, 9101, 9100), 1);
    EXPECT_EQ(m_bar->ActionFor(100)->icon().pixmap(16, 16, QIcon::Active).toImage().pixelColor(3, 3), QColor(Qt::red));
}

}  // namespace
