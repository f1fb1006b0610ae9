#pragma once
// The HNC-21T program file page: the HNC-21T program list thirteen to a page with size and date,
// the selected row white on blue, and the folder of the selected program.
#include "controllers/hnc21t/pages/HncProgramFilePage.h"
#include "controllers/hnc21t/panels/gui/HncPanels.h"

#include <QWidget>

#include <array>

class CColorStaticST;

class CHNC21PrgFilePage : public QWidget {
public:
    static constexpr int kTemplateId = 20805;
    static constexpr int kRows = hnc21t::ProgramFilePage::kRows;

    CHNC21PrgFilePage(QWidget* parent, const hnc21t::HncFonts& fonts);

    // From the HNC-21T state's program list (nothing without one).
    void UpdatePageCount();
    int GetSelectedIndex() const { return m_page.GetSelectedIndex(); }
    void Fill();
    void MoveSelectionUp();
    void MoveSelectionDown();
    void PreviousPage();
    void NextPage();
    const hnc21t::ProgramFilePage& Logic() const { return m_page; }
    // Cell 0 name, 1 size, 2 date of a row.
    CColorStaticST* Cell(int row, int column) const { return m_cells[size_t(row)][size_t(column)]; }
    CColorStaticST* Directory() const { return m_directory; }

protected:
    // The list may have changed while the page was hidden.
    void showEvent(QShowEvent* event) override;

private:
    void ShowRows();

    hnc21t::ProgramFilePage m_page;
    std::array<std::array<CColorStaticST*, 3>, kRows> m_cells{};
    CColorStaticST* m_directory = nullptr;
};
