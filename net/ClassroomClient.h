#pragma once
// The client end of the classroom connection: one WebSocket over TLS to the teacher's server, run
// on a network thread of its own. Every event is delivered on that thread; whoever shows a window
// for it hands it to the GUI thread first. Sending is allowed from any thread and keeps the order
// of the calls of each thread.
//
// The server's certificate is self-signed; it is trusted by its fingerprint (CTrustStore), checked
// before the connection counts as made, so nothing is sent to a server whose certificate changed.
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace ktnet {

class CTrustStore;

class IClientEvents {
public:
    virtual ~IClientEvents() = default;
    // The connection is up (and its certificate passed the trust check).
    virtual void OnConnect() = 0;
    // The server's certificate is not the one trusted for its name; the connection was dropped.
    virtual void OnConnectionDenied(const std::string& reason) = 0;
    // A connection that was up has ended.
    virtual void OnDisconnect() = 0;
    // One binary message, whole.
    virtual void OnServerMessage(std::string_view bytes) = 0;
    // An attempt failed (refused, unreachable, TLS or WebSocket failure).
    virtual void OnError(const std::string& text) = 0;
};

class CClassroomClient {
public:
    static constexpr int kDefaultPort = 9121;

    enum class Failure { None, Refused, CertificateChanged, Other };

    // trust may be null: then no certificate is pinned and the connection never counts as pinned.
    CClassroomClient(IClientEvents* events, CTrustStore* trust);
    ~CClassroomClient();
    CClassroomClient(const CClassroomClient&) = delete;
    CClassroomClient& operator=(const CClassroomClient&) = delete;

    // The server is pinged every pingInterval; when nothing was heard from it for silenceDeadline
    // (5 s and 15 s unless set), the connection counts as lost (OnDisconnect). Before Connect.
    void SetLiveness(std::chrono::milliseconds pingInterval, std::chrono::milliseconds silenceDeadline);
    // An attempt that is not connected (TLS and the WebSocket upgrade done) within the deadline
    // (10 s unless set) fails. Before Connect.
    void SetConnectDeadline(std::chrono::milliseconds deadline);
    // With confirm set, a server name the trust store does not know is not remembered on its own:
    // the connection is made unpinned and Unconfirmed() until ConfirmServer. Before Connect.
    void SetConfirmFirstUse(bool confirm);
    // Starts an attempt and returns at once; an earlier connection is dropped first.
    void Connect(const std::string& host, int port = kDefaultPort);
    // Queues one message; dropped when not connected.
    void SendServer(std::string bytes);
    void Disconnect();

    bool Connected() const { return m_connected.load(); }
    // Connected, and the certificate matched a fingerprint remembered or set for the server name.
    bool Pinned() const { return m_connected.load() && m_pinned.load(); }
    // Connected to a server the trust store does not know, which waits for the user's word.
    bool Unconfirmed() const { return m_connected.load() && m_unconfirmed.load(); }
    // Remembers the connected server's fingerprint for its name; true (and pinned) when stored.
    bool ConfirmServer();
    Failure LastFailure() const { return m_failure.load(); }
    // Why the last attempt failed, or why a connection that is up is not pinned.
    std::string LastError() const;
    std::string PeerFingerprint() const;

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_pinned{false};
    std::atomic<bool> m_unconfirmed{false};
    std::atomic<Failure> m_failure{Failure::None};
    mutable std::mutex m_textMutex;
    std::string m_lastError, m_peerFingerprint;
};

}  // namespace ktnet
