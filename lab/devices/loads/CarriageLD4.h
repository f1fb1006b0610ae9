#pragma once
// The four-station electric tool post LD4 of a lathe: U, V and W in the supply's phase order
// index it forward, two phases swapped lock it at its station. A 1000 ms element timer steps the
// picture half a station a tick (frames 2n - 1 at rest, 2n moving, 8 + n locked) while the motor
// turns, asking the controller whether the commanded tool is reached. T1-T4, fed from a powered
// 24 V supply, read 0 V for the station in front and 24 V for the others.
#include "lab/core/LibElem.h"
#include "lab/devices/loads/LabSound.h"

#include <memory>

class CEDeviceCarriageLD4 : public CLibElem {
public:
    CEDeviceCarriageLD4();
    const char* GetRuntimeClass() const override { return "CEDeviceCarriageLD4"; }
    void Simulate() override;
    void UpdatePowerState() override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    int IsControlTerminal(int) override { return 1; }
    void ResetState() override { m_rotating = 0; }
    int DeviceTimerStep() override;

    // 1 forward, -1 reverse, 0 not turning, from the values and sources on U, V and W.
    void DetectMotorDirection();
    void OnTimerStep();
    int GetDirection() const { return m_direction; }
    int GetStation() const { return m_station; }
    int IsRotating() const { return m_rotating; }

private:
    void StopTimer();

    enum Term { k24V, k0V, kU, kV, kW, kT1, kT2, kT3, kT4, kTermCount };
    CEDeviceLinkSocket* m_terms[kTermCount] = {};
    std::unique_ptr<CLabSound> m_sound;
    int m_rotating = 0;
    int m_station = 1;
    int m_direction = 0;
};
