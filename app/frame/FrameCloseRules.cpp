#include "app/frame/FrameCloseRules.h"

#include "app/frame/ExitPreparation.h"
#include "common/GlobalIni.h"
#include "platform/MessageBox.h"

std::atomic<int> g_AppClosingFlag{0};

namespace {
IExitPreparation* g_exitPreparation = nullptr;
constexpr unsigned kDefaultThirdButton = 0x200;

std::string AppText(const char* section, const char* key) { return g_LangMain.GetValueNoMark(section, key); }
}  // namespace

IExitPreparation* GetExitPreparation() { return g_exitPreparation; }
void SetExitPreparation(IExitPreparation* preparation) { g_exitPreparation = preparation; }

CloseOutcome CFrameCloseRules::Finish(CloseOutcome outcome) {
    // A close that leaves the program running must not stop later machining runs.
    if (outcome != CloseOutcome::Ended) g_AppClosingFlag.store(0);
    return outcome;
}

CloseOutcome CFrameCloseRules::EndIfAllowed() {
    if (m_host.IsLabBusy()) return Finish(CloseOutcome::Refused);
    if (!m_host.ConfirmExit()) return Finish(CloseOutcome::Refused);
    m_host.EndProgram();
    return CloseOutcome::Ended;
}

CloseOutcome CFrameCloseRules::ForcedEnd() {
    // The timer asks every 10 s: while its questions are open, later requests wait for them.
    static bool running = false;
    if (running) return CloseOutcome::Refused;
    running = true;
    g_AppClosingFlag.store(1);
    if (m_host.AnyFileToSave()) m_host.RunSaveSelect();
    if (m_host.IsLabChanged() &&
        m_host.Ask(AppText("FILE", "FILECHANGESAVE"), kt::MB_YESNO | kt::MB_ICONINFORMATION) == kt::IDYES)
        m_host.SaveLab(m_host.IsExamScreen() ? 0 : 1);
    m_host.PrepareForcedExit();
    running = false;
    m_host.EndProgram();
    return CloseOutcome::Ended;
}

CloseOutcome CFrameCloseRules::OnClose(CloseRequest request) {
    if (request == CloseRequest::Forced) return ForcedEnd();
    if (m_host.IsScreenRecording()) {
        m_host.SetStatusText(AppText("APPMSG", "STOPRECORD"), 1);
        return CloseOutcome::Refused;
    }
    if (m_host.IsProgramRunning() || m_host.IsMacroRecorderBusy()) return CloseOutcome::Refused;

    const bool endRequest = request == CloseRequest::EndProgram;
    const bool ending = endRequest || m_host.IsWebExam();
    bool asked = false;
    if (m_host.AnyFileToSave()) {
        asked = true;
        if (m_host.RunSaveSelect() == kt::IDCANCEL) return Finish(CloseOutcome::Cancelled);
        g_AppClosingFlag.store(1);
        if (!endRequest) {
            m_host.ExitToWelcome();
            return Finish(CloseOutcome::Welcome);
        }
    }
    g_AppClosingFlag.store(1);
    // When the program ends, the lab is offered for saving even after the file selection, so no
    // work is lost; in the ordinary close box the selection leads to the welcome page instead.
    if ((!asked || endRequest) && m_host.IsLabChanged()) {
        const int answer = m_host.Ask(AppText("FILE", "FILECHANGESAVE"),
                                      kt::MB_YESNOCANCEL | kt::MB_ICONINFORMATION | kDefaultThirdButton);
        if (answer == kt::IDCANCEL) return Finish(CloseOutcome::Cancelled);
        // A save that was cancelled or failed keeps the program open with the lab as it is.
        if (answer == kt::IDYES && !m_host.SaveLab(m_host.IsExamScreen() ? 0 : 1)) return Finish(CloseOutcome::Cancelled);
    }
    if (!ending) {
        m_host.ExitToWelcome();
        return Finish(CloseOutcome::Welcome);
    }
    return EndIfAllowed();
}

CloseOutcome CFrameCloseRules::OnConnectionLost() {
    if (!m_host.IsExamInProgress()) return OnClose(CloseRequest::Forced);
    const bool saved = m_host.SaveExamWork();
    m_host.Ask(AppText("APPMSG", saved ? "CONNLOSTSAVED" : "CONNLOSTUNSAVED"), kt::MB_OK | kt::MB_ICONWARNING);
    return Finish(CloseOutcome::Kept);
}
