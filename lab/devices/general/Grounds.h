#pragma once
// The ground blocks, which tie whatever is wired to their outputs to their level while they work,
// and the hand wheel, which only offers terminals for wiring.
#include "lab/core/LibElem.h"

#include <string>

class CEDeviceGround : public CLibElem {
public:
    CEDeviceGround() { m_passive = 1; }
    const char* GetRuntimeClass() const override { return "CEDeviceGround"; }
    void UpdatePowerState() override { m_powered = 1; }
    // An output terminal of a working, powered block takes its rated level.
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    void ResetState() override {}
    int WriteData(const std::string& section, CIniFile& file) override;
};

class CEDeviceGroundSUK_25JD final : public CEDeviceGround {
public:
    const char* GetRuntimeClass() const override { return "CEDeviceGroundSUK_25JD"; }
};

class CEDeviceHandwheelZSSY1468 final : public CLibElem {
public:
    const char* GetRuntimeClass() const override { return "CEDeviceHandwheelZSSY1468"; }
    void UpdatePowerState() override { m_powered = 1; }
    void ResetState() override {}
    int WriteData(const std::string& section, CIniFile& file) override;
    int GetLegalGroup() const override;
};
