/*
 * Switches relay contacts by keeping one state per contact in m_statusFeets and handing a number
 * of contacts to ConnectContacts. In the changeover relays and the JZX54P-FL, SetOverloaded with 0
 * tests the coil terminals and then sets the states; SC-N3 and JR36-20 instead reapply the flag
 * held in m_coil, which their ResetState sets to 1. Partner and joined queries read the same
 * states, so they answer for the last switching. The numbering differs by type and has to match
 * between the setters, PairOf and the queries.
 */
#include "lab/devices/contacts/Relays.h"

#include "lab/devices/general/OutputSource.h"
#include "lab/view/EDeviceLinkSocket.h"

#include <algorithm>
#include <cmath>

using namespace contact_devices;

namespace {

double ValueOf(const Sock* s) { return s ? s->GetRatedValue() : -1.0; }

// 24 V against 0 V in either polarity.
bool CoilTestA(double a, double b) {
    // The sum keeps the other end near 0: 24.4 against 0 passes, 24 against 12 sums to 36 and
    // fails, and 24 on both ends is stopped by the difference test.
    return a >= 0 && b >= 0 && std::fabs(a - b) >= 0.0001 && (std::fabs(a - 24) < 1 || std::fabs(b - 24) < 1) &&
           std::fabs(a + b - 24) < 1;
}

// The group digit of a changeover relay, 0 outside its two groups.
int GroupDigit(char c) { return c == '1' || c == '2' ? c - '0' : 0; }

}  // namespace

// ---- changeover relays -------------------------------------------------------------------------

CEDeviceRelayChangeover::CEDeviceRelayChangeover(const char* coilA, const char* coilB, const char* common)
    : m_coilNames{coilA, coilB}, m_commonPrefix(common) {
    m_passive = 1;
    ResetState();
}

void CEDeviceRelayChangeover::BindNamed() {
    for (int i = 0; i < 2; ++i) {
        m_coilSockets[i] = Named(m_coilNames[i]);
        const std::string g = std::to_string(i + 1);
        m_common[i] = Named(m_commonPrefix + g);
        // Slots alternate NO1, NC1, NO2, NC2, the numbering shared by m_statusFeets and PairOf.
        m_contact[2 * i] = Named("NO" + g);
        m_contact[2 * i + 1] = Named("NC" + g);
    }
}

CContactElem::Pair CEDeviceRelayChangeover::PairOf(int index) {
    const Sock* common = m_common[index / 2];
    const Sock* contact = m_contact[index];
    // Compares addresses, so a terminal that was not found matches nothing. Index 3 pairs NC2 with
    // the second common.
    return FirstTwo([&](const Sock& s) { return &s == common || &s == contact; });
}

Sock* CEDeviceRelayChangeover::JoinedContact(int group) const {
    // The group counts from 1. If neither contact is closed, as when the device does not work, NC
    // is still named.
    return m_statusFeets[2 * group - 2] ? m_contact[2 * group - 2] : m_contact[2 * group - 1];
}

int CEDeviceRelayChangeover::GetContactGroup(Sock* socket, int& index) {
    index = -1;
    if (!IsWorking()) return 0;
    const std::string& n = socket->GetNameRef();
    if (const int c = CommonGroup(n)) {
        // A common belongs to whichever contact it rests on: the common of group 2 gives 2 while
        // NO2 is closed and 3 otherwise.
        index = m_statusFeets[2 * c - 2] ? 2 * c - 2 : 2 * c - 1;
        return 1;
    }
    if (!Has(n, 'N')) return 0;
    const int c = GroupDigit(At(n, 2));
    if (!c) return 0;
    // NC2 has its C at position 1 and gives 3, NO2 gives 2. The result is the contact's own state,
    // so an open contact reports its index with 0.
    index = n.find('C', 1) != std::string::npos ? 2 * c - 1 : 2 * c - 2;
    return m_statusFeets[index];
}

int CEDeviceRelayChangeover::IsCoilEnergized() {
    Bind();
    return CoilTestA(ValueOf(m_coilSockets[0]), ValueOf(m_coilSockets[1])) ? 1 : 0;
}

void CEDeviceRelayChangeover::SetCoilState(int energized) {
    m_coil = energized;
    const bool working = IsWorking();
    for (int g = 0; g < 2; ++g) {
        m_statusFeets[2 * g] = working && energized ? 1 : 0;
        m_statusFeets[2 * g + 1] = working && !energized ? 1 : 0;
    }
    ConnectContacts(4);
}

void CEDeviceRelayChangeover::SetOverloaded(int flag) {
    CLibElem::SetOverloaded(flag);
    if (flag == 0) SetCoilState(IsCoilEnergized());
}

void CEDeviceRelayChangeover::ResetState() {
    for (int g = 0; g < 2; ++g) {
        m_statusFeets[2 * g] = 0;
        m_statusFeets[2 * g + 1] = 1;
    }
    m_coil = 0;
}

// ---- H-163P-F ----------------------------------------------------------------------------------

int CEDeviceRelayH_163P_F::CommonGroup(const std::string& name) const { return name.size() == 1 ? GroupDigit(name[0]) : 0; }

int CEDeviceRelayH_163P_F::IsCoilTerminal(Sock* socket) { return Has(socket->GetNameRef(), 'L') ? 1 : 0; }

Sock* CEDeviceRelayH_163P_F::GetPartnerSocket(Sock* socket) {
    Bind();
    const std::string& n = socket->GetNameRef();
    // The common's partner depends on the coil, while NO1 and NC1 both name the common, closed or
    // open.
    if (const int c = CommonGroup(n)) return JoinedContact(c);
    if (n.size() == 3)
        if (const int c = GroupDigit(n[2])) return Common(c);
    return nullptr;
}

// ---- IDEC RU2S-D24 -----------------------------------------------------------------------------

int CEDeviceRelayIDEC_RU2S_D24::CommonGroup(const std::string& name) const {
    return name.size() == 2 && !Has(name, 'P') ? GroupDigit(name[1]) : 0;
}

int CEDeviceRelayIDEC_RU2S_D24::IsCoilTerminal(Sock* socket) { return Has(socket->GetNameRef(), 'P') ? 1 : 0; }

void CEDeviceRelayIDEC_RU2S_D24::Simulate() {
    CEDeviceRelayChangeover::Simulate();
    for (Sock* coil : m_coilSockets)
        if (coil) coil->SetValueEnabled(1);
}

Sock* CEDeviceRelayIDEC_RU2S_D24::GetPartnerSocket(Sock* socket) {
    Bind();
    const std::string& n = socket->GetNameRef();
    if (Has(n, 'P')) return nullptr;
    if (const int c = CommonGroup(n)) return JoinedContact(c);
    if (n.size() == 3)
        if (const int c = GroupDigit(n[2])) return Common(c);
    return nullptr;
}

int CEDeviceRelayIDEC_RU2S_D24::AreSocketsJoined(Sock* a, Sock* b) {
    const std::string& na = a->GetNameRef();
    const std::string& nb = b->GetNameRef();
    // A contact name such as NO1 is longer than a common's, so two contacts or two commons stop
    // here: no single contact joins them.
    if (na.size() == nb.size()) return 0;
    const std::string& common = na.size() != 3 ? na : nb;
    const std::string& contact = na.size() != 3 ? nb : na;
    // The coil terminals P1 and P2 are no common: nothing joins them to a contact.
    const int c = CommonGroup(common);
    if (!c || Last(contact) != Last(common)) return 0;
    return Has(contact, "NO") ? m_statusFeets[2 * c - 2] : m_statusFeets[2 * c - 1];
}

void CEDeviceRelayIDEC_RU2S_D24::AfterPass() {
    Bind();
    // The coil is tested again just when one of its terminals holds an explicit value; otherwise
    // the contacts keep the states they have.
    const bool changed = (m_coilSockets[0] && m_coilSockets[0]->GetExplicitValue()) ||
                         (m_coilSockets[1] && m_coilSockets[1]->GetExplicitValue());
    if (changed) SetCoilState(IsCoilEnergized());
}

// ---- JZX54P-FL ---------------------------------------------------------------------------------

namespace {

std::string GroupName(const char* kind, int group) { return kind + std::to_string(group); }

}  // namespace

EDeviceRelayJZX54P_FL::EDeviceRelayJZX54P_FL() {
    m_passive = 1;
    ResetState();
}

void EDeviceRelayJZX54P_FL::BindNamed() {
    m_coilSockets[0] = Named("A1");
    m_coilSockets[1] = Named("A2");
    for (int g = 1; g <= kGroups; ++g) {
        m_com[g - 1] = Named(GroupName("COM", g));
        m_nc[g - 1] = Named(GroupName("NC", g));
        m_no[g - 1] = Named(GroupName("NO", g));
    }
}

int EDeviceRelayJZX54P_FL::IsCoilTerminal(Sock* socket) { return Has(socket->GetNameRef(), 'A') ? 1 : 0; }

CContactElem::Pair EDeviceRelayJZX54P_FL::PairOf(int index) {
    // NC comes before NO here, the reverse of the changeover relays above: index 2 is COM2 with
    // NC2, index 3 is COM2 with NO2.
    const int g = index / 2 + 1;
    const std::string common = GroupName("COM", g), contact = GroupName(index % 2 ? "NO" : "NC", g);
    return FirstTwo([&](const Sock& s) { return SameName(s.GetNameRef(), common) || SameName(s.GetNameRef(), contact); });
}

Sock* EDeviceRelayJZX54P_FL::GetPartnerSocket(Sock* socket) {
    Bind();
    const std::string& n = socket->GetNameRef();
    const int g = DigitAt(n, n.size() - 1);
    if (g < 1 || g > kGroups) return nullptr;
    // COM2 rests on NC2 while state 2 is set and is otherwise sent to NO2, even if the device does
    // not work and both are open.
    if (n.size() == 4 && SameName(n, GroupName("COM", g))) return m_statusFeets[2 * (g - 1)] ? m_nc[g - 1] : m_no[g - 1];
    return n.size() == 3 ? m_com[g - 1] : nullptr;
}

int EDeviceRelayJZX54P_FL::AreSocketsJoined(Sock* a, Sock* b) {
    const std::string& na = a->GetNameRef();
    const std::string& nb = b->GetNameRef();
    if (na.empty() || nb.empty() || na.size() == nb.size()) return 0;
    const int g = DigitAt(na, na.size() - 1);
    if (g < 1 || g > kGroups || DigitAt(nb, nb.size() - 1) != g) return 0;
    // The shorter name is taken as the contact: NO1 with COM1 gives NO, while A1 with NO1 leaves A
    // and joins nothing.
    const std::string& shorter = na.size() < nb.size() ? na : nb;
    const std::string kind = shorter.substr(0, shorter.size() - 1);
    if (SameName(kind, "NO")) return m_statusFeets[2 * (g - 1) + 1];
    if (SameName(kind, "NC")) return m_statusFeets[2 * (g - 1)];
    return 0;
}

int EDeviceRelayJZX54P_FL::IsCoilEnergized() {
    Bind();
    if (!m_coilSockets[0] || !m_coilSockets[1]) return 0;
    // Takes the absolute difference, so polarity does not matter, and allows for rounding only: 24
    // against 0 passes, 24.5 against 0 does not, though CoilTestA would accept it.
    return std::fabs(std::fabs(m_coilSockets[0]->GetRatedValue() - m_coilSockets[1]->GetRatedValue()) - 24) < 0.0001 ? 1 : 0;
}

void EDeviceRelayJZX54P_FL::SetCoilState(int energized) {
    m_coil = energized;
    const bool working = IsWorking();
    for (int g = 0; g < kGroups; ++g) {
        m_statusFeets[2 * g] = working && !energized ? 1 : 0;
        m_statusFeets[2 * g + 1] = working && energized ? 1 : 0;
    }
    ConnectContacts(2 * kGroups);
}

void EDeviceRelayJZX54P_FL::SetOverloaded(int flag) {
    CLibElem::SetOverloaded(flag);
    if (flag == 0) SetCoilState(IsCoilEnergized());
}

void EDeviceRelayJZX54P_FL::ResetState() {
    for (int g = 0; g < kGroups; ++g) {
        m_statusFeets[2 * g] = 1;
        m_statusFeets[2 * g + 1] = 0;
    }
    m_coil = 0;
}

// ---- SC-N3 -------------------------------------------------------------------------------------

namespace {

// Pairs 3 to 6: the four-character names beginning with these.
const char kScAuxiliaryFirst[4] = {'1', '2', '4', '3'};

}  // namespace

Sock* CEDeviceRelaySC_N3::PartnerOf(Sock* socket) { return PartnerByLength(*this, socket, false, SameFirstAndLastTwo); }

int CEDeviceRelaySC_N3::GroupOf(const std::string& n) const {
    const int d = DigitAt(n, 2);
    // Main poles are settled first: a name like 1L1 would otherwise match '1' below and become
    // group 3.
    if (n.size() == 3 && d >= 1 && d <= 3) return d - 1;
    // A leading 4 is numbered before a leading 3, as in kScAuxiliaryFirst; PairOf reads that
    // table, so the two orders must agree.
    switch (At(n, 0)) {
    case '1': return 3;
    case '2': return 4;
    case '3': return 6;
    case '4': return 5;
    default: return -1;
    }
}

CContactElem::Pair CEDeviceRelaySC_N3::PairOf(int index) {
    if (index >= 0 && index <= 2)
        return FirstTwo([index](const Sock& s) { return s.GetNameRef().size() == 3 && s.GetNameRef()[2] == char('1' + index); });
    if (index >= 3 && index <= 6) {
        const char first = kScAuxiliaryFirst[index - 3];
        return FirstTwo([first](const Sock& s) { return s.GetNameRef().size() == 4 && s.GetNameRef()[0] == first; });
    }
    return {};
}

void CEDeviceRelaySC_N3::SetCoilState(int energized) {
    m_coil = energized;
    const int on = IsWorking() && energized ? 1 : 0, off = IsWorking() && !energized ? 1 : 0;
    // States 3 and 5, the names beginning with 1 and 4, oppose the others; on a device that does
    // not work all seven are 0.
    for (int i = 0; i < 7; ++i) m_statusFeets[i] = (i == 3 || i == 5) ? off : on;
    ConnectContacts(HalfTheTerminals());
}

void CEDeviceRelaySC_N3::SetOverloaded(int flag) {
    CLibElem::SetOverloaded(flag);
    // Reapplies the stored flag; this relay does not read its coil terminals here.
    if (flag == 0) SetCoilState(m_coil);
}

void CEDeviceRelaySC_N3::ResetState() {
    // Starts energised, with the states SetCoilState(1) would give a working device; a change to
    // one needs the other changed too.
    m_coil = 1;
    const int states[7] = {1, 1, 1, 0, 1, 0, 1};
    for (int i = 0; i < 7; ++i) m_statusFeets[i] = states[i];
}

// ---- JR36-20 -----------------------------------------------------------------------------------

CEDeviceRelayJR36_20::CEDeviceRelayJR36_20() {
    m_passive = 1;
    ResetState();
}

Sock* CEDeviceRelayJR36_20::PartnerOf(Sock* socket) {
    const std::string& n = socket->GetNameRef();
    if (n.size() == 3)
        return FirstOther(socket, [&](const Sock& s) {
            return s.GetNameRef().size() == 3 && !SameName(s.GetNameRef(), n) && s.GetNameRef()[0] == n[0];
        });
    if (n.size() == 4)
        return FirstOther(socket, [&](const Sock& s) { return s.GetNameRef().size() == 4 && s.GetNameRef().compare(0, 2, n, 0, 2) == 0; });
    return nullptr;
}

int CEDeviceRelayJR36_20::GroupOf(const std::string& n) const {
    if (n.size() == 3) {
        const int d = DigitAt(n, 0);
        return d >= 1 ? d - 1 : -1;
    }
    if (n.size() >= 4) {
        const int d = DigitAt(n, 3);
        // The fourth character decides: 1 gives the contact closed while not tripped, 2 the one
        // closed after a trip. PairOf reverses this with index - 2, so index 4 looks for digit 2.
        return d == 1 ? 3 : d == 2 ? 4 : -1;
    }
    return -1;
}

CContactElem::Pair CEDeviceRelayJR36_20::PairOf(int index) {
    if (index < 0) return {};
    if (index <= 2)
        return FirstTwo([index](const Sock& s) { return s.GetNameRef().size() == 3 && DigitAt(s.GetNameRef(), 0) == index + 1; });
    return FirstTwo([index](const Sock& s) { return s.GetNameRef().size() == 4 && DigitAt(s.GetNameRef(), 3) == index - 2; });
}

void CEDeviceRelayJR36_20::ApplyTripState(int notTripped) {
    m_coil = notTripped;
    const bool working = IsWorking();
    // A trip does not open the main paths; it shows in contacts 3 and 4 alone, which oppose each
    // other while the device works.
    for (int g = 0; g < 3; ++g) m_statusFeets[g] = working ? 1 : 0;
    m_statusFeets[3] = working && notTripped ? 1 : 0;
    m_statusFeets[4] = working && !notTripped ? 1 : 0;
    ConnectContacts(HalfTheTerminals());
}

void CEDeviceRelayJR36_20::SetOverloaded(int flag) {
    CLibElem::SetOverloaded(flag);
    if (flag == 0) ApplyTripState(m_coil);
}

void CEDeviceRelayJR36_20::ResetState() {
    // 1 means not tripped. The states equal those of ApplyTripState(1) on a working device.
    m_coil = 1;
    for (int g = 0; g < 4; ++g) m_statusFeets[g] = 1;
    m_statusFeets[4] = 0;
}

