/*
 * Edits two options of the referenced GCode values: pulse programming through a check box and the
 * end-of-block mode through two hidden radios. Opening loads both from the values. Saving takes
 * two calls, because UpdateData carries just the pulse option and ReadEndOfBlock stores the radio
 * state. Captions are applied again on each show and hide, after the base class has handled the
 * event.
 */
#include "sharedlib/dialogs/ParamGCodeProgram.h"

#include "sharedlib/core/LumoSetup.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

CParamGCodeProgram::CParamGCodeProgram(lumo::CParamTreeValues::GCode& values, QWidget* parent)
    : CTabPageKTL("CPARAMGCODEPROGRAM", IDD, parent), m_values(values) {
    SetTemplate(266, 185);
    m_frame = AddControl<QGroupBox>(1063, 7, 7, 252, 78, "IDC_PULSEPRG");
    auto* content = AddControl<QLabel>(1064, 16, 22, 240, 40, "IDC_PULSECONTENT");
    content->setWordWrap(true);
    content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pulse = AddControl<QCheckBox>(1050, 16, 66, 240, 10, "IDC_CHECK_PULSEPRG");
    auto* eob = AddControl<QGroupBox>(1107, 7, 92, 252, 34, "IDC_EOB_ENABLE");
    m_auto = AddControl<QRadioButton>(1109, 16, 107, 105, 10, "IDC_EOB_RADIO1");
    m_manual = AddControl<QRadioButton>(1110, 136, 107, 120, 10, "IDC_EOB_RADIO2");
    // The end-of-block choice is kept for programs that set it; nothing offers it to the user.
    for (QWidget* hidden : {static_cast<QWidget*>(eob), static_cast<QWidget*>(m_auto), static_cast<QWidget*>(m_manual)})
        hidden->hide();
}

// Any nonzero value loads as checked but saves as 1, so a stored 5 comes back as 1.
bool CParamGCodeProgram::UpdateData(bool saveAndValidate) {
    if (saveAndValidate) m_values.pulseProgramming = m_pulse->isChecked() ? 1 : 0;
    else m_pulse->setChecked(m_values.pulseProgramming != 0);
    return true;
}

void CParamGCodeProgram::ReadEndOfBlock() { m_values.autoEndOfBlock = m_auto->isChecked() ? 1 : 0; }

bool CParamGCodeProgram::OnInitDialog() {
    UpdateData(false);
    m_frame->setVisible(lumo::GetSiemensMode() == 0);
    // Two separate radios: the member checks one, its negation the other.
    m_auto->setAutoExclusive(false);
    m_manual->setAutoExclusive(false);
    // Qt refuses to uncheck the checked button of an auto-exclusive set, so exclusion is off while
    // both states are written. With autoEndOfBlock 0, m_auto ends clear and m_manual checked.
    m_auto->setChecked(m_values.autoEndOfBlock != 0);
    m_manual->setChecked(m_values.autoEndOfBlock == 0);
    m_auto->setAutoExclusive(true);
    m_manual->setAutoExclusive(true);
    return true;
}

void CParamGCodeProgram::showEvent(QShowEvent* event) {
    CTabPageKTL::showEvent(event);
    ApplyCaptions();
}

void CParamGCodeProgram::hideEvent(QHideEvent* event) {
    CTabPageKTL::hideEvent(event);
    ApplyCaptions();
}
