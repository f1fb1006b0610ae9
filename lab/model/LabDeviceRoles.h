#pragma once
// What the lab model asks of the devices that couple the lab to the controllers: servo drives
// and motors, spindle motors, limit and position switches, terminal bridges, the SINUMERIK system
// device and the spindle relay. A device class derives from CLibElem and from the role it plays;
// the model finds the role with dynamic_cast and, where two classes of one role behave
// differently, tells them apart by their class name.
#include "lab/core/LibElem.h"

#include <cstring>
#include <string>
#include <vector>

class CEDeviceLinkSocket;

inline bool IsDeviceClass(const CLibElem& e, const char* className) {
    return std::strcmp(e.GetRuntimeClass(), className) == 0;
}

// What a servo drive puts out towards its motor: the drive and its motor-output terminals.
struct tag_DriveOutput {
    CLibElem* drive = nullptr;
    std::vector<CEDeviceLinkSocket*> terminals;
};

// The axis query of a FANUC servo motor: its own element and terminal, and the amplifier asked.
struct tag_MotorAxisQuery {
    int motorEid = -1;
    int socketId = -1;
    int amplifierEid = -1;
};

// The TECO drives of the SINUMERIK labs (TSDA30B, TSDA15B).
class ILabServoDrive {
public:
    virtual ~ILabServoDrive() = default;
    // The run state of a jog from the drive's keypad (0 without its pop-up).
    virtual int GetKeypadRunState() const { return 0; }
    virtual void GetMotorOutput(tag_DriveOutput& output) {}
    virtual void StopDrive() {}
    virtual void SetServoOn(int on) {}
    // The two-digit alarm code the drive shows ("05"); empty without alarm.
    virtual std::string GetAlarmCode() const { return {}; }
};

// The servo motors of the SINUMERIK and HNC labs (TSB1310B, TSC06401C; GK6040_6 only answers
// the wiring question).
class ILabServoMotor {
public:
    virtual ~ILabServoMotor() = default;
    // -1 or more when the motor is wired to the drive output; less when it is not.
    virtual int MatchDriveOutput(const tag_DriveOutput& output) { return -2; }
    virtual void SetRunState(int direction, int speed) {}
    virtual int GetRunState() const { return 0; }
};

// The HNC-21T servo drive HSV_16_020, asked by its GK6040_6 motor.
class ILabHsvDrive {
public:
    virtual ~ILabHsvDrive() = default;
    virtual int FindDriveForMotor(const tag_DriveOutput& output, int& first, int& second) { return 0; }
};

// Spindle and pump motors.
class ILabSpindleMotor {
public:
    virtual ~ILabSpindleMotor() = default;
    // Some motors correct the direction they are handed.
    virtual void SetSpindle(int& direction, double speed, double value2) {}
    // What the motor reports right after its setter (the run direction for most).
    virtual int GetSpindleReport() const { return 0; }
    virtual void StopMotor() {}
    // The speed the motor turns at, rev/min (its hover label shows it).
    virtual int GetCurrentSpeed() const { return 0; }
};

// The FANUC BIS servo motor and the BiSVSP amplifiers.
class ILabFanucServoMotor {
public:
    virtual ~ILabFanucServoMotor() = default;
    virtual int GetAxis() const { return -1; }
    virtual void SetRun(int direction, int speed) {}
};
class ILabServoAmplifier {
public:
    virtual ~ILabServoAmplifier() = default;
    // 0 X, 1 Y, 2 Z, -1 none.
    virtual int GetMotorAxis(const tag_MotorAxisQuery& query, int& out) {
        out = -1;
        return -1;
    }
};

// Limit, reference and proximity switches that the machine axes press. The LXZ1 takes the three
// values of its axis; the others one value, or an actuator name and an actuated state.
class ILabPositionSwitch {
public:
    virtual ~ILabPositionSwitch() = default;
    // True when any value differs from what the switch held.
    virtual bool SetLimitValues(int minus, int reference, int plus) { return false; }
    virtual bool SetLimitValue(int value) { return false; }
    virtual void ClearLimitValues() {}
    virtual std::string GetActuatorName() const { return {}; }
    virtual void SetActuatorName(const std::string& name) {}
    virtual int GetActuatedState() const { return 0; }
    // Stores the state and lets the switch recompute its element state.
    virtual void SetActuatedState(int state) {}
};

// The terminal bridges between an operator panel and a FANUC I/O board (FX_50BB_F, TRAUB_TRZJ1_50).
class ILabTerminalBridge {
public:
    virtual ~ILabTerminalBridge() = default;
    virtual int IsBridgeEnabled() const { return 0; }
    // The bridge's connector terminal towards the I/O board; null when it has none.
    virtual CEDeviceLinkSocket* GetIOBoardSocket() const { return nullptr; }
    // The connector name at the far end of the bridge's cable ("CE56"); empty when not cabled.
    virtual std::string GetFarConnectorName() const { return {}; }
};

// The SINUMERIK 802C system device.
class ILabSinumerikSystem {
public:
    virtual ~ILabSinumerikSystem() = default;
    // The spindle direction state for its spindle output.
    virtual void UpdateSpindleOutput(int direction) {}
    // The EID of the drive wired to the axis output ("X", "Y", "Z"); -1 when not wired correctly.
    virtual int GetAxisDriveEid(const std::string& letter) const { return -1; }
    // The connector matches its expected wiring.
    virtual int IsAxisConnectorWired(CEDeviceLinkSocket* connector) const { return 0; }
};

// The XA_350 relay that switches the spindle of a SINUMERIK lab.
class ILabSpindleRelay {
public:
    virtual ~ILabSpindleRelay() = default;
    virtual void ApplySpindleInput(int forward, int reverse, int enable) {}
};

// Drawing states and operations of the indicators a lab power-down switches off (fans, pumps,
// plungers, converters losing their supply).
class ILabPowerDown {
public:
    virtual ~ILabPowerDown() = default;
    virtual void OnLabPowerDown() {}
};
