/*
 * Pages a table of tool values thirteen rows at a time and edits one cell in place, with the base
 * class holding the paging, the cursor and the cell editor. The derived classes supply the
 * numbers: ValueText turns a state value into cell text and Store writes an entered number back.
 * ShowTable copies a page of these texts into m_cells, from which OnEnter loads the editor. While
 * m_editing is set the moves and refills do nothing, so an edit has to end through OnEnter or
 * OnEsc first.
 */
#include "controllers/hnc21t/pages/HncToolTables.h"

#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "platform/Numbers.h"

#include <cmath>
#include <limits>

namespace hnc21t {

namespace {

std::string EntryText(int entry) { return "#" + kt::FormatInt(entry, 4); }

bool IsEditorChar(char c) { return (c >= '0' && c <= '9') || c == '+' || c == ',' || c == '-' || c == '.'; }

// Limits the value first, because converting a double outside the int range is undefined in C++.
// The rest is cut toward zero, so 2.9 becomes 2.
int ToInt(double v) {
    if (v >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(v);
}

}  // namespace

bool ReadWholeNumber(const std::string& text, double& value) {
    size_t end = text.size();
    while (end > 0 && kt::IsSpace(text[end - 1])) --end;
    double v = 0.0;
    const size_t used = kt::ParseDoublePrefix(std::string_view(text).substr(0, end), v);
    // The number has to reach the end of the trimmed text: "1-2" is read only up to the minus sign
    // and refused. On failure value keeps what it held.
    if (used == 0 || used != end || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// Does not fill the cells: ValueText is pure virtual here, so the derived constructors call
// ShowTable themselves.
HncToolTable::HncToolTable(CStateParams_HNC21T& state, int entries, int valueColumns, int overflowRow)
    : m_state(state), m_entries(entries), m_valueColumns(valueColumns), m_overflowRow(overflowRow) {}

void HncToolTable::ShowTable() {
    if (m_editing) return;
    for (int row = 0; row < kRows; ++row) {
        const int entry = m_page * kRows + row;
        const bool shown = entry < m_entries;
        m_cells[0][size_t(row)] = shown ? EntryText(entry) : std::string();
        for (int column = 0; column < m_valueColumns; ++column)
            m_cells[size_t(column + 1)][size_t(row)] = shown ? ValueText(entry, column) : std::string();
    }
}

CellLook HncToolTable::Look(int column, int row) const {
    // The current cell and its entry number win over the standard row's look; the other cells of
    // that row keep it.
    if (row == m_row && (column == 0 || column == m_column + 1)) return CellLook::Current;
    return IsStandardRow(row) ? CellLook::Standard : CellLook::Normal;
}

HncToolTable::EnterResult HncToolTable::OnEnter() {
    if (!m_editing) {
        m_editText = m_cells[size_t(m_column + 1)][size_t(m_row)];
        m_caret = int(m_editText.size());
        m_editing = 1;
        return EnterResult::Started;
    }
    // Cleared before ShowTable, which returns at once during an edit and would leave the old cell
    // text standing.
    m_editing = 0;
    double value = 0.0;
    const bool ok = ReadWholeNumber(m_editText, value);
    if (ok) {
        Store(Entry(), m_column, value);
        // On disk at once: a program that ends without closing must not take the entry with it.
        m_state.SaveOffsets();
    }
    ShowTable();
    return ok ? EnterResult::Stored : EnterResult::NotANumber;
}

int HncToolTable::OnEsc() {
    if (!m_editing) return 1;
    m_editing = 0;
    ShowTable();
    return 0;
}

void HncToolTable::OnChar(char c) {
    if (!m_editing || !IsEditorChar(c)) return;
    m_editText.insert(size_t(m_caret), 1, c);
    ++m_caret;
}

void HncToolTable::EditBackspace() {
    if (!m_editing || m_caret == 0) return;
    m_editText.erase(size_t(--m_caret), 1);
}

void HncToolTable::EditDelete() {
    if (m_editing && m_caret < int(m_editText.size())) m_editText.erase(size_t(m_caret), 1);
}

void HncToolTable::EditLeft() {
    if (m_editing && m_caret > 0) --m_caret;
}

void HncToolTable::EditRight() {
    if (m_editing && m_caret < int(m_editText.size())) ++m_caret;
}

void HncToolTable::CursorDown() {
    // Stopping at the last entry also keeps the cursor off the empty rows of a short last page.
    if (m_editing || Entry() >= m_entries - 1) return;
    if (m_row < kRows - 1) {
        ++m_row;
    } else if (m_page < LastPage()) {
        m_row = 0;
        ++m_page;
    }
    Moved();
}

void HncToolTable::CursorUp() {
    if (m_editing) return;
    if (m_row > 0) {
        --m_row;
    } else if (m_page > 0) {
        // A page before another one is full, so its last row holds an entry.
        m_row = kRows - 1;
        --m_page;
    } else {
        return;
    }
    Moved();
}

void HncToolTable::PageDown() {
    if (m_editing || m_page >= LastPage()) return;
    ++m_page;
    // In the table of 80, going on from page 5, row 5 would give entry 6 * 13 + 5 = 83, so the row
    // becomes 1, which is entry 79.
    if (Entry() >= m_entries) m_row = m_overflowRow;
    Moved();
}

void HncToolTable::PageUp() {
    if (m_editing || m_page == 0) return;
    --m_page;
    Moved();
}

void HncToolTable::ColumnLeft() {
    if (!m_editing && m_column > 0) --m_column;
}

void HncToolTable::ColumnRight() {
    if (!m_editing && m_column < m_valueColumns - 1) ++m_column;
}

// ---- tool library --------------------------------------------------------------------------------

CHNC21PageToolLib::CHNC21PageToolLib(CStateParams_HNC21T& state) : HncToolTable(state, 80, 2, 1) { ShowTable(); }

std::string CHNC21PageToolLib::ValueText(int entry, int column) const {
    const size_t e = size_t(entry);
    return kt::FormatInt(column == 0 ? m_state.m_toolNumber[e] : m_state.m_toolGroup[e]);
}

void CHNC21PageToolLib::Store(int entry, int column, double value) {
    (column == 0 ? m_state.m_toolNumber : m_state.m_toolGroup)[size_t(entry)] = ToInt(value);
}

// ---- tool compensation ---------------------------------------------------------------------------

CHNC21PageToolCompensate::CHNC21PageToolCompensate(CStateParams_HNC21T& state) : HncToolTable(state, 100, 2, 1) {
    ShowTable();
}

std::string CHNC21PageToolCompensate::ValueText(int entry, int column) const {
    const size_t e = size_t(entry);
    return column == 0 ? kt::FormatFixed(m_state.m_noseRadius[e], 6) : kt::FormatInt(m_state.m_tipDirection[e]);
}

void CHNC21PageToolCompensate::Store(int entry, int column, double value) {
    if (column == 0) m_state.m_noseRadius[size_t(entry)] = value;
    else m_state.m_tipDirection[size_t(entry)] = ToInt(value);
}

// ---- tool offsets --------------------------------------------------------------------------------

CHNC21PageToolOffset::CHNC21PageToolOffset(CStateParams_HNC21T& state, std::function<TrialReference()> reference)
    : HncToolTable(state, 100, 6, 7), m_reference(std::move(reference)), m_standard(state.m_standardTool) {
    // An index beyond the 100 entries counts as no standard tool, as a negative one does.
    if (m_standard >= 100) m_standard = -1;
    ShowTable();
}

std::string CHNC21PageToolOffset::ValueText(int entry, int column) const {
    const size_t e = size_t(entry);
    // The standard tool itself is shown with its full offset, the others as a difference: with 10
    // for the standard, a stored 12.5 shows as 2.500.
    const bool relative = m_standard >= 0 && entry != m_standard;
    const size_t s = size_t(relative ? m_standard : 0);
    double v = 0.0;
    switch (column) {
    case 0: v = m_state.m_xOffset[e] - (relative ? m_state.m_xOffset[s] : 0.0); break;
    case 1: v = m_state.m_zOffset[e] - (relative ? m_state.m_zOffset[s] : 0.0); break;
    case 2: v = m_state.m_xWear[e]; break;
    case 3: v = m_state.m_zWear[e]; break;
    case 4: v = m_state.m_trialDiameter[e]; break;
    default: v = m_state.m_trialLength[e]; break;
    }
    return kt::FormatFixed(v, 3);
}

void CHNC21PageToolOffset::Store(int entry, int column, double value) {
    const size_t c = size_t(entry);
    // Reverses the difference that ValueText shows: 2.5 entered against a standard of 10 is stored
    // as 12.5.
    auto storeOffset = [&](std::array<double, CStateParams_HNC21T::kTable>& offsets) {
        if (m_standard < 0) {
            offsets[c] = value;
        } else if (entry == m_standard) {
            // The standard tool carries every other entry with it.
            const double shift = value - offsets[c];
            // Moving the standard from 10 to 12 adds 2 to the others, so the differences shown for
            // them stay the same.
            for (int i = 0; i < 100; ++i)
                if (i != entry) offsets[size_t(i)] += shift;
            offsets[c] = value;
        } else {
            offsets[c] = value + offsets[size_t(m_standard)];
        }
    };
    const TrialReference ref = m_reference ? m_reference() : TrialReference{};
    switch (column) {
    case 0: storeOffset(m_state.m_xOffset); break;
    case 1: storeOffset(m_state.m_zOffset); break;
    case 2: m_state.m_xWear[c] = value; break;
    case 3: m_state.m_zWear[c] = value; break;
    case 4:
        m_state.m_trialDiameter[c] = value;
        // The position is a radius and the entered value a diameter, hence the factor 2: position
        // 30, zero 5 and diameter 48 give 2 * 25 - 48 = 2. The result is an absolute offset, so it
        // does not go through storeOffset.
        m_state.m_xOffset[c] = 2.0 * (ref.x - ref.zeroX) - value;
        break;
    default:
        m_state.m_trialLength[c] = value;
        // Lengths need no doubling: position -20, zero -50 and length 12 give 30 - 12 = 18.
        m_state.m_zOffset[c] = ref.z - ref.zeroZ - value;
        break;
    }
}

void CHNC21PageToolOffset::SelectStandardTool() {
    if (m_editing) return;
    // Only the mark changes, not the stored offsets; the refill below shows them relative or
    // absolute accordingly.
    m_standard = m_standard < 0 ? Entry() : -1;
    m_state.m_standardTool = m_standard;
    m_state.SaveOffsets();
    ShowTable();
}

}  // namespace hnc21t
