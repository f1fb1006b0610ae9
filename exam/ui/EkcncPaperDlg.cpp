#include "exam/ui/EkcncPaperDlg.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "exam/paper/ChoiceOptions.h"
#include "exam/paper/EkcncPaper.h"
#include "exam/paper/ResumeFile.h"
#include "exam/ui/EkcncPaperDlgExt1.h"
#include "exam/ui/PaperDlgTexts.h"
#include "exam/paper/CandidateTexts.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "sharedlib/core/LumoSetup.h"
#include "state/DataFolder.h"
#include "platform/TextFormat.h"
#include "platform/gui/Colors.h"
#include "platform/gui/DialogUnits.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"
#include "ui/DialogTemplate.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QLineEdit>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdlib>
#include <vector>
#include <filesystem>
#include <cstdio>

bool g_bPaperEntered = false;

namespace {

CEkcncPaperDlg* g_dialog = nullptr;
std::function<void()> g_beforeShowing;
std::function<int64_t()> g_wallClock;

constexpr int kMaxPictureWidth = 600, kPictureMargin = 46;
// The countdown follows the exam's end once it is this far off.
constexpr int kEndDriftSeconds = 2;

using paperdlg::QText;
using paperdlg::ScoreText;
using paperdlg::Text;

// The template's controls: place in dialog units, id, class.
struct Place {
    int x, y, cx, cy, id;
    const char* className;
};
constexpr Place kPlaces[] = {
    {7, 4, 250, 10, CEkcncPaperDlg::IDC_SUMMARY, "STATIC"},
    // Up to the candidate button: the longest of its texts, that a paper not sent is kept, reads whole.
    {7, 16, 253, 12, CEkcncPaperDlg::IDC_EXAM_TIME, "STATIC"},
    {262, 4, 58, 14, CEkcncPaperDlg::IDC_CANDIDATE, "BUTTON"},
    {7, 32, 312, 196, CEkcncPaperDlg::IDC_INSTRUCTIONS, "EDIT"},
    {7, 32, 150, 10, CEkcncPaperDlg::IDC_ID_LINE, "STATIC"},
    {160, 32, 100, 10, CEkcncPaperDlg::IDC_SCORE_LINE, "STATIC"},
    {7, 44, 312, 110, CEkcncPaperDlg::IDC_QUESTION, "EDIT"},
    {7, 158, 150, 10, CEkcncPaperDlg::IDC_ANSWER_CAPTION, "STATIC"},
    {7, 170, 312, 60, CEkcncPaperDlg::IDC_ANSWER, "EDIT"},
    {326, 4, 10, 10, CEkcncPaperDlg::IDC_PICTURE, "STATIC"},
    {7, 236, 50, 14, CEkcncPaperDlg::IDC_PREV, "BUTTON"},
    {60, 236, 50, 14, CEkcncPaperDlg::IDC_NEXT, "BUTTON"},
    {160, 236, 50, 14, CEkcncPaperDlg::IDC_ENTER, "BUTTON"},
    {213, 236, 50, 14, CEkcncPaperDlg::IDC_SUBMIT, "BUTTON"},
    {266, 236, 50, 14, CEkcncPaperDlg::IDC_EXIT, "BUTTON"},
};

std::string WithoutBlanks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

}  // namespace

void CEkcncPaperDlg::RegisterTemplate() {
    DialogTemplate t;
    t.style = DialogTemplate::DS_SETFONT;
    t.cx = 326;
    t.cy = 258;
    t.pointSize = 10;
    t.faceName = "Microsoft Sans Serif";
    for (const Place& p : kPlaces) t.items.push_back({p.x, p.y, p.cx, p.cy, p.id, p.className, "", 0});
    RegisterDialogTemplate(kTemplate, std::move(t));
}

CEkcncPaperDlg* CEkcncPaperDlg::Get() {
    if (!g_dialog && g_pPaper) {
        auto* dialog = new CEkcncPaperDlg(*g_pPaper);
        dialog->hide();
    }
    return g_dialog;
}

CEkcncPaperDlg* CEkcncPaperDlg::Existing() { return g_dialog; }

void CEkcncPaperDlg::SetBeforeShowing(std::function<void()> hook) { g_beforeShowing = std::move(hook); }

void CEkcncPaperDlg::SetWallClock(std::function<int64_t()> clock) { g_wallClock = std::move(clock); }

int64_t CEkcncPaperDlg::WallClockMs() { return g_wallClock ? g_wallClock() : QDateTime::currentMSecsSinceEpoch(); }

int CEkcncPaperDlg::SecondsLeftByEnd() const { return m_paper.SecondsLeftAt(WallClockMs()); }

void CEkcncPaperDlg::SyncToExamEnd() {
    const int left = SecondsLeftByEnd();
    // Not after the stop (the paper is frozen) nor before a paper is shown.
    if (left < 0 || m_nRemaining < 0) return;
    m_nRemaining = left;
    if (g_bPaperEntered) SaveResume();
}

void CEkcncPaperDlg::ShowInFront() {
    if (g_beforeShowing) g_beforeShowing();
    show();
    raise();
    activateWindow();
}

bool CEkcncPaperDlg::LoadQuestionList(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    const std::string login = g_pStateParams ? g_pStateParams->m_userName : std::string();
    // The answers given to a paper still being answered stay in the answered-paper folder.
    if (g_bPaperEntered && m_paper.ElementCount() > 0) {
        Transfer(false);
        if (CEkcncQElem* current = m_paper.ElementAt(m_nCurrent)) current->SetGivenAnswer(CollectAnswer(current));
        KeepAnsweredCopy(m_paper, login);
    }
    // A paper still being sat: answered now, or resumable from its file (a resume declined at
    // start-up included). One handed in or left is not.
    std::error_code error;
    const bool resumable = !m_resumePath.empty() && std::filesystem::exists(m_resumePath, error);
    const std::vector<CEkcncPaper::GivenAnswer> given =
        g_bPaperEntered || resumable ? m_paper.GivenAnswers() : std::vector<CEkcncPaper::GivenAnswer>();
    const int count = m_paper.ReadQuestionList(file);
    std::fclose(file);
    // The list holds the correct answers: it goes once read.
    std::remove(path.c_str());
    if (count < 0) return false;
    // The same paper sent again (a student back in a running exam is sent it anew) keeps what the
    // candidate gave it, in the resume file too. The resume file of another paper must not be
    // offered in place of this one at a restart.
    const bool same = !given.empty() && m_paper.RestoreGivenAnswers(given);
    // Started again, the student is sent the paper at the login, maybe before the start-up offer
    // has read the resume file: the answers come from the file, which stays for the offer.
    const bool fromFile = !same && given.empty() && resumable && !g_bPaperEntered &&
                          RestoreResumedAnswers(m_resumePath, login, m_paper);
    m_bSamePaperArrived = same || fromFile;
    if (same && resumable) {
        SaveResume();
    } else if (!fromFile && !m_resumePath.empty()) {
        // Answers only in the file (a resume declined at start-up, or another user's) are kept as
        // those of a paper being answered are, in the name of the user who gave them.
        CEkcncPaper resumed;
        std::string writtenFor;
        if (resumable && !g_bPaperEntered && ReadResumeAnswers(m_resumePath, resumed, writtenFor))
            KeepAnsweredCopy(resumed, writtenFor);
        DeleteResumeFile(m_resumePath);
    }
    m_nCurrent = -1;
    m_nPage = 0;
    m_bHandedIn = false;
    // A hand-in of the paper before that still waited for the server's answer is not waited for.
    m_pendingHandIn = {};
    KillTimer(kHandInTimer);
    StartPaperTimer();
    return true;
}

void CEkcncPaperDlg::StartPaperTimer() { SetTimer(kPaperTimer, 1000); }

void CEkcncPaperDlg::OnTimer(int id) {
    if (id == kPaperTimer) {
        KillTimer(kPaperTimer);
        setEnabled(true);
        if (g_bPaperEntered && m_bSamePaperArrived) {
            // The paper being answered came again (or a resumed exam was entered meanwhile): it
            // stays on screen, answered as it was.
            RefreshPaper();
        } else {
            ResetToWaiting();
        }
        // The start that came with the paper belongs to it: the waiting state must not undo it.
        if (m_bStartHeld) {
            m_bStartHeld = false;
            StartExam();
        }
    } else if (id == kCountdownTimer) {
        CountdownTick();
    } else if (id == kHandInTimer) {
        KillTimer(kHandInTimer);
        if (!m_pendingHandIn.name.empty()) NotDelivered(Text("NOTCONFIRMED"));
    } else if (id == kAnswerTimer) {
        KillTimer(kAnswerTimer);
        // Not after handing in or leaving: the resume file is gone then and must stay gone.
        if (!g_bPaperEntered || m_nRemaining < 0) return;
        KeepCurrentAnswer();
    }
}

bool CEkcncPaperDlg::KeepCurrentAnswer() {
    if (!g_bPaperEntered) return false;
    Transfer(false);
    CEkcncQElem* current = m_paper.ElementAt(m_nCurrent);
    if (!current) return false;
    current->SetGivenAnswer(CollectAnswer(current));
    return SaveResume();
}

void CEkcncPaperDlg::AnswerChanged() {
    if (!g_bPaperEntered || m_nCurrent < 0 || m_nRemaining < 0) return;
    KillTimer(kAnswerTimer);
    SetTimer(kAnswerTimer, kAnswerSaveDelayMs);
}

void CEkcncPaperDlg::ShowWaitingLayout() {
    m_enter->show();
    m_instructions->show();
    ShowAnswerControls(nullptr);
    for (QWidget* w : {static_cast<QWidget*>(m_scoreLine), static_cast<QWidget*>(m_question),
                       static_cast<QWidget*>(m_answer), static_cast<QWidget*>(m_prev), static_cast<QWidget*>(m_next),
                       static_cast<QWidget*>(m_answerCaption), static_cast<QWidget*>(m_idLine),
                       static_cast<QWidget*>(m_submit)})
        w->hide();
    m_enter->setEnabled(false);
}

void CEkcncPaperDlg::ResetToWaiting() {
    if (g_bPaperEntered) {
        m_rcSaved.setHeight(m_rcSaved.height() - m_nGridHeight);
        g_bPaperEntered = false;
    }
    KillTimer(kCountdownTimer);
    ShowWaitingLayout();
    m_picture->hide();
    ResizeToSaved(0);
    RefreshPaper();
    ShowInFront();
}

void CEkcncPaperDlg::StartExam() {
    // A student who joins a running exam gets the paper and the start together.
    if (Timers().IsRunning(kPaperTimer)) {
        m_bStartHeld = true;
        return;
    }
    // A paper handed in is not answered again.
    m_enter->setEnabled(!m_bHandedIn);
    m_prev->setEnabled(false);
    KillTimer(kCountdownTimer);
    SetTimer(kCountdownTimer, 1000);
}

void CEkcncPaperDlg::ShowOver() {
    // After handing in, the label keeps telling so.
    if (m_bHandedIn) return;
    m_examTime->SetText(Text("TESTOVER"));
    m_examTime->SetBlink(1, 2);
}

void CEkcncPaperDlg::StopExam() {
    m_bStartHeld = false;
    m_enter->setEnabled(false);
    KillTimer(kCountdownTimer);
    m_nRemaining = -1;
    // What was typed just before the stop is kept, though the answer's delay has not run out.
    KillTimer(kAnswerTimer);
    KeepCurrentAnswer();
    ShowOver();
    m_next->setEnabled(false);
    m_prev->setEnabled(false);
    m_answer->setEnabled(false);
    // The letters too: what is handed in is the answer at the end of the exam.
    for (QAbstractButton* b : AnswerButtons()) b->setEnabled(false);
    if (g_bPaperEntered) m_submit->show();
}

void CEkcncPaperDlg::CountdownTick() {
    // The exam's end as the teacher's server gave it: a program that was down, or a clock that
    // lagged, counts what is left of it.
    if (const int left = SecondsLeftByEnd(); left >= 0 && std::abs(left - m_nRemaining) > kEndDriftSeconds)
        m_nRemaining = left;
    const int minutes = m_nRemaining / 60, seconds = m_nRemaining % 60;
    if (!m_bHandedIn) {
        if (minutes > 5) m_examTime->SetBlink(0, 0);
        m_examTime->SetText(kt::FormatText(Text("TIMEREMANING"), {minutes, seconds}));
    }
    --m_nRemaining;
    // The time used may come from a resume file: it stops at the largest count.
    if (m_paper.m_nUsedSeconds < INT32_MAX) ++m_paper.m_nUsedSeconds;
    if (m_nRemaining < 0) {
        m_paper.m_nUsedSeconds = m_paper.ExamSeconds();
        StopExam();
        return;
    }
    if (minutes < 5 && !m_bHandedIn && m_examTime->TextBlinkMode() == 0) m_examTime->SetBlink(1, 2);
}

void CEkcncPaperDlg::OnEnter() {
    g_bPaperEntered = true;
    m_enter->hide();
    m_instructions->hide();
    m_answer->setEnabled(true);
    for (QAbstractButton* b : AnswerButtons()) b->setEnabled(true);
    m_exit->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(m_scoreLine), static_cast<QWidget*>(m_question),
                       static_cast<QWidget*>(m_answer), static_cast<QWidget*>(m_prev), static_cast<QWidget*>(m_next),
                       static_cast<QWidget*>(m_answerCaption), static_cast<QWidget*>(m_idLine),
                       static_cast<QWidget*>(m_submit)})
        w->show();
    // One grid row of 25 a question; a page holds 8 rows and the page boxes below them.
    const int rows = std::min((m_paper.ElementCount() + kColumns - 1) / kColumns, kRows + 1);
    m_nGridHeight = rows * kCell + 4;
    m_rcSaved.setHeight(m_rcSaved.height() + m_nGridHeight);
    ResizeToSaved(0);
    RefreshPaper();
    m_prev->setEnabled(false);
    SaveResume();
    update();
}

void CEkcncPaperDlg::ResumeExam() {
    // The details saved with the answers, where the run has none of its own yet.
    CandidateTexts& candidate = GetCandidateTexts();
    const std::pair<std::string*, const std::string*> saved[] = {{&candidate.name, &m_paper.m_examineeName},
                                                                 {&candidate.unit, &m_paper.m_examineeComp},
                                                                 {&candidate.number, &m_paper.m_examineeNo},
                                                                 {&candidate.seat, &m_paper.m_cpName}};
    for (const auto& [text, kept] : saved)
        if (text->empty()) *text = *kept;
    m_pCandidatePanel->Refill();
    ShowInFront();
    OnEnter();
    StartExam();
}

bool CEkcncPaperDlg::LoadResume() {
    if (m_resumePath.empty()) return false;
    const std::string login = g_pStateParams ? g_pStateParams->m_userName : std::string();
    int remaining = 0;
    if (!LoadResumeFile(m_resumePath, m_paper, login, remaining)) return false;
    // The minutes the program was down are counted: what is left of the exam's end.
    const int left = SecondsLeftByEnd();
    m_nRemaining = left >= 0 ? left : remaining;
    m_nCurrent = -1;
    m_nPage = 0;
    m_bHandedIn = false;
    // The instructions show again once the paper is handed in.
    m_strInstructions = m_paper.m_instructions;
    return true;
}

bool CEkcncPaperDlg::ConfirmExit() {
    const char* question = g_LanguageIndex == 0
                               ? "退出考试之后，将无法答题和上传试卷，确定退出吗？"
                               : "After exiting, you can't do the examination again and can't submit the paper "
                                 "either\nAre you sure to exit？";
    return kt::MessageBox(kt::Utf8ToCp936(question), {}, kt::MB_YESNO | kt::MB_ICONQUESTION) == kt::IDYES;
}

void CEkcncPaperDlg::OnExit() {
    if (g_bPaperEntered) {
        if (!ConfirmExit()) return;
        ResetToWaiting();
        ShowWaitingLayout();
    }
    m_picture->hide();
    ResizeToSaved(0);
    if (m_bShowCandidate) {
        m_candidate->setChecked(false);
        m_bShowCandidate = false;
    }
    m_pCandidatePanel->hide();
    if (g_bPaperEntered) {
        g_bPaperEntered = false;
        m_rcSaved.setHeight(m_rcSaved.height() - m_nGridHeight);
        ResizeToSaved(0);
    }
    hide();
    if (!m_resumePath.empty()) DeleteResumeFile(m_resumePath);
}

CEkcncPaperDlg::CEkcncPaperDlg(CEkcncPaper& paper, QWidget* parent)
    : kt::MessageWindow<QDialog>(parent), m_paper(paper) {
    if (!g_dialog) g_dialog = this;
    g_bPaperEntered = false;
    setObjectName(QStringLiteral("examPaper"));
    m_strIdLine = Text("ID");
    m_strScoreLine = Text("SCALE");
    if (!FindDialogTemplate(kTemplate)) RegisterTemplate();
    m_pCandidatePanel = new CEkcncPaperDlgExt1(this);
    CreateControls();
    OnInitDialog();
}

CEkcncPaperDlg::~CEkcncPaperDlg() {
    m_fontChanger.Restore();
    if (g_dialog == this) g_dialog = nullptr;
}

void CEkcncPaperDlg::CreateControls() {
    // In template order, each with its identifier, so that the font changer lays them out.
    m_summary = new QLabel(this);
    m_examTime = new CColorStaticST(this);
    m_candidate = new QPushButton(this);
    m_candidate->setCheckable(true);
    m_instructions = new QPlainTextEdit(this);
    m_instructions->setReadOnly(true);
    m_idLine = new QLabel(this);
    m_scoreLine = new QLabel(this);
    m_question = new QPlainTextEdit(this);
    m_question->setReadOnly(true);
    m_answerCaption = new QLabel(this);
    m_answer = new QPlainTextEdit(this);
    m_picture = new QLabel(this);
    m_prev = new QPushButton(this);
    m_next = new QPushButton(this);
    m_enter = new QPushButton(this);
    m_submit = new QPushButton(this);
    m_exit = new QPushButton(this);
    QWidget* controls[] = {m_summary, m_examTime, m_candidate, m_instructions, m_idLine, m_scoreLine, m_question,
                           m_answerCaption, m_answer, m_picture, m_prev, m_next, m_enter, m_submit, m_exit};
    for (size_t i = 0; i < std::size(controls); ++i) {
        const Place& p = kPlaces[i];
        SetControlId(controls[i], p.id);
        controls[i]->setGeometry(kt::DluRect(p.x, p.y, p.cx, p.cy));
    }
    for (QPushButton* b : {m_candidate, m_prev, m_next, m_enter, m_submit, m_exit}) b->setAutoDefault(false);
    for (QWidget* w : {static_cast<QWidget*>(m_idLine), static_cast<QWidget*>(m_scoreLine),
                       static_cast<QWidget*>(m_question), static_cast<QWidget*>(m_answerCaption),
                       static_cast<QWidget*>(m_answer), static_cast<QWidget*>(m_picture),
                       static_cast<QWidget*>(m_prev), static_cast<QWidget*>(m_next), static_cast<QWidget*>(m_submit)})
        w->hide();
    m_prev->setEnabled(false);
    m_next->setEnabled(false);
    m_enter->setEnabled(false);
    connect(m_candidate, &QPushButton::clicked, this, &CEkcncPaperDlg::OnCandidateInfo);
    connect(m_prev, &QPushButton::clicked, this, [this] { GoToQuestion(m_nCurrent - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { GoToQuestion(m_nCurrent + 1); });
    connect(m_enter, &QPushButton::clicked, this, &CEkcncPaperDlg::OnEnter);
    connect(m_exit, &QPushButton::clicked, this, &CEkcncPaperDlg::OnExit);
    connect(m_submit, &QPushButton::clicked, this, &CEkcncPaperDlg::OnSubmit);
    connect(m_answer, &QPlainTextEdit::textChanged, this, &CEkcncPaperDlg::AnswerChanged);
}

void CEkcncPaperDlg::OnInitDialog() {
    m_fontChanger.Apply(this, kTemplate, 96.0);
    m_flagImage.load(QText(GetAppDirectory() + "/pic/exclamation_mark.png"));
    m_gridFont = QFont(QStringLiteral("Arial"));
    m_gridFont.setPixelSize(16);
    m_examTime->SetTextBlinkColors(kTimeBlinkColors[0], kTimeBlinkColors[1]);
    // The answer buttons, anchored at the answer edit's top-left.
    const QPoint anchor = m_answer->geometry().topLeft();
    const int left = anchor.x(), top = anchor.y();
    m_trueFalseGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(this);
        b->setGeometry(left, top + 18 * i, 150, 16);
        SetControlId(b, IDC_TRUE + i);
        m_trueFalseGroup->addButton(b);
        m_trueFalse[size_t(i)] = b;
    }
    m_radioGroup = new QButtonGroup(this);
    for (int i = 0; i < 10; ++i) {
        const QString letter(QChar('A' + i));
        const QRect place(left + (i < 5 ? 0 : 150), top + 16 * (i % 5), 150, 16);
        auto* radio = new QRadioButton(letter, this);
        radio->setGeometry(place);
        SetControlId(radio, IDC_RADIO_A + i);
        m_radioGroup->addButton(radio);
        m_radios[size_t(i)] = radio;
        auto* check = new QCheckBox(letter, this);
        check->setGeometry(place);
        SetControlId(check, IDC_CHECK_A + i);
        m_checks[size_t(i)] = check;
    }
    for (QAbstractButton* b : AnswerButtons()) {
        b->hide();
        // A click only: the buttons set to show a question's answer are no change of it.
        connect(b, &QAbstractButton::clicked, this, &CEkcncPaperDlg::AnswerChanged);
    }
    m_rcSaved = QRect(QPoint(0, 0), size());
    m_nGridHeight = 3 + kRows * kCell + 5 + 15 + 5;
    ResizeToSaved(0);
    LoadCaptions();
}

std::vector<QAbstractButton*> CEkcncPaperDlg::AnswerButtons() const {
    std::vector<QAbstractButton*> all(m_trueFalse.begin(), m_trueFalse.end());
    all.insert(all.end(), m_radios.begin(), m_radios.end());
    all.insert(all.end(), m_checks.begin(), m_checks.end());
    return all;
}

QAbstractButton* CEkcncPaperDlg::AnswerButton(int id) const {
    if (id >= IDC_TRUE && id <= IDC_FALSE) return m_trueFalse[size_t(id - IDC_TRUE)];
    if (id >= IDC_RADIO_A && id < IDC_RADIO_A + 10) return m_radios[size_t(id - IDC_RADIO_A)];
    if (id >= IDC_CHECK_A && id < IDC_CHECK_A + 10) return m_checks[size_t(id - IDC_CHECK_A)];
    return nullptr;
}

QWidget* CEkcncPaperDlg::Control(int id) const {
    for (QWidget* w : findChildren<QWidget*>())
        if (ControlId(w) == id) return w;
    return nullptr;
}

void CEkcncPaperDlg::LoadCaptions() {
    if (const std::string title = Text("TITLE"); !title.empty()) setWindowTitle(QText(title));
    const struct {
        QWidget* control;
        const char* key;
    } captions[] = {
        {m_candidate, "IDC_EXAM_PAPER_EXT1"}, {m_idLine, "IDC_QELEM_TITLE"},   {m_scoreLine, "IDC_QELEM_SCALE"},
        {m_answerCaption, "IDC_QELEM_TITLE1"}, {m_examTime, "IDC_QELEM_TITLE2"}, {m_prev, "IDC_QELEM_PREV"},
        {m_next, "IDC_QELEM_NEXT"},           {m_enter, "IDC_QELEM_ENTRANCE"}, {m_submit, "IDC_QELEM_SUBMIT"},
        {m_exit, "IDC_QELEM_EXIT"},
    };
    // The true/false captions are the exam library's, from the teacher's language file.
    std::string serverFile;
    CIniFile server;
    if (GetLangFileName(kt::JoinPath(GetDataDirectory(), "lang/lang_%s_server.ini"), serverFile, g_LanguageIndex)) {
        server.SetPath(kt::ResolvePath(serverFile));
        server.ReadFile();
    }
    m_trueFalse[0]->setText(QText(server.GetValueNoMark("CExamLibDlg", "TRUE")));
    m_trueFalse[1]->setText(QText(server.GetValueNoMark("CExamLibDlg", "FALSE")));
    if (m_pCandidatePanel) m_pCandidatePanel->LoadCaptions();
    for (const auto& c : captions) {
        const QString text = QText(Text(c.key));
        if (c.control == m_examTime)
            m_examTime->SetText(Text(c.key));
        else if (auto* label = qobject_cast<QLabel*>(c.control))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(c.control))
            button->setText(text);
    }
}

void CEkcncPaperDlg::Transfer(bool toControls) {
    if (!toControls) {
        m_strAnswer = kt::ToCp936(m_answer->toPlainText());
        m_bShowCandidate = m_candidate->isChecked();
        return;
    }
    m_idLine->setText(QText(m_strIdLine));
    m_scoreLine->setText(QText(m_strScoreLine));
    m_summary->setText(QText(m_strSummary));
    m_question->setPlainText(QText(m_strQuestion));
    {
        // Showing a question's answer is no change of it.
        const QSignalBlocker quiet(m_answer);
        m_answer->setPlainText(QText(m_strAnswer));
    }
    m_instructions->setPlainText(QText(m_strInstructions));
    m_candidate->setChecked(m_bShowCandidate);
}

void CEkcncPaperDlg::ShowAnswerControls(const CEkcncQElem* element) {
    // Radio buttons of a group can be unchecked only with their group's exclusion off.
    for (QButtonGroup* group : {m_trueFalseGroup, m_radioGroup}) group->setExclusive(false);
    for (QAbstractButton* b : AnswerButtons()) {
        b->setChecked(false);
        b->hide();
    }
    for (QButtonGroup* group : {m_trueFalseGroup, m_radioGroup}) group->setExclusive(true);
    if (!element) return;
    const std::string question = element->m_pQuestion.value_or("");
    const int type = element->m_nType;
    if (type == QTYPE_SINGLE_CHOICE || type == QTYPE_MULTIPLE_CHOICE) {
        m_answer->hide();
        auto& buttons = type == QTYPE_SINGLE_CHOICE ? m_radios : m_checks;
        // Up to the highest letter of the answer field too: the right answer can always be given.
        const unsigned offered = OfferedLetters(question, element->m_pAnswer.value_or(""));
        for (int i = 0; i < 10; ++i)
            if (offered & (1u << i)) buttons[size_t(i)]->show();
        if (type == QTYPE_SINGLE_CHOICE) {
            const std::string given = WithoutBlanks(element->m_pGivenAnswer);
            if (given.size() == 1 && given[0] >= 'A' && given[0] <= 'J') m_radios[size_t(given[0] - 'A')]->setChecked(true);
        } else {
            const std::string given = kt::Cp936Trim(element->m_pGivenAnswer);
            for (int i = 0; i < 10; ++i)
                if (kt::Cp936FindChar(given, char('A' + i)) != std::string::npos) m_checks[size_t(i)]->setChecked(true);
        }
    } else if (type == QTYPE_TRUE_FALSE) {
        m_answer->hide();
        for (QAbstractButton* b : m_trueFalse) b->show();
        if (element->m_pGivenAnswer == "T") m_trueFalse[0]->setChecked(true);
        if (element->m_pGivenAnswer == "F") m_trueFalse[1]->setChecked(true);
    } else {
        m_answer->show();
    }
}

std::string CEkcncPaperDlg::CollectAnswer(const CEkcncQElem* element) {
    if (!element) return m_strAnswer;
    std::string answer;
    switch (element->m_nType) {
    case QTYPE_SINGLE_CHOICE:
        for (int i = 0; i < 10 && answer.empty(); ++i)
            if (m_radios[size_t(i)]->isChecked()) answer = char('A' + i);
        break;
    case QTYPE_MULTIPLE_CHOICE:
        for (int i = 0; i < 10; ++i)
            if (m_checks[size_t(i)]->isChecked()) answer += char('A' + i);
        break;
    case QTYPE_TRUE_FALSE:
        answer = m_trueFalse[0]->isChecked() ? "T" : m_trueFalse[1]->isChecked() ? "F" : "";
        break;
    default:
        return m_strAnswer;
    }
    m_strAnswer = answer;
    return answer;
}

std::string CEkcncPaperDlg::SectionTitle(int type) const {
    if (type < 0 || type > 5) return {};
    const std::string key = "TITLE" + std::to_string(type + 1);
    return Text(key.c_str());
}

void CEkcncPaperDlg::UpdateSummary() {
    const int count = m_paper.ElementCount();
    if (count == 0) {
        m_strSummary.clear();
        return;
    }
    m_nCurrent = std::clamp(m_nCurrent, 0, count - 1);
    double total = 0.0;
    for (const auto& e : m_paper.m_elements) total += e->m_dScore;
    const CEkcncQElem* current = m_paper.ElementAt(m_nCurrent);
    m_strSummary = kt::FormatText(Text("SUMMARY"), {count, double(float(total)), m_nCurrent + 1,
                                                    SectionTitle(current ? current->m_nType : -1)});
}

void CEkcncPaperDlg::ResizeToSaved(int extraWidth) {
    resize(m_rcSaved.width() + extraWidth, m_rcSaved.height());
    if (isVisible()) show();
}

void CEkcncPaperDlg::ShowPicture(bool show) {
    if (!show) {
        m_picture->hide();
        ResizeToSaved(0);
        return;
    }
    const int width = std::min(m_pictureImage.width(), kMaxPictureWidth);
    const int height = std::min(m_pictureImage.height(), m_rcSaved.height() - kPictureMargin);
    m_picture->setGeometry(m_picture->x(), m_picture->y(), width, height);
    // A larger picture is shown whole, made smaller without changing its proportions.
    m_picture->setPixmap(m_pictureImage.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_picture->show();
    ResizeToSaved(width + 6);
}

void CEkcncPaperDlg::ShowQuestion(const CEkcncQElem& element, const char* idFormat) {
    // A picture that cannot be decoded is left out; the question itself is still shown.
    m_pictureImage = QPixmap();
    const bool picture = !element.m_pPicture.empty() &&
                         m_pictureImage.loadFromData(element.m_pPicture.data(), uint(element.m_pPicture.size()));
    ShowPicture(picture);
    UpdateSummary();
    m_strIdLine = kt::FormatText(idFormat, {Text("ID"), element.m_pMark.value_or("")});
    m_strQuestion = element.m_pQuestion.value_or("");
    m_strScoreLine = Text("SCALE") + " " + ScoreText(element.m_dScore);
    m_strAnswer = element.m_pGivenAnswer;
    ShowAnswerControls(&element);
}

void CEkcncPaperDlg::RefreshPaper() {
    const int count = m_paper.ElementCount();
    for (QWidget* w : {static_cast<QWidget*>(m_idLine), static_cast<QWidget*>(m_scoreLine),
                       static_cast<QWidget*>(m_question), static_cast<QWidget*>(m_answerCaption),
                       static_cast<QWidget*>(m_prev), static_cast<QWidget*>(m_next), static_cast<QWidget*>(m_submit)})
        w->setVisible(g_bPaperEntered);
    m_instructions->setVisible(!g_bPaperEntered);
    if (!g_bPaperEntered) {
        m_strSummary = m_paper.m_notice;
        m_strInstructions = m_paper.m_instructions;
        m_examTime->SetText(kt::FormatText(Text("WAITTING"), {m_paper.m_nDuration}));
        m_examTime->SetBlink(1, 2);
        // What is left of a running exam's end, for a student who comes late.
        const int left = SecondsLeftByEnd();
        m_nRemaining = left >= 0 ? left : m_paper.ExamSeconds();
        m_answer->hide();
        ShowAnswerControls(nullptr);
        Transfer(true);
        update();
        return;
    }
    const CEkcncQElem* element = count > 0 ? m_paper.ElementAt(0) : nullptr;
    if (element) {
        m_nPage = 0;
        m_nCurrent = 0;
        m_next->setEnabled(count >= 2);
        m_prev->setEnabled(true);
        ShowQuestion(*element, "%s %s");
    } else {
        UpdateSummary();
        ResizeToSaved(0);
        m_strIdLine = Text("ID");
        m_strScoreLine = Text("SCALE");
        m_strQuestion.clear();
        m_strAnswer.clear();
        m_picture->hide();
        m_prev->setEnabled(false);
        m_next->setEnabled(false);
        ShowAnswerControls(nullptr);
        m_answer->hide();
    }
    Transfer(true);
    update();
}

void CEkcncPaperDlg::GoToQuestion(int n) {
    Transfer(false);
    const int count = m_paper.ElementCount();
    if (m_nCurrent < 0 || n == m_nCurrent || n < 0 || n >= count) return;
    if (CEkcncQElem* current = m_paper.ElementAt(m_nCurrent)) current->SetGivenAnswer(CollectAnswer(current));
    SaveResume();
    m_nCurrent = n;
    m_nPage = n / kPerPage;
    m_next->setEnabled(n < count - 1);
    m_prev->setEnabled(n > 0);
    if (const CEkcncQElem* element = m_paper.ElementAt(n)) ShowQuestion(*element, "%s%s");
    Transfer(true);
    update();
}

bool CEkcncPaperDlg::SaveResume() {
    if (m_resumePath.empty()) return false;
    // The candidate's details go with the answers, so that a resume does not ask for them again.
    const CandidateTexts& candidate = GetCandidateTexts();
    m_paper.m_examineeName = candidate.name;
    m_paper.m_examineeComp = candidate.unit;
    m_paper.m_examineeNo = candidate.number;
    m_paper.m_cpName = candidate.seat;
    const std::string login = g_pStateParams ? g_pStateParams->m_userName : std::string();
    // A stopped paper is kept with no time left: resumed, it stops at once and can be handed in.
    // Never more than the exam's time: a duration sent again counts what is left of it.
    return SaveResumeFile(m_resumePath, m_paper, std::clamp(m_nRemaining, 0, std::max(m_paper.ExamSeconds(), 0)), login);
}

void CEkcncPaperDlg::PlaceCandidatePanel() {
    const QRect frame = frameGeometry();
    m_pCandidatePanel->move(frame.right() + 1, frame.top());
}

void CEkcncPaperDlg::OnCandidateInfo() {
    Transfer(false);
    if (m_bShowCandidate) {
        PlaceCandidatePanel();
        m_pCandidatePanel->show();
        m_pCandidatePanel->Refill();
    } else {
        m_pCandidatePanel->hide();
    }
}

void CEkcncPaperDlg::moveEvent(QMoveEvent* event) {
    kt::MessageWindow<QDialog>::moveEvent(event);
    if (m_pCandidatePanel && m_pCandidatePanel->isVisible()) PlaceCandidatePanel();
}

void CEkcncPaperDlg::resizeEvent(QResizeEvent* event) {
    kt::MessageWindow<QDialog>::resizeEvent(event);
    // Widened for a question's picture, or narrowed again: the panel stays beside the window, off
    // the picture.
    if (m_pCandidatePanel && m_pCandidatePanel->isVisible()) PlaceCandidatePanel();
}

void CEkcncPaperDlg::showEvent(QShowEvent* event) {
    kt::MessageWindow<QDialog>::showEvent(event);
    if (!m_bShowCandidate) return;
    PlaceCandidatePanel();
    m_pCandidatePanel->show();
    m_pCandidatePanel->Refill();
    LoadCaptions();
}
