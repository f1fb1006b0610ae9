/*
 * Shows, hides and fills the model view and the assembly lab for the welcome page. Frames are
 * looked up in the application on each call rather than kept, and a null frame turns the request
 * into nothing. Showing goes through BringForward, which activates the frame at once and again
 * from the event loop.
 */
#include "app/startup/gui/ShellWelcomeWorkspace.h"

#include "app/startup/gui/LumoApp.h"
#include "models3d/gui/MacViewChildFrame3D.h"

#include <QMdiArea>
#include <QTimer>

#include <functional>

namespace {

// Maximised and active; the welcome page hands its frame back after this, so once more later.
void BringForward(QMdiSubWindow* frame, const std::function<void()>& maximise) {
    auto bringForward = [frame, maximise] {
        maximise();
        frame->raise();
        if (QMdiArea* area = frame->mdiArea()) area->setActiveSubWindow(frame);
    };
    bringForward();
    // The zero timer fires once control is back in the event loop. With frame as its context the
    // second round is dropped if the frame is destroyed first; the lambda holds copies because it
    // outlives this call.
    QTimer::singleShot(0, frame, bringForward);
}

}  // namespace

CMacViewChildFrame3D* CShellWelcomeWorkspace::ModelViewFrame() const {
    return qobject_cast<CMacViewChildFrame3D*>(m_app.ModelViewFrame());
}

bool CShellWelcomeWorkspace::HasModelView() const { return ModelViewFrame() && ModelViewFrame()->View(); }

void CShellWelcomeWorkspace::OpenModelKind(int kind, int edition) {
    if (CMacViewChildFrame3D* frame = ModelViewFrame()) frame->SelectLabItem(kind, edition);
}

void CShellWelcomeWorkspace::ShowModelView(bool show) {
    CMacViewChildFrame3D* frame = ModelViewFrame();
    if (!frame) return;
    if (!show) {
        frame->ShowFrame(CMacViewChildFrame3D::SW_HIDE);
        return;
    }
    BringForward(frame, [frame] { frame->ShowFrame(CMacViewChildFrame3D::SW_SHOWMAXIMIZED); });
}

void CShellWelcomeWorkspace::ShowAssemblyLab(bool show) {
    QMdiSubWindow* frame = show ? m_app.AssemblyFrame() : m_app.AssemblyFrameIfMade();
    if (!frame) return;
    if (!show) {
        frame->hide();
        return;
    }
    BringForward(frame, [frame] { frame->showMaximized(); });
}
