// The document's login: the request and the notice with their enciphered replies, and the
// register's logins by address and connection.
#include "server/core/ServerDoc.h"

#include "platform/Codepage.h"
#include "platform/TextFormat.h"
#include "server/admin/UserRegister.h"
#include "server/core/LoginText.h"
#include "server/core/ServerApp.h"
#include "server/core/ServerGlobals.h"
#include "server/core/UsersPane.h"
#include "sharedlib/core/MessageCipher.h"

#include <QDateTime>

#include <strings.h>

namespace {

constexpr const char* kTeacherRole = "KorvelSoft Teacher";
constexpr const char* kStudentRole = "KorvelSoft Student";
constexpr const char* kValidated = "USER VALIDATED";
constexpr const char* kDefaultLoginKey = "KTCNCSRV";
// What the deciphering takes of a login's data.
constexpr size_t kLoginBuffer = 1024;

std::string LoginKeyWord() {
    const CServerApp* app = GetServerApp();
    return app && !app->m_strLoginKey.empty() ? app->m_strLoginKey : std::string(kDefaultLoginKey);
}

// The client's key and the plain text of a cipher blob; false (key and text untouched) when the
// data cannot be deciphered or are too long.
bool Decipher(const std::string& data, std::string& key, std::string& text) {
    if (data.empty() || data.size() > kLoginBuffer) return false;
    std::string keyOut(data.size() + 1, '\0'), textOut(data.size() + 1, '\0');
    if (!DecryptKTCNCStringReturnKey(reinterpret_cast<const unsigned char*>(data.data()), int(data.size()),
                                     keyOut.data(), textOut.data()))
        return false;
    key = keyOut.c_str();
    text = textOut.c_str();
    return true;
}

std::string Encipher(const std::string& text, const std::string& key) {
    std::string blob(text.size() + key.size() + 1, '\0');
    int length = 0;
    if (!EncryptKTCNCStringWithKey(text, key, reinterpret_cast<unsigned char*>(blob.data()), &length) || length <= 0)
        return {};
    blob.resize(size_t(length));
    return blob;
}

std::string LocalTimeText() {
    return QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss").toStdString();
}

// The seconds of a wait as the student reads them: never 0 while there is a wait.
int WholeSeconds(std::chrono::steady_clock::duration wait) {
    return int(std::chrono::ceil<std::chrono::seconds>(wait).count());
}

// A tried user name as the teacher's log shows it: at most 32 bytes, no control characters.
std::string LoggedName(const std::string& name) {
    std::string shown = kt::Cp936Cut(name, 32);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return shown;
}

void Wipe(std::string& secret) {
    for (char& c : secret) c = '\0';
    secret.clear();
}

}  // namespace

void CServerDoc::ReplyToLogin(int connection, const CMsg& message, Reply& reply) {
    std::string key = LoginKeyWord(), text;
    const std::string data(reinterpret_cast<const char*>(message.m_pData.get()), size_t(message.m_nDataLength));
    Decipher(data, key, text);
    LoginText login;
    reply.text.clear();
    if (SplitLoginText(text, login)) {
        m_strLoginUser = login.user;
        LoginTries& tries = m_loginTries[connection];
        tries.name = login.user;
        if (AnswerLogin(connection, login, reply)) {
            tries.failures = 0;
        } else if (++tries.failures >= m_loginGuard.GetLimits().failuresPerConnection) {
            // Guessing on: the connection goes; a new one meets the address's delay.
            reply.close = true;
            AddLogLine(kt::FormatText(ServerText("CServerDoc", "LOG_LOGINCLOSED"), {AddressOf(connection), tries.failures}));
        }
    }
    Wipe(login.password);
    Wipe(text);
    if (reply.text.empty()) reply.text = ServerText("CServerDoc", "MSG_FAILREQUEST");
    reply.type = 4;
    reply.data = Encipher(reply.text, key);
}

bool CServerDoc::AnswerLogin(int connection, const LoginText& login, Reply& reply) {
    const std::string address = AddressOf(connection);
    const CLoginGuard::Clock::time_point now = m_loginClock ? m_loginClock() : CLoginGuard::Clock::now();
    // While the address or the name waits, no password is checked: a guess then tells nothing.
    if (const auto wait = m_loginGuard.Wait(address, login.user, now); wait > CLoginGuard::Clock::duration::zero()) {
        reply.text = kt::FormatText(ServerText("CServerDoc", "MSG_LOGINWAIT"), {WholeSeconds(wait)});
        return false;
    }
    std::string error;
    CEkcncUser* user = CheckLogin(login.user, login.password, address, login.product, connection, error);
    if (!user) {
        reply.text = error;
        const CLoginGuard::Failure failure = m_loginGuard.Failed(address, login.user, now);
        const std::string name = LoggedName(login.user);
        AddLogLine(kt::FormatText(ServerText("CServerDoc", "LOG_LOGINFAILED"), {address, name, failure.addressFailures}));
        if (failure.wait > CLoginGuard::Clock::duration::zero())
            AddLogLine(kt::FormatText(ServerText("CServerDoc", "LOG_LOGINWAIT"), {address, name, WholeSeconds(failure.wait)}));
        return false;
    }
    m_loginGuard.Succeeded(login.user);
    if (login.user == m_strTeacherName) {
        m_strTeacherAddress = address;
        m_nTeacherConnection = connection;
        reply.text = kTeacherRole;
    } else {
        reply.text = kStudentRole;
        // The running exam hears of the student once the login's reply is out.
        m_nStudentLogin = connection;
    }
    if (m_pUsersPane) m_pUsersPane->UpdateUser(*user);
    return true;
}

void CServerDoc::ReplyToNotice(int connection, const CMsg& message, Reply& reply) {
    std::string key = LoginKeyWord(), text;
    const std::string data(reinterpret_cast<const char*>(message.m_pData.get()), size_t(message.m_nDataLength));
    Decipher(data, key, text);
    // A connection that is not logged in hears the name it tried itself, never the name another
    // connection tried last.
    const auto tried = m_loginTries.find(connection);
    reply.text = FindUserByConnection(connection)
                     ? std::string(kValidated)
                     : kt::FormatText(ServerText("CServerDoc", "MSG_NOLOGIN"),
                                      {tried == m_loginTries.end() ? std::string() : tried->second.name});
    reply.type = 1;
    reply.data = Encipher(reply.text, key);
}

CEkcncUser* CServerDoc::CheckLogin(const std::string& name, const std::string& password, const std::string& address,
                                   const std::string& product, int connection, std::string& error) {
    error.clear();
    for (auto& user : g_UserList) {
        if (user->Get(CEkcncUser::USER_NAME) != name) continue;
        if (user->Get(CEkcncUser::PASSWORD) == password && !password.empty()) {
            // One student program is one seat: a login of another user on the same connection
            // ends, or its row stayed online after the connection was gone.
            if (connection >= 0) {
                for (auto& other : g_UserList) {
                    if (other == user || other->m_strAddress.empty() || other->m_nConnection != connection) continue;
                    EndLogin(*other);
                    if (m_pUsersPane) m_pUsersPane->UpdateUser(*other);
                }
            }
            user->m_strLoginTime = LocalTimeText();
            user->m_strAddress = address;
            user->m_nConnection = connection;
            user->m_strProduct = product;
            user->m_strStatus.clear();
            error.clear();
            return user.get();
        }
    }
    // A wrong password and a name nobody has read alike, so that a guesser cannot find the names.
    error = ServerText("CServerDoc", "MSG_LOGINFAILED");
    return nullptr;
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
