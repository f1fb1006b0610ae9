/*
 * Turns the board's wiring into contact states and PLC inputs. Simulate first finds the five named
 * terminals; until then the supply and wiring tests answer false and UpdateContacts does nothing.
 * Coils come from ApplySpindleInput or, in a wired SINUMERIK lab, from OnTimerTick, and the last
 * writer wins. UpdateContacts then derives m_statusFeets from coils, supply and cabling and passes
 * the differences on to the sockets. In that array entry 2k is the Qk.NO contact and entry 2k+1
 * the Qk.NC contact, and the socket methods rely on this layout.
 */
#include "lab/devices/axes/RelayXA350.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "lab/core/LabCheck.h"
#include "lab/core/LabModelServices.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabSinumerikPlc.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "state/StateParams.h"

#include <cstdio>
#include <strings.h>

namespace {

using Sock = CEDeviceLinkSocket;

// Same order as the Term enum, because Simulate uses the index here as the index into m_terms.
const char* const kTermNames[] = {"SIGNALIN1", "SIGNALIN2", "SIGNALOUT1", "24V", "0V"};
// The position is the flag index handed to the PLC: 0 to 2 are X, 3 to 5 Y and 6 to 8 Z.
// SendRelayBoardInputs masks axes by these positions, so reordering the names means changing it
// too.
const char* const kInputNames[CEDeviceRelayXA_350::kInputs] = {"I0.2", "I0.4", "I0.0", "I1.3", "I1.4",
                                                               "I1.2", "I0.3", "I0.5", "I0.1"};

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The relay digit of a contact terminal ("Q3.NO" -> 3), -1 for another name.
int RelayOf(const std::string& name) {
    if (name.size() < 4 || (name[0] != 'Q' && name[0] != 'q') || name[1] < '0' || name[1] > '9' || name[2] != '.')
        return -1;
    return name[1] - '0';
}

// "Q3.NO" becomes "Q3.NC" and the reverse; a common terminal such as "Q3.C" holds neither part and
// comes back unchanged.
std::string SwapNoNc(std::string name) {
    if (const auto at = name.find("NO"); at != std::string::npos) return name.replace(at, 2, "NC");
    if (const auto at = name.find("NC"); at != std::string::npos) return name.replace(at, 2, "NO");
    return name;
}

CEDeviceLabModel* Model() { return CEDeviceLabModel::GetActive(); }

bool IsSinumerikKind() {
    const int kind = GetCurrentMachineKind();
    return kind == 1 || kind == 2;
}

// Machine enable on, emergency stop released and coolant (M08) on.
int IsCoolantOn() {
    const CStateParams* state = g_pStateParams;
    return state && state->m_machineEnable && !state->m_emergencyStop && state->m_coolantOn ? 1 : 0;
}

}  // namespace

CEDeviceRelayXA_350::CEDeviceRelayXA_350() {
    m_passive = 1;
    ResetState();
}

void CEDeviceRelayXA_350::Simulate() {
    for (Sock* s : GetSockets())
        for (int i = 0; i < kTermCount; ++i)
            if (strcasecmp(s->GetNameRef().c_str(), kTermNames[i]) == 0) m_terms[i] = s;
}

// Replaces all ten coils, so callers that fill in three values release relays 3 to 9. The contacts
// do not move until UpdateContacts runs.
void CEDeviceRelayXA_350::SetCoils(const int coils[kRelays]) {
    for (int k = 0; k < kRelays; ++k) m_coils[k] = coils[k];
}

bool CEDeviceRelayXA_350::IsSupplyPresent() const {
    if (!m_terms[k24V] || !m_terms[k0V]) return false;
    const int nets[2] = {m_terms[k24V]->GetNetId(), m_terms[k0V]->GetNetId()};
    return IsLabCableLinked(nets) != 0;
}

bool CEDeviceRelayXA_350::IsSignalOutWired() const {
    const Sock *in1 = m_terms[kIn1], *in2 = m_terms[kIn2], *out = m_terms[kOut1];
    CEDeviceLabModel* model = Model();
    // All three signal terminals must have been found by Simulate, and a lab must be active,
    // before any wiring is looked up.
    if (!in1 || !in2 || !out || !model) return false;
    const int ids[2] = {in1->GetId(), in2->GetId()};
    return model->IsSystemTerminalPairWired(out->GetNetId(), ids) != 0;
}

bool CEDeviceRelayXA_350::IsConnected() const {
    const Sock* out = m_terms[kOut1];
    CEDeviceLabModel* model = Model();
    return out && out->GetNetId() >= 0 && model && model->IsSystemTerminalOnX200(out->GetNetId());
}

// Without an active PLC this is false, and a connected board then rests with its NC contacts
// closed whatever the coils hold.
bool CEDeviceRelayXA_350::MayFollowCoils() const {
    const ILabSinumerikPlc* plc = ILabSinumerikPlc::Active();
    return IsSupplyPresent() && plc && plc->IsMD14512Item4Set() && plc->IsMD14512Item6Clear();
}

// Follow with coil 3 on gives entries 6 and 7 the values 1 and 0, with it off 0 and 1. Released
// gives 0 and 1 for every relay, Open 0 and 0, so a common terminal then reaches neither side. No
// socket is touched here.
void CEDeviceRelayXA_350::SetContactStates(Contacts how) {
    for (int k = 0; k < kRelays; ++k) {
        const bool on = how == Contacts::FollowCoils && m_coils[k];
        m_statusFeets[2 * k] = on ? 1 : 0;
        m_statusFeets[2 * k + 1] = how == Contacts::Open || on ? 0 : 1;
    }
}

void CEDeviceRelayXA_350::UpdateContacts() {
    if (!m_terms[kOut1]) return;
    int before[2 * kRelays];
    // The old states are kept because SetContactStates overwrites the whole array, and only
    // entries that differ are to be reconnected. When coil 3 pulls in, entry 6 goes to 1 and entry
    // 7 to 0, so the NO pair is handled before the NC pair.
    for (int i = 0; i < 2 * kRelays; ++i) before[i] = m_statusFeets[i];
    if (IsConnected() && IsWorking()) SetContactStates(MayFollowCoils() ? Contacts::FollowCoils : Contacts::Released);
    else SetContactStates(Contacts::Open);
    for (int i = 0; i < 2 * kRelays; ++i) {
        if (before[i] == m_statusFeets[i]) continue;
        Sock *a = nullptr, *b = nullptr;
        GetContactPair(i, a, b);
        if (a && b) ConnectSockets(a, b, m_statusFeets[i]);
    }
}

void CEDeviceRelayXA_350::GetPlcInputs(int flags[kInputs]) const {
    // Cleared before the early return, so the caller gets nine valid zeros from a board that is
    // unfed or not working.
    for (int i = 0; i < kInputs; ++i) flags[i] = 0;
    if (!IsWorking() || !IsSupplyPresent()) return;
    for (const Sock* s : GetSockets()) {
        if (!s->IsLinkState0() || !s->IsRatedValue(24.0)) continue;
        for (int i = 0; i < kInputs; ++i)
            if (strcasecmp(s->GetNameRef().c_str(), kInputNames[i]) == 0) flags[i] = 1;
    }
}

// Reads the sockets directly and compares each with its own expected value, where GetPlcInputs
// asks for 24 V and for a working, fed board. A group other than 0, 1 or 2 matches nothing and
// gives 0.
int CEDeviceRelayXA_350::HasActiveLimitInput(int group) const {
    for (const Sock* s : GetSockets()) {
        if (!s->IsLinkState0() || !s->MatchesExpected()) continue;
        const char* name = s->GetNameRef().c_str();
        auto is = [name](std::initializer_list<const char*> names) {
            for (const char* n : names)
                if (strcasecmp(name, n) == 0) return true;
            return false;
        };
        if ((group == 0 || group == 2) && is({"I0.0", "I0.4", "I0.1", "I0.5"})) return 1;
        if ((group == 1 || group == 2) && is({"I1.2", "I1.4"})) return 1;
    }
    return 0;
}

// The third argument is ignored. Coil 2 is read from the controller state at the moment of the
// call, so a coolant change shows only at the next coil update.
void CEDeviceRelayXA_350::ApplySpindleInput(int forward, int reverse, int) {
    int coils[kRelays] = {forward ? 1 : 0, reverse ? 1 : 0, IsCoolantOn()};
    SetCoils(coils);
    UpdateContacts();
}

void CEDeviceRelayXA_350::SetOverloaded(int flag) {
    CLibElem::SetOverloaded(flag);
    if (flag == 0) UpdateContacts();
}

// From the common terminal the partner is the side now closed: "Q3.C" leads to "Q3.NO" when entry
// 6 is 1, otherwise to "Q3.NC", also when both contacts are open. From either side it is "Q3.C".
// Other names give null.
Sock* CEDeviceRelayXA_350::GetPartnerSocket(Sock* socket) {
    const std::string& name = socket->GetNameRef();
    const int k = RelayOf(name);
    if (k < 0) return nullptr;
    const std::string suffix = name.substr(3);
    std::string partner = name.substr(0, 3);
    if (suffix.size() == 1) partner += m_statusFeets[2 * k] ? "NO" : "NC";
    else partner += "C";
    return FindSocketByNameNoCase(partner);
}

// Index 7 is relay 3 with an odd remainder, so it finds "Q3.C" and "Q3.NC". The four-character
// common name passes for both contacts. The two come in socket order, so first need not be the
// common one, and second stays null when only one is found.
void CEDeviceRelayXA_350::GetContactPair(int index, Sock*& first, Sock*& second) {
    first = second = nullptr;
    if (index < 0 || index >= 2 * kRelays) return;
    char key[8];
    std::snprintf(key, sizeof key, "Q%d", index / 2);
    for (Sock* s : GetSockets()) {
        const std::string& name = s->GetNameRef();
        if (!Contains(name, key)) continue;
        if (name.size() != 4 && !Contains(name, index % 2 == 0 ? "NO" : "NC")) continue;
        (first ? second : first) = s;
        if (second) return;
    }
}

// NO and NC both contain an N and are not joined to each other directly. "Q3.C" and "Q3.NC" both
// contain a C, which selects the NC entry; "Q3.C" with "Q3.NO" falls to the NO entry.
int CEDeviceRelayXA_350::AreSocketsJoined(Sock* a, Sock* b) {
    const std::string &na = a->GetNameRef(), &nb = b->GetNameRef();
    const int k = RelayOf(na);
    if (k < 0 || RelayOf(nb) != k) return 0;
    if (Contains(na, "N") && Contains(nb, "N")) return 0;
    return Contains(na, "C") && Contains(nb, "C") ? m_statusFeets[2 * k + 1] : m_statusFeets[2 * k];
}

// Works from any of a relay's three terminals: the partner gives one more and SwapNoNc the third.
// For "Q3.NO" these are "Q3.C" and "Q3.NC". Both contacts are then applied, changed or not,
// whereas UpdateContacts applies differences only.
void CEDeviceRelayXA_350::RefreshContact(Sock* socket) {
    Sock* partner = GetPartnerSocket(socket);
    if (!partner) return;
    const int k = RelayOf(socket->GetNameRef());
    const bool common = socket->GetNameRef().size() == 4;
    Sock* c = common ? socket : partner;
    Sock* end = common ? partner : socket;
    Sock* other = FindSocketByName(SwapNoNc(end->GetNameRef()));
    if (!other || !m_terms[kOut1]) return;
    Sock* no = Contains(end->GetNameRef(), "NO") ? end : other;
    Sock* nc = no == end ? other : end;
    if (!IsConnected()) SetContactStates(Contacts::Open);
    else SetContactStates(MayFollowCoils() ? Contacts::FollowCoils : Contacts::Released);
    ConnectSockets(c, no, m_statusFeets[2 * k]);
    ConnectSockets(c, nc, m_statusFeets[2 * k + 1]);
}

// Sockets in link state 1 are driven from the supply: one already carrying its expected value is
// left alone, and one still carrying it after the supply has gone is reset. Relay terminals in
// link state 2 have their contacts refreshed instead.
int CEDeviceRelayXA_350::UpdateOutputSocket(Sock* socket) {
    if (socket->IsLinkState1()) {
        if (!IsWorking()) {
            socket->Reset(0);
            return 0;
        }
        if (IsSupplyPresent()) {
            if (socket->IsSignalKind2or3() && socket->MatchesExpected()) return 0;
            return socket->Initialize();
        }
        if (socket->MatchesExpected()) socket->Reset(0);
        return 0;
    }
    if (socket->IsLinkState2() && RelayOf(socket->GetNameRef()) >= 0) RefreshContact(socket);
    return 0;
}

void CEDeviceRelayXA_350::ResetState() {
    for (int& c : m_coils) c = 0;
    SetContactStates(Contacts::Released);
}

void CEDeviceRelayXA_350::OnTimerTick() {
    if (IsSignalOutWired() && IsSinumerikKind()) {
        const ILabSinumerikPlc* plc = ILabSinumerikPlc::Active();
        const int o10 = plc ? plc->GetPlcOutput(10) : 0, o11 = plc ? plc->GetPlcOutput(11) : 0;
        // Outputs 10 and 11 lock each other out: with both on, coils 0 and 1 are 0 while coil 2
        // still follows output 10. With only 11 on, coil 1 alone is set.
        const int coils[kRelays] = {o10 && !o11, o11 && !o10, o10};
        SetCoils(coils);
        UpdateContacts();
    }
    // Sent on every tick whether or not the relays were updated, so inputs fall back to 0 in the
    // PLC once the board loses its supply.
    int flags[kInputs];
    GetPlcInputs(flags);
    if (ILabSinumerikPlc* plc = ILabSinumerikPlc::Active()) plc->SetPlcInputs(flags);
}

int CEDeviceRelayXA_350::WriteData(const std::string& section, CIniFile& file) {
    CLibElem::WriteData(section, file);
    file.SetValue(section, "PARAM", "RelayXA_350", true);
    return 1;
}

int CEDeviceRelayXA_350::GetLegalGroup() const { return kLegalRelayXA350; }

namespace {

// The panel and the first unit and board of the lab; false when one is missing.
bool FirstUnitAndBoard(CEDeviceLabModel& model, CEDeviceRelayXA_350*& board) {
    bool unit = false;
    board = nullptr;
    for (const auto& e : model.GetElements()) {
        if (IsDeviceClass(*e, "CEDeviceSystemSIEMENS802C")) unit = true;
        if (!board) board = dynamic_cast<CEDeviceRelayXA_350*>(e.get());
    }
    return unit && board && ILabSinumerikPlc::Active();
}

}  // namespace

bool SendRelayBoardInputs(CEDeviceLabModel& model, int layout) {
    CEDeviceRelayXA_350* board = nullptr;
    if (!FirstUnitAndBoard(model, board)) return false;
    int flags[CEDeviceRelayXA_350::kInputs];
    board->GetPlcInputs(flags);
    for (int i = 0; i < CEDeviceRelayXA_350::kInputs; ++i) {
        // Layout 0 clears flags 3 to 5, layout 1 clears 0 to 2 and 6 to 8, and any other layout
        // passes all nine.
        const bool y = i >= 3 && i <= 5;
        if ((layout == 0 && y) || (layout == 1 && !y)) flags[i] = 0;
    }
    ILabSinumerikPlc::Active()->SetPlcInputs(flags);
    return true;
}

int SendRelayBoardLimitInputs(CEDeviceLabModel& model, int layout) {
    CEDeviceRelayXA_350* board = nullptr;
    if (!FirstUnitAndBoard(model, board)) return 0;
    int flags[CEDeviceRelayXA_350::kInputs];
    board->GetPlcInputs(flags);
    ILabSinumerikPlc::Active()->SetPlcInputs(flags);
    // The inputs have been sent by now even for a negative layout; the layout only selects the
    // group tested, with 2 covering all three axes.
    return layout < 0 ? 0 : board->HasActiveLimitInput(layout);
}
