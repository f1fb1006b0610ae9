#pragma once
// The choice of the reference stick and the feeler gauge of tool setting, by row, in the
// library's unit system.
#include "sharedlib/core/LumoExport.h"

#include <QDialog>

class QListWidget;

class LUMO_API CSettingStcikDlg : public QDialog {
public:
    explicit CSettingStcikDlg(QWidget* parent = nullptr);
    void InitDialog();  // fills both lists and selects the preset rows
    void accept() override;
    QListWidget* Sticks() const { return m_sticks; }    // control 1047
    QListWidget* Feelers() const { return m_feelers; }  // control 1048

    int m_nStick = 0;   // 0..3
    int m_nFeeler = 3;  // 0..5

protected:
    void showEvent(QShowEvent* event) override;

private:
    QListWidget* m_sticks;
    QListWidget* m_feelers;
    class QGroupBox* m_stickGroup;
    class QGroupBox* m_feelerGroup;
    class QPushButton* m_ok;
    class QPushButton* m_cancel;
};
