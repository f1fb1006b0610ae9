#pragma once
// Spindle motors that turn on a command as well as on their three phases. YVP112M-2 (and the
// 1TL0001 of the SINUMERIK cabinet), Y90S-6 and YVP132S1-2 (IDS1-100) take the lab's drive state
// and frequencies after each evaluation: 3000 rev/min x frequency / reference, the direction turned
// round by swapped phases (YVP112M-2 also turns the lab's drive state round, so it tells the way
// the motor really turns). GM7103-4SB61 is the HNC-21T lathe's spindle: it runs on the lab's
// spindle direction while its U, V, W are supplied and reports its speed to the HNC-21T screen.
// All hum while they run (started on a change only) and turn their picture (frames 2-4 forward,
// 5-7 reverse).
#include "lab/core/LibElem.h"
#include "lab/model/LabDeviceRoles.h"

#include <memory>

class CLabSound;

class CDriveSpindleMotor : public CLibElem, public ILabSpindleMotor {
public:
    static constexpr unsigned kHumResource = 355;
    ~CDriveSpindleMotor() override;

    const char* GetRuntimeClass() const override { return m_className; }
    int IsControlTerminal(int index) override;
    void ResetState() override { m_runDir = 0; }
    void Draw(CLabRenderer& renderer) override;
    int ReadData(const std::string& section, CIniFile& file, std::string* error = nullptr) override;
    int WriteData(const std::string& section, CIniFile& file) override;

    // The lab's drive state (0 stopped, 1 forward, 2 reverse), frequency and reference; the speed
    // it computed. Only a motor that corrects the state changes `state`.
    double UpdateFromDrive(int& state, double frequency, double reference);
    // Direction 0, +1 or -1 at `speed` rev/min; a broken motor never runs.
    void SetRun(int direction, int speed);
    void SwitchOff();
    int GetRunDirection() const { return m_runDir; }
    int GetSpeed() const { return m_speed; }
    // The direction the rotor turns (what the hum and the picture follow).
    int GetTurning() const { return m_turning; }

    void SetSpindle(int& direction, double speed, double value2) override;
    int GetSpindleReport() const override { return m_runDir; }
    void StopMotor() override { SwitchOff(); }
    int GetCurrentSpeed() const override { return m_speed; }

protected:
    struct Traits {
        bool correctsState;     // turns the caller's drive state round
        bool keepsSameRun;      // a repeated run state changes nothing
        bool runsAtZeroSpeed;   // a zero speed does not stop it
        bool allTerminalsControl;
        const char* param;      // "PARAM" text; null: none
    };
    CDriveSpindleMotor(const char* className, Traits traits);
    // Whether the motor may turn at all now (GM7103 also needs its phases).
    virtual bool MayRun() const { return IsWorking() != 0; }

    int m_runDir = 0;  // GM7103: also the command until SetRun overwrites it
    int m_speed = 0;

private:
    const char* m_className;
    Traits m_traits;
    std::unique_ptr<CLabSound> m_sound;
    int m_turning = 0;
    double m_ratedSpeed = 3000.0;
};

class CEDeviceSpindleMotorYVP112M_1 final : public CDriveSpindleMotor {
public:
    // 0 delta ("YVP112M_2_S"), 1 star (the others).
    explicit CEDeviceSpindleMotorYVP112M_1(int connectionFlag);
    int GetLegalGroup() const override;
    int ReadData(const std::string& section, CIniFile& file, std::string* error = nullptr) override;
    int WriteData(const std::string& section, CIniFile& file) override;
    int GetConnectionFlag() const { return m_connectionFlag; }

private:
    int m_connectionFlag;
};

class CEDeviceSpindleMotorY90S_6 final : public CDriveSpindleMotor {
public:
    CEDeviceSpindleMotorY90S_6();
};

class CEDeviceSpindleMotorIDS1_100 final : public CDriveSpindleMotor {
public:
    CEDeviceSpindleMotorIDS1_100();
    int GetLegalGroup() const override;
};

class CEDeviceSpindleMotorGM7103_4SB61 final : public CDriveSpindleMotor {
public:
    CEDeviceSpindleMotorGM7103_4SB61();
    // Finds U, V and W; a motor lacking one says so and is never powered.
    void Simulate() override;
    void UpdatePowerState() override;
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
    // The HNC-21T check hands it the lab's spindle direction in every pass.
    int RunPassHook(int check, int& modified) override;
    // The load update after each evaluation applies the command.
    void UpdateIndicator(int) override { ApplyCommand(); }

    // 0 stop, 1 forward, 2 reverse, at `speed`.
    void SetCommand(int state, int speed);
    void ApplyCommand();
    bool HasAllPhases() const { return m_u && m_v && m_w; }

protected:
    bool MayRun() const override { return IsWorking() && m_powered; }

private:
    int m_offsets[3] = {2, 2, 2};
    CEDeviceLinkSocket* m_u = nullptr;
    CEDeviceLinkSocket* m_v = nullptr;
    CEDeviceLinkSocket* m_w = nullptr;
};
