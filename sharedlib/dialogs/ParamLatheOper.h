#pragma once
// The operation options of a turning machine: tool post, turret, door, program protection and
// the speeds of a tool change and of the fixture's clamping.
#include "sharedlib/dialogs/ParamTreeValues.h"
#include "sharedlib/dialogs/TabPageKTL.h"

class QButtonGroup;
class QCheckBox;
class QSlider;

class LUMO_API CParamLatheOper : public CTabPageKTL {
public:
    static constexpr int IDD = 151;

    CParamLatheOper(lumo::CParamTreeValues::LatheOper& values, QWidget* parent = nullptr);
    bool UpdateData(bool saveAndValidate) override;

    QSlider* ToolChangeSlider() const { return m_speed; }  // 1373
    QSlider* ClampingSlider() const { return m_clamp; }    // 1374
    QCheckBox* CloseDoorCheck() const { return m_closeDoor; }
    QCheckBox* ProgramProtectCheck() const { return m_protect; }
    QButtonGroup* ToolPostGroup() const { return m_toolPost; }
    QButtonGroup* TurretGroup() const { return m_turret; }

protected:
    bool OnInitDialog() override;

private:
    lumo::CParamTreeValues::LatheOper& m_values;
    QButtonGroup* m_toolPost;
    QButtonGroup* m_turret;
    QCheckBox* m_closeDoor;
    QCheckBox* m_protect;
    QSlider* m_speed;
    QSlider* m_clamp;
};
