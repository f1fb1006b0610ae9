#pragma once
// The environment options: panel tips, several copies of the program, the background colour
// (its group stays hidden) and, on turning machines, the cut-open sector of the workpiece.
#include "sharedlib/dialogs/ParamTreeValues.h"
#include "sharedlib/dialogs/TabPageKTL.h"

#include <QRect>

class QCheckBox;
class QLineEdit;
class QPushButton;

class LUMO_API CParamEnvir : public CTabPageKTL {
public:
    static constexpr int IDD = 143;

    CParamEnvir(lumo::CParamTreeValues::Envir& values, QWidget* parent = nullptr);
    // Saving reads the check boxes; the angles are read apart (ReadAngles).
    bool UpdateData(bool saveAndValidate) override;
    // The two angle fields into the values; false (message shown, field focused) when one is not
    // a number.
    bool ReadAngles();
    // The colour chooser of button 1043; true when a colour was taken.
    bool ChooseBackground();

    QCheckBox* PanelTipsCheck() const { return m_tips; }     // 1054
    QCheckBox* MultipleCheck() const { return m_multiple; }  // 1055
    QLineEdit* StartAngleEdit() const { return m_start; }    // 1253
    QLineEdit* EndAngleEdit() const { return m_end; }        // 1254
    QWidget* AngleGroup() const { return m_angleGroup; }     // 1297
    const QRect& ColourFrame() const { return m_colourFrame; }

protected:
    bool OnInitDialog() override;

private:
    lumo::CParamTreeValues::Envir& m_values;
    QWidget* m_colourGroup;
    QWidget* m_frameGroup;
    QPushButton* m_select;
    QCheckBox* m_tips;
    QCheckBox* m_multiple;
    QWidget* m_angleGroup;
    std::vector<QWidget*> m_angleControls;
    QLineEdit* m_start;
    QLineEdit* m_end;
    QRect m_colourFrame;
};
