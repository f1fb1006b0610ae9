/*
 * Checks the dialog that lists answered papers or uploaded workpieces and copies or deletes the
 * selected ones. The fixture writes small language files and sample records into temporary
 * folders, points the dialog at them and then calls its methods directly, without opening a
 * window. Rows are found by their first cell, and results are checked both in the list and on
 * disk. Message boxes go to a sink that gives prepared answers. The last test opens the real modal
 * dialog through the export.
 */
#include "ExamRecordBuilder.h"
#include "TestSupport.h"

#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/TransferAnsweredPaperDlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QTreeWidget>

#include <deque>
#include <filesystem>

using lumotest::TempDir;
using lumotest::WriteFile;

namespace {

// Records the boxes and answers them from a queue (No when it runs out).
class AnsweringSink : public kt::MessageBoxSink {
public:
    // Takes over as the library's box sink and keeps the former one, which the destructor puts
    // back.
    AnsweringSink() : m_previous(lumo::SetMessageBoxSink(this)) {}
    ~AnsweringSink() override { lumo::SetMessageBoxSink(m_previous); }
    int Show(const kt::MessageBoxRequest& request) override {
        texts.push_back(request.text);
        // An unprepared question is answered No, so a deletion goes ahead only where a test queued
        // a Yes.
        if (answers.empty()) return kt::IDNO;
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::vector<std::string> texts;
    std::deque<int> answers;

private:
    kt::MessageBoxSink* m_previous;
};

// The dialog is a member and so is built before SetUp() chooses texts and folders. Tests first put
// their files in place and then call InitDialog(), which fills the list.
class TransferDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(data / "lang/LanTool.ini", "[LANNUMS]\nNUM=2\nICON1=cn\nICON2=en\n");
        WriteFile(data / "lang/lang_en_main.ini",
            "[MENU]\nSAVE=Copy\n[APPMSG]\nIDCANCEL=Close\n[PAPERDLG]\nIDC_QELEM_SUBMIT=Papers\n"
            "[FILE]\nWPFILE=Workpieces\n[CLUMOTOOLCUTTERLIB]\nIDC_DELETETOOL=Delete\n");
        WriteFile(data / "lang/lang_en_server.ini",
            "[CPaperAnsLibDlg]\npszText1=Name\npszText2=Unit\npszText3=Number\npszText4=Time\n"
            "pszText5=Used\npszText6=Questions\nsSec=s\nsMin=min\n[CWPUploadedDlg]\npszText4=Seat\n");
        WriteFile(data / "lang/lang_en_dll.ini", "[TRANSFERANSWEREDPAPERDLG]\nDELCONFIRM=Delete %d?\n");
        SetLanIniPath(data.Str().c_str());
        SetLUMODllLanguage(1);
        std::filesystem::create_directories(papers.Path() / "sub.ans");  // a folder is no paper
        dialog.m_strAnsweredPaperDir = papers.Str();
        dialog.m_strUploadedWPDir = workpieces.Str();
    }
    void TearDown() override {
        SetLanIniPath("");
        SetLUMODllLanguage(0);
    }
    // Only the time used, in seconds, varies between papers. The other numbers come back in the
    // rows as minute 30 of the start time, the 90 min limit and 12 questions.
    void Paper(const std::string& file, const lumotest::Examinee& who, int used = 61) {
        WriteFile(papers / file, lumotest::PaperHeader(who, 30, 90, used, 12));
    }
    // Two papers that show identical rows and one other; returns the twins' rows.
    QList<QTreeWidgetItem*> TwinsAndOther() {
        // The twins differ in file name only, which the rows don't show, so each row has to know
        // its own file.
        Paper("one.ans", {"Li", "U", "1", "S"});
        Paper("two.ans", {"Li", "U", "1", "S"});
        Paper("other.ans", {"Wang", "U", "2", "S"});
        dialog.InitDialog();
        return dialog.List()->findItems("Li", Qt::MatchExactly, 0);
    }
    // The row whose first cell is the text.
    QTreeWidgetItem* Row(const char* first) {
        auto found = dialog.List()->findItems(first, Qt::MatchExactly, 0);
        return found.isEmpty() ? nullptr : found.first();
    }
    std::vector<std::string> Cells(const char* first) {
        std::vector<std::string> cells;
        // A missing row gives an empty list, which fails a comparison with the expected cells.
        if (QTreeWidgetItem* row = Row(first))
            for (int i = 0; i < dialog.List()->columnCount(); ++i) cells.push_back(row->text(i).toStdString());
        return cells;
    }
    void Select(const std::vector<QTreeWidgetItem*>& rows) {
        // The old selection is cleared first, so exactly the given rows are selected.
        dialog.List()->clearSelection();
        for (QTreeWidgetItem* row : rows) row->setSelected(true);
    }

    // Members are destroyed in reverse order, so the dialog goes before the folders it works on.
    TempDir data, papers, workpieces, target;
    TransferAnsweredPaperDlg dialog;
};

TEST_F(TransferDlgTest, ListsPapersWithTheirHeadersAndCaptions) {
    Paper("a.ans", {"Li", "Class 3", "0042", "A7"}, 61);
    Paper("b.ans", {"Wang", "Class 4", "0043", "A8"}, 59);
    // The extension counts in upper case too.
    Paper("c.ANS", {"Zhao", "Class 5", "0044", "A9"}, 120);
    // Two numbers only, far too little for a paper's header.
    WriteFile(papers / "broken.ans", lumotest::RecordBytes().Int(3).Int(-1).bytes);
    WriteFile(papers / "note.txt", "");
    dialog.InitDialog();
    EXPECT_EQ(dialog.Mode(), 0);
    EXPECT_EQ(dialog.Control(TransferAnsweredPaperDlg::IdCopy)->property("text").toString(), "Copy");
    EXPECT_EQ(dialog.Control(TransferAnsweredPaperDlg::IdDelete)->property("text").toString(), "Delete");
    EXPECT_EQ(dialog.List()->headerItem()->text(5), "Questions");
    // Three readable papers and the broken one; note.txt and the folder sub.ans get no row.
    ASSERT_EQ(dialog.List()->topLevelItemCount(), 4);
    // 61 s is shown as 1min1s. Parts that are zero are left out: 59 s gives 59s and 120 s gives
    // 2min.
    EXPECT_EQ(Cells("Li"), (std::vector<std::string> {"Li", "Class 3", "0042", "2024/05/17 09:30", "1min1s/90min", "12"}));
    EXPECT_EQ(Cells("Wang")[4], "59s/90min");
    EXPECT_EQ(Cells("Zhao")[4], "2min/90min");
    // The damaged file keeps its row, named and marked, so it can still be removed.
    ASSERT_NE(Row("broken.ans"), nullptr);
    EXPECT_FALSE(Row("broken.ans")->text(1).isEmpty());
}

TEST_F(TransferDlgTest, WorkpieceModeHasFiveColumns) {
    WriteFile(workpieces / "w1.wpi", lumotest::WorkpieceRecord({"Li", "U", "0042", "A7"}, 5));
    WriteFile(workpieces / "w2.wpi", "garbage");
    dialog.InitDialog();
    dialog.SetMode(1);
    EXPECT_EQ(dialog.List()->columnCount(), 5);
    // Workpieces show the seat, here A7, which the paper list leaves out.
    EXPECT_EQ(dialog.List()->headerItem()->text(3), "Seat");
    EXPECT_EQ(Cells("Li"), (std::vector<std::string> {"Li", "U", "0042", "A7", "2024-05-17 10:05"}));
    EXPECT_NE(Row("w2.wpi"), nullptr);
    // Changing the mode fills the list again from the other folder. No papers were written here,
    // so it ends up empty.
    dialog.SetMode(0);
    EXPECT_EQ(dialog.List()->topLevelItemCount(), 0);
}

TEST_F(TransferDlgTest, CopyTakesTheSelectedRowsOwnFiles) {
    // Each of two identical-looking rows copies its own file.
    auto same = TwinsAndOther();
    ASSERT_EQ(same.size(), 2);
    Select({same[0], same[1]});
    AnsweringSink boxes;
    EXPECT_EQ(dialog.CopySelected(), 0);  // no target folder: nothing
    // An older file of the same name is already there and must be replaced.
    WriteFile(target / "one.ans", "old");
    dialog.SetTargetFolder(target.Str());
    EXPECT_EQ(dialog.CopySelected(), 2);
    EXPECT_EQ(lumotest::ReadFile(target / "one.ans"), lumotest::ReadFile(papers / "one.ans"));
    EXPECT_TRUE(std::filesystem::exists(target / "two.ans"));
    EXPECT_FALSE(std::filesystem::exists(target / "other.ans"));
    // Neither the call without a target folder nor the overwriting brought up a box.
    EXPECT_TRUE(boxes.texts.empty());
    // Folder names stay in the file system's encoding.
    std::filesystem::create_directory(target / "答卷");
    dialog.SetTargetFolder(target / "答卷");
    EXPECT_EQ(dialog.CopySelected(), 2);
    EXPECT_TRUE(std::filesystem::exists(target / "答卷/two.ans"));
    // A file gone since the list was filled, or a missing target folder: said so.
    std::filesystem::remove(papers / "two.ans");
    // The list still has the row of the removed file. The other file is copied, and one box names
    // the missing one.
    EXPECT_EQ(dialog.CopySelected(), 1);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].find("two.ans"), std::string::npos);
    dialog.SetTargetFolder(target / "missing");
    EXPECT_EQ(dialog.CopySelected(), 0);
    // Two rows are selected, but the missing folder adds just one box, from 1 to 2.
    EXPECT_EQ(boxes.texts.size(), 2u);
}

TEST_F(TransferDlgTest, DeleteAsksAndRemovesOnlyTheSelectedFiles) {
    auto same = TwinsAndOther();
    QTreeWidgetItem* second = same[1];
    Select({second});
    // The twins may be listed in either order, so the dialog is asked which file this row stands
    // for, before the row is deleted.
    std::string chosen = std::filesystem::path(dialog.SelectedFiles().at(0)).filename().string();
    AnsweringSink boxes;
    boxes.answers = {kt::IDNO};
    EXPECT_EQ(dialog.DeleteSelected(), 0);
    ASSERT_EQ(boxes.texts.size(), 1u);
    // %d in the DELCONFIRM text is replaced by the number of selected files.
    EXPECT_EQ(boxes.texts[0], "Delete 1?");
    // After a No all three rows are still there.
    EXPECT_EQ(dialog.List()->topLevelItemCount(), 3);
    boxes.answers = {kt::IDYES};
    EXPECT_EQ(dialog.DeleteSelected(), 1);
    EXPECT_FALSE(std::filesystem::exists(papers / chosen));
    EXPECT_TRUE(std::filesystem::exists(papers / (chosen == "one.ans" ? "two.ans" : "one.ans")));
    EXPECT_TRUE(std::filesystem::exists(papers / "other.ans"));
    EXPECT_EQ(dialog.List()->topLevelItemCount(), 2);
    EXPECT_EQ(boxes.texts.size(), 2u);  // the question only: nothing failed
    // Nothing selected: nothing asked.
    dialog.List()->clearSelection();
    EXPECT_EQ(dialog.DeleteSelected(), 0);
    EXPECT_EQ(boxes.texts.size(), 2u);
}

TEST_F(TransferDlgTest, DeleteThatFailsSaysSo) {
    Paper("one.ans", {"Li", "U", "1", "S"});
    dialog.InitDialog();
    Select({Row("Li")});
    // The file goes after the list was filled, so the row is there but the deletion has nothing to
    // remove.
    std::filesystem::remove(papers / "one.ans");
    AnsweringSink boxes;
    boxes.answers = {kt::IDYES};
    EXPECT_EQ(dialog.DeleteSelected(), 0);
    // First the question, then the failure with the file's name.
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_NE(boxes.texts[1].find("one.ans"), std::string::npos);
}

TEST(TransferExport, OpensTheDialogOnTheWorkingFolders) {
    TempDir home;
    // Must be set before the export runs, which looks for its papers in QELVO/Answer below this
    // folder.
    setenv("XDG_DATA_HOME", home.Str().c_str(), 1);
    WriteFile(home / "QELVO/Answer/x.ans", lumotest::PaperHeader({"Li", "U", "1", "S"}, 0, 1, 2, 3));
    // -1 tells a dialog that never opened from one with an empty list.
    int rows = -1;
    std::string folder;
    QTimer poll;
    // The export blocks while its dialog is open, so the timer reads the values from inside that
    // wait and then closes it.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* shown = dynamic_cast<TransferAnsweredPaperDlg*>(QApplication::activeModalWidget());
        if (!shown) return;
        rows = shown->List()->topLevelItemCount();
        folder = shown->m_strAnsweredPaperDir;
        shown->reject();
    });
    poll.start(10);
    TransferKTCNCAnsweredPaper();
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(folder, home / "QELVO/Answer");
}

}  // namespace
