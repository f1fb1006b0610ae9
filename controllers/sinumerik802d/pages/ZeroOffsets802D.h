#pragma once
// The 802D zero offsets page without its window: WCS and MCS positions, the table of frames
// (base, G54..G59, programmable, scale, mirror, total) with six columns, cell moves over the
// editable rows 0..6 and the edits that take effect only when activated.
#include "controllers/sinumerik802d/controls/InputField802D.h"

#include <array>
#include <string>

class CStateParams;

namespace sinumerik802d {

class ZeroOffsetsHost {
public:
    virtual ~ZeroOffsetsHost() = default;
    virtual std::array<double, 3> CurrentPosition() const = 0;
    virtual std::array<double, 3> MachinePosition() const = 0;
    virtual void SetCurrentPosition(const std::array<double, 3>& xyz) = 0;
    virtual void ProgramModified() {}
};

class ZeroOffsets802D {
public:
    static constexpr int kRows = 11, kColumns = 6, kEditableRows = 7;

    ZeroOffsets802D(ZeroOffsetsHost& host, CStateParams* state) : m_host(host), m_state(state) {}
    void SetState(CStateParams* state) { m_state = state; }
    // Cells [row][column].
    void Bind(const std::array<std::array<sinumerik::InputField802D*, kColumns>, kRows>& cells);

    void RefreshPositions();
    void RefreshTable();
    void ActivateOffsets();
    void NextAxis();
    void CellLeft();
    void CellRight();
    void CellUp();
    void CellDown();
    void InsertChar(int ch);
    void DeleteChar();
    void Backspace();

    // WCS X, Y, Z then MCS X, Y, Z in "%9.3lf".
    const std::array<std::string, 6>& Positions() const { return m_positions; }
    bool Edited() const { return m_edited; }
    sinumerik::InputField802D* Cell(int row, int column) const { return m_cells[size_t(row)][size_t(column)]; }

    int m_row = 0;
    int m_column = 0;

private:
    void MoveTo(int row, int column);
    void Touch();
    double Read(int row, int column) const;

    ZeroOffsetsHost& m_host;
    CStateParams* m_state;
    std::array<std::array<sinumerik::InputField802D*, kColumns>, kRows> m_cells{};
    std::array<std::string, 6> m_positions;
    bool m_edited = false;
    // Cells typed into since the table was filled: only they are stored, so activating one edit
    // does not round the other frames to the three decimals the table shows.
    std::array<std::array<bool, kColumns>, kEditableRows> m_touched{};
};

}  // namespace sinumerik802d
