/*
 * Edits the server's user list: a table of users, a page for adding one user, a page for adding a
 * numbered batch, and saving to the user file. Row i of the table stands for g_UserList[i], so
 * adding and deleting change both in the same way. Changes are made in memory first and marked as
 * pending; OnSave or OnExit writes them to the file and sets the marks back. Ticks made in the
 * table stay in its editors until they are committed to the cells, and ApplyListEdits carries the
 * cells into the records.
 */
#include "server/admin/gui/UserManagement.h"

#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/gui/Resources.h"
#include "server/admin/UserManagementRules.h"
#include "server/admin/UserRegister.h"
#include "server/admin/gui/UserManagerView.h"
#include "server/controls/gui/NeuListCtrl.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerGlobals.h"
#include "server/core/gui/MainFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

// The open dialog, through which the check boxes' press hook, which captures nothing, finds its
// way back; null while none is open.
CUserManagement* g_pUserManagementDlg = nullptr;

namespace {

const char* const kSection = "CUserManagement";
const char* const kSingle = "CUserManagementAddSingleUser";
const char* const kBatch = "CUserManagementAddBatchUser";
constexpr int kUserIcon = 2380;
constexpr int kUserManagementCommand = 32797;

constexpr int kColumnWidths[] = {60, 60, 120, 120, 90, 90};

QString Text(const char* section, const std::string& key) { return kt::FromCp936(ServerText(section, key)); }
std::string Cp936(const QString& text) { return kt::ToCp936(text); }
std::string YesText() { return ServerText(kSection, "YES"); }
std::string NoText() { return ServerText(kSection, "NO"); }
// A permission is kept as the server's text for yes or no, not as a flag, so writing and reading
// must use the same two texts.
std::string Mark(const QCheckBox* box) { return box->isChecked() ? YesText() : NoText(); }

void Tell(const std::string& key) { kt::MessageBox(ServerText(kSection, key)); }

QLineEdit* Secret(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// The four boxes in a group box, captions "<prefix>_MDFYPARAM" and so on.
QGroupBox* MakeBoxes(QWidget* page, const char* section, const std::string& prefix, const std::string& groupKey,
                     PermissionBoxes& boxes) {
    auto* group = new QGroupBox(Text(section, prefix + groupKey), page);
    auto* grid = new QGridLayout(group);
    boxes.parameters = new QCheckBox(Text(section, prefix + "_MDFYPARAM"), group);
    boxes.standards = new QCheckBox(Text(section, prefix + "_MDFYSTND"), group);
    boxes.manageUsers = new QCheckBox(Text(section, prefix + "_USERMNG"), group);
    boxes.queryScores = new QCheckBox(Text(section, prefix + "_QUERY"), group);
    grid->addWidget(boxes.parameters, 0, 0);
    grid->addWidget(boxes.standards, 0, 1);
    grid->addWidget(boxes.manageUsers, 1, 0);
    grid->addWidget(boxes.queryScores, 1, 1);
    return group;
}

// The arguments come in the order of list columns 2 to 5, with managing users before querying
// scores. Whatever differs from the yes text, an empty cell included, clears its box.
void TickBoxes(PermissionBoxes& boxes, const std::string& parameters, const std::string& standards,
               const std::string& manageUsers, const std::string& queryScores) {
    const std::string yes = YesText();
    boxes.parameters->setChecked(parameters == yes);
    boxes.standards->setChecked(standards == yes);
    boxes.manageUsers->setChecked(manageUsers == yes);
    boxes.queryScores->setChecked(queryScores == yes);
}

// Record texts 3-6 from the boxes: parameters, standards, query scores, manage users.
std::array<std::string, 4> Permissions(const PermissionBoxes& boxes) {
    // Querying scores stands before managing users here, the other way round than in the boxes and
    // the list columns; a swap would give a user the wrong right.
    return {Mark(boxes.parameters), Mark(boxes.standards), Mark(boxes.queryScores), Mark(boxes.manageUsers)};
}

}  // namespace

CUserManagementAddSingleUser::CUserManagementAddSingleUser(QWidget* parent) : CTabPageKTL(parent) {
    // A page inside the tab control, not a window of its own.
    setWindowFlags(Qt::Widget);
    auto* grid = new QGridLayout(this);
    const std::string p = "IDC_USER_ADDUSER_SINGLE";
    userName = new QLineEdit(this);
    fullName = new QLineEdit(this);
    password = Secret(this);
    confirmation = Secret(this);
    const std::pair<const char*, QLineEdit*> rows[] = {
        {"_USERNAME", userName}, {"_NAME", fullName}, {"_PASSWORD", password}, {"_RETYPEPSD", confirmation}};
    // Two fields to a row: the password, r = 2, lands in row 1 on the left, and its confirmation,
    // r = 3, beside it. The permission boxes below then take row 2 across all four columns.
    int r = 0;
    for (const auto& [key, edit] : rows) {
        grid->addWidget(new QLabel(Text(kSingle, p + key), this), r / 2, (r % 2) * 2);
        grid->addWidget(edit, r / 2, (r % 2) * 2 + 1);
        ++r;
    }
    grid->addWidget(MakeBoxes(this, kSingle, p, "_BOX", boxes), 2, 0, 1, 4);
}

CUserManagementAddBatchUser::CUserManagementAddBatchUser(QWidget* parent) : CTabPageKTL(parent) {
    setWindowFlags(Qt::Widget);
    auto* grid = new QGridLayout(this);
    const std::string p = "IDC_USER_ADDUSER_BATCH";
    prefix = new QLineEdit(this);
    start = new QComboBox(this);
    // Both number boxes can be typed in, so a value outside the offered ones is possible; AddBatch
    // therefore passes their texts, not their indexes, to CheckBatch.
    start->setEditable(true);
    for (int n = 0; n <= 1000; ++n) start->addItem(QString::number(n));
    start->setCurrentIndex(0);
    count = new QComboBox(this);
    count->setEditable(true);
    for (int n = 0; n <= 200; ++n) count->addItem(QString::number(n));
    // The items count from 0, so index 40 offers 40 users at the start.
    count->setCurrentIndex(40);
    grid->addWidget(new QLabel(Text(kBatch, p + "_PREFIX"), this), 0, 0);
    grid->addWidget(prefix, 0, 1);
    grid->addWidget(new QLabel(Text(kBatch, p + "_FROM"), this), 0, 2);
    grid->addWidget(start, 0, 3);
    grid->addWidget(new QLabel(Text(kBatch, p + "_NUMBER"), this), 0, 4);
    grid->addWidget(count, 0, 5);
    auto* secret = new QGroupBox(Text(kBatch, p + "_UNION_PASSWORD"), this);
    auto* secretGrid = new QGridLayout(secret);
    password = Secret(secret);
    confirmation = Secret(secret);
    secretGrid->addWidget(new QLabel(Text(kBatch, p + "_PASSWORD"), secret), 0, 0);
    secretGrid->addWidget(password, 0, 1);
    secretGrid->addWidget(new QLabel(Text(kBatch, p + "_CONFIRM"), secret), 0, 2);
    secretGrid->addWidget(confirmation, 0, 3);
    grid->addWidget(secret, 1, 0, 1, 6);
    grid->addWidget(MakeBoxes(this, kBatch, p, "_SELECT", boxes), 2, 0, 1, 6);
}

CUserManagement::CUserManagement(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Text(kSection, "TITLE"));
    m_list = new CNeuListCtrl(this);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setColumnCount(6);
    QStringList headers;
    for (int c = 0; c < 6; ++c) headers << Text(kSection, "FieldName" + std::to_string(c));
    m_list->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < 6; ++c) m_list->setColumnWidth(c, kColumnWidths[c]);
    m_list->setIconSize(QSize(16, 16));
    m_list->setShowGrid(true);
    // The rows are made in the order of g_UserList, which sets up the match of row and record that
    // the rest of the dialog relies on.
    for (const auto& user : g_UserList) AddRow(*user);

    auto* del = new QPushButton(Text(kSection, "IDC_USER_DEL"), this);
    auto* delAll = new QPushButton(Text(kSection, "IDC_USER_DELALL"), this);
    auto* add = new QPushButton(Text(kSection, "IDC_USER_ADD"), this);
    m_save = new QPushButton(Text(kSection, "IDC_USER_SAVE"), this);
    auto* exit = new QPushButton(Text("GENERALMSG", "IDOK"), this);
    // Qt would make a focused auto-default button the one the Enter key presses; with that off,
    // Enter goes to the save button.
    for (QPushButton* b : {del, delAll, add, exit}) b->setAutoDefault(false);
    m_save->setDefault(true);
    connect(del, &QPushButton::clicked, this, &CUserManagement::OnDelete);
    connect(delAll, &QPushButton::clicked, this, &CUserManagement::OnDeleteAll);
    connect(add, &QPushButton::clicked, this, &CUserManagement::OnAdd);
    connect(m_save, &QPushButton::clicked, this, &CUserManagement::OnSave);
    connect(exit, &QPushButton::clicked, this, &CUserManagement::OnExit);

    // The tab control: its pages lie inside it, 3 from the left, 20 below its top.
    auto* box = new QGroupBox(Text(kSection, "IDC_USER_BOX"), this);
    auto* boxLayout = new QVBoxLayout(box);
    m_tabArea = new QWidget(box);
    m_tabArea->setMinimumSize(560, 240);
    // The pages have no layout in the tab area, so its size changes have to be watched for
    // PlacePages to run.
    m_tabArea->installEventFilter(this);
    m_tabBar = new QTabBar(m_tabArea);
    m_tabBar->addTab(Text(kSection, "Tab1"));
    m_tabBar->addTab(Text(kSection, "Tab2"));
    m_tabBar->setDrawBase(true);
    m_single = new CUserManagementAddSingleUser(m_tabArea);
    m_batch = new CUserManagementAddBatchUser(m_tabArea);
    m_batch->hide();
    // Connected after the tabs are added and both pages exist: the first addTab already emits
    // currentChanged, and SelectTab would then use null pages.
    connect(m_tabBar, &QTabBar::currentChanged, this, &CUserManagement::SelectTab);
    boxLayout->addWidget(m_tabArea);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {add, m_save, del, delAll}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(exit);
    auto* lower = new QHBoxLayout;
    lower->addWidget(box, 1);
    lower->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(lower);

    // Columns 2 to 5 are the four permissions; user name and full name get no editor. ResetEditors
    // afterwards loads the editors from the rows added above.
    m_list->AddEditor(3, 2);
    m_list->AddEditor(3, 3);
    m_list->AddEditor(3, 4);
    m_list->AddEditor(3, 5);
    ResetEditors();
    m_list->onClicked = [this](int row, int) { OnSelectRow(row); };

    g_pUserManagementDlg = this;
    // The hook belongs to the check box class, not to this list, so it is set once and looks up
    // the dialog at each press, doing nothing when none is open.
    CNeuListCtrlCheckBox::PressHook() = [] {
        if (g_pUserManagementDlg) g_pUserManagementDlg->OnListEdited();
    };
    resize(720, 600);
}

CUserManagement::~CUserManagement() {
    // Only the dialog that is still registered clears pointer and hook, so a later one keeps its
    // own. Without the clearing, a press could reach a destroyed dialog.
    if (g_pUserManagementDlg == this) {
        g_pUserManagementDlg = nullptr;
        CNeuListCtrlCheckBox::PressHook() = {};
    }
}

bool CUserManagement::eventFilter(QObject* watched, QEvent* event) {
    // Show counts as well as Resize, so that the pages are placed when the area first appears. The
    // event itself goes on to the base.
    if (watched == m_tabArea && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) PlacePages();
    return QDialog::eventFilter(watched, event);
}

void CUserManagement::PlacePages() {
    const QRect area = m_tabArea->rect();
    m_tabBar->setGeometry(0, 0, area.width(), m_tabBar->sizeHint().height());
    // Both pages get the same rectangle and SelectTab shows one of them. An area of 560 by 240
    // gives a page of 552 by 218, leaving 5 at the right and 2 at the bottom.
    const QRect page(area.left() + 3, area.top() + 20, area.width() - 8, area.height() - 22);
    m_single->setGeometry(page);
    m_batch->setGeometry(page);
}

void CUserManagement::SelectTab(int tab) {
    // Setting the index emits currentChanged and so calls this method again; the comparison ends
    // that second call. Adding, saving and selecting ask the tab bar which page counts, so bar and
    // visible page must agree.
    if (m_tabBar->currentIndex() != tab) m_tabBar->setCurrentIndex(tab);
    m_single->setVisible(tab == 0);
    m_batch->setVisible(tab == 1);
}

// Appends at the end, so a caller adding a new user must append the record to g_UserList too, or
// rows and records no longer match. Password and batch prefix have no column and are left out.
void CUserManagement::AddRow(const CEkcncUser& user) {
    const int row = m_list->rowCount();
    m_list->insertRow(row);
    const std::string cells[] = {user.Get(CEkcncUser::USER_NAME),       user.Get(CEkcncUser::FULL_NAME),
                                 user.Get(CEkcncUser::MAY_CHANGE_PARAMETERS), user.Get(CEkcncUser::MAY_CHANGE_STANDARDS),
                                 user.Get(CEkcncUser::MAY_MANAGE_USERS), user.Get(CEkcncUser::MAY_QUERY_SCORES)};
    for (int c = 0; c < 6; ++c) m_list->SetCellText(row, c, cells[c]);
    if (QTableWidgetItem* first = m_list->item(row, 0)) first->setIcon(kt::LoadIconResource(kUserIcon));
}

// Called before rows are added or removed, with ResetEditors as its counterpart afterwards.
void CUserManagement::KeepListTicks() {
    // Placing the editors again loads them from the cells: what was ticked and not yet written
    // back goes into its row first, while the rows are still where they were.
    m_list->CommitEditors();
}

void CUserManagement::ResetEditors() {
    // The editors take the cells of their row as it is now (rows may have moved under them).
    m_list->UpdateEditors();
    m_list->ShowEditors(false);
    m_list->EnableEditors(true);
}

// The main window's user pane may not exist, in which case there is nothing to refresh.
void CUserManagement::RebuildPane() {
    if (CUserManagerView* pane = CUserManagerView::Instance()) pane->Refresh(true, false);
}

void CUserManagement::OnAdd() {
    if (m_tabBar->currentIndex() == 0) AddSingle();
    else AddBatch();
}

// Nothing is touched until CheckSingleUser returns an empty key; otherwise the key names the
// message to tell and the typed entries stay. The new user is in memory only, and clearing
// m_addedDone makes the dialog remember that the file lacks it.
void CUserManagement::AddSingle() {
    std::string name = Cp936(m_single->userName->text()), full = Cp936(m_single->fullName->text());
    std::string password = Cp936(m_single->password->text()), confirmation = Cp936(m_single->confirmation->text());
    const std::string failed = usermanagement::CheckSingleUser(name, full, password, confirmation, g_UserList);
    if (!failed.empty()) {
        Tell(failed);
        return;
    }
    const auto p = Permissions(m_single->boxes);
    KeepListTicks();
    auto user = std::make_unique<CEkcncUser>();
    // The texts go in record order: user name, full name, password, the four permissions, and last
    // the batch prefix, a blank for a user added singly.
    user->Set({name, full, password, p[0], p[1], p[2], p[3], " "});
    // The row is made before the record is moved into the list, since the move leaves the pointer
    // empty.
    AddRow(*user);
    g_UserList.push_back(std::move(user));
    m_addedDone = false;
    ResetEditors();
    RebuildPane();
}

void CUserManagement::AddBatch() {
    const std::string prefix = Cp936(m_batch->prefix->text());
    const std::string startText = Cp936(m_batch->start->currentText()), countText = Cp936(m_batch->count->currentText());
    const std::string password = Cp936(m_batch->password->text());
    const usermanagement::BatchCheck check = usermanagement::CheckBatch(
        prefix, startText, countText, password, Cp936(m_batch->confirmation->text()), g_UserList);
    // A name already taken is told first and with its own sentence, built from the start and
    // count; other refusals are told by their key. Both return before any user is made, so a
    // refused batch adds none.
    if (check.nameExists) {
        kt::MessageBox(usermanagement::BatchSentence(startText, countText));
        return;
    }
    if (!check.key.empty()) {
        Tell(check.key);
        return;
    }
    const auto p = Permissions(m_batch->boxes);
    KeepListTicks();
    const std::string stored = usermanagement::StoredPrefix(prefix);
    // From here on the set means the batch just made; ApplyListEdits gives the prefix field's text
    // to these users.
    m_batchUsers.clear();
    for (const std::string& name : usermanagement::BatchNames(prefix, usermanagement::NumberOf(startText),
                                                              usermanagement::NumberOf(countText))) {
        auto user = std::make_unique<CEkcncUser>();
        // A batch user has no full name of its own, so the user name serves for both.
        user->Set({name, name, password, p[0], p[1], p[2], p[3], stored});
        AddRow(*user);
        // The pointer is taken before the move. It stays valid while g_UserList grows, because the
        // vector holds owning pointers and the records themselves do not move.
        m_batchUsers.push_back(user.get());
        g_UserList.push_back(std::move(user));
    }
    m_addedDone = false;
    ResetEditors();
    RebuildPane();
}

// Copies the chosen user into the page that is showing. With several rows selected, the top row of
// the first range counts, not necessarily the clicked one; a negative row clears the selection and
// leaves the page as it is.
void CUserManagement::OnSelectRow(int row) {
    const QList<QTableWidgetSelectionRange> ranges = m_list->selectedRanges();
    m_selectedRow = row < 0 ? -1 : (ranges.isEmpty() ? row : ranges.front().topRow());
    if (m_selectedRow < 0 || m_selectedRow >= int(g_UserList.size())) return;
    const CEkcncUser& user = *g_UserList[size_t(m_selectedRow)];
    const auto cell = [&](int c) { return m_list->CellText(m_selectedRow, c); };
    if (m_tabBar->currentIndex() == 0) {
        m_single->userName->setText(kt::FromCp936(cell(0)));
        m_single->fullName->setText(kt::FromCp936(cell(1)));
        // The list shows no password, so it comes from the record, while names and ticks come from
        // the cells. OnSave later compares this field with the record to find a changed password.
        m_single->password->setText(kt::FromCp936(user.Get(CEkcncUser::PASSWORD)));
        m_single->confirmation->clear();
        TickBoxes(m_single->boxes, cell(2), cell(3), cell(4), cell(5));
    } else {
        // On the batch page the selected users become the ones that receive the prefix on saving;
        // with no whole row selected, the user of m_selectedRow alone does.
        m_batchUsers.clear();
        for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
            if (index.row() < int(g_UserList.size())) m_batchUsers.push_back(g_UserList[size_t(index.row())].get());
        if (m_batchUsers.empty()) m_batchUsers.push_back(&user);
        m_batch->password->setText(kt::FromCp936(user.Get(CEkcncUser::PASSWORD)));
        m_batch->prefix->setText(kt::FromCp936(user.Get(CEkcncUser::BATCH_PREFIX)));
        TickBoxes(m_batch->boxes, cell(2), cell(3), cell(4), cell(5));
    }
}

void CUserManagement::OnDelete() {
    if (m_list->rowCount() == 0) {
        Tell("NoRecords");
        return;
    }
    std::set<int> selected;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows()) selected.insert(index.row());
    if (selected.empty()) {
        Tell("DelUser");
        return;
    }
    KeepListTicks();
    m_list->ShowEditors(false);
    // Deletes from the bottom up, because each removal moves the rows below it. With rows 1 and 3
    // selected, 3 goes first; removing 1 first would turn the old row 3 into row 2 and delete the
    // wrong user.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        m_list->removeRow(*it);
        if (*it >= int(g_UserList.size())) continue;
        // The pointer leaves the batch set before its record is destroyed, or the set would keep a
        // dangling one.
        std::erase(m_batchUsers, g_UserList[size_t(*it)].get());
        g_UserList.erase(g_UserList.begin() + *it);
    }
    m_deletedDone = false;
    // The rows have moved up, so the old number may now mean another user, whose password OnSave
    // would change.
    m_selectedRow = -1;
    ResetEditors();
    RebuildPane();
}

void CUserManagement::OnDeleteAll() {
    if (m_list->rowCount() == 0) {
        Tell("NoRecords");
        return;
    }
    m_list->setRowCount(0);
    m_list->ShowEditors(false);
    // The set points into the records destroyed next, so it is emptied first.
    m_batchUsers.clear();
    while (!g_UserList.empty()) g_UserList.pop_back();
    m_deletedAllDone = false;
    m_selectedRow = -1;
    RebuildPane();
}

// Carries names, permissions and the batch prefix from the list into the records, relying on row i
// being record i; the loop stops at the shorter of the two.
void CUserManagement::ApplyListEdits() {
    // The batch page's prefix belongs to the users it made or was shown for, not to everyone.
    const std::string batchPrefix = m_tabBar->currentIndex() == 1 ? kt::Cp936Trim(Cp936(m_batch->prefix->text())) : std::string();
    for (size_t i = 0; i < g_UserList.size() && int(i) < m_list->rowCount(); ++i) {
        m_list->CommitEditors();
        const auto cell = [&](int c) { return m_list->CellText(int(i), c); };
        CEkcncUser& user = *g_UserList[i];
        const bool prefixed = std::find(m_batchUsers.begin(), m_batchUsers.end(), &user) != m_batchUsers.end();
        // Record order, not column order: the password's place is left empty because the list has
        // none, and cells 5 and 4 change places since the record holds querying scores before
        // managing users. Users outside the batch set get an empty prefix and so keep theirs.
        const std::string texts[] = {cell(0), cell(1), {}, cell(2), cell(3), cell(5), cell(4),
                                     prefixed ? batchPrefix : std::string()};
        // Text by text, an empty cell keeping the record's own: a user whose password this server
        // cannot open (or without a full name) keeps its ticks too.
        for (int t = 0; t < CEkcncUser::kTexts; ++t)
            if (!texts[t].empty()) user.SetText(t, texts[t]);
    }
}

// The pane is rebuilt only after the file is written; false tells the caller to keep its changes
// pending.
bool CUserManagement::WriteRegister() {
    if (!SaveUserFile()) return false;
    RebuildPane();
    return true;
}

// Works in two steps: first a password changed on the single page for the selected user, then
// whatever is pending. A password change sets no mark, so it is written at once and reaches the
// file even when nothing else waits.
void CUserManagement::OnSave() {
    if (m_tabBar->currentIndex() == 0 && m_selectedRow >= 0 && m_selectedRow < int(g_UserList.size())) {
        CEkcncUser& user = *g_UserList[size_t(m_selectedRow)];
        const std::string password = kt::Cp936Trim(Cp936(m_single->password->text()));
        // A user typed over the clicked one (to be added) does not hand the clicked user its password.
        const bool shown = kt::Cp936Trim(Cp936(m_single->userName->text())) == user.Get(CEkcncUser::USER_NAME);
        if (shown && password != user.Get(CEkcncUser::PASSWORD)) {
            // An empty password would let anyone who knows the name log in.
            const std::string failed = usermanagement::CheckPassword(password);
            // A refused password ends the whole save, so pending changes stay pending until it is
            // corrected.
            if (!failed.empty()) {
                Tell(failed);
                return;
            }
            user.SetText(CEkcncUser::PASSWORD, password);
            WriteRegister();
        }
    }
    if (NothingPending()) return;
    // The cells are carried over only when the list was edited; added and deleted users are
    // already in g_UserList.
    if (!m_listEditedDone) ApplyListEdits();
    // The marks follow the file: after a failed write (told as such) the changes still wait, and
    // only a written file is said to be written.
    if (!WriteRegister()) return;
    m_deletedAllDone = m_deletedDone = m_addedDone = m_listEditedDone = true;
    kt::MessageBox(ServerText(kSection, "WARNING_USERSAVE"));
}

// Closes at once when nothing is pending. Otherwise Cancel returns to the dialog, No closes it
// without writing the file, and Yes writes first and closes only if that succeeded.
void CUserManagement::OnExit() {
    if (NothingPending()) {
        accept();
        return;
    }
    const int answer = kt::MessageBox(ServerText(kSection, "CFM_SAVE"), {}, kt::MB_YESNOCANCEL);
    if (answer == kt::IDCANCEL) return;
    if (answer == kt::IDYES) {
        ApplyListEdits();
        // A file that cannot be written keeps the dialog open with its changes.
        if (!WriteRegister()) return;
        m_deletedAllDone = m_deletedDone = m_addedDone = m_listEditedDone = true;
    }
    accept();
}

void RegisterUserAdministration(CServerDoc& document) {
    // The factory keeps a reference to the document and uses it whenever the main frame makes the
    // pane, so the document must outlive that use.
    CMainFrame::SetUsersPaneFactory([&document](QWidget* host) -> QWidget* { return new CUserManagerView(document, host); });
    document.RegisterCommand(kUserManagementCommand, [] {
        CUserManagement dialog(g_pMainFrame);
        dialog.exec();
    });
}
