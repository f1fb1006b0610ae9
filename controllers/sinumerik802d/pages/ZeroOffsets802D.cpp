/*
 * Fills a grid of text fields, 11 rows by 6 columns, from the frames in the controller state and
 * writes typed values back when the offsets are activated. Bind has to run first, because the
 * table and the cursor moves dereference the bound fields. Typing changes a field's text and marks
 * its cell; ActivateOffsets later parses the marked cells, stores them, shifts the host's position
 * by the change of the base frame and refills both displays. With a state set, RefreshTable
 * replaces typed text and drops the marks, so calling it before activation loses the edits.
 */
#include "controllers/sinumerik802d/pages/ZeroOffsets802D.h"

#include "controllers/sinumerik802s/controls/SinumerikValueText.h"
#include "state/StateParams.h"

#include <cstring>

namespace sinumerik802d {

using sinumerik::LeadingDouble;
using sinumerik::TrimmedDouble;

namespace {

// Table rows 1 to 4 index this with row - 1, so the order here must follow the rows.
constexpr CLumoWorkCoord::FloatGroup kSettable[4] = {CLumoWorkCoord::GROUP_G54, CLumoWorkCoord::GROUP_G55,
                                                     CLumoWorkCoord::GROUP_G56, CLumoWorkCoord::GROUP_G57};

// The base frame holds six values, beyond the three the axis accessors reach.
float Base(const CStateParams& s, int c) {
    // The six floats lie 4 bytes apart from the start of the group: column 5 is read at GROUP_BASE
    // + 20.
    return s.m_workCoord.Image().Get<float>(CLumoWorkCoord::GROUP_BASE + 4 * size_t(c));
}
void SetBase(CStateParams& s, int c, float v) {
    s.m_workCoord.Image().Set<float>(CLumoWorkCoord::GROUP_BASE + 4 * size_t(c), v);
}

}  // namespace

void ZeroOffsets802D::Bind(const std::array<std::array<sinumerik::InputField802D*, kColumns>, kRows>& cells) {
    // The pointers are copied and never deleted here. None is checked for null, so the caller must
    // supply a field for each of the 66 cells and keep it alive.
    m_cells = cells;
    for (auto& row : m_cells)
        for (auto* f : row) {
            f->m_strText = "0.000";
            f->Deactivate();
        }
    m_cells[0][0]->Activate();
}

void ZeroOffsets802D::RefreshPositions() {
    std::array<double, 3> lengths{};
    if (m_state) {
        // The state looks up edge D - 1 of the table.
        const int t = m_state->m_currentTool.load(), d = m_state->m_currentEdge.load();
        std::string message;
        // A failed lookup counts as length 0, so the work position then equals the current
        // position on that axis.
        if (!m_state->GetToolLength1(t, d, lengths[0], message)) lengths[0] = 0;
        if (!m_state->GetToolLength2(t, d, lengths[1], message)) lengths[1] = 0;
        if (!m_state->GetToolLength3(t, d, lengths[2], message)) lengths[2] = 0;
    }
    const std::array<double, 3> current = m_host.CurrentPosition(), machine = m_host.MachinePosition();
    // X carries length 2, Y length 3, Z length 1.
    const double wcs[3] = {current[0] - lengths[1], current[1] - lengths[2], current[2] - lengths[0]};
    for (int k = 0; k < 3; ++k) {
        m_positions[size_t(k)] = sinumerik::Formatted("%9.3lf", wcs[k]);
        m_positions[size_t(3 + k)] = sinumerik::Formatted("%9.3lf", machine[size_t(k)]);
    }
}

// Rewrites the whole grid from the state. Columns 3 to 5 have stored values in row 0 alone; rows 1
// to 7 and the total show zero there.
void ZeroOffsets802D::RefreshTable() {
    if (!m_state) return;
    const CLumoWorkCoord& w = m_state->m_workCoord;
    auto show = [this](int r, int c, const std::string& text) {
        m_cells[size_t(r)][size_t(c)]->m_strText = text;
        // The cursor returns to the start because its old place may lie past the end of the new
        // text.
        m_cells[size_t(r)][size_t(c)]->m_nCursor = 0;
    };
    auto value = [](double v) { return TrimmedDouble("%8.3f", v); };
    for (int c = 0; c < kColumns; ++c) {
        show(0, c, value(Base(*m_state, c)));
        // Only X, Y and Z of these frames are stored.
        for (int r = 1; r <= 7; ++r) {
            double v = 0;
            if (c < 3) {
                if (r <= 4) v = w.GetF(kSettable[r - 1], c);
                else if (r <= 6) v = w.GetD(r == 5 ? CLumoWorkCoord::DGROUP_FIRST : CLumoWorkCoord::DGROUP_SECOND, c);
                else v = w.GetF(CLumoWorkCoord::GROUP_PROGRAMMED, c);
            }
            show(r, c, value(v));
        }
        // Rows 8 and 9 are fixed texts that are not read from the state.
        show(8, c, c < 3 ? "0.000" : "");
        show(9, c, c < 3 ? "0" : "");
        show(10, c, value(c < 3 ? double(m_state->GetTotalZeroOffset(c)) : 0.0));
    }
    m_touched = {};
}

double ZeroOffsets802D::Read(int row, int column) const { return LeadingDouble(m_cells[size_t(row)][size_t(column)]->m_strText); }

// Stores the marked cells, then moves the position, then redraws. The redraw comes last because
// RefreshTable clears the marks that the two storing loops depend on.
void ZeroOffsets802D::ActivateOffsets() {
    if (!m_state) return;
    std::array<double, kColumns> change{};
    for (int c = 0; c < kColumns; ++c) {
        // The float frames keep their offset when the typed number is beyond single precision.
        if (!m_touched[0][size_t(c)] || !sinumerik::FitsFloat(Read(0, c))) continue;
        // The old value has to be read before SetBase overwrites it: 10 replaced by 12.5 gives a
        // change of 2.5. Columns that are untouched or refused keep a change of 0.
        const float old = Base(*m_state, c), now = float(Read(0, c));
        change[size_t(c)] = double(now) - double(old);
        SetBase(*m_state, c, now);
    }
    for (int r = 1; r <= 6; ++r)
        for (int c = 0; c < 3; ++c) {
            if (!m_touched[size_t(r)][size_t(c)]) continue;
            const double typed = Read(r, c);
            if (r > 4)  // G58 and G59 keep the double the cell shows.
                m_state->m_workCoord.SetD(r == 5 ? CLumoWorkCoord::DGROUP_FIRST : CLumoWorkCoord::DGROUP_SECOND, c, typed);
            else if (sinumerik::FitsFloat(typed))
                m_state->m_workCoord.SetF(kSettable[r - 1], c, float(typed));
        }
    if (m_edited) {
        m_host.ProgramModified();
        m_state->m_updateFlags[0] = 1;
        m_state->KeepRegisters();
    }
    std::array<double, 3> position = m_host.CurrentPosition();
    // Base columns k and k + 3 both act on axis k: a change of 2 in column 0 and 0.5 in column 3
    // moves X by 2.5.
    for (int k = 0; k < 3; ++k) position[size_t(k)] += change[size_t(k)] + change[size_t(k + 3)];
    m_host.SetCurrentPosition(position);
    RefreshPositions();
    // Shows what was stored, so a number refused as too large for a float gives way to the value
    // still in the frame.
    RefreshTable();
    m_edited = false;
}

// Reformats the cell being left before activating the new one. This does not call Touch, so merely
// passing through a cell does not cause its rounded text to be stored.
void ZeroOffsets802D::MoveTo(int row, int column) {
    sinumerik::InputField802D* f = m_cells[size_t(m_row)][size_t(m_column)];
    f->m_strText = TrimmedDouble("%9.3lf", LeadingDouble(f->m_strText));
    f->Deactivate();
    m_row = row;
    m_column = column;
    m_cells[size_t(m_row)][size_t(m_column)]->m_nCursor = 0;
    m_cells[size_t(m_row)][size_t(m_column)]->Activate();
}

// The row must lie in 0 to 6, as m_touched has no entries for the display rows below.
void ZeroOffsets802D::Touch() {
    m_edited = true;
    m_touched[size_t(m_row)][size_t(m_column)] = true;
}

// Wraps within the row, from column 5 back to 0, whereas the left and right moves stop at the
// ends.
void ZeroOffsets802D::NextAxis() { MoveTo(m_row, (m_column + 1) % kColumns); }

void ZeroOffsets802D::CellLeft() {
    // The neighbouring cell is entered only when CursorLeft returns false; CellRight does the same
    // with CursorRight.
    if (!m_cells[size_t(m_row)][size_t(m_column)]->CursorLeft() && m_column > 0) MoveTo(m_row, m_column - 1);
}

void ZeroOffsets802D::CellRight() {
    if (!m_cells[size_t(m_row)][size_t(m_column)]->CursorRight() && m_column < kColumns - 1) MoveTo(m_row, m_column + 1);
}

void ZeroOffsets802D::CellDown() {
    if (m_row < kEditableRows - 1) MoveTo(m_row + 1, m_column);
}

void ZeroOffsets802D::CellUp() {
    if (m_row > 0) MoveTo(m_row - 1, m_column);
}

void ZeroOffsets802D::InsertChar(int ch) {
    // strchr also finds the terminating null, so 0 must be turned away first. The upper limit
    // matters because strchr converts to char: 304 would otherwise match as 48, the digit 0.
    if (ch <= 0 || ch > 127 || !std::strchr("0123456789+-.", ch)) return;
    m_cells[size_t(m_row)][size_t(m_column)]->TypeChar(char(ch));
    Touch();
}

void ZeroOffsets802D::DeleteChar() {
    m_cells[size_t(m_row)][size_t(m_column)]->DeleteChar();
    Touch();
}

void ZeroOffsets802D::Backspace() {
    m_cells[size_t(m_row)][size_t(m_column)]->Backspace();
    Touch();
}

}  // namespace sinumerik802d
