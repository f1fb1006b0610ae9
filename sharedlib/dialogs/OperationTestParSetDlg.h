#pragma once
// The score values of an operation test alone, as the teacher's server sets them for the
// students' programs.
#include "sharedlib/dialogs/LumoDialog.h"
#include "sharedlib/dialogs/ScoreFields.h"

class LUMO_API COperationTestParSetDlg : public CLumoDialog {
public:
    static constexpr int IDD = 1390;

    explicit COperationTestParSetDlg(QWidget* parent = nullptr);
    void accept() override;  // stays open while a value is not a number or out of range

    const CScoreFields& Scores() const { return m_scores; }

    // Deductions for general, programming and machine-operation warnings and errors, then the
    // total score.
    std::array<int, lumo::kScoreValues> m_scoreValues{2, 2, 2, 3, 3, 3, 100};

protected:
    bool OnInitDialog() override;

private:
    CScoreFields m_scores;
};
