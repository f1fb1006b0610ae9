#pragma once
// The ERN1381 rotary encoder: fed through its signal cable, it counts as powered while the device
// at the cable's far end is, and then drives its "Signal" connector and takes the far connector's
// pin; unpowered it lets both go.
#include "lab/core/LibElem.h"

class CEDeviceRotaryEncoderERN1381 final : public CLibElem {
public:
    const char* GetRuntimeClass() const override { return "CEDeviceRotaryEncoderERN1381"; }
    int PropagateConnectorOut(CEDeviceLinkSocket* socket) override;
    // The last terminal named "Signal".
    void Simulate() override;
    void UpdatePowerState() override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int) override { return 0; }
    void ResetState() override {}
    int ReadData(const std::string& section, CIniFile& file, std::string* error = nullptr) override;
    int WriteData(const std::string& section, CIniFile& file) override;
    int GetLegalGroup() const override;

    // Releases the Signal connector and the far connector's pin; the count of changed terminals.
    int ReleaseConnector(CEDeviceLinkSocket* socket);
    bool HasMatchedTerminal() const;
    CEDeviceLinkSocket* GetSignal() const { return m_signal; }

private:
    CEDeviceLinkSocket* m_signal = nullptr;
};
