/*
 * Drives the admission ticket dialog without a user at the keyboard. The nested entry and
 * numbering dialogs are replaced by the callbacks runEntry and runGenerator, which fill the
 * fields, call accept and tell the caller whether to go on; the tests then read the outcome back
 * from the list cells by column number. Printing keeps its modal dialog, which a zero-delay timer
 * answers from inside that dialog's own event loop. Dialog texts come from g_LangIni, so SetUp
 * writes them before a dialog is built.
 */
#include "server/admin/gui/TestAddmissionTicketDlg.h"

#include "server/admin/gui/TicketNUMGenerateDlg.h"
#include "server/admin/gui/tests/ExamFixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTimeEdit>
#include <QPrinter>

#include <fstream>
#include <iterator>

namespace {

class TestAddmissionTicketDlgTest : public ExamFixture {
protected:
    void SetUp() override {
        ExamFixture::SetUp();
        g_LangIni.SetValue("CTestAddmissionTicketDlg", "RegOffice", "Office ");
        g_LangIni.SetValue("ExamLibMSG", "NAMENULL", "NAMENULL");
        for (int k = 1; k <= 11; ++k)
            for (const char* section : {"CTestAddmissionTicketDlg", "CEnterTicketDataDlg"})
                g_LangIni.SetValue(section, "EDU" + std::to_string(k), "e" + std::to_string(k));
    }
    static void AddHolder(CTestAddmissionTicketDlg& dialog, const char* id, const char* occupation) {
        // The callback captures the parameters by reference and stays in runEntry after this
        // helper returns, so it is good only for the OnAddHolder call below. Each AddHolder
        // installs its own.
        dialog.runEntry = [&](CEnterTicketDataDlg& entry) {
            entry.name->setText("Ann");
            entry.id->setText(id);
            // setEditText works only on an editable box, and the occupation may be a text that the
            // box does not list.
            entry.occupation->setEditable(true);
            entry.occupation->setEditText(occupation);
            entry.accept();
            return entry.result() == QDialog::Accepted;
        };
        dialog.OnAddHolder();
    }
    static Strings Column(CComboListCtrl* list, int column) {
        Strings cells;
        for (int r = 0; r < list->GetItemCount(); ++r) cells.push_back(list->GetItemText(r, column));
        return cells;
    }
};

TEST_F(TestAddmissionTicketDlgTest, HoldersAreAddedOnceAndTheirSharedCellsFollowAReload) {
    CTestAddmissionTicketDlg dialog;
    EXPECT_EQ(dialog.List()->ColumnCount(), 19);
    EXPECT_EQ(dialog.Offices()->itemText(0).toStdString(), "Office 1");
    // The offices are ordered as text, so Office 10 comes straight after Office 1.
    EXPECT_EQ(dialog.Offices()->itemText(1).toStdString(), "Office 10");
    EXPECT_EQ(dialog.Offices()->currentIndex(), 0);
    AddHolder(dialog, "a", "mill");
    EXPECT_EQ(dialog.List()->GetItemText(0, 5), "");
    EXPECT_EQ(dialog.List()->GetItemText(0, 8), "");
    AddHolder(dialog, "a", "mill");
    EXPECT_EQ(m_boxes.Shown().size(), 1u);  // the duplicate is told
    EXPECT_EQ(dialog.List()->GetItemCount(), 1);
    dialog.Engine().Refresh();
    EXPECT_EQ(dialog.List()->GetItemText(0, 5), " ");
}

TEST_F(TestAddmissionTicketDlgTest, BatchWideUpdatesReachEveryRowAndTheTimeValueEndsAtTheMinutes) {
    CTestAddmissionTicketDlg dialog;
    dialog.OnUpdate(1249);  // an empty batch stays empty
    EXPECT_EQ(dialog.List()->GetItemCount(), 0);
    AddHolder(dialog, "a", "mill");
    AddHolder(dialog, "b", "lathe");
    dialog.theory.date->setDate(QDate(2013, 5, 20));
    dialog.theory.time->setTime(QTime(9, 30, 0));
    dialog.theory.place->setText("Hall 2");
    // Month and hour carry no leading zero and the seconds are dropped: 09:30:00 on 20 May 2013
    // gives 2013-5-20 9:30.
    EXPECT_EQ(CTestAddmissionTicketDlg::TimeValue(dialog.theory.date, dialog.theory.time), "2013-5-20 9:30");
    dialog.Occupations()->addItem("all");
    dialog.Occupations()->addItem("mill");
    // The filter leaves only holder a in the list, yet the update has to write b as well.
    // Afterwards the list shows the whole batch again, which is why the columns below have two
    // cells.
    dialog.Occupations()->setCurrentIndex(1);
    dialog.Engine().Refresh();
    ASSERT_EQ(dialog.List()->GetItemCount(), 1);
    dialog.OnUpdate(1249);
    EXPECT_EQ(Column(dialog.List(), 11), (Strings{"2013-5-20 9:30", "2013-5-20 9:30"}));
    EXPECT_EQ(Column(dialog.List(), 12), (Strings{"Hall 2", "Hall 2"}));
    dialog.site->setText("Main road 1");
    dialog.OnUpdate(1266);
    EXPECT_EQ(Column(dialog.List(), 5), (Strings{"Office 1", "Office 1"}));
    EXPECT_EQ(Column(dialog.List(), 8), (Strings{"Main road 1", "Main road 1"}));

    // Numbering through the generator.
    dialog.runGenerator = [](CTicketNUMGenerateDlg& generator) {
        generator.date->setDate(QDate(2013, 5, 20));
        generator.rooms->setCurrentIndex(2);
        // Index 2 is room 3 and index 11 is batch 12. The number joins 2013, 5 and 20, then 03,
        // 012 and a four-digit serial that starts at 0000 and grows by one a row.
        generator.batches->setCurrentIndex(11);
        generator.accept();
        return true;
    };
    dialog.OnGenerateNumbers();
    EXPECT_EQ(Column(dialog.List(), 2), (Strings{"2013520030120000", "2013520030120001"}));
}

TEST_F(TestAddmissionTicketDlgTest, EducationChoicesAndTheEntryDialogsChecks) {
    CTestAddmissionTicketDlg dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.List()->setFocus();
    ChoiceList choices;
    dialog.List()->setFocus();
    // The column travels in the first argument and the vector's address in the second; the vector
    // is filled by the time the call returns.
    kt::SendMessage(&dialog, WM_CLC_GETCHOICES, 9, kt::LPARAM(&choices));
    EXPECT_EQ(choices.size(), 8u);
    g_nLanguage = 0;
    kt::SendMessage(&dialog, WM_CLC_GETCHOICES, 9, kt::LPARAM(&choices));
    EXPECT_EQ(choices.size(), 11u);
    kt::SendMessage(&dialog, WM_CLC_GETCHOICES, 7, kt::LPARAM(&choices));
    EXPECT_EQ(choices, (Strings{"1", "2", "3", "4", "5"}));
    // The language is a global, and the entry dialog built below is expected to offer the 8
    // education texts of language 1.
    g_nLanguage = 1;

    CEnterTicketDataDlg entry;
    EXPECT_EQ(entry.education->count(), 8);
    EXPECT_EQ(entry.education->itemText(0).toStdString(), "e1");
    entry.accept();
    entry.name->setText(" ");
    entry.accept();
    EXPECT_EQ(Shown(), (Strings{"NAMENULL", "IDNUMNULL"}));
}

}  // namespace

namespace {

TEST_F(TestAddmissionTicketDlgTest, ACancelledPrintKeepsTheLayoutThePreviewUses) {
    CTestAddmissionTicketDlg dialog;
    EXPECT_TRUE(dialog.stubs->isEnabled());
    EXPECT_EQ(dialog.TicketJob().LayoutMode(), 1);
    dialog.stubs->setChecked(false);
    // The print dialog answered with Cancel.
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) static_cast<QDialog*>(modal)->reject();
    });
    // The click returns only after the print dialog has closed, so the timer that answers it must
    // be queued first.
    dialog.ToolButton(3)->click();
    EXPECT_EQ(dialog.TicketJob().LayoutMode(), 1);
}

TEST_F(TestAddmissionTicketDlgTest, TicketsPrintedWithStubsAfterAPrintWithoutAreAllPrinted) {
    CTestAddmissionTicketDlg dialog;
    // Five holders tell the two layouts apart: at four a page they need 2 pages, at two a page 3.
    for (const char* id : {"a", "b", "c", "d", "e"}) AddHolder(dialog, id, "mill");
    QPrinter& printer = *dialog.TicketJob().Info().printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Four tickets a page without stubs, two with them.
    for (const auto& [stubs, pages] : {std::pair{false, 2}, std::pair{true, 3}}) {
        const std::string pdf = InProgram(stubs ? "stubs.pdf" : "tickets.pdf");
        printer.setOutputFileName(QString::fromStdString(pdf));
        dialog.stubs->setChecked(stubs);
        QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) static_cast<QDialog*>(modal)->accept();
        });
        dialog.ToolButton(3)->click();
        std::ifstream in(pdf, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        int printed = 0;
        // The newline in the pattern keeps the page tree's /Type /Pages entry out of the count.
        for (size_t at = 0; (at = bytes.find("/Type /Page\n", at)) != std::string::npos; ++at) ++printed;
        EXPECT_EQ(printed, pages) << (stubs ? "with stubs" : "without");
    }
}

}  // namespace
