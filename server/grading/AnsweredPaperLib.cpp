/*
 * Turns a folder of answered papers into display rows, and searches, counts, marks and imports
 * such papers. ListPapers reads the header of each file, filters it with MatchesSearch and formats
 * it into ten text cells; RowAgrees later reads the header again and compares it with those cells.
 * ScoreBands works on the text of the score cells, and BandValues groups its ten counts for a
 * chart. AutoMarkFolder and ImportPaper load whole papers with LoadPaper and store them with
 * WritePaper. Nothing is kept between calls, so a row is out of date once its file changes.
 */
#include "server/grading/AnsweredPaperLib.h"

#include "exam/paper/EkcncPaper.h"
#include "platform/Codepage.h"
#include "server/core/ServerGlobals.h"
#include "server/core/ServerPaths.h"
#include "server/papers/AnsweredPaperFile.h"
#include "server/papers/AnsweredPapers.h"
#include "server/papers/QuestionFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace grading {

namespace {

std::string Lib(const char* key) { return ServerText("CPaperAnsLibDlg", key); }

// A substring that starts on a character of the CP936 text: a match may not begin on a trail byte.
bool ContainsCp936(const std::string& text, const std::string& part) {
    // An empty part counts as found, even in an empty text.
    if (part.empty()) return true;
    // Steps by whole characters. In the bytes B0 A1 B0 A2 the part A1 B0 is not found, because the
    // comparison runs at offsets 0 and 2, not at 1. A part longer than the text ends the loop at
    // once.
    for (size_t at = 0; at + part.size() <= text.size();) {
        if (text.compare(at, part.size(), part) == 0) return true;
        const auto lead = static_cast<unsigned char>(text[at]);
        // A lead byte that is the last byte of the text counts as one byte, so the step never
        // passes the end.
        at += (lead >= 0x81 && lead <= 0xFE && at + 1 < text.size()) ? 2 : 1;
    }
    return false;
}

bool SameText(const std::string& cell, const std::string& value) {
    return kt::Cp936CompareNoCase(kt::Cp936Trim(cell), kt::Cp936Trim(value)) == 0;
}

// strtol's reading: leading blanks, a sign, digits; nothing readable is 0.
long LeadingInteger(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

}  // namespace

PaperListTexts PaperListTextsFromLanguage() {
    return {Lib("sMin"), Lib("sSec"), Lib("sYes"), Lib("sNo"), Lib("sDamaged")};
}

// The minutes are left out when zero and the seconds when zero beside minutes, so the used part is
// never empty. With a limit of 60, 125 seconds give 2 sMin 5 sSec, 120 give 2 sMin, and 0 give 0
// sSec, each followed by "/60" and sMin.
std::string TimeText(int usedSeconds, int limitMinutes, const PaperListTexts& texts) {
    const int minutes = usedSeconds / 60, seconds = usedSeconds % 60;
    std::string text;
    if (minutes != 0) text += std::to_string(minutes) + texts.sMin;
    if (minutes == 0 || seconds != 0) text += std::to_string(seconds) + texts.sSec;
    return text + "/" + std::to_string(limitMinutes) + texts.sMin;
}

std::string ExamTimeText(const lumo::SystemTime& time) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", time.year, time.month, time.day, time.hour,
                  time.minute);
    return text;
}

// 7 March 2024 becomes 20240307. Later dates give larger numbers, so MatchesSearch can compare
// them as plain integers.
int DateOf(const lumo::SystemTime& time) { return time.year * 10000 + time.month * 100 + time.day; }

int TodayDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

bool MatchesSearch(const SearchCriteria& c, const std::string& name, const std::string& unit,
                   const std::string& number, int date, double score) {
    if (!c.name.empty() && !ContainsCp936(name, c.name)) return false;
    if (!c.unit.empty() && !ContainsCp936(unit, c.unit)) return false;
    // Compares bytes, not numeric values: with a lower bound of "9" the number "10" is rejected,
    // since '1' sorts before '9'. Numbers of equal length with leading zeros sort as expected.
    if (!c.numberFrom.empty() && number.compare(c.numberFrom) < 0) return false;
    if (!c.numberTo.empty() && number.compare(c.numberTo) > 0) return false;
    if (date < c.dateFrom || date > c.dateTo) return false;
    // The margin keeps a score that equals a bound apart from floating-point rounding, such as
    // 59.999999 against a lower bound of 60.
    return score >= c.scoreLow - 0.00001 && score <= c.scoreHigh + 0.00001;
}

std::vector<PaperRow> ListPapers(const std::string& folder, const PaperListTexts& texts,
                                 const SearchCriteria* search) {
    std::vector<PaperRow> rows;
    for (const std::string& leaf : ListFolder(folder, "ans")) {
        PaperRow row;
        row.path = (fs::path(folder) / leaf).string();
        row.readable = row.header.ReadHeaderFromFile(row.path) != 0;
        const lumo::CEkcncPaper& h = row.header;
        // An unreadable file has no fields to test, so a search drops it, while a plain listing
        // keeps it.
        if (search &&
            (!row.readable || !MatchesSearch(*search, h.m_strName, h.m_strUnit, h.m_strExamNo, DateOf(h.m_tmExam), h.m_dScore)))
            continue;
        // Numbered after the filter, so the rows shown run 1, 2, 3 without gaps even when files
        // were skipped.
        row.cells[0] = std::to_string(rows.size() + 1);
        if (row.readable) {
            char score[96];
            std::snprintf(score, sizeof score, "%.1lf/%.1lf", h.m_dScore, h.m_dFullScore);
            row.cells[1] = h.m_strUserName;
            row.cells[2] = h.m_strName;
            row.cells[3] = h.m_strUnit;
            row.cells[4] = h.m_strExamNo;
            row.cells[5] = ExamTimeText(h.m_tmExam);
            row.cells[6] = TimeText(h.m_nTimeUsed, h.m_nTimeLimit, texts);
            row.cells[7] = std::to_string(h.m_nCount);
            row.cells[8] = score;
            row.cells[9] = h.m_bReviewed ? texts.sYes : texts.sNo;
        } else {
            // No paper of nobody with no questions: the damaged file, by its name.
            row.header = lumo::CEkcncPaper();
            row.cells[2] = leaf;
            row.cells[8] = texts.sDamaged;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Compares against the cells as displayed, not against row.header, so the cell order in ListPapers
// and the indexes here must change together. The score and reviewed cells are left out: a paper
// marked again since the listing still agrees.
bool RowAgrees(const PaperRow& row) {
    lumo::CEkcncPaper now;
    if (!row.readable) {
        // An unreadable row is still the same file while that file stays unreadable.
        std::error_code error;
        return fs::is_regular_file(row.path, error) && now.ReadHeaderFromFile(row.path) == 0;
    }
    if (now.ReadHeaderFromFile(row.path) == 0) return false;
    return SameText(row.cells[1], now.m_strUserName) && SameText(row.cells[2], now.m_strName) &&
           SameText(row.cells[3], now.m_strUnit) && SameText(row.cells[4], now.m_strExamNo) &&
           SameText(row.cells[5], ExamTimeText(now.m_tmExam));
}

std::array<int, 10> ScoreBands(const std::vector<std::string>& scoreCells) {
    std::array<int, 10> counts{};
    for (const std::string& cell : scoreCells) {
        const std::string text = kt::Cp936Trim(cell);
        const size_t slash = text.find('/');
        if (slash == std::string::npos) continue;
        // The fraction is cut off before dividing: "79.9/80.0" is counted as 79 of 80, which is
        // 98.75 percent.
        const double obtained = double(LeadingInteger(text.substr(0, slash)));
        const double full = double(LeadingInteger(text.substr(slash + 1)));
        if (full < 0.001) continue;
        // A typed score far out of range must land in an end band, not overflow the int.
        const double percent = std::clamp(obtained * 100.0 / full, 0.0, 100.0);
        // 85 percent lands in band 8. Exactly 100 percent would give index 10, so the minimum puts
        // it in band 9 with the nineties.
        counts[size_t(std::min(int(percent / 10.0), 9))]++;
    }
    return counts;
}

std::vector<std::pair<double, std::string>> BandValues(const std::array<int, 10>& counts, BandChoice choice) {
    std::vector<std::pair<double, std::string>> values;
    auto label = [](int from, int to) { return std::to_string(from) + "-" + std::to_string(to); };
    switch (choice) {
    case BandChoice::Tens:
        for (int i = 0; i < 10; ++i) values.emplace_back(counts[size_t(i)], label(10 * i, 10 * i + 10));
        break;
    case BandChoice::Twenties:
        for (int k = 0; k < 5; ++k)
            values.emplace_back(counts[size_t(2 * k)] + counts[size_t(2 * k + 1)], label(20 * k, 20 * k + 20));
        break;
    case BandChoice::Split: {
        int low = 0, high = 0;
        // Bands 0 to 3 cover the percentages below 40 and bands 4 to 9 the rest, which matches the
        // two labels.
        for (int i = 0; i < 10; ++i) (i < 4 ? low : high) += counts[size_t(i)];
        values.emplace_back(low, "0-40");
        values.emplace_back(high, "40-100");
        break;
    }
    }
    return values;
}

// One codec for answered papers on the server: the one that reads and writes by the file's version.
bool LoadPaper(const std::string& path, CEkcncPaper& paper) { return LoadPaperFile(paper, path) != 0; }

bool WritePaper(const std::string& path, const CEkcncPaper& paper) { return WritePaperFile(paper, path); }

std::string FreeName(const std::string& folder, const std::string& leaf) {
    std::error_code error;
    // The name is looked up, not reserved: no file is created until the caller writes one.
    if (!fs::exists(fs::path(folder) / leaf, error)) return leaf;
    const fs::path name(leaf);
    // The number goes before the last extension, so "a.b.ans" becomes "a.b_1.ans" and is still
    // listed as an "ans" file.
    const std::string stem = name.stem().string(), extension = name.extension().string();
    for (int n = 1;; ++n) {
        std::string next = stem + "_" + std::to_string(n) + extension;
        if (!fs::exists(fs::path(folder) / next, error)) return next;
    }
}

bool ImportPaper(const std::string& source, const std::string& folder, std::string* storedName) {
    CEkcncPaper paper;
    // Loaded before a name is chosen, so a source that does not read leaves the folder untouched.
    if (!LoadPaper(source, paper)) return false;
    const std::string leaf = FreeName(folder, fs::path(source).filename().string());
    if (!IsSafePaperName(leaf) || !WritePaper((fs::path(folder) / leaf).string(), paper)) return false;
    // Set on success alone; after a failure the caller's string keeps its old value.
    if (storedName) *storedName = leaf;
    return true;
}

int AutoMarkFolder(const std::string& folder) {
    int written = 0;
    for (const std::string& leaf : ListFolder(folder, "ans")) {
        const std::string path = (fs::path(folder) / leaf).string();
        CEkcncPaper paper;
        // A reviewed paper carries the teacher's marks.
        if (!LoadPaper(path, paper) || paper.m_nReserved != 0) continue;
        AutoMark(paper);
        // Counts papers saved, not papers marked: one that cannot be written is left out and the
        // loop goes on.
        if (WritePaper(path, paper)) ++written;
    }
    return written;
}

}  // namespace grading
