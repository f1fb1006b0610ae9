/*
 * Declares a page that edits a Speed object owned by its creator, with accessors that hand out its
 * controls while the page keeps ownership of the layout and the label updates.
 */
#pragma once
// The speed of the simulation: the size of a machining step, the display acceleration and the
// display precision.
#include "sharedlib/dialogs/ParamTreeValues.h"
#include "sharedlib/dialogs/TabPageKTL.h"

class QLabel;
class QSlider;

class LUMO_API CParamSpeedCtrl : public CTabPageKTL {
public:
    static constexpr int IDD = 144;

    CParamSpeedCtrl(lumo::CParamTreeValues::Speed& values, QWidget* parent = nullptr);
    bool UpdateData(bool saveAndValidate) override;

    QSlider* StepSlider() const { return m_step; }                  // 1025
    QSlider* AccelerationSlider() const { return m_acceleration; }  // 1026
    QSlider* PrecisionSlider() const { return m_precision; }        // 1027
    QLabel* StepLabel() const { return m_stepLabel; }                // 1041

protected:
    bool OnInitDialog() override;

private:
    void ShowStep(int position);

    // Held by reference, so the object must outlive the page; UpdateData(true) writes straight
    // into it.
    lumo::CParamTreeValues::Speed& m_values;
    QLabel* m_stepLabel;
    QSlider* m_step;
    QSlider* m_acceleration;
    QSlider* m_precision;
};
