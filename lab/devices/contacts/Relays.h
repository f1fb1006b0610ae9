#pragma once
// The control relays (a coil and changeover contacts that change over while it is energised), the
// SC-N3 whose contacts never change, the DeXi input module and the JR36-20 thermal overload
// relay. None of them drives a terminal; a relay that does not work opens every contact, its NC
// contacts too.
//
// Coil test A (H-163P-F, IDEC): 24 V against 0 V in either polarity, each within 1 V, the two
// values different. Coil test B (JZX54P-FL): the two values exactly 24 V apart (within 0.0001).
#include "lab/devices/contacts/ContactElem.h"

#include <string>

// Changeover relays with two groups: a common (H-163P-F "1", "2"; IDEC "C1", "C2") that the
// contact position joins to "NOc" or "NCc". States: [0] NO1, [1] NC1, [2] NO2, [3] NC2.
class CEDeviceRelayChangeover : public CContactElem {
public:
    void UpdatePowerState() override { m_powered = 1; }
    // With 0 the relay follows its coil.
    void SetOverloaded(int flag) override;
    int UpdateOutputSocket(Sock* socket) override { return 0; }
    void ResetState() override;
    const char* GetParamText() const override { return "RelayH_163P_F"; }
    // A common: the group the present position joins it to, and 1; a contact: its group and
    // state; none while the relay does not work.
    int GetContactGroup(Sock* socket, int& index) override;

    int IsCoilEnergized();
    void SetCoilState(int energized);
    int GetCoilState() const { return m_coil; }
    // One coil terminal's other one.
    Sock* GetLoadPartner(Sock* socket) override {
        Bind();
        return OtherCoilEnd(m_coilSockets, socket);
    }

protected:
    explicit CEDeviceRelayChangeover(const char* coilA, const char* coilB, const char* common);
    // The group (1 or 2) of a common's name, 0 for another name.
    virtual int CommonGroup(const std::string& name) const = 0;
    // The contact a common is joined to by the present position.
    Sock* JoinedContact(int group) const;
    Sock* Common(int group) const { return m_common[group - 1]; }
    Sock* m_coilSockets[2] = {nullptr, nullptr};

private:
    void BindNamed() override;
    Pair PairOf(int index) override;
    int GetPairCount() const override { return 4; }

    const char* m_coilNames[2];
    const char* m_commonPrefix;
    Sock* m_common[2] = {nullptr, nullptr};
    Sock* m_contact[4] = {nullptr, nullptr, nullptr, nullptr};  // NO1, NC1, NO2, NC2
    int m_coil = 0;
};

class CEDeviceRelayH_163P_F final : public CEDeviceRelayChangeover {
public:
    CEDeviceRelayH_163P_F() : CEDeviceRelayChangeover("L1", "L2", "") {}
    const char* GetRuntimeClass() const override { return "CEDeviceRelayH_163P_F"; }
    // Names holding 'L'; a value arriving there re-tests the coil at once.
    int IsCoilTerminal(Sock* socket) override;
    void UpdateCoil() override { SetCoilState(IsCoilEnergized()); }
    Sock* GetPartnerSocket(Sock* socket) override;

private:
    int CommonGroup(const std::string& name) const override;
};

// IDEC RU2S-D24 (and HH52P, HH62P): coil P1, P2, whose values are watched; the FANUC 0i Mate MC
// check re-tests the coil after each pass.
class CEDeviceRelayIDEC_RU2S_D24 final : public CEDeviceRelayChangeover {
public:
    CEDeviceRelayIDEC_RU2S_D24() : CEDeviceRelayChangeover("P1", "P2", "C") {}
    const char* GetRuntimeClass() const override { return "CEDeviceRelayIDEC_RU2S_D24"; }
    int IsCoilTerminal(Sock* socket) override;
    // Binds P1 and P2 and watches their values.
    void Simulate() override;
    Sock* GetPartnerSocket(Sock* socket) override;
    // By the names alone: the common's last digit against the contact's.
    int AreSocketsJoined(Sock* a, Sock* b) override;
    void AfterPass() override;

private:
    int CommonGroup(const std::string& name) const override;
};

// JZX54P-FL: four changeover groups "COMg", "NCg", "NOg"; coil A1, A2 (test B). It always takes
// the unpowered step: its contacts conduct through its neighbours' propagation. States:
// [2(g - 1)] NC and [2(g - 1) + 1] NO of group g.
class EDeviceRelayJZX54P_FL final : public CContactElem {
public:
    static constexpr int kGroups = 4;
    EDeviceRelayJZX54P_FL();
    const char* GetRuntimeClass() const override { return "EDeviceRelayJZX54P_FL"; }
    int IsCoilTerminal(Sock* socket) override;
    void UpdatePowerState() override { m_powered = 0; }
    void SetOverloaded(int flag) override;
    Sock* GetPartnerSocket(Sock* socket) override;
    int AreSocketsJoined(Sock* a, Sock* b) override;
    int UpdateOutputSocket(Sock* socket) override { return 0; }
    void ResetState() override;
    const char* GetParamText() const override { return "RelaySC_N3"; }

    int IsCoilEnergized();
    void SetCoilState(int energized);
    int GetCoilState() const { return m_coil; }
    Sock* GetLoadPartner(Sock* socket) override {
        Bind();
        return OtherCoilEnd(m_coilSockets, socket);
    }

private:
    void BindNamed() override;
    Pair PairOf(int index) override;
    int GetPairCount() const override { return 2 * kGroups; }

    Sock* m_coilSockets[2] = {nullptr, nullptr};
    Sock* m_com[kGroups] = {};
    Sock* m_nc[kGroups] = {};
    Sock* m_no[kGroups] = {};
    int m_coil = 0;
};

// SC-N3: its coil flag starts set and nothing clears it, so its main poles stay closed, pairs 4
// and 6 ("2x", "3x") closed and pairs 3 and 5 ("1x", "4x") open while it works.
class CEDeviceRelaySC_N3 final : public CContactElem {
public:
    CEDeviceRelaySC_N3() {
        m_passive = 1;
        ResetState();
    }
    const char* GetRuntimeClass() const override { return "CEDeviceRelaySC_N3"; }
    void UpdatePowerState() override { m_powered = 1; }
    void SetOverloaded(int flag) override;
    int GetContactGroup(Sock* socket, int& index) override { return WorkingGroupState(socket, index); }
    int UpdateOutputSocket(Sock* socket) override { return 0; }
    void ResetState() override;
    const char* GetParamText() const override { return "RelaySC_N3"; }
    void SetCoilState(int energized);

private:
    Sock* PartnerOf(Sock* socket) override;
    int GroupOf(const std::string& name) const override;
    Pair PairOf(int index) override;
    int GetPairCount() const override { return HalfTheTerminals(); }

    int m_coil = 1;
};

// An input module with nothing inside: it is never powered and joins nothing.
class CEDeviceRelayDeXi1 final : public CLibElem {
public:
    const char* GetRuntimeClass() const override { return "CEDeviceRelayDeXi1"; }
    void UpdatePowerState() override { m_powered = 0; }
    void ResetState() override {}
};

// JR36-20: three main poles (three-character names by their first digit) that pass while it
// works, the NC contact 95-96 (four-character names ending in 1) closed and the NO contact 97-98
// (ending in 2) open. Only a teacher's fault opens its contacts.
class CEDeviceRelayJR36_20 final : public CContactElem {
public:
    CEDeviceRelayJR36_20();
    const char* GetRuntimeClass() const override { return "CEDeviceRelayJR36_20"; }
    void UpdatePowerState() override { m_powered = 1; }
    void SetOverloaded(int flag) override;
    int GetContactGroup(Sock* socket, int& index) override { return WorkingGroupState(socket, index); }
    int UpdateOutputSocket(Sock* socket) override { return 0; }
    void ResetState() override;
    const char* GetParamText() const override { return "RelaySC_N3"; }
    // `notTripped` 1: poles and NC closed, NO open; 0: the NC and NO change over.
    void ApplyTripState(int notTripped);

private:
    Sock* PartnerOf(Sock* socket) override;
    int GroupOf(const std::string& name) const override;
    Pair PairOf(int index) override;
    int GetPairCount() const override { return HalfTheTerminals(); }

    int m_coil = 1;
};
