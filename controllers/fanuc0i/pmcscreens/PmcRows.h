#pragma once
// The fixed rows of the PMC menus and the title data, and the cell grid the PMC screens fill for
// their lists to draw.
#include <string>
#include <vector>

namespace fanuc0i {

// A menu or title row: name, separator, information.
struct PmcRow {
    std::string name, separator, info;
};

// Rows of texts, each row as wide as the list's columns.
struct PmcCells {
    PmcCells() = default;
    PmcCells(int rows, int columns) : cells(size_t(rows), std::vector<std::string>(size_t(columns))) {}
    int Rows() const { return int(cells.size()); }
    int Columns() const { return cells.empty() ? 0 : int(cells[0].size()); }
    const std::string& At(int row, int column) const { return cells[size_t(row)][size_t(column)]; }
    void Set(int row, int column, std::string text) { cells[size_t(row)][size_t(column)] = std::move(text); }
    std::vector<std::vector<std::string>> cells;
};

// The PMC menu: SELECT ONE, PMCLAD, PMCDGN, PMCPRM, I/O.
std::vector<PmcRow> PmcMenuRows();
// The edit functions' list (the MESSAGE row has no separator).
std::vector<PmcRow> PmcEditRows();
// The PMC title data.
std::vector<PmcRow> PmcTitleRows();
// One integer printed by a printf format ("%04d").
std::string PmcFormat(const char* format, int value);
// At most this many rows of a menu list are shown.
constexpr int kPmcMenuRows = 8;

}  // namespace fanuc0i
