// What the server sends: one queue in order, paced after the messages that make the students
// download a file.
#include "server/core/ServerDoc.h"

#include "net/MessageForms.h"
#include "platform/TextFormat.h"
#include "server/admin/UserRegister.h"
#include "server/core/ClientConnections.h"
#include "server/core/ServerApp.h"
#include "server/core/ServerGlobals.h"

#include <algorithm>
#include <strings.h>

// Compared exactly, case included, with USER_NAME in SendToClients; ignored while g_SendToAllUsers
// is true.
std::vector<std::string> g_SelectedUserNames;
bool g_SendToAllUsers = false;

namespace {

constexpr int kDelayUnitMs = 10;
constexpr int kKickType = 255;

bool SameAddress(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// Tested on the type that goes out: SendToClients turns 120, 130 and 140 into 121, 160 and 164
// first, so those pause the queue, while SendToClient passes 130 on unchanged and unpaced.
bool IsDownloadType(int type) { return type == 121 || type == 160 || type == 164; }

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

// The senders end here, so messages and closings keep one order across all connections. The entry
// is taken up within this call unless a pause is running; then the timer's Flush takes it.
void CServerDoc::Enqueue(int connection, std::string bytes, bool paced, bool disconnect) {
    m_queue.push_back({connection, std::move(bytes), paced, disconnect});
    Flush();
}

// Drains the queue until it is empty or a paced entry starts a pause. During the pause m_waiting
// turns other calls away, so unpaced messages and closings for other connections wait too.
void CServerDoc::Flush() {
    if (m_waiting) return;
    // A negative document delay defers to the application's, and without an application there is
    // none; 0 in the document switches the pause off.
    const int delay = m_nBroadcastDelay >= 0 ? m_nBroadcastDelay : (GetServerApp() ? GetServerApp()->m_nBroadcastDelay : 0);
    while (!m_queue.empty()) {
        Pending next = std::move(m_queue.front());
        m_queue.pop_front();
        // Without connections the entries are dropped, not kept for later.
        if (m_pConnections) {
            // Empty bytes mark an entry that only closes, as CloseAfterSent queues it.
            if (!next.bytes.empty()) m_pConnections->Send(next.connection, std::move(next.bytes));
            if (next.disconnect) m_pConnections->Disconnect(next.connection);
        }
        // A delay of 5 holds the queue for 5 * 10 = 50 ms. The flag must fall before the timer
        // calls Flush, or that call would return at once and the queue would stand still.
        if (next.paced && delay > 0 && m_timer) {
            m_waiting = true;
            m_timer(delay * kDelayUnitMs, [this] {
                m_waiting = false;
                Flush();
            });
            return;
        }
    }
}

void CServerDoc::SendToClient(int connection, const std::string& text, int type, const std::string& data) {
    std::string bytes = data.empty() ? ktnet::BuildTextForm(type, text)
                                     : ktnet::BuildDataForm(type, data.data(), int(data.size()), text);
    Enqueue(connection, std::move(bytes), IsDownloadType(type));
}

// In the queue's order: what was queued for the connection goes first. What it sent meanwhile is
// not handled any more.
void CServerDoc::CloseAfterSent(int connection) {
    m_closing.insert(connection);
    Enqueue(connection, {}, false, true);
}

// The teacher's connection number decides when it is known; the address is compared only without
// one.
void CServerDoc::SendToAllButTeacher(const std::string& text, int type) {
    for (const auto& [id, address] : m_Clients) {
        if (address.empty()) continue;
        // Students behind the teacher's address are students all the same.
        const bool teacher = m_nTeacherConnection >= 0 ? id == m_nTeacherConnection
                                                       : !m_strTeacherAddress.empty() && SameAddress(address, m_strTeacherAddress);
        if (!teacher) Enqueue(id, ktnet::BuildTextForm(type, text), IsDownloadType(type));
    }
}

bool CServerDoc::IsConnected(int connection) const {
    return connection >= 0 && std::any_of(m_Clients.begin(), m_Clients.end(),
                                           [&](const auto& client) { return client.first == connection; });
}

void CServerDoc::SendToPeer(int connection, const std::string& address, const std::string& text, int type) {
    if (IsConnected(connection))
        SendToClient(connection, text, type);
    else
        SendToAddress(address, text, type);
}

// Only the first client found at the address gets the message, and false means that none is
// connected there. A kick is queued with its closing in the same entry, so the text goes out
// first.
bool CServerDoc::SendToAddress(const std::string& address, const std::string& text, int type) {
    if (type == 130) type = 160;
    if (type == 133) type = 163;
    const std::string wanted = Trimmed(address);
    for (const auto& [id, connected] : m_Clients) {
        if (!SameAddress(connected, wanted)) continue;
        Enqueue(id, ktnet::BuildTextForm(type, text), IsDownloadType(type), type == kKickType);
        return true;
    }
    return false;
}

void CServerDoc::SendToClients(const std::string& text, int type) {
    if (type == 130) type = 160;
    if (type == 140) type = 164;
    if (type == 120) type = 121;
    m_Outgoing.FreeData();
    m_Outgoing.Clear();
    m_Outgoing.m_nType = type;
    m_Outgoing.m_strText = text;
    for (const auto& user : g_UserList) {
        const std::string& name = user->Get(CEkcncUser::USER_NAME);
        const bool target = g_SendToAllUsers ||
                            std::find(g_SelectedUserNames.begin(), g_SelectedUserNames.end(), name) != g_SelectedUserNames.end();
        // The login's own connection: other students behind the same address are other users.
        if (!target || user->m_strAddress.empty() || user->m_nConnection < 0) continue;
        Enqueue(user->m_nConnection, ktnet::BuildTextForm(m_Outgoing.m_nType, m_Outgoing.m_strText),
                IsDownloadType(type));
    }
}

void CServerDoc::SendToAllUsers(const std::string& text, int type) {
    // SendToClients picks its targets from the globals, so the flag is raised for this call only
    // and the earlier choice put back.
    const bool was = g_SendToAllUsers;
    g_SendToAllUsers = true;
    SendToClients(text, type);
    g_SendToAllUsers = was;
}

void CServerDoc::SendNumber(int number, int type) { SendToClients(std::to_string(number), type); }

bool CServerDoc::KickUser(const CEkcncUser& user) {
    const std::string text = kt::FormatText(ServerText("CServerDoc", "MSG_OFFLINE"), {});
    // Several clients may share one address (one machine, loopback): the user's own connection.
    if (IsConnected(user.m_nConnection)) {
        Enqueue(user.m_nConnection, ktnet::BuildTextForm(kKickType, text), false, true);
        return true;
    }
    SendToAddress(user.m_strAddress, text, kKickType);
    return true;
}
