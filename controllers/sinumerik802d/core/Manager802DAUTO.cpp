/*
 * Runs the soft-key menu as a state machine: vertical and horizontal keys change m_menuState or
 * act on the windows, and the other keys go to the function list, the block search or the search
 * dialog, depending on the state. The key handlers do not redraw the menu themselves; UpdateLabels
 * and ShowWindows bring labels, highlights and windows in line with the state. The free functions
 * at the top need no menu state and work on the windows interface, with Set802DBase also reading
 * the current tool from CStateParams.
 */
#include "controllers/sinumerik802d/core/Manager802DAUTO.h"

#include "state/ControllerGlobals.h"
#include "state/StateParams.h"

#include <array>

using W = I802DPositionWindows;

namespace {
// The screen's labels are CP936: "×" and "√" of the code page in front of a line break.
const std::string kCancelMark = "  \xA1\xC1\n";
const std::string kConfirmMark = "  \xA1\xCC\n";
}  // namespace

// The marked keys 1, 2 and 4 are the ones Toggle802DView accepts, so a view's mark sits on the key
// that switches it. The call for key 0 comes ahead of the single marks.
void Highlight802DViews(I802DPositionWindows& windows) {
    windows.HighlightVertical(0, 0, 1);
    if (windows.ViewValue(W::kGFunctions)) windows.HighlightVertical(1, 1, 0);
    if (windows.ViewValue(W::kAuxFunctions)) windows.HighlightVertical(2, 1, 0);
    if (windows.ViewValue(W::kAxisFeeds)) windows.HighlightVertical(4, 1, 0);
}

void Toggle802DView(I802DPositionWindows& windows, int key) {
    // The other list is hidden first, so that the one turned on is what the display shows.
    if (key == 1 || key == 2) {
        const W::View view = key == 1 ? W::kGFunctions : W::kAuxFunctions;
        // The new value is worked out before anything is written. With the auxiliary list on, key
        // 1 turns that off and the G list on; a second key 1 leaves both off.
        const int on = windows.ViewValue(view) ? 0 : 1;
        windows.SetViewValue(key == 1 ? W::kAuxFunctions : W::kGFunctions, 0);
        windows.SetViewValue(view, on);
    } else if (key == 4) {
        windows.SetViewValue(W::kAxisFeeds, windows.ViewValue(W::kAxisFeeds) ? 0 : 1);
        windows.RefreshAxes();
    }
}

void Set802DLabels(I802DPositionWindows& windows, bool vertical, const std::array<std::string, 8>& labels) {
    // Labels are stored from 0 but keys count from 1, so labels[0] belongs to key 1.
    for (int i = 0; i < 8; ++i) windows.SetLabel(vertical, i + 1, labels[size_t(i)]);
}

// Sets the zero point of one axis from the present tool position; axes other than 0 to 2 are
// ignored. In the REL view, if relAllowed is set, only the relative zero moves and no tool length
// is looked up.
void Set802DBase(I802DPositionWindows& windows, const CStateParams& state, int axis, bool relAllowed) {
    if (axis < 0 || axis > 2) return;
    const double tool = windows.ToolPosition(axis);
    if (relAllowed && windows.ViewValue(W::kCoordinates) == 2) {
        windows.SetRelativeZero(axis, tool);
        return;
    }
    // Length 1 runs along Z, length 2 along X, length 3 along Y; the look-ups take the edge D.
    const int t = state.m_currentTool.load(), d = state.m_currentEdge.load();
    double length = 0.0;
    std::string message;
    const int found = axis == 2   ? state.GetToolLength1(t, d, length, message)
                      : axis == 0 ? state.GetToolLength2(t, d, length, message)
                                  : state.GetToolLength3(t, d, length, message);
    // If no length is found, whatever the look-up left in the variable is dropped and the tool
    // counts as having length 0.
    if (!found) length = 0.0;
    windows.SetScreenPosition(axis, length);
    // The offset is chosen so that the axis reads the tool length at this spot: tool position 150
    // and length 40 give a display of 40 and an offset of 110. With length 0 the offset is the
    // tool position itself.
    windows.SetBaseOffset(axis, tool - length);
}

std::string C802DManagerAUTO::Label(const char* key) const { return m_windows.Text("802DDLG", key); }

void C802DManagerAUTO::UpdateLabels() {
    const std::array<std::string, 8> horizontal{"", "", "", Label("ITEMPRGCTRL"), Label("ITEMBLKSEARCH"), "",
                                                Label("ITEMSIMU"), Label("ITEMPRGMODIFY")};
    // The horizontal row is the same in every state and is written before the switch, so even a
    // state that returns early gets it.
    Set802DLabels(m_windows, false, horizontal);
    const std::string back = "  <<\n" + Label("ITEMBACK");
    std::array<std::string, 8> v;
    switch (m_menuState) {
    case kMain:
        v = {Label("ITEMGFUN"), Label("ITEMAUXFUN"), "", Label("ITEMAXISFEED"), "", "", "MCS/WCS\n" + Label("ITEMREL"),
             Label("ITEMEXPRG")};
        m_windows.HighlightHorizontal(0);
        Highlight802DViews(m_windows);
        break;
    case kProgramControl: {
        v = {Label("ITEMPRGTEST"), Label("ITEMDRYRUNFEED"), Label("ITEMCONSTOP"), Label("ITEMSKIP"), Label("ITEMSBK"),
             Label("ITEMROV"), "", back};
        m_windows.HighlightHorizontal(4);
        m_windows.HighlightVertical(0, 0, 1);
        const auto& o = m_state.m_programOptions;
        // The order must match the labels above and kOptions in VerticalKey, because the index
        // ties all three together: on[1], the dry run, lights key 2, and key 2 toggles OPT_DRY.
        const int on[6] = {o[CStateParams::OPT_PRT].load(), o[CStateParams::OPT_DRY].load(),
                           o[CStateParams::OPT_M01].load(), o[CStateParams::OPT_SKP].load(),
                           g_SinumerikSingleBlock.load(),   o[CStateParams::OPT_ROV].load()};
        for (int i = 0; i < 6; ++i)
            if (on[i]) m_windows.HighlightVertical(i + 1, 1, 0);
        break;
    }
    case kBlockSearch:
        v = {Label("ITEMCALCONTOUR"), Label("ITEMSTARTSEARCH"), Label("ITEMWITHOUTCAL"), Label("ITEMSEARCHBREAK"),
             Label("ITEMSEARCH"), "", "", back};
        m_windows.HighlightHorizontal(5);
        m_windows.HighlightVertical(0, 0, 1);
        break;
    case kProgramModify:
        v = {"", "", "", "", "", "", "", back};
        m_windows.HighlightHorizontal(8);
        m_windows.HighlightVertical(0, 0, 1);
        break;
    // No horizontal key is highlighted here, as this state is entered from vertical key 7 and not
    // from the horizontal row.
    case kCoordinates:
        v = {"", "", "", "", "", Label("ITEMRELTRUEVALUE"), Label("ITEMWCS"), Label("ITEMMCS")};
        m_windows.HighlightVertical(0, 0, 1);
        break;
    case kSearch:
        v = {"", "", "", "", "", "", kCancelMark + Label("ITEMBREAK"), kConfirmMark + Label("ITEMCONFIRM")};
        // The search dialog belongs to the block search, so horizontal key 5 stays lit as in
        // kBlockSearch.
        m_windows.HighlightHorizontal(5);
        m_windows.HighlightVertical(0, 0, 1);
        break;
    default: return;  // a state without labels keeps the vertical row
    }
    Set802DLabels(m_windows, true, v);
}

void C802DManagerAUTO::ShowWindows() {
    // Mode 1 is AUTOMATIC. In other modes the three windows are hidden, but kPositionDisplay is
    // not touched.
    if (g_OperatingMode.load() != 1) {
        for (W::Window w : {W::kBlockDisplay, W::kBlockSearch, W::kSearch}) m_windows.Show(w, false);
        return;
    }
    const bool main = m_menuState == kMain || m_menuState == kProgramControl;
    if (main) {
        m_windows.Show(W::kPositionDisplay, true);
        m_windows.Show(W::kBlockDisplay, true);
        m_windows.RefreshRunTime();
    } else {
        // In kCoordinates, entered from kMain, this hides the block display while the position
        // display stays as it was.
        m_windows.Show(W::kBlockDisplay, false);
    }
    // The block search window stays up beneath the search dialog; both replace the position
    // display, which is shown again on return to kMain.
    if (m_menuState == kBlockSearch || m_menuState == kSearch) {
        m_windows.Show(W::kPositionDisplay, false);
        m_windows.Show(W::kBlockSearch, true);
        m_windows.Show(W::kSearch, m_menuState == kSearch);
    } else {
        m_windows.Show(W::kBlockSearch, false);
        m_windows.Show(W::kSearch, false);
    }
}

// Values below kProgramOptions are indexes into m_programOptions; kProgramOptions itself, one past
// the last index, stands for the single block flag, which is a global outside that array.
void C802DManagerAUTO::ToggleOption(int option) {
    std::atomic<int>& flag =
        option < CStateParams::kProgramOptions ? m_state.m_programOptions[size_t(option)] : g_SinumerikSingleBlock;
    flag = flag.load() ? 0 : 1;
    // Skipped blocks change the tool path: the next run translates again.
    if (option == CStateParams::OPT_SKP) m_state.m_updateFlags[2] = 1;
    m_windows.UpdateStatusIndicators();
}

void C802DManagerAUTO::VerticalKey(int n) {
    switch (m_menuState) {
    case kMain:
        switch (n) {
        case 1:
        case 2:
        case 4: Toggle802DView(m_windows, n); break;
        case 7: m_menuState = kCoordinates; break;
        default: break;
        }
        break;
    case kProgramControl: {
        // PRT, DRY, M01, SKP, SBL, ROV; SBL is the panel's single block.
        static constexpr int kOptions[6] = {CStateParams::OPT_PRT, CStateParams::OPT_DRY, CStateParams::OPT_M01,
                                            CStateParams::OPT_SKP, CStateParams::kProgramOptions, CStateParams::OPT_ROV};
        // Keys 1 to 6 map to kOptions[0] to kOptions[5]; the range check keeps the index inside
        // the array. The menu stays open, so several options can be switched in a row.
        if (n >= 1 && n <= 6) ToggleOption(kOptions[n - 1]);
        else if (n == 8) m_menuState = kMain;
        break;
    }
    case kBlockSearch:
        switch (n) {
        case 2:
            // Keys 2 and 3 start the same search; key 2 also goes back to the main menu, while key
            // 3 stays in the block search.
            m_windows.StartBlockSearch();
            m_menuState = kMain;
            break;
        case 3: m_windows.StartBlockSearch(); break;
        case 4: m_windows.RestoreBlockSearchCursor(); break;
        case 5: m_menuState = kSearch; break;
        case 8: m_menuState = kMain; break;
        default: break;
        }
        break;
    case kProgramModify:
        if (n == 8) m_menuState = kMain;
        break;
    case kCoordinates:
        if (n >= 6 && n <= 8) {
            // 8 - n turns the key into the view value: key 6 gives 2, the value Set802DBase tests
            // for REL. Keys 1 to 5 do nothing and leave the state open.
            m_windows.SetViewValue(W::kCoordinates, 8 - n);  // V6 REL, V7 WCS, V8 MCS
            m_menuState = kMain;
        }
        break;
    case kSearch:
        if (n == 7) {
            m_windows.CancelSearch();
            // Cancelling and confirming both lead back to the block search, one level up, not to
            // the main menu. ConfirmSearch is called for key 8 only, and if it returns false the
            // dialog stays open.
            m_menuState = kBlockSearch;
        } else if (n == 8 && m_windows.ConfirmSearch()) {
            m_menuState = kBlockSearch;
        }
        break;
    default: break;
    }
}

// Works from every state, so the operator can change menus without going back to kMain first.
// Other key numbers leave the state alone.
void C802DManagerAUTO::HorizontalKey(int n) {
    switch (n) {
    case 4: m_menuState = kProgramControl; break;
    case 5: m_menuState = kBlockSearch; break;
    case 8: m_menuState = kProgramModify; break;
    default: break;
    }
}

// The page keys turn the function list in kMain and move through the program in kBlockSearch; -1
// is a page back, 1 a page forward.
void C802DManagerAUTO::KeyPageUp() {
    if (m_menuState == kMain) m_windows.FunctionListPage(-1);
    else if (m_menuState == kBlockSearch) m_windows.BlockSearchKey(W::kPageUp);
}

void C802DManagerAUTO::KeyPageDown() {
    if (m_menuState == kMain) m_windows.FunctionListPage(1);
    else if (m_menuState == kBlockSearch) m_windows.BlockSearchKey(W::kPageDown);
}

// In the search dialog up and down do not scroll but move the focus: up to the text, down to the
// choice. The 0 fills the character argument, which carries a real value only in KeyChar.
void C802DManagerAUTO::KeyUp() {
    if (m_menuState == kBlockSearch) m_windows.BlockSearchKey(W::kLineUp);
    else if (m_menuState == kSearch) m_windows.SearchDialogKey(W::kFocusText, 0);
}

void C802DManagerAUTO::KeyDown() {
    if (m_menuState == kBlockSearch) m_windows.BlockSearchKey(W::kLineDown);
    else if (m_menuState == kSearch) m_windows.SearchDialogKey(W::kFocusChoice, 0);
}

void C802DManagerAUTO::KeyLeft() {
    if (m_menuState == kBlockSearch) m_windows.BlockSearchKey(W::kLeft);
    else if (m_menuState == kSearch) m_windows.SearchDialogKey(W::kCaretLeft, 0);
}

void C802DManagerAUTO::KeyRight() {
    if (m_menuState == kBlockSearch) m_windows.BlockSearchKey(W::kRight);
    else if (m_menuState == kSearch) m_windows.SearchDialogKey(W::kCaretRight, 0);
}

void C802DManagerAUTO::KeySelect() {
    if (m_menuState == kSearch) m_windows.SearchDialogKey(W::kNextChoice, 0);
}

void C802DManagerAUTO::KeyBackspace() {
    if (m_menuState == kSearch) m_windows.SearchDialogKey(W::kBackspace, 0);
}

void C802DManagerAUTO::KeyDelete() {
    if (m_menuState == kSearch) m_windows.SearchDialogKey(W::kDelete, 0);
}

// Characters count only while the search dialog is open; in the other states they are dropped.
void C802DManagerAUTO::KeyChar(int ch) {
    if (m_menuState == kSearch) m_windows.SearchDialogKey(W::kChar, ch);
}
