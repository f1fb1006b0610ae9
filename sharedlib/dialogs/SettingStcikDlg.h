#pragma once
// The choice of the reference stick and the feeler gauge of tool setting, by row, in the
// library's unit system.
#include "sharedlib/dialogs/LumoDialog.h"

class QLabel;
class QListWidget;

class LUMO_API CSettingStcikDlg : public CLumoDialog {
public:
    static constexpr int IDD = 136;

    explicit CSettingStcikDlg(QWidget* parent = nullptr);
    void accept() override;
    QListWidget* Sticks() const { return m_sticks; }    // control 1047
    QListWidget* Feelers() const { return m_feelers; }  // control 1048

    int m_nStick = 0;   // 0..3
    int m_nFeeler = 3;  // 0..5

protected:
    // Fills both lists and selects the preset rows (out of range: 0 and 3).
    bool OnInitDialog() override;

private:
    QListWidget* m_sticks;
    QListWidget* m_feelers;
};
