#pragma once
// The boards that sit between a controller unit and the machine wiring.
//
// TS40: ten changeover relays Q0-Q9 of a SINUMERIK 802C/802S, their coils commanded by PLC outputs
// 10 and 11, and nine 24 V inputs reported to the PLC. It needs 24 V on "24V"/"0V" and the signal
// cable to the unit's X100/X101/X200.
//
// HB217121: a terminal board on a FANUC I/O board's CE56 or CE57 connector, powered from 24 V on
// its pins A01/B01 against A14/B14.
#include "lab/core/LibElem.h"

#include <string>

class CEDeviceRelayTS_40 : public CLibElem {
public:
    static constexpr int kRelays = 10;
    static constexpr int kInputs = 9;

    CEDeviceRelayTS_40();
    const char* GetRuntimeClass() const override { return "CEDeviceRelayTS_40"; }
    void Simulate() override;
    // Settles the relays after the element's step.
    void SetOverloaded(int flag) override;
    CEDeviceLinkSocket* GetPartnerSocket(CEDeviceLinkSocket* socket) override;
    void GetContactPair(int index, CEDeviceLinkSocket*& first, CEDeviceLinkSocket*& second) override;
    int AreSocketsJoined(CEDeviceLinkSocket* a, CEDeviceLinkSocket* b) override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int) override { return 0; }
    // Relays released, commands 0; the terminals stay.
    void ResetState() override;
    // The SINUMERIK check's step: coils from PLC outputs 10 and 11, the inputs to the PLC.
    void OnTimerTick() override;
    int ReadData(const std::string& section, CIniFile& file, std::string* error = nullptr) override;
    int WriteData(const std::string& section, CIniFile& file) override;

    int IsSupplied() const;
    int IsCabledToController() const;
    int GetRelayCommand(int k) const { return k >= 0 && k < kRelays ? m_commands[k] : 0; }
    // The input record last handed to the PLC, in its order (I0.2, I0.4, I0.0, I1.3, I1.4, I1.2,
    // I0.3, I0.5, I0.1).
    void ReadInputs(int inputs[kInputs]) const;

private:
    int OutputsEnabled(bool needWorking) const;
    // The twenty contact states the relays should have now.
    void TargetStates(bool needWorking, int states[2 * kRelays]) const;
    void ApplyRelayStates();
    void RefreshContact(CEDeviceLinkSocket* socket);

    int m_commands[kRelays] = {};
    int m_inputs[kInputs] = {};
    enum Term { kIn1, kIn2, kOut1, k24V, k0V, kTermCount };
    CEDeviceLinkSocket* m_terms[kTermCount] = {};
};

class CEDeviceSinBridgeSolvane_HB217121 : public CLibElem {
public:
    const char* GetRuntimeClass() const override { return "CEDeviceSinBridgeSolvane_HB217121"; }
    void Simulate() override;
    void UpdatePowerState() override;
    CEDeviceLinkSocket* GetPartnerSocket(CEDeviceLinkSocket* socket) override;
    int AreSocketsJoined(CEDeviceLinkSocket*, CEDeviceLinkSocket*) override { return 0; }
    int GetContactGroup(CEDeviceLinkSocket* socket, int& index) override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int index) override;
    void ResetState() override;

    // The connector at the far end of the SSet cable and its element's EID (empty, -1: none).
    const std::string& GetPeerSocket() const { return m_peerSocket; }
    int GetPeerElemId() const { return m_peerElemId; }

private:
    enum Term { kSSet, kB01, kA01, kB14, kA14, kTermCount };
    CEDeviceLinkSocket* m_terms[kTermCount] = {};
    std::string m_peerSocket;
    int m_peerElemId = -1;
};

// The supply rule of a board on a CE56 or CE57 connector: CE56 returns on `a14` within 1 V of
// 0/24 V, CE57 on `b14` within 0.0001 V; the supply pin is B01 against a 0 V return, else A01
// against 24 V; the pair must come from a switched-on 24 V supply. False for any other connector.
bool IsCE5xBoardSupplied(const std::string& connector, const CEDeviceLinkSocket* a01, const CEDeviceLinkSocket* b01,
                         const CEDeviceLinkSocket* a14, const CEDeviceLinkSocket* b14);
