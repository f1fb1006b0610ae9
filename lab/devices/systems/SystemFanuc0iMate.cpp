/*
 * Models a milling or lathe controller unit that drives its connectors only while its supply is
 * present. Simulate binds the named sockets to m_terms, UpdatePowerState derives m_powered from
 * the POWER socket, and the propagate methods then drive or release a connector by that flag. The
 * lathe's spindle keys only store levels and a change flag; a later output pass carries them to
 * the JA40 cores. The controller window and the data saved for it are reached through m_panel and
 * m_pendingData.
 */
#include "lab/devices/systems/SystemFanuc0iMate.h"
#include "lab/devices/systems/SystemUnitSupply.h"

#include "common/AppGlobals.h"
#include "lab/model/LabDeviceRoles.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <strings.h>

#include <vector>

namespace {

using Sock = CEDeviceLinkSocket;

constexpr double kNone = CEDeviceLinkSocket::kNoValue;

bool Named(const std::string& name, const char* text) { return strcasecmp(name.c_str(), text) == 0; }

// The sockets linked across the cable from `own`, with their core names.
bool Linked(const CEDevicePLine* wire, const Sock* own, std::vector<Sock*>& list, std::vector<std::string>& cores) {
    // Both lists are cleared first, so a null wire leaves them empty. Callers index the two in
    // parallel, which is why unequal sizes count as failure.
    list.clear();
    cores.clear();
    if (!wire) return false;
    wire->CollectLinkedSockets(list, cores, own);
    return list.size() == cores.size();
}

}  // namespace

CEDeviceSystemFanuc0iMate::CEDeviceSystemFanuc0iMate(int machineKind, bool lathe)
    : m_lathe(lathe), m_kind(machineKind),
      m_panel(lathe ? CLabControllerWindow::kFanuc0iT : CLabControllerWindow::kFanuc0iM) {
    m_hasPanel = 1;
    m_isSystem = 1;
}

CEDeviceSystemFanuc0iMate::~CEDeviceSystemFanuc0iMate() {
    for (auto*& t : m_terms) t = nullptr;
    // The window stays for the next unit, but never calls a unit that is gone.
    m_panel.Release(this);
}

void CEDeviceSystemFanuc0iMate::OpenPanel() {
    // Whether the window is new must be asked before Take, because Take creates a missing one.
    const bool made = m_panel.Window() == nullptr;
    CLabControllerWindow* panel = m_panel.Take(this);
    if (!panel) return;
    // A new controller starts switched off; a kept one goes on as it was.
    if (made) panel->SetPower(0);
    // Data read from the lab file before the window existed is delivered here.
    if (KeepsControllerData()) m_pendingData.HandTo(panel);
    panel->Hide();
}

bool CEDeviceSystemFanuc0iMate::ShowPanel() { return m_panel.Show(this); }

void CEDeviceSystemFanuc0iMate::Simulate() {
    static const char* const kNames[kTermCount] = {"POWER", "JA2", "CK1", "JA40", "JD36A", "JD36B", "JD1A", "JA7A", "COP10A"};
    // Names are compared without regard to case, and a later socket of the same name replaces an
    // earlier one. The name table must keep the order of Term, since its index is the slot in
    // m_terms.
    for (Sock* s : GetSockets()) {
        for (int i = 0; i < kTermCount; ++i)
            if (Named(s->GetNameRef(), kNames[i])) m_terms[i] = s;
        // The milling unit keeps JA7A and JA41 in one place; the later in the list wins.
        if (!m_lathe && Named(s->GetNameRef(), "JA41")) m_terms[kJA7A] = s;
    }
}

void CEDeviceSystemFanuc0iMate::UpdatePowerState() {
    // The result is kept in m_powered, so the propagate methods see the supply as it was at this
    // call. A unit without a POWER socket stays unpowered.
    m_powered = m_terms[kPower] && IsConnectorPinLinked(m_terms[kPower]) ? 1 : 0;
}

int CEDeviceSystemFanuc0iMate::TraceConnectorPins(Sock* from, Sock* socket, CEDevicePLine* cable, int clear, int) {
    return socket && socket == m_terms[kPower] ? TraceSupplyPins(from, socket, cable, clear) : 0;
}

int CEDeviceSystemFanuc0iMate::UpdateOutputSocket(Sock* socket) { return UpdateUnitOutput(*this, socket); }

bool CEDeviceSystemFanuc0iMate::FindSpindleCores(Sock*& core4, Sock*& core5) const {
    Sock* ja40 = m_terms[kJA40];
    std::vector<Sock*> list;
    std::vector<std::string> cores;
    // Exactly two linked cores are needed. They may come in either order: with cores "5", "4" the
    // first test fails and gives core4 = list[1], the second fails too and gives core5 = list[0].
    if (!ja40 || !ja40->HasWires() || !Linked(ja40->GetWire(0), ja40, list, cores) || list.size() != 2) return false;
    core4 = Named(cores[0], "4") ? list[0] : list[1];
    core5 = Named(cores[1], "5") ? list[1] : list[0];
    return true;
}

// Puts a level on one core in JA40's name and passes it on through the element that owns the core.
// Returns 0 when nothing was taken, else 1 plus what the propagation reports. Unless evenIfCarried
// is set, a core that is already constrained is left as it is.
int CEDeviceSystemFanuc0iMate::DriveCore(Sock* core, double level, bool evenIfCarried) {
    if (!core || !core->GetOwner()) return 0;
    if (!evenIfCarried && !core->IsUnconstrained()) return 0;
    Sock* ja40 = m_terms[kJA40];
    // A new spindle command replaces the level the core carries, also a higher one.
    const int force = evenIfCarried ? 1 : 0;
    if (!core->SetValue(ja40, 0, force, level)) return 0;
    return 1 + core->GetOwner()->PropagateFrom(ja40, core, 0, force);
}

// Links JA7A with the single socket at the other end of its cable, marking both with JA7A's id in
// pin slot 0. No voltage is passed: the far end gets kNone. The caller has already made sure that
// the socket is bound and has a wire.
int CEDeviceSystemFanuc0iMate::DriveJA7A() {
    Sock* ja7a = m_terms[kJA7A];
    std::vector<Sock*> list;
    std::vector<std::string> cores;
    if (!Linked(ja7a->GetWire(0), ja7a, list, cores) || list.size() != 1) return 0;
    ja7a->SetPinSlot(ja7a->GetId(), 0);
    Sock* far = list.front();
    if (!far->IsUnconstrained() || !far->SetValue(ja7a, 0, 0, kNone)) return 0;
    far->SetPinSlot(ja7a->GetId(), 0);
    return 1;
}

int CEDeviceSystemFanuc0iMate::PropagateConnectorOut(Sock* socket) {
    if (!socket) return 0;
    // Loss of supply turns an output pass into a release, so this test stands before the drive
    // rules.
    if (!m_powered) return ReleaseConnector(socket);
    if (!socket->HasWires()) return 0;
    if (socket == m_terms[kJA40]) {
        // Milling: driven once; lathe: again after the spindle keys changed the command.
        if (socket->IsNetRoot() && (!m_lathe || !m_spindleChanged)) return 0;
        int count = socket->InitLevel(0) ? 1 : 0;
        Sock *core4 = nullptr, *core5 = nullptr;
        // JA40 itself is already initialised here, so a broken cable or a wrong number of cores
        // still returns that one change.
        if (!socket->GetWire(0)->IsIntact() || !FindSpindleCores(core4, core5)) return count;
        if (m_lathe) {
            // The change flag doubles as the force flag. After a key change to reverse, core "5"
            // goes from +10 V to -10 V although it already carries a level; without the flag
            // DriveCore would skip it.
            count += DriveCore(core4, m_pinLevels[0], m_spindleChanged != 0);
            count += DriveCore(core5, m_pinLevels[1], m_spindleChanged != 0);
        } else {
            // The milling unit has fixed levels, 0 V on core "4" and 10 V on core "5", and never
            // forces them over a level already there.
            count += DriveCore(core4, 0.0, false);
            count += DriveCore(core5, 10.0, false);
        }
        return count;
    }
    if (socket == m_terms[kJA7A]) return DriveJA7A();
    return 0;
}

int CEDeviceSystemFanuc0iMate::PropagateConnectorIn(Sock* socket) {
    if (!socket || !socket->IsLinkState2()) return 0;
    // Without power only a connector that is constrained and is the root of its net is released;
    // one fed from elsewhere keeps its state.
    if (!m_powered) return !socket->IsUnconstrained() && socket->IsNetRoot() ? ReleaseConnector(socket) : 0;
    if (!socket->IsUnconstrained()) return 0;
    int count = socket->Initialize() ? 1 : 0;
    return count + ServeCableEnds(socket, m_lathe ? 0 : 2);
}

int CEDeviceSystemFanuc0iMate::ReleaseCore(Sock* core, int pin) {
    Sock* ja40 = m_terms[kJA40];
    // JA40 drives from one pin slot; the core on the other pin still carries its level and is
    // let go as well, so that no spindle command outlives the power.
    const bool freed = ja40->FindLink(ja40->GetId(), pin, 1) != 0;
    // A core is let go when JA40 held a link on this pin, or when the core still carries JA40's
    // net id. Otherwise its level came from another source and must stay.
    if (!freed && (!core || core->GetNetId() != ja40->GetId())) return 0;
    if (!core || !core->GetOwner() || core->IsUnconstrained() || !core->SetValue(ja40, 1, 0, kNone)) return 0;
    return 1 + core->GetOwner()->PropagateFrom(ja40, core, 1, 0);
}

int CEDeviceSystemFanuc0iMate::ReleaseConnector(Sock* socket) {
    if (!socket || socket->IsUnconstrained() || !socket->HasWires()) return 0;
    if (socket == m_terms[kJA40]) {
        Sock *core4 = nullptr, *core5 = nullptr;
        if (!FindSpindleCores(core4, core5)) return 0;
        return ReleaseCore(core4, 0) + ReleaseCore(core5, 1);
    }
    bool connector = false;
    // POWER is not in this list, so the supply input is never released here. An unbound terminal
    // cannot match either, because socket is not null at this point.
    for (int t : {kJA2, kCK1, kJD36A, kJD36B, kJD1A, kJA7A, kCOP10A}) connector = connector || socket == m_terms[t];
    if (!connector) return 0;
    int count = socket->Reset(0);
    if (Sock* far = SingleCableEnd(socket)) {
        // The milling unit also clears the far end's value there; the lathe unit keeps it.
        count += far->FindLink(-1, 0, m_lathe ? 0 : 1);
        count += far->Reset(0);
    }
    return count;
}

// Decides by machine kind whether ReadData, WriteData and OpenPanel handle controller data; kind 5
// gives false.
bool CEDeviceSystemFanuc0iMate::KeepsControllerData() const { return m_kind == 4 || m_kind == 6 || m_kind == 7; }

int CEDeviceSystemFanuc0iMate::ReadData(const std::string& section, CIniFile& file, std::string* error) {
    if (!CLibElem::ReadData(section, file, error)) return 0;
    if (!KeepsControllerData()) return 1;
    // A unit being read gets its window only when its lab is taken over.
    m_pendingData.Keep(section, file);
    // OwnedPanel is null for a unit without its window; the data then stays pending until
    // OpenPanel.
    m_pendingData.HandTo(OwnedPanel());
    return 1;
}

int CEDeviceSystemFanuc0iMate::WriteData(const std::string& section, CIniFile& file) {
    if (!CLibElem::WriteData(section, file)) return 0;
    if (KeepsControllerData())
        if (CLabControllerWindow* panel = OwnedPanel()) panel->SaveControllerData(section, file);
    return 1;
}

void CEDeviceSystemFanuc0iMateTC::SetSpindleDirection(int direction) {
    // The flag describes the latest call only: pressing forward twice sets it on the first call
    // and clears it on the second, so an unchanged command is not forced onto the cores again.
    m_spindleChanged = 0;
    if (direction == m_spindleDirection) return;
    m_spindleDirection = direction;
    m_spindleChanged = 1;
    double volts = 0.0;
    if (direction == 1) volts = 10.0;
    else if (direction == 2) volts = -10.0;
    else if (direction != 0) return;
    m_pinLevels[0] = 0.0;
    m_pinLevels[1] = volts;
}

void CEDeviceSystemFanuc0iMateTC::ForwardToIOUnit(const tag_IOOutputSignal& signal) {
    Sock* jd1a = m_terms[kJD1A];
    Sock* far = jd1a ? SingleCableEnd(jd1a) : nullptr;
    // The signal is dropped silently unless the cable has a single far end named JD1B, on an
    // element of the expected class that also implements the interface.
    if (!far || !Named(far->GetNameRef(), "JD1B") || !far->GetOwner()) return;
    if (!IsDeviceClass(*far->GetOwner(), "CEDeviceIOFanucMould")) return;
    if (auto* unit = dynamic_cast<ILabFanucIOUnit*>(far->GetOwner())) unit->ForwardOutputSignal(signal);
}
