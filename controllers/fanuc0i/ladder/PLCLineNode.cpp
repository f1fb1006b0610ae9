/*
 * Stores which element lies on each of the four sides of a grid point and draws a short mark for
 * each side in use. The net fills the slots while it rebuilds its nodes and drops a node once all
 * four are empty.
 */
#include "controllers/fanuc0i/ladder/PLCLineNode.h"

#include "controllers/fanuc0i/ladder/PLCElementBase.h"

#include <QPainter>

// Column 8 is valid because eight cells have nine edges. A column out of range becomes 0, not the
// nearest edge, so 9 gives 0.
CPLCLineNode::CPLCLineNode(int r, int c) : row(r < 0 ? 0 : r), column(c < 0 || c > 8 ? 0 : c) {}

void CPLCLineNode::SetSlot(CPLCElementBase* element, int direction) {
    // Directions count from 1 and the array from 0. Other values are ignored here, while Slot does
    // not check its argument.
    if (direction >= kLeft && direction <= kBelow) m_slots[size_t(direction - 1)] = element;
}

void CPLCLineNode::ClearElement(const CPLCElementBase* element) {
    for (auto& slot : m_slots) {
        if (slot == element) {
            slot = nullptr;
            return;
        }
    }
}

bool CPLCLineNode::IsEmpty() const {
    for (auto* slot : m_slots) {
        if (slot) return false;
    }
    return true;
}

void CPLCLineNode::Draw(CLadderDC& dc, int rowOffset, int cursorRow, int cursorColumn) const {
    const int viewRow = row + rowOffset;
    if (viewRow < 0 || viewRow >= ladder::kViewRows) return;
    const int X = ladder::kCellWidth * column;
    const int y = ladder::kCellHeight * viewRow + ladder::kHalfHeight;
    // The cursor row is a view row here, as Paint has already subtracted the top row.
    dc.p.setPen(viewRow == cursorRow && column == cursorColumn ? dc.heavyWhite : dc.heavy);
    if (Slot(kLeft)) dc.p.drawLine(X - 1, y + 2, X + 2, y + 2);
    if (Slot(kAbove)) dc.p.drawLine(X + 3, y, X + 3, y + 2);
    if (Slot(kRight)) dc.p.drawLine(X + 2, y + 2, X + 4, y + 2);
    if (Slot(kBelow)) dc.p.drawLine(X + 3, y + 3, X + 3, y + 4);
}
