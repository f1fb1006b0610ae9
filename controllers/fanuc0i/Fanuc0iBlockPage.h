#pragma once
// The block view of the FANUC 0i T PROG page (soft keys CURRNT and NEXT in MEM, MDI and the other
// modes): the executing block split into its words, G words in their own column, and beside it
// either the next block or the modal state (G codes, F, M, T, S, the spindle values). Refreshed on
// the GUI thread only.
#include "nc/FanucWordServices.h"
#include "ui/ColorStaticST.h"

#include <QWidget>

#include <array>
#include <string>

class CFanuc0iBlockPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRows = 11;
    enum Value { kF, kM, kT, kS, kWX, kWZ, kSRPM, kSSPM, kSMAX, kSACT, kValues };

    explicit CFanuc0iBlockPage(QWidget* parent = nullptr);

    // Negative or past the program buffer's last line: line 0.
    void SetExecutingLine(int line);
    int ExecutingLine() const { return m_line; }
    void Refresh();
    void ShowModalCodes();
    void ShowNextBlockView();
    void ShowModalView();
    void ClearBlockCells();
    // The scheme of the screen variant (state labels green outside 3-8), the titles again.
    void ApplyColours(int variant, const QFont& font);

    // For tests: a block cell (next: the next block; column 0 G, 1 address, 2 value), a modal
    // cell, a state value, whether the next block or the modal state is in view.
    std::string CellText(bool next, int row, int column) const;
    std::string ModalText(int cell) const;
    std::string ValueText(Value value) const;
    bool NextBlockShown() const;
    bool ModalShown() const;

private:
    struct Rows {
        std::array<CColorStaticST*, kRows> g{}, address{}, value{};
        std::string letters[FanucWordServices::kMaxWords], values[FanucWordServices::kMaxWords];
        int count = 0;
    };
    CColorStaticST* Cell(int x, int y, int w, const char* text, Qt::Alignment align);
    void LoadTitles();
    void FillRows(Rows& rows, const std::string& line);

    int m_line = 0;
    CColorStaticST *m_currentTitle, *m_nextTitle, *m_modalTitle;
    Rows m_current, m_next;
    std::array<CColorStaticST*, 15> m_modal{};
    std::array<CColorStaticST*, kValues> m_labels{}, m_values{};
};
