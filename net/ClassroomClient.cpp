#include "net/ClassroomClient.h"

#include "net/MessageForms.h"
#include "net/NetworkThread.h"
#include "net/TrustStore.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <algorithm>

namespace ktnet {

namespace {
using Clock = std::chrono::steady_clock;
// Output that may wait for a server that takes nothing, our messages and the WebSocket layer's own
// answers alike, encrypted or not; past it the server counts as lost.
constexpr qint64 kMaxPendingOutput = 8 << 20;
}  // namespace

struct CClassroomClient::Impl {
    CClassroomClient* owner = nullptr;
    IClientEvents* events = nullptr;
    CTrustStore* trust = nullptr;
    CNetworkThread thread;
    // Owned by the thread's context; only touched on the network thread.
    QWebSocket* socket = nullptr;
    // The socket under it, where the pongs the WebSocket layer sends on its own wait too.
    QSslSocket* tlsSocket = nullptr;
    QTimer* liveness = nullptr;
    QTimer* attemptTimer = nullptr;
    std::chrono::milliseconds pingInterval{5000}, silenceDeadline{15000};
    std::chrono::milliseconds connectDeadline{10000};
    Clock::time_point lastHeard, lastPing;
    std::string host;
    bool attemptEnded = false;
    bool confirmFirstUse = false;

    void Drop() {
        if (liveness) liveness->stop();
        if (attemptTimer) attemptTimer->stop();
        tlsSocket = nullptr;
        if (!socket) return;
        QObject::disconnect(socket, nullptr, nullptr, nullptr);
        socket->abort();
        socket->deleteLater();
        socket = nullptr;
    }

    void SetError(Failure failure, const std::string& text) {
        owner->m_failure = failure;
        std::lock_guard lock(owner->m_textMutex);
        owner->m_lastError = text;
    }

    // An attempt ends once: made, denied or failed.
    void Failed(const std::string& text, QAbstractSocket::SocketError code = QAbstractSocket::UnknownSocketError) {
        if (attemptEnded) return;
        attemptEnded = true;
        if (code == QAbstractSocket::UnknownSocketError && socket) code = socket->error();
        const bool refused = code == QAbstractSocket::ConnectionRefusedError;
        SetError(refused ? Failure::Refused : Failure::Other, text);
        events->OnError(text);
    }

    // Everything queued on the socket; false (and the connection lost) past the cap.
    bool CheckOutput() {
        if (!socket || !owner->m_connected) return true;
        qint64 waiting = socket->bytesToWrite();
        if (tlsSocket) waiting += tlsSocket->encryptedBytesToWrite();
        if (waiting <= kMaxPendingOutput) return true;
        Lost("the server takes no data");
        return false;
    }

    void OnConnected() {
        attemptEnded = true;
        if (attemptTimer) attemptTimer->stop();
        const QByteArray der = socket->sslConfiguration().peerCertificate().toDer();
        const std::string fp = CTrustStore::FingerprintOfDer(der.toStdString());
        {
            std::lock_guard lock(owner->m_textMutex);
            owner->m_peerFingerprint = fp;
        }
        CTrustStore::Verdict verdict = CTrustStore::Verdict::Unsaved;
        if (trust && !der.isEmpty()) verdict = confirmFirstUse ? trust->Peek(host, fp) : trust->Check(host, fp);
        if (verdict == CTrustStore::Verdict::Changed) {
            const std::string text = "the certificate of server " + host +
                                     " is not the one trusted before (fingerprint " + fp + ")";
            SetError(Failure::CertificateChanged, text);
            Drop();
            events->OnConnectionDenied(text);
            return;
        }
        owner->m_pinned = verdict == CTrustStore::Verdict::Trusted || verdict == CTrustStore::Verdict::FirstUse;
        owner->m_unconfirmed = verdict == CTrustStore::Verdict::Unknown;
        if (owner->m_unconfirmed) {
            std::lock_guard lock(owner->m_textMutex);
            owner->m_lastError = "the server " + host + " (fingerprint " + fp + ") is not known yet";
        } else if (!owner->m_pinned) {
            std::lock_guard lock(owner->m_textMutex);
            owner->m_lastError = "the certificate of server " + host + " (fingerprint " + fp +
                                 ") could not be remembered: the connection is not trusted";
        }
        owner->m_failure = Failure::None;
        owner->m_connected = true;
        lastHeard = lastPing = Clock::now();
        if (!liveness) {
            liveness = new QTimer(thread.Context());
            QObject::connect(liveness, &QTimer::timeout, liveness, [this] { CheckLiveness(); });
        }
        liveness->start(std::clamp(pingInterval / 5, std::chrono::milliseconds(10), std::chrono::milliseconds(1000)));
        events->OnConnect();
    }

    // A server that answers no ping (stopped, or the cable pulled) is lost like one that closed.
    void CheckLiveness() {
        if (!socket || !owner->m_connected) return;
        const Clock::time_point now = Clock::now();
        if (!CheckOutput()) return;
        if (now - lastHeard >= silenceDeadline) {
            Lost("the server has not answered for " + std::to_string(silenceDeadline.count() / 1000) + " s");
        } else if (now - lastPing >= pingInterval) {
            lastPing = now;
            socket->ping();
        }
    }

    void Lost(const std::string& why) {
        SetError(Failure::Other, why);
        Drop();
        if (owner->m_connected.exchange(false)) {
            owner->m_pinned = false;
            events->OnDisconnect();
        }
    }

    void OnDisconnected() {
        if (owner->m_connected.exchange(false)) {
            owner->m_pinned = false;
            events->OnDisconnect();
            return;
        }
        // The socket's error, with its reason, is told after the close: let it speak first.
        QWebSocket* s = socket;
        thread.Post([this, s] {
            if (s && s == socket) Failed(s->errorString().toStdString());
        });
    }

    void Open(const std::string& toHost, int port) {
        Drop();
        owner->m_connected = false;
        owner->m_pinned = false;
        owner->m_unconfirmed = false;
        attemptEnded = false;
        host = toHost;
        socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, thread.Context());
        socket->setParent(thread.Context());
        socket->setMaxAllowedIncomingMessageSize(kMaxMessageBytes);
        // A frame that claims more is refused at its header, before its bytes are kept.
        socket->setMaxAllowedIncomingFrameSize(kMaxMessageBytes);
        // The certificate is self-signed: it is checked by its fingerprint once the link is up,
        // so the system's certificate authorities are neither needed nor loaded.
        QSslConfiguration tls;
        tls.setCaCertificates({});
        tls.setPeerVerifyMode(QSslSocket::QueryPeer);
        tls.setProtocol(QSsl::TlsV1_2OrLater);
        socket->setSslConfiguration(tls);
        QWebSocket* s = socket;
        QObject::connect(s, &QWebSocket::sslErrors, s, [s](const QList<QSslError>&) { s->ignoreSslErrors(); });
        QObject::connect(s, &QWebSocket::connected, s, [this] { OnConnected(); });
        QObject::connect(s, &QWebSocket::disconnected, s, [this] { OnDisconnected(); });
        QObject::connect(s, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), s, [this, s](QAbstractSocket::SocketError code) {
            if (!owner->m_connected) Failed(s->errorString().toStdString(), code);
        });
        QObject::connect(s, &QWebSocket::pong, s, [this] { lastHeard = Clock::now(); });
        QObject::connect(s, &QWebSocket::binaryMessageReceived, s, [this](const QByteArray& bytes) {
            lastHeard = Clock::now();
            events->OnServerMessage(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        });
        QUrl url;
        url.setScheme("wss");
        url.setHost(QString::fromStdString(toHost));
        url.setPort(port);
        url.setPath("/");
        if (!url.isValid() || toHost.empty()) {
            Failed("the server name \"" + toHost + "\" is not valid");
            return;
        }
        socket->open(url);
        // A server that takes the connection and never finishes TLS or the upgrade ends the
        // attempt at the deadline.
        if (!attemptTimer) {
            attemptTimer = new QTimer(thread.Context());
            attemptTimer->setSingleShot(true);
            QObject::connect(attemptTimer, &QTimer::timeout, attemptTimer, [this] {
                if (attemptEnded || !socket) return;
                Failed("the server did not answer within " + std::to_string(connectDeadline.count() / 1000) + " s",
                       QAbstractSocket::SocketTimeoutError);
                Drop();
            });
        }
        attemptTimer->start(connectDeadline);
        // Each read may make the WebSocket layer answer pings: the output is looked at after it.
        tlsSocket = socket->findChild<QSslSocket*>();
        if (tlsSocket)
            QObject::connect(tlsSocket, &QIODevice::readyRead, socket, [this] { CheckOutput(); }, Qt::QueuedConnection);
    }
};

CClassroomClient::CClassroomClient(IClientEvents* events, CTrustStore* trust) : m_impl(std::make_unique<Impl>()) {
    m_impl->owner = this;
    m_impl->events = events;
    m_impl->trust = trust;
}

CClassroomClient::~CClassroomClient() {
    m_impl->thread.Run([this] {
        // What was sent last (the program's exit notice) goes to the system before the socket
        // closes; the flush takes what the system accepts at once and never waits for the server.
        if (m_impl->socket && m_connected) m_impl->socket->flush();
        m_impl->Drop();
    });
    m_impl->thread.Stop();
}

void CClassroomClient::SetLiveness(std::chrono::milliseconds pingInterval, std::chrono::milliseconds silenceDeadline) {
    m_impl->thread.Run([&] {
        m_impl->pingInterval = pingInterval;
        m_impl->silenceDeadline = silenceDeadline;
    });
}

void CClassroomClient::SetConnectDeadline(std::chrono::milliseconds deadline) {
    m_impl->thread.Run([&] { m_impl->connectDeadline = deadline; });
}

void CClassroomClient::SetConfirmFirstUse(bool confirm) {
    m_impl->thread.Run([&] { m_impl->confirmFirstUse = confirm; });
}

bool CClassroomClient::ConfirmServer() {
    bool stored = false;
    m_impl->thread.Run([&] {
        if (!m_connected || !m_unconfirmed || !m_impl->trust) return;
        stored = m_impl->trust->SetFingerprint(m_impl->host, PeerFingerprint());
        if (!stored) return;
        m_unconfirmed = false;
        m_pinned = true;
        std::lock_guard lock(m_textMutex);
        m_lastError.clear();
    });
    return stored;
}

void CClassroomClient::Connect(const std::string& host, int port) {
    m_failure = Failure::None;
    {
        std::lock_guard lock(m_textMutex);
        m_lastError.clear();
    }
    m_impl->thread.Post([this, host, port] { m_impl->Open(host, port); });
}

void CClassroomClient::SendServer(std::string bytes) {
    if (!m_connected) return;
    m_impl->thread.Post([this, b = QByteArray(bytes.data(), qsizetype(bytes.size()))] {
        if (!m_impl->socket || !m_connected) return;
        m_impl->socket->sendBinaryMessage(b);
        m_impl->CheckOutput();
    });
}

void CClassroomClient::Disconnect() {
    m_impl->thread.Post([this] {
        if (m_impl->socket) m_impl->socket->close();
    });
}

std::string CClassroomClient::LastError() const {
    std::lock_guard lock(m_textMutex);
    return m_lastError;
}

std::string CClassroomClient::PeerFingerprint() const {
    std::lock_guard lock(m_textMutex);
    return m_peerFingerprint;
}

}  // namespace ktnet
