/*
 * Decides from the wiring and the controller whether the spindle turns, which way and how fast.
 * UpdatePowerState keeps the result of the W, V, U phase test in m_powered, while the fan phases
 * are tested anew at each IsDriven call. RunPassHook joins both with the commanded speed and two
 * panel signals and hands the outcome to SetRun; the stored m_run then picks the picture frames in
 * Draw. Simulate has to find ENCODE first, because PropagateConnectorOut serves that remembered
 * terminal and no other.
 */
#include "lab/devices/systems/FanucSpindleMotor.h"

#include "lab/core/LabCheck.h"
#include "lab/devices/loads/LabSound.h"
#include "lab/devices/loads/LoadElem.h"
#include "lab/devices/systems/FanucServoMotor.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabDeviceRegistry.h"
#include "lab/view/EDeviceLinkSocket.h"

#include <cmath>
#include <strings.h>

namespace {

using Sock = CEDeviceLinkSocket;

constexpr unsigned kHumResource = 355;

bool Named(const std::string& name, const char* text) { return strcasecmp(name.c_str(), text) == 0; }

// Three terminals of the names, in list order, carrying equal values from three different
// sources; `firstLevel` the first one's value.
bool ThreePhases(const CLibElem& motor, const char* const (&names)[3], double& firstLevel) {
    double level[3];
    std::string source[3];
    int found = 0;
    for (const Sock* s : motor.GetSockets()) {
        if (!Named(s->GetNameRef(), names[0]) && !Named(s->GetNameRef(), names[1]) && !Named(s->GetNameRef(), names[2])) continue;
        // One matching terminal without a value fails the whole test. Counting stops at the third
        // match, which keeps the index into both arrays at 2 or below.
        if (!s->GetValue(source[found], level[found])) return false;
        if (++found == 3) break;
    }
    if (found != 3) return false;
    firstLevel = level[0];
    // Example: 220, 220, 220 from sources R, S, T passes; from R, S, r it fails, because sources
    // are compared without regard to case.
    for (auto [a, b] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}})
        if (std::fabs(level[a] - level[b]) > 0.0001 || strcasecmp(source[a].c_str(), source[b].c_str()) == 0) return false;
    return true;
}

}  // namespace

CEDeviceSpindleACMotorFanucBIS3_10000::CEDeviceSpindleACMotorFanucBIS3_10000() : m_sound(CLabSound::Create(kHumResource)) {}

CEDeviceSpindleACMotorFanucBIS3_10000::~CEDeviceSpindleACMotorFanucBIS3_10000() = default;

void CEDeviceSpindleACMotorFanucBIS3_10000::Simulate() {
    for (Sock* s : GetSockets())
        if (Named(s->GetNameRef(), "ENCODE")) m_encode = s;
}

void CEDeviceSpindleACMotorFanucBIS3_10000::UpdatePowerState() {
    double level = 0;
    m_powered = ThreePhases(*this, {"W", "V", "U"}, level) ? 1 : 0;
}

bool CEDeviceSpindleACMotorFanucBIS3_10000::IsFmSupplied() const {
    double level = 0;
    // Three equal negative levels would pass the phase test, so the sign is tested here as well.
    return ThreePhases(*this, {"FMW", "FMV", "FMU"}, level) && level >= 0.0;
}

int CEDeviceSpindleACMotorFanucBIS3_10000::PropagateConnectorOut(Sock* socket) {
    // Ruling out null first keeps a null socket from equalling an m_encode that was not found.
    if (!socket) return 0;
    // Unpowered, only ENCODE carries anything of the motor's to release.
    return socket == m_encode ? PropagateMotorEncoder(socket, m_powered != 0) : 0;
}

int CEDeviceSpindleACMotorFanucBIS3_10000::UpdateOutputSocket(Sock* socket) {
    return socket && socket->IsLinkState2() ? socket->Initialize() : 0;
}

int CEDeviceSpindleACMotorFanucBIS3_10000::IsControlTerminal(int index) {
    const Sock* s = GetSocket(index);
    return s && s->IsLinkState0() && (Named(s->GetNameRef(), "U") || Named(s->GetNameRef(), "V") || Named(s->GetNameRef(), "W"))
               ? 1
               : 0;
}

void CEDeviceSpindleACMotorFanucBIS3_10000::Draw(CLabRenderer& renderer) {
    StepMotorFrames(*this, m_run);
    CLibElem::Draw(renderer);
}

void CEDeviceSpindleACMotorFanucBIS3_10000::SetRun(int direction, int speed) {
    // While IsWorking is false the direction is forced to 0, whatever the caller asks for; the
    // speed is passed on as given.
    ApplyMotorRun(*this, *m_sound, m_run, m_speed, IsWorking() ? direction : 0, speed);
}

int CEDeviceSpindleACMotorFanucBIS3_10000::RunPassHook(int check, int&) {
    if (check != kLabCheckFanucMC && check != kLabCheckFanucTC && check != kLabCheckHNC21T) return 0;
    // The controller's commanded speed is the program's: an undriven motor only stands.
    const int speed = IsDriven() ? GetControllerSpindleSpeed() : 0;
    // Zero speed decides first, then signal 6 before signal 8. At 1200 with both signals on, the
    // motor runs forward (1); with neither, direction and speed both become 0.
    const int direction = speed == 0 ? 0 : GetPanelSignal(6) ? 1 : GetPanelSignal(8) ? -1 : 0;
    SetRun(direction, direction ? speed : 0);
    return 0;
}

int CEDeviceSpindleACMotorFanucBIS3_10000::ReadData(const std::string& section, CIniFile& file, std::string* error) {
    // PARAM is written for stored labs and means nothing here.
    return CLibElem::ReadData(section, file, error);
}

int CEDeviceSpindleACMotorFanucBIS3_10000::WriteData(const std::string& section, CIniFile& file) {
    return load_devices::WriteWithParam(*this, section, file, "SpindleMotorYVP112M_1");
}

bool RegisterFanucSpindleMotor() {
    return RegisterPlainDevice<CEDeviceSpindleACMotorFanucBIS3_10000>("CEDeviceSpindleACMotorFanucBIS3_10000");
}
