#include "sharedlib/dialogs/PasswordSetDlg.h"

#include "platform/Codepage.h"
#include "sharedlib/dialogs/DialogLayout.h"
#include "sharedlib/core/LumoSetup.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CPasswordSetDlg::CPasswordSetDlg(QWidget* parent) : QDialog(parent) {
    m_edit = new QLineEdit(this);
    m_edit->setEchoMode(QLineEdit::Password);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addLayout(lumo::OkCancelRow(this, m_ok, m_cancel));
}

void CPasswordSetDlg::InitDialog() {
    setWindowTitle(kt::FromCp936(lumo::LangText("CPASSWORDSETDLG", "TITLE")));
    m_ok->setText(kt::FromCp936(lumo::LangText("GLOBALS", "IDOK")));
    m_cancel->setText(kt::FromCp936(lumo::LangText("GLOBALS", "IDCANCEL")));
    m_edit->setText(kt::FromCp936(m_strPassword));
}

void CPasswordSetDlg::showEvent(QShowEvent* event) {
    InitDialog();
    QDialog::showEvent(event);
}

void CPasswordSetDlg::accept() {
    m_strPassword = kt::ToCp936(m_edit->text());
    QDialog::accept();
}
