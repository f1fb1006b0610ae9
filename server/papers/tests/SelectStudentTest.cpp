/*
 * Drives the dialog that picks students out of the logged-in users and publishes their names in
 * g_SelectedUserNames. Users are put straight into g_UserList before the dialog is built, since
 * the dialog fills its list from there. Ticks (the choice that OK publishes) and highlighted rows
 * (what the menu commands act on) are separate states, and the tests change them separately.
 */
#include "server/admin/UserRegister.h"
#include "server/controls/gui/QuickList.h"
#include "server/papers/gui/PaperDialogs.h"
#include "server/papers/tests/PaperFixture.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QTest>

namespace {

using Strings = std::vector<std::string>;

class SelectStudentTest : public PaperFixture {
protected:
    void SetUp() override {
        PaperFixture::SetUp();
        // Each text is its own key, so the checks can compare against keys and do not depend on a
        // translation.
        for (const char* key : {"TEXT_USERSEL", "TEXT_USERNAME", "MENU_BATCHADD", "MENU_CANCEL"})
            g_LangIni.SetValue("CSelectStudentDlg", key, key);
        g_LangIni.SetValue("CSelectStudentDlg", "TIPINFO", "tip:");
    }
    // The address decides whether a user counts as logged in: one with an empty address does not
    // appear in the dialog.
    static void AddUser(const std::string& name, const std::string& address) {
        auto user = std::make_unique<CEkcncUser>();
        user->Set({name, name, "pw", "", "", "", "", ""});
        user->m_strAddress = address;
        g_UserList.push_back(std::move(user));
    }
    static Strings Names(CQuickList* list) {
        Strings names;
        for (int r = 0; r < list->ItemCount(); ++r) names.push_back(list->GetCellData(r, 1).text);
        return names;
    }
    // Replaces the former highlighting with the given rows and leaves the ticks alone.
    static void Highlight(CQuickList* list, std::initializer_list<int> rows) {
        list->selectionModel()->clearSelection();
        for (int r : rows)
            list->selectionModel()->select(list->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

TEST_F(SelectStudentTest, ListsTheLoggedInUsersAndOkPublishesTheTickedInRowOrder) {
    AddUser("ann", "10.0.0.1");
    AddUser("bob", "");
    AddUser("cid", "10.0.0.3");
    AddUser("dan", "10.0.0.4");
    g_SelectedUserNames = {"old"};
    CSelectStudentDlg dialog;
    CQuickList* list = dialog.List();
    ASSERT_EQ(Names(list), (Strings{"ann", "cid", "dan"}));
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString().toStdString(), "TEXT_USERSEL");
    EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString().toStdString(), "TEXT_USERNAME");
    EXPECT_EQ(list->columnWidth(0), 65);
    EXPECT_EQ(list->columnWidth(1), 362);
    EXPECT_EQ(dialog.Tip()->text().toStdString(), "tip:\"MENU_BATCHADD\",\"MENU_CANCEL\"");
    const QuickListItemData& box = list->GetCellData(0, 0);
    EXPECT_TRUE(box.hasCheckBox);
    EXPECT_FALSE(box.checked);
    EXPECT_EQ(box.text, "");
    EXPECT_EQ(list->GetCellData(2, 1).toolTip, "dan");

    // A click on a row turns its tick over, a second click back.
    dialog.show();
    // Rows 2 and 0 are clicked once and end up ticked; row 1 is clicked twice and ends up clear.
    // The clicks land on the name column, not on the box.
    for (int row : {2, 0, 1, 1}) QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 1)).center());
    EXPECT_TRUE(list->GetCellData(0, 0).checked);
    EXPECT_FALSE(list->GetCellData(1, 0).checked);
    dialog.accept();
    // Row order decides, although dan was clicked before ann, and the name left from before is
    // replaced.
    EXPECT_EQ(g_SelectedUserNames, (Strings{"ann", "dan"}));

    CSelectStudentDlg again;
    again.reject();
    EXPECT_TRUE(g_SelectedUserNames.empty());  // a cancel empties what the last OK published
}

TEST_F(SelectStudentTest, SelectAllAndTheMenuTickOrClearRows) {
    for (const char* name : {"ann", "bob", "cid"}) AddUser(name, "10.0.0.9");
    CSelectStudentDlg dialog;
    CQuickList* list = dialog.List();
    dialog.SelectAll()->click();
    EXPECT_TRUE(dialog.IsChecked(0) && dialog.IsChecked(1) && dialog.IsChecked(2));
    // Ticking the box also switches the list to selecting whole rows, and unticking it switches
    // back to single items.
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
    dialog.SelectAll()->click();
    EXPECT_FALSE(dialog.IsChecked(0) || dialog.IsChecked(1) || dialog.IsChecked(2));
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectItems);

    Highlight(list, {0, 2});
    // Ticks the highlighted rows 0 and 2 and leaves row 1 as it was.
    dialog.OnMenuCommand(1904);
    EXPECT_TRUE(dialog.IsChecked(0) && dialog.IsChecked(2));
    EXPECT_FALSE(dialog.IsChecked(1));
    Highlight(list, {2});
    // Clears the tick of the highlighted row 2; row 0 is no longer highlighted and keeps its tick,
    // so OK publishes ann alone.
    dialog.OnMenuCommand(1905);
    EXPECT_TRUE(dialog.IsChecked(0));
    EXPECT_FALSE(dialog.IsChecked(2));
    dialog.accept();
    EXPECT_EQ(g_SelectedUserNames, (Strings{"ann"}));
}

TEST_F(SelectStudentTest, NobodyLoggedInGivesAnEmptyListWhoseMenuStillOpens) {
    AddUser("bob", "");
    CSelectStudentDlg dialog;
    EXPECT_EQ(dialog.List()->ItemCount(), 0);
    // No row lies under this point, yet the menu comes with both entries.
    std::unique_ptr<QMenu> menu = dialog.List()->MenuAt(QPoint(5, 5));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text().toStdString(), "MENU_BATCHADD");
    // With no rows to tick, the command must do nothing and OK must publish an empty list.
    dialog.OnMenuCommand(1904);
    dialog.accept();
    EXPECT_TRUE(g_SelectedUserNames.empty());
}

}  // namespace
