// Carrying out a selection of the welcome page: opening a workspace or starting a trainer.
#include "app/frame/ExitPreparation.h"
#include "app/frame/FrameWorkspace.h"
#include "app/frame/gui/ChildFrame.h"
#include "app/frame/gui/FrameServices.h"
#include "app/frame/gui/MainFrame.h"
#include "ui/AutoHideWnd.h"
#include "ui/StatusCombo.h"
#include "app/startup/LanguageTexts.h"
#include "app/welcome/TrainerLaunch.h"
#include "app/welcome/WelcomeWorkspace.h"
#include "app/welcome/gui/WelcomeView.h"
#include "common/AppGlobals.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "state/StateParams.h"

#include <QMdiSubWindow>

namespace {
// The launch type of the separate assembly trainer.
constexpr int kAssemblyTrainer = 19;
}  // namespace

int CWelcomeView::RunSelection(int itemKind) {
    if (CustomerEdition()) g_LabControllerKind = 1;
    const WelcomeAction action = PlanSelection(itemKind, m_subKind, CustomerEdition());
    CarryOut(action);
    return action.type == WelcomeAction::Launch ? 0 : 1;
}

void CWelcomeView::CarryOut(const WelcomeAction& action) {
    switch (action.type) {
    case WelcomeAction::ModelView: OpenModelView(action); break;
    case WelcomeAction::Lab: OpenLab(action); break;
    case WelcomeAction::Launch: LaunchAndWait(action.launchType); break;
    case WelcomeAction::Exit: EndProgram(action); break;
    case WelcomeAction::None: break;
    }
}

void CWelcomeView::NotInstalled() {
    // Never a dead end: the machining workspace of the main window is offered instead.
    if (kt::MessageBox(kt::FormatText(GetLabLangText("WELCOME", "NOTINSTALLED"), {m_subItemText}), {},
                       kt::MB_YESNO | kt::MB_ICONINFORMATION) != kt::IDYES)
        return;
    GoToMainWindow();
}

bool CWelcomeView::OpenBuiltInController(int launchType) {
    const int controller = MainWindowControllerFor(launchType);
    CMainFrame* frame = GetMainFrame();
    if (controller < 0 || !frame || !frame->ControllerCombo() || controller >= frame->ControllerCombo()->count())
        return false;
    GoToMainWindow();
    frame->ControllerCombo()->setCurrentIndex(controller);
    frame->OnControllerChange(controller);
    return true;
}

void CWelcomeView::GoToMainWindow() {
    CMainFrame* frame = GetMainFrame();
    if (!frame || frame->IsEnding() || !m_covering) return;
    IWelcomeWorkspace& workspace = GetWelcomeWorkspace();
    workspace.ShowModelView(false);
    workspace.ShowLabFrame(false);
    workspace.ShowAssemblyLab(false);
    if (m_frame) m_frame->hide();
    LayoutItems(false);
    // The machining workspace shows its own bars, not those of the workspace before.
    frame->SetWorkMode(0, 0);
    frame->show();
    if (CChildFrame* machining = frame->MachiningFrame()) {
        machining->showMaximized();
        machining->setFocus();
    }
    frame->raise();
    frame->activateWindow();
}

void CWelcomeView::HideWorkspaceFrames(bool keepModelView, bool keepLab, bool keepAssembly) {
    IWelcomeWorkspace& workspace = GetWelcomeWorkspace();
    if (CMainFrame* frame = GetMainFrame())
        if (CChildFrame* machining = frame->MachiningFrame()) machining->hide();
    if (!keepModelView) workspace.ShowModelView(false);
    if (!keepLab) workspace.ShowLabFrame(false);
    if (!keepAssembly) workspace.ShowAssemblyLab(false);
    if (m_frame) m_frame->hide();
}

void CWelcomeView::OpenModelView(const WelcomeAction& action) {
    IWelcomeWorkspace& workspace = GetWelcomeWorkspace();
    if (!workspace.HasModelView()) {
        NotInstalled();
        return;
    }
    CMainFrame* frame = GetMainFrame();
    if (frame && action.workMode) frame->SetWorkMode(action.workMode, 0);
    workspace.ShowModelView(true);
    workspace.OpenModelKind(action.kind, action.edition);
    TranslateMainMenu(g_LanguageIndex, 1);
    HideWorkspaceFrames(true, false);
    LayoutItems(false);
}

void CWelcomeView::OpenLab(const WelcomeAction& action) {
    IWelcomeWorkspace& workspace = GetWelcomeWorkspace();
    if (!workspace.HasLab()) {
        NotInstalled();
        return;
    }
    if (action.checkBusy && workspace.IsLabBusy()) return;
    // Asked before anything changes: Cancel leaves the lab, its titles and its guide as they were.
    if (!workspace.ConfirmReplaceLab()) return;
    workspace.OpenLabKind(action.kind);
    if (CMainFrame* frame = GetMainFrame()) frame->SetWorkMode(action.workMode, 0);
    workspace.ShowLabFrame(true);
    TranslateMainMenu(g_LanguageIndex, 2);
    HideWorkspaceFrames(false, true);
    workspace.SetFaultMode(action.faultMode);
    if (!CustomerEdition()) workspace.NewLab();
    if (g_pStateParams) g_pStateParams->SetDocumentMode(action.documentMode);
    LayoutItems(false);
}

void CWelcomeView::OpenAssemblyLab() {
    IWelcomeWorkspace& workspace = GetWelcomeWorkspace();
    if (CMainFrame* frame = GetMainFrame()) frame->SetWorkMode(5, 0);
    // The lab's GL view is made with its frame: the main window must show by then, or the view
    // gets a context the screen cannot show.
    LayoutItems(false);
    workspace.ShowAssemblyLab(true);
    HideWorkspaceFrames(false, false, true);
    // Hiding the model view shows its information pane, which would cover the lab's select bar.
    if (CMainFrame* frame = GetMainFrame())
        if (CAutoHideWnd* pane = frame->SidePane()) pane->hide();
}

void CWelcomeView::EndProgram(const WelcomeAction& action) {
    if (action.checkBusy && GetWelcomeWorkspace().IsLabBusy()) return;
    if (CMainFrame* frame = GetMainFrame()) {
        // The frame runs its close rules and the application's exit preparation once.
        if (frame->RequestEndProgram() == CloseOutcome::Ended) LayoutItems(false);
        return;
    }
    IExitPreparation* preparation = GetExitPreparation();
    if (!preparation || preparation->ConfirmExit()) window()->close();
}

void CWelcomeView::LaunchAndWait(int type) {
    if (m_launcher.IsRunning()) return;
    // A controller that KTMAC simulates itself opens in the main window: no trainer to start.
    if (OpenBuiltInController(type)) return;
    TrainerCommand command;
    if (!TrainerCommandFor(type, GetAppDirectory(), command)) return;
    const std::string installed = FindInstalledTrainer(command);
    if (installed.empty() && type == kAssemblyTrainer && GetWelcomeWorkspace().HasAssemblyLab()) {
        OpenAssemblyLab();
        return;
    }
    if (installed.empty() && IsControllerTrainer(type)) {
        // Said plainly, and the page stays as it was: the student chooses again.
        kt::MessageBox(kt::FormatText(GetLabLangText("WELCOME", "NOTBUILT"), {m_subItemText}), {},
                       kt::MB_OK | kt::MB_ICONINFORMATION);
        return;
    }
    if (installed.empty()) {
        NotInstalled();
        return;
    }
    command.program = installed;
    m_launcher.Start(command);
}

void CWelcomeView::OnTrainerStarted() {
    // KTMAC steps aside until the trainer ends; its event loop runs on meanwhile.
    GetWelcomeWorkspace().ShowOutputWindow(false);
    LayoutItems(false);
    if (CMainFrame* frame = GetMainFrame())
        frame->hide();
    else
        window()->hide();
    emit TrainerStarted();
}

void CWelcomeView::OnTrainerEnded() {
    if (CMainFrame* frame = GetMainFrame()) {
        frame->show();
    } else {
        window()->show();
    }
    LayoutItems(true);
    GetWelcomeWorkspace().ShowOutputWindow(true);
    emit TrainerEnded();
}
