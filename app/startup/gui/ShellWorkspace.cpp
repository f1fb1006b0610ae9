/*
 * Carries out the main frame's requests on the frames, views and recorders of the running program.
 * It keeps nothing but the application reference; the rest is looked up per call, and a missing
 * view or frame turns a request into nothing and a state query into false. ExitToWelcome is the
 * one long sequence: it leaves the lab exercise, empties the model view, hides the work frames and
 * only then brings up the place to return to.
 */
#include "app/startup/gui/ShellWorkspace.h"

#include "app/documents/gui/LumoMillingView.h"
#include "app/frame/gui/ChildFrame.h"
#include "app/frame/gui/MainFrame.h"
#include "app/recorder/gui/VscapWnd.h"
#include "app/startup/Companions.h"
#include "app/startup/ShellGlobals.h"
#include "app/startup/gui/LabWorkspace.h"
#include "app/startup/gui/LumoApp.h"
#include "app/startup/gui/WelcomePageSlot.h"
#include "common/WinMacroRecorder.h"
#include "lab/view/gui/EDeviceFrame.h"
#include "lab/view/gui/EDeviceView.h"
#include "models3d/MacViewDoc.h"
#include "models3d/gui/MacViewChildFrame3D.h"
#include "platform/MessageBox.h"

#include <QMdiSubWindow>

#include <thread>

bool CShellWorkspace::OnCommand(int id) {
    // The lab frame takes its commands first while it shows, as the active frame does.
    return RouteLabCommand(id) || m_app.OnCommand(id);
}

void CShellWorkspace::OpenLabKind(int kind) { GetWelcomeWorkspace().OpenLabKind(kind); }

void CShellWorkspace::SetFullScreen(int on) {
    if (CLumoMillingView* view = m_app.MachiningView()) view->DetachToDesktop(on);
}

// A value other than 0, 1 or 2 leaves the view as it is.
void CShellWorkspace::SetViewDirection(int which) {
    CLumoMillingView* view = m_app.MachiningView();
    if (!view) return;
    if (which == 0) view->SetFrontView();
    else if (which == 1) view->SetSideView();
    else if (which == 2) view->SetTopView();
}

void CShellWorkspace::ExitToWelcome() {
    LeaveLabExercise();
    // The model view starts afresh: no lab item, no model, nothing displayed.
    if (auto* model = qobject_cast<CMacViewChildFrame3D*>(m_app.ModelViewFrame())) {
        model->ResetFrame();
        if (CMacViewDoc* document = model->Document()) document->RemoveAllDisplayed();
    }
    // The cast gives the braced list a single element type; MachiningFrame returns a CChildFrame
    // pointer, and with mixed types the loop would not compile. Null entries are skipped.
    for (QMdiSubWindow* frame : {m_app.ModelViewFrame(), static_cast<QMdiSubWindow*>(m_app.MachiningFrame()), m_app.LabFrame(),
                                 m_app.AssemblyFrameIfMade()})
        if (frame) {
            frame->showMinimized();
            frame->hide();
        }
    // The page and its frame must both exist. If either is null, the machining frame, hidden by
    // the loop just above, is shown again, so this has to come after the loop.
    if (IWelcomePage* page = GetWelcomePage(); page && m_app.WelcomeFrame()) {
        m_app.WelcomeFrame()->show();
        page->LayoutItems(true);
    } else if (CChildFrame* machining = m_app.MachiningFrame()) {
        // Without a welcome page the machining workspace is where the user comes back to.
        machining->showMaximized();
    }
}

void CShellWorkspace::LayoutWelcomeItems(int value) {
    if (IWelcomePage* page = GetWelcomePage()) page->LayoutItems(value != 0);
}

void CShellWorkspace::HideOtherFrames() {
    for (QMdiSubWindow* frame : {m_app.ModelViewFrame(), m_app.WelcomeFrame()})
        if (frame) frame->hide();
}

void CShellWorkspace::ShowLabFrameMaximized() {
    if (QMdiSubWindow* lab = m_app.LabFrame()) lab->showMaximized();
    if (CEDeviceFrame* frame = CEDeviceFrame::GetActive()) frame->CreateLibraryBar();
}

bool CShellWorkspace::IsMacroRecorderBusy() const {
    CShellGlobals* globals = CShellGlobals::Instance();
    // Without globals there is no recorder to ask, and the answer is false.
    const auto* recorder = globals ? globals->GetAs<CWinMacroRecorder>(ShellGlobal::MacroRecorder) : nullptr;
    return recorder && (recorder->IsBusy() || recorder->IsActive());
}

bool CShellWorkspace::IsScreenRecording() const {
    CMainFrame* frame = m_app.MainFrame();
    return frame && frame->ScreenRecorder() && frame->ScreenRecorder()->IsRecording();
}

bool CShellWorkspace::IsLabChanged() const {
    CEDeviceView* view = CEDeviceView::GetActive();
    return view && view->GetModel().IsModified();
}

bool CShellWorkspace::SaveLab(int argument) {
    CEDeviceView* view = CEDeviceView::GetActive();
    // Without a lab view there is nothing to save, and that counts as success: the result is true.
    // With a view, its own result is passed on.
    return !view || view->SaveLab(argument);
}

void CShellWorkspace::StartUpdateManager() {
    // The update manager may take a while to come up; the window keeps running meanwhile.
    std::thread([] {
        if (!StartRenovo()) kt::MessageBox(CompanionMissingText("Renovo"), {}, kt::MB_OK | kt::MB_ICONWARNING);
    }).detach();
}
