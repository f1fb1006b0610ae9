#pragma once
// The HSV-16 servo drive of the HNC-21T cabinet. Powered by its control supply (AC220V1/2) and its
// three-phase main supply (AC380R/S/T), enabled by the 24 V loop XS4.7-XS4.8 with XS4.9 on XS4.7's
// net (XS4.9 and XS4.10 are joined inside), fed on its I/O pins XS4.1 (0 V) and XS4.2 (24 V), it
// drives its motor outputs U, V, W and PE2 while the controller jogs the axis whose connector
// (XS30 X, XS31 Z) its XS3 cable ends in. Its GK6040-6 motor asks it for that command through its
// encoder cable on XS2.
#include "lab/core/LibElem.h"
#include "lab/model/LabDeviceRoles.h"

#include <string>

class CEDeviceLinkSocket;

class CEDeviceServoHSV_16_020 final : public CLibElem, public ILabHsvDrive {
public:
    CEDeviceServoHSV_16_020();
    const char* GetRuntimeClass() const override { return "CEDeviceServoHSV_16_020"; }

    // The command into `value` and `direction`; true when the four ids are those of U, V, W and
    // PE2, in any order.
    int GetMotorCommand(const int ids[4], int& value, int& direction) const;
    // The ids of U, V, W and PE2; false, nothing written, when one is not bound.
    int GetMotorTerminalIds(int ids[4]) const;
    // The first connector at the far end of XS2's one wire; null otherwise.
    CEDeviceLinkSocket* GetFeedbackConnector() const;
    // The same walk from XS3: that connector's id, or -1.
    int GetCommandConnectorId() const;
    int IsFeedbackLinkComplete() const;
    // The motor's question through the lab model: the motor's U, V, W and PG sockets ->
    // direction first, then the command value.
    int FindDriveForMotor(const tag_DriveOutput& output, int& direction, int& value) override;

    int IsEnabled() const { return m_enabled; }
    int HasAxisCommand() const { return m_axisCommand; }
    int HasIOSupply() const { return m_ioSupply; }

    void CheckTerminalPairs() override;
    void Simulate() override;
    void PreparePower() override;
    void UpdatePowerState() override;
    CEDeviceLinkSocket* GetPartnerSocket(CEDeviceLinkSocket* socket) override;
    int AreSocketsJoined(CEDeviceLinkSocket* a, CEDeviceLinkSocket* b) override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int) override { return 1; }
    void ResetState() override;
    int ReadData(const std::string& section, CIniFile& file, std::string* error = nullptr) override;

private:
    enum Term {
        kR, kS, kT, kPE1, kU, kV, kW, kPE2, kAC1, kAC2, kXS2, kXS3,
        kIo1, kIo2, kIo7, kIo8, kIo9, kIo10, kIo15, kIo16, kTermCount
    };
    bool IsControlSupplied() const;
    bool IsMainSupplied() const;

    CEDeviceLinkSocket* m_terms[kTermCount] = {};
    std::string m_section, m_labFile;
    int m_ioSupply = 0, m_enabled = 0, m_axisCommand = 0, m_driveAlarm = 0;
    int m_commandValue = 0, m_commandDirection = 0;
};
