#include "sharedlib/dialogs/SettingStcikDlg.h"

#include "platform/Codepage.h"
#include "platform/TextFormat.h"
#include "sharedlib/dialogs/DialogLayout.h"
#include "sharedlib/core/LumoSetup.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QListWidget* InGroup(QGroupBox* group) {
    auto* list = new QListWidget(group);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(list);
    return list;
}

}  // namespace

CSettingStcikDlg::CSettingStcikDlg(QWidget* parent) : QDialog(parent) {
    m_stickGroup = new QGroupBox(this);
    m_feelerGroup = new QGroupBox(this);
    m_sticks = InGroup(m_stickGroup);
    m_feelers = InGroup(m_feelerGroup);
    auto* groups = new QHBoxLayout;
    groups->addWidget(m_stickGroup);
    groups->addWidget(m_feelerGroup);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(lumo::OkCancelRow(this, m_ok, m_cancel));
}

void CSettingStcikDlg::InitDialog() {
    static const int kStick[4][2] = {{75, 14}, {100, 20}, {150, 24}, {250, 30}};
    static const double kFeeler[6] = {0.05, 0.1, 0.2, 1, 2, 3};
    static const char* const kStickInch[4] = {"H:3.0  D:0.5", "H:4.0  D:0.8", "H:6.0  D:1.0", "H:10.  D:1.2"};
    static const char* const kFeelerInch[6] = {"h:0.002 in", "h:0.004 in", "h:0.008 in", "h:0.040 in", "h:0.080 in", "h:0.100 in"};
    bool metric = lumo::IsMetricUnit();
    m_sticks->clear();
    m_feelers->clear();
    for (int i = 0; i < 4; ++i)
        m_sticks->addItem(QString::fromStdString(metric ? kt::FormatText("H:%3d, D:%3d", {kStick[i][0], kStick[i][1]}) : kStickInch[i]));
    for (int i = 0; i < 6; ++i)
        m_feelers->addItem(QString::fromStdString(metric ? kt::FormatText("h:%4.2f mm", {kFeeler[i]}) : kFeelerInch[i]));
    if (m_nStick < 0 || m_nStick > 3) m_nStick = 0;
    if (m_nFeeler < 0 || m_nFeeler > 5) m_nFeeler = 3;
    m_sticks->setCurrentRow(m_nStick);
    m_feelers->setCurrentRow(m_nFeeler);
    const char* section = "CSETTINGSTCIKDLG";
    setWindowTitle(kt::FromCp936(lumo::LangText(section, "TITLE")));
    m_stickGroup->setTitle(kt::FromCp936(lumo::LangText(section, "IDC_SS_PROBE")));
    m_feelerGroup->setTitle(kt::FromCp936(lumo::LangText(section, "IDC_SS_FEELER")));
    m_ok->setText(kt::FromCp936(lumo::LangText("GLOBALS", "IDOK")));
    m_cancel->setText(kt::FromCp936(lumo::LangText("GLOBALS", "IDCANCEL")));
}

void CSettingStcikDlg::showEvent(QShowEvent* event) {
    InitDialog();
    QDialog::showEvent(event);
}

void CSettingStcikDlg::accept() {
    auto selected = [](QListWidget* list) {
        QList<QListWidgetItem*> items = list->selectedItems();
        return items.isEmpty() ? -1 : list->row(items.first());
    };
    m_nStick = selected(m_sticks);
    m_nFeeler = selected(m_feelers);
    QDialog::accept();
}
