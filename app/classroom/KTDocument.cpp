#include "app/classroom/KTDocument.h"

#include "app/classroom/DownloadWorker.h"
#include "app/classroom/FilePacking.h"
#include "net/HttpDownload.h"
#include "app/frame/ShellServices.h"
#include "app/startup/AppFolders.h"
#include "app/startup/AppLog.h"
#include "app/startup/LanguageTexts.h"
#include "lab/core/LabFileSender.h"
#include "net/MessageForms.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "platform/GuiBusy.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>

std::atomic<int> g_StationNumber{98};

namespace {
std::atomic<KTDocument*> g_clientDocument{nullptr};
std::mutex g_serverNameMutex;
std::string g_serverName;

// The wiring lab's fault uploads go through the client document's lab-file upload.
class CClientLabFileSender : public CLabFileSender {
public:
    std::string GetTmpFolder() override { return GetTmpDirectory(); }
    int SendLabFile(const std::string& name, int kind) override {
        KTDocument* doc = GetClientDocument();
        return doc ? doc->UploadLabFile(name, kind) : 0;
    }
};
CClientLabFileSender g_labFileSender;
}  // namespace

KTDocument* GetClientDocument() { return g_clientDocument.load(); }
void SetClientDocument(KTDocument* document) {
    g_clientDocument.store(document);
    CLabFileSender::Install(document ? &g_labFileSender : nullptr);
    // The wiring lab's upload commands reach the client through the shell's uploader.
    SetLabFileUploader([](const std::string& name, int templateFlag) {
        KTDocument* doc = GetClientDocument();
        return doc ? doc->UploadLabFile(name, templateFlag) : 0;
    });
}

void SendTextToServer(std::string_view text, int type) {
    if (KTDocument* doc = GetClientDocument()) doc->SendText(text, type);
}

std::string GetServerName() {
    std::lock_guard lock(g_serverNameMutex);
    return g_serverName;
}

void SetServerName(const std::string& name) {
    std::lock_guard lock(g_serverNameMutex);
    g_serverName = name.substr(0, 255);
}

KTDocument::KTDocument(IClassroomShell* shell, std::string trustPath)
    : m_shell(shell),
      m_guiContext(std::make_unique<QObject>()),
      m_trust(std::move(trustPath)),
      m_downloads(std::make_unique<CDownloadWorker>()),
      m_maxDownload(kMaxDownloadBytes),
      m_maxUnpacked(kMaxUnpackedBytes) {}

KTDocument::~KTDocument() {
    // The connection's thread and the download that runs end before the members they call into.
    m_client.reset();
    m_downloads->Stop();
    KTDocument* self = this;
    g_clientDocument.compare_exchange_strong(self, nullptr);
}

void KTDocument::OnGui(std::function<void()> work) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        work();
        return;
    }
    QMetaObject::invokeMethod(m_guiContext.get(), std::move(work), Qt::QueuedConnection);
}

void KTDocument::ShowBox(const std::string& text, unsigned type) {
    QueueServerBox([text, type] { kt::MessageBox(text, {}, type); });
}

void KTDocument::QueueServerBox(std::function<void()> box, std::function<void()> dropped) {
    const bool queued = PushToGui(
        m_boxQueue, std::move(box), [this] { OnGui([this] { RunServerBoxes(); }); },
        [] { WriteLogLine("classroom: the server asks for boxes faster than they are answered; some were not shown"); });
    if (!queued && dropped) dropped();
}

void KTDocument::RunServerBoxes() {
    // A box's loop would run the timers and take clicks while a cycle start translates.
    if (kt::BusyWorkRunning()) {
        QTimer::singleShot(kBusyRetryMs, m_guiContext.get(), [this] { RunServerBoxes(); });
        return;
    }
    std::function<void()> next;
    while (m_boxQueue.Take(next)) next();
}

void KTDocument::ToWindows(std::function<void()> work) {
    PushToGui(
        m_windowQueue, std::move(work), [this] { OnGui([this] { RunWindowWork(); }); },
        [] { WriteLogLine("classroom: the server's messages come faster than the windows take them; some were dropped"); });
}

void KTDocument::RunWindowWork() {
    // The windows change after a cycle start's translation, not while it reads their programs.
    if (kt::BusyWorkRunning()) {
        QTimer::singleShot(kBusyRetryMs, m_guiContext.get(), [this] { RunWindowWork(); });
        return;
    }
    const bool loop = QCoreApplication::instance() != nullptr;
    QElapsedTimer turn;
    turn.start();
    std::function<void()> next;
    while (!loop || turn.elapsed() < kWindowTurnMs) {
        if (!m_windowQueue.Take(next)) return;
        next();
    }
    // The rest after the windows had their turn.
    QTimer::singleShot(kMonitorTurnMs, m_guiContext.get(), [this] { RunWindowWork(); });
}

void KTDocument::SendText(std::string_view text, int type) {
    if (m_client) m_client->SendServer(ktnet::BuildTextForm(type, text));
}

void KTDocument::SendData(const void* data, int n, std::string_view text, int type) {
    if (m_client) m_client->SendServer(ktnet::BuildDataForm(type, data, n, text));
}

void KTDocument::SendInputEvent(const EVENTMSG& record) {
    const int32_t fields[5] = {int32_t(record.message), int32_t(record.paramL), int32_t(record.paramH),
                               int32_t(record.time), int32_t(record.hwnd)};
    if (m_client) m_client->SendServer(ktnet::BuildRawForm(fields, g_StationNumber.load() * 10 + 1));
}

int KTDocument::TakeQueuedInputEvent(EVENTMSG& record) {
    std::lock_guard lock(m_eventMutex);
    if (m_inputEvents.empty()) return 0;
    record = m_inputEvents.front();
    m_inputEvents.pop_front();
    return 1;
}

void KTDocument::QueueInputEvent(const EVENTMSG& record) {
    std::lock_guard lock(m_eventMutex);
    // A recorder that stopped taking events must not grow the queue without end.
    if (m_inputEvents.size() >= 10000) m_inputEvents.pop_front();
    m_inputEvents.push_back(record);
}

int KTDocument::ConnectToServer(const std::string& host) {
    for (;;) {
        // Every attempt on a connection of its own: what an abandoned one still does reaches nobody.
        m_client.reset();
        m_client = std::make_unique<ktnet::CClassroomClient>(this, &m_trust);
        // A server this profile never met is shown to the user before anything is sent to it.
        m_client->SetConfirmFirstUse(true);
        m_connectSignalled = false;
        m_waiting = true;
        m_client->Connect(host, m_ports.connection);
        // The windows keep drawing while the attempt runs, but take no input: nothing can close or
        // destroy them under the wait.
        QElapsedTimer clock;
        clock.start();
        QEventLoop loop;
        QTimer tick;
        tick.setInterval(10);
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            if (m_connectSignalled || clock.elapsed() >= kConnectWaitMs) loop.quit();
        });
        tick.start();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        m_waiting = false;
        if (m_client->Connected()) {
            if (m_client->Pinned()) return 1;
            if (ConfirmServer(host)) {
                OnServerConnect();
                return 1;
            }
            m_client.reset();
            return 0;
        }
        if (m_client->LastFailure() == ktnet::CClassroomClient::Failure::CertificateChanged) {
            kt::MessageBox(kt::FormatText(GetMainLangText("CLASSROOM", "CERTCHANGED"), {host}), {},
                           kt::MB_OK | kt::MB_ICONERROR);
        }
        if (kt::MessageBox(GetMainLangText("APPMSG", "TRYCONSERVER"), {}, kt::MB_YESNO | kt::MB_ICONQUESTION) !=
            kt::IDYES)
            return 0;
    }
}

bool KTDocument::ConfirmServer(const std::string& host) {
    const std::string fingerprint = m_client->PeerFingerprint();
    if (m_client->Unconfirmed()) {
        // Asked once: the answer yes is remembered, and the next login goes on without a word.
        const std::string question =
            kt::FormatText(GetMainLangText("CLASSROOM", "FIRSTSERVER"), {host, ktnet::CTrustStore::Grouped(fingerprint)});
        if (kt::MessageBox(question, {}, kt::MB_YESNO | kt::MB_ICONQUESTION) != kt::IDYES) {
            WriteLogLine("classroom: the user did not trust the server " + host + " (fingerprint " + fingerprint + ")");
            return false;
        }
        if (m_client->ConfirmServer()) {
            WriteLogLine("classroom: the server " + host + " is trusted from now on (fingerprint " + fingerprint + ")");
            return true;
        }
        // Gone while the user read the question: the loss is told on its own.
        if (!m_client->Connected()) return false;
    }
    // Without a pin that lasts, the login would go to whoever answers next time: it is not sent.
    WriteLogLine("classroom: " + m_client->LastError() + "; the login was not sent");
    kt::MessageBox(kt::FormatText(GetMainLangText("CLASSROOM", "PINNOTSAVED"), {host, m_trust.Path()}), {},
                   kt::MB_OK | kt::MB_ICONERROR);
    return false;
}

void KTDocument::OnConnectionDenied(const std::string& reason) {
    WriteLogLine("classroom: " + reason);
    m_connectSignalled = true;
}

void KTDocument::OnError(const std::string& text) {
    if (m_waiting) m_connectSignalled = true;
}

void KTDocument::OnDisconnect() {
    m_connectSignalled = true;
    m_connectionLost = true;
    WriteLogLine("classroom: the connection to the teacher's server was lost");
    OnGui([this] {
        // During an exam the saved work stays on screen with the program until the teacher comes.
        const bool exam = m_shell && m_shell->IsExamRunning();
        if (PrepareCloseAfterLostConnection() && m_shell && !exam) m_shell->PostCloseRequest();
    });
}

bool KTDocument::PrepareCloseAfterLostConnection() {
    if (!m_shell) return true;
    if (m_shell->IsExamRunning() || m_shell->HasUnsavedWork()) {
        std::string savedTo;
        if (!m_shell->SaveWork(savedTo)) {
            // Never end with the work unsaved: the program stays open for the user to save it.
            kt::MessageBox(GetMainLangText("CLASSROOM", "LOSTNOTSAVED"), {}, kt::MB_OK | kt::MB_ICONERROR);
            return false;
        }
        const char* key = m_shell->IsExamRunning() ? "LOSTSAVEDEXAM" : "LOSTSAVED";
        kt::MessageBox(kt::FormatText(GetMainLangText("CLASSROOM", key), {savedTo}), {},
                       kt::MB_OK | kt::MB_ICONWARNING);
    } else if (!m_lossTold) {
        kt::MessageBox(GetMainLangText("CLASSROOM", "LOST"), {}, kt::MB_OK | kt::MB_ICONWARNING);
    }
    m_lossTold = true;
    return true;
}

void KTDocument::OnServerMessage(std::string_view bytes) {
    std::lock_guard lock(m_messageLock);
    ktnet::ClassroomMessage message;
    switch (ktnet::ReadMessage(bytes, message)) {
    case ktnet::ReadResult::Empty:
        return;
    case ktnet::ReadResult::BadLength:
        WriteLogLine("classroom: a message with a damaged data length was dropped (type " +
                     std::to_string(static_cast<unsigned char>(bytes[0])) + ")");
        return;
    case ktnet::ReadResult::Ok:
        break;
    }
    if (!HandleDownloadMessage(message.type, message.text))
        HandleServerMessage(message.type, message.text, message.data);
}
