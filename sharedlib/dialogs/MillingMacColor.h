#pragma once
// The colours of the machining display of a milling machine, for its 25 tools.
#include "sharedlib/dialogs/MacColorPage.h"
#include "sharedlib/dialogs/ParamTreeValues.h"

class LUMO_API CMillingMacColor : public CMacColorPage {
public:
    static constexpr int IDD = 1500;

    CMillingMacColor(lumo::CParamTreeValues::MillColors& values, QWidget* parent = nullptr);
    bool UpdateData(bool saveAndValidate) override;  // the G00 switch; colours are kept as picked

protected:
    bool OnInitDialog() override;
    void SetPathDefaults() override;
    void SetWorkpieceDefaults() override;

private:
    lumo::CParamTreeValues::MillColors& m_values;
};
