/*
 * Connects the main window, the welcome page and File Open to the active lab frame and view.
 * InstallLabWorkspace registers the shared objects and callbacks; after that, calls arrive through
 * those interfaces or through the free command functions. The frame, view and side pane are looked
 * up again on each call and not kept, so a call made while one of them is absent does nothing or
 * returns a neutral value.
 */
#include "app/startup/gui/LabWorkspace.h"

#include "app/documents/LabTemplateLoader.h"
#include "app/frame/gui/FrameServices.h"
#include "app/frame/gui/MainFrame.h"
#include "app/startup/AppLog.h"
#include "app/startup/AppQueries.h"
#include "app/startup/LanguageList.h"
#include "app/startup/gui/LabShellOfApp.h"
#include "common/AppGlobals.h"
#include "lab/picture/EDevice.h"
#include "lab/picture/EDevicePictureLoader.h"
#include "lab/view/gui/EDeviceFrame.h"
#include "lab/view/gui/EDeviceView.h"
#include "lab/view/gui/LabFrameShell.h"
#include "platform/Paths.h"
#include "state/StateParams.h"
#include "ui/AutoHideWnd.h"
#include "ui/TrueColorToolBar.h"

#include <QMdiArea>
#include <QTextBrowser>
#include <QTimer>

namespace {

// Without state parameters this is false, so ShowLabFrame then creates the library bar.
bool CustomerEdition() { return g_pStateParams && g_pStateParams->m_settings.welcomeBranding == 1; }

// The main window as the lab frame reaches it.
class CLabFrameShellOfMainWindow : public CLabFrameShell {
public:
    void TranslateMainMenu(int languageIndex, int kind) override { ::TranslateMainMenu(languageIndex, kind); }

    void ShowInfoPage(const std::string& path, const std::string& anchor) override {
        CMainFrame* frame = GetMainFrame();
        if (!frame) return;
        if (path.empty()) {
            // No page: the pane goes as a fresh lab has it, out of sight and not coming back at
            // the right edge with the page it showed.
            if (CAutoHideWnd* pane = frame->SidePane()) {
                pane->ShowEmptyPage();
                pane->SetHiddenByItself(false);
                pane->hide();
            }
            return;
        }
        // The page is shown before the scroll, since the anchor is looked up in the page the
        // browser holds. A path that resolves to no existing file gets no scroll.
        frame->ShowInfoPage(path);
        if (!anchor.empty() && kt::PathExists(kt::ResolvePath(path)))
            if (CAutoHideWnd* pane = frame->SidePane()) pane->Browser()->scrollToAnchor(QString::fromStdString(anchor));
    }

    void SetPaneString(const std::string& text, int index) override { SetMainFramePaneString(text, index); }
    QMenu* BuildLabMenu(int kind, QWidget* parent) override { return ::BuildLabMenu(kind, parent); }
    bool IsExamScreen() const override { return ::IsExamScreen() != 0; }

    // Width in pixels from the pane's left edge to the widget's right edge, or 0 when either is
    // hidden or they do not overlap.
    int CoveredRight(const QWidget& widget) const override {
        CMainFrame* frame = GetMainFrame();
        CAutoHideWnd* pane = frame ? frame->SidePane() : nullptr;
        if (!pane || !pane->isVisible() || !widget.isVisible()) return 0;
        // Both rectangles are put in global coordinates because the two widgets may have different
        // parents.
        const QRect view(widget.mapToGlobal(QPoint(0, 0)), widget.size());
        const QRect cover = view & QRect(pane->mapToGlobal(QPoint(0, 0)), pane->size());
        // QRect::right() is left + width - 1, hence the + 1. A widget at x 100 and 800 wide ends
        // at 899; a pane starting at 700 gives 899 - 700 + 1 = 200.
        return cover.isEmpty() ? 0 : view.right() - cover.left() + 1;
    }

    void SetCommandState(int id, bool enabled, bool checked) override {
        CMainFrame* frame = GetMainFrame();
        if (!frame) return;
        // The loop goes on after a match, because the same command may sit on more than one bar.
        for (int i = 0; i <= 15; ++i) {
            CTrueColorToolBar* bar = frame->ToolBar(i);
            QAction* action = bar ? bar->ActionFor(id) : nullptr;
            if (!action) continue;
            action->setEnabled(enabled);
            // Must come before setChecked: an action that is not checkable does not show as
            // checked.
            action->setCheckable(true);
            action->setChecked(checked);
        }
    }

    // The list is read on each call, so the result follows the current g_LanguageIndex; an
    // unreadable list gives an empty string.
    std::string LanguageFolder() const override {
        CLanguageList languages;
        return languages.Read() ? languages.GetDocFolder(g_LanguageIndex) : std::string();
    }
};

}  // namespace

bool CLabWelcomeWorkspace::HasLab() const { return CEDeviceFrame::GetActive() && CEDeviceView::GetActive(); }

bool CLabWelcomeWorkspace::IsLabBusy() const {
    const CEDeviceView* view = CEDeviceView::GetActive();
    return view && view->HasActiveDeviceTimers();
}

void CLabWelcomeWorkspace::OpenLabKind(int kind) {
    if (CEDeviceFrame* frame = CEDeviceFrame::GetActive()) frame->StartLabFromWelcome(kind);
}

void CLabWelcomeWorkspace::ShowLabFrame(bool show) {
    CEDeviceFrame* frame = CEDeviceFrame::GetActive();
    if (!frame) return;
    if (!show) {
        frame->hide();
        return;
    }
    // Runs twice: at once, and again from the event loop through the zero timer. The frame is also
    // the timer's context object, so the second run is dropped if the frame is destroyed first.
    auto bringForward = [frame] {
        frame->showMaximized();
        frame->raise();
        if (QMdiArea* area = frame->mdiArea()) area->setActiveSubWindow(frame);
        if (CEDeviceView* view = frame->GetView()) view->setFocus();
    };
    bringForward();
    // Kept out of bringForward so that the deferred second run does not create another bar.
    if (!CustomerEdition()) frame->CreateLibraryBar();
    // The welcome page hands its frame back after this; the lab then comes forward again.
    QTimer::singleShot(0, frame, bringForward);
}

void CLabWelcomeWorkspace::SetFaultMode(int mode) {
    if (CEDeviceView* view = CEDeviceView::GetActive()) view->SetBackgroundKind(mode);
}

// True means the caller may go on; with no view there is nothing to save.
bool CLabWelcomeWorkspace::ConfirmReplaceLab() {
    CEDeviceView* view = CEDeviceView::GetActive();
    return !view || view->AskSaveChanges();
}

void CLabWelcomeWorkspace::NewLab() {
    if (CEDeviceView* view = CEDeviceView::GetActive()) view->NewLab();
}

bool RouteLabCommand(int id) {
    CEDeviceFrame* frame = CEDeviceFrame::GetActive();
    return frame && frame->isVisible() && frame->OnCommand(id);
}

// With no visible frame, enabled and checked stay as the caller set them.
bool UpdateLabCommand(int id, bool& enabled, bool& checked) {
    CEDeviceFrame* frame = CEDeviceFrame::GetActive();
    return frame && frame->isVisible() && frame->OnUpdateCommand(id, enabled, checked);
}

void LeaveLabExercise() {
    if (CEDeviceFrame* frame = CEDeviceFrame::GetActive()) frame->ClearExercise();
}

void InstallLabWorkspace() {
    // Static because only the addresses are registered, so both objects must outlive this call.
    static CLabWelcomeWorkspace workspace;
    static CLabFrameShellOfMainWindow shell;
    SetWelcomeWorkspace(&workspace);
    CLabFrameShell::Install(&shell);
    CEDevicePictureLoader::InstallForProgram();
    InstallLabShellOfApp();
    CEDevice::SetLogSink([](const std::string& text) { WriteLogLine(text); });
    // File Open hands lab and fault templates to the lab view.
    SetLabTemplateLoader([](const std::string& path) {
        // The checks run in this order so that a refused save prompt returns 0 before the load can
        // touch the current lab.
        CEDeviceView* view = CEDeviceView::GetActive();
        // A changed lab is offered for saving first; Cancel keeps it.
        if (!view || !view->AskSaveChanges() || !view->LoadFromPath(path)) return 0;
        view->GetModel().TakeModifiedFlags();
        view->update();
        return 1;
    });
}
