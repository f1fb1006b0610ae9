/*
 * Builds the progress window in code from dialog units and takes its wording from the language
 * texts. The long operation sets the two lines through CP936 strings and polls m_bCancelled, while
 * the button and Escape both end in OnCancel.
 */
#include "exam/ui/EkcncWorkPrcDlg.h"

#include "common/GlobalIni.h"
#include "platform/Codepage.h"
#include "platform/gui/DialogUnits.h"
#include "ui/DialogTemplate.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {
QString AppText(const char* key) { return kt::FromCp936(g_LangMain.GetValueNoMark("APPMSG", key)); }
}  // namespace

CEkcncWorkPrcDlg::CEkcncWorkPrcDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("workProgress"));
    resize(kt::DluRect(0, 0, 173, 59).size());
    m_icon = new QLabel(this);
    SetControlId(m_icon, IDC_ICON);
    const QPixmap icon = QApplication::windowIcon().pixmap(32, 32);
    m_icon->setPixmap(icon);
    // Without a program icon the pixmap is null and has no size, so the label keeps a 32 by 32
    // place.
    m_icon->setGeometry(4, 4, icon.isNull() ? 32 : icon.width(), icon.isNull() ? 32 : icon.height());
    m_line1 = new QLabel(this);
    m_line2 = new QLabel(this);
    SetControlId(m_line1, IDC_LINE1);
    SetControlId(m_line2, IDC_LINE2);
    m_line1->setGeometry(kt::DluRect(30, 7, 136, 10));
    m_line2->setGeometry(kt::DluRect(30, 20, 136, 10));
    m_cancel = new QPushButton(AppText("IDCANCEL"), this);
    SetControlId(m_cancel, 2);
    m_cancel->setGeometry(kt::DluRect(116, 38, 50, 14));
    connect(m_cancel, &QPushButton::clicked, this, &CEkcncWorkPrcDlg::OnCancel);
    setWindowTitle(AppText("PROCESSINF"));
    m_line2->setText(AppText("PROCESSINF"));
}

void CEkcncWorkPrcDlg::SetLine1(const std::string& text) { m_line1->setText(kt::FromCp936(text)); }
void CEkcncWorkPrcDlg::SetLine2(const std::string& text) { m_line2->setText(kt::FromCp936(text)); }

void CEkcncWorkPrcDlg::OnCancel() {
    // Nothing in this class sets the flag back to 0, so it still reads as cancelled if the window
    // is shown again.
    m_bCancelled = 1;
    hide();
}
