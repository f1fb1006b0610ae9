#pragma once
// The classroom client as the running program holds it: one client document made at the login,
// the start-up's login and logout (IClassroomStart), the windows the document reaches
// (IClassroomShell: the screen-sharing and macro messages go to the input-macro recorder of the
// shell globals) and the recorder's notices to the teacher (IMacroRecorderShell).
#include "app/classroom/ClassroomShell.h"
#include "app/classroom/KTDocument.h"
#include "app/startup/ClassroomStart.h"
#include "common/WinMacroRecorder.h"

#include <functional>
#include <memory>
#include <string>

class CClassroomSession : public IClassroomStart, public IClassroomShell, public IMacroRecorderShell {
public:
    explicit CClassroomSession(std::string trustPath = ktnet::CTrustStore::DefaultPath());
    ~CClassroomSession() override;

    // IClassroomStart: makes the client document (once) and logs in to the server.
    int LogInToServer(const std::string& server) override;
    void SendText(const std::string& text, int type) override;

    // IClassroomShell.
    void PostCloseRequest() override;
    void SetStatusText(const std::string& text, int colourMode) override;
    bool StopMacroActivity() override;
    void StopRecorderChildren() override;
    void StopRecorder() override;
    void SetMacroMode(int mode) override;
    void StartRemotePlayback(const std::string& address) override;
    void LoadExercise(const std::string& path, int flag) override;
    void ShowExerciseText(const std::string& text) override;
    // An answered paper handed back by the teacher opens in the paper viewer.
    void StartPaperViewer(const std::string& path) override;
    // The exam paper: the teacher's question list (through paperQuestionList), exam time and
    // start, notice and instructions.
    bool LoadPaperQuestionList(const std::string& path) override;
    void SetPaperDuration(const std::string& minutes) override;
    void SetPaperExamTime(const std::string& time) override;
    void SetPaperWaitingTexts(const std::string& first, const std::string& second) override;
    // "Exam start" and "Exam stop" through examStart and examStop; an exam runs while examRunning says so.
    void StartExam() override;
    void StopExam() override;
    bool IsExamRunning() override;
    // The exam's end into the paper, then to examTimeLeft; a hand-in's answer to handInAnswered.
    void SetExamTimeLeft(const std::string& seconds) override;
    void HandInAnswered(const std::string& reply) override;
    // While an exam runs, the work to keep is its answers (through saveExamAnswers).
    bool SaveWork(std::string& savedTo) override;
    // The output window (when the machining view made it): its shown day, the test-run counters
    // of the begin-test and end-test notices, and its redraw after them.
    bool HasOutputWindow() override;
    std::string OutputDateText() override;
    void AdvanceOutputTestRun(bool shownToo) override;
    void RedrawOutput() override;

    // IMacroRecorderShell.
    void SendInputEvent(const EVENTMSG& event) override;
    void SendClassroomText(int type, const std::string& text) override;
    void MinimizeMainWindow() override;
    void RestoreMainWindow() override;

    // The wiring lab's hooks go to the lab's side (none: the defaults).
    void SetLabShell(IClassroomShell* lab) { m_lab = lab; }
    bool HasLabView() override { return m_lab && m_lab->HasLabView(); }
    void SetLabExerciseName(const std::string& name) override { if (m_lab) m_lab->SetLabExerciseName(name); }
    void SetLabTemplateTitle(const std::string& title) override { if (m_lab) m_lab->SetLabTemplateTitle(title); }
    void SetLabFaultFileHeader(const FaultFileHeader& header) override { if (m_lab) m_lab->SetLabFaultFileHeader(header); }
    FaultFileHeader GetLabFaultFileHeader() override { return m_lab ? m_lab->GetLabFaultFileHeader() : FaultFileHeader(); }
    std::string GetLabTemplateTitle() override { return m_lab ? m_lab->GetLabTemplateTitle() : std::string(); }
    std::string GetLabFileDescription() override { return m_lab ? m_lab->GetLabFileDescription() : std::string(); }
    void LoadLabModelFile(const std::string& path) override { if (m_lab) m_lab->LoadLabModelFile(path); }
    void OpenLabFile(const std::string& path) override { if (m_lab) m_lab->OpenLabFile(path); }

    KTDocument* Document() const { return m_doc.get(); }
    // The ports of the teacher's machine for the document (before the login).
    void SetPorts(const ClassroomPorts& ports) { m_ports = ports; }

    // Hooks of the windows: after a login (the server's host, for the screen sharing's teacher),
    // the status line, the program's end and the main window's state.
    std::function<void(const std::string& serverHost)> loggedIn;
    std::function<void(const std::string& text, int mode)> statusSink;
    std::function<void()> closeRequest;
    std::function<void(bool minimize)> mainWindowState;
    // An exercise file arrived (shown with its text in the answer box when `fill` is set), and the
    // exercise's text for the answer box.
    std::function<void(const std::string& path, int fill)> exerciseArrived;
    std::function<void()> exerciseText;
    // The paper dialog is made (hidden) with the client document; a question list arrived (false
    // when it was not taken).
    std::function<void()> paperDialog;
    std::function<bool(const std::string& path)> paperQuestionList;
    std::function<void()> examStart, examStop, examTimeLeft;
    std::function<void(const std::string& reply)> handInAnswered;
    std::function<bool()> examRunning;
    // The exam's answers as they stand written where a restart finds them; false when they are not.
    std::function<bool(std::string& savedTo)> saveExamAnswers;

private:
    IClassroomShell* m_lab = nullptr;
    CWinMacroRecorder* Recorder() const;

    std::string m_trustPath;
    ClassroomPorts m_ports;
    std::unique_ptr<KTDocument> m_doc;
    // The mode the last screen-sharing message chose, for the start of its playback.
    int m_pendingMode = kMacroAssist;
};
