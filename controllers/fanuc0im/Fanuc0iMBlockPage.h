#pragma once
// The block view of the milling unit's PROG page: the words of the current block in a grid and,
// beside them, the next block's words (second display) or the modal G codes with F, H, D, T and
// S (first display). The blocks are lines of the program text that runs.
#include "controllers/fanuc0im/program/BlockGrids.h"

#include <QFont>
#include <QWidget>

#include <array>
#include <string>

class CColorStaticST;

class CFanuc0iMBlockPage : public QWidget {
    Q_OBJECT
public:
    CFanuc0iMBlockPage(const QFont& font, QWidget* parent = nullptr);

    void SetCurrentBlock(int index);
    int CurrentBlock() const { return m_block; }
    void ShowModalCodes();
    void FillBlocks();
    void ClearGrids();
    void ApplyColors(int variant);
    void ShowModalDisplay();
    void ShowNextBlockDisplay();
    bool ShowsNextBlock() const { return m_nextShown; }
    // A grid cell's text: column 0 G, 1 address, 2 value.
    std::string CellText(bool next, int row, int column) const;
    std::string TitleText(bool next) const;
    // The modal values F, H, D, T, S.
    std::string ValueText(int n) const;
    std::string GFieldText(int k) const;

private:
    using Column = std::array<CColorStaticST*, 11>;
    void ShowGrid(const std::array<Column, 3>& cells, const fanuc0im::BlockGrid& grid);
    void SetTitles();
    void ShowLowerArea(bool next);

    int m_block = 0;
    bool m_nextShown = false;
    CColorStaticST* m_currentTitle = nullptr;
    CColorStaticST* m_nextTitle = nullptr;
    CColorStaticST* m_modalTitle = nullptr;
    std::array<Column, 3> m_current{}, m_next{};
    std::array<CColorStaticST*, 18> m_gFields{};
    std::array<CColorStaticST*, 5> m_labels{}, m_values{};
};
