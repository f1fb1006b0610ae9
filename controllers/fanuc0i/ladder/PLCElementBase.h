#pragma once
// One element of a FANUC ladder net (contact, coil, END1 box, line, the blank cursor cell): its
// cell, extent, placement classes, texts and the drawing records it paints with. Elements are
// shown and edited only; nothing scans them or reads a signal for them.
#include <QFont>
#include <QPen>

#include <string>
#include <utility>
#include <vector>

class QPainter;
class CPLCLineNode;

// The grid of a net on the screen.
namespace ladder {
constexpr int kCellWidth = 36;
constexpr int kCellHeight = 22;
constexpr int kHalfHeight = 11;
constexpr int kColumns = 8;
constexpr int kViewRows = 8;
constexpr int kLeftRail = 2;
constexpr int kRightRail = 291;

// The label of a contact or coil: the address's letter and the rest as "%06.1f" (X1.2 gives
// X0001.2, X alone X0000.0); an empty address gives an empty label.
std::string AddressLabel(const std::string& address);
// The one label font every element draws with.
const QFont& LabelFont();
}  // namespace ladder

// The pens of one paint, made once for all the elements and nodes it draws.
struct CLadderDC {
    explicit CLadderDC(QPainter& painter);
    QPainter& p;
    QPen thin;        // 1 px dark grey
    QPen thinWhite;   // 1 px white
    QPen heavy;       // 2 px black
    QPen heavyWhite;  // 2 px white
    // Selected records show as a black band with white figures (only while the milling unit
    // exists and is not powered).
    bool highlightSelected = false;
};

// One drawing record: a figure (0-15) in one half of a cell.
struct tag_element {
    int row = 0;     // view row
    int column = 0;
    int half = 0;    // 0 upper, 1 lower
    int type = 0;
    int width = 1;   // columns under the highlight band
    int energised = 1;
    int join = 0;
    std::string text;
    int selected = 0;
};

// The class record of an element class, with its parent's.
struct CLadderClassRecord {
    const char* name;
    const CLadderClassRecord* parent;
};

class CPLCElementBase {
public:
    enum Kind { kBlank = 0, kNormalOpen = 1, kNormalClose = 2, kCoil = 3, kCoilNot = 4, kLineH = 5, kLineV = 6, kEnd1 = 9 };

    CPLCElementBase() = default;
    virtual ~CPLCElementBase() = default;
    CPLCElementBase(const CPLCElementBase&) = delete;
    CPLCElementBase& operator=(const CPLCElementBase&) = delete;

    static const CLadderClassRecord kClass;
    virtual const CLadderClassRecord* GetRuntimeClass() const { return &kClass; }
    virtual void QueryFlag(int* out) const {
        if (out) *out = 1;
    }
    // The two end points as (row, column), net-local.
    virtual void CollectEndPoints(std::vector<std::pair<int, int>>& points) const { (void)points; }
    virtual void AttachNode(int row, int column, CPLCLineNode* node) {
        (void)row, (void)column, (void)node;
    }
    // The node slot (1 left, 2 above, 3 right, 4 below of the node) this element takes at a point.
    virtual int GetNodeDirection(int row, int column) const {
        (void)row, (void)column;
        return 0;
    }
    virtual void SetTexts(const std::string& address, const std::string& symbol) { (void)address, (void)symbol; }
    virtual int GetState() const { return 1; }
    // rowOffset turns the net-local row into a view row; cursorRow is a view row.
    virtual void Draw(CLadderDC& dc, int rowOffset, int cursorRow, int cursorColumn) {
        (void)dc, (void)rowOffset, (void)cursorRow, (void)cursorColumn;
    }
    virtual void DetachNodes() {}

    bool Covers(int r, int c) const { return row <= r && r < row + rowSpan && column <= c && c < column + colSpan; }
    bool IsLine() const { return kind == kLineH || kind == kLineV; }
    bool IsSameCell(const CPLCElementBase& other) const {
        return kind == other.kind && row == other.row && column == other.column;
    }
    void ShiftRow(int delta) { row += delta; }
    int GetRow() const { return row; }
    int GetColumn() const { return column; }
    int GetLastRow() const { return row + rowSpan - 1; }
    int GetColumnEnd() const { return column + colSpan; }
    void DrawRecord(CLadderDC& dc, const tag_element& record) const;

    int kind = kBlank;
    int selected = 0;
    int hitRow = 0, hitColumn = 0;
    int replaceable = 1;
    int placeClass = 0;
    int alignClass = 0;
    int cursorMode = 1;
    int row = 0, column = 0;
    int rowSpan = 1, colSpan = 1;
    std::string address;
    std::string symbol;  // kept, never drawn
};
