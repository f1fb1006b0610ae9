#pragma once
// The looks the PMC screens' lists share, and copying a cell grid into a list.
#include "controllers/fanuc0i/pmcscreens/PmcRows.h"

#include <vector>

class CCNCListCtrl;
class CReportListCtrl;
class QFont;
class QWidget;

namespace fanuc0i {

// Rows of texts into the list: rows added or taken away to match, every cell written.
void FillListCells(CReportListCtrl& list, const PmcCells& cells);
// Name, separator and information in three columns, at most kPmcMenuRows (the title data: all).
void FillListRows(CReportListCtrl& list, const std::vector<PmcRow>& rows, int most);
// A CCNCListCtrl in the PMC look: colours, the font, rows of 15 pixels, the columns' widths
// with empty or given titles.
CCNCListCtrl* MakePmcList(QWidget* parent, const std::vector<std::pair<const char*, int>>& columns);
// The dialog background of the PMC pages.
void PaintPmcBackground(QWidget& page);

}  // namespace fanuc0i
