#pragma once
// The classroom pane of the sign-in dialog: user name, password and teacher server, with the users
// remembered in "tmp/user.ini". The pane keeps the entry number of the chosen user, so forgetting
// removes that entry whatever the list shows.
#include "app/startup/RememberedUsers.h"

#include <QWidget>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class CCustomTextButton;

class CSignInDlgNet : public QWidget {
    Q_OBJECT
public:
    enum ControlId {
        IDC_USER = 3021, IDC_PASSWORD = 3022, IDC_REMEMBERME = 3023, IDC_REMEMBERMYPW = 3024,
        IDC_FORGET = 3025, IDC_SERVER = 3026, IDC_TXT_USER = 3027, IDC_TXT_PW = 3028, IDC_TXT_SERVER = 3032,
    };

    // Makes the users file empty when there is none (an existing one is kept).
    explicit CSignInDlgNet(QWidget* parent, std::string usersPath = CRememberedUsers::DefaultPath());

    void LoadRememberedUsers();
    // The user list's position pos was chosen.
    void OnUserSelected(int pos);
    // The typed name: an equal remembered name selects its entry.
    void OnUserEdited(const QString& text);
    void OnForgetMe();
    // The sign-in's OK: stores the entry (the password only when "remember my password" is ticked).
    void SaveRememberedUser(int language);
    void ApplyLanguageTexts();

    // The values as typed (CP936).
    std::string GetUser() const;
    std::string GetPassword() const;
    std::string GetServer() const;
    int GetRememberMe() const;
    int GetRememberPassword() const;
    int GetSelectedEntry() const { return m_selectedEntry; }

    // Controls by their number (tests drive the pane through them).
    QWidget* Control(int id) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowEntry(const CRememberedUsers& users, int entry);

    std::string m_usersPath;
    QComboBox* m_user;
    QComboBox* m_server;
    QLineEdit* m_password;
    QCheckBox* m_rememberMe;
    QCheckBox* m_rememberPassword;
    CCustomTextButton* m_forget;
    QLabel* m_userLabel;
    QLabel* m_passwordLabel;
    QLabel* m_serverLabel;
    std::vector<int> m_listEntries;  // list position -> entry number
    int m_selectedEntry = -1;
    bool m_filling = false;
};
