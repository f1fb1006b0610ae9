#pragma once
// Devices without coil or switch: the three-winding reactor, which passes values unchanged between
// the ends of each winding (1-2, 3-4, 5-6), the resistor R1J, across which a value arrives scaled
// by 220/380, and the resistor C703090009-7-5, which nothing crosses. A reactor or R1J that does
// not work joins nothing.
#include "lab/devices/contacts/Junctions.h"

#include <string>

// The reactor is never powered: its windings conduct through the neighbours' propagation.
class CEDeviceReactorA81L_0001_0155 final : public CEDeviceGroupJoint {
public:
    const char* GetRuntimeClass() const override { return "CEDeviceReactorA81L_0001_0155"; }
    void UpdatePowerState() override { m_powered = 0; }
    int UpdateOutputSocket(Sock* socket) override { return 0; }
    void ResetState() override {}

private:
    Sock* PartnerOf(Sock* socket) override;
    int GroupOf(const std::string& name) const override;
};

class CEDeviceResistanceR1J final : public CContactElem {
public:
    const char* GetRuntimeClass() const override { return "CEDeviceResistanceR1J"; }
    void UpdatePowerState() override { m_powered = 1; }
    // Its two terminals are joined while it works.
    int AreSocketsJoined(Sock* a, Sock* b) override;
    int UpdateOutputSocket(Sock* socket) override { return 0; }
    void ResetState() override {}
    const char* GetParamText() const override { return "ResistanceR1J"; }
    int IsVoltageDivider() const override { return 1; }

private:
    Sock* PartnerOf(Sock* socket) override;
};

class CEDeviceResistanceC703090009_7_5 final : public CContactElem {
public:
    const char* GetRuntimeClass() const override { return "CEDeviceResistanceC703090009_7_5"; }
    void UpdatePowerState() override { m_powered = 1; }
    void ResetState() override {}
    const char* GetParamText() const override { return "ResistanceC703090009_7_5"; }
};
