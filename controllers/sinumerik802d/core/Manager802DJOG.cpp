/*
 * The key handlers change a menu state, and the labels, highlights and pages are derived from that
 * state afterwards. VerticalKey and HorizontalKey act on the menu open when the key arrives and
 * write no labels themselves, so a new state shows once UpdateLabels and ShowWindows have run. The
 * JOG manager holds a second state for the reference sub-mode, which takes over while
 * g_SinumerikJogMode is 2 and leaves m_menuState alone. The MDA manager also edits the MDA text: a
 * handler fetches the editor, moves the cursor, lets FollowCursor scroll where the line changed,
 * and repaints.
 */
#include "controllers/sinumerik802d/core/Manager802DJOG.h"

#include "state/ControllerGlobals.h"
#include "state/HandWheelState.h"
#include "state/StateParams.h"

#include <algorithm>

using W = I802DPositionWindows;

namespace {
// The line feed belongs to the mark, so the key's text appended to it starts on a second line.
const std::string kBackMark = "  <<\n";
const std::string kCancelMark = "  \xA1\xC1\n";  // "×" of the code page

std::string Label(const W& windows, const char* key) { return windows.Text("802DDLG", key); }

// A line that cannot be read counts as length 0, so a cursor clamped to it lands in column 0.
int LineLength(const sinumerik::MdaText& e, int line) {
    std::string text;
    return e.GetLine(line, text) ? int(text.size()) : 0;
}

// An empty text still counts as one line, which keeps the last cursor line, LineCount - 1, from
// becoming -1.
int LineCount(const sinumerik::MdaText& e) { return std::max(1, e.m_lineCount); }
}  // namespace

// ---- JOG -----------------------------------------------------------------------------------------

bool C802DManagerJOG::InRef() { return g_SinumerikJogMode.load() == 2; }

// State 0 labels V7 alone, the key that opens the choice; state 1 labels V6 to V8. RefKey accepts
// exactly these keys in these states, so a label moved here needs the same move there.
void C802DManagerJOG::RefLabels() {
    Set802DLabels(m_windows, false, {});
    m_windows.HighlightHorizontal(0);
    m_windows.HighlightVertical(0, 0, 1);
    if (m_refMenuState == 0)
        Set802DLabels(m_windows, true, {"", "", "", "", "", "", "MCS/WCS\n" + Label(m_windows, "ITEMREL"), ""});
    else if (m_refMenuState == 1)
        Set802DLabels(m_windows, true, {"", "", "", "", "", Label(m_windows, "ITEMRELTRUEVALUE"), Label(m_windows, "ITEMWCS"),
                                        Label(m_windows, "ITEMMCS")});
}

// The horizontal row is the same for each JOG menu; the vertical row and the highlights depend on
// m_menuState. Nothing is cached, so it can be called again after any key, and it must be called
// after a change of hand-wheel axis or tool measuring mode, because those change labels or
// highlights without changing the state.
void C802DManagerJOG::UpdateLabels() {
    if (InRef()) {
        RefLabels();
        return;
    }
    auto L = [this](const char* key) { return Label(m_windows, key); };
    Set802DLabels(m_windows, false, {"", L("ITEMBASESET"), L("ITEMMEASUREWP"), L("ITEMMEASURETOOL"), "", "", "", L("ITEMSETTING")});
    const std::string back = kBackMark + L("ITEMBACK");
    std::array<std::string, 8> v;
    // 0 stands for no open horizontal menu, as in the main, coordinate and hand-wheel menus. The
    // other values are the numbers of the keys that open the menu in HorizontalKey, for example 3
    // for workpiece measuring.
    int highlight = 0;
    // Entry i of v is the label of vertical key i + 1: "Y = 0" at index 1 belongs to V2, which
    // VerticalKey answers with baseSet(1). Labels and key cases have to be kept in step by hand.
    switch (m_menuState) {
    case kMain:
        v = {L("ITEMGFUN"), L("ITEMAUXFUN"), "", L("ITEMAXISFEED"), "", "", "MCS/WCS\n" + L("ITEMREL"), L("ITEMHANDWHEEL")};
        break;
    case kBaseSet:
        v = {"X = 0", "Y = 0", "Z = 0", "", L("ITEMSETREL"), L("ITEMDELBASEOFS"), "X=Y=Z=0", back};
        highlight = 2;
        break;
    case kMeasureWorkpiece:
        v = {"", L("ITEMZEROOFS"), "X", "Y", "Z", "", kCancelMark + L("ITEMBREAK"), L("ITEMCAL")};
        highlight = 3;
        break;
    case kMeasureTool:
        v = {L("ITEMMANUALMEASURE"), L("ITEMAUTOMEASURE"), "", "", "", L("ITEMCHKPROBE"), "", back};
        highlight = 4;
        break;
    // Mode 0 measures the length. V3 then names the diameter, the mode it would switch to, while
    // V7 names the length, the value it would set now. This menu keeps horizontal key 4 marked
    // because it is a submenu of tool measuring.
    case kManualToolMeasure: {
        const bool length = m_windows.ToolMeasureMode() == 0;
        v = {"", L("ITEMTOOLLIST"), L(length ? "ITEMDIA" : "ITEMLENGT"), "", "", "", L(length ? "ITEMSETLENGTH" : "ITEMSETDIA"), back};
        highlight = 4;
        break;
    }
    case kSettings:
        v = {"", "", "", "", L("ITEMSWITCH") + "\nmm->inch", "", "", back};
        highlight = 8;
        break;
    case kCoordinates: v = {"", "", "", "", "", L("ITEMRELTRUEVALUE"), L("ITEMWCS"), L("ITEMMCS")}; break;
    case kHandWheel:
        // V1 names the coordinate system in force for the hand wheel, not the one a press would
        // change to.
        v = {L(m_windows.HandWheelCoordinates() ? "ITEMMCS" : "ITEMWCS"), "X", "Y", "Z", "", "", "", back};
        break;
    default: return;  // a state without labels keeps the vertical row
    }
    Set802DLabels(m_windows, true, v);
    m_windows.HighlightHorizontal(highlight);
    // The main menu marks its open views instead of a chosen axis, so it leaves before the axis
    // highlights below.
    if (m_menuState == kMain) {
        Highlight802DViews(m_windows);
        return;
    }
    m_windows.HighlightVertical(0, 0, 1);
    if (m_menuState == kMeasureWorkpiece) {
        const int axis = m_windows.WorkpieceAxis();
        // X, Y and Z sit on V3 to V5 here, so axis 1 (Y) marks key 4. An axis outside 0..2 marks
        // none.
        if (axis >= 0 && axis <= 2) m_windows.HighlightVertical(3 + axis, 1, 0);
    } else if (m_menuState == kHandWheel) {
        // The hand-wheel menu starts its axes one key earlier, on V2 to V4: axis 1 marks key 3.
        // The axis is read once, so the range check and the highlight use the same value even if
        // the shared variable changes in between.
        const int axis = g_HandWheelAxis.load();
        if (axis >= 0 && axis <= 2) m_windows.HighlightVertical(2 + axis, 1, 0);
    }
}

// Outside JOG it hides its own pages but leaves the position display alone, since the MDA manager
// shows that window too. Inside JOG at most one of the four pages is open, picked by m_menuState.
void C802DManagerJOG::ShowWindows() {
    static constexpr W::Window kPages[4] = {W::kMeasureTool, W::kMeasureWorkpiece, W::kJogSettings, W::kHandWheel};
    if (g_OperatingMode.load() != 0) {
        for (W::Window w : kPages) m_windows.Show(w, false);
        return;
    }
    m_windows.Show(W::kPositionDisplay, true);
    if (InRef()) {
        for (int i = 0; i < 3; ++i) m_windows.Show(kPages[i], false);
        return;
    }
    m_windows.Show(W::kMeasureTool, m_menuState == kManualToolMeasure);
    m_windows.Show(W::kMeasureWorkpiece, m_menuState == kMeasureWorkpiece);
    m_windows.Show(W::kJogSettings, m_menuState == kSettings);
    m_windows.Show(W::kHandWheel, m_menuState == kHandWheel);
}

void C802DManagerJOG::RefKey(int n) {
    if (m_refMenuState == 0 && n == 7) m_refMenuState = 1;
    else if (m_refMenuState == 1 && n >= 6 && n <= 8) {
        m_windows.SetViewValue(W::kCoordinates, 8 - n);  // V6 REL, V7 WCS, V8 MCS
        m_refMenuState = 0;
    }
}

// Puts the screen position of X, Y and Z back to the tool's own position and clears both shifts,
// the base offset and the relative zero. All three values are written for an axis, so no earlier
// shift is left in one of them.
void C802DManagerJOG::DeleteBaseOffset() {
    for (int a = 0; a < 3; ++a) {
        m_windows.SetScreenPosition(a, m_windows.ToolPosition(a));
        m_windows.SetBaseOffset(a, 0.0);
        m_windows.SetRelativeZero(a, 0.0);
    }
}

void C802DManagerJOG::VerticalKey(int n) {
    if (InRef()) {
        RefKey(n);
        return;
    }
    // One press acts on the menu it arrived in: the state is copied first, and each case is an
    // else-if chain, so a menu opened by this key does not also receive it. State 5 matches no
    // branch here; a horizontal key or Reset leads out of it.
    const int s = m_menuState;
    auto baseSet = [this](int axis) { Set802DBase(m_windows, m_state, axis, true); };
    // Choosing a coordinate system also closes the menu, unlike V5 of the base set menu, which
    // sets the same view value and stays open for more axes.
    auto coordinates = [this](int system) {
        m_windows.SetViewValue(W::kCoordinates, system);
        m_menuState = kMain;
    };
    switch (n) {
    case 1:
        if (s == kMain) Toggle802DView(m_windows, 1);
        else if (s == kBaseSet) baseSet(0);
        else if (s == kMeasureTool) {
            m_menuState = kManualToolMeasure;
            // The tool and edge active now are handed over when the page opens; the page is opened
            // from here and not by ShowWindows, which just makes it visible.
            m_windows.OpenToolMeasure(m_state.m_currentTool.load(), m_state.m_currentEdge.load());
        } else if (s == kHandWheel) m_windows.ToggleHandWheelCoordinates();
        break;
    case 2:
        if (s == kMain) Toggle802DView(m_windows, 2);
        else if (s == kBaseSet) baseSet(1);
        else if (s == kMeasureWorkpiece) m_windows.OpenOffsetArea(6);
        else if (s == kMeasureTool) m_menuState = 5;  // the automatic measuring has no menu of its own
        else if (s == kManualToolMeasure) m_windows.OpenOffsetArea(0);
        else if (s == kHandWheel) m_windows.SelectHandWheelAxis(0);
        break;
    case 3:
        if (s == kBaseSet) baseSet(2);
        else if (s == kMeasureWorkpiece) m_windows.SelectWorkpieceAxis(0);
        else if (s == kManualToolMeasure) m_windows.ToggleToolMeasureMode();
        else if (s == kHandWheel) m_windows.SelectHandWheelAxis(1);
        break;
    case 4:
        if (s == kMain) Toggle802DView(m_windows, 4);
        else if (s == kMeasureWorkpiece) m_windows.SelectWorkpieceAxis(1);
        else if (s == kHandWheel) m_windows.SelectHandWheelAxis(2);
        break;
    case 5:
        if (s == kBaseSet) m_windows.SetViewValue(W::kCoordinates, 1);
        else if (s == kMeasureWorkpiece) m_windows.SelectWorkpieceAxis(2);
        break;
    case 6:
        if (s == kBaseSet) DeleteBaseOffset();
        else if (s == kCoordinates) coordinates(2);
        break;
    case 7:
        if (s == kMain) m_menuState = kCoordinates;
        else if (s == kBaseSet) {
            // X=Y=Z=0 is the three single-axis keys in a row, so it cannot differ from pressing
            // V1, V2 and V3.
            for (int a = 0; a < 3; ++a) baseSet(a);
        } else if (s == kMeasureWorkpiece) m_menuState = kMain;
        else if (s == kManualToolMeasure) {
            std::string error;
            // The two measuring calls report failure differently: a negative result here, but 0
            // for MeasureWorkpiece under V8. The lists are refreshed on success alone, and the
            // menu stays open either way so that another measurement can follow.
            if (m_windows.MeasureTool(error) < 0) m_windows.ReportError(error);
            else m_windows.RefreshToolLists();
        } else if (s == kCoordinates) coordinates(1);
        break;
    case 8:
        if (s == kMain) {
            m_menuState = kHandWheel;
            // Only X, Y and Z are hand-wheel axes.
            const int axis = g_HandWheelAxis.load();
            if (axis >= 0 && axis <= 2) m_windows.SelectHandWheelAxis(axis);
        } else if (s == kBaseSet || s == kMeasureTool || s == kSettings || s == kHandWheel) m_menuState = kMain;
        else if (s == kMeasureWorkpiece) {
            std::string error;
            if (m_windows.MeasureWorkpiece(error) == 0) m_windows.ReportError(error);
            else m_windows.RefreshArea();
        } else if (s == kManualToolMeasure) m_menuState = kMeasureTool;
        else if (s == kCoordinates) coordinates(0);
        break;
    default: break;
    }
}

// These keys work from whichever JOG menu is open, so one press leaves a measuring page for
// another menu without going back first. In the reference sub-mode they are ignored, which keeps
// m_menuState as it was before.
void C802DManagerJOG::HorizontalKey(int n) {
    if (InRef()) return;
    switch (n) {
    case 2: m_menuState = kBaseSet; break;
    case 3: m_menuState = kMeasureWorkpiece; break;
    case 4: m_menuState = kMeasureTool; break;
    case 8: m_menuState = kSettings; break;
    default: break;
    }
}

void C802DManagerJOG::KeyPageUp() {
    if (!InRef() && m_menuState == kMain) m_windows.FunctionListPage(-1);
}

void C802DManagerJOG::KeyPageDown() {
    if (!InRef() && m_menuState == kMain) m_windows.FunctionListPage(1);
}

// Cursor, editing and character keys go to the one page with a form that is open. In the other
// menus, the hand wheel included, they are dropped.
void C802DManagerJOG::FormKey(W::FormKey key, int ch) {
    if (InRef()) return;
    switch (m_menuState) {
    case kSettings: m_windows.LowerPageKey(W::kJogSettings, key, ch); break;
    case kManualToolMeasure: m_windows.LowerPageKey(W::kMeasureTool, key, ch); break;
    case kMeasureWorkpiece: m_windows.LowerPageKey(W::kMeasureWorkpiece, key, ch); break;
    default: break;
    }
}

// ---- MDA -----------------------------------------------------------------------------------------

void C802DManagerMDA::UpdateLabels() {
    auto L = [this](const char* key) { return Label(m_windows, key); };
    // State names resolve to this class's own enum, whose numbers differ from JOG's: kCoordinates
    // is 4 here and 7 there. Never carry a raw state value from one manager to the other.
    Set802DLabels(m_windows, false, {"", L("ITEMBASESET"), "", "", "", "", L("ITEMFACEMILL"), L("ITEMSETTING")});
    switch (m_menuState) {
    case kMain:
        Set802DLabels(m_windows, true, {L("ITEMGFUN"), L("ITEMAUXFUN"), "", L("ITEMAXISFEED"), L("ITEMDELMDAPRG"), "",
                                        "MCS/WCS\n" + L("ITEMREL"), ""});
        m_windows.HighlightHorizontal(0);
        Highlight802DViews(m_windows);
        break;
    case kBaseSet:
        Set802DLabels(m_windows, true, {"X=0", "Y=0", "Z=0", "", L("ITEMSETREL"), L("ITEMDELBASEOFS"), "X=Y=Z=0",
                                        kBackMark + L("ITEMBACK")});
        m_windows.HighlightHorizontal(2);
        m_windows.HighlightVertical(0, 0, 1);
        break;
    case kCoordinates:
        Set802DLabels(m_windows, true, {"", "", "", "", "", L("ITEMRELTRUEVALUE"), L("ITEMWCS"), L("ITEMMCS")});
        m_windows.HighlightVertical(0, 0, 1);
        break;
    default: break;
    }
}

void C802DManagerMDA::ShowWindows() {
    if (g_OperatingMode.load() != 3) {
        m_windows.Show(W::kMda, false);
        return;
    }
    m_windows.Show(W::kPositionDisplay, true);
    // The editor page is visible in the main menu alone; opening base set or the coordinate choice
    // hides it, and the text stays in the editor.
    m_windows.Show(W::kMda, m_menuState == kMain);
}

void C802DManagerMDA::VerticalKey(int n) {
    const int s = m_menuState;
    // Set802DBase gets false as its last argument here and true in JOG; the two lambdas are
    // otherwise alike.
    auto baseSet = [this](int axis) { Set802DBase(m_windows, m_state, axis, false); };
    auto coordinates = [this](int system) {
        m_windows.SetViewValue(W::kCoordinates, system);
        m_menuState = kMain;
    };
    switch (n) {
    case 1:
    case 2:
        if (s == kMain) Toggle802DView(m_windows, n);
        else if (s == kBaseSet) baseSet(n - 1);
        break;
    case 3:
        if (s == kBaseSet) baseSet(2);
        break;
    case 4:
        if (s == kMain) Toggle802DView(m_windows, 4);
        break;
    case 5:
        if (s == kMain) {
            // The editor may be absent, so each handler checks the pointer before it touches text
            // or cursor.
            if (sinumerik::MdaText* e = m_windows.MdaEditor()) {
                e->Reset(false);
                m_windows.RepaintMda();
            }
        } else if (s == kBaseSet) m_windows.SetViewValue(W::kCoordinates, 1);
        break;
    case 6:
        if (s == kCoordinates) coordinates(2);
        break;
    case 7:
        if (s == kMain) m_menuState = kCoordinates;
        else if (s == kBaseSet) {
            for (int a = 0; a < 3; ++a) baseSet(a);
        } else if (s == kCoordinates) coordinates(1);
        break;
    case 8:
        if (s == kBaseSet) m_menuState = kMain;
        else if (s == kCoordinates) coordinates(0);
        break;
    default: break;
    }
}

void C802DManagerMDA::HorizontalKey(int n) {
    if (n == 2) m_menuState = kBaseSet;
}

void C802DManagerMDA::KeyPageUp() {
    if (m_menuState == kMain) m_windows.FunctionListPage(-1);
}

void C802DManagerMDA::KeyPageDown() {
    if (m_menuState == kMain) m_windows.FunctionListPage(1);
}

// Call it after the cursor has moved by one line, with the old line in `from`. It scrolls by one
// line at most, and just when the cursor left the first or last visible line. With m_firstVisible
// 4 and 5 visible lines, going from 8 to 9 makes it 5, and going from 4 to 3 makes it 3. A longer
// jump would leave the cursor out of view.
void C802DManagerMDA::FollowCursor(sinumerik::MdaText& e, int from) {
    if (e.m_cursorLine < from && from == e.m_firstVisible && e.m_firstVisible > 0) --e.m_firstVisible;
    else if (e.m_cursorLine > from && from == e.m_firstVisible + e.m_visibleLines - 1) ++e.m_firstVisible;
}

void C802DManagerMDA::KeyUp() {
    sinumerik::MdaText* e = m_windows.MdaEditor();
    if (!e || e->m_cursorLine <= 0) return;
    const int from = e->m_cursorLine--;
    FollowCursor(*e, from);
    // A shorter line pulls the cursor back to its end: column 12 becomes 5 on a line of 5
    // characters. The old column is not remembered for the next line.
    e->m_cursorColumn = std::min(e->m_cursorColumn, LineLength(*e, e->m_cursorLine));
    m_windows.RepaintMda();
}

void C802DManagerMDA::KeyDown() {
    sinumerik::MdaText* e = m_windows.MdaEditor();
    if (!e) return;
    if (e->m_cursorLine < LineCount(*e) - 1) {
        const int from = e->m_cursorLine++;
        FollowCursor(*e, from);
    }
    e->m_cursorColumn = std::min(e->m_cursorColumn, LineLength(*e, e->m_cursorLine));
    m_windows.RepaintMda();
}

void C802DManagerMDA::KeyLeft() {
    sinumerik::MdaText* e = m_windows.MdaEditor();
    if (!e) return;
    if (e->m_cursorColumn > 0) {
        --e->m_cursorColumn;
    } else if (e->m_cursorLine > 0) {
        const int from = e->m_cursorLine--;
        FollowCursor(*e, from);
        // Past the start of a line the cursor goes to the end of the one before; at the very start
        // of the text nothing changes and nothing is repainted.
        e->m_cursorColumn = LineLength(*e, e->m_cursorLine);
    } else {
        return;
    }
    m_windows.RepaintMda();
}

void C802DManagerMDA::KeyRight() {
    sinumerik::MdaText* e = m_windows.MdaEditor();
    if (!e) return;
    if (e->m_cursorColumn < LineLength(*e, e->m_cursorLine)) {
        ++e->m_cursorColumn;
    } else if (e->m_cursorLine < LineCount(*e) - 1) {
        const int from = e->m_cursorLine++;
        FollowCursor(*e, from);
        e->m_cursorColumn = 0;
    } else {
        return;
    }
    m_windows.RepaintMda();
}

void C802DManagerMDA::KeyInput() {
    sinumerik::MdaText* e = m_windows.MdaEditor();
    // The cursor moves after a successful split alone; a refused split leaves text, cursor and
    // view as they were.
    if (!e || !e->SplitLine(e->m_cursorLine, e->m_cursorColumn)) return;
    const int from = e->m_cursorLine++;
    FollowCursor(*e, from);
    e->m_cursorColumn = 0;
    m_windows.RepaintMda();
}

void C802DManagerMDA::KeyBackspace() {
    sinumerik::MdaText* e = m_windows.MdaEditor();
    if (!e) return;
    // The old position is kept because the cursor is moved before the text changes.
    const int line = e->m_cursorLine, column = e->m_cursorColumn;
    if (column > 0) {
        --e->m_cursorColumn;
    } else {
        if (line == 0) return;
        --e->m_cursorLine;
        FollowCursor(*e, line);
        // The length has to be read before the deletion. With "G0" above "X5" and the cursor
        // before X, it gives column 2, the seam in the joined "G0X5"; read afterwards it would be
        // 4.
        e->m_cursorColumn = LineLength(*e, e->m_cursorLine);
    }
    // At column 0 this joins the line to the one before.
    e->DeleteAtLineCol(line, column - 1);
    m_windows.RepaintMda();
}

void C802DManagerMDA::KeyDelete() {
    sinumerik::MdaText* e = m_windows.MdaEditor();
    if (!e) return;
    // The character at the cursor goes and the cursor stays, so holding the key eats the text to
    // its right.
    e->DeleteAtLineCol(e->m_cursorLine, e->m_cursorColumn);
    m_windows.RepaintMda();
}

void C802DManagerMDA::KeyChar(int ch) {
    sinumerik::MdaText* e = m_windows.MdaEditor();
    if (!e) return;
    // The cursor advances only if the character was taken, so a refused one does not push it past
    // the text.
    if (e->InsertAtLineCol(e->m_cursorLine, e->m_cursorColumn, char(ch))) ++e->m_cursorColumn;
    m_windows.RepaintMda();
}
