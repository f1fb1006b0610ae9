#pragma once
// The document's classroom server: WebSockets over TLS on a network thread of their own, each of
// whose events is handed to the thread of this object (the GUI thread) in its order, so the
// document, the register and the panes are only ever touched there. The login and the queries
// that need no window are answered on the network thread by the document's login desk, whatever
// the window does; what follows from them (the login recorded, the log lines) goes to the GUI
// thread in the same order, and that thread publishes what the desk reads a few times a second.
#include "net/ClassroomServer.h"
#include "server/core/ClientConnections.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>

#include <memory>
#include <mutex>
#include <string>

class CServerDoc;

class CServerHost : public QObject, public ktnet::IServerEvents, public IClientConnections {
public:
    explicit CServerHost(CServerDoc& doc);
    ~CServerHost() override;

    // Listens with the identity kept in the folder (made at the first start); false with the reason.
    bool Listen(const std::string& folder, int port, const std::string& address, const ktnet::ServerLimits& limits,
                std::string& error);
    int Port() const { return m_server->Port(); }
    std::string Fingerprint() const { return m_server->Fingerprint(); }

    void OnClientConnect(int client, const std::string& address) override;
    void OnClientMessage(int client, std::string_view bytes) override;
    void OnClientDisconnect(int client) override;
    bool HoldInput(int client) override;

    // What the network handed over and this thread has not handled yet, in bytes.
    std::size_t BacklogBytes() const { return m_backlog.load(); }
    // Past these (of one client, of all) the network takes no more input until this thread catches up.
    void SetBacklogLimits(std::size_t perClient, std::size_t total) {
        m_maxClientBacklog = perClient;
        m_maxBacklog = total;
    }
    // The work one client may hand this thread in a second: messages and their bytes, each with a
    // burst of twice that. Past it the client's input waits in the network, so one student's flood
    // costs the window a bounded share whatever it sends.
    void SetClientRate(double messagesPerSecond, double bytesPerSecond) {
        m_messagesPerSecond = messagesPerSecond;
        m_bytesPerSecond = bytesPerSecond;
    }

    // How often the GUI thread publishes the register and the settings to the login desk.
    static constexpr int kPublishMs = 100;

    void Send(int connection, std::string bytes) override { m_server->SendToClient(connection, std::move(bytes)); }
    void Disconnect(int connection) override { m_server->DisconnectClient(connection); }

private:
    CServerDoc& m_doc;
    std::unique_ptr<ktnet::CClassroomServer> m_server;
    QTimer m_publish;
    // Hands work of the client to the GUI thread, counted as bytes against the client's backlog
    // and budget until it has run.
    void PostToWindow(int client, std::size_t bytes, std::function<void()> work);
    void Taken(int client, std::size_t bytes);
    // What waits for this thread, of all clients and by client; the limits are set before Listen.
    std::atomic<std::size_t> m_backlog{0};
    std::mutex m_backlogMutex;
    std::map<int, std::size_t> m_clientBacklog;
    std::size_t m_maxClientBacklog = 8u << 20, m_maxBacklog = 128u << 20;
    // What each client may still hand over now, refilled by the time since.
    struct Budget {
        double messages = 0, bytes = 0;
        std::chrono::steady_clock::time_point refilled;
    };
    std::map<int, Budget> m_budgets;
    double m_messagesPerSecond = 500, m_bytesPerSecond = 4u << 20;
    bool OverBudget(int client);
};
