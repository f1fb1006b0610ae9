#pragma once
// The uploaded-workpiece library's list: one row per ".wpi" of the folder with the texts of its
// info record in the layout of a grading mode, the row order by a column, and the score bands.
#include "server/grading/AnsweredPaperLib.h"
#include "server/grading/WPBaseInfor.h"

#include <array>
#include <string>
#include <vector>

namespace grading {

// The language texts the rows show.
struct WorkpieceListTexts {
    std::string graded, notGraded, milling, turning, cannotGrade;
};
WorkpieceListTexts WorkpieceListTextsFromLanguage();

// One listed workpiece: the file it came from and the record it had then.
struct WorkpieceRow {
    std::string path;
    CWPBaseInfor info;  // the info record only
    // False when the record stopped early: what it kept of the grading is not shown.
    bool whole = true;
    // Why the workpiece cannot be graded (its file's geometry is damaged, it cannot be compared or
    // checked, there is no standard of its kind); empty while nothing stands against it.
    std::string problem;
    std::array<std::string, 12> cells;
    int data = 0;  // its index at fill time
};

// The score cell: "%.1lf/%.1lf", or "%d/%d -- %.1lf/%.1lf" with the two counts.
std::string ScoreText(const lumo::CUploadWPBaseInfor& record);
// Writes a row's cells from its record. Mode 0: twelve columns (the over- and under-cut columns
// at 7 and 8, the kind in 11 with its standard marks); mode 1: ten (score at 7, graded at 8, the
// row kind's dimension standard between "*" at 9). mark is "**" or "*" for a standard workpiece.
// A row whose record did not read whole leaves the cut and score cells empty and shows not graded;
// one with a problem shows that it cannot be graded, and a score only from an earlier grading.
void WriteRowCells(WorkpieceRow& row, int number, int mode, const WorkpieceListTexts& texts,
                   const std::array<std::string, 2>& standardFiles, const std::string& mark,
                   const std::array<std::string, 2>& dimensionStandards);

// Every ".wpi" of the folder in name order, or those whose record passes the search; rows in the
// layout of mode 0 with standards marked "**".
std::vector<WorkpieceRow> ListWorkpieces(const std::string& folder, const WorkpieceListTexts& texts,
                                         const std::array<std::string, 2>& standardFiles,
                                         const SearchCriteria* search = nullptr);
// The row's file still holds the workpiece listed: its record reads and agrees in the user name,
// name, unit, exam number and upload minute (letter case aside).
bool RowAgrees(const WorkpieceRow& row);
// Column 0 by number, 1 to 4 byte by byte, the others equal: -1, 0 or 1.
int CompareRows(const WorkpieceRow& a, const WorkpieceRow& b, int column);
// The score column of a layout: 9 in mode 0, 7 in mode 1.
inline int ScoreColumn(int mode) { return mode == 1 ? 7 : 9; }

}  // namespace grading
