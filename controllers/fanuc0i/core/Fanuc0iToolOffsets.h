#pragma once
// The tool offset screen of the FANUC 0i T without its window: the wear or geometry list of the
// controller state's lathe offsets (numbers 1-400) eight rows a page over 50 pages, the cell
// cursor, number search and the edits INPUT, +INPUT, taking the position and measuring.
#include "controllers/fanuc0i/core/Fanuc0iOftMenu.h"

#include <string_view>

struct FanucOffsetTables;

namespace fanuc0i {

class CFanuc0iToolOffsets {
public:
    static constexpr int kPages = 50, kRows = 8;
    enum Column { kX, kZ, kR, kT };
    // What an edit came to: nothing (text not accepted), stored, or a warning of section "TOOL"
    // key "NOSENO" / section "FILE" key "MEASURETFORMAT".
    enum Result { kIgnored, kStored, kTipNumberWarning, kMeasureFormatWarning };

    bool Geometry() const { return m_geometry; }
    void SetGeometry(bool geometry) { m_geometry = geometry; }
    int Page() const { return m_page; }
    int Row() const { return m_row; }
    int Column() const { return m_column; }
    // The offset number of a row of the page shown, and the one under the cursor.
    int NumberAt(int row) const { return m_page * kRows + row + 1; }
    int Number() const { return NumberAt(m_row); }

    // False when the cursor stays.
    bool Move(IOftSubPages::Dir d);
    bool PageMove(bool up);
    // Offset n 1-400 under the cursor, its column staying; false for any other n.
    bool Search(int n);

    // X, Z or R of a row in the list shown (millimetres), and its tip number.
    double Value(int row, int column) const;
    int Tip(int row) const;

    // INPUT (add false) or +INPUT of the key-in text into the cursor cell. A length typed in inch
    // mode is in inches.
    Result Input(std::string_view keyIn, bool add);
    // The tool's distance from the work origin (X as a radius) into an X or Z cell.
    Result TakePosition(double distanceX, double distanceZ);
    // "X" or "Z" and the measured value: the cell of that axis gets the distance less the value,
    // the same cell of the other list 0.
    Result Measure(std::string_view keyIn, double distanceX, double distanceZ);

private:
    double* Cell(FanucOffsetTables& t, bool geometry, int column, int number) const;
    Result Stored();

    bool m_geometry = false;
    int m_page = 0, m_row = 0, m_column = kX;
};

}  // namespace fanuc0i
