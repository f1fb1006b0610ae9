#pragma once
// The document's classroom server: WebSockets over TLS on a network thread of their own, each of
// whose events is handed to the thread of this object (the GUI thread) in its order, so the
// document, the register and the panes are only ever touched there.
#include "net/ClassroomServer.h"
#include "server/core/ClientConnections.h"

#include <QObject>

#include <memory>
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

    void Send(int connection, std::string bytes) override { m_server->SendToClient(connection, std::move(bytes)); }
    void Disconnect(int connection) override { m_server->DisconnectClient(connection); }

private:
    CServerDoc& m_doc;
    std::unique_ptr<ktnet::CClassroomServer> m_server;
};
