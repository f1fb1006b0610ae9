#include "server/core/LoginDesk.h"

#include "net/MessageForms.h"
#include "platform/Codepage.h"
#include "platform/TextFormat.h"
#include "server/core/LoginText.h"
#include "sharedlib/core/MessageCipher.h"

#include <utility>

namespace {

constexpr const char* kTeacherRole = "KorvelSoft Teacher";
constexpr const char* kStudentRole = "KorvelSoft Student";
constexpr const char* kValidated = "USER VALIDATED";
// What the deciphering takes of a login's data.
constexpr size_t kLoginBuffer = 1024;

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

std::string CLoginDesk::ReplyBytes(const Reply& reply) {
    return reply.data.empty() ? ktnet::BuildTextForm(reply.type, reply.text)
                              : ktnet::BuildDataForm(reply.type, reply.data.data(), int(reply.data.size()), reply.text);
}

CLoginDesk::Route CLoginDesk::RouteOf(int type) {
    switch (type) {
    case 21: case 22: case 23: case 25: case 30:
        return Route::Desk;
    case 0:
        return Route::Both;
    default:
        return Route::Window;
    }
}

void CLoginDesk::Publish(Snapshot snapshot) {
    auto made = std::make_shared<const Snapshot>(std::move(snapshot));
    std::shared_ptr<const Snapshot> old;
    {
        std::lock_guard lock(m_mutex);
        old = std::exchange(m_snapshot, made);
        // What the window has taken over is in its list now, or was undone there.
        for (auto& [id, connection] : m_connections)
            if (connection.granted && *connection.granted <= made->appliedLogins) connection.granted.reset();
    }
    // The old one's passwords go outside the lock.
    old.reset();
}

void CLoginDesk::Connected(int connection, const std::string& address) {
    std::lock_guard lock(m_mutex);
    m_connections[connection].address = address;
}

void CLoginDesk::Disconnected(int connection) {
    std::lock_guard lock(m_mutex);
    m_connections.erase(connection);
    m_closing.erase(connection);
}

void CLoginDesk::ForgetConnections() {
    std::lock_guard lock(m_mutex);
    m_connections.clear();
    m_closing.clear();
}

bool CLoginDesk::Closing(int connection) const {
    std::lock_guard lock(m_mutex);
    return m_closing.count(connection) != 0;
}

void CLoginDesk::SetGuardLimits(const CLoginGuard::Limits& limits) {
    std::lock_guard lock(m_mutex);
    m_guard.SetLimits(limits);
}

void CLoginDesk::SetClock(std::function<CLoginGuard::Clock::time_point()> clock) {
    std::lock_guard lock(m_mutex);
    m_clock = std::move(clock);
}

// Under the lock.
bool CLoginDesk::LoggedIn(int connection) const {
    const auto it = m_connections.find(connection);
    if (it != m_connections.end() && it->second.granted) return true;
    return m_snapshot->loggedIn.count(connection) != 0;
}

CLoginDesk::Outcome CLoginDesk::Answer(int connection, int type, const std::string& data) {
    Outcome outcome;
    std::lock_guard lock(m_mutex);
    const Snapshot& s = *m_snapshot;
    auto answer = [&](int replyType, std::string replyText) {
        outcome.reply = Reply{replyType, std::move(replyText), {}, false};
    };
    switch (type) {
    case 30:
        outcome.reply = AnswerLogin(connection, data, outcome);
        break;
    case 0: {
        std::string key = s.loginKey, plain;
        Decipher(data, key, plain);
        // A connection that is not logged in hears the name it tried itself, never the name another
        // connection tried last.
        const auto it = m_connections.find(connection);
        Reply reply;
        reply.type = 1;
        reply.text = LoggedIn(connection)
                         ? std::string(kValidated)
                         : kt::FormatText(s.noLogin, {it == m_connections.end() ? std::string() : it->second.tried});
        reply.data = Encipher(reply.text, key);
        outcome.reply = std::move(reply);
        break;
    }
    case 21:
        answer(21, s.showTips ? "TRUE" : "FALSE");
        break;
    case 22:
    case 23:
        if (LoggedIn(connection)) answer(type, s.passwordChecks[type == 22 ? 0 : 1]);
        break;
    case 25:
        answer(25, std::to_string(s.bdOption));
        break;
    default:
        break;
    }
    return outcome;
}

// Under the lock.
CLoginDesk::Reply CLoginDesk::AnswerLogin(int connection, const std::string& data, Outcome& outcome) {
    const Snapshot& s = *m_snapshot;
    std::string key = s.loginKey, text;
    Decipher(data, key, text);
    LoginText login;
    Reply reply;
    if (SplitLoginText(text, login)) {
        Connection& tries = m_connections[connection];
        tries.tried = login.user;
        if (CheckLogin(connection, login.user, login.password, login.product, reply, outcome)) {
            tries.failures = 0;
        } else if (++tries.failures >= m_guard.GetLimits().failuresPerConnection) {
            // Guessing on: the connection goes; a new one meets the address's delay.
            reply.close = true;
            m_closing.insert(connection);
            outcome.log.push_back(kt::FormatText(s.logClosed, {tries.address, tries.failures}));
        }
    }
    Wipe(login.password);
    Wipe(text);
    if (reply.text.empty()) reply.text = s.failRequest;
    reply.type = 4;
    reply.data = Encipher(reply.text, key);
    return reply;
}

// Under the lock. One text for a name that is not in the register and for a wrong password.
bool CLoginDesk::CheckLogin(int connection, const std::string& user, const std::string& password,
                            const std::string& product, Reply& reply, Outcome& outcome) {
    const Snapshot& s = *m_snapshot;
    const std::string address = m_connections[connection].address;
    const CLoginGuard::Clock::time_point now = m_clock ? m_clock() : CLoginGuard::Clock::now();
    // While the address or the name waits, no password is checked: a guess then tells nothing.
    if (const auto wait = m_guard.Wait(address, user, now); wait > CLoginGuard::Clock::duration::zero()) {
        reply.text = kt::FormatText(s.loginWait, {WholeSeconds(wait)});
        return false;
    }
    const Snapshot::Account* account = nullptr;
    for (const Snapshot::Account& a : s.accounts) {
        if (a.name == user && a.password == password && !password.empty()) {
            account = &a;
            break;
        }
    }
    if (!account) {
        // A wrong password and a name nobody has read alike, so that a guesser cannot find the names.
        reply.text = s.loginFailed;
        const CLoginGuard::Failure failure = m_guard.Failed(address, user, now);
        const std::string name = LoggedName(user);
        outcome.log.push_back(kt::FormatText(s.logFailed, {address, name, failure.addressFailures}));
        if (failure.wait > CLoginGuard::Clock::duration::zero())
            outcome.log.push_back(kt::FormatText(s.logWait, {address, name, WholeSeconds(failure.wait)}));
        return false;
    }
    m_guard.Succeeded(user);
    Login granted;
    granted.connection = connection;
    granted.user = user;
    granted.address = address;
    granted.product = product;
    granted.record = account->record;
    granted.teacher = user == s.teacher;
    granted.serial = ++m_serial;
    m_connections[connection].granted = granted.serial;
    reply.text = granted.teacher ? kTeacherRole : kStudentRole;
    outcome.login = std::move(granted);
    return true;
}
