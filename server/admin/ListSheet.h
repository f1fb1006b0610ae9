#pragma once
// Reading an exam list's rows from a workbook sheet: row 0 holds the captions, every later row
// one list row; a column is found by its caption, the first match without case.
#include <string>
#include <vector>

class CWorksheet;

namespace examlist {

// The first column whose header cell (either text form) equals the caption without case; -1
// when none does.
int FindSheetColumn(const CWorksheet& sheet, const std::string& caption);
// A cell as text: ten blanks when empty, integers "%d", whole numbers of up to 19 digits as their
// digits, other numbers "%10.6lf", texts in CP936.
std::string GetCellText(const CWorksheet& sheet, int row, int column);
// The values of every data row for the first count captions, trimmed; empty for a caption no
// column has.
std::vector<std::vector<std::string>> SheetRows(const CWorksheet& sheet, const std::vector<std::string>& captions,
                                                int count);

}  // namespace examlist
