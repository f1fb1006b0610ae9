/*
 * Gives each ladder element its kind, extent and placement values, its link to the nodes at its
 * two ends, and its picture. CPLCElementLinked derives both end points from the cell and the span,
 * and uses the same points to accept a node and to say on which side of that node the element
 * lies. Each linked element's Draw adds rowOffset to its net-local row, then hands records to
 * DrawRecord; the blank fills its band directly.
 */
#include "controllers/fanuc0i/ladder/PLCElements.h"

#include "controllers/fanuc0i/ladder/PLCLineNode.h"

#include <QPainter>

using namespace ladder;

const CLadderClassRecord CPLCElementBlank::kClass{"CPLCElementBlank", &CPLCElementBase::kClass};
const CLadderClassRecord CPLCElementNomalOPen::kClass{"CPLCElementNomalOPen", &CPLCElementBase::kClass};
const CLadderClassRecord CPLCElementNomalClose::kClass{"CPLCElementNomalClose", &CPLCElementBase::kClass};
const CLadderClassRecord CPLCElementCoilOPen::kClass{"CPLCElementCoilOPen", &CPLCElementBase::kClass};
const CLadderClassRecord CPLCElementCoilClose::kClass{"CPLCElementCoilClose", &CPLCElementBase::kClass};
const CLadderClassRecord CPLCElementLineH::kClass{"CPLCElementLineH", &CPLCElementBase::kClass};
const CLadderClassRecord CPLCElementLineV::kClass{"CPLCElementLineV", &CPLCElementBase::kClass};
const CLadderClassRecord CPLCElementFuncEND1::kClass{"CPLCElementFuncEND1", &CPLCElementBase::kClass};

// ---- blank ---------------------------------------------------------------------------------------

CPLCElementBlank::CPLCElementBlank(int r, int c) {
    kind = kBlank;
    row = r;
    column = c;
}

void CPLCElementBlank::SetCell(int r, int c, int rows, int columns) {
    row = r;
    column = c;
    rowSpan = rows;
    colSpan = columns;
}

void CPLCElementBlank::Draw(CLadderDC& dc, int rowOffset, int, int) {
    const int R = row + rowOffset;
    // The same lower-half band that DrawRecord puts under a selected record, stretched over
    // colSpan columns; rowSpan does not change its height.
    dc.p.fillRect(QRect(QPoint(kCellWidth * column, kCellHeight * R + kHalfHeight),
                        QPoint(kCellWidth * (column + colSpan) - 1, kCellHeight * R + kCellHeight - 1)),
                  Qt::black);
}

// ---- elements with two ends ----------------------------------------------------------------------

CPLCElementLinked::CPLCElementLinked(int k, int r, int c) {
    kind = k;
    row = r;
    column = c;
}

std::pair<int, int> CPLCElementLinked::SecondEnd() const {
    // A vertical line ends one row down in the same column; anything else ends on its own row,
    // past its last column. An END1 at row 0, column 4 spans three columns, so its second end is
    // (0, 7).
    return kind == kLineV ? std::pair{row + 1, column} : std::pair{row, column + colSpan};
}

void CPLCElementLinked::CollectEndPoints(std::vector<std::pair<int, int>>& points) const {
    points.push_back(FirstEnd());
    points.push_back(SecondEnd());
}

void CPLCElementLinked::AttachNode(int r, int c, CPLCLineNode* node) {
    // A point that is neither end is ignored. Only the pointer is stored, and the node is not
    // called back here.
    if (std::pair{r, c} == FirstEnd()) {
        firstNode = node;
    } else if (std::pair{r, c} == SecondEnd()) {
        secondNode = node;
    }
}

int CPLCElementLinked::GetNodeDirection(int r, int c) const {
    const bool vertical = kind == kLineV;
    // The direction is seen from the node, not from the element: a horizontal line at (1, 2) lies
    // to the right of node (1, 2) and to the left of node (1, 3).
    if (std::pair{r, c} == FirstEnd()) return vertical ? CPLCLineNode::kBelow : CPLCLineNode::kRight;
    if (std::pair{r, c} == SecondEnd()) return vertical ? CPLCLineNode::kAbove : CPLCLineNode::kLeft;
    return 0;
}

void CPLCElementLinked::DetachNodes() {
    // The nodes are asked to clear this element before the pointers are dropped, so both must
    // still be alive. A repeated call finds null pointers and does nothing.
    if (firstNode) firstNode->ClearElement(this);
    if (secondNode) secondNode->ClearElement(this);
    firstNode = secondNode = nullptr;
}

// ---- contacts and coils --------------------------------------------------------------------------

CPLCElementNomalOPen::CPLCElementNomalOPen() : CPLCElementNomalOPen(0, 0) {
    // Set after the delegated constructor has placed the element at (0, 0).
    address = "X0001.2";
    symbol = "OK";
}

CPLCElementCoilOPen::CPLCElementCoilOPen(int r, int c) : CPLCElementSymbol(kCoil, 14, r, c) {
    placeClass = 1;
    alignClass = 2;
}

CPLCElementCoilClose::CPLCElementCoilClose(int r, int c) : CPLCElementSymbol(kCoilNot, 15, r, c) {
    placeClass = 1;
    alignClass = 2;
}

void CPLCElementSymbol::Draw(CLadderDC& dc, int rowOffset, int cursorRow, int cursorColumn) {
    if (!Visible(rowOffset)) return;
    const int R = row + rowOffset;
    // The cursor is given in view rows, so it is compared with R and not with row.
    const bool atCursor = cursorRow == R && cursorColumn == column;
    // The label takes the upper half and the figure the lower. Only the figure's record can be
    // selected, so the highlight leaves the label in black.
    std::vector<tag_element> records{{R, column, 0, 0, 1, 1, 0, AddressLabel(address), 0},
                                     {R, column, 1, m_figure, 1, 1, 0, {}, atCursor ? 1 : 0}};
    for (const tag_element& r : records) DrawRecord(dc, r);
}

// ---- lines ---------------------------------------------------------------------------------------

CPLCElementLineH::CPLCElementLineH(int r, int c) : CPLCElementLinked(kLineH, r, c) { cursorMode = 0; }

void CPLCElementLineH::Draw(CLadderDC& dc, int rowOffset, int cursorRow, int cursorColumn) {
    if (!Visible(rowOffset)) return;
    const int R = row + rowOffset;
    DrawRecord(dc, {R, column, 1, 4, 1, 1, 0, {}, cursorRow == R && cursorColumn == column ? 1 : 0});
}

CPLCElementLineV::CPLCElementLineV(int r, int c) : CPLCElementLinked(kLineV, r, c) { placeClass = 2; }

void CPLCElementLineV::Draw(CLadderDC& dc, int rowOffset, int, int) {
    // A coarse test that only drops lines well outside the view; the row check in the loop decides
    // for each record.
    if (row + rowSpan + rowOffset + 1 < 0 || row + rowOffset >= kViewRows) return;
    const int R = row + rowOffset;
    // Two strokes meet at the cell border: from view row 0, figure 1 covers y 16 to 21 and figure
    // 2, one row lower, y 22 to 32.
    const tag_element records[] = {{R, column, 0, 1, 1, 1, 0, {}, 0}, {R + rowSpan, column, 1, 2, 1, 1, 1, {}, 0}};
    for (const tag_element& r : records) {
        // A line crossing the view's edge keeps its visible part: with R = -1 the first record is
        // dropped and the second is drawn in row 0.
        if (r.row >= 0 && r.row < kViewRows) DrawRecord(dc, r);
    }
}

// ---- END1 ----------------------------------------------------------------------------------------

CPLCElementFuncEND1::CPLCElementFuncEND1(int r, int c) : CPLCElementLinked(kEnd1, r, c) {
    // The spans must match the records in Draw, which fill two rows and three columns; colSpan
    // also sets where the second end lies.
    rowSpan = 2;
    colSpan = 3;
    replaceable = 0;
    placeClass = 1;
    alignClass = 1;
}

void CPLCElementFuncEND1::Draw(CLadderDC& dc, int rowOffset, int, int) {
    if (!Visible(rowOffset)) return;
    const int R = row + rowOffset, C = column;
    // Column C holds the incoming wire. The box runs from the bar in C + 1 to the bar in C + 2, x
    // = 39 to 75 when C is 0, and figure 11 carries the wire on to the right. No record is
    // selected, so the cursor never highlights the box.
    const tag_element records[] = {
        {R, C + 1, 0, 6, 1, 1, 0, {}, 0},      {R, C + 2, 0, 7, 1, 1, 0, {}, 0},
        {R, C, 1, 4, 1, 1, 0, {}, 0},          {R, C + 1, 1, 10, 1, 1, 0, "SUB1", 0},
        {R, C + 2, 1, 11, 1, 1, 0, {}, 0},     {R + 1, C + 1, 0, 3, 1, 1, 0, "END1", 0},
        {R + 1, C + 2, 0, 3, 1, 1, 0, {}, 0},  {R + 1, C + 1, 1, 8, 1, 1, 0, {}, 0},
        {R + 1, C + 2, 1, 9, 1, 1, 0, {}, 0},
    };
    for (const tag_element& r : records) {
        // Checked record by record because the box is two rows high: at R = 7 the four records of
        // row 8 are skipped.
        if (r.row >= 0 && r.row < kViewRows) DrawRecord(dc, r);
    }
}
