// The answered-paper viewer: its argument, the reading of whole and damaged papers, the tree's
// grouping by type, the picture's size and the window on a paper made here.
#include "companions/paperans/PaperAnsDlg.h"

#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "sharedlib/tests/ExamRecordBuilder.h"

#include <QBuffer>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

using paperans::CPaperAnsDlg;
using lumotest::RecordBytes;

// Encodes a plain blue image as real PNG bytes in memory, so that the viewer can decode the
// picture; the test with an undecodable picture passes three loose bytes instead.
std::vector<unsigned char> Png(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

// Builds one question in memory. The identifier goes into a fixed array, so snprintf cuts a longer
// id and always ends it with a zero. The id is repeated in the question text, which lets a test
// tell from the shown text which question is on display. Without a picture argument m_pPicture
// stays empty.
std::unique_ptr<CEkcncQElem> Question(const char* id, int type, double score, std::vector<unsigned char> picture = {}) {
    auto element = std::make_unique<CEkcncQElem>();
    std::snprintf(element->m_szId.data(), element->m_szId.size(), "%s", id);
    element->m_nType = type;
    element->m_pQuestion = std::string("Which axis? ") + id;
    element->m_pAnswer = "A";
    element->m_pGivenAnswer = "A";
    element->m_dScore = score;
    element->m_pPicture = std::move(picture);
    return element;
}

// A written answered paper of three questions, the second with an 800 x 600 picture.
std::string PaperBytes() {
    // The values here are counted on by the window tests: types 0, 1, 0 put two questions under
    // the first type and one under the second, and the scores 2 + 3 + 5 give the total of 10.0 on
    // the score line.
    CEkcncPaper paper;
    paper.m_cpName = "PC07";
    paper.m_examineeName = "Li";
    paper.m_examineeComp = "KT School";
    paper.m_examineeNo = "A001";
    paper.m_elements.push_back(Question("Q1", 0, 2));
    paper.m_elements.push_back(Question("Q2", 1, 3, Png(800, 600)));
    paper.m_elements.push_back(Question("Q3", 0, 5));
    std::FILE* f = std::tmpfile();
    EXPECT_TRUE(paper.Write(f, "student"));
    // The position after writing is the file's length, so it has to be taken before the rewind.
    std::string out(size_t(std::ftell(f)), '\0');
    std::rewind(f);
    EXPECT_EQ(std::fread(out.data(), 1, out.size(), f), out.size());
    std::fclose(f);
    return out;
}

// Puts the bytes into a temporary file and reads them through the FILE overload, so damaged papers
// need no files on disk. The rewind is required between writing and reading one stream. The
// language is fixed to English, which is why the expected messages below are English.
paperans::ReadResult Read(const std::string& bytes, CEkcncPaper& paper) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    paperans::ReadResult result = paperans::ReadAnsweredPaper(f, paper, true);
    std::fclose(f);
    return result;
}

// The last character is cut from the path whatever it is, and only '1' means English:
// "/tmp/a.ans2" gives the path "/tmp/a.ans" in Chinese. "x1" is the shortest argument accepted,
// since one character would leave no path.
TEST(PaperAns, TheLastCharacterOfTheArgumentIsTheLanguage) {
    const struct {
        const char* argument;
        bool ok, english;
        const char* path;
    } cases[] = {
        {"/tmp/a.ans1", true, true, "/tmp/a.ans"},
        {"/tmp/a.ans0", true, false, "/tmp/a.ans"},
        {"/tmp/a.ans2", true, false, "/tmp/a.ans"},
        {"x1", true, true, "x"},
        {"1", false, false, ""},
        {"", false, false, ""},
    };
    for (const auto& c : cases) {
        const paperans::Arguments a = paperans::ParseArguments(c.argument);
        EXPECT_EQ(a.ok, c.ok) << c.argument;
        EXPECT_EQ(a.english, c.english) << c.argument;
        EXPECT_EQ(a.path, c.path) << c.argument;
    }
}

// Each row breaks the file at a later place than a reader would like and states what must survive.
// The fields are read in the order version, seat, name, unit, number, then the questions, so a row
// that breaks at the unit still expects the name and the seat.
TEST(PaperAns, ReadingStopsAtTheFirstBreakAndKeepsWhatWasRead) {
    const std::string whole = PaperBytes();
    const std::string header = RecordBytes().Text("Li").Text("KT School").Text("A001").bytes;
    // The second question's text length made huge: the first question stays.
    std::string damaged = whole;
    // The first "Q2" in the bytes is the second question's identifier, ahead of the same letters
    // in its text. The offset below counts from there: 16 bytes of identifier and 4 more bytes,
    // then the length to overwrite.
    const size_t second = damaged.find("Q2");
    ASSERT_NE(second, std::string::npos);
    const size_t markLength = second + 16 + 4;
    // 0x7fffff00 is 2147483392, still positive as a 32-bit int, so this is a length far beyond the
    // end of the file and not the negative one that the "name cut" row tries with -5.
    damaged.replace(markLength, 4, RecordBytes().Int(0x7fffff00).bytes);
    // "ab" is shorter than the four bytes of a version number, and "seat cut" promises 40 bytes
    // but holds 2. The version 1 row goes straight from the version to the name, so its seat stays
    // empty while "Li" is read.
    const struct {
        const char* what;
        std::string bytes;
        const char* message;  // the start of it
        int questions;
        const char* name;
        const char* seat;
    } cases[] = {
        {"whole", whole, "", 3, "Li", "PC07"},
        {"version 101", RecordBytes().Int(101).Text("PC07").bytes + header, "version error!", 0, "", ""},
        {"version -1", RecordBytes().Int(-1).bytes + header, "version error!", 0, "", ""},
        {"no version", "ab", "version error!", 0, "", ""},
        {"version 1 has no seat", RecordBytes().Int(1).bytes + header, "The answered paper is damaged", 0, "Li", ""},
        {"seat cut", RecordBytes().Int(2).Int(40).Raw("PC").bytes, "m_version > 1 and m_cpName error!", 0, "", ""},
        {"name cut", RecordBytes().Int(2).Text("PC07").Int(-5).bytes, "m_examineeName error!", 0, "", "PC07"},
        {"unit cut", RecordBytes().Int(2).Text("PC07").Text("Li").bytes, "m_examineeComp error!", 0, "Li", "PC07"},
        {"number cut", RecordBytes().Int(2).Text("PC07").Text("Li").Text("U").Int(9).bytes, "m_examineeNo error!", 0,
         "Li", "PC07"},
        {"damaged length", damaged, "The answered paper is damaged; only the 1 ", 1, "Li", "PC07"},
        {"cut in the last question", whole.substr(0, whole.size() - 3), "The answered paper is damaged; only the 2 ", 2,
         "Li", "PC07"},
    };
    for (const auto& c : cases) {
        CEkcncPaper paper;
        const paperans::ReadResult result = Read(c.bytes, paper);
        // rfind with position 0 tests for a beginning, because some messages go on after the
        // expected part. An empty expectation would match any message, so the next check compares
        // emptiness as well.
        EXPECT_EQ(result.message.rfind(c.message, 0), 0u) << c.what << ": " << result.message;
        EXPECT_EQ(result.message.empty(), std::string(c.message).empty()) << c.what;
        EXPECT_EQ(paper.ElementCount(), c.questions) << c.what;
        EXPECT_EQ(paper.m_examineeName, c.name) << c.what;
        EXPECT_EQ(paper.m_cpName, c.seat) << c.what;
    }
    CEkcncPaper none;
    EXPECT_TRUE(paperans::ReadAnsweredPaper("/nonexistent/x.ans", none, false).message.empty());
    EXPECT_EQ(none.ElementCount(), 0);
}

// Reads a stored paper rather than one written by this test, so a change made to writer and reader
// alike still shows up here. If the data file cannot be opened the string is empty and the count
// of 2 fails.
TEST(PaperAns, TheExamTestsAnsweredPaperReadsWhole) {
    CEkcncPaper paper;
    std::ifstream in(std::string(KT_SOURCE_DIR) + "/exam/paper/tests/data/answered_v3.ans", std::ios::binary);
    const paperans::ReadResult result = Read(std::string(std::istreambuf_iterator<char>(in), {}), paper);
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(paper.ElementCount(), 2);
}

TEST(PaperAns, QuestionsGroupUnderTheirTypes) {
    CEkcncPaper paper;
    // The question's place in this list is its index in the groups below: type 1 stands at places
    // 0 and 3, so "multiple" holds {0, 3}. Types 7 and -2 have no name among the three and go
    // under "?" as {2, 4}. A named type without questions keeps its empty group.
    for (int type : {1, 0, 7, 1, -2}) paper.m_elements.push_back(Question("Q", type, 1));
    using Groups = std::vector<std::pair<std::string, std::vector<int>>>;
    // TypeGroup has no comparison of its own, so the groups are turned into pairs that can be
    // compared whole, labels and order included.
    auto flat = [](const std::vector<paperans::TypeGroup>& groups) {
        Groups out;
        for (const auto& g : groups) out.push_back({g.label, g.questions});
        return out;
    };
    EXPECT_EQ(flat(paperans::GroupQuestions(paper, {"single", "multiple", "true/false"}, true)),
              (Groups{{"single", {1}}, {"multiple", {0, 3}}, {"true/false", {}}, {"?", {2, 4}}}));
    EXPECT_EQ(flat(paperans::GroupQuestions(paper, {}, false)),
              (Groups{{"-2", {4}}, {"0", {1}}, {"1", {0, 3}}, {"7", {2}}}));
}

// Twelve types are declared and twelve keys written, so the list has to stop at kMaxTypes: the
// last name is "t10" and "t11" is dropped.
TEST(PaperAns, TheTypeListComesFromExamIni) {
    const std::string path = testing::TempDir() + "/paperans_exam.ini";
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before it is read.
    std::ofstream(path) << "[TYPE]\nTYPENUM=12\n" << [] {
        std::string keys;
        for (int i = 1; i <= 12; ++i) keys += "TYPE" + std::to_string(i) + "=t" + std::to_string(i) + "\n";
        return keys;
    }();
    std::vector<std::string> names;
    ASSERT_TRUE(paperans::ReadQuestionTypes(path, names));
    ASSERT_EQ(names.size(), size_t(paperans::kMaxTypes));
    EXPECT_EQ(names.front(), "t1");
    EXPECT_EQ(names.back(), "t10");
    // names still holds the ten entries from the call before, so finding it empty afterwards shows
    // that a failed read clears the list.
    EXPECT_FALSE(paperans::ReadQuestionTypes(path + ".missing", names));
    EXPECT_TRUE(names.empty());
    // The server's Exam.ini as installed names the editor's six types, in either language.
    const std::string installed = std::string(KT_DIST_DIR) + "/bin/server/files/Exam/Exam.ini";
    ASSERT_TRUE(paperans::ReadQuestionTypes(installed, names));
    ASSERT_EQ(names.size(), 6u);
    // The names come as CP936 bytes and must be converted before they can be compared with UTF-8
    // text.
    EXPECT_EQ(kt::FromCp936(names.front()).toStdString(), "单选题");
    ASSERT_TRUE(paperans::ReadQuestionTypes(installed, names, true));
    EXPECT_EQ(names, (std::vector<std::string>{"Single choice", "Multiple choice", "True or false", "Fill in the blank",
                                               "Explain the term", "Answer in words"}));
    // A file with [TYPE] only gives those names in English too.
    ASSERT_TRUE(paperans::ReadQuestionTypes(path, names, true));
    EXPECT_EQ(names.front(), "t1");

    // The cut falls before "common", so "/opt/kt/common/bin" gives "/opt/kt/" plus the server
    // path, while the second candidate keeps the whole program folder. A folder without "common"
    // gives a path relative to the current folder.
    const std::vector<std::string> below = paperans::ExamIniCandidates("/opt/kt/common/bin");
    EXPECT_EQ(below.front(), "/opt/kt/Server/Exam/Exam.ini");
    EXPECT_EQ(below.at(1), "/opt/kt/common/bin/server/files/Exam/Exam.ini");
    EXPECT_EQ(paperans::ExamIniCandidates("/opt/kt/bin").front(), "Server/Exam/Exam.ini");
}

// Width is limited first, then height. 300 x 900 passes the first step and becomes 300 * 400 / 900
// = 133 wide, the fraction cut. 1000 x 2000 needs both steps: 400 x 800, then 200 x 400. A side of
// exactly 400 is left alone.
TEST(PaperAns, PicturesAreShownAtMost400Square) {
    const struct {
        QSize picture, shown;
    } cases[] = {
        {{800, 600}, {400, 300}}, {{300, 900}, {133, 400}}, {{300, 200}, {300, 200}},
        {{1000, 2000}, {200, 400}}, {{400, 400}, {400, 400}},
    };
    for (const auto& c : cases) EXPECT_EQ(paperans::ShownPictureSize(c.picture), c.shown) << c.picture.width();
}

struct ViewerWindow : testing::Test {
    // The paper goes through writing and reading before the dialog gets it, and the dialog then
    // owns it. The two default names match the types 0 and 1 of PaperBytes.
    std::unique_ptr<CPaperAnsDlg> Open(bool english, const std::vector<std::string>& types = {"single", "multiple"}) {
        auto paper = std::make_unique<CEkcncPaper>();
        EXPECT_EQ(Read(PaperBytes(), *paper).message, "");
        return std::make_unique<CPaperAnsDlg>(std::move(paper), types, true, english);
    }
    // T has to be the control's real class, as the cast is unchecked. QPlainTextEdit has no
    // text(), so the branch is chosen at compile time and the other one is never instantiated.
    template <class T>
    static QString Text(CPaperAnsDlg& dialog, int id) {
        if constexpr (std::is_same_v<T, QPlainTextEdit>) return static_cast<T*>(dialog.Control(id))->toPlainText();
        else return static_cast<T*>(dialog.Control(id))->text();
    }
};

// The window grows by the height of the shown picture: 800 x 600 is shown as 400 x 300, and 390 +
// 300 = 690. Leaving the question, for another one or for a type item, must bring back 390.
TEST_F(ViewerWindow, AChosenQuestionShowsItsDetailsAndPicture) {
    auto dialog = Open(false);
    EXPECT_EQ(dialog->size(), QSize(710, 390));
    ASSERT_EQ(dialog->Tree()->topLevelItemCount(), 2);
    EXPECT_EQ(dialog->Tree()->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(Text<QLineEdit>(*dialog, CPaperAnsDlg::IDC_SEAT), QStringLiteral("PC07"));
    EXPECT_EQ(Text<QLabel>(*dialog, CPaperAnsDlg::IDC_MARKED), QStringLiteral("未批阅"));

    dialog->SelectQuestion(1);
    EXPECT_EQ(Text<QLabel>(*dialog, CPaperAnsDlg::IDC_IDENT), QStringLiteral("标识:Q2"));
    EXPECT_EQ(Text<QPlainTextEdit>(*dialog, CPaperAnsDlg::IDC_QUESTION), QStringLiteral("Which axis? Q2"));
    EXPECT_EQ(Text<QLabel>(*dialog, CPaperAnsDlg::IDC_SCORELINE), QStringLiteral("分值:3.0 总分:10.0"));
    EXPECT_EQ(dialog->Control(CPaperAnsDlg::IDC_PICTURE)->size(), QSize(400, 300));
    // isHidden is asked instead of isVisible because the dialog is never shown here: a child of an
    // unshown window is not visible even when nobody has hidden it.
    EXPECT_FALSE(dialog->Control(CPaperAnsDlg::IDC_PICTURE)->isHidden());
    EXPECT_EQ(dialog->size(), QSize(710, 690));

    dialog->SelectQuestion(0);
    EXPECT_TRUE(dialog->Control(CPaperAnsDlg::IDC_PICTURE)->isHidden());
    EXPECT_EQ(dialog->size(), QSize(710, 390));
    // The question with the picture is chosen again first; otherwise the picture would already be
    // hidden and the check on the type item would prove nothing.
    dialog->SelectQuestion(1);
    dialog->Tree()->setCurrentItem(dialog->Tree()->topLevelItem(1));
    EXPECT_TRUE(dialog->Control(CPaperAnsDlg::IDC_PICTURE)->isHidden()) << "a type item hides the picture";
    EXPECT_EQ(dialog->size(), QSize(710, 390));
}

TEST_F(ViewerWindow, QuestionsGoByTheLabelsTheTeacherGaveThem) {
    // The 16-byte identifier is the library's time key; the label is what the teacher reads.
    auto paper = std::make_unique<CEkcncPaper>();
    paper->m_elements.push_back(Question("20261231093015", 0, 2));
    // Labels are held in CP936 like the paper's other texts, hence the conversion. The question
    // after this one has no label and must fall back to its identifier.
    paper->m_elements.back()->m_pMark = kt::Utf8ToCp936("第1题 G01");
    paper->m_elements.push_back(Question("20261231093016", 0, 2));  // no label
    CPaperAnsDlg dialog(std::move(paper), {"single"}, true, false);
    const struct {
        int index;
        QString item, line;
    } cases[] = {
        {0, QStringLiteral("第1题 G01"), QStringLiteral("标识:第1题 G01")},
        {1, QStringLiteral("20261231093016"), QStringLiteral("标识:20261231093016")},
    };
    // Both questions are of type 0, so the child's place under the first group equals the index in
    // the paper that SelectQuestion takes.
    for (const auto& c : cases) {
        EXPECT_EQ(dialog.Tree()->topLevelItem(0)->child(c.index)->text(0), c.item) << c.index;
        dialog.SelectQuestion(c.index);
        EXPECT_EQ(Text<QLabel>(dialog, CPaperAnsDlg::IDC_IDENT), c.line) << c.index;
    }
}

// The typed text has to reach the paper when another question is chosen, with no separate save.
// Question 2 has not been touched and shows its full 5.0, so the 1.5 did not leak into it. After
// accept the dialog has no paper any more, so m_dObtained must be checked before that.
TEST_F(ViewerWindow, ATypedScoreIsKeptWhenComingBackAndOkFreesThePaper) {
    auto dialog = Open(true);
    dialog->SelectQuestion(0);
    static_cast<QLineEdit*>(dialog->Control(CPaperAnsDlg::IDC_OBTAINED))->setText("1.5");
    dialog->SelectQuestion(2);
    EXPECT_EQ(Text<QLineEdit>(*dialog, CPaperAnsDlg::IDC_OBTAINED), QStringLiteral("5.0"));
    dialog->SelectQuestion(0);
    EXPECT_EQ(Text<QLineEdit>(*dialog, CPaperAnsDlg::IDC_OBTAINED), QStringLiteral("1.5"));
    EXPECT_DOUBLE_EQ(dialog->Paper()->m_elements[0]->m_dObtained, 1.5);
    dialog->accept();
    EXPECT_EQ(dialog->Paper(), nullptr);
}

// Here the question is left through a type item, which selects no other question. 2.5 differs from
// the question's full score of 3.0, so a value filled in afresh would not pass.
TEST_F(ViewerWindow, ATypedScoreIsKeptWhenATypeIsChosenInBetween) {
    auto dialog = Open(true);
    dialog->SelectQuestion(1);
    static_cast<QLineEdit*>(dialog->Control(CPaperAnsDlg::IDC_OBTAINED))->setText("2.5");
    dialog->Tree()->setCurrentItem(dialog->Tree()->topLevelItem(0));
    dialog->SelectQuestion(1);
    EXPECT_EQ(Text<QLineEdit>(*dialog, CPaperAnsDlg::IDC_OBTAINED), QStringLiteral("2.5"));
}

TEST_F(ViewerWindow, CaptionsFollowTheLanguage) {
    for (bool english : {false, true}) {
        auto dialog = Open(english);
        EXPECT_EQ(dialog->windowTitle(), english ? QStringLiteral("Test paper") : QStringLiteral("Korvel数控网络试卷 (KTCNC Paper)"));
        EXPECT_EQ(static_cast<QGroupBox*>(dialog->Control(1191))->title(),
                  english ? QStringLiteral("Examinee information") : QStringLiteral("考生信息"));
        EXPECT_EQ(Text<QLabel>(*dialog, 1195), english ? QStringLiteral("Seat No.") : QStringLiteral("座位"));
        EXPECT_EQ(Text<QLabel>(*dialog, CPaperAnsDlg::IDC_MARKED), english ? QStringLiteral("Unmarked") : QStringLiteral("未批阅"));
    }
}

// The exam number reads whole: an admission-ticket number of 18 digits fits its field, and the
// examinee line stays inside its frame in either language; the field held eight digits.
TEST_F(ViewerWindow, TheExamNumberFieldHoldsAWholeTicketNumber) {
    // Label widths depend on the language, so the layout is checked in both.
    for (bool english : {false, true}) {
        auto dialog = Open(english);
        auto* number = static_cast<QLineEdit*>(dialog->Control(CPaperAnsDlg::IDC_NUMBER));
        const QString ticket = QStringLiteral("201312200301200001");
        // The 8 pixels are room for the field's own border and margins beside the digits.
        EXPECT_LE(number->fontMetrics().horizontalAdvance(ticket) + 8, number->width()) << english;
        const int frame = dialog->Control(1191)->width();
        // The controls are listed from left to right, and right carries the end of the one before.
        // It is computed as left plus width because QRect::right() is one less: left 10 and width
        // 20 end at 30, and a neighbour may start at 30.
        int right = 0;
        for (int id : {1192, int(CPaperAnsDlg::IDC_NAME), 1193, int(CPaperAnsDlg::IDC_UNIT), 1194, int(CPaperAnsDlg::IDC_NUMBER), 1195,
                       int(CPaperAnsDlg::IDC_SEAT), int(CPaperAnsDlg::IDC_MARKED)}) {
            const QRect r = dialog->Control(id)->geometry();
            EXPECT_GE(r.left(), right) << english << " " << id << ": overlaps the one before";
            right = r.left() + r.width();
            EXPECT_LE(right, frame) << english << " " << id;
        }
        // The marked state reads whole too.
        auto* marked = static_cast<QLabel*>(dialog->Control(CPaperAnsDlg::IDC_MARKED));
        EXPECT_LE(marked->fontMetrics().horizontalAdvance(marked->text()), marked->width()) << english;
    }
}

TEST_F(ViewerWindow, AnUndecodablePictureShowsTheQuestionWithoutIt) {
    // The sink takes any message box, so that a report about the picture cannot stop the test
    // waiting for a click. It is declared before its scope and therefore outlives it.
    kt::RecordingMessageBoxSink sink;
    kt::ScopedMessageBoxSink scoped(&sink);
    auto paper = std::make_unique<CEkcncPaper>();
    paper->m_elements.push_back(Question("Q1", 0, 2, {'n', 'o', 't'}));
    // No type names were read in this case, so the question stands under a group labelled by its
    // type number; selecting by index works all the same.
    CPaperAnsDlg dialog(std::move(paper), {}, false, false);
    dialog.SelectQuestion(0);
    EXPECT_EQ(Text<QLabel>(dialog, CPaperAnsDlg::IDC_IDENT), QStringLiteral("标识:Q1"));
    EXPECT_TRUE(dialog.Control(CPaperAnsDlg::IDC_PICTURE)->isHidden());
    EXPECT_EQ(dialog.size(), QSize(710, 390));
}

}  // namespace
