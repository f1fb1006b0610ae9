/*
 * Runs the tool list: SetMode opens the pane for a new tool, a new edge or a deletion, the key
 * methods fill two input lines, and Apply passes the job to the offset table and refills the grid.
 * The table is fetched again at each use and may be null, so no pointer into the controller state
 * is kept. Typing and focus changes work only in the new-tool mode. Visible changes end in a
 * repaint request to the host, if one is set.
 */
#include "controllers/sinumerik802s/dialogs/C802SToolTableDlg.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/controls/SinumerikValueText.h"
#include "controllers/sinumerik802s/dialogs/SinumerikDialogHost.h"
#include "platform/MessageBox.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"

#include <algorithm>
#include <climits>

namespace {
std::string Text(const char* key) { return g_LangCnc.GetValueNoMark("C802SToolTableDlg", key); }

// A typed number beyond int is kept beyond the table's range, never wrapped into it.
int Bounded(const std::string& text) {
    int v = 0;
    if (sinumerik::LeadingInt(text, v)) return v;
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return 0;
    const size_t digit = text[first] == '-' || text[first] == '+' ? first + 1 : first;
    // A digit after the optional sign means the number was refused for its size and not for
    // missing digits. So "99999999999" becomes INT_MAX, while text without a leading number
    // becomes 0.
    if (digit < text.size() && text[digit] >= '0' && text[digit] <= '9') return text[first] == '-' ? INT_MIN : INT_MAX;
    return 0;
}
}  // namespace

C802SToolTableDlg::C802SToolTableDlg() {
    m_number.Activate();
    m_type.Deactivate();
    LoadTexts();
}

CSIMENS802SOffset* C802SToolTableDlg::Table() const { return g_pStateParams ? &g_pStateParams->m_siemensOffsets : nullptr; }

void C802SToolTableDlg::Changed() {
    if (m_host) m_host->Changed(kTemplateId);
}

void C802SToolTableDlg::LoadTexts() {
    m_strNumberLabel = Text("TNO");
    m_strTypeLabel = Text("TTYPE");
    m_strTitle = Text("TLIST");
    if (m_nMode == kNewTool) m_strPaneTitle = Text("NEWTOOL");
    else if (m_nMode == kNewEdge) m_strPaneTitle = Text("NEWEDGE");
    else if (m_nMode == kDeleteTool) m_strPaneTitle = " " + Text("DELTOOL");
    RefreshGrid();
}

void C802SToolTableDlg::RefreshGrid() {
    // Clearing first empties the cells past the tool count, as after a deletion. Tools from index
    // 30 on have no cell.
    for (auto& cell : m_cells) cell.clear();
    if (const CSIMENS802SOffset* table = Table())
        for (int i = 0; i < table->GetToolCount() && i < kCells; ++i)
            m_cells[size_t(i)] = "T" + std::to_string(table->GetToolNumber(i));
    Changed();
}

void C802SToolTableDlg::SetMode(int mode, int index) {
    m_nActive = 0;
    switch (mode) {
    case kNewTool:
        m_strPaneTitle = Text("NEWTOOL");
        m_number.Activate();
        m_type.Deactivate();
        break;
    case kNewEdge:
    case kDeleteTool: {
        m_strPaneTitle = mode == kNewEdge ? Text("NEWEDGE") : " " + Text("DELTOOL");
        const CSIMENS802SOffset* table = Table();
        // These are copies for display; the index is not stored, so Apply must be given the same
        // one.
        m_strNumberShown = std::to_string(table ? table->GetToolNumber(index) : 1);
        m_strTypeShown = std::to_string(table ? table->GetToolType(index) : 100);
        break;
    }
    default: mode = kClosed; break;
    }
    m_nMode = mode;
    Changed();
}

void C802SToolTableDlg::ResetInputs() {
    m_number.Clear();
    m_type.Clear();
    m_number.Activate();
    m_type.Deactivate();
    m_nActive = 0;
    Changed();
}

int C802SToolTableDlg::Apply(int index) {
    CSIMENS802SOffset* table = Table();
    // With the pane closed or no table there is nothing to do, which counts as done.
    if (m_nMode == kClosed || !table) {
        RefreshGrid();
        return 1;
    }
    std::string message;
    int done = 0;
    switch (m_nMode) {
    case kNewTool: done = table->AddTool(Bounded(m_number.m_strText), Bounded(m_type.m_strText), message); break;
    case kNewEdge: done = table->AddEdge(index, message); break;
    default: done = table->DeleteTool(index, message); break;
    }
    // A refusal leaves mode and inputs as they are, so the entry can be corrected. Success does
    // not close the pane either; that takes a SetMode call.
    if (!done) {
        AddOutputError(message, 1, 0);
        kt::MessageBox(message, {}, kt::MB_OK);
        return 0;
    }
    RefreshGrid();
    return 1;
}

void C802SToolTableDlg::FocusNumber() {
    if (m_nMode != kNewTool || m_nActive == 0) return;
    // Active line and m_nActive change together, because ActiveLine picks the target of the keys
    // by m_nActive alone.
    m_type.Deactivate();
    m_number.Activate();
    m_nActive = 0;
    Changed();
}

void C802SToolTableDlg::FocusType() {
    if (m_nMode != kNewTool || m_nActive == 1) return;
    m_number.Deactivate();
    m_type.Activate();
    m_nActive = 1;
    Changed();
}

void C802SToolTableDlg::CursorRight() {
    if (m_nMode != kNewTool) return;
    ActiveLine().CursorRight();
    Changed();
}

void C802SToolTableDlg::CursorLeft() {
    if (m_nMode != kNewTool) return;
    ActiveLine().CursorLeft();
    Changed();
}

void C802SToolTableDlg::InputChar(char c) {
    if (m_nMode != kNewTool) return;
    ActiveLine().InsertChar(c);
    Changed();
}

void C802SToolTableDlg::DeleteChar() {
    if (m_nMode != kNewTool) return;
    auto& line = ActiveLine();
    line.DeleteChar();
    const int cursor = line.m_nCursor;
    // Going through a number drops leading zeros: "105" without its 1 is "05" and becomes "5". The
    // text may shrink by this, so the cursor is limited to its new length.
    line.m_strText = std::to_string(sinumerik::LeadingIntOrZero(line.m_strText));
    line.m_nCursor = std::min(cursor, int(line.m_strText.size()));
    Changed();
}
