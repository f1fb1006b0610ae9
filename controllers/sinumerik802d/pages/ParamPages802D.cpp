/*
 * Moves the cursor through blocks of number fields, edits the active one and reformats its text
 * when the cursor steps off it. The R parameter page works on the controller state: an edit goes
 * through Store() to m_rParams at once, and Refresh() copies a page of 36 values back into the
 * fields. The setting data, counter and working area pages keep their text in the fields alone.
 * Bind() has to come before the keys, because the key methods use the field pointers unchecked. A
 * null state shows zeros and stores nothing.
 */
#include "controllers/sinumerik802d/pages/ParamPages802D.h"

#include "controllers/sinumerik802s/controls/SinumerikValueText.h"
#include "platform/TextFormat.h"
#include "state/StateParams.h"

#include <cmath>
#include <cstring>

namespace sinumerik802d {

using sinumerik::LeadingDouble;
using sinumerik::TrimmedDouble;

// The text is parsed and printed again, so "12.5" becomes "12.500"; the width of 9 only adds
// blanks that are trimmed off.
std::string FixedText(const std::string& text) { return TrimmedDouble("%9.3lf", LeadingDouble(text)); }

namespace {

// Normalises the text before the field goes inactive: with integers set "12.7" becomes "12",
// otherwise "12.700". A null field is ignored.
void LeaveField(Field802D* f, bool integers) {
    if (!f) return;
    f->m_strText = integers ? std::to_string(sinumerik::LeadingIntOrZero(f->m_strText)) : FixedText(f->m_strText);
    f->Deactivate();
}

void EnterField(Field802D* f) {
    if (!f) return;
    f->m_nCursor = 0;
    f->Activate();
}

// The flag sets the unit of t: seconds when true, minutes when false. 3725 with seconds gives
// "0001 H  02 M  05 S", 135 without gives "0002 H  15 M".
std::string Hours(long long t, bool seconds) {
    if (seconds)
        return kt::FormatText("%04d H  %02d M  %02d S", {int(t / 3600), int((t / 60) % 60), int(t % 60)});
    return kt::FormatText("%04d H  %02d M", {int(t / 60), int(t % 60)});
}

}  // namespace

// ---- R parameters ----------------------------------------------------------------------------------

void RParamPage802D::Bind(const std::array<Field802D*, kFields>& fields) {
    m_fields = fields;
    // The 36 pointers must be valid here, since the loop writes through them.
    for (Field802D* f : m_fields) {
        f->m_strText = "0.000";
        f->Deactivate();
    }
    m_fields[0]->Activate();
    Refresh();
}

void RParamPage802D::Refresh() {
    for (int k = 0; k < kFields; ++k) {
        const int n = m_page * kFields + k;
        // Numbers from 250 up are skipped, so on page 6 (R216 to R249) fields 34 and 35 keep their
        // former text. The null test lets Refresh() run before Bind().
        if (n >= kParams || !m_fields[size_t(k)]) continue;
        const double v = m_state ? m_state->m_rParams[size_t(n)] : 0.0;
        m_fields[size_t(k)]->m_strText = TrimmedDouble("%9.3lf", v);
        m_fields[size_t(k)]->m_nCursor = 0;
    }
}

void RParamPage802D::Leave() { LeaveField(m_fields[size_t(m_cursor)], false); }

void RParamPage802D::MoveTo(int field) {
    // The old field is formatted while m_cursor still points at it; with the index changed first,
    // the old field would stay active.
    Leave();
    m_cursor = field;
    EnterField(m_fields[size_t(m_cursor)]);
}

void RParamPage802D::KeepOnShownField() {
    // Typing on a hidden field would write R250 or R251, which no page shows.
    if (FieldShown(m_cursor)) return;
    m_fields[size_t(m_cursor)]->Deactivate();
    // On the last page this gives 250 - 1 - 6 * 36 = 33, the field of R249.
    m_cursor = kParams - 1 - m_page * kFields;
    EnterField(m_fields[size_t(m_cursor)]);
}

void RParamPage802D::PageUp() {
    if (m_page <= 0) return;
    --m_page;
    Refresh();
}

void RParamPage802D::PageDown() {
    if (m_page >= kLastPage) return;
    ++m_page;
    // Paging keeps the field number, so field 35 of page 5 would become R251 on page 6.
    KeepOnShownField();
    Refresh();
}

void RParamPage802D::LineUp() {
    if (Parameter() == 0) return;
    if (m_cursor == 0) {
        // Going up across a page leads from field 0 to field 35: R36 on page 1 is followed by R35
        // on page 0. The field left needs no formatting, as Refresh() rewrites the texts.
        if (m_page > 0) --m_page;
        m_fields[0]->Deactivate();
        m_cursor = kFields - 1;
        EnterField(m_fields[size_t(m_cursor)]);
        Refresh();
        return;
    }
    MoveTo(m_cursor - 1);
}

void RParamPage802D::LineDown() {
    // Stops at R249, field 33 of page 6, so the wrap at field 35 is not reached on the last page.
    if (Parameter() + 1 >= kParams) return;
    if (m_cursor == kFields - 1) {
        if (m_page < kLastPage) ++m_page;
        m_fields[size_t(m_cursor)]->Deactivate();
        m_cursor = 0;
        EnterField(m_fields[0]);
        Refresh();
        return;
    }
    MoveTo(m_cursor + 1);
}

void RParamPage802D::MoveRight() {
    if (m_fields[size_t(m_cursor)]->CursorRight()) return;
    // When the caret cannot move on, the cursor jumps 18 fields ahead. On page 6 field 15 reaches
    // R249, while field 16 would reach R250 and stays.
    if (m_cursor < 18 && Parameter() + 18 < kParams) MoveTo(m_cursor + 18);
}

void RParamPage802D::MoveLeft() {
    if (m_fields[size_t(m_cursor)]->CursorLeft()) return;
    if (m_cursor >= 18) MoveTo(m_cursor - 18);
}

void RParamPage802D::Store() {
    if (!m_state || !FieldShown(m_cursor)) return;
    double& stored = m_state->m_rParams[size_t(Parameter())];
    const double v = LeadingDouble(m_fields[size_t(m_cursor)]->m_strText);
    // A key that leaves the number as it was causes no file write.
    if (stored == v) return;
    stored = v;
    // The file holds the value at once: a killed program must not lose what was typed.
    m_state->KeepRParameters();
}

void RParamPage802D::InsertChar(int ch) {
    // strchr also finds the terminating zero, hence the separate test for 0.
    if (ch < 0 || ch > 127 || !std::strchr("0123456789.+-", ch) || ch == 0) return;
    m_fields[size_t(m_cursor)]->TypeChar(char(ch));
    Store();
}

// The run must read what the field shows, so the shortened text is stored too.
void RParamPage802D::Backspace() {
    m_fields[size_t(m_cursor)]->Backspace();
    Store();
}

void RParamPage802D::DeleteChar() {
    m_fields[size_t(m_cursor)]->DeleteChar();
    Store();
}

// ---- setting data and counters -------------------------------------------------------------------------

void FieldForm802D::Bind(Field802D* const* fields) {
    for (int k = 0; k < m_count; ++k) {
        m_fields[size_t(k)] = fields[k];
        fields[k]->m_strText = m_integers ? "0" : "0.000";
        fields[k]->Deactivate();
    }
    EnterField(m_fields[0]);
}

void FieldForm802D::MoveTo(int k) {
    LeaveField(m_fields[size_t(m_current)], m_integers);
    m_current = k;
    EnterField(m_fields[size_t(k)]);
}

void FieldForm802D::FieldUp() {
    if (m_current > 0) MoveTo(m_current - 1);
}

void FieldForm802D::FieldDown() {
    if (m_current + 1 < m_count) MoveTo(m_current + 1);
}

void FieldForm802D::CaretLeft() { m_fields[size_t(m_current)]->CursorLeft(); }
void FieldForm802D::CaretRight() { m_fields[size_t(m_current)]->CursorRight(); }
void FieldForm802D::InsertChar(int ch) {
    if (ch > 0 && ch < 256) m_fields[size_t(m_current)]->TypeChar(char(ch));
}
void FieldForm802D::Backspace() { m_fields[size_t(m_current)]->Backspace(); }
void FieldForm802D::DeleteChar() { m_fields[size_t(m_current)]->DeleteChar(); }

std::array<std::string, 5> TimerPage802D::Times(const CStateParams* state) const {
    double total = 0, cycle = 0;
    if (state) state->GetRunTimes(total, cycle);
    // NaN, infinity, negative times and values from 1e15 up count as 0, because casting a double
    // outside the range of long long is undefined.
    auto seconds = [](double t) { return std::isfinite(t) && t > 0 && t < 1e15 ? (long long)t : 0LL; };
    const std::string minutes = Hours(m_minutes, false);
    // The second cell is a constant zero, and the last two share the minutes counted by
    // MinutePassed().
    return {Hours(seconds(total), true), Hours(0, true), Hours(seconds(cycle), true), minutes, minutes};
}

// ---- working area ------------------------------------------------------------------------------------

void WorkAreaPage802D::Bind(const std::array<Field802D*, kRows>& minimum, const std::array<Field802D*, kRows>& maximum) {
    m_fields = {minimum, maximum};
    for (auto& column : m_fields)
        for (Field802D* f : column) {
            f->m_strText = "0.000";
            f->Deactivate();
        }
    EnterField(Current());
}

Field802D* WorkAreaPage802D::Current() const { return m_fields[size_t(m_column)][size_t(m_row)]; }

void WorkAreaPage802D::MoveTo(int column, int row) {
    // Current() depends on m_column and m_row, so the old field is left before they change and the
    // new one entered after.
    LeaveField(Current(), false);
    m_column = column;
    m_row = row;
    EnterField(Current());
}

void WorkAreaPage802D::CellLeft() {
    // The caret moves inside the text first; only when it cannot does the key change from the
    // maximum to the minimum field, where the caret starts at 0.
    if (!Current()->CursorLeft() && m_column == 1) MoveTo(0, m_row);
}

void WorkAreaPage802D::CellRight() {
    if (!Current()->CursorRight() && m_column == 0) MoveTo(1, m_row);
}

void WorkAreaPage802D::RowUp() {
    if (m_row > 0) MoveTo(m_column, m_row - 1);
}

void WorkAreaPage802D::RowDown() {
    if (m_row + 1 < kRows) MoveTo(m_column, m_row + 1);
}

void WorkAreaPage802D::InsertChar(int ch) {
    if (ch > 0 && ch < 256) Current()->TypeChar(char(ch));
}
void WorkAreaPage802D::DeleteChar() { Current()->DeleteChar(); }
void WorkAreaPage802D::Backspace() { Current()->Backspace(); }

}  // namespace sinumerik802d
