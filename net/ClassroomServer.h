#pragma once
// The server end of the classroom connection: listens for WebSockets over TLS, one connection per
// workstation, on a network thread of its own. Its TLS identity is made at the first start and
// kept in the data folder (CServerIdentity). Events arrive on the network thread; sending to a
// client is allowed from any thread.
//
// A hostile or broken peer costs a bounded share: each connection has deadlines for its TLS and
// WebSocket handshakes, a cap on what it may claim and send, a budget of messages per second and
// a cap on the output waiting for it, and all of them together a budget for the input they left
// incomplete; a peer that stays silent past the liveness deadline (it answers no ping) is dropped.
// TLS state is made only for a connection whose first bytes are a TLS record, and handshakes are
// paced (per address, in all, per second), so a churn of connections costs the students little;
// the memory of connections that went is given back to the system.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace ktnet {

class IServerEvents {
public:
    virtual ~IServerEvents() = default;
    virtual void OnClientConnect(int client, const std::string& address) = 0;
    virtual void OnClientMessage(int client, std::string_view bytes) = 0;
    virtual void OnClientDisconnect(int client) = 0;
    // Asked before each message of the client is read: true while whoever takes the messages is
    // behind with the client's. Its input then waits in the network (TCP holds the rest back at the
    // sender) and is looked at again a few milliseconds later; it does not count as silence.
    virtual bool HoldInput(int client) {
        (void)client;
        return false;
    }
};

struct ServerLimits {
    int maxConnections = 4096;            // at most, and fewer when the descriptor limit is lower
    // In any state, from one peer address: a classroom behind one NAT address has its seats.
    int maxConnectionsPerAddress = 64;
    // TLS handshakes running at once from one address and in all, and started in a second (with a
    // burst of a second's worth). A connection past them waits its turn, at most
    // handshakeQueueDeadline from its accept; one that has sent no TLS yet waits for no turn and
    // costs no TLS state.
    int maxHandshakesPerAddress = 8;
    int maxHandshakes = 256;
    int handshakesPerSecond = 400;
    std::chrono::milliseconds tlsDeadline{5000};      // from the accept to the first TLS bytes, and
                                                      // from the handshake's start to its end
    std::chrono::milliseconds handshakeQueueDeadline{8000};  // from the accept to the handshake's start
    std::chrono::milliseconds upgradeDeadline{10000}; // from the handshake's start to the WebSocket upgrade
    std::chrono::milliseconds pingInterval{5000};
    std::chrono::milliseconds silenceDeadline{15000}; // nothing heard for this long: dropped
    std::size_t maxPendingOutput = 8u << 20;          // bytes waiting to be written, encrypted or not
    int messagesPerSecond = 2000;                     // frames of a client, with a burst of twice that
    std::size_t bytesPerSecond = 8u << 20;            // their payload, with a burst of twice that
    // What all connections together may hold of messages not yet complete; past it the ones whose
    // incomplete message began first are closed.
    std::size_t maxPartialInput = 256u << 20;
};

class CClassroomServer {
public:
    static constexpr int kDefaultPort = 9121;

    explicit CClassroomServer(IServerEvents* events);
    ~CClassroomServer();
    CClassroomServer(const CClassroomServer&) = delete;
    CClassroomServer& operator=(const CClassroomServer&) = delete;

    // Before Listen.
    void SetLimits(const ServerLimits& limits);
    // Loads or makes the identity in dataFolder, raises the process's descriptor limit to its hard
    // limit and listens (port 0: any free port). Waits until listening; false with the reason in
    // Error().
    bool Listen(const std::string& dataFolder, int port = kDefaultPort, const std::string& address = "0.0.0.0");
    int Port() const { return m_port.load(); }
    std::string Error() const;
    // SHA-256 of the certificate, for the teacher to give the clients.
    std::string Fingerprint() const;

    void SendToClient(int client, std::string bytes);
    // Closes in order after what was sent to it.
    void DisconnectClient(int client);
    // Stops listening and drops every client.
    void Close();
    // Clients connected (upgraded), and connections of any state.
    int ClientCount() const { return m_clients.load(); }
    int ConnectionCount() const { return m_connections.load(); }

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
    std::atomic<int> m_port{0};
    std::atomic<int> m_clients{0};
    std::atomic<int> m_connections{0};
    mutable std::mutex m_textMutex;
    std::string m_error, m_fingerprint;
};

}  // namespace ktnet
