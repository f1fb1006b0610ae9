#pragma once
// The FANUC BiSV 20 single-axis servo amplifier: fed with 24 V on CXA19B from the cabinet's
// FANUC_SVM_CX19B cable or from the previous amplifier's CXA19A, it serves the axis of its place
// in that chain (0 on the supply cable, one more per amplifier), closes its MCC contact on CX29,
// puts 24 V on the "24V" core of its CX30 emergency-stop cable and drives its motor output UVW.
#include "lab/devices/systems/FanucServoAmplifier.h"

class CEdeviceServoAmplifierFanucBISV_20 : public CEDeviceServoAmplifierFanucBiSVSP_20_7P5 {
public:
    CEdeviceServoAmplifierFanucBISV_20();
    const char* GetRuntimeClass() const override { return "CEdeviceServoAmplifierFanucBISV_20"; }
    // Whether CXA19B is fed; sets the axis from the feeding cable.
    int IsConnectorPinLinked(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int index) override;
    // The axis of the chain, whichever terminal the motor's cables reach; `matched` untouched.
    int GetMotorAxis(const tag_MotorAxisQuery& query, int& matched) override;
    int GetAxis() const { return m_axis; }

protected:
    bool IsReleasedOutput(const CEDeviceLinkSocket* socket) const override;

private:
    int m_axis = -1;
};

bool RegisterFanucBiSv20();
