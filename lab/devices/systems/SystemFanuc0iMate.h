#pragma once
// The FANUC 0i Mate controller units of the lab: the milling unit (0i Mate MC and MD) and the
// lathe unit (0i Mate TC and TD). Powered while the two cores of their POWER cable lead to a
// switched-on 24 V pair, they drive their connectors (JA2, CK1, JA40, JD36A/B, JD1A, JA7A, COP10A)
// and release them without power. JA40 carries the analog spindle command on its cores "4" and
// "5". The units serve the lab's CRT window of their family, made hidden when the unit is
// accepted; the window outlives the unit and the next unit placed takes it over.
#include "lab/core/LibElem.h"
#include "lab/devices/systems/SystemPanelLink.h"

#include <string>

// What the lathe CRT's turret logic hands on to the I/O unit: the output number, its name and the
// bit value.
struct tag_IOOutputSignal {
    int number = 0;
    std::string text;
    int value = 0;
};

// The FANUC I/O unit on the end of a JD1A cable, as the lathe unit passes turret outputs to it.
class ILabFanucIOUnit {
public:
    virtual ~ILabFanucIOUnit() = default;
    virtual void ForwardOutputSignal(const tag_IOOutputSignal& signal) {}
};

class CEDeviceSystemFanuc0iMate : public CLibElem {
public:
    // Leaves the window switched off, hidden and without owner when this unit owns it.
    ~CEDeviceSystemFanuc0iMate() override;

    void OpenPanel() override;
    bool ShowPanel() override;
    int PropagateConnectorOut(CEDeviceLinkSocket* socket) override;
    int PropagateConnectorIn(CEDeviceLinkSocket* socket) override;
    void Simulate() override;
    void UpdatePowerState() override;
    int TraceConnectorPins(CEDeviceLinkSocket* from, CEDeviceLinkSocket* socket, CEDevicePLine* cable, int clear,
                           int force) override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int) override { return 1; }
    void ResetState() override {}
    int ReadData(const std::string& section, CIniFile& file, std::string* error = nullptr) override;
    int WriteData(const std::string& section, CIniFile& file) override;
    int GetSystemKind() const override { return m_kind; }
    virtual int ReleaseConnector(CEDeviceLinkSocket* socket);

    // The CRT window this unit owns, or null.
    CLabControllerWindow* OwnedPanel() const { return m_panel.Owned(this); }

protected:
    CEDeviceSystemFanuc0iMate(int machineKind, bool lathe);

    enum Term { kPower, kJA2, kCK1, kJA40, kJD36A, kJD36B, kJD1A, kJA7A, kCOP10A, kTermCount };
    CEDeviceLinkSocket* m_terms[kTermCount] = {};
    // Lathe: the levels the spindle command puts on the JA40 cores "4" and "5".
    double m_pinLevels[2] = {0.0, 0.0};
    int m_spindleChanged = 0;
    int m_spindleDirection = 0;

private:
    // The JA40 cores "4" and "5" across its first wire; false unless exactly two are linked.
    bool FindSpindleCores(CEDeviceLinkSocket*& core4, CEDeviceLinkSocket*& core5) const;
    int DriveCore(CEDeviceLinkSocket* core, double level, bool evenIfCarried);
    int ReleaseCore(CEDeviceLinkSocket* core, int pin);
    int DriveJA7A();

    // The TC, MC and MD keep their controller's state in the lab file; the TD does not.
    bool KeepsControllerData() const;

    bool m_lathe;
    int m_kind;
    CSystemPanelLink m_panel;
    CPendingControllerData m_pendingData;
};

// Milling: 0i Mate MC ("FANUC0IMATEMC_H", kind 6) and MD ("FANUC0IMATEMD_H", kind 7). JA41 is
// the milling name of JA7A.
class CEDeviceSystemFanuc0iMateMC : public CEDeviceSystemFanuc0iMate {
public:
    explicit CEDeviceSystemFanuc0iMateMC(int machineKind = 6) : CEDeviceSystemFanuc0iMate(machineKind, false) {}
    const char* GetRuntimeClass() const override { return "CEDeviceSystemFanuc0iMateMC"; }
};

// Turning: 0i Mate TC ("FANUC0IMATETC_V", "FANUC0IMATETC_H", kind 4) and TD ("FANUC0IMATETD_H",
// "FANUC0IMATETD2_H", kind 5).
class CEDeviceSystemFanuc0iMateTC : public CEDeviceSystemFanuc0iMate {
public:
    explicit CEDeviceSystemFanuc0iMateTC(int machineKind = 4) : CEDeviceSystemFanuc0iMate(machineKind, true) {}
    const char* GetRuntimeClass() const override { return "CEDeviceSystemFanuc0iMateTC"; }

    // The lathe panel's spindle keys: 0 stop (0 V), 1 forward (+10 V), 2 reverse (-10 V) on core
    // "5"; the next pass drives the JA40 cores. Another value is kept but changes no level.
    void SetSpindleDirection(int direction);
    int IsSpindleOutputChanged() const { return m_spindleChanged; }
    // Passes a turret output to the FANUC I/O unit cabled JD1A to JD1B; nothing otherwise.
    void ForwardToIOUnit(const tag_IOOutputSignal& signal);
};
