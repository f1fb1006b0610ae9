/*
 * Drives the question library editor, its add dialog and the dialog that composes a paper, without
 * showing a window. Each test writes a small library to the fixture's folder, opens a dialog on it
 * and calls the slots a button would call. Runners, file choosers and queued answers stand in for
 * the nested dialogs and message boxes. Results are read from the widgets, the library in memory,
 * the type files on disk and the recorded message texts, so a test clears those records before it
 * counts new ones.
 */
#include "platform/Random.h"
#include "server/papers/gui/ExamLibDlg.h"
#include "server/papers/gui/PaperDialogs.h"
#include "server/papers/tests/PaperFixture.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

// Question types count from 0 in the code and from 1 in the ini keys, file names and captions:
// type 3 is TYPE4, t4.qst and radio4.
class ExamLibDlgTest : public PaperFixture {
protected:
    void SetUp() override {
        PaperFixture::SetUp();
        // Each message's text is its own key, so the tests can compare the recorded boxes with the
        // key.
        for (const char* key : {"LOADPIC", "REMOVEPIC", "IDNULL", "QNULL", "ANSNULL", "ADDLIB", "ADDLIBFAIL", "DIRFAIL",
                                "RENAME", "RENAMEFAIL", "LIBEXIST", "DELLIB1", "DELLIB2", "LOADFAIL", "MSG_SAVEEXIT"})
            g_LangIni.SetValue("ExamLibMSG", key, key);
        // The placeholder carries the file's path or the answer's letter into the recorded text,
        // which lets a test check that too.
        g_LangIni.SetValue("ExamLibMSG", "MSG_FAILSAVE", "MSG_FAILSAVE %s");
        g_LangIni.SetValue("ExamLibMSG", "MSG_UNMARKED", "MSG_UNMARKED %s");
        // The add dialog offers the caption of the chosen type as the label, so a question added
        // as type 3 is later found as "radio4".
        for (int t = 1; t <= 6; ++t)
            g_LangIni.SetValue("CExamLibAddDlg", "IDC_RADIO" + std::to_string(t), "radio" + std::to_string(t));
        g_LangIni.SetValue("CExamLibDlg", "SUMMARY", "SUMMARY");
        g_LangIni.SetValue("CExamLibDlg", "sLang", "q");
        g_LangIni.SetValue("CNewPaperDlg", "MSG_FAILTGENPP", "MSG_FAILTGENPP");
        g_LangIni.SetValue("CNewPaperDlg", "strTemp", "%s (%d)");
    }
    void TearDown() override {
        // Drops the source a test has set. One of them refers to a local variable of its test and
        // must not be called after that test ends.
        kt::SetRandSource({});
        PaperFixture::TearDown();
    }
    // Library "lib" (folder "L") with six type files; the given questions go into their types' files.
    void WriteLib(const QuestionList& questions) {
        std::string ini = "[LIB_EN]\nLIBNUM=1\nNAME1=lib\nDIR1=L\n";
        for (int t = 1; t <= 6; ++t) ini += "[TYPE" + std::to_string(t) + "]\nNAME=t" + std::to_string(t) + ".qst\n";
        Write(m_exam + "/Exam.ini", ini);
        fs::create_directories(m_exam + "/L");
        for (int t = 0; t < 6; ++t) {
            QuestionList list;
            // The questions are copied because the list owns its elements; the caller's list stays
            // whole.
            for (const auto& q : questions)
                if (q->m_nType == t) list.push_back(std::make_unique<CEkcncQElem>(*q));
            // A type without questions gets no file, so a test can tell from the file's existence
            // whether the editor has saved.
            if (!list.empty()) WriteQuestions(TypeFile(t), list);
        }
    }
    std::string TypeFile(int type) const { return m_exam + "/L/t" + std::to_string(type + 1) + ".qst"; }
    static std::unique_ptr<CEkcncQElem> Q(int type, const std::string& label, const std::string& text,
                                          const std::string& answer) {
        // All questions made here share one identifier. A test that imports needs different ones,
        // since an import drops identifiers already held, and calls Question directly.
        auto q = Question("20250101000000", type, label);
        q->m_pQuestion = text;
        q->m_pAnswer = answer;
        return q;
    }
    // The add dialog, when it runs, takes a fill-in-the-blank question.
    static void AnswerAddWithAFillInQuestion(CExamLibDlg& dialog) {
        // Takes the place of running the dialog. The type has to be chosen before OnBtnNext, which
        // sets up the second page for it; the label is left as offered.
        dialog.SetAddRunner([](CExamLibAddDlg& d) {
            d.TypeRadio(3)->setChecked(true);
            d.OnBtnNext();
            d.QuestionEdit()->setPlainText("q");
            d.AnswerEdit()->setPlainText("a");
            d.accept();
            return true;
        });
    }
    static void Select(CExamLibDlg& dialog, int type, int position) {
        // Making the item current is what loads the question into the editor, as a click in the
        // tree would.
        dialog.Tree()->setCurrentItem(dialog.Tree()->topLevelItem(type)->child(position));
    }
    // Tests compare stored bytes with a fresh call, so the size, format and colour are fixed to
    // give the same bytes each time.
    static std::vector<unsigned char> Png() {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return {bytes.begin(), bytes.end()};
    }
    // Gives the letters in sight, with a star after the checked ones: "C*" is a visible, checked
    // C.
    static Strings Shown(const CAnswerButtons& buttons, bool boxes) {
        Strings letters;
        for (int i = 0; i < 10; ++i) {
            // The cast gives both branches of the conditional one common type.
            QAbstractButton* b = boxes ? static_cast<QAbstractButton*>(const_cast<CAnswerButtons&>(buttons).Box(i))
                                       : const_cast<CAnswerButtons&>(buttons).Radio(i);
            // isHidden is asked, not isVisible: the dialog is not shown here, so isVisible would
            // be false for every button.
            if (!b->isHidden()) letters.push_back(std::string(1, char('A' + i)) + (b->isChecked() ? "*" : ""));
        }
        return letters;
    }
};

TEST_F(ExamLibDlgTest, ChoiceMarkersCountFromTheSecondByteAtCharacterStartsForCapitals) {
    struct Case {
        // Some literals are split after a hex escape because the C or a that follows is a hex
        // digit too and would be read as part of the escape.
        std::string text;
        char letter;
        bool marked;
    } cases[] = {
        {"x C: a", 'C', true},       {"x C. a", 'C', true},        {"x C\xA3\xAE" "a", 'C', true},
        {"x C\xA1\xA2" "a", 'C', true}, {"x C\xA3\xBA" "a", 'C', true}, {"x ( C) a", 'C', true},
        {"x(C) a", 'C', true},       {"x\nC a", 'C', true},        {"C. only at the start", 'C', false},
        {"x c. lower", 'C', false},  {"x D. other", 'C', false},   {"xJ: j", 'J', true},
        // The second byte of a double-byte character is no letter, even when ". " follows.
        {"\xB0" "C. ", 'C', false},  {"\xB0" "C. then C. ", 'C', true},
    };
    for (const Case& c : cases) EXPECT_EQ(examlib::HasChoiceMarker(c.text, c.letter), c.marked) << c.text;
}

TEST_F(ExamLibDlgTest, AnswerButtonsShowTheMarkedLettersAndStoreWhatIsChecked) {
    QuestionList qs;
    qs.push_back(Q(0, "s1", "Pick\nA. left\nB. right\nC. up", " C "));
    // The C stands at the very first byte, where no marker counts, so it gets no button. A and B
    // are shown although the text does not offer them.
    qs.push_back(Q(0, "s2", "C. first only", "A"));
    qs.push_back(Q(0, "s3", "G00? A rapid B feed C arc D dwell", "D"));
    qs.push_back(Q(1, "m1", "x A. a B. b C. c D. d E. e", "ACE"));
    qs.push_back(Q(2, "tf1", "true?", " T"));
    qs.push_back(Q(2, "tf2", "true?", "t"));
    WriteLib(qs);
    CExamLibDlg dialog(m_exam, 1);
    Select(dialog, 0, 0);
    EXPECT_EQ(Shown(dialog.Buttons(), false), (Strings{"A", "B", "C*"}));
    // Radio buttons exclude each other, so checking B also releases C and the save stores B alone.
    dialog.Buttons().Radio(1)->setChecked(true);
    dialog.OnLibSave();
    EXPECT_EQ(dialog.Library().Questions(0)[0]->m_pAnswer.value_or(""), "B");
    Select(dialog, 0, 1);
    EXPECT_EQ(Shown(dialog.Buttons(), false), (Strings{"A*", "B"}));
    // Typing a marker shows its letter.
    dialog.QuestionEdit()->setPlainText("C. first\nD. then");
    EXPECT_EQ(Shown(dialog.Buttons(), false), (Strings{"A*", "B", "D"}));
    // Options written without a marker: the answer's letter stays in sight and stored, and the
    // teacher is told that the text does not offer it in the recognised form.
    Select(dialog, 0, 2);
    EXPECT_EQ(Shown(dialog.Buttons(), false), (Strings{"A", "B", "C", "D*"}));
    dialog.OnLibSave();
    EXPECT_EQ(dialog.Library().Questions(0)[2]->m_pAnswer.value_or(""), "D");
    EXPECT_EQ(Boxes(), (Strings{"MSG_UNMARKED D"}));
    // The warning about D is dropped so that the later check sees just the message of the last
    // save.
    m_boxes.Clear();
    Select(dialog, 1, 0);
    EXPECT_EQ(Shown(dialog.Buttons(), true), (Strings{"A*", "B", "C*", "D", "E*"}));
    // Box 4 is E, so ACE becomes AC.
    dialog.Buttons().Box(4)->setChecked(false);
    dialog.OnLibSave();
    EXPECT_EQ(dialog.Library().Questions(1)[0]->m_pAnswer.value_or(""), "AC");
    // A blank before the T is ignored but case is not: " T" checks the True button, while "t"
    // checks neither.
    Select(dialog, 2, 0);
    EXPECT_TRUE(dialog.Buttons().True()->isChecked());
    Select(dialog, 2, 1);
    EXPECT_FALSE(dialog.Buttons().True()->isChecked());
    EXPECT_FALSE(dialog.Buttons().False()->isChecked());
    // No choice: nothing is stored.
    dialog.OnLibSave();
    EXPECT_EQ(Boxes(), (Strings{"The answer should not be empty!"}));
    EXPECT_EQ(dialog.Library().Questions(2)[1]->m_pAnswer.value_or(""), "t");
}

TEST_F(ExamLibDlgTest, DeletingTheSecondOfThreeGivesTheThirdItsPlace) {
    QuestionList qs;
    for (const char* l : {"a", "b", "c"}) qs.push_back(Q(3, l, std::string("text ") + l, l));
    WriteLib(qs);
    CExamLibDlg dialog(m_exam, 1);
    QTreeWidgetItem* type = dialog.Tree()->topLevelItem(3);
    Select(dialog, 3, 1);
    dialog.OnQelemDel();
    ASSERT_EQ(type->childCount(), 2);
    // A node's number is the type counted from 1 times kNodeBase, plus the position. The third
    // question had position 2, which would lie beyond the two that are left, so it must be
    // renumbered to 1.
    EXPECT_EQ(type->child(1)->data(0, Qt::UserRole).toInt(), 4 * CExamLibDlg::kNodeBase + 1);
    Select(dialog, 3, 1);
    EXPECT_EQ(dialog.LabelEdit()->text(), "c");
    EXPECT_EQ(Labels(dialog.Library().Questions(3)), (Strings{"a", "c"}));
}

TEST_F(ExamLibDlgTest, AStoredPictureIsKeptRemovedOrReplacedOnlyByAReadableFile) {
    QuestionList qs;
    qs.push_back(Q(3, "p", "text", "x"));
    qs.back()->m_pPicture = Png();
    WriteLib(qs);
    CExamLibDlg dialog(m_exam, 1);
    std::string chosen;
    // The chooser captures the variable by reference, so a later assignment changes which file is
    // picked.
    dialog.SetFileChooser([&](QWidget*, const QString&, bool) { return chosen; });
    // Held across the saves below, so OnLibSave has to change the question in place and not put a
    // new one there.
    CEkcncQElem& q = *dialog.Library().Questions(3)[0];
    Select(dialog, 3, 0);
    // A stored picture has no file of its own; "tmp" stands for it, and a save that finds this
    // path keeps the bytes.
    EXPECT_EQ(dialog.PicturePath(), "tmp");
    dialog.OnLibSave();
    EXPECT_EQ(q.m_pPicture, Png());
    // Removed, then a file that cannot be read: the old picture stays.
    dialog.OnLoadPic();
    chosen = m_exam + "/missing.jpg";
    dialog.OnLoadPic();
    dialog.OnLibSave();
    EXPECT_EQ(q.m_pPicture, Png());
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back(), "No Pic File!");
    // Removed and stored: no bytes.
    dialog.OnLoadPic();
    EXPECT_EQ(dialog.PicturePath(), "");
    dialog.OnLibSave();
    EXPECT_TRUE(q.m_pPicture.empty());
}

TEST_F(ExamLibDlgTest, TheAddDialogBuildsTheAnswerFromItsButtonsAndGrowsForAPicture) {
    CExamLibAddDlg dialog(m_exam);
    dialog.TypeRadio(2)->setChecked(true);
    dialog.OnBtnNext();
    EXPECT_EQ(dialog.LabelEdit()->text(), "radio3");
    EXPECT_TRUE(dialog.AnswerEdit()->isHidden());
    dialog.QuestionEdit()->setPlainText("true?");
    dialog.accept();
    // The refused accept leaves the dialog usable: once False is checked, the next accept goes
    // through.
    EXPECT_EQ(Boxes(), (Strings{"ANSNULL"}));
    dialog.Buttons().False()->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strAnswer, "F");

    CExamLibAddDlg multiple(m_exam);
    multiple.TypeRadio(1)->setChecked(true);
    multiple.OnBtnNext();
    // Checked in the order C, A, J, yet stored as ACJ: the answer follows the buttons, not the
    // clicks.
    for (int letter : {2, 0, 9}) multiple.Buttons().Box(letter)->setChecked(true);
    multiple.QuestionEdit()->setPlainText("which?");
    multiple.accept();
    EXPECT_EQ(multiple.m_strAnswer, "ACJ");

    // Back, another type, next: the answer is emptied.
    CExamLibAddDlg fill(m_exam);
    fill.TypeRadio(3)->setChecked(true);
    fill.OnBtnNext();
    fill.AnswerEdit()->setPlainText("typed");
    fill.OnBntPrev();
    fill.OnBtnNext();
    // Going back and forward on the same type keeps what was typed.
    EXPECT_EQ(fill.AnswerEdit()->toPlainText(), "typed");
    fill.OnBntPrev();
    fill.TypeRadio(4)->setChecked(true);
    fill.OnBtnNext();
    EXPECT_EQ(fill.AnswerEdit()->toPlainText(), "");

    // A picture grows the dialog by 345; a file that is no picture does not.
    const int base = fill.height();
    std::string chosen = m_exam + "/not.jpg";
    Write(chosen, "no picture");
    fill.SetFileChooser([&](QWidget*, const QString&, bool) { return chosen; });
    fill.OnLoadPic();
    EXPECT_EQ(fill.height(), base);
    EXPECT_EQ(fill.m_strPicturePath, "");
    chosen = m_exam + "/p.png";
    // The pixels are left unset; the dialog needs a file that can be read as a picture, whatever
    // it shows.
    QImage(8, 8, QImage::Format_RGB32).save(QString::fromStdString(chosen));
    fill.OnLoadPic();
    EXPECT_EQ(fill.height(), base + CExamLibAddDlg::kPictureGrowth);
    EXPECT_EQ(fill.m_strPicturePath, chosen);
    // The second call removes the picture, and the growth is taken back.
    fill.OnLoadPic();
    EXPECT_EQ(fill.height(), base);
}

TEST_F(ExamLibDlgTest, AnAddedQuestionJoinsItsTypeAndTheSummaryAndEscAsksBeforeDroppingIt) {
    WriteLib({});
    // Reports acceptance as the real dialog would, so a refused entry would not be added.
    auto add = [](CExamLibAddDlg& d) {
        d.TypeRadio(3)->setChecked(true);
        d.OnBtnNext();
        d.QuestionEdit()->setPlainText("fill <b>in</b>");
        d.AnswerEdit()->setPlainText("in");
        d.accept();
        return d.result() == QDialog::Accepted;
    };
    {
        CExamLibDlg dialog(m_exam, 1);
        dialog.SetAddRunner(add);
        dialog.OnQelemAdd();
        QTreeWidgetItem* type = dialog.Tree()->topLevelItem(3);
        ASSERT_EQ(type->childCount(), 1);
        // Position 0 adds nothing to the base, so the first question of type 3 has exactly four
        // times kNodeBase.
        EXPECT_EQ(type->child(0)->data(0, Qt::UserRole).toInt(), 4 * CExamLibDlg::kNodeBase);
        EXPECT_EQ(dialog.Summary()->text().left(9), "SUMMARY:\n");
        EXPECT_TRUE(dialog.Summary()->text().contains("type4 :      1 q"));
        EXPECT_EQ(dialog.Library().Questions(3)[0]->Id().size(), 14u);
        // Esc: Cancel stays, No closes without writing.
        m_boxes.QueueAnswer(kt::IDCANCEL);
        dialog.reject();
        EXPECT_EQ(dialog.result(), 0);
        m_boxes.QueueAnswer(kt::IDNO);
        dialog.reject();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(Boxes(), (Strings{"MSG_SAVEEXIT", "MSG_SAVEEXIT"}));
        EXPECT_FALSE(fs::exists(TypeFile(3)));
    }
    {
        CExamLibDlg dialog(m_exam, 1);
        dialog.SetAddRunner(add);
        dialog.OnQelemAdd();
        // Yes saves first, and the dialog then ends as accepted, not as rejected.
        m_boxes.QueueAnswer(kt::IDYES);
        dialog.reject();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(LabelsOfFile(TypeFile(3)), (Strings{"radio4"}));
    }
    // Unchanged, Esc asks nothing.
    CExamLibDlg dialog(m_exam, 1);
    m_boxes.Clear();
    dialog.reject();
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ExamLibDlgTest, AFileThatCannotBeWrittenIsToldAndTheEditorStays) {
    WriteLib({});
    CExamLibDlg dialog(m_exam, 1);
    AnswerAddWithAFillInQuestion(dialog);
    dialog.OnQelemAdd();
    // A folder where the type file goes: the file cannot be written.
    fs::create_directories(TypeFile(3) + "/x");
    dialog.accept();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(Boxes(), (Strings{"MSG_FAILSAVE " + TypeFile(3)}));
    // Renaming reads the library again: what was added is saved first, or nothing is renamed.
    dialog.SetNameRunner([](const std::string&) { return std::string("new"); });
    // The save that comes first fails on the blocked file, so the library keeps its old name.
    dialog.OnLibRen();
    EXPECT_EQ(dialog.Library().Names(), (Strings{"lib"}));
    // With the obstacle gone the same call saves, renames and reads again, and the added question
    // comes back from the file.
    fs::remove_all(TypeFile(3));
    dialog.OnLibRen();
    EXPECT_EQ(dialog.Library().Names(), (Strings{"new"}));
    EXPECT_EQ(Labels(dialog.Library().Questions(3)), (Strings{"radio4"}));
    dialog.SetNameRunner([](const std::string&) { return std::string("../up"); });
    dialog.OnLibAdd();
    EXPECT_EQ(Boxes().back(), "MSG_BADNAME");
}

TEST_F(ExamLibDlgTest, AnImportThatCannotBeSavedStaysInTheEditorAndIsTold) {
    QuestionList held;
    held.push_back(Question("20250101000001", 0, "kept"));
    WriteLib(held);
    QuestionList lib;
    // Its identifier differs from the one held; with the same one the import would drop it as
    // known.
    lib.push_back(Question("20250101000002", 0, "imported"));
    WriteQuestions(m_root + "/in.lib", lib);
    CExamLibDlg dialog(m_exam, 1);
    AnswerAddWithAFillInQuestion(dialog);
    dialog.OnQelemAdd();
    // Blocks the file of type 3 alone, while the import brings a question of type 0, so one
    // failing type is enough to make the save report a failure.
    fs::create_directories(TypeFile(3) + "/x");
    dialog.SetFileChooser([&](QWidget*, const QString&, bool) { return m_root + "/in.lib"; });
    dialog.OnLibInput();
    EXPECT_EQ(Boxes(), (Strings{"MSG_FAILSAVE " + TypeFile(3)}));
    // Neither the import nor the question added before it is dropped.
    EXPECT_EQ(Labels(dialog.Library().Questions(0)), (Strings{"kept", "imported"}));
    EXPECT_EQ(Labels(dialog.Library().Questions(3)), (Strings{"radio4"}));
    EXPECT_EQ(dialog.Tree()->topLevelItem(0)->childCount(), 2);
    // Once the file can be written the exit button saves it all.
    fs::remove_all(TypeFile(3));
    dialog.accept();
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(LabelsOfFile(TypeFile(0)), (Strings{"kept", "imported"}));
    EXPECT_EQ(LabelsOfFile(TypeFile(3)), (Strings{"radio4"}));
}

TEST_F(ExamLibDlgTest, TheCompositionDrawsFromThePoolOfTheSelection) {
    QuestionList qs;
    for (int i = 0; i < 5; ++i) qs.push_back(Q(0, "s" + std::to_string(i), "t", "A"));
    for (int i = 0; i < 3; ++i) qs.push_back(Q(3, "f" + std::to_string(i), "t", "a"));
    WriteLib(qs);
    {
        CNewPaperDlg dialog(m_exam, 1, 6, {});
        // With all counts left at zero, an empty paper is accepted.
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(dialog.TakePool().empty());
        EXPECT_EQ(dialog.CountBox(0)->maximum(), 100000);
    }
    {
        // The counts' captions: the type's name, then with what the selection holds.
        g_LangIni.SetValue("CNewPaperDlg", "typeName", " count:");
        CNewPaperDlg dialog(m_exam, 1, 6, {});
        auto caption = [&](int type) { return dialog.CountLabel(type)->text().toStdString(); };
        EXPECT_EQ(caption(0), "type1 count:");
        dialog.Libraries()->item(0)->setSelected(true);
        EXPECT_EQ(caption(0), "type1 (5)");
        EXPECT_EQ(caption(3), "type4 (3)");
    }
    {
        CNewPaperDlg dialog(m_exam, 1, 6, {});
        // One question is asked for while no library is selected, so there is nothing to draw from
        // and the dialog stays open.
        dialog.CountBox(0)->setValue(1);
        dialog.accept();
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(Boxes(), (Strings{"MSG_FAILTGENPP"}));
    }
    int cycle = 0;
    // The two constant sources are the ends of the range 0 to 32767: repeated draws must still
    // finish, and the highest value must not point past the pool. The third varies: 9973, 19946,
    // 29919, then 39892 wraps to 7124.
    const std::function<int()> sources[] = {[] { return 0; }, [] { return 32767; },
                                            [&cycle] { return (cycle += 9973) % 32768; }};
    for (const auto& source : sources) {
        kt::SetRandSource(source);
        CNewPaperDlg dialog(m_exam, 1, 6, {});
        // Selecting, releasing and selecting again must leave the library's questions in the pool
        // once; leftovers could be drawn twice.
        dialog.Libraries()->item(0)->setSelected(true);
        dialog.Libraries()->item(0)->setSelected(false);
        dialog.Libraries()->item(0)->setSelected(true);
        // Five of five are asked for, so whatever the source yields, every one is drawn and comes
        // out in the library's order.
        dialog.CountBox(0)->setValue(5);
        // One of three is drawn here, and which one depends on the source, so just its type is
        // checked below.
        dialog.CountBox(3)->setValue(1);
        dialog.accept();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        QuestionList pool = dialog.TakePool();
        // Stops the test here on a wrong size, since the range of five and the index 5 below rely
        // on it.
        ASSERT_EQ(pool.size(), 6u);
        const Strings labels = Labels(pool);
        EXPECT_EQ(Strings(labels.begin(), labels.begin() + 5), (Strings{"s0", "s1", "s2", "s3", "s4"}));
        EXPECT_EQ(pool[5]->m_nType, 3);
    }
}

}  // namespace
