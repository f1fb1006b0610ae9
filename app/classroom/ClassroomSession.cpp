#include "app/classroom/ClassroomSession.h"

#include "state/OutputPanel.h"
#include "app/frame/FrameWorkspace.h"
#include "app/recorder/MacroClassroomLink.h"
#include "app/startup/Companions.h"
#include "app/startup/ShellGlobals.h"
#include "exam/paper/EkcncPaper.h"
#include "state/StateParams.h"

#include <QDateTime>

CClassroomSession::CClassroomSession(std::string trustPath) : m_trustPath(std::move(trustPath)) {}

CClassroomSession::~CClassroomSession() {
    if (m_doc && GetClientDocument() == m_doc.get()) SetClientDocument(nullptr);
}

int CClassroomSession::LogInToServer(const std::string& server) {
    if (!m_doc) {
        // Ports the installation's settings give in place of the usual ones.
        if (const CStateParams* state = g_pStateParams) {
            for (auto [setting, port] : {std::pair{state->m_classroomPort, &m_ports.connection},
                                         {state->m_ftpPort, &m_ports.ftp}, {state->m_httpPort, &m_ports.http}})
                if (setting > 0) *port = setting;
        }
        m_doc = std::make_unique<KTDocument>(this, m_trustPath);
        m_doc->SetPorts(m_ports);
        SetClientDocument(m_doc.get());
        if (paperDialog) paperDialog();
    }
    const int result = ::LogInToServer(*m_doc, server);
    if (result == 1 && loggedIn) loggedIn(GetServerName());
    return result;
}

void CClassroomSession::SendText(const std::string& text, int type) {
    if (m_doc) m_doc->SendText(text, type);
}

void CClassroomSession::PostCloseRequest() {
    if (closeRequest) closeRequest();
}

void CClassroomSession::SetStatusText(const std::string& text, int colourMode) {
    if (statusSink) statusSink(text, colourMode);
}

void CClassroomSession::LoadExercise(const std::string& path, int flag) {
    if (exerciseArrived) exerciseArrived(path, flag);
}

void CClassroomSession::ShowExerciseText(const std::string&) {
    if (exerciseText) exerciseText();
}

void CClassroomSession::StartPaperViewer(const std::string& path) { ::StartPaperViewer(path); }

bool CClassroomSession::LoadPaperQuestionList(const std::string& path) {
    return paperQuestionList && paperQuestionList(path);
}

void CClassroomSession::SetPaperDuration(const std::string& minutes) {
    if (g_pPaper) g_pPaper->SetDuration(minutes);
}

void CClassroomSession::SetPaperExamTime(const std::string& time) {
    if (g_pPaper) g_pPaper->SetStartTime(time);
}

void CClassroomSession::SetPaperWaitingTexts(const std::string& first, const std::string& second) {
    if (!g_pPaper) return;
    g_pPaper->SetNotice(first);
    g_pPaper->SetInstructions(second);
}

void CClassroomSession::StartExam() {
    if (examStart) examStart();
}

void CClassroomSession::StopExam() {
    if (examStop) examStop();
}

bool CClassroomSession::IsExamRunning() { return examRunning && examRunning(); }

void CClassroomSession::SetExamTimeLeft(const std::string& seconds) {
    if (g_pPaper) g_pPaper->SetTimeLeft(seconds, QDateTime::currentMSecsSinceEpoch());
    if (examTimeLeft) examTimeLeft();
}

void CClassroomSession::HandInAnswered(const std::string& reply) {
    if (handInAnswered) handInAnswered(reply);
}

bool CClassroomSession::SaveWork(std::string& savedTo) {
    if (!IsExamRunning()) return IClassroomShell::SaveWork(savedTo);
    return saveExamAnswers && saveExamAnswers(savedTo);
}

CWinMacroRecorder* CClassroomSession::Recorder() const {
    CShellGlobals* globals = CShellGlobals::Instance();
    return globals ? globals->GetAs<CWinMacroRecorder>(ShellGlobal::MacroRecorder) : nullptr;
}

bool CClassroomSession::StopMacroActivity() {
    CWinMacroRecorder* recorder = Recorder();
    return recorder && CMacroClassroomLink::StopForNotice(*recorder);
}

void CClassroomSession::StopRecorderChildren() {
    if (CWinMacroRecorder* recorder = Recorder()) CMacroClassroomLink::StopChildPrograms(*recorder);
}

void CClassroomSession::StopRecorder() {
    if (CWinMacroRecorder* recorder = Recorder()) CMacroClassroomLink::StopAll(*recorder);
}

void CClassroomSession::SetMacroMode(int mode) {
    m_pendingMode = mode;
    g_MacroMode = mode;
}

void CClassroomSession::StartRemotePlayback(const std::string& address) {
    CWinMacroRecorder* recorder = Recorder();
    if (!recorder) return;
    g_MacroMode = m_pendingMode == kMacroTeachIn ? CMacroClassroomLink::WatchTeacher(*recorder, address)
                                                 : CMacroClassroomLink::AssistStudent(*recorder, address);
}

void CClassroomSession::SendInputEvent(const EVENTMSG& event) {
    if (m_doc) m_doc->SendInputEvent(event);
}

void CClassroomSession::SendClassroomText(int type, const std::string& text) {
    if (m_doc) m_doc->SendText(text, type);
}

void CClassroomSession::MinimizeMainWindow() {
    if (mainWindowState) mainWindowState(true);
}

void CClassroomSession::RestoreMainWindow() {
    if (mainWindowState) mainWindowState(false);
}

bool CClassroomSession::HasOutputWindow() { return GetOutputPanel() != nullptr; }

std::string CClassroomSession::OutputDateText() {
    IOutputPanel* panel = GetOutputPanel();
    return panel ? panel->ShownDate() : std::string();
}

void CClassroomSession::AdvanceOutputTestRun(bool shownToo) {
    if (IOutputPanel* panel = GetOutputPanel()) panel->AdvanceTestRun(shownToo);
}

void CClassroomSession::RedrawOutput() {
    if (IOutputPanel* panel = GetOutputPanel()) panel->StepPeriodView();
}
