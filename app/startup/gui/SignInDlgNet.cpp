/*
 * Runs the classroom login pane: user, password and server fields, two check boxes and a button
 * that forgets the selected user. The remembered users are read from the file at m_usersPath anew
 * for each operation; between operations the pane keeps only the row-to-entry table m_listEntries
 * and the entry in use, m_selectedEntry. Picking a row or typing a listed name leads to
 * OnUserSelected, which fills the other fields. m_filling is set while code writes to the fields,
 * so that those changes are not taken for typing.
 */
#include "app/startup/gui/SignInDlgNet.h"

#include "app/startup/LanguageTexts.h"
#include "platform/Codepage.h"
#include "platform/gui/Colors.h"
#include "platform/gui/FontMap.h"
#include "ui/CustomTextButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

QString Text(const char* key) { return kt::FromCp936(GetStartLangText("CCCSTARTDLG", key)); }

// Sets both text roles, so that labels and check boxes turn white whichever of the two they draw
// with.
void WhiteText(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::white);
    w->setPalette(p);
}

}  // namespace

CSignInDlgNet::CSignInDlgNet(QWidget* parent, std::string usersPath) : QWidget(parent), m_usersPath(std::move(usersPath)) {
    // Comes before LoadRememberedUsers at the end of the constructor, which reads from the same
    // path.
    CRememberedUsers::EnsureFile(m_usersPath);
    QFont font = kt::MappedFont("MS Shell Dlg", 12);
    setFont(font);
    m_userLabel = new QLabel(this);
    m_passwordLabel = new QLabel(this);
    m_serverLabel = new QLabel(this);
    m_user = new QComboBox(this);
    m_user->setEditable(true);
    m_server = new QComboBox(this);
    m_server->setEditable(true);
    m_password = new QLineEdit(this);
    m_password->setEchoMode(QLineEdit::Password);
    m_rememberMe = new QCheckBox(this);
    m_rememberPassword = new QCheckBox(this);
    m_forget = new CCustomTextButton(this);
    m_forget->SetTextStyle(kt::RGB(151, 181, 246), kt::RGB(92, 126, 223), kt::RGB(255, 255, 255));
    m_forget->SetBorder(false);
    QFont bold = font;
    bold.setPixelSize(12);
    bold.setBold(true);
    m_forget->SetFont(bold);
    for (QWidget* w : std::initializer_list<QWidget*>{m_userLabel, m_passwordLabel, m_serverLabel, m_rememberMe, m_rememberPassword})
        WhiteText(w);
    const struct {
        QWidget* w;
        int id;
    } ids[] = {{m_user, IDC_USER},           {m_password, IDC_PASSWORD},       {m_rememberMe, IDC_REMEMBERME},
               {m_rememberPassword, IDC_REMEMBERMYPW}, {m_forget, IDC_FORGET}, {m_server, IDC_SERVER},
               {m_userLabel, IDC_TXT_USER},  {m_passwordLabel, IDC_TXT_PW},    {m_serverLabel, IDC_TXT_SERVER}};
    // Control finds the widgets by this property, and the sign-in dialog uses it to focus a blank
    // field.
    for (const auto& i : ids) i.w->setProperty("controlId", i.id);

    m_userLabel->setGeometry(12, 12, 80, 22);
    m_user->setGeometry(96, 10, 170, 24);
    m_passwordLabel->setGeometry(12, 44, 80, 22);
    m_password->setGeometry(96, 42, 170, 24);
    m_serverLabel->setGeometry(12, 76, 80, 22);
    m_server->setGeometry(96, 74, 170, 24);
    m_rememberMe->setGeometry(12, 112, 150, 22);
    m_rememberPassword->setGeometry(160, 112, 190, 22);
    m_forget->setGeometry(272, 10, 80, 24);

    connect(m_user, qOverload<int>(&QComboBox::activated), this, &CSignInDlgNet::OnUserSelected);
    // editTextChanged also fires when code sets the text, not only on typing; OnUserEdited sorts
    // that out with m_filling.
    connect(m_user, &QComboBox::editTextChanged, this, &CSignInDlgNet::OnUserEdited);
    connect(m_forget, &QPushButton::clicked, this, &CSignInDlgNet::OnForgetMe);
    LoadRememberedUsers();
    ApplyLanguageTexts();
}

QWidget* CSignInDlgNet::Control(int id) const {
    for (QWidget* w : findChildren<QWidget*>())
        if (w->property("controlId").toInt() == id) return w;
    return nullptr;
}

void CSignInDlgNet::ApplyLanguageTexts() {
    m_rememberMe->setText(Text("IDC_CHECK_REMEMBERME"));
    m_rememberPassword->setText(Text("IDC_CHECK_REMEMBERMYPW"));
    m_userLabel->setText(Text("IDC_TXT_USER"));
    m_passwordLabel->setText(Text("IDC_TXT_PW"));
    m_serverLabel->setText(Text("IDC_TXT_SERVER"));
    m_forget->SetText(GetStartLangText("CCCSTARTDLG", "ID_FORGET_ME"));
    update();
}

// The check boxes follow from the stored data: a stored password ticks the password box, a stored
// name the other one. User and server fields are left to the caller.
void CSignInDlgNet::ShowEntry(const CRememberedUsers& users, int entry) {
    RememberedUser u = users.GetEntry(entry);
    m_password->setText(kt::FromCp936(u.password));
    m_rememberPassword->setChecked(!u.password.empty());
    m_rememberMe->setChecked(!u.name.empty());
}

void CSignInDlgNet::LoadRememberedUsers() {
    m_filling = true;
    m_user->clear();
    m_server->clear();
    m_listEntries.clear();
    m_selectedEntry = -1;
    CRememberedUsers users(m_usersPath);
    if (users.Load()) {
        // Maps list rows to entry numbers, which differ once an entry is not listed: with entries
        // 0 and 2 listed, row 1 stands for entry 2.
        m_listEntries = users.GetListedEntries();
        for (int n : m_listEntries) m_user->addItem(kt::FromCp936(users.GetEntry(n).name));
        for (int n = 0; n < users.GetCount(); ++n) {
            std::string server = users.GetEntry(n).server;
            // Entries sharing a server give one row. Unlike the user rows, these need no table,
            // since only the text is used.
            if (!server.empty() && m_server->findText(kt::FromCp936(server)) < 0) m_server->addItem(kt::FromCp936(server));
        }
        int current = users.GetCurrent();
        if (current >= 0 && current < users.GetCount()) {
            m_selectedEntry = current;
            RememberedUser u = users.GetEntry(current);
            m_user->setEditText(kt::FromCp936(u.name));
            m_server->setEditText(kt::FromCp936(u.server));
            ShowEntry(users, current);
        } else {
            // Adding the first row to an empty combo box makes Qt select it and show its text, so
            // with no valid current entry the fields must be blanked explicitly.
            m_user->setEditText({});
            m_server->setEditText({});
            m_password->clear();
            m_rememberPassword->setChecked(false);
            m_rememberMe->setChecked(false);
        }
    }
    m_filling = false;
}

void CSignInDlgNet::OnUserSelected(int pos) {
    if (pos < 0 || pos >= int(m_listEntries.size())) return;
    m_selectedEntry = m_listEntries[size_t(pos)];
    CRememberedUsers users(m_usersPath);
    if (!users.Load()) return;
    // Keeps the setEditText below from re-entering through OnUserEdited, which would look the name
    // up again and could land on an earlier row with the same name.
    m_filling = true;
    RememberedUser u = users.GetEntry(m_selectedEntry);
    m_user->setEditText(kt::FromCp936(u.name));
    m_server->setEditText(kt::FromCp936(u.server));
    ShowEntry(users, m_selectedEntry);
    m_filling = false;
}

// Only a full, case-sensitive match fills the fields: with "anna" listed, typing "ann" does
// nothing and the next "a" selects the row. Without a match the password and the selected entry
// stay as they were.
void CSignInDlgNet::OnUserEdited(const QString& text) {
    if (m_filling) return;
    for (int pos = 0; pos < m_user->count(); ++pos) {
        if (m_user->itemText(pos) == text) {
            OnUserSelected(pos);
            return;
        }
    }
}

void CSignInDlgNet::OnForgetMe() {
    if (m_selectedEntry < 0) return;
    CRememberedUsers users(m_usersPath);
    if (!users.Load()) return;
    users.Forget(m_selectedEntry, users.GetLanguage());
    // Reloading rebuilds the rows without the old numbering, but it may also fill in a current
    // entry, so the user, password and check boxes are cleared afterwards. The server field keeps
    // what the reload put there.
    LoadRememberedUsers();
    m_user->setEditText({});
    m_password->clear();
    m_rememberMe->setChecked(false);
    m_rememberPassword->setChecked(false);
    // Reset last, because clearing the user text above passes through OnUserEdited, which can
    // select an entry. With -1 a second click does nothing.
    m_selectedEntry = -1;
}

void CSignInDlgNet::SaveRememberedUser(int language) {
    CRememberedUsers users(m_usersPath);
    // Both check states go along with the values; the pane itself drops nothing when a box is
    // unticked.
    users.Save(language, GetUser(), GetPassword(), GetServer(), m_rememberMe->isChecked(), m_rememberPassword->isChecked());
}

// The getters give CP936 bytes, the encoding the fields were filled from through FromCp936.
std::string CSignInDlgNet::GetUser() const { return kt::ToCp936(m_user->currentText()); }
std::string CSignInDlgNet::GetPassword() const { return kt::ToCp936(m_password->text()); }
std::string CSignInDlgNet::GetServer() const { return kt::ToCp936(m_server->currentText()); }
int CSignInDlgNet::GetRememberMe() const { return m_rememberMe->isChecked() ? 1 : 0; }
int CSignInDlgNet::GetRememberPassword() const { return m_rememberPassword->isChecked() ? 1 : 0; }

void CSignInDlgNet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The gradient runs over the pane's own width, so it starts again with the darker blue at the
    // pane's left edge.
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, kt::ToQColor(kt::RGB(92, 126, 223)));
    g.setColorAt(1, kt::ToQColor(kt::RGB(153, 183, 247)));
    p.fillRect(rect(), g);
}
