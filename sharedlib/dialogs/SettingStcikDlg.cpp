/*
 * Two lists with their pictures are built in the constructor, filled and preselected when the
 * dialog opens, and read back into m_nStick and m_nFeeler on accept. Those fields hold row
 * numbers, not sizes. The metric and inch tables must therefore keep the same order, or one index
 * would name different sizes in the two unit systems.
 */
#include "sharedlib/dialogs/SettingStcikDlg.h"

#include "platform/TextFormat.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/ModuleState.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

QLabel* Picture(CLumoDialog& dialog, int id, int x, int y, int cx, int cy, int bitmap) {
    auto* picture = dialog.AddControl<QLabel>(id, x, y, cx, cy);
    picture->setPixmap(lumo::LibraryBitmap(bitmap));
    picture->setAlignment(Qt::AlignCenter);
    return picture;
}

}  // namespace

CSettingStcikDlg::CSettingStcikDlg(QWidget* parent) : CLumoDialog("CSETTINGSTCIKDLG", IDD, parent) {
    SetTemplate(282, 152);
    AddControl<QGroupBox>(1081, 7, 7, 158, 118, "IDC_SS_PROBE");
    m_sticks = AddControl<QListWidget>(1047, 14, 20, 82, 50);
    Picture(*this, 1045, 102, 18, 58, 102, 140);
    Picture(*this, 1046, 14, 76, 82, 45, 141);
    AddControl<QGroupBox>(1082, 171, 7, 104, 118, "IDC_SS_FEELER");
    m_feelers = AddControl<QListWidget>(1048, 178, 20, 90, 56);
    Picture(*this, 1049, 178, 80, 90, 42, 139);
    AddControl<QPushButton>(1, 169, 132, 50, 14);
    AddControl<QPushButton>(2, 225, 132, 50, 14);
}

bool CSettingStcikDlg::OnInitDialog() {
    // Millimetre values for H and D; row 0 (75, 14) pairs with the inch text of 3.0 and 0.5.
    static const int kStick[4][2] = {{75, 14}, {100, 20}, {150, 24}, {250, 30}};
    static const double kFeeler[6] = {0.05, 0.1, 0.2, 1, 2, 3};
    static const char* const kStickInch[4] = {"H:3.0  D:0.5", "H:4.0  D:0.8", "H:6.0  D:1.0", "H:10.  D:1.2"};
    static const char* const kFeelerInch[6] = {"h:0.002 in", "h:0.004 in", "h:0.008 in", "h:0.040 in", "h:0.080 in", "h:0.100 in"};
    const bool metric = lumo::IsMetricUnit();
    // Emptied first, so that a second initialisation does not append the rows again.
    m_sticks->clear();
    m_feelers->clear();
    for (int i = 0; i < 4; ++i)
        m_sticks->addItem(QString::fromStdString(metric ? kt::FormatText("H:%3d, D:%3d", {kStick[i][0], kStick[i][1]}) : kStickInch[i]));
    // Also catches the -1 that accept stores for an empty selection.
    if (m_nStick < 0 || m_nStick > 3) m_nStick = 0;
    m_sticks->setCurrentRow(m_nStick);
    for (int i = 0; i < 6; ++i)
        m_feelers->addItem(QString::fromStdString(metric ? kt::FormatText("h:%4.2f mm", {kFeeler[i]}) : kFeelerInch[i]));
    // Row 3 is the 1 mm gauge, or 0.040 in.
    if (m_nFeeler < 0 || m_nFeeler > 5) m_nFeeler = 3;
    m_feelers->setCurrentRow(m_nFeeler);
    return CLumoDialog::OnInitDialog();
}

void CSettingStcikDlg::accept() {
    // Gives the row of the first selected item, or -1 when nothing is selected.
    auto selected = [](QListWidget* list) {
        QList<QListWidgetItem*> items = list->selectedItems();
        return items.isEmpty() ? -1 : list->row(items.first());
    };
    m_nStick = selected(m_sticks);
    m_nFeeler = selected(m_feelers);
    CLumoDialog::accept();
}
