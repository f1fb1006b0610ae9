/*
 * Shows a list of names in a modal dialog and hands back the chosen one by position and by text.
 * The caller fills names, runs exec, which rebuilds the list on every run, and reads selectedIndex
 * and selectedName after an accepted result; a cancelled run leaves both as they were.
 */
#include "server/admin/gui/TableListDlg.h"

#include "platform/Codepage.h"
#include "server/admin/gui/TestClassesCommon.h"
#include "server/core/ServerGlobals.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
const char* const kSection = "CTABLEListDlg";
}

CTABLEListDlg::CTABLEListDlg(QWidget* parent) : QDialog(parent), m_list(new QListWidget(this)) {
    setWindowTitle(kt::FromCp936(ServerText(kSection, "TITLE")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(kt::FromCp936(ServerText(kSection, "IDC_TEST_TABLELIST_DLG_LIST")), this));
    layout->addWidget(m_list, 1);
    layout->addWidget(ExamOkCancel(this));
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

int CTABLEListDlg::exec() {
    m_list->clear();
    for (const std::string& name : names) m_list->addItem(kt::FromCp936(name));
    // The first entry preselected: OK always hands back an entry.
    if (m_list->count() > 0) m_list->setCurrentRow(0);
    return QDialog::exec();
}

void CTABLEListDlg::accept() {
    // Without a current row the dialog stays open: an empty list can be left by cancelling but not
    // by OK.
    if (m_list->count() == 0 || m_list->currentRow() < 0) return;
    selectedIndex = m_list->currentRow();
    selectedName = kt::ToCp936(m_list->currentItem()->text());
    QDialog::accept();
}
