/*
 * Edits the length, diameter and material of a bar, by hand or from a workpiece file. The members
 * take display units when the dialog opens and are set in millimetres again by a successful
 * accept. Loading a file changes only the edits and m_strFile, so its numbers pass through the
 * same check as typed ones.
 */
#include "sharedlib/dialogs/WorkpieceBarDlg.h"

#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/SetupPictures.h"
#include "sharedlib/dialogs/WorkpieceCommon.h"
#include "sharedlib/dialogs/WorkpieceFiles.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

enum : int { IDC_PICTURE = 1000, IDC_LENGTH = 1001, IDC_DIAMETER = 1003, IDC_OPEN_WPFILE = 1275 };

// The margin above 120 lets through a diameter that rounding in the unit conversion has put
// slightly over the limit.
constexpr double kMaxDiameter = 120.000001;

}  // namespace

CWorkpieceBarDlg::CWorkpieceBarDlg(QWidget* parent) : CLumoDialog("CWORKPIECEDLG", IDD, parent) {
    SetTemplate(330, 150);
    AddControl<QGroupBox>(1111, 7, 7, 200, 112, "IDC_WORKPIECE_LABEL");
    auto* picture = AddControl<QLabel>(IDC_PICTURE, 50, 40, 150, 70);
    picture->setScaledContents(true);
    AddControl<QLabel>(1291, 70, 22, 40, 8, "IDC_WP_LENGTH");
    AddControl<QLineEdit>(IDC_LENGTH, 110, 20, 50, 12);
    AddControl<QLabel>(1290, 12, 64, 36, 8, "IDC_WP_DIAMETER");
    AddControl<QLineEdit>(IDC_DIAMETER, 12, 74, 36, 12);
    AddControl<QLabel>(1276, 214, 10, 109, 8, "IDC_WP_WORKMAT");
    m_material = AddControl<QComboBox>(1051, 214, 20, 109, 14);
    auto* load = AddControl<QPushButton>(IDC_OPEN_WPFILE, 7, 128, 100, 14, "IDC_OPEN_WPFILE");
    AddControl<QPushButton>(kt::IDOK, 214, 128, 50, 14);
    AddControl<QPushButton>(kt::IDCANCEL, 273, 128, 50, 14);
    connect(load, &QPushButton::clicked, this, [this] { OnLoadWorkpieceFile(); });
}

QLineEdit* CWorkpieceBarDlg::Edit(int id) const { return Item<QLineEdit>(id); }

bool CWorkpieceBarDlg::OnInitDialog() {
    Relayout();
    Item<QLabel>(IDC_PICTURE)->setPixmap(lumo::SetupBitmap(240));
    m_dLength = ToDisplay(m_dLength);
    m_dDiameter = ToDisplay(m_dDiameter);
    Edit(IDC_LENGTH)->setText(FormatNumber(m_dLength));
    Edit(IDC_DIAMETER)->setText(FormatNumber(m_dDiameter));
    CLumoDialog::OnInitDialog();
    lumo::FillMaterialList(m_material, m_nMaterial);
    return true;
}

void CWorkpieceBarDlg::OnLoadWorkpieceFile() {
    std::string path;
    if (!lumo::ChooseWorkpieceFile(*this, path)) return;
    m_strFile = path;
    lumo::BarWpValues values;
    const lumo::WpRead read = lumo::ReadBarWpValues(path, values);
    // A file that cannot be opened ends here without a message from this method; a damaged one or
    // one of another kind gets the shared failure message.
    if (read == lumo::WpRead::CannotOpen) return;
    if (read != lumo::WpRead::Ok) {
        lumo::ShowWorkpieceFileFailure();
        return;
    }
    // The file holds millimetres.
    const double f = lumo::GetMmToUnitFactor();
    Edit(IDC_LENGTH)->setText(FormatNumber(values.length * f));
    Edit(IDC_DIAMETER)->setText(FormatNumber(values.diameter * f));
}

void CWorkpieceBarDlg::accept() {
    double length = 0, diameter = 0;
    if (!ReadNumber(Edit(IDC_LENGTH), length) || !ReadNumber(Edit(IDC_DIAMETER), diameter)) return;
    const double f = lumo::GetUnitToMmFactor();
    // The limits are in millimetres, so the typed number is converted for the test. With a factor
    // of 25.4, a diameter of 4 gives 101.6 and passes, while 5 gives 127 and is refused.
    if (f * diameter < 5 || f * diameter > kMaxDiameter) {
        Message("DIAMETER");
        return;
    }
    // Without a selection the index is -1, and the previous material number is kept.
    if (m_material->currentIndex() >= 0) m_nMaterial = m_material->currentIndex();
    m_dLength = ToMillimetres(length);
    m_dDiameter = ToMillimetres(diameter);
    CLumoDialog::accept();
}
