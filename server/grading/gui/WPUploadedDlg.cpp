/*
 * Lists the .wpi files of an exam's Workpiece folder and lets the teacher view, correct, delete,
 * copy, analyse and export them. m_rows is the model and the tree is only its picture: Show
 * rebuilds the tree in the order of m_rows, so a tree index is also an index into m_rows.
 * m_laidOut selects the layout, twelve columns in mode 0 and ten in mode 1, and must be set before
 * rows are written or shown. New listings come in through ShowListed, while changed files, modes
 * or standards go through UpdateRows, which reads the files again. Handlers that need a file first
 * call SelectedWithFile.
 */
#include "server/grading/gui/WPUploadedDlg.h"

#include "platform/Codepage.h"
#include "platform/DiagnosticLog.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "server/controls/gl/OpenGLWin2D.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerGlobals.h"
#include "server/core/ServerPaths.h"
#include "server/core/WebExamRun.h"
#include "server/grading/DimFeature.h"
#include "server/grading/gui/AnswerDialogs.h"
#include "server/grading/gui/ScoreStandard.h"
#include "server/grading/gui/WPDispDlg.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/SetupExports.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QUrl>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QDoubleValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string Up(const std::string& key) { return ServerText("CWPUploadedDlg", key); }
QString Q(const std::string& cp936) { return kt::FromCp936(cp936); }
void Info(const char* key) { kt::MessageBox(Up(key), {}, kt::MB_OK | kt::MB_ICONINFORMATION); }
void FileError(const char* key, const std::string& path) {
    kt::MessageBox(kt::FormatText(Up(key), {path}), {}, kt::MB_OK | kt::MB_ICONERROR);
}

// Indexed by the columns of mode 0. Mode 1 lacks columns 7 and 8, so SetGradingMode reads the
// widths behind them two places further on.
constexpr int kWidths[12] = {30, 40, 40, 60, 60, 50, 120, 140, 140, 120, 40, 80};

// The cut columns are headed pszText6 and 7 when the dialog opens, OVERCUT and UNDERCUT when
// they come back after mode 1.
QStringList Headings(int mode, bool opening) {
    QStringList h {QString(), Q(ServerText("CUserManagement", "FieldName0"))};
    for (int i = 1; i <= 5; ++i) h << Q(Up("pszText" + std::to_string(i)));
    // The count must match setColumnCount: 2 + 5 + 2 + 3 gives twelve headings in mode 0, and
    // without the cut pair ten in mode 1.
    if (mode != 1) h << Q(Up(opening ? "pszText6" : "OVERCUT")) << Q(Up(opening ? "pszText7" : "UNDERCUT"));
    for (int i = 8; i <= 10; ++i) h << Q(Up("pszText" + std::to_string(i)));
    return h;
}

QString Filter() { return Q(ServerText("ExamLibMSG", "OpenWPDlg")) + " (*.wpi)"; }

}  // namespace

// A function-local static, so column and direction are shared by all instances of the dialog and
// last until the process ends.
int& CWPUploadedDlg::SortColumn() {
    static int column = 1;
    return column;
}
bool& CWPUploadedDlg::SortAscending() {
    static bool ascending = true;
    return ascending;
}

// The document may be null: StandardFiles then returns two empty names and Settings its defaults.
// The list is filled at the end because Show and FillStandardLists use widgets created further up.
CWPUploadedDlg::CWPUploadedDlg(CServerDoc* document, const std::string& examFolder, QWidget* parent)
    : QDialog(parent), m_document(document), m_folder((fs::path(examFolder) / "Workpiece").string()) {
    setWindowTitle(Q(Up("TITLE")));
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_list = new QTreeWidget(this);
    m_list->setObjectName("1121");
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setColumnCount(12);
    m_list->setHeaderLabels(Headings(0, true));
    for (int i = 0; i < 12; ++i) m_list->setColumnWidth(i, kWidths[i]);
    m_list->header()->setSectionsClickable(true);
    connect(m_list->header(), &QHeaderView::sectionClicked, this, &CWPUploadedDlg::OnColumnClick);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CWPUploadedDlg::OnSelectionChanged);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { OnViewInfo(); });
    top->addWidget(m_list, 3);

    auto* right = new QVBoxLayout;
    auto* workpiece = new QGroupBox(Q(Up("IDC_WP_FILE_LIB_WORKPIECE")), this);
    workpiece->setObjectName("1301");
    auto* wpLayout = new QVBoxLayout(workpiece);
    m_view = new COpenGLWin2D(workpiece);
    m_view->setObjectName("1133");
    m_view->setMinimumSize(280, 280);
    wpLayout->addWidget(m_view, 1);
    m_text = new QLabel(workpiece);
    m_text->setObjectName("1134");
    wpLayout->addWidget(m_text);
    right->addWidget(workpiece, 1);

    auto* modes = new QGroupBox(Q(Up("IDC_WPLIST_MARKWPS")), this);
    modes->setObjectName("1306");
    auto* modeLayout = new QGridLayout(modes);
    m_byWorkpiece = new QRadioButton(Q(Up("IDC_WPLIST_MARKWP")), modes);
    m_byWorkpiece->setObjectName("1304");
    m_byDimensions = new QRadioButton(Q(Up("IDC_WPLIST_MARKDIM")), modes);
    m_byDimensions->setObjectName("1305");
    m_byWorkpiece->setChecked(true);
    modeLayout->addWidget(m_byWorkpiece, 0, 0, 1, 2);
    modeLayout->addWidget(m_byDimensions, 1, 0, 1, 2);
    m_millingLabel = new QLabel(Q(Up("IDC_WP_MARKDIMMILL")), modes);
    m_millingLabel->setObjectName("1308");
    m_milling = new QComboBox(modes);
    m_milling->setObjectName("1181");
    m_turningLabel = new QLabel(Q(Up("IDC_WP_MARKDIMTURN")), modes);
    m_turningLabel->setObjectName("1309");
    m_turning = new QComboBox(modes);
    m_turning->setObjectName("1182");
    modeLayout->addWidget(m_millingLabel, 2, 0);
    modeLayout->addWidget(m_milling, 2, 1);
    modeLayout->addWidget(m_turningLabel, 3, 0);
    modeLayout->addWidget(m_turning, 3, 1);
    auto* total = new QHBoxLayout;
    auto* totalLabel = new QLabel(Q(ServerText("CPaperAnsDlg", "IDD_PAPER_ANS_SCORETOTAL")), modes);
    totalLabel->setObjectName("1328");
    m_total = new QLineEdit("100", modes);
    m_total->setObjectName("1329");
    total->addWidget(totalLabel);
    total->addWidget(m_total);
    modeLayout->addLayout(total, 4, 0, 1, 2);
    right->addWidget(modes);
    // One connection serves both directions. The two radio buttons share a parent and exclude each
    // other, so choosing the other one toggles this one off and brings mode 0.
    connect(m_byDimensions, &QRadioButton::toggled, this, [this](bool on) { SetGradingMode(on ? 1 : 0); });
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // FillStandardLists can refill the boxes without a pass over the files.
    connect(m_milling, &QComboBox::activated, this, [this] { UpdateRows(); });
    connect(m_turning, &QComboBox::activated, this, [this] { UpdateRows(); });
    top->addLayout(right, 2);
    outer->addLayout(top, 1);

    auto* buttons = new QGridLayout;
    // The id becomes the object name for Control(). The section is given for each entry because
    // some captions are borrowed from other dialogs.
    const struct {
        int id;
        const char* section;
        const char* key;
        void (CWPUploadedDlg::*handler)();
    } table[] = {{1122, "CWPUploadedDlg", "IDC_WPLIST_UPDATE", &CWPUploadedDlg::RefreshList},
                 {1068, "CWPUploadedDlg", "IDC_ANSWER_SEARCH", &CWPUploadedDlg::OnSearch},
                 {1129, "CWPUploadedDlg", "IDC_WPLIST_REVIEW", &CWPUploadedDlg::OnViewInfo},
                 {1125, "CWPUploadedDlg", "IDC_WPLIST_DEL", &CWPUploadedDlg::OnDelete},
                 {1130, "CScoreOptionsPage", "IDC_SCORE_DELALL", &CWPUploadedDlg::OnDeleteAll},
                 {1126, "CWPUploadedDlg", "IDC_WPLIST_OUPUT", &CWPUploadedDlg::OnExportWorkpiece},
                 {1127, "CWPUploadedDlg", "IDC_WPLIST_INPUT", &CWPUploadedDlg::OnImportWorkpiece},
                 {1123, "CWPUploadedDlg", "IDC_ANSLIB_ANALYSE", &CWPUploadedDlg::OnAnalyse},
                 {1092, "CWPUploadedDlg", "IDC_ANSLIB_OUPUT", &CWPUploadedDlg::OnExportScores},
                 {1128, "CWPUploadedDlg", "IDC_WPLIST_STD", &CWPUploadedDlg::OnSetStandardWorkpiece},
                 {1139, "CWPUploadedDlg", "IDC_WPLIST_GRADESTD", &CWPUploadedDlg::OnGradingStandard},
                 {1137, "CWPUploadedDlg", "IDC_WPLIST_AUTOSCALE", &CWPUploadedDlg::OnAutoGrade}};
    int at = 0;
    for (const auto& entry : table) {
        auto* button = new QPushButton(Q(ServerText(entry.section, entry.key)), this);
        button->setObjectName(QString::number(entry.id));
        // The handler is captured by value, since the table is a local that is gone when the
        // button is clicked.
        connect(button, &QPushButton::clicked, this, [this, handler = entry.handler] { (this->*handler)(); });
        buttons->addWidget(button, at / 7, at % 7);
        // Kept because SetGradingMode hides this button in mode 1.
        if (entry.id == 1128) m_standard = button;
        ++at;
    }
    auto* close = new QPushButton(Q(ServerText("GENERALMSG", "IDOK")), this);
    close->setObjectName("1");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close, 1, 6);
    outer->addLayout(buttons);
    // The layout of mode 0.
    for (QWidget* w : std::initializer_list<QWidget*> {m_milling, m_turning, m_millingLabel, m_turningLabel}) w->hide();
    resize(1400, 720);
    RefreshList();
    FillStandardLists();
}

QWidget* CWPUploadedDlg::Control(int id) const { return findChild<QWidget*>(QString::number(id)); }

// Indexed by the workpiece's m_nKind: 0 is milling and 1 turning.
std::array<std::string, 2> CWPUploadedDlg::StandardFiles() const {
    return m_document ? m_document->m_strStdWPFileName : std::array<std::string, 2> {};
}

// The order is the reverse of StandardFiles, where milling comes first, so the two arrays must not
// share an index. An empty box gives an empty name.
std::array<std::string, 2> CWPUploadedDlg::DimensionStandards() const {
    // Standard kind 0 is turning, 1 milling.
    return {kt::ToCp936(m_turning->currentText()), kt::ToCp936(m_milling->currentText())};
}

// Taken by value so that callers can pass std::move(m_rows): the rows leave the member, are
// changed or not, and are put back here.
void CWPUploadedDlg::Show(std::vector<grading::WorkpieceRow> rows) {
    m_rows = std::move(rows);
    // Clearing the tree drops the selection, which would otherwise call OnSelectionChanged in the
    // middle of the rebuild. The selection stays lost afterwards; UpdateRows restores it from
    // m_current.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    // Each row must hold at least this many cells, as they are read without a check.
    const int columns = m_laidOut == 1 ? 10 : 12, score = grading::ScoreColumn(m_laidOut);
    for (const grading::WorkpieceRow& row : m_rows) {
        auto* item = new QTreeWidgetItem(m_list);
        // What stands against grading it, and which file it is.
        const QString why = row.problem.empty() ? QString() : Q(row.problem) + "\n" + QString::fromStdString(row.path);
        for (int c = 0; c < columns; ++c) {
            item->setText(c, Q(row.cells[size_t(c)]));
            item->setTextAlignment(c, c == score ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::AlignCenter);
            item->setToolTip(c, why);
        }
    }
}

void CWPUploadedDlg::ShowListed(std::vector<grading::WorkpieceRow> rows) {
    // The rows come in the layout of mode 0; in mode 1 their cut columns would stand under the
    // score heading and the score export and the analysis would take them for the scores.
    if (m_laidOut == 1) {
        const grading::WorkpieceListTexts texts = grading::WorkpieceListTextsFromLanguage();
        for (size_t k = 0; k < rows.size(); ++k)
            grading::WriteRowCells(rows[k], int(k) + 1, 1, texts, StandardFiles(), "**", DimensionStandards());
    }
    Show(std::move(rows));
}

void CWPUploadedDlg::RefreshList() {
    ShowListed(grading::ListWorkpieces(m_folder, grading::WorkpieceListTextsFromLanguage(), StandardFiles()));
}

void CWPUploadedDlg::OnSearch() {
    grading::SearchCriteria criteria;
    if (!RunSearch(criteria)) return;
    // The hits replace m_rows, so sorting, analysis and score export then cover the hits alone
    // until RefreshList reads the folder again.
    ShowListed(grading::ListWorkpieces(m_folder, grading::WorkpieceListTextsFromLanguage(), StandardFiles(), &criteria));
}

void CWPUploadedDlg::OnColumnClick(int column) {
    // A second click on the same heading turns the direction round, and another heading starts
    // ascending. As the start values are column 1 and ascending, a first click on column 1 sorts
    // descending.
    if (column == SortColumn()) {
        SortAscending() = !SortAscending();
    } else {
        SortColumn() = column;
        SortAscending() = true;
    }
    Sort();
}

void CWPUploadedDlg::Sort() {
    // m_rows is empty from here until Show puts the rows back, so nothing in between may rely on
    // it.
    std::vector<grading::WorkpieceRow> rows = std::move(m_rows);
    const int column = SortColumn();
    const bool ascending = SortAscending();
    std::stable_sort(rows.begin(), rows.end(), [&](const grading::WorkpieceRow& a, const grading::WorkpieceRow& b) {
        const int c = grading::CompareRows(a, b, column);
        // Equal rows give false in both directions, as a strict ordering requires. Together with
        // the stable sort they keep their previous order, so sorting by one column and then
        // another groups by the second and orders by the first within it.
        return ascending ? c < 0 : c > 0;
    });
    Show(std::move(rows));
}

// -1 when nothing is selected. Otherwise the tree position, which serves as an index into m_rows
// because Show adds the items in that order.
int CWPUploadedDlg::Selected() const {
    const QList<QTreeWidgetItem*> items = m_list->selectedItems();
    return items.isEmpty() ? -1 : m_list->indexOfTopLevelItem(items.front());
}

// Gives -1 after telling the teacher why: the caller's message when no row is chosen, MSG_FAILSEL
// when the row no longer agrees with its file. Callers simply return on a negative result, and any
// other result is a valid index.
int CWPUploadedDlg::SelectedWithFile(const char* noSelection) {
    const int row = Selected();
    if (row < 0 || size_t(row) >= m_rows.size()) {
        Info(noSelection);
        return -1;
    }
    if (!grading::RowAgrees(m_rows[size_t(row)])) {
        Info("MSG_FAILSEL");
        return -1;
    }
    return row;
}

void CWPUploadedDlg::OnSelectionChanged() {
    const int row = Selected();
    if (row < 0 || size_t(row) >= m_rows.size()) return;
    // m_current outlives the tree's own selection. UpdateRows uses it to select the row again, and
    // OnGradingStandard falls back on it.
    if (row != m_current) {
        m_current = row;
        FillStandardLists();
    }
    // The file is loaded only if it still agrees with the row. On failure the text is cleared, so
    // the sizes of the row selected before do not stand beside this one.
    if (!grading::RowAgrees(m_rows[size_t(row)]) || !m_shown.Load(m_rows[size_t(row)].path)) {
        m_view->LoadWorkpiece(nullptr);
        m_text->clear();
        return;
    }
    m_text->setText(Q(CWPDispDlg::InfoText(m_shown)));
    // m_shown is a member, so the object handed to the view still exists after this method
    // returns.
    m_view->LoadWorkpiece(&m_shown);
}

// Writes into the workpiece only after OK; on Cancel it stays as loaded. Saving is left to the
// caller.
bool CWPUploadedDlg::RunDisplay(CWPBaseInfor& workpiece, int mode) {
    CWPDispDlg dialog(this);
    dialog.SetWorkpiece(&workpiece);
    dialog.SetMode(mode);
    if (dialog.exec() != QDialog::Accepted) return false;
    workpiece.m_dScore = dialog.m_dScore;
    // The field accepts fractions but the record holds a whole number, so 3.7 is stored as 3.
    workpiece.m_nCount1 = int(dialog.m_dCount1);
    // Back from percentage to fraction, the inverse of what the dialog did when it opened: 12.5
    // becomes 0.125.
    workpiece.m_dOverCutArea = dialog.m_dOverArea / 100;
    workpiece.m_dOverCutVolume = dialog.m_dOverVolume / 100;
    workpiece.m_dUnderCutArea = dialog.m_dUnderArea / 100;
    workpiece.m_dUnderCutVolume = dialog.m_dUnderVolume / 100;
    workpiece.m_bGraded = dialog.m_bGraded;
    return true;
}

void CWPUploadedDlg::OnViewInfo() {
    const int row = SelectedWithFile("MSG_SELWP");
    if (row < 0) return;
    const std::string path = m_rows[size_t(row)].path;
    // Loaded afresh rather than taken from m_shown, so the record that is corrected and written
    // back is the one now on disk.
    CWPBaseInfor workpiece;
    if (!workpiece.Load(path)) return Info("MSG_FAILSEL");
    if (!RunDisplay(workpiece, m_laidOut)) return;
    // The values the teacher typed would be gone without a word.
    if (!workpiece.SaveScore(path)) FileError("MSG_FAILWRITE", path);
    // Runs after a failed save as well: the row is read from the file again and shows what is
    // stored, not what was typed.
    UpdateRows();
}

void CWPUploadedDlg::UpdateRows() {
    const grading::WorkpieceListTexts texts = grading::WorkpieceListTextsFromLanguage();
    const std::array<std::string, 2> files = StandardFiles(), standards = DimensionStandards();
    for (size_t k = 0; k < m_rows.size(); ++k) {
        grading::WorkpieceRow& row = m_rows[k];
        CWPBaseInfor loaded;
        // A file gone, replaced or with a damaged record keeps the row's names but shows no
        // grading; the row is still laid out for the mode: left as it was, its cut column would
        // stand under the score heading of mode 1 and be exported as its score. A record whose
        // geometry is damaged cannot be graded, and the row says so.
        const bool agrees = grading::RowAgrees(row);
        const bool geometry = agrees && loaded.Load(row.path);
        // Load needs the geometry too, while LoadInfo is the fallback for the record alone. A row
        // can therefore be whole with damaged geometry, and the next line gives it a problem text.
        // If the file does not agree, neither is tried and row.info keeps its old contents.
        row.whole = geometry || (agrees && loaded.LoadInfo(row.path));
        if (row.whole && !geometry) row.problem = Up("MSG_DAMAGEDWP");
        if (row.whole) {
            // The record only: the rows never hold a workpiece's geometry.
            static_cast<lumo::CUploadWPBaseInfor&>(row.info) = loaded;
            row.info.m_nKind = loaded.m_nKind;
        }
        // Numbered from the present order, so after a sort the first column counts from 1 down the
        // list again.
        grading::WriteRowCells(row, int(k) + 1, m_laidOut, texts, files, row.info.m_nKind == 0 ? "*" : "**", standards);
    }
    Show(std::move(m_rows));
    m_list->setFocus();
    if (m_current >= 0 && m_current < m_list->topLevelItemCount()) {
        // The row is only being selected again after the rebuild; with signals on,
        // OnSelectionChanged would load the file once more for the view.
        const QSignalBlocker quiet(m_list);
        m_list->setCurrentItem(m_list->topLevelItem(m_current));
    }
}

void CWPUploadedDlg::OnDelete() {
    const int row = SelectedWithFile("MSG_SELWP");
    if (row < 0) return;
    if (kt::MessageBox(Up("MSG_DELWP"), {}, kt::MB_YESNO | kt::MB_ICONERROR) != kt::IDYES) return;
    // A copy, because the row is erased below while its path and names are still needed.
    const grading::WorkpieceRow deleted = m_rows[size_t(row)];
    std::error_code error;
    // remove() returns false on an error and also when the file was already gone. In both cases
    // the row stays in the list.
    if (!fs::remove(deleted.path, error)) {
        kt::MessageBox(Up("MSG_FAILDEL"));
        return;
    }
    m_rows.erase(m_rows.begin() + row);
    // Rows behind the gap move up by one. With five rows and index 2 deleted, the new indices 2
    // and 3 get the numbers "3" and "4" and data 2 and 3.
    for (size_t k = size_t(row); k < m_rows.size(); ++k) {
        m_rows[k].cells[0] = std::to_string(k + 1);
        m_rows[k].data = int(k);
    }
    // The examinee's listed standards go with the last workpiece of the examinee.
    bool another = false;
    // Reads the folder and not m_rows, because after a search the list may leave out other
    // workpieces of the same examinee. Both names must match.
    for (const std::string& leaf : ListFolder(m_folder, "wpi")) {
        CWPBaseInfor info;
        if (info.LoadInfo((fs::path(m_folder) / leaf).string()) && info.m_sUserName == deleted.info.m_sUserName &&
            info.m_sName == deleted.info.m_sName) {
            another = true;
            break;
        }
    }
    // A record with an empty m_sName identifies no examinee, so no listed standards are deleted
    // for it.
    if (!another && !deleted.info.m_sName.empty()) {
        CKtcncDimFeature standards;
        // An examinee can have listed standards for both machine kinds, whatever the kind of the
        // deleted workpiece, so both are cleared.
        for (int kind : {CKtcncDimFeature::Turning, CKtcncDimFeature::Milling}) {
            standards.SetMachineKind(kind);
            standards.DeleteListedStandards(deleted.info.m_sName, kind);
        }
    }
    FillStandardLists();
    Show(std::move(m_rows));
}

void CWPUploadedDlg::OnDeleteAll() {
    if (kt::MessageBox(ServerText("CPaperAnsLibDlg", "MSG_DELALLPP"), {}, kt::MB_YESNO | kt::MB_ICONERROR) != kt::IDYES)
        return;
    // One that cannot be deleted is passed over.
    for (const std::string& leaf : ListFolder(m_folder, "wpi")) {
        std::error_code error;
        fs::remove(fs::path(m_folder) / leaf, error);
    }
    RefreshList();
}

void CWPUploadedDlg::OnExportWorkpiece() {
    const int row = SelectedWithFile("MSG_SELWPINLIB");
    if (row < 0) return;
    CWPBaseInfor workpiece;
    // The export writes the loaded workpiece out again instead of copying the file, so one whose
    // geometry does not load is refused before a path is asked for.
    if (!workpiece.Load(m_rows[size_t(row)].path)) return Info("MSG_FAILSEL");
    const std::string path = AskSavePath();
    // A copy that did not reach its target must not look made.
    if (!path.empty() && !workpiece.SaveScore(path)) FileError("MSG_FAILWRITE", path);
}

void CWPUploadedDlg::OnImportWorkpiece() {
    const std::string source = AskOpenPath();
    if (source.empty()) return;
    CWPBaseInfor workpiece;
    if (!workpiece.Load(source)) return FileError("MSG_FAILREAD", source);
    std::error_code error;
    // The error is not looked at here: without the folder the save below cannot succeed, and that
    // is what the teacher is told.
    fs::create_directories(m_folder, error);
    // The file keeps its own name in the library, so importing a name that is already there writes
    // to that same path.
    const std::string target = (fs::path(m_folder) / fs::path(source).filename()).string();
    if (!workpiece.SaveScore(target)) FileError("MSG_FAILWRITE", target);
    RefreshList();
}

void CWPUploadedDlg::OnSetStandardWorkpiece() {
    // Standard workpieces belong to mode 0; the button is hidden in mode 1 and this check covers
    // other callers.
    if (m_laidOut != 0) return;
    const int row = SelectedWithFile("MSG_SELWPINLIB");
    if (row < 0) return;
    const grading::WorkpieceRow& r = m_rows[size_t(row)];
    // The kind is used as an index into an array of two, so other kinds must not get past this
    // test.
    if (m_document && (r.info.m_nKind == 0 || r.info.m_nKind == 1)) {
        // Only the file name is kept, without its folder.
        m_document->m_strStdWPFileName[size_t(r.info.m_nKind)] = fs::path(r.path).filename().string();
        KeepSettings();
    }
    RefreshList();
}

void CWPUploadedDlg::OnAnalyse() {
    std::vector<std::string> cells;
    // The score stands in a different column in each layout, so it is looked up from m_laidOut.
    // Only the rows now listed are counted.
    const int column = grading::ScoreColumn(m_laidOut);
    for (const grading::WorkpieceRow& row : m_rows) cells.push_back(row.cells[size_t(column)]);
    RunAnalysis(grading::ScoreBands(cells));
}

void CWPUploadedDlg::OnExportScores() {
    std::string path;
    grading::ExportFields fields;
    if (!AskExport(path, fields)) return;
    // Columns 1 to 6 and the score column of the layout.
    grading::Rows rows;
    // Each exported row has seven values: cells 1 to 6 and the score. Cells 1 to 6 lie in the same
    // place in both modes, so the score alone needs looking up.
    const size_t score = size_t(grading::ScoreColumn(m_laidOut));
    for (const grading::WorkpieceRow& row : m_rows)
        rows.push_back({row.cells[1], row.cells[2], row.cells[3], row.cells[4], row.cells[5], row.cells[6], row.cells[score]});
    if (ExportRows(path, grading::WorkpieceListColumns(), fields, rows, grading::WorkpieceListWebTexts())) OpenExported(path);
}

bool CWPUploadedDlg::AskExport(std::string& path, grading::ExportFields& fields) {
    return AskResultListExport(this, path, fields, "OpenWLDlg");
}

void CWPUploadedDlg::OpenExported(const std::string& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void CWPUploadedDlg::SetGradingMode(int mode) {
    mode = mode == 1 ? 1 : 0;
    // Nothing is laid out or read again when the mode stays the same.
    if (mode == m_laidOut) return;
    // Set before the rest, because UpdateRows and Show take the layout from it.
    m_laidOut = mode;
    // What the last run could not grade was so in the other mode.
    for (grading::WorkpieceRow& row : m_rows) row.problem.clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_standard->setVisible(mode == 0);
    for (QWidget* w : std::initializer_list<QWidget*> {m_milling, m_turning, m_millingLabel, m_turningLabel})
        w->setVisible(mode == 1);
    const int columns = mode == 1 ? 10 : 12;
    m_list->setColumnCount(columns);
    m_list->setHeaderLabels(Headings(mode, false));
    // Columns 0 to 6 are the same in both modes. In mode 1 column 7 takes width 9, that is 120,
    // and columns 8 and 9 take 40 and 80.
    for (int c = 7; c < columns; ++c) {
        const int original = mode == 1 ? c + 2 : c;
        m_list->setColumnWidth(c, kWidths[original]);
    }
    {
        // Keeps the toggled signal from calling this method again when the mode is set by code.
        // The block must span both calls: Qt does not let the checked button of an exclusive pair
        // be unchecked directly, so on the way to mode 0 it is the second call that turns this one
        // off.
        const QSignalBlocker quiet(m_byDimensions);
        m_byDimensions->setChecked(mode == 1);
        m_byWorkpiece->setChecked(mode == 0);
    }
    UpdateRows();
    QApplication::restoreOverrideCursor();
}

// Reads the stored names anew for both kinds, and each box ends on its first name. Without names a
// box is empty and DimensionStandards returns an empty name for that kind.
void CWPUploadedDlg::FillStandardLists() {
    CKtcncDimFeature standards;
    for (int kind : {CKtcncDimFeature::Turning, CKtcncDimFeature::Milling}) {
        QComboBox* list = kind == CKtcncDimFeature::Turning ? m_turning : m_milling;
        std::vector<std::string> names;
        standards.SetMachineKind(kind);
        standards.GetNames(names, kind);
        list->clear();
        for (const std::string& name : names) list->addItem(Q(name));
        if (!names.empty()) list->setCurrentIndex(0);
    }
}

bool CWPUploadedDlg::RunSearch(grading::SearchCriteria& criteria) { return RunAnsSearch(this, criteria); }

void CWPUploadedDlg::RunAnalysis(const std::array<int, 10>& counts) { RunAnsAnalysis(this, counts); }

std::string CWPUploadedDlg::AskSavePath() {
    QFileDialog dialog(this, QString(), QString(), Filter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an ending gets one: "part" becomes "part.wpi". An empty result means
    // the teacher cancelled.
    dialog.setDefaultSuffix("wpi");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front().toStdString();
}

std::string CWPUploadedDlg::AskOpenPath() {
    return QFileDialog::getOpenFileName(this, QString(), QString(), Filter()).toStdString();
}

grading::GradingSettings CWPUploadedDlg::Settings() const {
    grading::GradingSettings g;
    if (!m_document) return g;
    g.fullMark = m_document->m_nFullMarkForWP;
    g.wpFactor = m_document->m_fWPScoreFactor;
    g.dimFactor = m_document->m_fDimScoreFactor;
    g.scales = m_document->m_WPDeduction;
    return g;
}

// 0 clears the turning measurements, any other value the milling ones. The loaded flag goes with
// them, so an emptied list does not still count as loaded.
void CWPUploadedDlg::ClearMeasurements(int list) {
    if (list == 0) {
        m_standards.turning.clear();
        m_standards.loadedTurning = false;
    } else {
        m_standards.milling.clear();
        m_standards.loadedMilling = false;
    }
}

// Milling comes before turning here, the other way round from the array of DimensionStandards.
bool CWPUploadedDlg::LoadGradingStandards(const std::string& milling, const std::string& turning, bool namesArePaths) {
    return grading::LoadGradingStandards(m_standards, milling, turning, namesArePaths);
}

// On disk at once, as the monitor settings: a server ended by the system must not forget them.
void CWPUploadedDlg::KeepSettings() {
    // A failed write is only logged; the changed settings stay in the document.
    if (m_document && !m_document->SaveSettings())
        kt::WriteDiagnostic("monitor.ini cannot be written now; the grading settings are written when the server ends.");
}

bool CWPUploadedDlg::RunDeductionSettings(std::array<double, 4>& scales, int fullMark) {
    // Data folder and language are handed over before the settings dialog is opened below.
    SetLanIniPath(g_szDataFolder.c_str());
    SetLUMODllLanguage(g_nLanguage);
    // The scales by what they cost: over-cut area and volume, under-cut area and volume.
    double overArea = scales[0], underArea = scales[1], overVolume = scales[2], underVolume = scales[3];
    // The call takes a pointer, so it gets a copy; whatever it writes there does not reach the
    // caller.
    int copy = fullMark;
    if (!WPGradeStdSet(&overArea, &overVolume, &underArea, &underVolume, &copy)) return false;
    scales = {overArea, underArea, overVolume, underVolume};
    return true;
}

bool CWPUploadedDlg::RunStandardEditor(const std::string& examinee) {
    (void)examinee;  // the editor lists every standard; the examinee's own list is the index's
    CScoreStandard dialog(this);
    return dialog.exec() == QDialog::Accepted;
}

void CWPUploadedDlg::OnGradingStandard() {
    if (m_laidOut == 0) {
        if (!m_document) return;
        // The teacher edits a copy, so cancelling leaves the document's scales as they were and
        // nothing is saved.
        std::array<double, 4> scales = m_document->m_WPDeduction;
        if (RunDeductionSettings(scales, m_document->m_nFullMarkForWP)) {
            m_document->m_WPDeduction = scales;
            KeepSettings();
        }
        return;
    }
    // A rebuilt list may have no selection, so the row chosen last stands in for it. The index is
    // checked below, as rows may have gone since.
    const int row = Selected() >= 0 ? Selected() : m_current;
    const std::string examinee = row >= 0 && size_t(row) < m_rows.size() ? m_rows[size_t(row)].cells[1] : std::string();
    if (!RunStandardEditor(examinee)) return;
    // Must come before UpdateRows, which takes the names of the standards from these boxes.
    FillStandardLists();
    UpdateRows();
}

namespace {
// Lets other code grade through the dialog's own logic without showing it: each call builds a
// dialog that is not executed and is destroyed on return. As it is a QWidget, the call belongs on
// the GUI thread.
class LibraryGrading : public IWorkpieceGrading {
public:
    void GradeWorkpiece(const std::string& pattern, const std::string& userId, const std::string& millingStandard,
                        const std::string& turningStandard, std::string& result) override {
        CWPUploadedDlg dialog(g_pServerDoc, GetExamFolder());
        dialog.GradeWorkpiece(pattern, userId, millingStandard, turningStandard, result);
    }
};
}  // namespace

void RegisterWorkpieceGrading() {
    // The factory makes a new object on each call and hands its ownership to the caller.
    SetWorkpieceGradingFactory([] { return std::unique_ptr<IWorkpieceGrading>(new LibraryGrading); });
}

void RegisterWorkpieceLibraryCommand(CServerDoc& document, QWidget* parent) {
    // The command keeps a reference to the document and the bare parent pointer, so both must
    // outlive it. The exam folder is asked for when the command runs, so a folder changed after
    // registration is respected.
    document.RegisterCommand(32795, [&document, parent] {
        CWPUploadedDlg dialog(&document, GetExamFolder(), parent);
        dialog.exec();
    });
}
