/*
 * Turns a page, row and column cursor into an offset number and edits that cell directly in the
 * offset tables of the global controller state. The cursor calls touch only the members here,
 * while each edit checks its text first, writes the cell and ends in Stored(), which flags the
 * data as changed. Without a controller state, reads give 0 and edits are ignored.
 */
#include "controllers/fanuc0i/core/Fanuc0iToolOffsets.h"

#include "controllers/fanuc0i/core/KeyInBuffer.h"
#include "state/StateParams.h"

#include <string>

namespace fanuc0i {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr int kLast = CFanuc0iToolOffsets::kPages * CFanuc0iToolOffsets::kRows;

}  // namespace

// Works on copies of the cursor so that the comparison at the end can tell a real move from one
// stopped at an edge. Right from column T of number 8 goes to column X of number 9, on the next
// page.
bool CFanuc0iToolOffsets::Move(IOftSubPages::Dir d) {
    int page = m_page, row = m_row, column = m_column;
    switch (d) {
    case IOftSubPages::kLeft:
        if (column > kX) --column;
        else if (row > 0) --row, column = kT;
        else if (page > 0) --page, row = kRows - 1, column = kT;
        break;
    case IOftSubPages::kRight:
        if (column < kT) ++column;
        else if (row < kRows - 1) ++row, column = kX;
        else if (page < kPages - 1) ++page, row = 0, column = kX;
        break;
    case IOftSubPages::kUp:
        if (row > 0) --row;
        else if (page > 0) --page, row = kRows - 1;
        break;
    case IOftSubPages::kDown:
        // Down never turns the page.
        if (row < kRows - 1) ++row;
        break;
    }
    if (page == m_page && row == m_row && column == m_column) return false;
    m_page = page, m_row = row, m_column = column;
    return true;
}

bool CFanuc0iToolOffsets::PageMove(bool up) {
    if (up ? m_page <= 0 : m_page >= kPages - 1) return false;
    m_page += up ? -1 : 1;
    return true;
}

bool CFanuc0iToolOffsets::Search(int n) {
    if (n < 1 || n > kLast) return false;
    // Numbers start at 1 but pages and rows at 0: 9 gives page 1, row 0, and 400 gives page 49,
    // row 7.
    m_page = (n - 1) / kRows;
    m_row = (n - 1) % kRows;
    return true;
}

// The number is the table index without an offset, so the tables need an entry 400. Column T has
// no length cell and gives null.
double* CFanuc0iToolOffsets::Cell(FanucOffsetTables& t, bool geometry, int column, int number) const {
    const size_t i = size_t(number);
    switch (column) {
    case kX: return geometry ? &t.xGeometry[i] : &t.xWear[i];
    case kZ: return geometry ? &t.zGeometry[i] : &t.zWear[i];
    case kR: return geometry ? &t.radiusGeometry[i] : &t.radiusWear[i];
    default: return nullptr;
    }
}

double CFanuc0iToolOffsets::Value(int row, int column) const {
    CStateParams* s = g_pStateParams;
    if (!s || row < 0 || row >= kRows) return 0.0;
    const double* v = Cell(s->m_fanucOffsets, m_geometry, column, NumberAt(row));
    return v ? *v : 0.0;
}

int CFanuc0iToolOffsets::Tip(int row) const {
    const CStateParams* s = g_pStateParams;
    if (!s || row < 0 || row >= kRows) return 0;
    const FanucOffsetTables& t = s->m_fanucOffsets;
    return (m_geometry ? t.tipB : t.tipA)[size_t(NumberAt(row))];
}

CFanuc0iToolOffsets::Result CFanuc0iToolOffsets::Stored() {
    if (CStateParams* s = g_pStateParams) s->m_dataChanged[1] = 1;
    return kStored;
}

CFanuc0iToolOffsets::Result CFanuc0iToolOffsets::Input(std::string_view keyIn, bool add) {
    CStateParams* s = g_pStateParams;
    if (!s) return kIgnored;
    FanucOffsetTables& t = s->m_fanucOffsets;
    if (m_column == kT) {
        int value = 0;
        if (!CKeyInBuffer::ReadInteger(keyIn, value)) return kIgnored;
        int& tip = (m_geometry ? t.tipB : t.tipA)[size_t(Number())];
        // Summed in the wider type so that a large typed increment cannot overflow before the
        // range check.
        const long long to = add ? (long long)tip + value : value;
        if (to < 1 || to > 9) return kTipNumberWarning;
        tip = int(to);
        return Stored();
    }
    double value = 0.0;
    if (!CKeyInBuffer::ReadDouble(keyIn, value)) return kIgnored;
    // The cells show inches in inch mode, so what is typed is in inches too.
    if (s->m_unitSystem != 0) value *= kMmPerInch;
    // Never null here, because column T has already returned above.
    double* cell = Cell(t, m_geometry, m_column, Number());
    *cell = add ? *cell + value : value;
    return Stored();
}

CFanuc0iToolOffsets::Result CFanuc0iToolOffsets::TakePosition(double distanceX, double distanceZ) {
    CStateParams* s = g_pStateParams;
    // X cells hold diameters while the distance comes as a radius, hence the doubling.
    if (!s || (m_column != kX && m_column != kZ)) return kIgnored;
    *Cell(s->m_fanucOffsets, m_geometry, m_column, Number()) = m_column == kX ? 2 * distanceX : distanceZ;
    return Stored();
}

CFanuc0iToolOffsets::Result CFanuc0iToolOffsets::Measure(std::string_view keyIn, double distanceX, double distanceZ) {
    if (keyIn.size() < 2 || (keyIn[0] != 'X' && keyIn[0] != 'Z')) return kMeasureFormatWarning;
    double v = 0.0;
    if (!CKeyInBuffer::ReadDouble(keyIn.substr(1), v)) return kMeasureFormatWarning;
    CStateParams* s = g_pStateParams;
    if (!s) return kIgnored;
    const bool x = keyIn[0] == 'X';
    // The cursor follows the typed axis, whichever column it was in, and both writes below use it.
    m_column = x ? kX : kZ;
    // With an X distance of 30 and X50 typed, the cell gets 60 - 50 = 10.
    const double m = (x ? 2 * distanceX : distanceZ) - v;
    *Cell(s->m_fanucOffsets, m_geometry, m_column, Number()) = m;
    *Cell(s->m_fanucOffsets, !m_geometry, m_column, Number()) = 0.0;
    return Stored();
}

}  // namespace fanuc0i
