/*
 * Drives the base window of the panels through real widgets: a background picture that sets its
 * size, dragging by the body, right clicks, and two toggles reached by command messages. Dock
 * mode, position lock, the held button and the popup menu belong to the class and not to one
 * window, so what one window does shows in the others. Destroying a window resets the toggles, and
 * that also keeps a lock set in one test from reaching the next.
 */
#include "ui/CNCBaseDialog.h"

#include "ui/tests/RenderProbe.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Counts the calls to the docking hook, so a test can tell which window was asked to dock and how
// often.
class Panel : public CCNCBaseDialog {
public:
    int docked = 0;
    void DockToCRT() override { ++docked; }
};

// Writes a plain picture of one colour to gtest's temporary folder and returns its path. TempDir
// ends with a separator, so the name can be appended directly.
std::string WriteFace(const std::string& name, QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    std::string path = testing::TempDir() + name;
    EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
    return path;
}

// Sends the command as a window message, the way a menu choice arrives, so the tests cover the
// dispatch as well as the handler.
void Command(CCNCBaseDialog& d, int id) { kt::SendMessage(&d, kt::WM_COMMAND, kt::WPARAM(id), 0); }

TEST(CNCBaseDialog, TheFaceFixesTheSizeAndABadFileChangesNothing) {
    Panel panel;
    std::string dir = testing::TempDir();
    WriteFace("bk.bmp", {120, 70}, QColor(200, 30, 30));
    // The pattern brings its own separator, so the one at the end of the folder is cut off first.
    // It is a backslash, and the load must still find the file written above.
    ASSERT_TRUE(panel.LoadBackgroundFormat("%s\\bk.bmp", {dir.substr(0, dir.size() - 1)}));
    EXPECT_EQ(panel.size(), QSize(120, 70));
    EXPECT_EQ(probe::Shot(panel).pixelColor(60, 35), QColor(200, 30, 30));

    EXPECT_FALSE(panel.LoadBackground(dir + "missing.bmp"));
    std::string junk = dir + "junk.bmp";
    FILE* f = fopen(junk.c_str(), "wb");
    // The file starts with the BM signature of a bitmap but is too short to hold a header, so
    // looking at the first two bytes would not be enough to reject it.
    fputs("BM not a bitmap", f);
    fclose(f);
    EXPECT_FALSE(panel.LoadBackground(junk));
    // After both failures the size and the red picture of the first load are still in place.
    EXPECT_EQ(panel.size(), QSize(120, 70));
    EXPECT_EQ(probe::Shot(panel).pixelColor(5, 5), QColor(200, 30, 30));
}

TEST(CNCBaseDialog, DraggingTheBodyMovesTheWindowUnlessThePositionIsLocked) {
    Panel panel;
    panel.LoadBackground(WriteFace("drag.bmp", {100, 60}, Qt::gray));
    panel.move(50, 50);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // Read once the window is exposed, because the window system may have placed it elsewhere than
    // at 50, 50. The checks compare with this point.
    QPoint start = panel.pos();

    QTest::mousePress(&panel, Qt::LeftButton, {}, {10, 10});
    EXPECT_TRUE(CCNCBaseDialog::LeftButtonHeld());
    // Built by hand so that it reports the left button as held with no button changing, which is
    // how Qt describes a move during a drag. From 10, 10 to 40, 30 is a way of 30, 20.
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 30), panel.mapToGlobal(QPointF(40, 30)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(&panel, &move);
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, {40, 30});
    EXPECT_FALSE(CCNCBaseDialog::LeftButtonHeld());
    EXPECT_EQ(panel.pos(), start + QPoint(30, 20));

    Command(panel, CCNCBaseDialog::kCmdPositionLock);
    // Without the lock the second drag would prove nothing, so the test stops here if the command
    // did not set it.
    ASSERT_TRUE(CCNCBaseDialog::PositionLock());
    start = panel.pos();
    QTest::mousePress(&panel, Qt::LeftButton, {}, {10, 10});
    EXPECT_TRUE(CCNCBaseDialog::LeftButtonHeld());  // the press still counts
    QMouseEvent move2(QEvent::MouseMove, QPointF(40, 30), panel.mapToGlobal(QPointF(40, 30)), Qt::NoButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(&panel, &move2);
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, {40, 30});
    EXPECT_EQ(panel.pos(), start);
}

// Inside the main window's document area the window is a child: it follows the pointer there too.
TEST(CNCBaseDialog, DraggingAChildWindowMovesItByThePointersWay) {
    QWidget room;
    // The room stands away from the screen's corner, so screen coordinates and coordinates inside
    // it differ. Mixing them up would put the panel somewhere other than 50 + 30, 40 + 20.
    room.resize(400, 300);
    room.move(120, 90);
    Panel panel;
    panel.setParent(&room);
    // With these flags the panel is an embedded child and not a window of its own, and pos()
    // counts from the room's corner.
    panel.setWindowFlags(Qt::Widget);
    panel.LoadBackground(WriteFace("child.bmp", {100, 60}, Qt::gray));
    panel.move(50, 40);
    room.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&room));
    QTest::mousePress(&panel, Qt::LeftButton, {}, {10, 10});
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 30), panel.mapToGlobal(QPointF(40, 30)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(&panel, &move);
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, {40, 30});
    EXPECT_EQ(panel.pos(), QPoint(80, 60));
    // A QWidget deletes its children, and this one is a local variable, so it is detached before
    // the room is destroyed.
    panel.setParent(nullptr);
}

TEST(CNCBaseDialog, ARightClickShowsNoMenu) {
    Panel panel;
    panel.resize(80, 40);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), panel.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&panel, &event);
    // Accepting the event also stops Qt from offering it to a parent widget.
    EXPECT_TRUE(event.isAccepted());
    // Gives queued events time to run, so a menu opened with a delay would be seen as well.
    QTest::qWait(10);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST(CNCBaseDialog, DockModeAndPositionLockToggleTheSharedStateAndItsCheckMarks) {
    Panel panel;
    QMenu* menu = CCNCBaseDialog::SharedPopupMenu();
    // The entries are found by the id in their data, so their texts do not matter here.
    menu->addAction("dock")->setData(CCNCBaseDialog::kMenuDockMode);
    menu->addAction("lock")->setData(CCNCBaseDialog::kMenuPositionLock);
    {
        Panel other;  // the state is shared by every window of the class
        Command(other, CCNCBaseDialog::kCmdDockMode);
        EXPECT_TRUE(CCNCBaseDialog::DockMode());
        EXPECT_EQ(other.docked, 1);
        EXPECT_TRUE(CCNCBaseDialog::IsMenuItemChecked(CCNCBaseDialog::kMenuDockMode));
        // Sent to a different window than the first toggle: the panel clears what the other window
        // set, and its own docking count stays 0.
        Command(panel, CCNCBaseDialog::kCmdDockMode);  // the second toggle clears it without docking
        EXPECT_FALSE(CCNCBaseDialog::DockMode());
        EXPECT_EQ(panel.docked, 0);
        EXPECT_FALSE(CCNCBaseDialog::IsMenuItemChecked(CCNCBaseDialog::kMenuDockMode));
        // Both toggles are left on, so that the end of the block has something to reset.
        Command(panel, CCNCBaseDialog::kCmdDockMode);
        Command(panel, CCNCBaseDialog::kCmdPositionLock);
        EXPECT_TRUE(CCNCBaseDialog::IsMenuItemChecked(CCNCBaseDialog::kMenuPositionLock));
        EXPECT_EQ(panel.docked, 1);
    }
    // Destroying any of the windows resets both toggles and drops the menu.
    EXPECT_FALSE(CCNCBaseDialog::DockMode());
    EXPECT_FALSE(CCNCBaseDialog::PositionLock());
    // The menu went with the window destroyed at the end of the block, so the pointer taken above
    // is not used again, and asking for a check mark without the entries gives false.
    EXPECT_FALSE(CCNCBaseDialog::IsMenuItemChecked(CCNCBaseDialog::kMenuPositionLock));
}

}  // namespace
