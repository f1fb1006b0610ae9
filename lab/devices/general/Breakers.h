#pragma once
// The miniature circuit breakers and motor protection breakers (61 type strings, one class) and
// the RS232 connector box.
//
// A breaker is a manual switch with one contact per pole; while it is on and working the two
// terminals of each pole are joined. Its T terminals make T / 2 poles; the pole of a terminal comes
// from its name: "2.1" is pole 2, and a name without "." counts by its first digit (1 and 2 pole
// 1, 3 and 4 pole 2, ...). Nothing trips it; a damaged breaker still switches its picture but
// joins nothing. The motor protection breaker SIEMENS_3VU1340_1ME00 has five poles, the last an
// auxiliary contact that is closed while the main contacts are open.
#include "lab/core/LibElem.h"

#include <string>

class CEDeviceBreakerDZ47 final : public CLibElem {
public:
    // `auxiliaryPole`: the last pole is the inverse auxiliary contact (SIEMENS_3VU1340_1ME00).
    explicit CEDeviceBreakerDZ47(bool auxiliaryPole = false);
    const char* GetRuntimeClass() const override { return "CEDeviceBreakerDZ47"; }

    void Toggle();
    int IsOn() const { return m_on; }
    // On unless display state 1; every pole follows.
    void SetOnFromDisplayState(int state);
    // Poles 1 to 4 open, pole 5 closed.
    void SetAuxiliaryInitial();
    int GetPoleCount() const;
    int GetUniAction() const { return m_uniAction; }

    // The pole of a terminal name, from 1; 0 when the name gives none.
    static int PoleOfName(const std::string& name);

    void UpdatePowerState() override { m_powered = 1; }
    // A non-zero flag opens every pole (the auxiliary pole takes the flag).
    void SetOverloaded(int flag) override;
    CEDeviceLinkSocket* GetPartnerSocket(CEDeviceLinkSocket* socket) override;
    // The first two terminals whose names hold "<pole>.".
    void GetContactPair(int index, CEDeviceLinkSocket*& first, CEDeviceLinkSocket*& second) override;
    int AreSocketsJoined(CEDeviceLinkSocket* a, CEDeviceLinkSocket* b) override;
    // The pole index (from 0, -1 for none) and its contact state; no pole counts as open.
    int GetContactGroup(CEDeviceLinkSocket* socket, int& index) override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override { return 0; }
    void ResetState() override;
    int ReadData(const std::string& section, CIniFile& file, std::string* error = nullptr) override;
    int WriteData(const std::string& section, CIniFile& file) override;
    void ApplySwitchState(int displayState) override { SetOnFromDisplayState(displayState); }
    ControlKind GetControlKind() const override { return ControlKind::Toggle; }
    void ToggleControl() override { Toggle(); }
    int GetOnOffState() const override { return m_on ? 1 : 2; }

private:
    int m_uniAction = 0;
    int m_on = 0;
    bool m_auxiliaryPole;
};

// A passive connector box: the terminals of its component folder and nothing of its own (not even
// a class name of its own).
class CEDeviceBoxRS232 final : public CLibElem {};
