// The exam as the teacher's messages and the dialog's timers run it, the timers driven by hand:
// the countdown and its blinking, "Exam start", entering, "Exam stop", exit and a new paper.
#include "exam/ui/EkcncPaperDlg.h"

#include "exam/ui/EkcncPaperDlgExt1.h"

#include "exam/paper/CandidateTexts.h"
#include "common/AppGlobals.h"
#include "exam/paper/EkcncPaper.h"
#include "exam/paper/ResumeFile.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/tests/ExamRecordBuilder.h"
#include "state/DataFolder.h"
#include "state/LanguageFiles.h"
#include "ui/ColorStaticST.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <unistd.h>

namespace {

class ExamTiming : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string common = std::string(KT_DIST_DIR) + "/common";
        SetDataDirectory(common);
        SetLanIniPath(common.c_str());
        g_LanguageIndex = 1;
        LoadLanguageFiles();
        for (int i = 0; i < 26; ++i) {
            auto e = std::make_unique<CEkcncQElem>();
            e->m_nType = QTYPE_TRUE_FALSE;
            e->m_pQuestion = "G02 is a clockwise arc.";
            e->m_pAnswer = "T";
            e->m_dScore = 1;
            m_paper.m_order.push_back(i);
            m_paper.m_elements.push_back(std::move(e));
        }
        m_dialog = std::make_unique<CEkcncPaperDlg>(m_paper);
        m_dialog->SetResumePath(m_resume);
    }
    void TearDown() override {
        m_dialog.reset();
        g_bPaperEntered = false;
        GetCandidateTexts() = {};
        std::filesystem::remove(m_resume);
    }
    // The paper has arrived and waits for "Exam start".
    void Waiting(int minutes) {
        m_paper.m_nDuration = minutes;
        m_dialog->OnTimer(CEkcncPaperDlg::kPaperTimer);
    }
    void Tick() { m_dialog->OnTimer(CEkcncPaperDlg::kCountdownTimer); }
    std::string Label() const { return m_dialog->ExamTimeLabel()->GetText(); }
    bool Blinking() const { return m_dialog->ExamTimeLabel()->TextBlinkMode() == 1; }
    QWidget* Control(int id) const { return m_dialog->Control(id); }
    // A folder named for the test with the answered papers' "tmp" and "Answer", given to the dialog.
    std::filesystem::path AnswerFolders(const std::string& name) {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / (name + std::to_string(getpid()));
        std::filesystem::create_directories(folder / "tmp");
        std::filesystem::create_directories(folder / "Answer");
        m_dialog->SetAnsweredPaperFolders((folder / "tmp").string(), (folder / "Answer").string());
        return folder;
    }
    // The candidate fills the panel and hands the paper in, saying yes to both questions.
    void HandIn() {
        auto* toggle = static_cast<QAbstractButton*>(Control(CEkcncPaperDlg::IDC_CANDIDATE));
        if (!toggle->isChecked()) toggle->click();
        for (int i = 0; i < 4; ++i) m_dialog->CandidatePanel()->Edit(i)->setText(QStringLiteral("x"));
        m_boxes.QueueAnswer(kt::IDYES);
        m_boxes.QueueAnswer(kt::IDYES);
        m_dialog->OnSubmit();
    }
    // A question list from the teacher with one true/false question.
    static lumotest::RecordBytes OneQuestionList(const std::string& id = "20240307080510") {
        lumotest::RecordBytes list;
        list.Int(1).Int(1).Raw(id + std::string(2, '\0')).Int(QTYPE_TRUE_FALSE);
        list.Text("1").Text("M03 turns the spindle clockwise.").Text("T").Double(1).Text("");
        return list;
    }

    CEkcncPaper m_paper;
    std::unique_ptr<CEkcncPaperDlg> m_dialog;
    std::string m_resume = (std::filesystem::temp_directory_path() / ("kt_resume_" + std::to_string(getpid()))).string();
    kt::RecordingMessageBoxSink m_boxes;
    kt::ScopedMessageBoxSink m_sink{&m_boxes};
};

TEST_F(ExamTiming, TheCountdownShowsTheTimeLeftAndBlinksInTheLastFiveMinutes) {
    const char* over = "The exam time is over; please hand in your paper.";
    const struct {
        int minutes;
        struct Step {
            int tick;
            const char* label;
            bool blinking;
        } steps[4];
    } cases[] = {
        // Stopped at the first tick; exactly 5:00 changes nothing; 4:59 blinks again.
        {10, {{1, "Time left: 10 min 0 s", false}, {300, "Time left: 5 min 1 s", false},
              {301, "Time left: 5 min 0 s", false}, {302, "Time left: 4 min 59 s", true}}},
        // Blinking since the waiting state and never stopped; the 61st tick ends the exam.
        {1, {{1, "Time left: 1 min 0 s", true}, {2, "Time left: 0 min 59 s", true}, {60, "Time left: 0 min 1 s", true},
             {61, over, true}}},
    };
    for (const auto& c : cases) {
        m_paper.m_nUsedSeconds = 0;
        Waiting(c.minutes);
        EXPECT_TRUE(Blinking());
        m_dialog->StartExam();
        EXPECT_TRUE(m_dialog->Timers().IsRunning(CEkcncPaperDlg::kCountdownTimer));
        int tick = 0;
        for (const auto& step : c.steps) {
            while (tick < step.tick) {
                Tick();
                ++tick;
            }
            EXPECT_EQ(Label(), step.label) << c.minutes << " min, tick " << tick;
            EXPECT_EQ(Blinking(), step.blinking) << c.minutes << " min, tick " << tick;
        }
    }
    // The one-minute exam stopped by itself, with the whole minute used.
    EXPECT_EQ(m_dialog->m_nRemaining, -1);
    EXPECT_EQ(m_paper.m_nUsedSeconds, 60);
    EXPECT_FALSE(m_dialog->Timers().IsRunning(CEkcncPaperDlg::kCountdownTimer));
}

// Any number of minutes the teacher sends is counted down from without overflow: the seconds are
// held to the int range, and the countdown starts from them or ends at once.
TEST_F(ExamTiming, AHugeDurationIsCountedDownFromTheLargestTime) {
    const char* over = "The exam time is over; please hand in your paper.";
    const struct {
        const char* minutes;
        const char* waiting;
        int remaining;  // in the waiting state
        const char* firstTick;
        int used;  // after the first tick
    } cases[] = {
        {"240", "Waiting for the exam to start; it lasts 240 minutes", 240 * 60, "Time left: 240 min 0 s", 1},
        {"99999999999", "Waiting for the exam to start; it lasts 2147483647 minutes", INT32_MAX,
         "Time left: 35791394 min 7 s", 1},
        {"-99999999999", "Waiting for the exam to start; it lasts -2147483648 minutes", -INT32_MAX, over, -INT32_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        m_paper.SetDuration(c.minutes);
        m_dialog->OnTimer(CEkcncPaperDlg::kPaperTimer);
        EXPECT_EQ(Label(), c.waiting);
        EXPECT_EQ(m_dialog->m_nRemaining, c.remaining);
        m_dialog->StartExam();
        Tick();
        EXPECT_EQ(Label(), c.firstTick);
        EXPECT_EQ(m_paper.m_nUsedSeconds, c.used);
    }
    // Sent again while a one-minute exam runs, whose time used a resume file gave as the largest.
    Waiting(1);
    m_dialog->StartExam();
    m_paper.SetDuration("99999999999");
    m_paper.m_nUsedSeconds = INT32_MAX;
    for (int i = 0; i < 61; ++i) Tick();
    EXPECT_EQ(Label(), over);
    EXPECT_EQ(m_paper.m_nUsedSeconds, INT32_MAX);
}

TEST_F(ExamTiming, AnArrivingPaperAndAResumedExamPutAsideWhatCoversTheScreenBeforeShowing) {
    // Stands for the welcome page: a cover that must be put aside before the dialog shows.
    std::vector<std::string> steps;
    CEkcncPaperDlg::SetBeforeShowing([&] { steps.push_back(m_dialog->isVisible() ? "cover after" : "cover before"); });
    Waiting(20);
    EXPECT_TRUE(m_dialog->isVisible());
    m_dialog->hide();
    m_dialog->ResumeExam();
    EXPECT_TRUE(m_dialog->isVisible());
    CEkcncPaperDlg::SetBeforeShowing({});
    EXPECT_EQ(steps, (std::vector<std::string>{"cover before", "cover before"}));
}

TEST_F(ExamTiming, StartEnterAndStop) {
    Waiting(90);
    const int waitingHeight = m_dialog->height();
    // "Exam stop" before anyone entered: nothing to submit.
    m_dialog->StopExam();
    EXPECT_TRUE(Control(CEkcncPaperDlg::IDC_SUBMIT)->isHidden());
    EXPECT_FALSE(Control(CEkcncPaperDlg::IDC_ENTER)->isEnabled());

    Waiting(90);
    m_dialog->StartExam();
    ASSERT_TRUE(Control(CEkcncPaperDlg::IDC_ENTER)->isEnabled());
    Tick();
    m_dialog->OnEnter();
    EXPECT_TRUE(g_bPaperEntered);
    EXPECT_TRUE(m_dialog->IsExamRunning());
    EXPECT_EQ(m_dialog->m_nCurrent, 0);
    EXPECT_FALSE(Control(CEkcncPaperDlg::IDC_PREV)->isEnabled());
    EXPECT_TRUE(Control(CEkcncPaperDlg::IDC_NEXT)->isEnabled());
    EXPECT_FALSE(Control(CEkcncPaperDlg::IDC_SUBMIT)->isHidden());
    EXPECT_FALSE(Control(CEkcncPaperDlg::IDC_EXIT)->isEnabled());
    EXPECT_TRUE(Control(CEkcncPaperDlg::IDC_INSTRUCTIONS)->isHidden());
    // 26 questions: two grid rows.
    EXPECT_EQ(m_dialog->m_nGridHeight, 2 * 24 + 4);
    EXPECT_EQ(m_dialog->height(), waitingHeight + 2 * 24 + 4);
    EXPECT_TRUE(std::filesystem::exists(m_resume)) << "saved on entering";

    // A later "Exam start" goes on from the time left.
    Tick();
    m_dialog->StartExam();
    EXPECT_EQ(m_dialog->m_nRemaining, 90 * 60 - 2);

    m_dialog->StopExam();
    EXPECT_FALSE(m_dialog->IsExamRunning());
    EXPECT_FALSE(m_dialog->Timers().IsRunning(CEkcncPaperDlg::kCountdownTimer));
    EXPECT_FALSE(Control(CEkcncPaperDlg::IDC_NEXT)->isEnabled());
    EXPECT_FALSE(Control(CEkcncPaperDlg::IDC_ANSWER)->isEnabled());
    EXPECT_FALSE(Control(CEkcncPaperDlg::IDC_SUBMIT)->isHidden());

    // A new paper brings the waiting state and the window's first size back.
    Waiting(45);
    EXPECT_FALSE(g_bPaperEntered);
    EXPECT_EQ(m_dialog->height(), waitingHeight);
    EXPECT_EQ(m_dialog->m_nRemaining, 45 * 60);
    EXPECT_FALSE(Control(CEkcncPaperDlg::IDC_INSTRUCTIONS)->isHidden());
    EXPECT_TRUE(Control(CEkcncPaperDlg::IDC_QUESTION)->isHidden());
}

// A student who joins a running exam, or comes back to it, is sent the paper and "Exam start"
// together: the start comes while the paper's waiting state is still to be shown and must
// outlast it; a stop in between takes it back.
TEST_F(ExamTiming, AStartThatCameWithThePaperOutlastsItsWaitingState) {
    const struct {
        const char* what;
        bool stopped, startable;
    } cases[] = {{"start with the paper", false, true}, {"start, then stop", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_dialog->StopExam();
        m_dialog->StartPaperTimer();
        m_dialog->StartExam();
        if (c.stopped) m_dialog->StopExam();
        Waiting(30);
        EXPECT_EQ(Control(CEkcncPaperDlg::IDC_ENTER)->isEnabled(), c.startable);
        EXPECT_EQ(m_dialog->Timers().IsRunning(CEkcncPaperDlg::kCountdownTimer), c.startable);
    }
}

// An answer typed just before the exam ends (the teacher's "Exam stop", the time running out)
// reaches the resume file at once, and the file is taken again: resumed, the paper is stopped
// with that answer and can be handed in.
TEST_F(ExamTiming, AnAnswerTypedJustBeforeTheEndIsKeptForTheResume) {
    m_paper.m_elements[0]->m_nType = 3;
    const struct {
        const char* ending;
        std::function<void()> end;
    } cases[] = {
        {"teacher's stop", [&] { m_dialog->StopExam(); }},
        {"time over", [&] {
             m_dialog->m_nRemaining = 0;
             Tick();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ending);
        Waiting(90);
        m_dialog->StartExam();
        m_dialog->OnEnter();
        std::filesystem::remove(m_resume);
        m_dialog->AnswerEdit()->setPlainText("M8 x 1");
        c.end();
        CEkcncPaper kept;
        int remaining = -1;
        ASSERT_TRUE(LoadResumeFile(m_resume, kept, std::string(), remaining));
        EXPECT_EQ(kept.m_elements[0]->m_pGivenAnswer, "M8 x 1");
        EXPECT_EQ(remaining, 0);
    }
}

// Once the exam is over the answers are frozen: the letter and true/false buttons of the question
// on screen can no more change what is handed in; a paper entered later can be answered again.
TEST_F(ExamTiming, TheAnswerButtonsAreFrozenWhenTheExamStops) {
    const struct {
        int type, chosen, other;
        const char* kept;
    } cases[] = {
        {QTYPE_TRUE_FALSE, CEkcncPaperDlg::IDC_TRUE, CEkcncPaperDlg::IDC_FALSE, "T"},
        {QTYPE_SINGLE_CHOICE, CEkcncPaperDlg::IDC_RADIO_A, CEkcncPaperDlg::IDC_RADIO_A + 1, "A"},
        {QTYPE_MULTIPLE_CHOICE, CEkcncPaperDlg::IDC_CHECK_A, CEkcncPaperDlg::IDC_CHECK_A + 1, "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        m_paper.m_elements[0]->m_nType = c.type;
        m_paper.m_elements[0]->SetGivenAnswer("");
        Waiting(90);
        m_dialog->StartExam();
        m_dialog->OnEnter();
        EXPECT_TRUE(m_dialog->AnswerButton(c.other)->isEnabled());
        m_dialog->AnswerButton(c.chosen)->click();
        m_dialog->StopExam();
        m_dialog->AnswerButton(c.other)->click();
        EXPECT_EQ(m_dialog->CollectAnswer(m_paper.ElementAt(0)), c.kept);
    }
}

TEST_F(ExamTiming, ExitAsksWhileAnsweringAndDeletesTheResumeFile) {
    // While waiting: no question, and an earlier exam's resume file goes.
    std::ofstream(m_resume) << "old";
    Waiting(90);
    m_dialog->OnExit();
    EXPECT_TRUE(m_boxes.Shown().empty());
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_FALSE(std::filesystem::exists(m_resume));

    Waiting(90);
    const int waitingHeight = m_dialog->height();
    m_dialog->StartExam();
    m_dialog->OnEnter();
    ASSERT_TRUE(std::filesystem::exists(m_resume));
    m_boxes.QueueAnswer(kt::IDNO);
    m_dialog->OnExit();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].type, kt::MB_YESNO | kt::MB_ICONQUESTION);
    EXPECT_NE(m_boxes.Shown()[0].text.find("Are you sure to exit"), std::string::npos);
    EXPECT_TRUE(g_bPaperEntered) << "No keeps the candidate answering";
    EXPECT_TRUE(m_dialog->isVisible());

    m_boxes.QueueAnswer(kt::IDYES);
    m_dialog->OnExit();
    EXPECT_FALSE(g_bPaperEntered);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(m_dialog->height(), waitingHeight);
    EXPECT_FALSE(std::filesystem::exists(m_resume));
}

// A new paper takes the replaced paper's resume file away, so that a restart before it is
// entered offers nothing old; a list that is not taken leaves the paper in hand resumable.
TEST_F(ExamTiming, ANewPaperRemovesTheResumeFileOfThePaperItReplaces) {
    const lumotest::RecordBytes list = OneQuestionList();
    const std::string listPath = m_resume + "_list";
    // In this order: the lists not taken keep the fixture's paper of 26 questions.
    const struct {
        const char* name;
        bool answering;
        std::string bytes;  // of the list; empty: no file
        bool taken;
    } cases[] = {
        {"missing list while answering", true, "", false},
        {"refused list while answering", true, list.bytes.substr(0, 30), false},
        {"new paper while answering", true, list.bytes, true},
        {"new paper over an earlier exam's file", false, OneQuestionList("20240307080511").bytes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Waiting(90);
        if (c.answering) {
            m_dialog->StartExam();
            m_dialog->OnEnter();
            m_dialog->AnswerButton(CEkcncPaperDlg::IDC_FALSE)->setChecked(true);
            m_dialog->GoToQuestion(1);
        } else {
            ASSERT_TRUE(SaveResumeFile(m_resume, m_paper, 600, ""));
        }
        ASSERT_TRUE(std::filesystem::exists(m_resume));
        if (!c.bytes.empty()) std::ofstream(listPath, std::ios::binary) << c.bytes;
        EXPECT_EQ(m_dialog->LoadQuestionList(listPath), c.taken);
        CEkcncPaper restarted;
        int remaining = -1;
        EXPECT_EQ(LoadResumeFile(m_resume, restarted, std::string(), remaining), !c.taken);
        if (c.taken) {
            // An answer's delay running out before the new paper shows writes nothing back.
            m_dialog->OnTimer(CEkcncPaperDlg::kAnswerTimer);
            EXPECT_FALSE(std::filesystem::exists(m_resume));
        } else {
            EXPECT_EQ(restarted.ElementAt(0)->m_pGivenAnswer, "F") << "the paper in hand";
            m_boxes.QueueAnswer(kt::IDYES);
            m_dialog->OnExit();
        }
        std::filesystem::remove(listPath);
    }
}

// The details the candidate types into the panel are not retyped: they outlast closing and
// opening the panel, and a restart of the program that resumes the exam.
TEST_F(ExamTiming, TheCandidateDetailsTypedInThePanelOutlastClosingItAndAResume) {
    Waiting(90);
    m_dialog->StartExam();
    m_dialog->OnEnter();
    auto* toggle = static_cast<QAbstractButton*>(Control(CEkcncPaperDlg::IDC_CANDIDATE));
    toggle->click();
    const std::vector<std::string> typed = {"Li Ming", "KT School", "A001", "12"};
    for (int i = 0; i < 4; ++i) m_dialog->CandidatePanel()->Edit(i)->setText(QString::fromStdString(typed[size_t(i)]));
    auto panelTexts = [](CEkcncPaperDlg& dialog) {
        std::vector<std::string> texts;
        for (int i = 0; i < 4; ++i) texts.push_back(dialog.CandidatePanel()->Edit(i)->text().toStdString());
        return texts;
    };
    toggle->click();
    toggle->click();
    EXPECT_EQ(panelTexts(*m_dialog), typed) << "closed and opened again";
    m_dialog->GoToQuestion(1);

    // The program ends without a word; started again, the same user resumes.
    m_dialog.reset();
    g_bPaperEntered = false;
    GetCandidateTexts() = {};
    CEkcncPaper restarted;
    CEkcncPaperDlg dialog(restarted);
    dialog.SetResumePath(m_resume);
    ASSERT_TRUE(dialog.LoadResume());
    dialog.ResumeExam();
    static_cast<QAbstractButton*>(dialog.Control(CEkcncPaperDlg::IDC_CANDIDATE))->click();
    EXPECT_EQ(panelTexts(dialog), typed) << "after the resume";
}

TEST_F(ExamTiming, SubmittingChecksTheCandidateWritesKeepsAndSendsThePaper) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kt_submit_" + std::to_string(getpid()));
    const std::filesystem::path tmp = folder / "tmp", kept = folder / "Answer";
    std::filesystem::create_directories(tmp);
    std::filesystem::create_directories(kept);
    std::vector<std::string> sent;
    bool sendOk = false;
    m_dialog->SetAnsweredPaperSender([&](const std::string& local, std::string& name, const std::string& copy) {
        EXPECT_TRUE(std::filesystem::exists(local));
        sent = {name, copy};
        return sendOk;
    });
    m_dialog->SetAnsweredPaperFolders((folder / "missing").string(), kept.string());
    Waiting(90);
    const int waitingHeight = m_dialog->height();
    m_dialog->StartExam();
    m_dialog->OnEnter();
    m_dialog->AnswerButton(CEkcncPaperDlg::IDC_TRUE)->setChecked(true);
    auto texts = [this] {
        std::vector<std::string> shown;
        for (const auto& box : m_boxes.Shown()) shown.push_back(box.text);
        m_boxes.Clear();
        return shown;
    };

    // The candidate panel closed: only the name is asked for, whatever the panel holds.
    m_boxes.QueueAnswer(kt::IDYES);
    m_dialog->OnSubmit();
    EXPECT_EQ(texts(), (std::vector<std::string>{"Hand in?", "Please enter your name."}));

    // An empty seat: the other three are in the paper, the seat is asked for.
    static_cast<QAbstractButton*>(Control(CEkcncPaperDlg::IDC_CANDIDATE))->click();
    const char* typed[] = {" Li Ming ", "KT School", "A001", "  "};
    for (int i = 0; i < 4; ++i) m_dialog->CandidatePanel()->Edit(i)->setText(QString::fromLatin1(typed[i]));
    m_boxes.QueueAnswer(kt::IDYES);
    m_boxes.QueueAnswer(kt::IDYES);
    m_dialog->OnSubmit();
    EXPECT_EQ(texts().back(), "Please enter your seat number.");
    EXPECT_EQ(m_paper.m_examineeName, "Li Ming");
    EXPECT_EQ(m_paper.m_examineeNo, "A001");

    // The paper cannot be written: the candidate is told and stays answering, with the resume file.
    m_dialog->CandidatePanel()->Edit(3)->setText(QStringLiteral("12"));
    m_boxes.QueueAnswer(kt::IDYES);
    m_boxes.QueueAnswer(kt::IDYES);
    m_dialog->OnSubmit();
    EXPECT_EQ(texts().back(), "The answered paper could not be saved. Do not exit; tell the invigilator.");
    EXPECT_TRUE(g_bPaperEntered);
    EXPECT_TRUE(std::filesystem::exists(m_resume));
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(std::filesystem::is_empty(kept));

    // Written and kept, but not sent: told by the sender, the candidate stays with the paper.
    m_dialog->SetAnsweredPaperFolders(tmp.string(), kept.string());
    m_boxes.QueueAnswer(kt::IDYES);
    m_boxes.QueueAnswer(kt::IDYES);
    m_dialog->OnSubmit();
    EXPECT_TRUE(g_bPaperEntered) << "not handed in";
    EXPECT_TRUE(std::filesystem::exists(m_resume));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(m_dialog->PendingHandIn().empty());

    // Sent: the window back to waiting, "handed in" until the server has taken it; the resume
    // file stays until then.
    sendOk = true;
    m_boxes.QueueAnswer(kt::IDYES);
    m_boxes.QueueAnswer(kt::IDYES);
    m_dialog->OnSubmit();
    EXPECT_FALSE(g_bPaperEntered);
    EXPECT_TRUE(std::filesystem::exists(m_resume));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].size(), 14u + 4u);
    EXPECT_EQ(sent[0].substr(14), ".ans");
    EXPECT_EQ(m_dialog->PendingHandIn(), sent[0]);
    EXPECT_EQ(sent[1], (kept / sent[0]).string());
    EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "the sent file is removed, the copy stays";
    CEkcncPaper back;
    std::FILE* file = std::fopen(sent[1].c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(back.Read(file, true), 1);
    std::fclose(file);
    EXPECT_EQ(back.m_elements.at(0)->m_pGivenAnswer, "T");
    EXPECT_EQ(back.m_cpName, "12");
    EXPECT_EQ(m_dialog->height(), waitingHeight);
    EXPECT_TRUE(Control(CEkcncPaperDlg::IDC_EXIT)->isEnabled());
    EXPECT_FALSE(Control(CEkcncPaperDlg::IDC_ENTER)->isEnabled());
    EXPECT_EQ(Label(), "Your paper has been handed in.");
    texts();
    // The server's answer to another paper changes nothing; its answer to this one gives the score.
    m_dialog->HandInAnswered("other.ans\tTAKEN\t1\t26");
    EXPECT_TRUE(texts().empty());
    m_dialog->HandInAnswered(sent[0] + "\tTAKEN\t1.5\t26");
    EXPECT_EQ(Label(), "Your paper has been handed in: 1.5 of 26 points.");
    EXPECT_EQ(texts(), (std::vector<std::string>{"Your paper has been handed in: 1.5 of 26 points."}));
    EXPECT_FALSE(std::filesystem::exists(m_resume));
    EXPECT_TRUE(m_dialog->PendingHandIn().empty());
    std::filesystem::remove_all(folder);
}

}  // namespace

// After a hand-in the candidate is told the paper is in once the server took it, and the label
// keeps saying so to the end of the countdown; a later "Exam start" offers no second go. A new
// paper starts over.
TEST_F(ExamTiming, AHandedInPaperIsToldAndNotEnteredAgain) {
    const std::filesystem::path folder = AnswerFolders("kt_handin_");
    std::string name;
    m_dialog->SetAnsweredPaperSender([&name](const std::string&, std::string& sent, const std::string&) {
        name = sent;
        return true;
    });
    Waiting(1);
    m_dialog->StartExam();
    m_dialog->OnEnter();
    m_boxes.Clear();
    HandIn();
    ASSERT_FALSE(g_bPaperEntered);
    EXPECT_EQ(m_boxes.Shown().size(), 2u) << "the two questions only";
    m_dialog->HandInAnswered(name + "\tTAKEN\t20\t26");
    const std::string label = "Your paper has been handed in: 20 of 26 points.";
    EXPECT_EQ(Label(), label);
    // Read whole, clear of the candidate button.
    const CColorStaticST* shown = m_dialog->ExamTimeLabel();
    EXPECT_LE(QFontMetrics(shown->font()).horizontalAdvance(shown->text()), shown->contentsRect().width());
    EXPECT_FALSE(shown->geometry().intersects(Control(CEkcncPaperDlg::IDC_CANDIDATE)->geometry()));
    m_dialog->StartExam();
    EXPECT_FALSE(Control(CEkcncPaperDlg::IDC_ENTER)->isEnabled()) << "a later Exam start";
    for (int i = 0; i < 61; ++i) Tick();
    EXPECT_EQ(Label(), label) << "at the end of the countdown";
    m_dialog->StopExam();
    EXPECT_EQ(Label(), label) << "Exam stop";
    EXPECT_FALSE(Blinking());
    const lumotest::RecordBytes list = OneQuestionList();
    const std::string listPath = (folder / "list").string();
    std::ofstream(listPath, std::ios::binary) << list.bytes;
    ASSERT_TRUE(m_dialog->LoadQuestionList(listPath));
    Waiting(90);
    m_dialog->StartExam();
    EXPECT_TRUE(Control(CEkcncPaperDlg::IDC_ENTER)->isEnabled()) << "the next paper";
    std::filesystem::remove_all(folder);
}

// The label blinks in the last five minutes between two colours that both read on its face.
TEST_F(ExamTiming, TheBlinkingTimeReadsInBothOfItsColours) {
    auto luminance = [](kt::COLORREF c) {
        auto channel = [](unsigned v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) + 0.0722 * channel((c >> 16) & 0xFF);
    };
    Waiting(4);
    m_dialog->StartExam();
    Tick();
    ASSERT_TRUE(Blinking());
    const double face = luminance(m_dialog->ExamTimeLabel()->CurrentBkColor());
    for (kt::COLORREF colour : CEkcncPaperDlg::kTimeBlinkColors) {
        const double text = luminance(colour);
        const double contrast = (std::max(face, text) + 0.05) / (std::min(face, text) + 0.05);
        EXPECT_GE(contrast, 4.5) << std::hex << colour;
    }
}

// The exam's end is a moment: told by the teacher's server, kept in the resume file; after the
// program was down the clock shows what is left of it, and a countdown that lags follows it.
TEST_F(ExamTiming, TheClockAfterARestartShowsWhatIsLeftOfTheExamsEnd) {
    int64_t now = 1'700'000'000'000;
    CEkcncPaperDlg::SetWallClock([&now] { return now; });
    Waiting(60);
    m_dialog->StartExam();
    // Ten minutes of the exam had gone when this student's start came.
    m_paper.SetTimeLeft("3000", now);
    m_dialog->SyncToExamEnd();
    EXPECT_EQ(m_dialog->m_nRemaining, 3000);
    m_dialog->OnEnter();
    Tick();
    EXPECT_EQ(Label(), "Time left: 50 min 0 s");

    // Killed, and started again 70 seconds later.
    now += 70'000;
    CEkcncPaper again;
    g_bPaperEntered = false;
    {
        CEkcncPaperDlg restarted(again);
        restarted.SetResumePath(m_resume);
        ASSERT_TRUE(restarted.LoadResume());
        EXPECT_EQ(restarted.m_nRemaining, 2930);
    }
    // The countdown that went on meanwhile without seeing the time pass follows the end.
    g_bPaperEntered = true;
    Tick();
    EXPECT_EQ(Label(), "Time left: 48 min 50 s");
    // A new exam's duration forgets the end of this one.
    m_paper.SetDuration("90");
    EXPECT_EQ(m_paper.SecondsLeftAt(now), -1);
    CEkcncPaperDlg::SetWallClock(nullptr);
}

// A paper the server did not take comes back to the candidate to hand in again, the kept copy
// named: refused, not confirmed in time, or not arrived whole twice after being sent again under
// new names; too late, it is told and stays handed in.
TEST_F(ExamTiming, APaperTheServerDidNotTakeComesBackToHandInAgain) {
    const std::filesystem::path folder = AnswerFolders("kt_notdelivered_");
    std::vector<std::string> names;
    m_dialog->SetAnsweredPaperSender([&names](const std::string&, std::string& name, const std::string&) {
        names.push_back(name);
        return true;
    });
    auto boxes = [this] {
        std::vector<std::string> shown;
        for (const auto& box : m_boxes.Shown()) shown.push_back(kt::Cp936Trim(box.text.substr(0, box.text.find('\n'))));
        m_boxes.Clear();
        return shown;
    };
    const struct {
        const char* what;
        std::vector<std::string> verdicts;  // "TIMEOUT": no answer in time
        std::string box;
        bool back;  // the paper is the candidate's again
        size_t sends;
    } cases[] = {
        {"refused", {"NOTYOURS"}, "Your paper did not reach the teacher.", true, 1},
        {"no answer", {"TIMEOUT"}, "The teacher's server has not confirmed your paper.", true, 1},
        {"cut twice, then whole", {"DIFFERS", "MISSING", "TAKEN\t3\t26"}, "Your paper has been handed in: 3 of 26 points.",
         false, 3},
        {"cut three times", {"DIFFERS", "DIFFERS", "DIFFERS"}, "Your paper did not reach the teacher.", true, 3},
        {"too late", {"LATE"}, "The teacher's server did not take your paper: the exam had ended.", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // As a new paper would have it.
        m_dialog->m_bHandedIn = false;
        Waiting(90);
        m_dialog->StartExam();
        m_dialog->OnEnter();
        names.clear();
        HandIn();
        ASSERT_FALSE(g_bPaperEntered);
        boxes();
        for (const std::string& verdict : c.verdicts) {
            if (verdict == "TIMEOUT")
                m_dialog->OnTimer(CEkcncPaperDlg::kHandInTimer);
            else
                m_dialog->HandInAnswered(names.back() + "\t" + verdict);
        }
        EXPECT_EQ(boxes(), std::vector<std::string>{c.box});
        EXPECT_EQ(names.size(), c.sends);
        for (size_t i = 1; i < names.size(); ++i) EXPECT_NE(names[i], names[i - 1]) << "a new name";
        EXPECT_EQ(g_bPaperEntered, c.back);
        EXPECT_EQ(Control(CEkcncPaperDlg::IDC_SUBMIT)->isVisible(), c.back);
        EXPECT_EQ(std::filesystem::exists(m_resume), c.back);
        EXPECT_TRUE(m_dialog->PendingHandIn().empty());
        if (c.back) {
            // Handed in again, taken this time.
            HandIn();
            m_dialog->HandInAnswered(names.back() + "\tTAKEN\t1\t26");
            EXPECT_FALSE(g_bPaperEntered);
            boxes();
        }
    }
    std::filesystem::remove_all(folder);
}

// The teacher's texts outlast a restart: back in the waiting layout after a resumed exam, by a
// hand-in or by exit, the candidate sees the notice and the instructions that came before.
TEST_F(ExamTiming, TheNoticeTextsShowAgainAfterAResumedExam) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kt_texts_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "tmp");
    std::filesystem::create_directories(folder / "Answer");
    const struct {
        const char* how;
        bool handIn;
        const char* summary;  // what the top line shows then
    } cases[] = {
        {"handed in", true, "Theory exam"},
        {"exit", false, "Theory exam"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        CEkcncPaper first;
        first.m_nDuration = 90;
        first.SetNotice("Theory exam");
        first.SetInstructions("Answer every question.");
        for (int i = 0; i < 2; ++i) {
            first.m_elements.push_back(std::make_unique<CEkcncQElem>(*m_paper.m_elements[0]));
            first.m_order.push_back(i);
        }
        ASSERT_TRUE(SaveResumeFile(m_resume, first, 600, ""));

        m_dialog.reset();
        g_bPaperEntered = false;
        CEkcncPaper restarted;
        CEkcncPaperDlg dialog(restarted);
        dialog.SetResumePath(m_resume);
        dialog.SetAnsweredPaperFolders((folder / "tmp").string(), (folder / "Answer").string());
        ASSERT_TRUE(dialog.LoadResume());
        dialog.ResumeExam();
        m_boxes.QueueAnswer(kt::IDYES);
        if (c.handIn) {
            static_cast<QAbstractButton*>(dialog.Control(CEkcncPaperDlg::IDC_CANDIDATE))->click();
            for (int i = 0; i < 4; ++i) dialog.CandidatePanel()->Edit(i)->setText(QStringLiteral("x"));
            m_boxes.QueueAnswer(kt::IDYES);
            dialog.OnSubmit();
        } else {
            dialog.OnExit();
        }
        ASSERT_FALSE(g_bPaperEntered);
        auto* instructions = static_cast<QPlainTextEdit*>(dialog.Control(CEkcncPaperDlg::IDC_INSTRUCTIONS));
        EXPECT_EQ(instructions->toPlainText().toStdString(), "Answer every question.");
        EXPECT_EQ(static_cast<QLabel*>(dialog.Control(CEkcncPaperDlg::IDC_SUMMARY))->text().toStdString(), c.summary);
    }
    std::filesystem::remove_all(folder);
}

// A student back in a running exam after a restart resumes his answers, and the teacher then sends
// him the paper again (with the minutes left and "Exam start"): the same paper, in whatever order,
// keeps what he gave it on screen (still answering it), in the resume file and in what he hands
// in; another paper starts unanswered, once entered.
TEST_F(ExamTiming, ThePaperSentAgainToAResumedStudentKeepsHisAnswers) {
    const std::filesystem::path folder = AnswerFolders("kt_again_");
    struct Question {
        const char* id;
        int type;
        const char* text;
    };
    const std::vector<Question> paper = {{"20240307080510", QTYPE_TRUE_FALSE, "M03 turns the spindle clockwise."},
                                         {"20240307080511", QTYPE_SINGLE_CHOICE, "Which is a rapid move? A. G00 B. G01"},
                                         {"20240307080512", QTYPE_FILL_IN, "The code of a dwell."}};
    auto listOf = [](const std::vector<Question>& questions) {
        lumotest::RecordBytes list;
        list.Int(1).Int(int(questions.size()));
        for (const Question& q : questions)
            list.Raw(std::string(q.id) + std::string(2, '\0')).Int(q.type).Text("").Text(q.text).Text("T").Double(1).Text("");
        return list.bytes;
    };
    std::vector<Question> reordered = {paper[2], paper[0], paper[1]};
    std::vector<Question> another = paper;
    another[1].text = "Which is a feed move? A. G00 B. G01";
    const struct {
        const char* what;
        std::vector<Question> sent;
        bool kept;
    } cases[] = {{"the same paper", paper, true}, {"in another order", reordered, true}, {"another paper", another, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // Answered before the restart: true, B and a mark on the second, "G04" typed into the third.
            CEkcncPaper before;
            std::ofstream(m_resume + "_list", std::ios::binary) << listOf(paper);
            std::FILE* file = std::fopen((m_resume + "_list").c_str(), "rb");
            ASSERT_EQ(before.ReadQuestionList(file), 3);
            std::fclose(file);
            before.m_nDuration = 90;
            before.ElementAt(0)->SetGivenAnswer("T");
            before.ElementAt(1)->SetGivenAnswer("B");
            before.ElementAt(1)->m_bMarked = true;
            before.ElementAt(2)->SetGivenAnswer("G04");
            ASSERT_TRUE(SaveResumeFile(m_resume, before, 50 * 60, ""));
        }
        ASSERT_TRUE(m_dialog->LoadResume());
        m_dialog->ResumeExam();

        // Sent again with 45 minutes left, the start with it.
        m_paper.SetDuration("45");
        std::ofstream(m_resume + "_list", std::ios::binary) << listOf(c.sent);
        ASSERT_TRUE(m_dialog->LoadQuestionList(m_resume + "_list"));
        m_dialog->StartExam();
        CEkcncPaper restarted;
        int remaining = -1;
        EXPECT_EQ(LoadResumeFile(m_resume, restarted, std::string(), remaining), c.kept) << "a crash now";
        if (c.kept) {
            EXPECT_EQ(remaining, 45 * 60);
            int answered = 0;
            for (const auto& e : restarted.m_elements) answered += !e->m_pGivenAnswer.empty();
            EXPECT_EQ(answered, 3);
        }
        m_dialog->OnTimer(CEkcncPaperDlg::kPaperTimer);
        // The same paper stays answered on screen; another waits to be entered.
        EXPECT_EQ(g_bPaperEntered, c.kept);
        if (!c.kept) {
            ASSERT_TRUE(Control(CEkcncPaperDlg::IDC_ENTER)->isEnabled());
            m_dialog->OnEnter();
        }
        // What he sees: the first question shown with its answer, the answered questions in the grid.
        const std::string given[] = {"T", "B", "G04"};
        for (int position = 0; position < 3; ++position) {
            const CEkcncQElem* element = m_paper.ElementAt(position);
            size_t asked = 0;
            while (asked + 1 < paper.size() && element->Id() != paper[asked].id) ++asked;
            EXPECT_EQ(element->m_pGivenAnswer, c.kept ? given[asked] : "") << position;
            EXPECT_EQ(element->m_bMarked, c.kept && asked == 1) << position;
        }
        EXPECT_EQ(m_dialog->CollectAnswer(m_paper.ElementAt(0)), m_paper.ElementAt(0)->m_pGivenAnswer);

        // What he hands in.
        std::string handedIn;
        m_dialog->SetAnsweredPaperSender([&handedIn](const std::string&, std::string&, const std::string& copy) {
            handedIn = copy;
            return true;
        });
        HandIn();
        ASSERT_FALSE(handedIn.empty());
        CEkcncPaper back;
        std::FILE* file = std::fopen(handedIn.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(back.Read(file, true), 1);
        std::fclose(file);
        int answered = 0;
        for (const auto& e : back.m_elements) answered += !e->m_pGivenAnswer.empty();
        EXPECT_EQ(answered, c.kept ? 3 : 0);
        std::filesystem::remove(m_resume + "_list");
    }
    std::filesystem::remove_all(folder);
}
