#include "sharedlib/dialogs/AboutDlg.h"

#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/HyperLinkMailMe.h"
#include "sharedlib/dialogs/ModuleState.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

AboutDlg::AboutDlg(QWidget* parent) : CLumoDialog("ABOUTDLG", IDD, parent) {
    SetTemplate(250, 118);
    m_body = AddControl<QLabel>(1667, 42, 10, 200, 40);
    m_body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_body->setWordWrap(true);
    auto* line = AddControl<QFrame>(-1, 7, 56, 236, 1);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    AddControl<QLabel>(1668, 42, 62, 200, 8, "IDC_STATIC_SUPPORT");
    m_mailLink = AddControl<CHyperLinkMailMe>(1656, 42, 73, 200, 8);
    m_webLink = AddControl<CHyperLinkMailMe>(1659, 42, 84, 200, 8);
    // The company line may take two lines beside the button rather than being cut.
    m_company = AddControl<QLabel>(1669, 7, 96, 182, 18);
    m_company->setWordWrap(true);
    m_company->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    AddControl<QPushButton>(1, 193, 97, 50, 14);
}

bool AboutDlg::OnInitDialog() {
    m_body->setText(kt::FromCp936(m_strBody));

    // The installation's icon, else the library's own, at its own size in the top-left corner.
    QPixmap icon(QString::fromStdString(kt::ResolvePath(lumo::DataPath("pic/kvlo.ico"))));
    if (icon.isNull()) icon = lumo::LibraryBitmap(IDI_LIBRARY);
    if (!m_icon) m_icon = new QLabel(this);
    m_icon->setPixmap(icon);
    m_icon->setGeometry(4, 4, icon.width(), icon.height());
    m_icon->show();

    m_mailLink->setText(kt::FromCp936(m_strMail));
    m_mailLink->SetURL(kt::FormatText("mailto:%s", {m_strMail}));
    m_mailLink->SetUnderline(false);
    m_mailLink->Attach();
    m_webLink->setText(kt::FromCp936(m_strWeb));
    m_webLink->SetURL(m_strWeb);
    m_webLink->SetUnderline(false);
    m_webLink->Attach();

    CLumoDialog::OnInitDialog();
    m_company->setText(kt::FromCp936(m_strCompany));
    setWindowTitle(kt::FromCp936(m_strTitle));
    return true;
}
