/*
 * Turns a worksheet into rows of text for the exam lists. SheetRows looks up the column of each
 * wanted caption once through FindSheetColumn, then walks the rows below the header and reads each
 * cell through GetCellText. Nothing is kept between calls, and a missing column or an empty cell
 * gives empty text instead of an error, so each row has the same number of values.
 */
#include "server/admin/ListSheet.h"

#include "platform/Codepage.h"
#include "server/workbook/Workbook.h"

#include <cmath>
#include <cstdio>

namespace examlist {

namespace {

std::string Narrow(const std::u16string& wide) {
    std::string text;
    kt::WideToOemText(wide.c_str(), text);
    return text;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    // The ten blanks GetCellText gives for an empty cell end here as empty text. Without this
    // return, substr would get npos as its start and throw std::out_of_range.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

}  // namespace

int FindSheetColumn(const CWorksheet& sheet, const std::string& caption) {
    for (int i = 0; i < sheet.GetTotalCols(); ++i) {
        const CWorkbookCell* cell = sheet.Cell(0, i);
        if (!cell) continue;
        // Spreadsheet programs write plain ASCII captions as 8-bit texts: both forms count.
        std::string text;
        if (cell->GetType() == CWorkbookCell::WSTRING) text = Narrow(cell->GetWString());
        else if (cell->GetType() == CWorkbookCell::STRING) text = cell->GetString();
        else continue;
        if (kt::Cp936CompareNoCase(text, caption) == 0) return i;
    }
    return -1;
}

std::string GetCellText(const CWorksheet& sheet, int row, int column) {
    const CWorkbookCell* cell = sheet.Cell(row, column);
    if (!cell) return std::string(10, ' ');
    char buffer[512];
    switch (cell->GetType()) {
    case CWorkbookCell::INT: return std::to_string(cell->GetInteger());
    case CWorkbookCell::DOUBLE: {
        // 3.5 comes out as "  3.500000", padded to ten characters, which SheetRows trims again.
        // The buffer holds even the largest double, whose 309 digits are followed by a point and
        // six decimals.
        const double value = cell->GetDouble();
        // A whole number (an 18-digit ID number typed as a number too) reads as its digits.
        if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e19)
            std::snprintf(buffer, sizeof buffer, "%.0f", value);
        else std::snprintf(buffer, sizeof buffer, "%10.6lf", value);
        return buffer;
    }
    case CWorkbookCell::STRING: return cell->GetString();
    case CWorkbookCell::WSTRING: return Narrow(cell->GetWString());
    default: return std::string(10, ' ');
    }
}

std::vector<std::vector<std::string>> SheetRows(const CWorksheet& sheet, const std::vector<std::string>& captions,
                                                int count) {
    std::vector<int> columns;
    // Entry h keeps the column of caption h, or -1, so the values follow the order of the captions
    // whatever the order in the sheet.
    for (int h = 0; h < count; ++h)
        columns.push_back(size_t(h) < captions.size() ? FindSheetColumn(sheet, captions[size_t(h)]) : -1);
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r < sheet.GetTotalRows(); ++r) {
        std::vector<std::string>& values = rows.emplace_back();
        for (int h = 0; h < count; ++h)
            values.push_back(columns[size_t(h)] < 0 ? std::string() : Trimmed(GetCellText(sheet, r, columns[size_t(h)])));
    }
    return rows;
}

}  // namespace examlist
