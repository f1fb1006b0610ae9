/*
 * Holds the elements and nodes of one net and keeps them joined while the editor adds, moves and
 * removes cells. Rows inside elements and nodes count from the start of the net, whereas
 * ElementAt, HitCell, FindRowAbove and Paint work with rows of the whole ladder and convert
 * through m_startRow. Changing elements does not refresh the joints by itself except in
 * InsertRowAt, so callers run RebuildNodes afterwards. The row count follows the elements while
 * there are some, and otherwise keeps its last value.
 */
#include "controllers/fanuc0i/ladder/PLCNet.h"

#include "controllers/fanuc0i/ladder/PLCElements.h"

#include <QPainter>

#include <algorithm>

CPLCNet::~CPLCNet() { Clear(); }

// The start row and row count are left alone, so an emptied net still occupies its place in the
// ladder.
void CPLCNet::Clear() {
    // Elements go first: they let go of their nodes.
    for (auto& e : m_elements) e->DetachNodes();
    m_elements.clear();
    m_nodes.clear();
}

void CPLCNet::AddElement(CPLCElementBase* element) {
    // Ownership is taken first, so a rejected element is freed on return and the caller's pointer
    // is then dangling.
    std::unique_ptr<CPLCElementBase> owned(element);
    if (!owned) return;
    for (const auto& e : m_elements) {
        if (e->IsSameCell(*owned)) return;
    }
    m_elements.push_back(std::move(owned));
    // This can also shrink the net: an empty net of 8 rows that receives a one-row element in row
    // 0 ends up with 1 row. The caller has to place the other 7.
    RecomputeRowCount();
}

// The row count and nodes left without elements stay as they are until RecomputeRowCount and
// RebuildNodes run.
void CPLCNet::RemoveElement(CPLCElementBase* element) {
    auto it = std::find_if(m_elements.begin(), m_elements.end(), [element](const auto& e) { return e.get() == element; });
    if (it == m_elements.end()) return;
    (*it)->DetachNodes();
    m_elements.erase(it);
}

int CPLCNet::RecomputeRowCount() {
    // An empty net has no element to measure and keeps the rows it was given, since a count of 0
    // would take it out of the ladder.
    if (m_elements.empty()) return m_rowCount;
    int rows = 0;
    for (const auto& e : m_elements) rows = std::max(rows, e->row + e->rowSpan);
    m_rowCount = rows;
    return m_rowCount;
}

void CPLCNet::AttachAt(int r, int c, CPLCElementBase* element) {
    // Column 8 is accepted for the right end of a cell in column 7.
    if (r < 0 || c < 0 || c > 8) return;
    CPLCLineNode* node = nullptr;
    for (const auto& n : m_nodes) {
        if (n->row == r && n->column == c) {
            node = n.get();
            break;
        }
    }
    if (!node) node = m_nodes.emplace_back(std::make_unique<CPLCLineNode>(r, c)).get();
    element->AttachNode(r, c, node);
    node->SetSlot(element, element->GetNodeDirection(r, c));
}

void CPLCNet::RebuildNodes() {
    std::vector<std::pair<int, int>> points;
    for (const auto& e : m_elements) {
        points.clear();
        e->CollectEndPoints(points);
        for (auto [r, c] : points) AttachAt(r, c, e.get());
    }
    // Going backwards keeps the indices still to be visited valid after an erase.
    for (size_t i = m_nodes.size(); i-- > 0;) {
        if (m_nodes[i]->IsEmpty()) m_nodes.erase(m_nodes.begin() + std::ptrdiff_t(i));
    }
}

CPLCElementBase* CPLCNet::ElementAt(int r, int c, int verticalOnly) const {
    const int local = r - m_startRow;
    if (local < 0 || local >= m_rowCount) return nullptr;
    for (const auto& e : m_elements) {
        if ((e->kind == CPLCElementBase::kLineV) != (verticalOnly != 0)) continue;
        if (e->Covers(local, c)) return e.get();
    }
    return nullptr;
}

// Marks every element that covers the cell, vertical lines included. The extents are zeroed even
// when a position pointer is null, and the position itself is not changed.
int CPLCNet::HitCell(int* r, int* c, int* extentA, int* extentB, int) {
    if (extentA) *extentA = 0;
    if (extentB) *extentB = 0;
    if (!r || !c) return 0;
    const int local = *r - m_startRow;
    int found = 0;
    for (const auto& e : m_elements) {
        if (!e->Covers(local, *c)) continue;
        e->hitRow = local;
        e->hitColumn = *c;
        found = 1;
    }
    return found;
}

int CPLCNet::CanPlace(const CPLCElementBase& x, int& fillCount) const {
    fillCount = 0;
    if (x.placeClass == 1) {
        for (const auto& e : m_elements) {
            if (e->row != x.row) continue;
            if (e->IsSameCell(x)) return 0;
            for (int c = x.column; c < x.column + x.colSpan; ++c) {
                if (e->Covers(x.row, c) && !e->IsLine()) return 0;
            }
            for (int c = x.column + x.colSpan; c <= 7; ++c) {
                if (!e->Covers(x.row, c) || e->IsLine()) continue;
                if (x.alignClass == 2) return 0;
                fillCount = c + x.colSpan - x.column;
                return 1;
            }
        }
        // Nothing but lines lies to the right, so the fill runs to the last column. A one-cell
        // candidate at column 2 gives 8 - 1 - 2 = 5 lines, for columns 2 to 6, and column 7
        // remains for the candidate.
        fillCount = 8 - x.colSpan - x.column;
        return 1;
    }
    if (x.placeClass == 0) {
        if (x.column == 7) return 0;
        for (const auto& e : m_elements) {
            if (e->IsSameCell(x)) return 0;
            for (int c = x.column; c < x.column + x.colSpan; ++c) {
                // Overlap with a replaceable element is allowed, but nothing is removed here, and
                // AddElement does not remove it either.
                if (e->Covers(x.row, c) && !e->replaceable) return 0;
            }
        }
        return 1;
    }
    return 1;
}

int CPLCNet::FindRowAbove(int c, int limit) const {
    for (int local = m_rowCount - 1; local >= 0; --local) {
        const int absolute = local + m_startRow;
        // The limit itself is excluded. With start row 3, 4 rows and limit 5, rows 6 and 5 are
        // skipped and the search begins at row 4.
        if (limit >= 0 && absolute >= limit) continue;
        for (const auto& e : m_elements) {
            if (e->Covers(local, c)) return absolute;
        }
    }
    return -1;
}

void CPLCNet::AppendNet(CPLCNet& other) {
    const int delta = other.m_startRow - m_startRow;
    if (delta <= 0 || &other == this) return;
    for (auto& e : other.m_elements) {
        // Rows are made relative to this net: starts 0 and 4 give a delta of 4, so local row 1
        // becomes 5. Node pointers in the elements stay valid because the node objects move by
        // ownership only. The row count is not updated here.
        e->ShiftRow(delta);
        m_elements.push_back(std::move(e));
    }
    for (auto& n : other.m_nodes) {
        n->ShiftRow(delta);
        m_nodes.push_back(std::move(n));
    }
    other.m_elements.clear();
    other.m_nodes.clear();
}

int CPLCNet::SetAddressAt(int r, int c, const std::string& text) {
    CPLCElementBase* e = ElementAt(r, c, 0);
    if (!e) return 0;
    e->SetTexts(text, "");
    return 1;
}

void CPLCNet::Paint(CLadderDC& dc, int topRow, int cursorRow, int cursorColumn) const {
    // Turns a local row into a view row: start row 5 with top row 3 gives 2, so the net's first
    // row is drawn in view row 2.
    const int rowOffset = m_startRow - topRow;
    const int viewCursor = cursorRow - topRow;
    for (const auto& e : m_elements) e->Draw(dc, rowOffset, viewCursor, cursorColumn);
    // Nodes are drawn after the elements so that their marks lie on top.
    for (const auto& n : m_nodes) n->Draw(dc, rowOffset, viewCursor, cursorColumn);
    for (int i = 0; i < m_rowCount; ++i) {
        const int v = m_startRow + i - topRow;
        if (v < 0) continue;
        if (v >= ladder::kViewRows) break;
        const int y = ladder::kCellHeight * v;
        dc.p.setPen(dc.thin);
        dc.p.drawLine(ladder::kLeftRail, y, ladder::kLeftRail, y + 10);
        dc.p.setPen(cursorColumn == 0 && m_startRow + i == cursorRow ? dc.thinWhite : dc.thin);
        dc.p.drawLine(ladder::kLeftRail, y + 10, ladder::kLeftRail, y + 22);
        dc.p.setPen(dc.thin);
        dc.p.drawLine(ladder::kRightRail, y, ladder::kRightRail, y + 22);
    }
}

void CPLCNet::InsertRowAt(int localRow) {
    std::vector<int> lineColumns;
    for (const auto& e : m_elements) {
        if (e->row > localRow) e->ShiftRow(1);
        if (e->kind == CPLCElementBase::kLineV) lineColumns.push_back(e->column);
    }
    // Lines are added after the loop because AddElement appends to m_elements and would invalidate
    // the iteration. A column collected twice gets one line, as the second is a duplicate of the
    // same cell.
    for (int c : lineColumns) AddElement(new CPLCElementLineV(localRow, c));
    RebuildNodes();
}

void CPLCNet::ClearSelection() {
    for (auto& e : m_elements) e->selected = 0;
}

int CPLCNet::LowestConnectedRow(int c, int* out) const {
    int best = -1;
    for (const auto& n : m_nodes) {
        // The lowest row on screen is the largest number. Nodes in row 0 do not count, so a net
        // joined only along its top edge may return 0 and leave out untouched.
        if (n->column == c && n->row > 0 && n->HasHorizontal()) best = std::max(best, n->row);
    }
    for (const auto& e : m_elements) {
        if (e->kind == CPLCElementBase::kEnd1 && e->Covers(e->row, c)) best = std::max(best, e->GetLastRow());
    }
    if (best < 0) return 0;
    if (out) *out = best + m_startRow;
    return 1;
}
