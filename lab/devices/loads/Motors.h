#pragma once
// The three-phase motors fed straight from the circuit: the spindle motor Y355L2-2, the tool-post
// motor Y2-712-2 and the coolant pump DB-12A. A motor turns on three equal voltages from three
// different sources; the order of the phases' letters between source and motor gives the
// direction. The picture turns (frames 2-4 forward, 5-7 reverse) and the motor hums while it runs.
#include "lab/devices/loads/LabSound.h"
#include "lab/devices/loads/LoadElem.h"

#include <memory>

namespace load_devices {

// What the supply test found: supplied, and whether the phase order is the positive one.
struct SupplyResult {
    bool supplied = false;
    bool positive = true;
};
// The phase terminals "U", "V", "W" (link state 0) with their source names, and the connector
// terminals (link states 1 and 2), which must carry something.
SupplyResult TestSupply(const CLibElem& e, double tolerance);
// The offset between a phase terminal's name and its source's phase letter: 0, +1 or -1; 2 for
// none.
int PhaseOffset(const std::string& ownName, const std::string& sourceName);
// The first three phase terminals all carry a valid value, within `tolerance` of each other, from
// three sources, the first not negative (the connector terminals not looked at).
bool PhasesSupplied(const CLibElem& e, double tolerance);

}  // namespace load_devices

class CThreePhaseMotor : public CLoadElem {
public:
    static constexpr unsigned kHumResource = 355;
    ~CThreePhaseMotor() override;

    // Starts, reverses or stops the motor by its supply.
    virtual void EvaluateSupply() = 0;
    // 0 stops; a broken motor never runs.
    void SetRun(int direction);
    void SwitchOff();
    int GetRunDirection() const { return m_direction; }

    void UpdatePowerState() override { m_powered = 1; }
    // A phase terminal "U", "V" or "W".
    int IsControlTerminal(int index) override;
    void ResetState() override { m_direction = 0; }
    void Draw(CLabRenderer& renderer) override;
    void CheckTerminalPairs() override;
    void UpdateIndicator(int) override { EvaluateSupply(); }
    // The lab's power-down and a broken motor's pass stop it.
    void StopRun() override { SwitchOff(); }

protected:
    CThreePhaseMotor(const char* className, const char* param, bool reverses);

private:
    std::unique_ptr<CLabSound> m_sound;
    bool m_reverses;
    int m_direction = 0;
};

class CEDeviceSpindleMotorY355L2_2 final : public CThreePhaseMotor {
public:
    CEDeviceSpindleMotorY355L2_2() : CThreePhaseMotor("CEDeviceSpindleMotorY355L2_2", "SpindleMotorYVP112M_1", true) {}
    void EvaluateSupply() override;
    // The three phases alone (the winding ends not looked at).
    bool IsSupplied() const;
    // Drives its winding ends while its phases are supplied.
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
};

// Carries the supply test, but nothing in the lab calls it: a placed tool-post motor stands.
class CEDeviceMotorToolY2_712_2 final : public CThreePhaseMotor {
public:
    CEDeviceMotorToolY2_712_2() : CThreePhaseMotor("CEDeviceMotorToolY2_712_2", "SpindleMotorYVP112M_1", true) {}
    void EvaluateSupply() override;
    void UpdateIndicator(int) override {}
    int UpdateOutputSocket(CEDeviceLinkSocket* socket) override;
};

// Runs on three equal phases in any order; turns forward only.
class CEDevicePumpMotorDB_12A final : public CThreePhaseMotor {
public:
    CEDevicePumpMotorDB_12A() : CThreePhaseMotor("CEDevicePumpMotorDB_12A", "ProximitySensorLJ20C5_P", false) {}
    void EvaluateSupply() override;
};
