#pragma once
// The XA-350 relay and input board of the SINUMERIK 802C cabinet. Ten changeover relays Q0-Q9
// (common Qk.C, Qk.NO, Qk.NC) follow the controller's spindle direction and coolant, or its PLC
// outputs 10 and 11, while the board is cabled to the unit's X200, fed with 24 V and the machine
// data let them; nine 24 V inputs carry the axes' limit and reference signals to the PLC.
#include "lab/core/LibElem.h"
#include "lab/model/LabDeviceRoles.h"

#include <string>

class CEDeviceLabModel;
class CEDeviceLinkSocket;

class CEDeviceRelayXA_350 final : public CLibElem, public ILabSpindleRelay {
public:
    static constexpr int kRelays = 10;
    static constexpr int kInputs = 9;

    CEDeviceRelayXA_350();
    const char* GetRuntimeClass() const override { return "CEDeviceRelayXA_350"; }

    void SetCoils(const int coils[kRelays]);
    int GetCoil(int k) const { return k >= 0 && k < kRelays ? m_coils[k] : 0; }
    // The contacts of every relay from its coil and the board's connection, the changed ones
    // applied in index order.
    void UpdateContacts();
    // A powered 24 V supply unit drives the 24V and 0V nets.
    bool IsSupplyPresent() const;
    // SIGNALOUT1's net reaches the unit's X200 with SIGNALIN1/2 on its X100/X101.
    bool IsSignalOutWired() const;
    // X ref, X-, X+, Y ref, Y-, Y+, Z ref, Z-, Z+ ("I0.2", "I0.4", "I0.0", "I1.3", "I1.4", "I1.2",
    // "I0.3", "I0.5", "I0.1") at 24 V, all 0 unless the board works and is fed.
    void GetPlcInputs(int flags[kInputs]) const;
    // A limit input (not a reference one) carries what it expects: group 0 or 2 X and Z, 1 or 2 Y.
    int HasActiveLimitInput(int group) const;

    // The lab's spindle state: coil 0 forward, coil 1 reverse, coil 2 the controller's coolant.
    void ApplySpindleInput(int forward, int reverse, int enable) override;

    void Simulate() override;
    void UpdatePowerState() override { m_powered = 1; }
    void SetOverloaded(int flag) override;
    CEDeviceLinkSocket* GetPartnerSocket(CEDeviceLinkSocket* socket) override;
    void GetContactPair(int index, CEDeviceLinkSocket*& first, CEDeviceLinkSocket*& second) override;
    int AreSocketsJoined(CEDeviceLinkSocket* a, CEDeviceLinkSocket* b) override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int) override { return 0; }
    void ResetState() override;
    void OnTimerTick() override;
    int WriteData(const std::string& section, CIniFile& file) override;
    int GetLegalGroup() const override;

private:
    enum class Contacts { FollowCoils, Released, Open };
    enum Term { kIn1, kIn2, kOut1, k24V, k0V, kTermCount };
    // A: the board's signal output reaches X200.
    bool IsConnected() const;
    // B: the relays may follow their coils.
    bool MayFollowCoils() const;
    void SetContactStates(Contacts how);
    void RefreshContact(CEDeviceLinkSocket* socket);

    int m_coils[kRelays] = {};
    CEDeviceLinkSocket* m_terms[kTermCount] = {};
};

// The first SINUMERIK 802C unit of the lab with its first XA-350 board: the board's nine inputs
// go to the panel, those of the axes the unit's layout lacks cleared (layout 0 has no Y, layout 1
// neither X nor Z). False without the two.
bool SendRelayBoardInputs(CEDeviceLabModel& model, int layout);
// The board's inputs to the panel as they are; then whether a limit input of the layout's axes is
// active (0 for a negative layout or without the two).
int SendRelayBoardLimitInputs(CEDeviceLabModel& model, int layout);
