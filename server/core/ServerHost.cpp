/*
 * Takes the classroom server's events, lets the login desk answer what it can at once, and queues
 * the rest for this object's thread in the order of arrival. PostToWindow charges each piece of
 * work to its client before queuing it, and Taken gives the backlog back once the work has run.
 * HoldInput reads backlog and budget under the same mutex to tell the network when a client must
 * wait. Budgets refill by time instead, so a client can be held with nothing waiting.
 */
#include "server/core/ServerHost.h"

#include "server/core/ServerDoc.h"

#include "net/MessageForms.h"

#include <algorithm>

CServerHost::CServerHost(CServerDoc& doc) : m_doc(doc), m_server(std::make_unique<ktnet::CClassroomServer>(this)) {
    m_publish.setInterval(kPublishMs);
    QObject::connect(&m_publish, &QTimer::timeout, this, [this] { m_doc.PublishToDesk(); });
}

CServerHost::~CServerHost() {
    // No event may arrive once the document stops hearing.
    m_server->Close();
    // Destroyed here and not with the members: it is declared before the mutex and the maps, so it
    // would otherwise outlive the state that its events use.
    m_server.reset();
}

bool CServerHost::Listen(const std::string& folder, int port, const std::string& address,
                         const ktnet::ServerLimits& limits, std::string& error) {
    m_server->SetLimits(limits);
    // The desk answers from the first connection on.
    m_doc.PublishToDesk();
    m_publish.start();
    if (m_server->Listen(folder, port, address)) return true;
    m_publish.stop();
    error = m_server->Error();
    return false;
}

void CServerHost::OnClientConnect(int client, const std::string& address) {
    // The desk learns of the client at once, before a message needs an answer; the document hears
    // through the queue, ahead of the client's later work.
    m_doc.LoginDesk().Connected(client, address);
    QMetaObject::invokeMethod(this, [this, client, address] { m_doc.HandlerConnect(client, address); },
                              Qt::QueuedConnection);
}

void CServerHost::OnClientMessage(int client, std::string_view bytes) {
    CLoginDesk& desk = m_doc.LoginDesk();
    // Closed at its guessing: what it still sends is not handled.
    if (desk.Closing(client)) return;
    // The route is chosen by the first byte, taken unsigned so that values above 127 do not turn
    // negative; an empty message gives -1.
    const CLoginDesk::Route route = CLoginDesk::RouteOf(bytes.empty() ? -1 : uint8_t(bytes[0]));
    ktnet::ClassroomMessage read;
    if (route != CLoginDesk::Route::Window && ktnet::ReadMessage(bytes, read) == ktnet::ReadResult::Ok) {
        CLoginDesk::Outcome outcome = desk.Answer(client, read.type, read.data);
        if (outcome.reply) {
            m_server->SendToClient(client, CLoginDesk::ReplyBytes(*outcome.reply));
            if (outcome.reply->close) m_server->DisconnectClient(client);
        }
        // Queued before the message itself, so the document has taken the outcome when it handles
        // the message.
        if (!outcome.log.empty() || outcome.login)
            PostToWindow(client, bytes.size(),
                         [this, outcome = std::move(outcome)]() mutable { m_doc.TakeDeskOutcome(std::move(outcome)); });
        if (route == CLoginDesk::Route::Desk) return;
        PostToWindow(client, bytes.size(),
                     [this, client, message = std::string(bytes)] { m_doc.HandlerServerMessage(client, message, true); });
        return;
    }
    PostToWindow(client, bytes.size(),
                 [this, client, message = std::string(bytes)] { m_doc.HandlerServerMessage(client, message); });
}

void CServerHost::PostToWindow(int client, std::size_t bytes, std::function<void()> work) {
    {
        // Counted before the work is queued: Taken could otherwise run first and subtract bytes
        // not yet added.
        std::lock_guard lock(m_backlogMutex);
        m_clientBacklog[client] += bytes;
        m_backlog += bytes;
        Budget& budget = m_budgets[client];
        budget.messages -= 1;
        budget.bytes -= double(bytes);
    }
    QMetaObject::invokeMethod(
        this,
        [this, client, bytes, work = std::move(work)] {
            work();
            Taken(client, bytes);
        },
        Qt::QueuedConnection);
}

void CServerHost::Taken(int client, std::size_t bytes) {
    std::lock_guard lock(m_backlogMutex);
    m_backlog -= bytes;
    const auto it = m_clientBacklog.find(client);
    if (it == m_clientBacklog.end()) return;
    it->second -= std::min(it->second, bytes);
    // Clients with nothing waiting leave the map, so the limit of all does not hold them back.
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
    // With the defaults a client starts with 1000 messages and gains 500 a second, so an empty
    // budget allows the next after 2 ms. Bytes may be overdrawn: 12 MB against a full 8 MB leaves
    // -4 MB, a wait of one second.
    const double seconds = std::chrono::duration<double>(now - budget.refilled).count();
    budget.refilled = now;
    budget.messages = std::min(2 * m_messagesPerSecond, budget.messages + seconds * m_messagesPerSecond);
    budget.bytes = std::min(2 * m_bytesPerSecond, budget.bytes + seconds * m_bytesPerSecond);
    return budget.messages < 1 || budget.bytes < 0;
}

void CServerHost::OnClientDisconnect(int client) {
    m_doc.LoginDesk().Disconnected(client);
    {
        std::lock_guard lock(m_backlogMutex);
        // Only the budget goes; the backlog is still reduced by Taken as the queued work runs.
        m_budgets.erase(client);
    }
    QMetaObject::invokeMethod(this, [this, client] { m_doc.HandlerDisconnect(client); }, Qt::QueuedConnection);
}
