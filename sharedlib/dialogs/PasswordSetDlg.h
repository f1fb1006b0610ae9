#pragma once
// The password prompt: one edit box preset by the caller and read back after OK.
#include "sharedlib/dialogs/LumoDialog.h"

#include <string>

class QLineEdit;

class LUMO_API CPasswordSetDlg : public CLumoDialog {
public:
    static constexpr int IDD = 1559;

    explicit CPasswordSetDlg(QWidget* parent = nullptr);
    void accept() override;
    QLineEdit* Edit() const { return m_edit; }  // control 1561

    std::string m_strPassword;  // CP936

protected:
    // Captions from the text table; the edit box shows m_strPassword.
    bool OnInitDialog() override;

private:
    QLineEdit* m_edit;
};
