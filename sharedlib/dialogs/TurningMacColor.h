#pragma once
// The colours of the machining display of a turning machine, for its 12 tools, and the switch
// that shows the workpiece in its metal's own colour.
#include "sharedlib/dialogs/MacColorPage.h"
#include "sharedlib/dialogs/ParamTreeValues.h"

class LUMO_API CTurningMacColor : public CMacColorPage {
public:
    static constexpr int IDD = 1508;

    CTurningMacColor(lumo::CParamTreeValues::TurnColors& values, QWidget* parent = nullptr);
    bool UpdateData(bool saveAndValidate) override;  // both switches; colours are kept as picked

    QCheckBox* MetalColourCheck() const { return m_metal; }  // 1515

protected:
    bool OnInitDialog() override;
    void SetPathDefaults() override;
    void SetWorkpieceDefaults() override;

private:
    lumo::CParamTreeValues::TurnColors& m_values;
    QCheckBox* m_metal;
};
