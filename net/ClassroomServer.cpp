#include "net/ClassroomServer.h"

#include "net/MessageForms.h"
#include "net/NetworkThread.h"
#include "net/ServerIdentity.h"
#include "net/TrustStore.h"

#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <map>

namespace ktnet {

struct CClassroomServer::Impl {
    CClassroomServer* owner = nullptr;
    IServerEvents* events = nullptr;
    CNetworkThread thread;
    // TLS is made by the listener (which takes a whole classroom starting at once into its
    // backlog); the WebSocket server takes the encrypted sockets from it.
    QSslServer* listener = nullptr;
    QWebSocketServer* server = nullptr;
    std::map<int, QWebSocket*> clients;
    int nextId = 1;

    void Drop(int id) {
        const auto it = clients.find(id);
        if (it == clients.end()) return;
        QWebSocket* s = it->second;
        clients.erase(it);
        owner->m_clients = int(clients.size());
        QObject::disconnect(s, nullptr, nullptr, nullptr);
        s->abort();
        s->deleteLater();
        events->OnClientDisconnect(id);
    }

    void Accept() {
        while (server && server->hasPendingConnections()) {
            QWebSocket* s = server->nextPendingConnection();
            if (!s) break;
            s->setParent(thread.Context());
            s->setMaxAllowedIncomingMessageSize(kMaxMessageBytes);
            const int id = nextId++;
            clients[id] = s;
            owner->m_clients = int(clients.size());
            QObject::connect(s, &QWebSocket::binaryMessageReceived, s, [this, id](const QByteArray& bytes) {
                events->OnClientMessage(id, std::string_view(bytes.constData(), std::size_t(bytes.size())));
            });
            QObject::connect(s, &QWebSocket::disconnected, s, [this, id] { Drop(id); });
            events->OnClientConnect(id, s->peerAddress().toString().toStdString());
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
        server = new QWebSocketServer("KTMAC", QWebSocketServer::NonSecureMode, thread.Context());
        server->setMaxPendingConnections(1000);
        QObject::connect(server, &QWebSocketServer::newConnection, server, [this] { Accept(); });
        listener = new QSslServer(thread.Context());
        // Clients are not asked for certificates: no authorities are loaded into each handshake.
        QSslConfiguration tls;
        tls.setCaCertificates({});
        tls.setLocalCertificate(cert);
        tls.setPrivateKey(key);
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        tls.setProtocol(QSsl::TlsV1_2OrLater);
        listener->setSslConfiguration(tls);
        listener->setListenBacklogSize(1024);
        listener->setMaxPendingConnections(1000);
        listener->setHandshakeTimeout(10000);
        QObject::connect(listener, &QTcpServer::pendingConnectionAvailable, listener, [this] {
            while (listener && listener->hasPendingConnections())
                if (QTcpSocket* s = listener->nextPendingConnection()) server->handleConnection(s);
        });
        if (!listener->listen(QHostAddress(QString::fromStdString(address)), quint16(port))) {
            SetError(listener->errorString().toStdString());
            CloseAll();
            return false;
        }
        owner->m_port = listener->serverPort();
        return true;
    }

    void SetError(const std::string& text) {
        std::lock_guard lock(owner->m_textMutex);
        owner->m_error = text;
    }

    void CloseAll() {
        if (listener) {
            listener->close();
            delete listener;
            listener = nullptr;
        }
        if (server) {
            server->close();
            delete server;
            server = nullptr;
        }
        while (!clients.empty()) Drop(clients.begin()->first);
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
    m_impl->thread.Post([this, client, b = QByteArray(bytes.data(), qsizetype(bytes.size()))] {
        const auto it = m_impl->clients.find(client);
        if (it != m_impl->clients.end()) it->second->sendBinaryMessage(b);
    });
}

void CClassroomServer::DisconnectClient(int client) {
    // Closed in order after what was sent to it; the close ends in Drop.
    m_impl->thread.Post([this, client] {
        const auto it = m_impl->clients.find(client);
        if (it != m_impl->clients.end()) it->second->close();
    });
}

void CClassroomServer::Close() {
    m_impl->thread.Run([this] { m_impl->CloseAll(); });
}

}  // namespace ktnet
