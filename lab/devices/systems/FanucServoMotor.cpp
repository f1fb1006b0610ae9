/*
 * Runs a servo motor from its wiring: whether it has power, which axis it belongs to, and how it
 * turns, sounds and looks. Simulate binds the Signal and POWER terminals on which the rest
 * depends. In the MC and TC checks RunPassHook finds the axis through the amplifier, asks for that
 * axis's jog direction and hands it to SetRun, and Draw later steps the picture by the stored
 * direction. The encoder, frame and run helpers are free functions that get their state as
 * arguments, so they are not tied to this class.
 */
#include "lab/devices/systems/FanucServoMotor.h"

#include "lab/core/LabCheck.h"
#include "lab/core/LabShell.h"
#include "lab/devices/loads/LabSound.h"
#include "lab/devices/systems/SystemUnitSupply.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabDeviceRegistry.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <strings.h>

#include <vector>

namespace {

using Sock = CEDeviceLinkSocket;

constexpr unsigned kHumResource = 355;

// The first terminal at the far end of the terminal's only wire; null without one.
Sock* FirstFarEnd(const Sock* s) {
    if (!s || s->GetWireCount() != 1 || !s->GetWire(0)) return nullptr;
    const CEDevicePLine* w = s->GetWire(0);
    if (!w->IsCable()) return w->FindOppositeSocket(s);
    std::vector<Sock*> far;
    w->GetOppositeSockets(far, s);
    return far.empty() ? nullptr : far.front();
}

}  // namespace

CEDeviceACServoMotorFanucBIS::CEDeviceACServoMotorFanucBIS() : m_sound(CLabSound::Create(kHumResource)) {}

CEDeviceACServoMotorFanucBIS::~CEDeviceACServoMotorFanucBIS() = default;

void CEDeviceACServoMotorFanucBIS::Simulate() {
    for (Sock* s : GetSockets()) {
        if (strcasecmp(s->GetNameRef().c_str(), "Signal") == 0) m_signal = s;
        if (strcasecmp(s->GetNameRef().c_str(), "POWER") == 0) m_power = s;
    }
}

void CEDeviceACServoMotorFanucBIS::UpdatePowerState() {
    // Power needs exactly one wire on POWER and a positive rated value there.
    m_powered = m_power && m_power->GetWireCount() == 1 && m_power->GetRatedValue() > 0.0 ? 1 : 0;
}

// Without power the encoder terminal and its single cable end are both reset. With power a
// terminal that is already a net root is skipped, so a signal in place is not sent twice. The
// result counts changes: 2 when the terminal was initialized and the far end took the value, 1
// when only the latter happened.
int PropagateMotorEncoder(Sock* socket, bool powered) {
    if (!socket) return 0;
    if (!powered) {
        if (socket->IsUnconstrained() || !socket->HasWires()) return 0;
        int count = socket->Reset(0);
        if (Sock* far = SingleCableEnd(socket)) {
            count += far->FindLink(-1, 0, 1);
            count += far->Reset(0);
        }
        return count;
    }
    if (socket->IsNetRoot()) return 0;
    const int init = socket->InitLevel(0);
    const CEDevicePLine* w = socket->HasWires() ? socket->GetWire(0) : nullptr;
    std::vector<Sock*> ends;
    if (w && w->IsIntact() && w->IsCable()) w->GetOppositeSockets(ends, socket);
    if (ends.size() != 1 || !ends.front()) return init;
    Sock* far = ends.front();
    socket->SetPinSlot(socket->GetId(), 0);
    if (!far->IsUnconstrained() || !far->SetValue(socket, 0, socket->GetState(), CEDeviceLinkSocket::kNoValue)) return init;
    far->SetPinSlot(socket->GetId(), 0);
    return init ? 2 : 1;
}

int CEDeviceACServoMotorFanucBIS::PropagateConnectorOut(Sock* socket) {
    return socket && socket == m_signal ? PropagateMotorEncoder(socket, m_powered != 0) : 0;
}

void CEDeviceACServoMotorFanucBIS::ResetState() {
    m_run = 0;
    m_axis = -1;
}

// Forward running cycles frames 2, 3, 4 and reverse 5, 6, 7, one step per call; a frame outside
// the range is led into it, so reverse from frame 1 goes to 5. Direction 0 leaves the frame alone.
void StepMotorFrames(CLibElem& motor, int run) {
    if (CLabShell::Get().IsFaultFileUploading()) return;
    const int frame = motor.GetDisplayState();
    if (run == 1) motor.SetDisplayState(frame >= 4 ? 2 : frame + 1);
    else if (run == -1) motor.SetDisplayState(frame < 4 || frame >= 7 ? 5 : frame + 1);
}

void CEDeviceACServoMotorFanucBIS::Draw(CLabRenderer& renderer) {
    StepMotorFrames(*this, m_run);
    CLibElem::Draw(renderer);
}

// The old direction is saved before it is overwritten, because the sound starts or stops only on a
// change. Direction 0 forces the speed to 0 whatever newSpeed says and returns the picture to
// frame 1.
void ApplyMotorRun(CLibElem& motor, CLabSound& sound, int& run, int& speed, int direction, int newSpeed) {
    const int before = run;
    run = direction;
    speed = newSpeed;
    if (direction != 0) {
        motor.SetRunning(1);
        // Restarting the loop in every pass would stutter; it starts when the motor starts.
        if (before != direction) sound.Play(0, true);
        return;
    }
    speed = 0;
    if (before != 0) sound.Stop();
    motor.SetDisplayState(1);
    motor.SetRunning(0);
}

void CEDeviceACServoMotorFanucBIS::SetRun(int direction, int speed) { ApplyMotorRun(*this, *m_sound, m_run, m_speed, direction, speed); }

int CEDeviceACServoMotorFanucBIS::FindAxis(int& matched) {
    matched = 0;
    // Cleared first, so that a failed search leaves no axis from earlier wiring.
    m_axis = -1;
    if (!m_power || !m_signal || m_power->GetNetId() < 0 || m_signal->GetNetId() < 0) return -1;
    const Sock* power = FirstFarEnd(m_power);
    const Sock* signal = FirstFarEnd(m_signal);
    // Both cables must end on the same element; power from one amplifier and signal from another
    // give no axis.
    if (!power || !signal || power->GetOwnerElem() != signal->GetOwnerElem()) return -1;
    tag_MotorAxisQuery query;
    // Despite its name this field carries the id of the power terminal, which the amplifier
    // compares with its own terminals' ids.
    query.motorEid = power->GetId();
    query.socketId = signal->GetId();
    query.amplifierEid = power->GetOwnerElem();
    m_axis = GetAmplifierAxis(query, matched);
    return m_axis;
}

int CEDeviceACServoMotorFanucBIS::RunPassHook(int check, int&) {
    if (check != kLabCheckFanucMC && check != kLabCheckFanucTC) return 0;
    int matched = 0, direction = 0;
    const int axis = FindAxis(matched);
    // The direction stays 0 when no axis is found, so SetRun then stops the motor and the 1000
    // passed as speed is dropped.
    if (axis >= 0) GetJogDirection(axis, direction);
    SetRun(direction, 1000);
    return 0;
}

bool RegisterFanucServoMotor() { return RegisterPlainDevice<CEDeviceACServoMotorFanucBIS>("CEDeviceACServoMotorFanucBIS"); }
