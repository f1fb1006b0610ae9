#include "app/startup/gui/LabWorkspace.h"

#include "app/documents/LabTemplateLoader.h"
#include "app/frame/gui/FrameServices.h"
#include "app/startup/AppLog.h"
#include "lab/picture/EDevice.h"
#include "lab/picture/EDevicePictureLoader.h"
#include "lab/view/gui/EDeviceFrame.h"
#include "lab/view/gui/EDeviceView.h"

#include <QMdiArea>
#include <QTimer>

bool CLabWelcomeWorkspace::HasLab() const { return CEDeviceFrame::GetActive() && CEDeviceView::GetActive(); }

bool CLabWelcomeWorkspace::IsLabBusy() const {
    const CEDeviceView* view = CEDeviceView::GetActive();
    return view && view->HasActiveDeviceTimers();
}

void CLabWelcomeWorkspace::ShowLabFrame(bool show) {
    CEDeviceFrame* frame = CEDeviceFrame::GetActive();
    if (!frame) return;
    if (!show) {
        frame->hide();
        return;
    }
    auto bringForward = [frame] {
        frame->showMaximized();
        frame->raise();
        if (QMdiArea* area = frame->mdiArea()) area->setActiveSubWindow(frame);
        if (CEDeviceView* view = frame->GetView()) view->setFocus();
    };
    bringForward();
    // The welcome page hands its frame back after this; the lab then comes forward again.
    QTimer::singleShot(0, frame, bringForward);
}

void CLabWelcomeWorkspace::SetFaultMode(int mode) {
    if (CEDeviceView* view = CEDeviceView::GetActive()) view->SetBackgroundKind(mode);
}

void InstallLabWorkspace() {
    static CLabWelcomeWorkspace workspace;
    SetWelcomeWorkspace(&workspace);
    CEDevicePictureLoader::InstallForProgram();
    CEDevice::SetLogSink([](const std::string& text) { WriteLogLine(text); });
    CEDeviceFrame::SetMenuTranslator([](int, int kind) { TranslateMainMenu(0, kind); });
    // File Open hands lab and fault templates to the lab view.
    SetLabTemplateLoader([](const std::string& path) {
        CEDeviceView* view = CEDeviceView::GetActive();
        if (!view || !view->LoadFromPath(path)) return 0;
        view->GetModel().TakeModifiedFlags();
        view->update();
        return 1;
    });
}
