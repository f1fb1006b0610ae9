#pragma once
// The FANUC BIS3 AC spindle motor: with its phases U, V, W and its fan phases FMU, FMV, FMW fed
// from three different sources, it turns at the FANUC controller's spindle speed (override
// applied), forward with lab signal 6 and reverse with signal 8, drives its encoder connector
// ENCODE while fed and shows its speed in the hover label.
#include "lab/core/LibElem.h"
#include "lab/model/LabDeviceRoles.h"

#include <memory>

class CLabSound;

class CEDeviceSpindleACMotorFanucBIS3_10000 : public CLibElem, public ILabSpindleMotor {
public:
    CEDeviceSpindleACMotorFanucBIS3_10000();
    ~CEDeviceSpindleACMotorFanucBIS3_10000() override;

    const char* GetRuntimeClass() const override { return "CEDeviceSpindleACMotorFanucBIS3_10000"; }
    int PropagateConnectorOut(CEDeviceLinkSocket* socket) override;
    void Simulate() override;
    void UpdatePowerState() override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int index) override;
    void ResetState() override { m_run = 0; }
    void Draw(CLabRenderer& renderer) override;
    int ReadData(const std::string& section, CIniFile& file, std::string* error = nullptr) override;
    int WriteData(const std::string& section, CIniFile& file) override;
    // The FANUC and HNC-21T checks' step: the run from the controller's command while driven.
    int RunPassHook(int check, int& modified) override;
    int GetCurrentSpeed() const override { return m_speed; }

    // A broken motor stands; the hum starts when the motor starts.
    void SetRun(int direction, int speed);
    bool IsFmSupplied() const;
    bool IsDriven() const { return m_powered && IsFmSupplied(); }
    int GetSpeed() const { return m_speed; }
    int GetDirection() const { return m_run; }

private:
    std::unique_ptr<CLabSound> m_sound;
    CEDeviceLinkSocket* m_encode = nullptr;
    int m_run = 0;
    int m_speed = 0;
};

bool RegisterFanucSpindleMotor();
