#pragma once
// The exam-paper dialog: the paper one question at a time with letter, true/false or text answer
// controls, and a numbered grid of all questions (25 a row, 8 rows a page) for jumping to a
// question (left click) and marking it for review (right click). Two states: waiting for the
// exam (notice, instructions, exam time) and answering (g_bPaperEntered). Return and Escape never
// close it.
#include "platform/gui/Colors.h"
#include "platform/gui/MessageWindow.h"
#include "ui/DlgFontChanger.h"

#include <QDialog>
#include <QFont>
#include <QImage>
#include <QPixmap>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CColorStaticST;
class CEkcncPaperDlgExt1;
class CEkcncPaper;
class CEkcncQElem;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The candidate has entered the answering state.
extern bool g_bPaperEntered;

class CEkcncPaperDlg : public kt::MessageWindow<QDialog> {
    Q_OBJECT
public:
    static constexpr int kTemplate = 520;
    enum : int {
        IDC_ID_LINE = 800, IDC_SCORE_LINE = 801, IDC_QUESTION = 802, IDC_ANSWER = 803, IDC_PICTURE = 804,
        IDC_SUMMARY = 805, IDC_PREV = 806, IDC_NEXT = 807, IDC_INSTRUCTIONS = 808, IDC_EXIT = 809,
        IDC_ENTER = 810, IDC_ANSWER_CAPTION = 811, IDC_EXAM_TIME = 812, IDC_SUBMIT = 813, IDC_CANDIDATE = 818,
        IDC_TRUE = 21, IDC_FALSE = 22, IDC_RADIO_A = 221, IDC_CHECK_A = 11,
    };
    static constexpr int kCell = 24, kColumns = 25, kRows = 8, kPerPage = kColumns * kRows;
    // The exam-time label blinks between these text colours: both read well on the dialog's face
    // (yellow there could not be read half the time, in the last five minutes).
    static constexpr kt::COLORREF kTimeBlinkColors[2] = {kt::RGB(200, 0, 0), kt::RGB(64, 64, 64)};

    explicit CEkcncPaperDlg(CEkcncPaper& paper, QWidget* parent = nullptr);
    ~CEkcncPaperDlg() override;

    // The one dialog of the program, on the program's paper (made hidden on first use; null
    // while there is no paper), or null before.
    static CEkcncPaperDlg* Get();
    static CEkcncPaperDlg* Existing();
    // Run before the dialog shows itself for an arriving paper or a resumed exam: the program puts
    // aside what covers the screen (the welcome page), so the student sees the paper.
    static void SetBeforeShowing(std::function<void()> hook);

    // A question list from the teacher: read into the paper (the file is removed) and shown in the
    // waiting state a second later. Answers to a paper still being answered are first written to
    // the answered-paper folder. The same paper sent again while it is still sat (answered, or
    // resumable from its file) keeps the answers and review marks given to it, and its resume
    // file, rewritten, and a paper being answered stays answered; the paper of this login's resume
    // file arriving before the file was read (the program started again) takes the file's answers
    // and leaves the file for the start-up offer. Another paper takes the old paper's resume file
    // away, the answers in it first kept in the answered-paper folder too. False (the paper, the
    // dialog and the resume file as they were) when the file cannot be read or is refused.
    bool LoadQuestionList(const std::string& path);

    // The exam as the teacher runs it. The paper timer (2) brings the waiting state a second after
    // a paper; "Exam start" enables entering and starts the countdown (1); "Exam stop" or the end
    // of the countdown freezes the answers and leaves only submitting.
    // An answer being typed or chosen is saved to the resume file this long after the last change
    // too (answer timer, 3), so that a crash loses at most those seconds of it.
    static constexpr int kCountdownTimer = 1, kPaperTimer = 2, kAnswerTimer = 3, kHandInTimer = 4;
    static constexpr int kAnswerSaveDelayMs = 2000;
    // How long a hand-in waits for the teacher's server to take it, and how often a paper that did
    // not arrive whole is sent again.
    static constexpr int kHandInWaitMs = 30000, kHandInRetries = 2;
    void StartPaperTimer();
    void ResetToWaiting();
    void StartExam();
    void StopExam();
    // The start-up resume offer accepted: shown, entered and counting down from the stored time.
    void ResumeExam();
    // Shows the dialog above the program's windows and gives it the focus.
    void ShowInFront();
    // Takes the resume file of the signed-in user into the paper, with its time left; false (the
    // paper as it was) when there is none for that user.
    bool LoadResume();
    void OnEnter();
    // Hands the paper in: the answered paper is written to the temporary folder, a copy kept in the
    // answered-paper folder and the file sent to the teacher, named after the login and the moment.
    // While it cannot be written whole, or cannot be sent, the candidate stays answering, with the
    // resume file; once sent it waits (the label "handed in") for the teacher's server to take it.
    void OnSubmit();
    // The server's answer to a hand-in (message 154): taken, its score on the label and in a box
    // and the resume file gone; not arrived whole, sent again under a new name; too late, told;
    // else, or no answer in kHandInWaitMs, the candidate is told with the copy named and gets the
    // paper back to hand in again. An answer to another name changes nothing.
    void HandInAnswered(const std::string& reply);
    // Sends the answered paper at `local` to the teacher as `name` (which the sender may change, to
    // a name the server does not hold yet), telling the candidate of a failure and of the copy
    // kept; false when it was not sent.
    using AnsweredPaperSender = std::function<bool(const std::string& local, std::string& name,
                                                   const std::string& keptCopy)>;
    void SetAnsweredPaperSender(AnsweredPaperSender sender) { m_sendAnsweredPaper = std::move(sender); }
    // Where the answered papers go: the temporary folder and the folder of kept copies.
    void SetAnsweredPaperFolders(std::string tmp, std::string kept) {
        m_tmpFolder = std::move(tmp);
        m_keptFolder = std::move(kept);
    }
    void OnExit();
    void OnTimer(int id) override;
    // The paper's end became known or changed (message 153): a countdown running, or the waiting
    // state's time, follows it; an entered paper keeps it in the resume file.
    void SyncToExamEnd();
    // The name the next hand-in is made under, once, in place of the login and the moment (a test
    // forces two students' papers onto one name so).
    static void SetNextPaperName(std::string name);
    // The wall clock in milliseconds since 1970 (tests set their own; null: the system's).
    static void SetWallClock(std::function<int64_t()> clock);
    static int64_t WallClockMs();
    // A hand-in sent and not yet taken by the server.
    const std::string& PendingHandIn() const { return m_pendingHandIn.name; }
    // An entered paper with time left.
    bool IsExamRunning() const { return g_bPaperEntered && m_nRemaining > 0; }
    // An entered paper not handed in yet, with time left or after the exam's end.
    bool HasPaperToHandIn() const { return g_bPaperEntered; }
    CColorStaticST* ExamTimeLabel() const { return m_examTime; }

    void RefreshPaper();
    // Stores the current answer, saves the resume file and shows the question at display position n.
    void GoToQuestion(int n);
    void ShowAnswerControls(const CEkcncQElem* element);
    std::string CollectAnswer(const CEkcncQElem* element);
    void UpdateSummary();
    void ShowPicture(bool show);
    void ResizeToSaved(int extraWidth);
    void LoadCaptions();
    // False when nothing was written (no resume path, or the file could not be written).
    bool SaveResume();
    // While a paper is answered (or stopped and not handed in): the answer in the controls goes
    // into the paper and the resume file; true when the file holds them.
    bool KeepCurrentAnswer();
    const std::string& ResumePath() const { return m_resumePath; }
    // A change of the current answer: the answer timer starts again while answering.
    void AnswerChanged();
    // Where SaveResume writes (empty: nowhere).
    void SetResumePath(const std::string& path) { m_resumePath = path; }

    // The grid: the top-left of its first cell in client coordinates, the display position of a
    // point strictly inside a cell of the shown page (-1 when none), the page boxes.
    QPoint GridOrigin() const;
    int CellAt(const QPoint& point) const;
    QRect NextPageBox() const;
    QRect PrevPageBox() const;
    bool CanPageForward() const;
    bool CanPageBack() const;
    // A grid click as the mouse gives it: left or right button released at the point.
    void GridClick(const QPoint& point, bool right);

    // 818: shows the candidate panel at the dialog's top-right corner, or hides it.
    void OnCandidateInfo();
    CEkcncPaperDlgExt1* CandidatePanel() const { return m_pCandidatePanel; }

    QAbstractButton* AnswerButton(int id) const;
    QWidget* Control(int id) const;
    QPlainTextEdit* AnswerEdit() const { return m_answer; }

    std::string m_strIdLine, m_strQuestion, m_strAnswer, m_strScoreLine, m_strSummary, m_strInstructions;
    bool m_bShowCandidate = false;
    // "Exam start" came before the arrived paper's waiting state: given once that state is shown.
    bool m_bStartHeld = false;
    // The paper shown has been handed in: it is not entered again, and the exam-time label says
    // so until the next paper.
    bool m_bHandedIn = false;
    // The last paper that arrived is the one answered before (its answers kept, from the paper or
    // from the resume file): answering it goes on without the waiting state.
    bool m_bSamePaperArrived = false;
    int m_nPage = 0;
    int m_nCurrent = -1;
    int m_nRemaining = -1;
    QRect m_rcSaved;
    int m_nGridHeight = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void accept() override {}
    void reject() override {}

private:
    static void RegisterTemplate();
    void CreateControls();
    void OnInitDialog();
    void ShowQuestion(const CEkcncQElem& element, const char* idFormat);
    // Members to controls (toControls) or the answer edit back to its member.
    void Transfer(bool toControls);
    std::string SectionTitle(int type) const;
    void PlaceCandidatePanel();
    void CountdownTick();
    // Back to the layout of waiting: enter and instructions shown (enter disabled), the answering
    // controls and the picture hidden.
    void ShowWaitingLayout();
    // The 22 letter and true/false buttons.
    std::vector<QAbstractButton*> AnswerButtons() const;
    void ShowOver();
    // The exit button's question, in the language's words.
    bool ConfirmExit();
    // The answered paper's name now, and its places in the temporary and kept folders.
    void FreeAnsweredPaperName(std::string& name, std::string& local, std::string& kept) const;
    // A copy of the paper, answered by login, in the folder of kept answered papers.
    void KeepAnsweredCopy(CEkcncPaper& paper, const std::string& login) const;
    // The waiting layout after a hand-in, the label saying so; not to be entered again.
    void LeaveHandedIn(const std::string& label);
    // The paper back to the candidate after a hand-in the server did not take; why (with the kept
    // copy for its "%s") is told when not empty.
    void NotDelivered(const std::string& why);
    std::string ScoreLine(double obtained, double full) const;
    // The seconds left by the paper's end, when it knows one; -1 otherwise.
    int SecondsLeftByEnd() const;

    CEkcncPaper& m_paper;
    CDlgFontChanger m_fontChanger;
    CEkcncPaperDlgExt1* m_pCandidatePanel = nullptr;  // owned
    QLabel *m_idLine = nullptr, *m_scoreLine = nullptr, *m_summary = nullptr, *m_answerCaption = nullptr,
           *m_picture = nullptr;
    CColorStaticST* m_examTime = nullptr;
    QPlainTextEdit *m_question = nullptr, *m_answer = nullptr, *m_instructions = nullptr;
    QPushButton *m_prev = nullptr, *m_next = nullptr, *m_enter = nullptr, *m_submit = nullptr, *m_exit = nullptr,
                *m_candidate = nullptr;
    std::array<QAbstractButton*, 2> m_trueFalse{};
    std::array<QAbstractButton*, 10> m_radios{}, m_checks{};
    QButtonGroup *m_trueFalseGroup = nullptr, *m_radioGroup = nullptr;
    QImage m_flagImage;
    QPixmap m_pictureImage;  // the current question's, as decoded
    QFont m_gridFont;
    std::string m_resumePath;
    AnsweredPaperSender m_sendAnsweredPaper;
    struct PendingHandIn {
        std::string name, keptCopy;
        int attempts = 0;
    } m_pendingHandIn;
    std::string m_tmpFolder, m_keptFolder;
};
