// The paper dialog as the program reaches it: a question list handed to the classroom shell is
// shown waiting for the exam, then answered and marked on the grid, in both languages. With
// KT_SHOT_DIR set the two states are saved there as pictures.
#include "exam/ui/EkcncPaperDlg.h"

#include "exam/paper/CandidateTexts.h"
#include "app/classroom/ClassroomSession.h"
#include "exam/ui/EkcncPaperDlgExt1.h"
#include "app/classroom/gui/PaperDialogLink.h"
#include "exam/ui/tests/PngBytes.h"
#include "common/AppGlobals.h"
#include "exam/paper/EkcncPaper.h"
#include "exam/paper/ResumeFile.h"
#include "app/startup/ExamResume.h"
#include "platform/MessageBox.h"
#include "ui/ColorStaticST.h"
#include "platform/Codepage.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/tests/ExamRecordBuilder.h"
#include "state/DataFolder.h"
#include "state/LanguageFiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Draws the picture at run time, so the tests need no image file. Its 800 pixels are wider than
// the 600 the shell test later expects of the picture control, so a picture shown at its own size
// would fail there.
std::string PictureBytes() {
    QImage image(800, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(Qt::darkBlue, 6));
    p.drawRect(40, 40, 720, 160);
    p.drawLine(40, 200, 400, 40);
    // The painter is ended before the image is encoded, so the drawing is complete and nothing
    // still holds the image.
    p.end();
    return PngBytes(image);
}

// Builds the bytes of a five-question list. The identifiers come from idPrefix, so two calls with
// the same prefix give the same paper to the resume code, and another prefix gives another paper
// with the same questions. The tests use both to tell a paper sent again from a new one.
std::string QuestionList(const std::string& idPrefix = "2024030708051") {
    lumotest::RecordBytes s;
    // The second number is the count of questions and must equal the rows of the table below;
    // ReadQuestionList is expected to return it as 5.
    s.Int(1).Int(5);
    const struct {
        int type;
        const char* mark;
        const char* question;
        const char* answer;
        bool picture;
    } questions[] = {
        {0, "1", "Which key starts the part program? A. CYCLE START B. FEED HOLD C. RESET", "A", false},
        {1, "2", "Which words are preparatory functions? A. M03 B. G01 C. S800 D. G90", "BD", false},
        {2, "3", "G02 is a clockwise arc.", "T", false},
        {3, "4", "Name the thread of a metric screw of 8 mm with a pitch of 1.25 mm.", "M8X1.25", false},
        {0, "5", "Which face of the drawn part is machined first? A. the top B. the slope", "A", true},
    };
    int id = 0;
    for (const auto& q : questions) {
        // The 13 characters of the prefix and one digit make 14, for example 20240307080510 for
        // the first question; the padding with zero bytes then brings the key to the fixed 16. Raw
        // writes these bytes as they are, so the length must be right here.
        std::string key = idPrefix + std::to_string(id++);
        key.resize(16, '\0');
        // Only the last question has a picture; the others write an empty text in its place, so
        // that each record has the same fields in the same order.
        const std::string picture = q.picture ? PictureBytes() : std::string();
        s.Raw(key).Int(q.type).Text(q.mark).Text(q.question).Text(q.answer).Double(2).Text(picture);
    }
    return s.bytes;
}

// The session's paper dialog keeps its resume file and the answered papers under the test's folders.
void ConnectWithFolders(CClassroomSession& session, const std::string& resumeFile, const std::filesystem::path& tmp,
                        const std::filesystem::path& kept) {
    // The function copies the paths, although two of them come in as references, because the
    // session keeps it and runs it after this helper has returned. It is set before
    // ConnectPaperDialog is called, as in the start-up test below.
    session.paperDialog = [=] {
        // Without a dialog there is nothing to set, so a null result is passed over.
        if (CEkcncPaperDlg* dialog = CEkcncPaperDlg::Get()) {
            dialog->SetResumePath(resumeFile);
            dialog->SetAnsweredPaperFolders(tmp.string(), kept.string());
        }
    };
    ConnectPaperDialog(session);
}

// The events are processed even when no folder is given, so pending layout and painting are done
// before the test goes on. The folder has to exist already: save does not create it, and its
// result is not checked.
void Shoot(QWidget* window, const std::string& name) {
    QApplication::processEvents();
    if (const char* dir = std::getenv("KT_SHOT_DIR")) window->grab().save(QString::fromStdString(std::string(dir) + "/" + name));
}

// Runs the whole way of a paper twice, first with language 0 and then with 1: list loaded, shown
// by the timer, exam started, answered, and replaced by another paper. Each pass must undo the
// global state it sets, since the second starts in the same process.
TEST(PaperDlgShell, AQuestionListThroughTheShellIsShownAnsweredAndMarked) {
    const std::string common = std::string(KT_DIST_DIR) + "/common";
    SetAppDirectory(std::string(KT_DIST_DIR) + "/bin");
    SetDataDirectory(common);
    SetLanIniPath(common.c_str());
    // The process number in the name keeps test programs running at the same time from taking each
    // other's list.
    const std::string list = (std::filesystem::temp_directory_path() / ("kt_list_" + std::to_string(getpid()))).string();
    // The paper is global: the session loads into it and the dialog writes the answers into it.
    // The test holds the same object and so can read the answers directly, through both passes.
    std::shared_ptr<CEkcncPaper> paper = MakeGlobalPaper();
    const std::filesystem::path kept = list + "_kept";
    for (int language : {0, 1}) {
        // The stream is a temporary and closes at the end of the statement, so the whole list is
        // on disk before the session reads it. It is written anew in each pass because loading
        // removes it.
        std::ofstream(list, std::ios::binary) << QuestionList();
        // The index has to be set before the language files are loaded and the dialog is made, as
        // the captions checked below depend on it.
        g_LanguageIndex = language;
        LoadLanguageFiles();
        CClassroomSession session("/nonexistent/trust");
        ConnectPaperDialog(session);
        session.SetPaperWaitingTexts(
            kt::Utf8ToCp936(language ? "Theory exam of the CNC course" : "数控课程理论考试"),
            kt::Utf8ToCp936(language ? "Answer every question; you may go back to any of them."
                                     : "请回答全部题目，可随时返回修改。"));
        // The duration is sent ahead of the list, as PaperArrives does too; the 90 minutes become
        // the 5400 seconds checked below.
        session.SetPaperDuration("90");
        ASSERT_TRUE(session.LoadPaperQuestionList(list));
        EXPECT_FALSE(std::filesystem::exists(list)) << "the list holds the correct answers";
        // Existing is used to look up the dialog that loading the list should have made; a null
        // here means that the session never reached it.
        CEkcncPaperDlg* dialog = CEkcncPaperDlg::Existing();
        ASSERT_NE(dialog, nullptr);
        // The paper shows a second later, as the paper timer brings it.
        EXPECT_TRUE(dialog->Timers().IsRunning(CEkcncPaperDlg::kPaperTimer));
        // The timer's handler is called by hand, so the test does not wait for the second to pass.
        // The handler must also stop the timer, or the paper would be brought up again and again.
        dialog->OnTimer(CEkcncPaperDlg::kPaperTimer);
        EXPECT_FALSE(dialog->Timers().IsRunning(CEkcncPaperDlg::kPaperTimer));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->m_nRemaining, 90 * 60);
        // Captions of the language, the true/false ones from the exam library's texts.
        EXPECT_EQ(dialog->AnswerButton(CEkcncPaperDlg::IDC_TRUE)->text(), language ? QStringLiteral("True") : QStringLiteral("正确"));
        EXPECT_EQ(dialog->CandidatePanel()->Label(0)->text(), language ? QStringLiteral("Name") : QStringLiteral("姓名"));
        EXPECT_EQ(dialog->windowTitle(), language ? QStringLiteral("Theory Exam") : QStringLiteral("理论考试"));
        // Every button's caption fits the button.
        for (int id : {CEkcncPaperDlg::IDC_PREV, CEkcncPaperDlg::IDC_NEXT, CEkcncPaperDlg::IDC_ENTER,
                       CEkcncPaperDlg::IDC_SUBMIT, CEkcncPaperDlg::IDC_EXIT, CEkcncPaperDlg::IDC_CANDIDATE}) {
            auto* button = static_cast<QAbstractButton*>(dialog->Control(id));
            EXPECT_FALSE(button->text().isEmpty()) << id;
            // Eight pixels are added to the text's width to leave room for the button's edges: a
            // caption of 60 pixels needs a button of at least 68.
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 8, button->width())
                << id << " " << button->text().toStdString();
        }
        // These texts are global and are filled in before the click on the candidate button, so
        // that the pictures taken next can show them. The end of the pass empties them again.
        GetCandidateTexts() = {kt::Utf8ToCp936("李明"), kt::Utf8ToCp936("实训中心"), "A001", "12", ""};
        static_cast<QAbstractButton*>(dialog->Control(CEkcncPaperDlg::IDC_CANDIDATE))->click();
        Shoot(dialog, "paper_waiting_" + std::to_string(language) + ".png");
        Shoot(dialog->CandidatePanel(), "paper_candidate_" + std::to_string(language) + ".png");

        // "Exam start", then the candidate enters: the window grows by the grid and the first
        // question shows.
        session.StartExam();
        // The order matters: the teacher's start comes first, then the candidate's own click, and
        // from there the questions can be answered.
        static_cast<QAbstractButton*>(dialog->Control(CEkcncPaperDlg::IDC_ENTER))->click();
        EXPECT_TRUE(session.IsExamRunning());
        // Checking the button is all the test does to answer; the checks on the paper below prove
        // that the choice reaches it without a separate save.
        dialog->AnswerButton(CEkcncPaperDlg::IDC_RADIO_A)->setChecked(true);
        dialog->GoToQuestion(1);
        // The check boxes have consecutive numbers from A, so +1 is B and +3 is D, which gives the
        // answer BD.
        dialog->AnswerButton(CEkcncPaperDlg::IDC_CHECK_A + 1)->setChecked(true);
        dialog->AnswerButton(CEkcncPaperDlg::IDC_CHECK_A + 3)->setChecked(true);
        dialog->GoToQuestion(4);
        const QPoint o = dialog->GridOrigin();
        // Cells of the grid are 24 pixels wide, and 12 aims at the middle of one. So x = 36 lies
        // in the second cell, question index 1, and x = 84 in the fourth, index 3. The checks
        // below expect just these two to be marked.
        dialog->GridClick(o + QPoint(24 + 12, 12), true);
        dialog->GridClick(o + QPoint(3 * 24 + 12, 12), true);
        EXPECT_EQ(paper->m_elements[0]->m_pGivenAnswer, "A");
        EXPECT_EQ(paper->m_elements[1]->m_pGivenAnswer, "BD");
        EXPECT_TRUE(paper->m_elements[1]->m_bMarked);
        EXPECT_TRUE(paper->m_elements[3]->m_bMarked);
        // The grid clicks must leave question 4 on screen, since only that one has a picture to
        // show.
        QWidget* picture = dialog->Control(CEkcncPaperDlg::IDC_PICTURE);
        EXPECT_TRUE(picture->isVisible());
        EXPECT_EQ(picture->width(), 600);
        Shoot(dialog, "paper_answering_" + std::to_string(language) + ".png");

        // Another paper while answering: what was answered stays in the answered-paper folder.
        std::filesystem::create_directories(kept);
        // Both folders are set to the test's own, so the kept paper lands where the count below
        // looks, wherever the dialog writes it first.
        dialog->SetAnsweredPaperFolders(kept.string(), kept.string());
        // The new prefix makes every identifier differ, so this counts as another paper although
        // its questions read the same.
        std::ofstream(list, std::ios::binary) << QuestionList("2024030708052");
        ASSERT_TRUE(session.LoadPaperQuestionList(list));
        ASSERT_EQ(std::distance(std::filesystem::directory_iterator(kept), {}), 1);
        CEkcncPaper keptPaper;
        // The iterator is a temporary that lives until fopen returns, so the path it gives is
        // still valid during the call. The count above has made sure that there is a first file.
        std::FILE* file = std::fopen(std::filesystem::directory_iterator(kept)->path().c_str(), "rb");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(keptPaper.Read(file, true), 1);
        std::fclose(file);
        EXPECT_EQ(keptPaper.m_elements.at(0)->m_pGivenAnswer, "A");
        EXPECT_EQ(keptPaper.m_elements.at(1)->m_pGivenAnswer, "BD");
        EXPECT_EQ(paper->m_elements.at(0)->m_pGivenAnswer, "") << "the new paper is unanswered";
        // The folder is removed so that the next pass again finds exactly one file in it.
        std::filesystem::remove_all(kept);
        // The dialog is reached through a global lookup, so it is deleted here; otherwise the next
        // language would find this one, with its captions and state.
        delete dialog;
        GetCandidateTexts() = {};
        g_bPaperEntered = false;
    }
    std::filesystem::remove(list);
    SetAppDirectory("");
}

// The tests below compare messages word for word in English, so the language is fixed before they
// make a dialog. The index must be set before the files are loaded.
void UseEnglishTexts() {
    const std::string common = std::string(KT_DIST_DIR) + "/common";
    SetDataDirectory(common);
    SetLanIniPath(common.c_str());
    g_LanguageIndex = 1;
    LoadLanguageFiles();
}

// An exam under way for login, in the resume file: two answers, a mark, 20 minutes 5 seconds left.
void SaveExamUnderWay(const std::string& list, const std::string& resumeFile, const std::string& login) {
    std::ofstream(list, std::ios::binary) << QuestionList();
    CEkcncPaper before;
    std::FILE* file = std::fopen(list.c_str(), "rb");
    // A failed ASSERT leaves only this helper, not the test that called it. That is why the
    // callers wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(before.ReadQuestionList(file), 5);
    std::fclose(file);
    before.SetDuration("90");
    // The list gives A as the correct answer, so a B found later can only be the student's stored
    // answer and not the key.
    before.ElementAt(0)->SetGivenAnswer("B");
    before.ElementAt(2)->SetGivenAnswer("T");
    before.ElementAt(2)->m_bMarked = true;
    // The time left is 1205 seconds, unlike the 90 minutes of the paper, so a resumed exam can be
    // told from one started anew.
    ASSERT_TRUE(SaveResumeFile(resumeFile, before, 20 * 60 + 5, login));
}

// A paper of the minutes through the shell, as the server's messages bring it.
void PaperArrives(CClassroomSession& session, const std::string& list, const char* minutes) {
    // The minutes must be set before the list is loaded, because the paper takes its time from
    // them.
    session.SetPaperDuration(minutes);
    std::ofstream(list, std::ios::binary) << QuestionList();
    ASSERT_TRUE(session.LoadPaperQuestionList(list));
}

TEST(PaperDlgShell, TheStartUpOfferResumesTheExamWhereItWasLeft) {
    UseEnglishTexts();
    const std::string tmp = (std::filesystem::temp_directory_path() / ("kt_resume_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(tmp);
    const std::string list = tmp + "/list", resumeFile = ResumeFilePath(tmp);
    ASSERT_NO_FATAL_FAILURE(SaveExamUnderWay(list, resumeFile, ""));
    std::shared_ptr<CEkcncPaper> paper = MakeGlobalPaper();
    CClassroomSession session("/nonexistent/trust");
    // The path is captured by reference, which holds because resumeFile is declared before the
    // session and so outlives it.
    session.paperDialog = [&resumeFile] {
        if (CEkcncPaperDlg* dialog = CEkcncPaperDlg::Get()) dialog->SetResumePath(resumeFile);
    };
    ConnectPaperDialog(session);
    kt::RecordingMessageBoxSink boxes;
    // The sink points to boxes and is declared after it, so it is taken away first when the scope
    // ends and no message box can reach a recorder that is gone.
    kt::ScopedMessageBoxSink sink(&boxes);
    // The answer is queued before the offer is made, since the offer asks its question and acts on
    // the reply within the call.
    boxes.QueueAnswer(kt::IDYES);
    OfferExamResume(1, 1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Continue the last examination?");
    CEkcncPaperDlg* dialog = CEkcncPaperDlg::Existing();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(g_bPaperEntered);
    EXPECT_EQ(dialog->m_nCurrent, 0);
    // The radio buttons count up from A, so +1 is B.
    EXPECT_TRUE(dialog->AnswerButton(CEkcncPaperDlg::IDC_RADIO_A + 1)->isChecked()) << "the stored answer B";
    EXPECT_TRUE(paper->ElementAt(2)->m_bMarked);
    EXPECT_EQ(paper->ElementAt(2)->m_pGivenAnswer, "T");
    EXPECT_TRUE(session.IsExamRunning());
    EXPECT_TRUE(dialog->Timers().IsRunning(CEkcncPaperDlg::kCountdownTimer));
    // The first tick still shows the stored time in full: 1205 seconds are 20 minutes and 5
    // seconds, with no second taken off yet.
    dialog->OnTimer(CEkcncPaperDlg::kCountdownTimer);
    EXPECT_EQ(dialog->ExamTimeLabel()->GetText(), "Time left: 20 min 5 s");
    Shoot(dialog, "paper_resumed_1.png");
    // The resume setting, the dialog and the entered flag are global and outlast the test, so all
    // three are cleared for the next one.
    SetExamResume(nullptr);
    delete dialog;
    g_bPaperEntered = false;
    std::filesystem::remove_all(tmp);
}

// Started again during the exam, the student is sent his paper at the login, and it may arrive
// before the start-up offer reads the resume file: it takes the file's answers, the file stays and
// is offered; taken, the exam goes on answered, the paper's waiting state passing it by.
TEST(PaperDlgShell, ThePaperSentAtALoginBeforeTheResumeOfferKeepsTheAnswers) {
    UseEnglishTexts();
    const std::filesystem::path tmp = std::filesystem::temp_directory_path() / ("kt_early_" + std::to_string(getpid()));
    const std::filesystem::path kept = tmp / "Answer";
    // Creating the inner folder also creates tmp above it, where the list and the resume file are
    // written.
    std::filesystem::create_directories(kept);
    const std::string list = (tmp / "list").string(), resumeFile = ResumeFilePath(tmp.string());
    // Both orders have to end in the same state, because the paper timer runs on its own and may
    // fire on either side of the offer.
    for (bool timerFirst : {true, false}) {
        SCOPED_TRACE(timerFirst ? "the paper shown before the offer" : "the offer taken before the paper is shown");
        ASSERT_NO_FATAL_FAILURE(SaveExamUnderWay(list, resumeFile, ""));
        std::shared_ptr<CEkcncPaper> paper = MakeGlobalPaper();
        CClassroomSession session("/nonexistent/trust");
        ConnectWithFolders(session, resumeFile, tmp, kept);
        // What the server sends at the login: the minutes left, the paper and the start.
        ASSERT_NO_FATAL_FAILURE(PaperArrives(session, list, "45"));
        session.StartExam();
        EXPECT_EQ(paper->ElementAt(0)->m_pGivenAnswer, "B");
        EXPECT_EQ(paper->ElementAt(2)->m_pGivenAnswer, "T");
        EXPECT_TRUE(paper->ElementAt(2)->m_bMarked);
        EXPECT_TRUE(std::filesystem::exists(resumeFile)) << "kept for the offer";
        // Nothing is copied to the answered papers, as the answers live on in the paper that has
        // just arrived.
        EXPECT_TRUE(std::filesystem::is_empty(kept));
        CEkcncPaperDlg* dialog = CEkcncPaperDlg::Existing();
        ASSERT_NE(dialog, nullptr);
        if (timerFirst) dialog->OnTimer(CEkcncPaperDlg::kPaperTimer);

        kt::RecordingMessageBoxSink boxes;
        kt::ScopedMessageBoxSink sink(&boxes);
        boxes.QueueAnswer(kt::IDYES);
        OfferExamResume(1, 1);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, "Continue the last examination?");
        // Here the timer fires after the exam was taken up again. It must not put the paper back
        // into its waiting state, which the checks on the entered flag and the visible answer
        // button would show.
        if (!timerFirst) dialog->OnTimer(CEkcncPaperDlg::kPaperTimer);
        EXPECT_TRUE(g_bPaperEntered) << "answering";
        EXPECT_TRUE(session.IsExamRunning());
        EXPECT_EQ(dialog->m_nCurrent, 0);
        EXPECT_TRUE(dialog->AnswerButton(CEkcncPaperDlg::IDC_RADIO_A + 1)->isChecked()) << "the stored answer B";
        EXPECT_TRUE(dialog->AnswerButton(CEkcncPaperDlg::IDC_RADIO_A + 1)->isVisible());
        EXPECT_TRUE(dialog->Timers().IsRunning(CEkcncPaperDlg::kCountdownTimer));

        SetExamResume(nullptr);
        delete dialog;
        g_bPaperEntered = false;
        // The file is removed so that the next pass offers only what it has saved itself.
        std::filesystem::remove(resumeFile);
    }
    std::filesystem::remove_all(tmp);
}

// Answers a student gave stay when a resume offer is declined at start-up, or is not his to take,
// and another paper comes: a copy goes to the answered-paper folder, in the name of whoever gave
// them, before their file does. The same paper sent again keeps them in the file. A resumed paper
// being answered is kept once, as it stands.
TEST(PaperDlgShell, AnswersOfAResumeNotTakenAreKeptWhenAnotherPaperComes) {
    UseEnglishTexts();
    const std::filesystem::path tmp = std::filesystem::temp_directory_path() / ("kt_declined_" + std::to_string(getpid()));
    const std::filesystem::path kept = tmp / "Answer";
    std::filesystem::create_directories(kept);
    const std::string list = (tmp / "list").string(), resumeFile = ResumeFilePath(tmp.string());
    // Each row pairs whose answers are stored and the reply to the offer with the paper that comes
    // next. Only the row with the identifiers of the saved list expects no copy; the other three
    // expect one.
    const struct {
        const char* what;
        const char* writtenFor;
        bool resume;  // the answer to the offer
        const char* sent;  // the identifiers of the paper that comes
        bool copied;
    } cases[] = {
        {"declined, another paper", "", false, "2024030708052", true},
        {"declined, the same paper", "", false, "2024030708051", false},
        {"another user's, another paper", "alice", false, "2024030708052", true},
        {"resumed, another paper", "", true, "2024030708052", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(SaveExamUnderWay(list, resumeFile, c.writtenFor));
        std::shared_ptr<CEkcncPaper> paper = MakeGlobalPaper();
        CClassroomSession session("/nonexistent/trust");
        ConnectWithFolders(session, resumeFile, tmp, kept);
        kt::RecordingMessageBoxSink boxes;
        kt::ScopedMessageBoxSink sink(&boxes);
        // For alice's file the queued reply stays unused, because no box is to appear.
        boxes.QueueAnswer(c.resume ? kt::IDYES : kt::IDNO);
        OfferExamResume(1, 1);
        // The test looks at the first character: an empty name ends at once and expects one box,
        // while alice expects none.
        EXPECT_EQ(boxes.Shown().size(), *c.writtenFor ? 0u : 1u) << "the offer";
        std::ofstream(list, std::ios::binary) << QuestionList(c.sent);
        ASSERT_TRUE(session.LoadPaperQuestionList(list));

        // Both branches below fill back and from, either out of the copied paper or out of the
        // resume file, so the checks after them hold for every case.
        CEkcncPaper back;
        std::string from;
        if (c.copied) {
            // Exactly one file also covers the resumed row, where the same answers are both on
            // screen and in the resume file and must not be kept twice.
            ASSERT_EQ(std::distance(std::filesystem::directory_iterator(kept), {}), 1);
            std::FILE* file = std::fopen(std::filesystem::directory_iterator(kept)->path().c_str(), "rb");
            ASSERT_NE(file, nullptr);
            EXPECT_EQ(back.Read(file, true), 1);
            std::fclose(file);
            from = back.m_userName;
            EXPECT_FALSE(std::filesystem::exists(resumeFile));
        } else {
            EXPECT_TRUE(std::filesystem::is_empty(kept));
            ASSERT_TRUE(ReadResumeAnswers(resumeFile, back, from));
        }
        EXPECT_EQ(from, c.writtenFor);
        // This has to stop the test when it fails, since the lines below index into the elements.
        ASSERT_EQ(back.ElementCount(), 5);
        EXPECT_EQ(back.m_elements[0]->m_pGivenAnswer, "B");
        EXPECT_EQ(back.m_elements[2]->m_pGivenAnswer, "T");

        SetExamResume(nullptr);
        // Deleting a null pointer does nothing, so this also holds if no dialog was made.
        delete CEkcncPaperDlg::Existing();
        g_bPaperEntered = false;
        // Only the files go and the folder stays, since the next case counts what is in it.
        for (const auto& file : std::filesystem::directory_iterator(kept)) std::filesystem::remove(file);
        // Where a copy was made the file is already gone; remove then just returns false.
        std::filesystem::remove(resumeFile);
    }
    std::filesystem::remove_all(tmp);
}

// An exam's end, by the teacher's stop or by the clock, leaves the entered paper on screen for its
// hand-in: for the classroom the exam lasts (a lost connection keeps the program and its paper)
// until the paper is handed in. The work a lost connection keeps is the answers, the one just
// given too, in the resume file.
TEST(PaperDlgShell, APaperWhoseTimeIsOverIsAnExamUntilItIsHandedIn) {
    UseEnglishTexts();
    const std::filesystem::path tmp = std::filesystem::temp_directory_path() / ("kt_over_" + std::to_string(getpid()));
    const std::filesystem::path kept = tmp / "Answer";
    std::filesystem::create_directories(kept);
    const std::string list = (tmp / "list").string(), resumeFile = ResumeFilePath(tmp.string());
    // What a lost connection keeps: the answers as they stand, where a restart offers them.
    auto savedAnswer = [&](CClassroomSession& session, int question) {
        std::string savedTo;
        // SaveWork does the writing and names the file it wrote. The answer is then read back from
        // disk and not from the paper in memory, so only what a restart would find counts.
        EXPECT_TRUE(session.SaveWork(savedTo));
        EXPECT_EQ(savedTo, resumeFile);
        CEkcncPaper back;
        std::string from;
        // The text in brackets is returned when the file cannot be read or has no such question,
        // which keeps that apart from a question left without an answer.
        return ReadResumeAnswers(resumeFile, back, from) && back.ElementAt(question)
                   ? back.ElementAt(question)->m_pGivenAnswer
                   : std::string("(no resume file)");
    };
    for (bool byTeacher : {true, false}) {
        SCOPED_TRACE(byTeacher ? "the teacher stopped the exam" : "the time ran out");
        std::shared_ptr<CEkcncPaper> paper = MakeGlobalPaper();
        CClassroomSession session("/nonexistent/trust");
        ConnectWithFolders(session, resumeFile, tmp, kept);
        ASSERT_NO_FATAL_FAILURE(PaperArrives(session, list, "90"));
        CEkcncPaperDlg* dialog = CEkcncPaperDlg::Existing();
        ASSERT_NE(dialog, nullptr);
        dialog->OnTimer(CEkcncPaperDlg::kPaperTimer);
        session.StartExam();
        static_cast<QAbstractButton*>(dialog->Control(CEkcncPaperDlg::IDC_ENTER))->click();
        ASSERT_TRUE(session.IsExamRunning());
        dialog->GoToQuestion(2);
        dialog->AnswerButton(CEkcncPaperDlg::IDC_TRUE)->setChecked(true);
        // The student has not moved to another question since answering, so saving must not depend
        // on leaving the question first.
        EXPECT_EQ(savedAnswer(session, 2), "T") << "given a moment ago";
        // The answer changes to F, so that the second save cannot pass with the T which the first
        // one left in the file.
        dialog->AnswerButton(CEkcncPaperDlg::IDC_FALSE)->setChecked(true);
        if (byTeacher) {
            session.StopExam();
        } else {
            // With nothing left, one tick of the countdown ends the exam and takes the remaining
            // time below zero, the sign of an ended exam checked below.
            dialog->m_nRemaining = 0;
            dialog->OnTimer(CEkcncPaperDlg::kCountdownTimer);
        }
        ASSERT_LT(dialog->m_nRemaining, 0) << "the exam is over";
        EXPECT_TRUE(session.IsExamRunning()) << "the paper waits for its hand-in";
        EXPECT_EQ(savedAnswer(session, 2), "F");

        // The candidate's details are filled in and the panel's button clicked before the hand-in,
        // so the submitted paper has someone to belong to.
        GetCandidateTexts() = {"Li Ming", "Training centre", "A001", "12", ""};
        static_cast<QAbstractButton*>(dialog->Control(CEkcncPaperDlg::IDC_CANDIDATE))->click();
        kt::RecordingMessageBoxSink boxes;
        kt::ScopedMessageBoxSink sink(&boxes);
        // Two replies are queued because handing in may ask more than once; the test does not
        // check how many boxes came.
        boxes.QueueAnswer(kt::IDYES);
        boxes.QueueAnswer(kt::IDYES);
        // The teacher's server has it.
        dialog->SetAnsweredPaperSender([](const std::string&, std::string&, const std::string&) { return true; });
        // Called directly and not through a click. The sender above returns true, so the paper
        // counts as delivered without any network, and only then may the exam end for the session.
        dialog->OnSubmit();
        EXPECT_FALSE(g_bPaperEntered) << "handed in";
        EXPECT_FALSE(session.IsExamRunning());
        delete dialog;
        GetCandidateTexts() = {};
        // The flag should be down already, but a failed EXPECT does not stop the test, so it is
        // lowered here for the next pass in any case.
        g_bPaperEntered = false;
    }
    std::filesystem::remove_all(tmp);
}

}  // namespace
