#pragma once
// One net of a FANUC ladder: the elements and the nodes that join them, its rows in the whole
// ladder, the placement rules of the editor and its drawing between the power rails.
#include "controllers/fanuc0i/ladder/PLCElementBase.h"
#include "controllers/fanuc0i/ladder/PLCLineNode.h"

#include <memory>
#include <vector>

class CPLCNet {
public:
    CPLCNet() = default;
    CPLCNet(const CPLCNet&) = delete;
    CPLCNet& operator=(const CPLCNet&) = delete;
    ~CPLCNet();

    void Clear();
    int IsEmpty() const { return m_elements.empty() ? 1 : 0; }
    int GetStartRow() const { return m_startRow; }
    void SetStartRow(int r) { m_startRow = r; }
    int ShiftStartRow(int d) {
        m_startRow += d;
        return d;
    }
    int GetRowCount() const { return m_rowCount; }
    void SetRowCount(int n) { m_rowCount = n; }
    int ContainsRow(int r) const { return m_startRow <= r && r < m_startRow + m_rowCount ? 1 : 0; }
    int GetEndRow() const { return m_startRow + m_rowCount; }
    void SelectColumn(int) {}

    // Takes the element; one of the same kind, row and column already there destroys it at once.
    void AddElement(CPLCElementBase* element);
    // A pointer the net does not hold changes nothing.
    void RemoveElement(CPLCElementBase* element);
    int RecomputeRowCount();
    void RebuildNodes();
    // Rows are absolute; null outside the net's rows.
    CPLCElementBase* ElementAt(int r, int c, int verticalOnly) const;
    int HitCell(int* r, int* c, int* extentA, int* extentB, int ignored);
    // Whether the candidate (net-local row) may go in; fillCount is the number of lines a coil
    // or END1 box draws up to it.
    int CanPlace(const CPLCElementBase& candidate, int& fillCount) const;
    // The absolute row of the lowest row (below limit, when limit >= 0) with an element over
    // column c; -1 when none.
    int FindRowAbove(int c, int limit) const;
    // Moves every element and node of a later net into this one.
    void AppendNet(CPLCNet& other);
    int SetAddressAt(int r, int c, const std::string& text);
    void Paint(CLadderDC& dc, int topRow, int cursorRow, int cursorColumn) const;
    void InsertRowAt(int localRow);
    void ClearSelection();
    int LowestConnectedRow(int c, int* out) const;

    const std::vector<std::unique_ptr<CPLCElementBase>>& Elements() const { return m_elements; }
    const std::vector<std::unique_ptr<CPLCLineNode>>& Nodes() const { return m_nodes; }

    int railFlagA = 0;
    int spare = 0;
    int railFlagB = 0;
    int extraA = 1;
    int extraB = 1;

private:
    void AttachAt(int r, int c, CPLCElementBase* element);

    int m_startRow = 0;
    int m_rowCount = 1;
    std::vector<std::unique_ptr<CPLCLineNode>> m_nodes;
    std::vector<std::unique_ptr<CPLCElementBase>> m_elements;
};
