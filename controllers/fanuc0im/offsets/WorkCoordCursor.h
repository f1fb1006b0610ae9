#pragma once
// The work coordinate page's cursor without its window. Fourteen pages of four systems: page 0
// EXT, G54, G55, G56; page 1 G57, G58, G59 (its row 3 hidden); pages 2-13 G54.1 P1-P48. Rows 0
// and 1 stand in the left half (top, bottom), rows 2 and 3 in the right half; each row shows X,
// Y and Z one below the other. DOWN and UP walk the cells row by row, RIGHT and LEFT line by line
// across both halves; the page keys wrap.
#include <string>
#include <string_view>

namespace fanuc0im {

class CWorkCoordCursor {
public:
    static constexpr int kPages = 14;
    int Page() const { return m_page; }
    int Row() const { return m_row; }
    int Axis() const { return m_axis; }
    void SetAxis(int axis) { m_axis = axis; }

    // The system of a row of a page: 0 EXT, 1-6 G54-G59, 7-54 P1-P48; -1 for page 1's row 3.
    static int SystemAt(int page, int row);
    int System() const { return SystemAt(m_page, m_row); }
    static int RowsOf(int page) { return page == 1 ? 3 : 4; }
    // The row's number ("00"-"06", "P01"-"P48") and name ("(EXT)", "(G54)"-"(G59)", "G54").
    static std::string NumberText(int page, int row);
    static std::string NameText(int page, int row);

    // False where nothing moves (the ends of the table).
    bool Down();
    bool Up();
    bool Right();
    bool Left();
    void PageDown();
    void PageUp();
    // "P1"-"P48" or "0"-"6" (a sign allowed): that system to the cursor on X; false otherwise.
    bool Search(std::string_view keyIn);

private:
    void ArriveOnPage();
    int m_page = 0, m_row = 0, m_axis = 0;
};

// A measurement keyed in: an axis letter and the measured value, the whole number read
// locale-independently. False for a text that is not a letter X, Y or Z and a number.
struct Measurement {
    int axis = -1;
    double value = 0.0;
};
bool ReadMeasurement(std::string_view keyIn, Measurement& out);

// The work offset a measurement gives: EXT p - m, every other system p - m - base - EXT.
double MeasuredWorkOffset(int system, double position, double measured, double base, double ext);

}  // namespace fanuc0im
