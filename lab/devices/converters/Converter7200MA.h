#pragma once
// The TECO 7200MA frequency converter of the lab: three-phase supply on R/L1 S/L2 T/L3, motor on
// U/T1 V/T2 W/T3, run from its digital operator (Sn-05 = Sn-06 = 0) or from the run inputs 1/2
// against 24VG with the 0-10 V speed input. The operator is made, hidden, when the converter is
// placed; from then on its tables are the ones that count. The lab's parameter faults spoil and
// check its settings.
#include "lab/core/LibElem.h"
#include "lab/devices/converters/ConverterKeypadWindow.h"
#include "lab/devices/converters/Teco7200MAKeypadMachine.h"
#include "lab/devices/params/ConverterParamTable.h"
#include "lab/model/LabParamDevice.h"

#include <functional>
#include <memory>
#include <string>

class CEDeviceLinkSocket;

class CEDeviceConverter7200MA : public CLibElem, public ILabParamDevice {
public:
    using Group = CTeco7200MAKeypadMachine::Group;
    using WindowMaker = std::function<std::unique_ptr<IConverterKeypadWindow>(CTeco7200MAKeypadMachine& keypad)>;
    static void SetWindowMaker(WindowMaker maker);

    CEDeviceConverter7200MA();
    ~CEDeviceConverter7200MA() override;

    const char* GetRuntimeClass() const override { return "CEDeviceConverter7200MA"; }
    void CheckTerminalPairs() override;
    void OpenPanel() override;
    bool ShowKeypadAt(int x, int y) override;
    void Simulate() override;
    void PreparePower() override;
    void UpdatePowerState() override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int index) override;
    void ResetState() override {}
    int ReadData(const std::string& section, CIniFile& file, std::string* error = nullptr) override;
    int WriteData(const std::string& section, CIniFile& file) override;
    void StopRun() override { OnPowerLost(); }
    int RunPassHook(int check, int& modified) override;

    void OnPowerLost();
    bool IsRecheckRequested() const { return m_keypad && m_keypad->IsModified(); }
    int GetRunSource() const;
    int GetKeypadRunState() const;
    int GetMaxVoltageFrequency() const;
    double GetAnalogInput() const;
    bool CheckMotorParams() const;
    int IsRunning() const { return m_running; }
    int GetSpeed() const { return m_speed; }

    // ---- the lab's parameter faults (group "AN" "BN" "CN" "SN", number from 1) ----------------
    void ApplyParamFault(const std::string& number, const std::string& group) override;
    void SetParamKeepingCurve(const std::string& number, const std::string& group, int raw);
    // Code "CN09": 1 when the parameter is right.
    int CheckParam(const std::string& code, int expected) const override;
    void GetParamValue(const std::string& code, int& raw, int& decimals) const override;

    CTeco7200MAKeypadMachine* GetKeypad() const { return m_keypad.get(); }
    IConverterKeypadWindow* GetWindow() const { return m_window.get(); }
    // The tables the rules read: the keypad's once it exists.
    const ConverterParamTable& Table(Group g) const;
    ConverterParamTable& OwnTable(Group g) { return m_tables[size_t(g)]; }

protected:
    void RefreshWindow() const {
        if (m_window) m_window->Refresh();
    }
    // The keypad's power and checks for a good supply, as the 7200MA's supply rule gives them.
    void PowerKeypad();

    int m_running = 0;
    int m_speed = 0;

private:
    enum Term { kR, kS, kT, kU, kV, kW, k24VG, kIn1, kIn2, kTermCount };
    void MakeKeypad();

    std::unique_ptr<CTeco7200MAKeypadMachine> m_keypad;
    std::unique_ptr<IConverterKeypadWindow> m_window;
    ConverterParamTable m_tables[4];
    std::string m_section, m_labFile;
    CEDeviceLinkSocket* m_terms[kTermCount] = {};
};

// Splits "CN09" into group and number; false when the code names nothing (shorter than three
// characters, no digits after the group, a number outside the table).
bool SplitConverterParamCode(const std::string& code, int& group, int& number);
