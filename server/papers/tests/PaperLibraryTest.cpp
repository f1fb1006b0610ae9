/*
 * Checks the paper library at two levels: CPaperLibrary called directly, and CPaperLibDlg driven
 * through its trees, score prompt and banner. A test starts by handing ini text with the list of
 * papers to the fixture, then usually copies questions into the current paper by type and
 * position. Results are compared as lists of question labels, in memory and again from the files
 * on disk, so that a change that was made but not written shows up. Dialog tests that need
 * questions save or write the paper first and let the dialog read it from the exam folder.
 */
#include "server/papers/PaperLibrary.h"
#include "server/controls/KCSideBannerWnd.h"
#include "server/controls/gui/TreeCtrlEx.h"
#include "server/papers/gui/PaperDialogs.h"
#include "server/papers/tests/PaperFixture.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>


namespace {

using Strings = std::vector<std::string>;

class PaperLibraryTest : public PaperFixture {
protected:
    // A failed Open is recorded with EXPECT, since ASSERT cannot be used in a function that
    // returns a value; the library is handed back either way.
    std::unique_ptr<CPaperLibrary> OpenLibrary(const std::string& papers = "[PAPER]\nLIBNUM=1\n[LIB1]\nNAME=Exam1\n") {
        WriteLibrary(papers);
        auto library = std::make_unique<CPaperLibrary>(m_exam, 1, 6);
        EXPECT_TRUE(library->Open());
        return library;
    }
    // Position i counts within the type, so (0, 1) is s2 and (3, 0) is f1. Neither number is
    // range-checked, and the reference needs the library to stay alive.
    const CEkcncQElem& Lib(CPaperLibrary& library, int type, int i) { return *library.LibraryQuestions(type)[size_t(i)]; }
    // Accepts the next modal dialog (the score prompt) with the score.
    static void AnswerScoreWith(double score) {
        // Must be queued before the prompt opens: the modal dialog holds the caller in its own
        // event loop, and the zero timer fires once that loop runs.
        QTimer::singleShot(0, [score] {
            auto* dialog = dynamic_cast<CPaperQlemSetDlg*>(QApplication::activeModalWidget());
            // A failure here leaves just the callback, not the test that queued it.
            ASSERT_NE(dialog, nullptr);
            dialog->ScoreBox()->setValue(score);
            dialog->accept();
        });
    }
};

// Questions go in as f1, s2, f2, odd. Saving groups them by type number (0, 3, 3, 12) and keeps
// the copying order within a type, so f1 stays before f2.
TEST_F(PaperLibraryTest, APaperIsSavedGroupedByTypeAndExportedInItsOwnOrder) {
    auto library = OpenLibrary();
    ASSERT_EQ(library->LibraryQuestions(0).size(), 2u);
    ASSERT_EQ(library->LibraryQuestions(3).size(), 2u);
    EXPECT_EQ(library->CopyToPaper(Lib(*library, 3, 0)), "");
    EXPECT_EQ(library->CopyToPaper(Lib(*library, 0, 1)), "");
    EXPECT_EQ(library->CopyToPaper(Lib(*library, 3, 1)), "");
    // A question of a type the editor never makes still counts, after type 9.
    auto odd = Question("20250101000009", 12, "odd");
    EXPECT_EQ(library->CopyToPaper(*odd), "");
    ASSERT_EQ(library->SavePaper(), "");
    EXPECT_EQ(LabelsOfFile(m_exam + "/Paper/Exam1.pap"), (Strings{"s2", "f1", "f2", "odd"}));
    // Exporting after the save still gives the copying order, so saving must not reorder the paper
    // in memory.
    ASSERT_TRUE(library->Export(m_root + "/out.pap"));
    EXPECT_EQ(LabelsOfFile(m_root + "/out.pap"), (Strings{"f1", "s2", "f2", "odd"}));
    // Reopened, the paper reads as saved.
    CPaperLibrary again(m_exam, 1, 6);
    ASSERT_TRUE(again.Open());
    EXPECT_EQ(Labels(again.Paper()), (Strings{"s2", "f1", "f2", "odd"}));
    // The unusual type number itself has to survive the round trip, not just the question's place.
    EXPECT_EQ(again.Paper()[3]->m_nType, 12);
}

TEST_F(PaperLibraryTest, ACopyIsRefusedTwiceButAnImportAppendsItAnyway) {
    auto library = OpenLibrary();
    EXPECT_EQ(library->CopyToPaper(Lib(*library, 0, 0)), "");
    EXPECT_EQ(library->CopyToPaper(Lib(*library, 0, 0)), "MSG_EXISTPP");
    ASSERT_TRUE(library->Export(m_root + "/one.pap"));
    // Importing the paper's own export brings in a second s1, which CopyToPaper has just refused.
    EXPECT_EQ(library->Import(m_root + "/one.pap"), "");
    EXPECT_EQ(Labels(library->Paper()), (Strings{"s1", "s1"}));
    // SavePaper was not called, so the import itself must have written the file.
    EXPECT_EQ(LabelsOfFile(m_exam + "/Paper/Exam1.pap"), (Strings{"s1", "s1"}));
}

TEST_F(PaperLibraryTest, MovesStayWithinTheirType) {
    auto library = OpenLibrary();
    for (auto [type, i] : {std::pair{3, 0}, {0, 0}, {3, 1}, {0, 1}}) library->CopyToPaper(Lib(*library, type, i));
    // f1 s1 f2 s2: f1 is the first of its type, s2 the last of its.
    EXPECT_FALSE(library->Move(0, true));
    EXPECT_FALSE(library->Move(3, false));
    EXPECT_EQ(Labels(library->Paper()), (Strings{"f1", "s1", "f2", "s2"}));
    // f2 trades places with f1, the nearest question of its type above it, and s1 between them
    // keeps its position.
    EXPECT_TRUE(library->Move(2, true));
    EXPECT_EQ(Labels(library->Paper()), (Strings{"f2", "s1", "f1", "s2"}));
    EXPECT_TRUE(library->Move(1, false));
    EXPECT_EQ(Labels(library->Paper()), (Strings{"f2", "s2", "f1", "s1"}));
}

TEST_F(PaperLibraryTest, RenameAndNewPaperFollowTheNameRules) {
    auto library = OpenLibrary("[PAPER]\nLIBNUM=2\n[LIB1]\nNAME=Exam1\n[LIB2]\nNAME=Other\n");
    library->CopyToPaper(Lib(*library, 0, 0));
    // Names are compared without regard to case, so OTHER collides with the second paper.
    EXPECT_EQ(library->Rename("OTHER"), "MSG_TPEXIST");
    for (const char* bad : {"../x", "a/b", "c:d", "..", "Exam2 "}) EXPECT_EQ(library->Rename(bad), "MSG_BADNAME") << bad;
    // The paper's own name in another case is no collision. The file has to change its spelling
    // too, which the next two checks can tell apart on a case-sensitive file system.
    EXPECT_EQ(library->Rename("EXAM1"), "");
    EXPECT_TRUE(std::filesystem::exists(m_exam + "/Paper/EXAM1.pap"));
    EXPECT_FALSE(std::filesystem::exists(m_exam + "/Paper/Exam1.pap"));
    // s1 was copied without a SavePaper call, yet the renamed file holds it.
    EXPECT_EQ(LabelsOfFile(m_exam + "/Paper/EXAM1.pap"), (Strings{"s1"}));
    EXPECT_EQ(library->NewPaper("../evil", {}), "MSG_BADNAME");
    // A composed paper under a taken name (other case) is appended to that paper.
    QuestionList composed;
    composed.push_back(Question("20250101000077", 1, "m1"));
    EXPECT_EQ(library->NewPaper("other", std::move(composed)), "");
    // The append also makes the existing paper, index 1, the current one, and the list of papers
    // does not grow.
    EXPECT_EQ(library->CurrentPaper(), 1);
    EXPECT_EQ(library->Papers().size(), 2u);
    EXPECT_EQ(Labels(library->Paper()), (Strings{"m1"}));
    CIniFile ini(m_exam + "/Paper.ini");
    ASSERT_TRUE(ini.ReadFile());
    EXPECT_EQ(ini.GetValue("LIB1", "NAME"), "EXAM1");
}

// B, the middle of three papers, goes first: C moves from LIB3 to LIB2, the count drops to 2 and
// the old last section disappears. The current index stays 1 and so now means C.
TEST_F(PaperLibraryTest, DeletingMovesTheEntriesDownAndAfterTheLastOneCopyingNeedsAPaper) {
    auto library = OpenLibrary("[PAPER]\nLIBNUM=3\n[LIB1]\nNAME=A\n[LIB2]\nNAME=B\n[LIB3]\nNAME=C\n");
    ASSERT_EQ(library->SelectPaper(1), "");
    library->CopyToPaper(Lib(*library, 0, 0));
    ASSERT_EQ(library->SavePaper(), "");
    EXPECT_EQ(library->Delete(), "");
    EXPECT_FALSE(std::filesystem::exists(m_exam + "/Paper/B.pap"));
    EXPECT_EQ(library->Papers(), (Strings{"A", "C"}));
    EXPECT_EQ(library->CurrentPaper(), 1);
    CIniFile ini(m_exam + "/Paper.ini");
    ASSERT_TRUE(ini.ReadFile());
    EXPECT_EQ(ini.GetValueI("PAPER", "LIBNUM"), 2);
    EXPECT_EQ(ini.GetValue("LIB2", "NAME"), "C");
    EXPECT_EQ(ini.FindKey("LIB3"), -1);
    // These two calls remove C and then A. With no paper left the current index is -1, and a copy
    // is answered with a message key instead of being stored.
    EXPECT_EQ(library->Delete(), "");
    EXPECT_EQ(library->Delete(), "");
    EXPECT_EQ(library->CurrentPaper(), -1);
    EXPECT_EQ(library->CopyToPaper(Lib(*library, 0, 1)), "MSG_NOPP");
}

TEST_F(PaperLibraryTest, APaperIniWithoutCountListsNothingAndTheFirstNewPaperIsNumberOne) {
    auto library = OpenLibrary("[PAPER]\n");
    EXPECT_TRUE(library->Papers().empty());
    EXPECT_EQ(library->NewPaper("First", {}), "");
    // A second library object reads the folder afresh, so NewPaper must have written both the
    // entry and the count by itself.
    CPaperLibrary again(m_exam, 1, 6);
    ASSERT_TRUE(again.Open());
    EXPECT_EQ(again.Papers(), (Strings{"First"}));
}

TEST_F(PaperLibraryTest, ADamagedPaperFileIsRefusedWholeAndAnUnwritableOneIsToldAndKeepsTheDialogOpen) {
    auto library = OpenLibrary();
    library->CopyToPaper(Lib(*library, 0, 0));
    library->CopyToPaper(Lib(*library, 3, 0));
    ASSERT_EQ(library->SavePaper(), "");
    // Cut inside the second question.
    const std::string whole = Read(m_exam + "/Paper/Exam1.pap");
    Write(m_exam + "/Paper/Exam1.pap", whole.substr(0, whole.size() - 10));
    QuestionList list;
    EXPECT_FALSE(ReadQuestionFile(m_exam + "/Paper/Exam1.pap", list));
    // The first question is still complete in the cut file, but the reader hands out nothing
    // rather than a part of the paper.
    EXPECT_TRUE(list.empty());
    Write(m_exam + "/Paper/Exam1.pap", whole);
    CPaperLibDlg dialog(m_exam, 1);
    ASSERT_EQ(dialog.Library().Paper().size(), 2u);
    // Makes the paper in memory differ from the file, so the checks below can tell an old file
    // from a new one.
    dialog.Library().Remove(0);
    // A folder where the new file goes: no one can write it, also not root.
    std::filesystem::create_directory(m_exam + "/Paper/Exam1.pap.new");
    dialog.accept();
    std::filesystem::remove(m_exam + "/Paper/Exam1.pap.new");
    // A dialog that has not finished has result 0; a completed accept would have made it 1.
    EXPECT_EQ(dialog.result(), 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "MSG_FAILSAVE " + m_exam + "/Paper/Exam1.pap");
    // The failed save left the earlier file untouched, with s1 still in it.
    EXPECT_EQ(LabelsOfFile(m_exam + "/Paper/Exam1.pap"), (Strings{"s1", "f1"}));
    // With the obstacle gone, the same dialog can save its kept change and close.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(LabelsOfFile(m_exam + "/Paper/Exam1.pap"), (Strings{"f1"}));
}

TEST_F(PaperLibraryTest, SetScoreOnATypeNodeAndOnTwoSelectedQuestions) {
    WriteLibrary("[PAPER]\nLIBNUM=1\n[LIB1]\nNAME=Exam1\n");
    {
        // This library is gone before the dialog opens, so the dialog gets the paper from disk and
        // shares no state with it.
        CPaperLibrary library(m_exam, 1, 6);
        ASSERT_TRUE(library.Open());
        for (auto [type, i] : {std::pair{0, 0}, {0, 1}, {3, 0}, {3, 1}}) library.CopyToPaper(Lib(library, type, i));
        ASSERT_EQ(library.SavePaper(), "");
    }
    CPaperLibDlg dialog(m_exam, 1);
    QTreeWidget* tree = dialog.PaperTree();
    // Top-level nodes are indexed by type number: 0 holds s1 and s2, 3 holds f1 and f2.
    QTreeWidgetItem* singles = tree->topLevelItem(0);
    QTreeWidgetItem* fills = tree->topLevelItem(3);
    ASSERT_EQ(singles->childCount(), 2);
    ASSERT_EQ(fills->childCount(), 2);
    tree->setCurrentItem(singles);
    AnswerScoreWith(5.0);
    dialog.OnSetScore();
    // The type node is still selected from the first prompt and would otherwise take part in the
    // second.
    tree->clearSelection();
    // The explicit Select command adds this item to the selection; the one below joins it, so both
    // fill-in questions are selected.
    tree->setCurrentItem(fills->child(0), 0, QItemSelectionModel::Select);
    fills->child(1)->setSelected(true);
    AnswerScoreWith(2.5);
    dialog.OnSetScore();
    std::vector<double> scores;
    for (const auto& q : dialog.Library().Paper()) scores.push_back(q->m_dScore);
    EXPECT_EQ(scores, (std::vector<double>{5.0, 5.0, 2.5, 2.5}));
    // 5.0 + 5.0 + 2.5 + 2.5 gives 15.0 over four questions. With two of them selected the line
    // shows no single question's scale.
    EXPECT_EQ(dialog.ScoreLine()->text().toStdString(), "total15.0 / 4");
}

TEST_F(PaperLibraryTest, CtrlClicksPickQuestionsOfTwoTypesForOneScore) {
    WriteLibrary("[PAPER]\nLIBNUM=1\n[LIB1]\nNAME=Exam1\n");
    {
        CPaperLibrary library(m_exam, 1, 6);
        ASSERT_TRUE(library.Open());
        for (auto [type, i] : {std::pair{0, 0}, {0, 1}, {3, 0}}) library.CopyToPaper(Lib(library, type, i));
        ASSERT_EQ(library.SavePaper(), "");
    }
    CPaperLibDlg dialog(m_exam, 1);
    CTreeCtrlEx* tree = dialog.PaperTree();
    QTreeWidgetItem* singles = tree->topLevelItem(0);
    QTreeWidgetItem* fills = tree->topLevelItem(3);
    // Picks s2 and then adds f1 from another type node. s1 is left out and keeps its score of 1.0,
    // which the list of scores below shows.
    tree->ClickSelect(singles->child(1), Qt::NoModifier);
    tree->ClickSelect(fills->child(0), Qt::ControlModifier);
    ASSERT_EQ(tree->GetSelectedCount(), 2);
    AnswerScoreWith(4.0);
    dialog.OnSetScore();
    std::vector<double> scores;
    for (const auto& q : dialog.Library().Paper()) scores.push_back(q->m_dScore);
    EXPECT_EQ(scores, (std::vector<double>{1.0, 4.0, 4.0}));
    // A plain click afterwards leaves only the clicked question.
    tree->ClickSelect(singles->child(0), Qt::NoModifier);
    EXPECT_EQ(tree->GetSelectedCount(), 1);
    EXPECT_EQ(tree->GetFirstSelectedItem(), singles->child(0));
}

TEST_F(PaperLibraryTest, TheBandAlongTheTopNamesTheChosenType) {
    WriteLibrary("[PAPER]\nLIBNUM=1\n[LIB1]\nNAME=Exam1\n");
    CPaperLibDlg dialog(m_exam, 1);
    CKCSideBannerWnd* banner = dialog.Banner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->parentWidget(), &dialog);
    EXPECT_EQ(banner->EdgeFlag(), CKCSideBannerWnd::Top);
    EXPECT_EQ(banner->Id(), 0xFFF0);
    EXPECT_EQ(banner->Caption(), "");
    dialog.LibraryTree()->setCurrentItem(dialog.LibraryTree()->topLevelItem(3));
    EXPECT_EQ(banner->Title(), "fill comment");  // the type's comment
    // Geometry is checked after show because Qt activates a dialog's layout when it is shown.
    dialog.show();
    EXPECT_EQ(banner->geometry(), QRect(0, 0, dialog.width(), 50));
    EXPECT_GE(dialog.LibraryTree()->mapTo(&dialog, QPoint(0, 0)).y(), 50);  // the controls lie below the band
}

TEST_F(PaperLibraryTest, PictureBytesThatAreNoPictureShowTheQuestionWithoutOne) {
    WriteLibrary("[PAPER]\nLIBNUM=1\n[LIB1]\nNAME=Exam1\n");
    {
        QuestionList list;
        list.push_back(Question("20250101000001", 0, "with"));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        image.save(&buffer, "PNG");
        list[0]->m_pPicture.assign(png.begin(), png.end());
        list.push_back(Question("20250101000002", 0, "broken"));
        // Four bytes that decode to no image; the question around them is otherwise intact.
        list[1]->m_pPicture = {1, 2, 3, 4};
        std::filesystem::create_directories(m_exam + "/Paper");
        // Written straight to the paper file, so both sets of picture bytes reach the dialog
        // through its normal reading.
        WriteQuestions(m_exam + "/Paper/Exam1.pap", list);
    }
    CPaperLibDlg dialog(m_exam, 1);
    // isVisible is true only while the parents are shown too, so without this the first picture
    // check would fail.
    dialog.show();
    QTreeWidgetItem* singles = dialog.PaperTree()->topLevelItem(0);
    dialog.PaperTree()->setCurrentItem(singles->child(0));
    EXPECT_TRUE(dialog.Picture()->isVisible());
    dialog.PaperTree()->setCurrentItem(singles->child(1));
    EXPECT_FALSE(dialog.Picture()->isVisible());
    // The question with the bad bytes still counts: its own score is 1.0 and the paper's total is
    // 2.0 over two questions.
    EXPECT_EQ(dialog.ScoreLine()->text().toStdString(), "scale1.0    total2.0 / 2");
}

}  // namespace
