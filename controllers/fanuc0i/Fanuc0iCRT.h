#pragma once
// The CRT/MDI unit of the simulated FANUC 0i Mate T (lathe): a picture of the unit (screen frame,
// MDI keys, soft keys) with the controller's screen pages inside. One exists at a time, reached
// through Instance(); it lives in the main window's document area (top-level where there is
// none) and is hidden, never destroyed, by its close button. While it exists it is the lab's
// FANUC 0i-T window, the lathe unit of the controller state, the machining document's FANUC T
// window and the CRT refresh hook. Enter and Escape never close it.
#include "state/ProgramChecks.h"
#include "controllers/fanuc0i/Fanuc0iPageAlarm.h"
#include "controllers/fanuc0i/Fanuc0iPageGraph.h"
#include "controllers/fanuc0i/Fanuc0iPageOft.h"
#include "controllers/fanuc0i/Fanuc0iPagePos.h"
#include "controllers/fanuc0i/Fanuc0iPagePrg.h"
#include "controllers/fanuc0i/Fanuc0iPageSysMonitorMenu.h"
#include "controllers/fanuc0i/Fanuc0iPageSystem.h"
#include "controllers/fanuc0i/Fanuc0iPmcSubPages.h"
#include "controllers/fanuc0i/core/Fanuc0iCrtKeys.h"
#include "controllers/fanuc0i/core/Fanuc0iPmc.h"
#include "controllers/fanuc0i/core/Fanuc0iTurret.h"
#include "platform/gui/WindowTimers.h"
#include "lab/model/LabControllerWindow.h"
#include "state/FanucCrtLink.h"
#include "state/MachiningControllers.h"
#include "ui/CNCBaseDialog.h"

#include <QElapsedTimer>
#include <QFont>
#include <QPen>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct AxisPositionInputs;
class CBitmapButton;
class CCNCFuntionKey;
class CFanuc0iMPagePLCLadder;
class CColorStaticST;
class CFanucInfoBar;
class QPushButton;
class QTimer;

class CFanuc0iCRT : public CCNCBaseDialog,
                    public CLabControllerWindow,
                    public IFanucCrt,
                    public IFanuc0iCrtHost,
                    public IFanuc0iScreen {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 8100;
    static constexpr unsigned kMsgJogKeyRepeat = 1037;  // WM_USER + 13
    static constexpr int kPrompts = 7;

    explicit CFanuc0iCRT(QWidget* parent = nullptr);
    ~CFanuc0iCRT() override;

    static CFanuc0iCRT* Instance();
    // The unit in the document area (made when there is none), for the lab's factory.
    static void SetDocumentArea(QWidget* area);
    static CFanuc0iCRT* GetOrCreateUnit();
    static void RegisterLabFactory(std::function<QWidget*()> documentArea);
    // The main window's status-bar text (empty on every machine-state change).
    static void SetStatusTextSink(std::function<void(const std::string&)> sink);

    // ---- creation and appearance --------------------------------------------------------------
    // Builds the window's controls (once) and runs OnInitDialog.
    bool CreateDlg();
    bool OnInitDialog();
    void PlaceKeys();
    // The owner's look: variant, key legend, pictures and key places, the POS page reset.
    void SetCtrlParam(int variant);
    void LayoutItems(int anchor);
    void SetFunctionKeyPos();
    void SetMenu();
    void SetStatusWidgets();
    void ApplyLayout(int anchor);
    // The background picture of the look and power state; false (nothing changes) when it
    // cannot be read.
    bool LoadBackground();
    void ShowCRTWindow(int x, int y);
    void LoadLanguageTexts();
    // The system data reloaded: the parameter screen's page set again.
    void ReloadSystemParameters() { m_pageSystem.LoadParams(); }
    void OnCloseButton();
    int Variant() const { return m_variant; }
    int ScreenVariant() const override { return m_variant; }
    int Legend() const { return m_keys.Legend(); }
    // The owner's key legend (0-2) and the CRT style (the CONTROL setting) the looks use.
    void SetOwnerLegend(int legend) { m_ownerLegend = legend; }
    int Style() const;

    // ---- screen and pages ---------------------------------------------------------------------
    void RefreshPages() override;
    void OnMachineStateChanged();
    void DrawModeStatus();
    void HighlightSoftKey(int n) override;
    void ShowPromptText(int index) override;
    void ShowScreenItems();
    void GetKeyInText(std::string& out) const;
    int GetKeyInDouble(double& out) const;
    int GetKeyInInteger(int& out) const;
    // Called from the run thread: they reach the pages by queued calls with copied values.
    void ShowExecutingBlock(int line);
    void UpdateRunPages(double x, double y, double z);
    void SetExecutingLine(int line);
    void ClearMdiProgram();
    // RESET leaves no move to go: the distance to go reads 0 until the next block's end.
    void ClearDistanceToGo();
    // T becomes the tool at the turret's cutting position (after the configuration was read).
    void TakeTurretTool();
    // Cycle start in MDI: the MDI program converted and played; 0 when it did not start. The
    // program goes back to "O0000" once the run ended.
    int StartMdiRun();
    int IsScreenOn() const { return m_screenOn; }
    void SetMachinePosition(const double xyz[3]);
    void SetWorkPosition(const double xyz[3]);
    void SetRemainingDistance(const double xyz[3]);
    void AddIOLinkUnit(int id);
    const std::vector<int>& IOLinkUnits() const { return m_ioLinkUnits; }
    void SetProgramNumber(int number) { m_programNumber = number; }
    // The spindle-override percentage of the lathe panel (50-120).
    void SetSpindleLoad(int percent) { m_spindleLoad = percent; }

    // ---- keys ---------------------------------------------------------------------------------
    void OnKey(int id) { m_keys.OnKey(id); }
    void OnJogKeyRepeat(int id);
    CFanuc0iCrtKeys& Keys() { return m_keys; }
    int ActivePage() const { return m_keys.ActivePage(); }
    QWidget* Control(int id) const;
    CFanuc0iPagePos& PosPage() { return m_pagePos; }
    CFanuc0iPageSystem& SystemPage() { return m_pageSystem; }
    // The PMC ladder screen (PMCLAD, the edit row's LADDER) and the I/O screens.
    CFanuc0iMPagePLCLadder& LadderPage() { return *m_pageLadder; }
    fanuc0i::CPmcIoPages& PmcIoPages() { return *m_pmcIo; }
    CFanuc0iScreenPage* Page(int index) const;
    CFanucInfoBar* StatusLine() const { return m_statusLine; }
    CColorStaticST* TitleCell() const { return m_title; }
    const std::string& TitleText() const;
    const std::string& CaptionText(int n) const;
    bool IsCaptionPressed(int n) const { return n >= 1 && n <= 5 && m_captionPressed[size_t(n - 1)]; }

    // ---- power (the screen's part) ------------------------------------------------------------
    void OnResetKey() override;
    void ShowAlarmPage(int flag, int unused) override;
    void PostAlarm(int number, int axis) override;
    void RemoveAlarm(int number, int axis);
    // Drops the resettable alarms (0-99, 101-255, 5000 and above).
    void ClearAlarmList();
    // The operator panel's emergency stop: "- -EMG- -" in the info bar, or "***".
    void ShowEmergencyState(int flag);
    void ShowHeadSkipFlag();
    int MemoryClearCount() const { return m_memoryClearCount; }
    int IsBootMonitor() const { return m_bootMonitor; }
    CFanuc0iPageAlarm& AlarmPage() { return m_pageAlarm; }
    CFanuc0iPageSysMonitorMenu& MonitorPage() { return m_pageMonitor; }

    // ---- PMC signals, panel keys, I/O terminals, turret ---------------------------------------
    int GetPmcSignal(char letter, int byte, int bit) const;
    void SetPmcSignal(char letter, int byte, int bit, int value);
    int GetJogDirection(int axis) const { return fanuc0i::GetJogDirection(m_pmc, axis); }
    void SetTerminalSignal(const std::string& name, int value) { m_terminals.SetTerminalSignal(m_pmc, name, value); }
    int GetTerminalSignal(const std::string& name) const { return m_terminals.GetTerminalSignal(m_pmc, name); }
    int GetSignalTerminal(char letter, int byte, int bit, std::string& name) const {
        return m_terminals.GetSignalTerminal(m_pmc, letter, byte, bit, name);
    }
    // The lathe panel's cycle start: the T word of the MDI program turns the turret.
    void StartTurretIndex();
    int UpdateTurretToolFromSignals() { return m_turret.UpdateTurretToolFromSignals(); }
    void UpdateTurret() { m_turret.UpdateTurret(); }
    void OnTimer(int id);
    fanuc0i::CFanuc0iTurret& Turret() { return m_turret; }
    const kt::WindowTimers& Timers() const { return m_timers; }

    // ---- the lab's controller window ----------------------------------------------------------
    void SetPower(int on) override;
    void Refresh() override { RefreshPages(); }
    void RegisterIOLinkUnit(CLibElem* unit) override;
    void ShowAt(int x, int y) override;
    void Open() override;
    void Hide() override { OnCloseButton(); }
    void Close() override { OnCloseButton(); }
    void SetPositions(const double machine[3], const double work[3]) override;
    int SetOwnerDevice(CLibElem* device) override;
    int IsPowered() const override;
    // The operator panel is on while the controller is: the lab's boards on an ME1 follow it.
    int IsOperatorPanelOn() const override { return IsPowered(); }
    int GetPanelKey(int code) override { return fanuc0i::GetPanelKey(m_pmc, code); }
    void SetPanelKey(int code, int value) override { fanuc0i::SetPanelKey(m_pmc, code, value); }
    void SetPmcBit(char letter, int byte, int bit, int value) override { SetPmcSignal(letter, byte, bit, value); }
    int GetPmcBit(char letter, int byte, int bit) const override { return GetPmcSignal(letter, byte, bit); }
    void RefreshFromLab() override { UpdateTurret(); }
    int IsTurretStationReached(int) override { return UpdateTurretToolFromSignals(); }
    // The operating mode in the lab file's section ("CURMODE").
    void SaveState(const std::string& section, CIniFile& file) override;
    void LoadState(const std::string& section, CIniFile& file) override;
    // What the lab's TC unit saves and reads in its section: the mode.
    int SaveControllerData(const std::string& section, CIniFile& file) override;
    int LoadControllerData(const std::string& section, CIniFile& file) override;

    // ---- IFanuc0iCrtHost / IFanuc0iScreen ----------------------------------------------------
    bool IsCncOn() const override;
    int OperatingMode() const override;
    void ShowShiftState(bool on) override;
    void ShowAlarmPage(int flag) override { ShowAlarmPage(flag, -1); }
    void RefreshTitleLine() override { UpdateTitleLine(); }
    void RefreshSoftKeyLine() override {
        UpdateTitleLine();
        UpdateSoftKeyLine();
    }
    void RefreshAlarmCell() override { ShowHeadSkipFlag(); }
    void RestoreBootKeys() override;
    void ClearBootKeys(int key) override;
    void OnDeleteWhileOff() override;
    void OnBootSoftKey(int key) override;
    int CheckProgramWord(const std::string& text) override;
    void SetTitleText(const std::string& text) override;
    // A title wider than its cell is drawn smaller, so it never runs under the number cells.
    void FitTitleFont();
    void SetCaptionText(int n, const std::string& text) override;
    kt::COLORREF ScreenColour() const override { return m_screenColour; }
    const QFont& ScreenFont(Font which) const override {
        return which == Font::Large ? m_fontLarge : which == Font::Verdana28 ? m_fontVerdana28 : m_fontTimes14;
    }
    const std::string& PromptText() const;
    void ShowInfoBar(bool show) override;
    int ParameterWrite() const override;

    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

public slots:
    void accept() override {}
    void reject() override {}

private:
    class PositionDisplay;
    class TurretHost;
    class PmcHost;

    void BuildControls();
    void BuildKey(int id);
    void ApplyKeyPictures();
    void SetKeyPictures(CBitmapButton* key, int up, int down, int key_id);
    QPixmap KeyPicture(int resource, int key, bool down);
    void UpdateTitleLine();
    void UpdateSoftKeyLine();
    void AddToolTips();
    CFanuc0iScreenPage* PageOfIndex(int index) const;
    // The position pages' inputs for the lathe kinds.
    void FillPositionInputs(AxisPositionInputs& in) const;

    CFanuc0iCrtKeys m_keys{*this};
    bool m_created = false;
    // Power.
    int m_screenOn = 0;
    bool m_mdiRunning = false;  // an MDI run this unit started is playing
    int m_bootKeysRestored = 1;
    int m_bootKeyState = 0;
    int m_bootMonitor = 0;
    int m_memoryClearCount = 0;
    CLibElem* m_ownerDevice = nullptr;
    // Pages by index.
    CFanuc0iPagePos m_pagePos;
    CFanuc0iPagePrg m_pagePrg;
    CFanuc0iPageOft m_pageOft;
    CFanuc0iPageGraph m_pageGraph;
    CFanuc0iPageAlarm m_pageAlarm;
    CFanuc0iPageSystem m_pageSystem;
    CFanuc0iPageSysMonitorMenu m_pageMonitor;
    // Appearance.
    int m_ownerLegend = 0;
    int m_variant = 2;
    int m_backgroundWidth = 0, m_backgroundHeight = 0;
    std::array<std::string, kPrompts> m_prompts;
    std::vector<int> m_ioLinkUnits;
    std::map<int, CBitmapButton*> m_keyButtons;
    std::array<QPen, 4> m_pens;
    QFont m_fontLarge, m_fontMiddle, m_fontSmall;    // "White Rabbit" 24, 14, 10
    QFont m_fontVerdana28, m_fontVerdana15, m_fontTimes14;
    kt::COLORREF m_screenColour;
    std::array<CCNCFuntionKey*, 5> m_captions{};
    std::array<CCNCFuntionKey*, 2> m_arrowCaptions{};
    std::array<int, 5> m_captionPressed{};
    CColorStaticST* m_title = nullptr;
    CColorStaticST* m_programNumberText = nullptr;
    CColorStaticST* m_sequenceNumberText = nullptr;
    CFanucInfoBar* m_statusLine = nullptr;
    CColorStaticST* m_spare = nullptr;
    CColorStaticST* m_spindle = nullptr;
    CColorStaticST* m_promptLine = nullptr;
    QPushButton* m_closeButton = nullptr;
    int m_programNumber = 0;
    // The header's program number; the O number heading a file opened outside the directory is
    // read again only when the working file or its time changes.
    int ShownProgramNumber();
    CProgramStartNumber m_opened;
    int m_spindleLoad = 50;
    std::unique_ptr<PositionDisplay> m_positionDisplay;
    // What an AUTO run reports to the unit: the executing line and the end of the run.
    class UnitRunHub;
    std::unique_ptr<IRunHub> m_runHub;
    // What the run last reported: machine and work position, block end (work coordinates).
    mutable std::mutex m_positionLock;
    std::array<double, 3> m_reportedMachine{}, m_reportedWork{}, m_blockEnd{};
    bool m_positionReported = false, m_blockEndReported = false;
    // A run reports every point; the pages take the last report at most every kRunRefreshMs, and
    // always the last one of a run.
    static constexpr int kRunRefreshMs = 40;
    void StoreReportedPosition(std::array<double, 3>& to, const double* xyz, bool* reported);
    void RequestRunRefresh();
    void ApplyRunRefresh();
    void ApplyExecutingBlock(int line);
    void ApplyExecutingLine(int line);
    QTimer* m_runRefresh = nullptr;
    QElapsedTimer m_sinceRunRefresh;
    int m_pendingBlock = -1, m_pendingLine = -1;
    // PMC and turret.
    class PmcTable : public fanuc0i::IPmcSignals {
    public:
        fanuc0i::CPlcSignalTable table;
        int GetPmcSignal(char letter, int byte, int bit) const override { return table.GetSignal(std::string(1, letter), byte, bit); }
        void SetPmcSignal(char letter, int byte, int bit, int value) override {
            table.SetSignal(std::string(1, letter), byte, bit, value);
        }
    } m_pmc;
    std::unique_ptr<PmcHost> m_pmcHost;
    // The PMC menu's ladder list and I/O screens (their windows are the menu's children).
    CFanuc0iMPagePLCLadder* m_pageLadder = nullptr;
    std::unique_ptr<fanuc0i::CLadderSubPage> m_ladderSub;
    std::unique_ptr<fanuc0i::CPmcIoPages> m_pmcIo;
    fanuc0i::CTerminalMap m_terminals;
    std::unique_ptr<TurretHost> m_turretHost;
    fanuc0i::CFanuc0iTurret m_turret;
    kt::WindowTimers m_timers{this, [this](int id) { OnTimer(id); }};
};

// Shows (normal show) a hidden window when `show` is set, hides a visible one when not; whether
// the window was visible before.
int ShowChildWindow(QWidget* window, int show);
