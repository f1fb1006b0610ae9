#include "server/core/ServerHost.h"

#include "server/core/ServerDoc.h"

#include <algorithm>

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
    {
        std::lock_guard lock(m_backlogMutex);
        m_clientBacklog[client] += bytes.size();
        m_backlog += bytes.size();
        Budget& budget = m_budgets[client];
        budget.messages -= 1;
        budget.bytes -= double(bytes.size());
    }
    QMetaObject::invokeMethod(
        this,
        [this, client, message = std::string(bytes)] {
            m_doc.HandlerServerMessage(client, message);
            Taken(client, message.size());
        },
        Qt::QueuedConnection);
}

void CServerHost::Taken(int client, std::size_t bytes) {
    std::lock_guard lock(m_backlogMutex);
    m_backlog -= bytes;
    const auto it = m_clientBacklog.find(client);
    if (it == m_clientBacklog.end()) return;
    it->second -= std::min(it->second, bytes);
    if (it->second == 0) m_clientBacklog.erase(it);
}

// A student that sends faster than this thread handles waits for it, so what it sends stays in
// the network; past the limit of all, every client with something waiting waits.
bool CServerHost::HoldInput(int client) {
    std::lock_guard lock(m_backlogMutex);
    if (OverBudget(client)) return true;
    const auto it = m_clientBacklog.find(client);
    if (it == m_clientBacklog.end()) return false;
    return it->second > m_maxClientBacklog || m_backlog.load() > m_maxBacklog;
}

// Under the backlog's lock.
bool CServerHost::OverBudget(int client) {
    const auto now = std::chrono::steady_clock::now();
    auto [it, fresh] = m_budgets.try_emplace(client);
    Budget& budget = it->second;
    if (fresh) {
        budget = {2 * m_messagesPerSecond, 2 * m_bytesPerSecond, now};
        return false;
    }
    const double seconds = std::chrono::duration<double>(now - budget.refilled).count();
    budget.refilled = now;
    budget.messages = std::min(2 * m_messagesPerSecond, budget.messages + seconds * m_messagesPerSecond);
    budget.bytes = std::min(2 * m_bytesPerSecond, budget.bytes + seconds * m_bytesPerSecond);
    return budget.messages < 1 || budget.bytes < 0;
}

void CServerHost::OnClientDisconnect(int client) {
    {
        std::lock_guard lock(m_backlogMutex);
        m_budgets.erase(client);
    }
    QMetaObject::invokeMethod(this, [this, client] { m_doc.HandlerDisconnect(client); }, Qt::QueuedConnection);
}
