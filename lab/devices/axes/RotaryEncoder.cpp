/*
 * Derives the encoder's power from the device its signal wire leads to and carries that state to
 * the connectors at both ends of the cable. Simulate binds m_signal, on which the power and
 * connector steps depend. UpdatePowerState then sets m_powered, which UpdateOutputSocket and
 * PropagateConnectorOut read to drive or release terminals. While m_signal is unbound the encoder
 * stays unpowered.
 */
#include "lab/devices/axes/RotaryEncoder.h"

#include "common/IniFile.h"
#include "lab/core/LabCheck.h"
#include "lab/devices/loads/LoadElem.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <vector>

using load_devices::SameName;
using Sock = CEDeviceLinkSocket;

namespace {

// The one socket at the other end of the terminal's only wire, when that wire is intact (and a
// cable when asked).
Sock* SingleFar(const Sock* s, bool cableOnly) {
    if (!s || s->GetWireCount() != 1) return nullptr;
    const CEDevicePLine* w = s->GetWire(0);
    if (!w || !w->IsIntact() || (cableOnly && !w->IsCable())) return nullptr;
    std::vector<Sock*> far;
    w->GetOppositeSockets(far, s);
    // Several far sockets give null just like none, because the callers act on a single partner
    // and have no rule for choosing one.
    return far.size() == 1 ? far.front() : nullptr;
}

}  // namespace

void CEDeviceRotaryEncoderERN1381::Simulate() {
    for (Sock* s : GetSockets())
        if (SameName(s->GetNameRef(), "Signal")) m_signal = s;
}

void CEDeviceRotaryEncoderERN1381::UpdatePowerState() {
    m_powered = 0;
    // A plain wire is enough to be powered through, whereas driving or releasing the far connector
    // asks for a cable.
    const Sock* far = SingleFar(m_signal, false);
    const CLibElem* owner = far ? far->GetOwner() : nullptr;
    if (owner && owner->IsPowered()) m_powered = 1;
}

int CEDeviceRotaryEncoderERN1381::UpdateOutputSocket(Sock* socket) {
    if (!socket || !socket->IsLinkState1()) return 0;
    if (m_powered && !m_overloaded) return socket->Initialize();
    // An overload resets the socket whatever its state; without one, a socket that does not match
    // its expected signal is left alone.
    if (socket->MatchesExpected() || m_overloaded) socket->Reset(0);
    return 0;
}

int CEDeviceRotaryEncoderERN1381::PropagateConnectorOut(Sock* socket) {
    if (!m_powered) return ReleaseConnector(socket);
    if (!socket || socket != m_signal || socket->IsNetRoot()) return 0;
    const int started = socket->InitLevel(0) ? 1 : 0;
    const CEDevicePLine* w = socket->HasWires() ? socket->GetWire(0) : nullptr;
    if (!w || !w->IsIntact() || !w->IsCable()) return started;
    std::vector<Sock*> far;
    std::vector<std::string> cores;
    w->CollectLinkedSockets(far, cores, socket);
    if (far.size() != 1 || !far.front()) return started;
    socket->SetPinSlot(socket->GetId(), 0);
    Sock* f = far.front();
    // Only an unconstrained far connector is taken. The result counts the ends that changed: 2 for
    // both, 1 for either one, 0 for none.
    if (f->IsUnconstrained() && f->SetValue(socket, 0, socket->GetState(), CEDeviceLinkSocket::kNoValue)) {
        f->SetPinSlot(socket->GetId(), 0);
        return started ? 2 : 1;
    }
    return started;
}

int CEDeviceRotaryEncoderERN1381::ReleaseConnector(Sock* socket) {
    // An unconstrained socket has nothing to let go, so it returns 0 before its far end is
    // touched.
    if (!socket || socket->IsUnconstrained() || !socket->HasWires() || socket != m_signal) return 0;
    int count = socket->Reset(0);
    if (Sock* far = SingleFar(socket, true)) {
        count += far->FindLink(-1, 0, 1);
        count += far->Reset(0);
    }
    return count;
}

bool CEDeviceRotaryEncoderERN1381::HasMatchedTerminal() const {
    for (const Sock* s : GetSockets())
        if (s->IsSignalMatchedByName()) return true;
    return false;
}

int CEDeviceRotaryEncoderERN1381::GetLegalGroup() const { return kLegalEncoder; }

int CEDeviceRotaryEncoderERN1381::ReadData(const std::string& section, CIniFile& file, std::string* error) {
    if (!CLibElem::ReadData(section, file, error)) return 0;
    file.GetValue(section, "PARAM");
    return 1;
}

int CEDeviceRotaryEncoderERN1381::WriteData(const std::string& section, CIniFile& file) {
    return load_devices::WriteWithParam(*this, section, file, "RotaryEncoderERN1381");
}
