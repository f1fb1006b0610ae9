/*
 * Checks the examinee dialog and its entry dialog against a real SQLite file in the test's program
 * folder. Rows enter through OnAddExaminee with runEntry standing in for the modal entry, batches
 * through the engine's AddBatch with askName standing in for the prompt. Refresh refills the list
 * from the table under the two filters and forgets the clicked row, so a test that calls it after
 * a change sees what was stored and not just what the list showed. Message boxes are recorded by
 * m_boxes, and a question takes its answer from a queue that must be filled before the call that
 * asks.
 */
#include "server/admin/gui/TestDataDlg.h"

#include "server/admin/gui/tests/ExamFixture.h"
#include "ui/ComboListCtrl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class TestDataDlgTest : public ExamFixture {
protected:
    void SetUp() override {
        ExamFixture::SetUp();
        // These four occupations are what the tests expect in the filter, in the choices of column
        // 2 and in the entry dialog. The codes are read by GetOccupationCode: centre is NAME3, so
        // it gives CODE3, 0403.
        Write(InProgram("test/General_EN.ini"),
              "[OCCUPATION]\nNUM=4\nNAME1=lathe\nNAME2=mill\nNAME3=centre\nNAME4=electric\nCODE1=0401\nCODE2=0402\n"
              "CODE3=0403\nCODE4=0404\n");
        for (const char* key : {"Allprof", "AllLevel", "AddTaker", "DelInfo1", "DelInfo2", "MALE", "FEMALE"})
            g_LangIni.SetValue("CTestDataDlg", key, key);
        for (int k = 1; k <= 11; ++k) g_LangIni.SetValue("CTestDataDlg", "EDU" + std::to_string(k), "e" + std::to_string(k));
        for (int k = 1; k <= 11; ++k)
            g_LangIni.SetValue("CEnterTakerInfoDlg", "EDU" + std::to_string(k), "e" + std::to_string(k));
        g_LangIni.SetValue("ExamLibMSG", "NAMENULL", "NAMENULL");
    }
    static Strings Items(QComboBox* combo) {
        Strings items;
        for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i).toStdString());
        return items;
    }
    static Strings Column(CComboListCtrl* list, int column) {
        Strings cells;
        for (int r = 0; r < list->GetItemCount(); ++r) cells.push_back(list->GetItemText(r, column));
        return cells;
    }
    // Adds a batch named as given through the engine's prompt.
    static void AddBatch(CTestDataDlg& dialog, const std::string& name) {
        // The name is captured by value because the callback stays in the engine after this helper
        // returns. Returning true stands for a confirmed prompt.
        dialog.Engine().askName = [name](std::string& typed) {
            typed = name;
            return true;
        };
        dialog.Engine().AddBatch();
    }
    static void AddExaminee(CTestDataDlg& dialog, const std::string& id, const std::string& name,
                            const std::string& occupation, const std::string& level) {
        // Captures by reference, so the callback is valid only during the OnAddExaminee call
        // below. It reports whether accept passed the entry's own checks.
        dialog.runEntry = [&](CEnterTakerInfoDlg& entry) {
            entry.id->setText(QString::fromStdString(id));
            entry.name->setText(QString::fromStdString(name));
            entry.occupation->setEditText(QString::fromStdString(occupation));
            entry.level->setCurrentText(QString::fromStdString(level));
            entry.accept();
            return entry.result() == QDialog::Accepted;
        };
        dialog.OnAddExaminee();
    }
    // A click on the row's first cell.
    static void Click(CTestDataDlg& dialog, int row) {
        const QRect cell = dialog.List()->GetSubItemRect(row, 0);
        // No mouse event is sent: the row is selected first and then the click handler is called
        // with a point inside the cell, so the handler finds the selection in place.
        dialog.List()->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        dialog.OnListClick(cell.center());
    }

};

// A database damaged while the server runs is told as the dialog opens, kept aside, and the
// list starts on a new one that takes changes; it opened as an empty batch that refused the first.
TEST_F(TestDataDlgTest, ADamagedDatabaseIsToldAndKeptAsideAsTheDialogOpens) {
    // The three places take the database path, the reason and the path of the kept copy. The
    // reason is not compared below, only the text on both sides of it.
    g_LangIni.SetValue("CServerDoc", "MSG_DATABASEBAD", "bad %s (%s) kept as %s");
    const std::string path = InProgram("test/TestTaker_EN.db");
    // The file begins like a SQLite database, but 300 bytes of value 1 follow, so it exists and
    // yet cannot be read as one. It has to lie there before the dialog is built, because the
    // constructor is what reports it.
    Write(path, "SQLite format 3" + std::string(300, '\x01'));
    CTestDataDlg dialog;
    ASSERT_EQ(Shown().size(), 1u);
    // rfind with position 0 can match only at the start, so a result of 0 means that the text
    // begins with this prefix.
    EXPECT_EQ(Shown()[0].rfind("bad " + path + " (", 0), 0u) << Shown()[0];
    EXPECT_NE(Shown()[0].find(") kept as " + path + ".bad"), std::string::npos) << Shown()[0];
    EXPECT_EQ(Read(path + ".bad"), "SQLite format 3" + std::string(300, '\x01'));
    EXPECT_EQ(Items(dialog.Batches()), Strings{"testinfo"});
    AddExaminee(dialog, "110", "Li", "lathe", "3");
    EXPECT_EQ(Column(dialog.List(), 0), Strings{"110"});
    // Still the one box from the opening: the first change on the new database raised no further
    // message.
    EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(TestDataDlgTest, AnEmptyDatabaseOpensOnTestinfoWithTheFiltersOnTheirFirstEntries) {
    CTestDataDlg dialog;
    EXPECT_EQ(Items(dialog.Batches()), Strings{"testinfo"});
    EXPECT_EQ(dialog.List()->GetItemCount(), 0);
    EXPECT_EQ(dialog.List()->ColumnCount(), 16);
    EXPECT_FALSE(dialog.DeleteRowButton()->isEnabled());
    EXPECT_EQ(dialog.Levels()->currentText().toStdString(), "AllLevel");
    EXPECT_EQ(Items(dialog.Occupations()), (Strings{"Allprof", "lathe", "mill", "centre", "electric"}));
    EXPECT_EQ(dialog.Occupations()->currentIndex(), 0);
    EXPECT_TRUE(std::filesystem::exists(InProgram("test/TestTaker_EN.db")));
    EXPECT_EQ(dialog.Engine().GetOccupationCode("centre"), "0403");
    // An unknown name and an empty one both give an empty code and no message.
    EXPECT_EQ(dialog.Engine().GetOccupationCode("welder"), "");
    EXPECT_EQ(dialog.Engine().GetOccupationCode(""), "");
}

TEST_F(TestDataDlgTest, BatchNamesAreCheckedAndAddingAndDeletingSelectTheRightEntry) {
    {
        CTestDataDlg dialog;
        AddBatch(dialog, "class a");
        // Refused because class a exists: batch names that differ only in case count as the same.
        // Class2 is refused for its digit, so two boxes are shown and one batch is added.
        AddBatch(dialog, "Class A");
        AddBatch(dialog, "Class2");
        EXPECT_EQ(Shown(), (Strings{"AddTaker", "The table name can not contain number"}));
        EXPECT_EQ(Items(dialog.Batches()), (Strings{"testinfo", "class a"}));
        EXPECT_EQ(dialog.Batches()->currentIndex(), 1);  // the new last entry
        AddBatch(dialog, "third");
    }
    CTestDataDlg dialog;  // reopened: the catalogue's order
    ASSERT_EQ(Items(dialog.Batches()), (Strings{"testinfo", "class a", "third"}));
    m_boxes.Clear();
    dialog.Batches()->setCurrentIndex(1);
    // Answers are queued before the call that asks. With No the batch stays, and the question
    // shows the batch name between the two DelInfo texts.
    m_boxes.QueueAnswer(kt::IDNO);
    dialog.Engine().DeleteBatch();
    EXPECT_EQ(Items(dialog.Batches()).size(), 3u);
    EXPECT_EQ(Shown(), Strings{"DelInfo1 class a DelInfo2"});
    m_boxes.QueueAnswer(kt::IDYES);
    dialog.Engine().DeleteBatch();
    EXPECT_EQ(Items(dialog.Batches()), (Strings{"testinfo", "third"}));
    EXPECT_EQ(dialog.Batches()->currentText().toStdString(), "third");  // the one that followed
    m_boxes.QueueAnswer(kt::IDYES);
    dialog.Engine().DeleteBatch();  // the last: the new last entry
    EXPECT_EQ(dialog.Batches()->currentText().toStdString(), "testinfo");
    m_boxes.QueueAnswer(kt::IDYES);
    dialog.Engine().DeleteBatch();  // the only one
    EXPECT_EQ(dialog.Batches()->count(), 0);
    EXPECT_EQ(dialog.Batches()->currentIndex(), -1);
    EXPECT_EQ(dialog.List()->GetItemCount(), 0);
}

TEST_F(TestDataDlgTest, FiltersDeletesAndEditsActOnTheTable) {
    CTestDataDlg dialog;
    AddExaminee(dialog, "1", "Ann", "lathe", "3");
    AddExaminee(dialog, "2", "Bob", "mill", "3");
    AddExaminee(dialog, "3", "Cid", "lathe", "2");
    EXPECT_EQ(Column(dialog.List(), 0), (Strings{"1", "2", "3"}));
    // A duplicate is refused by the table and told; the list is unchanged.
    AddExaminee(dialog, "2", "Dup", "mill", "1");
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].rfind("refused: ", 0), 0u) << Shown()[0];
    EXPECT_EQ(dialog.List()->GetItemCount(), 3);

    dialog.Levels()->setCurrentIndex(3);  // level 3 of any occupation
    dialog.Engine().Refresh();
    EXPECT_EQ(Column(dialog.List(), 0), (Strings{"1", "2"}));
    // Both filters apply together: level 3 leaves 1 and 2, and lathe then leaves only 1.
    dialog.Occupations()->setCurrentIndex(1);
    dialog.Engine().Refresh();
    EXPECT_EQ(Column(dialog.List(), 0), Strings{"1"});

    // A delete after a refill without a new click deletes nothing.
    dialog.Occupations()->setCurrentIndex(0);
    dialog.Levels()->setCurrentIndex(0);
    dialog.Engine().Refresh();
    Click(dialog, 1);
    EXPECT_TRUE(dialog.DeleteRowButton()->isEnabled());
    dialog.Engine().Refresh();
    EXPECT_FALSE(dialog.DeleteRowButton()->isEnabled());
    // The arguments are the key's column name in the table and its column in the list. Refresh has
    // dropped the click on row 1, so there is no key to delete by and the three rows stay.
    dialog.Engine().DeleteSelected("IDNum", 0);
    EXPECT_EQ(Column(dialog.List(), 0), (Strings{"1", "2", "3"}));
    Click(dialog, 1);
    dialog.Engine().DeleteSelected("IDNum", 0);
    EXPECT_EQ(Column(dialog.List(), 0), (Strings{"1", "3"}));
    // Filling the list again from the table shows that examinee 2 is gone from the database too.
    dialog.Engine().Refresh();
    EXPECT_EQ(Column(dialog.List(), 0), (Strings{"1", "3"}));

    // An edit of the key cell moves the selection to the new key; the next edit reaches the row.
    Click(dialog, 1);
    // The cell text is set first and the commit follows with row, column and text, as after an
    // edit in place. Row 1 holds ID 3, which becomes 30; the name edit that follows must look for
    // 30, since 3 no longer exists.
    dialog.List()->SetItemText(1, 0, "30");
    dialog.Engine().CommitCellEdit({1, 0, "30"});
    dialog.List()->SetItemText(1, 1, "Cyd");
    dialog.Engine().CommitCellEdit({1, 1, "Cyd"});
    // A refused update (the key of another row) puts the stored text back and is told.
    m_boxes.Clear();
    dialog.List()->SetItemText(1, 0, "1");
    // ID 1 belongs to row 0, so the table refuses it and the cell goes back from 1 to 30.
    dialog.Engine().CommitCellEdit({1, 0, "1"});
    EXPECT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(dialog.List()->GetItemText(1, 0), "30");
    dialog.Engine().Refresh();
    EXPECT_EQ(Column(dialog.List(), 0), (Strings{"1", "30"}));
    EXPECT_EQ(Column(dialog.List(), 1), (Strings{"Ann", "Cyd"}));
}

TEST_F(TestDataDlgTest, ChoiceColumnsOfferTheirTextsWhileTheListHasTheFocus) {
    CTestDataDlg dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The vector starts with an entry so that the empty result below proves it was cleared, not
    // merely left alone.
    std::vector<std::string> choices{"old"};
    dialog.Batches()->setFocus();
    dialog.OnFillChoices(4, choices);
    EXPECT_TRUE(choices.empty());
    dialog.List()->setFocus();
    dialog.OnFillChoices(4, choices);
    EXPECT_EQ(choices, (Strings{"MALE", "FEMALE"}));
    dialog.OnFillChoices(7, choices);
    // Column 7 offers 40 texts, the last being 39.
    ASSERT_EQ(choices.size(), 40u);
    EXPECT_EQ(choices.back(), "39");
    dialog.OnFillChoices(8, choices);
    EXPECT_EQ(choices.size(), 8u);
    g_nLanguage = 0;
    dialog.OnFillChoices(8, choices);
    EXPECT_EQ(choices.size(), 11u);
    g_nLanguage = 1;
    dialog.OnFillChoices(2, choices);
    EXPECT_EQ(choices, (Strings{"lathe", "mill", "centre", "electric"}));
    // A column without choices also empties the vector, which still held the four occupations from
    // the call before.
    dialog.OnFillChoices(5, choices);
    EXPECT_TRUE(choices.empty());
}

TEST_F(TestDataDlgTest, TheEntryDialogAsksForTheNameFirstAndTakesBlanksAndTypedOccupations) {
    CEnterTakerInfoDlg entry;
    EXPECT_EQ(entry.education->count(), 8);
    EXPECT_EQ(entry.occupation->count(), 4);
    entry.accept();
    // A single blank counts as a name, so the check moves on to the empty ID. The two accepts
    // therefore tell NAMENULL and then IDNUMNULL, one message each.
    entry.name->setText(" ");
    entry.accept();
    EXPECT_EQ(Shown(), (Strings{"NAMENULL", "IDNUMNULL"}));
    entry.id->setText("x1");
    // The box is not limited to its four entries: a typed occupation is taken as it stands.
    entry.occupation->setEditText("welder");
    entry.birth->setDate(QDate(2001, 2, 3));
    entry.sameCertificate->setText("12a");
    entry.accept();
    EXPECT_EQ(entry.result(), QDialog::Accepted);
    EXPECT_EQ(entry.results[1], " ");
    EXPECT_EQ(entry.results[2], "welder");
    EXPECT_EQ(entry.results[5], "2001-2-3");  // whatever the desktop's date form
    EXPECT_EQ(entry.results[3], "1");
    // A second dialog is built after the switch, because the education texts follow the language
    // at that moment: 8 for language 1, 11 for 0.
    g_nLanguage = 0;
    CEnterTakerInfoDlg chinese;
    EXPECT_EQ(chinese.education->count(), 11);
}

// The dates start empty: one left as it was stores no date, where the pickers started at today
// and an untouched field stored today as the examinee's date of birth.
TEST_F(TestDataDlgTest, TheEntryDialogsDatesStartEmptyAndStoreOnlyAChosenDate) {
    CEnterTakerInfoDlg entry;
    // The text is trimmed because an empty date may be shown as a blank.
    EXPECT_EQ(entry.birth->text().trimmed(), "");
    EXPECT_EQ(entry.started->text().trimmed(), "");
    entry.id->setText("x1");
    entry.name->setText("Li");
    entry.accept();
    ASSERT_EQ(entry.result(), QDialog::Accepted);
    EXPECT_EQ(entry.results[5], "");
    EXPECT_EQ(entry.results[10], "");
    CEnterTakerInfoDlg chosen;
    chosen.id->setText("x2");
    chosen.name->setText("Wang");
    chosen.started->setDate(QDate(2019, 9, 1));
    chosen.accept();
    // Choosing one date leaves the other empty: index 10 holds the chosen start as 2019-9-1,
    // without leading zeros, while index 5, the birth date, stays an empty text.
    EXPECT_EQ(chosen.results[5], "");
    EXPECT_EQ(chosen.results[10], "2019-9-1");
}

}  // namespace
