#pragma once
// A junction of a ladder net at a grid point (row, column 0-8) with the elements on its four
// sides; it only draws the short marks that join them.
#include <array>
#include <cstddef>

class CPLCElementBase;
struct CLadderDC;

class CPLCLineNode {
public:
    enum Slot { kLeft = 1, kAbove = 2, kRight = 3, kBelow = 4 };

    CPLCLineNode() = default;
    CPLCLineNode(int row, int column);

    void SetSlot(CPLCElementBase* element, int direction);
    // Clears the first slot that holds the element.
    void ClearElement(const CPLCElementBase* element);
    bool IsEmpty() const;
    bool HasHorizontal() const { return Slot(kLeft) || Slot(kRight); }
    CPLCElementBase* Slot(int direction) const { return m_slots[std::size_t(direction - 1)]; }
    void ShiftRow(int delta) { row += delta; }
    void Draw(CLadderDC& dc, int rowOffset, int cursorRow, int cursorColumn) const;

    int powered = 0;
    int row = 0;
    int column = 0;

private:
    std::array<CPLCElementBase*, 4> m_slots{};
};
