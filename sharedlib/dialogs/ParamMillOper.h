#pragma once
// The operation options of a milling machine: tool-change speed, door, program protection,
// coolant and spindle during a tool change, and the kind of tool magazine.
#include "sharedlib/dialogs/ParamTreeValues.h"
#include "sharedlib/dialogs/TabPageKTL.h"

class QButtonGroup;
class QCheckBox;
class QSlider;

class LUMO_API CParamMillOper : public CTabPageKTL {
public:
    static constexpr int IDD = 141;

    CParamMillOper(lumo::CParamTreeValues::MillOper& values, QWidget* parent = nullptr);
    bool UpdateData(bool saveAndValidate) override;

    QSlider* ToolChangeSlider() const { return m_speed; }  // 1028
    QCheckBox* CloseDoorCheck() const { return m_closeDoor; }
    QCheckBox* ProgramProtectCheck() const { return m_protect; }
    QCheckBox* CoolantCheck() const { return m_coolant; }
    QCheckBox* SpindleCheck() const { return m_spindle; }
    QButtonGroup* MagazineGroup() const { return m_magazine; }

protected:
    bool OnInitDialog() override;

private:
    lumo::CParamTreeValues::MillOper& m_values;
    QSlider* m_speed;
    QCheckBox* m_closeDoor;
    QCheckBox* m_protect;
    QCheckBox* m_coolant;
    QCheckBox* m_spindle;
    QButtonGroup* m_magazine;
};
