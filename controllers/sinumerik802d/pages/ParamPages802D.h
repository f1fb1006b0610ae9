#pragma once
// The 802D OFFSET/PARAM pages that keep their values in plain fields, without their windows: the R
// parameters (typed values reach the controller's table at every key), the setting data, the
// times and part counters, and the working area limits. The pages drive fields their windows
// own (or a test's plain fields).
#include "controllers/sinumerik802d/controls/InputField802D.h"

#include <array>
#include <string>

class CStateParams;

namespace sinumerik802d {

using Field802D = sinumerik::InputField802D;

// A field's text as its value shows once the cursor leaves it: "%9.3lf" without leading blanks.
std::string FixedText(const std::string& text);

class RParamPage802D {
public:
    static constexpr int kFields = 36;
    static constexpr int kParams = 250;  // R0..R249 on this page
    static constexpr int kLastPage = 6;

    void Bind(const std::array<Field802D*, kFields>& fields);
    void SetState(CStateParams* state) { m_state = state; }

    // Names and values of the page's parameters, the caret back at the start.
    void Refresh();
    bool FieldShown(int k) const { return m_page * kFields + k < kParams; }
    std::string Name(int k) const { return " R" + std::to_string(m_page * kFields + k); }
    int Parameter() const { return m_page * kFields + m_cursor; }

    void PageUp();
    void PageDown();
    void LineUp();
    void LineDown();
    void MoveLeft();
    void MoveRight();
    void InsertChar(int ch);
    void Backspace();
    void DeleteChar();

    int m_page = 0;
    int m_cursor = 0;

private:
    void Leave();
    void MoveTo(int field);
    void Store();
    // The hidden fields 34 and 35 of the last page never take the cursor.
    void KeepOnShownField();

    std::array<Field802D*, kFields> m_fields{};
    CStateParams* m_state = nullptr;
};

// Fields stepped up and down with their text formatted on leaving; every character is taken and
// nothing is stored.
class FieldForm802D {
public:
    // integers: a left field shows its leading integer ("%d"), else "%9.3lf".
    FieldForm802D(int count, bool integers) : m_count(count), m_integers(integers) {}
    void Bind(Field802D* const* fields);
    void FieldUp();
    void FieldDown();
    void CaretLeft();
    void CaretRight();
    void InsertChar(int ch);
    void Backspace();
    void DeleteChar();
    int Current() const { return m_current; }
    Field802D* FieldAt(int k) const { return m_fields[size_t(k)]; }

private:
    void MoveTo(int k);

    int m_count;
    bool m_integers;
    std::array<Field802D*, 7> m_fields{};
    int m_current = 0;
};

class SetDataPage802D : public FieldForm802D {
public:
    static constexpr int kFields = 7;
    SetDataPage802D() : FieldForm802D(kFields, false) {}
};

class TimerPage802D : public FieldForm802D {
public:
    static constexpr int kFields = 3;
    TimerPage802D() : FieldForm802D(kFields, true) {}

    // The five time cells: run time, cycle time, cutting time, start time, power-on time.
    std::array<std::string, 5> Times(const CStateParams* state) const;
    // The page's one-minute timer.
    void MinutePassed() { ++m_minutes; }

    int m_minutes = 0;  // since the page was made
};

class WorkAreaPage802D {
public:
    static constexpr int kRows = 4;  // X, Y, Z, SP

    // Minimum and maximum field of each row.
    void Bind(const std::array<Field802D*, kRows>& minimum, const std::array<Field802D*, kRows>& maximum);
    void CellLeft();
    void CellRight();
    void RowUp();
    void RowDown();
    void InsertChar(int ch);
    void DeleteChar();
    void Backspace();
    void ToggleActive() { m_active[size_t(m_row)] = !m_active[size_t(m_row)]; }
    bool Active(int row) const { return m_active[size_t(row)]; }
    Field802D* Current() const;

    int m_column = 0;  // 0 minimum, 1 maximum
    int m_row = 0;

private:
    void MoveTo(int column, int row);

    std::array<std::array<Field802D*, kRows>, 2> m_fields{};
    std::array<bool, kRows> m_active{};
};

}  // namespace sinumerik802d
