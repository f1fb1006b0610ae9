// The student selection: one row per logged-in user with a tick, a select-all box, and the list's
// right-click menu that ticks or clears the highlighted rows.
#include "server/papers/gui/PaperDialogs.h"

#include "platform/Codepage.h"
#include "platform/TextFormat.h"
#include "server/admin/UserRegister.h"
#include "server/controls/gui/QuickList.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerGlobals.h"
#include "sharedlib/dialogs/ParamTreeExports.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <set>

namespace {

const char* const kSection = "CSelectStudentDlg";
QString Text(const char* section, const char* key) { return kt::FromCp936(ServerText(section, key)); }

}  // namespace

CSelectStudentDlg::CSelectStudentDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Text(kSection, "DLGNAME"));
    auto* layout = new QVBoxLayout(this);
    m_list = new CQuickList(this);
    m_list->InsertColumn(0, ServerText(kSection, "TEXT_USERSEL"), 0, 65);
    m_list->InsertColumn(1, ServerText(kSection, "TEXT_USERNAME"), 2, 362);
    for (const auto& user : g_UserList) {
        if (user->m_strAddress.empty()) continue;
        QuickListRow row;
        row.userName = user->Get(CEkcncUser::USER_NAME);
        m_list->rows.push_back(std::move(row));
    }
    m_list->getItemData = [this](QuickListItemData& data) {
        if (data.item < 0 || data.item >= int(m_list->rows.size())) return;
        const QuickListRow& row = m_list->rows[size_t(data.item)];
        const size_t column = size_t(std::clamp(data.column, 0, 2));
        data.noSelection = false;
        data.bold = row.bold[column];
        data.italic = row.italic[column];
        data.alignment = 2;
        if (data.column == 0) {
            data.hasCheckBox = true;
            data.checkBoxNoSelection = false;
            data.checked = row.checked[0];
            data.text.clear();
        } else {
            data.text = row.userName;
        }
        data.toolTip = row.userName;
    };
    // A click anywhere on a row turns its tick over.
    m_list->onClick = [this](int item, int, bool, bool) {
        if (item < 0 || item >= int(m_list->rows.size())) return;
        m_list->rows[size_t(item)].checked[0] = !m_list->rows[size_t(item)].checked[0];
        m_list->viewport()->update();
    };
    m_list->onCommand = [this](int command) { OnMenuCommand(command); };

    m_all = new QCheckBox(Text(kSection, "TEXT_SELECTALL"), this);
    m_all->setObjectName("selectAll");
    connect(m_all, &QCheckBox::clicked, this, &CSelectStudentDlg::OnSelectAll);
    const std::string tip = kt::FormatText("%s\"%s\",\"%s\"", {ServerText(kSection, "TIPINFO"),
                                                                ServerText(kSection, "MENU_BATCHADD"),
                                                                ServerText(kSection, "MENU_CANCEL")});
    m_tip = new QLabel(kt::FromCp936(tip), this);
    m_tip->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(Text(kSection, "TEXT_IDOK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(Text(kSection, "TEXT_IDCANCEL"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    layout->addWidget(m_list, 1);
    layout->addWidget(m_all);
    layout->addWidget(m_tip);
    layout->addWidget(buttons);
    RefreshList();
    resize(470, 400);
}

bool CSelectStudentDlg::IsChecked(int row) const {
    return row >= 0 && row < int(m_list->rows.size()) && m_list->rows[size_t(row)].checked[0];
}

void CSelectStudentDlg::RefreshList() {
    // The same count keeps the highlighted rows.
    if (m_list->ItemCount() != int(m_list->rows.size())) m_list->SetItemCount(int(m_list->rows.size()));
    m_list->viewport()->update();
}

void CSelectStudentDlg::OnSelectAll() {
    m_selectAllOn = !m_selectAllOn;
    m_all->setChecked(m_selectAllOn);
    m_list->setSelectionBehavior(m_selectAllOn ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    for (QuickListRow& row : m_list->rows) row.checked[0] = m_selectAllOn;
    RefreshList();
}

void CSelectStudentDlg::OnMenuCommand(int command) {
    if (command != 1904 && command != 1905) return;
    std::set<int> highlighted;
    for (const QModelIndex& index : m_list->selectionModel()->selectedIndexes()) highlighted.insert(index.row());
    for (int row : highlighted)
        if (row >= 0 && row < int(m_list->rows.size())) m_list->rows[size_t(row)].checked[0] = command == 1904;
    RefreshList();
}

void CSelectStudentDlg::accept() {
    g_SelectedUserNames.clear();
    for (const QuickListRow& row : m_list->rows)
        if (row.checked[0]) g_SelectedUserNames.push_back(row.userName);
    QDialog::accept();
}

void CSelectStudentDlg::reject() {
    g_SelectedUserNames.clear();
    QDialog::reject();
}

void RegisterOperationTestCommands(CServerDoc& document, QWidget* parent) {
    document.SetOperationTestDialogs(
        [parent] {
            CSelectStudentDlg dialog(parent);
            return dialog.exec() == QDialog::Accepted;
        },
        [](std::array<int, 7>& n) { return SetOperationTestParam(&n[0], &n[1], &n[2], &n[3], &n[4], &n[5], &n[6]); });
}
