#pragma once
// The small modeless window in which the user lengthens, shortens and bends the two coolant
// hoses of the machine. Made hidden with the machining view; the coolant-adjust command shows it
// (and the hoses' number labels), its Hide button hides it again.
#include <QDialog>

#include <functional>

class CLathe;
class QLabel;
class QPushButton;
class QGroupBox;

class CCoolWaterAdjustDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 365;
    enum Control { IDC_HIDE = 995, IDC_HOSE1 = 996, IDC_HOSE2 = 997, IDC_LENGTH1 = 998, IDC_ANGLE1 = 993,
                   IDC_LENGTH2 = 999, IDC_ANGLE2 = 994 };

    // `labels` is the document's show-labels flag; `redraw` asks the view for a new picture.
    CCoolWaterAdjustDlg(CLathe& machine, int& labels, std::function<void()> redraw, QWidget* parent = nullptr);

    // The texts of the current language (section "ADJUSTCOOLANTDLG").
    void OnInitDialog();
    // Shows the window and the labels.
    void ShowAdjust();
    // One step of an up-down control: a delta of 0 or below lengthens (bends up), above shortens.
    void OnDeltaPos(int control, int delta);
    void OnHide();

protected:
    // The window lives as long as the view: it takes the new language's texts on a switch.
    void changeEvent(QEvent* event) override;

private:
    CLathe& m_machine;
    int& m_labels;
    std::function<void()> m_redraw;
    QPushButton* m_hide;
    QGroupBox* m_hose[2];
    QLabel* m_length[2];
    QLabel* m_angle[2];
};
