/*
 * Works out from terminal names which terminals belong together, and answers questions about
 * contacts from that stored result. Bind asks the derived class's rules once per terminal and
 * contact; the lookups by terminal or contact index call it first, so they also work before
 * Simulate. The wiring stays fixed between bindings while m_statusFeets changes, and
 * ConnectContact combines the two for the propagation. The free functions are the building blocks
 * for the rules and for testing coil voltages.
 */
#include "lab/devices/contacts/ContactElem.h"

#include "lab/devices/general/OutputSource.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

#include <strings.h>

namespace contact_devices {

bool SameName(const std::string& a, const std::string& b) { return general_devices::SameName(a, b); }

bool StartsWithName(const std::string& name, const std::string& prefix) {
    return name.size() >= prefix.size() && strncasecmp(name.c_str(), prefix.c_str(), prefix.size()) == 0;
}

int DigitAt(const std::string& name, size_t i) {
    const char c = At(name, i);
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

int GroupBeforeDot(const std::string& name) {
    const size_t dot = name.find('.');
    if (dot == std::string::npos) return -1;
    // "10.3" gives 10 - 1 = 9, and "0.1" gives -1, as does any lower number. The subtraction is
    // done in long long so that the smallest int cannot overflow.
    return static_cast<int>(std::max<long long>(-1, static_cast<long long>(kt::AtoI(name.substr(0, dot))) - 1));
}

int ContactIndex(int group) { return group >= 0 && group < CLibElem::kContactCount ? group : -1; }

Sock* PartnerByLength(const CLibElem& e, const Sock* t, bool differentName,
                      const std::function<bool(const std::string&, const std::string&)>& same4) {
    const std::string& n = t->GetNameRef();
    if (n.size() != 3 && n.size() != 4) return nullptr;
    for (Sock* s : e.GetSockets()) {
        const std::string& o = s->GetNameRef();
        if (s == t || o.size() != n.size() || (differentName && SameName(o, n))) continue;
        // The first match in terminal order wins, so partners need not be mutual: with three
        // matching names A, B, C, A gets B, but B and C both get A.
        if (n.size() == 3 ? o[2] == n[2] : same4(n, o)) return s;
    }
    return nullptr;
}

// Both names need at least two characters, or compare throws; PartnerByLength passes names of
// four.
bool SameFirstAndLastTwo(const std::string& a, const std::string& b) { return a[0] == b[0] && a.compare(2, 2, b, 2, 2) == 0; }

Sock* FirstOther(const CLibElem& e, const Sock* socket, const std::function<bool(const Sock&)>& test) {
    for (Sock* s : e.GetSockets())
        if (s != socket && test(*s)) return s;
    return nullptr;
}

// With a single match the second stays null, which ConnectContact treats as no contact.
std::pair<Sock*, Sock*> FirstTwo(const CLibElem& e, const std::function<bool(const Sock&)>& test) {
    std::pair<Sock*, Sock*> p{nullptr, nullptr};
    for (Sock* s : e.GetSockets()) {
        if (!test(*s)) continue;
        if (!p.first) {
            p.first = s;
        } else {
            p.second = s;
            break;
        }
    }
    return p;
}

bool Inside(double x, const Window& w) { return std::fabs(x - w.centre) < w.tolerance; }

bool AcrossZeroVolts(double a, double b, const std::vector<Window>& windows) {
    // Past this line neither value is negative and at least one is 0, so a + b below is simply the
    // other end's value. For a window of 24 with tolerance 3, the ends 0 and 25 pass, while 24 and
    // 24 stop here.
    if (a < 0 || b < 0 || (a > 0 && b > 0)) return false;
    for (const Window& w : windows)
        if ((Inside(a, w) || Inside(b, w)) && Inside(a + b, w)) return true;
    return false;
}

}  // namespace contact_devices

void CContactElem::Bind() {
    // The terminal count stands for the whole list: the stored pointers are kept until it changes.
    // The initial -1 differs from every real count, so the first call binds.
    if (m_boundCount == GetSocketCount()) return;
    // Stored before the rules run, so a rule that leads back to Bind returns at once instead of
    // recursing.
    m_boundCount = GetSocketCount();
    m_bound.clear();
    m_pairs.clear();
    // Named terminals first: the rules may use them.
    BindNamed();
    for (Sock* s : GetSockets()) {
        const int group = GroupOf(s->GetNameRef());
        m_bound.push_back({s, PartnerOf(s), group < 0 ? -1 : group});
    }
    for (int i = 0; i < GetPairCount(); ++i) m_pairs.push_back(PairOf(i));
}

// The returned pointer leads into m_bound and is good only until the next rebinding.
const CContactElem::Bound* CContactElem::Find(const Sock* socket) {
    Bind();
    for (const Bound& b : m_bound)
        if (b.socket == socket) return &b;
    return nullptr;
}

CEDeviceLinkSocket* CContactElem::GetPartnerSocket(Sock* socket) {
    const Bound* b = Find(socket);
    return b ? b->partner : nullptr;
}

void CContactElem::GetContactPair(int index, Sock*& first, Sock*& second) {
    Bind();
    const bool known = index >= 0 && index < static_cast<int>(m_pairs.size());
    first = known ? m_pairs[static_cast<size_t>(index)].first : nullptr;
    second = known ? m_pairs[static_cast<size_t>(index)].second : nullptr;
}

// One direction of partnership is enough, because the first-match rules can be one-sided. States 1
// and 1 give 1, while 1 and 0 give 0.
int CContactElem::AreSocketsJoined(Sock* a, Sock* b) {
    // Only the two ends of one contact: terminals of two closed contacts are no path (the
    // continuity test and the reachability ask about any two terminals of the device).
    if (GetPartnerSocket(a) != b && GetPartnerSocket(b) != a) return 0;
    int ia = -1, ib = -1;
    const int sa = GetContactGroup(a, ia);
    return sa == GetContactGroup(b, ib) ? sa : 0;
}

int CContactElem::WriteData(const std::string& section, CIniFile& file) {
    CLibElem::WriteData(section, file);
    if (const char* param = GetParamText()) general_devices::WriteParam(section, file, param);
    return 1;
}

// For a group beyond the contact states, index still reports that group although the returned
// state is 0.
int CContactElem::BoundGroupState(Sock* socket, int& index) {
    const Bound* b = Find(socket);
    index = b ? b->group : -1;
    return StateOf(index);
}

int CContactElem::WorkingGroupState(Sock* socket, int& index) {
    if (!IsWorking()) {
        index = -1;
        return 0;
    }
    return BoundGroupState(socket, index);
}

int CContactElem::StateOf(int group) const { return contact_devices::ContactIndex(group) >= 0 ? m_statusFeets[group] : 0; }

void CContactElem::ConnectContact(int index) {
    Sock *a = nullptr, *b = nullptr;
    GetContactPair(index, a, b);
    // A contact with a missing end is skipped silently; otherwise an open one is handed over too,
    // with state 0.
    if (a && b) ConnectSockets(a, b, StateOf(index));
}

void CContactElem::ConnectContacts(int count) {
    for (int i = 0; i < count && i < kContactCount; ++i) ConnectContact(i);
}

CEDeviceLinkSocket* CContactElem::PartnerBeforeDot(const Sock* socket) const {
    const std::string& n = socket->GetNameRef();
    const size_t dot = n.find('.');
    // A name without a dot has no partner under this rule.
    if (dot == std::string::npos) return nullptr;
    // The whole prefix with its ".": 1.1 never pairs with 10.1.
    const std::string prefix = n.substr(0, dot + 1);
    return FirstOther(socket, [&](const Sock& s) {
        return !contact_devices::SameName(s.GetNameRef(), n) && contact_devices::StartsWithName(s.GetNameRef(), prefix);
    });
}
