/*
 * Shows the tool table a page at a time and edits four values per row. Refresh is the path from
 * table to screen, Store the path back after each key, and both reach the numbers through Value,
 * which picks the edge from displayedEdge. Those edge choices and the extension values sit in
 * ToolPageTables, by default one shared instance, so the edge data page starts on the edge chosen
 * here. The tables are indexed by slot and have to be told of each tool deleted or added to stay
 * in line with the tool table.
 */
#include "controllers/sinumerik802d/pages/ToolList802D.h"

#include "controllers/sinumerik802s/controls/SinumerikValueText.h"
#include "platform/TextFormat.h"
#include "state/StateParams.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sinumerik802d {

using sinumerik::LeadingDouble;
using sinumerik::TrimmedDouble;

void ToolPageTables::ToolDeleted(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    // Moves to lower indexes, so the overlapping ranges are copied correctly. Deleting slot 30
    // brings slot 31 down and clears 31; for slot 31 the range is empty and only the clearing
    // remains.
    std::move(displayedEdge.begin() + slot + 1, displayedEdge.end(), displayedEdge.begin() + slot);
    displayedEdge[kSlots - 1] = 0;
    std::move(extension.begin() + slot + 1, extension.end(), extension.begin() + slot);
    extension[kSlots - 1] = {};
}

// Clears this slot alone and shifts no others, so it suits a tool put into a free slot, not one
// inserted between others.
void ToolPageTables::ToolAdded(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    displayedEdge[size_t(slot)] = 0;
    extension[size_t(slot)] = {};
}

// Both limits matter: strchr would find the terminating zero for 0, and it narrows its argument to
// char, so 304 would pass as '0'.
bool IsValueChar(int ch) { return ch > 0 && ch <= 127 && std::strchr("0123456789+-.", ch); }

void LeaveValueField(Field802D& field) {
    field.m_strText = TrimmedDouble("%9.3lf", LeadingDouble(field.m_strText));
    field.Deactivate();
}

void ShowStoredValue(Field802D& field, double stored) {
    if (field.m_nState == Field802D::kTyping) {
        // Compares numbers, not texts: "1.2" over a stored 1.2 stays as typed instead of turning
        // into "1.200" under the cursor.
        if (std::fabs(LeadingDouble(field.m_strText) - stored) <= 1e-6) return;
        field.Activate();
    }
    field.m_strText = TrimmedDouble("%9.3lf", stored);
    field.m_nCursor = 0;
}

ToolPageTables& SharedToolPageTables() {
    static ToolPageTables tables;
    return tables;
}

void ToolList802D::Bind(const std::array<std::array<Field802D*, kRows>, kColumns>& fields) {
    m_fields = fields;
    for (auto& column : m_fields)
        for (Field802D* f : column) {
            f->m_strText = "0.000";
            f->Deactivate();
        }
    Current()->Activate();
    Refresh();
}

int ToolList802D::Tools() const {
    return m_state ? std::clamp(m_state->m_siemensOffsets.GetToolCount(), 0, CSIMENS802SOffset::kTools) : 0;
}

// Has no checks of its own: the caller needs a state and a slot below Tools(). The reference
// belongs to the edge displayed at the time of the call, so fetch it again after an edge step.
double& ToolList802D::Value(int slot, int column) {
    CSIMENS802SOffset& t = m_state->m_siemensOffsets;
    const size_t e = size_t(std::clamp(m_tables.displayedEdge[size_t(slot)], 0, CSIMENS802SOffset::kEdges - 1));
    switch (column) {
    case 0: return t.m_dLength[size_t(slot)][e][CSIMENS802SOffset::L1_GEOMETRY];
    case 1: return t.m_dRadius[size_t(slot)][e][CSIMENS802SOffset::R_GEOMETRY];
    case 2: return t.m_dLength[size_t(slot)][e][CSIMENS802SOffset::L1_WEAR];
    default: return t.m_dRadius[size_t(slot)][e][CSIMENS802SOffset::R_WEAR];
    }
}

void ToolList802D::Refresh() {
    const int tools = Tools();
    while (m_row > 0 && ToolIndex() >= tools) --m_row;
    // May be null, but Tools() is then 0, so no row is shown and the pointer is not used.
    const CSIMENS802SOffset* table = m_state ? &m_state->m_siemensOffsets : nullptr;
    for (int i = 0; i < kRows; ++i) {
        const int k = m_page * kRows + i;
        Row& row = m_rows[size_t(i)];
        row.shown = k < tools;
        // A row past the last tool keeps its former number and field texts; shown is what tells
        // whether they count.
        if (!row.shown) continue;
        row.number = table->m_nToolNumber[size_t(k)];
        row.edges = table->m_nEdgeCount[size_t(k)];
        row.drill = IsDrill(table->m_nToolType[size_t(k)]);
        for (int c = 0; c < kColumns; ++c) {
            Field802D* f = m_fields[size_t(c)][size_t(i)];
            if (!f) continue;
            ShowStoredValue(*f, Value(k, c));
        }
        if (i == m_row) {
            m_shownTool = row.number;
            m_shownEdge = m_tables.displayedEdge[size_t(k)] + 1;
        }
    }
}

std::string ToolList802D::EdgeTitle() const {
    return std::to_string(m_shownEdge) + "." + m_host.Text("802DDLG", "ITEMEDGE");
}

std::string ToolList802D::ToolTitle() const { return m_host.Text("802DDLG", "ITEMEDGE") + "  " + std::to_string(m_shownTool); }

void ToolList802D::Store() {
    // Needed although Refresh pulls the cursor up: it leaves m_page alone, so on a page without
    // tools m_row stops at 0 and ToolIndex() is still past the end.
    if (ToolIndex() >= Tools()) return;
    const double v = LeadingDouble(Current()->m_strText);
    double& stored = Value(ToolIndex(), m_column);
    if (std::fabs(v - stored) <= 1e-6) return;
    stored = v;
    m_state->m_updateFlags[1] = 1;
    m_host.ProgramModified();
    m_state->KeepSiemensOffsets();
}

void ToolList802D::MoveTo(int row, int column) {
    LeaveValueField(*Current());
    m_row = row;
    m_column = column;
    Current()->m_nCursor = 0;
    Current()->Activate();
}

void ToolList802D::InsertChar(int ch) {
    if (!IsValueChar(ch)) return;
    Current()->TypeChar(char(ch));
    Store();
}

void ToolList802D::DeleteChar() {
    Current()->DeleteChar();
    Store();
}

void ToolList802D::Backspace() {
    Current()->Backspace();
    Store();
}

void ToolList802D::ColumnLeft() {
    if (!Current()->CursorLeft() && m_column > 0) MoveTo(m_row, m_column - 1);
}

void ToolList802D::ColumnRight() {
    if (!Current()->CursorRight() && m_column < kColumns - 1) MoveTo(m_row, m_column + 1);
}

void ToolList802D::LineDown() {
    // With 14 tools, row 11 of page 0 passes (limit 13) and goes on to row 0 of page 1; there the
    // limit is 14 - 12 - 1 = 1, so the cursor stops on row 1.
    if (m_row >= Tools() - m_page * kRows - 1) return;
    if (m_row >= kRows - 1) {
        MoveTo(0, m_column);
        ++m_page;
    } else {
        MoveTo(m_row + 1, m_column);
    }
    // The same fields serve every page, so they hold the old page's values until this call.
    Refresh();
}

void ToolList802D::LineUp() {
    if (m_page == 0 && m_row == 0) return;
    if (m_row == 0) {
        // A page before the current one is full, so its last row has a tool.
        MoveTo(kRows - 1, m_column);
        --m_page;
    } else {
        MoveTo(m_row - 1, m_column);
    }
    Refresh();
}

void ToolList802D::PageUp() {
    if (m_page > 0) --m_page;
    Refresh();
}

void ToolList802D::PageDown() {
    if (m_page * kRows + kRows < Tools()) {
        ++m_page;
        // From row 5 of a full page to one with 2 tools the cursor goes to the first row; left to
        // Refresh it would stop on the second.
        if (ToolIndex() >= Tools()) MoveTo(0, m_column);
    }
    Refresh();
}

void ToolList802D::NextEdge() {
    const int k = ToolIndex();
    if (k >= Tools()) return;
    const int edges = m_state->m_siemensOffsets.m_nEdgeCount[size_t(k)];
    // displayedEdge is 0-based and edges a count: with 2 edges, 0 steps to 1, and 1 brings the
    // message with the number 2.
    if (m_tables.displayedEdge[size_t(k)] + 1 < edges) {
        ++m_tables.displayedEdge[size_t(k)];
        Refresh();
        return;
    }
    m_host.Message(m_host.Text("802DDLG", "TIPMAXTOOLNO") + " " + std::to_string(edges));
}

void ToolList802D::PreviousEdge() {
    const int k = ToolIndex();
    if (k < Tools() && m_tables.displayedEdge[size_t(k)] > 0) --m_tables.displayedEdge[size_t(k)];
    Refresh();
}

void ToolList802D::NewEdge() {
    const int k = ToolIndex();
    if (k >= Tools()) return;
    int& count = m_state->m_siemensOffsets.m_nEdgeCount[size_t(k)];
    if (count < CSIMENS802SOffset::kEdges) {
        // Taken before the increment, as the old count is the new edge's 0-based index.
        m_tables.displayedEdge[size_t(k)] = count;
        ++count;
        m_state->KeepSiemensOffsets();
        Refresh();
        return;
    }
    m_host.Warning(m_host.Text("802DDLG", "TIPMAXTOOLEDGE"));
}

void ToolList802D::ResetEdgeRadii() {
    const int k = ToolIndex();
    if (k >= Tools()) return;
    // Columns 1 and 3 are the geometry and wear radius; the lengths in 0 and 2 stay. The texts are
    // set directly because no Refresh follows.
    for (int c : {1, 3}) {
        Field802D* f = m_fields[size_t(c)][size_t(m_row)];
        f->m_strText = "0.000";
        f->m_nCursor = 0;
        double& v = Value(k, c);
        if (std::fabs(v) > 1e-6) {
            v = 0;
            m_state->m_updateFlags[1] = 1;
            m_host.ProgramModified();
        }
    }
    m_state->KeepSiemensOffsets();
}

}  // namespace sinumerik802d
