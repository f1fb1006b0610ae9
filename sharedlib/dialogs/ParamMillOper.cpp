/*
 * Moves the MillOper values into a slider, four check boxes and a radio pair, and back again.
 * OnInitDialog performs the load; nothing is written to the values until the owner calls
 * UpdateData(true). Both directions live in UpdateData, so a new option needs a line in each
 * branch, or it is shown without being saved or saved without being shown.
 */
#include "sharedlib/dialogs/ParamMillOper.h"

#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/ParamPageHelpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

CParamMillOper::CParamMillOper(lumo::CParamTreeValues::MillOper& values, QWidget* parent)
    : CTabPageKTL("CPARAMMILLOPER", IDD, parent), m_values(values) {
    SetTemplate(266, 185);
    AddControl<QGroupBox>(1074, 7, 7, 252, 42, "IDC_CHNGSPEED");
    AddControl<QLabel>(1075, 14, 24, 30, 10, "IDC_OPER_SLOW");
    m_speed = AddControl<QSlider>(1028, 46, 20, 166, 20);
    AddControl<QLabel>(1076, 216, 24, 36, 10, "IDC_OPER_FAST");
    m_closeDoor = AddControl<QCheckBox>(1052, 14, 58, 245, 10, "IDC_CHECK_CLOSEDOOR");
    m_protect = AddControl<QCheckBox>(1088, 14, 73, 245, 10, "IDC_PRG_PROTECT_OPEN");
    m_coolant = AddControl<QCheckBox>(1053, 14, 88, 245, 10, "IDC_CHECK_COOLANT");
    m_spindle = AddControl<QCheckBox>(1054, 14, 103, 245, 10, "IDC_CHECK_SPINDLE");
    AddControl<QGroupBox>(1077, 7, 121, 252, 34, "IDC_OPER_TOOL_POST");
    auto* vertical = AddControl<QRadioButton>(1057, 16, 136, 105, 10, "IDC_ATC_MODE1");
    auto* horizontal = AddControl<QRadioButton>(1058, 136, 136, 120, 10, "IDC_ATC_MODE2");
    // List order gives the stored magazineType: vertical is 0, horizontal is 1.
    m_magazine = lumo::RadioGroup(this, {vertical, horizontal});
}

// Check boxes save strictly 0 or 1, whatever nonzero value was loaded. The slider takes its 1 to
// 10 range during the load, so a stored 0 appears as 1 and is saved as 1.
bool CParamMillOper::UpdateData(bool saveAndValidate) {
    if (saveAndValidate) {
        m_values.toolChangeSpeed = m_speed->value();
        m_values.closeDoor = m_closeDoor->isChecked() ? 1 : 0;
        m_values.programProtect = m_protect->isChecked() ? 1 : 0;
        m_values.coolantPause = m_coolant->isChecked() ? 1 : 0;
        m_values.spindleStop = m_spindle->isChecked() ? 1 : 0;
        m_values.magazineType = lumo::RadioIndex(m_magazine);
    } else {
        lumo::SetSliderRange(m_speed, 1, 10, m_values.toolChangeSpeed);
        m_closeDoor->setChecked(m_values.closeDoor != 0);
        m_protect->setChecked(m_values.programProtect != 0);
        m_coolant->setChecked(m_values.coolantPause != 0);
        m_spindle->setChecked(m_values.spindleStop != 0);
        lumo::SetRadioIndex(m_magazine, m_values.magazineType);
    }
    return true;
}

// Visibility affects the display alone; the hidden switch keeps its loaded state and is still
// saved.
bool CParamMillOper::OnInitDialog() {
    UpdateData(false);
    // The program-protect switch belongs to the FANUC panels.
    m_protect->setVisible(lumo::GetSiemensMode() == 0);
    return CTabPageKTL::OnInitDialog();
}
