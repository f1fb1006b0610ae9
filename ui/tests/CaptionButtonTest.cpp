// Caption buttons: activation, swallowed clicks, hover, toggling and the hit message.
#include "platform/gui/Resources.h"
#include "ui/CaptionButton.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Stands for the window that owns the caption buttons and keeps each hit message it gets, as the
// button's id and its new checked state.
struct Frame : QWidget, kt::MessageReceiver {
    std::vector<std::pair<kt::WPARAM, kt::LPARAM>> hits;
    kt::LRESULT OnWindowMessage(unsigned m, kt::WPARAM w, kt::LPARAM l) override {
        if (m == CCaptionButton::HitMessage()) hits.push_back({w, l});
        return 0;
    }
    // Window messages travel as Qt events here, so they are offered to the message handler first
    // and whatever it does not take goes on to QWidget.
    bool event(QEvent* e) override { return HandleWindowMessageEvent(e) || QWidget::event(e); }
};

// Installs the buttons on a 300 by 200 frame with two of them registered. The handler standing in
// for the previous window procedure notes each message and returns 7, so a result of 7 means a
// message was passed on, while another result and an empty m_previous mean it was kept.
class CaptionButtons : public ::testing::Test {
protected:
    void SetUp() override {
        QImage picture(16, 14, QImage::Format_RGB32);
        picture.fill(QColor(0, 160, 0));
        kt::ResourceRegistry::Instance().Register(kt::ResourceKind::Bitmap, 7301, picture);
        m_frame.setWindowFlags(Qt::FramelessWindowHint);
        m_frame.setGeometry(100, 100, 300, 200);
        m_frame.setWindowTitle("Main");
        CCaptionButton::InstallCaptionButtons(&m_frame, CCaptionButton::Style(),
                                              [this](unsigned m, kt::WPARAM, kt::LPARAM) {
                                                  m_previous.push_back(m);
                                                  return kt::LRESULT(7);
                                              });
        m_first.Register(1, 7301, 0, false);
        m_second.Register(2, 7301, 0, true);
    }
    // The installed handler holds a pointer to this fixture, so it is removed before the fixture
    // is destroyed.
    void TearDown() override { CCaptionButton::Uninstall(); }
    kt::LRESULT Send(unsigned message, QPoint windowPoint) {
        // Mouse messages of the caption carry screen coordinates, so the point, given from the
        // frame's corner, is moved by the frame's position before it is packed.
        return CCaptionButton::CaptionWindowProc(message, 0, CCaptionButton::PackPoint(m_frame.frameGeometry().topLeft() + windowPoint));
    }

    Frame m_frame;
    CCaptionButton m_first, m_second;
    std::vector<unsigned> m_previous;
};

TEST_F(CaptionButtons, LayoutCountsFromTheSystemButtons) {
    // Both corners belong to the rectangle: 227 to 242 and 5 to 18 are the 16 by 14 pixels of the
    // picture.
    EXPECT_EQ(m_first.Layout(), QRect(QPoint(227, 5), QPoint(242, 18)));
    // The second button ends 18 pixels further left, the width of the first and a gap of 2.
    EXPECT_EQ(m_second.Layout().right(), 242 - 18);
}

TEST_F(CaptionButtons, ActivationAndSwallowedClicks) {
    // A change of activation goes on to the previous procedure and its result comes back.
    // Repeating the same state further down is answered with 1 and not passed on.
    EXPECT_EQ(CCaptionButton::CaptionWindowProc(CCaptionButton::WM_NCACTIVATE, 1, 0), 7);
    EXPECT_EQ(CCaptionButton::CaptionActive(), 1);
    m_previous.clear();
    EXPECT_EQ(CCaptionButton::CaptionWindowProc(CCaptionButton::WM_NCACTIVATE, 1, 0), 1);
    EXPECT_TRUE(m_previous.empty());
    for (unsigned m : {CCaptionButton::WM_NCRBUTTONDOWN, CCaptionButton::WM_NCRBUTTONUP, CCaptionButton::WM_NCMBUTTONDOWN,
                       CCaptionButton::WM_NCMBUTTONDBLCLK})
        EXPECT_EQ(Send(m, QPoint(230, 10)), 0);
    EXPECT_TRUE(m_previous.empty());
    // The same text again does nothing.
    const QString same = "Main";
    // The message carries the address of a QString, which has to live until the call returns.
    EXPECT_EQ(CCaptionButton::CaptionWindowProc(CCaptionButton::WM_SETTEXT, 0, kt::LPARAM(&same)), 0);
    EXPECT_TRUE(m_previous.empty());
    // The green picture is on the caption surface.
    CCaptionButton::CaptionWindowProc(CCaptionButton::WM_NCPAINT, 0, 0);
    // The pixel 234, 11 is well inside the first button's rectangle, so it shows the picture's
    // colour and no edge.
    EXPECT_EQ(CCaptionButton::FrameSurface().pixelColor(234, 11), QColor(0, 160, 0));
}

TEST_F(CaptionButtons, HoverHighlightsAndClickTogglesAndTellsTheWindow) {
    CCaptionButton::CaptionWindowProc(CCaptionButton::WM_NCACTIVATE, 1, 0);
    m_previous.clear();
    // Entering a button is kept and highlights it. The next move on the same button changes
    // nothing and is passed on.
    EXPECT_EQ(Send(CCaptionButton::WM_NCMOUSEMOVE, QPoint(230, 10)), 0);
    EXPECT_TRUE(m_first.IsHot());
    EXPECT_EQ(Send(CCaptionButton::WM_NCMOUSEMOVE, QPoint(231, 10)), 7);  // already hot: not taken
    Send(CCaptionButton::WM_NCMOUSEMOVE, QPoint(20, 10));
    EXPECT_FALSE(m_first.IsHot());

    // The toggle happens on the press, without waiting for the release, and by then the window has
    // been told: button 1, now checked.
    EXPECT_EQ(Send(CCaptionButton::WM_NCLBUTTONDOWN, QPoint(230, 10)), 0);
    EXPECT_TRUE(m_first.IsChecked());
    ASSERT_EQ(m_frame.hits.size(), 1u);
    EXPECT_EQ(m_frame.hits[0], (std::pair<kt::WPARAM, kt::LPARAM>{1, 1}));
    // The second press of a quick pair arrives as a double click. It has to toggle as well, or
    // fast clicking would lose every other change.
    Send(CCaptionButton::WM_NCLBUTTONDBLCLK, QPoint(230, 10));
    EXPECT_FALSE(m_first.IsChecked());
    EXPECT_EQ(m_frame.hits.back(), (std::pair<kt::WPARAM, kt::LPARAM>{1, 0}));
}

// Relative luminance and the contrast of two colours, as readability guides measure them.
double Luminance(const QColor& c) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        // Undoes the sRGB curve, which is linear near black and a power above that, because
        // brightness may be added up only in linear light.
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The result
    // runs from 1 for equal colours to 1.05 / 0.05 = 21 for black on white.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Dimmed buttons look darker than active ones and their letters still read against their face:
// a picture of navy letters (left) on the light face (right).
TEST_F(CaptionButtons, DimmedButtonsLookDarkerAndTheirLettersStillRead) {
    QImage picture(16, 14, QImage::Format_RGB32);
    const QColor letters(0, 0, 128), face(236, 233, 216);
    picture.fill(face);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < 8; ++x) picture.setPixelColor(x, y, letters);
    kt::ResourceRegistry::Instance().Register(kt::ResourceKind::Bitmap, 7302, picture);
    // Registering the same button again swaps its picture while it keeps its place, so the known
    // coordinates still apply.
    m_first.Register(1, 7302);
    // The button starts at x 227, so these are columns 3 and 12 of the picture, one in the letters
    // and one in the face.
    const QPoint letterAt(230, 11), faceAt(239, 11);
    // The order counts: the active case comes first and stores the face brightness that the other
    // two are measured against.
    const struct {
        const char* state;
        int active;
        bool enabled;
        double readable;
    } cases[] = {{"active", 1, true, 4.5}, {"inactive", 0, true, 4.5}, {"disabled", 1, false, 3.0}};
    double activeFace = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        m_first.SetEnabled(c.enabled);
        CCaptionButton::CaptionWindowProc(CCaptionButton::WM_NCACTIVATE, kt::WPARAM(c.active), 0);
        // Paints the caption after both state changes, so the two pixels read next belong to this
        // case.
        CCaptionButton::CaptionWindowProc(CCaptionButton::WM_NCPAINT, 0, 0);
        const QColor shownLetters = CCaptionButton::FrameSurface().pixelColor(letterAt);
        const QColor shownFace = CCaptionButton::FrameSurface().pixelColor(faceAt);
        EXPECT_GE(Contrast(shownLetters, shownFace), c.readable);
        if (c.active && c.enabled) activeFace = Luminance(shownFace);
        else EXPECT_LT(Luminance(shownFace), 0.6 * activeFace);
    }
}

TEST_F(CaptionButtons, DisabledOrInactiveButtonsNeitherHighlightNorToggleAndLookDimmed) {
    CCaptionButton::CaptionWindowProc(CCaptionButton::WM_NCACTIVATE, 1, 0);
    CCaptionButton::CaptionWindowProc(CCaptionButton::WM_NCPAINT, 0, 0);
    const QColor enabled = CCaptionButton::FrameSurface().pixelColor(234, 11);
    EXPECT_TRUE(m_first.SetEnabled(false));
    // The move over a disabled button is passed on, just like a move over an empty part of the
    // caption.
    EXPECT_EQ(Send(CCaptionButton::WM_NCMOUSEMOVE, QPoint(230, 10)), 7);
    EXPECT_FALSE(m_first.IsHot());
    Send(CCaptionButton::WM_NCLBUTTONDOWN, QPoint(230, 10));
    EXPECT_FALSE(m_first.IsChecked());
    EXPECT_TRUE(m_frame.hits.empty());
    // No paint message is sent in between, so the surface must already have been redrawn by the
    // calls above.
    EXPECT_LT(CCaptionButton::FrameSurface().pixelColor(234, 11).green(), enabled.green());

    m_first.SetEnabled(true);
    // Enabled again but in an inactive caption, which shows that this condition alone also stops
    // the toggle.
    CCaptionButton::CaptionWindowProc(CCaptionButton::WM_NCACTIVATE, 0, 0);
    Send(CCaptionButton::WM_NCLBUTTONDOWN, QPoint(230, 10));
    EXPECT_FALSE(m_first.IsChecked());
}

}  // namespace
