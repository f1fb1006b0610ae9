/*
 * Sets the simulation's step, display acceleration and display precision with three sliders.
 * UpdateData positions them at opening and reads them back on save, while user moves of the step
 * slider go straight to the label through ShowStep. Those moves leave m_values alone until the
 * save.
 */
#include "sharedlib/dialogs/ParamSpeedCtrl.h"

#include "platform/Codepage.h"
#include "platform/TextFormat.h"
#include "sharedlib/dialogs/ParamPageHelpers.h"

#include <QGroupBox>
#include <QLabel>
#include <QSlider>

CParamSpeedCtrl::CParamSpeedCtrl(lumo::CParamTreeValues::Speed& values, QWidget* parent)
    : CTabPageKTL("CPARAMSPEEDCTRL", IDD, parent), m_values(values) {
    SetTemplate(266, 185);
    m_stepLabel = AddControl<QLabel>(1041, 10, 10, 230, 10, "IDC_STATIC_MSPEED");
    m_step = AddControl<QSlider>(1025, 10, 24, 230, 20);
    AddControl<QLabel>(1087, 10, 60, 230, 10, "IDC_STATIC_TOL_STEP");
    AddControl<QLabel>(1083, 10, 78, 40, 10, "IDC_SC_NONE");
    m_acceleration = AddControl<QSlider>(1026, 52, 74, 188, 20);
    AddControl<QLabel>(1084, 10, 110, 230, 10, "IDC_SC_DISPRECISION");
    AddControl<QLabel>(1085, 10, 128, 40, 10, "IDC_SC_LOW");
    m_precision = AddControl<QSlider>(1027, 52, 124, 150, 20);
    AddControl<QLabel>(1086, 206, 128, 36, 10, "IDC_SC_HIGH");
    // Any move by the user (drag, keys, clicks), not the positioning at opening.
    connect(m_step, &QSlider::actionTriggered, this, [this](int) { ShowStep(m_step->sliderPosition()); });
}

bool CParamSpeedCtrl::UpdateData(bool saveAndValidate) {
    if (saveAndValidate) {
        m_values.machiningStep = m_step->value();
        m_values.displayAcceleration = m_acceleration->value();
        m_values.displayPrecision = m_precision->value();
    } else {
        // Each load also sets the range, so out-of-range values are clamped: a machiningStep of 25
        // becomes 20, a displayPrecision of 0 becomes 1.
        lumo::SetSliderRange(m_step, 1, 20, m_values.machiningStep);
        lumo::SetSliderRange(m_acceleration, 1, 5, m_values.displayAcceleration);
        lumo::SetSliderRange(m_precision, 1, 3, m_values.displayPrecision);
    }
    return true;
}

// Gets the slider position rather than value(), which Qt has not yet updated when actionTriggered
// fires. At position 7 the label reads the STEP text, a space and 7.
void CParamSpeedCtrl::ShowStep(int position) {
    m_stepLabel->setText(kt::FromCp936(kt::FormatText("%s %d", {Text("STEP"), position})));
}

bool CParamSpeedCtrl::OnInitDialog() {
    UpdateData(false);
    return CTabPageKTL::OnInitDialog();
}
