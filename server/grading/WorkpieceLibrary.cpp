/*
 * Builds the rows of the workpiece list from the info records, orders them by a column and checks
 * a row against its file again. WriteRowCells works from the row's info, whole and problem, so
 * these must be set before it is called, and it can be called again to change the layout or show a
 * new state.
 */
#include "server/grading/WorkpieceLibrary.h"

#include "platform/Codepage.h"
#include "platform/TextFormat.h"
#include "server/core/ServerGlobals.h"
#include "server/core/ServerPaths.h"

#include <cstdlib>
#include <filesystem>
#include <strings.h>

namespace fs = std::filesystem;

namespace grading {

namespace {
std::string Text(const char* key) { return ServerText("CWPUploadedDlg", key); }
bool SameText(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }
}  // namespace

WorkpieceListTexts WorkpieceListTextsFromLanguage() {
    return {Text("sTp1"), Text("sTp2"), Text("sTp3"), Text("sTp4"), Text("sTp5")};
}

// The counts appear once m_nCount2 is at least 1, as in "3/5 -- 87.5/100.0". One decimal is shown
// and rounded, so a stored 99.96 reads 100.0.
std::string ScoreText(const lumo::CUploadWPBaseInfor& r) {
    if (r.m_nCount2 < 1) return kt::FormatText("%.1lf/%.1lf", {r.m_dScore, r.m_dFullScore});
    return kt::FormatText("%d/%d -- %.1lf/%.1lf", {r.m_nCount1, r.m_nCount2, r.m_dScore, r.m_dFullScore});
}

void WriteRowCells(WorkpieceRow& row, int number, int mode, const WorkpieceListTexts& texts,
                   const std::array<std::string, 2>& standardFiles, const std::string& mark,
                   const std::array<std::string, 2>& dimensionStandards) {
    const CWPBaseInfor& r = row.info;
    auto& c = row.cells;
    // Mode 1 writes fewer columns, so texts left from a mode 0 layout would otherwise stay in the
    // last cells.
    c.fill({});
    c[0] = std::to_string(number);
    c[1] = r.m_sUserName;
    c[2] = r.m_sName;
    c[3] = r.m_sUnit;
    c[4] = r.m_sNumber;
    c[5] = r.m_sSeat;
    c[6] = r.TimeText();
    // Running column: mode 0 passes the two cut columns and puts the score at 9, mode 1 puts it at
    // 7. ScoreColumn must match this.
    int at = 7;
    // Values a damaged record kept would pass for its grading, in the list and in the export.
    if (mode != 1) {
        if (row.whole) {
            c[at] = kt::FormatText("%.1lf%%   %.1lf%%", {r.m_dOverCutArea * 100, r.m_dOverCutVolume * 100});
            c[at + 1] = kt::FormatText("%.1lf%%   %.1lf%%", {r.m_dUnderCutArea * 100, r.m_dUnderCutVolume * 100});
        }
        at += 2;
    }
    // The record's first values pass for a score of 0 unless a grading stands behind them.
    if (row.whole && (row.problem.empty() || r.m_bGraded)) c[at] = ScoreText(r);
    ++at;
    // A problem outranks an earlier grading here, although the score cell may still show that
    // grading.
    c[at++] = !row.problem.empty() ? texts.cannotGrade : row.whole && r.m_bGraded ? texts.graded : texts.notGraded;
    // Another kind leaves the last cell empty and must not get further, since m_nKind indexes a
    // two-element array below.
    if (r.m_nKind != 0 && r.m_nKind != 1) return;
    if (mode == 1) {
        // Standard 0 is turning, 1 milling.
        c[at] = "*" + dimensionStandards[r.m_nKind == 0 ? 1 : 0] + "*";
        return;
    }
    const std::string leaf = fs::path(row.path).filename().string();
    const std::string& kind = r.m_nKind == 0 ? texts.milling : texts.turning;
    // standardFiles is indexed by kind, 0 milling and 1 turning, the reverse of
    // dimensionStandards.
    const bool standard = !leaf.empty() && SameText(leaf, standardFiles[size_t(r.m_nKind)]);
    c[at] = standard ? mark + kind + mark : kind;
}

std::vector<WorkpieceRow> ListWorkpieces(const std::string& folder, const WorkpieceListTexts& texts,
                                         const std::array<std::string, 2>& standardFiles,
                                         const SearchCriteria* search) {
    std::vector<WorkpieceRow> rows;
    for (const std::string& leaf : ListFolder(folder, "wpi")) {
        WorkpieceRow row;
        row.path = (fs::path(folder) / leaf).string();
        row.whole = row.info.LoadInfo(row.path) != 0;
        const CWPBaseInfor& r = row.info;
        // A search drops records that did not read whole; without one they are listed too.
        if (search && (!row.whole || !MatchesSearch(*search, r.m_sName, r.m_sUnit, r.m_sNumber, DateOf(r.m_tUpload), r.m_dScore)))
            continue;
        // Taken from the rows accepted so far, so skipped files leave no gaps: the first row has
        // index 0 and number 1.
        row.data = int(rows.size());
        WriteRowCells(row, int(rows.size()) + 1, 0, texts, standardFiles, "**", {});
        rows.push_back(std::move(row));
    }
    return rows;
}

// The score isn't compared, so a file graded again since the listing still agrees.
bool RowAgrees(const WorkpieceRow& row) {
    CWPBaseInfor now;
    if (!now.LoadInfo(row.path)) return false;
    const CWPBaseInfor& was = row.info;
    return SameText(kt::Cp936Trim(now.m_sUserName), kt::Cp936Trim(was.m_sUserName)) &&
           SameText(kt::Cp936Trim(now.m_sName), kt::Cp936Trim(was.m_sName)) &&
           SameText(kt::Cp936Trim(now.m_sUnit), kt::Cp936Trim(was.m_sUnit)) &&
           SameText(kt::Cp936Trim(now.m_sNumber), kt::Cp936Trim(was.m_sNumber)) && now.IsUploadTime(was.TimeText());
}

int CompareRows(const WorkpieceRow& a, const WorkpieceRow& b, int column) {
    if (column == 0) {
        // Compared as numbers, because as text "10" would sort before "9".
        const long x = std::strtol(a.cells[0].c_str(), nullptr, 10), y = std::strtol(b.cells[0].c_str(), nullptr, 10);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (column < 1 || column > 4) return 0;
    const int c = a.cells[size_t(column)].compare(b.cells[size_t(column)]);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace grading
