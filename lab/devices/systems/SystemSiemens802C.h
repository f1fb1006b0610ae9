#pragma once
// The SINUMERIK 802C/802S controller unit of the lab: powered from its P24/M pair, it puts the
// spindle command on its analog output X7.4.56, answers the lab model's questions about its drive
// connectors and keeps the controller's machine data in its lab-file section. It serves the lab's
// SINUMERIK panel window, made hidden when the unit is accepted and opened on the lab's command.
#include "lab/core/LibElem.h"
#include "lab/devices/systems/SystemPanelLink.h"
#include "lab/model/LabDeviceRoles.h"

#include <string>

class CLabControllerWindow;

class CEDeviceSystemSIEMENS802C : public CLibElem, public ILabSinumerikSystem {
public:
    CEDeviceSystemSIEMENS802C();
    // Leaves the panel without an owner and hidden, but only when this unit owns it: a refused
    // second unit or a drag preview never touches the window of the unit in the lab.
    ~CEDeviceSystemSIEMENS802C() override;
    CEDeviceSystemSIEMENS802C(const CEDeviceSystemSIEMENS802C&) = delete;
    CEDeviceSystemSIEMENS802C& operator=(const CEDeviceSystemSIEMENS802C&) = delete;

    const char* GetRuntimeClass() const override { return "CEDeviceSystemSIEMENS802C"; }
    void OpenPanel() override;
    void Simulate() override;
    void UpdatePowerState() override;
    // X200 and the X7 outputs are driven while the unit works and is powered.
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int index) override;
    void ResetState() override {}
    int ReadData(const std::string& section, CIniFile& file, std::string* error = nullptr) override;
    int WriteData(const std::string& section, CIniFile& file) override;
    int GetSystemKind() const override { return 1; }

    // Shows the panel of this unit (the lab's open command on the unit); false without a window.
    bool ShowPanel() override;
    // The panel window this unit owns, or null.
    CLabControllerWindow* OwnedPanel() const;

    // ---- what the lab model asks ----------------------------------------------------------------
    void UpdateSpindleOutput(int direction) override { DriveSpindleOutput(direction); }
    // 1 when X7.4.56 was driven, 0 without the terminal.
    int DriveSpindleOutput(int direction);
    int GetAxisDriveEid(const std::string& letter) const override;
    int IsAxisConnectorWired(CEDeviceLinkSocket* connector) const override;
    // 2 X100 and X101 as expected, 1 only X101, 0 only X100, -1 neither or not bound.
    int GetX100X101State() const;
    int IsX200PairLinked(int terminalId, int netA, int netB) const;
    int GetAxisTerminals(int outputs[3], int drives[3], int driveNets[3]) const;
    // The EID of the element owning the net of the axis's drive connector; -1 when not wired.
    int GetAxisElementIndex(const std::string& letter) const;
    int IsAxisInputOk(const std::string& name) const;
    void SetOutputEnabled(int on) { m_outputEnabled = on; }

private:
    enum Term { kP24, kM, kX3, kX4, kX5, kX10, kX100, kX101, kX200, kXOut, kYOut, kZOut, kSpindle, kX414, kTermCount };
    CEDeviceLinkSocket* m_terms[kTermCount] = {};
    int m_outputEnabled = 1;
    CPendingControllerData m_pendingData;
};

// Registers the controller units and their boards with the device factory; true when every
// class was taken.
bool RegisterSystemLabDevices();
