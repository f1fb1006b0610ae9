#pragma once
// The Y80M1-2 spindle motor that a converter drives: after every evaluation the lab hands it the
// spindle state; it checks its three phases, turns the commanded way or, with two phases swapped,
// the other way (and says so), at 3000 rev/min times the speed share, hums while it runs and
// turns its picture (frames 2-4 forward, 5-7 reverse).
#include "lab/core/LibElem.h"
#include "lab/model/LabDeviceRoles.h"

#include <memory>

class CLabSound;

class CEDeviceSpindleMotorY80M1_2 : public CLibElem, public ILabSpindleMotor {
public:
    static constexpr unsigned kHumResource = 355;
    // 1 star ("Y80M1_2_Y"), 0 delta ("Y80M1_2_S").
    explicit CEDeviceSpindleMotorY80M1_2(int connectForm);
    ~CEDeviceSpindleMotorY80M1_2() override;

    const char* GetRuntimeClass() const override { return "CEDeviceSpindleMotorY80M1_2"; }
    void UpdatePowerState() override { m_powered = 1; }
    int IsControlTerminal(int) override { return 1; }
    void ResetState() override { m_runDir = 0; }
    void Draw(CLabRenderer& renderer) override;
    int ReadData(const std::string& section, CIniFile& file, std::string* error = nullptr) override;
    int WriteData(const std::string& section, CIniFile& file) override;

    // The lab's spindle state: returns the speed it turns at; swapped phases turn the direction
    // state round.
    double ApplySpindleState(int& direction, double speed, double value2);
    void SetSpindle(int& direction, double speed, double value2) override { ApplySpindleState(direction, speed, value2); }
    int GetSpindleReport() const override { return m_runDir; }
    void StopMotor() override { Stop(); }
    void StopRun() override { Stop(); }
    int GetCurrentSpeed() const override { return m_speed; }

    void SetRunState(int direction, int speed);
    void Stop();
    int GetRunDirection() const { return m_runDir; }
    int GetSpeed() const { return m_speed; }
    int GetConnectForm() const { return m_connectForm; }

private:
    int m_connectForm;
    std::unique_ptr<CLabSound> m_sound;
    int m_runDir = 0;
    int m_speed = 0;
    double m_ratedSpeed = 3000.0;
};
