#pragma once
// The candidate-information dialog asked before a workpiece goes to the teacher: name, unit,
// examination number, seat and description, filled with the texts of the run. OK only with the
// first four filled; then the texts are kept for the run.
#include <QDialog>

#include <array>

class QLineEdit;

class CUserInforDlg : public QDialog {
    Q_OBJECT
public:
    enum ControlId { IDC_NAME = 430, IDC_UNIT = 431, IDC_NUMBER = 432, IDC_SEAT = 433, IDC_DESC = 434 };

    explicit CUserInforDlg(QWidget* parent = nullptr);
    QLineEdit* Edit(int id) const;
    void OnOK();

private:
    std::array<QLineEdit*, 5> m_edits{};
};
