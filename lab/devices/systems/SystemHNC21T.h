#pragma once
// The HNC-21T lathe controller unit of the lab: powered while the cores of its XS1 cable lead to a
// switched-on 24 V pair, it serves the lab's HNC-21T window as its way into the cabinet: the
// window switches output pins of the relay board on XS20 or XS21 through it and asks it for its
// terminal names. The window is made hidden when the unit is accepted.
#include "lab/core/LibElem.h"
#include "lab/devices/systems/SystemPanelLink.h"

#include <string>

// The HNC-21T output board (HC5301_9), as the unit switches its outputs by name.
class ILabHncOutputBoard {
public:
    virtual ~ILabHncOutputBoard() = default;
    // 1 when the board took the level (24 on, 0 off) on its output of that name.
    virtual int SetOutputTerminal(const std::string& name, double volts) { return 0; }
};

class CEDeviceSystemHNC21T : public CLibElem {
public:
    CEDeviceSystemHNC21T();
    // Leaves the window switched off, hidden and without owner, but only when this unit owns it.
    ~CEDeviceSystemHNC21T() override;

    const char* GetRuntimeClass() const override { return "CEDeviceSystemHNC21T"; }
    void OpenPanel() override;
    bool ShowPanel() override;
    // Binds the 16 XS terminals; a missing one is reported once.
    void Simulate() override;
    void UpdatePowerState() override;
    int TraceConnectorPins(CEDeviceLinkSocket* from, CEDeviceLinkSocket* socket, CEDevicePLine* cable, int clear,
                           int force) override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int) override { return 1; }
    void ResetState() override {}
    int ReadData(const std::string& section, CIniFile& file, std::string* error = nullptr) override;
    int WriteData(const std::string& section, CIniFile& file) override;
    int GetSystemKind() const override { return 8; }

    // Switches output `boardTerminal` of the board on XS20 or XS21 (24 V on, 0 V off); 1 when the
    // board took it. Every other connector gives 0.
    int IsConnectorLinked(const std::string& connector, const std::string& boardTerminal, int on);
    // 0 for XS30 (X), 2 for XS31 (Z), -1 for any other id.
    int GetConnectorIndex(int terminalId) const;
    std::string GetSocketNameById(int terminalId) const;
    // The window's axis command; the drives take their axis from the lab model.
    int SetAxisOutput(const std::string& connector, int channel, double value) { return 0; }
    void SetOutputEnabled(int on) { m_outputEnabled = on; }
    CLabControllerWindow* OwnedPanel() const { return m_panel.Owned(this); }

private:
    static constexpr int kTermCount = 16;
    enum Term { kXS1 = 15 };
    CEDeviceLinkSocket* m_terms[kTermCount] = {};
    int m_outputEnabled = 1;
    CSystemPanelLink m_panel{CLabControllerWindow::kHnc21T};
};
