#pragma once
// The FANUC BiSVSP 20 three-axis amplifier, powered by 24 V on its CXA2C cable and telling a
// servo motor its axis as the BiSVSP 20/20/7.5 does, and the amplifier fan A06B-6134-K001, which
// turns while fed from the mains.
#include "lab/core/LibElem.h"
#include "lab/model/LabDeviceRoles.h"

class CEDeviceServoAmplifierFanucBiSVSP_20 : public CLibElem, public ILabServoAmplifier {
public:
    const char* GetRuntimeClass() const override { return "CEDeviceServoAmplifierFanucBiSVSP_20"; }
    void Simulate() override;
    void UpdatePowerState() override;
    int TraceConnectorPins(CEDeviceLinkSocket* from, CEDeviceLinkSocket* socket, CEDevicePLine* cable, int clear,
                           int force) override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    void ResetState() override {}
    int GetMotorAxis(const tag_MotorAxisQuery& query, int& matched) override;

    // Whether COP10B has its one intact cable; whether the terminal is a motor output.
    bool IsLinkWired() const;
    bool IsAxisTerminal(int terminalId) const;

private:
    CEDeviceLinkSocket* m_cxa2c = nullptr;
    CEDeviceLinkSocket* m_cx3 = nullptr;
    CEDeviceLinkSocket* m_cop10b = nullptr;
};

class CEDeviceServoFanFanucA06B_6134_K001_083A : public CLibElem {
public:
    const char* GetRuntimeClass() const override { return "CEDeviceServoFanFanucA06B_6134_K001_083A"; }
    void CheckTerminalPairs() override;
    void UpdatePowerState() override { m_powered = 1; }
    int IsControlTerminal(int index) override;
    void ResetState() override { m_run = 0; }
    void Draw(CLabRenderer& renderer) override;
    int ReadData(const std::string& section, CIniFile& file, std::string* error = nullptr) override;
    int WriteData(const std::string& section, CIniFile& file) override;
    // The fan turns while its two terminals carry the mains.
    void UpdateIndicator(int allOff) override;

    void SetRun(int run);
    bool IsSupplyOk() const;
    int GetRun() const { return m_run; }

private:
    int m_run = 0;
};

bool RegisterFanucBiSvsp20();
