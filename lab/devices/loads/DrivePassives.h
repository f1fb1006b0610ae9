#pragma once
// Devices the student places and wires that do nothing of their own: the WZM stepper drivers, the
// J10BYG stepper motor, the GYG152 and IDS6-50 motors and the LDB4 tool turrets. And the FANUC
// mill's tool magazine, whose picture shows air while its PIPE1 inlet is fed.
#include "lab/devices/loads/LoadElem.h"

class CPassiveDriveDevice : public CLoadElem {
public:
    int IsControlTerminal(int) override { return m_allControl ? 1 : 0; }

protected:
    CPassiveDriveDevice(const char* className, const char* param, bool allControl)
        : CLoadElem(className, param), m_allControl(allControl) {}

private:
    bool m_allControl;
};

class CEDeviceStepperDriverWZM_3F075M final : public CPassiveDriveDevice {
public:
    CEDeviceStepperDriverWZM_3F075M() : CPassiveDriveDevice("CEDeviceStepperDriverWZM_3F075M", "StepperDriverWZM_3F075M", true) {}
};
class CEDeviceStepperDriverWZM_3H110MS final : public CPassiveDriveDevice {
public:
    CEDeviceStepperDriverWZM_3H110MS() : CPassiveDriveDevice("CEDeviceStepperDriverWZM_3H110MS", "StepperDriverWZM_3H110MS", false) {}
};
class CEDeviceStepperMotorJ10BYG3501 final : public CPassiveDriveDevice {
public:
    CEDeviceStepperMotorJ10BYG3501() : CPassiveDriveDevice("CEDeviceStepperMotorJ10BYG3501", "StepperMotorJ10BYG3501", false) {}
};
class CEDeviceSpindleMotorGYG152_T2E final : public CPassiveDriveDevice {
public:
    CEDeviceSpindleMotorGYG152_T2E() : CPassiveDriveDevice("CEDeviceSpindleMotorGYG152_T2E", "SpindleMotorGYG152_T2E", false) {}
};
class CEDeviceSpindleMotorIDS6_50 final : public CPassiveDriveDevice {
public:
    CEDeviceSpindleMotorIDS6_50() : CPassiveDriveDevice("CEDeviceSpindleMotorIDS6_50", "SpindleMotorIDS6_50", false) {}
};
class CEDeviceToolTurretLDB4_0630 final : public CPassiveDriveDevice {
public:
    CEDeviceToolTurretLDB4_0630() : CPassiveDriveDevice("CEDeviceToolTurretLDB4_0630", "ToolTurretLDB4_0630", false) {}
};
class CEDeviceToolTurretLDB4_6140 final : public CPassiveDriveDevice {
public:
    CEDeviceToolTurretLDB4_6140() : CPassiveDriveDevice("CEDeviceToolTurretLDB4_6140", "ToolTurretLDB4_6140", false) {}
};

class CEDeviceMagazineFanuc0iMCMill final : public CLoadElem {
public:
    CEDeviceMagazineFanuc0iMCMill() : CLoadElem("CEDeviceMagazineFanuc0iMCMill", "SpindleMotorYVP112M_1") {}
    // Air while the first "PIPE1" terminal carries a signal.
    void PreparePower() override;
    int IsControlTerminal(int) override { return 1; }
    void ResetState() override { m_air = 0; }
    // Frame 2 with air on a working magazine, else 1.
    void Draw(CLabRenderer& renderer) override;
    int HasAir() const { return m_air; }

private:
    int m_air = 0;
};
