#pragma once
// The Omron 3G3JZ-A2007 and the SINAMICS V10 converters of the lab. The Omron (200 V class) is
// powered by three phases up to 240 V, runs forward or reverse from S1/S2 on its common SC at the
// machining simulation's spindle speed, and carries the TECO 7200MA's keypad, parameter groups
// and parameter faults. The V10 checks its 220/380 V supply and never runs its motor.
#include "lab/devices/converters/Converter7200MA.h"

class CEDeviceConverterOmron3G3JZA2007 : public CEDeviceConverter7200MA {
public:
    const char* GetRuntimeClass() const override { return "CEDeviceConverterOmron3G3JZA2007"; }
    void Simulate() override;
    void PreparePower() override;
    void UpdatePowerState() override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int index) override;
    void ResetState() override;

    // 1 with S1 on SC's net, 2 with S2, else 0.
    int GetTerminalDirection() const;
    // The lab is told the speed as a frequency against 50 Hz, so the motor turns at it.
    static double SpeedAsFrequency(int rpm) { return rpm * 50.0 / 3000.0; }

private:
    enum Term { kR, kS, kT, kU, kV, kW, kSC, kS1, kS2, kS4, kA1, kAC, kTermCount };
    CEDeviceLinkSocket* m_omron[kTermCount] = {};
    std::string m_outputNames[3];
};

class CEDeviceConverterSINAMICSV10 : public CLibElem {
public:
    const char* GetRuntimeClass() const override { return "CEDeviceConverterSINAMICSV10"; }
    void CheckTerminalPairs() override;
    void Simulate() override;
    void PreparePower() override {}
    void UpdatePowerState() override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int) override { return 1; }
    void ResetState() override {}
    int ReadData(const std::string& section, CIniFile& file, std::string* error = nullptr) override;

private:
    CEDeviceLinkSocket* m_supply[3] = {};
    std::string m_section, m_labFile;
};
