/*
 * Holds the editing state of one cycle form: SetupCycle loads a form and resets the rows, FieldUp
 * and FieldDown move the current row, and the typing methods edit that row's number field. A
 * number row lives twice, as text in m_fields and as a number in m_values, and each edit brings
 * the number up to date from the text. A row change runs LeaveRow, the new index, EnterRow and
 * PlaceRows in that order, since all three methods work on m_nCurrentRow. Edits and moves that
 * take effect end in Changed().
 */
#include "controllers/sinumerik802d/core/CycleEditor802D.h"

#include "controllers/sinumerik802s/controls/SinumerikValueText.h"
#include "platform/Numbers.h"

namespace sinumerik {

namespace {
constexpr int kFirstRowY = 20;
constexpr int kRowStep = 16;
}  // namespace

CycleEditor802D::CycleEditor802D() {
    for (InputField802D& field : m_fields) field.m_strText = "0.000";
    LayoutControls();
}

bool CycleEditor802D::IsChoiceRow(int row) const {
    return m_form && row >= 0 && row < RowCount() && m_form->rows[size_t(row)].choice;
}

std::string CycleEditor802D::HelpKey() const {
    return m_form && m_nCurrentRow < RowCount() ? m_form->rows[size_t(m_nCurrentRow)].helpKey : std::string();
}

std::string CycleEditor802D::Label(int row) const {
    return m_form && row >= 0 && row < RowCount() ? m_form->rows[size_t(row)].label : std::string();
}

void CycleEditor802D::LayoutControls() {
    for (int n = 0; n < kRows; ++n) m_places[size_t(n)] = {true, true, false, kFirstRowY + kRowStep * n};
    m_bScrollShown = false;
}

void CycleEditor802D::SetupCycle(int id) {
    LayoutControls();
    // For a code without a form m_form becomes null, so RowCount() is 0 and the row and typing
    // keys do nothing, while the earlier texts and values stay in the arrays.
    m_form = FindCycleForm802D(id);
    if (m_form) {
        // All kRows slots are reset, not just those the new form uses, so nothing of a longer form
        // opened before is left behind.
        for (int n = 0; n < kRows; ++n) {
            m_fields[size_t(n)].Clear();
            m_fields[size_t(n)].Deactivate();
            m_values[size_t(n)] = kCycleEmpty802D;
            m_choices[size_t(n)].ResetContent();
            m_choices[size_t(n)].m_nActive = 0;
        }
        for (int n = 0; n < RowCount(); ++n) {
            const CycleRow802D& row = m_form->rows[size_t(n)];
            if (row.choice) {
                for (const std::string& item : row.items) m_choices[size_t(n)].AddString(item);
                m_choices[size_t(n)].SetCurSel(row.selected);
            } else if (!row.defaultText.empty()) {
                m_fields[size_t(n)].m_strText = row.defaultText;
                m_values[size_t(n)] = row.defaultValue;
            }
        }
        m_nPicture = m_form->firstPicture;
        m_bScrollShown = RowCount() > kVisibleRows;
        // The scroll position is a row index, so the maximum is the last row: 22 for the 23 rows
        // of POCKET3.
        m_nScrollMax = m_bScrollShown ? RowCount() - 1 : 16;
        m_nScrollPos = 0;
    }
    m_nCurrentRow = 0;
    m_nCycle = id;
    if (m_form) {
        EnterRow();
        PlaceRows();
    }
    Changed();
}

void CycleEditor802D::PlaceRows() {
    // First row in view. Current row 18 gives 18 - 16 + 1 = 3, so rows 3 to 18 show and row 18
    // sits last, at y = 20 + 16 * 15 = 260.
    const int first = m_nCurrentRow >= kVisibleRows ? m_nCurrentRow - kVisibleRows + 1 : 0;
    for (int n = 0; n < kRows; ++n) {
        RowPlace& place = m_places[size_t(n)];
        const bool shown = n < RowCount() && n >= first && n < first + kVisibleRows;
        place.label = shown;
        place.number = shown && !IsChoiceRow(n);
        place.choice = shown && IsChoiceRow(n);
        if (shown) place.y = kFirstRowY + kRowStep * (n - first);
    }
}

void CycleEditor802D::LeaveRow() {
    const size_t r = size_t(m_nCurrentRow);
    if (IsChoiceRow(m_nCurrentRow)) {
        m_choices[r].m_nActive = 0;
        return;
    }
    // The text is rewritten from the value: a typed "12.5" reads "12.500" once the row is left. An
    // emptied field stays empty and counts as nothing typed, not as 0.
    if (m_fields[r].m_strText.empty()) m_values[r] = kCycleEmpty802D;
    else m_fields[r].m_strText = kt::FormatFixed(m_values[r], 3);
    m_fields[r].Deactivate();
}

void CycleEditor802D::EnterRow() {
    const size_t r = size_t(m_nCurrentRow);
    if (IsChoiceRow(m_nCurrentRow)) m_choices[r].m_nActive = 1;
    else m_fields[r].Activate();
    // Reads m_form unchecked, so callers make sure that a form is open.
    m_nPicture = m_form->rows[r].picture;
}

void CycleEditor802D::FieldUp() {
    if (!m_form || m_nCurrentRow <= 0) return;
    LeaveRow();
    --m_nCurrentRow;
    EnterRow();
    PlaceRows();
    if (m_bScrollShown) m_nScrollPos = m_nCurrentRow;
    Changed();
}

void CycleEditor802D::FieldDown() {
    if (!m_form || m_nCurrentRow >= RowCount() - 1) return;
    LeaveRow();
    ++m_nCurrentRow;
    EnterRow();
    PlaceRows();
    if (m_bScrollShown) m_nScrollPos = m_nCurrentRow;
    Changed();
}

void CycleEditor802D::TakeValue() {
    const size_t r = size_t(m_nCurrentRow);
    // Deleting can empty the field, and that has to give kCycleEmpty802D instead of a parsed
    // number.
    m_values[r] = m_fields[r].m_strText.empty() ? kCycleEmpty802D : LeadingDoubleWithExponent(m_fields[r].m_strText);
}

void CycleEditor802D::TypeChar(char c) {
    if (!NumberRow()) return;
    m_fields[size_t(m_nCurrentRow)].TypeChar(c);
    m_values[size_t(m_nCurrentRow)] = LeadingDoubleWithExponent(m_fields[size_t(m_nCurrentRow)].m_strText);
    Changed();
}

void CycleEditor802D::Backspace() {
    if (!NumberRow()) return;
    m_fields[size_t(m_nCurrentRow)].Backspace();
    TakeValue();
    Changed();
}

void CycleEditor802D::DeleteChar() {
    if (!NumberRow()) return;
    m_fields[size_t(m_nCurrentRow)].DeleteChar();
    TakeValue();
    Changed();
}

void CycleEditor802D::CaretLeft() {
    if (!NumberRow()) return;
    m_fields[size_t(m_nCurrentRow)].CursorLeft();
    Changed();
}

void CycleEditor802D::CaretRight() {
    if (!NumberRow()) return;
    m_fields[size_t(m_nCurrentRow)].CursorRight();
    Changed();
}

void CycleEditor802D::NextChoice() {
    if (!IsChoiceRow(m_nCurrentRow)) return;
    m_choices[size_t(m_nCurrentRow)].SelectNext();
    Changed();
}

}  // namespace sinumerik
