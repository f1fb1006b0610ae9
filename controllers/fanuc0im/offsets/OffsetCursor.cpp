/*
 * Moves a cursor over pages, rows and columns of offsets, maps its column to one of four offset
 * arrays and formats values for display. Each move returns false and changes nothing at the end of
 * its range. The cursor's column and number together select the cell that a measured Z value is
 * written to.
 */
#include "controllers/fanuc0im/offsets/OffsetCursor.h"

#include <cmath>
#include <cstdio>

namespace fanuc0im {

bool COffsetCursor::Up() {
    if (m_row > 0) --m_row;
    else if (m_page > 0) --m_page, m_row = kRows - 1;
    else return false;
    return true;
}

bool COffsetCursor::Down() {
    if (m_row < kRows - 1) ++m_row;
    else if (m_page < kPages - 1) ++m_page, m_row = 0;
    else return false;
    return true;
}

// Goes backwards in reading order: from the first column to the last column of the row above, then
// to the previous page's last row.
bool COffsetCursor::Left() {
    if (m_column > 0) --m_column;
    else if (m_row > 0) --m_row, m_column = kColumns - 1;
    else if (m_page > 0) --m_page, m_row = kRows - 1, m_column = kColumns - 1;
    else return false;
    return true;
}

bool COffsetCursor::Right() {
    if (m_column < kColumns - 1) ++m_column;
    else if (m_row < kRows - 1) ++m_row, m_column = 0;
    else if (m_page < kPages - 1) ++m_page, m_row = 0, m_column = 0;
    else return false;
    return true;
}

bool COffsetCursor::PageUp() {
    if (m_page == 0) return false;
    --m_page;
    return true;
}

bool COffsetCursor::PageDown() {
    if (m_page == kPages - 1) return false;
    ++m_page;
    return true;
}

// n counts from 1: kRows is the last row of page 0, kRows + 1 the first row of page 1. The column
// stays.
bool COffsetCursor::Search(int n) {
    if (n < 1 || n > kPages * kRows) return false;
    m_row = (n - 1) % kRows;
    m_page = (n - 1) / kRows;
    return true;
}

std::array<double, FanucMillOffsets::kCount>& OffsetColumn(FanucMillOffsets& o, int column) {
    switch (column) {
    case 1: return o.hWear;
    case 2: return o.dGeometry;
    case 3: return o.dWear;
    default: return o.hGeometry;
    }
}

const std::array<double, FanucMillOffsets::kCount>& OffsetColumn(const FanucMillOffsets& o, int column) {
    // The cast just reaches the other overload, which writes nothing; the result is const again.
    return OffsetColumn(const_cast<FanucMillOffsets&>(o), column);
}

bool InputMeasuredOffset(FanucMillOffsets& offsets, const COffsetCursor& cursor, std::string_view keyIn, double relativeZ) {
    if (keyIn.empty() || keyIn[0] != 'Z') return false;
    // Only the two H columns, 0 and 1, take the value; in the D columns a Z key-in still returns
    // true.
    if (cursor.Column() <= 1) OffsetColumn(offsets, cursor.Column())[size_t(cursor.Number())] = relativeZ;
    return true;
}

std::string ValueText(double v) {
    // The largest double prints over 300 digits with %f, which fits here.
    char text[400];
    std::snprintf(text, sizeof text, "%9.3f", v);
    return text;
}

std::string RelativePositionText(double d) {
    if (d > 1e13 || std::fabs(d) < 1e-14) return "0.000";
    return ValueText(d);
}

}  // namespace fanuc0im
