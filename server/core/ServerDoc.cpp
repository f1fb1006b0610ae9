/*
 * Ties the document's life to its settings, the user register and the classroom host. Construction
 * loads settings and users; OnNewDocument then creates the host, hands it to the senders and
 * starts listening, and DeleteContents takes all of that down again. Trouble found in the register
 * or the exam databases is gathered in m_startNotices instead of being shown at once.
 */
#include "server/core/ServerDoc.h"

#include "net/TrustStore.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "server/admin/ExamDatabase.h"
#include "server/admin/UserRegister.h"
#include "server/core/ExamDesk.h"
#include "server/core/ServerGlobals.h"
#include "server/core/ServerHost.h"
#include "server/core/ServerPaths.h"

#include <QTimer>

CServerDoc::CServerDoc() {
    LoadSettings();
    m_strTeacherAddress.clear();
    m_strAssistAddress.clear();
    m_nAssistConnection = -1;
    LoadUsers();
    m_bTestRunning = 0;
}

CServerDoc::~CServerDoc() {
    RemoveFileServers();
    // Ends the logins while the register entries still exist; the list itself is emptied last.
    DeleteContents();
    SaveSettings();
    g_UserList.clear();
}

void CServerDoc::SetExamDesk(std::unique_ptr<IExamDesk> desk) { m_examDesk = std::move(desk); }

bool CServerDoc::OnNewDocument(int port, const std::string& address) {
    DeleteContents();
    m_Host = std::make_unique<CServerHost>(*this);
    CServerHost* host = m_Host.get();
    SetConnections(host);
    // The pause between download messages runs on the GUI thread's timer, never blocking it.
    SetTimerHook([host](int milliseconds, std::function<void()> then) {
        // The host is the timer's context object: once it is destroyed, Qt drops the pending call,
        // so a pause cannot fire into a closed classroom.
        QTimer::singleShot(milliseconds, host, std::move(then));
    });
    std::string error;
    if (host->Listen(GetServerWritableFolder(), port, address, m_limits, error)) return true;
    kt::MessageBox(kt::FormatText(ServerText("CServerDoc", "MSG_LISTENFAIL"), {port, error}), {},
                   kt::MB_OK | kt::MB_ICONERROR);
    DeleteContents();
    return false;
}

void CServerDoc::DeleteContents() {
    // The order matters: connections are dropped while the host still exists, and the senders lose
    // their pointer to it before it is destroyed. It also runs with no host, since OnNewDocument
    // calls it first.
    DropAllConnections();
    m_queue.clear();
    // A pause still pending dies with the host, so the flag is cleared here and not left to a
    // callback that will not run.
    m_waiting = false;
    SetTimerHook({});
    SetConnections(nullptr);
    m_Host.reset();
    m_desk.ForgetConnections();
    m_MessageList.clear();
    m_nMessagesReceived = 0;
}

int CServerDoc::ListeningPort() const { return m_Host ? m_Host->Port() : 0; }

// A host that exists but reports port 0 gives an empty text, just as no host does.
std::string CServerDoc::Fingerprint() const { return m_Host && m_Host->Port() ? m_Host->Fingerprint() : std::string(); }

std::string CServerDoc::FingerprintLine() const {
    const std::string fingerprint = Fingerprint();
    if (fingerprint.empty()) return {};
    return kt::FormatText(ServerText("CMainFrame", "MSG_FINGERPRINT"), {ktnet::CTrustStore::Grouped(fingerprint)});
}

bool CServerDoc::LoadUsers() {
    DamagedFile damaged;
    const UserFileRead read = LoadUserFile(GetUserFilePath(), &damaged);
    if (read == UserFileRead::Refused) {
        m_startNotices.push_back(DamagedFileNotice(damaged, "MSG_USERFILEBAD"));
        // The files stay as they were, but the downloads need no accounts: without a
        // configuration of theirs a damaged register kept every student from the paper as well.
        if (!kt::PathExists(FileServerFiles().HttpConf())) WriteHttpConfig();
        return false;
    }
    WriteFileServerConfigs();
    return read == UserFileRead::Read;
}

void CServerDoc::CheckExamDatabases() {
    for (const DamagedFile& damaged : SetAsideDamagedExamDatabases())
        m_startNotices.push_back(DamagedFileNotice(damaged, "MSG_DATABASEBAD"));
}
