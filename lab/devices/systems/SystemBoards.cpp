/*
 * Runs a relay board tied to a controller panel, and works out a terminal board's supply from the
 * connector its cable reaches. Simulate binds the terminals by name and has to come first on both,
 * because the supply, cabling and enable tests answer no while those pointers are null. On a timer
 * tick the relay board turns controller outputs into commands, commands into contact states and
 * changed states into socket connections, then passes its 24 V inputs back to the panel. The
 * terminal board recomputes its supply from scratch in UpdatePowerState.
 */
#include "lab/devices/systems/SystemBoards.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "lab/devices/systems/RelayContactPairs.h"
#include "lab/devices/systems/SystemUnitSupply.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabControllerWindow.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <strings.h>

#include <cmath>
#include <vector>

namespace {

using Sock = CEDeviceLinkSocket;

bool Named(const std::string& name, const char* text) { return strcasecmp(name.c_str(), text) == 0; }

// The index ties each name to its slot, so a name table must keep the order of the enum that
// indexes the terminals. A name with no matching socket leaves its slot as it was.
template <size_t N>
void Bind(const CLibElem& e, const char* const (&names)[N], Sock* (&terms)[N]) {
    for (Sock* s : e.GetSockets())
        for (size_t i = 0; i < N; ++i)
            if (Named(s->GetNameRef(), names[i])) terms[i] = s;
}

CLabControllerWindow* Panel() { return CLabControllerWindow::Get(CLabControllerWindow::kSiemens802S); }

// Both sockets are dereferenced unchecked, so callers test them for null first.
int FedBy24V(const Sock* a, const Sock* b) {
    const int nets[2] = {a->GetNetId(), b->GetNetId()};
    return IsFedBy24VSupply(nets);
}

}  // namespace

// ---- TS40 ----------------------------------------------------------------------------------------

CEDeviceRelayTS_40::CEDeviceRelayTS_40() {
    m_passive = 1;
    ResetState();
}

void CEDeviceRelayTS_40::Simulate() {
    static const char* const kNames[kTermCount] = {"SIGNALIN1", "SIGNALIN2", "SIGNALOUT1", "24V", "0V"};
    Bind(*this, kNames, m_terms);
}

// The rest position: no commands, every NO contact open and every NC contact closed.
void CEDeviceRelayTS_40::ResetState() {
    for (int k = 0; k < kRelays; ++k) {
        m_commands[k] = 0;
        m_statusFeets[2 * k] = 0;
        m_statusFeets[2 * k + 1] = 1;
    }
}

int CEDeviceRelayTS_40::IsSupplied() const { return m_terms[k24V] && m_terms[k0V] && FedBy24V(m_terms[k24V], m_terms[k0V]); }

int CEDeviceRelayTS_40::IsCabledToController() const {
    const CEDeviceLabModel* lab = CEDeviceLabModel::GetActive();
    if (!lab || !m_terms[kIn1] || !m_terms[kIn2] || !m_terms[kOut1]) return 0;
    const int pair[2] = {m_terms[kIn1]->GetId(), m_terms[kIn2]->GetId()};
    return lab->IsSystemTerminalPairWired(m_terms[kOut1]->GetNetId(), pair);
}

// needWorking lets ApplyRelayStates demand a working board, while RefreshContact asks only for the
// X200 wiring.
int CEDeviceRelayTS_40::OutputsEnabled(bool needWorking) const {
    const CEDeviceLabModel* lab = CEDeviceLabModel::GetActive();
    const Sock* out = m_terms[kOut1];
    if (!lab || !out || out->GetNetId() < 0 || !lab->IsSystemTerminalOnX200(out->GetNetId())) return 0;
    return !needWorking || IsWorking();
}

// Fills the whole array without touching the board. In case A, commands 1, 0, 1 for the first
// three relays give 1,0, 0,1, 1,0; in case B each pair is 0,1, and in case C it is 0,0.
void CEDeviceRelayTS_40::TargetStates(bool needWorking, int states[2 * kRelays]) const {
    const bool enabled = OutputsEnabled(needWorking);
    CLabControllerWindow* panel = Panel();
    const bool caseA = enabled && IsSupplied() && panel && panel->IsMD14512Item4Set() && panel->IsMD14512Item6Clear();
    for (int k = 0; k < kRelays; ++k) {
        // A: the coils follow their commands; B: all released; C (no X200): every contact open.
        const int on = caseA && m_commands[k];
        states[2 * k] = enabled ? on : 0;
        states[2 * k + 1] = enabled ? !on : 0;
    }
}

void CEDeviceRelayTS_40::ApplyRelayStates() {
    if (!m_terms[kOut1]) return;
    int target[2 * kRelays];
    TargetStates(true, target);
    std::vector<int> changed;
    for (int g = 0; g < 2 * kRelays; ++g) {
        if (m_statusFeets[g] == target[g]) continue;
        m_statusFeets[g] = target[g];
        changed.push_back(g);
    }
    // Connections follow only after the whole array is updated, so no ConnectSockets call runs
    // while a relay is half switched. Unchanged groups are left alone.
    for (int g : changed) {
        Sock *a = nullptr, *b = nullptr;
        relay_contacts::Pair(*this, g, a, b);
        if (a && b) ConnectSockets(a, b, m_statusFeets[g]);
    }
}

// Reconnects both contacts of the relay that owns this terminal, whichever of its three terminals
// was passed in. All three must exist, otherwise nothing changes.
void CEDeviceRelayTS_40::RefreshContact(Sock* socket) {
    Sock* partner = relay_contacts::Partner(*this, socket, m_statusFeets);
    if (!partner) return;
    // Five characters mean a contact such as Q1.NO, four the common Q1.C.
    const bool contact = socket->GetNameRef().size() == 5;
    std::string other = contact ? socket->GetName() : partner->GetName();
    const size_t at = other.find("NO") != std::string::npos ? other.find("NO") : other.find("NC");
    if (at == std::string::npos) return;
    // Flips the last letter to name the remaining contact: from Q1.C with partner Q1.NO, the third
    // terminal is Q1.NC.
    other[at + 1] = other[at + 1] == 'O' ? 'C' : 'O';
    Sock* third = FindSocketByName(other);
    if (!third) return;
    Sock* common = contact ? partner : socket;
    Sock* pair[2] = {contact ? socket : partner, third};
    Sock* no = pair[0]->GetNameRef().find("NO") != std::string::npos ? pair[0] : pair[1];
    Sock* nc = no == pair[0] ? pair[1] : pair[0];
    if (!m_terms[kOut1]) return;
    const int k = relay_contacts::RelayOf(common->GetNameRef());
    if (k < 0) return;
    // Recomputes the states of all relays, though only this relay's two contacts are reconnected
    // below.
    TargetStates(false, m_statusFeets.Writable());
    ConnectSockets(common, no, m_statusFeets[2 * k]);
    ConnectSockets(common, nc, m_statusFeets[2 * k + 1]);
}

// Setting the flag only stores it; clearing it brings the contacts back in line with the commands
// at once instead of at the next tick.
void CEDeviceRelayTS_40::SetOverloaded(int flag) {
    m_overloaded = flag;
    if (flag == 0) ApplyRelayStates();
}

Sock* CEDeviceRelayTS_40::GetPartnerSocket(Sock* socket) { return relay_contacts::Partner(*this, socket, m_statusFeets); }

void CEDeviceRelayTS_40::GetContactPair(int index, Sock*& first, Sock*& second) {
    relay_contacts::Pair(*this, index, first, second);
}

int CEDeviceRelayTS_40::AreSocketsJoined(Sock* a, Sock* b) { return relay_contacts::Joined(a, b, m_statusFeets); }

int CEDeviceRelayTS_40::UpdateOutputSocket(Sock* socket) {
    if (!socket) return 0;
    if (socket->GetDirection() == Sock::DIR_OUTPUT) {
        if (!IsWorking()) {
            socket->Reset(0);
            return 0;
        }
        // An output that already carries its expected signal is left alone; otherwise the result
        // of Initialize is passed on.
        if (IsSupplied()) return socket->IsSignalKind2or3() && socket->MatchesExpected() ? 0 : socket->Initialize();
        // Without supply, only an output still showing its expected signal needs resetting.
        if (socket->MatchesExpected()) socket->Reset(0);
        return 0;
    }
    if (socket->GetDirection() == Sock::DIR_BOTH) RefreshContact(socket);
    return 0;
}

void CEDeviceRelayTS_40::OnTimerTick() {
    CLabControllerWindow* panel = Panel();
    const int kind = GetCurrentMachineKind();
    // When this test fails, the commands and contacts keep their last values, but the inputs below
    // are still refreshed.
    if (panel && (kind == 1 || kind == 2) && IsCabledToController()) {
        const int out10 = panel->GetPlcOutput(10), out11 = panel->GetPlcOutput(11);
        for (int& c : m_commands) c = 0;
        // The first two relays exclude each other: output 10 alone gives 1, 0, 1, output 11 alone
        // gives 0, 1, 0, and both together give 0, 0, 1.
        m_commands[0] = out10 && !out11;
        m_commands[1] = out11 && !out10;
        m_commands[2] = out10 ? 1 : 0;
        ApplyRelayStates();
    }
    // The position in this table is the index in m_inputs, so I0.2 lands in entry 0 and I0.1 in
    // entry 8; reordering it would change what the panel receives.
    static const char* const kInputNames[kInputs] = {"I0.2", "I0.4", "I0.0", "I1.3", "I1.4", "I1.2", "I0.3", "I0.5", "I0.1"};
    // Cleared on every tick, so a board that is unsupplied or not working reports all inputs as 0.
    for (int& v : m_inputs) v = 0;
    if (IsWorking() && IsSupplied())
        for (const Sock* s : GetSockets()) {
            // An input counts as on only within 0.01 of 24 V: 23.995 passes, 23.98 does not.
            if (s->GetDirection() != Sock::DIR_INPUT || std::fabs(s->GetRatedValue() - 24.0) >= 0.01) continue;
            for (int i = 0; i < kInputs; ++i)
                if (Named(s->GetNameRef(), kInputNames[i])) m_inputs[i] = 1;
        }
    if (panel) panel->SetPlcInputs(m_inputs);
}

void CEDeviceRelayTS_40::ReadInputs(int inputs[kInputs]) const {
    for (int i = 0; i < kInputs; ++i) inputs[i] = m_inputs[i];
}

int CEDeviceRelayTS_40::ReadData(const std::string& section, CIniFile& file, std::string* error) {
    // PARAM is written for stored labs and means nothing here.
    return CLibElem::ReadData(section, file, error);
}

int CEDeviceRelayTS_40::WriteData(const std::string& section, CIniFile& file) {
    CLibElem::WriteData(section, file);
    file.SetValue(section, "PARAM", "RelayXA_350");
    return 1;
}

// ---- HB217121 ------------------------------------------------------------------------------------

bool IsCE5xBoardSupplied(const std::string& connector, const Sock* a01, const Sock* b01, const Sock* a14,
                         const Sock* b14) {
    // The connector name picks the return terminal and how far it may stray from 24 V when it is
    // the high side.
    const Sock* ret = nullptr;
    double tolerance = 0.0;
    if (Named(connector, "CE56")) {
        ret = a14;
        tolerance = 1.0;
    } else if (Named(connector, "CE57")) {
        ret = b14;
        tolerance = 0.0001;
    } else {
        return false;
    }
    // All four terminals must exist, even those the chosen connector does not use.
    if (!a01 || !b01 || !a14 || !b14) return false;
    if (!b01->MatchesExpected() && !a01->MatchesExpected()) return false;
    const double r = ret->GetRatedValue();
    const Sock* supply = nullptr;
    // The return terminal's level decides the polarity: near 0 V it pairs with B01, near 24 V with
    // A01. With A14 at 23.5 V, CE56 accepts A01 since 0.5 is below 1.0; CE57 would refuse the same
    // reading on B14.
    if (std::fabs(r) < 0.0001 && b01->MatchesExpected()) supply = b01;
    else if (std::fabs(r - 24.0) < tolerance && a01->MatchesExpected()) supply = a01;
    // Matching voltages are not enough; the two nets must also be fed by a 24 V supply.
    return supply && FedBy24V(supply, ret);
}

void CEDeviceSinBridgeSolvane_HB217121::Simulate() {
    static const char* const kNames[kTermCount] = {"SSet", "B01", "A01", "B14", "A14"};
    Bind(*this, kNames, m_terms);
}

void CEDeviceSinBridgeSolvane_HB217121::UpdatePowerState() {
    // Everything is cleared first, so each early return leaves the board unpowered. Only a single
    // wire on SSet with exactly one far terminal identifies the connector.
    m_powered = 0;
    m_peerSocket.clear();
    m_peerElemId = -1;
    const Sock* sset = m_terms[kSSet];
    if (!sset || sset->GetNetId() < 0 || sset->GetWireCount() != 1) return;
    std::vector<Sock*> far;
    sset->GetWire(0)->GetOppositeSockets(far, sset);
    if (far.size() != 1 || !far.front()) return;
    m_peerSocket = far.front()->GetName();
    m_peerElemId = far.front()->GetOwnerElem();
    if (m_peerSocket.empty() || m_peerElemId < 0) return;
    m_powered = IsCE5xBoardSupplied(m_peerSocket, m_terms[kA01], m_terms[kB01], m_terms[kA14], m_terms[kB14]) ? 1 : 0;
}

Sock* CEDeviceSinBridgeSolvane_HB217121::GetPartnerSocket(Sock* socket) {
    if (!socket) return nullptr;
    for (Sock* s : GetSockets())
        if (!Named(s->GetNameRef(), socket->GetNameRef().c_str())) return s;
    return nullptr;
}

// Terminals 1 and 2 form the only contact, group 0; for other names index is left unwritten.
int CEDeviceSinBridgeSolvane_HB217121::GetContactGroup(Sock* socket, int& index) {
    if (!socket || !(socket->GetNameRef() == "1" || socket->GetNameRef() == "2")) return 0;
    index = 0;
    return m_statusFeets[0];
}

int CEDeviceSinBridgeSolvane_HB217121::UpdateOutputSocket(Sock* socket) { return UpdateUnitOutput(*this, socket); }

// A named terminal counts only while its link state is 0.
int CEDeviceSinBridgeSolvane_HB217121::IsControlTerminal(int index) {
    const Sock* s = GetSocket(index);
    if (!s || !s->IsLinkState0()) return 0;
    for (const char* name : {"P24", "M", "X3", "X4", "X5", "X10", "X100", "X101", "1", "2"})
        if (Named(s->GetNameRef(), name)) return 1;
    return 0;
}

// Forgets the cable's far end; UpdatePowerState looks it up again.
void CEDeviceSinBridgeSolvane_HB217121::ResetState() {
    m_peerElemId = -1;
    m_peerSocket.clear();
}
