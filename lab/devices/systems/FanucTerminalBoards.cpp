/*
 * Models the contacts behind four kinds of operator panel in one class, with m_kind choosing the
 * behaviour. A key press goes through PressKey, which changes the contact states in m_statusFeets
 * and then lets Rejoin connect or part the matching terminals. On the Solvane kinds each FANUC or
 * HNC-21T check pass also runs the other way round: SyncTerminals reads the switch positions from
 * the window, sets contacts 23 to 27 from them and reports to the controller which signals arrive.
 * Without an installed window maker that part does nothing, while keys and contacts still work.
 */
#include "lab/devices/systems/FanucTerminalBoards.h"

#include "lab/core/LabCheck.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabDeviceRegistry.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "state/StateParams.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

using Sock = CEDeviceLinkSocket;
using Board = CEDeviceFanucTerminalBoard;

bool Named(const std::string& name, const char* text) { return strcasecmp(name.c_str(), text) == 0; }
bool Begins(const std::string& name, const char* text) { return strncasecmp(name.c_str(), text, strlen(text)) == 0; }

// The static inside the function is built on first use, so a maker can be installed before other
// globals of the program are initialised. All boards share it.
Board::WindowMaker& Maker() {
    static Board::WindowMaker maker;
    return maker;
}

// Contact n of the Solvane boards: the two terminals it joins and the key's own output terminal
// (the one wired towards the controller), null where the contact has none.
struct SolvaneContact {
    int index;
    const char* a;
    const char* b;
    const char* key;
};

// Contact numbers have gaps, so a row is found by its index field and not by its place: contact 5
// stands in the third row. A contact with no row has no terminals here, and PressKey then changes
// its state alone.
const SolvaneContact kSolvaneContacts[] = {
    {0, "24V", "258", "258"},   {1, "SA1", "SA2", nullptr}, {5, "24V", "240", "240"},   {9, "24V", "232", "232"},
    {10, "24V", "231", "231"},  {12, "NO1", "NO2", nullptr}, {13, "NC1", "NC2", nullptr}, {14, "24V", "237", "237"},
    {15, "24V", "239", "239"},  {16, "24V", "235", "235"},  {17, "24V", "236", "236"},  {18, "24V", "238", "238"},
    {19, "24V", "234", "234"},  {20, "24V", "233", "233"},  {23, "24V", "256", "256"},  {24, "24V", "257", "257"},
    {25, "24V", "274", "274"},  {26, "24V", "275", "275"},  {27, "24V", "276", "276"},  {29, "198", "199", nullptr},
};

const SolvaneContact* FindSolvaneContact(int index, bool milling) {
    // Contact 29, between "198" and "199", exists on the WEX board only.
    if (index == 29 && !milling) return nullptr;
    for (const SolvaneContact& c : kSolvaneContacts)
        if (c.index == index) return &c;
    return nullptr;
}

// The mode switch's code on contacts 25, 26 and 27 (closed = 1), by position EDIT ... REF; REF
// is JOG with the reference-return signal.
constexpr int kModeCodes[6][3] = {{0, 1, 1}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {1, 0, 1}};
// Signal 28 is what tells REF from JOG, since both rows above hold 1, 0, 1.
constexpr int kZrnSignal = 28;
constexpr int kLastContact = 29;

// The terminal of the same name with its last digit 1 and 2 swapped.
Sock* SwappedDigitPartner(const CLibElem& e, const std::string& name) {
    // "B3.1" gives "B3.2" and the reverse; a name ending in anything but 1 or 2 has no partner.
    if (name.empty() || (name.back() != '1' && name.back() != '2')) return nullptr;
    std::string other = name;
    other.back() = name.back() == '1' ? '2' : '1';
    return e.FindSocketByNameNoCase(other);
}

// The contact a Marvo "B<n>.<m>" terminal belongs to; -1 when the name holds none of the board's.
int MarvoContactOf(const std::string& name) {
    // Names of one character, such as "1" and "2", are the terminals of contact 0.
    if (name.size() == 1) return 0;
    if (name.empty() || std::toupper(static_cast<unsigned char>(name[0])) != 'B') return -1;
    // At most two digits: names numbered past the board's contacts name none.
    const size_t dot = name.find('.');
    // The dot has to stand at position 2 or 3: "B3.1" and "B12.2" go on, "B.1" and "B100.1" do
    // not.
    if (dot == std::string::npos || dot < 2 || dot > 3) return -1;
    for (size_t i = 1; i < dot; ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    const int n = std::atoi(name.substr(1, dot - 1).c_str());
    return n <= kLastContact ? n : -1;
}

}  // namespace

// A new maker affects boards that have no window yet; a window already made stays.
void Board::SetWindowMaker(WindowMaker maker) { Maker() = std::move(maker); }

// m_kind is set before the body runs, and ResetState depends on it to choose the rest states.
Board::CEDeviceFanucTerminalBoard(Kind kind) : m_kind(kind) { ResetState(); }

// The window was made with a reference to this board, so it is destroyed while the board's members
// still exist.
Board::~CEDeviceFanucTerminalBoard() { m_window.reset(); }

IFanucBoardWindow* Board::MakeWindow() {
    // As long as there is no window each call tries again, so a maker installed after the board
    // was created still takes effect.
    if (!m_window && Maker()) {
        m_window = Maker()(*this);
        if (m_window && IsSolvane()) m_window->ShowAxisKeys(m_kind == kWex ? 1 : 0);
    }
    return m_window.get();
}

bool Board::ShowKeypadAt(int x, int y) {
    // kStd is tested first, so that no window is made for the board without keys.
    if (m_kind == kStd || !MakeWindow()) return false;
    m_window->ShowAt(x, y);
    return true;
}

bool Board::ShowPanel() { return ShowKeypadAt(0, 0); }

void Board::GetKeySockets(int key, std::vector<Sock*>& sockets) {
    sockets.clear();
    const SolvaneContact* c = IsSolvane() ? FindSolvaneContact(key, m_kind == kWex) : nullptr;
    // Contacts 1, 12, 13 and 29 have no key terminal of their own, and the caller gets an empty
    // list for them.
    if (!c || !c->key) return;
    for (Sock* s : GetSockets())
        if (s && Named(s->GetNameRef(), c->key)) sockets.push_back(s);
}

void Board::PressKey(int key, int value) {
    // A key from a window or a replayed journal outside the state words changes nothing.
    if (key < 0 || key >= kContactCount || m_kind == kStd) return;
    // Through the states themselves: every write marks them touched.
    auto& s = m_statusFeets;
    // The pressed key has to stay the first entry: the Marvo board cuts this list to one element
    // before rejoining.
    std::vector<int> affected{key};
    const bool marvo = m_kind == kMarvo;
    auto toggle = [&] { s[key] = s[key] ? 0 : 1; };
    if (key == 0) {
        toggle();
        if (m_kind == kWex) {
            s[29] = s[0];
            affected.push_back(29);
        }
    } else if (key == 1) {
        // The old state is kept because only opening contact 1 drops contact 12. Example: with
        // both at 1, a press leaves both at 0; with contact 1 at 0, a press closes it and leaves
        // 12 alone.
        const int was = s[1];
        toggle();
        if (!marvo && was && s[12]) {
            s[12] = 0;
            affected.push_back(12);
        }
    } else if (key == 2 || key == 4 || key == 5 || (key >= 20 && key <= 22) || (!marvo && key >= 14 && key <= 19)) {
        toggle();
    } else if (key >= 6 && key <= 8) {
        // Keys 6 to 8 exclude one another. Pressing the one already on changes nothing, so a press
        // alone cannot leave the three without a selection.
        if (s[key]) return;
        s[key] = 1;
        for (int other = 6; other <= 8; ++other)
            if (other != key && s[other]) {
                s[other] = 0;
                affected.push_back(other);
            }
    } else if ((key >= 9 && key <= 11) || (marvo && key == 12)) {
        // These keys latch: a second press has no effect, and ReleaseKey or ResetState brings them
        // back to 0.
        if (s[key]) return;
        s[key] = 1;
    } else if (key == 12) {
        if (s[12]) return;
        // Closing 12 also closes 13 again, and pressing 13 opens both. Each press thus leaves the
        // pair in one common state, which the shared `state` at the end relies on.
        s[12] = s[13] = 1;
        affected.push_back(13);
    } else if (key == 13) {
        if (!s[13]) return;
        s[13] = 0;
        if (!marvo) {
            s[12] = 0;
            affected.push_back(12);
        }
    } else if (!marvo && key >= 23 && key <= 27) {
        // `value` counts for contacts 23 to 27 alone, the selector codes written by SyncTerminals;
        // the other keys work out their new state themselves.
        s[key] = value;
    } else {
        return;
    }
    // Every contact the key moved ends in the key's state (or has no terminals).
    const int state = s[key] ? 1 : 0;
    if (marvo) affected.resize(1);
    // A neighbour cleared by keys 6 to 8 gets the pressed key's state 1 here as well. That has no
    // effect on the Solvane boards because 6 to 8 have no row in kSolvaneContacts; giving them one
    // would need a state per contact.
    for (int c : affected) Rejoin(c, state);
}

int Board::GetKeyState(int index) {
    if (!IsSolvane()) return 0;
    return (index >= 0 && index <= 22) || (index == 29 && m_kind == kWex) ? m_statusFeets[index] : 0;
}

void Board::ReleaseKey(int key) {
    if (key < 0 || key >= kContactCount || m_kind == kStd) return;
    auto& s = m_statusFeets;
    if (key == 0) {
        // Contact 0 rests closed, like contact 13 below and, on the WEX board, contact 29; the
        // others handled here rest open.
        s[0] = 1;
        if (m_kind == kWex) s[29] = 1;
    } else if ((key >= 1 && key <= 12) || key == 14 || key == 16 || key == 17 || (key >= 19 && key <= 22)) {
        s[key] = 0;
    } else if (key == 13) {
        s[13] = 1;
    }
}

int Board::CheckPanelSupply() {
    if (!IsSolvane()) return 0;
    // A missing terminal counts as carrying a value.
    auto open = [this](const char* name) {
        const Sock* t = Term(name);
        return t && t->GetRatedValue() < 0;
    };
    // A negative value marks a terminal as open. The supply is missing when both ends of the SA
    // pair or both ends of the NO pair are open; a value on one end of each pair is enough for 1.
    return (open("SA1") && open("SA2")) || (open("NO1") && open("NO2")) ? 0 : 1;
}

int Board::GetKeyLink(int key, tag_KeyLinkInfo& info) { return DescribePanelKeyLink(*this, key, info); }

void Board::UpdatePowerState() {
    // The Solvane boards count as powered whatever their wiring, the Marvo board as unpowered, and
    // the plain board keeps the value it has.
    if (IsSolvane()) m_powered = 1;
    else if (m_kind == kMarvo) m_powered = 0;
}

Sock* Board::GetPartnerSocket(Sock* socket) {
    if (!socket || m_kind == kStd) return nullptr;
    const std::string& name = socket->GetNameRef();
    if (m_kind == kMarvo) {
        if (socket->IsLinkState0() || name.find_first_of("sS") != std::string::npos) return nullptr;
        return SwappedDigitPartner(*this, name);
    }
    if (socket->IsLinkState0()) return Named(name, "24V") ? Term("258") : nullptr;
    if (m_kind == kHdn) return SwappedDigitPartner(*this, name);
    // The WEX pairs are listed because swapping a last digit 1 and 2 would not find "199" for
    // "198".
    static const char* const pairs[][2] = {{"NO1", "NO2"}, {"NC1", "NC2"}, {"SA1", "SA2"}, {"198", "199"}};
    for (const auto& p : pairs) {
        if (Named(name, p[0])) return Term(p[1]);
        if (Named(name, p[1])) return Term(p[0]);
    }
    return nullptr;
}

void Board::GetContactPair(int index, Sock*& first, Sock*& second) {
    std::string a, b;
    bool contains = false;
    if (m_kind == kMarvo) {
        if (index == 0) {
            a = "1";
            b = "2";
        } else if (index >= 1 && index <= 20) {
            char text[16];
            // The dot belongs to the search text: "B1." must not match "B12.1".
            std::snprintf(text, sizeof text, "B%d.", index);
            a = text;
            contains = true;
        } else {
            return;
        }
    } else if (const SolvaneContact* c = IsSolvane() ? FindSolvaneContact(index, m_kind == kWex) : nullptr) {
        a = c->a;
        b = c->b;
    } else {
        return;
    }
    for (Sock* s : GetSockets()) {
        // Both references have to be null on entry, as Rejoin passes them, since they are filled
        // only while empty. `first` is the match that stands earlier in the terminal list, not
        // necessarily the contact's `a`.
        if (!s || (first && second)) break;
        const std::string& name = s->GetNameRef();
        const bool match = contains ? name.find(a) != std::string::npos : Named(name, a.c_str()) || Named(name, b.c_str());
        if (!match) continue;
        if (!first) first = s;
        else second = s;
    }
}

void Board::Rejoin(int contact, int state) {
    Sock* a = nullptr;
    Sock* b = nullptr;
    GetContactPair(contact, a, b);
    if (a && b) ConnectSockets(a, b, state);
}

int Board::AreSocketsJoined(Sock* a, Sock*) {
    int index = -1;
    // The first terminal's contact alone decides; the second terminal is not looked at.
    return GetContactGroup(a, index);
}

int Board::GetContactGroup(Sock* socket, int& index) {
    index = -1;
    if (!socket || m_kind == kStd) return 0;
    const std::string& name = socket->GetNameRef();
    if (m_kind == kMarvo) {
        index = MarvoContactOf(name);
    } else if (name.size() == 3) {
        // Two letters are enough since the length is already known to be 3: "NO1" and "NO2" both
        // give contact 12. "24V" feeds many contacts but is counted to contact 0.
        if (Begins(name, "NO")) index = 12;
        else if (Begins(name, "NC")) index = 13;
        else if (Begins(name, "SA")) index = 1;
        else if (Named(name, "24V") || Named(name, "258")) index = 0;
        else if (m_kind == kWex && (Named(name, "198") || Named(name, "199"))) index = 29;
    }
    return index >= 0 ? m_statusFeets[index] : 0;
}

int Board::IsControlTerminal(int index) {
    const auto& sockets = GetSockets();
    if (index < 0 || size_t(index) >= sockets.size() || !sockets[size_t(index)]) return 0;
    const Sock* s = sockets[size_t(index)];
    if (!s->IsLinkState0()) return 0;
    if (m_kind != kStd) return 1;
    for (const char* n : {"P24", "M", "X3", "X4", "X5", "X10", "X100", "X101"})
        if (Named(s->GetNameRef(), n)) return 1;
    return 0;
}

void Board::ResetState() {
    auto& s = m_statusFeets;
    switch (m_kind) {
    case kWex:
    case kHdn:
        for (int k = 0; k < kContactCount; ++k) s[k] = 0;
        s[0] = s[13] = 1;
        if (m_kind == kWex) s[29] = 1;
        break;
    case kMarvo:
        for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 17, 19, 20, 21, 22}) s[k] = 0;
        s[0] = s[13] = 1;
        break;
    case kStd: break;
    }
}

int Board::RunPassHook(int check, int&) {
    if (!IsSolvane() || (check != kLabCheckFanucMC && check != kLabCheckFanucTC && check != kLabCheckHNC21T)) return 0;
    // The window holds the switches' positions: made (hidden) at the first pass, so the stop,
    // key lock and mode count from then and not only once the student opened it.
    MakeWindow();
    SyncTerminals();
    // With the state missing or the controller off, the lamps are put out again in each pass.
    if (!g_pStateParams || !g_pStateParams->IsPowerOn()) ResetPanelLamps();
    return 0;
}

bool Board::Sync(int key) {
    tag_KeyLinkInfo info;
    GetKeyLink(key, info);
    // The record keeps the key's code even when the board lacks its terminal.
    return SyncPanelSignal({key, info.socketId, info.eid, info.hasValue}) != 0;
}

void Board::SwitchSignal(int code, int on) {
    // Writes only on a real change, so calling it in every pass does not set the same signal again
    // and again.
    if ((GetPanelSignal(code) != 0) != (on != 0)) SetPanelSignal(code, on);
}

void Board::SyncTerminals() {
    IFanucBoardWindow* w = m_window.get();
    if (!w || !IsSolvane()) return;
    const auto& s = m_statusFeets;
    // Emergency stop: released only while "258" reaches the controller and the contact is closed.
    if (Sync(0) && s[0]) {
        if (!GetPanelSignal(0)) {
            SetPanelSignal(0, 1);
            w->ClearEmergencyStopFlag();
        } else if (w->IsEmergencyStopSet()) {
            w->SetEmergencyStop(0);
        }
    } else {
        w->SetEmergencyStop(1);
        SwitchSignal(0, 0);
    }
    // An unwired key lock leaves program editing unlocked.
    if (!Sync(5)) SwitchSignal(5, 1);

    const int axis = w->GetAxisPosition();
    if (axis >= 0 && axis <= 2) {
        // Axis 0 closes 23 alone, axis 1 closes 24 alone and axis 2 closes both. The contacts are
        // set before Sync, because the signal can reach the controller only through the contact as
        // it now stands.
        PressKey(23, axis != 1 ? 1 : 0);
        PressKey(24, axis != 0 ? 1 : 0);
        const bool first = Sync(23);
        const bool second = Sync(24);
        if (first && second) w->SetSelectedAxis(axis);
        else SwitchSignal(23, 0);
    }

    const int mode = w->GetModePosition();
    // The range check also protects the row index into kModeCodes. Positions outside it leave
    // contacts 25 to 27 and signal 28 as they are.
    if (mode < IFanucBoardWindow::kEdit || mode > IFanucBoardWindow::kRef) return;
    bool wired = true;
    for (int i = 0; i < 3; ++i) {
        // The loop does not stop at a missing wire, so all three contacts take the new code. For
        // MEM (0, 0, 1) contact 27 closes and 25 and 26 open; one signal that does not arrive is
        // enough to keep the mode from being selected.
        PressKey(25 + i, kModeCodes[mode][i]);
        if (!Sync(25 + i)) {
            SwitchSignal(25 + i, 0);
            wired = false;
        }
    }
    if (mode == IFanucBoardWindow::kRef && wired) {
        w->SelectMode(mode);
        SwitchSignal(kZrnSignal, 1);
        return;
    }
    SwitchSignal(kZrnSignal, 0);
    if (wired) w->SelectMode(mode);
}

void Board::ResetPanelLamps() {
    if (!m_window || !IsSolvane()) return;
    const bool folder = m_window->UsesFolderBitmaps() != 0;
    for (int i = 0; i < 4; ++i) {
        // Example with the built-in pictures: lamp 1 gets "16386" and "16387", lamp 3 gets "16390"
        // and "16391".
        const bool red = i == 0 || i == 3;
        if (folder) {
            const std::string base = std::string("res_solvane_0iMD_rovak/") + (red ? "bigred_off" : "biggreen_off");
            m_window->ShowLampPicture(i, base + "_u", base + "_d");
        } else {
            m_window->ShowLampPicture(i, red ? "16390" : "16386", red ? "16391" : "16387");
        }
    }
}

bool RegisterFanucTerminalBoards() {
    bool ok = RegisterPlainDevice<CEDeviceOperatorCtrlFaunc0iMateMCSolvane_WEX>("CEDeviceOperatorCtrlFaunc0iMateMCSolvane_WEX");
    // `&& ok` stands after the call, so a failed registration does not stop the following ones.
    ok = RegisterPlainDevice<CEDeviceOperatorCtrlFaunc0iMateTCSolvane_HDN>("CEDeviceOperatorCtrlFaunc0iMateTCSolvane_HDN") && ok;
    ok = RegisterPlainDevice<CEDeviceOperatorCtrlFaunc0iMateTurnMarvo>("CEDeviceOperatorCtrlFaunc0iMateTurnMarvo") && ok;
    ok = RegisterPlainDevice<CEDeviceOperatorCtrlFaunc0iMateTurnStd>("CEDeviceOperatorCtrlFaunc0iMateTurnStd") && ok;
    return ok;
}
