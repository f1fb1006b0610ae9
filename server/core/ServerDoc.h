#pragma once
// The server's one document: the settings of monitor.ini and the user register it loads at its
// construction, in this order, and the settings it writes back when it is destroyed; the client
// table, the handling of every message a student program sends, the login and the senders. All of
// it runs on one thread: the host hands the network's events over in their order. The login and
// the queries that need no window are answered by the login desk where the network reads them;
// the document publishes what the desk reads and records the logins it grants.
#include "common/IniFile.h"
#include "net/ClassroomServer.h"
#include "server/core/FileServerConfig.h"
#include "server/core/LoginDesk.h"
#include "server/core/LoginGuard.h"
#include "server/core/Msg.h"
#include "server/core/UploadQuota.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CEkcncUser;
class CServerHost;
class IExamDesk;
class IClientConnections;
class IUsersPane;
struct FileServerLaunch;

// The user names chosen in the select-students dialog, and the flag that makes SendToClients
// address every user of the register instead.
extern std::vector<std::string> g_SelectedUserNames;
extern bool g_SendToAllUsers;

class CServerDoc {
public:
    CServerDoc();
    ~CServerDoc();
    CServerDoc(const CServerDoc&) = delete;
    CServerDoc& operator=(const CServerDoc&) = delete;

    // Binds m_MonitorIni to the writable folder's monitor.ini and reads every setting into its
    // range; a file that cannot be read leaves the defaults.
    void LoadSettings();
    // Writes every setting that is kept back (creating missing keys), the two passwords sealed
    // under the server's key file. False, and the old file whole, when the file cannot be written
    // or a password cannot be sealed.
    bool SaveSettings();
    // Reloads g_UserList from the register file, then writes both file servers' configuration
    // from it (no accounts for a missing file). False when the file held not even its count (no
    // file, or a refused one); a refused file leaves both configuration files as they were, and
    // writes the download server's only where there is none. A refused file is told at the start
    // (StartNotices).
    bool LoadUsers();
    // Moves aside an exam database found damaged (the ones the exam lists open in this language).
    void CheckExamDatabases();
    // What the teacher is told at the start, in the log and in a box: a damaged register or exam
    // database, which file, where it is kept and what to do.
    const std::vector<std::string>& StartNotices() const { return m_startNotices; }

    // The file servers. Their configuration from the register; false when a file cannot be written.
    bool WriteFileServerConfigs();
    // The download server's alone (it holds no accounts).
    bool WriteHttpConfig();
    FileServerPaths FileServerFiles() const;
    FileServerLaunch FtpLaunch();
    FileServerLaunch HttpLaunch() const;
    // Registers ktHttp and ktFtp as the program's file servers, the FTP test and restart
    // commands and the register's save hook; undone by RemoveFileServers (and at destruction).
    void InstallFileServers();
    void RemoveFileServers();
    // Writes the accounts again and restarts a running ktFtp when they changed, so a changed
    // register or teacher holds at once (nothing before the servers are installed). A file that
    // cannot be written leaves ktFtp and its accounts as they were, and is told in the log.
    void RefreshFtpAccounts();
    // Makes this user the teacher: the name for later logins, and the user's own connection and
    // address if logged in now; only the teacher's FTP account stores fault templates.
    void SetTeacher(const CEkcncUser& user);
    // Ends the teacher's role of a connection whose login is no longer the teacher's user in the
    // register as it is now (deleted, or renamed, since the login); run before every request.
    void CheckTeacherRole();
    // The classroom certificate's fingerprint (from its file while not listening).
    std::string FileServerFingerprint() const;
    // Fetches the check file from 127.0.0.1 as the first account; with no account, as a
    // self-test account that exists for the test only. True when it came.
    bool TestFtpServer();
    void OnTestFtpServer();
    void OnRestartFtpServer();
    FileServerSettings m_FileServerSettings;
    // The accounts of the last configuration written, in order (their passwords go to ktFtp's
    // input).
    std::vector<FtpAccount> m_FtpAccounts;

    // Hosts the classroom server on the port (its identity in the writable folder); a port that
    // cannot be listened on is told in a message box with the reason, and false.
    bool OnNewDocument(int port = kClassroomPort, const std::string& address = "0.0.0.0");
    // The connection caps of the next OnNewDocument (a classroom's unless set).
    void SetServerLimits(const ktnet::ServerLimits& limits) { m_limits = limits; }
    // Closes the classroom server; every login ends as at a disconnect.
    void DeleteContents();
    // The port listened on (0 while none).
    int ListeningPort() const;
    // SHA-256 of the classroom certificate the students pin (empty while not listening).
    std::string Fingerprint() const;
    // The log line that gives the teacher the fingerprint in the groups the students see it in;
    // empty while not listening.
    std::string FingerprintLine() const;
    static constexpr int kClassroomPort = 9121;

    // The connections the senders write to (none: nothing is sent).
    void SetConnections(IClientConnections* connections) { m_pConnections = connections; }
    // How a paced send waits: run the function after the milliseconds (the program's timer; tests
    // their own clock). Without one the wait is skipped.
    using TimerHook = std::function<void(int milliseconds, std::function<void()> then)>;
    void SetTimerHook(TimerHook hook) { m_timer = std::move(hook); }
    // Where log lines go (the log view); without one they go to the diagnostic log.
    void SetLogHook(std::function<void(const std::string&)> hook) { m_log = std::move(hook); }
    void AddLogLine(const std::string& text);
    // A student's notice into the document's list, the newest kept.
    void KeepMessage(const std::string& text);
    // Appends the text and drops the oldest until at most count texts of at most bytes remain;
    // the text appended always stays.
    static void KeepNewest(std::vector<std::string>& list, const std::string& text, size_t count, size_t bytes);

    // Network events, in their order. The address is the peer's IPv4 address "%d.%d.%d.%d". A
    // message the desk has answered already (answered) is only handled as the window's.
    void HandlerConnect(int connection, const std::string& address);
    void HandlerDisconnect(int connection);
    void HandlerServerMessage(int connection, std::string_view bytes, bool answered = false);
    // What the desk's answer leaves to this thread: its log lines, and the login it granted.
    void TakeDeskOutcome(CLoginDesk::Outcome outcome);
    // The desk that answers the login and the queries that need no window, and what it reads from
    // here, made again (on this thread) from the register and the settings as they are now.
    CLoginDesk& LoginDesk() { return m_desk; }
    void PublishToDesk();
    // Forgets every connection; each login ends as at a disconnect.
    void DropAllConnections();

    // The received-message record; nullptr for a message that cannot be read (dropped).
    CMsg* ParseMessage(int connection, std::string_view bytes);
    using Reply = CLoginDesk::Reply;
    // The reply to a request the window answers (the teacher's role, assistance, screen sharing): 1
    // with the reply to send to the connection, 0 when none is sent.
    int BuildReply(int connection, const CMsg& message, Reply& reply);
    // Records a login the desk granted on its register entry and connection; false when the entry
    // is gone or renamed meanwhile (the connection is then not logged in).
    bool ApplyLogin(const CLoginDesk::Login& login);
    // Ends the login at the address (of that connection only, when one is given).
    bool LogoutAddress(const std::string& address, std::string& name, int connection = -1);
    // The user whose login belongs to the connection; nullptr when none.
    CEkcncUser* FindUserByConnection(int connection) const;
    bool StoreUserMessage(int connection, const std::string& text);
    // The address of a connection; empty when it is not connected.
    std::string AddressOf(int connection) const;
    // The clock the counts of failed logins are kept by (the steady clock unless set).
    void SetLoginClock(std::function<CLoginGuard::Clock::time_point()> clock) { m_desk.SetClock(std::move(clock)); }

    // Senders. A message leaves a queue in order; after each 121, 160 or 164 the next one waits
    // the broadcast delay.
    void SendToClient(int connection, const std::string& text, int type, const std::string& data = {});
    void SendToAllButTeacher(const std::string& text, int type);
    bool SendToAddress(const std::string& address, const std::string& text, int type);
    // To a peer's own connection while it is connected, else to the first connection of its
    // address.
    void SendToPeer(int connection, const std::string& address, const std::string& text, int type);
    bool IsConnected(int connection) const;
    void SendToClients(const std::string& text, int type);
    void SendToAllUsers(const std::string& text, int type);
    void SendNumber(int number, int type);
    bool KickUser(const CEkcncUser& user);
    // Commands of the main menu. The dialogs of the administration register their runner for
    // their command; a command without one is disabled. 32784 and 32785 are enabled only while no
    // operation test runs, 32786 only while one runs; 32800 to 32802 go to the users pane while it
    // exists; 32803 is the about box; 32780 and 202 are accepted and do nothing.
    using CommandRunner = std::function<void()>;
    void RegisterCommand(int command, CommandRunner runner);
    void SetUsersPaneCommands(std::function<void(int command)> pane) { m_usersPane = std::move(pane); }
    // The users pane while it exists (nullptr: none).
    void SetUsersPane(IUsersPane* pane) { m_pUsersPane = pane; }
    bool IsCommandEnabled(int command) const;
    // False for a disabled command.
    bool OnCommand(int command);
    // The NC operation test (commands 32784-32786, there once the dialogs are given). The selector
    // runs the select-students dialog: true on OK; it fills g_SelectedUserNames, a cancel empties
    // it. The editor runs the shared library's operation-test dialog on the seven numbers: 1 on OK.
    using StudentSelector = std::function<bool()>;
    using OperationTestEditor = std::function<int(std::array<int, 7>& numbers)>;
    void SetOperationTestDialogs(StudentSelector selector, OperationTestEditor editor);
    void OnOperationTestParams();
    void OnBeginTest();
    void OnEndTest();
    // "version:<%d.%d%d%d of the program's file version>\n\ntime:<build date and time>".
    std::string AboutText() const;
    void OnAbout();
    // Status panes 129 and 130.
    std::string MessagesPaneText() const;
    std::string UsersPaneText() const;

    // The running exam, which takes the students' hand-ins (none: a paper sent over the classroom
    // connection is refused, one told of after an upload is not taken).
    void SetExamDesk(std::unique_ptr<IExamDesk> desk);
    IExamDesk* ExamDesk() const { return m_examDesk.get(); }

    // The broadcast delay in units of 10 ms (the application's, unless set).
    void SetBroadcastDelay(int delay) { m_nBroadcastDelay = delay; }

    CIniFile m_MonitorIni;
    // [GENERAL] TEACHER: the user who logs in with the teacher's role.
    std::string m_strTeacherName;
    std::string m_strTeacherAddress;
    std::string m_strAssistAddress;
    // Colours 0x00BBGGRR.
    unsigned m_crMessage = 0;
    unsigned m_crError = 0;
    unsigned m_crWarning = 0;
    unsigned m_crMonitor = 0;
    int m_nBufferSize = 10000;
    // SCALEWARNCOMM, SCALEWARNPRGM, SCALEWARNOPER, SCALEERRORCOMM, SCALEERRORPRGM, SCALEERROROPER,
    // SCALEFULLMARK.
    std::array<int, 7> m_OperationTest{};
    float m_fWPScoreFactor = 1.0f;
    float m_fDimScoreFactor = 1.0f;
    // SCALEOVERSURF, SCALEUNDERSURF, SCALEOVERVOL, SCALEUNDERVOL.
    std::array<double, 4> m_WPDeduction{};
    int m_nFullMarkForWP = 100;
    int m_nBDOption = 0;
    int m_nShowCtrlTip = 1;
    // [EXAM] HANDINGRACE: seconds after the exam's end in which hand-ins are still taken.
    int m_nHandInGrace = 300;
    // [UPLOAD]: the largest paper, workpiece and fault file a student uploads (MB), the uploads of
    // each kind a student makes in one exam, and the free space the disk keeps (MB).
    int m_nMaxPaperMB = 16;
    int m_nMaxWorkpieceMB = 256;
    int m_nMaxFaultFileMB = 64;
    int m_nMaxUploads = 200;
    int m_nMinFreeMB = 1024;
    // The limits above, as the classroom port and ktFtp hold them.
    UploadLimits UploadSettings() const;
    CUploadQuota& Uploads() { return m_uploads; }
    // An exam starts: each student's uploads are counted from now on, here and by ktFtp.
    void BeginUploadPeriod();
    // A line of ktFtp's output; an upload it refused goes to the teacher's log.
    void TellFtpRefusal(const std::string& line);
    // The two passwords the teacher sets, in plain while the server runs.
    std::string m_strDelPassword;
    std::string m_strWPPassword;
    // What the students are sent as message 22 or 23: the salted check of the password, never the
    // password (empty while none is set). Made again only when the password changed.
    std::string PasswordCheckOf(int type);
    std::string m_strLoginPassword;
    std::array<std::string, 2> m_strStdWPFileName;
    int m_bTestRunning = 0;
    // The students the running operation test began for.
    std::vector<std::string> m_testStudents;
    // The teacher's connection: only it starts and stops screen sharing.
    int m_nTeacherConnection = -1;
    // The connection of the student being assisted: other seats may share its address.
    int m_nAssistConnection = -1;
    // The students' notices, the newest kept (a student's flood must not grow the server without
    // end); the count of all received stays whole for the messages pane.
    static constexpr size_t kMessagesKept = 10000;
    static constexpr size_t kUserMessagesKept = 1000;
    // And no more than these bytes of text, the newest one always kept.
    static constexpr size_t kMessageBytesKept = 16u << 20;
    static constexpr size_t kUserMessageBytesKept = 4u << 20;
    std::vector<std::string> m_MessageList;
    long long m_nMessagesReceived = 0;
    // Connections in their order of arrival: id and address.
    std::vector<std::pair<int, std::string>> m_Clients;

private:
    std::vector<std::string> m_startNotices;
    void SetDefaults();
    // Every setting from monitor.ini into its range; nothing when the file cannot be read.
    void ReadSettings();
    void Enqueue(int connection, std::string bytes, bool paced, bool disconnect = false);
    void Flush();
    // Closes the connection once what was queued for it has gone.
    void CloseAfterSent(int connection);
    void HandleFromUser(CEkcncUser& user, int connection, const CMsg& message);
    // A box about what a student sent, shown once its message has been handled: the box's own
    // loop handles the next messages, which would otherwise find the received record changed under
    // them. While one is open the next ones go to the log only, so a program that keeps sending
    // damaged files cannot stack boxes on the teacher's screen.
    void TellTeacher(const std::string& text, unsigned type);
    void ShowTeacherNotice();
    // Ends the user's login: the leave notice, the assistance and the teacher's role it held.
    void EndLogin(CEkcncUser& user);

    struct Pending {
        int connection;
        std::string bytes;
        bool paced;
        bool disconnect;
    };
    // Before the host: the network's thread asks it until the host is gone.
    CLoginDesk m_desk;
    // The serial of the last login of the desk recorded here.
    std::uint64_t m_appliedLogins = 0;
    std::unique_ptr<CServerHost> m_Host;
    std::unique_ptr<IExamDesk> m_examDesk;
    CUploadQuota m_uploads;
    // The last check made of each password, and of which password.
    struct MadeCheck {
        bool made = false;
        std::string of, check;
    };
    MadeCheck m_passwordChecks[2];
    // Whether the student may store the upload now; a refusal goes to the teacher's log.
    bool MayStore(const std::string& user, UploadKind kind, std::size_t size);
    // ktFtp reads the start of the exam's count from this file beside its configuration.
    void WriteUploadPeriod() const;
    bool m_bFileServersInstalled = false;
    ktnet::ServerLimits m_limits;
    std::vector<std::pair<int, CommandRunner>> m_commands;
    std::function<void(int)> m_usersPane;
    StudentSelector m_selectStudents;
    OperationTestEditor m_editOperationTest;
    IUsersPane* m_pUsersPane = nullptr;
    IClientConnections* m_pConnections = nullptr;
    TimerHook m_timer;
    std::function<void(const std::string&)> m_log;
    std::deque<Pending> m_queue;
    bool m_waiting = false;
    int m_nBroadcastDelay = -1;
    CMsg m_Received;
    std::string m_notice;
    unsigned m_noticeType = 0;
    bool m_noticePending = false, m_noticeOpen = false;
    CMsg m_Outgoing;
    // Connections the server closes: what they still send is not handled.
    std::set<int> m_closing;
};
