#pragma once
// The FANUC beta-iS / alpha-iF AC servo motor of a feed axis: powered by its amplifier's cable on
// "POWER", it drives its encoder connector "Signal" back to the amplifier, finds the axis it is
// wired to and turns (animation and a looped hum) while the FANUC controller moves that axis.
#include "lab/core/LibElem.h"
#include "lab/model/LabDeviceRoles.h"

#include <memory>

class CLabSound;

class CEDeviceACServoMotorFanucBIS : public CLibElem, public ILabFanucServoMotor {
public:
    CEDeviceACServoMotorFanucBIS();
    ~CEDeviceACServoMotorFanucBIS() override;

    const char* GetRuntimeClass() const override { return "CEDeviceACServoMotorFanucBIS"; }
    int PropagateConnectorOut(CEDeviceLinkSocket* socket) override;
    void Simulate() override;
    void UpdatePowerState() override;
    int IsControlTerminal(int) override { return 1; }
    // Stopped state and no axis; the sound and the picture stay as they are.
    void ResetState() override;
    // One animation frame a draw while turning.
    void Draw(CLabRenderer& renderer) override;
    // The FANUC checks' step: the axis, the controller's jog direction of it, run at 1000.
    int RunPassHook(int check, int& modified) override;

    // The hum starts when the run state changes to turning and stops at 0.
    void SetRun(int direction, int speed) override;
    int GetAxis() const override { return m_axis; }
    int GetRunState() const { return m_run; }
    int GetSpeed() const { return m_speed; }
    // The axis of the amplifier both cables lead to; -1 when there is none.
    int FindAxis(int& matched);

private:
    std::unique_ptr<CLabSound> m_sound;
    int m_run = 0;
    int m_speed = 0;
    CEDeviceLinkSocket* m_signal = nullptr;
    CEDeviceLinkSocket* m_power = nullptr;
    int m_axis = -1;
};

// What the FANUC motors share: the encoder connector driven back over its cable while powered and
// released with its far end otherwise (the change count); the picture's turning frames (2-4
// forward, 5-7 reverse); the run state with the hum started on a change only.
int PropagateMotorEncoder(CEDeviceLinkSocket* encoder, bool powered);
void StepMotorFrames(CLibElem& motor, int run);
void ApplyMotorRun(CLibElem& motor, CLabSound& sound, int& run, int& speed, int direction, int newSpeed);

bool RegisterFanucServoMotor();
