#pragma once
// One uploaded workpiece (171): its 3-D view, kind and size, the remark and description its
// program wrote, the grading results or the dimension report, and the score, which the teacher
// may correct. OK takes the values within their ranges; the opener writes them into the file.
#include <QDialog>

#include <string>

class CWPBaseInfor;
class COpenGLWin2D;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class CWPDispDlg : public QDialog {
public:
    explicit CWPDispDlg(QWidget* parent = nullptr);

    // Mode 1 (graded by dimension standards) shows the report in place of the analysis grid.
    void SetMode(int mode) { m_bReportMode = mode == 1 ? 1 : 0; }
    // Not owned; set before the dialog is shown.
    void SetWorkpiece(CWPBaseInfor* workpiece) { m_pWorkpiece = workpiece; }
    // Builds the texts, the layout and the view and fills the fields; exec() calls it.
    void OnInitDialog();
    int exec() override;
    void accept() override;

    // The edit or static of a control id (1000, 1001-1003, 1135, 1136, 3005, 1134, 1137, 1140,
    // 1142, 1296-1299, 1311-1314).
    QWidget* Control(int id) const;
    COpenGLWin2D* View() const { return m_view; }
    // The info text of a workpiece: kind and sizes; empty for kinds other than 0 and 1.
    static std::string InfoText(const CWPBaseInfor& workpiece);

    int m_bReportMode = 0;
    double m_dCount1 = 0, m_dScore = 0;
    double m_dOverArea = 0, m_dOverVolume = 0, m_dUnderArea = 0, m_dUnderVolume = 0;
    std::string m_sScoreCaption;
    int m_bGraded = 1;

private:
    void Build();
    void ValuesToControls();
    // False, with the range message, when a field is not a number within its range.
    bool ControlsToValues();

    CWPBaseInfor* m_pWorkpiece = nullptr;
    bool m_built = false;
    COpenGLWin2D* m_view = nullptr;
    QPlainTextEdit* m_report = nullptr;
    QLabel *m_desc = nullptr, *m_remark = nullptr, *m_info = nullptr, *m_caption = nullptr;
    QLineEdit *m_count = nullptr, *m_score = nullptr;
    QLineEdit *m_overArea = nullptr, *m_overVolume = nullptr, *m_underArea = nullptr, *m_underVolume = nullptr;
    QCheckBox* m_graded = nullptr;
    QWidget* m_grid = nullptr;
};
