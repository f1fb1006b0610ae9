/*
 * Carries a 24 V feed into the connector signals of the units. Tracing the supply cable fills the
 * pin slots of the supply connector, the power update tests those slots and sets m_powered, and
 * the connector methods of the link units then pass a signal to the far end of a cable or, without
 * power, take it back. The link units work from a list of connector names that Simulate binds to
 * terminals, so it has to run before the pointers are of use. The MES1A board binds just its
 * supply connector and leaves the others to the base class.
 */
#include "lab/devices/systems/FanucIOUnits.h"

#include "lab/devices/systems/SystemUnitSupply.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabDeviceRegistry.h"
#include "lab/model/LabDeviceRoles.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <strings.h>

namespace {

using Sock = CEDeviceLinkSocket;

constexpr double kNone = CEDeviceLinkSocket::kNoValue;

bool Named(const std::string& name, const char* text) { return strcasecmp(name.c_str(), text) == 0; }

}  // namespace

// m_terms takes its size from the member m_names, not from the moved parameter; this relies on
// m_names being declared first in the class. Each entry of m_terms belongs to the name at the same
// index.
CEDeviceFanucLinkUnit::CEDeviceFanucLinkUnit(std::vector<const char*> names, bool mould)
    : m_names(std::move(names)), m_terms(m_names.size(), nullptr), m_mould(mould) {}

// Null has two causes here: the unit has no such name in its list, or Simulate found no terminal
// for it.
Sock* CEDeviceFanucLinkUnit::Bound(const char* name) const {
    for (size_t i = 0; i < m_names.size(); ++i)
        if (Named(m_names[i], name)) return m_terms[i];
    return nullptr;
}

void CEDeviceFanucLinkUnit::Simulate() {
    for (Sock* s : GetSockets())
        for (size_t i = 0; i < m_names.size(); ++i)
            if (Named(s->GetNameRef(), m_names[i])) m_terms[i] = s;
}

// Index 0 is skipped because it is the supply connector. POWER2 and CP11B stand in the list too
// but carry supply, so they are bound without being treated as signals.
bool CEDeviceFanucLinkUnit::IsSignalConnector(const Sock* socket) const {
    for (size_t i = 1; i < m_terms.size(); ++i)
        if (socket && socket == m_terms[i]) return !Named(m_names[i], "POWER2") && !Named(m_names[i], "CP11B");
    return false;
}

int CEDeviceFanucLinkUnit::IsConnectorPinLinked(Sock* socket) {
    if (!socket || socket != m_terms[0] || socket->GetWireCount() != 1) return 0;
    const CEDevicePLine* w = socket->GetWire(0);
    if (!w || !w->IsCable() || !w->IsIntact()) return 0;
    std::vector<Sock*> far;
    w->GetOppositeSockets(far, socket);
    // A cable that loops back onto the unit feeds nothing.
    if (far.empty() || !far.front() || far.front()->GetOwner() == this) return 0;
    // A negative slot means the trace has not put a net on that pin. Both must be filled before
    // the two ids go to the supply test.
    if (socket->GetPinCount() != 2 || socket->GetPinSlot(0) < 0 || socket->GetPinSlot(1) < 0) return 0;
    const int pins[2] = {socket->GetPinSlot(0), socket->GetPinSlot(1)};
    return IsFedBy24VSupply(pins);
}

void CEDeviceFanucLinkUnit::UpdatePowerState() { m_powered = IsConnectorPinLinked(m_terms[0]) ? 1 : 0; }

int CEDeviceFanucLinkUnit::TraceConnectorPins(Sock* from, Sock* socket, CEDevicePLine* cable, int clear, int) {
    // Just the supply connector is traced; the 0 for the others keeps a net from spreading through
    // the unit.
    return socket && socket == m_terms[0] ? TraceSupplyPins(from, socket, cable, clear) : 0;
}

int CEDeviceFanucLinkUnit::UpdateOutputSocket(Sock* socket) { return UpdateUnitOutput(*this, socket); }

int CEDeviceFanucLinkUnit::ResetConnector(Sock* socket) {
    int count = 0;
    // The hand wheel's four cores let go of the voltages JA3 put on them, so that none outlives
    // the power.
    if (m_mould && socket == Bound("JA3") && socket->HasWires() && socket->GetWire(0)->IsIntact()) {
        std::vector<Sock*> far;
        socket->GetWire(0)->GetOppositeSockets(far, socket);
        // An end is released only if its net id is still JA3's own, so a voltage from another
        // source stays. This happens before JA3 is reset, and each release is passed on into the
        // wheel.
        for (Sock* f : far)
            if (f && f->GetOwner() && f->GetNetId() == socket->GetId() && f->SetValue(socket, 1, 0, kNone))
                count += 1 + f->GetOwner()->PropagateFrom(socket, f, 1, 0);
    }
    count += socket->Reset(0);
    if (IsSignalConnector(socket))
        if (Sock* far = SingleCableEnd(socket)) count += far->Reset(0);
    return count;
}

int CEDeviceFanucLinkUnit::DriveHandWheel(Sock* ja3, const std::vector<Sock*>& far, const std::vector<std::string>& cores) {
    // A JA3 that is already the root of its net has been driven, so a repeated pass ends here with
    // no change.
    if (ja3->IsNetRoot()) return 0;
    int count = 0;
    // The four pin levels are set up even if the cable turns out not to have four ends.
    for (int pin = 0; pin < 4; ++pin) count += ja3->InitLevel(pin);
    if (far.size() != 4 || cores.size() != 4) return count;
    for (size_t i = 0; i < 4; ++i) {
        double level = 0.0;
        // The core name decides the level: "+5V" gives 5.0, while "0V", "HA1" and "HB1" keep 0.0.
        // A core with another name is skipped.
        if (Named(cores[i], "+5V")) level = 5.0;
        else if (!Named(cores[i], "0V") && !Named(cores[i], "HA1") && !Named(cores[i], "HB1")) continue;
        Sock* f = far[i];
        // An end that already holds a value is left alone, so the wheel's supply does not
        // overwrite a foreign voltage.
        if (!f || !f->GetOwner() || !f->IsUnconstrained() || !f->SetValue(ja3, 0, 0, level)) continue;
        count += 1 + f->GetOwner()->PropagateFrom(ja3, f, 0, 0);
    }
    return count;
}

int CEDeviceFanucLinkUnit::PropagateConnectorOut(Sock* socket) {
    if (!socket) return 0;
    // Without power a connector that is the root of its net withdraws what it put out; one that is
    // not has nothing of its own to take back.
    if (!m_powered) return socket->IsNetRoot() ? ResetConnector(socket) : 0;
    if (!socket->HasWires()) return 0;
    const CEDevicePLine* w = socket->GetWire(0);
    if (!w || !w->IsIntact() || !w->IsCable()) return 0;
    std::vector<Sock*> far;
    std::vector<std::string> cores;
    w->CollectLinkedSockets(far, cores, socket);
    // JA3 is handled before the single-end rule below because its cable fans out to four
    // terminals, which that rule would reject.
    if (m_mould && socket == Bound("JA3")) return DriveHandWheel(socket, far, cores);
    if (!IsSignalConnector(socket) || far.size() != 1) return 0;
    Sock* f = far.front();
    // The order matters: the far end must be free before its id is recorded, and a refused id
    // stops the signal from being handed on.
    if (!f || !f->GetOwner() || !f->IsUnconstrained() || !socket->AddLinkedId(f->GetId())) return 0;
    if (!f->SetValue(socket, 0, socket->GetState(), kNone)) return 0;
    f->SetPinSlot(socket->GetId(), -1);
    // Counts the far terminal itself plus whatever changed beyond it, so 0 tells the caller that
    // nothing moved.
    return 1 + f->GetOwner()->PropagateFrom(socket, f, 0, socket->GetState());
}

int CEDeviceFanucLinkUnit::PropagateConnectorIn(Sock* socket) {
    if (!socket || !socket->IsLinkState2()) return 0;
    // The withdrawal asks for a value as well as for the root, so an idle connector reports no
    // change.
    if (!m_powered) return !socket->IsUnconstrained() && socket->IsNetRoot() ? ResetConnector(socket) : 0;
    if (!socket->IsUnconstrained()) return 0;
    // The connector is made a net of its own before the cable ends are served, as they take over
    // its state.
    int count = socket->Initialize() ? 1 : 0;
    socket->SetPinSlot(socket->GetId(), -1);
    return count + ServeCableEnds(socket, m_mould ? 1 : 0);
}

CEDeviceInterConnUnitFanucSDU1::CEDeviceInterConnUnitFanucSDU1()
    : CEDeviceFanucLinkUnit({"CP11A", "JF101", "JF102", "JF103", "JF104", "JA4A", "COP10A", "COP10B", "CP11B"}, false) {}

CEDeviceIOFanucMould::CEDeviceIOFanucMould()
    : CEDeviceFanucLinkUnit({"POWER1", "JD1B", "JD1A", "CB104", "CB105", "CB106", "CB107", "JA3", "POWER2"}, true) {}

Sock* CEDeviceIOFanucMould::GetUpstreamJD1A() const {
    // Looks at the neighbour's terminal name, so a cable plugged into some other socket of a
    // controller does not count as a link.
    Sock* far = SingleCableEnd(Bound("JD1B"));
    return far && Named(far->GetNameRef(), "JD1A") ? far : nullptr;
}

int CEDeviceIOFanucMould::IsLinkedToSystem() const {
    const Sock* jd1a = GetUpstreamJD1A();
    const CLibElem* owner = jd1a ? jd1a->GetOwner() : nullptr;
    // Both controller classes are matched by class name; a unit further down the chain sees
    // another unit's JD1A here and answers 0.
    return owner && (IsDeviceClass(*owner, "CEDeviceSystemFanuc0iMateTC") || IsDeviceClass(*owner, "CEDeviceSystemFanuc0iMateMC"))
               ? 1
               : 0;
}

void CEDeviceIOFanucMould::ForwardOutputSignal(const tag_IOOutputSignal& signal) {
    Sock* far = SingleCableEnd(Bound("CB105"));
    CLibElem* board = far ? far->GetOwner() : nullptr;
    if (!board || !IsDeviceClass(*board, "CEDeviceSinBridgeFX_50BB_F")) return;
    // The interface is not a base of CLibElem, so a checked cross cast is needed; a board that
    // does not implement it gets no signal.
    if (auto* outputs = dynamic_cast<ILabOutputSignalBoard*>(board)) outputs->SetOutputSignal(signal);
}

void CEDeviceIOBoardFanucMES1A::Simulate() {
    for (Sock* s : GetSockets())
        if (Named(s->GetNameRef(), "POWER")) m_power = s;
}

// The null test covers a board whose POWER was not bound; it counts as unpowered.
void CEDeviceIOBoardFanucMES1A::UpdatePowerState() { m_powered = m_power && IsConnectorPinLinked(m_power) ? 1 : 0; }

int CEDeviceIOBoardFanucMES1A::TraceConnectorPins(Sock* from, Sock* socket, CEDevicePLine* cable, int clear, int force) {
    // Without its supply pins filled the board could never pass its power test.
    if (socket && socket == m_power) return TraceSupplyPins(from, socket, cable, clear);
    return CLibElem::TraceConnectorPins(from, socket, cable, clear, force);
}

int CEDeviceIOBoardFanucMES1A::UpdateOutputSocket(Sock* socket) { return UpdateUnitOutput(*this, socket); }

bool RegisterFanucIOUnits() {
    bool ok = RegisterPlainDevice<CEDeviceInterConnUnitFanucSDU1>("CEDeviceInterConnUnitFanucSDU1");
    // Each registration is called before ok is looked at, so one refusal does not keep the later
    // classes out.
    ok = RegisterPlainDevice<CEDeviceIOFanucMould>("CEDeviceIOFanucMould") && ok;
    ok = RegisterPlainDevice<CEDeviceIOBoardFanucMES1A>("CEDeviceIOBoardFanucMES1A") && ok;
    return ok;
}
