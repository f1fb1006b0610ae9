/*
 * Lets the user edit the LatheOper values through two radio groups, two check boxes and two
 * sliders. The constructor only builds the controls; OnInitDialog loads them through
 * UpdateData(false), and the owner stores them with UpdateData(true). Edits stay in the controls
 * until that store, and a new load overwrites them.
 */
#include "sharedlib/dialogs/ParamLatheOper.h"

#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/ParamPageHelpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

CParamLatheOper::CParamLatheOper(lumo::CParamTreeValues::LatheOper& values, QWidget* parent)
    : CTabPageKTL("CPARAMLATHEOPER", IDD, parent), m_values(values) {
    SetTemplate(266, 185);
    AddControl<QGroupBox>(1382, 7, 4, 252, 28, "IDC_OP_TOOLPOST1");
    auto* front = AddControl<QRadioButton>(1369, 16, 16, 105, 10, "IDC_TOOLTOWER_FRONT");
    auto* rear = AddControl<QRadioButton>(1370, 136, 16, 120, 10, "IDC_TOOLTOWER_BACK");
    // The order in the list is the stored number: front is 0, rear is 1.
    m_toolPost = lumo::RadioGroup(this, {front, rear});
    AddControl<QGroupBox>(1383, 7, 35, 252, 40, "IDC_OP_TOOLPOST2");
    auto* four = AddControl<QRadioButton>(1371, 16, 47, 105, 10, "IDC_TOOLTOWER_FOUR");
    auto* eight = AddControl<QRadioButton>(1372, 136, 47, 120, 10, "IDC_TOOLTOWER_EIGHT");
    auto* twelve = AddControl<QRadioButton>(1375, 16, 60, 105, 10, "IDC_TOOLTOWER_TWELVE");
    auto* sixteen = AddControl<QRadioButton>(1376, 136, 60, 120, 10, "IDC_TOOLTOWER_SIXTEEN");
    // Stored as 0 to 3 for four, eight, twelve and sixteen, not as the number of positions.
    // Reordering the list would change the meaning of saved values.
    m_turret = lumo::RadioGroup(this, {four, eight, twelve, sixteen});
    m_closeDoor = AddControl<QCheckBox>(1368, 14, 80, 245, 10, "IDC_CLOSE_PORT");
    m_protect = AddControl<QCheckBox>(1088, 14, 93, 245, 10, "IDC_PRG_PROTECT_OPEN");
    AddControl<QGroupBox>(1384, 7, 107, 252, 36, "IDC_OP_CHNGTLSPD");
    AddControl<QLabel>(1386, 14, 122, 30, 10, "IDC_OP_CHNGTLSPDSLOW");
    m_speed = AddControl<QSlider>(1373, 46, 118, 166, 20);
    AddControl<QLabel>(1387, 216, 122, 36, 10, "IDC_OP_CHNGTLSPDFAST");
    AddControl<QGroupBox>(1385, 7, 146, 252, 36, "IDC_OP_CLAMPSPD");
    AddControl<QLabel>(1388, 14, 161, 30, 10, "IDC_OP_CLAMPSPDSLOW");
    m_clamp = AddControl<QSlider>(1374, 46, 157, 166, 20);
    AddControl<QLabel>(1389, 216, 161, 36, 10, "IDC_OP_CLAMPSPDFAST");
}

// Load before the first save: a new QSlider stands at 0, outside the 1 to 10 used here. Loading
// sets the range before the value, so a stored 14 shows as 10 and is saved as 10. A radio index
// with no matching button leaves its group unchecked and saves as -1.
bool CParamLatheOper::UpdateData(bool saveAndValidate) {
    if (saveAndValidate) {
        m_values.toolChangeSpeed = m_speed->value();
        m_values.clampingSpeed = m_clamp->value();
        m_values.closeDoor = m_closeDoor->isChecked() ? 1 : 0;
        m_values.programProtect = m_protect->isChecked() ? 1 : 0;
        m_values.toolPost = lumo::RadioIndex(m_toolPost);
        m_values.turretKind = lumo::RadioIndex(m_turret);
    } else {
        lumo::SetSliderRange(m_speed, 1, 10, m_values.toolChangeSpeed);
        lumo::SetSliderRange(m_clamp, 1, 10, m_values.clampingSpeed);
        m_closeDoor->setChecked(m_values.closeDoor != 0);
        m_protect->setChecked(m_values.programProtect != 0);
        lumo::SetRadioIndex(m_toolPost, m_values.toolPost);
        lumo::SetRadioIndex(m_turret, m_values.turretKind);
    }
    return true;
}

bool CParamLatheOper::OnInitDialog() {
    UpdateData(false);
    // Hiding the box does not clear it: UpdateData still loads and saves it, so programProtect
    // survives a run in Siemens mode.
    m_protect->setVisible(lumo::GetSiemensMode() == 0);
    return CTabPageKTL::OnInitDialog();
}
