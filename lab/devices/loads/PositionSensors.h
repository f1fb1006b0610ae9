#pragma once
// The position switches and sensors of the machine's axes: the LX1-11K travel switch (an NC and an
// NO contact, operated by a click), the LX31 sensor (its signals on while it is fed), the LXZ1
// limit-switch unit (minus limit, reference and plus limit of one axis, fed from the controller's
// axis positions) and the YBLX-JW211Z3 switch (one of the nine axis signals).
#include "lab/devices/contacts/ContactElem.h"
#include "lab/devices/loads/LoadElem.h"

#include <string>

// Contact 1 (NC) on the terminals "1.x", contact 2 (NO) on "2.x".
class CEDevicePositionSensorLX1_11K final : public CContactElem {
public:
    CEDevicePositionSensorLX1_11K() { m_statusFeets[0] = 1; }
    const char* GetRuntimeClass() const override { return "CEDevicePositionSensorLX1_11K"; }
    // Released <-> actuated; both contacts open (and the lab is drawn so) before the new state
    // is handed over, the opening contact first. A broken switch opens both.
    void Toggle();
    int IsActuated() const { return m_actuated; }
    void OpenContacts();

    void UpdatePowerState() override { m_powered = 1; }
    int AreSocketsJoined(Sock* a, Sock* b) override;
    int GetContactGroup(Sock* socket, int& index) override { return BoundGroupState(socket, index); }
    int UpdateOutputSocket(Sock*) override { return 0; }
    void ResetState() override;
    ControlKind GetControlKind() const override { return ControlKind::Toggle; }
    void ToggleControl() override { Toggle(); }
    int DeviceTimerStep() override;

private:
    const char* GetParamText() const override { return "PositionSensorLX1_11K"; }
    Sock* PartnerOf(Sock* socket) override { return PartnerBeforeDot(socket); }
    int GroupOf(const std::string& name) const override { return contact_devices::GroupBeforeDot(name); }
    Pair PairOf(int index) override;
    int GetPairCount() const override { return 2; }

    int m_actuated = 0;
};

class CEDevicePositionSensorLX31 final : public CLoadElem {
public:
    CEDevicePositionSensorLX31() : CLoadElem("CEDevicePositionSensorLX31", "PositionSensorLX31") {}
    // Fed when any input carries its value.
    void UpdatePowerState() override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int GetSensorWeight() const override { return 0; }
};

// The switches fed from the controller's axes: powered while an input carries what it expects;
// the lab asks them to update their picture in every pass.
class CAxisSwitchElem : public CLoadElem {
public:
    void UpdatePowerState() override;
    // The last power input without a wired partner leaves the link fault open.
    void CheckTerminalPairs() override;
    int RunPassHook(int, int&) override {
        UpdateState();
        return 0;
    }
    virtual void UpdateState() = 0;

protected:
    using CLoadElem::CLoadElem;
};

class CEDevicePositionSensorLXZ1 final : public CAxisSwitchElem {
public:
    CEDevicePositionSensorLXZ1();
    // False when all three equal the stored flags.
    bool SetFlags(int minus, int reference, int plus);
    void ClearFlags();
    // Frames 1 to 8 by the flags while powered and working; 1 otherwise.
    void UpdateState() override;
    int GetSignalFlag(const CEDeviceLinkSocket* socket) const;
    void SetSignalName(const CEDeviceLinkSocket* socket, const std::string& name);
    std::string GetSignalName(int index) const { return index >= 0 && index < 3 ? m_signalNames[index] : std::string(); }

    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int GetSensorWeight() const override { return 3; }
    int ApplyAxisPositions(const int values[9], int selector) override;
    int AssignSensorActuator(CEDeviceLinkSocket* socket, const std::string& input) override;

private:
    int m_flags[3] = {0, 0, 0};  // minus limit, reference, plus limit
    std::string m_signalNames[3];
};

class CEDevicePositionSensorYBLX_JW211Z3 final : public CAxisSwitchElem {
public:
    CEDevicePositionSensorYBLX_JW211Z3();
    bool SetActuated(int on);
    int IsActuated() const { return m_actuated; }
    // Actuated only while powered and working; otherwise the actuation is forgotten.
    void UpdateState() override;
    void SetActuator(const std::string& name) { m_actuator = name; }
    std::string GetActuator() const { return m_actuator; }

    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int GetSensorWeight() const override { return 1; }
    int ApplyAxisPositions(const int values[9], int selector) override;
    int AssignSensorActuator(CEDeviceLinkSocket*, const std::string& input) override {
        SetActuator(input);
        return 1;
    }

private:
    std::string m_actuator;
    int m_actuated = 0;
};
