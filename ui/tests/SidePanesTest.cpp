// The panes that come and go with the mouse (the side pane, the edge-docked tab dialog) and the
// splitter with its hideable row.
#include "common/GlobalIni.h"
#include "ui/AutoHideWnd.h"
#include "ui/ST_SplitterWnd.h"
#include "ui/TabDialog.h"
#include "ui/ToolBarHeader.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSplitterHandle>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

void SendMouse(QWidget* to, QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(local), QPointF(to->mapToGlobal(local)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

void Drag(QWidget* on, QPoint from, QPoint to) {
    SendMouse(on, QEvent::MouseButtonPress, from, Qt::LeftButton);
    SendMouse(on, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    SendMouse(on, QEvent::MouseMove, to, Qt::LeftButton);
    SendMouse(on, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// The pointer as the tests place it (the real one is shared by tests running side by side).
template <typename Window>
class Pointed : public Window {
public:
    using Window::Window;
    QPoint pointer{-1000, -1000};
    using Window::OnTimer;

protected:
    QPoint CursorPos() const override { return pointer; }
};

class SidePane : public ::testing::Test {
protected:
    void SetUp() override {
        g_LangMain.SetValue("AUTOHIDEWND", "INFOR", "Information");
        m_frame.setGeometry(0, 0, 800, 600);
        m_frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
        m_pane.Create(0, 0x50000000, QRect(460, 0, 340, 300), &m_frame, 10101);
        ASSERT_TRUE(m_pane.isVisible());
        m_origin = m_frame.mapToGlobal(QPoint(0, 0));
    }
    void TearDown() override { g_LangMain.Reset(); }
    QPoint At(int x, int y) const { return m_origin + QPoint(x, y); }

    QWidget m_frame;
    Pointed<CAutoHideWnd> m_pane;
    QPoint m_origin;
};

TEST_F(SidePane, HidesWhenTheMouseLeavesAndReturnsAtItsRightEdge) {
    EXPECT_EQ(m_pane.Header()->text(), "Information");
    m_pane.OnMouseMove(At(600, 100));
    EXPECT_TRUE(m_pane.isVisible());
    m_pane.OnMouseMove(At(100, 100));
    EXPECT_FALSE(m_pane.isVisible());
    EXPECT_TRUE(m_pane.IsHiddenByItself());
    // Over its inner part it stays hidden; at its right-hand 20 pixels it comes back.
    m_pane.OnMouseMove(At(600, 100));
    EXPECT_FALSE(m_pane.isVisible());
    m_pane.OnMouseMove(At(790, 100));
    EXPECT_TRUE(m_pane.isVisible());
    EXPECT_FALSE(m_pane.IsHiddenByItself());
}

// A pane the program put away does not come back at its edge after the pointer went elsewhere.
TEST_F(SidePane, APanePutAwayStaysAwayAtItsRightEdge) {
    m_pane.hide();
    m_pane.OnMouseMove(At(100, 100));
    EXPECT_FALSE(m_pane.IsHiddenByItself());
    m_pane.OnMouseMove(At(790, 100));
    EXPECT_FALSE(m_pane.isVisible());
}

TEST_F(SidePane, ThePinInTheHeaderKeepsItOpen) {
    CToolBarHeader* header = m_pane.Header();
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_TRUE(m_pane.IsPinned());
    m_pane.OnMouseMove(At(100, 100));
    EXPECT_TRUE(m_pane.isVisible());
    // The header forwards moves: leaving through it counts too once unpinned.
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_FALSE(m_pane.IsPinned());
    m_pane.OnMouseMove(At(100, 100));
    EXPECT_FALSE(m_pane.isVisible());
}

TEST_F(SidePane, PollFollowsThePointer) {
    EXPECT_TRUE(m_pane.Timers().IsRunning(CAutoHideWnd::kPollTimer));
    m_pane.pointer = At(100, 300);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_pane.isVisible(); }, 10000));
    m_pane.pointer = At(795, 200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_pane.isVisible(); }, 10000));
}

TEST_F(SidePane, DraggingTheLeftEdgeWidensThePane) {
    m_pane.setMouseTracking(false);
    SendMouse(&m_pane, QEvent::MouseButtonPress, QPoint(0, 150), Qt::LeftButton);
    EXPECT_TRUE(m_pane.IsDragging());
    SendMouse(&m_pane, QEvent::MouseMove, QPoint(-50, 150), Qt::LeftButton);
    SendMouse(&m_pane, QEvent::MouseButtonRelease, QPoint(-100, 150), Qt::NoButton);
    EXPECT_FALSE(m_pane.IsDragging());
    EXPECT_EQ(m_pane.geometry(), QRect(360, 0, 440, 300));
}

TEST_F(SidePane, NavigatesOnlyToFilesThatExist) {
    namespace fs = std::filesystem;
    const fs::path page = fs::temp_directory_path() / ("kt_pane_" + std::to_string(::getpid()) + ".html");
    std::ofstream(page) << "<html><body><p>Exercise one</p></body></html>";
    m_pane.NavigateIfExists(QString::fromStdString(page.string()));
    EXPECT_TRUE(m_pane.Browser()->toPlainText().contains("Exercise one"));
    m_pane.NavigateIfExists(QString::fromStdString(page.string() + ".missing"));
    EXPECT_TRUE(m_pane.Browser()->toPlainText().contains("Exercise one"));
    fs::remove(page);
}

TEST_F(SidePane, LowPaneGetsAScrollBarAndWidens) {
    const int width = m_pane.width();
    m_pane.resize(width, 15);
    EXPECT_TRUE(m_pane.ScrollBarShown());
    const int wider = m_pane.width();
    EXPECT_GT(wider, width);
    m_pane.resize(wider, 200);
    EXPECT_FALSE(m_pane.ScrollBarShown());
    EXPECT_EQ(m_pane.width(), width);
}

class TabDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        CTabDialog::SetScreenSizeForTesting(QSize(1000, 800));
        m_dialog.resize(200, 150);
        m_dialog.move(0, 300);
        m_dialog.SetCaption("Output");
        m_dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_dialog));
    }
    void TearDown() override { CTabDialog::SetScreenSizeForTesting(QSize()); }
    void PointerAt(QPoint global) {
        m_dialog.pointer = global;
        m_dialog.OnTimer(CTabDialog::kPollTimer);
    }
    Pointed<CTabDialog> m_dialog;
};

TEST_F(TabDialogs, RetractsToItsTabAndSlidesOutUnderThePointer) {
    // Docked right: 220 wide with the tab, extended at x = 1000 - 20 - 200. Retracted, the
    // window is the tab's strip along the edge, wholly on the screen.
    EXPECT_EQ(m_dialog.Position(), QPoint(780, 300));
    EXPECT_TRUE(m_dialog.IsRetracted());
    EXPECT_EQ(m_dialog.geometry(), QRect(980, 300, 20, 150));
    EXPECT_TRUE(m_dialog.Timers().IsRunning(CTabDialog::kPollTimer));

    // The tab sits at the bottom of the edge, on the inner side.
    PointerAt(QPoint(990, 300 + 150 - 10));
    EXPECT_FALSE(m_dialog.IsRetracted());
    EXPECT_EQ(m_dialog.geometry(), QRect(780, 300, 220, 150));
    PointerAt(QPoint(900, 380));  // over the panel
    EXPECT_FALSE(m_dialog.IsRetracted());
    PointerAt(QPoint(100, 100));
    EXPECT_TRUE(m_dialog.IsRetracted());
    EXPECT_EQ(m_dialog.geometry(), QRect(980, 300, 20, 150));
    PointerAt(QPoint(990, 300 + 10));  // the strip above the tab is not the tab
    EXPECT_TRUE(m_dialog.IsRetracted());
}

// Told of a place it did not take (a window manager moved it, or the toolkit read its place while
// the manager was still framing it), the window goes back to its place at the edge, where the
// poll finds the pointer on its tab.
TEST_F(TabDialogs, GoesBackToItsPlaceWhenMovedElsewhere) {
    QWindow* window = m_dialog.windowHandle();
    ASSERT_NE(window, nullptr);
    bool told = false;
    QObject::connect(window, &QWindow::xChanged, &m_dialog, [&](int x) { told |= x == 0; });
    window->setPosition(0, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return told; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_dialog.geometry() == QRect(980, 300, 20, 150); }, 5000))
        << m_dialog.x() << "," << m_dialog.y();
    PointerAt(QPoint(990, 300 + 150 - 10));
    EXPECT_FALSE(m_dialog.IsRetracted());
    EXPECT_EQ(m_dialog.geometry(), QRect(780, 300, 220, 150));
}

// A window manager pulls a window lying mostly off the screen back into view: the retracted
// window must lie on the screen, showing nothing but its tab, on each edge it docks at when shown.
TEST(TabDialog, RetractedOnlyTheTabIsOnTheScreen) {
    CTabDialog::SetScreenSizeForTesting(QSize(1000, 800));
    const struct {
        int edge;
        QRect retracted;  // 200 x 100 with a tab of 20
    } cases[] = {
        {CTabDialog::EDGE_TOP, QRect(780, 0, 200, 20)},
        {CTabDialog::EDGE_LEFT, QRect(0, 300, 20, 100)},
        {CTabDialog::EDGE_RIGHT, QRect(980, 300, 20, 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edge);
        CTabDialog dialog;
        dialog.resize(200, 100);
        dialog.move(0, 300);
        dialog.SetEdge(c.edge);
        dialog.SetCaption("Output");
        dialog.show();
        ASSERT_TRUE(dialog.IsRetracted());
        EXPECT_EQ(dialog.geometry(), c.retracted);
        // What shows of it is the tab, and the tab's caption is painted in it.
        const QRect shown = dialog.mask().boundingRect();
        const int length = c.edge == CTabDialog::EDGE_LEFT || c.edge == CTabDialog::EDGE_RIGHT ? shown.height()
                                                                                                  : shown.width();
        EXPECT_NEAR(length, dialog.TabLength(), 2);  // the tab and its bevel
        EXPECT_LE(std::max(shown.width(), shown.height()), std::max(c.retracted.width(), c.retracted.height()));
        EXPECT_TRUE(QRect(QPoint(0, 0), c.retracted.size()).contains(shown));
        const QImage image = dialog.grab().toImage();
        const QPoint caption = dialog.CaptionPlace() - dialog.LayoutOffset();
        bool inked = false;
        for (int dx = 0; dx < 12 && !inked; ++dx)
            for (int dy = -12; dy < 12 && !inked; ++dy) {
                const QPoint at = caption + QPoint(dx, dy);
                inked = image.rect().contains(at) && image.pixelColor(at) != image.pixelColor(shown.topLeft() + QPoint(3, 3));
            }
        EXPECT_TRUE(inked) << "no caption painted in the retracted tab";
        // Extended, it is whole again where it was docked.
        dialog.Extend();
        EXPECT_EQ(dialog.geometry().size(), c.edge == CTabDialog::EDGE_LEFT || c.edge == CTabDialog::EDGE_RIGHT
                                                 ? QSize(220, 100)
                                                 : QSize(200, 120));
        EXPECT_EQ(dialog.pos(), dialog.Position());
        EXPECT_EQ(dialog.LayoutOffset(), QPoint(0, 0));
    }
    CTabDialog::SetScreenSizeForTesting(QSize());
}

TEST_F(TabDialogs, CloseBoxRetractsAndThePointerOnItChangesNothing) {
    PointerAt(QPoint(990, 440));
    ASSERT_FALSE(m_dialog.IsRetracted());
    const QPoint box = m_dialog.CloseBox().center();
    PointerAt(m_dialog.pos() + box);
    EXPECT_FALSE(m_dialog.IsRetracted());
    QTest::mouseClick(&m_dialog, Qt::LeftButton, {}, box);
    EXPECT_TRUE(m_dialog.IsRetracted());
    // The next poll with the pointer on the tab extends it again.
    PointerAt(QPoint(990, 440));
    EXPECT_FALSE(m_dialog.IsRetracted());
}

TEST_F(TabDialogs, DragsAlongTheEdgesOnly) {
    m_dialog.SetAutoHide(false);
    const QPoint before = m_dialog.pos();
    m_dialog.DragTo(QPoint(500, 400));  // the middle of the screen
    EXPECT_EQ(m_dialog.pos(), before);
    EXPECT_EQ(m_dialog.Edge(), CTabDialog::EDGE_RIGHT);
    m_dialog.DragTo(QPoint(5, 5));  // near the top-left corner: the top edge wins
    EXPECT_EQ(m_dialog.Edge(), CTabDialog::EDGE_TOP);
    EXPECT_EQ(m_dialog.pos(), QPoint(0, 0));
    EXPECT_EQ(m_dialog.size(), QSize(200, 170));
    EXPECT_EQ(m_dialog.Outline().Count(), 11);
}

TEST(TabDialog, TopDockedStartsAtTheRightAndLongCaptionsAreCut) {
    CTabDialog::SetScreenSizeForTesting(QSize(1000, 800));
    CTabDialog dialog;
    dialog.resize(120, 60);
    dialog.SetEdge(CTabDialog::EDGE_TOP);
    dialog.SetCaption(QString(80, 'W'));
    dialog.show();
    EXPECT_EQ(dialog.Position(), QPoint(1000 - 20 - 120, 0));
    EXPECT_EQ(dialog.TabLength(), 60);  // the smaller of width and height
    EXPECT_TRUE(dialog.ShownCaption().endsWith(QChar(0x2026)));
    // Enter and Escape never close it.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    CTabDialog::SetScreenSizeForTesting(QSize());
}

class Splitter : public ::testing::Test {
protected:
    void SetUp() override {
        m_top = new QWidget;
        m_bottom = new QWidget;
        m_splitter.Create(nullptr, m_top, m_bottom, false, ST_SplitterWnd::AFX_IDW_PANE_FIRST);
        m_splitter.resize(300, 500);
        m_splitter.setSizes({350, 150});
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_splitter));
        // A loaded machine may expose the window before its panes are laid out.
        m_splitter.setSizes({350, 150});
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_splitter.sizes().value(0) > 0; }, 10000));
    }
    ST_SplitterWnd m_splitter;
    QWidget* m_top;
    QWidget* m_bottom;
};

TEST_F(Splitter, HidesItsSecondRowAndRestoresItsHeight) {
    const int bottomHeight = m_bottom->height();
    m_splitter.HideRow(1);
    EXPECT_EQ(m_splitter.HiddenRow(), 1);
    EXPECT_FALSE(m_bottom->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_top->height() > 450; }, 10000));
    m_splitter.HideRow(0);  // a second hide while one row is hidden does nothing
    EXPECT_TRUE(m_top->isVisible());
    m_splitter.ShowRow();
    EXPECT_EQ(m_splitter.HiddenRow(), -1);
    EXPECT_TRUE(m_bottom->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_bottom->height() == bottomHeight; }, 10000));
}

TEST_F(Splitter, LockedDividerDoesNotMove) {
    QSplitterHandle* handle = m_splitter.handle(1);
    const QList<int> before = m_splitter.sizes();
    m_splitter.SetResizable(false);
    Drag(handle, QPoint(50, 2), QPoint(50, -100));
    EXPECT_EQ(m_splitter.sizes(), before);
    m_splitter.SetResizable(true);
    Drag(handle, QPoint(50, 2), QPoint(50, -100));
    EXPECT_LT(m_splitter.sizes()[0], before[0]);
}

}  // namespace
