#include "net/ClassroomServer.h"

#include "net/HandshakeAdmission.h"
#include "net/MessageForms.h"
#include "net/NetworkThread.h"
#include "net/ReadinessWatcher.h"
#include "net/ServerIdentity.h"
#include "net/TrustStore.h"
#include "net/WebSocketFraming.h"

#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace ktnet {

namespace {

using Clock = std::chrono::steady_clock;

// What one readiness of a socket reads at most, and how many frames a client is given before the
// others have their turn.
constexpr qint64 kReadChunk = 64 * 1024;
constexpr int kFramesPerTurn = 256;
// The TLS layer stops reading from the network past this, so a client that is held back is held
// back by TCP, not by our memory.
constexpr qint64 kReadBuffer = 256 * 1024;
constexpr auto kClosingGrace = std::chrono::milliseconds(2000);
// Descriptors the process keeps for everything else.
constexpr int kSpareDescriptors = 64;

constexpr int kOpPing = 9, kOpPong = 10, kOpBinary = 2;

// Connections taken in one turn at most, and the pause before the next turn's.
constexpr int kAcceptsPerTurn = 16;
constexpr auto kAcceptPause = std::chrono::milliseconds(1);
// Connections past a handshake deadline dropped in one turn at most.
constexpr int kDropsPerTurn = 32;
// How soon a client whose input is held is looked at again.
constexpr auto kHoldRetry = std::chrono::milliseconds(10);
// The first byte of a TLS handshake record; a connection that starts otherwise is not a client.
constexpr unsigned char kTlsHandshakeRecord = 0x16;
// Memory of connections that went is given back once this many went since the last time.
constexpr int kTrimAfterDrops = 256;

// Accepts connections and hands their descriptors over, so that each one is checked before any
// work is spent on it. Takes at most kAcceptsPerTurn in one turn of the event loop and then lets
// the connections that are up have theirs: a wave or a churn of connections is spread out, and the
// students' round trips do not wait behind it.
class CTlsListener : public QTcpServer {
public:
    using QTcpServer::QTcpServer;
    std::function<void(qintptr)> onIncoming;
    // False while the server holds all the connections it may: the rest wait in the backlog.
    std::function<bool()> mayAccept;

    // Takes connections again once the server may hold more.
    void Resume() {
        if (m_held && !m_pausing && mayAccept()) {
            m_held = false;
            setMaxPendingConnections(30);
            resumeAccepting();
        }
    }

protected:
    void incomingConnection(qintptr descriptor) override {
        onIncoming(descriptor);
        const bool full = !mayAccept();
        if (++m_taken < kAcceptsPerTurn && !full) return;
        // The accept loop stops at its next round once no pending connection may be added.
        setMaxPendingConnections(0);
        m_held = true;
        if (m_pausing) return;
        m_pausing = true;
        QTimer::singleShot(kAcceptPause, this, [this] {
            m_taken = 0;
            m_pausing = false;
            Resume();
        });
    }

private:
    int m_taken = 0;
    bool m_held = false, m_pausing = false;
};

// Raises the soft descriptor limit to the hard one; the limit that then holds.
int RaiseDescriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
        ::getrlimit(RLIMIT_NOFILE, &limit);
    }
    return limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > 1u << 30 ? 1 << 30 : int(limit.rlim_cur);
}

std::string PeerAddressOf(qintptr descriptor) {
    sockaddr_storage peer{};
    socklen_t size = sizeof peer;
    if (::getpeername(int(descriptor), reinterpret_cast<sockaddr*>(&peer), &size) != 0) return {};
    QHostAddress address(reinterpret_cast<const sockaddr*>(&peer));
    // An IPv4 peer of a dual-stack listener counts as its IPv4 address.
    bool v4 = false;
    const quint32 ip4 = address.toIPv4Address(&v4);
    if (v4) address = QHostAddress(ip4);
    return address.toString().toStdString();
}

}  // namespace

struct CClassroomServer::Impl {
    // Hello: accepted, no TLS bytes yet (no TLS state, its descriptor in the hello watcher); Queued:
    // its TLS hello waits for a handshake's turn; then the handshake, the upgrade, the open
    // connection and its closing.
    enum class State { Hello, Queued, Tls, Upgrade, Open, Closing };

    struct Connection {
        int id = 0;
        qintptr descriptor = -1;  // while Hello or Queued
        QSslSocket* socket = nullptr;
        std::string address;
        State state = State::Hello;
        Clock::time_point accepted, handshakeStarted, lastHeard, lastPing, closingSince, refilled;
        std::string request;  // upgrade bytes so far
        std::string pending;  // read and not yet taken by the frame reader
        CFrameReader reader{kMaxMessageBytes, kMaxMessageBytes};
        double frameTokens = 0, byteTokens = 0;
        // What it holds of input not yet complete, as counted in partialBytes, and since when.
        std::size_t partial = 0;
        Clock::time_point partialSince;
        bool paused = false;
        bool announced = false;  // OnClientConnect was told
    };
    static bool Handshaking(State state) { return state == State::Tls || state == State::Upgrade; }

    CClassroomServer* owner = nullptr;
    IServerEvents* events = nullptr;
    ServerLimits limits;
    int connectionCap = 0;
    CNetworkThread thread;
    CTlsListener* listener = nullptr;
    QTimer* sweep = nullptr;
    QSslConfiguration tls;
    std::map<int, Connection> connections;
    // Connections of any state by address.
    std::map<std::string, int> addresses;
    CHandshakeAdmission admission;
    std::unique_ptr<CReadinessWatcher> hello;
    int nextId = 1;
    int openCount = 0;
    int dropsSinceTrim = 0;
    std::size_t partialBytes = 0;
    bool sweepSoon = false, admitSoon = false, admitPosted = false;

    Connection* Find(int id) {
        const auto it = connections.find(id);
        return it == connections.end() ? nullptr : &it->second;
    }

    void Count() {
        owner->m_clients = openCount;
        owner->m_connections = int(connections.size());
    }

    // Forgets the connection at once; the peer hears of it only as a closed socket.
    void Drop(int id) {
        const auto it = connections.find(id);
        if (it == connections.end()) return;
        Connection& c = it->second;
        const bool wasOpen = c.announced;
        const bool handshaking = Handshaking(c.state);
        const std::string address = c.address;
        if (--addresses[address] <= 0) addresses.erase(address);
        if (handshaking) admission.Release(address);
        if (c.state == State::Queued) admission.Forget(id);
        QSslSocket* s = c.socket;
        const bool watched = c.state == State::Hello;
        const qintptr descriptor = c.descriptor;
        partialBytes -= c.partial;
        connections.erase(it);
        if (wasOpen) --openCount;
        ++dropsSinceTrim;
        Count();
        if (listener) listener->Resume();
        if (watched && hello) hello->Remove(int(descriptor));
        if (s) {
            QObject::disconnect(s, nullptr, nullptr, nullptr);
            s->abort();
            s->deleteLater();
        } else if (descriptor >= 0) {
            ::close(int(descriptor));
        }
        if (handshaking) AdmitSoon();
        if (wasOpen) events->OnClientDisconnect(id);
    }

    // Writes to the peer; a peer that lets more than the cap wait for it is dropped. False then.
    bool Write(Connection& c, const std::string& bytes) {
        c.socket->write(bytes.data(), qint64(bytes.size()));
        return CheckOutput(c);
    }

    bool CheckOutput(Connection& c) {
        const qint64 waiting = c.socket->bytesToWrite() + c.socket->encryptedBytesToWrite();
        if (waiting <= qint64(limits.maxPendingOutput)) return true;
        Drop(c.id);
        return false;
    }

    void StartClosing(Connection& c, uint16_t code) {
        const bool open = c.state == State::Open;
        if (!c.socket) {
            Drop(c.id);
            return;
        }
        if (Handshaking(c.state)) {
            admission.Release(c.address);
            AdmitSoon();
        }
        c.state = State::Closing;
        c.closingSince = Clock::now();
        const int id = c.id;
        if (open && !Write(c, BuildCloseFrame(code))) return;
        if (Connection* still = Find(id)) still->socket->disconnectFromHost();
    }

    // Takes the connection in; nothing of TLS is made for it until its first bytes arrive.
    void Accept(qintptr descriptor) {
        const std::string address = PeerAddressOf(descriptor);
        const auto seated = addresses.find(address);
        if (address.empty() || int(connections.size()) >= connectionCap ||
            (seated != addresses.end() && seated->second >= limits.maxConnectionsPerAddress)) {
            ::close(int(descriptor));
            return;
        }
        const int id = nextId++;
        Connection& c = connections[id];
        c.id = id;
        c.descriptor = descriptor;
        c.address = address;
        c.accepted = c.lastHeard = c.refilled = Clock::now();
        ++addresses[address];
        Count();
        if (!hello->Add(int(descriptor), id)) Drop(id);
    }

    // The first bytes of a connection: a TLS record asks for a handshake, anything else (or the
    // end) drops it.
    void OnHello(int id) {
        Connection* c = Find(id);
        if (!c || c->state != State::Hello) return;
        unsigned char first = 0;
        const ssize_t n = ::recv(int(c->descriptor), &first, 1, MSG_PEEK | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        if (n != 1 || first != kTlsHandshakeRecord) {
            Drop(id);
            return;
        }
        hello->Remove(int(c->descriptor));
        c->state = State::Queued;
        admission.Ask(id, c->address);
        AdmitWaiting();
    }

    // Starts the handshakes whose turn has come.
    void AdmitWaiting() {
        for (int id : admission.Next(Clock::now())) StartTls(id);
        ScheduleAdmission();
    }

    // A handshake's slot came free: the next ones start once the present work is done.
    void AdmitSoon() {
        if (admitPosted || admission.Waiting() == 0) return;
        admitPosted = true;
        QTimer::singleShot(0, thread.Context(), [this] {
            admitPosted = false;
            AdmitWaiting();
        });
    }

    // While some wait only for the rate, they are looked at again when it allows the next.
    void ScheduleAdmission() {
        const auto wait = admission.UntilNextStart(Clock::now());
        if (wait == Clock::duration::zero() || admitSoon) return;
        admitSoon = true;
        QTimer::singleShot(std::chrono::ceil<std::chrono::milliseconds>(wait), thread.Context(), [this] {
            admitSoon = false;
            AdmitWaiting();
        });
    }

    // The handshake's slot is taken: the descriptor becomes a TLS socket.
    void StartTls(int id) {
        Connection* c = Find(id);
        if (!c) return;
        c->state = State::Tls;
        c->handshakeStarted = Clock::now();
        auto* socket = new QSslSocket(thread.Context());
        if (!socket->setSocketDescriptor(c->descriptor)) {
            delete socket;
            Drop(id);
            return;
        }
        c->descriptor = -1;
        c->socket = socket;
        c->frameTokens = 2.0 * limits.messagesPerSecond;
        c->byteTokens = 2.0 * double(limits.bytesPerSecond);
        socket->setReadBufferSize(kReadBuffer);
        socket->setSslConfiguration(tls);
        QObject::connect(socket, &QSslSocket::encrypted, socket, [this, id] { OnEncrypted(id); });
        QObject::connect(socket, &QIODevice::readyRead, socket, [this, id] { OnReadable(id); });
        QObject::connect(socket, &QAbstractSocket::disconnected, socket, [this, id] { Drop(id); });
        QObject::connect(socket, &QAbstractSocket::errorOccurred, socket, [this, id](QAbstractSocket::SocketError) {
            // Handshake failures and resets; the end of a closing connection comes as "disconnected".
            if (Connection* c = Find(id); c && c->state != State::Closing) Drop(id);
        });
        socket->startServerEncryption();
    }

    void OnEncrypted(int id) {
        Connection* c = Find(id);
        if (!c || c->state != State::Tls) return;
        c->state = State::Upgrade;
        OnReadable(id);
    }

    void OnReadable(int id) {
        Connection* c = Find(id);
        if (!c) return;
        switch (c->state) {
        case State::Hello:
        case State::Queued:
        case State::Tls:
            return;
        case State::Upgrade:
            ReadUpgrade(*c);
            return;
        case State::Open:
            if (!c->paused) ReadFrames(id);
            return;
        case State::Closing:
            c->socket->readAll();  // nothing more is taken from a closing peer
            return;
        }
    }

    void ReadUpgrade(Connection& c) {
        const QByteArray bytes = c.socket->read(qint64(kMaxUpgradeRequest - c.request.size()));
        c.request.append(bytes.constData(), std::size_t(bytes.size()));
        std::size_t consumed = 0;
        std::string response;
        switch (ReadUpgradeRequest(c.request, consumed, response)) {
        case UpgradeResult::NeedMore:
            return;
        case UpgradeResult::Bad:
            if (Write(c, response)) StartClosing(c, kCloseProtocolError);
            return;
        case UpgradeResult::Ok:
            break;
        }
        const int id = c.id;
        if (!Write(c, response)) return;
        c.pending = c.request.substr(consumed);
        c.request.clear();
        c.request.shrink_to_fit();
        c.state = State::Open;
        admission.Release(c.address);
        c.lastHeard = c.lastPing = Clock::now();
        c.announced = true;
        ++openCount;
        Count();
        events->OnClientConnect(id, c.address);
        AdmitSoon();
        if (Find(id)) ReadFrames(id);
    }

    void Refill(Connection& c) {
        const Clock::time_point now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - c.refilled).count();
        c.refilled = now;
        c.frameTokens = std::min(2.0 * limits.messagesPerSecond, c.frameTokens + seconds * limits.messagesPerSecond);
        c.byteTokens = std::min(2.0 * double(limits.bytesPerSecond), c.byteTokens + seconds * double(limits.bytesPerSecond));
    }

    // Takes the client's frames, then holds all connections to the budget for incomplete input.
    void ReadFrames(int id) {
        TakeFrames(id);
        if (Connection* c = Find(id)) CountPartial(*c);
        if (partialBytes > limits.maxPartialInput) EnforcePartialBudget();
    }

    void CountPartial(Connection& c) {
        const std::size_t now = c.reader.Buffered() + c.pending.size();
        if (c.partial == 0 && now > 0) c.partialSince = Clock::now();
        partialBytes = partialBytes - c.partial + now;
        c.partial = now;
    }

    // Closes the connections whose incomplete input began first until the rest fit the budget,
    // and gives their memory back to the system.
    void EnforcePartialBudget() {
        std::vector<std::pair<Clock::time_point, int>> holders;
        for (const auto& [id, c] : connections)
            if (c.partial > 0) holders.emplace_back(c.partialSince, id);
        std::sort(holders.begin(), holders.end());
        for (const auto& holder : holders) {
            if (partialBytes <= limits.maxPartialInput) break;
            Drop(holder.second);
        }
        ::malloc_trim(0);
    }

    // Takes the client's frames until its budget or its turn is used up; then it waits, and what it
    // sends meanwhile stays in TCP.
    void TakeFrames(int id) {
        Connection* c = Find(id);
        if (!c) return;
        Refill(*c);
        for (int frames = 0;;) {
            if (events->HoldInput(id)) {
                // Input that waits was heard: a client is not dropped for our slowness.
                if (!c->pending.empty() || c->socket->bytesAvailable() > 0) c->lastHeard = Clock::now();
                Pause(*c, kHoldRetry);
                return;
            }
            if (c->pending.empty()) {
                const QByteArray bytes = c->socket->read(kReadChunk);
                if (bytes.isEmpty()) return;
                c->pending.assign(bytes.constData(), std::size_t(bytes.size()));
                c->lastHeard = Clock::now();
            }
            CFrameReader::Event event = CFrameReader::Event::None;
            const std::size_t used = c->reader.Feed(c->pending, event);
            c->pending.erase(0, used);
            if (event == CFrameReader::Event::None) continue;
            std::string payload = c->reader.TakePayload();
            c->frameTokens -= 1;
            c->byteTokens -= double(payload.size());
            switch (event) {
            case CFrameReader::Event::Message:
                events->OnClientMessage(id, payload);
                // The handler may have closed the server.
                c = Find(id);
                if (!c) return;
                break;
            case CFrameReader::Event::Ping:
                if (!Write(*c, BuildServerFrame(kOpPong, payload))) return;
                break;
            case CFrameReader::Event::Pong:
                break;
            case CFrameReader::Event::Close:
            case CFrameReader::Event::Error:
                StartClosing(*c, event == CFrameReader::Event::Close ? kCloseNormal : c->reader.CloseCode());
                return;
            case CFrameReader::Event::None:
                break;
            }
            if (c->frameTokens < 1 || c->byteTokens < 0) {
                // Over its budget: resumed once it has earned a frame again.
                const double wait = std::max((1 - c->frameTokens) / limits.messagesPerSecond,
                                             -c->byteTokens / double(limits.bytesPerSecond));
                Pause(*c, std::chrono::milliseconds(int(std::ceil(wait * 1000.0)) + 1));
                return;
            }
            if (++frames >= kFramesPerTurn) {
                Pause(*c, std::chrono::milliseconds(0));
                return;
            }
        }
    }

    void Pause(Connection& c, std::chrono::milliseconds wait) {
        c.paused = true;
        const int id = c.id;
        QTimer::singleShot(wait, thread.Context(), [this, id] {
            if (Connection* c = Find(id)) {
                c->paused = false;
                if (c->state == State::Open) ReadFrames(id);
            }
        });
    }

    // Deadlines, pings, silence and waiting output, for every connection.
    void Sweep() {
        const Clock::time_point now = Clock::now();
        std::vector<int> ids;
        ids.reserve(connections.size());
        for (const auto& entry : connections) ids.push_back(entry.first);
        // Handshakes past their deadline are dropped a few at a time, the rest at the next round
        // soon after, so that a wave of them does not hold up the students.
        int expired = 0;
        auto expire = [&](int id) {
            if (expired >= kDropsPerTurn) return;
            ++expired;
            Drop(id);
        };
        for (int id : ids) {
            Connection* c = Find(id);
            if (!c) continue;
            switch (c->state) {
            case State::Hello:
                if (now - c->accepted >= limits.tlsDeadline) expire(id);
                break;
            case State::Queued:
                if (now - c->accepted >= limits.handshakeQueueDeadline) expire(id);
                break;
            case State::Tls:
                if (now - c->handshakeStarted >= limits.tlsDeadline) expire(id);
                break;
            case State::Upgrade:
                if (now - c->handshakeStarted >= limits.upgradeDeadline) expire(id);
                break;
            case State::Open:
                if (now - c->lastHeard >= limits.silenceDeadline) {
                    Drop(id);
                } else if (now - c->lastPing >= limits.pingInterval) {
                    c->lastPing = now;
                    Write(*c, BuildServerFrame(kOpPing, {}));
                } else {
                    CheckOutput(*c);
                }
                break;
            case State::Closing:
                if (now - c->closingSince >= kClosingGrace) expire(id);
                break;
            }
        }
        // What the connections that went held goes back to the system, not only to the allocator.
        if (dropsSinceTrim >= kTrimAfterDrops) {
            dropsSinceTrim = 0;
            ::malloc_trim(0);
        }
        if (expired >= kDropsPerTurn && !sweepSoon) {
            sweepSoon = true;
            QTimer::singleShot(kAcceptPause, thread.Context(), [this] {
                sweepSoon = false;
                Sweep();
            });
        }
    }

    bool Listen(const std::string& folder, int port, const std::string& address) {
        CServerIdentity identity;
        if (!identity.Load(folder)) {
            SetError(identity.Error());
            return false;
        }
        const QSslCertificate cert(QByteArray::fromStdString(identity.CertificatePem()), QSsl::Pem);
        const QSslKey key(QByteArray::fromStdString(identity.KeyPem()), QSsl::Ec, QSsl::Pem);
        if (cert.isNull() || key.isNull()) {
            SetError("the server key in " + folder + " cannot be read");
            return false;
        }
        {
            std::lock_guard lock(owner->m_textMutex);
            owner->m_fingerprint = CTrustStore::FingerprintOfDer(cert.toDer().toStdString());
        }
        // Clients are not asked for certificates: no authorities are loaded into each handshake.
        tls = QSslConfiguration();
        tls.setCaCertificates({});
        tls.setLocalCertificate(cert);
        tls.setPrivateKey(key);
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        tls.setProtocol(QSsl::TlsV1_2OrLater);
        connectionCap = std::min(limits.maxConnections, RaiseDescriptorLimit() - kSpareDescriptors);
        admission = CHandshakeAdmission();
        admission.SetLimits({limits.maxHandshakesPerAddress, limits.maxHandshakes, limits.handshakesPerSecond});
        hello = std::make_unique<CReadinessWatcher>(thread.Context(), [this](int id) { OnHello(id); });
        listener = new CTlsListener(thread.Context());
        listener->onIncoming = [this](qintptr descriptor) { Accept(descriptor); };
        listener->mayAccept = [this] { return int(connections.size()) < connectionCap; };
        // A whole classroom starting at once waits in the backlog, not in refused connections.
        listener->setListenBacklogSize(1024);
        if (!listener->listen(QHostAddress(QString::fromStdString(address)), quint16(port))) {
            SetError(listener->errorString().toStdString());
            CloseAll();
            return false;
        }
        const auto shortest = std::min({limits.pingInterval, limits.tlsDeadline, limits.silenceDeadline});
        sweep = new QTimer(thread.Context());
        sweep->setInterval(std::clamp(shortest / 4, std::chrono::milliseconds(20), std::chrono::milliseconds(1000)));
        QObject::connect(sweep, &QTimer::timeout, sweep, [this] { Sweep(); });
        sweep->start();
        owner->m_port = listener->serverPort();
        // For the teacher to compare with what the students' computers show at their first login.
        qInfo("classroom server: listening on port %d; certificate fingerprint %s", owner->m_port.load(),
              owner->Fingerprint().c_str());
        return true;
    }

    void SetError(const std::string& text) {
        std::lock_guard lock(owner->m_textMutex);
        owner->m_error = text;
    }

    void CloseAll() {
        delete sweep;
        sweep = nullptr;
        if (listener) {
            listener->close();
            delete listener;
            listener = nullptr;
        }
        // What was sent last (the notice that the server closes) goes to the system before the
        // sockets close; the flush never waits for a peer.
        for (auto& entry : connections)
            if (entry.second.socket) entry.second.socket->flush();
        while (!connections.empty()) Drop(connections.begin()->first);
        hello.reset();
        owner->m_port = 0;
    }
};

CClassroomServer::CClassroomServer(IServerEvents* events) : m_impl(std::make_unique<Impl>()) {
    m_impl->owner = this;
    m_impl->events = events;
}

CClassroomServer::~CClassroomServer() {
    m_impl->thread.Run([this] { m_impl->CloseAll(); });
    m_impl->thread.Stop();
}

void CClassroomServer::SetLimits(const ServerLimits& limits) {
    m_impl->thread.Run([&] { m_impl->limits = limits; });
}

bool CClassroomServer::Listen(const std::string& dataFolder, int port, const std::string& address) {
    bool ok = false;
    m_impl->thread.Run([&] {
        m_impl->CloseAll();
        ok = m_impl->Listen(dataFolder, port, address);
    });
    return ok;
}

std::string CClassroomServer::Error() const {
    std::lock_guard lock(m_textMutex);
    return m_error;
}

std::string CClassroomServer::Fingerprint() const {
    std::lock_guard lock(m_textMutex);
    return m_fingerprint;
}

void CClassroomServer::SendToClient(int client, std::string bytes) {
    m_impl->thread.Post([this, client, frame = BuildServerFrame(kOpBinary, bytes)] {
        Impl::Connection* c = m_impl->Find(client);
        if (c && c->state == Impl::State::Open) m_impl->Write(*c, frame);
    });
}

void CClassroomServer::DisconnectClient(int client) {
    m_impl->thread.Post([this, client] {
        Impl::Connection* c = m_impl->Find(client);
        if (c && c->state != Impl::State::Closing) m_impl->StartClosing(*c, kCloseNormal);
    });
}

void CClassroomServer::Close() {
    m_impl->thread.Run([this] { m_impl->CloseAll(); });
}

}  // namespace ktnet
