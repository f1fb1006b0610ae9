// The answered-paper library: the papers of the answer folder, one row each, and what the teacher
// does with them.
#include "server/grading/gui/AnswerDialogs.h"

#include "exam/paper/EkcncPaper.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "server/admin/EkcncUser.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerGlobals.h"
#include "server/core/ServerPaths.h"
#include "server/papers/QuestionFiles.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Lists the papers of the answer folder and runs the teacher's commands on them. Show fills m_rows
// and the tree together, and row i of one is row i of the other; every command that works on a
// selection relies on that. Such a command first refuses an empty selection, then checks that the
// files still match their rows, and only then asks or acts; commands that change the folder's
// papers bring the list up to date afterwards. Questions to the teacher go through virtual
// functions. Texts are cp936 outside the widgets and Unicode inside them.
std::string Lib(const std::string& key) { return ServerText("CPaperAnsLibDlg", key); }
QString Q(const std::string& cp936) { return kt::FromCp936(cp936); }
void Info(const std::string& key) { kt::MessageBox(Lib(key), {}, kt::MB_OK | kt::MB_ICONINFORMATION); }
// Anything but a Yes counts as no, so closing the box never deletes or sends.
bool AskYes(const std::string& text) {
    return kt::MessageBox(text, {}, kt::MB_YESNO | kt::MB_ICONERROR) == kt::IDYES;
}
// A paper or copy the teacher meant to keep and that did not reach the disk is told.
bool WrittenOrTold(bool written, const std::string& path) {
    if (!written) kt::MessageBox(kt::FormatText(Lib("MSG_FAILEXPORT"), {path}), {}, kt::MB_OK | kt::MB_ICONERROR);
    return written;
}

// A file that does not read as an answered paper is named, not passed over in silence.
bool ReadOrTold(bool read, const std::string& path) {
    if (!read) kt::MessageBox(kt::FormatText(Lib("MSG_FAILREAD"), {path}), {}, kt::MB_OK | kt::MB_ICONERROR);
    return read;
}

// One width for each of the ten columns; the headings, the cells of a row and the loops over them
// must keep the same number.
constexpr int kWidths[10] = {30, 50, 50, 60, 60, 150, 120, 60, 100, 60};

// A connected client by its login name, or its address while nobody is logged in on it.
std::string DisplayName(const CServerDoc& document, int connection, const std::string& address) {
    // Used both to fill the target box and to find the client again in OnSendBack. The two must
    // build the name the same way, or the chosen entry would match nobody.
    const CEkcncUser* user = document.FindUserByConnection(connection);
    return user ? user->Get(CEkcncUser::USER_NAME) : address;
}

}  // namespace

// The document may be null; the target box then offers only the entry for everybody, and nothing
// is sent.
CPaperAnsLibDlg::CPaperAnsLibDlg(CServerDoc* document, const std::string& examFolder, QWidget* parent)
    : QDialog(parent), m_document(document), m_examFolder(examFolder),
      m_answerFolder((fs::path(examFolder) / "Answer").string()), m_sAllName(Lib("m_sAllName")) {
    setWindowTitle(Q(Lib("TITLE")));
    auto* outer = new QVBoxLayout(this);
    m_list = new QTreeWidget(this);
    m_list->setObjectName("1075");
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setColumnCount(10);
    // The blank first heading, the user name and eight numbered texts make up the ten columns.
    QStringList headings{QString()};
    headings << Q(ServerText("CUserManagement", "FieldName0"));
    for (int i = 1; i <= 8; ++i) headings << Q(Lib("pszText" + std::to_string(i)));
    m_list->setHeaderLabels(headings);
    for (int i = 0; i < 10; ++i) {
        m_list->setColumnWidth(i, kWidths[i]);
        m_list->headerItem()->setTextAlignment(i, i == 0 ? Qt::AlignRight : Qt::AlignHCenter);
    }
    // Clicking a heading does not reorder the rows.
    m_list->header()->setSectionsClickable(true);
    m_list->header()->setSortIndicatorShown(false);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { OnReview(); });
    outer->addWidget(m_list, 1);

    auto* lower = new QHBoxLayout;
    m_target = new QComboBox(this);
    m_target->setObjectName("1181");
    // Has to be the first entry, since index 0 is preselected below and OnSendBack knows it by
    // this text.
    m_target->addItem(Q(m_sAllName));
    if (m_document)
        for (const auto& [connection, address] : m_document->m_Clients)
            m_target->addItem(Q(DisplayName(*m_document, connection, address)));
    m_target->setCurrentIndex(0);
    lower->addWidget(m_target);
    auto* buttons = new QGridLayout;
    const struct {
        const char* section;
        const char* key;
        void (CPaperAnsLibDlg::*handler)();
    } table[] = {{"CPaperAnsLibDlg", "IDC_ANSWER_UPDATE", &CPaperAnsLibDlg::OnUpdate},
                 {"CPaperAnsLibDlg", "IDC_ANSWER_SEARCH", &CPaperAnsLibDlg::OnSearch},
                 {"CWPUploadedDlg", "IDC_WPLIST_AUTOSCALE", &CPaperAnsLibDlg::OnAutoScore},
                 {"CPaperAnsLibDlg", "IDC_ANSWER_REVIEW", &CPaperAnsLibDlg::OnReview},
                 {"CPaperAnsLibDlg", "IDC_ANSWER_DEL", &CPaperAnsLibDlg::OnDelete},
                 {"CPaperAnsLibDlg", "IDC_ANSWER_DEL_ALL", &CPaperAnsLibDlg::OnDeleteAll},
                 {"CPaperAnsLibDlg", "IDC_ANSWER_OUPUT", &CPaperAnsLibDlg::OnSaveCopy},
                 {"CPaperAnsLibDlg", "IDC_ANSWER_INPUT", &CPaperAnsLibDlg::OnImport},
                 {"CPaperAnsLibDlg", "IDC_ANSLIB_OUPUT", &CPaperAnsLibDlg::OnExportScores},
                 {"CPaperAnsLibDlg", "IDC_ANSLIB_ANALYSE", &CPaperAnsLibDlg::OnAnalyse},
                 {"CPaperAnsLibDlg", "IDC_ANSWER_SEND", &CPaperAnsLibDlg::OnSendBack}};
    int at = 0;
    for (const auto& entry : table) {
        auto* button = new QPushButton(Q(ServerText(entry.section, entry.key)), this);
        button->setObjectName(entry.key);
        // The handler is copied into the lambda because the table is gone once the constructor
        // returns.
        connect(button, &QPushButton::clicked, this, [this, handler = entry.handler] { (this->*handler)(); });
        buttons->addWidget(button, at / 6, at % 6);
        ++at;
    }
    auto* close = new QPushButton(Q(ServerText("GENERALMSG", "IDOK")), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close, 1, 5);
    lower->addLayout(buttons, 1);
    outer->addLayout(lower);
    resize(900, 520);
    // Calls none of the virtual question functions, so it does not matter that a derived class is
    // not yet constructed here.
    OnUpdate();
}

// Replaces m_rows, which ends the life of every row pointer handed out by FindSelectedFiles;
// callers must be done with them before they refresh.
void CPaperAnsLibDlg::Show(const std::vector<grading::PaperRow>& rows) {
    m_rows = rows;
    m_list->clear();
    for (const grading::PaperRow& row : m_rows) {
        auto* item = new QTreeWidgetItem(m_list);
        for (int i = 0; i < 10; ++i) {
            item->setText(i, Q(row.cells[size_t(i)]));
            item->setTextAlignment(i, i == 0 ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::AlignCenter);
        }
    }
}

// Lists without criteria, so it also ends the narrowed view left by a search.
void CPaperAnsLibDlg::OnUpdate() { Show(grading::ListPapers(m_answerFolder, grading::PaperListTextsFromLanguage())); }

void CPaperAnsLibDlg::OnSearch() {
    grading::SearchCriteria criteria;
    if (!RunSearch(criteria)) return;
    // The folder is read anew with the criteria; the search does not merely filter the rows on
    // display.
    Show(grading::ListPapers(m_answerFolder, grading::PaperListTextsFromLanguage(), &criteria));
}

std::vector<int> CPaperAnsLibDlg::SelectedRows() const {
    std::vector<int> rows;
    // Walking the list from the top gives the rows in display order, whatever order they were
    // clicked in, so front() is the topmost selected one.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->isSelected() && size_t(i) < m_rows.size()) rows.push_back(i);
    return rows;
}

bool CPaperAnsLibDlg::FindSelectedFiles(std::vector<const grading::PaperRow*>& rows) {
    rows.clear();
    for (int index : SelectedRows()) {
        const grading::PaperRow& row = m_rows[size_t(index)];
        // The file was replaced or removed since it was listed: act on nothing.
        if (!grading::RowAgrees(row)) {
            rows.clear();
            Info("MSG_FAILSEL");
            return false;
        }
        // The pointer leads into m_rows and holds until the next Show.
        rows.push_back(&row);
    }
    return !rows.empty();
}

void CPaperAnsLibDlg::OnReview() {
    std::vector<const grading::PaperRow*> rows;
    // Tested here because FindSelectedFiles stays silent on an empty selection; after it, a false
    // has already been told.
    if (SelectedRows().empty()) return Info("MSG_SELPP");
    if (!FindSelectedFiles(rows)) return;
    // With several rows selected only the topmost is marked.
    const std::string path = rows.front()->path;
    CEkcncPaper paper;
    if (!ReadOrTold(grading::LoadPaper(path, paper), path)) return;
    // On cancel the paper may already hold edited scores, but it is a local object and is dropped
    // unwritten.
    if (!RunMarking(paper)) return;
    WrittenOrTold(grading::WritePaper(path, paper), path);
    OnUpdate();
}

void CPaperAnsLibDlg::OnDelete() {
    std::vector<const grading::PaperRow*> rows;
    if (SelectedRows().empty()) return Info("sMem1");
    if (!FindSelectedFiles(rows)) return;
    // Asked after the file check, so the teacher confirms only a deletion that can go ahead.
    if (!AskYes(Lib("sMem2"))) return;
    for (const grading::PaperRow* row : rows) {
        std::error_code error;
        // The error_code form does not throw, so one file that cannot be removed does not stop the
        // rest; the refresh shows what is still there.
        fs::remove(row->path, error);
    }
    OnUpdate();
}

void CPaperAnsLibDlg::OnDeleteAll() {
    if (!AskYes(Lib("MSG_DELALLPP"))) return;
    // Goes by the folder, not by the rows shown: if a search has narrowed 40 papers to 3, all 40
    // are deleted.
    for (const std::string& leaf : ListFolder(m_answerFolder, "ans")) {
        std::error_code error;
        fs::remove(fs::path(m_answerFolder) / leaf, error);
    }
    // Both are emptied together to keep rows and list items in step.
    m_rows.clear();
    m_list->clear();
}

void CPaperAnsLibDlg::OnSaveCopy() {
    std::vector<const grading::PaperRow*> rows;
    if (SelectedRows().empty()) return Info("MSG_SELPP");
    if (!FindSelectedFiles(rows)) return;
    // One paper is read and written again under a name the teacher picks; several are copied byte
    // for byte under their own names into one folder.
    if (rows.size() == 1) {
        CEkcncPaper paper;
        // Read before the name is asked for, so an unreadable paper is told at once.
        if (!ReadOrTold(grading::LoadPaper(rows.front()->path, paper), rows.front()->path)) return;
        const std::string path = AskSavePath();
        if (!path.empty()) WrittenOrTold(grading::WritePaper(path, paper), path);
        return;
    }
    const std::string folder = AskFolder();
    if (folder.empty()) return;
    // The others are still copied; the first that could not be is named.
    std::string failed;
    for (const grading::PaperRow* row : rows) {
        const fs::path copy = fs::path(folder) / fs::path(row->path).filename();
        std::error_code error;
        // A file of the same name in the folder is replaced. Copying a file onto itself is an
        // error, so choosing the answer folder itself ends in the message below.
        fs::copy_file(row->path, copy, fs::copy_options::overwrite_existing, error);
        if (error && failed.empty()) failed = copy.string();
    }
    // Passing false uses the function just for its message.
    if (!failed.empty()) WrittenOrTold(false, failed);
}

void CPaperAnsLibDlg::OnImport() {
    std::error_code error;
    // The folder may not exist before the first paper arrives.
    fs::create_directories(m_answerFolder, error);
    std::string failed;
    // A failed file does not stop the others; the names are gathered one to a line for a single
    // message.
    for (const std::string& file : AskImportFiles())
        if (!grading::ImportPaper(file, m_answerFolder)) failed += (failed.empty() ? "" : "\n") + file;
    OnUpdate();
    // The list alone would not show which chosen files are missing from it.
    if (!failed.empty())
        kt::MessageBox(kt::FormatText(Lib("MSG_FAILIMPORT"), {failed}), {}, kt::MB_OK | kt::MB_ICONERROR);
}

void CPaperAnsLibDlg::OnExportScores() {
    std::string path;
    grading::ExportFields fields;
    if (!AskExport(path, fields)) return;
    // Exports the list as shown, so after a search only the papers found. The 9 leaves out the
    // last of the ten columns.
    if (ExportResultList(path, grading::PaperListColumns(), fields, *m_list, 9)) OpenExported(path);
}

bool ExportResultList(const std::string& path, const grading::ExportColumns& columns, const grading::ExportFields& fields,
                      const QTreeWidget& list, int count) {
    grading::Rows rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        std::vector<std::string> cells;
        // Read from the widget, not from m_rows, so any tree list can be exported; the text goes
        // back to cp936 on the way.
        for (int c = 0; c < count; ++c) cells.push_back(kt::ToCp936(list.topLevelItem(i)->text(c)));
        rows.push_back(std::move(cells));
    }
    return ExportRows(path, columns, fields, rows, grading::PaperListWebTexts());
}

bool ExportRows(const std::string& path, const grading::ExportColumns& columns, const grading::ExportFields& fields,
                const grading::Rows& rows, const grading::WebTexts& web) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The time is taken once per export, and localtime_r fills our own structure instead of a
    // shared one.
    localtime_r(&now, &local);
    if (grading::WriteExport(path, columns, fields, rows, local, web)) return true;
    kt::MessageBox(kt::FormatText(Lib("MSG_FAILEXPORT"), {path}), {}, kt::MB_OK | kt::MB_ICONERROR);
    return false;
}

void CPaperAnsLibDlg::OnAnalyse() {
    std::vector<std::string> cells;
    // Column 8 is the ninth, and its text goes to the banding as displayed. Only listed papers
    // count, so a search beforehand limits the analysis.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) cells.push_back(kt::ToCp936(m_list->topLevelItem(i)->text(8)));
    RunAnalysis(grading::ScoreBands(cells));
}

void CPaperAnsLibDlg::OnAutoScore() {
    // Works on the whole answer folder, regardless of selection or search; the refresh then shows
    // the full list.
    grading::AutoMarkFolder(m_answerFolder);
    OnUpdate();
}

void CPaperAnsLibDlg::OnSendBack() {
    const std::vector<int> selected = SelectedRows();
    if (selected.empty()) return Info("MSG_SELPP");
    // Only the topmost selected paper is sent. SelectedRows has already kept the index within
    // m_rows.
    const grading::PaperRow& row = m_rows[size_t(selected.front())];
    std::string sendPath;
    // A copy under a name nobody can guess: the answer folder itself is never served.
    if (!row.readable || !grading::RowAgrees(row) ||
        !PublishForDownload(m_examFolder, row.path, fs::path(row.path).filename().string(), sendPath))
        return Info("MSG_FAILSEL");
    if (!m_document) return;
    // Brought back to cp936 because both comparisons below are with cp936 texts.
    const std::string target = kt::ToCp936(m_target->currentText());
    if (kt::Cp936CompareNoCase(target, m_sAllName) == 0) {
        // The list starts on everybody: one student's marked paper, reference answers and all,
        // would reach students who may still be answering.
        if (!AskYes(Lib("MSG_SENDALL"))) return;
        m_document->SendToAllUsers(sendPath, 163);
        return;
    }
    // The clients are looked up now, not when the dialog opened; if the chosen one has gone or its
    // name has changed since, nothing is sent.
    for (const auto& [connection, address] : m_document->m_Clients)
        if (DisplayName(*m_document, connection, address) == target) {
            // The chosen student's own connection: seats behind one address are other students.
            if (!address.empty()) m_document->SendToClient(connection, sendPath, 163);
            return;
        }
}

// The dialog edits the paper in place; true means that OK was accepted and OnReview may write it.
bool CPaperAnsLibDlg::RunMarking(CEkcncPaper& paper) {
    CPaperAnsDlg dialog(paper, (fs::path(m_examFolder) / "Exam.ini").string(), this);
    return dialog.exec() == QDialog::Accepted;
}

bool RunAnsSearch(QWidget* parent, grading::SearchCriteria& criteria) {
    CAnsSearch dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Set only on OK, so a cancelled search leaves the caller's criteria as they were.
    criteria = dialog.Criteria();
    return true;
}

void RunAnsAnalysis(QWidget* parent, const std::array<int, 10>& counts) {
    CAnsLibAnalyseDlg dialog(parent);
    dialog.SetCounts(counts);
    dialog.exec();
}

bool CPaperAnsLibDlg::RunSearch(grading::SearchCriteria& criteria) { return RunAnsSearch(this, criteria); }

void CPaperAnsLibDlg::RunAnalysis(const std::array<int, 10>& counts) { RunAnsAnalysis(this, counts); }

namespace {
QString PaperFilter() { return Q(ServerText("ExamLibMSG", "OpenSPPDlg")) + " (*.ans)"; }
}  // namespace

std::string CPaperAnsLibDlg::AskSavePath() {
    QFileDialog dialog(this, QString(), QString(), PaperFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets one: "class3" becomes "class3.ans".
    dialog.setDefaultSuffix("ans");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // toStdString gives UTF-8, unlike the cp936 used for the list's texts.
    return dialog.selectedFiles().front().toStdString();
}

std::string CPaperAnsLibDlg::AskFolder() {
    // Cancelling gives an empty string, which OnSaveCopy takes as the sign to stop.
    return QFileDialog::getExistingDirectory(this, "Please select file path:").toStdString();
}

std::vector<std::string> CPaperAnsLibDlg::AskImportFiles() {
    std::vector<std::string> files;
    // Cancelling gives an empty list; OnImport then imports nothing and only refreshes.
    for (const QString& file : QFileDialog::getOpenFileNames(this, QString(), QString(), PaperFilter()))
        files.push_back(file.toStdString());
    return files;
}

bool CPaperAnsLibDlg::AskExport(std::string& path, grading::ExportFields& fields) {
    return AskResultListExport(this, path, fields);
}

bool AskResultListExport(QWidget* parent, std::string& path, grading::ExportFields& fields, const char* typeKey) {
    QString filter;
    const std::string type = ServerText("ExamLibMSG", typeKey);
    // Builds one filter per form, parted by ";;". With a type text T that is "T (*.xls);;T
    // (*.txt);;T (*.htm)".
    for (const char* extension : {"xls", "txt", "htm"})
        filter += (filter.isEmpty() ? "" : ";;") + Q(type) + " (*." + extension + ")";
    CAnsFileDialog dialog(filter, parent);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    // The path and the fields are filled only on OK; on cancel the caller's values stay.
    path = dialog.selectedFiles().front().toStdString();
    fields = dialog.Fields();
    return true;
}

void CPaperAnsLibDlg::OpenExported(const std::string& path) {
    // The counterpart of toStdString above: the path is read as UTF-8 and handed to the desktop,
    // which picks the program.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void RegisterAnswerLibraryCommand(CServerDoc& document, QWidget* parent) {
    // The command keeps a reference to the document and the bare parent pointer, so both must
    // outlive it. The exam folder is asked for on each run, so a changed folder counts from the
    // next opening.
    document.RegisterCommand(32793, [&document, parent] {
        CPaperAnsLibDlg dialog(&document, GetExamFolder(), parent);
        dialog.exec();
    });
}
