#include "app/ProgramWindows.h"

#include "app/classroom/KTDocument.h"
#include "app/documents/gui/LumoMillingView.h"
#include "app/frame/gui/ChildFrame.h"
#include "app/frame/gui/FrameServices.h"
#include "app/frame/gui/MainFrame.h"
#include "app/frame/gui/MdiClientBMP.h"
#include "app/startup/AppQueries.h"
#include "app/startup/gui/LumoApp.h"
#include "common/AppGlobals.h"
#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "controllers/sinumerik802s/pages/SIEMENS802SDGPage.h"
#include "lab/devices/gui/D700PanelDlg.h"
#include "lab/devices/gui/Teco7200CXKeypadDlg.h"
#include "lab/devices/gui/Teco7200MAKeypadDlg.h"
#include "lab/devices/gui/TsdaKeypadDlg.h"
#include "lab/model/LabControllerWindow.h"
#include "lab/view/gui/EDeviceView.h"
#include "state/ClassroomLink.h"
#include "ui/AutoHideWnd.h"

#include <QTimer>

namespace {

// The SINUMERIK panel as the shell's window switch places it: at the document area's corner, the
// machining frame beside it.
class CSiemensPanelPlacement : public ISiemensCrtWindow {
public:
    int EnableInput(int enable) override {
        CSIEMENS802SCRTDlg* panel = CSIEMENS802SCRTDlg::Instance();
        if (!panel) return 0;
        const int wasDisabled = panel->isEnabled() ? 0 : 1;
        panel->setEnabled(enable != 0);
        return wasDisabled;
    }
    void Hide() override {
        if (CSIEMENS802SCRTDlg* panel = CSIEMENS802SCRTDlg::Instance()) panel->Hide();
    }
    int Place(int placement, int, int) override {
        CSIEMENS802SCRTDlg* panel = CSIEMENS802SCRTDlg::Instance();
        if (!panel) return 0;
        panel->ApplyDisplaySetting(placement);
        panel->raise();
        return panel->width();
    }
};

// The panel belongs to the machining workspace: it goes while another workspace has the screen
// and comes back with the machining frame.
void FollowTheMachiningWorkspace() {
    CChildFrame::SetWorkspaceListener([](bool shown) {
        static bool hiddenWithWorkspace = false;
        CSIEMENS802SCRTDlg* panel = CSIEMENS802SCRTDlg::Instance();
        if (!panel) return;
        if (!shown && panel->isVisible()) {
            panel->hide();
            hiddenWithWorkspace = true;
        } else if (shown && hiddenWithWorkspace) {
            hiddenWithWorkspace = false;
            // Beside the machining frame again, once the frame has taken its place (it comes
            // back maximised).
            QTimer::singleShot(0, [] {
                if (CLumoApp* app = GetLumoApp()) app->ArrangeSiemensCrt();
            });
        }
    });
}

}  // namespace

// The controller windows the lab and the main window's controller list open, made in the main
// window's document area.
void InstallControllerWindows() {
    SetClassroomSendHook(&SendTextToServer);
    RegisterSinumerikPages();
    static CSiemensPanelPlacement placement;
    SetSiemensCrtWindow(&placement);
    FollowTheMachiningWorkspace();
    // The frame beside the docked panel follows the document area's room.
    CMainFrame::SetDocumentRoomListener([] {
        CLumoApp* app = GetLumoApp();
        CSIEMENS802SCRTDlg* panel = CSIEMENS802SCRTDlg::Instance();
        if (app && panel && panel->isVisible() && app->MachiningFrame() && app->MachiningFrame()->isVisible())
            app->ArrangeSiemensCrt();
        // The measuring views fit what is left of them.
        if (app && app->MachiningView()) app->MachiningView()->update();
    });
    // The measuring views keep clear of the panel and the Information pane over the document area.
    CLumoMillingView::SetCoveringWindows([] {
        CMainFrame* frame = GetMainFrame();
        return std::vector<QWidget*>{CSIEMENS802SCRTDlg::Instance(), frame ? frame->SidePane() : nullptr};
    });
    CSIEMENS802SCRTDlg::SetStatusPaneSink([](int pane, const std::string& text) { SetMainFramePaneString(text, pane); });
    CSIEMENS802SCRTDlg::RegisterLabFactory([]() -> QWidget* {
        CMainFrame* frame = GetMainFrame();
        return frame ? frame->MdiClient() : nullptr;
    });
    CMainFrame::SetControllerOpener([](CMainFrame&, const std::string& name) {
        if (name.rfind("SINUMERIK 802S", 0) != 0 && name.rfind("SINUMERIK 802C", 0) != 0) return;
        // Without a lab there is no power circuit: the chosen controller comes up switched on.
        if (CLabControllerWindow* panel = CLabControllerWindow::GetOrCreate(CLabControllerWindow::kSiemens802S)) {
            // One window serves both: it shows the name of the one chosen.
            if (CSIEMENS802SCRTDlg* siemens = CSIEMENS802SCRTDlg::Instance())
                siemens->NameController(name.rfind("SINUMERIK 802S", 0) == 0 ? MACHINE_802S : MACHINE_802C);
            panel->Open();
            panel->SetPower(1);
            // Beside the machining frame, not over its 3-D view.
            if (CLumoApp* app = GetLumoApp()) app->ArrangeSiemensCrt();
        }
    });
}

void InstallDevicePanels() {
    CEDeviceSpeeconMitsubishiD700Dlg::Install([]() -> QWidget* { return CEDeviceView::GetActive(); });
    CEDeviceDriverTECOTSDADlg::Install([]() -> QWidget* { return CEDeviceView::GetActive(); });
    CEDeviceSpeeconTECO7200MADlg::Install([]() -> QWidget* { return CEDeviceView::GetActive(); });
    CEDeviceSpeeconTECO7200CXDlg::Install([]() -> QWidget* { return CEDeviceView::GetActive(); });
}
