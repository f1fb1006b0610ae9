/*
 * Turns switch operations and axis positions into contact states, signal outputs and pictures of
 * the position sensors. The LX1-11K moves a pair of contacts itself, whereas the others put a
 * level on their output terminals when they are fed. The axis switches take their state from nine
 * position values, picked out by their tip text, so that text decides which axis or signal a
 * switch answers to. Their outputs depend on m_powered as well as on the stored flags, so the
 * power pass has to precede the output pass.
 */
#include "lab/devices/loads/PositionSensors.h"

#include "common/AppGlobals.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/view/EDeviceLinkSocket.h"

using namespace load_devices;

namespace {

// The order matches the nine position values and the selector: index / 3 is the axis, and within
// an axis come reference, minus and plus.
const char* const kAxisSignals[9] = {"X0", "X-", "X+", "Y0", "Y-", "Y+", "Z0", "Z-", "Z+"};
const char* const kSignalTerminals[3] = {"SIGNAL1", "SIGNAL2", "SIGNAL3"};

int SignalIndex(const CEDeviceLinkSocket* s) {
    if (!s) return -1;
    for (int i = 0; i < 3; ++i)
        if (SameName(s->GetNameRef(), kSignalTerminals[i])) return i;
    return -1;
}

}  // namespace

// ---- LX1-11K ----------------------------------------------------------------------------------

CContactElem::Pair CEDevicePositionSensorLX1_11K::PairOf(int index) {
    // Contact 0 has the mark "1." and contact 1 the mark "2.".
    const std::string mark = std::to_string(index + 1) + ".";
    return FirstTwo([&](const Sock& s) { return contact_devices::Has(s.GetNameRef(), mark.c_str()); });
}

int CEDevicePositionSensorLX1_11K::AreSocketsJoined(Sock* a, Sock*) {
    int index = -1;
    return GetContactGroup(a, index);
}

void CEDevicePositionSensorLX1_11K::OpenContacts() {
    // Both contacts are opened, so that during a change neither the old nor the new one is closed.
    m_statusFeets[0] = m_statusFeets[1] = 0;
    ConnectContact(1);
    ConnectContact(0);
}

void CEDevicePositionSensorLX1_11K::Toggle() {
    m_actuated = m_actuated ? 0 : 1;
    SetDisplayState(m_actuated ? 2 : 1);
    if (IsWorking()) {
        // The open state is drawn before the new contact closes, so the two are never shown closed
        // together.
        OpenContacts();
        RedrawActiveLabView();
        // Contact 0 is closed at rest and contact 1 while actuated. A broken switch still changes
        // its picture, but both contacts stay open.
        m_statusFeets[0] = m_actuated ? 0 : 1;
        m_statusFeets[1] = m_actuated ? 1 : 0;
    } else {
        m_statusFeets[0] = m_statusFeets[1] = 0;
    }
    // The contact that opens is handled before the one that closes: 0 then 1 when actuated, 1 then
    // 0 on release.
    ConnectContact(m_actuated ? 0 : 1);
    ConnectContact(m_actuated ? 1 : 0);
}

void CEDevicePositionSensorLX1_11K::ResetState() {
    m_statusFeets[0] = 1;
    m_statusFeets[1] = 0;
    m_actuated = 0;
}

int CEDevicePositionSensorLX1_11K::DeviceTimerStep() {
    // Each timer step flips the switch, so two steps bring it back to where it was.
    Toggle();
    return 0;
}

// ---- LX31 -------------------------------------------------------------------------------------

void CEDevicePositionSensorLX31::UpdatePowerState() {
    m_powered = 0;
    std::string source;
    double value = 0;
    for (const Sock* s : GetSockets())
        if (s->IsLinkState0() && s->GetValue(source, value)) {
            m_powered = 1;
            return;
        }
}

int CEDevicePositionSensorLX31::UpdateOutputSocket(CEDeviceLinkSocket* socket) {
    if (!socket->IsLinkState1()) return 0;
    if (!IsWorking()) {
        socket->Reset(0);
        return 0;
    }
    // Of the outputs, only those of signal kind 2 or 3 get a level; the rest are left untouched.
    return socket->IsSignalKind2or3() && m_powered ? socket->Initialize() : 0;
}

// ---- the axis switches ------------------------------------------------------------------------

void CAxisSwitchElem::UpdatePowerState() {
    m_powered = 0;
    for (const Sock* s : GetSockets())
        if (s->IsLinkState0() && s->MatchesExpected()) {
            m_powered = 1;
            return;
        }
}

void CAxisSwitchElem::CheckTerminalPairs() {
    const std::vector<tag_SourcePair> pairs = PowerInputPairs(*this);
    // Only the last power input in list order is looked at, and a switch without power inputs
    // passes.
    if (!pairs.empty() && !pairs.back().partner) MarkLinkFault(*this);
}

CEDevicePositionSensorLXZ1::CEDevicePositionSensorLXZ1() : CAxisSwitchElem("CEDevicePositionSensorLXZ1", "PositionSensorLX31") {
    // ApplyAxisPositions compares this text with "X", "Y" and "Z", so a new switch follows the X
    // axis.
    SetTipText("X");
    SetShowTip(1);
}

bool CEDevicePositionSensorLXZ1::SetFlags(int minus, int reference, int plus) {
    // Reporting unchanged flags as false lets the caller tell a real change from a repeated
    // position.
    if (m_flags[0] == minus && m_flags[1] == reference && m_flags[2] == plus) return false;
    m_flags[0] = minus;
    m_flags[1] = reference;
    m_flags[2] = plus;
    UpdateState();
    return true;
}

void CEDevicePositionSensorLXZ1::ClearFlags() {
    m_flags[0] = m_flags[1] = m_flags[2] = 0;
    UpdateState();
}

void CEDevicePositionSensorLXZ1::UpdateState() {
    // The flags are kept while the supply is missing, so the next call with power shows them
    // again.
    if (!m_powered || !IsWorking()) {
        SetDisplayState(1);
        return;
    }
    // By minus, reference and plus as bits 4, 2, 1.
    static const int kFrame[8] = {1, 7, 6, 5, 4, 3, 2, 8};
    // The reference flag alone gives 2 and so frame 6; minus and reference together give 4 + 2 = 6
    // and frame 2.
    const int bits = (m_flags[0] ? 4 : 0) | (m_flags[1] ? 2 : 0) | (m_flags[2] ? 1 : 0);
    SetDisplayState(kFrame[bits]);
}

int CEDevicePositionSensorLXZ1::GetSignalFlag(const CEDeviceLinkSocket* socket) const {
    const int kind = GetCurrentMachineKind();
    // For these machine kinds every output counts as flagged, so the supply alone decides what it
    // carries.
    if (kind == 1 || kind == 2) return 1;
    const int i = SignalIndex(socket);
    // The terminal number doubles as the flag number: "SIGNAL1" is minus, "SIGNAL2" reference and
    // "SIGNAL3" plus.
    return i < 0 ? 0 : m_flags[i];
}

void CEDevicePositionSensorLXZ1::SetSignalName(const CEDeviceLinkSocket* socket, const std::string& name) {
    const int i = SignalIndex(socket);
    if (i >= 0) m_signalNames[i] = name;
    UpdateState();
}

int CEDevicePositionSensorLXZ1::UpdateOutputSocket(CEDeviceLinkSocket* socket) {
    if (!socket->IsLinkState1()) return 0;
    if (!IsWorking()) {
        socket->Reset(0);
        // The flags go as well, so a switch that works again starts with none set until new
        // positions arrive.
        ClearFlags();
        return 0;
    }
    return DriveOutput(*this, socket, m_powered && GetSignalFlag(socket));
}

int CEDevicePositionSensorLXZ1::ApplyAxisPositions(const int values[9], int selector) {
    static const char* const kAxes[3] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; ++axis) {
        // A negative selector admits every axis. Selector 4 is "Y-", and 4 / 3 = 1 admits only a
        // switch with the tip "Y".
        if (!SameName(GetTipText(), kAxes[axis]) || (selector >= 0 && selector / 3 != axis)) continue;
        const int* v = values + 3 * axis;  // reference, minus limit, plus limit
        // SetFlags wants minus first, hence the changed order. All three flags of the axis are
        // taken over, even when the selector names a single signal.
        return SetFlags(v[1], v[0], v[2]) ? 1 : 0;
    }
    return 0;
}

int CEDevicePositionSensorLXZ1::AssignSensorActuator(CEDeviceLinkSocket* socket, const std::string& input) {
    // A terminal that is not one of the three signals is refused with 0, and no name is stored.
    if (SignalIndex(socket) < 0) return 0;
    SetSignalName(socket, input);
    return 1;
}

CEDevicePositionSensorYBLX_JW211Z3::CEDevicePositionSensorYBLX_JW211Z3()
    : CAxisSwitchElem("CEDevicePositionSensorYBLX_JW211Z3", "PositionSensorYBLX_JW211Z3") {
    SetTipText("X0");
    SetShowTip(1);
}

bool CEDevicePositionSensorYBLX_JW211Z3::SetActuated(int on) {
    // UpdateState may clear the stored value again, so this compares with what the switch
    // accepted, not with what was last asked for.
    if (on == m_actuated) return false;
    m_actuated = on;
    UpdateState();
    return true;
}

void CEDevicePositionSensorYBLX_JW211Z3::UpdateState() {
    const bool on = m_actuated && IsWorking() && m_powered;
    SetDisplayState(on ? 2 : 1);
    // An actuation without supply or on a broken switch is dropped rather than remembered, so it
    // has to be applied again once the switch is powered.
    m_actuated = on ? 1 : 0;
}

int CEDevicePositionSensorYBLX_JW211Z3::UpdateOutputSocket(CEDeviceLinkSocket* socket) {
    if (!socket->IsLinkState1()) return 0;
    return DriveOutput(*this, socket, m_powered && m_actuated);
}

int CEDevicePositionSensorYBLX_JW211Z3::ApplyAxisPositions(const int values[9], int selector) {
    for (int i = 0; i < 9; ++i) {
        if (selector >= 0 && selector != i) continue;
        // The tip must name one signal exactly: "Y-" is index 4 and takes values[4]. With a
        // selector for another signal the switch stays as it is.
        if (SameName(GetTipText(), kAxisSignals[i]))
            return SetActuated(values[i]) ? 1 : 0;
    }
    return 0;
}
