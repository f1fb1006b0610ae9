#pragma once
// The AC servo motors that a servo drive turns: the GK6040-6 of the HNC-21T cabinet (its drive,
// the HSV-16, reached through the encoder cable on its Signal connector, hands it the axis
// command) and the TECO TSB13102 and TSC06401 of the SINUMERIK cabinet (run by the lab's servo
// update from the drive keypad's jog or the controller's axis motion). A motor is fed by three
// phases of one level from three sources; it hums and its picture turns while it runs (frames
// 2-4 forward, 5-7 reverse).
#include "lab/core/LibElem.h"
#include "lab/devices/loads/LabSound.h"
#include "lab/model/LabDeviceRoles.h"

#include <memory>
#include <string>

class CEDeviceLinkSocket;

class CServoMotorElem : public CLibElem, public ILabServoMotor {
public:
    static constexpr unsigned kHumResource = 355;
    ~CServoMotorElem() override;

    // The drive's U, V, W and PG (frame ground) net ids and the net id of its encoder socket ->
    // how the motor is wired to it (-1 or more: this drive's motor).
    virtual int CheckDriveWiring(const int ids[4], int signalId) const = 0;
    // The drive output as the lab model hands it: its U, V, W, PG and encoder sockets.
    int MatchDriveOutput(const tag_DriveOutput& output) override;

    void Simulate() override;
    int IsControlTerminal(int index) override;
    void Draw(CLabRenderer& renderer) override;
    int GetDirection() const { return m_direction; }

protected:
    enum Term { kU, kV, kW, kPG, kSignal, kTermCount };
    CServoMotorElem();
    // Every two phase values within 1 V of each other, the three sources different and U not
    // negative.
    bool PhasesGood() const;
    bool AllBound() const;
    // The wiring check of the GK and TSC motors: the three phases on the drive's, in any order.
    int CheckPhaseSet(const int ids[4], int signalId) const;
    void StartSound();
    void StopSound();
    // Running flag off, speed 0, sound off, still picture.
    void StandStill();

    CEDeviceLinkSocket* m_terms[kTermCount] = {};
    std::unique_ptr<CLabSound> m_sound;
    int m_direction = 0;  // 1 forward, -1 reverse, 0 stopped
    int m_speed = 0;
};

class CEDeviceACServoMotorGK6040_6 final : public CServoMotorElem {
public:
    const char* GetRuntimeClass() const override { return "CEDeviceACServoMotorGK6040_6"; }
    // Takes the command its drive wrote in the last phase check: 1 when the run state changed.
    int UpdateRunState();
    int CheckDriveWiring(const int ids[4], int signalId) const override;
    int GetCommandedDirection() const { return m_commandDirection; }

    void UpdatePowerState() override;
    int IsControlTerminal(int) override { return 1; }
    void ResetState() override;
    // The HNC-21T lab's motors follow their drives after each of its evaluations.
    void UpdateIndicator(int allOff) override;

private:
    int m_commandDirection = 0;
    int m_commandSpeed = 0;
};

class CEDeviceACServoMotorTSB1310B_3NHA : public CServoMotorElem {
public:
    const char* GetRuntimeClass() const override { return "CEDeviceACServoMotorTSB1310B_3NHA"; }
    void SetRunState(int direction, int speed) override;
    // The powered flag off, then stopped.
    void Stop();
    // 1 when stopped, or working, powered and bound; otherwise stops completely and gives 0.
    int CheckStillRunning();
    int GetRunState() const override { return m_direction; }
    int GetRunState(int& axis) const {
        axis = m_axis;
        return m_direction;
    }
    int CheckDriveWiring(const int ids[4], int signalId) const override;
    int GetSpeed() const { return m_speed; }

    void UpdatePowerState() override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    void ResetState() override { m_direction = 0; }
    int WriteData(const std::string& section, CIniFile& file) override;

protected:
    virtual bool IsTurning() const { return m_direction != 0; }
    int m_axis = -1;
};

// Reports direction 0 while it turns and is never animated: the axis coupling reads that
// report. Its hum starts when it starts and stops when it stops.
class CEDeviceACServoMotorTSC06401C_2NHA final : public CEDeviceACServoMotorTSB1310B_3NHA {
public:
    const char* GetRuntimeClass() const override { return "CEDeviceACServoMotorTSC06401C_2NHA"; }
    void SetRunState(int direction, int speed) override;
    int CheckDriveWiring(const int ids[4], int signalId) const override;
    void ResetState() override;

private:
    bool IsTurning() const override { return m_turning; }
    bool m_turning = false;
};
