#pragma once
// The operator panel of the simulated SINUMERIK 802S/802C: one window holding the controller
// screen (five areas with their soft keys), the key pad and the machine control panel. There is
// one at a time, reached through CSinumerikPanelCore::Get(). It lives as a child of the main
// window's document area (or top-level where there is none) and is hidden, never destroyed, by
// its close button.
//
// Every key, soft key and screen refresh does nothing while the NC is off; Enter and Escape never
// close the panel.
#include "controllers/sinumerik802s/SinumerikAreaPage.h"
#include "controllers/sinumerik802s/core/SinumerikPanelCore.h"
#include "controllers/sinumerik802s/core/SinumerikTimers.h"
#include "controllers/sinumerik802s/core/SoftLimitAlarms.h"
#include "controllers/sinumerik802s/dialogs/C802SDISetDlg.h"
#include "controllers/sinumerik802s/dialogs/C802SDebugSwitchDlg.h"
#include "controllers/sinumerik802s/dialogs/C802SPLCStateDlg.h"
#include "controllers/sinumerik802s/dialogs/C802SProCtrlDlg.h"
#include "controllers/sinumerik802s/dialogs/C802SWheelSelDlg.h"
#include "controllers/sinumerik802s/dialogs/C802SEnterPSWD.h"
#include "controllers/sinumerik802s/dialogs/C802SCaculateOrg.h"
#include "controllers/sinumerik802s/dialogs/C802SLacateToolPage.h"
#include "controllers/sinumerik802s/dialogs/C802SOriginSetDlg.h"
#include "controllers/sinumerik802s/dialogs/C802SToolCalOrg.h"
#include "controllers/sinumerik802s/dialogs/C802SToolTableDlg.h"
#include "controllers/sinumerik802s/dialogs/SinumerikDialogHost.h"
#include "platform/gui/MessageWindow.h"
#include "state/MachiningControllers.h"
#include "ui/HandUnitPanel.h"

#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

class C802SLatheData;
class CEDeviceLabModel;
class CColorStaticST;
class CLedButton;
class CSinumerikPanelKey;
class CSinumerikScreenDialog;
class QLabel;
class QPushButton;
class QToolTip;

// The machining document's axes as power-off moves an over-travelled axis back inside its travel.
class ISinumerikMachineAxes {
public:
    virtual ~ISinumerikMachineAxes() = default;
    virtual void GetMachinePosition(double xyz[3]) const = 0;
    virtual void GetWorkZero(double xyz[3]) const = 0;
    virtual double GetHalfTravel(int axis) const = 0;  // X 0, Y 1
    // Sets the machine position of the axis and its restart copy; for X and Y also the work-zero
    // offset.
    virtual void PlaceAxis(int axis, double machine, double workZeroOffset) = 0;
};

class CSIEMENS802SCRTDlg : public kt::MessageWindow<QDialog>, public CSinumerikPanelCore {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 6216;
    static constexpr unsigned kMsgRunStateChanged = 1027;
    static constexpr unsigned kMsgRunFinished = 1032;
    static constexpr unsigned kMsgAxisReferenced = 1033;
    static constexpr unsigned kMsgPanelKeyNotice = 1037;
    static constexpr int kCloseButtonId = 30043;

    // Builds every field, key and page; a key picture that is missing is drawn as a plain key
    // with its caption (and logged), so the panel always appears.
    explicit CSIEMENS802SCRTDlg(QWidget* parent = nullptr);
    ~CSIEMENS802SCRTDlg() override;

    // Lays the window out in the document area (its parent) and initialises it, hidden.
    bool Create();
    // Deletes the pages and kills the jog timers.
    void DestroyWindow();

    static CSIEMENS802SCRTDlg* Instance();
    // The panel's run hub, registered with the machining document it drives.
    IRunHub* RunHub() const { return m_runHub.get(); }

    // ---- the lab's controller window ---------------------------------------------------------
    void SetPower(int on) override;
    void Refresh() override { RefreshMode(); }
    void Close() override;
    void Hide() override;
    void Open() override;
    // The whole panel (820 x 605) with its top-left corner at the screen point.
    void ShowAt(int x, int y) override;
    void SetPositions(const double machine[3], const double work[3]) override;
    // The maker's line under the screen: "SINUMERIK 802S" for machine kind 2, else "SINUMERIK 802C".
    // The main window's controller list names the controller itself (NameController with kind 1
    // or 2); the lab's devices leave it to the machine kind (0).
    int BaseLinePicture() const;
    void ShowMachineName();
    void NameController(int kind);

    // ---- power, screen state ----------------------------------------------------------------
    void PowerOn();
    void PowerOff();
    void RefreshMode();
    void RefreshStatusLine();
    void RefreshAreaCaptions();
    void SendModeText(int mode);
    // The alarm number on the status line and its text ("ALARMTEXT<number>") on the line below;
    // 0 or less clears both.
    void ShowAlarmNumber(int number) override;
    void ShowAlarm(int number, const std::string& text);
    void ClearAlarm(int number) override;
    // The start-up alarms (machine data not activated, machine not enabled) go once the machine is
    // enabled: their cause no longer holds the machine back.
    void ClearStartUpAlarms();
    int GetShownAlarm() const override { return m_bAlarmShown ? m_nShownAlarm : 0; }
    static constexpr int kEmergencyStopAlarm = 3000;
    static constexpr int kDataNotActivatedAlarm = 700000;
    static constexpr int kMachineNotEnabledAlarm = 700016;
    // A T number the magazine does not hold.
    static constexpr int kToolMissingAlarm = 17190;
    // The machining view refused a move at an axis's travel end (side +1, -1), or the axis is back
    // inside (0): the software limit switch alarm on the alarm line until RESET.
    void OnSoftLimit(int axis, int side);
    // The lab's limit check: the nine limit states (1 where the panel's limit switch of that
    // position guards its end and its input is active) and whether any is; while one is, the lab's
    // evaluation keeps alarm 26140.
    void GetLimitStates(int states[9]) override;
    int IsOverTravel() const override;
    void LimitStates(int states[9]) const;
    // The E-STOP key's face as the emergency-stop flag stands.
    void ShowEmergencyStopKey();
    void InitScreen();
    // The machine page repaints at the next frame with what the run reported (positions,
    // distance to go, T/D, the executing block); reports within one frame share one repaint.
    void RepaintAfterRunUpdate();
    static constexpr int kRunRepaintMs = 20;
    // The texts of the screen windows, the key tips and the status line read again in the current language.
    void ApplyTexts();
    // The channel-state field and its value (0 none, 1 run, 2 reset, 3 stop).
    void SetChannelState(const std::string& text, int state);

    // ---- area and soft keys ------------------------------------------------------------------
    void OnMachineAreaKey();
    void OnSoftKey(int key);  // 1..5
    void OnAreaMenuKey();
    void OnSelectKey();
    void OnInputKey();

    // ---- key pad -----------------------------------------------------------------------------
    // Any key of the key pad or the screen row by its command id.
    void OnKeyCommand(int id);
    void OnCharKey(int id);
    void OnShiftKey();
    void OnRapidKey();
    void OnToolChangeKey();  // K4
    void OnK5Key();
    // K12: the hand-wheel mode on or off; on, the hand unit with its hand wheel comes up beside
    // the panel and, in Jog, its pulses jog the axis of its axis switch (or the panel's hand-wheel
    // axis) by its step.
    void OnHandWheelEnableKey();  // K12
    // The hand unit while it was opened (null before the first K12).
    CHandUnitPanel* HandUnit() const { return m_handUnit; }
    void OnCloseButton();

    // ---- layout and display variants ----------------------------------------------------------
    void LayoutControls();
    void ShowFullPanel();
    void ShowScreenAndKeys();
    void ShowFullPanelAt(int x, int y);
    void SetScreenVisible(int show);
    // The main window's display setting: 0 whole panel, 1 screen and key pad, 2 machine control
    // panel only, anything else hides the panel.
    void ApplyDisplaySetting(int setting);
    void ShowRecallIndicator(int show);
    void ShowContinueIndicator(int show);

    // ---- window messages (also called directly) ----------------------------------------------
    void OnRunFinished();
    // The program page's editor back to its first line and the machine page's input line emptied
    // (AUTO with a changed program, RESET, a reset run, a project's program checked).
    void ResetProgramCursor();
    // Shows the name of a program made the main program from outside the panel.
    void ShowProgramName(const std::string& name);
    void OnAxisReferenced(int axis);

    // ---- machine control panel (SinumerikMachineKeys.cpp) -------------------------------------
    // Mode keys; a run under way is stopped first (AUTO does nothing then).
    void OnJogKey();
    void OnRefKey();
    void OnIncKey();
    void OnAutoKey();
    void OnSingleBlockKey();
    void OnMdaKey();
    void OnNcStop();
    void OnResetKey();
    void OnEnableKey();  // K1
    void OnEmergencyStopKey();
    void OnEmergencyStopChanged();
    // A jog key (slots 1..6, odd ones plus) pressed and released: in the reference sub-mode the
    // key of the approach direction returns the axis to its reference point, else the axis jogs
    // (continuous, by the INC increment, or rapid) and repeats every 500 ms while held.
    void OnJogKeyPressed(int slot);
    void OnJogKeyReleased(int slot);
    // A tick of a jog key's repeat timer.
    void OnJogTimer(int id);
    void SpindleStopFromProgram();
    // NC START: 1 when a run was started.
    int OnCycleStart();
    // Message 1027.
    void OnRunStateChanged();
    // The main window's status panes (pane, text); none: the texts go nowhere.
    static void SetStatusPaneSink(std::function<void(int, const std::string&)> sink);
    static void SetStatusPane(int pane, const std::string& text);

    // ---- spindle, coolant and override keys (SinumerikSpindleKeys.cpp) ------------------------
    // Outside Jog a spindle key warns, unless it runs for the program (MDA M03/M04/M05).
    void OnSpindleCwKey();
    void OnSpindleCcwKey();
    void OnSpindleStopKey();
    void SpindleCwFromProgram();
    void SpindleCcwFromProgram();
    void OnCoolantKey();  // K6
    // Through the 23 steps 0 .. 120 %; the lamps show above or below 100 %.
    void OnFeedOverridePlus();
    void OnFeedOverrideMinus();
    void OnFeedOverride100();
    // 50 .. 120 % in steps of 5.
    void OnSpindleOverridePlus();
    void OnSpindleOverrideMinus();
    void OnSpindleOverride100();
    // 1 when the motion must stop (the limit or an over-travel in the jog direction), else 0.
    int UpdateAxisPositions() override;
    // ---- the lab's jog (SinumerikMachineKeys.cpp) ----------------------------------------------
    // The active lab while this panel serves its system device, else null.
    CEDeviceLabModel* CoupledLab() const;
    // The reference return of an axis may count its steps: in a lab only while the lab's
    // reference sensor answers (its cam input), without one always.
    int ReferenceCondition(int axis);
    // The lab jog is ignored while a program run owns the machine.
    int IsAxisMoveInhibited() const override;
    // A direction whose over-travel flag is set, until the axis's over-travel counter reaches 1.
    int IsDirectionBlocked(int code) const override;
    void ClearAxisValue(int axis) override;
    // The lab's coupling is on while the panel serves a system device.
    int IsLabCouplingOn() const override { return m_pOwnerDevice != nullptr; }
    int IsPowered() const override;
    // Code 1, 2, 4, 5, 7 or 8 (the axis switch index); the first over-travel set is reported.
    void ReportOverTravel(int code, int value);
    // The machine page's spindle position from m_dSpindleAngle.
    void ShowSpindleAngle();
    // The lab's inputs, masked by their enables, also as the PLC image's axis switch signals.
    void SetPlcInputs(const int inputs[kSwitchInputs]) override;
    // Programmed feed x feed override, at least 1 when that lies between 0 and 1.
    int m_nActualFeed = 0;

    // ---- positions (the run and the machine page) --------------------------------------------
    void SetCurrentPosition(const std::array<double, 3>& machine);
    void SetWorkPosition(const std::array<double, 3>& work);
    void ClearReferenceMarks();

    // ---- what tests and the pages reach --------------------------------------------------------
    CSinumerikAreaPage* Page(int area) const;
    CColorStaticST* Field(int id) const;
    CSinumerikPanelKey* Key(int id) const;
    CLedButton* LampKey(int n) const;  // K1..K12
    QWidget* Control(int id) const;
    CSinumerikScreenDialog* ScreenDialog(int templateId) const;
    C802SLatheData& MachineData() { return *m_latheData; }
    C802SEnterPSWD& InputBox() { return m_inputBox; }
    C802SDebugSwitchDlg& DebugSwitch() { return m_debugSwitch; }
    C802SPLCStateDlg& PlcState() { return m_plcState; }
    C802SDISetDlg& Rs232Settings() { return m_rs232; }
    C802SProCtrlDlg& ProgramControl() { return m_programControl; }
    C802SWheelSelDlg& HandWheelChoice() { return m_wheelChoice; }
    // The parameter area's windows: zero offsets, tool list, the two measuring steps, tool measuring.
    C802SOriginSetDlg& OriginSet() { return m_originSet; }
    C802SToolTableDlg& ToolTable() { return m_toolTable; }
    C802SToolCalOrg& ToolCalOrigin() { return m_toolCalOrigin; }
    C802SCaculateOrg& CalcOrigin() { return m_calcOrigin; }
    C802SLacateToolPage& LocateTool() { return m_locateTool; }
    // The machine position of the axis as the screens measure with it (less the machine zero).
    double MeasuringPosition(int axis) const;
    // The program-control window confirmed: its five options become the run's shared flags.
    void ApplyProgramControl();
    // The hand-wheel window confirmed: its axis becomes the hand wheel's (only X, Y, Z are taken).
    void ApplyHandWheelAxis();
    // A named PLC signal into the PLC image (any thread: calls from elsewhere are queued to the
    // window's thread).
    void SetPlcSignal(const std::string& name, int state);
    void SetNamedSignal(const std::string& name, int value) override { SetPlcSignal(name, value); }
    // The host calls of the screen windows, also for the pages.
    ISinumerikDialogHost& DialogHost() { return m_dialogHost; }
    // Shows or hides a screen window only when its visibility differs; 1 when it changed.
    int ShowOrHideWindow(int templateId, int show);
    // The tip line under the screen.
    void SetTipLine(const std::string& text);
    void SetSoftKeyText(int key, const std::string& text);

    // Machine data for the lab: the store's write by type.
    int WriteMachineData(const std::string& section, const std::string& number, const std::string& text) override;
    // Alarm 700000 while the machine data are not activated, 700016 while the machine is not
    // enabled, else the first commissioning datum that differs (which the alarm field drops).
    void CheckCommissioningData() override;
    // The language text of a key of section "802CDLG" (or another section).
    static std::string Text(const char* key, const char* section = "802CDLG");
    // r in [0, 32767]; power-off re-placement draws from it (time-seeded by default).
    void SetRandomSource(std::function<int()> random) { m_random = std::move(random); }
    void SetMachineAxes(ISinumerikMachineAxes* axes) { m_machineAxes = axes; }
    // Where the window places itself (its parent's top-left + 2 by default).
    QPoint DocumentCorner() const;

    // The lab opens this window with its SINUMERIK unit; the main window's controller list too.
    // The document area the window is made in (null: a top-level window).
    static void SetDocumentArea(QWidget* area);
    // The one panel, made hidden when missing.
    static CSIEMENS802SCRTDlg* GetOrCreatePanel();
    // The machine kind the panel drives the machining with, whichever SINUMERIK it names.
    static constexpr int kMachineKind = 1;
    // Registers the lab's SINUMERIK window factory: machine kind kMachineKind, the one panel made
    // in the document area that documentArea gives (none: where SetDocumentArea put it).
    static void RegisterLabFactory(std::function<QWidget*()> documentArea = {});

    // Members the Parts name.
    int m_nChannelState = 0;
    std::array<std::string, kSwitchInputs> m_strAxisSwitchName;
    int m_bScreenShown = 1;
    int m_bShiftKey = 0;
    int m_nPrevArea = 1;
    int m_nArea = 1;
    std::array<double, 3> m_vecPrevWorkPos{};
    std::array<double, 3> m_vecWorkPos{-400.0, -200.0, 0.0};
    std::array<double, 3> m_vecWorkPos2{-400.0, -200.0, 0.0};
    double m_dSpindleAngle = 0.0;
    int m_bRapid = 0;
    std::array<int, 3> m_nRefStep{};
    std::array<int, 3> m_bAxisReferenced{};
    std::array<int, kJogSlots + 1> m_bJogRepeat{};
    std::array<int, 3> m_nOverTravelCount{-1, -1, -1};
    int m_bSpindleFromProgram = 0;
    int m_bAlarmShown = 0;
    int m_nShownAlarm = 0;
    CSoftLimitAlarms m_softLimits;
    int m_bK5 = 0;
    int m_bHandWheelEnable = 0;
    int m_nHandWheelAxis = 0;  // 0 X, 1 Y, 2 Z
    // The area pages, by area (index 0 unused).
    std::array<std::unique_ptr<CSinumerikAreaPage>, 6> m_pages;
    // The four fonts: A Arial 15 light, B Arial 18 bold, C Arial 14, D Arial 12.
    QFont m_fontA, m_fontB, m_fontC, m_fontD;

protected:
    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override;
    void OnTimer(int id) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A language switch: every shown text is read again.
    void changeEvent(QEvent* event) override;
    // Enter and Escape never close the panel.
    void accept() override {}
    void reject() override {}
    void OnCoolantLamp(int state) override;

private:
    // The jog repeat timers of the core run on the window's own timers.
    class PanelTimers : public ISinumerikTimers {
    public:
        explicit PanelTimers(CSIEMENS802SCRTDlg& window) : m_window(window) {}
        int SetTimer(int id, int periodMs) override { return m_window.SetTimer(id, periodMs); }
        void KillTimer(int id) override { m_window.KillTimer(id); }

    private:
        CSIEMENS802SCRTDlg& m_window;
    };

    // What the screen windows ask of the panel.
    class DialogHostCalls : public ISinumerikDialogHost {
    public:
        explicit DialogHostCalls(CSIEMENS802SCRTDlg& window) : m_window(window) {}
        void SetSoftKeyText(int key, const std::string& text) override { m_window.SetSoftKeyText(key, text); }
        void ShowRecallMark(int show) override { m_window.ShowRecallIndicator(show); }
        void ShowContinueMark(int show) override { m_window.ShowContinueIndicator(show); }
        C802SEnterPSWD& InputBox() override { return m_window.m_inputBox; }
        void ShowInputBox(int show) override;
        void PowerOffNc() override { m_window.PowerOff(); }
        void PowerOnNcAfter(int delayMs) override;
        void Changed(int templateId) override;
        void SetPlcOutput(int n, int on) override { m_window.SetPlcOutput(n, on); }

    private:
        CSIEMENS802SCRTDlg& m_window;
    };

    // The panel as the run's hub and the SINUMERIK position display (SinumerikMachineKeys.cpp).
    void RegisterWithRun();
    void RepaintMachinePage();
    void UnregisterFromRun();
    void ReportRefusal(const std::string& text, int kind, int level);
    // The selected program from its file into the buffer (a file that cannot be read keeps it).
    void ReloadProgram();
    void ReloadAndCompile(bool reload);
    void EnterJogSubMode(int subMode);
    void RunJogKey(int slot, int pressed);
    // The lab's servo motors turn by the motion (0 stops), then its running flag and spindle
    // motors follow and the lab is drawn.
    void TurnLabServoMotors(const int motion[3]);
    // The reference-approach flags, masked by their PLC input enables, to the lab's switches.
    void HandApproachInputsToLab();
    void BuildFields();
    void BuildKeys();
    void BuildLampKeys();
    void BuildScreenDialogs();
    void AddToolTips();
    void RouteToPage(const std::function<void(CSinumerikAreaPage&)>& call);
    void ResetAllPages();
    void ForEachPage(const std::function<void(CSinumerikAreaPage&)>& call);
    void ShowField(int id, int show);
    void SetFieldText(int id, const std::string& text);
    void PlaceWindow(QPoint at, int width);
    void KeepFloatingDialogsInPlace();
    // Where a drag may put the panel: whole inside its area (the document area, or the screen).
    QPoint KeptInArea(QPoint at) const;
    void MoveMachinePanelKeys(int dx);
    double RandomUnit();
    int RefuseSpindleOutsideJog();
    void TurnSpindle(int direction);
    void RunSpindleKeyForProgram(void (CSIEMENS802SCRTDlg::*key)());
    void SetOverrideLamps(int plusId, int minusId, int plusState, int minusState);
    void UpdateActualFeed();
    void StepFeedOverride(int direction);
    void StepSpindleOverride(int delta);
    void RefreshPositionsFromDocument();
    // The machine page's MDA text to the MDA executor: 1 accepted (the line is emptied).
    int RunMdaText();
    // The hand unit made and placed beside the panel, its wheel on the panel's hand-wheel mode.
    void OpenHandUnit();

    std::map<int, CColorStaticST*> m_fields;
    std::map<int, CSinumerikPanelKey*> m_keys;
    std::array<CLedButton*, 12> m_ledKey{};
    std::map<int, CLedButton*> m_overrideKeys;
    std::map<int, QLabel*> m_pictures;
    int m_baseLinePicture = 0;
    int m_namedKind = 0;
    QPushButton* m_closeButton = nullptr;
    std::map<int, std::unique_ptr<CSinumerikScreenDialog>> m_dialogs;
    std::unique_ptr<C802SLatheData> m_latheData;
    C802SEnterPSWD m_inputBox;
    C802SDebugSwitchDlg m_debugSwitch;
    C802SPLCStateDlg m_plcState;
    C802SDISetDlg m_rs232;
    C802SProCtrlDlg m_programControl;
    C802SWheelSelDlg m_wheelChoice;
    C802SOriginSetDlg m_originSet;
    C802SToolTableDlg m_toolTable;
    C802SToolCalOrg m_toolCalOrigin;
    C802SCaculateOrg m_calcOrigin;
    C802SLacateToolPage m_locateTool;
    DialogHostCalls m_dialogHost{*this};
    std::function<int()> m_random;
    PanelTimers m_panelTimers{*this};
    ISinumerikMachineAxes* m_machineAxes = nullptr;
    QPoint m_dragStart;
    bool m_dragging = false;
    bool m_created = false;
    QPointer<CHandUnitPanel> m_handUnit;
    std::unique_ptr<IRunHub> m_runHub;
    std::unique_ptr<IMachiningController> m_positionDisplay;
    QTimer m_runRepaint;
};
