/*
 * Runs the soft-key menus of a program page as a small state machine for each mode group. An
 * operating mode is mapped to its group, and the group's stored state yields the sub-page, key-in
 * visibility, highlight, captions and title. Soft keys and typing change that state or call the
 * host for the actual operation. State numbers mean different things in each group, so a change to
 * one must be carried through the key handlers and the display methods alike.
 */
#include "controllers/fanuc0im/program/PrgViews.h"

namespace fanuc0im {

namespace {

constexpr const char* kAuto = "Fanuc0iPagePrgAuto";
constexpr const char* kEdit = "Fanuc0iPagePrgEdit";

using Caption = CPrgViews::Caption;
// The initialisers follow Caption's field order: section, key, text, keep.
constexpr Caption Lang(const char* section, const char* key) { return {section, key, nullptr, false}; }
constexpr Caption Text(const char* text) { return {nullptr, nullptr, text, false}; }
constexpr Caption kEmpty{};
constexpr Caption kKeep{nullptr, nullptr, nullptr, true};

}  // namespace

// A mode number not listed falls into kOther, so any value has a group and a valid slot in
// m_states.
PrgGroup PrgGroupOf(int mode) {
    switch (mode) {
    case 1:
    case 16:
    case 17: return PrgGroup::kMem;
    case 7:
    case 13:
    case 14:
    case 15: return PrgGroup::kMdi;
    case 25: return PrgGroup::kEdit;
    default: return PrgGroup::kOther;
    }
}

// Takes the state as an argument instead of reading the stored one, so Enter can ask which page a
// state would show before going there. In MEM, 0 and 4 show the text, 1 and 5 the check page, 2
// and 3 the block page.
PrgSubPage CPrgViews::ShownIn(PrgGroup group, int state) const {
    switch (group) {
    case PrgGroup::kMem:
        if (state == 1 || state == 5) return PrgSubPage::kCheck;
        if (state == 2 || state == 3) return PrgSubPage::kBlock;
        return PrgSubPage::kText;
    case PrgGroup::kEdit: return state == 3 ? PrgSubPage::kLibrary : PrgSubPage::kText;
    case PrgGroup::kMdi:
        if (state == 1) return PrgSubPage::kMdi;
        if (state == 2 || state == 3) return PrgSubPage::kBlock;
        return PrgSubPage::kText;
    case PrgGroup::kOther: return state == 1 || state == 2 ? PrgSubPage::kBlock : PrgSubPage::kText;
    }
    // Reached just for a value outside the enumerators; the switch returns for the four named
    // groups.
    return PrgSubPage::kText;
}

PrgSubPage CPrgViews::Shown(int mode) const {
    const PrgGroup g = PrgGroupOf(mode);
    return ShownIn(g, State(g));
}

bool CPrgViews::KeyInShown(int mode) const {
    const PrgGroup g = PrgGroupOf(mode);
    // In MDI the key-in line belongs to the MDI page (1) and the operation menu (4); the text and
    // block views hide it.
    return g != PrgGroup::kMdi || State(g) == 1 || State(g) == 4;
}

bool CPrgViews::Enter(PrgGroup group, int state) {
    // A refused entry leaves the state untouched. The result lets callers switch the block display
    // only when the view really changed.
    if (!m_host.HasSubPage(ShownIn(group, state))) return false;
    SetState(group, state);
    return true;
}

void CPrgViews::OnSoftKey(int mode, int key) {
    switch (PrgGroupOf(mode)) {
    case PrgGroup::kMem: MemKey(key); break;
    case PrgGroup::kEdit: EditKey(key); break;
    // The table index is the soft key less one: in MDI key 3 leads to state 2. In the other modes
    // key 2 leads nowhere, key 3 to state 1 and key 5 to the operation menu, state 3.
    case PrgGroup::kMdi: MenuKey(PrgGroup::kMdi, key, {0, 1, 2, 3, 4}, 4); break;
    case PrgGroup::kOther: MenuKey(PrgGroup::kOther, key, {0, -1, 1, 2, 3}, 3); break;
    }
}

void CPrgViews::MemKey(int key) {
    const PrgGroup g = PrgGroup::kMem;
    const int state = State(g);
    // States 0 to 3 share one menu, so any of these views can be reached directly from the others.
    if (state <= 3) {
        switch (key) {
        case 1: Enter(g, 0); break;
        // Pressed while the check page is already up, the key opens its display menu, state 5;
        // from another view it opens the page.
        case 2: Enter(g, state == 1 ? 5 : 1); break;
        case 3:
            // States 2 and 3 show the same sub-page; the flag given to the host tells the two
            // displays apart.
            if (Enter(g, 2)) m_host.ShowBlockDisplay(false);
            break;
        case 4:
            if (Enter(g, 3)) m_host.ShowBlockDisplay(true);
            break;
        case 5: Enter(g, 4); break;
        default: break;
        }
    } else if (state == 4) {
        const bool running = m_host.Running();
        switch (key) {
        case 2:
            // The key-in survives a search that finds nothing, so it can be corrected; the
            // sequence number search below clears it whatever the outcome.
            if (!running && m_host.SearchProgram()) m_host.ClearKeyIn();
            break;
        case 3:
            if (!running) {
                m_host.SearchSequenceNumber();
                m_host.ClearKeyIn();
            }
            break;
        case 5:
            if (!running) m_host.RewindCursor();
            break;
        case kLeftKey: SetState(g, 0); break;
        default: break;
        }
    } else if (state == 5) {
        // Both choices return to the check page in state 1, key 2 passing true for its display.
        // The leftmost key returns there without touching the display.
        if (key == 1 || key == 2) {
            SetState(g, 1);
            m_host.ShowCheckDisplay(key == 2);
        } else if (key == kLeftKey) {
            SetState(g, 1);
        }
    }
}

// State 0 is the program text, 1 its operation menu, 2 the continuation of that menu, 3 the
// directory, and 4 the prompt for reading a file.
void CPrgViews::EditKey(int key) {
    const PrgGroup g = PrgGroup::kEdit;
    switch (State(g)) {
    case 0:
        // The directory goes through Enter because the unit may lack that page; the operation menu
        // shows the text and is set directly.
        if (key == 2) Enter(g, 3);
        else if (key == 5) SetState(g, 1);
        break;
    case 1:
        switch (key) {
        case 2:
            if (m_host.SearchProgram()) m_host.ClearKeyIn();
            break;
        case 3:
            m_host.SearchForward();
            m_host.ClearKeyIn();
            break;
        case 4:
            m_host.SearchBackward();
            m_host.ClearKeyIn();
            break;
        case 5: m_host.RewindCursor(); break;
        case kLeftKey: SetState(g, 0); break;
        case kRightKey:
            SetState(g, 2);
            // A file chosen earlier is dropped on the way into the read menu, so a later read does
            // not pick up a stale choice.
            m_host.ForgetReadFile();
            break;
        default: break;
        }
        break;
    case 2:
        // Reading a PC file goes into the program directory.
        if (key == 1 && m_host.HasSubPage(PrgSubPage::kLibrary)) m_host.ChooseReadFile();
        else if (key == 2 && m_host.HasSubPage(PrgSubPage::kLibrary)) SetState(g, 4);
        else if (key == kLeftKey) SetState(g, 1);
        break;
    case 3:
        if (key == 1) SetState(g, 0);
        else if (key == 2) m_host.SetLibraryListStyle(m_host.LibraryListStyle() == 3 ? 2 : 3);
        else if (key == 5) SetState(g, 1);
        break;
    case 4:
        if (key == 4) {
            // Cancelling goes back to the text and discards both the chosen file and the key-in,
            // while key 5 hands over to the host with the state unchanged.
            SetState(g, 0);
            m_host.ForgetReadFile();
            m_host.ClearKeyIn();
        } else if (key == 5) {
            m_host.Read();
        }
        break;
    default: break;  // a read in progress takes no soft key
    }
}

void CPrgViews::MenuKey(PrgGroup group, int key, const std::array<int, 5>& targets, int operation) {
    // Tested before the table, so soft keys 1 to 5 do nothing while the operation menu is open.
    if (State(group) == operation) {
        if (key == kLeftKey) SetState(group, 0);
        return;
    }
    // Keys 0 and 6 are turned away before the table is indexed, and -1 marks a key without a
    // target.
    if (key < 1 || key > 5 || targets[size_t(key - 1)] < 0) return;
    // Soft keys 3 and 4 choose the block page's first and second display.
    if (Enter(group, targets[size_t(key - 1)]) && (key == 3 || key == 4)) m_host.ShowBlockDisplay(key == 4);
}

bool CPrgViews::OnType(int mode) {
    const PrgGroup g = PrgGroupOf(mode);
    const int state = State(g);
    if (g == PrgGroup::kMdi) return state == 1;
    // From the text or the directory, typing opens the operation menu, where the searches that use
    // the key-in are; the other EDIT states stay as they are.
    if (g == PrgGroup::kEdit && (state == 0 || state == 3)) SetState(g, 1);
    // Just the plain text view turns to the menu; on the check and block pages the character is
    // accepted and the view stays.
    if (g == PrgGroup::kMem && state == 0) SetState(g, 4);
    return true;
}

int CPrgViews::Highlight(int mode) const {
    const PrgGroup g = PrgGroupOf(mode);
    const int state = State(g);
    switch (g) {
    // The inverse of the key handling: state 1, the check page, was reached with key 2. Menus from
    // 4 up highlight nothing.
    case PrgGroup::kMem: return state <= 3 ? state + 1 : 0;
    case PrgGroup::kEdit: return state == 0 ? 1 : state == 3 ? 2 : 0;
    case PrgGroup::kMdi: return state <= 3 ? state + 1 : 0;
    // Follows the target table in OnSoftKey, where keys 3 and 4 lead to states 1 and 2.
    case PrgGroup::kOther: return state == 0 ? 1 : state == 1 ? 3 : state == 2 ? 4 : 0;
    }
    return 0;
}

std::array<Caption, 7> CPrgViews::Captions(int mode) const {
    const PrgGroup g = PrgGroupOf(mode);
    const int state = State(g);
    const Caption main0 = Lang(kEdit, "MAIN0"), main4 = Lang(kEdit, "MAIN4");
    const Caption other2 = Lang(kAuto, "OTHER2"), other3 = Lang(kAuto, "OTHER3");
    switch (g) {
    case PrgGroup::kMem:
        if (state <= 3)
            return {Lang(kAuto, "OTHER0"), Lang(kAuto, "OTHER1"), other2, other3, Lang(kAuto, "OTHER4"), kEmpty, Text("+")};
        if (state == 4)
            return {Text("BG-EDT"), Lang(kAuto, "AUTOPT1"), Lang(kAuto, "AUTOPT2"), kEmpty, Text("REWIND"), Text("<"), Text("+")};
        // State 5 replaces the five middle captions and leaves the two outer keys as the check
        // page had them.
        return {Lang(kAuto, "CHKPOS0"), Lang(kAuto, "CHKPOS1"), kEmpty, kEmpty, kEmpty, kKeep, kKeep};
    case PrgGroup::kEdit:
        switch (state) {
        case 1:
            return {Text("BG-EDT"), Lang(kEdit, "EDTOPT1"), Lang(kEdit, "EDTOPT2"), Lang(kEdit, "EDTOPT3"), Text("REWIND"), Text("<"),
                    Text("+")};
        case 2:
            return {Lang(kEdit, "EDTTOPTXT0"), Text("READ"), Text("PUNCH"), Text("DELETE"), Text("EX-EDT"), Text("<"), kEmpty};
        case 4:
        // A read in progress shows the same captions as the prompt before it, though its keys no
        // longer act.
        case 5: return {Lang(kEdit, "READ0"), kEmpty, Lang(kEdit, "READ2"), Text("CAN"), Text("EXEC"), kKeep, kKeep};
        default:
            // Covers the text and the directory view; the "+" marks list style 3, which key 2 in
            // the directory toggles with style 2.
            return {main0, Text(m_host.LibraryListStyle() == 3 ? "DIR+" : "DIR"), kEmpty, kEmpty, main4, kEmpty, Text("+")};
        }
    case PrgGroup::kMdi:
        if (state == 4) return {Text("BG-EDT"), kEmpty, kEmpty, kEmpty, kEmpty, Text("<"), kEmpty};
        return {main0, Text("MDI"), other2, other3, main4, kEmpty, Text("+")};
    case PrgGroup::kOther:
        if (state == 3) return {Text("BG-EDT"), kEmpty, kEmpty, kEmpty, kEmpty, Text("<"), kEmpty};
        return {main0, kEmpty, other2, other3, main4, kEmpty, Text("+")};
    }
    return {};
}

CPrgViews::Title CPrgViews::TitleOf(int mode) const {
    const PrgGroup g = PrgGroupOf(mode);
    const int state = State(g);
    switch (g) {
    case PrgGroup::kMem:
        // The menus from state 4 up keep the title of the view they were opened from, so the check
        // page's title stays while its display is chosen.
        if (state >= 4) return {nullptr, nullptr, false, true};
        return {kAuto, state == 1 ? "TITLECHECK" : "TITLEPRG", false, false};
    case PrgGroup::kEdit: return {kEdit, state == 3 ? "TITLEDIR" : "TITLEEXEC", false, false};
    case PrgGroup::kMdi:
        if (state == 4) return {nullptr, nullptr, false, true};
        return {kEdit, "TITLEEXEC", true, false};
    case PrgGroup::kOther: return {kAuto, "TITLEPRG", false, false};
    }
    return {};
}

}  // namespace fanuc0im
