#pragma once
// The classroom login and the queries that need no window, answered where the network reads them,
// so a window held busy (a grading run, a box, a print) delays no student's login or round trip.
// The window's thread publishes what the answers read (the register's names and passwords, who is
// logged in where, the teacher, the settings, the texts) as a snapshot; the desk keeps its own
// logins until the window has taken them over, and its own counts of failed logins. Everything
// the window must do after an answer (the login's record, the log lines) comes back as an outcome
// for that thread to carry out in the order of the network's events. Any thread; one lock.
#include "server/core/LoginGuard.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CLoginDesk {
public:
    struct Reply {
        int type = 0;
        std::string text;
        std::string data;    // sent in the data form when not empty
        bool close = false;  // the connection is closed after the reply
    };
    // The reply in its message form, as the document's senders build it.
    static std::string ReplyBytes(const Reply& reply);

    enum class Route {
        Window,  // handled on the window's thread alone
        Desk,    // answered here; the window hears only of its outcome
        Both,    // answered here, and handled on the window's thread too (a logged-in student's notice)
    };
    static Route RouteOf(int type);

    // What the answers read, made on the window's thread.
    struct Snapshot {
        struct Account {
            std::string name, password;
            const void* record = nullptr;  // which register entry, never read here
        };
        std::vector<Account> accounts;  // in the register's order
        std::map<int, std::string> loggedIn;  // connection -> user name
        std::uint64_t appliedLogins = 0;      // the serial of the last login the window has taken
        std::string teacher;
        bool showTips = true;
        int bdOption = 0;
        std::array<std::string, 2> passwordChecks;  // of messages 22 and 23
        std::string loginKey;
        // [CServerDoc] MSG_FAILREQUEST, MSG_LOGINFAILED, MSG_LOGINWAIT, MSG_NOLOGIN, LOG_LOGINFAILED,
        // LOG_LOGINWAIT, LOG_LOGINCLOSED.
        std::string failRequest, loginFailed, loginWait, noLogin, logFailed, logWait, logClosed;
    };
    void Publish(Snapshot snapshot);

    // A login the desk granted, for the window to record on the register's entry.
    struct Login {
        int connection = -1;
        std::string user, address, product;
        const void* record = nullptr;
        bool teacher = false;
        std::uint64_t serial = 0;
    };
    struct Outcome {
        std::optional<Reply> reply;
        std::vector<std::string> log;  // lines for the teacher's log
        std::optional<Login> login;
    };
    // Answers a message of a Desk or Both route, its data as read.
    Outcome Answer(int connection, int type, const std::string& data);

    void Connected(int connection, const std::string& address);
    void Disconnected(int connection);
    // Every connection forgotten: a new server numbers its connections from 1 again.
    void ForgetConnections();
    // A connection the desk closed: what it still sends is not handled.
    bool Closing(int connection) const;

    // The counts of failed logins, and the clock they are kept by (the steady clock unless set).
    void SetGuardLimits(const CLoginGuard::Limits& limits);
    void SetClock(std::function<CLoginGuard::Clock::time_point()> clock);

private:
    bool LoggedIn(int connection) const;
    Reply AnswerLogin(int connection, const std::string& data, Outcome& outcome);
    bool CheckLogin(int connection, const std::string& user, const std::string& password, const std::string& product,
                    Reply& reply, Outcome& outcome);

    mutable std::mutex m_mutex;
    std::shared_ptr<const Snapshot> m_snapshot = std::make_shared<Snapshot>();
    CLoginGuard m_guard;
    std::function<CLoginGuard::Clock::time_point()> m_clock;
    std::uint64_t m_serial = 0;
    struct Connection {
        std::string address;
        int failures = 0;   // failed logins in a row
        std::string tried;  // the name it tried last: a notice before the login names this one only
        std::optional<std::uint64_t> granted;  // the serial of a login the window has not taken yet
    };
    std::map<int, Connection> m_connections;
    std::set<int> m_closing;
};
