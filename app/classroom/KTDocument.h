#pragma once
// The classroom client document: the one connection of a workstation to the teacher's server
// (net/), the login, the senders every part of the program uses, and what the client does with
// each message from the server. The first machining document is the client document; the others
// send through it (SendTextToServer).
//
// Events of the connection arrive on its network thread. Each server message is handled whole
// under one lock, in arrival order; whatever shows or changes a window is handed to the GUI
// thread (IClassroomShell), so no message box ever opens on the network thread.
#include "app/classroom/ClassroomShell.h"
#include "app/classroom/GuiQueue.h"
#include "app/classroom/LumoMsg.h"
#include "common/InputEvent.h"
#include "net/ClassroomClient.h"
#include "net/TrustStore.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class CDownloadWorker;
class QObject;

// Ports of the teacher's machine.

struct ClassroomPorts {
    int connection = 9121;
    int ftp = 8082;
    int http = 8083;
};

// A stored record of the output list, as the message-list reply reads it.
struct ClassroomRecord {
    int number = 0;
    std::string time, text;
};

class KTDocument : public ktnet::IClientEvents {
public:
    static constexpr int kConnectWaitMs = 5000;
    // Monitor notices waiting for the GUI thread at most, and how many it takes in one turn; a
    // turn ends at most every kMonitorTurnMs, so a flood never holds the windows.
    static constexpr std::size_t kMaxQueuedMonitorMessages = 1000;
    static constexpr std::size_t kMonitorMessagesPerTurn = 100;
    static constexpr int kMonitorTurnMs = 20;
    // Downloads asked for and not yet done at most.
    static constexpr int kMaxPendingDownloads = 16;
    // Boxes asked for by server messages waiting behind the one open, at most.
    static constexpr std::size_t kMaxQueuedServerBoxes = 16;
    // Other work of server messages waiting for the GUI thread, at most.
    static constexpr std::size_t kMaxQueuedWindowWork = 1000;
    static constexpr int kWindowTurnMs = 10;
    // How soon boxes and window work held back by a cycle start's translation look again (a
    // timer, which fires only after the translation).
    static constexpr int kBusyRetryMs = 50;

    // trustPath: the file of trusted server fingerprints (CTrustStore::DefaultPath() normally).
    explicit KTDocument(IClassroomShell* shell = nullptr, std::string trustPath = ktnet::CTrustStore::DefaultPath());
    ~KTDocument() override;
    KTDocument(const KTDocument&) = delete;
    KTDocument& operator=(const KTDocument&) = delete;

    void SetShell(IClassroomShell* shell) { m_shell = shell; }
    void SetPorts(const ClassroomPorts& ports) { m_ports = ports; }
    const ClassroomPorts& Ports() const { return m_ports; }
    ktnet::CTrustStore& Trust() { return m_trust; }
    // The classroom server's certificate fingerprint, which its file servers show too: the live
    // connection's, else the one remembered for the server's name; "" when neither is known.
    std::string ServerFingerprint();

    // Senders (any thread). Nothing is reported back.
    void SendText(std::string_view text, int type);
    void SendData(const void* data, int n, std::string_view text, int type);
    void SendInputEvent(const EVENTMSG& record);
    // 1 with the oldest queued input event of the recorder, 0 when none is queued.
    int TakeQueuedInputEvent(EVENTMSG& record);
    void QueueInputEvent(const EVENTMSG& record);

    // Connects to the host, waiting at most 5000 ms per attempt while the GUI keeps running; after
    // a failed attempt asks APPMSG/TRYCONSERVER. 1 when connected, 0 when the user gave up.
    int ConnectToServer(const std::string& host);
    bool IsConnected() const { return m_client && m_client->Connected(); }

    // Login state.
    int IsLoginValidated() const { return m_loginValidated.load(); }
    int IsRoleAccepted() const { return m_roleAccepted.load(); }
    // Messages that start programs, close the program or change settings come only from a
    // pinned connection whose login was validated and whose role was accepted.
    bool IsTrustedSession() const;

    // The dispatcher (network thread, under the message lock).
    void HandleServerMessage(int type, const std::string& text, const std::string& data);
    // The message-list reply (type 5) for a request, from the records oldest first; false when
    // nothing is to be sent.
    static bool BuildMessageList(const std::string& request, const std::vector<ClassroomRecord>& records,
                                 std::string& reply);
    void SendMessageList(const std::string& request);

    // Values set by the server.
    int GetControlTipsAllowed() const { return m_controlTips.load(); }
    // The deletion password as the server sent it (message 22): its salted check, which
    // PasswordMatchesCheck tells a typed text against; the password itself from an older server.
    std::string GetDeletionPassword() const;
    int GetViewerOption() const { return m_viewerOption.load(); }
    std::string GetWaitingText(int which) const;

    // Uploads (GUI thread). UploadLabFile: 1 when the upload was attempted.
    int UploadLabFile(const std::string& name, int isTemplate);
    // The workpiece upload of the machining document: the candidate texts, the start time of the
    // command (8 x uint16) and the pane text go into the header; writeWorkpiece writes the
    // workpiece's own data into the open file. 1 when uploaded.
    struct WorkpieceUpload {
        std::string candidateName, candidateUnit, candidateNumber, seatNumber, description, paneText;
        uint16_t startTime[8] = {};
        std::function<bool(std::FILE*)> writeWorkpiece;
    };
    int UploadWorkpiece(const WorkpieceUpload& upload);
    // The answered paper at `local` to "Exam/HandIn/<name>" with the sign-in's login, stored as a new
    // file: a name the server has already is tried again as "<stem>-1.ans" ... (name is then the
    // one sent). Then the server is told of it (message 132) and answers whether it took the very
    // file (message 154). A failure is told, naming keptCopy. True when uploaded and told.
    bool UploadAnsweredPaper(const std::string& local, std::string& name, const std::string& keptCopy);
    // An upload (workpiece, fault file, template) continued where the server holds its beginning;
    // where the server holds another file of the name, sent under the next name ("<stem>-1<ext>",
    // ...), remote then its name. A failure of another kind is tried again retries times, a little
    // later each time; refusal: GetFtpRefusal's code.
    bool FtpFileUnderFreeName(std::string& remote, const std::string& local, int& refusal, int retries);

    // The frame's close path after a lost connection: saves the student's work when there is
    // any (always in an exam) and tells the user; true when the program may end.
    bool PrepareCloseAfterLostConnection();
    bool ConnectionLost() const { return m_connectionLost.load(); }

    // The older socket carrier. Nothing makes its socket any more; its messages keep their
    // meaning. ProcessPendingRead handles every whole message at the front of the buffer and
    // removes it, and returns how many; a buffer that cannot become a message is dropped.
    int ProcessPendingRead(std::string& buffer);
    void ReceiveMsg(const CLumoMsg& message);

    // Connection events (network thread).
    void OnConnect() override;
    void OnConnectionDenied(const std::string& reason) override;
    void OnDisconnect() override;
    void OnServerMessage(std::string_view bytes) override;
    void OnError(const std::string& text) override;

    // Runs work on the GUI thread (queued; at once when there is no application object). Work
    // still queued when the document goes is dropped.
    void OnGui(std::function<void()> work);

    // Caps of the downloads: the bytes of a file, and what a fault template may unpack to.
    void SetDownloadLimits(std::size_t maxDownload, std::size_t maxUnpacked);
    // No download waits or runs.
    bool DownloadsIdle() const { return m_pendingDownloads.load() == 0; }
    int PendingDownloads() const { return m_pendingDownloads.load(); }
    std::size_t QueuedMonitorMessages() const { return m_monitorQueue.Size(); }
    std::size_t QueuedServerBoxes() const { return m_boxQueue.Size(); }
    std::size_t QueuedWindowWork() const { return m_windowQueue.Size(); }

private:
    void OnServerConnect();
    // GUI thread, connected but not pinned: asks the user about a server met for the first time
    // and stores its pin; true when the login may be sent. Tells the user when the pin cannot be
    // stored.
    bool ConfirmServer(const std::string& host);
    void HandleRoleReply(const std::string& text, const std::string& data);
    void HandleValidationReply(const std::string& text, const std::string& data);
    // A download from the teacher's servers: asked for on the network thread, decided on the GUI
    // thread (an exam running, the user type), run on the download worker (over HTTPS pinned to
    // the classroom server's certificate, plain HTTP only outside an exam for a server without
    // TLS, or FTP over TLS), its file handed to the windows on the GUI thread. Nothing happens
    // when it fails.
    struct DownloadContext {
        bool exam = false;
        int userType = 0;
        int httpPort = 0;
    };
    struct ServerDownload {
        bool byFtp = false;
        std::string remote, local;
        // Download worker, after the download: more work on the file; false drops it.
        std::function<bool(const DownloadContext&)> prepare;
        // GUI thread, last.
        std::function<void(const DownloadContext&)> done;
        std::string key;  // type and remote file
        bool paper = false;  // a question list
    };
    void QueueDownload(int type, ServerDownload download);
    void DownloadEnded(const ServerDownload& download);
    void RunDownload(const ServerDownload& download, const DownloadContext& context);
    bool HandleDownloadMessage(int type, const std::string& text);
    void PrepareFaultTemplate(const std::string& text, ServerDownload& download);
    void ApplyPendingSettings();
    void HandleSettingsMessage(int type, const std::string& text);
    void AddMonitorMessage(const std::string& text, int refresh);
    // Network thread: queues a monitor notice (type 6) or a test boundary (11, 12) for the GUI
    // thread, in one queue so that they reach the list in their order; dropped when it is full.
    void QueueMonitorMessage(int type, const std::string& text);
    // GUI thread: shows a turn's worth of the queue and comes back for the rest.
    void ShowQueuedMonitorMessages();
    void AddTestBoundaryMessage(const std::string& text, int begin);
    void ShowBox(const std::string& text, unsigned type = 0);
    // Any thread: a box a server message asks for. The boxes open on the GUI thread one after the
    // other, never over each other (each box's loop would run the next); past the queue's bound a
    // box is dropped and `dropped` runs at once on the calling thread instead, for what its answer
    // would have led to.
    void QueueServerBox(std::function<void()> box, std::function<void()> dropped = {});
    void RunServerBoxes();
    // Network thread: work of a server message for the GUI thread, done in its order in turns of
    // at most kWindowTurnMs with the windows' own turn between them; past kMaxQueuedWindowWork
    // waiting it is dropped, and the log says so once for each flood.
    void ToWindows(std::function<void()> work);
    void RunWindowWork();
    // An upload (send) or download through the library's FTP client with the sign-in's login,
    // over TLS pinned to the classroom server's certificate; refusal: GetFtpRefusal's code.
    // asNew: an upload stored as a new file, never continuing one of its name.
    bool FtpFile(bool send, const std::string& remote, const std::string& local, int* refusal = nullptr,
                 bool asNew = false);

    IClassroomShell* m_shell = nullptr;
    // Lives on the GUI thread; the work for it is queued there.
    std::unique_ptr<QObject> m_guiContext;
    ClassroomPorts m_ports;
    ktnet::CTrustStore m_trust;
    std::unique_ptr<ktnet::CClassroomClient> m_client;

    std::atomic<bool> m_waiting{false};
    std::atomic<bool> m_connectSignalled{false};
    std::atomic<int> m_loginValidated{0};
    std::atomic<int> m_roleAccepted{1};
    std::atomic<bool> m_connectionLost{false};
    bool m_lossTold = false;

    // Held while one server message is handled; also guards the two keys and what follows.
    mutable std::recursive_mutex m_messageLock;
    std::string m_loginRequestKey, m_loginMessageKey;
    std::vector<std::pair<int, std::string>> m_pendingSettings;
    std::string m_deletionPassword, m_waitingTexts[2];
    std::atomic<int> m_controlTips{0};
    std::atomic<int> m_viewerOption{0};
    std::atomic<bool> m_exitNoticeShown{false};

    std::mutex m_eventMutex;
    std::deque<EVENTMSG> m_inputEvents;

    CGuiQueue<std::pair<int, std::string>> m_monitorQueue{kMaxQueuedMonitorMessages};

    CGuiQueue<std::function<void()>> m_boxQueue{kMaxQueuedServerBoxes};
    CGuiQueue<std::function<void()>> m_windowQueue{kMaxQueuedWindowWork};

    std::unique_ptr<CDownloadWorker> m_downloads;
    std::atomic<int> m_pendingDownloads{0};
    // The downloads that wait or run, by type and file: the same one is not asked for twice.
    std::mutex m_downloadMutex;
    std::set<std::string> m_activeDownloads;
    bool m_downloadRefusalLogged = false;
    // Question lists on their way (counted as their message arrives), and, on the GUI thread,
    // an "Exam start" that waits for them.
    std::atomic<int> m_paperDownloads{0};
    bool m_startAfterPaper = false;
    // The seconds left to the exam's end that came with such a paper.
    std::string m_timeLeftAfterPaper;
    void PaperDownloadEnded();
    std::atomic<std::size_t> m_maxDownload, m_maxUnpacked;
};

// The client document, or null outside the classroom.
KTDocument* GetClientDocument();
void SetClientDocument(KTDocument* document);
// KTDocument::SendText on the client document; nothing without one.
void SendTextToServer(std::string_view text, int type);
// The server name of the login: the host of the connection, the uploads and the downloads.
std::string GetServerName();
void SetServerName(const std::string& name);
// Part of the sender code of input-event records.
extern std::atomic<int> g_StationNumber;

// The login at start-up in classroom mode: deletes "~temp.pap" of the temporary folder and
// connects to the remembered server. 1 when connected, 0 when the user gave up.
int LogInToServer(KTDocument& document, const std::string& rememberedServer);
