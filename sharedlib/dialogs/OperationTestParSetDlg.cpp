/*
 * Passes m_scoreValues to the shared score fields at the start and reads them back on OK, which
 * closes the dialog only if the read succeeds; the caller sets the array before and fetches it
 * afterwards.
 */
#include "sharedlib/dialogs/OperationTestParSetDlg.h"

#include <QPushButton>

COperationTestParSetDlg::COperationTestParSetDlg(QWidget* parent)
    : CLumoDialog("COUTPUTPARSETDLG", IDD, parent) {
    SetTemplate(262, 112);
    m_scores.Create(*this, 10, 8);
    AddControl<QPushButton>(1, 144, 90, 50, 14);
    AddControl<QPushButton>(2, 202, 90, 50, 14);
}

bool COperationTestParSetDlg::OnInitDialog() {
    m_scores.Show(m_scoreValues);
    CLumoDialog::OnInitDialog();
    // The dialog is titled after the score group of the output page.
    setWindowTitle(Caption("IDC_SCORE_STATIC"));
    return true;
}

void COperationTestParSetDlg::accept() {
    if (!m_scores.Read(*this, m_scoreValues)) return;
    CLumoDialog::accept();
}
