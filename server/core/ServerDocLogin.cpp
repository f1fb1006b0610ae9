// The document's side of the login: what the login desk reads, published from the register and
// the settings, the logins it granted recorded on the register, and the register's logins by
// address and connection.
#include "server/core/ServerDoc.h"

#include "platform/TextFormat.h"
#include "server/admin/UserRegister.h"
#include "server/core/ExamDesk.h"
#include "server/core/ServerApp.h"
#include "server/core/ServerGlobals.h"
#include "server/core/UsersPane.h"

#include <QDateTime>

namespace {

constexpr const char* kDefaultLoginKey = "KTCNCSRV";

std::string LoginKeyWord() {
    const CServerApp* app = GetServerApp();
    return app && !app->m_strLoginKey.empty() ? app->m_strLoginKey : std::string(kDefaultLoginKey);
}

std::string LocalTimeText() {
    return QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss").toStdString();
}

std::string Text(const char* key) { return ServerText("CServerDoc", key); }

}  // namespace

void CServerDoc::PublishToDesk() {
    CLoginDesk::Snapshot s;
    s.accounts.reserve(g_UserList.size());
    for (const auto& user : g_UserList) {
        s.accounts.push_back({user->Get(CEkcncUser::USER_NAME), user->Get(CEkcncUser::PASSWORD), user.get()});
        if (!user->m_strAddress.empty() && user->m_nConnection >= 0)
            s.loggedIn[user->m_nConnection] = user->Get(CEkcncUser::USER_NAME);
    }
    s.appliedLogins = m_appliedLogins;
    s.teacher = m_strTeacherName;
    s.showTips = m_nShowCtrlTip != 0;
    s.bdOption = m_nBDOption;
    s.passwordChecks = {PasswordCheckOf(22), PasswordCheckOf(23)};
    s.loginKey = LoginKeyWord();
    s.failRequest = Text("MSG_FAILREQUEST");
    s.loginFailed = Text("MSG_LOGINFAILED");
    s.loginWait = Text("MSG_LOGINWAIT");
    s.noLogin = Text("MSG_NOLOGIN");
    s.logFailed = Text("LOG_LOGINFAILED");
    s.logWait = Text("LOG_LOGINWAIT");
    s.logClosed = Text("LOG_LOGINCLOSED");
    m_desk.Publish(std::move(s));
}

void CServerDoc::TakeDeskOutcome(CLoginDesk::Outcome outcome) {
    for (const std::string& line : outcome.log) AddLogLine(line);
    if (outcome.login) ApplyLogin(*outcome.login);
}

bool CServerDoc::ApplyLogin(const CLoginDesk::Login& login) {
    m_appliedLogins = login.serial;
    // The entry the desk checked, unless the teacher deleted or renamed it since.
    CEkcncUser* user = nullptr;
    for (auto& entry : g_UserList) {
        if (entry.get() == login.record && entry->Get(CEkcncUser::USER_NAME) == login.user) {
            user = entry.get();
            break;
        }
    }
    if (!user) return false;
    const int connection = login.connection;
    // One student program is one seat: a login of another user on the same connection ends, or
    // its row stayed online after the connection was gone.
    if (connection >= 0) {
        for (auto& other : g_UserList) {
            if (other.get() == user || other->m_strAddress.empty() || other->m_nConnection != connection) continue;
            EndLogin(*other);
            if (m_pUsersPane) m_pUsersPane->UpdateUser(*other);
        }
    }
    user->m_strLoginTime = LocalTimeText();
    user->m_strAddress = login.address;
    user->m_nConnection = connection;
    user->m_strProduct = login.product;
    user->m_strStatus.clear();
    // The role its reply told, while this user is still the teacher here.
    const bool teacher = login.teacher && login.user == m_strTeacherName;
    if (teacher) {
        m_strTeacherAddress = login.address;
        m_nTeacherConnection = connection;
    }
    if (m_pUsersPane) m_pUsersPane->UpdateUser(*user);
    // The login's reply is out: the running exam hears of the student.
    if (!teacher && m_examDesk) m_examDesk->OnStudentLogin(*user, connection);
    return true;
}

bool CServerDoc::LogoutAddress(const std::string& address, std::string& name, int connection) {
    for (auto& user : g_UserList) {
        if (user->m_strAddress.empty() || user->m_strAddress != address) continue;
        if (connection >= 0 && user->m_nConnection != connection) continue;
        name = user->Get(CEkcncUser::USER_NAME);
        EndLogin(*user);
        return true;
    }
    return false;
}

void CServerDoc::EndLogin(CEkcncUser& user) {
    const std::string& address = user.m_strAddress;
    user.m_strStatus = kt::FormatText(ServerText("CServerDoc", "LeftTime"), {LocalTimeText()});
    // The assistance ends with the assisted student's own login.
    if (m_strAssistAddress == address && m_nAssistConnection == user.m_nConnection) {
        m_strAssistAddress.clear();
        m_nAssistConnection = -1;
    }
    // The teacher's role ends with the teacher's login.
    if (user.m_nConnection == m_nTeacherConnection && m_strTeacherAddress == address) {
        m_strTeacherAddress.clear();
        m_nTeacherConnection = -1;
    }
    user.m_strAddress.clear();
    user.m_strProduct.clear();
    user.m_strLoginTime.clear();
    user.m_Messages.clear();
    user.m_nConnection = -1;
}

void CServerDoc::SetTeacher(const CEkcncUser& user) {
    const std::string name = user.Get(CEkcncUser::USER_NAME);
    const bool changed = name != m_strTeacherName;
    m_strTeacherName = name;
    m_strTeacherAddress = user.m_strAddress;
    // A teacher already logged in is the teacher from now on, not only from the next login.
    m_nTeacherConnection = user.m_strAddress.empty() ? -1 : user.m_nConnection;
    if (!changed) return;
    RefreshFtpAccounts();
    // Kept at once: a server that is killed must not forget who teaches.
    SaveSettings();
}

void CServerDoc::CheckTeacherRole() {
    if (m_nTeacherConnection < 0 && m_strTeacherAddress.empty()) return;
    const CEkcncUser* user = FindUserByConnection(m_nTeacherConnection);
    if (user && user->Get(CEkcncUser::USER_NAME) == m_strTeacherName) return;
    m_strTeacherAddress.clear();
    m_nTeacherConnection = -1;
}

CEkcncUser* CServerDoc::FindUserByConnection(int connection) const {
    if (connection < 0) return nullptr;
    for (const auto& user : g_UserList) {
        if (!user->m_strAddress.empty() && user->m_nConnection == connection) return user.get();
    }
    return nullptr;
}

bool CServerDoc::StoreUserMessage(int connection, const std::string& text) {
    CEkcncUser* user = FindUserByConnection(connection);
    if (!user) return false;
    // The oldest go first: a student's flood must not grow the register without end.
    KeepNewest(user->m_Messages, text, kUserMessagesKept, kUserMessageBytesKept);
    user->m_strStatus = text;
    return true;
}
