/*
 * Sets a contactor's contacts from the values on its coil terminals; one shared class does the
 * work and a constant Model per type supplies names, roles, windows and naming rules. The group
 * and pair functions of a model use the same contact numbers, which also index its roles and
 * m_statusFeets, so a renumbering has to be made in all of them. With flag 0, SetOverloaded takes
 * the result of IsCoilEnergized to SetCoilState, which stores the states and then calls
 * ConnectContacts. Bind is called before the coil terminals are read.
 */
#include "lab/devices/contacts/Contactors.h"

#include "lab/view/EDeviceLinkSocket.h"

#include <cmath>

using namespace contact_devices;
using Role = CEDeviceContactor::Role;
using Pair = CContactElem::Pair;

namespace {

// ---- naming rules ------------------------------------------------------------------------------

// Main pole `index` (0 to 2): the three-character names whose third character is its digit.
bool IsPoleTerminal(const Sock& s, int index) {
    const std::string& n = s.GetNameRef();
    // The length test comes first because n[2] needs a third character. Index 1 looks for '2', so
    // 3L2 and 4T2 match and the coil's A2, with two characters, does not.
    return n.size() == 3 && n[2] == char('1' + index);
}

// Four-character names with the text and, unless 0, that first character.
bool IsAuxiliary(const Sock& s, const char* text, char first = 0) {
    const std::string& n = s.GetNameRef();
    return n.size() == 4 && Has(n, text) && (!first || n[0] == first);
}

Pair Pole(const CLibElem& e, int index) {
    return FirstTwo(e, [index](const Sock& s) { return IsPoleTerminal(s, index); });
}

Pair Auxiliary(const CLibElem& e, const char* text, char first = 0) {
    return FirstTwo(e, [=](const Sock& s) { return IsAuxiliary(s, text, first); });
}

// Main poles by the last character of any name (the coil's A1 and A2 fall into poles 1 and 2).
int PoleByLast(const std::string& n) {
    switch (Last(n)) {
    case '1': return 0;
    case '2': return 1;
    case '3': return 2;
    default: return -1;
    }
}

Sock* SameLastTwo(const CLibElem& e, const Sock* t) {
    // Compares characters three and four, so 13NO finds 14NO by the shared NO. compare throws for
    // a name shorter than two characters, so such names must not reach this test.
    return PartnerByLength(e, t, true, [](const std::string& a, const std::string& b) { return a.compare(2, 2, b, 2, 2) == 0; });
}

// CJX2-09 with F4 (and the 3RT5017-1AN21): another terminal of the length, by the last character
// (3) or the first and last two characters (4).
Sock* PartnerF4(const CLibElem& e, const Sock* t) { return PartnerByLength(e, t, false, SameFirstAndLastTwo); }

int GroupF4(const std::string& n) {
    // The NO and NC tests must precede the first-digit rule: 53NO would otherwise give ('5' - '1')
    // / 2 = 2 and land in the third main pole.
    if (Has(n, "NO")) return Has(n, '1') ? 4 : 5;
    if (Has(n, "NC")) return 6;
    if (Last(n) == '4') return 3;
    if (n.empty()) return -1;
    // Main poles by their first digit: 1 and 2 pole 1, 3 and 4 pole 2, 5 and 6 pole 3.
    const int g = (static_cast<signed char>(n[0]) - '1') / 2;
    return g < 0 ? -1 : g;
}

Pair PairF4(const CLibElem& e, int index) {
    switch (index) {
    case 0:
    case 1:
    case 2: return Pole(e, index);
    case 3: return FirstTwo(e, [](const Sock& s) { return s.GetNameRef().size() == 3 && s.GetNameRef()[2] == '4'; });
    case 4: return FirstTwo(e, [](const Sock& s) { return IsAuxiliary(s, "NO") && Has(s.GetNameRef(), '1'); });
    case 5: return FirstTwo(e, [](const Sock& s) { return IsAuxiliary(s, "NO") && Has(s.GetNameRef(), '5'); });
    case 6: return Auxiliary(e, "NC");
    default: return {};
    }
}

// CJX2-09 with F4-22: fixed names.
const char* const kF4_22Pairs[9][2] = {{"1L1", "2T1"},   {"3L2", "4T2"},   {"5L3", "6T3"},
                                       {"3NO", "4NO"},   {"53NO", "54NO"}, {"61NC", "62NC"},
                                       {"71NC", "72NC"}, {"83NO", "84NO"}, {"AA2", "AB2"}};

Sock* PartnerF4_22(const CLibElem& e, const Sock* t) {
    const std::string& n = t->GetNameRef();
    for (const auto& pair : kF4_22Pairs) {
        for (int side = 0; side < 2; ++side) {
            // The row holding the name gives the partner from its other side: 62NC is side 1 of
            // its row, so side 0, 61NC, is searched for. A name in no row has no partner.
            if (!SameName(n, pair[side])) continue;
            const std::string other = pair[1 - side];
            return FirstOther(e, t, [&](const Sock& s) { return s.GetNameRef().size() == n.size() && SameName(s.GetNameRef(), other); });
        }
    }
    return nullptr;
}

int GroupF4_22(const std::string& n) {
    // Numbers follow the rows of kF4_22Pairs: 3NO is told from the other NO contacts by its
    // length, 53NO gives 4 and 83NO gives 7.
    if (Has(n, "NO")) return n.size() == 3 ? 3 : Has(n, '5') ? 4 : 7;
    if (Has(n, "NC")) return Has(n, '6') ? 5 : 6;
    if (At(n, 0) == 'A') return 8;
    if (n.empty() || static_cast<signed char>(Last(n)) < '1') return -1;
    return Last(n) - '1';
}

Pair PairF4_22(const CLibElem& e, int index) {
    if (index < 0 || index >= 9) return {};
    const auto& names = kF4_22Pairs[index];
    return FirstTwo(e, [&](const Sock& s) { return SameName(s.GetNameRef(), names[0]) || SameName(s.GetNameRef(), names[1]); });
}

// 3RT5017-1AN21.
int Group1AN21(const std::string& n) {
    if (Has(n, "NO")) return At(n, 0) == '5' ? 4 : 3;
    if (Has(n, "NC")) return 5;
    return PoleByLast(n);
}

Pair Pair1AN21(const CLibElem& e, int index) {
    switch (index) {
    case 0:
    case 1:
    case 2: return Pole(e, index);
    case 3: return Auxiliary(e, "NO", '1');
    case 4: return Auxiliary(e, "NO", '5');
    case 5: return Auxiliary(e, "NC");
    default: return {};
    }
}

// 3TB40: the auxiliaries by their first digit.
Sock* Partner3TB40(const CLibElem& e, const Sock* t) { return PartnerByLength(e, t, true, SameFirstAndLastTwo); }

int Group3TB40(const std::string& n) {
    // The two NO contacts take the outer numbers and the two NC contacts the inner ones: 13NO 3,
    // 21NC 4, 31NC 5, 43NO 6. The roles of k3TB40 and the cases of Pair3TB40 follow this order.
    if (Has(n, "NO")) return At(n, 0) == '4' ? 6 : 3;
    if (Has(n, "NC")) return At(n, 0) == '3' ? 5 : 4;
    return PoleByLast(n);
}

Pair Pair3TB40(const CLibElem& e, int index) {
    switch (index) {
    case 0:
    case 1:
    case 2: return Pole(e, index);
    case 3: return Auxiliary(e, "NO", '1');
    case 4: return Auxiliary(e, "NC", '2');
    case 5: return Auxiliary(e, "NC", '3');
    case 6: return Auxiliary(e, "NO", '4');
    default: return {};
    }
}

// 3RT5017-1AN22: every name that is no pole belongs to its one auxiliary contact.
Sock* Partner1AN22(const CLibElem& e, const Sock* t) {
    return PartnerByLength(e, t, true, [](const std::string& a, const std::string& b) { return a[3] == b[3]; });
}

int Group1AN22(const std::string& n) {
    if (n.empty()) return -1;
    const int pole = PoleByLast(n);
    return pole >= 0 ? pole : 3;
}

// The auxiliary NC contact is switched like the poles: a value it passed is withdrawn when it opens.
Pair Pair1AN22(const CLibElem& e, int index) {
    if (index == 3) return FirstTwo(e, [](const Sock& s) { return s.GetNameRef().size() == 4; });
    return index >= 0 && index <= 2 ? Pole(e, index) : Pair{};
}

// T1C10901.
int GroupT1C(const std::string& n) {
    if (Has(n, "NO")) return 3;
    if (Has(n, "NC")) return 4;
    return PoleByLast(n);
}

Pair PairT1C(const CLibElem& e, int index) {
    switch (index) {
    case 0:
    case 1:
    case 2: return Pole(e, index);
    case 3: return Auxiliary(e, "NO");
    case 4: return Auxiliary(e, "NC");
    default: return {};
    }
}

// ---- the models ----------------------------------------------------------------------------------

const std::vector<CEDeviceContactor::Window> kCJX2Windows = {{220, 20}, {380, 30}};
// A window is a level and a strict tolerance: 240 passes here because 20 < 25 but fails with
// kCJX2Windows, where 20 < 20 is false. Both lists must stay above the models, which copy them
// while the constants are initialised in order of definition.
const std::vector<CEDeviceContactor::Window> kSiemensWindows = {{220, 25}, {380, 30}};

// The four flags are accepts110, showsState, resetClearsCoil and passive, in the order of Model's
// fields; the compiler would accept them swapped. Role 3 is the link from AA4 to AB4.
const CEDeviceContactor::Model kCJX2_9_F4 = {
    "CEDeviceContactorCJX2_9_F4", "ContactorT1C10901", {"A1", "AA4"},
    {Role::NO, Role::NO, Role::NO, Role::Closed, Role::NO, Role::NO, Role::NC}, 7,
    kCJX2Windows, kCJX2Windows, false, true, true, true, PartnerF4, GroupF4, PairF4,
};

const CEDeviceContactor::Model kCJX2_9_F4_22 = {
    "CEDeviceContactorCJX2_9_F4_22", "ContactorT1C10901", {"A1", "AA2"},
    {Role::NO, Role::NO, Role::NO, Role::NO, Role::NO, Role::NC, Role::NC, Role::NO, Role::Closed}, 9,
    kCJX2Windows, kCJX2Windows, false, true, true, true, PartnerF4_22, GroupF4_22, PairF4_22,
};

const CEDeviceContactor::Model k3RT5017_1AN21 = {
    "CEDeviceContactorSIEMENS_3RT5017_1AN21", "SIEMENS_3RT5017_1AN21", {"A1", "A2"},
    {Role::NO, Role::NO, Role::NO, Role::NO, Role::NO, Role::NC}, 6,
    kSiemensWindows, kSiemensWindows, false, false, false, true, PartnerF4, Group1AN21, Pair1AN21,
};

const CEDeviceContactor::Model k3TB40 = {
    "CEDeviceContactorSIEMENS_3TB40", "ContactorT1C10901", {"A1", "A2"},
    {Role::NO, Role::NO, Role::NO, Role::NO, Role::NC, Role::NC, Role::NO}, 7,
    kSiemensWindows, kSiemensWindows, true, false, false, false, Partner3TB40, Group3TB40, Pair3TB40,
};

// There are four roles and a connected count of 4, so the NC contact in group 3 goes to
// ConnectContacts together with the poles.
const CEDeviceContactor::Model k3RT5017_1AN22 = {
    "CEDeviceContactorSIEMENS_3RT5017_1AN22", "ContactorT1C10901", {"A1", "A2"},
    {Role::NO, Role::NO, Role::NO, Role::NC}, 4,
    kCJX2Windows, kCJX2Windows, false, false, false, true, Partner1AN22, Group1AN22, Pair1AN22,
};

// The two window lists differ: 200 on both ends falls into {200, 15}, while 200 against 0 V is
// outside {220, 20}, since 20 < 20 is false.
const CEDeviceContactor::Model kT1C10901 = {
    "CEDeviceContactorT1C10901", "ContactorT1C10901", {"A1", "A2"},
    {Role::NO, Role::NO, Role::NO, Role::NO, Role::NC}, 5,
    {{110, 10}, {200, 15}, {220, 20}, {380, 30}}, {{110, 10}, {220, 20}, {380, 30}}, false, false, false, true,
    SameLastTwo, GroupT1C, PairT1C,
};

}  // namespace

CEDeviceContactor::CEDeviceContactor(const Model& model) : m_model(model) {
    m_passive = model.passive ? 1 : 0;
    SetRestStates();
}

void CEDeviceContactor::SetRestStates() {
    // Closed counts with NC here. The states are stored without asking whether the device works
    // and without calling ConnectContacts.
    for (size_t g = 0; g < m_model.roles.size(); ++g) m_statusFeets[g] = m_model.roles[g] == Role::NO ? 0 : 1;
}

void CEDeviceContactor::BindNamed() {
    for (int i = 0; i < 2; ++i) m_coilSockets[i] = Named(m_model.coil[i]);
}

void CEDeviceContactor::SetOverloaded(int flag) {
    CLibElem::SetOverloaded(flag);
    if (flag == 0) SetCoilState(IsCoilEnergized());
}

int CEDeviceContactor::IsCoilEnergized() {
    Bind();
    const double a = m_coilSockets[0] ? m_coilSockets[0]->GetRatedValue() : -1.0;
    const double b = m_coilSockets[1] ? m_coilSockets[1]->GetRatedValue() : -1.0;
    if (a < 0 || b < 0) return 0;
    // Has to precede the zero-volt test: 380 on both ends from two differently named sources
    // energises the coil although neither end is at 0 V.
    if (std::fabs(a - b) < 0.0001) {
        // Both poles of one AC source carry the same level; one conductor twice carries no voltage.
        if (SameName(m_coilSockets[0]->GetExpectedName(), m_coilSockets[1]->GetExpectedName())) return 0;
        for (const Window& w : m_model.equal)
            if (Inside(a, w)) return 1;
        return 0;
    }
    // 110 lies in none of the Siemens windows, so this separate test lets the 3TB40 accept it: 105
    // against 0.5 passes, 120 against 0 fails since 10 < 10 is false.
    if (m_model.accepts110 && ((std::fabs(a - 110) < 10 && std::fabs(b) < 1) || (std::fabs(a) < 1 && std::fabs(b - 110) < 10)))
        return 1;
    return AcrossZeroVolts(a, b, m_model.unequal) ? 1 : 0;
}

Sock* CEDeviceContactor::GetLoadPartner(Sock* socket) {
    Bind();
    return OtherCoilEnd(m_coilSockets, socket);
}

void CEDeviceContactor::SetCoilState(int on) {
    m_coil = on;
    const bool working = IsWorking();
    for (size_t g = 0; g < m_model.roles.size(); ++g) {
        switch (m_model.roles[g]) {
        // Without a working device both kinds get 0, so NC is not simply the opposite of NO.
        case Role::NO: m_statusFeets[g] = working && on ? 1 : 0; break;
        case Role::NC: m_statusFeets[g] = working && !on ? 1 : 0; break;
        // This link stays at 1 even when the device does not work.
        case Role::Closed: m_statusFeets[g] = 1; break;
        }
    }
    if (m_model.showsState) SetDisplayState(working && on ? 2 : 1);
    // Called after the loop, when the states of this pass are complete.
    ConnectContacts(m_model.connected);
}

void CEDeviceContactor::ResetState() {
    SetRestStates();
    // The CJX2 models clear the flag; for the others GetCoilState still reports the last result
    // until SetCoilState runs again.
    if (m_model.resetClearsCoil) m_coil = 0;
}

CEDeviceContactorCJX2_9_F4::CEDeviceContactorCJX2_9_F4() : CEDeviceContactor(kCJX2_9_F4) {}
CEDeviceContactorCJX2_9_F4_22::CEDeviceContactorCJX2_9_F4_22() : CEDeviceContactor(kCJX2_9_F4_22) {}
CEDeviceContactorSIEMENS_3RT5017_1AN21::CEDeviceContactorSIEMENS_3RT5017_1AN21() : CEDeviceContactor(k3RT5017_1AN21) {}
CEDeviceContactorSIEMENS_3TB40::CEDeviceContactorSIEMENS_3TB40() : CEDeviceContactor(k3TB40) {}
CEDeviceContactorSIEMENS_3RT5017_1AN22::CEDeviceContactorSIEMENS_3RT5017_1AN22() : CEDeviceContactor(k3RT5017_1AN22) {}
CEDeviceContactorT1C10901::CEDeviceContactorT1C10901() : CEDeviceContactor(kT1C10901) {}
