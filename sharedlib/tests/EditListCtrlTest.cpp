/*
 * Exercises the editable list with real mouse and key events in a visible window. The rule behind
 * most checks is that a first click on a row selects it and a second one opens the editor over the
 * cell. A click elsewhere or scrolling then writes the text into the cell that was being edited.
 * EditingRow, LastRow and ClickCount expose the state that carries over from click to click, and
 * the owner counts the messages the list sends it.
 */
#include "ModalDriver.h"

#include "platform/gui/MessageWindow.h"
#include "sharedlib/dialogs/BuiltInEdit.h"
#include "sharedlib/dialogs/EditListCtrl.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {

// The owner of the list: counts the list's click messages.
class Owner : public kt::MessageWindow<QWidget> {
public:
    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM, kt::LPARAM) override {
        // Other messages may reach the window too, so they are left out of the count.
        if (message == CEditListCtrl::WM_EDITLIST_CLICK) ++clicks;
        return 0;
    }
    int clicks = 0;
};

class EditListCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner.resize(500, 300);
        // The list is a child of the owner, which deletes it. The pointer kept here must not be
        // deleted separately.
        list = new CEditListCtrl(&owner);
        list->setGeometry(0, 0, 500, 300);
        // In order: text, background, selected text and selected background, as the row colour
        // test below reads them back.
        list->SetColors(kt::RGB(0, 0, 0), kt::RGB(255, 255, 255), kt::RGB(255, 255, 255), kt::RGB(0, 0, 128));
        list->SetRowHeight(18);
        const char* heads[] = {"Section", "Key", "Chinese", "English"};
        for (int c = 0; c < 4; ++c) list->InsertColumn(c, heads[c], 0, 110);
        // 40 rows of 18 pixels need 720, far more than the 300 available, so the list can scroll.
        // Just columns 0 and 3 receive text.
        for (int r = 0; r < 40; ++r) {
            list->InsertItem(r, std::to_string(r) + " item");
            list->SetItemText(r, 3, "text " + std::to_string(r));
        }
        list->CreateEditor();
        owner.show();
        // Mouse events need a window that is really laid out and shown; otherwise the cell
        // rectangles could not be relied on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    }
    // A real click on the cell.
    void Click(int row, int column) {
        // GetSubItemRect counts from the list's own corner, the click from the viewport below the
        // header. Without the shift the click would land too low by the height of the header.
        QRect cell = list->GetSubItemRect(row, column).translated(-list->viewport()->pos());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }
    Owner owner;
    CEditListCtrl* list = nullptr;
};

TEST_F(EditListCtrlTest, SecondClickOnARowOpensTheEditorAndAnyOtherClickCommits) {
    EXPECT_EQ(list->ClickCount(), 1);
    Click(5, 3);
    EXPECT_FALSE(list->EditorVisible());  // row 5 differs from the last row 0: only selects
    Click(5, 3);
    ASSERT_TRUE(list->EditorVisible());
    EXPECT_EQ(list->Editor()->text(), "text 5");
    EXPECT_EQ(list->Editor()->selectedText(), "text 5");
    EXPECT_EQ(list->Editor()->geometry(), list->GetSubItemRect(5, 3));
    EXPECT_EQ(list->EditingRow(), 5);

    list->Editor()->setText("edited");
    // The text goes to row 5 although row 7 was clicked. Row 7 itself is just selected and needs
    // another click to open.
    Click(7, 3);
    EXPECT_FALSE(list->EditorVisible());
    EXPECT_EQ(list->GetItemText(5, 3), "edited");
    EXPECT_EQ(list->GetItemText(7, 3), "text 7");
    Click(7, 3);
    EXPECT_TRUE(list->EditorVisible());
    EXPECT_EQ(list->EditingRow(), 7);
    // Four clicks in column 3 so far, on rows 5, 5, 7 and 7, and the owner was told of each.
    EXPECT_EQ(owner.clicks, 4);

    // A click on another column commits into the cell being edited and does not tell the owner.
    list->Editor()->setText("seven");
    Click(2, 0);
    EXPECT_FALSE(list->EditorVisible());
    EXPECT_EQ(list->GetItemText(7, 3), "seven");
    EXPECT_EQ(list->GetItemText(2, 3), "text 2");
    // After the commit no row is being edited and the last row is back at 0, the same value a
    // fresh list has.
    EXPECT_EQ(list->EditingRow(), -1);
    EXPECT_EQ(list->LastRow(), 0);
    EXPECT_EQ(owner.clicks, 4);
}

TEST_F(EditListCtrlTest, FreshListOpensRowZeroAtTheFirstClick) {
    // The last row starts at 0, so this click already counts as the second one on that row and
    // opens the editor at once.
    Click(0, 3);
    EXPECT_TRUE(list->EditorVisible());
    EXPECT_EQ(list->ClickCount(), 0);
    // The owner closes the edit itself; the count keeps its value.
    EXPECT_EQ(list->EditCell(-2, 0, 3), 0);
    EXPECT_FALSE(list->EditorVisible());
    EXPECT_EQ(list->LastRow(), 0);
    EXPECT_EQ(list->ClickCount(), 0);
    Click(0, 3);  // count 1: closed still
    EXPECT_FALSE(list->EditorVisible());
    Click(0, 3);
    EXPECT_TRUE(list->EditorVisible());
    // Beside the rows there is no cell to open.
    EXPECT_EQ(list->EditCell(2, 99, 3), 0);
}

TEST_F(EditListCtrlTest, ScrollingCommitsAndTheWheelIsIgnoredWhileEditing) {
    Click(1, 3);
    // Row 1 differs from the initial last row 0, so two clicks are needed before the editor opens.
    Click(1, 3);
    ASSERT_TRUE(list->EditorVisible());
    list->Editor()->setText("wheel");
    const int top = list->verticalScrollBar()->value();
    // An angle of -120 is one ordinary notch downwards, which would normally scroll the list.
    QWheelEvent wheel(QPointF(50, 50), list->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(list->viewport(), &wheel);
    EXPECT_EQ(list->verticalScrollBar()->value(), top);
    EXPECT_TRUE(list->EditorVisible());

    // Scrolls by a page as the scroll bar does for a user. Unlike the wheel this is carried out,
    // and it closes the editor first so that it does not float over a different row.
    list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_FALSE(list->EditorVisible());
    EXPECT_EQ(list->GetItemText(1, 3), "wheel");
    EXPECT_TRUE(list->hasFocus());
}

TEST_F(EditListCtrlTest, DigitsNeverMoveTheListAndRowsTakeTheSetHeight) {
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(0));
    // The row texts begin with their numbers, so the usual keyboard search of an item view would
    // jump to "3 item".
    QTest::keyClick(list, Qt::Key_3);
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_FALSE(list->header()->sectionsClickable());

    EXPECT_EQ(list->GetSubItemRect(4, 3).height(), 18);
    list->SetRowHeight(20);
    EXPECT_EQ(list->GetSubItemRect(4, 3).height(), 20);
    // The distance between two neighbouring rows equals the height, so there is no gap between
    // them.
    EXPECT_EQ(list->GetSubItemRect(4, 3).top() - list->GetSubItemRect(3, 3).top(), 20);
    lumotest::SaveShot(owner, "lumo_editlist");
}

TEST_F(EditListCtrlTest, RowColoursFollowFocusAndSelection) {
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(2));
    EXPECT_EQ(list->RowColors(2), std::make_pair(kt::RGB(255, 255, 255), kt::RGB(0, 0, 128)));
    EXPECT_EQ(list->RowColors(3), std::make_pair(kt::RGB(0, 0, 0), kt::RGB(255, 255, 255)));
    list->clearFocus();
    // Without focus the selected row goes back to the normal text colour on the button face
    // colour.
    EXPECT_EQ(list->RowColors(2), std::make_pair(kt::RGB(0, 0, 0), kt::ButtonFaceColor()));
}

}  // namespace
