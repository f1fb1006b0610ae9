#include "app/startup/gui/LumoApp.h"

#include "app/documents/LumoMillingDoc.h"
#include "app/documents/gui/LumoMillingView.h"
#include "app/frame/FrameCloseRules.h"
#include "app/frame/FrameWorkspace.h"
#include "app/frame/gui/ChildFrame.h"
#include "app/frame/gui/FrameServices.h"
#include "app/frame/gui/MdiClientBMP.h"
#include "exam/paper/CandidateTexts.h"
#include "app/classroom/KTDocument.h"
#include "app/classroom/gui/UserInforDlg.h"
#include "app/frame/gui/MainFrame.h"
#include "app/recorder/gui/VscapWnd.h"
#include "app/startup/AppQueries.h"
#include "app/startup/AuxLibraries.h"
#include "app/startup/ClassroomStart.h"
#include "app/startup/ControllerWindows.h"
#include "app/startup/LanguageTexts.h"
#include "app/startup/ShellGlobals.h"
#include "app/startup/StartupChoices.h"
#include "app/startup/gui/WelcomePageSlot.h"
#include "common/AppGlobals.h"
#include "common/WinMacroRecorder.h"
#include "exam/ui/EkcncPaperDlg.h"
#include "models3d/SelTool.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/DialogExports.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"
#include "state/DataFolder.h"
#include "common/IniStore.h"

#include <QDateTime>

#include <algorithm>
#include <cstdio>


int CLumoApp::ConfirmExit() {
    IFrameWorkspace& workspace = GetFrameWorkspace();
    // Something still runs: the user stops it first, and is told what it is. A program playing
    // back counts as the panels' cycle, whichever controller started it.
    const char* running = (g_PanelCycleRunning.load() || g_RunFlag.load()) ? "STOPCYCLE"
                          : workspace.IsMacroRecorderBusy()     ? "STOPMACRO"
                          : g_MachiningFullScreen.load()        ? "LEAVEFULLSCREEN"
                          : workspace.IsScreenRecording()       ? "STOPRECORD"
                                                                : nullptr;
    if (running) {
        SetStatusText(GetMainLangText("APPMSG", running), 1);
        return 0;
    }
    // A program in a controller's editor that is not saved yet goes only if the user says so.
    if (!OfferUnsavedEdits()) return 0;
    FinishExitPreparation();
    return 1;
}

void CLumoApp::PrepareForcedExit() {
    IFrameWorkspace& workspace = GetFrameWorkspace();
    // The end goes ahead whatever the answer, but an unsaved program is not dropped unasked.
    OfferUnsavedEdits(false);
    if (CVscapWnd* recorder = m_mainFrame ? m_mainFrame->ScreenRecorder() : nullptr) recorder->StopForExit();
    if (CShellGlobals* globals = CShellGlobals::Instance())
        if (auto* recorder = globals->GetAs<CWinMacroRecorder>(ShellGlobal::MacroRecorder)) {
            recorder->Stop();
            recorder->StopSharing();
        }
    if (g_MachiningFullScreen.exchange(0)) workspace.SetFullScreen(0);
    g_PanelCycleRunning.store(0);
    FinishExitPreparation();
}

void CLumoApp::FinishExitPreparation() {
    const std::string logout = GetMainLangText("APPMSG", "LOGOUT") + " " + GetClientProductName();
    // An exam paper not handed in keeps its last answer for the resume at the next start.
    if (CEkcncPaperDlg* paper = CEkcncPaperDlg::Existing()) paper->KeepCurrentAnswer();
    g_SpindleAnimationStop.store(1);
    // The run and spindle threads read the slot table and the scene: they end first.
    if (m_machiningView) m_machiningView->StopThreads();
    DeleteSelTool();
    if (const MachiningFileState* f = GetMachiningFileState();
        f && (f->projectLoaded || f->toolLoaded || f->workpieceLoaded || f->ncLoaded || f->fixtureLoaded))
        CloseControllerWindows();
    if (g_pStateParams && g_pStateParams->m_runMode == 1)
        if (IClassroomStart* client = GetClassroomStart()) client->SendText(logout, 255);
    if (IWelcomePage* page = GetWelcomePage(); page && m_mainFrame) page->ShowOverMainWindow(m_mainFrame.get());
}

void CLumoApp::OnWindowSwitch() {
    m_windowSwitchMode = NextWindowSwitchMode(m_windowSwitchMode);
    ArrangeSiemensCrt();
    if (m_machiningFrame) m_machiningFrame->setFocus();
}

void CLumoApp::ArrangeSiemensCrt() {
    if (!m_mainFrame) return;
    const QRect r = m_mainFrame->frameGeometry();
    int c = 0, b = -2;
    if (m_windowSwitchMode != 3) {
        c = PlaceSiemensCrt(m_windowSwitchMode, r.left() + 2, r.top() + 2);
        b = -3;
    } else {
        HideSiemensCrt();
    }
    if (m_machiningFrame) {
        // Beside the panel inside the document area: a maximised frame would lie under it.
        // Not under the main window's side pane either.
        const QRect room = m_mainFrame->MdiClient() ? m_mainFrame->DocumentRoom() : QRect(0, 0, r.width(), r.height());
        const int width = room.width();
        const int height = room.height();
        if (m_machiningFrame->isMaximized()) m_machiningFrame->showNormal();
        m_machiningFrame->setGeometry(c, 0, width + b - c, height);
        m_machiningFrame->show();
    }
    const std::string title = g_pStateParams ? g_pStateParams->Title() : std::string();
    m_mainFrame->setWindowTitle(kt::FromCp936(PrefixedCaption("KTCNC", title)));
}

void CLumoApp::ShowTipOfDayAtStart() {
    int force = 0;
    SetAboutelLanguage(g_LanguageIndex);
    OnTipOfDay(&force);
}

void CLumoApp::OnHelpDocument() {
    if (g_pStateParams && g_pStateParams->m_runMode == 1)
        if (IClassroomStart* client = GetClassroomStart()) client->SendText(GetMainLangText("APPMSG", "OPENHELP"), 1);
    SetLanIniPath(GetDataDirectory().c_str());
    SetLUMODllLanguage(g_LanguageIndex);
    SetMerixLanguage(g_LanguageIndex);
    SetAboutelLanguage(g_LanguageIndex);
    OnOpenChmHelp();
}

void CLumoApp::OnUploadWorkpiece() {
    KTDocument::WorkpieceUpload upload;
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    const uint16_t started[8] = {uint16_t(d.year()), uint16_t(d.month()), uint16_t(d.dayOfWeek() % 7), uint16_t(d.day()),
                                 uint16_t(t.hour()), uint16_t(t.minute()), uint16_t(t.second()), uint16_t(t.msec())};
    std::copy(std::begin(started), std::end(started), upload.startTime);
    KTDocument* client = GetClientDocument();
    if (!client || !g_pStateParams || g_pStateParams->m_runMode != 1) {
        kt::MessageBox(GetMainLangText("APPMSG", "NETWORKVERSION"));
        return;
    }
    CUserInforDlg dialog(m_mainFrame.get());
    if (dialog.exec() != QDialog::Accepted) return;
    const CandidateTexts& candidate = GetCandidateTexts();
    upload.candidateName = candidate.name;
    upload.candidateUnit = candidate.unit;
    upload.candidateNumber = candidate.number;
    upload.seatNumber = candidate.seat;
    upload.description = candidate.note;
    upload.paneText = m_mainFrame ? m_mainFrame->GetPaneString(0) : std::string();
    // The workpiece's own data: the grid as it stands, cut or not.
    CLumoMillingDoc* document = m_machiningDoc;
    upload.writeWorkpiece = [document](std::FILE* file) {
        return !document || document->GetWorkpiece().DumpGrid(file) == 1;
    };
    client->UploadWorkpiece(upload);
}
