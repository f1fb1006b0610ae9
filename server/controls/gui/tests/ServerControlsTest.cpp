/*
 * Drives the quick list, the list with editors, the tree list and the multi-selection tree, partly
 * with simulated mouse and key events and partly by calling their handlers, and checks the cells,
 * selections, editors and callbacks that result. The two fixtures build a fresh control for each
 * test and wait until it is exposed, because cell rectangles, focus and visibility depend on that.
 * The language texts sit in the global g_LangIni, so the tests that need them call SetTexts before
 * they build or fill a control. Steps inside a test build on each other: a later expectation often
 * counts on the selection, edit row or column an earlier step left.
 */
#include "server/controls/gui/NeuListCtrl.h"
#include "server/controls/gui/QuickList.h"
#include "server/controls/gui/TreeCtrlEx.h"
#include "server/controls/gui/TreeListCtrl.h"
#include "server/core/ServerGlobals.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// These values are what the menu captions and the Yes and No cells are compared with below. They
// go into a global and so outlast the test that set them.
void SetTexts() {
    g_LangIni.SetValue("CNeuListCtrl", "sTemp", "Yes");
    g_LangIni.SetValue("CNeuListCtrl", "sTemp1", "No");
    g_LangIni.SetValue("CSelectStudentDlg", "MENU_BATCHADD", "Select in batch");
    g_LangIni.SetValue("CSelectStudentDlg", "MENU_CANCEL", "Clear selection");
}

// A three by three quick list that reads its texts from the fixture on demand. A test can change
// texts, or swap getItemData, and the next request sees it.
struct QuickListFixture : ::testing::Test {
    void SetUp() override {
        SetTexts();
        list.resize(400, 300);
        for (int c = 0; c < 3; ++c) list.InsertColumn(c, "C" + std::to_string(c), 0, 100);
        list.getItemData = [this](QuickListItemData& d) {
            // at() throws for a row or column outside the table, so a request beyond the three
            // rows or columns fails the test.
            d.text = texts.at(d.item).at(d.column);
            d.editable = d.column == 1;
        };
        list.SetItemCount(static_cast<int>(texts.size()));
        list.show();
        QVERIFY_LIKE(QTest::qWaitForWindowExposed(&list));
        list.setFocus();
        // Key tests start from row 0, column 0, which is not editable.
        list.setCurrentIndex(list.model()->index(0, 0));
    }
    // ASSERT_TRUE needs a function returning void and leaves just this helper. The recorded fatal
    // failure still makes gtest skip the test body.
    static void QVERIFY_LIKE(bool ok) { ASSERT_TRUE(ok); }
    // Declared before the list, so it is destroyed after the list whose callback reads it. The
    // "A&B" and "AB" pair serves the ampersand test, and the lower-case "li" the search that
    // ignores case.
    std::vector<std::array<std::string, 3>> texts = {{"Zhang", "A&B", "x"}, {"li", "AB", "y"}, {"Liu", "c", "z"}};
    CQuickList list;
};

}  // namespace

TEST_F(QuickListFixture, LeftAndRightStayInsideTheColumns) {
    std::vector<std::pair<int, int>> asked;
    list.onNavigate = [&](int from, int to, bool&) { asked.emplace_back(from, to); };
    // Left in column 0 has nowhere to go: the column stays and onNavigate is not called.
    QTest::keyClick(&list, Qt::Key_Left);
    EXPECT_EQ(list.NavigationColumn(), 0);
    QTest::keyClick(&list, Qt::Key_Right);
    QTest::keyClick(&list, Qt::Key_Right);
    EXPECT_EQ(list.NavigationColumn(), 2);
    QTest::keyClick(&list, Qt::Key_Right);
    EXPECT_EQ(list.NavigationColumn(), 2);
    // Three presses of Right gave two calls, as the one at the last column asked nobody.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}}));
    // The callback can veto a move by clearing its third argument, so Left leaves the column at 2.
    list.onNavigate = [](int, int, bool& allow) { allow = false; };
    QTest::keyClick(&list, Qt::Key_Left);
    EXPECT_EQ(list.NavigationColumn(), 2);
}

TEST_F(QuickListFixture, CellsTypeAheadAndMenu) {
    // Rows and columns past the end give an empty cell with item -1, and the callback, whose at()
    // would throw, is not reached.
    EXPECT_EQ(list.GetCellData(3, 0).text, "");
    EXPECT_EQ(list.GetCellData(3, 0).item, -1);
    EXPECT_EQ(list.GetCellData(0, 5).text, "");
    EXPECT_EQ(list.GetCellData(1, 0).text, "li");
    texts[2][1] = std::string(120, 't');
    int toolId = 0;
    // The text is far too long for the column, but the fixture's callback fills no toolTip, so
    // there is no tip.
    EXPECT_EQ(list.ToolTipAt(list.visualRect(list.model()->index(2, 1)).center(), &toolId), "");
    list.getItemData = [this](QuickListItemData& d) {
        d.text = texts.at(d.item).at(d.column);
        d.toolTip = d.text;
    };
    // With a toolTip supplied, the 120 characters are cut to 80.
    EXPECT_EQ(list.ToolTipAt(list.visualRect(list.model()->index(2, 1)).center(), &toolId), std::string(80, 't'));
    EXPECT_EQ(toolId, 2002);
    // The first argument is the row to start from, not a column: "z" from row 2 goes round to
    // "Zhang" in row 0. Case is ignored, so "LI" finds "li" in row 1, ahead of "Liu" in row 2.
    EXPECT_EQ(list.FindItem(2, "z"), 0);
    EXPECT_EQ(list.FindItem(0, "LI"), 1);
    // The menu: on a row, not beside the rows; on an empty list it shows.
    auto menu = list.MenuAt(list.visualRect(list.model()->index(1, 1)).center());
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->data().toInt(), 1904);
    EXPECT_EQ(menu->actions()[0]->text(), "Select in batch");
    EXPECT_EQ(menu->actions()[1]->data().toInt(), 1905);
    EXPECT_EQ(menu->actions()[1]->text(), "Clear selection");
    EXPECT_FALSE(list.MenuAt(QPoint(10, 280)));
    list.SetItemCount(0);
    EXPECT_EQ(list.FindItem(0, "l"), -1);
    EXPECT_TRUE(list.MenuAt(QPoint(10, 280)));
}

TEST_F(QuickListFixture, EnterEditsOnlyEditableCells) {
    // The cursor is in column 0, which the fixture marks as not editable, so Enter opens nothing.
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(list.Editor(), nullptr);
    std::vector<std::string> ended;
    list.onEndLabelEdit = [&](int item, int column, const std::string* text) {
        // A null text means the edit was cancelled.
        ended.push_back(std::to_string(item) + "," + std::to_string(column) + ":" + (text ? *text : "<cancel>"));
    };
    // The callback may change the text before the editor shows it, and returning false lets the
    // edit go on. "A&B" therefore opens as "A&B!".
    list.onBeginLabelEdit = [](int, int, std::string& text) {
        text += "!";
        return false;
    };
    QTest::keyClick(&list, Qt::Key_Right);
    QTest::keyClick(&list, Qt::Key_Return);
    ASSERT_NE(list.Editor(), nullptr);
    EXPECT_EQ(list.Editor()->text(), "A&B!");
    QTest::keyClicks(list.Editor(), "q");
    QTest::keyClick(list.Editor(), Qt::Key_Return);
    EXPECT_EQ(list.Editor(), nullptr);
    // Nothing wrote the first result back to texts, so this edit starts from "A&B" again. Escape
    // then ends it without a text.
    QTest::keyClick(&list, Qt::Key_F2);
    ASSERT_NE(list.Editor(), nullptr);
    QTest::keyClick(list.Editor(), Qt::Key_Escape);
    EXPECT_EQ(ended, (std::vector<std::string>{"0,1:A&B!q", "0,1:<cancel>"}));
    // Losing the focus saves, or with saveOnFocusLoss off tells the owner and stays open. Under
    // a window manager a window becomes active some time after it is asked to, and a new window
    // takes the focus when it maps: each step waits for the activation it needs.
    QLineEdit other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Activation comes before the focus, and the focus before F2, or the key would not reach an
    // active list. An ASSERT in here leaves the lambda, not the test.
    const auto editInList = [&] {
        list.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_F2);
        ASSERT_NE(list.Editor(), nullptr);
        ASSERT_TRUE(list.Editor()->hasFocus());
    };
    const auto focusOther = [&] {
        other.activateWindow();
        other.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        // Lets the focus change be delivered before the caller looks at the editor.
        QApplication::processEvents();
    };
    editInList();
    // Opening the editor reports nothing; the third entry has to come from losing the focus.
    ASSERT_EQ(ended.size(), 2u);
    focusOther();
    EXPECT_EQ(list.Editor(), nullptr);
    EXPECT_EQ(ended.size(), 3u);
    int told = 0;
    list.onEditEnd = [&] { ++told; };
    list.saveOnFocusLoss = false;
    editInList();
    focusOther();
    EXPECT_EQ(told, 1);
    EXPECT_NE(list.Editor(), nullptr);
    // Ends the edit left open above while the locals still exist. The list belongs to the fixture
    // and outlives them, and its callbacks hold them by reference.
    list.StopEditing(true);
}

TEST_F(QuickListFixture, AmpersandIsDrawn) {
    // "A&B" drawn as it stands is wider than "AB"; as a mnemonic it would be as wide.
    const QImage shot = list.viewport()->grab().toImage();
    // Finds the rightmost column of dark pixels in a cell: x runs from left to right, so the last
    // hit stays. A cell without any gives -1.
    auto inkRight = [&](int row) {
        const QRect cell = list.visualRect(list.model()->index(row, 1));
        int right = -1;
        for (int x = cell.left(); x <= cell.right(); ++x)
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                if (qGray(shot.pixel(x, y)) < 128) right = x;
        return right;
    };
    // The margin of 3 pixels keeps a small difference in glyph edges from passing for a drawn
    // ampersand.
    EXPECT_GT(inkRight(0), inkRight(1) + 3);
}

TEST(NeuListCtrlTest, ClicksCommitAndMoveTheEditors) {
    SetTexts();
    CNeuListCtrl list;
    list.resize(400, 200);
    list.setColumnCount(3);
    list.setRowCount(2);
    for (int r = 0; r < 2; ++r) {
        list.SetCellText(r, 0, "user" + std::to_string(r));
        list.SetCellText(r, 1, r ? "Yes" : "No");
        list.SetCellText(r, 2, "B");
    }
    list.AddEditor(ListControlInfo::Edit, 2);
    // The number the next editor will get, so the first one took 786.
    EXPECT_EQ(list.nextEditorId(), 787);
    list.AddEditor(ListControlInfo::DropDown, 2);  // replaces the field
    EXPECT_EQ(list.EditorCount(), 1);
    // The replacement gets a number of its own, 787, and does not reuse 786. The check box then
    // takes 788, which leaves 789 as the next.
    EXPECT_EQ(list.Editor(0)->id, 787);
    list.AddEditor(ListControlInfo::CheckBox, 1);
    EXPECT_EQ(list.nextEditorId(), 789);
    // FindEditor takes a column and returns the editor's index in the order of adding, not its id.
    // Column 0 has no editor and gives -1.
    EXPECT_EQ(list.FindEditor(1), 1);
    EXPECT_EQ(list.FindEditor(0), -1);
    auto* combo = static_cast<QComboBox*>(list.Editor(0)->window);
    combo->addItems({"A", "B"});
    int clicks = 0;
    list.onClicked = [&](int, int) { ++clicks; };
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    // Moves the editors to row 1 and loads its cells, so "Yes" ticks the box and "B" is chosen in
    // the drop-down.
    list.OnClick(1, 0);
    EXPECT_EQ(clicks, 1);
    auto* box = static_cast<QCheckBox*>(list.Editor(1)->window);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(combo->currentText(), "B");
    box->setChecked(false);
    combo->setCurrentIndex(-1);  // no selection: the cell stays
    // A click below the rows commits and tells nobody.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(5, 190));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.CellText(1, 1), "No");
    EXPECT_EQ(list.CellText(1, 2), "B");
    // The click below the rows wrote the cells back but did not move the editors.
    EXPECT_EQ(list.editRow(), 1);

    bool hooked = false;
    // The hook is shared by all check boxes and this one refers to a local, so it is cleared again
    // right after the click.
    CNeuListCtrlCheckBox::PressHook() = [&] { hooked = true; };
    list.OnClick(0, 1);
    // Pressed near the left edge at half height, where the tick box is drawn. Row 0 held "No", so
    // the click turns it to ticked.
    QTest::mouseClick(list.Editor(1)->window, Qt::LeftButton, {}, QPoint(8, list.Editor(1)->window->height() / 2));
    CNeuListCtrlCheckBox::PressHook() = nullptr;
    EXPECT_TRUE(hooked);
    // Writes the tick back without moving to another row.
    list.CommitEditors();
    EXPECT_EQ(list.CellText(0, 1), "Yes");
}

TEST(NeuListCtrlTest, AClickWritesBackOnlyTheCellsItsEditorsChanged) {
    SetTexts();
    CNeuListCtrl list;
    list.resize(400, 200);
    list.setColumnCount(3);
    list.setRowCount(3);
    // Cells stored under another language's texts, and a choice the drop-down does not offer.
    for (int r = 0; r < 3; ++r) {
        // "Oui" is neither the Yes nor the No text, and "Z" is not among the drop-down's choices,
        // so the editors cannot show either. Writing every editor back at each click would lose
        // both.
        list.SetCellText(r, 1, "Oui");
        list.SetCellText(r, 2, "Z");
    }
    list.AddEditor(ListControlInfo::CheckBox, 1);
    list.AddEditor(ListControlInfo::DropDown, 2);
    static_cast<QComboBox*>(list.Editor(1)->window)->addItems({"A", "B"});
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    // The editors start on row 0 without having shown it: the first click leaves it alone.
    list.OnClick(2, 0);
    EXPECT_EQ(list.CellText(0, 1), "Oui");
    EXPECT_EQ(list.CellText(0, 2), "Z");
    // Row 2 shown and left as it was.
    list.OnClick(1, 0);
    EXPECT_EQ(list.CellText(2, 1), "Oui");
    EXPECT_EQ(list.CellText(2, 2), "Z");
    // Row 1 ticked: only its check-box cell is written.
    static_cast<QCheckBox*>(list.Editor(0)->window)->setChecked(true);
    list.OnClick(0, 0);
    // The tick was made while the editors stood on row 1; moving to row 0 is what writes it.
    EXPECT_EQ(list.CellText(1, 1), "Yes");
    EXPECT_EQ(list.CellText(1, 2), "Z");
    // Ticked and unticked again is no change.
    auto* box = static_cast<QCheckBox*>(list.Editor(0)->window);
    box->setChecked(true);
    box->setChecked(false);
    list.CommitEditors();
    // The box is back in the state it was loaded with, so the commit leaves "Oui" instead of
    // writing "No".
    EXPECT_EQ(list.CellText(0, 1), "Oui");
}

TEST(NeuListCtrlTest, ScrollingHidesTheEditorsUntilTheirRowShows) {
    SetTexts();
    CNeuListCtrl list;
    // Low enough that a few of the 40 rows fit, so that row 1 can be scrolled out of view.
    list.resize(300, 120);
    list.setColumnCount(2);
    list.setRowCount(40);
    for (int r = 0; r < 40; ++r) list.SetCellText(r, 1, "No");
    list.AddEditor(ListControlInfo::CheckBox, 1);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.OnClick(1, 1);
    QWidget* box = list.Editor(0)->window;
    ASSERT_TRUE(box->isVisible());
    // A tick not yet written back outlives the scroll.
    static_cast<QCheckBox*>(box)->setChecked(true);
    // Moving the scroll bar hides the editor at once. OnScroll(true) is what brings it back, and
    // then just when its row is in view, which it is not here.
    list.verticalScrollBar()->setValue(20);
    EXPECT_FALSE(box->isVisible());
    list.OnScroll(true);
    EXPECT_FALSE(box->isVisible());
    list.verticalScrollBar()->setValue(0);
    // Row 1 is in view again, yet the editor stays hidden until the next OnScroll(true).
    EXPECT_FALSE(box->isVisible());
    list.OnScroll(true);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->geometry().top(), list.visualRect(list.model()->index(1, 1)).top());
    EXPECT_TRUE(static_cast<QCheckBox*>(box)->isChecked());
    // The cell holds the tick although the test neither clicked another row nor called
    // CommitEditors.
    EXPECT_EQ(list.CellText(1, 1), "Yes");
}

TEST(TreeListCtrlTest, ItemsFieldsSortAndDeleteAll) {
    CTreeListCtrl tree;
    tree.InsertColumn(0, "Item");
    tree.InsertColumn(1, "Value", 1, 60);
    EXPECT_EQ(tree.GetColumnAlign(1), 1);
    EXPECT_EQ(tree.GetColumnWidth(1), 60);
    EXPECT_EQ(tree.GetColumnWidth(5), 0);
    QTreeWidgetItem* root = tree.InsertItem("Root");
    // Inserted in the order a plain byte comparison would give ('1' before '9', 'I' before 'i'),
    // so a sort of that kind would change nothing and the checks below would fail.
    for (const char* name : {"Item10", "Item9", "item1"}) tree.InsertItem(name, root);
    // There are two columns, but the record takes a field 2 all the same. Field 1, skipped on the
    // way, reads as empty.
    tree.SetItemText(root->child(0), 2, "7");
    EXPECT_EQ(tree.GetItemText(root->child(0), 0), "Item10");
    EXPECT_EQ(tree.GetItemText(root->child(0), 2), "7");
    EXPECT_EQ(tree.GetItemText(root->child(0), 1), "");
    tree.SortChildren(0, true, root);
    EXPECT_EQ(tree.GetItemText(root->child(0), 0), "item1");
    EXPECT_EQ(tree.GetItemText(root->child(2), 0), "Item10");
    // The root has children, so the walk goes down from it to the first one, now "item1".
    EXPECT_EQ(tree.FirstLeaf(root), root->child(0));
    // Index 1 of 3 children: itself and one more.
    EXPECT_EQ(tree.CountSiblingsFrom(root->child(1)), 2);
    // The root and its three children; the columns and fields do not count.
    EXPECT_EQ(tree.itemCount(), 4);
    EXPECT_TRUE(tree.DeleteItem(root->child(1)));
    EXPECT_EQ(tree.itemCount(), 3);
    tree.DeleteAllItems();
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_EQ(tree.itemCount(), 3);  // kept: new rows are numbered after it
}

namespace {

// Two plain top-level items around a branch, which gives the order a, b, b1, b2, c. The tree is
// expanded before it is shown, so each item has a rectangle to click on. The tree owns the items,
// and the pointers last as long as it does.
struct TreeExFixture : ::testing::Test {
    void SetUp() override {
        tree.resize(300, 300);
        a = new QTreeWidgetItem(&tree, {"a"});
        b = new QTreeWidgetItem(&tree, {"b"});
        b1 = new QTreeWidgetItem(b, {"b1"});
        b2 = new QTreeWidgetItem(b, {"b2"});
        c = new QTreeWidgetItem(&tree, {"c"});
        tree.expandAll();
        tree.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    }
    QPoint At(QTreeWidgetItem* item) { return tree.visualItemRect(item).center(); }
    // Follows the control's own selection walk until it returns null, so the walk is tested along
    // with the selection.
    std::vector<std::string> Selected() {
        std::vector<std::string> names;
        for (QTreeWidgetItem* i = tree.GetFirstSelectedItem(); i; i = tree.GetNextSelectedItem(i))
            names.push_back(i->text(0).toStdString());
        return names;
    }
    CTreeCtrlEx tree;
    QTreeWidgetItem *a, *b, *b1, *b2, *c;
};

}  // namespace

TEST_F(TreeExFixture, ClicksWithCtrlAndShift) {
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, At(b));
    EXPECT_EQ(Selected(), std::vector<std::string>{"b"});
    // Ctrl on the one selected item takes it out and leaves nothing selected; on a and c it adds.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::ControlModifier, At(b));
    EXPECT_EQ(tree.GetSelectedCount(), 0);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::ControlModifier, At(a));
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::ControlModifier, At(c));
    EXPECT_EQ(Selected(), (std::vector<std::string>{"a", "c"}));
    // The walk goes into children before siblings: b leads to b1, the last child b2 climbs back to
    // c, and c, the last item, gives null.
    EXPECT_EQ(tree.GetNextItem(b, CTreeCtrlEx::kNextPreOrder), b1);
    EXPECT_EQ(tree.GetNextItem(b2, CTreeCtrlEx::kNextPreOrder), c);
    EXPECT_EQ(tree.GetNextItem(c, CTreeCtrlEx::kNextPreOrder), nullptr);
}

TEST_F(TreeExFixture, ShiftClickWithoutAnchorSelectsFromTheCaret) {
    // Sets the caret without a click, so no anchor exists and the range runs from b to the clicked
    // b2, both included.
    tree.SetCaret(b);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::ShiftModifier, At(b2));
    EXPECT_EQ(Selected(), (std::vector<std::string>{"b", "b1", "b2"}));
    // The range keeps its start at b while its end moves: Down takes in c, and Up gives it back.
    QTest::keyClick(&tree, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"b", "b1", "b2", "c"}));
    QTest::keyClick(&tree, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"b", "b1", "b2"}));
    // Without Shift the caret moves from b2 to b1, and that item alone is selected.
    QTest::keyClick(&tree, Qt::Key_Up);
    EXPECT_EQ(Selected(), std::vector<std::string>{"b1"});
}

TEST_F(TreeExFixture, SlowSecondClickEditsTheLabel) {
    tree.labelEditing = true;
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, At(b1));
    // Searches the viewport afresh at each call, since the line edit need not exist before the
    // editing starts.
    auto editing = [&] {
        auto* edit = tree.viewport()->findChild<QLineEdit*>();
        return edit && edit->isVisible();
    };
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, At(b1));
    // The second click could still be the start of a double click, so the editor must not be open
    // yet.
    EXPECT_FALSE(editing());
    // Waits out the platform's double-click interval, with 100 ms to spare for the timer.
    QTest::qWait(QApplication::styleHints()->mouseDoubleClickInterval() + 100);
    EXPECT_TRUE(editing());
    EXPECT_EQ(Selected(), std::vector<std::string>{"b1"});
}

TEST_F(TreeExFixture, CollapseDeselectsTheBranch) {
    // Selects the range a, b, b1, b2. Collapsing b hides the last two, and those lose their
    // selection while a and b keep theirs.
    tree.SelectItems(a, b2);
    b->setExpanded(false);
    EXPECT_FALSE(b1->isSelected());
    EXPECT_FALSE(b2->isSelected());
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
}

TEST_F(TreeExFixture, DragFromASelectedItemKeepsTheSelection) {
    tree.SelectItems(a, b);
    QTreeWidgetItem* dragged = nullptr;
    tree.onBeginDrag = [&](QTreeWidgetItem* item, QPoint) { dragged = item; };
    // Pressing on an item that is already selected must not reduce the selection yet, as a drag of
    // both items may follow.
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, At(a));
    // Built by hand so that the move carries the left button as held down. The 30 pixels are well
    // past Qt's default drag distance of 10.
    QMouseEvent move(QEvent::MouseMove, QPointF(At(a) + QPoint(0, 30)), tree.viewport()->mapToGlobal(QPointF(At(a) + QPoint(0, 30))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &move);
    // After a drag the release leaves the selection alone, so a and b are both still selected.
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, At(a) + QPoint(0, 30));
    EXPECT_EQ(dragged, a);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"a", "b"}));
    // Without the drag the press on a selected item selects it alone at the release.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, At(a));
    EXPECT_EQ(Selected(), std::vector<std::string>{"a"});
}
