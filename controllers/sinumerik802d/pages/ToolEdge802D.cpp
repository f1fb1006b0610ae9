/*
 * Shows and edits the values of one edge of one tool. ShowTool picks slot and edge, and Refresh
 * copies the stored values into the bound fields; a typed key goes the other way, through the
 * current field's text and Store. Stored is the one map from field number to memory, split between
 * the controller's offsets and the page tables, so showing, storing and clearing agree on it. Bind
 * has to come before typing or moving, because both dereference the current field.
 */
#include "controllers/sinumerik802d/pages/ToolEdge802D.h"

#include "controllers/sinumerik802s/controls/SinumerikValueText.h"
#include "state/StateParams.h"

#include <algorithm>
#include <cmath>

namespace sinumerik802d {

using sinumerik::LeadingDouble;

namespace {
double g_none = 0;
}

void ToolEdge802D::Bind(const std::array<Field802D*, kFields>& fields) {
    m_fields = fields;
    for (Field802D* f : m_fields) {
        f->m_strText = "0.000";
        f->Deactivate();
    }
    Current()->Activate();
}

bool ToolEdge802D::HasTool() const {
    return m_state && m_tool >= 0 && m_tool < std::clamp(m_state->m_siemensOffsets.GetToolCount(), 0, CSIMENS802SOffset::kTools);
}

// Checks the table bounds and not the tool count, so code that writes through the reference tests
// HasTool first. Without a state or a slot it gives g_none, set to 0 on each call so that an
// earlier write cannot show up as a value.
double& ToolEdge802D::Stored(int field) {
    g_none = 0;
    if (!m_state || m_tool < 0 || m_tool >= CSIMENS802SOffset::kTools) return g_none;
    const size_t k = size_t(m_tool), e = size_t(std::clamp(m_edge, 0, CSIMENS802SOffset::kEdges - 1));
    using T = CSIMENS802SOffset;
    T& t = m_state->m_siemensOffsets;
    ToolEdgeExtension& x = m_tables.extension[k][e];
    static constexpr int kLengths[2][3] = {{T::L1_GEOMETRY, T::L2_GEOMETRY, T::L3_GEOMETRY},
                                           {T::L1_WEAR, T::L2_WEAR, T::L3_WEAR}};
    const bool wear = field >= 12;
    // Both columns reduce to the same n: field 15 gives n = 3, the wear radius, and field 20 gives
    // n = 8, the last entry of x.wear. From n = 9 the columns differ: fields 9 to 11 are adapter
    // lengths, 21 and 22 technology values.
    const int n = wear ? field - 12 : field;
    if (n < 3) return t.m_dLength[k][e][size_t(kLengths[wear][n])];
    if (n == 3) return t.m_dRadius[k][e][wear ? T::R_WEAR : T::R_GEOMETRY];
    if (n < 9) return (wear ? x.wear : x.geometry)[size_t(n - 4)];
    return wear ? x.technology[size_t(n - 9)] : x.adapter[size_t(n - 9)];
}

void ToolEdge802D::ShowTool(int k) {
    m_tool = std::clamp(k, 0, ToolPageTables::kSlots - 1);
    m_edge = std::clamp(m_tables.displayedEdge[size_t(m_tool)], 0, CSIMENS802SOffset::kEdges - 1);
    Refresh();
}

void ToolEdge802D::Refresh() {
    for (int n = 0; n < kFields; ++n) {
        Field802D* f = m_fields[size_t(n)];
        // Unbound fields are skipped, so ShowTool may run before Bind.
        if (!f) continue;
        ShowStoredValue(*f, Stored(n));
    }
}

std::string ToolEdge802D::EdgeTitle() const { return std::to_string(m_edge + 1) + "." + m_host.Text("802DDLG", "ITEMEDGE"); }

std::string ToolEdge802D::ToolLabel() const {
    return "T: " + std::to_string(HasTool() ? m_state->m_siemensOffsets.m_nToolNumber[size_t(m_tool)] : 0);
}

std::string ToolEdge802D::EdgeCountLabel() const {
    return "D\xA1\xC6: " + std::to_string(HasTool() ? m_state->m_siemensOffsets.m_nEdgeCount[size_t(m_tool)] : 0);
}

bool ToolEdge802D::Drill() const { return HasTool() && ToolList802D::IsDrill(m_state->m_siemensOffsets.m_nToolType[size_t(m_tool)]); }

void ToolEdge802D::Changed() {
    m_state->m_updateFlags[1] = 1;
    m_host.ProgramModified();
    m_state->KeepSiemensOffsets();
}

void ToolEdge802D::Store() {
    if (!HasTool()) return;
    const double v = LeadingDouble(Current()->m_strText);
    double& stored = Stored(m_field);
    // Runs after each key, so a key that leaves the number as it was, such as a further 0 after
    // the decimals, does not mark the program modified.
    if (std::fabs(v - stored) <= 1e-6) return;
    stored = v;
    Changed();
}

void ToolEdge802D::MoveTo(int field) {
    // Must come before m_field changes, since Current() follows m_field. Nothing is stored here,
    // as each key has already done so; the stored value keeps decimals that the field's three
    // places round off.
    LeaveValueField(*Current());
    m_field = field;
    Current()->m_nCursor = 0;
    Current()->Activate();
}

void ToolEdge802D::FieldDown() {
    if (m_field < kFields - 1) MoveTo(m_field + 1);
}

void ToolEdge802D::FieldUp() {
    if (m_field > 0) MoveTo(m_field - 1);
}

void ToolEdge802D::FieldRight() {
    // Changes column only when CursorRight returns false: field 3 then goes to 15. Field 11 has no
    // partner, as 11 + 12 = 23 is past the last field.
    if (m_field <= 10 && !Current()->CursorRight()) MoveTo(m_field + 12);
}

void ToolEdge802D::FieldLeft() {
    if (m_field >= 12 && !Current()->CursorLeft()) MoveTo(m_field - 12);
}

void ToolEdge802D::InsertChar(int ch) {
    if (!IsValueChar(ch)) return;
    Current()->TypeChar(char(ch));
    Store();
}

void ToolEdge802D::DeleteChar() {
    Current()->DeleteChar();
    Store();
}

void ToolEdge802D::Backspace() {
    Current()->Backspace();
    Store();
}

void ToolEdge802D::NextEdge() {
    if (!HasTool()) return;
    const int edges = m_state->m_siemensOffsets.m_nEdgeCount[size_t(m_tool)];
    if (m_edge + 1 < edges) {
        // Only this page's edge moves; displayedEdge, from which ShowTool starts, stays as it is.
        ++m_edge;
        Refresh();
        return;
    }
    m_host.Error(m_host.Text("802DDLG", "TIPMAXTOOLNO") + " " + std::to_string(edges));
}

void ToolEdge802D::PreviousEdge() {
    if (m_edge > 0) --m_edge;
    Refresh();
}

// A new edge goes after the tool's last one (the earlier edges all stay counted) and is shown.
void ToolEdge802D::NewEdge() {
    if (!HasTool()) return;
    int& count = m_state->m_siemensOffsets.m_nEdgeCount[size_t(m_tool)];
    if (count < CSIMENS802SOffset::kEdges) {
        // The count is also the 0-based index of the new edge: with 3 edges m_edge becomes 3, the
        // count 4 and the title starts with "4.".
        m_edge = std::max(count, 0);
        count = m_edge + 1;
        m_state->KeepSiemensOffsets();
        Refresh();
        return;
    }
    m_host.Warning(m_host.Text("802DDLG", "TIPMAXTOOLEDGE"));
}

void ToolEdge802D::ResetEdge() {
    for (Field802D* f : m_fields) {
        f->m_strText = "0.000";
        f->m_nCursor = 0;
    }
    if (!HasTool()) return;
    // Collects the changes so that Changed runs once for the whole edge, and not at all when the
    // values were already 0.
    bool changed = false;
    for (int n = 0; n < kFields; ++n) {
        double& v = Stored(n);
        if (std::fabs(v) > 1e-6) {
            v = 0;
            changed = true;
        }
    }
    if (changed) Changed();
}

}  // namespace sinumerik802d
