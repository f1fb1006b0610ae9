/*
 * Two teacher dialogs over the exam folder: one browses, deletes and exports the fault files
 * students sent in, the other lists, sends and deletes fault templates. Both read the folder
 * through list functions and keep a view of it: the first holds folders and rows in members that
 * run in step with its widgets, the second holds no rows and looks a template up again by its
 * title. Menu commands build each dialog afresh and run it modally, so it starts from what is on
 * disk. File choice, student choice and opening an export go through replaceable callbacks, so the
 * dialogs can run without a user.
 */
#include "server/papers/gui/FaultFileDlg.h"

#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "server/admin/UserRegister.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerGlobals.h"
#include "server/core/ServerLanguage.h"
#include "platform/Paths.h"
#include "server/core/ServerPaths.h"
#include "server/grading/gui/AnswerDialogs.h"
#include "server/papers/QuestionFiles.h"
#include "server/papers/gui/PaperDialogs.h"

#include <QColor>
#include <QComboBox>
#include <QDesktopServices>
#include <QUrl>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace {

// Both dialogs take their texts from this one language section, the uploaded-files dialog
// included, so a key changed here can affect either of them.
const char* const kSection = "CFaultTempLibDialog";
// The seven columns of the file and the login that sent it.
constexpr int kColumns = 8;
// Widgets need Unicode, while the language file's texts are code page 936. Message boxes get the
// unconverted ServerText instead, so the two forms must not be mixed.
QString Text(const char* section, const char* key) { return kt::FromCp936(ServerText(section, key)); }

}  // namespace

// Builds the widgets, sets the default callbacks, fills the drop-down and then loads the first
// entry's files. The folder is read last because that step writes into the label and the list.
CFaultUploadedFile::CFaultUploadedFile(std::string examFolder, QWidget* parent)
    : QDialog(parent), m_examFolder(std::move(examFolder)) {
    setObjectName("faultFileLibrary");
    setWindowTitle(Text(kSection, "Title"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(Text(kSection, "Tips"), this));
    m_combo = new QComboBox(this);
    m_combo->setMinimumWidth(200);
    top->addWidget(m_combo);
    m_text = new QLabel(this);
    m_text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_text->setMinimumWidth(200);
    top->addWidget(m_text, 1);
    m_removeFolder = new QPushButton(Text(kSection, "IDC_FAULTUPLOADED_DELT"), this);
    top->addWidget(m_removeFolder);
    layout->addLayout(top);

    m_list = new QTreeWidget(this);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Each title names its own section, because some captions are shared with other dialogs. The
    // order must match the cells of FaultFileRow, which are copied to the columns by position.
    const std::pair<const char*, const char*> titles[] = {{"CPaperAnsLibDlg", "sNb"},      {"CPaperAnsLibDlg", "sName"},
                                                          {kSection, "sGender"},           {kSection, "sClassNo"},
                                                          {"CPaperAnsLibDlg", "sUnit"},    {kSection, "sFileName"},
                                                          {kSection, "sClaimedScore"},     {"CUserManagement", "FieldName0"}};
    // The score is the one the student's program wrote, which the server cannot mark: its title says so.
    // The name is wide enough to say that it is not the sender's.
    const int widths[] = {200, 170, 60, 120, 200, 120, 170, 80};
    // Titles, widths and kColumns have to stay at the same number of entries, since the loop below
    // indexes the widths and header cells up to kColumns.
    QStringList header;
    for (const auto& [section, key] : titles) header << Text(section, key);
    m_list->setHeaderLabels(header);
    for (int c = 0; c < kColumns; ++c) {
        m_list->setColumnWidth(c, widths[c]);
        m_list->headerItem()->setTextAlignment(c, Qt::AlignCenter);
    }
    m_list->setMinimumSize(1150, 360);
    layout->addWidget(m_list, 1);

    auto* buttons = new QHBoxLayout;
    m_export = new QPushButton(Text(kSection, "IDC_FAULTUPLOADED_EXPORT"), this);
    auto* refresh = new QPushButton(Text(kSection, "IDC_FAULTUPLOADED_REFRESH"), this);
    auto* remove = new QPushButton(Text(kSection, "IDC_FAULTUPLOADED_DEL"), this);
    auto* close = new QPushButton(Text(kSection, "IDC_FAULTUPLOADED_CLOSE"), this);
    buttons->addWidget(m_export);
    buttons->addStretch(1);
    for (QPushButton* b : {refresh, remove, close}) buttons->addWidget(b);
    layout->addLayout(buttons);

    // The activated signal comes from a user's choice and not from setCurrentIndex, which is why
    // the constructor calls OnSelchangeTemplate itself. It also fires when the same entry is
    // picked again, which reloads the list.
    connect(m_combo, qOverload<int>(&QComboBox::activated), this, [this](int) { OnSelchangeTemplate(); });
    connect(refresh, &QPushButton::clicked, this, [this] { OnRefresh(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnDeleteFile(); });
    connect(m_export, &QPushButton::clicked, this, [this] { OnExportScores(); });
    connect(m_removeFolder, &QPushButton::clicked, this, [this] { OnDeleteTemplateFolder(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // The buttons reach these two through the members at click time, so a caller can replace them
    // after construction and before the first export.
    m_askExport = [this](std::string& path, grading::ExportFields& fields) { return AskResultListExport(this, path, fields); };
    m_openExported = [](const std::string& path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
    };
    FillTemplateCombo();
    if (m_combo->count() > 0) {
        m_combo->setCurrentIndex(0);
        OnSelchangeTemplate();
    }
}

void CFaultUploadedFile::FillTemplateCombo() {
    // The folders stay in listing order and the drop-down is sorted through an index list instead.
    // Each combo item carries its folder's position in m_folders as item data, because its own row
    // says nothing about that position.
    m_folders = ListFaultTemplateFolders(m_examFolder);
    // The All entry: its hidden text "None" lists every folder.
    m_folders.push_back({ServerText(kSection, "All"), ServerText(kSection, "None")});
    // With the titles "B", "A" and the All entry titled "All", the positions 0, 1, 2 sort to 1, 2,
    // 0, and those numbers become the item data.
    std::vector<int> order(m_folders.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    // The drop-down is sorted, the All entry among the others.
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return m_folders[size_t(a)].title < m_folders[size_t(b)].title; });
    m_combo->clear();
    for (int index : order) m_combo->addItem(kt::FromCp936(m_folders[size_t(index)].title), index);
}

void CFaultUploadedFile::OnSelchangeTemplate() {
    const int entry = m_combo->currentIndex();
    if (entry < 0) return;
    // The item data, not the combo row, is the index into m_folders; the two differ as soon as
    // sorting moves an entry or one is removed.
    const FaultTemplateFolder& folder = m_folders[size_t(m_combo->itemData(entry).toInt())];
    m_text->setText(kt::FromCp936(folder.text));
    // The whole folder vector goes along because the All entry has no folder of its own and needs
    // the others to list from.
    m_rows = ListFaultFiles(m_examFolder, folder, m_folders);
    m_list->clear();
    // One tree item per row, in the same order. OnDeleteFile uses an item's position as the index
    // into m_rows, so the tree must not be sorted or filtered without changing that lookup.
    for (const FaultFileRow& row : m_rows) {
        auto* item = new QTreeWidgetItem(m_list);
        for (int c = 0; c < kColumns; ++c) {
            item->setText(c, kt::FromCp936(row.cells[size_t(c)]));
            item->setTextAlignment(c, Qt::AlignCenter);
        }
        // A name in the file that is another student's, not the sender's.
        if (!row.namesAnother.empty()) {
            // Column 1 is the name. The tooltip repeats it in full in case the column is too
            // narrow to show it.
            item->setForeground(1, QColor(Qt::red));
            item->setToolTip(1, item->text(1));
        }
    }
}

void CFaultUploadedFile::OnDeleteFile() {
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item) return;
    const int row = m_list->indexOfTopLevelItem(item);
    // Guards the lookup should the tree and m_rows ever differ in length.
    if (row < 0 || size_t(row) >= m_rows.size()) return;
    // The third button, Cancel, is the default, so pressing Enter by habit deletes nothing. No and
    // Cancel both leave the file alone.
    if (kt::MessageBox(ServerText(kSection, "Warning"), {}, kt::MB_YESNOCANCEL | kt::MB_ICONINFORMATION | kt::MB_DEFBUTTON3) != kt::IDYES)
        return;
    // The error_code form of remove reports a failure without throwing, so no exception leaves the
    // click handler.
    std::error_code error;
    std::filesystem::remove(m_rows[size_t(row)].path, error);
    // Row and item go together, which keeps the later positions aligned: after row 2 is deleted,
    // the old row 3 is number 2 in both.
    m_rows.erase(m_rows.begin() + row);
    delete item;
}

void CFaultUploadedFile::OnDeleteTemplateFolder() {
    const int entry = m_combo->currentIndex();
    if (entry < 0) return;
    const FaultTemplateFolder& folder = m_folders[size_t(m_combo->itemData(entry).toInt())];
    if (kt::Cp936CompareNoCase(folder.title, "All") == 0) return;
    // The folder on disk is named from title and text, so title "T1" with text "abc" gives
    // FaultFile/T1[abc]. A folder that still lists fclz files is refused before the teacher is
    // asked anything.
    if (!ListFolder(kt::JoinPath(m_examFolder, "FaultFile", folder.title + "[" + folder.text + "]"), "fclz").empty()) {
        kt::MessageBox(ServerText(kSection, "FILEEXIST"), {}, kt::MB_OK);
        return;
    }
    if (kt::MessageBox(ServerText(kSection, "DELTEMP"), {}, kt::MB_OKCANCEL) != kt::IDOK) return;
    // The combo entry goes when the folder was really removed. Its element stays in m_folders,
    // since erasing it would shift the positions stored in the remaining entries.
    if (RemoveFaultTemplateFolder(m_examFolder, folder) == FolderRemoval::Removed) m_combo->removeItem(entry);
}

void CFaultUploadedFile::OnExportScores() {
    std::string path;
    grading::ExportFields fields;
    // The callback fills both the path and the fields; false means cancelled, and nothing is
    // written.
    if (!m_askExport(path, fields)) return;
    // The rows are taken from the tree as shown, so an export covers the chosen folder's files.
    // The file is opened after a successful write.
    if (ExportResultList(path, grading::FaultFileListColumns(), fields, *m_list, kColumns)) m_openExported(path);
}

// Sets up the list, the student box and the buttons, then fills the list through OnUpdateList, the
// same path the update button takes.
CFaultTempLibDialog::CFaultTempLibDialog(CServerDoc& document, std::string examFolder, int language, QWidget* parent)
    : QDialog(parent), m_document(document), m_examFolder(std::move(examFolder)), m_language(language) {
    setObjectName("faultTemplateLibrary");
    // The default selector runs the student dialog, whose OK leaves the ticked names in
    // g_SelectedUserNames, where OnSendTemplate looks for them.
    m_selector = [](QWidget* owner) {
        CSelectStudentDlg dialog(owner);
        return dialog.exec() == QDialog::Accepted;
    };
    setWindowTitle(Text(kSection, "TITLE"));
    auto* layout = new QVBoxLayout(this);
    m_list = new QTreeWidget(this);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setHeaderLabels({Text(kSection, "pszText1"), Text(kSection, "pszText2"), Text(kSection, "pszText3")});
    const int widths[] = {120, 290, 80};
    for (int c = 0; c < 3; ++c) {
        m_list->setColumnWidth(c, widths[c]);
        m_list->headerItem()->setTextAlignment(c, Qt::AlignCenter);
    }
    m_list->setMinimumSize(520, 300);
    layout->addWidget(m_list, 1);
    m_students = new QComboBox(this);
    m_students->setObjectName("1181");
    m_students->setEditable(true);
    // The all-students text comes first, so index 0 is what the box shows at the start; the users
    // follow in g_UserList order.
    m_students->addItem(Text(kSection, "m_sAllName"));
    for (const auto& user : g_UserList) m_students->addItem(kt::FromCp936(user->Get(CEkcncUser::FULL_NAME)));
    m_students->setCurrentIndex(0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_students);
    auto* send = new QPushButton(Text(kSection, "IDC_TEMPLATE_SEND"), this);
    auto* update = new QPushButton(Text(kSection, "IDC_TEMPLATE_UPDATE"), this);
    auto* remove = new QPushButton(Text(kSection, "IDC_TEMPLATE_DEL"), this);
    auto* close = new QPushButton(Text("GENERALMSG", "IDOK"), this);
    for (QPushButton* b : {send, update, remove}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(send, &QPushButton::clicked, this, [this] { OnSendTemplate(); });
    connect(update, &QPushButton::clicked, this, [this] { OnUpdateList(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnDeleteTemplate(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    OnUpdateList();
}

void CFaultTempLibDialog::OnUpdateList() {
    // Clearing first keeps a repeated update from doubling the rows; it also drops the current
    // item, so a template must be picked again before sending or deleting.
    m_list->clear();
    for (const FaultTemplateRow& row : ListFaultTemplates(m_examFolder)) {
        auto* item = new QTreeWidgetItem(m_list, {kt::FromCp936(row.title), kt::FromCp936(row.text), kt::FromCp936(row.size)});
        for (int c = 0; c < 3; ++c) item->setTextAlignment(c, Qt::AlignCenter);
    }
}

void CFaultTempLibDialog::OnSendTemplate() {
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item) {
        kt::MessageBox(ServerText(kSection, "SELTMP"), {}, kt::MB_OK | kt::MB_ICONINFORMATION);
        return;
    }
    // The title is turned back from the widget's Unicode to code page 936, the form the file
    // lookup works with.
    const std::string title = kt::Cp936Trim(kt::ToCp936(item->text(0)));
    std::string path, sendPath;
    // The path is looked up at the moment of sending, so a template that has vanished since the
    // list was filled ends in a message and not in a send.
    if (!FindFaultTemplate(m_examFolder, title, path)) {
        kt::MessageBox(ServerText(kSection, "FAILSEL"), {}, kt::MB_OK | kt::MB_ICONINFORMATION);
        return;
    }
    // The selection is global and may hold names from an earlier command. It is emptied first, so
    // the check below sees just what this selector chose; OK with nobody ticked counts as a
    // cancel.
    g_SelectedUserNames.clear();
    if (!m_selector(this) || g_SelectedUserNames.empty()) return;
    // A published copy keeps the title as its leaf: the student's KTMAC names the exercise by it.
    if (!PublishForDownload(m_examFolder, path, title + ".ftlz", sendPath)) {
        kt::MessageBox(ServerText(kSection, "FAILSEL"), {}, kt::MB_OK | kt::MB_ICONINFORMATION);
        return;
    }
    // What goes out is the published copy's path, not the template's own. SendToClients gets no
    // names here; the recipients are in the selection filled above.
    m_document.SendToClients(sendPath, 130);
}

void CFaultTempLibDialog::OnDeleteTemplate() {
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item) return;
    // The question is built as UTF-8 for the dialog's language and converted, because the message
    // box takes code page 936. Cancel is the default button.
    const int answer = kt::MessageBox(kt::Utf8ToCp936(DeleteTemplateQuestion(m_language)), {},
                                      kt::MB_YESNOCANCEL | kt::MB_ICONINFORMATION | kt::MB_DEFBUTTON3);
    if (answer != kt::IDYES) return;
    std::string path;
    if (FindFaultTemplate(m_examFolder, kt::ToCp936(item->text(0)), path)) {
        std::error_code error;
        std::filesystem::remove(path, error);
    }
    delete item;
}

void RegisterFaultFileCommands(CServerDoc& document, QWidget* parent) {
    // The exam folder is asked for when the command runs, so a folder changed after registration
    // is used the next time. The parent pointer is kept by the command and must stay valid as long
    // as it can run.
    document.RegisterCommand(32901, [parent] {
        CFaultUploadedFile dialog(GetExamFolder(), parent);
        dialog.exec();
    });
    // The document is captured by reference and must outlive the command. Folder and language are
    // read anew at each run.
    document.RegisterCommand(32772, [&document, parent] {
        CFaultTempLibDialog dialog(document, GetExamFolder(), g_nLanguage, parent);
        dialog.exec();
    });
}
