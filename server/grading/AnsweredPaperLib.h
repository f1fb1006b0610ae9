#pragma once
// The answered-paper library on the teacher's side (headless): the rows of the answer folder, the
// search rule shared with the workpiece library, the score bands, marking and moving papers.
#include "sharedlib/readers/EkcncPaper.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

class CEkcncPaper;

namespace grading {

// The language texts a row is written with.
struct PaperListTexts {
    std::string sMin, sSec, sYes, sNo;
    std::string sDamaged;  // the score cell of a file that is no answered paper
};
// [CPaperAnsLibDlg] sMin, sSec, sYes, sNo, sDamaged of the server's language file.
PaperListTexts PaperListTextsFromLanguage();

// Column 6: minutes and seconds used, a slash and the minutes allowed.
std::string TimeText(int usedSeconds, int limitMinutes, const PaperListTexts& texts);
// Column 5: "%04d/%02d/%02d %02d:%02d".
std::string ExamTimeText(const lumo::SystemTime& time);
// year * 10000 + month * 100 + day.
int DateOf(const lumo::SystemTime& time);
// The local date of today in that form.
int TodayDate();

// The search's criteria as the dialog hands them over.
struct SearchCriteria {
    std::string name, unit;              // empty: no restriction
    std::string numberFrom, numberTo;    // string order; empty: no bound
    int dateFrom = 20010419, dateTo = TodayDate();  // both included
    double scoreLow = 0.0, scoreHigh = 100.0;
};
// Names and units contain the text (case counts), numbers lie within the bounds in byte order,
// date and score within theirs (scores within 0.00001).
bool MatchesSearch(const SearchCriteria& criteria, const std::string& name, const std::string& unit,
                   const std::string& number, int date, double score);

// One listed paper: the file it came from and the header it had then.
struct PaperRow {
    std::string path;
    bool readable = false;
    lumo::CEkcncPaper header;
    std::array<std::string, 10> cells;
};
// Every ".ans" of the folder in name order, or those that pass the search; row numbers count the
// rows listed. A file whose header does not read still gives a row: its file name in the name
// column and sDamaged as its score, nothing else.
std::vector<PaperRow> ListPapers(const std::string& folder, const PaperListTexts& texts,
                                 const SearchCriteria* search = nullptr);
// The row's file still holds the paper listed: its header reads and agrees in the user name, name,
// unit, exam number and exam minute (letter case aside).
bool RowAgrees(const PaperRow& row);

// Ten counts by the score cells (column 8, "obtained/full"): integer parts, percent limited to 100,
// band = percent / 10; a full score below 0.001 or a cell without "/" is skipped.
std::array<int, 10> ScoreBands(const std::vector<std::string>& scoreCells);
enum class BandChoice { Tens, Twenties, Split };
// The values and labels a chart gets for a choice of bands (zero values included; the chart
// refuses them).
std::vector<std::pair<double, std::string>> BandValues(const std::array<int, 10>& counts, BandChoice choice);

// The whole paper, or false and the paper as it was.
bool LoadPaper(const std::string& path, CEkcncPaper& paper);
// The paper as it stands (marks and scores untouched), in the form of its version, written beside
// and renamed.
bool WritePaper(const std::string& path, const CEkcncPaper& paper);
// A name of the folder that is not taken: the leaf, else "<stem>_1<ext>", "_2", ...
std::string FreeName(const std::string& folder, const std::string& leaf);
// Reads the paper and writes it into the folder under a free name; false when it does not read
// or cannot be written.
bool ImportPaper(const std::string& source, const std::string& folder, std::string* storedName = nullptr);
// Marks every paper of the folder that reads and is not marked as reviewed; the count written.
int AutoMarkFolder(const std::string& folder);

}  // namespace grading
