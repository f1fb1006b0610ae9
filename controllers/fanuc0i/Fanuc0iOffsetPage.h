#pragma once
// The tool offset sub-page of the FANUC 0i T OFS/SET page: eight offset numbers of the wear or
// geometry list with X, Z, R and T, the cell cursor, and the relative position U/W.
#include "controllers/fanuc0i/core/Fanuc0iToolOffsets.h"

#include <QWidget>

#include <array>
#include <string>

class CColorStaticST;

class CFanuc0iOffsetPage : public QWidget {
    Q_OBJECT
public:
    explicit CFanuc0iOffsetPage(QWidget* parent = nullptr);

    const fanuc0i::CFanuc0iToolOffsets& Table() const { return m_table; }
    void Refresh();
    // Headers from the language file and the relative position.
    void UpdateTexts();
    void ShowList(bool geometry);
    void Page(bool up);
    void Cursor(fanuc0i::IOftSubPages::Dir d);
    void SearchNumber(int n);
    // The key-in text for INPUT, +INPUT and measurement.
    void InputValue(const std::string& keyIn, bool add);
    void TakeCurrentPosition();
    void MeasureInput(const std::string& keyIn);
    // Every cell in the page colours of the screen variant and its font, the cursor inverted.
    void ApplyLayout(const QFont& font, int variant);

    // For tests: a row's label, a cell (row 0-7, column 0-3), U (0) and W (1), the two headers.
    std::string RowLabel(int row) const;
    std::string CellText(int row, int column) const;
    std::string PositionText(int axis) const;
    std::string HeaderText(int n) const;

private:
    CColorStaticST*& CellAt(int row, int column) { return m_cells[size_t(row * 4 + column)]; }
    void PaintCursor(bool cursor);
    void Moved(int fromRow, int fromColumn);
    void After(fanuc0i::CFanuc0iToolOffsets::Result r);

    fanuc0i::CFanuc0iToolOffsets m_table;
    std::array<CColorStaticST*, 8> m_labels{};
    std::array<CColorStaticST*, 32> m_cells{};
    std::array<CColorStaticST*, 2> m_headers{}, m_position{};
    bool m_lightScheme = false;
};
