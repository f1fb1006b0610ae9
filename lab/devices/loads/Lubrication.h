#pragma once
// The lubrication of the machine: two pumps whose motors run on 380 V (their picture shows the
// motor running), the oil tank, and the plunger whose 24 V coil pulls in only when a powered 24 V
// supply feeds it.
#include "lab/devices/loads/LoadElem.h"

class CEDeviceOilPump : public CLoadElem {
public:
    // 220 V on both inputs from two sources, or 0 V against 350 to 410 V.
    bool IsMotorOn() const;
    void SetMotorOn(bool on) { SetDisplayState(on ? 2 : 1); }

    void UpdatePowerState() override { m_powered = 1; }
    int UpdateOutputSocket(CEDeviceLinkSocket*) override { return 0; }
    void CheckTerminalPairs() override { load_devices::CheckTwoSupplyPartners(*this); }
    void UpdateIndicator(int allOff) override { SetMotorOn(!allOff && IsMotorOn()); }

protected:
    using CLoadElem::CLoadElem;
};

// Binds its terminals "24V", "OL", "U" and "V" when created; a folder without one of them is
// reported once the lab is loaded.
class CEDeviceOilAP822 final : public CEDeviceOilPump {
public:
    CEDeviceOilAP822() : CEDeviceOilPump("CEDeviceOilAP822", "OilMLZ_15_1_5") {}
    void Simulate() override;
    int IsControlTerminal(int) override { return 1; }
    // The bound terminals (none when missing): 24V, OL, U, V.
    CEDeviceLinkSocket* GetBound(int role) const { return role >= 0 && role < 4 ? m_bound[role] : nullptr; }

private:
    CEDeviceLinkSocket* m_bound[4] = {};
};

class CEDeviceOilMLZ_15_1_5 final : public CEDeviceOilPump {
public:
    CEDeviceOilMLZ_15_1_5() : CEDeviceOilPump("CEDeviceOilMLZ_15_1_5", "OilMLZ_15_1_5") {}
    int IsControlTerminal(int index) override;
};

class CEDeviceOil10005L final : public CLoadElem {
public:
    CEDeviceOil10005L() : CLoadElem("CEDeviceOil10005L", "Oil10005L") {}
    void UpdatePowerState() override { m_powered = 1; }
};

// Powered when its coil "001"/"002" is fed by the two outputs of a powered 24 V supply; then it
// drives its outputs and shows itself pulled in.
class CEDevicePlungerSY_45 final : public CLoadElem {
public:
    CEDevicePlungerSY_45() : CLoadElem("CEDevicePlungerSY_45", nullptr) {}
    void UpdateDisplay() { SetDisplayState(m_powered && IsWorking() ? 2 : 1); }
    void SwitchOff();

    void UpdatePowerState() override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int index) override;
    void CheckTerminalPairs() override;
    int GetLegalGroup() const override;
    void UpdateIndicator(int) override { UpdateDisplay(); }
};
