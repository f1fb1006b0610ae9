/*
 * Gives a ladder net its concrete cells: contacts, coils, lines and the END1 box, each derived
 * from a linked element with two ends, plus the cursor cell. CPLCNet owns the elements and the
 * nodes. It asks an element for its end points, hands it a node for each and registers the element
 * in that node. Painting goes through the virtual Draw, with an offset that turns net-local rows
 * into view rows. Elements must let go of their nodes before either side is destroyed.
 */
#pragma once
// The element classes of a ladder net. Every one but the blank cell has two end points and keeps
// the nodes that join it there.
#include "controllers/fanuc0i/ladder/PLCElementBase.h"

// The cursor cell: a black band over the lower halves of its cells.
class CPLCElementBlank : public CPLCElementBase {
public:
    CPLCElementBlank() : CPLCElementBlank(0, 0) {}
    CPLCElementBlank(int row, int column);
    // GetRuntimeClass returns the address of this static record, so a class is told apart by its
    // own record. A new element class needs both the record and the override.
    static const CLadderClassRecord kClass;
    const CLadderClassRecord* GetRuntimeClass() const override { return &kClass; }
    void Draw(CLadderDC& dc, int rowOffset, int cursorRow, int cursorColumn) override;
    void SetCell(int r, int c, int rows, int columns);
};

// An element with a node at each end: left and right, or top and bottom for the vertical line.
class CPLCElementLinked : public CPLCElementBase {
public:
    // RebuildNodes calls this first and then runs AttachNode and GetNodeDirection for each point
    // collected. The three must agree on the same points, or the node stores the element on the
    // wrong side.
    void CollectEndPoints(std::vector<std::pair<int, int>>& points) const override;
    void AttachNode(int r, int c, CPLCLineNode* node) override;
    int GetNodeDirection(int r, int c) const override;
    void DetachNodes() override;
    std::pair<int, int> FirstEnd() const { return {row, column}; }
    std::pair<int, int> SecondEnd() const;

    // Both nodes belong to the net, so these pointers are not deleted here. They are null until
    // the net attaches a node and must not be used after the net has dropped it.
    CPLCLineNode* firstNode = nullptr;
    CPLCLineNode* secondNode = nullptr;

protected:
    CPLCElementLinked(int kind, int row, int column);
    // The test at the top includes the edge: a one-row element in row 2 with offset -3 gives 2 + 1
    // - 3 = 0 and still counts as visible.
    bool Visible(int rowOffset) const { return row + rowSpan + rowOffset >= 0 && row + rowOffset < ladder::kViewRows; }
};

// Contacts and coils: a label over the symbol, the symbol selected under the cursor.
class CPLCElementSymbol : public CPLCElementLinked {
public:
    // Both texts are replaced together, so a caller that wants to keep one of them has to pass it
    // again.
    void SetTexts(const std::string& newAddress, const std::string& newSymbol) override {
        address = newAddress;
        symbol = newSymbol;
    }
    void Draw(CLadderDC& dc, int rowOffset, int cursorRow, int cursorColumn) override;

protected:
    CPLCElementSymbol(int kind, int figure, int row, int column) : CPLCElementLinked(kind, row, column), m_figure(figure) {}

private:
    int m_figure;
};

class CPLCElementNomalOPen : public CPLCElementSymbol {
public:
    CPLCElementNomalOPen();
    CPLCElementNomalOPen(int row, int column) : CPLCElementSymbol(kNormalOpen, 12, row, column) {}
    static const CLadderClassRecord kClass;
    const CLadderClassRecord* GetRuntimeClass() const override { return &kClass; }
};

class CPLCElementNomalClose : public CPLCElementSymbol {
public:
    CPLCElementNomalClose() : CPLCElementNomalClose(0, 0) {}
    CPLCElementNomalClose(int row, int column) : CPLCElementSymbol(kNormalClose, 13, row, column) {}
    static const CLadderClassRecord kClass;
    const CLadderClassRecord* GetRuntimeClass() const override { return &kClass; }
};

class CPLCElementCoilOPen : public CPLCElementSymbol {
public:
    CPLCElementCoilOPen() : CPLCElementCoilOPen(0, 0) {}
    CPLCElementCoilOPen(int row, int column);
    static const CLadderClassRecord kClass;
    const CLadderClassRecord* GetRuntimeClass() const override { return &kClass; }
};

class CPLCElementCoilClose : public CPLCElementSymbol {
public:
    CPLCElementCoilClose() : CPLCElementCoilClose(0, 0) {}
    CPLCElementCoilClose(int row, int column);
    static const CLadderClassRecord kClass;
    const CLadderClassRecord* GetRuntimeClass() const override { return &kClass; }
};

class CPLCElementLineH : public CPLCElementLinked {
public:
    CPLCElementLineH() : CPLCElementLineH(0, 0) {}
    CPLCElementLineH(int row, int column);
    static const CLadderClassRecord kClass;
    const CLadderClassRecord* GetRuntimeClass() const override { return &kClass; }
    void Draw(CLadderDC& dc, int rowOffset, int cursorRow, int cursorColumn) override;
};

// A vertical line may share its cell with a contact or a horizontal line. ElementAt therefore
// looks it up separately, by its kind.
class CPLCElementLineV : public CPLCElementLinked {
public:
    CPLCElementLineV() : CPLCElementLineV(0, 0) {}
    CPLCElementLineV(int row, int column);
    static const CLadderClassRecord kClass;
    const CLadderClassRecord* GetRuntimeClass() const override { return &kClass; }
    void Draw(CLadderDC& dc, int rowOffset, int cursorRow, int cursorColumn) override;
};

// LowestConnectedRow finds this box by its kind and takes its last row, without going through the
// nodes.
class CPLCElementFuncEND1 : public CPLCElementLinked {
public:
    CPLCElementFuncEND1() : CPLCElementFuncEND1(0, 0) {}
    CPLCElementFuncEND1(int row, int column);
    static const CLadderClassRecord kClass;
    const CLadderClassRecord* GetRuntimeClass() const override { return &kClass; }
    void Draw(CLadderDC& dc, int rowOffset, int cursorRow, int cursorColumn) override;
};
