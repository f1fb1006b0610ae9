#pragma once
// What the SINUMERIK 802S/802C panel window offers the wiring lab, the machining run and its own
// keys, without the window: PLC outputs, the lab's switch inputs and motor values, the owning
// system device, the current program line, the NC START lock, the coolant lamp, the jog repeat
// timers and the machine-data reads. The panel window derives from it and hands in its
// machine-data store and its timers; the one instance is the lab's SINUMERIK controller window
// (CLabControllerWindow) while it exists.
//
// Axis switch indexes (inputs, reference approach and over-travel flags): 3 x axis + k, axis X 0,
// Y 1, Z 2; k 0 reference cam, 1 minus limit, 2 plus limit.
#include "common/IniFile.h"
#include "lab/model/LabControllerWindow.h"
#include "lab/model/LabSinumerikPlc.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CLibElem;
class ISinumerikMachineData;
class ISinumerikTimers;

class CSinumerikPanelCore : public CLabControllerWindow, public ILabSinumerikPlc {
public:
    static constexpr int kPlcOutputs = 12;
    static constexpr int kSwitchInputs = 9;
    static constexpr int kJogSlots = 6;  // 1 X+, 2 X-, 3 Y+, 4 Y-, 5 Z+, 6 Z-
    static constexpr int kJogPeriodMs = 500;

    // Registers itself as the lab's SINUMERIK controller window.
    CSinumerikPanelCore();
    // Kills the jog timers still running and unregisters. A window whose timers go before this
    // base does calls KillAllJogTimers and SetTimers(nullptr) first.
    ~CSinumerikPanelCore() override;
    CSinumerikPanelCore(const CSinumerikPanelCore&) = delete;
    CSinumerikPanelCore& operator=(const CSinumerikPanelCore&) = delete;

    // The panel while it exists, else null.
    static CSinumerikPanelCore* Get();
    // The panel while the controller is ready: machine enable on, emergency stop released,
    // controller powered and the panel there. Else null.
    static CSinumerikPanelCore* GetReady();

    // Not owned; null until the window hands them in.
    void SetMachineData(ISinumerikMachineData* store) { m_machineData = store; }
    ISinumerikMachineData* GetMachineData() const { return m_machineData; }
    void SetTimers(ISinumerikTimers* timers) { m_timers = timers; }

    // Reads of the store (0 without one); isInteger as the store gives it.
    int ReadMachineData(const std::string& section, const std::string& key, int& value);
    int ReadMachineData(const std::string& section, const std::string& key, int& value, int& isInteger) override;
    int ReadMachineDataFloat(const std::string& section, const std::string& key, double& value);
    int ReadMachineDataString(const std::string& section, const std::string& key, std::string& text);

    // ---- what the lab model asks of the panel (CLabControllerWindow) -------------------------------
    // A machine datum of the store; 0 when it is not there.
    int GetMachineDataValue(const std::string& number, const std::string& section) override;
    CLibElem* GetSystemElement() const override { return m_pOwnerDevice; }
    void SetAxisDirections(const int directions[3]) override;

    // ---- owner device and lab coupling -----------------------------------------------------------
    // Stored only when none is stored yet: 1 then, 0 when one was there already. Null clears.
    int SetOwnerDevice(CLibElem* device) override;
    int SaveControllerData(const std::string& section, CIniFile& file) override;
    int LoadControllerData(const std::string& section, CIniFile& file) override;
    // A datum the lab changes (its file's data, its planted faults): `change` stores it, the
    // value it had before is kept. RestoreOwnData puts that value back where the datum still
    // holds what the lab left, and forgets the lab's data; a datum the student changed since
    // keeps his value, and the data the lab did not touch stay as they are.
    void ChangeForLab(const std::string& section, const std::string& name, const std::function<void()>& change);
    void RestoreOwnData() override;
    void SetLabDataAside(bool aside) override;
    // The store's values into the section of a lab file, as the open lab holds them.
    void ExportMachineData(const std::string& section, CIniFile& file);
    int GetSpindleOutputPolarity(int& mode) override;
    int GetSpindleOutputSpeeds(double& actual, double& maximum) override;
    // Each input kept where its machine-data enable is set, as the lab's switch state.
    void SetPlcInputs(const int inputs[kSwitchInputs]) override;
    int IsMD14512Item4Set() override;
    int IsMD14512Item6Clear() override;
    CLibElem* GetOwnerDevice() const { return m_pOwnerDevice; }
    void SetAxisMotorStates(const int values[3], int extra);
    void SetLabSwitchStates(const int states[kSwitchInputs]);
    // The relay boards' side (ILabSinumerikPlc) takes the same masked inputs.
    int IsMD14512Item4Set() const override;
    int IsMD14512Item6Clear() const override;
    // 1 where the lab reports the switch, the panel expects it (reference approach) and the
    // machine data enable it.
    void GetEffectiveSwitchInputs(int out[kSwitchInputs]);
    int IsXRefCamInput();
    int IsYRefCamInput();
    int IsZRefCamInput();
    // Outputs 0..11: 0 image-two bit 0, 1..8 image-one byte 0 bits 0..7, 9 image-one byte 1 bit 0,
    // 10 and 11 image-two bits 1 and 2. Other numbers read 0 and are not written.
    int GetPlcOutput(int n) const override;
    void SetPlcOutput(int n, int on);
    // -1, -1, -1; the axis of the active jog direction when its over-travel flag is set.
    void GetOverTravelAxes(int out[3]) const override;
    // The machine position less the machining document's machine zero (no document: as it is).
    void GetRelativeMachinePosition(double out[3]) const;

    // ---- operating mode ---------------------------------------------------------------------------
    int IsJogMode() const;
    int IsAutoOrMdaMode() const;

    // ---- run and display ----------------------------------------------------------------------------
    // Only while the controller is powered: INT_MAX line 0, else clamped into the program buffer's
    // lines. An empty buffer gives 0 as well: whether there is a line at all is the line count's.
    void SetProgramLine(int n);
    int GetProgramLine() const { return m_nProgramLine; }
    // Unless single block is on: NC START disabled, the cycle time added to the run time.
    void LockStartKey();
    void EnableStartKey();
    int IsStartKeyEnabled() const { return m_bStartKeyEnabled; }
    // K6 lit (0) unless the coolant code is 9, dark (1) then.
    void RefreshCoolantLamp();
    int GetCoolantLampState() const { return m_nCoolantLamp; }
    // Shows or hides the window only when that changes its state (W: isHidden(), setVisible()).
    template <class W>
    static void ShowIfChanged(W* window, int show) {
        if (!window) return;
        const bool shown = !window->isHidden();
        if (shown && !show) window->setVisible(false);
        else if (!shown && show) window->setVisible(true);
    }

    // ---- jog repeat timers (slots 1..6; other slots are ignored) ------------------------------------
    // Kills the slot's stored timer when kill is non-zero; the slot is 0 afterwards either way.
    void KillJogTimer(int kill, int slot);
    // With restart non-zero the slot's timer is killed first; then timer id = slot, 500 ms.
    void StartJogTimer(int restart, int slot);
    void KillAllJogTimers();

    // ---- fields of the pages, supplied by the window ----------------------------------------------
    // The text of the JOG spindle speed field of the parameter page's setting data.
    virtual std::string GetJogSpindleSpeedText() { return {}; }
    // The machine page's actual (0) or set (1) spindle speed field: false while it is not shown.
    virtual bool GetShownSpindleSpeedText(int which, std::string& text) { return false; }

    // Members the lab, the run and the keys read and write.
    CLibElem* m_pOwnerDevice = nullptr;
    int m_nProgramLine = 0;
    std::array<uint8_t, 128> m_byPlcOutput{};
    std::array<uint8_t, 128> m_byPlcOutputEx{};
    std::array<int, kSwitchInputs> m_bLabSwitch{};
    std::array<int, 3> m_nAxisMotorState{};
    int m_nLabSpindleValue = -1;
    std::array<int, kSwitchInputs> m_bRefApproach{};
    int m_nJogDirection = -1;
    std::array<int, kSwitchInputs> m_bOverTravel{};
    std::array<double, 3> m_vecMachinePos{};
    std::array<int, kJogSlots + 1> m_nJogTimer{};  // by slot; 0 unused
    int m_bStartKeyEnabled = 1;
    int m_nCoolantLamp = 1;

protected:
    // The window follows these on its NC START key and K6 lamp.
    virtual void OnStartKeyEnabled(int enabled) {}
    virtual void OnCoolantLamp(int state) {}

private:
    int SwitchInput(int index);

    ISinumerikMachineData* m_machineData = nullptr;
    ISinumerikTimers* m_timers = nullptr;
    // A datum the open lab changed: the value before it (none: the datum was not there) and
    // what the lab left in it.
    struct LabDatum {
        std::string section, name;
        std::optional<std::string> own;
        std::string lab;
    };
    std::optional<std::string> ImageValue(const std::string& section, const std::string& name) const;
    void PutImageValue(const std::string& section, const std::string& name, const std::optional<std::string>& value);
    // Forgets the data the student changed after the lab: they are his from then on.
    void ForgetStudentChanges();
    std::vector<LabDatum> m_labData;
    // The lab was left: the image holds the own values of its data.
    bool m_labDataAside = false;
};
