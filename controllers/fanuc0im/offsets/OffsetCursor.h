#pragma once
// The tool offset page's cursor and edits without its window: 50 pages of 8 offset numbers, the
// columns geometry H, wear H, geometry D, wear D; no wrap at either end.
#include "state/FanucMillState.h"

#include <string>
#include <string_view>

namespace fanuc0im {

class COffsetCursor {
public:
    static constexpr int kPages = 50, kRows = 8, kColumns = 4;
    int Page() const { return m_page; }
    int Row() const { return m_row; }
    int Column() const { return m_column; }
    // The offset number of a row of the page shown (1-400).
    int NumberAt(int row) const { return m_page * kRows + row + 1; }
    int Number() const { return NumberAt(m_row); }

    // False where the move stops at an end of the table.
    bool Up();
    bool Down();
    bool Left();
    bool Right();
    bool PageUp();
    bool PageDown();
    // Offset n 1-400 to the cursor, the column staying; false for any other n.
    bool Search(int n);

private:
    int m_page = 0, m_row = 0, m_column = 0;
};

// The table of a column (0 geometry H, 1 wear H, 2 geometry D, 3 wear D).
std::array<double, FanucMillOffsets::kCount>& OffsetColumn(FanucMillOffsets& offsets, int column);
const std::array<double, FanucMillOffsets::kCount>& OffsetColumn(const FanucMillOffsets& offsets, int column);

// C.INPUT: a key-in text starting with Z puts the relative Z into an H column (a D column stays);
// true when the text starts with Z (the offsets count as changed), false otherwise.
bool InputMeasuredOffset(FanucMillOffsets& offsets, const COffsetCursor& cursor, std::string_view keyIn, double relativeZ);

// A relative position: "0.000" above 1e13 or nearer zero than 1e-14, else "%9.3f".
std::string RelativePositionText(double d);
// "%9.3f" of a value, locale-independent.
std::string ValueText(double v);

}  // namespace fanuc0im
