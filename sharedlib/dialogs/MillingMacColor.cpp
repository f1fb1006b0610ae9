/*
 * Ties the shared colour page to the mill colours: the base receives the arrays and the flag, and
 * m_values refers to the same record for restoring defaults.
 */
#include "sharedlib/dialogs/MillingMacColor.h"

#include "sharedlib/dialogs/ParamTreeRules.h"

CMillingMacColor::CMillingMacColor(lumo::CParamTreeValues::MillColors& values, QWidget* parent)
    : CMacColorPage("CMILLINGMACCOLOR", IDD, values.path, values.workpiece, values.g00Dashed, parent),
      m_values(values) {
    CreateControls(1503, "IDC_MILL_PATH_STATIC", 1504, "IDC_MILL_WORKPIECE_STATIC");
}

bool CMillingMacColor::UpdateData(bool saveAndValidate) { return UpdateSwitches(saveAndValidate); }

bool CMillingMacColor::OnInitDialog() {
    FillLists();
    UpdateSwitches(false);
    // The base call sets the captions and comes after the rows are filled.
    return CMacColorPage::OnInitDialog();
}

void CMillingMacColor::SetPathDefaults() { lumo::ResetMillPathColors(m_values); }
void CMillingMacColor::SetWorkpieceDefaults() { lumo::ResetMillWorkpieceColors(m_values); }
