#pragma once
// The window of an HNC-21T tool table (tool library, tool offsets, tool compensation): the label,
// the column headers and thirteen rows of cells drawn from the table; the cell being edited
// shows the editor's text on white.
#include "controllers/hnc21t/pages/HncToolTables.h"
#include "controllers/hnc21t/panels/gui/HncPanels.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

class CColorStaticST;

class CHNC21PageToolTable : public QWidget {
public:
    // Label and headers in UTF-8; the headers' ink yellow or blue.
    CHNC21PageToolTable(QWidget* parent, const hnc21t::HncFonts& fonts, hnc21t::HncToolTable& table, int templateId,
                        const char* label, std::initializer_list<const char*> headers, std::int64_t headerInk);

    // The cells drawn again from the table.
    void Refresh();
    CColorStaticST* Cell(int column, int row) const { return m_cells[size_t(column)][size_t(row)]; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    hnc21t::HncToolTable& m_table;
    int m_columns = 0;
    std::array<std::array<CColorStaticST*, hnc21t::HncToolTable::kRows>, hnc21t::HncToolTable::kMaxColumns> m_cells{};
};
