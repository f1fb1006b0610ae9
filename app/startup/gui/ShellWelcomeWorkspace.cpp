#include "app/startup/gui/ShellWelcomeWorkspace.h"

#include "app/startup/gui/LumoApp.h"
#include "models3d/gui/MacViewChildFrame3D.h"

#include <QMdiArea>
#include <QTimer>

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
    auto bringForward = [frame] {
        frame->ShowFrame(CMacViewChildFrame3D::SW_SHOWMAXIMIZED);
        frame->raise();
        if (QMdiArea* area = frame->mdiArea()) area->setActiveSubWindow(frame);
    };
    bringForward();
    // The welcome page hands its frame back after this; the model view then comes forward again.
    QTimer::singleShot(0, frame, bringForward);
}
