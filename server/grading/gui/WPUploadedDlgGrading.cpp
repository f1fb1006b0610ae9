// The uploaded-workpiece library's grading runs: every listed workpiece by the standard workpiece
// of its kind or by the dimension standard of its kind. A workpiece that is graded is marked so;
// one that cannot be says why in its row, and the run ends with one box that names each of them
// with its file. A run works on a worker thread behind a progress box, so the window stays served
// (a mesh workpiece takes seconds to minutes), and Cancel stops it.
#include "server/grading/gui/WPUploadedDlg.h"

#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerGlobals.h"
#include "server/grading/MeshSolids.h"
#include "server/grading/gui/RunWithProgress.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string Up(const std::string& key) { return ServerText("CWPUploadedDlg", key); }

// A file name of the library itself: the settings file could name any path.
bool IsLeaf(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// The list shows what the files hold, so a score that did not reach its file would pass for an
// old grading: the teacher is told once per run which files keep their earlier values.
void TellUnwritten(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    std::string names;
    for (const std::string& path : paths) names += (names.empty() ? "" : "\n") + path;
    kt::MessageBox(kt::FormatText(Up("MSG_NOTGRADED"), {names}), {}, kt::MB_OK | kt::MB_ICONERROR);
}

// What a run could not grade, a line each: the examinee, the upload minute, why, and the file.
class Ungraded {
public:
    // The row says why; the box will name it with its file.
    void Add(grading::WorkpieceRow& row, const CWPBaseInfor& wp, const std::string& why) {
        row.problem = why;
        m_lines += (m_lines.empty() ? "" : "\n") + grading::CannotGradeText(wp, why) + " [" + row.path + "]";
    }
    // Loads the row's workpiece for this run. False for a row whose file is gone or replaced
    // (passed over) or whose file holds its record but not whole geometry (told).
    bool Load(grading::WorkpieceRow& row, CWPBaseInfor& wp) {
        row.problem.clear();
        if (!grading::RowAgrees(row)) return false;
        if (wp.Load(row.path)) return true;
        CWPBaseInfor info;
        info.LoadInfo(row.path);
        Add(row, info, Up("MSG_DAMAGEDWP"));
        return false;
    }
    void Tell() const {
        if (!m_lines.empty()) kt::MessageBox(kt::FormatText(Up("MSG_UNGRADED"), {m_lines}), {}, kt::MB_OK | kt::MB_ICONWARNING);
    }

private:
    std::string m_lines;
};

}  // namespace

void CWPUploadedDlg::OnAutoGrade() {
    bool ok = false;
    const double total = m_total->text().trimmed().toDouble(&ok);
    if (!ok || !(total >= 0) || total > 100) {
        kt::MessageBox(Up("MSG_CHECKSCORE"));
        return;
    }
    if (m_document && m_document->m_nFullMarkForWP != int(total)) {
        m_document->m_nFullMarkForWP = int(total);
        KeepSettings();
    }
    int ungraded = 0;
    if (m_laidOut == 0) {
        ungraded = GradeAllByStandardWorkpiece();
    } else {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool loaded =
            LoadGradingStandards(kt::ToCp936(m_milling->currentText()), kt::ToCp936(m_turning->currentText()), false);
        QApplication::restoreOverrideCursor();
        if (!loaded) {
            kt::MessageBox(Up("MSG_IMPORTERR"));
            return;
        }
        ungraded = GradeAllByDimensions();
    }
    if (ungraded > 0) kt::MessageBox(kt::FormatText(Up("MSG_NOSTDKIND"), {ungraded}));
}

int CWPUploadedDlg::GradeAllByStandardWorkpiece() {
    const grading::GradingSettings settings = Settings();
    const std::array<std::string, 2> files = StandardFiles();
    std::array<CWPBaseInfor, 2> standards;
    std::array<bool, 2> present {};
    for (size_t kind = 0; kind < 2; ++kind)
        present[kind] = IsLeaf(files[kind]) && standards[kind].Load((fs::path(m_folder) / files[kind]).string());
    const std::string noStandardText = Up("MSG_NOSTANDARD");
    std::vector<std::string> unwritten;
    Ungraded ungraded;
    int noStandard = 0;
    GradeRows([&](grading::WorkpieceRow& row, const std::atomic<bool>& stop) {
        CWPBaseInfor wp;
        if (!ungraded.Load(row, wp)) return true;
        if (wp.m_nKind != 0 && wp.m_nKind != 1) return true;
        if (!present[size_t(wp.m_nKind)]) {
            row.problem = noStandardText;
            ++noStandard;
            return true;
        }
        std::string message;
        const bool graded = grading::GradeByStandardWorkpiece(wp, standards[size_t(wp.m_nKind)], settings, message);
        // Cancelled while it was compared: it stays as it was.
        if (stop) return false;
        if (!graded) {
            ungraded.Add(row, wp, message);
            return true;
        }
        if (!wp.SaveScore(row.path)) unwritten.push_back(row.path);
        return true;
    });
    UpdateRows();
    TellUnwritten(unwritten);
    ungraded.Tell();
    return noStandard;
}

int CWPUploadedDlg::GradeAllByDimensions() {
    const grading::GradingSettings settings = Settings();
    const std::string noStandardText = Up("MSG_NOSTANDARD");
    int noStandard = 0;
    std::vector<std::string> unwritten;
    Ungraded ungraded;
    GradeRows([&](grading::WorkpieceRow& row, const std::atomic<bool>& stop) {
        CWPBaseInfor wp;
        if (!ungraded.Load(row, wp)) return true;
        std::string message;
        const grading::DimensionGrade grade = grading::GradeByDimensions(wp, m_standards, settings, message);
        if (stop) return false;
        switch (grade) {
        case grading::DimensionGrade::Graded:
            if (!wp.SaveScore(row.path)) unwritten.push_back(row.path);
            break;
        case grading::DimensionGrade::NoStandard:
            row.problem = noStandardText;
            ++noStandard;
            break;
        case grading::DimensionGrade::Failed: ungraded.Add(row, wp, message); break;
        }
        return true;
    });
    UpdateRows();
    TellUnwritten(unwritten);
    ungraded.Tell();
    return noStandard;
}

bool CWPUploadedDlg::GradeRows(const RowGrader& grade) {
    std::vector<grading::WorkpieceRow> rows = m_rows;
    const bool whole = RunWithProgress(this, {Up("MSG_GRADING"), Up("MSG_GRADESTOP")}, int(rows.size()),
                                       [&](int i, const std::atomic<bool>& stop) {
                                           // A mesh comparison under way gives up at Cancel.
                                           const MeshComparisonStop listening(stop);
                                           grading::WorkpieceRow row = rows[size_t(i)];
                                           if (grade(row, stop)) rows[size_t(i)] = std::move(row);
                                       });
    m_rows = std::move(rows);
    return whole;
}

void CWPUploadedDlg::GradeWorkpiece(const std::string& pattern, const std::string& name,
                                    const std::string& millingStandard, const std::string& turningStandard,
                                    std::string& result) {
    std::string message;
    if (!grading::GradeExamWorkpiece(pattern, name, millingStandard, turningStandard, Settings(), result, message) &&
        !message.empty())
        kt::MessageBox(message);
}
