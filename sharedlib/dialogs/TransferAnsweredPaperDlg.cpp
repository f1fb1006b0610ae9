/*
 * Fills a list with one row per ".ans" or ".wpi" file and copies or deletes the files behind the
 * selected rows. Both folder members must be set before the dialog is shown, because the first
 * show event runs InitDialog, which fills the list from them. Changing the mode or deleting files
 * reads the folder again. FillList sets up the columns of the current mode and leaves the rows to
 * AddPaperRows or AddWorkpieceRows; AddRow ties each row to its path, which SelectedFiles reads
 * back for copying and deleting. Captions and header data are CP936 until they reach a widget.
 */
#include "sharedlib/dialogs/TransferAnsweredPaperDlg.h"

#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "sharedlib/readers/EkcncPaper.h"
#include "sharedlib/dialogs/DialogLayout.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/readers/UploadWPBaseInfor.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr char kSection[] = "TRANSFERANSWEREDPAPERDLG";

// The fallback is a UTF-8 literal, so it is converted here; callers can then treat the result as
// CP936 whichever branch supplied it.
std::string Text(const char* key, const char* fallback) {
    std::string text = lumo::LangText(kSection, key);
    return text.empty() ? kt::Utf8ToCp936(fallback) : text;
}

// A language file of the main program ("_main") or of the teacher program ("_server") in the
// library's language.
bool ReadLanguageFile(lumo::CIniFile& ini, const char* suffix) {
    // The "%s" stays in the pattern for GetLangFileName: suffix "_main" gives
    // "lang/lang_%s_main.ini" under the data folder.
    std::string pattern = lumo::DataPath(std::string("lang/lang_%s") + suffix + ".ini");
    std::string path;
    if (!GetLangFileName(pattern, path, lumo::GetLanguageIndex())) return false;
    ini.SetPath(kt::ResolvePath(path));
    return ini.ReadFile();
}

// The files of one extension in a folder, in the order the file system lists them.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& extension) {
    std::vector<std::string> files;
    std::error_code error;
    if (folder.empty()) return files;
    // The error_code overloads keep a missing or unreadable folder from throwing; the iterator
    // then equals the end and the list stays empty.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (ext == extension && it->is_regular_file(error)) files.push_back(it->path().string());
    }
    return files;
}

std::string Int(int value) { return kt::FormatText("%d", {value}); }

}  // namespace

// Time taken and time allowed: seconds only under a minute, minutes only on the minute.
static std::string TimeColumn(int usedSeconds, int allowedMinutes, const std::string& sec, const std::string& min) {
    // 125 seconds of 90 minutes gives m = 2 and r = 5, so "2min5sec/90min" with units "min" and
    // "sec"; 120 seconds gives "2min/90min", 45 gives "45sec/90min" and 0 gives "0sec/90min".
    int m = usedSeconds / 60, r = usedSeconds % 60;
    std::string text = m == 0 ? Int(r) + sec : r == 0 ? Int(m) + min : Int(m) + min + Int(r) + sec;
    text += '/';
    text += Int(allowedMinutes);
    text += min;
    return text;
}

// The English captions are placeholders: InitDialog replaces those of the buttons it lists, while
// ".." stays. The control pointers have no initialisers in the class, so each must be assigned
// here before anything uses it.
TransferAnsweredPaperDlg::TransferAnsweredPaperDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Transfer");
    auto place = [this](QWidget* w, int x, int y, int cx, int cy) { lumo::PlaceControl(this, w, x, y, cx, cy); };
    m_papers = new QRadioButton("AnswerSheet");
    place(m_papers, 7, 7, 146, 10);
    m_workpieces = new QRadioButton("Uploaded WP");
    place(m_workpieces, 181, 7, 128, 10);
    m_list = new QTreeWidget;
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    place(m_list, 7, 27, 365, 129);
    m_target = new QLineEdit;
    place(m_target, 7, 161, 178, 14);
    m_browse = new QPushButton("..");
    place(m_browse, 184, 161, 18, 14);
    m_copy = new QPushButton("COPY");
    m_copy->setDefault(true);
    place(m_copy, 220, 161, 50, 14);
    m_delete = new QPushButton("Del");
    place(m_delete, 271, 161, 50, 14);
    m_cancel = new QPushButton("CANCEL");
    place(m_cancel, 322, 161, 50, 14);
    lumo::SetTemplateSize(this, 379, 182);

    // The radio buttons are connected through clicked, which setChecked does not emit, so SetMode
    // can check a button without calling itself again.
    connect(m_papers, &QRadioButton::clicked, this, [this] { SetMode(AnsweredPapers); });
    connect(m_workpieces, &QRadioButton::clicked, this, [this] { SetMode(UploadedWorkpieces); });
    connect(m_browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(m_copy, &QPushButton::clicked, this, [this] { CopySelected(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Maps a numeric control id to its widget; an unknown id gives nullptr, which the caller has to
// check.
QWidget* TransferAnsweredPaperDlg::Control(int id) const {
    switch (id) {
    case IdCopy: return m_copy;
    case IdCancel: return m_cancel;
    case IdTarget: return m_target;
    case IdBrowse: return m_browse;
    case IdList: return m_list;
    case IdPapers: return m_papers;
    case IdWorkpieces: return m_workpieces;
    case IdDelete: return m_delete;
    default: return nullptr;
    }
}

void TransferAnsweredPaperDlg::showEvent(QShowEvent* event) {
    // The flag limits the set-up to the first show, so hiding and showing the dialog again keeps
    // the mode and the list. Calling InitDialog directly beforehand also counts as that first
    // time.
    if (!m_initialised) InitDialog();
    QDialog::showEvent(event);
}

void TransferAnsweredPaperDlg::InitDialog() {
    m_initialised = true;
    m_mode = AnsweredPapers;
    m_papers->setChecked(true);
    FillList();
    lumo::CIniFile main;
    ReadLanguageFile(main, "_main");  // missing: empty captions, the dialog still works
    struct Caption { QAbstractButton* button; const char* section; const char* key; };
    for (const Caption& c : {Caption {m_copy, "MENU", "SAVE"}, Caption {m_cancel, "APPMSG", "IDCANCEL"},
             Caption {m_papers, "PAPERDLG", "IDC_QELEM_SUBMIT"}, Caption {m_workpieces, "FILE", "WPFILE"},
             Caption {m_delete, "CLUMOTOOLCUTTERLIB", "IDC_DELETETOOL"}})
        c.button->setText(kt::FromCp936(main.GetValue(c.section, c.key)));
}

void TransferAnsweredPaperDlg::SetMode(int mode) {
    // Any value other than UploadedWorkpieces falls back to AnsweredPapers, so m_mode only ever
    // holds one of the two modes the list can show.
    m_mode = mode == UploadedWorkpieces ? UploadedWorkpieces : AnsweredPapers;
    (m_mode == AnsweredPapers ? m_papers : m_workpieces)->setChecked(true);
    FillList();
}

// Rebuilds columns and rows from scratch, which also drops the current selection. The language
// file is read on each call because the column titles and the time units depend on the mode's
// section.
void TransferAnsweredPaperDlg::FillList() {
    lumo::CIniFile server;
    ReadLanguageFile(server, "_server");
    m_list->clear();
    const char* section = m_mode == AnsweredPapers ? "CPaperAnsLibDlg" : "CWPUploadedDlg";
    // The number of widths sets the number of columns: six for papers, five for workpieces. The
    // cells built in AddPaperRows and AddWorkpieceRows must keep the same count and order. Titles
    // are numbered from 1, so column 0 takes "pszText1".
    const std::vector<int> widths = m_mode == AnsweredPapers ? std::vector<int> {40, 60, 60, 150, 120, 60}
                                                             : std::vector<int> {40, 60, 60, 50, 120};
    QStringList titles;
    for (size_t i = 0; i < widths.size(); ++i)
        titles << kt::FromCp936(server.GetValueNoMark(section, "pszText" + std::to_string(i + 1)));
    m_list->setColumnCount(static_cast<int>(widths.size()));
    m_list->setHeaderLabels(titles);
    for (size_t i = 0; i < widths.size(); ++i) m_list->setColumnWidth(static_cast<int>(i), widths[i]);
    m_list->header()->setDefaultAlignment(Qt::AlignCenter);
    if (m_mode == AnsweredPapers)
        AddPaperRows(server.GetValueNoMark(section, "sSec"), server.GetValueNoMark(section, "sMin"));
    else
        AddWorkpieceRows();
}

// Header texts are CP936; file names and paths stay in the file system's own encoding.
static void AddRow(QTreeWidget* list, const std::string& path, const QStringList& cells) {
    auto* item = new QTreeWidgetItem(list);
    for (int i = 0; i < cells.size(); ++i) {
        item->setText(i, cells[i]);
        item->setTextAlignment(i, Qt::AlignCenter);
    }
    // The path is stored as raw bytes rather than as a QString, so SelectedFiles gets back exactly
    // the bytes the file system gave, even when they are not valid UTF-8.
    item->setData(0, kPathRole, QByteArray::fromStdString(path));
}

// A header that cannot be read still gets its row, marked, so the file can be copied or removed.
static QStringList DamagedRow(const std::string& path) {
    // Only the first two columns are filled, with the file name and the mark; the others stay
    // blank.
    return {QString::fromStdString(kt::FileNamePart(path)), kt::FromCp936(Text("BADHEADER", "(文件头已损坏)"))};
}

static QStringList Cells(std::initializer_list<std::string> cp936) {
    QStringList cells;
    for (const std::string& text : cp936) cells << kt::FromCp936(text);
    return cells;
}

void TransferAnsweredPaperDlg::AddPaperRows(const std::string& sec, const std::string& min) {
    for (const std::string& path : ListFiles(m_strAnsweredPaperDir, ".ans")) {
        lumo::CEkcncPaper paper;
        // One unreadable header costs only its own row its data; the loop goes on with the next
        // file.
        if (!paper.ReadHeaderFromFile(path)) {
            AddRow(m_list, path, DamagedRow(path));
            continue;
        }
        const lumo::SystemTime& t = paper.m_tmExam;
        // The six cells follow the column order of FillList. The date is zero-padded to a fixed
        // width, for example "2024/03/05 09:07".
        AddRow(m_list, path, Cells({paper.m_strName, paper.m_strUnit, paper.m_strExamNo,
            kt::FormatText("%04d/%02d/%02d %02d:%02d", {int(t.year), int(t.month), int(t.day), int(t.hour), int(t.minute)}),
            TimeColumn(paper.m_nTimeUsed, paper.m_nTimeLimit, sec, min), Int(paper.m_nCount)}));
    }
}

void TransferAnsweredPaperDlg::AddWorkpieceRows() {
    for (const std::string& path : ListFiles(m_strUploadedWPDir, ".wpi")) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) continue;
        lumo::CUploadWPBaseInfor record;
        int ok = record.Read(file);
        // Closed before the result is looked at, so the handle is released on the damaged path as
        // well.
        std::fclose(file);
        if (!ok) {
            AddRow(m_list, path, DamagedRow(path));
            continue;
        }
        AddRow(m_list, path, Cells({record.m_sName, record.m_sUnit, record.m_sNumber, record.m_sSeat, record.TimeText()}));
    }
}

void TransferAnsweredPaperDlg::SetTargetFolder(const std::string& folder) { m_target->setText(QString::fromStdString(folder)); }
std::string TransferAnsweredPaperDlg::TargetFolder() const { return m_target->text().toStdString(); }

std::vector<std::string> TransferAnsweredPaperDlg::SelectedFiles() const {
    std::vector<std::string> files;
    // Walking the rows from top to bottom gives list order, whatever order the user clicked them
    // in.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        if (item->isSelected()) files.push_back(item->data(0, kPathRole).toByteArray().toStdString());
    }
    return files;
}

// Builds one message from a heading and one file name per line, so a batch with several failures
// raises a single box. With no failures nothing is shown.
static void ReportFailures(const char* key, const char* fallback, const std::vector<std::string>& failed) {
    if (failed.empty()) return;
    std::string names;
    for (const std::string& name : failed) {
        names += '\n';
        // The names are converted to CP936 because they are appended to a heading in that
        // encoding.
        names += kt::ToCp936(QString::fromStdString(kt::FileNamePart(name)));
    }
    kt::MessageBox(Text(key, fallback) + names, {}, kt::MB_OK | kt::MB_ICONERROR);
}

int TransferAnsweredPaperDlg::CopySelected() {
    std::string target = TargetFolder();
    if (target.empty()) return 0;
    std::vector<std::string> failed;
    int copied = 0;
    for (const std::string& path : SelectedFiles()) {
        // Each file has its own error code, so a failure is recorded and the remaining files are
        // still tried. The target folder is not created here: if it does not exist, every selected
        // file ends up in the failure message.
        std::error_code error;
        fs::path source(path), dest = fs::path(target) / source.filename();
        // Copying a file onto itself is an error for copy_file, so when the target is the working
        // folder the file counts as copied without being touched.
        if (fs::exists(dest, error) && fs::equivalent(source, dest, error)) {
            ++copied;  // already there
            continue;
        }
        if (fs::copy_file(source, dest, fs::copy_options::overwrite_existing, error) && !error) ++copied;
        else failed.push_back(path);
    }
    ReportFailures("COPYFAIL", "以下文件未能复制:", failed);
    return copied;
}

int TransferAnsweredPaperDlg::DeleteSelected() {
    // The paths are taken before the question and the refill, because FillList destroys the rows
    // they come from.
    std::vector<std::string> files = SelectedFiles();
    if (files.empty()) return 0;
    std::string ask = kt::FormatText(Text("DELCONFIRM", "确实要删除选中的 %d 个文件吗?"), {int(files.size())});
    if (kt::MessageBox(ask, {}, kt::MB_YESNO | kt::MB_ICONQUESTION) != kt::IDYES) return 0;
    std::vector<std::string> failed;
    int deleted = 0;
    for (const std::string& path : files) {
        std::error_code error;
        // remove returns false without an error when the file no longer exists, so a file that
        // vanished in the meantime is reported as not deleted.
        if (fs::remove(path, error) && !error) ++deleted;
        else failed.push_back(path);
    }
    // Refilled before the failures are reported, so the list already matches the folder while the
    // message is open.
    FillList();
    ReportFailures("DELFAIL", "以下文件未能删除:", failed);
    return deleted;
}

void TransferAnsweredPaperDlg::OnBrowse() {
    QString folder = QFileDialog::getExistingDirectory(this, "Please select file path:", m_target->text(),
        QFileDialog::ShowDirsOnly);
    // Cancelling the folder dialog returns an empty string, and the folder entered before is then
    // kept.
    if (!folder.isEmpty()) m_target->setText(folder);
}

void TransferKTCNCAnsweredPaper() {
    // Widgets need a QApplication; in a host without one the call returns without doing anything.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    // Zeroed buffers read as empty strings if nothing is written to them, and ListFiles returns no
    // files for an empty folder name.
    char answered[LUMO_MAX_PATH] = {}, uploaded[LUMO_MAX_PATH] = {};
    GetAnsweredPaperDirPath(answered);
    GetUploadedWPDirPath(uploaded);
    TransferAnsweredPaperDlg dialog;
    dialog.m_strAnsweredPaperDir = answered;
    dialog.m_strUploadedWPDir = uploaded;
    dialog.exec();
}
