#pragma once
// The window of the simulated HNC-21T lathe controller: the whole front (screen with its panels,
// the soft keys, the MDI key pad, the emergency stop) on its background picture. There is one at
// a time, reached through Instance(). The lab's system device makes it hidden and shows it from
// "调试"; the main window's controller list opens it powered beside the machining view. "x" hides
// it; Enter and Esc never close it. While it has focus it takes every key of the PC keyboard.
//
// The screen's menus live in six menu managers behind one dispatch by the active-manager
// selector (0, 1, 2, 4, 7, 8; 3, 5 and 6 name none): the main, the AUTO and the program edit
// menu are their own classes, the others slots. The screen services of the panels and menus are members here: the
// panels never call each other.
#include "controllers/hnc21t/core/HncBackupList.h"
#include "controllers/hnc21t/core/HncIoTable.h"
#include "controllers/hnc21t/core/HncOperatorPanel.h"
#include "controllers/hnc21t/menus/HncMenuScreen.h"
#include "controllers/hnc21t/pages/HncMonitorValues.h"
#include "controllers/hnc21t/panels/HncScreenLogic.h"
#include "controllers/hnc21t/panels/gui/HncPanels.h"
#include "lab/model/LabControllerWindow.h"
#include "lab/model/LabHncAxisCommand.h"
#include "platform/gui/MessageWindow.h"
#include "state/MachiningControllers.h"
#include "state/ToolPathPointStore.h"

#include <QDialog>
#include <QFont>
#include <QPixmap>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CBitmapButton;
class CLumoHandWheel_HNC21T;
class CHNC21MngAuto;
class CHNC21MngMDI;
class CHNC21PageToolTable;
class CHNC21MngMain;
class CHNC21MngParam;
class CHNC21MngPLC;
class CHNC21MngPrgEdit;
class CHNC21PageEdit;
class CHNC21PageMnt;
class CHNC21PageParamLoad;
class CHNC21PageParamMachParam;
class CHNC21PageParamView;
class CHNC21PagePLCStatus;
class CHNC21PrgFilePage;
class QLabel;
class QPushButton;
namespace hnc21t {
class CHNC21PageToolLib;
class CHNC21PageToolOffset;
class CHNC21PageToolCompensate;
class CHNC21PageCoord;
class CHNC21PageMDIRun;
}  // namespace hnc21t

// The slot of a menu whose manager is not built here (MDI, PLC, parameters) and
// the tests' recording manager: the operations every manager offers, doing nothing.
class CHNC21MenuManager {
public:
    virtual ~CHNC21MenuManager() = default;
    virtual void ShowMenu() {}
    virtual void ShowPages() {}
    virtual void OnChar(char) {}
    virtual void OnBackspace() {}
    virtual void OnPageUp() {}
    virtual void OnPageDown() {}
    virtual void OnLeft() {}
    virtual void OnRight() {}
    virtual void OnUp() {}
    virtual void OnDown() {}
    virtual void OnDelete() {}
    virtual void OnEsc() {}
    virtual void OnEnter() {}
    // n 0 = F1 .. 9 = F10.
    virtual void OnSoftKey(int n) { (void)n; }
    void OnF1() { OnSoftKey(0); }
    void OnF2() { OnSoftKey(1); }
    void OnF3() { OnSoftKey(2); }
    void OnF4() { OnSoftKey(3); }
    void OnF5() { OnSoftKey(4); }
    void OnF6() { OnSoftKey(5); }
    void OnF7() { OnSoftKey(6); }
    void OnF8() { OnSoftKey(7); }
    void OnF9() { OnSoftKey(8); }
    void OnF10() { OnSoftKey(9); }
    void SetState(int state) { m_state = state; }
    int State() const { return m_state; }
    int m_state = 0;
};

class CHNC21Sys : public kt::MessageWindow<QDialog>, public CLabControllerWindow, public ILabHncAxisCommand {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 20801;
    static constexpr unsigned kMsgIoChanged = 3024;
    static constexpr unsigned kMsgJogRepeat = 1037;
    using Vec3 = hnc21t::Vec3;

    explicit CHNC21Sys(QWidget* parent = nullptr);
    ~CHNC21Sys() override;

    static CHNC21Sys* Instance();
    // The one window, made hidden when missing, in the document area SetDocumentArea gave.
    static CHNC21Sys* GetOrCreate();
    static void SetDocumentArea(QWidget* area);
    // The lab's window factory of the HNC-21T family: machine kind 8, the one window.
    static void RegisterLabFactory(std::function<QWidget*()> documentArea = {});
    // The main frame's status text, which the mode keys, the jog repeat and cycle start clear.
    static void SetStatusPaneSink(std::function<void(const std::string&)> sink);

    // ---- the lab's controller window -----------------------------------------------------------
    void SetPower(int on) override { SetNcPower(on); }
    void Refresh() override { RefreshScreen(); }
    void Open() override;
    // Before the program ends: changes in the program editor that are not saved are offered for
    // saving (APPMSG/HNCEDITSAVE). False when the user cancels the end or the save fails. An end
    // that cannot be kept back (canKeep false) asks Yes or No only.
    bool OfferUnsavedEdits(bool canKeep = true);
    void ShowAt(int x, int y) override;
    void Hide() override;
    int SetOwnerDevice(CLibElem* device) override;
    CLibElem* GetSystemElement() const override { return m_device; }
    void SetPositions(const double machine[3], const double work[3]) override;
    int IsPowered() const override;
    // The PLC and the lab: the poll of the boards' inputs, a board pin's input and output bit, the
    // turret and the axis ends.
    void RefreshFromLab() override { PollLabInputs(); }
    bool SetHncInput(const std::string& connector, const std::string& pin, int bit) override;
    bool GetHncOutput(const std::string& connector, const std::string& pin, int& bit) override;
    int IsTurretStationReached(int station) override { return NotifyTurretPosition(station); }
    void OnTurretTimeout() override { HncTurretTimerElapsed(); }
    void SetAxisLimitState(int axis, int code) override { m_io->SetAxisLimitState(axis, code); }
    void SetAxisReferenced(int axis, int referenced) override;
    // The HSV-16 drive on the unit's XS30 (X) or XS31 (Z) runs while the panel jogs that axis.
    int GetAxisCommand(int connectorId, int& value, int& direction) override;
    // The lab's unit answers 0 for an axis terminal.
    int QueryAxisConnector(int terminal) const { (void)terminal; return 0; }

    // ---- the PLC ------------------------------------------------------------------------------------
    hnc21t::HncIoTable& Io() { return *m_io; }
    void PollLabInputs();
    // The machining view refused a move at X's or Z's travel end (side +1, -1), or the axis is back
    // inside it (0): the over-travel alarm stands while it is beyond.
    void OnTravelAlarm(int axis, int side);
    // The summary strip's run state ("运行正常", "急停" while the emergency stop is pressed, "出错"
    // while an alarm stands) and the alarms by number and text on the information strip.
    void ShowAlarmState();
    // An output signal on or off through the I/O table; the lab is evaluated again when its pin
    // changed.
    void SwitchOutput(int signal, bool on);

    // ---- placement and screen -----------------------------------------------------------------
    void LayoutPanels();
    // 20902 while the common state is powered, else 20901.
    void SelectBackground();
    int BackgroundId() const { return m_background; }
    void RefreshScreen();
    // The executing line: the summary strip's current block and the monitor page's block list.
    void ShowExecutingBlock(int line);
    int ExecutingLine() const { return m_executingLine; }
    void SetNcPower(int on);

    // ---- positions and display selectors -------------------------------------------------------
    // What the run reports: the end of the move from the work zero (distance to go counts to it),
    void SetWorkPosition(const Vec3& v);
    // the tool in the document's frame (the actual position; the HNC-21T state's current
    // position follows, which the relative zero is taken from),
    void SetMachinePosition(const Vec3& v);
    // and the tool from the work zero (the command position): previous := current, current := v.
    void PushPosition(const Vec3& v);
    const Vec3& PreviousPosition() const { return m_previous; }
    const Vec3& CurrentPosition() const { return m_current; }
    const Vec3& WorkPosition() const { return m_work; }
    const Vec3& MachinePosition() const { return m_machine; }
    // 0 or 1 only, and only when it differs.
    void SetXReferenced(int value);
    void SetZReferenced(int value);
    int XReferenced() const { return m_xReferenced; }
    int ZReferenced() const { return m_zReferenced; }
    void SetParamSection(int index) { m_paramSection = index; }
    // The state panel's title and values and the monitor page follow.
    void SetCoordSystem(int n);
    void SetDisplayValue(int n);
    int PositionKind() const { return m_positionKind; }
    int CoordinateSystem() const { return m_coordinateSystem; }

    // ---- screen services ------------------------------------------------------------------------
    void SetInputPrompt(const std::string& text);
    void SetInputText(const std::string& text, int editable);
    void ShowMessage(const std::string& text);
    std::string GetInputText() const;
    double GetInputValue() const;
    void SetSoftKeyTexts(const std::array<std::string, 10>& texts);
    void ShowSubmenu(int key, const std::array<std::string, 20>& texts);
    // The typed text against the access code of "config.ini" (OPERATION/ACCESSCODE); the HNC-21T
    // state's access flag takes the result.
    int CheckAccessCode();
    // The parameter backups the load page lists; one made at the screen lives as long as the window.
    void LoadBackupList() { m_backups.Load(CHncBackupList::DefaultPath()); }
    int AddBackupFromInput() { return m_backups.AddFromInput(GetInputText(), HncTodayText()); }
    bool SaveBackupList() const { return m_backups.Save(CHncBackupList::DefaultPath()); }
    int AddBackup(const std::string& path, const std::string& name, const std::string& date, int size) {
        return m_backups.Add(path, name, date, size);
    }
    const std::vector<tag_hncbackfile>& Backups() const { return m_backups.Entries(); }
    // The MDI menu's MDI run page is open.
    int IsMdiInputActive() const;
    // Cycle start on the MDI run page: the page's block checked and translated from where the
    // tool stands and played; the same block stopped at its next line goes on from there. 1 when
    // the run started.
    int RunMdiBlock();
    // The block played to its end: its words leave the page (see CHNC21PageMDIRun::SpendWords).
    void SpendMdiWords();
    void GetWorkOriginDisplay(Vec3& out) const;
    void GetRelativeOriginDisplay(Vec3& out) const;
    void SetWorkOriginAxis(double value, int axis);
    void SetRelativeOriginAxis(double value, int axis);
    void SetRelativeValue(double value, int axis);
    void ResetRelativeOriginAxis(int axis);
    void ResetRelativeOrigin();
    void NotifyBlockState() {}
    // The frames the conversions use, as they stand now.
    hnc21t::ScreenFrames Frames() const;

    // ---- keys -----------------------------------------------------------------------------------
    void SendCharToMenu(char c);
    // The active manager's labels.
    void UpdateMenu();
    // An MDI key or soft key by its id (20316-20365).
    void OnMdiKey(int id);
    // A PC key-down while the window has focus (always consumed).
    void OnPcKey(const hnc21t::PcKey& key);
    int ActiveManager() const { return m_activeManager; }
    void SetActiveManager(int selector) { m_activeManager = selector; }
    // The slot of a selector other than the main and the AUTO menu.
    CHNC21MenuManager* Manager(int selector) const;
    // Tests and the menus not built here put their manager in.
    void SetManager(int selector, std::unique_ptr<CHNC21MenuManager> manager);
    CHNC21MngMain& MainMenu() const { return *m_mngMain; }
    CHNC21MngAuto& AutoMenu() const { return *m_mngAuto; }
    CHNC21MngPrgEdit& EditMenu() const { return *m_mngEdit; }
    CHNC21MngPLC& PlcMenu() const { return *m_mngPlc; }
    CHNC21MngParam& ParamMenu() const { return *m_mngParam; }
    // The window's side of the menus.
    hnc21t::IHncMenuScreen& MenuScreen() const;
    int UpperFlag() const { return m_upper; }

    // ---- the machine operator panel ------------------------------------------------------------
    hnc21t::HncOperatorPanel& Panel() { return *m_panel; }
    // A panel key by its id (20000-20044), as a click on it does; the jog keys as a press and a
    // release.
    void ClickPanelKey(int id);
    // The lab view's turret timer fired.
    void HncTurretTimerElapsed() { m_panel->TurretTimerElapsed(); }
    int NotifyTurretPosition(int position) const { return m_panel->NotifyTurretPosition(position); }

    // ---- what tests and the menus reach ---------------------------------------------------------
    CHNC21MenuPanel* MenuPanel() const { return m_menuPanel; }
    CHNC21Submenu* Submenu() const { return m_submenu; }
    CHNC21CurInfoPanel* InfoPanel() const { return m_infoPanel; }
    CHNC21StatePanel* StatePanel() const { return m_statePanel; }
    CHNC21SummPanel* SummaryPanel() const { return m_summaryPanel; }
    const std::vector<QWidget*>& Pages() const { return m_pages; }
    CHNC21PageMnt* MonitorPage() const { return m_monitor; }
    CHNC21PrgFilePage* ProgramFilePage() const { return m_filePage; }
    CHNC21PageEdit* EditPage() const { return m_editPage; }
    CHNC21PageParamMachParam* MachineParamPage() const { return m_machParamPage; }
    CHNC21PageParamLoad* ParamLoadPage() const { return m_paramLoadPage; }
    CHNC21PagePLCStatus* PlcStatusPage() const { return m_plcPage; }
    // The register table of the PLC menu's register views; outside the page list.
    CHNC21PageParamView* RegisterPage() const { return m_registerPage; }
    hnc21t::CHNC21PageCoord* CoordPage() const { return m_coordPage.get(); }
    hnc21t::CHNC21PageMDIRun* MdiRunPage() const { return m_mdiRun.get(); }
    CHNC21MngMDI* MdiMenu() const { return m_mngMdi.get(); }
    // What the monitor page shows now.
    hnc21t::MonitorInputs MonitorInputsNow() const;
    CBitmapButton* Key(int id) const;
    CLumoHandWheel_HNC21T* HandWheel() const { return m_handWheel; }
    QPushButton* CloseKey() const { return m_closeKey; }
    // Frame requests to the machining view (message 1029), counted.
    int FrameRequests() const { return m_frameRequests; }
    // The fonts the panels borrow.
    const hnc21t::HncFonts& Fonts() const { return m_fonts; }

protected:
    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Every key-down is the window's while it has focus (Tab too).
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A language chosen anew: the screen's texts in it (HNC21SysTexts.cpp).
    void changeEvent(QEvent* event) override;
    void accept() override {}
    void reject() override {}

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class PanelHost;
    class IoLab;
    // Both images reset, every output off, the lab told.
    void ResetIo();
    class RunHub;
    class MenuScreenImpl;
    class EditScreenImpl;
    class ParamScreenImpl;
    class ZeroPointsImpl;
    template <class F>
    void WithActiveManager(F&& f);
    hnc21t::PositionInputs PositionInputsNow() const;
    void BuildKeys();
    void BuildPanelKeys();
    // Every fixed text of the screen, the soft keys, the title and the pages' texts in the language
    // now chosen.
    void ApplyLanguage();
    // The drawn hand wheel; its picture on the front as it stands.
    void BuildHandWheel();
    void ShowHandWheelPicture();
    void ShowPanelLamp(int id, bool on);
    void BuildPanels();
    void ShowUpperLamp();
    // The information panel's feed, rapid and spindle percentages from the state.
    void ShowOverrides();
    void ShowStatePanel();
    void RequestFrame();
    // The coordinate and MDI run pages drawn again when shown.
    void RepaintMdiPages();

    hnc21t::HncFonts m_fonts;
    QFont m_verdana40, m_verdana28, m_verdana15, m_times14, m_times12, m_courier20, m_courier15, m_courier14;
    CHNC21MenuPanel* m_menuPanel = nullptr;
    CHNC21Submenu* m_submenu = nullptr;
    CHNC21CurInfoPanel* m_infoPanel = nullptr;
    CHNC21StatePanel* m_statePanel = nullptr;
    CHNC21SummPanel* m_summaryPanel = nullptr;
    // The eleven pages, monitor page first, program file page second, edit page third, MDI run
    // page last; the others are blank here.
    std::vector<QWidget*> m_pages;
    CHNC21PageMnt* m_monitor = nullptr;
    CHNC21PrgFilePage* m_filePage = nullptr;
    CHNC21PageEdit* m_editPage = nullptr;
    CHNC21PageParamMachParam* m_machParamPage = nullptr;
    CHNC21PageParamLoad* m_paramLoadPage = nullptr;
    CHNC21PagePLCStatus* m_plcPage = nullptr;
    CHNC21PageParamView* m_registerPage = nullptr;
    std::map<int, CBitmapButton*> m_keys;
    QLabel* m_emergencyStop = nullptr;
    QPushButton* m_closeKey = nullptr;
    CLumoHandWheel_HNC21T* m_handWheel = nullptr;
    std::array<std::unique_ptr<CHNC21MenuManager>, 9> m_managers;
    std::unique_ptr<MenuScreenImpl> m_menuScreen;
    std::unique_ptr<CHNC21MngMain> m_mngMain;
    std::unique_ptr<CHNC21MngAuto> m_mngAuto;
    std::unique_ptr<EditScreenImpl> m_editScreen;
    std::unique_ptr<CHNC21MngPrgEdit> m_mngEdit;
    // The tool tables of the MDI menu and their windows (only with an HNC-21T state).
    std::unique_ptr<hnc21t::CHNC21PageToolLib> m_toolLib;
    std::unique_ptr<hnc21t::CHNC21PageToolOffset> m_toolOffsets;
    std::unique_ptr<hnc21t::CHNC21PageToolCompensate> m_toolCompensation;
    std::unique_ptr<ZeroPointsImpl> m_zeroPoints;
    std::unique_ptr<hnc21t::CHNC21PageCoord> m_coordPage;
    std::unique_ptr<hnc21t::CHNC21PageMDIRun> m_mdiRun;
    // The points of the MDI block played last and its text: a stop at its next line goes on.
    ToolPathPointStore m_mdiPoints;
    std::string m_mdiText;
    // The alarms' text the message field shows, empty when it shows none.
    std::string m_alarmMessage;
    std::unique_ptr<CHNC21MngMDI> m_mngMdi;
    std::array<CHNC21PageToolTable*, 3> m_toolPages{};
    std::unique_ptr<ParamScreenImpl> m_paramScreen;
    std::unique_ptr<CHNC21MngPLC> m_mngPlc;
    std::unique_ptr<CHNC21MngParam> m_mngParam;
    int m_activeManager = 0;
    int m_upper = 0;
    Vec3 m_previous{0.0, 0.0, 0.0}, m_current{-400.0, -200.0, 0.0}, m_work{-400.0, -200.0, 0.0}, m_machine{};
    int m_positionKind = 0, m_coordinateSystem = 0, m_paramSection = 0;
    int m_xReferenced = 0, m_zReferenced = 0;
    int m_executingLine = 0;
    int m_background = 0;
    QPixmap m_backgroundPicture;
    CLibElem* m_device = nullptr;
    std::unique_ptr<IMachiningController> m_positionDisplay;
    int m_frameRequests = 0;
    std::unique_ptr<IoLab> m_ioLab;
    std::unique_ptr<hnc21t::HncIoTable> m_io;
    bool m_ioRepaintPending = false;
    std::unique_ptr<PanelHost> m_panelHost;
    std::unique_ptr<hnc21t::HncOperatorPanel> m_panel;
    std::unique_ptr<RunHub> m_runHub;
    QPoint m_dragStart;
    bool m_dragging = false;
    CHncBackupList m_backups;
};
