#pragma once
// The TECO TSDA servo drives of the SINUMERIK cabinet, the TSDA15B (mains on R and S) and the
// TSDA30B/32B (R, S and T). A powered drive whose 24 V I/O supply is on CN1, whose parameter Pn010
// is a multiple of 10 and whose axis is not over travel drives its outputs; its feedback outputs
// follow the link to its TECO motor (CN2 and U, V, W, FG) with CN1.INX7 carrying the controller's
// command. After each evaluation it chooses its alarm code ("15", "14", "11", the motor's wiring
// codes "05", "10", "11", "14", "15", or a kept "03" of an over-travel) and keeps its parameter table
// in the lab file.
#include "lab/core/LibElem.h"
#include "lab/devices/params/PnParam.h"
#include "lab/model/LabDeviceRoles.h"

#include <functional>
#include <memory>
#include <string>

class CEDeviceLinkSocket;
class CTecoTsdaKeypad;

// The keypad's window as the drive drives it; the program installs a maker, headless labs have
// none and keep the keypad without a window.
class ITsdaKeypadWindow {
public:
    virtual ~ITsdaKeypadWindow() = default;
    // Top-left corner at the screen point; a negative point keeps the window where it was.
    virtual void ShowAt(int x, int y) = 0;
    // The keypad's display changed.
    virtual void Refresh() = 0;
};

class CTecoServoDrive : public CLibElem, public ILabServoDrive {
public:
    using WindowMaker = std::function<std::unique_ptr<ITsdaKeypadWindow>(CTecoTsdaKeypad& keypad)>;
    static void SetWindowMaker(WindowMaker maker);
    ~CTecoServoDrive() override;

    const char* GetRuntimeClass() const override { return m_className; }
    bool ShowPanel() override { return ShowKeypadAt(-1, -1); }
    bool ShowKeypadAt(int x, int y) override;
    // The keypad, made on first use (the window only with a maker installed), refreshed with the
    // drive's power and alarm.
    CTecoTsdaKeypad& OpenKeypad();
    CTecoTsdaKeypad* GetKeypad() const { return m_keypad.get(); }
    ITsdaKeypadWindow* GetKeypadWindow() const { return m_window.get(); }

    // The motor-link rule: the terminals bound, powered, a TECO motor found on the drive's nets and
    // CN1.INX7 carrying its signal.
    int IsMotorLinkComplete() const;
    // Run state of the keypad's jog (+1, -1, 0); 0 without a keypad.
    int GetJogDirection(int& direction) const;
    // Net ids of U, V, W, FG and of CN2 (-1 for a terminal not bound).
    void GetMotorLinkIds(int ids[4], int& encoder) const;
    // 0 without CN1.OUT or CN1.INX7; else INX7's net into `inx7Net` and whether `id` is CN1.OUT's.
    int IsCommandOutputId(int id, int& inx7Net) const;
    // After an evaluation: the alarm code by the wiring (nothing unless the motor-side terminals
    // and CN1.INX7 are bound).
    void UpdateAlarmDisplay();
    void ClearAlarmText() { m_alarm.clear(); }
    // The axis went over travel: "03", and the outputs blocked until the next pass.
    void RaiseAxisAlarm();
    virtual void SetAlarmText(const std::string& text) { m_alarm = text; }
    const std::string& GetAlarmText() const { return m_alarm; }
    int GetAxisIndex() const { return m_axis; }
    int HasIOSupply() const { return m_ioSupply; }
    int IsServoPermitted() const { return m_servoPermitted; }
    CPnParam& Params() { return m_params; }

    // ILabServoDrive: the lab's servo pairing and motor update.
    int GetKeypadRunState() const override;
    void GetMotorOutput(tag_DriveOutput& output) override;
    void StopDrive() override { RaiseAxisAlarm(); }
    void SetServoOn(int on) override;
    std::string GetAlarmCode() const override { return m_alarm; }

    void CheckTerminalPairs() override;
    void Simulate() override;
    void PreparePower() override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int index) override;
    void ResetState() override { m_alarm.clear(); }
    int ReadData(const std::string& section, CIniFile& file, std::string* error = nullptr) override;
    int WriteData(const std::string& section, CIniFile& file) override;
    // The servo-on of every pass; a keypad reset marks the lab changed once.
    int RunPassHook(int, int& modified) override;
    void UpdateIndicator(int allOff) override;

protected:
    enum Term { kInx7, kOut, kR, kS, kT, kZeroV, k24V, kCN2, kV, kU, kW, kFG, kTermCount };
    CTecoServoDrive(const char* className, const char* param, bool threePhase);
    // The value and source name of a supply terminal; false when it is not bound or carries no
    // valid value.
    static bool Read(const CEDeviceLinkSocket* s, double& value, std::string& source);

    CEDeviceLinkSocket* m_terms[kTermCount] = {};
    int m_axisAlarm = 0;

private:
    tag_DriveOutput MotorOutput() const;
    void RefreshKeypad();
    void OnKeypadJog();

    const char* m_className;
    const char* m_param;
    bool m_threePhase;
    CPnParam m_params;
    int m_axis = -1;
    std::string m_alarm, m_section, m_labFile;
    int m_servoPermitted = 0, m_ioSupply = 0;
    std::unique_ptr<CTecoTsdaKeypad> m_keypad;
    std::unique_ptr<ITsdaKeypadWindow> m_window;
};

class CEDeviceServoTSDA15B_TSB301C27H final : public CTecoServoDrive {
public:
    CEDeviceServoTSDA15B_TSB301C27H()
        : CTecoServoDrive("CEDeviceServoTSDA15B_TSB301C27H", "ServoTSDA15B_TSB301C27H", false) {}
    // Two phases at 220 V, or one line at 350 to 410 V against 0 V; unpowered without R or S.
    void UpdatePowerState() override;
};

class CEDeviceServoTSDA30B_TSB102B27H final : public CTecoServoDrive {
public:
    CEDeviceServoTSDA30B_TSB102B27H()
        : CTecoServoDrive("CEDeviceServoTSDA30B_TSB102B27H", "ServoTSDA30B_TSB102B27H", true) {}
    // Three equal values from three sources.
    void UpdatePowerState() override;
    // Makes the keypad hidden.
    void OpenPanel() override { OpenKeypad(); }
    // Kept while the axis is over travel.
    void SetAlarmText(const std::string& text) override {
        if (!m_axisAlarm) CTecoServoDrive::SetAlarmText(text);
    }
};
