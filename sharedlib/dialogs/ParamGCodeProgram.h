#pragma once
// The G-code program options: pulse programming (numbers without a decimal point are pulses) and
// the end-of-block mode, whose group stays hidden.
#include "sharedlib/dialogs/ParamTreeValues.h"
#include "sharedlib/dialogs/TabPageKTL.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

class LUMO_API CParamGCodeProgram : public CTabPageKTL {
public:
    static constexpr int IDD = 142;

    CParamGCodeProgram(lumo::CParamTreeValues::GCode& values, QWidget* parent = nullptr);
    bool UpdateData(bool saveAndValidate) override;
    // The end-of-block radio into the values: 1 when "automatic" is checked, else 0.
    void ReadEndOfBlock();

    QCheckBox* PulseCheck() const { return m_pulse; }    // 1050
    QGroupBox* PulseFrame() const { return m_frame; }    // 1063
    QRadioButton* AutoEobRadio() const { return m_auto; }  // 1109

protected:
    bool OnInitDialog() override;
    // Captions follow every show and hide of the page.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    lumo::CParamTreeValues::GCode& m_values;
    QGroupBox* m_frame;
    QCheckBox* m_pulse;
    QRadioButton* m_auto;
    QRadioButton* m_manual;
};
