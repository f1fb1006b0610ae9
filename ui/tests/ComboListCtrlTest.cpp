/*
 * Drives the editable list with simulated mouse and key input and checks both the cell text and
 * the messages its owner receives. A click selects the row and, where the column allows it, opens
 * a text editor or a drop-down on the cell; Return commits and Escape keeps the old text. The
 * drop-down gets its choices by asking the owner, and a finished edit is reported to the owner.
 * Both editors are reached through static accessors and go away with their list, so each test
 * builds its own table.
 */
#include "ui/ComboListCtrl.h"

#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "ui/InPlaceCombo.h"
#include "ui/InPlaceEdit.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// The owner: answers the choices request and records the edits.
class Owner : public kt::MessageWindow<QWidget> {
public:
    ChoiceList choices{"NONE", "OPEN", "SHORT"};
    std::vector<int> askedColumns;
    struct Edit { kt::WPARAM id; LVDispInfo info; };
    std::vector<Edit> edits;

    kt::LRESULT OnWindowMessage(unsigned m, kt::WPARAM w, kt::LPARAM l) override {
        if (m == WM_CLC_GETCHOICES) {
            // For this request wParam is the column, and lParam points to a list that the owner
            // fills before returning.
            askedColumns.push_back(int(w));
            *reinterpret_cast<ChoiceList*>(l) = choices;
        } else if (m == WM_CLC_CELLEDITED) {
            // Here wParam is the list's control id. The structure is copied while the message is
            // being handled, so the test does not depend on the sender keeping it alive.
            edits.push_back({w, *reinterpret_cast<const LVDispInfo*>(l)});
        }
        return 0;
    }
};

// A fault table: number (read-only), identity number, fault kind (choice), value (digits).
struct FaultTable {
    Owner owner;
    // Owned by the owner widget through the Qt parent link, so there is no delete; when the table
    // goes out of scope, the list goes with it.
    CComboListCtrl* list;
    FaultTable() {
        owner.resize(400, 200);
        list = new CComboListCtrl(&owner);
        list->SetDlgCtrlID(1201);
        list->setGeometry(0, 0, 400, 200);
        list->ModifyStyle(0, LVS_EDITLABELS);
        list->InsertColumn(0, "NO.", LVCFMT_LEFT, 50);
        list->InsertColumn(1, "ID", LVCFMT_LEFT, 120);
        list->InsertColumn(2, "KIND", LVCFMT_LEFT, 100);
        list->InsertColumn(3, "VALUE", LVCFMT_LEFT, 100);
        // The four columns cover four cases: one never opens, one refuses empty text, one uses the
        // drop-down and one accepts digits only.
        list->SetReadOnlyColumn(0, true);
        list->SetIdentityColumn(1, true);
        list->SetChoiceColumn(2, true);
        list->SetValidChars(3, "0123456789");
        list->SetComboVScroll(true);
        for (int r = 0; r < 4; ++r) {
            list->InsertItem(r, std::to_string(r + 1));
            // Row r gets 11010 followed by r, so row 1 holds 110101, the value the identity test
            // expects to find again.
            list->SetItemText(r, 1, "11010" + std::to_string(r));
            list->SetItemText(r, 2, "OPEN");
            list->SetItemText(r, 3, "12");
        }
        owner.show();
        owner.activateWindow();
    }
    // Under a loaded display the window may take long to become active (other test programs
    // show windows too): ask again and wait longer than the default five seconds.
    bool Ready() {
        // Four attempts of 5 s each allow up to 20 s before the test gives up.
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (QTest::qWaitForWindowActive(&owner, 5000)) return true;
            owner.raise();
            owner.activateWindow();
        }
        return false;
    }
    QPoint CellCentre(int row, int column) { return list->GetSubItemRect(row, column).center(); }
    void Click(int row, int column, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(list, Qt::LeftButton, mods, CellCentre(row, column));
    }
};

class ComboListCtrlTest : public testing::Test {
protected:
    kt::RecordingMessageBoxSink boxes;
    // Declared after boxes, so it is destroyed first and the sink it points to outlives it.
    kt::ScopedMessageBoxSink scoped{&boxes};
};

TEST_F(ComboListCtrlTest, AClickSelectsTheRowAndOpensTheEditorWhichCommitsOnLeaving) {
    FaultTable t;
    ASSERT_TRUE(t.Ready());
    t.Click(1, 3);
    EXPECT_EQ(t.list->GetNextSelected(), 1);
    CInPlaceEdit* edit = CComboListCtrl::SharedEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->geometry(), t.list->GetSubItemRect(1, 3));
    EXPECT_EQ(edit->selectedText(), QString("12"));

    // The old 12 is fully selected, so 7 replaces it; a is refused, 5 makes it 75, and Backspace
    // leaves the 7 that Return commits.
    QTest::keyClicks(edit, "7a5");  // the letter is refused
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(t.list->GetItemText(1, 3), "7");
    ASSERT_EQ(t.owner.edits.size(), 1u);
    EXPECT_EQ(t.owner.edits[0].id, 1201u);
    EXPECT_EQ(t.owner.edits[0].info.item, 1);
    EXPECT_EQ(t.owner.edits[0].info.subItem, 3);
    // Gives the event loop a chance to finish closing the editor before its visibility is checked.
    QTest::qWait(10);
    EXPECT_FALSE(edit->isVisible());

    // Escape gives the previous text back and still tells the owner.
    t.Click(2, 3);
    QTest::keyClicks(CComboListCtrl::SharedEdit(), "99");
    QTest::keyClick(CComboListCtrl::SharedEdit(), Qt::Key_Escape);
    EXPECT_EQ(t.list->GetItemText(2, 3), "12");
    ASSERT_EQ(t.owner.edits.size(), 2u);
    EXPECT_EQ(t.owner.edits[1].info.text, "12");
}

TEST_F(ComboListCtrlTest, ShiftOrControlOnlySelectAndReadOnlyColumnsNeverOpen) {
    FaultTable t;
    ASSERT_TRUE(t.Ready());
    t.Click(0, 0);  // read-only
    EXPECT_EQ(t.list->GetNextSelected(), 0);
    // The shared editor need not have been created yet, so either no editor or a closed one
    // passes.
    EXPECT_TRUE(!CComboListCtrl::SharedEdit() || !CComboListCtrl::SharedEdit()->IsOpen());
    t.Click(2, 3, Qt::ControlModifier);
    EXPECT_TRUE(t.list->GetItemState(2, LVIS_SELECTED));
    EXPECT_TRUE(!CComboListCtrl::SharedEdit() || !CComboListCtrl::SharedEdit()->IsOpen());
    EXPECT_TRUE(t.owner.edits.empty());
}

TEST_F(ComboListCtrlTest, AnEmptyIdentityNumberIsRefusedInTheCurrentLanguage) {
    struct Case { int language; const char* text; };
    for (Case c : {Case{0, "身份证号码不能为空！"}, Case{1, "Identity Card Number cann't be empty!"}}) {
        boxes.Clear();
        FaultTable t;
        ASSERT_TRUE(t.Ready());
        t.list->SetLanguage(c.language);
        t.Click(1, 1);
        CInPlaceEdit* edit = CComboListCtrl::SharedEdit();
        ASSERT_NE(edit, nullptr);
        edit->clear();
        // Return on an empty text shows one message box, leaves the old number in the cell and
        // sends the owner no edit.
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(t.list->GetItemText(1, 1), "110101");
        EXPECT_TRUE(t.owner.edits.empty());
        auto shown = boxes.Shown();
        ASSERT_EQ(shown.size(), 1u);
        // The literals are UTF-8 but the box text is CP936, so the expected text is converted
        // first; the English one is plain ASCII and stays the same.
        EXPECT_EQ(shown[0].text, kt::Utf8ToCp936(c.text));
    }
}

TEST_F(ComboListCtrlTest, TheDropDownAsksTheOwnerAndWritesTheChoiceBack) {
    FaultTable t;
    ASSERT_TRUE(t.Ready());
    t.Click(0, 2);
    CInPlaceCombo* combo = CComboListCtrl::SharedCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(t.owner.askedColumns, std::vector<int>{2});
    EXPECT_EQ(combo->currentText(), QString("OPEN"));
    QRect cell = t.list->GetSubItemRect(0, 2);
    // The rectangle includes the cell itself: 1 for the cell, 3 for the choices and 1 more make 5
    // heights.
    EXPECT_EQ(combo->DropRect().height(), cell.height() * 5);  // 3 choices: 4 cell heights below the cell
    EXPECT_EQ(combo->DropRect().top(), cell.top());
    // OPEN is the second of the three choices, so one step down lands on SHORT.
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(t.list->GetItemText(0, 2), "SHORT");
    ASSERT_EQ(t.owner.edits.size(), 1u);

    t.owner.choices.assign(25, "X");  // many choices: at most 11 cell heights
    // The new choices take effect at this opening, so an earlier answer is not reused. By the rule
    // above 25 choices would need 26 heights below the cell; the limit of 11, plus the cell, gives
    // 12.
    t.Click(1, 2);
    EXPECT_EQ(CComboListCtrl::SharedCombo()->DropRect().height(), cell.height() * 12);
    QTest::keyClick(CComboListCtrl::SharedCombo(), Qt::Key_Escape);
    // OPEN is no longer among the choices, yet Escape leaves it in the cell.
    EXPECT_EQ(t.list->GetItemText(1, 2), "OPEN");
}

TEST_F(ComboListCtrlTest, TheSharedEditorsNeverOutliveTheirList) {
    {
        FaultTable t;
        ASSERT_TRUE(t.Ready());
        t.Click(1, 3);
        // Opening the drop-down after the text editor makes both shared editors exist before the
        // table is destroyed.
        t.Click(0, 2);
        ASSERT_NE(CComboListCtrl::SharedEdit(), nullptr);
        ASSERT_NE(CComboListCtrl::SharedCombo(), nullptr);
    }
    EXPECT_EQ(CComboListCtrl::SharedEdit(), nullptr);
    EXPECT_EQ(CComboListCtrl::SharedCombo(), nullptr);
    // A later list makes new editors and edits as before.
    FaultTable again;
    ASSERT_TRUE(again.Ready());
    again.Click(3, 3);
    ASSERT_NE(CComboListCtrl::SharedEdit(), nullptr);
    QTest::keyClicks(CComboListCtrl::SharedEdit(), "5");
    QTest::keyClick(CComboListCtrl::SharedEdit(), Qt::Key_Return);
    EXPECT_EQ(again.list->GetItemText(3, 3), "5");
}

}  // namespace
