#include "app/ProgramWindows.h"

#include "app/classroom/KTDocument.h"
#include "app/frame/gui/FrameServices.h"
#include "app/frame/gui/MainFrame.h"
#include "app/frame/gui/MdiClientBMP.h"
#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "controllers/sinumerik802s/pages/SIEMENS802SDGPage.h"
#include "lab/devices/gui/D700PanelDlg.h"
#include "lab/devices/gui/Teco7200CXKeypadDlg.h"
#include "lab/devices/gui/Teco7200MAKeypadDlg.h"
#include "lab/devices/gui/TsdaKeypadDlg.h"
#include "lab/model/LabControllerWindow.h"
#include "lab/view/gui/EDeviceView.h"
#include "state/ClassroomLink.h"

void InstallControllerWindows() {
    SetClassroomSendHook(&SendTextToServer);
    RegisterSinumerikPages();
    CSIEMENS802SCRTDlg::SetStatusPaneSink([](int pane, const std::string& text) { SetMainFramePaneString(text, pane); });
    CSIEMENS802SCRTDlg::RegisterLabFactory([]() -> QWidget* {
        CMainFrame* frame = GetMainFrame();
        return frame ? frame->MdiClient() : nullptr;
    });
    CMainFrame::SetControllerOpener([](CMainFrame&, const std::string& name) {
        if (name.rfind("SINUMERIK 802S", 0) != 0 && name.rfind("SINUMERIK 802C", 0) != 0) return;
        // Without a lab there is no power circuit: the chosen controller comes up switched on.
        if (CLabControllerWindow* panel = CLabControllerWindow::GetOrCreate(CLabControllerWindow::kSiemens802S)) {
            panel->Open();
            panel->SetPower(1);
        }
    });
}

void InstallDevicePanels() {
    CEDeviceSpeeconMitsubishiD700Dlg::Install([]() -> QWidget* { return CEDeviceView::GetActive(); });
    CEDeviceDriverTECOTSDADlg::Install([]() -> QWidget* { return CEDeviceView::GetActive(); });
    CEDeviceSpeeconTECO7200MADlg::Install([]() -> QWidget* { return CEDeviceView::GetActive(); });
    CEDeviceSpeeconTECO7200CXDlg::Install([]() -> QWidget* { return CEDeviceView::GetActive(); });
}
