#pragma once
// How an uploaded workpiece loses points for material cut away wrongly (overcut) or left standing
// (undercut), by area and by volume: one point per so many percent. The total score is kept but
// not shown; a total outside its range is brought into it when the dialog opens, with a note, so
// that OK stays reachable.
#include "sharedlib/dialogs/LumoDialog.h"

class CUpDownCtrl;

class LUMO_API CWPGradeStdSetDg : public CLumoDialog {
public:
    static constexpr int IDD = 1521;
    static constexpr int kTotalMin = 10, kTotalMax = 200;
    static constexpr double kPenaltyMax = 50;
    static constexpr int kSpinMax = 20;

    explicit CWPGradeStdSetDg(QWidget* parent = nullptr);

    // OK: every value in its range (the first one that is not is named and focused).
    void accept() override;

    double m_dAreaOvercut = 0, m_dVolumeOvercut = 0, m_dAreaUndercut = 0, m_dVolumeUndercut = 0;
    int m_nTotal = 0;

    QLineEdit* Edit(int id) const;
    CUpDownCtrl* Spin(int id) const;

protected:
    bool OnInitDialog() override;

private:
    bool ReadInRange(int id, double lower, double upper, double& value);
};
