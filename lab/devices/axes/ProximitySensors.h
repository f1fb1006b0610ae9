#pragma once
// The proximity sensors of the machine's axes. Both switch their output while fed on any of their
// supply inputs; the LJ20C5-P switches with the axis signal its tip text names ("X0", "Z-", ...),
// which the lab hands it from the controller's axis positions, and always detects in a SINUMERIK
// lab; the BI10-M30 has no target input, so its output follows its supply alone.
#include "lab/devices/loads/PositionSensors.h"
#include "lab/model/LabDeviceRoles.h"

#include <string>

class CEDeviceLinkSocket;

// Fed while any supply input carries what it expects (the axis switches' rule).
class CProximitySensorElem : public CAxisSwitchElem, public ILabPositionSwitch {
public:
    // Display state 2 while the target is there and the sensor works and is fed, else 1.
    void UpdateState() override;
    virtual int IsTargetPresent() const { return m_targetPresent; }
    // Whether a fed sensor drives its output: the BI10 always, the LJ20C5-P with its target.
    virtual bool SwitchesOutput() const { return true; }
    void SetActuator(const std::string& name) { m_actuator = name; }
    const std::string& GetActuator() const { return m_actuator; }

    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int) override { return 0; }
    int GetSensorWeight() const override { return 1; }
    int AssignSensorActuator(CEDeviceLinkSocket*, const std::string& input) override {
        SetActuator(input);
        return 1;
    }

    // ILabPositionSwitch: the lab's power-down clears the target name.
    std::string GetActuatorName() const override { return m_actuator; }
    void SetActuatorName(const std::string& name) override { SetActuator(name); }

protected:
    explicit CProximitySensorElem(const char* className);
    int m_targetPresent = 0;

private:
    std::string m_actuator;
};

class CEDeviceProximitySensorLJ20C5_P final : public CProximitySensorElem {
public:
    CEDeviceProximitySensorLJ20C5_P() : CProximitySensorElem("CEDeviceProximitySensorLJ20C5_P") {}
    // Always in a SINUMERIK lab (machine kinds 1 and 2).
    int IsTargetPresent() const override;
    bool SwitchesOutput() const override { return IsTargetPresent() != 0; }
    // 0 when unchanged; else stores it, updates the picture and returns 1.
    int SetTargetPresent(int present);
    // The axis signal of the tip text, from the lab's axis positions.
    bool SetLimitValue(int value) override { return SetTargetPresent(value ? 1 : 0) != 0; }
    int GetActuatedState() const override { return m_targetPresent; }
};

class CEDeviceProximitySensorBI10_30M50_P4 final : public CProximitySensorElem {
public:
    CEDeviceProximitySensorBI10_30M50_P4() : CProximitySensorElem("CEDeviceProximitySensorBI10_30M50_P4") {}
};
