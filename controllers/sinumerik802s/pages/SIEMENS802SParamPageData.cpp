/*
 * Moves numbers between the controller state and the edit lines of the parameter area. The Show
 * methods fill the lines from the state, the store and commit methods parse the text of one line
 * back into it, and the move methods tidy the line being left and hand the keyboard to the next
 * one. Which entry a line stands for follows from the cell, row, field, tool, edge and group
 * indices the page keeps. A change to an R parameter or a tool offset raises an update flag and is
 * kept on file at once.
 */
#include "controllers/sinumerik802s/pages/SIEMENS802SParamPage.h"

#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "controllers/sinumerik802s/controls/SinumerikValueText.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SEdit.h"
#include "controllers/sinumerik802s/dialogs/gui/SinumerikDialogWindows.h"
#include "controllers/sinumerik802s/pages/ParamPageParts.h"
#include "machining/run/ProgramRun.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"

#include <algorithm>
#include <cmath>

using sinumerik::LeadingDouble;
using sinumerik::TrimmedDouble;
using param_page::State;
using param_page::Text;

namespace {

// The flag is an index into m_updateFlags: here 1 stands for the tool table and 2 for the R
// parameters. Without a state the call does nothing.
void MarkChanged(int flag) {
    CStateParams* s = State();
    if (!s) return;
    s->m_updateFlags[size_t(flag)] = 1;
    // The tool table reaches its file at once: a killed program must not lose what was typed.
    if (flag == 1) s->KeepSiemensOffsets();
}

// Value lines keep their cursor when the page rewrites their text.
void Rewrite(CSIEMENS802SEdit* line, const std::string& text) {
    // The store methods parse m_strText, so it is set here along with the base class text. The
    // qualified call runs the CColorStaticST version even where the edit class has its own
    // SetText.
    line->m_strText = text;
    line->CColorStaticST::SetText(text);
    line->update();
}

}  // namespace

// ---- R parameters -------------------------------------------------------------------------------

void CSIEMENS802SParamPage::ShowRValues() {
    // Cell i shows parameter 2 * row + i, so row 7 lists R14 to R27. A number past the end of the
    // table, or a missing state, shows 0.
    const CStateParams* state = State();
    for (int i = 0; i < 14; ++i) {
        const int n = m_rParams.First() + i;
        m_rLabels[size_t(i)]->SetText("R" + std::to_string(n));
        const double v = state && n < CStateParams::kRParams ? state->m_rParams[size_t(n)] : 0.0;
        Rewrite(m_rValues[size_t(i)], TrimmedDouble("%10.6f", v));
    }
}

void CSIEMENS802SParamPage::RStore() {
    CStateParams* state = State();
    const int n = m_rParams.First() + m_rParams.cell;
    // Cells past the end of the table are displayed but never stored. With row 7 and cell 3 the
    // target is R17.
    if (!state || n >= CStateParams::kRParams) return;
    const double v = LeadingDouble(m_rValues[size_t(m_rParams.cell)]->m_strText);
    // An unchanged value ends here, so a key stroke that leaves the number as it was raises no
    // flag and writes no file.
    if (state->m_rParams[size_t(n)] == v) return;
    state->m_rParams[size_t(n)] = v;
    MarkChanged(2);
    // The file holds the value at once: a killed program must not lose what was typed.
    state->KeepRParameters();
}

// Moving does not store. ShowRValues at the end refills all 14 lines from the state, so typed text
// must have gone through RStore before the move or it is lost.
void CSIEMENS802SParamPage::RMove(int cell, int row) {
    CSIEMENS802SEdit* left = m_rValues[size_t(m_rParams.cell)];
    left->m_strText = TrimmedDouble("%9.3lf", LeadingDouble(left->m_strText));
    left->Deactivate();
    // The old line has to be deactivated before cell changes, because cell is the only record of
    // which line is active. ShowRValues in turn needs the new row.
    m_rParams.cell = cell;
    m_rParams.row = row;
    CSIEMENS802SEdit* next = m_rValues[size_t(cell)];
    next->m_nCursor = 0;
    next->Activate();
    ShowRValues();
}

// ---- tool offsets -------------------------------------------------------------------------------

double& CSIEMENS802SParamPage::ToolValue(int field) {
    // Returns a reference into the live table, so assigning to the result changes the stored
    // offset. Callers must have checked that State() is not null and that tool and edge lie inside
    // the table.
    CSIMENS802SOffset& table = State()->m_siemensOffsets;
    const size_t t = size_t(m_toolOffsets.tool), e = size_t(m_toolOffsets.edge);
    static const int kLength[8] = {CSIMENS802SOffset::L1_GEOMETRY, CSIMENS802SOffset::L2_GEOMETRY,
                                   CSIMENS802SOffset::L3_GEOMETRY, -1, CSIMENS802SOffset::L1_WEAR,
                                   CSIMENS802SOffset::L2_WEAR, CSIMENS802SOffset::L3_WEAR, -1};
    // Fields 0 to 2 are the geometry lengths and 4 to 6 the wear lengths; 3 and 7 are the radii,
    // kept in their own array. They return before the lookup, so the -1 entries of kLength are
    // never used as an index.
    if (field == 3) return table.m_dRadius[t][e][CSIMENS802SOffset::R_GEOMETRY];
    if (field == 7) return table.m_dRadius[t][e][CSIMENS802SOffset::R_WEAR];
    return table.m_dLength[t][e][size_t(kLength[field])];
}

void CSIEMENS802SParamPage::ShowTool() {
    CStateParams* state = State();
    // The lines do not exist until the controls are created, and a call before that is ignored.
    if (!state || !m_toolLines[0]) return;
    const CSIMENS802SOffset& table = state->m_siemensOffsets;
    ToolOffsetScreen& s = m_toolOffsets;
    // These checks protect the array accesses below. A selection outside the table leaves the
    // screen as it was.
    if (s.tool < 0 || s.tool >= CSIMENS802SOffset::kTools || s.edge < 0 || s.edge >= table.m_nEdgeCount[size_t(s.tool)] ||
        s.edge >= CSIMENS802SOffset::kEdges)
        return;
    if (s.tool >= table.GetToolCount()) {
        // No tool yet: no number, type or edges to show (the empty slot's -1 is no tool number).
        for (int header : {2, 4, 6, 8}) m_toolHeader[size_t(header)]->SetText("");
        return;
    }
    // Edges are counted from 0 inside and from 1 on the screen: index 0 is shown as D number 1.
    m_toolHeader[4]->SetText(std::to_string(s.edge + 1));
    m_toolHeader[6]->SetText(std::to_string(table.m_nToolType[size_t(s.tool)]));
    m_toolHeader[8]->SetText(std::to_string(table.m_nToolNumber[size_t(s.tool)]));
    m_toolHeader[2]->SetText(std::to_string(table.m_nEdgeCount[size_t(s.tool)]));
    // Each line is read again from the table, so text that was not committed is replaced by the
    // stored value.
    for (int f = 0; f < 8; ++f) {
        m_toolLines[size_t(f)]->m_strText = TrimmedDouble("%9.3f", ToolValue(f));
        m_toolLines[size_t(f)]->update();
    }
}

void CSIEMENS802SParamPage::OpenToolOffsets() {
    // If the tool in use is not in the table, the selection made earlier stays.
    if (const CStateParams* state = State()) {
        const CSIMENS802SOffset& table = state->m_siemensOffsets;
        const int tool = table.FindTool(int(state->m_currentTool.load()));
        if (tool >= 0 && tool < CSIMENS802SOffset::kTools) {
            // D1 is the first edge; no edge in use, or one the tool lacks, opens on D1.
            const int edge = int(state->m_currentEdge.load()) - 1;
            m_toolOffsets.tool = tool;
            // Edge 2 in use on a tool with three edges gives index 1. Edge 0 gives -1 and edge 5
            // gives 4, and both fall back to index 0.
            m_toolOffsets.edge = edge >= 0 && edge < table.m_nEdgeCount[size_t(tool)] ? edge : 0;
        }
    }
    ShowTool();
    Go(kToolOffsets);
}

void CSIEMENS802SParamPage::ToolCommit() {
    if (!State()) return;
    const double v = LeadingDouble(m_toolLines[size_t(m_toolOffsets.field)]->m_strText);
    // The comparison must come before the assignment, since stored refers to the table cell
    // itself. Committing 100.000 over 100 makes no difference and so triggers no save.
    double& stored = ToolValue(m_toolOffsets.field);
    const bool changed = std::abs(stored - v) > 1e-6;
    stored = v;
    if (changed) MarkChanged(1);
}

// Only the text of the line being left is reformatted; the value must already have been committed.
// The target may be the current field, which is then deactivated and activated again with its
// cursor at the start.
void CSIEMENS802SParamPage::ToolMove(int field) {
    CSIEMENS802SEdit* left = m_toolLines[size_t(m_toolOffsets.field)];
    left->m_strText = TrimmedDouble("%9.3lf", LeadingDouble(left->m_strText));
    left->Deactivate();
    m_toolOffsets.field = field;
    m_toolLines[size_t(field)]->m_nCursor = 0;
    m_toolLines[size_t(field)]->Activate();
}

void CSIEMENS802SParamPage::ToolSoftKey(int key) {
    CStateParams* state = State();
    if (!state) return;
    CSIMENS802SOffset& table = state->m_siemensOffsets;
    ToolOffsetScreen& s = m_toolOffsets;
    // The plain key row only selects an edge or a tool. The extended row changes the table or
    // opens another window.
    if (!s.extended) {
        switch (key) {
        case 1:
            // Edge and tool stop at their limits and do not wrap around.
            if (s.edge > 0) --s.edge;
            break;
        case 2:
            if (s.edge < table.m_nEdgeCount[size_t(s.tool)] - 1) ++s.edge;
            break;
        case 3:
            if (s.tool > 0) {
                --s.tool;
                // The other tool may have fewer edges, so the selection restarts at the first,
                // which keeps the index valid.
                s.edge = 0;
            }
            break;
        case 4:
            // The capacity and the number of tools both limit the step. With two tools index 1 is
            // the last, and with an empty table the index stays at 0.
            if (s.tool < CSIMENS802SOffset::kTools - 1 && s.tool < table.GetToolCount() - 1) {
                ++s.tool;
                s.edge = 0;
            }
            break;
        default: return;
        }
        ShowTool();
        return;
    }
    switch (key) {
    case 1:
        // Clears geometry and wear of the current edge only; the tool's number, type and edge
        // count remain.
        for (auto& v : table.m_dLength[size_t(s.tool)][size_t(s.edge)]) v = 0.0;
        for (auto& v : table.m_dRadius[size_t(s.tool)][size_t(s.edge)]) v = 0.0;
        MarkChanged(1);
        ShowTool();
        break;
    case 2: OpenToolTable(kNewEdge); break;
    case 3: OpenToolTable(kDeleteTool); break;
    case 4: OpenToolTable(kNewTool); break;
    case 5:
        // Measuring is entered only in operating mode 0. In another mode the warning appears and
        // the screen stays as it is.
        if (g_OperatingMode.load() != 0) {
            WarnNotJog();
            return;
        }
        m_window.ShowContinueIndicator(0);
        m_nSubScreen = kLocateTool;
        m_window.LocateTool().Open(s.tool, s.edge, s.field);
        UpdateSoftKeys();
        Refresh();
        break;
    default: break;
    }
}

// New edge, delete tool and new tool share one window. ConfirmToolTable tells them apart by
// m_nSubScreen, so the value set here must stand until the confirmation.
void CSIEMENS802SParamPage::OpenToolTable(int subScreen) {
    m_window.ShowRecallIndicator(1);
    m_window.ShowContinueIndicator(0);
    m_nSubScreen = subScreen;
    m_window.ToolTable().RefreshGrid();
    Refresh();
    UpdateSoftKeys();
}

void CSIEMENS802SParamPage::ConfirmToolTable() {
    C802SToolTableDlg& dialog = m_window.ToolTable();
    ToolOffsetScreen& s = m_toolOffsets;
    // When the window does not apply the input, nothing is saved and it stays open on the same sub
    // screen.
    if (!dialog.Apply(s.tool)) return;
    State()->KeepSiemensOffsets();
    const CSIMENS802SOffset& table = State()->m_siemensOffsets;
    if (m_nSubScreen == kNewTool) {
        // The last tool of the table becomes the current one: with three tools that is index 2.
        s.tool = table.GetToolCount() - 1;
        s.edge = 0;
    } else if (m_nSubScreen == kDeleteTool) {
        // Deleting the last of three tools while index 2 is shown moves the selection to index 1.
        // The lower bound of 0 covers a table that has become empty.
        if (s.tool != 0 && s.tool >= table.GetToolCount()) s.tool = std::max(0, table.GetToolCount() - 1);
        MarkChanged(1);
        s.edge = 0;
    } else {
        s.edge = std::min(s.edge + 1, table.m_nEdgeCount[size_t(s.tool)] - 1);
        // Whatever the tool type, a line stays current, so no key ever acts on a missing one.
        ToolMove(0);
    }
    if (s.tool < 0) s.tool = 0;
    m_window.ShowRecallIndicator(1);
    m_window.ShowContinueIndicator(1);
    dialog.ResetInputs();
    dialog.SetMode(C802SToolTableDlg::kClosed, 0);
    ShowTool();
    Go(kToolOffsets);
}

// ---- setting data -------------------------------------------------------------------------------

int CSIEMENS802SParamPage::SettingFirst(int group) const {
    static const int kFirst[4] = {0, 2, 5, 6};
    return kFirst[group & 3];
}

int CSIEMENS802SParamPage::SettingCount(int group) const {
    // Has to agree with kFirst, where each entry is the sum of the counts before it: 0, 2, 5, 6.
    static const int kCount[4] = {2, 3, 1, 1};
    return kCount[group & 3];
}

std::string CSIEMENS802SParamPage::SettingText(int n) const {
    const CStateParams* state = State();
    if (!state) return "0";
    switch (n) {
    case 0: return TrimmedDouble("%10.3f", double(state->m_siemensJogFeed.load()));
    case 1: return std::to_string(state->m_siemensJogSpindle);
    case 2: case 3: case 4: return std::to_string(state->m_siemensSpindleLimits[size_t(n - 2)]);
    case 5: return TrimmedDouble("%10.3f", double(g_DryRunFeed.load()));
    default: return TrimmedDouble("%10.3f", double(state->m_siemensStartAngle));
    }
}

void CSIEMENS802SParamPage::ShowSettingData() {
    for (int n = 0; n < 7; ++n) Rewrite(m_settingLines[size_t(n)], SettingText(n));
    // The line that takes the keys shows its caret from the start.
    m_settingLines[size_t(SettingFirst(m_settingData.group) + m_settingData.field)]->Activate();
}

void CSIEMENS802SParamPage::SettingStore(int n) {
    CStateParams* state = State();
    if (!state) return;
    const std::string& text = m_settingLines[size_t(n)]->m_strText;
    // The float values keep what they hold when the number is beyond single precision.
    const double typed = LeadingDouble(text);
    // Converting a double outside the float range is undefined behaviour in C++, so a typed 1e39
    // must be caught before the cast.
    const bool fits = sinumerik::FitsFloat(typed);
    switch (n) {
    case 0: if (fits) state->m_siemensJogFeed = float(typed); break;
    case 1: state->m_siemensJogSpindle = sinumerik::LeadingIntOrZero(text); break;
    case 2: case 3: case 4: state->m_siemensSpindleLimits[size_t(n - 2)] = sinumerik::LeadingIntOrZero(text); break;
    case 5: if (fits) g_DryRunFeed = float(typed); break;
    default: if (fits) state->m_siemensStartAngle = float(typed); break;
    }
}

void CSIEMENS802SParamPage::SettingMove(int field) {
    const int first = SettingFirst(m_settingData.group);
    const int n = first + m_settingData.field;
    // Storing comes first, because the line is then rewritten from the state. If the number was
    // refused, the line goes back to the value still in force.
    SettingStore(n);
    CSIEMENS802SEdit* left = m_settingLines[size_t(n)];
    left->m_strText = SettingText(n);
    left->Deactivate();
    m_settingData.field = field;
    m_settingLines[size_t(first + field)]->m_nCursor = 0;
    m_settingLines[size_t(first + field)]->Activate();
}

// ---- zero offsets -------------------------------------------------------------------------------

void CSIEMENS802SParamPage::ShowProgZero() {
    const CStateParams* state = State();
    for (int i = 0; i < 8; ++i) {
        // Only the first three lines carry an offset, X, Y and Z; the other five show 0.
        const double v = i < 3 && state ? state->GetGlobalWorkOffset(i) : 0.0;
        Rewrite(m_progZeroLines[size_t(i)], TrimmedDouble(i < 3 ? "%8.3f" : "%9.3f", v));
    }
}

void CSIEMENS802SParamPage::ShowZeroSum() {
    const CStateParams* state = State();
    IMillingDocument* doc = GetMillingDocument();
    // The sum is the work zero of the document plus the programmable offset: 100 and 5 show as
    // 105.000. A missing document or state counts as 0.
    const double work[3] = {doc ? doc->GetWorkX() : 0.0, doc ? doc->GetWorkY() : 0.0, doc ? doc->GetWorkZ() : 0.0};
    for (int a = 0; a < 3; ++a)
        m_sumCells[size_t(a)]->SetText(sinumerik::Formatted("%8.3f", work[a] + (state ? state->GetGlobalWorkOffset(a) : 0.0)));
}
