#pragma once
// The FANUC connection units between the controller, the machine panel and the machine: the SDU1
// interconnection unit, the MES1A I/O board and the I/O unit. Powered from a 24 V supply on their
// supply connector, they drive their connectors and hand connector signals on along the cables;
// without power they withdraw them. None joins terminals inside.
#include "lab/core/LibElem.h"
#include "lab/devices/systems/SystemFanuc0iMate.h"

#include <string>
#include <vector>

// The terminal board on an I/O unit's CB105 cable (FX-50BB-F), as the turret outputs reach it.
class ILabOutputSignalBoard {
public:
    virtual ~ILabOutputSignalBoard() = default;
    virtual void SetOutputSignal(const tag_IOOutputSignal& signal) {}
};

// The SDU1 and the I/O unit: the supply connector with its two pins by the "0V" core, the signal
// connectors driven out and taken in.
class CEDeviceFanucLinkUnit : public CLibElem {
public:
    int IsConnectorPinLinked(CEDeviceLinkSocket* socket) override;
    int PropagateConnectorOut(CEDeviceLinkSocket* socket) override;
    int PropagateConnectorIn(CEDeviceLinkSocket* socket) override;
    void Simulate() override;
    void UpdatePowerState() override;
    int TraceConnectorPins(CEDeviceLinkSocket* from, CEDeviceLinkSocket* socket, CEDevicePLine* cable, int clear,
                           int force) override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int) override { return 1; }
    void ResetState() override {}

protected:
    // `names`: the supply connector first, then the signal connectors (reset with their far end).
    CEDeviceFanucLinkUnit(std::vector<const char*> names, bool mould);
    CEDeviceLinkSocket* Bound(const char* name) const;

private:
    bool IsSignalConnector(const CEDeviceLinkSocket* socket) const;
    int ResetConnector(CEDeviceLinkSocket* socket);
    int DriveHandWheel(CEDeviceLinkSocket* ja3, const std::vector<CEDeviceLinkSocket*>& far, const std::vector<std::string>& cores);

    std::vector<const char*> m_names;
    std::vector<CEDeviceLinkSocket*> m_terms;
    bool m_mould;
};

class CEDeviceInterConnUnitFanucSDU1 : public CEDeviceFanucLinkUnit {
public:
    CEDeviceInterConnUnitFanucSDU1();
    const char* GetRuntimeClass() const override { return "CEDeviceInterConnUnitFanucSDU1"; }
};

class CEDeviceIOFanucMould : public CEDeviceFanucLinkUnit, public ILabFanucIOUnit {
public:
    CEDeviceIOFanucMould();
    const char* GetRuntimeClass() const override { return "CEDeviceIOFanucMould"; }
    // The JD1A at the far end of the single intact cable on JD1B; null otherwise.
    CEDeviceLinkSocket* GetUpstreamJD1A() const;
    // That JD1A belongs to a FANUC 0i Mate MC or TC unit.
    int IsLinkedToSystem() const;
    int IsIOLinkUnitOnSystem() const override { return IsPowered() && IsWorking() && IsLinkedToSystem() ? 1 : 0; }
    // To the FX-50BB-F board on the single intact cable of CB105; nothing otherwise.
    void ForwardOutputSignal(const tag_IOOutputSignal& signal) override;
};

// The MES1A board: powered by the base pin test on POWER, whose pins its supply cable's cores fill
// as for the other units; its other connectors keep the base rules.
class CEDeviceIOBoardFanucMES1A : public CLibElem {
public:
    const char* GetRuntimeClass() const override { return "CEDeviceIOBoardFanucMES1A"; }
    void Simulate() override;
    void UpdatePowerState() override;
    int TraceConnectorPins(CEDeviceLinkSocket* from, CEDeviceLinkSocket* socket, CEDevicePLine* cable, int clear,
                           int force) override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int) override { return 1; }
    void ResetState() override {}

private:
    CEDeviceLinkSocket* m_power = nullptr;
};

// Registers the three classes; true when every one was taken.
bool RegisterFanucIOUnits();
