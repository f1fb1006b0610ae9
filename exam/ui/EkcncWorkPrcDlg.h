#pragma once
// A small progress window: the program's icon, two text lines and Cancel. Cancel only hides it
// and raises the flag, so the long operation that showed it can poll it.
#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

class CEkcncWorkPrcDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplate = 383;
    enum : int { IDC_LINE1 = 831, IDC_LINE2 = 832, IDC_ICON = 0xFFFF };

    explicit CEkcncWorkPrcDlg(QWidget* parent = nullptr);

    void SetLine1(const std::string& text);
    void SetLine2(const std::string& text);
    // Cancel: the flag set, the window hidden (not destroyed).
    void OnCancel();

    int m_bCancelled = 0;

protected:
    void reject() override { OnCancel(); }

private:
    QLabel *m_icon = nullptr, *m_line1 = nullptr, *m_line2 = nullptr;
    QPushButton* m_cancel = nullptr;
};
