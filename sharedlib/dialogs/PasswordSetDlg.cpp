/*
 * Shows the password as Unicode in a masked edit box and keeps it as CP936 in m_strPassword;
 * accept() alone copies the text back, so closing the dialog another way leaves the caller's
 * string as it was.
 */
#include "sharedlib/dialogs/PasswordSetDlg.h"

#include "platform/Codepage.h"

#include <QLineEdit>
#include <QPushButton>

CPasswordSetDlg::CPasswordSetDlg(QWidget* parent) : CLumoDialog("CPASSWORDSETDLG", IDD, parent) {
    SetTemplate(186, 52);
    m_edit = AddControl<QLineEdit>(1561, 7, 9, 172, 13);
    m_edit->setEchoMode(QLineEdit::Password);
    AddControl<QPushButton>(1, 73, 31, 50, 14);
    AddControl<QPushButton>(2, 129, 31, 50, 14);
}

bool CPasswordSetDlg::OnInitDialog() {
    m_edit->setText(kt::FromCp936(m_strPassword));
    m_edit->setFocus();
    return CLumoDialog::OnInitDialog();
}

void CPasswordSetDlg::accept() {
    m_strPassword = kt::ToCp936(m_edit->text());
    CLumoDialog::accept();
}
