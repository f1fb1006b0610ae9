#pragma once
// The LG iS5 frequency converter of the lab: 220 V or 380 V three-phase supply on R S T, the run
// command from the STF/STR signals reaching CM1/CM2, the speed from its 0-10 V input V1 (against
// 5G) or the stored analogue reference, at a base frequency of 50 Hz.
#include "lab/core/LibElem.h"

#include <string>

class CEDeviceConverterLG_iS5 : public CLibElem {
public:
    const char* GetRuntimeClass() const override { return "CEDeviceConverterLG_iS5"; }
    void CheckTerminalPairs() override;
    void Simulate() override;
    void PreparePower() override;
    void UpdatePowerState() override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int) override { return 1; }
    void ResetState() override;
    void StopRun() override { OnPowerLost(); }

    void OnPowerLost() { m_powered = 0; }
    bool IsRecheckRequested() const { return false; }
    int GetRunDirection() const;
    void SetAnalogReference(double volts);
    // V1 against 5G while V1 carries a voltage, else the stored reference.
    double GetSpeedInput() const;
    int IsRunning() const { return m_running; }
    int GetSpeed() const { return m_speed; }
    const std::string* GetOutputNames() const { return m_outputNames; }

private:
    enum Term { kV1, k5G, kR, kS, kT, kU, kV, kW, kFX, kRX, kCM1, kCM2, kB1, kB2, kAXA, kAXC, k30A, k30B, k30C, kTermCount };
    std::string m_outputNames[3];
    double m_analogRef = 0.0;
    int m_running = 0;
    int m_speed = 0;
    CEDeviceLinkSocket* m_terms[kTermCount] = {};
};
