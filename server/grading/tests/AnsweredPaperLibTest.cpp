// The answered-paper library: its rows and their files, marking, search, the score bands and
// charts, import, copies, automatic marking and sending a paper back.
#include "server/grading/AnsweredPaperLib.h"
#include "server/grading/gui/AnswerDialogs.h"

#include "exam/paper/EkcncPaper.h"
#include "platform/Codepage.h"
#include "server/admin/EkcncUser.h"
#include "server/controls/NSChartCtrl.h"
#include "server/controls/TabCtrlKTL.h"
#include "server/papers/tests/PaperFixture.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The tests fill this aggregate by position, so the order of the members is part of its use: user,
// name, unit, number, five date parts, obtained, full, reviewed. In {"dan", "Dan", "U2", "8",
// 2026, 3, 16, 10, 0, 4.5, 9, 1} the 4.5 is obtained, the 9 is full and the 1 marks the paper as
// reviewed. A member inserted in the middle would silently shift these lists.
struct PaperSpec {
    std::string user, name, unit, number;
    int year = 2026, month = 3, day = 15, hour = 9, minute = 30;
    double obtained = 0, full = 10;
    int reviewed = 0;
};

// A paper of two questions (type 0 and type 3) as the exam client hands it in.
void MakePaper(CEkcncPaper& paper, const PaperSpec& s) {
    paper.m_version = 3;
    paper.m_userName = s.user;
    paper.m_cpName = "seat1";
    paper.m_examineeName = s.name;
    paper.m_examineeComp = s.unit;
    paper.m_examineeNo = s.number;
    paper.m_startTime.year = uint16_t(s.year);
    paper.m_startTime.month = uint16_t(s.month);
    paper.m_startTime.day = uint16_t(s.day);
    paper.m_startTime.hour = uint16_t(s.hour);
    paper.m_startTime.minute = uint16_t(s.minute);
    paper.m_nDuration = 45;
    // 750 seconds are 12 minutes 30 seconds, so with the 45 minutes above the list has to show
    // "12min30s/45min".
    paper.m_nUsedSeconds = 750;
    paper.m_dFullScore = s.full;
    paper.m_dObtainedScore = s.obtained;
    // The reviewed flag travels in m_nReserved: the listing shows 1 as "yes", and automatic
    // marking then leaves the paper alone.
    paper.m_nReserved = s.reviewed;
    // Callers may pass a paper that already has questions; clearing keeps the count at two.
    paper.m_elements.clear();
    for (int i = 0; i < 2; ++i) {
        auto q = std::make_unique<CEkcncQElem>();
        q->m_nType = i == 0 ? 0 : 3;
        q->m_pMark = "q" + std::to_string(i + 1);
        q->m_pQuestion = "question " + std::to_string(i + 1);
        q->m_pAnswer = i == 0 ? "A" : "ab";
        // Both questions are answered "A". It matches the first key "A" and not the second key
        // "ab", so marking by key gives 5 of the 10 points.
        q->m_pGivenAnswer = "A";
        q->m_dScore = 5;
        paper.m_elements.push_back(std::move(q));
    }
}

// Adds the answer folder, the language texts and the paper files to the shared paper fixture.
// Tests put the files down before they build a library window, because the window lists the folder
// when it is constructed.
class AnsweredPaperLibTest : public PaperFixture {
protected:
    void SetUp() override {
        // The base goes first, since m_exam, from which the answer folder is made below, belongs
        // to it.
        PaperFixture::SetUp();
        // Each key becomes its own text, so an assertion on a message box can name the key and
        // does not depend on a translation.
        for (const char* key : {"MSG_SELPP", "MSG_FAILSEL", "sMem1", "sMem2", "MSG_DELALLPP", "MSG_SENDALL", "m_sAllName"})
            g_LangIni.SetValue("CPaperAnsLibDlg", key, key);
        // The %s stays in the text so that the tests can also check which path the box names.
        g_LangIni.SetValue("CPaperAnsLibDlg", "MSG_FAILEXPORT", "MSG_FAILEXPORT %s");
        for (const char* key : {"MSG_NAMENULL", "MSG_UNITNULL", "MSG_NONULL", "MSG_SEATNONULL"})
            g_LangIni.SetValue("CPaperAnsDlg", key, key);
        for (const char* key : {"MSG_INTEGER", "MSG_NUMBER"}) g_LangIni.SetValue("GENERALMSG", key, key);
        g_LangIni.SetValue("CPaperAnsLibDlg", "sMin", "min");
        g_LangIni.SetValue("CPaperAnsLibDlg", "sSec", "s");
        m_answers = m_exam + "/Answer";
        fs::create_directories(m_answers);
    }
    std::string Put(const std::string& leaf, const PaperSpec& spec) {
        CEkcncPaper paper;
        MakePaper(paper, spec);
        const std::string path = m_answers + "/" + leaf;
        // EXPECT and not ASSERT: the fatal form returns without a value and does not compile in a
        // function that returns a string.
        EXPECT_TRUE(grading::WritePaper(path, paper));
        return path;
    }
    // Six papers; b and c agree in the five columns.
    void PutSix() {
        Put("a.ans", {"ann", "Ann", "U1", "5", 2026, 3, 15, 9, 30, 10, 10});
        Put("b.ans", {"bob", "Bob", "U1", "6", 2026, 3, 15, 9, 30, 5, 10});
        Put("c.ans", {"bob", "Bob", "U1", "6", 2026, 3, 15, 9, 30, 7, 10});
        // The number "50" is here for the search test: compared as text it lies between "5" and
        // "7", as a number it would not.
        Put("d.ans", {"cid", "Cid", "U2", "50", 2026, 3, 16, 10, 0, 0, 10});
        // The one reviewed paper of the six, and the one with a full score of 9; automatic marking
        // has to pass it over.
        Put("e.ans", {"dan", "Dan", "U2", "8", 2026, 3, 16, 10, 0, 4.5, 9, 1});
        Put("f.ans", {"eve", "Eve", "U3", "9", 2026, 3, 17, 11, 0, 9, 10});
    }
    std::string m_answers;
};

// The library with the teacher's answers scripted.
class ScriptedLib : public CPaperAnsLibDlg {
public:
    using CPaperAnsLibDlg::CPaperAnsLibDlg;
    // Stands in for the marking dialog closed with OK. The old name is recorded before it is
    // overwritten, so a test can tell which paper was opened, and the new name shows whether the
    // change reached the disk.
    bool RunMarking(CEkcncPaper& paper) override {
        marked.push_back(paper.m_examineeName);
        paper.m_examineeName = "marked";
        return true;
    }
    std::string AskSavePath() override { return savePath; }
    std::string AskFolder() override { return folder; }
    std::vector<std::string> AskImportFiles() override { return imports; }
    // Clears first, so the selection is exactly the given rows. The numbers are positions in the
    // list as it stands now, and they shift after a deletion or an import.
    void Select(std::initializer_list<int> rows) {
        List()->clearSelection();
        for (int row : rows) List()->topLevelItem(row)->setSelected(true);
    }
    bool AskExport(std::string& path, grading::ExportFields& fields) override {
        path = exportPath;
        fields.title = "T";
        return true;
    }
    // Records the path and starts no program, so a test can check both that a file was opened and
    // that none was.
    void OpenExported(const std::string& path) override { opened.push_back(path); }
    std::vector<std::string> marked, imports, opened;
    std::string savePath, folder, exportPath;
};

TEST(AnsweredPaperListing, TimeTexts) {
    const grading::PaperListTexts texts{"min", "s", "yes", "no", ""};
    const struct {
        int used, limit;
        const char* text;
    } cases[] = {{0, 45, "0s/45min"}, {120, 45, "2min/45min"}, {750, 60, "12min30s/60min"}, {59, 45, "59s/45min"}};
    // The used time is in seconds and the limit in minutes. 750 gives 12 minutes and 30 seconds;
    // 120 drops its zero seconds, 59 drops its zero minutes, and 0 still shows "0s" so that the
    // cell is not left without a time.
    for (const auto& c : cases) EXPECT_EQ(grading::TimeText(c.used, c.limit, texts), c.text) << c.used;
}

TEST_F(AnsweredPaperLibTest, ListingIsSortedAndKeepsUnreadableFiles) {
    // b is written before a, so the order expected below comes from the sorting and not from the
    // order of creation.
    Put("b.ans", {"bob", "Bob", "U", "2"});
    Put("a.ans", {"ann", "Ann", "U", "1", 2026, 1, 2, 3, 4, 4.5, 9, 1});
    Write(m_answers + "/c.ans", "broken");
    Write(m_answers + "/note.txt", "not a paper");
    {
        // As the student's program hands a paper in.
        CEkcncPaper handedIn;
        MakePaper(handedIn, {"", "Dee", "U", "4"});
        std::FILE* file = std::fopen((m_answers + "/d.ans").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        // The user name is left empty in the paper and passed to Write, and the listing must still
        // show "dee" in the user column.
        ASSERT_TRUE(handedIn.Write(file, "dee"));
        std::fclose(file);
    }
    const auto rows = grading::ListPapers(m_answers, {"min", "s", "yes", "no", "damaged"});
    // Four rows from five files: the .txt file is left out, while the broken .ans file keeps its
    // row.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3].cells[1], "dee");
    // The spec left the obtained score at 0. The 5.0 expected here is what the first question
    // earns by its key; the second earns nothing.
    EXPECT_EQ(rows[3].cells[8], "5.0/10.0");
    EXPECT_EQ(rows[0].cells[2], "Ann");
    EXPECT_EQ(rows[0].cells[5], "2026/01/02 03:04");
    EXPECT_EQ(rows[0].cells[6], "12min30s/45min");
    EXPECT_EQ(rows[0].cells[8], "4.5/9.0");
    EXPECT_EQ(rows[0].cells[9], "yes");
    EXPECT_EQ(rows[1].cells[2], "Bob");
    // The junk shows as damaged, by its file name: no paper of nobody with no questions.
    EXPECT_FALSE(rows[2].readable);
    // The row number counts from 1 and includes the damaged file, so it stays in step with the
    // position in the list.
    EXPECT_EQ(rows[2].cells[0], "3");
    EXPECT_EQ(rows[2].cells[1], "");
    EXPECT_EQ(rows[2].cells[2], "c.ans");
    EXPECT_EQ(rows[2].cells[7], "");
    EXPECT_EQ(rows[2].cells[8], "damaged");
}

TEST_F(AnsweredPaperLibTest, RowsActOnTheirOwnFiles) {
    PutSix();
    ScriptedLib lib(nullptr, m_exam);
    ASSERT_EQ(lib.List()->topLevelItemCount(), 6);
    // b and c agree in every listed column: deleting the row of c deletes c.
    lib.Select({2});
    // The answer is queued before the command because the confirmation box is raised and answered
    // inside OnDelete.
    m_boxes.QueueAnswer(kt::IDYES);
    lib.OnDelete();
    EXPECT_TRUE(fs::exists(m_answers + "/b.ans"));
    EXPECT_FALSE(fs::exists(m_answers + "/c.ans"));
    ASSERT_EQ(lib.List()->topLevelItemCount(), 5);

    // A file replaced after the listing is not acted on.
    Put("a.ans", {"zed", "Zed", "U9", "99"});
    lib.Select({0});
    lib.OnReview();
    EXPECT_EQ(Boxes().back(), "MSG_FAILSEL");
    EXPECT_TRUE(lib.marked.empty());

    // Review with three rows selected opens the first.
    lib.OnUpdate();
    lib.Select({1, 2, 3});
    lib.OnReview();
    ASSERT_EQ(lib.marked.size(), 1u);
    EXPECT_EQ(lib.marked[0], "Bob");
    // Read back from the disk, because a change that stayed in memory would not prove that the
    // review was saved.
    CEkcncPaper written;
    ASSERT_TRUE(grading::LoadPaper(m_answers + "/b.ans", written));
    EXPECT_EQ(written.m_examineeName, "marked");

    lib.List()->clearSelection();
    lib.OnReview();
    EXPECT_EQ(Boxes().back(), "MSG_SELPP");
}

TEST_F(AnsweredPaperLibTest, AutoMarkImportAndCopies) {
    PutSix();
    // Every paper gives "A" to both questions: the single choice earns 5, the fill-in none.
    EXPECT_EQ(grading::AutoMarkFolder(m_answers), 5);
    CEkcncPaper paper;
    ASSERT_TRUE(grading::LoadPaper(m_answers + "/a.ans", paper));
    EXPECT_DOUBLE_EQ(paper.m_dObtainedScore, 5.0);
    ASSERT_TRUE(grading::LoadPaper(m_answers + "/e.ans", paper));
    EXPECT_DOUBLE_EQ(paper.m_dObtainedScore, 4.5) << "a reviewed paper keeps the teacher's marks";

    // Import never replaces a paper.
    const std::string outside = m_root + "/a.ans";
    // Eve's paper under the name of Ann's, so an import that overwrote a.ans would show up as a
    // changed examinee name.
    fs::copy_file(m_answers + "/f.ans", outside);
    std::string stored;
    ASSERT_TRUE(grading::ImportPaper(outside, m_answers, &stored));
    EXPECT_EQ(stored, "a_1.ans");
    ASSERT_TRUE(grading::ImportPaper(outside, m_answers, &stored));
    EXPECT_EQ(stored, "a_2.ans");
    ASSERT_TRUE(grading::LoadPaper(m_answers + "/a.ans", paper));
    EXPECT_EQ(paper.m_examineeName, "Ann");
    Write(m_root + "/bad.ans", "xx");
    EXPECT_FALSE(grading::ImportPaper(m_root + "/bad.ans", m_answers));
    EXPECT_FALSE(fs::exists(m_answers + "/bad.ans"));

    // Built after the imports, so the list runs a, a_1, a_2, b, c and on. Rows 0, 3 and 4 selected
    // further down are therefore a, b and c.
    ScriptedLib lib(nullptr, m_exam);
    lib.savePath = m_root + "/one.ans";
    // One selected row asks for a file name; several rows, as below, ask for a folder and keep
    // their own file names.
    lib.Select({0});
    lib.OnSaveCopy();
    ASSERT_TRUE(grading::LoadPaper(lib.savePath, paper));
    EXPECT_EQ(paper.m_examineeName, "Ann");
    lib.folder = m_root + "/copies";
    fs::create_directories(lib.folder);
    lib.Select({0, 3, 4});
    lib.OnSaveCopy();
    EXPECT_EQ(ListFolder(lib.folder, "ans"), (std::vector<std::string>{"a.ans", "b.ans", "c.ans"}));
}

TEST_F(AnsweredPaperLibTest, MarksAndCopiesThatCannotBeWrittenAreTold) {
    PutSix();
    ScriptedLib lib(nullptr, m_exam);
    // The scratch file beside the paper cannot be made: the marking does not reach the disk.
    fs::create_directory(m_answers + "/a.ans.new");
    lib.Select({0});
    lib.OnReview();
    ASSERT_EQ(lib.marked.size(), 1u);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back(), "MSG_FAILEXPORT " + m_answers + "/a.ans");
    CEkcncPaper paper;
    ASSERT_TRUE(grading::LoadPaper(m_answers + "/a.ans", paper));
    EXPECT_EQ(paper.m_examineeName, "Ann") << "the paper as it was";

    // Counting the boxes before the command lets the test prove that exactly one was added, not
    // just that the last one has the right text.
    const size_t told = Boxes().size();
    lib.savePath = m_root + "/missing/one.ans";
    lib.Select({0});
    lib.OnSaveCopy();
    ASSERT_EQ(Boxes().size(), told + 1);
    EXPECT_EQ(Boxes().back(), "MSG_FAILEXPORT " + lib.savePath);

    // Several copies: the others are copied, the first that fails is told once.
    lib.folder = m_root + "/copies";
    // a.ans in the target folder is a directory with something in it, so a file copy cannot take
    // its place.
    fs::create_directories(lib.folder + "/a.ans/x");
    // The list is a to f here, so these rows are a, d and e. The first fails and the other two
    // must still arrive.
    lib.Select({0, 3, 4});
    lib.OnSaveCopy();
    ASSERT_EQ(Boxes().size(), told + 2);
    EXPECT_EQ(Boxes().back(), "MSG_FAILEXPORT " + lib.folder + "/a.ans");
    EXPECT_EQ(ListFolder(lib.folder, "ans"), (std::vector<std::string>{"d.ans", "e.ans"}));
}

TEST_F(AnsweredPaperLibTest, FilesThatDoNotReadAsPapersAreNamed) {
    g_LangIni.SetValue("CPaperAnsLibDlg", "MSG_FAILREAD", "MSG_FAILREAD %s");
    g_LangIni.SetValue("CPaperAnsLibDlg", "MSG_FAILIMPORT", "MSG_FAILIMPORT %s");
    Put("a.ans", {"ann", "Ann", "U1", "5"});
    // The length is passed because the literal holds zero bytes; without it the string would end
    // after its first byte.
    Write(m_answers + "/b.ans", std::string("\x03\0\0\0\x05\0\0\0seat", 12));  // cut off in its header
    ScriptedLib lib(nullptr, m_exam);
    ASSERT_EQ(lib.List()->topLevelItemCount(), 2);
    lib.savePath = m_root + "/copy.ans";
    // Review and copy both have to read the paper first, so they are run through the same checks:
    // one box naming the file, no marking dialog and no copy.
    for (void (CPaperAnsLibDlg::*command)() : {&CPaperAnsLibDlg::OnReview, &CPaperAnsLibDlg::OnSaveCopy}) {
        lib.Select({1});
        const size_t told = Boxes().size();
        (lib.*command)();
        ASSERT_EQ(Boxes().size(), told + 1);
        EXPECT_EQ(Boxes().back(), "MSG_FAILREAD " + m_answers + "/b.ans");
    }
    EXPECT_TRUE(lib.marked.empty());
    EXPECT_FALSE(fs::exists(lib.savePath));

    // Of the chosen files the papers come in and the others are named together.
    const std::string good = m_root + "/good.ans";
    fs::copy_file(m_answers + "/a.ans", good);
    Write(m_root + "/notes.ans", "not a paper");
    Write(m_root + "/short.ans", "\x03");
    // The good paper stands between two bad ones, so the test fails if the import stops at the
    // first file it cannot read.
    lib.imports = {m_root + "/notes.ans", good, m_root + "/short.ans"};
    const size_t told = Boxes().size();
    lib.OnImport();
    EXPECT_EQ(lib.List()->topLevelItemCount(), 3);
    EXPECT_TRUE(fs::exists(m_answers + "/good.ans"));
    ASSERT_EQ(Boxes().size(), told + 1);
    // One box for the whole import, with the rejected paths in the order they were chosen and a
    // line break between them.
    EXPECT_EQ(Boxes().back(), "MSG_FAILIMPORT " + m_root + "/notes.ans\n" + m_root + "/short.ans");
}

TEST_F(AnsweredPaperLibTest, MarkingDialog) {
    CEkcncPaper paper;
    MakePaper(paper, {"ann", "Ann", "U1", "5"});
    // A third question of type 12, which the language file's types do not cover; the tree has to
    // give it a root of its own so that it can still be reached.
    auto odd = std::make_unique<CEkcncQElem>();
    odd->m_nType = 12;
    odd->m_pMark = "q3";
    paper.m_elements.push_back(std::move(odd));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The picture goes to the second question only, so moving between the questions shows the
    // window growing and shrinking.
    paper.m_elements[1]->m_pPicture.assign(png.begin(), png.end());

    // No Exam.ini anywhere: the language file's types and a root for type 12.
    CPaperAnsDlg dialog(paper, m_exam + "/missing.ini");
    QTreeWidget* tree = dialog.Tree();
    // Six roots from the language file plus the one for type 12. The type 3 question is found
    // under root 3 below.
    ASSERT_EQ(tree->topLevelItemCount(), 7);
    EXPECT_EQ(tree->topLevelItem(6)->text(0), "12");
    EXPECT_EQ(tree->topLevelItem(6)->child(0)->text(0), "q3");

    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    dialog.Field("score")->setText("-2");
    // Leaving the first question must keep its typed -2: the total calculated below is -2 + 3.5 =
    // 1.5.
    tree->setCurrentItem(tree->topLevelItem(3)->child(0));
    EXPECT_EQ(dialog.height(), dialog.OpeningHeight() + 300);
    // The dialog is never shown, so isVisible would be false in any case; isVisibleTo asks whether
    // the picture would appear together with its parent.
    EXPECT_TRUE(dialog.Picture()->isVisibleTo(&dialog));
    dialog.Field("score")->setText("3.5");
    dialog.OnCalcTotal();
    EXPECT_EQ(dialog.Field("total")->text(), "1.5");
    // A type root is no question and has no picture, so the window returns to its opening height.
    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_EQ(dialog.height(), dialog.OpeningHeight());

    // Ctrl+Shift+A unlocks the candidate's answer and locks it again.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(&dialog, &key);
    EXPECT_FALSE(dialog.GivenAnswer()->isReadOnly());
    QApplication::sendEvent(&dialog, &key);
    EXPECT_TRUE(dialog.GivenAnswer()->isReadOnly());

    // An empty seat stops OK before anything is written.
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    dialog.Field("score")->setText("4");
    dialog.Field("seat")->clear();
    dialog.Field("name")->setText("Anna");
    dialog.accept();
    EXPECT_EQ(Boxes().back(), "MSG_SEATNONULL");
    EXPECT_EQ(paper.m_examineeName, "Ann");
    // A dialog that has not been finished reports Rejected, so this shows that accept did not
    // close it.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    // A score or a total beyond a double is told and leaves the paper as it was.
    dialog.Field("seat")->setText("s2");
    dialog.Field("score")->setText("1e999");
    dialog.OnCalcTotal();
    EXPECT_EQ(Boxes().back(), "MSG_NUMBER");
    // The -2 was stored in the paper before any OK, unlike the name, which waits for it. The score
    // that cannot be read must not disturb the stored value or the total.
    EXPECT_DOUBLE_EQ(paper.m_elements[0]->m_dObtained, -2.0);
    EXPECT_EQ(dialog.Field("total")->text(), "1.5");
    dialog.Field("score")->setText("4");
    dialog.Field("total")->setText("1e999");
    dialog.accept();
    EXPECT_EQ(Boxes().back(), "MSG_NUMBER");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(paper.m_examineeName, "Ann");

    // OK takes the score typed for the question on display.
    dialog.Reviewed()->setChecked(true);
    // The questions add up to 4 + 3.5 = 7.5, so 77 can only come from the field.
    dialog.Field("total")->setText("77");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(paper.m_elements[0]->m_dObtained, 4.0);
    EXPECT_DOUBLE_EQ(paper.m_elements[1]->m_dObtained, 3.5);
    EXPECT_DOUBLE_EQ(paper.m_dObtainedScore, 77.0) << "a typed total is stored as typed";
    EXPECT_EQ(paper.m_examineeName, "Anna");
    EXPECT_EQ(paper.m_cpName, "s2");
    EXPECT_EQ(paper.m_nReserved, 1);
    EXPECT_EQ(paper.m_version, 3);
}

TEST(AnsweredPaperAnalysis, BandsAndCharts) {
    // Six of the eight texts are counted. 45.5/90.0 is about 50.6 percent and falls in the sixth
    // band. -5.0/10.0 and the huge negative go to the first; 100.0/100.0, 12.0/10.0 and the huge
    // positive go to the last. 0.0/0.0 and "37", which has no full score, are left out. The huge
    // values exceed a 64-bit integer, so they must be limited before they are turned into a band
    // number.
    EXPECT_EQ(grading::ScoreBands({"100.0/100.0", "0.0/0.0", " 45.5/90.0 ", "37", "-5.0/10.0", "12.0/10.0",
                                   "-26666666666666666666/1", "26666666666666666666/1"}),
              (std::array<int, 10>{2, 0, 0, 0, 0, 1, 0, 0, 0, 3}));

    CAnsLibAnalyseDlg dialog;
    dialog.SetCounts({});
    EXPECT_EQ(dialog.PieChart()->ValueCount(), 0);
    EXPECT_EQ(dialog.BarChart()->ValueCount(), 0);
    dialog.PieChart()->resize(500, 360);  // centre (250, 195), radius 140
    EXPECT_EQ(dialog.PieChart()->HitTest(QPoint(250, 195)), -1);

    dialog.SetCounts({0, 0, 0, 0, 0, 0, 0, 0, 0, 3});
    // Nine of the ten bands are empty and get no slice, so the remaining one has index 0 and not
    // 9.
    ASSERT_EQ(dialog.PieChart()->ValueCount(), 1);
    // The one slice is all of the pie but its centre and its edge.
    EXPECT_EQ(dialog.PieChart()->HitTest(QPoint(300, 195)), 0);
    EXPECT_EQ(dialog.PieChart()->HitTest(QPoint(250, 195)), -1);
    EXPECT_EQ(dialog.PieChart()->HitTest(QPoint(250 + 140, 195)), -1);
    EXPECT_EQ(dialog.PieChart()->HitTest(QPoint(250 + 139, 195)), 0);
    dialog.ShowBands(true, grading::BandChoice::Split);
    EXPECT_EQ(dialog.PieChart()->ValueCount(), 1);

    // Neighbouring tens are added in pairs: 1 + 2 = 3 for the first and 4 + 4 = 8 for the last.
    // Unlike the chart, the values keep empty bands, so the size is always five.
    const auto twenties = grading::BandValues({1, 2, 0, 0, 5, 0, 0, 0, 4, 4}, grading::BandChoice::Twenties);
    ASSERT_EQ(twenties.size(), 5u);
    EXPECT_EQ(twenties[0], (std::pair<double, std::string>{3, "0-20"}));
    EXPECT_EQ(twenties[4], (std::pair<double, std::string>{8, "80-100"}));
    // The first four bands give 1 + 2 + 0 + 1 = 4, the other six 5 + 4 + 4 = 13.
    const auto split = grading::BandValues({1, 2, 0, 1, 5, 0, 0, 0, 4, 4}, grading::BandChoice::Split);
    EXPECT_EQ(split, (std::vector<std::pair<double, std::string>>{{4, "0-40"}, {13, "40-100"}}));
    EXPECT_EQ(grading::BandValues({}, grading::BandChoice::Tens)[9].second, "90-100");
}

TEST(AnsweredPaperSearch, MatchingRule) {
    // Dates are numbers of the form yyyymmdd. today + 1 may be no real day at the end of a month,
    // but it still compares as later than today, which is what the case needs.
    const int today = grading::TodayDate();
    // The first criterion is the name, the third and fourth are the number range, compared as
    // text: "50" lies between "5" and "7", "8" does not. Criteria left at their defaults still
    // limit the date to 2001-04-19 up to today and the score to 100, with a small tolerance that
    // lets 100.000005 pass and stops 100.1.
    const struct {
        const char* what;
        grading::SearchCriteria criteria;
        const char *name, *number;
        int date;
        double score;
        bool found;
    } cases[] = {
        {"name inside", {"nn", "", "", ""}, "Anna", "1", 20200101, 50, true},
        {"name case", {"AN", "", "", ""}, "Anna", "1", 20200101, 50, false},
        {"6 in 5-7", {"", "", "5", "7"}, "x", "6", 20200101, 50, true},
        {"50 in 5-7", {"", "", "5", "7"}, "x", "50", 20200101, 50, true},
        {"8 not in 5-7", {"", "", "5", "7"}, "x", "8", 20200101, 50, false},
        {"only to", {"", "", "", "7"}, "x", "8", 20200101, 50, false},
        {"tomorrow", {}, "x", "1", today + 1, 50, false},
        {"today", {}, "x", "1", today, 50, true},
        {"before 2001-04-19", {}, "x", "1", 20010418, 50, false},
        {"upper bound included", {}, "x", "1", 20200101, 100.000005, true},
        {"above 100", {}, "x", "1", 20200101, 100.1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grading::MatchesSearch(c.criteria, c.name, "", c.number, c.date, c.score), c.found) << c.what;

    CAnsSearch dialog;
    dialog.Edit(2118)->setText("2001-04-19");
    dialog.Edit(1122)->setText("90");
    dialog.Edit(1120)->setText("nan");
    dialog.accept();
    int from = 0, to = 0;
    dialog.GetDateRange(from, to);
    EXPECT_EQ(from, 20010419) << "a hyphenated date keeps the previous value";
    EXPECT_EQ(to, today);
    // Starting from -1 shows that both bounds are really written: the typed 90 and the lower bound
    // of 0.
    double low = -1, high = -1;
    dialog.GetScoreRange(low, high);
    EXPECT_EQ(high, 90);
    EXPECT_EQ(low, 0) << "nan keeps the lower bound";
    // With no name typed the call returns 0 and must leave the caller's string untouched.
    std::string name = "kept";
    EXPECT_EQ(dialog.GetName(name), 0);
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(dialog.Tabs()->TabCount(), 5);
}

TEST_F(AnsweredPaperLibTest, SearchListsMatchingRows) {
    PutSix();
    class Searching : public ScriptedLib {
    public:
        using ScriptedLib::ScriptedLib;
        bool RunSearch(grading::SearchCriteria& criteria) override {
            criteria.numberFrom = "5";
            criteria.numberTo = "7";
            return true;
        }
    } lib(nullptr, m_exam);
    lib.OnSearch();
    // Numbers 8 and 9 are out. Both papers with number 6 stay, as rows that agree are not merged.
    ASSERT_EQ(lib.List()->topLevelItemCount(), 4);  // 5, 6, 6, 50
    EXPECT_EQ(lib.List()->topLevelItem(3)->text(4), "50");
    EXPECT_EQ(lib.List()->topLevelItem(3)->text(0), "4");
}

TEST_F(AnsweredPaperLibTest, ExportWritesTheRowsOnDisplayAndOpensThem) {
    PutSix();
    ScriptedLib lib(nullptr, m_exam);
    // The upper-case extension checks that the export accepts it in either case.
    lib.exportPath = m_root + "/list.HTM";
    lib.OnExportScores();
    ASSERT_EQ(lib.opened, std::vector<std::string>{lib.exportPath});
    std::string page;
    {
        std::FILE* file = std::fopen(lib.exportPath.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        char chunk[4096];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) page.append(chunk, n);
        std::fclose(file);
    }
    EXPECT_NE(page.find("Eve"), std::string::npos);
    EXPECT_NE(page.find("12min30s/45min"), std::string::npos) << "the cells as displayed";

    // A file that cannot be written is told, and nothing is opened.
    lib.exportPath = m_root + "/missing/list.xls";
    lib.OnExportScores();
    // Still the one page from before: the failed export must not open anything.
    EXPECT_EQ(lib.opened.size(), 1u);
    EXPECT_EQ(Boxes().back(), "MSG_FAILEXPORT " + lib.exportPath);
}

TEST_F(AnsweredPaperLibTest, SendBackToOneOrAll) {
    PutSix();
    RecordingConnections net;
    m_doc = std::make_unique<CServerDoc>();
    m_doc->SetConnections(&net);
    m_doc->SetBroadcastDelay(0);
    // bob and cid share an address but not a connection, so a send that looked the seat up by
    // address would reach the wrong one.
    for (const auto& [name, address, connection] :
         {std::tuple<const char*, const char*, int>{"ann", "10.0.0.1", 1}, {"bob", "10.0.0.2", 2}, {"cid", "10.0.0.2", 4}}) {
        auto user = std::make_unique<CEkcncUser>();
        user->Set({name, name, "pw", "", "", "", "", ""});
        user->m_strAddress = address;
        user->m_nConnection = connection;
        g_UserList.push_back(std::move(user));
        m_doc->m_Clients.emplace_back(connection, address);
    }
    m_doc->m_Clients.emplace_back(3, "10.0.0.3");  // nobody logged in there
    ScriptedLib lib(m_doc.get(), m_exam);
    // Everybody at index 0, then the three users, then the client without a login, listed by its
    // address.
    ASSERT_EQ(lib.Target()->count(), 5);
    EXPECT_EQ(lib.Target()->itemText(2), "bob");
    EXPECT_EQ(lib.Target()->itemText(4), "10.0.0.3");

    lib.Select({1});
    lib.Target()->setCurrentIndex(2);
    lib.OnSendBack();
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(net.sent[0].connection, 2);
    EXPECT_EQ(net.sent[0].type, 163);
    const std::string path = net.sent[0].text;
    EXPECT_EQ(path.rfind("Exam/Send/", 0), 0u) << path;
    EXPECT_EQ(fs::path(path).filename(), "b.ans");
    CEkcncPaper copy;
    // The sent path starts with "Exam/", five characters that stand for the exam folder; cutting
    // them off gives the place of the copy under m_exam.
    EXPECT_TRUE(grading::LoadPaper(m_exam + "/" + path.substr(5), copy));
    // A second seat behind bob's address gets its paper on its own connection, not on bob's.
    lib.Target()->setCurrentIndex(3);
    lib.OnSendBack();
    ASSERT_EQ(net.sent.size(), 2u);
    EXPECT_EQ(net.sent[1].connection, 4);
    EXPECT_EQ(net.sent[1].type, 163);
    // Takes the second send off the record, so the counts below start again from one.
    net.sent.pop_back();

    // To everybody only when the teacher says so.
    lib.Target()->setCurrentIndex(0);
    // Emptied so that the comparison below sees the confirmation question and nothing from
    // earlier.
    m_boxes.Clear();
    m_boxes.QueueAnswer(kt::IDNO);
    lib.OnSendBack();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"MSG_SENDALL"});
    EXPECT_EQ(net.sent.size(), 1u);
    m_boxes.QueueAnswer(kt::IDYES);
    lib.OnSendBack();
    // One earlier send plus three for the logged-in users. Connection 3, where nobody is logged
    // in, gets nothing, and the two users behind one address each get their own.
    ASSERT_EQ(net.sent.size(), 4u);
    EXPECT_EQ(net.sent[1].connection, 1);
    EXPECT_EQ(net.sent[2].connection, 2);
    EXPECT_EQ(net.sent[2].type, 163);
    EXPECT_EQ(net.sent[3].connection, 4);
}

}  // namespace
