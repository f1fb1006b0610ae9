/*
 * Tests the score dialog by comparing what its list shows with what its table holds. Scores enter
 * through runEntry in place of the modal entry, cell edits through the real in-place editor, and
 * Stored reads the current batch straight from the engine's database. The ID number sits in column
 * 1 here, so that is the column passed to DeleteSelected. The later tests look at the entry dialog
 * alone: its one required field, its results and its Tab order.
 */
#include "server/admin/gui/TestScoreDlg.h"

#include "server/admin/gui/tests/ExamFixture.h"
#include "ui/ComboListCtrl.h"
#include "ui/InPlaceEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class TestScoreDlgTest : public ExamFixture {
protected:
    void SetUp() override {
        ExamFixture::SetUp();
        g_LangIni.SetValue("CTestScoreDlg", "newtable", "newtable");
    }
    static Strings Row(CComboListCtrl* list, int row) {
        Strings cells;
        for (int c = 0; c < list->ColumnCount(); ++c) cells.push_back(list->GetItemText(row, c));
        return cells;
    }
    static void AddScore(CTestScoreDlg& dialog, const char* id, int theory, int practical, const char* theoryInfo,
                         const char* practicalInfo) {
        dialog.runEntry = [&](CEnterScoreDlg& entry) {
            entry.name->setText("Ann");
            entry.id->setText(id);
            // The score is passed as an index, which works because the box offers 101 entries from
            // 0 to 100 and each entry's index equals its score.
            entry.theoryScore->setCurrentIndex(theory);
            entry.practicalScore->setCurrentIndex(practical);
            entry.theoryInfo->setText(theoryInfo);
            entry.practicalInfo->setText(practicalInfo);
            entry.accept();
            return entry.result() == QDialog::Accepted;
        };
        dialog.OnAddScore();
    }
    static void Click(CTestScoreDlg& dialog, int row) {
        dialog.List()->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        dialog.OnListClick(dialog.List()->GetSubItemRect(row, 0).center());
    }
    // The stored rows of the dialog's current batch.
    static std::vector<Strings> Stored(CTestScoreDlg& dialog) {
        CSQLiteClass& db = dialog.Engine().GetDatabase();
        db.Select(dialog.Engine().CurrentBatch());
        std::vector<Strings> rows;
        // Result rows count from 1 and columns from 0, and CellText takes the column first, the
        // other way round from the list's GetItemText.
        for (int r = 1; r <= db.rowCount; ++r) {
            Strings row;
            for (int c = 0; c < db.columnCount; ++c) row.push_back(db.CellText(c, r));
            rows.push_back(row);
        }
        return rows;
    }

};

TEST_F(TestScoreDlgTest, ScoresAndRemarksAreStoredAndShownInTheirFields) {
    CTestScoreDlg dialog;
    EXPECT_EQ(dialog.List()->ColumnCount(), 6);
    EXPECT_TRUE(std::filesystem::exists(InProgram("test/TestTaker2_EN.db")));
    // Takes 0 and 100, the two ends of what the entry offers.
    AddScore(dialog, "k1", 0, 100, "theory went well", "practice late");
    const Strings expected = {"Ann", "k1", "0", "100", "theory went well", "practice late"};
    ASSERT_EQ(dialog.List()->GetItemCount(), 1);
    EXPECT_EQ(Row(dialog.List(), 0), expected);
    EXPECT_EQ(Stored(dialog), std::vector<Strings>{expected});
    // A duplicate ID is told and adds nothing.
    AddScore(dialog, "k1", 5, 5, "", "");
    EXPECT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(dialog.List()->GetItemCount(), 1);
}

TEST_F(TestScoreDlgTest, ScoreCellsTakeDigitsOnlyWithoutARangeCheck) {
    CTestScoreDlg dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    AddScore(dialog, "k1", 60, 70, "", "");
    Click(dialog, 0);
    CInPlaceEdit* edit = dialog.List()->EditSubLabel(0, 2);
    ASSERT_NE(edit, nullptr);
    // Selecting the old text lets the typing replace it; otherwise the digits would be added to
    // 60.
    edit->selectAll();
    // The point, the minus and the letter are dropped, which leaves 2, 5 and 0. The resulting 250
    // is stored although the entry dialog stops at 100.
    QTest::keyClicks(edit, "2.5-a0");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(dialog.List()->GetItemText(0, 2), "250");
    EXPECT_EQ(Stored(dialog)[0][2], "250");
}

TEST_F(TestScoreDlgTest, WithoutABatchAddAsksForOneAndADeleteAfterABatchChangeDeletesNothing) {
    CTestScoreDlg dialog;
    AddScore(dialog, "k1", 1, 2, "", "");
    dialog.Engine().askName = [](std::string& name) {
        name = "second";
        return true;
    };
    dialog.Engine().AddBatch();
    AddScore(dialog, "k2", 1, 2, "", "");
    // The click is on k2 in the batch called second. After the switch to the first batch that
    // click must not count, or the delete could hit a row the user never chose; both batches keep
    // their one row.
    Click(dialog, 0);
    EXPECT_TRUE(dialog.DeleteRowButton()->isEnabled());
    dialog.Batches()->setCurrentIndex(0);
    dialog.Engine().Refresh();  // the batch list's change
    EXPECT_FALSE(dialog.DeleteRowButton()->isEnabled());
    dialog.Engine().DeleteSelected("IDNum", 1);
    EXPECT_EQ(Stored(dialog).size(), 1u);
    dialog.Batches()->setCurrentIndex(1);
    dialog.Engine().Refresh();
    EXPECT_EQ(Stored(dialog).size(), 1u);

    for (int i = 0; i < 2; ++i) {
        m_boxes.QueueAnswer(kt::IDYES);
        dialog.Engine().DeleteBatch();
    }
    ASSERT_EQ(dialog.Batches()->count(), 0);
    m_boxes.Clear();
    bool asked = false;
    // Sets the flag and returns true in one step. If asked stays false, the entry was never
    // opened: without a batch, OnAddScore only shows the newtable text.
    dialog.runEntry = [&](CEnterScoreDlg&) { return asked = true; };
    dialog.OnAddScore();
    EXPECT_FALSE(asked);
    EXPECT_EQ(Shown(), Strings{"newtable"});
}

TEST_F(TestScoreDlgTest, TheEntryNeedsOnlyAnIdNumber) {
    CEnterScoreDlg entry;
    EXPECT_EQ(entry.theoryScore->count(), 101);
    entry.accept();
    EXPECT_EQ(Shown(), Strings{"IDNUMNULL"});
    entry.id->setText(" ");
    entry.accept();
    EXPECT_EQ(entry.result(), QDialog::Accepted);
    // The results follow the list's column order. An empty name passes, a blank ID counts as
    // given, and untouched scores are stored as 0.
    EXPECT_EQ(entry.results, (Strings{"", " ", "0", "0", "", ""}));
}

TEST_F(TestScoreDlgTest, TheTabKeyGoesThroughTheEntryInTheOrderOfItsFields) {
    // A teacher who types the theory score, Tab, the practical score stores them in their fields.
    CEnterScoreDlg entry;
    auto next = [](QWidget* from) {
        // The focus chain also holds widgets that Tab does not stop at, so those without TabFocus
        // are skipped. Coming back to the start ends the walk.
        QWidget* w = from->nextInFocusChain();
        while (w != from && !(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
        return w;
    };
    const std::vector<QWidget*> order = {entry.name, entry.id, entry.theoryScore, entry.practicalScore, entry.theoryInfo,
                                         entry.practicalInfo};
    // Compares neighbours only, so where Tab goes after the last field is left open.
    for (size_t i = 0; i + 1 < order.size(); ++i) EXPECT_EQ(next(order[i]), order[i + 1]) << "after field " << i;
}

}  // namespace
