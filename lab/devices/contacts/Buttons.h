#pragma once
// The push buttons and the emergency stop, operated with the mouse. A click toggles a button; the
// push buttons ask the lab view for their release timer (8000 ms, which the view cuts to 5000, or
// 2000 ms for the red LAY button) and spring back when it runs out; the emergency stop latches
// until it is clicked again. Contacts are handed to the propagation when they change.
#include "lab/devices/contacts/ContactElem.h"

#include <string>

// The LAY buttons: contact 1 (NC) on the terminals "1.x", contact 2 (NO) on "2.x". On a click both
// contacts open and the lab is evaluated before the new contact closes.
class CEDeviceBtnLAY : public CContactElem {
public:
    const char* GetRuntimeClass() const override { return m_className; }
    void Toggle();
    // Both contacts open, handed over (contact 2 first) and the lab evaluated at once.
    void OpenContacts();
    int IsPressed() const { return m_pressed; }

    void UpdatePowerState() override { m_powered = 1; }
    // The state of `a`'s contact; `b` is not looked at.
    int AreSocketsJoined(Sock* a, Sock* b) override;
    // The contact by the number before the first ".".
    int GetContactGroup(Sock* socket, int& index) override { return BoundGroupState(socket, index); }
    int UpdateOutputSocket(Sock* socket) override { return 0; }
    void ResetState() override;
    const char* GetParamText() const override { return "BtnLAY7GLRed"; }
    // Operated: toggled; asked: the release timer (the element id and the release time).
    ControlKind GetControlKind() const override { return ControlKind::PushButton; }
    void ToggleControl() override { Toggle(); }
    int GetReleaseTime() const override { return m_releaseMs; }
    int GetOnOffState() const override { return m_pressed ? 1 : 2; }
    // The release timer ran out: the button springs back.
    int DeviceTimerStep() override;

protected:
    CEDeviceBtnLAY(const char* className, int releaseMs);
    // Whether the contacts stay open whatever the button's position.
    virtual bool IsBlocked() const = 0;

private:
    Sock* PartnerOf(Sock* socket) override;
    int GroupOf(const std::string& name) const override;
    Pair PairOf(int index) override;
    int GetPairCount() const override { return 2; }

    const char* m_className;
    int m_releaseMs;
    int m_pressed = 0;
};

// The green one is blocked only while tripped: a damaged green button switches as if whole.
class CEDeviceBtnLAYGreen final : public CEDeviceBtnLAY {
public:
    static constexpr int kReleaseMs = 8000;
    CEDeviceBtnLAYGreen() : CEDeviceBtnLAY("CEDeviceBtnLAYGreen", kReleaseMs) {}

private:
    bool IsBlocked() const override { return IsOverloaded() != 0; }
};

class CEDeviceBtnLAYRed final : public CEDeviceBtnLAY {
public:
    static constexpr int kReleaseMs = 2000;
    CEDeviceBtnLAYRed() : CEDeviceBtnLAY("CEDeviceBtnLAYRed", kReleaseMs) {}

private:
    bool IsBlocked() const override { return !IsWorking(); }
};

// One NO contact on the two terminals whose names hold "24V". The contact conducts only through
// its handing over, never through the partner rules (it answers "not joined").
class CEDeviceButtonAH165_SF final : public CContactElem {
public:
    static constexpr int kReleaseMs = 8000;
    CEDeviceButtonAH165_SF() { m_passive = 1; }
    const char* GetRuntimeClass() const override { return "CEDeviceButtonAH165_SF"; }
    void Toggle();
    int IsPressed() const { return m_pressed; }

    void UpdatePowerState() override { m_powered = 1; }
    int UpdateOutputSocket(Sock* socket) override { return 0; }
    void ResetState() override {}
    const char* GetParamText() const override { return "ButtonAH165_SF"; }
    ControlKind GetControlKind() const override { return ControlKind::PushButton; }
    void ToggleControl() override { Toggle(); }
    int GetReleaseTime() const override { return kReleaseMs; }
    int GetOnOffState() const override { return m_pressed ? 1 : 2; }
    int DeviceTimerStep() override;

private:
    Sock* PartnerOf(Sock* socket) override;
    Pair PairOf(int index) override;
    int GetPairCount() const override { return 1; }

    int m_pressed = 0;
};

// The latching emergency stop: NC contact 1-2, open while pressed (or while it does not work).
class CEDeviceEmergencyStopLJ001_1 final : public CContactElem {
public:
    CEDeviceEmergencyStopLJ001_1() { m_statusFeets[0] = 1; }
    const char* GetRuntimeClass() const override { return "CEDeviceEmergencyStopLJ001_1"; }
    void Toggle();
    // 1 released (contact closed), 0 pressed.
    int IsClosed() const { return m_closed; }

    void UpdatePowerState() override { m_powered = 1; }
    // The contact's state for the pair "1", "2" (either order), else 0.
    int AreSocketsJoined(Sock* a, Sock* b) override;
    void ResetState() override;
    const char* GetParamText() const override { return "EmergencyStopLJ001_1"; }
    ControlKind GetControlKind() const override { return ControlKind::Toggle; }
    void ToggleControl() override { Toggle(); }

private:
    void BindNamed() override;
    Sock* PartnerOf(Sock* socket) override;

    int m_closed = 1;
    Sock* m_one = nullptr;
    Sock* m_two = nullptr;
};
