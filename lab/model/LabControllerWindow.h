#pragma once
// A controller window of the lab (SINUMERIK 802S panel, FANUC 0i-T, FANUC 0i-M, HNC-21T screen)
// as the lab model uses it. The controllers implement it and register their window while it
// exists; the model checks for it before every call.
#include <functional>
#include <string>

class CIniFile;
class CLibElem;

class CLabControllerWindow {
public:
    enum Family : int { kSiemens802S = 0, kFanuc0iT = 1, kFanuc0iM = 2, kHnc21T = 3, kFamilyCount = 4 };

    virtual ~CLabControllerWindow() = default;
    // The controller follows the power of its system device.
    virtual void SetPower(int on) {}
    // The six alarm flags of the SINUMERIK panel; 1 when any is set.
    virtual int GetAlarmFlags(int flags[6]) { return 0; }
    // An I/O unit of the lab's I/O-link chain.
    virtual void RegisterIOLinkUnit(CLibElem* unit) {}
    // Redraws the controller's screen.
    virtual void Refresh() {}
    // Called when the lab closes its controller windows.
    virtual void Close() {}
    // Hidden when its system device leaves the lab; the window stays.
    virtual void Hide() {}
    // Shown on the lab's open command of its system device.
    virtual void Open() {}
    // Shown on "调试" of its system device, its top-left corner at the screen point.
    virtual void ShowAt(int x, int y) { Open(); }
    // The machining document's position P to the machine position, P less the document's machine
    // coordinates to the current and work positions.
    virtual void SetPositions(const double machine[3], const double work[3]) {}
    // The HNC-21T turret's tool change timed out (the lab view's turret timer).
    virtual void OnTurretTimeout() {}
    // The controller's state in its system device's section of a lab file (the FANUC CRT units).
    virtual void SaveState(const std::string& section, CIniFile& file) {}
    virtual void LoadState(const std::string& section, CIniFile& file) {}
    // The system device the window serves (null: none). 1 when the window took it.
    virtual int SetOwnerDevice(CLibElem* device) { return 0; }
    // The controller's data in its system device's section of a lab file; 1 when handled.
    virtual int SaveControllerData(const std::string& section, CIniFile& file) { return 0; }
    virtual int LoadControllerData(const std::string& section, CIniFile& file) { return 0; }
    // The lab goes: data it put into the controller (its file's, its planted faults) give way to
    // the controller's own again.
    virtual void RestoreOwnData() {}
    // The lab is left for another screen (aside) or shown again: meanwhile the controller holds
    // its own data, and the lab's come back with it. A lab saved meanwhile keeps its data.
    virtual void SetLabDataAside(bool aside) {}

    // ---- FANUC 0i Mate CRT units: the panel inputs by lab signal code (0-35) -----------------
    // The CRT translates a code into its panel key and the PMC signal behind it.
    virtual int GetPanelKey(int code) { return 0; }
    virtual void SetPanelKey(int code, int value) {}
    virtual void ClearIOLinkUnits() {}

    // ---- spindle: the commanded speed of the controller (the HNC-21T keeps its own) -------------
    virtual void SetCommandedSpindleSpeed(double speed) {}

    // ---- SINUMERIK 802S/802C panel ------------------------------------------------------------
    // The alarm line (0 clears it) and the number it shows.
    virtual void ShowAlarmNumber(int number) {}
    virtual int GetShownAlarm() const { return 0; }
    // Clears the alarm line when it shows this alarm.
    virtual void ClearAlarm(int number) {
        if (GetShownAlarm() == number) ShowAlarmNumber(0);
    }
    // A machine datum ("30130[0]", "AXISSPDATA"); 0 when the panel does not have it.
    virtual int GetMachineDataValue(const std::string& number, const std::string& section) { return 0; }
    // Writes a machine datum as its type takes the text; 0 when there is no such store.
    virtual int WriteMachineData(const std::string& section, const std::string& number, const std::string& text) { return 0; }
    // A machine datum's current value and whether it is an integer datum (else a bit datum read
    // as binary); 0 when the panel does not have it.
    virtual int ReadMachineData(const std::string& section, const std::string& number, int& value, int& isInteger) {
        return 0;
    }
    // The panel's system device (null while none is bound).
    virtual CLibElem* GetSystemElement() const { return nullptr; }
    // The nine limit states in limit-index order, and the over-travel flag of the machine model.
    virtual void GetLimitStates(int states[9]) {
        for (int i = 0; i < 9; ++i) states[i] = 0;
    }
    virtual int IsOverTravel() const { return 0; }
    // "XAXISP", "XAXISM", ... of the panel.
    virtual void SetNamedSignal(const std::string& name, int value) {}
    // The commissioning test of the machine data; it shows its own alarm.
    virtual void CheckCommissioningData() {}
    // ---- the panel's part in a lab jog (the lab view's axis move) -------------------------------
    // While set the lab moves no axis.
    virtual int IsAxisMoveInhibited() const { return 0; }
    // The direction code (1/2 X, 4/5 Y, 7/8 Z) is blocked by the panel's over-travel state.
    virtual int IsDirectionBlocked(int code) const { return 0; }
    // The panel's jog step of the axis is cleared (the axis stands on its limit).
    virtual void ClearAxisValue(int axis) {}
    // The panel's positions follow the machine; 1 when the motion must stop.
    virtual int UpdateAxisPositions() { return 0; }
    virtual void PowerOff() { SetPower(0); }
    // The lab coupling switched on and the controller powered.
    virtual int IsLabCouplingOn() const { return 0; }
    virtual int IsPowered() const { return 0; }
    // The spindle-enable output of the coupling, and the axis directions the lab's motors run.
    virtual int GetSpindleEnable() const { return 0; }
    virtual void SetAxisDirections(const int directions[3]) {}
    // Axis 0-2: the minus and plus travel limits, the two outer limit positions and the current
    // machine position; false when the machine model is not there.
    virtual bool GetAxisLimits(int axis, double limits[4], double& position) const { return false; }
    // The analog spindle output: the polarity mode (1 or 2) and the actual and maximum speeds;
    // 0 when the controller cannot deliver them.
    virtual int GetSpindleOutputPolarity(int& mode) { return 0; }
    virtual int GetSpindleOutputSpeeds(double& actual, double& maximum) { return 0; }
    // PLC output n (0-11) of the control, as the lab's relay boards read it; 0 without it.
    virtual int GetPlcOutput(int n) const { return 0; }
    // The nine PLC inputs from a relay board (I0.2, I0.4, I0.0, I1.3, I1.4, I1.2, I0.3, I0.5,
    // I0.1), each kept only where the machine data enable it.
    virtual void SetPlcInputs(const int inputs[9]) {}
    // COMMDATA 14512[4] not zero and 14512[6] zero: the relay board may switch its relays.
    virtual int IsMD14512Item4Set() { return 0; }
    virtual int IsMD14512Item6Clear() { return 0; }

    // ---- the lab's I/O terminal boards --------------------------------------------------------
    // FANUC 0i T CRT: a PMC bit by its letter ('X', 'Y'), byte and bit.
    virtual void SetPmcBit(char letter, int byte, int bit, int value) {}
    virtual int GetPmcBit(char letter, int byte, int bit) const { return 0; }
    // The FANUC operator panel's power-on state.
    virtual int IsOperatorPanelOn() const { return 0; }
    // 0i T: the turret position decoded from X3.0-X3.3 and Y3.x driven; HNC-21T: its PLC reads
    // the inputs the boards handed over.
    virtual void RefreshFromLab() {}
    // The commanded tool is reached (0i T from X3.0-X3.3; the HNC-21T compares the station with
    // its commanded tool and marks the change done).
    virtual int IsTurretStationReached(int station) { return 0; }
    // HNC-21T: the PLC input or output point behind a board pin on a connector (XS10, XS11,
    // XS20, XS21); false when the pin has none.
    virtual bool SetHncInput(const std::string& connector, const std::string& pin, int bit) { return false; }
    virtual bool GetHncOutput(const std::string& connector, const std::string& pin, int& bit) { return false; }
    // HNC-21T: the machine stands at an axis end (codes 0-8: X 0/-/+, Y, Z) or left it (9); the
    // lab's sensors of that end follow. And the referenced flag of an axis (0 X, 2 Z).
    virtual void SetAxisLimitState(int axis, int code) {}
    virtual void SetAxisReferenced(int axis, int referenced) {}

    static CLabControllerWindow* Get(Family family);
    // Not owned; null when the window goes.
    static void Set(Family family, CLabControllerWindow* window);

    // Makes a family's window, hidden, registered through Set; its owner is whoever the factory
    // gives it to. Each controller registers one once it is built.
    using Factory = std::function<CLabControllerWindow*()>;
    static void SetFactory(Family family, Factory factory);
    // Whether the family's controller is installed (has its factory).
    static bool HasFactory(Family family);
    // The family's window, made through its factory when there is none; null without a factory.
    static CLabControllerWindow* GetOrCreate(Family family);
};
