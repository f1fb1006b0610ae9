#pragma once
// The password prompt: one edit box preset by the caller and read back after OK.
#include "sharedlib/core/LumoExport.h"

#include <QDialog>

#include <string>

class QLineEdit;

class LUMO_API CPasswordSetDlg : public QDialog {
public:
    explicit CPasswordSetDlg(QWidget* parent = nullptr);
    void InitDialog();  // captions from the text table; the edit box shows m_strPassword
    void accept() override;
    QLineEdit* Edit() const { return m_edit; }  // control 1561

    std::string m_strPassword;  // CP936

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_edit;
    class QPushButton* m_ok;
    class QPushButton* m_cancel;
};
