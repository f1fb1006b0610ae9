/*
 * Moves a cursor of page, row and axis over the work coordinate table and turns key-in texts into
 * a place in it or into a measured offset. SystemAt maps page and row to a system number, and the
 * texts shown are built from that number. RowsOf keeps the moves off the hidden row of page 1, and
 * ArriveOnPage does the same after a page key, which otherwise leaves row and axis alone.
 */
#include "controllers/fanuc0im/offsets/WorkCoordCursor.h"

#include "controllers/fanuc0i/core/KeyInBuffer.h"

#include <cstdio>

namespace fanuc0im {

namespace {
// The reading order of the cells across both halves: (row, axis).
constexpr int kScreenOrder[12][2] = {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}, {1, 0}, {3, 0}, {1, 1}, {3, 1}, {1, 2}, {3, 2}};

// Inverse of kScreenOrder; a cell that is not in the table counts as the first one.
int ScreenIndex(int row, int axis) {
    for (int i = 0; i < 12; ++i)
        if (kScreenOrder[i][0] == row && kScreenOrder[i][1] == axis) return i;
    return 0;
}
}  // namespace

int CWorkCoordCursor::SystemAt(int page, int row) {
    if (row < 0 || row > 3 || page < 0 || page >= kPages) return -1;
    if (page == 0) return row;
    if (page == 1) return row < 3 ? 4 + row : -1;
    // Page 2 row 0 gives 7 (P1) and page 13 row 3 gives 7 + 44 + 3 = 54 (P48).
    return 7 + (page - 2) * 4 + row;
}

std::string CWorkCoordCursor::NumberText(int page, int row) {
    const int system = SystemAt(page, row);
    char text[16] = "";
    if (system >= 7) std::snprintf(text, sizeof text, "P%02d", system - 6);
    else if (system >= 0) std::snprintf(text, sizeof text, "%02d", system);
    return text;
}

std::string CWorkCoordCursor::NameText(int page, int row) {
    const int system = SystemAt(page, row);
    if (system < 0) return "";
    if (system == 0) return "(EXT)";
    if (system >= 7) return "G54";
    return "(G5" + std::to_string(3 + system) + ")";
}

void CWorkCoordCursor::ArriveOnPage() {
    if (m_page == 1 && m_row == 3) m_row = 2, m_axis = 2;
}

bool CWorkCoordCursor::Down() {
    if (m_axis < 2) ++m_axis;
    else if (m_row < RowsOf(m_page) - 1) ++m_row, m_axis = 0;
    else if (m_page < kPages - 1) ++m_page, m_row = 0, m_axis = 0;
    else return false;
    return true;
}

// The page is lowered before RowsOf reads it, so stepping back from page 2 lands on row 2 of page
// 1.
bool CWorkCoordCursor::Up() {
    if (m_axis > 0) --m_axis;
    else if (m_row > 0) --m_row, m_axis = 2;
    else if (m_page > 0) --m_page, m_row = RowsOf(m_page) - 1, m_axis = 2;
    else return false;
    return true;
}

bool CWorkCoordCursor::Right() {
    for (int i = ScreenIndex(m_row, m_axis) + 1; i < 12; ++i) {
        // On page 1 the only cell after row 1 Z is the hidden row 3 Z; skipping it ends the loop
        // and the move goes on to page 2.
        if (kScreenOrder[i][0] >= RowsOf(m_page)) continue;
        m_row = kScreenOrder[i][0], m_axis = kScreenOrder[i][1];
        return true;
    }
    if (m_page == kPages - 1) return false;
    ++m_page, m_row = 0, m_axis = 0;
    return true;
}

bool CWorkCoordCursor::Left() {
    for (int i = ScreenIndex(m_row, m_axis) - 1; i >= 0; --i) {
        if (kScreenOrder[i][0] >= RowsOf(m_page)) continue;
        m_row = kScreenOrder[i][0], m_axis = kScreenOrder[i][1];
        return true;
    }
    if (m_page == 0) return false;
    --m_page;
    // The last cell of the page before: row 3 Z, or row 1 Z where row 3 is hidden.
    m_row = RowsOf(m_page) == 4 ? 3 : 1, m_axis = 2;
    return true;
}

void CWorkCoordCursor::PageDown() {
    m_page = m_page == kPages - 1 ? 0 : m_page + 1;
    ArriveOnPage();
}

void CWorkCoordCursor::PageUp() {
    m_page = m_page == 0 ? kPages - 1 : m_page - 1;
    ArriveOnPage();
}

bool CWorkCoordCursor::Search(std::string_view keyIn) {
    const bool p = !keyIn.empty() && keyIn[0] == 'P';
    if (p) keyIn.remove_prefix(1);
    int v = 0;
    if (!CKeyInBuffer::ReadInteger(keyIn, v)) return false;
    // P48 gives page 47 / 4 + 2 = 13 and row 47 % 4 = 3. A refused text leaves the cursor
    // untouched, axis included.
    if (p && v >= 1 && v <= 48) m_page = (v - 1) / 4 + 2, m_row = (v - 1) % 4;
    else if (!p && v >= 0 && v <= 3) m_page = 0, m_row = v;
    else if (!p && v >= 4 && v <= 6) m_page = 1, m_row = v - 4;
    else return false;
    m_axis = 0;
    return true;
}

bool ReadMeasurement(std::string_view keyIn, Measurement& out) {
    if (keyIn.size() < 2) return false;
    const int axis = keyIn[0] == 'X' ? 0 : keyIn[0] == 'Y' ? 1 : keyIn[0] == 'Z' ? 2 : -1;
    double value = 0.0;
    if (axis < 0 || !CKeyInBuffer::ReadDouble(keyIn.substr(1), value)) return false;
    // Written only once both parts have been read, so a refused text leaves `out` as it was.
    out = {axis, value};
    return true;
}

double MeasuredWorkOffset(int system, double position, double measured, double base, double ext) {
    // EXT is itself part of every other system's sum, so only those systems subtract it and the
    // base.
    return system == 0 ? position - measured : position - measured - base - ext;
}

}  // namespace fanuc0im
