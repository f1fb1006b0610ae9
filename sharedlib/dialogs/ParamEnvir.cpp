/*
 * Edits environment options held by the caller through the reference m_values, which must outlive
 * the page. Loading fills the check boxes and angles together, but saving is split:
 * UpdateData(true) stores the check boxes and ReadAngles the angles, so a caller that wants both
 * has to call both. The background colour goes straight into the values when it is chosen.
 */
#include "sharedlib/dialogs/ParamEnvir.h"

#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/ColorChooser.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CParamEnvir::CParamEnvir(lumo::CParamTreeValues::Envir& values, QWidget* parent)
    : CTabPageKTL("CPARAMENVIR", IDD, parent), m_values(values) {
    SetTemplate(266, 185);
    AddControl<QGroupBox>(1062, 7, 7, 252, 40, "IDC_PANELTIPS");
    m_tips = AddControl<QCheckBox>(1054, 16, 24, 240, 10, "IDC_TIP_PANEL");
    AddControl<QGroupBox>(1061, 7, 52, 252, 40, "IDC_EXEMUTPRG");
    m_multiple = AddControl<QCheckBox>(1055, 16, 69, 240, 10, "IDC_MULTI_EXE");
    m_angleGroup = AddControl<QGroupBox>(1297, 7, 97, 252, 84, "IDC_ANGLE");
    auto* describe = AddControl<QLabel>(1300, 16, 110, 240, 26, "IDC_ANGLEDESCRIBE");
    describe->setWordWrap(true);
    describe->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* startLabel = AddControl<QLabel>(1298, 16, 142, 90, 10, "IDC_STARTANGLE");
    m_start = AddControl<QLineEdit>(1253, 110, 140, 60, 13);
    auto* endLabel = AddControl<QLabel>(1299, 16, 160, 90, 10, "IDC_ENDANGLE");
    m_end = AddControl<QLineEdit>(1254, 110, 158, 60, 13);
    // Collected so that the labels, edits and group are hidden and shown as one.
    m_angleControls = {m_angleGroup, describe, startLabel, endLabel, m_start, m_end};
    // The background colour is set by the programs; its controls are not offered.
    m_colourGroup = AddControl<QGroupBox>(1060, 180, 140, 60, 40, "IDC_BACKGROUND");
    m_frameGroup = AddControl<QGroupBox>(1042, 186, 150, 20, 20);
    m_select = AddControl<QPushButton>(1043, 210, 155, 26, 14, "IDC_BUTTON_SELCOLOR");
    connect(m_select, &QPushButton::clicked, this, [this] { ChooseBackground(); });
    for (QWidget* control : m_angleControls) control->hide();
    // The cast gives the list a single element type; with a QPushButton pointer among QWidget
    // pointers it could not be deduced.
    for (QWidget* control : {m_colourGroup, m_frameGroup, static_cast<QWidget*>(m_select)}) control->hide();
}

bool CParamEnvir::UpdateData(bool saveAndValidate) {
    if (saveAndValidate) {
        m_values.panelTips = m_tips->isChecked() ? 1 : 0;
        m_values.multipleInstances = m_multiple->isChecked() ? 1 : 0;
    } else {
        m_tips->setChecked(m_values.panelTips != 0);
        m_multiple->setChecked(m_values.multipleInstances != 0);
        m_start->setText(FormatNumber(m_values.startAngle));
        m_end->setText(FormatNumber(m_values.endAngle));
    }
    return true;
}

bool CParamEnvir::ReadAngles() {
    // Both fields are read into locals first, so a bad end angle does not leave a new start angle
    // stored beside the old end.
    double start = 0, end = 0;
    if (!ReadNumber(m_start, start) || !ReadNumber(m_end, end)) return false;
    m_values.startAngle = start;
    m_values.endAngle = end;
    return true;
}

bool CParamEnvir::ChooseBackground() {
    // The chooser works on a copy, so a cancelled choice leaves the stored colour as it was.
    kt::COLORREF chosen = m_values.background;
    if (!lumo::ChooseColor(this, 0, chosen)) return false;
    m_values.background = chosen;
    update();
    return true;
}

bool CParamEnvir::OnInitDialog() {
    UpdateData(false);
    m_colourFrame = m_frameGroup->contentsRect();
    // The constructor hid the angle controls; they appear only in lathe mode, although their texts
    // are filled in either way.
    for (QWidget* control : m_angleControls) control->setVisible(lumo::GetLatheMode() != 0);
    return CTabPageKTL::OnInitDialog();
}
