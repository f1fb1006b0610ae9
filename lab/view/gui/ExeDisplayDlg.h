#pragma once
// The classroom's exercise window: the title of the exercise the teacher sent, its picture, a
// clock, and the answer box into which the student types the part program or loads the current
// one; Send returns the answer to the teacher. Made hidden once; the classroom client fills it.
#include "platform/gui/MessageWindow.h"
#include "state/EkcncExeElem.h"

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class CExeDisplayDlg : public kt::MessageWindow<QDialog> {
    Q_OBJECT
public:
    static constexpr int kPendingTimer = 1;
    static constexpr int kPendingMs = 1000;

    explicit CExeDisplayDlg(QWidget* parent = nullptr);
    ~CExeDisplayDlg() override;

    // The one window (made hidden on first use with the parent), or null before.
    static CExeDisplayDlg* Get(QWidget* parent = nullptr);
    static CExeDisplayDlg* Existing();

    // An exercise file arrived: shown a second later (a later file replaces it); with `fill` the
    // answer box takes the exercise's text.
    void SetPendingFile(const std::string& path, int fill);
    // False (the window as it was) when the file cannot be read or holds no exercise.
    bool LoadExerciseFile(const std::string& path);
    // The answer box takes the exercise's text.
    void ShowElementText();
    const CEkcncExeElem& Element() const { return m_element; }
    QString AnswerText() const;
    void SetAnswerText(const QString& text);
    QLabel* Title() const { return m_title; }
    QLabel* Picture() const { return m_picture; }

    // 1213: the current part program into the answer box ("EMPTY" without one).
    void OnLoadProgram();
    // 1215: the answer to the teacher as a classroom message of type 2.
    void OnSend();

    // The classroom session's sender (false when nothing was sent).
    static void SetAnswerSender(std::function<bool(int type, const std::string& text)> sender);
    // Run before an arriving exercise shows: what covers the screen (the welcome page) is put aside.
    static void SetBeforeShowing(std::function<void()> hook);

protected:
    void OnTimer(int id) override;
    void showEvent(QShowEvent* event) override;
    // Enter never closes the window.
    void accept() override {}

private:
    void ApplyTexts();
    void UpdateClock();

    CEkcncExeElem m_element;
    QLabel* m_picture = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_clock = nullptr;
    QPlainTextEdit* m_answer = nullptr;
    QPushButton* m_load = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_hide = nullptr;
    std::string m_pendingPath;
    int m_fill = 0;
    bool m_timerRunning = false;
};
