#pragma once
// The modal workpiece placement window: moves the blank on the table in X and Y and turns it,
// by typed values and the place button or step by step with the up-down controls. Every step is
// applied to the document at once; Cancel puts the blank back where it was at opening.
#include <QDialog>

class CMachiningDocument;
class QLabel;
class QLineEdit;
class QPushButton;

class CMillingWorkpieceOffsetSettingDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 364;
    enum Control { IDC_PLACE = 1385, IDC_X = 1387, IDC_Y = 1388, IDC_ANGLE = 1389,
                   IDC_X100 = 1390, IDC_X10 = 1393, IDC_X1 = 1396, IDC_Y100 = 1400, IDC_Y10 = 1403, IDC_Y1 = 1406,
                   IDC_R90 = 1410, IDC_R10 = 1413, IDC_R1 = 1416 };

    CMillingWorkpieceOffsetSettingDlg(CMachiningDocument& document, double x, double y, double angle,
                                      QWidget* parent = nullptr);

    void OnInitDialog();
    // Place: the typed angle, then X, then (only when X was taken) Y. True when both were taken.
    bool OnPlace();
    void accept() override;
    void reject() override;
    // One step of an up-down control (delta <= 0 the plus direction for X and Y, < 0 for the angle).
    void OnDeltaPos(int control, int delta);

    double X() const { return m_x; }
    double Y() const { return m_y; }
    double Angle() const { return m_angle; }

private:
    // The typed values into the fields: false (fields unchanged) when one is no number.
    bool ReadEdits();
    void ShowValues();

    CMachiningDocument& m_document;
    double m_x, m_y, m_angle;
    const double m_initialX, m_initialY, m_initialAngle;
    QLineEdit* m_edit[3];
    QLabel* m_caption[6];
    QPushButton* m_place;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
