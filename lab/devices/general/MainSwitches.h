#pragma once
// The main switches (switch disconnectors HR_31 and XSTE) and the key switch.
//
// A main switch is the lab's source: while it is on and working its output terminals drive their
// rated values (the phases "U", "V", "W", the neutral "N", earth "PE"). The lab holds at most one;
// its evaluation stops while the switch is off and throws it when a device reports an output
// short. Positions are not stored: after a lab file is read every switch is off.
//
// The key switch joins its terminals "1" and "2" while it is on and working.
#include "lab/core/LibElem.h"

#include <string>

class CEDeviceSwitchDisconnector : public CLibElem {
public:
    // Flips the switch whether or not it works; display state 2 on, 1 off.
    virtual void Toggle() = 0;
    virtual int IsOn() const = 0;
    // On unless the display state is 1.
    virtual void SetOnFromDisplayState(int state) = 0;
    // 1 with "<MAINPOWER> <model> <OUTPUTSHORT>" appended when powered and an output power
    // terminal carries another source's value; else 0 and the text unchanged.
    int CheckOutputShort(std::string& text) const;

    const char* GetRuntimeClass() const override { return m_className; }
    // The powered flag follows the switch position only.
    void UpdatePowerState() override {}
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int WriteData(const std::string& section, CIniFile& file) override;
    void ApplySwitchState(int displayState) override { SetOnFromDisplayState(displayState); }
    int IsMainSwitch() const override { return 1; }
    int IsSwitchOn() const override { return IsOn(); }
    void ToggleSwitch() override { Toggle(); }
    int GetAlarmText(std::string& text) override;
    // Operated: toggled, and the new position reported in `duration`.
    ControlKind GetControlKind() const override { return ControlKind::MainSwitch; }
    int GetOnOffState() const override { return IsPowered() ? 1 : 2; }

protected:
    CEDeviceSwitchDisconnector(const char* className, const char* modelWord) : m_className(className), m_modelWord(modelWord) {}

private:
    const char* m_className;
    const char* m_modelWord;
};

// HR_31 keeps its position in an on flag and copies it into the powered flag when toggled.
class CEDeviceSwitchDisconnectorHR_31 final : public CEDeviceSwitchDisconnector {
public:
    CEDeviceSwitchDisconnectorHR_31() : CEDeviceSwitchDisconnector("CEDeviceSwitchDisconnectorHR_31", " HR_31 ") {}
    void Toggle() override;
    int IsOn() const override { return m_on; }
    void SetOnFromDisplayState(int state) override { m_on = state != 1 ? 1 : 0; }
    void ResetState() override { m_on = 0; }

private:
    int m_on = 0;
};

// XSTE's position is its powered flag.
class CEDeviceSwitchDisconnectorXSTE final : public CEDeviceSwitchDisconnector {
public:
    CEDeviceSwitchDisconnectorXSTE() : CEDeviceSwitchDisconnector("CEDeviceSwitchDisconnectorXSTE", " XSTE ") {}
    void Toggle() override;
    int IsOn() const override { return m_powered; }
    void SetOnFromDisplayState(int state) override { m_powered = state != 1 ? 1 : 0; }
    void ResetState() override { m_powered = 0; }
};

class CEDeviceSwitchKey final : public CLibElem {
public:
    const char* GetRuntimeClass() const override { return "CEDeviceSwitchKey"; }
    // Flips the on flag; the contact closes (and the picture shows on) only while working.
    void Toggle();
    int IsOn() const { return m_on; }

    void UpdatePowerState() override { m_powered = 1; }
    // The first other terminal by name.
    CEDeviceLinkSocket* GetPartnerSocket(CEDeviceLinkSocket* socket) override;
    // "1" and "2" (the last of each name) for any contact index.
    void GetContactPair(int index, CEDeviceLinkSocket*& first, CEDeviceLinkSocket*& second) override;
    int AreSocketsJoined(CEDeviceLinkSocket* a, CEDeviceLinkSocket* b) override;
    // Contact 0 for "1" and "2"; any other terminal keeps the index given.
    int GetContactGroup(CEDeviceLinkSocket* socket, int& index) override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override { return 0; }
    void ResetState() override {}
    ControlKind GetControlKind() const override { return ControlKind::Toggle; }
    void ToggleControl() override { Toggle(); }
    int GetOnOffState() const override { return m_on ? 1 : 2; }

private:
    int m_on = 0;
};
