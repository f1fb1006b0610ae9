#include "app/ProgramWindows.h"

#include "app/classroom/KTDocument.h"
#include "app/commands/ProjectMembers.h"
#include "app/documents/LumoMillingDoc.h"
#include "app/documents/gui/LumoMillingView.h"
#include "app/frame/gui/ChildFrame.h"
#include "app/frame/gui/FrameServices.h"
#include "app/frame/gui/MainFrame.h"
#include "app/frame/gui/MdiClientBMP.h"
#include "app/startup/AppQueries.h"
#include "app/startup/gui/LumoApp.h"
#include "common/AppGlobals.h"
#include "app/startup/ShellGlobals.h"
#include "controllers/fanuc0i/Fanuc0iCRT.h"
#include "controllers/sinumerik802d/C802DControllerWindows.h"
#include "controllers/sinumerik802d/SIEMENS802DCRTDlg.h"
#include "controllers/sinumerik802d/SIEMENS802DKeyboardDlg.h"
#include "controllers/sinumerik802d/pages/gui/802DPrgEditorDlg.h"
#include "controllers/sinumerik802d/pages/gui/802DPrgManager.h"
#include "controllers/sinumerik802d/pages/gui/Pages802D.h"
#include "state/StateParams.h"
#include "controllers/fanuc0im/Fanuc0iMCRT.h"
#include "app/startup/ControllerWindows.h"
#include "controllers/hnc21t/HNC21Sys.h"
#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "controllers/fanuc0i/panels/Fanuc0iMTCtrlQRFNC.h"
#include "controllers/fanuc0i/panels/Fanuc0iTCCtrlVT3.h"
#include "controllers/fanuc0i/panels/FanucBasePanel.h"
#include "controllers/fanuc0i/panels/Fanuc0iCtrlStd.h"
#include "controllers/fanuc0i/panels/Fanuc0iCtrlBQ2.h"
#include "controllers/fanuc0i/panels/FanucBoardPanelWindow.h"
#include "lab/devices/systems/FanucTerminalBoards.h"
#include "app/startup/AuxLibraries.h"
#include "controllers/fanuc0i/panels/FanucMillModal.h"
#include "machining/document/FanucLatheMachining.h"
#include "machining/run/FanucLatheMdi.h"
#include "machining/document/FanucMMachining.h"
#include "controllers/hnc21t/translator/Hnc21tMachining.h"
#include "controllers/sinumerik802d/translator/Sinumerik802DMachining.h"
#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "controllers/sinumerik802s/pages/SIEMENS802SDGPage.h"
#include "controllers/sinumerik802s/pages/SIEMENS802SPRGPage.h"
#include "lab/devices/gui/D700PanelDlg.h"
#include "lab/devices/gui/Teco7200CXKeypadDlg.h"
#include "lab/devices/gui/Teco7200MAKeypadDlg.h"
#include "lab/devices/gui/TsdaKeypadDlg.h"
#include "lab/model/LabControllerWindow.h"
#include "lab/view/gui/EDeviceView.h"
#include "lab/view/gui/LabViewTeardown.h"
#include "machining/document/MachiningDocument.h"
#include "state/ClassroomLink.h"
#include "state/FanucPanelSwitches.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningLink.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"
#include "ui/AutoHideWnd.h"
#include "ui/CNCBaseDialog.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <vector>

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
        // While the 802D is the controller shown the 802S stays hidden; the frame goes beside the 802D.
        CSIEMENS802DKeyboardDlg* pad = C802DControllerWindows::KeyPad();
        if (pad && pad->isVisible()) return pad->geometry().right() + 1;
        CSIEMENS802SCRTDlg* panel = CSIEMENS802SCRTDlg::Instance();
        if (!panel) return 0;
        panel->ApplyDisplaySetting(placement);
        panel->raise();
        return panel->width();
    }
    void ShowProgramName(const std::string& name) override {
        if (CSIEMENS802SCRTDlg* panel = CSIEMENS802SCRTDlg::Instance()) panel->ShowProgramName(name);
        if (CSIEMENS802DCRTDlg* screen = C802DControllerWindows::Screen()) screen->SetProgramName(name);
    }
    void ResetProgramCursor() override {
        if (CSIEMENS802SCRTDlg* panel = CSIEMENS802SCRTDlg::Instance()) panel->ResetProgramCursor();
    }
};

// The machining frame beside the 802D key pad, inside the document area's room.
void PlaceMachiningFrameBeside802D() {
    CMainFrame* frame = GetMainFrame();
    CSIEMENS802DKeyboardDlg* pad = C802DControllerWindows::KeyPad();
    CChildFrame* machining = frame ? frame->MachiningFrame() : nullptr;
    if (!machining || !pad || !pad->isVisible()) return;
    const QRect room = frame->DocumentRoom();
    const int left = pad->geometry().right() + 1;
    if (machining->isMaximized()) machining->showNormal();
    machining->setGeometry(left, 0, std::max(0, room.width() - 3 - left), room.height());
    machining->show();
}

void PlaceBesideFanucCrt(QWidget* unit);

// The FANUC units with their operator panels and the HNC-21T window in the document area, as
// they go with the machining workspace: left shown, they stood over the model view and its bar.
std::vector<QPointer<QWidget>>& UnitsHiddenWithWorkspace() {
    static std::vector<QPointer<QWidget>> units;
    return units;
}

bool IsUnitWindow(const QWidget* w) {
    return dynamic_cast<const CCNCBaseDialog*>(w) || dynamic_cast<const CHNC21Sys*>(w);
}

void FollowWithUnitWindows(bool shown) {
    // The frame also goes and comes at once while it is placed beside a unit: only a frame still
    // hidden when the events are done means another workspace.
    static unsigned change = 0;
    ++change;
    std::vector<QPointer<QWidget>>& hidden = UnitsHiddenWithWorkspace();
    if (!shown) {
        QTimer::singleShot(0, [asked = change] {
            CLumoApp* app = GetLumoApp();
            CMainFrame* frame = GetMainFrame();
            QWidget* client = frame ? frame->MdiClient() : nullptr;
            if (asked != change || !client || (app && app->MachiningFrame() && app->MachiningFrame()->isVisible())) return;
            for (QObject* child : client->children()) {
                auto* w = qobject_cast<QWidget*>(child);
                if (!w || !w->isVisibleTo(client) || !IsUnitWindow(w)) continue;
                w->hide();
                UnitsHiddenWithWorkspace().emplace_back(w);
            }
        });
        return;
    }
    if (hidden.empty()) return;
    const std::vector<QPointer<QWidget>> units = std::move(hidden);
    hidden.clear();
    QWidget* unit = nullptr;
    for (const QPointer<QWidget>& w : units) {
        if (!w) continue;
        w->show();
        if (dynamic_cast<CFanuc0iMCRT*>(w.data()) || dynamic_cast<CFanuc0iCRT*>(w.data()) || dynamic_cast<CHNC21Sys*>(w.data()))
            unit = w;
    }
    // Beside the machining frame once the frame has taken its place (it comes back maximised).
    QTimer::singleShot(0, [unit = QPointer<QWidget>(unit), units] {
        if (unit && unit->isVisible()) PlaceBesideFanucCrt(unit);
        for (const QPointer<QWidget>& w : units)
            if (w && w != unit && w->isVisible()) w->raise();
    });
}

// The panel belongs to the machining workspace: it goes while another workspace has the screen
// and comes back with the machining frame.
void FollowTheMachiningWorkspace() {
    CChildFrame::SetWorkspaceListener([](bool shown) {
        FollowWithUnitWindows(shown);
        static bool hiddenWithWorkspace = false;
        static bool hidden802D = false;
        CSIEMENS802DCRTDlg* screen802D = C802DControllerWindows::Screen();
        if (!shown && screen802D && screen802D->isVisible()) {
            C802DControllerWindows::Hide();
            hidden802D = true;
        } else if (shown && hidden802D) {
            hidden802D = false;
            QTimer::singleShot(0, [] {
                CMainFrame* frame = GetMainFrame();
                if (!frame || !C802DControllerWindows::IsOpen()) return;
                C802DControllerWindows::Open(frame->MdiClient());
                PlaceMachiningFrameBeside802D();
            });
        }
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

// The machining frame beside a FANUC unit at the document area's corner, not under it.
namespace {
bool PlaceFrameBesideUnit(QWidget* unit) {
    CLumoApp* app = GetLumoApp();
    CMainFrame* main = GetMainFrame();
    CChildFrame* frame = app ? app->MachiningFrame() : nullptr;
    if (!main || !unit || !frame || !main->MdiClient() || unit->parentWidget() != main->MdiClient()) return false;
    const QRect room = main->DocumentRoom();
    unit->move(0, 0);
    if (frame->isMaximized()) frame->showNormal();
    frame->setGeometry(unit->width(), 0, std::max(1, room.width() - 3 - unit->width()), room.height());
    frame->show();
    unit->raise();
    return true;
}
}  // namespace

void PlaceBesideFanucCrt(QWidget* unit) {
    if (!PlaceFrameBesideUnit(unit)) return;
    // A controller chosen while another workspace (a lab) had the screen: the machining frame
    // comes up maximised once the workspace has switched, over the unit's tool column.
    QTimer::singleShot(0, unit, [unit] {
        CLumoApp* app = GetLumoApp();
        CChildFrame* frame = app ? app->MachiningFrame() : nullptr;
        if (frame && frame->isMaximized() && unit->isVisible()) PlaceFrameBesideUnit(unit);
    });
}

// The standard operator panel of the FANUC lathe chosen from the controller list: docked under
// its unit, made once.
QPointer<CFanuc0iCtrlStd> g_latheStdPanel;

void ShowFanucLatheStdPanel(QWidget* unit) {
    CMainFrame* main = GetMainFrame();
    if (!main || !unit || !main->MdiClient()) return;
    if (!g_latheStdPanel) g_latheStdPanel = new CFanuc0iCtrlStd(main->MdiClient());
    else g_latheStdPanel->ShowMachineState();
    g_latheStdPanel->move(unit->x(), unit->y() + unit->height());
    g_latheStdPanel->show();
    g_latheStdPanel->raise();
    // The machining frame keeps clear of the panel where it is wider than its unit.
    CLumoApp* app = GetLumoApp();
    CChildFrame* frame = app ? app->MachiningFrame() : nullptr;
    const int right = std::max(unit->width(), g_latheStdPanel->width());
    if (frame && frame->x() < right) {
        const QRect room = main->DocumentRoom();
        frame->setGeometry(right, 0, std::max(1, room.width() - 3 - right), room.height());
    }
}

void HideFanucLatheStdPanel() {
    if (g_latheStdPanel) g_latheStdPanel->hide();
}

CFanuc0iCtrlStd::Pictures OipanelImages() {
    OipanelPictures loaded = LoadOipanelPictures();
    CFanuc0iCtrlStd::Pictures out;
    auto take = [](const AuxPicture& from, QImage& to) {
        if (from) to = *from;
    };
    for (size_t i = 0; i < out.feed.size(); ++i) take(loaded.feed[i], out.feed[i]);
    for (size_t i = 0; i < out.spindle.size(); ++i) take(loaded.spindle[i], out.spindle[i]);
    for (size_t i = 0; i < 2; ++i) {
        take(loaded.button[i], out.button[i]);
        take(loaded.key[i], out.key[i]);
    }
    take(loaded.legend, out.legend);
    return out;
}

CFanuc0iCtrlBQ2::Pictures RotaryPanelImages() {
    RotaryPanelPictures loaded = LoadRotaryPanelPictures();
    CFanuc0iCtrlBQ2::Pictures out;
    for (size_t i = 0; i < out.mode.size(); ++i)
        if (loaded.mode[i]) out.mode[i] = *loaded.mode[i];
    for (size_t i = 0; i < out.feed.size(); ++i)
        if (loaded.feed[i]) out.feed[i] = *loaded.feed[i];
    for (size_t i = 0; i < out.spindle.size(); ++i)
        if (loaded.spindle[i]) out.spindle[i] = *loaded.spindle[i];
    if (loaded.wheel) out.wheel = *loaded.wheel;
    return out;
}

// A board's panel with its top-left corner at a screen point, in front.
void ShowBoardPanelAt(QWidget* panel, int x, int y) {
    QWidget* parent = panel->parentWidget();
    panel->move(parent ? parent->mapFromGlobal(QPoint(x, y)) : QPoint(x, y));
    panel->show();
    panel->raise();
}

// The Marvo lathe board's window: the rotary-switch panel in the main window's document area.
class CRotaryPanelWindow : public IFanucBoardWindow {
public:
    explicit CRotaryPanelWindow(CEDeviceFanucTerminalBoard& board) {
        CMainFrame* main = GetMainFrame();
        m_panel = new CFanuc0iCtrlBQ2(main ? main->MdiClient() : nullptr);
        m_panel->SetOwnerDevice(&board);
    }
    ~CRotaryPanelWindow() override { delete m_panel.data(); }
    void ShowAt(int x, int y) override {
        if (m_panel) ShowBoardPanelAt(m_panel, x, y);
    }
    int IsEmergencyStopSet() const override { return g_pStateParams ? g_pStateParams->m_emergencyStop.load() : 0; }
    int GetModePosition() const override {
        const int mode = g_OperatingMode.load();
        if (mode == 25) return kEdit;
        if (mode == 16 || mode == 17 || mode == 1) return kMem;
        if ((mode >= 13 && mode <= 15) || mode == 7) return kMdi;
        if (mode >= 18 && mode <= 22) return kHnd;
        if (mode == 0) return kJog;
        return kRef;
    }
    int GetAxisPosition() const override { return g_FanucPanelSwitches.lastJogAxis.load() == 2 ? 2 : 0; }
    void SetEmergencyStop(int pressed) override {
        if (g_pStateParams) g_pStateParams->m_emergencyStop = pressed ? 1 : 0;
    }
    void ClearEmergencyStopFlag() override {
        if (g_pStateParams) g_pStateParams->m_emergencyStop = 0;
    }
    void SetSelectedAxis(int axis) override { g_FanucPanelSwitches.lastJogAxis = axis == 2 ? 2 : 0; }
    void SelectMode(int mode) override {
        if (m_panel) m_panel->SelectBoardMode(mode);
    }
    int UsesFolderBitmaps() const override { return 0; }
    void ShowLampPicture(int, const std::string&, const std::string&) override {}
    void ShowAxisKeys(int) override {}

private:
    QPointer<CFanuc0iCtrlBQ2> m_panel;
};

// The QRF board's window: the QRF panel in the main window's document area, two-axis on the lathe
// board; its keys press the board's keys.
class CQrfBoardWindow : public IFanucPanelWindow {
public:
    explicit CQrfBoardWindow(CEDeviceFanucOperatorPanel& board) {
        CMainFrame* main = GetMainFrame();
        // The panel's own start-up releases the emergency stop; in the lab the board decides it.
        const int stopped = g_pStateParams ? g_pStateParams->m_emergencyStop.load() : 1;
        m_panel = new CFanuc0iMTCtrlQRFNC(main ? main->MdiClient() : nullptr);
        if (g_pStateParams) g_pStateParams->m_emergencyStop = stopped;
        m_panel->SetThreeAxisLayout(board.GetKind() == CEDeviceFanucOperatorPanel::kQrfMilling ? 1 : 0);
        m_panel->Build();
        m_panel->SetOwnerDevice(&board);
    }
    ~CQrfBoardWindow() override { delete m_panel.data(); }
    void ShowAt(int x, int y) override {
        if (!m_panel) return;
        m_panel->ShowPowerState(g_pStateParams && g_pStateParams->IsPowerOn());
        ShowBoardPanelAt(m_panel, x, y);
    }
    int IsEmergencyStopSet() const override { return g_pStateParams ? g_pStateParams->m_emergencyStop.load() : 0; }

private:
    QPointer<CFanuc0iMTCtrlQRFNC> m_panel;
};

// The Tarvik board's window: the lathe operator panel in the main window's document area, its
// power and emergency-stop keys pressing the board's keys.
class CVt3BoardWindow : public IFanucPanelWindow {
public:
    explicit CVt3BoardWindow(CEDeviceFanucOperatorPanel& board) {
        CMainFrame* main = GetMainFrame();
        m_panel = new CFanuc0iTCCtrlVT3(main ? main->MdiClient() : nullptr);
        m_panel->Build();
        m_panel->SetOwnerDevice(&board);
    }
    ~CVt3BoardWindow() override { delete m_panel.data(); }
    void ShowAt(int x, int y) override {
        if (!m_panel) return;
        ShowBoardPanelAt(m_panel, x, y);
        // Under the lathe unit when it is open.
        if (CFanucBasePanel::DockCrt()) m_panel->DockToCRT();
    }
    int IsEmergencyStopSet() const override { return g_pStateParams ? g_pStateParams->m_emergencyStop.load() : 0; }
    int QuerySignal(int code) const override { return m_panel ? m_panel->QuerySignal(code) : 0; }

private:
    QPointer<CFanuc0iTCCtrlVT3> m_panel;
};

}  // namespace

// The controller windows the lab and the main window's controller list open, made in the main
// window's document area.
void InstallControllerWindows() {
    SetClassroomSendHook(&SendTextToServer);
    SetUnsavedEditsOffer([](bool canKeep) {
        CHNC21Sys* hnc = CHNC21Sys::Instance();
        return !hnc || hnc->OfferUnsavedEdits(canKeep);
    });
    RegisterSinumerikPages();
    RegisterHnc21tMachining();
    Register802DMachining();
    RegisterFanucMMachining();
    RegisterFanucMillModal();
    RegisterFanucLatheMachining();
    RegisterFanucLatheRun();
    CFanucBasePanel::SetStatusPaneSink([](const std::string& text) { SetMainFramePaneString(text, 1); });
    CFanuc0iCtrlStd::SetPictureSource(&OipanelImages);
    CFanuc0iCtrlBQ2::SetPictureSource(&RotaryPanelImages);
    CEDeviceFanucTerminalBoard::SetWindowMaker([](CEDeviceFanucTerminalBoard& board) -> std::unique_ptr<IFanucBoardWindow> {
        if (board.GetKind() == CEDeviceFanucTerminalBoard::kMarvo) return std::make_unique<CRotaryPanelWindow>(board);
        // The Solvane boards' lab-wired panel; the board shows its axis keys itself.
        if (board.GetKind() == CEDeviceFanucTerminalBoard::kStd) return nullptr;
        CMainFrame* main = GetMainFrame();
        return MakeFanucBoardPanelWindow(board, main ? main->MdiClient() : nullptr, 0, -1);
    });
    CEDeviceFanucOperatorPanel::SetWindowMaker([](CEDeviceFanucOperatorPanel& board) -> std::unique_ptr<IFanucPanelWindow> {
        const auto kind = board.GetKind();
        if (kind == CEDeviceFanucOperatorPanel::kRovak) {
            CMainFrame* main = GetMainFrame();
            return MakeFanucBoardPanelWindow(board, main ? main->MdiClient() : nullptr, 1, 1);
        }
        if (kind == CEDeviceFanucOperatorPanel::kVt3) return std::make_unique<CVt3BoardWindow>(board);
        if (kind != CEDeviceFanucOperatorPanel::kQrfTurning && kind != CEDeviceFanucOperatorPanel::kQrfMilling) return nullptr;
        return std::make_unique<CQrfBoardWindow>(board);
    });
    CHNC21Sys::SetStatusPaneSink([](const std::string& text) { SetMainFramePaneString(text, 1); });
    // The FANUC panels' door keys and spindle stop reach the machining view.
    CFanucBasePanel::SetViewHooks({[](bool open) {
                                       CLumoApp* app = GetLumoApp();
                                       if (CLumoMillingView* view = app ? app->MachiningView() : nullptr)
                                           open ? view->OpenDoor() : view->CloseDoor();
                                   },
                                   [] {
                                       CLumoApp* app = GetLumoApp();
                                       CLumoMillingView* view = app ? app->MachiningView() : nullptr;
                                       CLumoMillingDoc* doc = view ? view->GetDocument() : nullptr;
                                       if (doc && doc->m_onResetCoolantSpray) doc->m_onResetCoolantSpray();
                                   }});
    Install802DPages();
    static CSiemensPanelPlacement placement;
    SetSiemensCrtWindow(&placement);
    FollowTheMachiningWorkspace();
    // The frame beside the docked panel follows the document area's room.
    CMainFrame::SetDocumentRoomListener([] {
        CLumoApp* app = GetLumoApp();
        CSIEMENS802SCRTDlg* panel = CSIEMENS802SCRTDlg::Instance();
        if (app && panel && panel->isVisible() && app->MachiningFrame() && app->MachiningFrame()->isVisible())
            app->ArrangeSiemensCrt();
        else if (C802DControllerWindows::IsOpen())
            PlaceMachiningFrameBeside802D();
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
    CFanuc0iCRT::SetStatusTextSink([](const std::string& text) { SetMainFramePaneString(text, 0); });
    CFanuc0iCRT::RegisterLabFactory([]() -> QWidget* {
        CMainFrame* frame = GetMainFrame();
        return frame ? frame->MdiClient() : nullptr;
    });
    // Each write of the 802D editor leaves the NC file saved.
    C802DPrgEditorDlg::SetNcFileSavedSink([] {
        if (MachiningFileState* files = GetMachiningFileState()) files->ncToSave = 0;
    });
    // A controller editor's edit that could not be written waits in the save selection.
    SetProgramWriteSink([](const std::string& path, bool written, std::function<std::string()> text) {
        if (MachiningFileState* files = GetMachiningFileState()) NoteEditorProgramWrite(*files, path, written, text);
    });
    // Until its file takes it, that program's text is what the editors load for the file.
    SetUnwrittenTextSource([](const std::string& path, std::string& text) {
        const MachiningFileState* files = GetMachiningFileState();
        return files && KeptUnwrittenText(*files, path, text);
    });
    // A SINUMERIK program deleted in its directory (the 802S's selected one, the 802D's main one):
    // its emptied buffer is no NC file to save, nor its title.
    const auto forgetDeletedProgram = [](const std::string& file) {
        MachiningFileState* files = GetMachiningFileState();
        if (!files) return;
        ForgetDeletedNcFile(*files, file);
        CLumoApp* app = GetLumoApp();
        if (CChildFrame* frame = app ? app->MachiningFrame() : nullptr) frame->ShowProgramCaption({});
    };
    CSIEMENS802SPRGPage::SetSelectedProgramDeletedSink(forgetDeletedProgram);
    C802DPrgManager::SetNcFileClearSink(forgetDeletedProgram);
    // The 802D's choice loads its selected program without compiling it: that program is the NC
    // file, so that a save writes it and not the file loaded before.
    C802DControllerWindows::SetProgramTakenSink([](const std::string& file) {
        MachiningFileState* files = GetMachiningFileState();
        if (!files) return;
        if (!file.empty()) files->ncPath = file;
        files->ncLoaded = file.empty() ? 0 : 1;
    });
    CSIEMENS802DKeyboardDlg::SetNcFileQuery([] {
        const MachiningFileState* files = GetMachiningFileState();
        return files && files->ncLoaded != 0;
    });
    // The lab's teardown closes the 802D set, key pad before screen.
    SetLabViewTeardownCloser([] { C802DControllerWindows::Close(); });
    CFanuc0iMCRT::SetStatusTextSink([](const std::string& text) { SetMainFramePaneString(text, 0); });
    CFanuc0iMCRT::RegisterLabFactory([]() -> QWidget* {
        CMainFrame* frame = GetMainFrame();
        return frame ? frame->MdiClient() : nullptr;
    });
    CHNC21Sys::RegisterLabFactory([]() -> QWidget* {
        CMainFrame* frame = GetMainFrame();
        return frame ? frame->MdiClient() : nullptr;
    });
    // One controller at a time in the document area.
    CMainFrame::SetControllerOpener([](CMainFrame& frame, const std::string& name) {
        // Whichever controller comes up, the machining view shows the frame of its kind.
        struct TakeFrame {
            ~TakeFrame() {
                CMachiningDocument* doc = CMachiningDocument::Current();
                if (!doc || g_RunFlag.load() || doc->m_runThreadActive.load()) return;
                doc->TakeFrameOfCurrentKind();
                doc->TakeSpindleToolNumber();
                // The controller that came up shows where the tool stands, not 0 until it moves.
                doc->ShowToolOnController();
                doc->RequestViewFrame();
            }
        } takeFrame;
        // The modes the last run left belong to its controller: a FANUC lathe run ends in feed
        // per revolution (G99) and in the ZX plane, which a SINUMERIK program or MDA line would
        // otherwise start in.
        struct NewControllerModes {
            int kind = GetCurrentMachineKind();
            ~NewControllerModes() {
                if (GetCurrentMachineKind() != kind && g_pStateParams) g_pStateParams->StartInPowerOnModes();
            }
        } newControllerModes;
        // The NC file, and so the machining frame's title, is the program of the controller that
        // came up: a save or a project then names that program, not the one shown before.
        struct TakeNcFile {
            ~TakeNcFile() {
                MachiningFileState* files = GetMachiningFileState();
                CLumoApp* app = GetLumoApp();
                if (!files) return;
                // The HNC-21T runs a program of its own list; the work file stays the others'.
                std::string program = g_WorkFilePath;
                if (GetCurrentMachineKind() == MACHINE_HNC21T)
                    program = g_pStateParamsHNC21T ? g_pStateParamsHNC21T->RunProgramFile() : std::string();
                if (!program.empty()) files->ncPath = program;
                files->ncLoaded = program.empty() ? 0 : 1;
                if (CChildFrame* frame = app ? app->MachiningFrame() : nullptr) frame->ShowProgramCaption(program);
            }
        } takeNcFile;
        // The lathe's panel goes with its unit; the FANUC lathe's branch shows it again.
        HideFanucLatheStdPanel();
        // What the run told on the controller before is not the new one's.
        if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->ClearRunReport();
        // The mill comes back in the mode it was left in, whichever controller came between: the
        // others set the shared mode to their own.
        const bool millChosen = name.rfind("FANUC 0i Mate-MC", 0) == 0;
        const bool millShown = newControllerModes.kind == MACHINE_FANUC_MC;
        if (g_pStateParams && millShown && !millChosen) g_pStateParams->NoteFanucMillLeft();
        if (millChosen) {
            if (g_pStateParams && !millShown) g_pStateParams->TakeBackFanucMillMode();
            // The milling unit, switched on: without a lab there is no power circuit.
            SetCurrentMachineKind(MACHINE_FANUC_MC);
            if (CHNC21Sys* hnc = CHNC21Sys::Instance()) hnc->Hide();
            if (CFanuc0iCRT* lathe = CFanuc0iCRT::Instance()) lathe->hide();
            if (CSIEMENS802SCRTDlg* siemens = CSIEMENS802SCRTDlg::Instance()) siemens->Hide();
            C802DControllerWindows::Hide();
            if (CLabControllerWindow* unit = CLabControllerWindow::GetOrCreate(CLabControllerWindow::kFanuc0iM)) {
                unit->Open();
                // Nor an emergency-stop button: the unit comes up ready, on POS.
                if (g_pStateParams) g_pStateParams->m_emergencyStop = 0;
                unit->SetPower(1);
                PlaceBesideFanucCrt(CFanuc0iMCRT::Instance());
                // Its operator panel below it.
                CFanuc0iMTCtrlQRFNC::OpenForMillUnit(frame.MdiClient());
            }
            return;
        }
        if (name.rfind("FANUC 0i Mate-TC", 0) == 0) {
            if (CSIEMENS802SCRTDlg* siemens = CSIEMENS802SCRTDlg::Instance()) siemens->Hide();
            C802DControllerWindows::Hide();
            // The lathe unit, switched on: without a lab there is no power circuit.
            SetCurrentMachineKind(MACHINE_FANUC_TC);
            if (CHNC21Sys* hnc = CHNC21Sys::Instance()) hnc->Hide();
            if (CFanuc0iMCRT* mill = CFanuc0iMCRT::Instance()) mill->hide();
            if (CLabControllerWindow* unit = CLabControllerWindow::GetOrCreate(CLabControllerWindow::kFanuc0iT)) {
                unit->Open();
                unit->SetPower(1);
                PlaceBesideFanucCrt(CFanuc0iCRT::Instance());
                ShowFanucLatheStdPanel(CFanuc0iCRT::Instance());
            }
            return;
        }
        // Another controller's program directory comes over the program slots of the FANUC unit
        // shown last: that unit's wait aside until it comes back (the lathe, whose folder has no
        // directory of its own, took the SINUMERIK's DEMO1.MPF for its program).
        const bool otherChosen = name.rfind("SINUMERIK 802", 0) == 0 || name.rfind("HNC-21T", 0) == 0;
        if (g_pStateParams && otherChosen) g_pStateParams->TakeFanucTurn(CStateParams::FanucUnit::Other);
        if (name.rfind("SINUMERIK 802D", 0) == 0) {
            if (CHNC21Sys* hnc = CHNC21Sys::Instance()) hnc->Hide();
            if (CSIEMENS802SCRTDlg* siemens = CSIEMENS802SCRTDlg::Instance()) siemens->Hide();
            if (CFanuc0iCRT* fanuc = CFanuc0iCRT::Instance()) fanuc->Hide();
            if (CFanuc0iMCRT* mill = CFanuc0iMCRT::Instance()) mill->hide();
            C802DControllerWindows::Open(frame.MdiClient());
            // Without a lab there is no power circuit: the 802D comes up switched on, so that
            // RESET and the hand wheel act.
            if (g_pStateParams) g_pStateParams->SetPowerOn(1);
            PlaceMachiningFrameBeside802D();
            return;
        }
        if (name.rfind("HNC-21T", 0) == 0) {
            if (CSIEMENS802SCRTDlg* siemens = CSIEMENS802SCRTDlg::Instance()) siemens->Hide();
            C802DControllerWindows::Hide();
            if (CFanuc0iCRT* fanuc = CFanuc0iCRT::Instance()) fanuc->Hide();
            if (CFanuc0iMCRT* mill = CFanuc0iMCRT::Instance()) mill->hide();
            // The lathe controller, switched on: without a lab there is no power circuit.
            SetCurrentMachineKind(MACHINE_HNC21T);
            if (CLabControllerWindow* unit = CLabControllerWindow::GetOrCreate(CLabControllerWindow::kHnc21T)) {
                if (g_pStateParams) g_pStateParams->SetPowerOn(1);
                unit->Open();
                unit->SetPower(1);
                PlaceBesideFanucCrt(CHNC21Sys::Instance());
            }
            return;
        }
        if (name.rfind("SINUMERIK 802S", 0) != 0 && name.rfind("SINUMERIK 802C", 0) != 0) return;
        if (CHNC21Sys* hnc = CHNC21Sys::Instance()) hnc->Hide();
        C802DControllerWindows::Hide();
        if (CFanuc0iCRT* fanuc = CFanuc0iCRT::Instance()) fanuc->Hide();
        if (CFanuc0iMCRT* mill = CFanuc0iMCRT::Instance()) mill->hide();
        // The panel's kind on every choice, not only when its window is made: a run after
        // another controller compiles with this translator and reports to this screen.
        SetCurrentMachineKind(CSIEMENS802SCRTDlg::kMachineKind);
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
