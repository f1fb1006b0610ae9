/*
 * Moves a cell cursor over the seven work offsets and edits the one beneath it. The cursor is held
 * as page, slot and axis, and the offset number is worked out from page and slot whenever it is
 * needed. Values are read from and written to the global controller state directly, with no copy
 * kept here; without that state reads give 0 and edits store nothing.
 */
#include "controllers/fanuc0i/core/Fanuc0iWorkCoords.h"

#include "controllers/fanuc0i/core/KeyInBuffer.h"
#include "state/StateParams.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>
#include <vector>

namespace fanuc0i {

namespace {

using Cell = std::pair<int, int>;  // slot, axis
using Order = std::array<Cell, 8>;
// LEFT and RIGHT read line by line across both columns, UP and DOWN walk down each column.
constexpr Order kReading{{{0, 0}, {2, 0}, {0, 1}, {2, 1}, {1, 0}, {3, 0}, {1, 1}, {3, 1}}};
// Both orders end on slot 3, Z; Move relies on this when it steps back from page 1 to page 0.
constexpr Order kColumns{{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}}};

// The cells an order visits on a screen page.
std::vector<Cell> CellsOn(const Order& order, int page) {
    std::vector<Cell> cells;
    for (const Cell& c : order)
        if (CFanuc0iWorkCoords::SlotShown(page, c.first)) cells.push_back(c);
    return cells;
}

// The controller state's axis of a page axis.
int StateAxis(int axis) { return axis == CFanuc0iWorkCoords::kX ? 0 : 2; }

}  // namespace

int CFanuc0iWorkCoords::NumberAt(int page, int slot) {
    if (page < 0 || page > 1 || slot < 0 || slot >= kSlots) return -1;
    // Slot 2 of page 1 is 1 * 4 + 2 = 6, the last number; slot 3 would be 7 and gives -1.
    const int n = page * kSlots + slot;
    return n < kNumbers ? n : -1;
}

bool CFanuc0iWorkCoords::Move(IOftSubPages::Dir d) {
    const bool across = d == IOftSubPages::kLeft || d == IOftSubPages::kRight;
    const bool forward = d == IOftSubPages::kRight || d == IOftSubPages::kDown;
    // Hidden cells are dropped first, so neighbours in this list are neighbours on the screen and
    // the cursor cannot land on page 1's slot 3.
    const std::vector<Cell> cells = CellsOn(across ? kReading : kColumns, m_page);
    const auto at = std::find(cells.begin(), cells.end(), Cell{m_slot, m_axis});
    if (at == cells.end()) return false;
    const auto i = std::distance(cells.begin(), at);
    int page = m_page;
    Cell to;
    if (forward && i + 1 < std::ssize(cells)) {
        to = cells[size_t(i + 1)];
    } else if (!forward && i > 0) {
        to = cells[size_t(i - 1)];
    } else if (forward && m_page == 0 && !across) {
        // DOWN from the last cell of page 0 goes on to page 1; RIGHT stops there.
        page = 1, to = CellsOn(kColumns, 1).front();
    } else if (!forward && m_page == 1) {
        // UP and LEFT both come here from the first cell of page 1.
        page = 0, to = Cell{3, kZ};
    } else {
        return false;
    }
    m_page = page, m_slot = to.first, m_axis = to.second;
    return true;
}

bool CFanuc0iWorkCoords::PageMove(bool up) {
    if (up ? m_page == 0 : m_page == 1) return false;
    m_page = up ? 0 : 1;
    // Only slot 3 can be hidden, so the cursor falls back to number 6, on Z whichever axis it had.
    if (!SlotShown(m_page, m_slot)) m_slot = 2, m_axis = kZ;
    return true;
}

bool CFanuc0iWorkCoords::Search(int n) {
    if (n < 0 || n >= kNumbers) return false;
    m_page = n / kSlots, m_slot = n % kSlots, m_axis = kX;
    return true;
}

double CFanuc0iWorkCoords::Value(int number, int axis) {
    const CStateParams* s = g_pStateParams;
    if (!s || number < 0 || number >= kNumbers) return 0.0;
    return s->GetMillWorkOffset(number, StateAxis(axis));
}

bool CFanuc0iWorkCoords::Store(int axis, double value) {
    CStateParams* s = g_pStateParams;
    const int number = Number();
    if (!s || number < 0) return false;
    s->SetMillWorkOffset(number, StateAxis(axis), value);
    return true;
}

CFanuc0iWorkCoords::Result CFanuc0iWorkCoords::Input(std::string_view keyIn, bool add) {
    double v = 0.0;
    if (!CKeyInBuffer::ReadDouble(keyIn, v)) return kIgnored;
    // Without a controller state this adds 0, and Store then refuses the write.
    if (add) v += Value(Number(), m_axis);
    return Store(m_axis, v) ? kStored : kIgnored;
}

CFanuc0iWorkCoords::Result CFanuc0iWorkCoords::Measure(std::string_view keyIn, double distanceX, double distanceZ) {
    if (keyIn.size() < 2 || (keyIn[0] != 'X' && keyIn[0] != 'Z')) return kMeasureFormatWarning;
    // The measured coordinate keeps its decimals (12.5 is 12.5).
    double v = 0.0;
    if (!CKeyInBuffer::ReadDouble(keyIn.substr(1), v)) return kMeasureFormatWarning;
    const CStateParams* s = g_pStateParams;
    if (!s) return kIgnored;
    const int axis = keyIn[0] == 'X' ? kX : kZ;
    m_axis = axis;
    // distanceX is a radius and the offset a diameter, hence the doubling. For "X50" with
    // distanceX -100, no measured shift and EXT -10, m is -200 and -200 - 50 + 10 = -240 is
    // stored.
    const double m = axis == kX ? 2 * distanceX - s->m_fanucShiftMeasured[0] : distanceZ - s->m_fanucShiftMeasured[1];
    // EXT must not be reduced by its own old value, or measuring it twice would give two results.
    const double ext = Number() == 0 ? 0.0 : Value(0, axis);
    return Store(axis, m - v - ext) ? kStored : kIgnored;
}

}  // namespace fanuc0i
