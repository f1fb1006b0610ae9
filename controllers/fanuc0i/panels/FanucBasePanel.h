#pragma once
// The base of the FANUC 0i machine operator panels: what their keys do in common over the CRT
// unit of the machine kind (the lathe unit for kinds 4 and 5, the milling unit for 6 and 7):
// the mode selectors, cycle start into the program run, the cycle's end, the emergency stop,
// machine ready and power, with the refusals told in the output list and a message box. The
// derived panels own the pictures, keys and lamps and override the lamp hooks. The lab's FANUC
// operator-panel boards reach the mode selectors and the emergency stop through their panel
// windows. Everything runs on the GUI thread; the switches the run reads are atomics.
#include "ui/CNCBaseDialog.h"

#include <array>
#include <functional>
#include <string>

class CFanucBasePanel : public CCNCBaseDialog {
    Q_OBJECT
public:
    // Operating modes.
    enum Mode : int { kJog = 0, kMem = 1, kDnc = 5, kMdi = 7, kInc = 8, kHnd = 9, kRef = 11, kThnd = 12, kRjog = 24, kEdit = 25 };

    explicit CFanucBasePanel(int templateId = 0, QWidget* parent = nullptr);
    ~CFanucBasePanel() override;

    // The panel whose cycle the CRT units' runs end (the one made last, while it exists).
    static CFanucBasePanel* Current();
    // Where cycle start clears the main window's status pane.
    static void SetStatusPaneSink(std::function<void(const std::string&)> sink);
    // Clears the main window's status pane, as cycle start does.
    static void ClearStatusPane();

    void SetVariant(int variant) { m_variant = variant; }
    int Variant() const { return m_variant; }
    void SetShowMessages(int on) { m_showMessages = on; }
    void SetKeepEmergencyAlarm(int on) { m_keepEmergencyAlarm = on; }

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
    static std::string ModeName(int mode);

    // ---- program run --------------------------------------------------------------------------
    int CycleStart();
    // Ends the cycle: 1, or 0 while the controller is off.
    int ClearAlarmLamp();
    void ResetKey();

    // ---- emergency stop, machine ready, power -------------------------------------------------
    // force non-zero presses it; 0 toggles it (and switches the coolant off). The new flag.
    int SetEmergencyStop(int force);
    int SetMachineReady(int ready);
    int CheckMachineReady();
    // The kind's CRT switched on: 1; 0 when nothing changed.
    int PowerOn();
    int PowerOnKey() { return PowerOn(); }
    int PowerOff();
    int PowerOffPanel();

    int LampState(int index) const { return m_lamps[size_t(index)]; }
    void SetLampState(int index, int value) { m_lamps[size_t(index)] = value; }

protected:
    // The refusal of a key of section "CTRLPANEL": warning and message box while messages show.
    void Refuse(const char* key);

private:
    int SelectMode(int mode, int forced, bool latheOnly);

    int m_variant = 1;
    std::array<int, 6> m_lamps{};
    int m_showMessages = 1;
    int m_keepEmergencyAlarm = 0;
};
