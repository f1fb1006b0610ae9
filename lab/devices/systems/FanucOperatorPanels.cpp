/*
 * Runs several kinds of operator panel on one class, where m_kind selects the contact tables,
 * partner tables and supply rules. A key press changes words in m_statusFeets, and Rejoin then
 * finds the two terminals of each changed contact and opens or closes the connection between them;
 * circuit queries read the same words through GetContactGroup. UpdatePowerState sets m_powered, by
 * which the QRF panels pass a signal on over CB1 or withdraw it. Simulate binds the cable
 * connectors these steps compare against, so it comes first. The keypad window is built on its
 * first showing by a maker set from outside.
 */
#include "lab/devices/systems/FanucOperatorPanels.h"

#include "lab/devices/systems/SystemUnitSupply.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabDeviceRegistry.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <cmath>
#include <cstring>
#include <strings.h>

namespace {

using Sock = CEDeviceLinkSocket;
using Panel = CEDeviceFanucOperatorPanel;

constexpr double kNone = CEDeviceLinkSocket::kNoValue;

bool Named(const std::string& name, const char* text) { return strcasecmp(name.c_str(), text) == 0; }

// A static inside the function is built at first use, so the maker can be set during start-up
// whatever the order of other static objects.
Panel::WindowMaker& Maker() {
    static Panel::WindowMaker maker;
    return maker;
}

// Maps a key number to the name of its terminal; GetKeySockets looks the name up among the panel's
// terminals.
struct KeyTerminal {
    int key;
    const char* name;
};

// The keys that reach the controller over a terminal of their own.
const KeyTerminal kKeyTerminals[] = {{0, "258"},  {5, "240"},  {9, "232"},  {10, "231"}, {14, "237"}, {15, "239"},
                                     {16, "235"}, {17, "236"}, {18, "238"}, {19, "234"}, {20, "233"}, {23, "256"},
                                     {24, "257"}, {25, "274"}, {26, "275"}, {27, "276"}};

// The index serves both as the contact number and as the position of its state word: a nonzero
// word closes a to b. Words 0, 13 and 29 rest at 1, so those contacts are closed until their key
// is pressed.
struct Contact {
    int index;
    const char* a;
    const char* b;
};

// Rows with "24V" put the supply on the key's own terminal: key 5 joins 24V to 240, the name that
// kKeyTerminals gives for it. The names must agree in both tables.
const Contact kRovakContacts[] = {{0, "24V", "258"},  {1, "NO1", "C1"},   {5, "24V", "240"},  {9, "24V", "232"},
                                  {10, "24V", "231"}, {12, "NO1", "NO2"}, {13, "NC1", "NC2"}, {14, "24V", "237"},
                                  {15, "24V", "239"}, {16, "24V", "235"}, {17, "24V", "236"}, {18, "24V", "238"},
                                  {19, "24V", "234"}, {20, "24V", "233"}, {23, "24V", "256"}, {24, "24V", "257"},
                                  {25, "24V", "274"}, {26, "24V", "275"}, {27, "24V", "276"}, {29, "198", "199"}};
// Used for milling and turning alike; turning adds contacts 6 and 8, which ContactNames works out
// because their supply side can change.
const Contact kQrfContacts[] = {{0, "XT4.21", "XT4.11"}, {12, "XT2.11", "XT2.12"}, {13, "XT2.21", "XT2.22"}, {29, "XT4.22", "XT4.12"}};
const Contact kVt3Contacts[] = {{0, "EMGNC01", "EMGNC02"},      {5, "PRGNO1", "PRGNO2"},   {9, "CYSTARTNO1", "CYSTARTNO2"},
                                {10, "CYSTOPNO1", "CYSTOPNO2"}, {12, "PONNO1", "PONNO2"},  {13, "POFFNC1", "POFFNC2"},
                                {29, "EMGNC11", "EMGNC12"}};

// Pairs that give each other as partners.
const char* const kQrfPartners[][2] = {{"XT1.11", "XT1.12"}, {"XT1.21", "XT1.22"}, {"XT2.11", "XT2.12"},
                                       {"XT2.21", "XT2.22"}, {"XT4.11", "XT4.21"}, {"XT4.12", "XT4.22"}};
const char* const kVt3Partners[][2] = {{"EMGNC01", "EMGNC02"},     {"EMGNC11", "EMGNC12"},       {"PONNO1", "PONNO2"},
                                       {"POFFNC1", "POFFNC2"},     {"CYSTOPNO1", "CYSTOPNO2"}, {"CYSTARTNO1", "CYSTARTNO2"},
                                       {"A", "B"}};

// Works in both directions: XT2.11 gives XT2.12 and XT2.12 gives XT2.11. Null means that the name
// is in no pair.
template <size_t N>
const char* PartnerName(const char* const (&pairs)[N][2], const std::string& name) {
    for (const auto& p : pairs) {
        if (Named(name, p[0])) return p[1];
        if (Named(name, p[1])) return p[0];
    }
    return nullptr;
}

// The value a terminal carries now; a missing one counts as 0.
double Present(const Sock* s) { return s ? s->GetRatedValue() : 0.0; }

}  // namespace

// A panel that already has its window keeps it; the new maker serves windows built later.
void Panel::SetWindowMaker(WindowMaker maker) { Maker() = std::move(maker); }

// No window exists yet, so the reset puts the stop contacts at 1, closed, for every kind.
Panel::CEDeviceFanucOperatorPanel(Kind kind) : m_kind(kind) { ResetState(); }

// The window holds what the maker built from a reference to this panel, so it is destroyed while
// the panel's members still exist.
Panel::~CEDeviceFanucOperatorPanel() { m_window.reset(); }

// The window is kept for later calls. False means that no maker is set or that it delivered no
// window.
bool Panel::ShowKeypadAt(int x, int y) {
    if (!m_window && Maker()) m_window = Maker()(*this);
    if (!m_window) return false;
    m_window->ShowAt(x, y);
    return true;
}

bool Panel::ShowPanel() { return ShowKeypadAt(0, 0); }

void Panel::GetKeySockets(int key, std::vector<Sock*>& sockets) {
    // Cleared first, because an empty list is the answer for a key without a terminal and
    // DescribePanelKeyLink relies on it.
    sockets.clear();
    if (IsQrf() || (m_kind == kVt3 && key == 10)) return;
    for (const KeyTerminal& k : kKeyTerminals) {
        if (k.key != key) continue;
        for (Sock* s : GetSockets())
            if (s && Named(s->GetNameRef(), k.name)) sockets.push_back(s);
    }
}

// Changes the state words first and collects the contacts concerned, then rejoins them together.
// Some keys toggle, some latch until released, and some act as a group. A press that would change
// nothing returns early where a key latches, which saves the rejoin.
void Panel::PressKey(int key, int value) {
    // A key from a window or a replayed journal outside the state words changes nothing.
    if (key < 0 || key >= kContactCount) return;
    if (IsQrf() && (key == 1 || key == 2 || (key >= 23 && key <= 27))) return;
    // Through the states themselves: every write marks them touched.
    auto& s = m_statusFeets;
    std::vector<int> affected;
    if (key == 0) {
        // Both stop contacts move together: from 1 a press takes words 0 and 29 to 0, and the next
        // press returns both to 1.
        s[0] = s[29] = s[0] ? 0 : 1;
        affected = {0, 29};
    } else if (key == 1) {
        const int was = s[1];
        s[1] = was ? 0 : 1;
        affected = {1};
        // Switching key 1 off also clears word 12 if it was on, so contact 12 has to be rejoined
        // along with contact 1.
        if (was && s[12]) {
            s[12] = 0;
            affected.push_back(12);
        }
    } else if (key == 2 || key == 4 || key == 5 || (key >= 14 && key <= 22)) {
        s[key] = s[key] ? 0 : 1;
        affected = {key};
    } else if (key >= 6 && key <= 8) {
        // Keys 6 to 8 exclude one another. With 6 on, pressing 8 sets word 8, clears word 6 and
        // rejoins both; pressing the key that is already on changes nothing.
        if (s[key]) return;
        s[key] = 1;
        affected = {key};
        for (int other = 6; other <= 8; ++other)
            if (other != key && s[other]) {
                s[other] = 0;
                affected.push_back(other);
            }
    } else if (key >= 9 && key <= 11) {
        // These keys latch rather than toggle: repeated presses while held have no effect, and
        // ReleaseKey sets the word back to 0.
        if (s[key]) return;
        s[key] = 1;
        affected = {key};
    } else if (key == 12) {
        if (s[12]) return;
        // Words 12 and 13 are set together. Contact 13 must be closed when 12 closes, so a word 13
        // still at 0 is brought back as well.
        s[12] = s[13] = 1;
        affected = {12, 13};
    } else if (key == 13) {
        if (!s[13]) return;
        // Opens contact 13 and drops 12 with it. ReleaseKey later restores word 13 to 1 while 12
        // stays 0.
        s[13] = s[12] = 0;
        affected = {13, 12};
    } else if (key >= 23 && key <= 27) {
        // A key switch has positions, so the given value is stored as it is; the other keys ignore
        // the parameter.
        s[key] = value;
        affected = {key};
    } else {
        return;
    }
    // Done after the last word is written, so linked contacts are joined by their final states. A
    // contact that this kind does not have finds no terminals and is skipped.
    for (int c : affected) Rejoin(c);
}

int Panel::GetKeyState(int index) {
    // The range check also protects the array access; an index outside 0 to 22 and other than 29
    // reads as 0.
    return (index >= 0 && index <= 22) || index == 29 ? m_statusFeets[index] : 0;
}

void Panel::ReleaseKey(int key) {
    if (key < 0 || key >= kContactCount) return;
    auto& s = m_statusFeets;
    if (key == 0) {
        // On the VT3 a stop button still locked in its window holds both stop contacts open after
        // the mouse lets go; otherwise they close again.
        const int rest = m_kind == kVt3 && m_window && m_window->IsEmergencyStopSet() ? 0 : 1;
        s[0] = s[29] = rest;
    } else if ((key >= 1 && key <= 12) || key == 14 || key == 16 || key == 17 || (key >= 19 && key <= 22)) {
        s[key] = 0;
    } else if (key == 13) {
        // Contact 13 rests closed, so its release writes 1 where other keys get 0.
        s[13] = 1;
    }
}

int Panel::GetKeyLink(int key, tag_KeyLinkInfo& info) { return DescribePanelKeyLink(*this, key, info); }

bool Panel::QrfPairSupplied(const char* plus, const char* minus, bool& present) const {
    const Sock* p = Term(plus);
    const Sock* m = Term(minus);
    const double vp = Present(p), vm = Present(m);
    // A negative reading means that the terminal carries no voltage. A missing terminal reads 0,
    // so it counts as present here and is then refused by the next line.
    present = vp >= 0 && vm >= 0;
    if (!present || !p || !m) return false;
    // Accepts 20 to 28 V between the terminals, with minus within 4 V of zero: 24 and 0 pass, 29
    // and 5 fail, although their difference is 24. The right voltage alone is not enough, as the
    // nets must also lead to a 24 V supply.
    if (std::fabs(vp - vm - 24.0) > 4.0 || std::fabs(vm) > 4.0) return false;
    const int ids[2] = {p->GetNetId(), m->GetNetId()};
    return IsFedBy24VSupply(ids) != 0;
}

int Panel::CheckPanelSupply() {
    if (m_kind == kRovak || m_kind == kVt3) {
        // The test fails when both terminals of one pair are without voltage. One live terminal is
        // enough for its pair, and a terminal the panel lacks reads 0 and cannot fail it.
        const bool sa = Present(Term("SA1")) < 0 && Present(Term("SA2")) < 0;
        const bool no = Present(Term("NO1")) < 0 && Present(Term("NO2")) < 0;
        return sa || no ? 0 : 1;
    }
    if (m_kind != kQrfMilling) return 0;
    bool first = false, second = false;
    const bool firstGood = QrfPairSupplied("XT1.11", "XT1.12", first);
    const bool secondGood = QrfPairSupplied("XT1.21", "XT1.22", second);
    // Exactly one input pair may be live. With the first dead the second decides, with the second
    // dead the first decides, and with both live the answer is 0, even if each is good by itself.
    if (!first) return secondGood ? 1 : 0;
    if (!second) return firstGood ? 1 : 0;
    return 0;
}

// A connector that the kind does not have stays null, so comparing a real socket with it fails and
// the connector code leaves that socket alone.
void Panel::Simulate() {
    m_cb1 = IsQrf() ? Term("CB1") : nullptr;
    m_cb104 = m_kind == kVt3 ? Term("CB104") : nullptr;
}

void Panel::UpdatePowerState() {
    if (m_kind == kRovak) {
        m_powered = 1;
        return;
    }
    m_powered = 0;
    if (m_kind == kVt3) {
        const Sock* far = SingleCableEnd(m_cb104);
        // The VT3 has no supply test of its own here: it takes the power state of the unit whose
        // CB104 is at the other end of the cable, so it follows that unit's update.
        if (far && far->GetOwner() && Named(far->GetNameRef(), "CB104")) m_powered = far->GetOwner()->IsPowered();
        return;
    }
    // Clearing the name removes contacts 6 and 8 until a supply terminal is chosen again below.
    if (m_kind == kQrfTurning) m_supplyName.clear();
    const Sock* plus = Term("XT1.11");
    const Sock* minus = Term("XT1.12");
    if (!plus || !minus) return;
    if (m_kind == kQrfTurning) m_supplyName = "XT1.11";
    int ids[2] = {plus->GetNetId(), minus->GetNetId()};
    // If either terminal of the first pair is on no net, both ids are taken from the second pair,
    // so plus and minus are not mixed between pairs. The stored name records which pair was
    // chosen, not that it is fed.
    if (ids[0] < 0 || ids[1] < 0) {
        const Sock* p2 = Term("XT1.21");
        const Sock* m2 = Term("XT1.22");
        ids[0] = p2 ? p2->GetNetId() : -1;
        ids[1] = m2 ? m2->GetNetId() : -1;
        if (m_kind == kQrfTurning) m_supplyName = "XT1.21";
    }
    if (ids[0] >= 0 && ids[1] >= 0 && IsFedBy24VSupply(ids)) m_powered = 1;
}

void Panel::SetOverloaded(int flag) {
    CLibElem::SetOverloaded(flag);
    // This panel puts its contacts on the circuit in every pass, not only at a key press, with
    // the stop, machine-lock and key-switch contacts as its window shows them.
    if (m_kind != kVt3 || flag != 0) return;
    // Without a window the words keep the values left by key presses or the reset.
    if (m_window) {
        m_statusFeets[0] = m_statusFeets[29] = m_window->QuerySignal(0) ? 1 : 0;
        m_statusFeets[1] = m_window->QuerySignal(1) ? 1 : 0;
        m_statusFeets[5] = m_window->QuerySignal(5) ? 1 : 0;
    }
    for (int c = 0; c < kContactCount; ++c) Rejoin(c);
}

Sock* Panel::GetPartnerSocket(Sock* socket) {
    if (!socket) return nullptr;
    const std::string& name = socket->GetNameRef();
    const char* other = nullptr;
    if (IsQrf()) {
        other = PartnerName(kQrfPartners, name);
    } else if (m_kind == kVt3) {
        other = PartnerName(kVt3Partners, name);
    } else {
        static const char* const fixed[][2] = {{"NC11", "NC12"}, {"NC21", "NC22"}};
        static const char* const commons[][3] = {{"C1", "NO1", "NC1"},     {"1C1", "1NO1", "1NC1"}, {"1C2", "1NO2", "1NC2"},
                                                 {"2C1", "2NO1", "2NC1"}, {"2C2", "2NO2", "2NC2"}};
        other = PartnerName(fixed, name);
        // In a changeover set NO1 and NC1 both lead to C1, while C1 leads to one of them by word
        // 0: to NO1 when it is nonzero, to NC1 when it is 0. The loop stops as soon as a partner
        // is known, including one from the fixed pairs.
        for (const auto& c : commons) {
            if (other) break;
            if (Named(name, c[1]) || Named(name, c[2])) other = c[0];
            else if (Named(name, c[0])) other = m_statusFeets[0] ? c[1] : c[2];
        }
    }
    return other ? Term(other) : nullptr;
}

// On false the two strings are left as they were, so callers have to test the result before using
// them.
bool Panel::ContactNames(int index, std::string& a, std::string& b) const {
    auto find = [&](const Contact* list, size_t n) {
        for (size_t i = 0; i < n; ++i)
            if (list[i].index == index) {
                a = list[i].a;
                b = list[i].b;
                return true;
            }
        return false;
    };
    switch (m_kind) {
    case kRovak: return find(kRovakContacts, std::size(kRovakContacts));
    case kVt3: return find(kVt3Contacts, std::size(kVt3Contacts));
    case kQrfTurning:
        // The supply-side contacts only once a power decision found the supply terminal.
        if ((index == 6 || index == 8) && !m_supplyName.empty()) {
            a = m_supplyName;
            b = index == 6 ? "XT3.52" : "XT3.62";
            return true;
        }
        [[fallthrough]];
    // Turning arrives here for its remaining contacts, including 6 and 8 while no supply terminal
    // is known, for which this table has no row.
    case kQrfMilling: return find(kQrfContacts, std::size(kQrfContacts));
    }
    return false;
}

// Fills the two pointers in the order of the terminal list, not of the table. They are not cleared
// here, so the caller must pass them in as null.
void Panel::GetContactPair(int index, Sock*& first, Sock*& second) {
    std::string a, b;
    if (!ContactNames(index, a, b)) return;
    for (Sock* s : GetSockets()) {
        if (!s || (first && second)) break;
        const bool match = Named(s->GetNameRef(), a.c_str()) || Named(s->GetNameRef(), b.c_str());
        if (!match) continue;
        if (!first) first = s;
        else second = s;
    }
}

void Panel::Rejoin(int contact) {
    Sock* a = nullptr;
    Sock* b = nullptr;
    GetContactPair(contact, a, b);
    // Both terminals must exist, otherwise nothing is joined. The word is reduced to 0 or 1, so a
    // key switch at position 2 still counts as closed.
    if (a && b) ConnectSockets(a, b, m_statusFeets[contact] ? 1 : 0);
}

int Panel::AreSocketsJoined(Sock* a, Sock*) {
    // The Rovak panel's contacts conduct only through the re-join at a key press.
    if (m_kind == kRovak) return 0;
    int index = -1;
    // The second terminal is not examined: the answer is the state of the contact that the first
    // one belongs to.
    return GetContactGroup(a, index);
}

// Gives the contact number through index and its state as the result. A terminal of no contact
// yields -1 and 0.
int Panel::GetContactGroup(Sock* socket, int& index) {
    index = -1;
    if (!socket || m_kind == kRovak) return 0;
    const std::string& name = socket->GetNameRef();
    if (IsQrf()) {
        static const struct {
            const char* name;
            int group;
        } groups[] = {{"XT2.11", 12}, {"XT2.12", 12}, {"XT2.21", 13}, {"XT2.22", 13},
                      {"XT4.21", 0},  {"XT4.11", 0},  {"XT4.22", 29}, {"XT4.12", 29}};
        for (const auto& g : groups)
            if (Named(name, g.name)) index = g.group;
    } else {
        static const struct {
            const char* text;
            int group;
        } groups[] = {{"EMGNC0", 0}, {"EMGNC1", 29}, {"PONNO", 12}, {"POFFNC", 13}, {"CYSTOPNO", 10}, {"CYSTARTNO", 9}};
        // Matches a part of the name, with regard to case: EMGNC01 and EMGNC02 contain "EMGNC0"
        // and give 0, EMGNC11 gives 29. One row thus covers both ends of a contact.
        for (const auto& g : groups)
            if (name.find(g.text) != std::string::npos) {
                index = g.group;
                break;
            }
        // A pair whose state word nothing sets: it never conducts.
        if (index < 0 && (Named(name, "A") || Named(name, "B"))) index = 50;
    }
    // The test guards the array, since index is still -1 for a terminal outside the groups.
    return index >= 0 ? m_statusFeets[index] : 0;
}

int Panel::IsControlTerminal(int index) {
    const auto& sockets = GetSockets();
    return index >= 0 && size_t(index) < sockets.size() && sockets[size_t(index)] && sockets[size_t(index)]->IsLinkState0() ? 1 : 0;
}

// Puts the contacts in their rest positions, with 0, 13 and 29 closed. It writes words without
// rejoining, and words not named for a kind keep their values.
void Panel::ResetState() {
    auto& s = m_statusFeets;
    // Both ends are included: zero(3, 12) clears ten words.
    auto zero = [&s](int from, int to) {
        for (int k = from; k <= to; ++k) s[k] = 0;
    };
    switch (m_kind) {
    case kRovak:
        // The QRF panels have no keys 1, 2 and 23-28 and keep those words.
        zero(1, 2);
        zero(23, 28);
        [[fallthrough]];
    case kQrfMilling:
    case kQrfTurning:
        s[0] = 1;
        zero(3, 12);
        s[13] = 1;
        zero(14, 22);
        s[29] = 1;
        break;
    case kVt3:
        // The VT3 reset respects the window: a stop button still locked there leaves both stop
        // contacts open.
        s[0] = s[29] = m_window && m_window->IsEmergencyStopSet() ? 0 : 1;
        zero(3, 10);
        s[12] = 0;
        s[13] = 1;
        s[14] = 0;
        s[16] = s[17] = 0;
        zero(19, 22);
        zero(39, 49);
        break;
    }
}

int Panel::ResetConnector(Sock* socket) {
    int count = socket->Reset(0) ? 1 : 0;
    // Only CB1 hands its state to the other end of a cable, so only there is the far socket reset
    // too and counted.
    if (socket != m_cb1) return count;
    if (Sock* far = SingleCableEnd(socket); far && far->Reset(0)) ++count;
    return count;
}

int Panel::PropagateConnectorIn(Sock* socket) {
    // A powered panel takes nothing in here. The method serves to withdraw a value that CB1 or
    // another connector still holds as net root after the power has gone.
    if (!IsQrf() || !socket || !socket->IsLinkState2() || m_powered) return 0;
    return !socket->IsUnconstrained() && socket->IsNetRoot() ? ResetConnector(socket) : 0;
}

int Panel::PropagateConnectorOut(Sock* socket) {
    if (!IsQrf() || !socket) return 0;
    if (!m_powered) return ResetConnector(socket);
    if (!socket->HasWires()) return 0;
    const CEDevicePLine* w = socket->GetWire(0);
    // Cables on other connectors stop here, as CB1 is the one that passes a signal on.
    if (!w || !w->IsIntact() || !w->IsCable() || socket != m_cb1) return 0;
    std::vector<Sock*> far;
    std::vector<std::string> cores;
    w->CollectLinkedSockets(far, cores, socket);
    if (far.size() != 1) return 0;
    Sock* f = far.front();
    // The far end must be free, so a value from elsewhere is not overwritten, and it must accept
    // the link before its state is set.
    if (!f || !f->GetOwner() || !f->IsUnconstrained() || !socket->AddLinkedId(f->GetId())) return 0;
    if (!f->SetValue(socket, 0, socket->GetState(), kNone)) return 0;
    f->SetPinSlot(socket->GetId(), -1);
    return 1 + f->GetOwner()->PropagateFrom(socket, f, 0, socket->GetState());
}

// Describes a key by its first terminal, even if several match. Key, terminal id and device id let
// the caller find it again, and hasValue is 1 while that terminal carries a value. A key without a
// terminal returns 0 with a fixed empty record.
int DescribePanelKeyLink(CLibElem& panel, int key, tag_KeyLinkInfo& info) {
    std::vector<Sock*> sockets;
    panel.GetKeySockets(key, sockets);
    if (sockets.empty()) {
        info = {0, 0, -1, 0};
        return 0;
    }
    info.key = key;
    info.socketId = sockets.front()->GetId();
    info.eid = panel.GetEID();
    info.hasValue = sockets.front()->IsUnconstrained() ? 0 : 1;
    return 1;
}

bool RegisterFanucOperatorPanels() {
    bool ok = RegisterPlainDevice<CEDeviceOperatorCtrlFaunc0iMateMDSolvane_Rovak>("CEDeviceOperatorCtrlFaunc0iMateMDSolvane_Rovak");
    // The call comes before ok in each line, so a refused class does not stop the next ones from
    // being registered.
    ok = RegisterPlainDevice<CEDeviceOperatorCtrlFaunc0iMateMD_QRF_P01_C243M>("CEDeviceOperatorCtrlFaunc0iMateMD_QRF_P01_C243M") && ok;
    ok = RegisterPlainDevice<CEDeviceOperatorCtrlFaunc0iMateTD_QRF_P01_C243T>("CEDeviceOperatorCtrlFaunc0iMateTD_QRF_P01_C243T") && ok;
    ok = RegisterPlainDevice<CEDeviceOperatorCtrlFaunc0iMateTCTarvik>("CEDeviceOperatorCtrlFaunc0iMateTCTarvik") && ok;
    return ok;
}
