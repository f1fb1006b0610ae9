/*
 * Keeps a table whose row i mirrors entry i of g_UserList and runs commands on the selected row.
 * The constructor hands the document the pane and a command callback, and the destructor takes
 * both back. Refresh rewrites the rows and can make them anew, while UpdateUser and AddUserMessage
 * touch one row, found by comparing the user's pointer. Position is the only link between row and
 * user, so after entries are added or removed the rows match again only once Refresh has run with
 * rebuild.
 */
#include "server/admin/gui/UserManagerView.h"

#include "platform/Codepage.h"
#include "server/admin/UserRegister.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerGlobals.h"
#include "server/core/gui/UserMsgDlg.h"

#include <QHeaderView>

namespace {

const char* const kSection = "CUserManagerView";
// Of a student's last message, what its row shows.
constexpr std::size_t kLastMessageBytes = 256;

enum Command : int { ID_SET_TEACHER = 32800, ID_FORCE_OFFLINE = 32801, ID_USER_MESSAGES = 32802 };

// The position in this table is the column number SetCell and FillRow use, so a new column goes at
// the end or those numbers must change too.
constexpr struct {
    const char* key;
    int width;
} kColumns[] = {{"ctl1", 40}, {"ctl2", 120}, {"ctl3", 130}, {"ctl4", 100}, {"ctl5", 100}, {"ctl6", 350}};

// Returned by reference so that the constructor and destructor can assign the one shared pointer
// through it.
CUserManagerView*& TheView() {
    static CUserManagerView* view = nullptr;
    return view;
}

}  // namespace

CUserManagerView::CUserManagerView(CServerDoc& doc, QWidget* parent) : QTableWidget(parent), m_doc(doc) {
    setColumnCount(int(std::size(kColumns)));
    QStringList headers;
    for (const auto& column : kColumns) headers << kt::FromCp936(ServerText(kSection, column.key));
    setHorizontalHeaderLabels(headers);
    for (int c = 0; c < int(std::size(kColumns)); ++c) setColumnWidth(c, kColumns[c].width);
    verticalHeader()->hide();
    // Dragging a header changes only the visual order; the logical column numbers used below stay
    // the same.
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setStyleSheet("QTableWidget { background-color: rgb(200, 255, 200); }");
    // The clicked cell's position is not used: ShowUserMessages reads the selection.
    connect(this, &QTableWidget::cellDoubleClicked, this, [this] { ShowUserMessages(); });

    TheView() = this;
    m_doc.SetUsersPane(this);
    // The callback captures this, so the destructor must replace it before the pane is gone.
    m_doc.SetUsersPaneCommands([this](int command) { OnCommand(command); });
    // Comes last because the columns must exist before cells are set. The second true leaves the
    // teacher's name without its mark on this first fill.
    Refresh(true, true);
}

CUserManagerView::~CUserManagerView() {
    m_doc.SetUsersPane(nullptr);
    m_doc.SetUsersPaneCommands({});
    if (TheView() == this) TheView() = nullptr;
    // The window was made without a parent, so Qt does not delete it with the pane.
    delete m_messages;
}

CUserManagerView* CUserManagerView::Instance() { return TheView(); }

// Makes the item on first use, as clearContents deletes them all; setItem gives it to the table.
// The tooltip repeats the text for columns too narrow to show it.
void CUserManagerView::SetCell(int row, int column, const std::string& text) {
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, column, cell);
    }
    cell->setText(kt::FromCp936(text));
    cell->setToolTip(cell->text());
}

std::string CUserManagerView::CellText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? kt::ToCp936(cell->text()) : std::string();
}

// Row `row` from register entry `row`: the online mark, columns 2-4 while online (an offline
// user's stay as they were), the last message, and with withName the name with the teacher mark.
void CUserManagerView::FillRow(int row, bool online, bool markTeacher, bool withName) {
    // The index is not checked here; both callers keep it below the register's size and the row
    // count.
    const CEkcncUser& user = *g_UserList[size_t(row)];
    SetCell(row, 0, ServerText(kSection, online ? "sTemp" : "sTemp1"));
    if (online) {
        SetCell(row, 2, user.m_strLoginTime);
        SetCell(row, 3, user.m_strProduct);
        SetCell(row, 4, user.m_strAddress);
    }
    if (withName) {
        std::string name = user.Get(CEkcncUser::USER_NAME);
        // The comparison uses the bare name, and the whole cell is rewritten, so the suffix cannot
        // pile up over repeated refreshes.
        if (markTeacher && name == m_doc.m_strTeacherName) name += ServerText(kSection, "sTemp2");
        SetCell(row, 1, name);
    }
    SetCell(row, 5, kt::Cp936Cut(user.m_strStatus, kLastMessageBytes));
}

void CUserManagerView::Refresh(bool rebuild, bool suppressTeacherMark) {
    if (rebuild) {
        // FillRow skips columns 2-4 of offline users, so without this they would show values left
        // by whoever had the row before.
        clearContents();
        setRowCount(int(g_UserList.size()));
        // Forgets the message window's user once the register no longer holds that record; the
        // pointer is compared, not followed.
        if (EntryOf(m_messagesUser) < 0) m_messagesUser = nullptr;
    }
    // Without a rebuild, entries beyond the rows have no row to write into.
    const int rows = std::min(rowCount(), int(g_UserList.size()));
    // A non-empty address is what counts as online. With 10 rows and 12 entries and no rebuild,
    // rows 0 to 9 are filled and the last two users wait for the next rebuild.
    for (int i = 0; i < rows; ++i) FillRow(i, !g_UserList[size_t(i)]->m_strAddress.empty(), !suppressTeacherMark, true);
}

// The register entry of the user (its row has the same index); -1 when none.
int CUserManagerView::EntryOf(const CEkcncUser* user) {
    for (size_t i = 0; i < g_UserList.size(); ++i)
        if (g_UserList[i].get() == user) return int(i);
    return -1;
}

int CUserManagerView::UpdateUser(const CEkcncUser& user) {
    const int entry = EntryOf(&user);
    if (entry < 0) return 0;
    // The name cell is left alone, so a teacher mark already shown stays. The result is 1 even
    // when the entry has no row yet.
    if (entry < rowCount()) FillRow(entry, !g_UserList[size_t(entry)]->m_strAddress.empty(), false, false);
    return 1;
}

void CUserManagerView::AddUserMessage(const CEkcncUser& user, const std::string& text) {
    // The open window follows only the user it was last filled for; messages of others reach just
    // their row.
    if (m_messages && m_messagesUser == &user) m_messages->AddMessage(text);
    const int entry = EntryOf(&user);
    // The cell shows the message's start: a student's text may be of any length, and the row is
    // laid out again with every message. The message window keeps it whole.
    if (entry >= 0 && entry < rowCount()) SetCell(entry, 5, kt::Cp936Cut(text, kLastMessageBytes));
}

int CUserManagerView::SelectedRow() const {
    const QList<QTableWidgetItem*> items = selectedItems();
    if (items.isEmpty()) return -1;
    // Single selection of whole rows means that all selected items share one row, so the first is
    // enough.
    return items.front()->row();
}

void CUserManagerView::ShowUserMessages() {
    if (!m_messages) m_messages = new CUserMsgDlg(nullptr);
    const int row = SelectedRow();
    if (row < 0 || row >= int(g_UserList.size())) return;
    const CEkcncUser& user = *g_UserList[size_t(row)];
    // Set together with the window's contents, so that AddUserMessage appends later messages to
    // the right user's list.
    m_messagesUser = &user;
    m_messages->SetUser(user.Get(CEkcncUser::USER_NAME), user.m_strAddress);
    m_messages->FillMessages(user.m_Messages);
    m_messages->show();
    m_messages->raise();
}

void CUserManagerView::SetTeacherFromSelection() {
    const int row = SelectedRow();
    if (row < 0) return;
    if (row < int(g_UserList.size())) m_doc.SetTeacher(*g_UserList[size_t(row)]);
    // Every name is rewritten, which takes the mark off the former teacher's row and puts it on
    // the new one. The rows are kept, and the selection with them.
    Refresh(false, false);
}

void CUserManagerView::ForceOffline() {
    const int row = SelectedRow();
    if (row < 0 || row >= int(g_UserList.size())) return;
    const CEkcncUser& user = *g_UserList[size_t(row)];
    m_doc.KickUser(user);
    // The user's own login only: several clients may share one address.
    std::string name;
    // A copy, so the argument stays the same even if the logout changes the user's record.
    const std::string address = user.m_strAddress;
    if (m_doc.LogoutAddress(address, name, user.m_nConnection)) UpdateUser(user);
}

void CUserManagerView::OnCommand(int command) {
    switch (command) {
    case ID_SET_TEACHER: SetTeacherFromSelection(); break;
    case ID_FORCE_OFFLINE: ForceOffline(); break;
    case ID_USER_MESSAGES: ShowUserMessages(); break;
    default: break;
    }
}
