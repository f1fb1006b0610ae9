#pragma once
// The terminal boards between a controller's I/O connector and the cabinet's screw terminals.
//
// FX-50BB-F: the 50 pins of a FANUC I/O module or I/O board connector (A01-A25, B01-B25) on its
// cable terminal SSet. Powered through the I/O module (and linked while that reaches a 0i Mate
// unit) or through a live ME1 while the operator panel is on; linked and powered, every pass
// hands its inputs to the PMC X bits and drives its outputs from the Y bits.
//
// HC5301-8 / HC5301-9: the HNC-21T input and output boards, supplied on 24V1/24V2 against
// GND1/GND2, cabled on SSet to the unit's XS connectors.
//
// Halden / TRAUB-TRZJ1-50: screw terminals of a CE56 or CE57 connector, supplied on B01 or A01
// against A14 (CE56) or B14 (CE57); they exchange no controller signals.
#include "lab/core/LibElem.h"
#include "lab/devices/systems/FanucIOUnits.h"
#include "lab/devices/systems/SystemHNC21T.h"
#include "lab/model/LabDeviceRoles.h"

#include <string>

// What the five boards share: the partner, contact and control-terminal slots, the output rule
// and the SSet cable queries.
class CTerminalBoardElem : public CLibElem {
public:
    CEDeviceLinkSocket* GetPartnerSocket(CEDeviceLinkSocket* socket) override;
    int AreSocketsJoined(CEDeviceLinkSocket*, CEDeviceLinkSocket*) override { return 0; }
    int GetContactGroup(CEDeviceLinkSocket* socket, int& index) override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int index) override;
    void ResetState() override;

    int IsBoardPowered() const { return m_powered; }
    int IsOutputEnabled() const { return 1; }
    std::string GetConnectorName() const { return m_connectorName; }
    int GetLinkedElement() const { return m_linkedElement; }
    // The single terminal at the far end of the first intact cable on SSet; else null.
    CEDeviceLinkSocket* GetCablePartnerSocket() const;
    // The owner of the first far terminal of the first connector terminal's only, intact wire.
    CLibElem* GetConnectorPartnerElement() const;
    CEDeviceLinkSocket* FindTerminal(const std::string& name) const;

protected:
    // The slot-30 rule also asks for the terminal's active attribute (FX-50BB-F, HC5301-9).
    explicit CTerminalBoardElem(bool activeTest, bool everyControl = false)
        : m_activeTest(activeTest), m_everyControl(everyControl) {}
    // The far end of SSet's only wire when it is exactly one terminal: its name and owner's EID.
    CEDeviceLinkSocket* ReadConnectorLink(bool needPinSlot, bool needNet);

    CEDeviceLinkSocket* m_sset = nullptr;
    std::string m_connectorName;
    int m_linkedElement = -1;

private:
    bool m_activeTest;
    bool m_everyControl;
};

class CEDeviceSinBridgeFX_50BB_F : public CTerminalBoardElem, public ILabTerminalBridge, public ILabOutputSignalBoard {
public:
    CEDeviceSinBridgeFX_50BB_F() : CTerminalBoardElem(true) {}
    const char* GetRuntimeClass() const override { return "CEDeviceSinBridgeFX_50BB_F"; }
    void Simulate() override;
    void UpdatePowerState() override;

    int IsSystemLinked() const { return m_systemLinked; }
    // Hands the inputs to the X bits and the Y bits to the outputs; 0 while unpowered.
    int ExchangeFanucSignals();
    // A turret output by pin name, only while linked and powered.
    void SetOutputPin(const std::string& pin, int on);
    CEDeviceLinkSocket* GetAPin(int n) const { return n >= 1 && n <= 25 ? m_a[n - 1] : nullptr; }
    CEDeviceLinkSocket* GetBPin(int n) const { return n >= 1 && n <= 25 ? m_b[n - 1] : nullptr; }

    int IsBridgeEnabled() const override { return IsOutputEnabled(); }
    CEDeviceLinkSocket* GetIOBoardSocket() const override { return m_sset; }
    std::string GetFarConnectorName() const override { return m_connectorName; }
    void SetOutputSignal(const tag_IOOutputSignal& signal) override { SetOutputPin(signal.text, signal.value); }

private:
    CEDeviceLinkSocket* m_a[25] = {};
    CEDeviceLinkSocket* m_b[25] = {};
    int m_systemLinked = 0;
};

class CEDeviceSinBridgeHC5301_8 : public CTerminalBoardElem {
public:
    CEDeviceSinBridgeHC5301_8() : CTerminalBoardElem(false, true) {}
    const char* GetRuntimeClass() const override { return "CEDeviceSinBridgeHC5301_8"; }
    void Simulate() override;
    void UpdatePowerState() override;
    void ResetState() override {}

    // The far end of SSet's only, intact wire when it is one terminal; 0 otherwise.
    int GetConnectorPartner(int& element, std::string& connector) const;
    int PassInputsToHnc();

private:
    enum Term { k24V1, k24V2, kGND1, kGND2, kTermCount };
    CEDeviceLinkSocket* m_supply[kTermCount] = {};
    CEDeviceLinkSocket* m_n[20] = {};
    CEDeviceLinkSocket* m_p[20] = {};
};

class CEDeviceSinBridgeHC5301_9 : public CTerminalBoardElem, public ILabHncOutputBoard {
public:
    CEDeviceSinBridgeHC5301_9() : CTerminalBoardElem(true, true) {}
    const char* GetRuntimeClass() const override { return "CEDeviceSinBridgeHC5301_9"; }
    void Simulate() override;
    void UpdatePowerState() override;
    CEDeviceLinkSocket* GetPartnerSocket(CEDeviceLinkSocket*) override { return nullptr; }
    void ResetState() override {}

    int GetConnectorPartner(int& element, std::string& connector) const;
    // The output poll of one pass (after the supply check).
    void PollOutputs();
    int SetOutputTerminal(const std::string& name, double volts) override;

private:
    enum Term { k24V1, k24V2, kGND1, kGND2, kES1, kES3, kOT1, kOT2, kTermCount };
    CEDeviceLinkSocket* m_terms[kTermCount] = {};
};

// Halden and TRAUB: the CE56/CE57 supply check; TRAUB reports missing named terminals.
class CCE5xTerminalBoard : public CTerminalBoardElem {
public:
    void Simulate() override;
    void UpdatePowerState() override;

protected:
    explicit CCE5xTerminalBoard(bool reportMissing) : CTerminalBoardElem(false), m_reportMissing(reportMissing) {}

private:
    enum Term { kSSet, kB01, kA01, kB14, kA14, kTermCount };
    CEDeviceLinkSocket* m_terms[kTermCount] = {};
    bool m_reportMissing;
};

class CEDeviceSinBridgeSolvane_1 : public CCE5xTerminalBoard {
public:
    CEDeviceSinBridgeSolvane_1() : CCE5xTerminalBoard(false) {}
    const char* GetRuntimeClass() const override { return "CEDeviceSinBridgeSolvane_1"; }
};

class CEDeviceSinBridgeTRAUB_TRZJ1_50 : public CCE5xTerminalBoard, public ILabTerminalBridge {
public:
    CEDeviceSinBridgeTRAUB_TRZJ1_50() : CCE5xTerminalBoard(true) {}
    const char* GetRuntimeClass() const override { return "CEDeviceSinBridgeTRAUB_TRZJ1_50"; }
    int IsBridgeEnabled() const override { return IsOutputEnabled(); }
    CEDeviceLinkSocket* GetIOBoardSocket() const override { return m_sset; }
    std::string GetFarConnectorName() const override { return m_connectorName; }
};

bool RegisterIOTerminalBoards();
