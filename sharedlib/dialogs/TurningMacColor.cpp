/*
 * Puts a metal-colour check box on top of the shared colour page and moves its state to and from
 * the caller's TurnColors. The page works on that object by reference, so it must outlive the
 * page.
 */
#include "sharedlib/dialogs/TurningMacColor.h"

#include "sharedlib/dialogs/ParamTreeRules.h"

#include <QCheckBox>

CTurningMacColor::CTurningMacColor(lumo::CParamTreeValues::TurnColors& values, QWidget* parent)
    : CMacColorPage("CTURNINGMACCOLOR", IDD, values.path, values.workpiece, values.g00Dashed, parent),
      m_values(values) {
    CreateControls(1511, "IDC_PATH_STATIC", 1512, "IDC_WORKPIECE_STATIC");
    m_metal = AddControl<QCheckBox>(1515, 132, 162, 127, 10, "IDC_CHECK_ORG_COLOR");
}

bool CTurningMacColor::UpdateData(bool saveAndValidate) {
    if (saveAndValidate) m_values.useMetalColour = m_metal->isChecked() ? 1 : 0;
    else m_metal->setChecked(m_values.useMetalColour != 0);
    return UpdateSwitches(saveAndValidate);
}

bool CTurningMacColor::OnInitDialog() {
    FillLists();
    // Loads the switches from the values before the base class finishes the initialisation.
    UpdateData(false);
    return CMacColorPage::OnInitDialog();
}

void CTurningMacColor::SetPathDefaults() { lumo::ResetTurnPathColors(m_values); }
void CTurningMacColor::SetWorkpieceDefaults() { lumo::ResetTurnWorkpieceColors(m_values); }
