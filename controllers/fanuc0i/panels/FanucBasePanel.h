#pragma once
// The base of the FANUC 0i machine operator panels: what their keys do in common over the CRT
// unit of the machine kind (the lathe unit for kinds 4 and 5, the milling unit for 6 and 7):
// the mode selectors, cycle start into the program run, the cycle's end, the emergency stop,
// machine ready and power, with the refusals told in the output list and a message box. The
// derived panels own the pictures, keys and lamps and override the lamp hooks. The lab's FANUC
// operator-panel boards reach the mode selectors and the emergency stop through their panel
// windows. Everything runs on the GUI thread; the switches the run reads are atomics.
#include "ui/CNCBaseDialog.h"
#include "ui/DlgFontChanger.h"

#include <QPointer>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CBitmapButton;
class CCustomButtonST;
class CEkcncJogButton;
class CLumoHandWheel;
class QAbstractButton;

// What the manual keys ask of the machine: the run's manual motion, the magazine, the machining
// view's door and particles. The program's own goes to the program run and the view hooks; tests
// put a recorder in its place.
class IFanucPanelMachine {
public:
    virtual ~IFanucPanelMachine() = default;
    // step in 0.001 mm, queued behind the moves before it.
    virtual void Jog(int axis, long step) = 0;
    // done gets 1 once the axis stands at its reference point, else 0.
    virtual void ReturnReference(int axis, std::function<void(int)> done) = 0;
    virtual void IndexMagazineOneStep() = 0;
    // The coolant and chip particles start again (the spindle stopped).
    virtual void ResetParticles() = 0;
    virtual void RequestFrame() = 0;
    virtual void OpenDoor() = 0;
    virtual void CloseDoor() = 0;
    virtual bool DoorClosed() const = 0;
};

// The machining view's side of the program's own machine, set by the application.
struct FanucPanelViewHooks {
    std::function<void(bool open)> door;
    std::function<void()> resetParticles;
};

class CFanucBasePanel : public CCNCBaseDialog {
    Q_OBJECT
public:
    // Operating modes.
    enum Mode : int { kJog = 0, kMem = 1, kDnc = 5, kMdi = 7, kInc = 8, kHnd = 9, kRef = 11, kThnd = 12, kRjog = 24, kEdit = 25 };

    explicit CFanucBasePanel(int templateId = 0, QWidget* parent = nullptr);
    ~CFanucBasePanel() override;

    // The panel whose cycle the CRT units' runs end: the newest one alive.
    static CFanucBasePanel* Current();
    // Where cycle start clears the main window's status pane.
    static void SetStatusPaneSink(std::function<void(const std::string&)> sink);
    // Clears the main window's status pane, as cycle start does.
    static void ClearStatusPane();

    void SetVariant(int variant) { m_variant = variant; }
    int Variant() const { return m_variant; }
    void SetShowMessages(int on) { m_showMessages = on; }
    void SetKeepEmergencyAlarm(int on) { m_keepEmergencyAlarm = on; }
    int KeepEmergencyAlarm() const { return m_keepEmergencyAlarm; }

    // ---- interlock hooks: 1 lets the key act ----------------------------------------------------
    virtual int CanSwitchMode(int) { return 1; }
    virtual int CanSwitchMode2(int) { return 1; }
    virtual int CanPressKey() { return 1; }

    // ---- lamp hooks of the derived panels; nothing here ---------------------------------------
    virtual void SetRefLampZ(int) {}
    virtual void SetRefLampY(int) {}
    virtual void SetRefLampX(int) {}
    virtual void ShowSpindleState(int) {}
    virtual void ReservedHook(int) {}
    virtual void SetCycleLamp(int) {}

    // ---- modes: 1 switched; forced 1 when a lab board follows its switch ------------------------
    int SelectModeMem(int forced);
    int SelectModeEdit(int forced);
    int SelectModeMdi(int forced);
    int SelectModeRef(int forced);
    int SelectModeJog(int forced);
    int SelectModeHnd(int forced);
    int SelectModeDnc(int forced);
    int SelectModeRjog(int forced);
    int SelectModeThnd(int forced);
    // The mode's name to the teacher (in a classroom run) and, after "MODE", to the output list.
    void ShowModeText(int mode);
    // The name of a mode as the teacher's peer reads it; empty for an unnamed mode.
    static std::string ModeName(int mode, bool lathe);

    // ---- program run --------------------------------------------------------------------------
    int CycleStart();
    // Ends the cycle: 1, or 0 while the controller is off.
    int ClearAlarmLamp();
    void ResetKey();

    // ---- emergency stop, machine ready, power -------------------------------------------------
    // force non-zero presses it; 0 toggles it (and switches the coolant off). The new flag.
    int SetEmergencyStop(int force);
    // Toggle it on the lathe unit and show the picture of the new state on both faces of the key:
    // the new flag.
    int ToggleEmergencyStopButton(CCustomButtonST* button, int releasedId, int pressedId);
    int ToggleEmergencyStopBitmapButton(CBitmapButton* button, int releasedId, int pressedId);
    int SetMachineReady(int ready);
    int CheckMachineReady();
    // The kind's CRT switched on: 1; 0 when nothing changed.
    int PowerOn();
    int PowerOnKey() { return PowerOn(); }
    int PowerOff();
    int PowerOffPanel();

    int LampState(int index) const { return m_lamps[size_t(index)]; }
    void SetLampState(int index, int value) { m_lamps[size_t(index)] = value; }

    // The machine the manual keys move: the view's side set by the application; a test's machine
    // in its place (null gives the program's own back; the previous one).
    static void SetViewHooks(FanucPanelViewHooks hooks);
    static IFanucPanelMachine* SetMachine(IFanucPanelMachine* machine);
    static IFanucPanelMachine& Machine();

    // ---- manual operations: 1 done, 0 refused or not for this mode ----------------------------
    // direction 1 minus, 0 plus; axis 0-2.
    virtual int OnJogKey(int direction, int axis);
    // Message 1037 of a held key: its control id in wParam. Always 0.
    virtual kt::LRESULT OnJogButtonMessage(kt::WPARAM id, kt::LPARAM);
    // A press of a key that repeats: its first refusal is told again.
    void OnJogButtonPressed() { m_repeatRefused = false; }
    int MagazineStepKey();
    int OnSpareKey();
    int SetHandWheelStep(double step);
    int ToggleRapid();
    int SetRapidOverride(double value);
    // The step at or above value: its button pressed, the others released.
    void SelectRapidOverrideButtons(const std::array<CBitmapButton*, 4>& buttons, double value);

    int StartSpindle1();
    int StartSpindle2();
    int StopSpindle();
    int PreselectSpindle(int code);
    // Code 2 starts the spindle 1 way, 1 the spindle 2 way, 0 stops, -1 the preselected code.
    int SetSpindleDirection(int code);
    int SpindleSwitch(int on);
    int PreselectedSpindle() const { return m_preselectedSpindle; }
    int SpindleSwitchFlag() const { return m_spindleSwitch; }

    int ToggleSingleBlock();
    int ToggleOptionalStop();
    int ToggleBlockSkip();
    int ToggleDryRun();
    int ToggleMachineLock();
    int ToggleProgramProtect();
    int ToggleCoolant();
    int SetCoolant(int value);
    // The controller state's output-message switch word: the new value (0 with no state).
    int ToggleOutputSwitch();
    // The four pictures a toggle's button shows: on up, on down, off up, off down.
    struct BitmapPair {
        int onUp = 0, onDown = 0, offUp = 0, offDown = 0;
    };
    int ToggleCoolantButton(CBitmapButton* button, const BitmapPair& pair);
    int ToggleSingleBlockButton(CBitmapButton* button, const BitmapPair& pair);
    int ToggleOptionalStopButton(CBitmapButton* button, const BitmapPair& pair);
    int ToggleBlockSkipButton(CBitmapButton* button, const BitmapPair& pair);
    int ToggleDryRunButton(CBitmapButton* button, const BitmapPair& pair);
    int ToggleMachineLockButton(CBitmapButton* button, const BitmapPair& pair);
    int ToggleRapidButton(CBitmapButton* button, const BitmapPair& pair);
    // No interlocks; the picture of the new state on both faces.
    int ToggleProgramProtectButton(CBitmapButton* button, int onId, int offId);

    void FeedOverrideUp();
    void FeedOverrideDown();
    void FeedOverrideReset();
    void SpindleOverrideUp();
    void SpindleOverrideDown();
    void SpindleOverrideReset();

    // 1 when the door is closed afterwards.
    int CloseDoor();
    int OpenDoor();
    int IsAnyOvertravel() const;

    // ---- window helpers ------------------------------------------------------------------------
    // The font of the panel's template at 96 dpi (when the template exists).
    void InitPanel();
    void SetBackgroundColor(const QColor& colour);
    // List 1: the first id shows the hand, the others the pointing finger; list 2 (at most ten)
    // the hand; every other attached button the key cursor. Set on each button.
    int SetCursorIdList(const std::vector<int>& ids);
    int SetCursorIdList2(const std::vector<int>& ids);
    void DockToCRT() override;
    // left, top, right, bottom of the CRT window in the coordinates the panel moves in.
    virtual bool MoveBeside(int left, int top, int right, int bottom);
    void SetDockLeft(int on) { m_dockLeft = on; }
    int DockLeft() const { return m_dockLeft; }
    // Arrays 1-4 (1-5 on the milling base) from consecutive bitmap resources; count 0 keeps the
    // array.
    void LoadResourceBitmaps(int array, int firstId, int count);
    // Arrays 1-2 from "<prefix><n>.bmp", n from 1; a file that cannot be read leaves a null entry.
    void LoadFileBitmaps(int array, int count, const std::string& prefix);
    const std::vector<QPixmap>& Bitmaps(int array) const { return m_bitmaps[size_t(array - 1)]; }
    // Control id 0: new pictures for a button attached before.
    void AttachButton(CBitmapButton* button, int upId, int downId, int controlId);
    void AttachJogButton(CEkcncJogButton* button, int upId, int downId, int controlId, int index);
    int SetJogButtonIds(const std::vector<int>& ids);
    const std::array<int, 12>& JogButtonIds() const { return m_jogIds; }
    void SetRapidButtonBitmap(int button, int slot, int id);
    // Both also make the wheel step the axis and by the step the panel's keys selected.
    void SetupHandWheel(CLumoHandWheel* wheel, const QPixmap& knob, int a, int b, int c);
    void SetupHandWheelCentred(CLumoHandWheel* wheel, int resourceId, int a, int b, int c);
    // The wheel's axis and step from the FANUC panel switches (the shared hand-wheel values are
    // the SINUMERIK hand unit's).
    static void UsePanelHandWheelSwitches(CLumoHandWheel* wheel);
    // The previous visibility.
    bool HidePanel();
    // The button attached under a control id, or null.
    QAbstractButton* Button(int controlId) const;

    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override;

    // The CRT of the current kind that the panel docks to, or null.
    static QWidget* DockCrt();

protected:
    // The refusal of a key of section "CTRLPANEL": warning and message box while messages show.
    void Refuse(const char* key);
    // How many refusal boxes the panel has shown.
    int RefusalBoxesShown() const { return m_refusalBoxes; }
    // The milling unit's own panels: the selectors switch on it whatever the machine kind.
    void SetMillUnitOnly(bool on) { m_millUnitOnly = on; }
    // The milling base: MEM's recompile under the wait cursor, the key cursor over every button,
    // a fifth bitmap array.
    void SetMillingBaseLook() { m_millingBase = true; }
    // The moves of a jog key in JOG: the random factor times the rapid or feed override.
    long JogDistance(int direction) const;
    // Both interlock hooks.
    bool HooksAllow() { return CanSwitchMode(1) && CanSwitchMode2(1); }
    // The hooks, then JOG, INC, HND or RJOG (else refused).
    bool ManualSpindleKeyAllowed();
    void moveEvent(QMoveEvent* event) override;
    void ApplyCursors();

    // The emergency stop pressed (force) or toggled: on the kind's unit, or on the lathe unit
    // alone; the spindle lamp told when asked. The new flag.
    int ChangeEmergencyStop(int force, bool latheUnitOnly, bool showSpindle);
    static void LoadPair(CBitmapButton* button, int upId, int downId);
    // One picture on both faces of a custom button.
    static void ShowOnBothFaces(CCustomButtonST* button, int id);

private:
    int SelectMode(int mode, int forced, bool latheOnly);
    int StartSpindle(int state);
    int ToggleWithButton(int (CFanucBasePanel::*toggle)(), CBitmapButton* button, const BitmapPair& pair);

    int m_variant = 1;
    std::array<int, 6> m_lamps{};
    int m_showMessages = 1;
    int m_keepEmergencyAlarm = 0;
    int m_spindleSwitch = 0;
    int m_preselectedSpindle = 0;
    int m_dockLeft = 0;
    std::array<int, 12> m_jogIds{};
    std::array<std::array<int, 4>, 4> m_rapidBitmaps{};
    std::array<std::vector<QPixmap>, 5> m_bitmaps;
    QPixmap m_handWheelBitmap;
    std::vector<int> m_cursorIds1, m_cursorIds2;
    std::map<int, QPointer<QAbstractButton>> m_buttons;
    int m_templateId = 0;
    CDlgFontChanger m_fontChanger;
    bool m_millUnitOnly = false;
    bool m_millingBase = false;
    // The refusal of a held key is told once per press.
    bool m_inRepeat = false, m_repeatRefused = false, m_refused = false;
    int m_refusalBoxes = 0;
};
