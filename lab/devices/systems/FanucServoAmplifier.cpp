/*
 * Carries a servo amplifier's supply state out to its cables and answers the searches that run
 * through it. Simulate binds the terminals to roles in m_terms, and nearly every other method
 * works by comparing a socket with those pointers, so it has to run first. UpdatePowerState then
 * derives m_powered from CXA2C, and that flag decides whether the CX3 contact is joined and
 * whether the propagate methods hand out values or take them back through Withdraw. The trace and
 * bridge methods let a search pass between the two CX3 cores only while Conducts() holds. The axis
 * lookup at the end depends on wiring and terminal names, not on m_powered.
 */
#include "lab/devices/systems/FanucServoAmplifier.h"

#include "lab/core/LabCheck.h"
#include "lab/devices/systems/SystemUnitSupply.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabDeviceRegistry.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <strings.h>

namespace {

using Sock = CEDeviceLinkSocket;

constexpr double kNone = CEDeviceLinkSocket::kNoValue;

bool Named(const std::string& name, const char* text) { return strcasecmp(name.c_str(), text) == 0; }


// The order must follow the Term enum, because Simulate stores the terminal matching entry i in
// m_terms[i].
const char* const kBiSvspNames[] = {"CXA2C", "CXA2A", "CX3", "CX4", "COP10B", "COP10A",
                                    "X",     "Y",     "Z",   "JF1", "JF2",    "JF3"};

}  // namespace

CEDeviceServoAmplifierFanucBiSVSP_20_7P5::CEDeviceServoAmplifierFanucBiSVSP_20_7P5()
    : CEDeviceServoAmplifierFanucBiSVSP_20_7P5(kBiSvspNames) {}

// Only a reference to the name table is kept, so a derived amplifier must pass an array that
// outlives the object. The contact flag starts at 1, which leaves m_powered to decide whether the
// contact conducts.
CEDeviceServoAmplifierFanucBiSVSP_20_7P5::CEDeviceServoAmplifierFanucBiSVSP_20_7P5(TermNames& names) : m_names(names) {
    m_statusFeets[0] = 1;
}

// A role with a null name, or whose name matches no terminal, is left unbound; the other methods
// therefore test for null before they use one.
void CEDeviceServoAmplifierFanucBiSVSP_20_7P5::Simulate() {
    for (Sock* s : GetSockets())
        for (int i = 0; i < kTermCount; ++i)
            if (m_names[i] && Named(s->GetNameRef(), m_names[i])) m_terms[i] = s;
}

bool CEDeviceServoAmplifierFanucBiSVSP_20_7P5::IsReleasedOutput(const Sock* socket) const {
    return socket == m_terms[kX] || socket == m_terms[kY] || socket == m_terms[kZ];
}

Sock* CEDeviceServoAmplifierFanucBiSVSP_20_7P5::PlainMotorEnd(Sock* socket) const {
    // An unbound role is null too, so without the first test a null socket would compare equal to
    // it and be dereferenced below.
    if (!socket || (socket != m_terms[kX] && socket != m_terms[kY] && socket != m_terms[kZ])) return nullptr;
    const CEDevicePLine* w = socket->GetWireCount() == 1 ? socket->GetWire(0) : nullptr;
    return w && w->IsIntact() && !w->IsCable() ? w->FindOppositeSocket(socket) : nullptr;
}

// On success far[i] and cores[i] describe the same core. Both lists are emptied first, so a failed
// call leaves no entries from an earlier terminal.
bool CEDeviceServoAmplifierFanucBiSVSP_20_7P5::FarCores(Sock* socket, std::vector<Sock*>& far, std::vector<std::string>& cores) const {
    far.clear();
    cores.clear();
    const CEDevicePLine* w = socket && socket->HasWires() ? socket->GetWire(0) : nullptr;
    if (!w || !w->IsIntact() || !w->IsCable()) return false;
    w->CollectLinkedSockets(far, cores, socket);
    return far.size() == cores.size();
}

// A FANUC_SVM_CX19A cable passes on the powered state of the unit at its far end, which must be a
// different element, so the amplifier cannot feed itself. Any other intact cable is judged by the
// base class rule.
int CEDeviceServoAmplifierFanucBiSVSP_20_7P5::IsConnectorPinLinked(Sock* socket) {
    if (!socket || socket != m_terms[kCXA2C] || socket->GetWireCount() != 1) return 0;
    const CEDevicePLine* w = socket->GetWire(0);
    if (!w || !w->IsCable() || !w->IsIntact()) return 0;
    if (!Named(w->GetCableName(), "FANUC_SVM_CX19A")) return CLibElem::IsConnectorPinLinked(socket);
    const Sock* far = SingleCableEnd(socket);
    if (!far || !Named(far->GetNameRef(), "CXA19A") || !far->GetOwner() || far->GetOwner() == this) return 0;
    return far->GetOwner()->IsPowered();
}

// The contact is applied right after the flag is set, since ApplyMccContact reads m_powered to
// choose between joining and parting.
void CEDeviceServoAmplifierFanucBiSVSP_20_7P5::UpdatePowerState() {
    m_powered = IsConnectorPinLinked(m_terms[kCXA2C]) ? 1 : 0;
    ApplyMccContact();
}

int CEDeviceServoAmplifierFanucBiSVSP_20_7P5::ApplyMccContact() {
    std::vector<Sock*> far;
    std::vector<std::string> cores;
    Sock* cx3 = m_terms[kCX3];
    if (!cx3 || !cx3->HasWires()) return 0;
    cx3->GetWire(0)->GetOppositeSockets(far, cx3);
    if (far.size() != 2 || !far[0] || !far[1]) return 0;
    return ConnectSockets(far[0], far[1], m_powered ? m_statusFeets[0] : 0);
}

int CEDeviceServoAmplifierFanucBiSVSP_20_7P5::RunPassHook(int check, int&) {
    return check == kLabCheckFanucMC || check == kLabCheckFanucTC ? ApplyMccContact() : 0;
}

// Records one far terminal in the connector's pin slot, or frees that slot when clear is set. The
// slot follows from the core name: on CXA2C "0V" takes slot 0 and another core slot 1; on CX3
// "MCCOFF3" takes slot 0 and its partner slot 1; on CX4 only "ESP" is recorded. With the contact
// closed, a value arriving at the MCCOFF3 terminal goes on to the other core's terminal and from
// there into its owner.
int CEDeviceServoAmplifierFanucBiSVSP_20_7P5::TraceConnectorPins(Sock* from, Sock* socket, CEDevicePLine* cable, int clear,
                                                                 int force) {
    if (!from || !socket || !cable) return 0;
    std::vector<Sock*> far;
    std::vector<std::string> cores;
    cable->CollectLinkedSockets(far, cores, socket);
    if (far.size() != 2 || cores.size() != 2) return 0;
    const std::string& core = from == far[1] ? cores[1] : cores[0];
    auto pin = [&](int index) { return clear ? socket->FindLink(-1, index, 0) : socket->SetPinSlot(from->GetNetId(), index); };
    if (socket == m_terms[kCXA2C]) return pin(Named(core, "0V") ? 0 : 1);
    if (socket == m_terms[kCX4]) return Named(core, "ESP") ? pin(1) : 0;
    if (socket != m_terms[kCX3]) return 0;
    const bool first = Named(core, "MCCOFF3");
    int count = pin(first ? 0 : 1);
    if (!Conducts()) return count;
    // With the contact closed both cores carry the same value, so clearing one side frees the
    // partner's slot as well.
    if (clear) count += socket->FindLink(-1, first ? 1 : 0, 0);
    Sock* other = from == far[0] ? far[1] : far[0];
    if (other && other->SetValue(from, clear, force, kNone) && other->GetOwner())
        count += other->GetOwner()->PropagateFrom(from, other, clear, force);
    return count;
}

Sock* CEDeviceServoAmplifierFanucBiSVSP_20_7P5::GetBridgedSocket(Sock* from, Sock* socket, CEDevicePLine* cable) {
    // The contact is open while the amplifier is not enabled; the fed searches must not cross it.
    if (!socket || socket != m_terms[kCX3] || !Conducts() || !cable) return nullptr;
    std::vector<Sock*> far;
    cable->GetOppositeSockets(far, socket);
    if (far.size() != 2) return nullptr;
    if (from == far[0]) return far[1];
    if (from == far[1]) return far[0];
    return nullptr;
}

int CEDeviceServoAmplifierFanucBiSVSP_20_7P5::TraceCablePin(Sock* origin, Sock* socket, CEDevicePLine* cable) {
    if (!origin || !socket || !cable || !cable->IsCable()) return 0;
    Sock* cx3 = m_terms[kCX3];
    std::vector<Sock*> far;
    if (socket == cx3) {
        cable->GetOppositeSockets(far, cx3);
        // AddLinkedId refusing the connector's id ends the search here, which keeps a looped
        // circuit from being walked again.
        if (!Conducts() || far.size() != 2 || !origin->AddLinkedId(cx3->GetId())) return 0;
        const std::string entry = cable->GetSocketEntryName(cx3);
        for (Sock* t : far) {
            if (!t || t == origin) continue;
            // A far terminal that is already constrained is asked directly whether it accepts the
            // origin's value; an unconstrained one hands the search on to its owner.
            if (!t->IsUnconstrained()) {
                if (t->CanAcceptValue(origin, entry)) return 1;
            } else if (t->GetOwner() && t->GetOwner()->CheckLinkDirection(origin, t, nullptr)) {
                return 1;
            }
        }
        return 0;
    }
    if (!socket->IsConnector()) {
        // A terminal on one core of the CX3 cable: across the closed contact to the other core.
        cable->GetOppositeSockets(far, socket);
        // Only a terminal whose cable leads to CX3 alone, with the contact closed, gets the
        // crossing; the rest take the base class search.
        if (far.size() != 1 || far.front() != cx3 || !Conducts()) return CLibElem::TraceCablePin(origin, socket, cable);
        std::vector<Sock*> cores;
        cable->GetOppositeSockets(cores, cx3);
        if (cores.size() != 2) return 0;
        Sock* t = cores[0] == socket ? cores[1] : cores[0];
        if (!t || t == socket) return 0;
        if (t->CanAcceptValue(origin, std::string())) return 1;
        return origin->AddLinkedId(t->GetId()) && t->GetOwner() && t->GetOwner()->CheckLinkDirection(origin, t, nullptr) ? 1 : 0;
    }
    return CLibElem::TraceCablePin(origin, socket, cable);
}

int CEDeviceServoAmplifierFanucBiSVSP_20_7P5::UpdateOutputSocket(Sock* socket) { return UpdateUnitOutput(*this, socket); }

int CEDeviceServoAmplifierFanucBiSVSP_20_7P5::IsControlTerminal(int index) {
    const Sock* s = GetSocket(index);
    if (!s || !s->IsLinkState0()) return 0;
    for (const char* name : {"P24", "M", "X3", "X4", "X5", "X10", "X100", "X101"})
        if (Named(s->GetNameRef(), name)) return 1;
    return 0;
}

// Undoes what PropagateConnectorOut gave out, and does nothing for an unconstrained or unwired
// terminal. A motor output is reset together with its far end, whether cable or plain wire leads
// there; on CX4 the 24 V core is cleared and the clearing continues into that core's owner.
int CEDeviceServoAmplifierFanucBiSVSP_20_7P5::Withdraw(Sock* socket) {
    if (!socket || socket->IsUnconstrained() || !socket->HasWires()) return 0;
    if (IsReleasedOutput(socket)) {
        int count = socket->Reset(0);
        Sock* far = SingleCableEnd(socket);
        if (!far) far = PlainMotorEnd(socket);
        if (far) {
            far->FindLink(-1, 0, 0);
            count += far->Reset(0);
        }
        return count;
    }
    if (socket != m_terms[kCX4]) return 0;
    std::vector<Sock*> far;
    std::vector<std::string> cores;
    if (!FarCores(socket, far, cores) || far.size() != 2) return 0;
    int count = socket->FindLink(socket->GetId(), 0, 1);
    Sock* core = Named(cores[0], "24V") ? far[0] : far[1];
    if (core && core->GetOwner() && !core->IsUnconstrained() && core->SetValue(socket, 1, 0, kNone))
        count += 1 + core->GetOwner()->PropagateFrom(socket, core, 1, 0);
    return count;
}

int CEDeviceServoAmplifierFanucBiSVSP_20_7P5::PropagateConnectorOut(Sock* socket) {
    if (!socket) return 0;
    if (!m_powered) return Withdraw(socket);
    // CX4 is exempt from the net root stop, so its 24 V core is offered the voltage again on later
    // calls, for instance once it has become unconstrained.
    if (socket->IsNetRoot() && socket != m_terms[kCX4]) return 0;
    int count = socket->InitLevel(0) ? 1 : 0;
    std::vector<Sock*> far;
    std::vector<std::string> cores;
    // The plain wire path leaves cores empty. That is harmless because PlainMotorEnd answers only
    // for X, Y and Z, while cores is read only for CX4.
    if (Sock* motor = PlainMotorEnd(socket)) far = {motor};
    else if (!FarCores(socket, far, cores)) return count;
    if (socket == m_terms[kCX4]) {
        if (far.size() != 2) return count;
        Sock* core = Named(cores[0], "24V") ? far[0] : far[1];
        if (core && core->GetOwner() && core->IsUnconstrained() && core->SetValue(socket, 0, 1, 24.0))
            count += 1 + core->GetOwner()->PropagateFrom(socket, core, 0, 1);
        return count;
    }
    if (socket == m_terms[kX] || socket == m_terms[kY] || socket == m_terms[kZ]) {
        if (far.size() != 1 || !far.front()) return count;
        Sock* f = far.front();
        f->SetPinSlot(socket->GetId(), 0);
        // The pin just taken does not count as carrying: the motor still gets the output's value.
        if (f->GetRatedValue() <= -9999.0 && f->SetValue(socket, 0, socket->GetState(), kNone)) {
            f->SetPinSlot(socket->GetId(), 0);
            ++count;
        }
    }
    return count;
}

// Acts on a change only: without supply it withdraws from a terminal that is still constrained and
// a net root, and with supply it initializes one that is still unconstrained and then serves its
// cable ends.
int CEDeviceServoAmplifierFanucBiSVSP_20_7P5::PropagateConnectorIn(Sock* socket) {
    if (!socket || !socket->IsLinkState2()) return 0;
    if (!m_powered) return !socket->IsUnconstrained() && socket->IsNetRoot() ? Withdraw(socket) : 0;
    if (!socket->IsUnconstrained()) return 0;
    const int count = socket->Initialize() ? 1 : 0;
    return count + ServeCableEnds(socket, 0);
}

// Both query ids are compared with terminal ids, in either order, and two different terminals must
// be found. The power terminal alone fixes the axis, while matched also needs the JF connector of
// that axis: X with JF1 gives axis 0 and matched 1, X with JF2 gives axis 0 and matched 0.
int FanucAmplifierMotorAxis(const CLibElem& amplifier, const Sock* cop10b, const tag_MotorAxisQuery& query, int& matched) {
    matched = 0;
    const Sock* link = SingleCableEnd(cop10b);
    if (!link || !IsFanucSystemEid(link->GetOwnerElem())) return -1;
    const Sock *a = nullptr, *b = nullptr;
    for (const Sock* s : amplifier.GetSockets()) {
        if (s->GetId() != query.motorEid && s->GetId() != query.socketId) continue;
        (a ? b : a) = s;
        if (b) break;
    }
    if (!a || !b) return -1;
    auto pair = [&](const char* p, const char* q) {
        return (Named(a->GetNameRef(), p) && Named(b->GetNameRef(), q)) || (Named(a->GetNameRef(), q) && Named(b->GetNameRef(), p));
    };
    matched = pair("JF1", "X") || pair("JF2", "Y") || pair("JF3", "Z") ? 1 : 0;
    auto either = [&](const char* n) { return Named(a->GetNameRef(), n) || Named(b->GetNameRef(), n); };
    return either("X") ? 0 : either("Y") ? 1 : either("Z") ? 2 : -1;
}

int CEDeviceServoAmplifierFanucBiSVSP_20_7P5::GetMotorAxis(const tag_MotorAxisQuery& query, int& matched) {
    return FanucAmplifierMotorAxis(*this, m_terms[kCOP10B], query, matched);
}

bool RegisterFanucServoAmplifier() {
    return RegisterPlainDevice<CEDeviceServoAmplifierFanucBiSVSP_20_7P5>("CEDeviceServoAmplifierFanucBiSVSP_20_7P5");
}
