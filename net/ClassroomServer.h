#pragma once
// The server end of the classroom connection: listens for WebSockets over TLS, one connection per
// workstation, on a network thread of its own. Its TLS identity is made at the first start and
// kept in the data folder (CServerIdentity). Events arrive on the network thread; sending to a
// client is allowed from any thread.
#include <atomic>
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
};

class CClassroomServer {
public:
    static constexpr int kDefaultPort = 9121;

    explicit CClassroomServer(IServerEvents* events);
    ~CClassroomServer();
    CClassroomServer(const CClassroomServer&) = delete;
    CClassroomServer& operator=(const CClassroomServer&) = delete;

    // Loads or makes the identity in dataFolder and listens (port 0: any free port). Waits until
    // listening; false with the reason in Error().
    bool Listen(const std::string& dataFolder, int port = kDefaultPort, const std::string& address = "0.0.0.0");
    int Port() const { return m_port.load(); }
    std::string Error() const;
    // SHA-256 of the certificate, for the teacher to give the clients.
    std::string Fingerprint() const;

    void SendToClient(int client, std::string bytes);
    void DisconnectClient(int client);
    // Stops listening and drops every client.
    void Close();
    int ClientCount() const { return m_clients.load(); }

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
    std::atomic<int> m_port{0};
    std::atomic<int> m_clients{0};
    mutable std::mutex m_textMutex;
    std::string m_error, m_fingerprint;
};

}  // namespace ktnet
