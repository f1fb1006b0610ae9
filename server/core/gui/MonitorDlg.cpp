/*
 * Builds the monitor settings dialog from the document's values and applies changes while it is
 * open: the tip switch and an accepted password are stored in CServerDoc and sent to the students
 * at once, so closing the dialog undoes neither. The broadcast choice takes another path: done()
 * keeps the combo box's index and the registered function returns it to the frame, without writing
 * m_nBDOption. Passwords are CP936 strings in the document and become QString for the fields.
 */
#include "server/core/gui/MonitorDlg.h"

#include "platform/Codepage.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerGlobals.h"
#include "server/core/gui/MainFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Message types for SendToAllUsers. The two password types also tell PasswordCheckOf which
// password is meant, so each must stay paired with its own document member.
constexpr int kControlTipType = 21;
constexpr int kDeletionPasswordType = 22;
constexpr int kWorkpiecePasswordType = 23;

QString Text(const char* section, const char* key) { return kt::FromCp936(ServerText(section, key)); }

// Disabled, so the field shows the stored password masked and takes no typing; SetPassword changes
// its text once a new password is stored.
QLineEdit* MaskedField(const std::string& text, QWidget* parent) {
    auto* edit = new QLineEdit(kt::FromCp936(text), parent);
    edit->setEchoMode(QLineEdit::Password);
    edit->setEnabled(false);
    return edit;
}

}  // namespace

CPasswordSetDlg::CPasswordSetDlg(const std::string& password, QWidget* parent) : QDialog(parent) {
    setObjectName("passwordSet");
    setWindowTitle(Text("CPasswordSetDlg", "TITLE"));
    auto* layout = new QVBoxLayout(this);
    m_edit = new QLineEdit(kt::FromCp936(password), this);
    m_edit->setObjectName("1024");
    m_edit->setEchoMode(QLineEdit::Password);
    m_edit->setMinimumWidth(220);
    layout->addWidget(m_edit);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(Text("GENERALMSG", "IDOK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(Text("GENERALMSG", "IDCANCEL"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

std::string CPasswordSetDlg::Password() const { return kt::ToCp936(m_edit->text()); }

EkcncMonitor::EkcncMonitor(CServerDoc& doc, QWidget* parent) : QDialog(parent), m_doc(doc) {
    setObjectName("monitorSettings");
    setWindowTitle(Text("EkcncMonitor", "TITLE"));
    // The default asker, which SetPasswordAsker can replace. It leaves its argument untouched
    // unless the entry dialog ends with OK.
    m_askPassword = [this](std::string& password) {
        CPasswordSetDlg dialog(password, this);
        if (dialog.exec() != QDialog::Accepted) return false;
        password = dialog.Password();
        return true;
    };
    auto* layout = new QGridLayout(this);
    m_tips = new QCheckBox(Text("EkcncMonitor", "IDC_CTRL_TIP"), this);
    m_tips->setObjectName("1021");
    m_tips->setChecked(doc.m_nShowCtrlTip != 0);
    layout->addWidget(m_tips, 0, 0, 1, 3);

    layout->addWidget(new QLabel(Text("EkcncMonitor", "IDC_MONITOR_MARK"), this), 1, 0);
    m_deletion = MaskedField(doc.m_strDelPassword, this);
    m_deletion->setObjectName("1022");
    layout->addWidget(m_deletion, 1, 1);
    auto* setDeletion = new QPushButton(Text("EkcncMonitor", "IDC_BTN_PASSWORD"), this);
    setDeletion->setObjectName("1023");
    layout->addWidget(setDeletion, 1, 2);

    // The workpiece password's controls exist but are never shown.
    auto* workpieceLabel = new QLabel(Text("EkcncMonitor", "IDC_MONITOR_UPLOAD"), this);
    workpieceLabel->setObjectName("1185");
    m_workpiece = MaskedField(doc.m_strWPPassword, this);
    m_workpiece->setObjectName("1124");
    auto* setWorkpiece = new QPushButton(Text("EkcncMonitor", "IDC_BTN_PASSWORD2"), this);
    setWorkpiece->setObjectName("1125");
    // These three are children of the dialog but in no layout; without hide() they would appear
    // together with it.
    for (QWidget* w : {static_cast<QWidget*>(workpieceLabel), static_cast<QWidget*>(m_workpiece),
                       static_cast<QWidget*>(setWorkpiece)})
        w->hide();

    auto* broadcastLabel = new QLabel(Text("EkcncMonitor", "IDC_BOARDCAST_T"), this);
    broadcastLabel->setObjectName("1148");
    layout->addWidget(broadcastLabel, 2, 0);
    m_broadcast = new QComboBox(this);
    m_broadcast->setObjectName("1181");
    for (const char* key : {"bdComb1", "bdComb2", "bdComb3"}) m_broadcast->addItem(Text("EkcncMonitor", key));
    // An option outside 0 to 2 is shown as 0, so the index always names one of the three items: 2
    // stays 2, while 3 and -1 become 0. The document's own value is not corrected here.
    m_selection = doc.m_nBDOption >= 0 && doc.m_nBDOption < 3 ? doc.m_nBDOption : 0;
    m_broadcast->setCurrentIndex(m_selection);
    layout->addWidget(m_broadcast, 2, 1, 1, 2);

    auto* close = new QPushButton(Text("GENERALMSG", "IDCANCEL"), this);
    close->setObjectName("2");
    layout->addWidget(close, 3, 2);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // clicked comes from the user's action and not from setChecked(), so presetting the box sends
    // nothing to the students.
    connect(m_tips, &QCheckBox::clicked, this, [this] { OnControlTip(); });
    connect(setDeletion, &QPushButton::clicked, this,
            [this] { SetPassword(m_doc.m_strDelPassword, m_deletion, kDeletionPasswordType); });
    connect(setWorkpiece, &QPushButton::clicked, this,
            [this] { SetPassword(m_doc.m_strWPPassword, m_workpiece, kWorkpiecePasswordType); });
}

void EkcncMonitor::OnControlTip() {
    m_doc.m_nShowCtrlTip = m_tips->isChecked() ? 1 : 0;
    // Every logged-in student, whoever was chosen last: a class keeps one setting.
    m_doc.SendToAllUsers(m_tips->isChecked() ? "TRUE" : "FALSE", kControlTipType);
}

// The reference is the document's own member. The asker works on a copy, so a cancelled entry
// changes neither the document nor the field, and nothing is sent.
void EkcncMonitor::SetPassword(std::string& password, QLineEdit* shown, int type) {
    std::string entered = password;
    if (!m_askPassword || !m_askPassword(entered)) return;
    // Stored before the send: PasswordCheckOf gets just the type, so it has to find the new
    // password in the document.
    password = entered;
    shown->setText(kt::FromCp936(password));
    // The students check what they type against its salted hash; the password stays here.
    m_doc.SendToAllUsers(m_doc.PasswordCheckOf(type), type);
}

// accept() and reject() both end here, so the selection is kept however the dialog is closed. It
// is read before the base class ends exec().
void EkcncMonitor::done(int result) {
    m_selection = m_broadcast->currentIndex();
    QDialog::done(result);
}

// The function keeps a reference to the document and the bare parent pointer, so both must outlive
// its use. Its argument is ignored because the dialog reads m_nBDOption itself.
void RegisterMonitorDialog(CServerDoc& doc, QWidget* parent) {
    CMainFrame::SetMonitorDialog([&doc, parent](int) {
        EkcncMonitor dialog(doc, parent);
        dialog.exec();
        return dialog.BroadcastSelection();
    });
}
