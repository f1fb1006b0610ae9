#include "server/core/ServerHost.h"

#include "server/core/ServerDoc.h"

CServerHost::CServerHost(CServerDoc& doc) : m_doc(doc), m_server(std::make_unique<ktnet::CClassroomServer>(this)) {}

CServerHost::~CServerHost() {
    // No event may arrive once the document stops hearing.
    m_server->Close();
    m_server.reset();
}

bool CServerHost::Listen(const std::string& folder, int port, const std::string& address,
                         const ktnet::ServerLimits& limits, std::string& error) {
    m_server->SetLimits(limits);
    if (m_server->Listen(folder, port, address)) return true;
    error = m_server->Error();
    return false;
}

void CServerHost::OnClientConnect(int client, const std::string& address) {
    QMetaObject::invokeMethod(this, [this, client, address] { m_doc.HandlerConnect(client, address); },
                              Qt::QueuedConnection);
}

void CServerHost::OnClientMessage(int client, std::string_view bytes) {
    QMetaObject::invokeMethod(
        this, [this, client, message = std::string(bytes)] { m_doc.HandlerServerMessage(client, message); },
        Qt::QueuedConnection);
}

void CServerHost::OnClientDisconnect(int client) {
    QMetaObject::invokeMethod(this, [this, client] { m_doc.HandlerDisconnect(client); }, Qt::QueuedConnection);
}
