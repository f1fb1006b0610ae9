/*
 * Relays connections between a TCP port and a Unix socket on one thread, with non-blocking sockets
 * driven by epoll. An accepted client first waits in a queue; Admit connects it to the socket when
 * the limits allow, after which OnEvent moves bytes both ways through one bounded buffer per side
 * until an end closes or Sweep finds the connection late. The connection table, the counts and the
 * queue are used by the gate's thread alone while it runs, so they need no lock; other threads
 * read two atomic copies of the counts, and Stop ends the loop through the wake descriptor.
 */
#include "server/core/HttpGate.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <map>
#include <unordered_map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// What waits to be written towards one side at most; its reading pauses past it.
constexpr std::size_t kBuffer = 64 * 1024;
// Bounds one turn so that a flood of new connections cannot hold up the relayed ones; the listener
// stays readable and the next turn takes the rest.
constexpr int kAcceptsPerTurn = 64;
constexpr int kTurnMs = 100;
// Connection keys are ids counted up from 1 and shifted left by one, so they do not reach these
// two values at the top of the range in practice.
constexpr uint64_t kListenKey = ~uint64_t(0);
constexpr uint64_t kWakeKey = ~uint64_t(0) - 1;

// The text is the key for the limits per address; the port is left out, so connections from one
// address count together.
std::string PeerAddress(const sockaddr_storage& peer) {
    char text[INET6_ADDRSTRLEN] = {};
    if (peer.ss_family == AF_INET) {
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(peer).sin_addr, text, sizeof text);
        return text;
    }
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(peer);
    // An IPv4 peer of a dual-stack listener counts as its IPv4 address.
    if (IN6_IS_ADDR_V4MAPPED(&v6.sin6_addr)) {
        ::inet_ntop(AF_INET, &v6.sin6_addr.s6_addr[12], text, sizeof text);
        return text;
    }
    ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    return text;
}

}  // namespace

struct CHttpGate::Impl {
    // One socket of a pair. Its out holds what was read from the other side, so client.out is the
    // server's data.
    struct Side {
        int fd = -1;
        std::string out;  // to be written to this side
        bool eof = false;
        bool watched = false;
        uint32_t interest = 0;
    };
    struct Connection {
        std::string address;
        Clock::time_point accepted, lastToClient;
        Side client, server;
        bool relayed = false;
    };
    struct AddressCount {
        int relayed = 0, waiting = 0;
    };

    CHttpGate* owner = nullptr;
    Limits limits;
    std::string upstream;
    int listenFd = -1, epollFd = -1, wakeFd = -1;
    std::unordered_map<uint64_t, Connection> connections;
    std::map<std::string, AddressCount> addresses;
    // Ids in order of arrival. Close leaves its id in here; Admit and Sweep throw out those that
    // are gone or relayed.
    std::deque<uint64_t> waitingOrder;
    uint64_t nextId = 1;
    int relayed = 0, waiting = 0;
    // Set when a place came free or a client joined; Run then calls Admit at the end of the turn.
    bool admitSoon = false;

    ~Impl() {
        for (auto& [id, c] : connections) {
            if (c.client.fd >= 0) ::close(c.client.fd);
            if (c.server.fd >= 0) ::close(c.server.fd);
        }
        for (int fd : {listenFd, epollFd, wakeFd})
            if (fd >= 0) ::close(fd);
    }

    void Publish() {
        owner->m_relayed = relayed;
        owner->m_waiting = waiting;
    }

    // A side that has ended is heard of no more (its hang-up would be told again and again).
    void Watch(Side& side, uint64_t key, uint32_t interest) {
        if (side.fd < 0) return;
        if (side.eof) {
            if (side.watched) ::epoll_ctl(epollFd, EPOLL_CTL_DEL, side.fd, nullptr);
            side.watched = false;
            return;
        }
        if (side.watched && side.interest == interest) return;
        epoll_event event{};
        event.events = interest;
        event.data.u64 = key;
        ::epoll_ctl(epollFd, side.watched ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, side.fd, &event);
        side.watched = true;
        side.interest = interest;
    }

    // Invalidates references to the connection, and perhaps to its address's count, so callers
    // must not touch either afterwards. An unknown id is ignored.
    void Close(uint64_t id) {
        const auto it = connections.find(id);
        if (it == connections.end()) return;
        Connection& c = it->second;
        AddressCount& count = addresses[c.address];
        if (c.relayed) {
            --relayed;
            --count.relayed;
            admitSoon = true;
        } else {
            --waiting;
            --count.waiting;
        }
        // Entries without connections go, or the map would grow with each new address.
        if (count.relayed <= 0 && count.waiting <= 0) addresses.erase(c.address);
        for (Side* side : {&c.client, &c.server})
            if (side->fd >= 0) ::close(side->fd);  // leaves the epoll set with it
        connections.erase(it);
        Publish();
    }

    void AcceptSome() {
        for (int i = 0; i < kAcceptsPerTurn; ++i) {
            sockaddr_storage peer{};
            socklen_t size = sizeof peer;
            const int fd = ::accept4(listenFd, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) return;
            const std::string address = PeerAddress(peer);
            const auto known = addresses.find(address);
            const int waitingThere = known == addresses.end() ? 0 : known->second.waiting;
            // With the default limits, 80 connections arriving together from one address are taken
            // as 64 and then 16; once 16 of them are relayed 64 wait, and an 81st is closed at
            // once.
            if (int(connections.size()) >= limits.connections || waitingThere >= limits.waitingPerAddress) {
                ::close(fd);
                continue;
            }
            const uint64_t id = nextId++;
            Connection& c = connections[id];
            c.address = address;
            c.accepted = Clock::now();
            c.client.fd = fd;
            ++waiting;
            ++addresses[address].waiting;
            waitingOrder.push_back(id);
            // While it waits only its end is heard of.
            Watch(c.client, id << 1, EPOLLRDHUP);
            admitSoon = true;
        }
    }

    // Relays the waiting connections whose turn has come, in their order; an address at its bound
    // lets the next address's pass.
    void Admit() {
        admitSoon = false;
        for (auto it = waitingOrder.begin(); it != waitingOrder.end() && relayed < limits.relayed;) {
            const auto found = connections.find(*it);
            if (found == connections.end() || found->second.relayed) {
                it = waitingOrder.erase(it);
                continue;
            }
            AddressCount& count = addresses[found->second.address];
            // With address A at its bound and the queue A, A, B, both of A's keep their places and
            // B's is relayed.
            if (count.relayed >= limits.perAddress) {
                ++it;
                continue;
            }
            const uint64_t id = *it;
            if (!Relay(id, found->second, count)) break;  // the server takes no more now
            it = waitingOrder.erase(it);
        }
        Publish();
    }

    bool Relay(uint64_t id, Connection& c, AddressCount& count) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un to{};
        to.sun_family = AF_UNIX;
        std::memcpy(to.sun_path, upstream.data(), std::min(upstream.size(), sizeof to.sun_path - 1));
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            // Read before close, which may change errno. On a non-blocking Unix socket EAGAIN
            // means that the listener's queue is full, so the client keeps waiting; after other
            // errors it is closed.
            const bool busy = errno == EAGAIN;
            if (fd >= 0) ::close(fd);
            if (busy) return false;
            Close(id);
            // True although the connect failed: the id is dealt with, and Admit can go on to the
            // next.
            return true;
        }
        c.server.fd = fd;
        c.relayed = true;
        c.lastToClient = Clock::now();
        --waiting;
        --count.waiting;
        ++relayed;
        ++count.relayed;
        Update(id, c);
        return true;
    }

    // Reads from one side into the other's buffer; false at the end of that side or an error.
    static bool Pull(Side& from, Side& to) {
        // Reads no more than fits: with 60000 bytes waiting the next read asks for 5536, so the
        // buffer never passes 65536.
        while (to.out.size() < kBuffer) {
            char buffer[16384];
            const ssize_t n = ::recv(from.fd, buffer, std::min(sizeof buffer, kBuffer - to.out.size()), 0);
            if (n > 0) {
                to.out.append(buffer, std::size_t(n));
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return true;
            from.eof = true;
            // An orderly end gives true with eof set, so that what is buffered can still be
            // delivered; an error gives false.
            return n == 0;
        }
        return true;
    }

    // Writes what waits for the side; false on an error.
    static bool Push(Side& side) {
        while (!side.out.empty()) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE
            // would end the process by default.
            const ssize_t n = ::send(side.fd, side.out.data(), side.out.size(), MSG_NOSIGNAL);
            if (n > 0) {
                side.out.erase(0, std::size_t(n));
                continue;
            }
            return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
        }
        return true;
    }

    void Update(uint64_t id, Connection& c) {
        // Write readiness is asked for only while bytes wait, since an idle socket is nearly
        // always writable and would wake the loop again and again. Reading pauses while the other
        // side's buffer is full, which slows the sender down.
        Watch(c.client, id << 1, (c.client.eof || c.server.out.size() >= kBuffer ? 0u : uint32_t(EPOLLIN)) |
                                     (c.client.out.empty() ? 0u : uint32_t(EPOLLOUT)) | EPOLLRDHUP);
        Watch(c.server, (id << 1) | 1, (c.server.eof || c.client.out.size() >= kBuffer ? 0u : uint32_t(EPOLLIN)) |
                                           (c.server.out.empty() ? 0u : uint32_t(EPOLLOUT)) | EPOLLRDHUP);
    }

    void OnEvent(uint64_t key, uint32_t events) {
        const uint64_t id = key >> 1;
        const auto it = connections.find(id);
        // Ids are not used again, so an event left in the batch for a connection closed earlier in
        // the turn finds nothing, even when its descriptor number already belongs to another.
        if (it == connections.end()) return;
        Connection& c = it->second;
        if (!c.relayed) {
            // A waiting client that went.
            if (events & (EPOLLRDHUP | EPOLLHUP | EPOLLERR)) Close(id);
            return;
        }
        const std::size_t toClient = c.client.out.size();
        bool ok = Pull(c.client, c.server) && Pull(c.server, c.client);
        // Measured before the writes shrink the buffer. Only bytes from the server renew the time;
        // a client that stops reading fills the buffer, which pauses the server's side until the
        // silence limit closes both.
        const bool fromServer = c.client.out.size() > toClient;
        // The old ok comes last so that writing is tried even after a failed read.
        ok = Push(c.server) && Push(c.client) && ok;
        if (fromServer) c.lastToClient = Clock::now();
        // The client gone, or the server done and all of it delivered.
        if (!ok || c.client.eof || (c.server.eof && c.client.out.empty())) {
            Close(id);
            return;
        }
        Update(id, c);
    }

    void Sweep() {
        const Clock::time_point now = Clock::now();
        // Collected first, because Close erases from the table that the loop walks through.
        std::vector<uint64_t> late;
        for (const auto& [id, c] : connections) {
            if (c.relayed ? now - c.lastToClient >= limits.silence : now - c.accepted >= limits.waitDeadline)
                late.push_back(id);
        }
        for (uint64_t id : late) Close(id);
        std::erase_if(waitingOrder, [this](uint64_t id) {
            const auto it = connections.find(id);
            return it == connections.end() || it->second.relayed;
        });
    }

    void Run() {
        auto lastSweep = Clock::now();
        for (;;) {
            epoll_event events[256];
            // The timeout keeps the loop turning without traffic, so that deadlines and silence
            // are still noticed.
            const int n = ::epoll_wait(epollFd, events, 256, kTurnMs);
            for (int i = 0; i < n; ++i) {
                if (events[i].data.u64 == kWakeKey) return;
                if (events[i].data.u64 == kListenKey)
                    AcceptSome();
                else
                    OnEvent(events[i].data.u64, events[i].events);
            }
            if (Clock::now() - lastSweep >= std::chrono::milliseconds(kTurnMs)) {
                lastSweep = Clock::now();
                Sweep();
            }
            if (admitSoon) Admit();
        }
    }
};

CHttpGate::CHttpGate() = default;

CHttpGate::~CHttpGate() { Stop(); }

bool CHttpGate::Start(const std::string& address, int port, const std::string& upstreamSocket, const Limits& limits,
                      std::string& error) {
    Stop();
    auto impl = std::make_unique<Impl>();
    impl->owner = this;
    impl->limits = limits;
    impl->upstream = upstreamSocket;
    // A path of exactly the array's size is refused too, as the terminating zero needs a place;
    // Relay therefore never cuts it short.
    if (upstreamSocket.size() >= sizeof(sockaddr_un::sun_path)) {
        error = "the socket path " + upstreamSocket + " is too long";
        return false;
    }
    const bool any = address.empty() || address == "All";
    sockaddr_in6 at6{};
    sockaddr_in at4{};
    const int family = any ? AF_INET6 : AF_INET;
    if (any) {
        at6.sin6_family = AF_INET6;
        at6.sin6_port = htons(uint16_t(port));
        at6.sin6_addr = in6addr_any;
    } else {
        at4.sin_family = AF_INET;
        at4.sin_port = htons(uint16_t(port));
        if (::inet_pton(AF_INET, address.c_str(), &at4.sin_addr) != 1) {
            error = "the address " + address + " is not an IPv4 address";
            return false;
        }
    }
    impl->listenFd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int yes = 1, no = 0;
    if (impl->listenFd >= 0) {
        ::setsockopt(impl->listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (any) ::setsockopt(impl->listenFd, IPPROTO_IPV6, IPV6_V6ONLY, &no, sizeof no);
    }
    const bool bound =
        impl->listenFd >= 0 &&
        (any ? ::bind(impl->listenFd, reinterpret_cast<sockaddr*>(&at6), sizeof at6)
             : ::bind(impl->listenFd, reinterpret_cast<sockaddr*>(&at4), sizeof at4)) == 0 &&
        ::listen(impl->listenFd, 1024) == 0;
    if (!bound) {
        error = "port " + std::to_string(port) + ": " + std::strerror(errno);
        return false;
    }
    impl->epollFd = ::epoll_create1(EPOLL_CLOEXEC);
    impl->wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // Returning is enough here: the destructor of the Impl closes what was opened.
    if (impl->epollFd < 0 || impl->wakeFd < 0) {
        error = std::strerror(errno);
        return false;
    }
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = kListenKey;
    ::epoll_ctl(impl->epollFd, EPOLL_CTL_ADD, impl->listenFd, &event);
    event.data.u64 = kWakeKey;
    ::epoll_ctl(impl->epollFd, EPOLL_CTL_ADD, impl->wakeFd, &event);
    m_impl = std::move(impl);
    // The thread only borrows the pointer; m_impl owns it, and Stop joins the thread before
    // resetting it.
    m_thread = std::thread([impl = m_impl.get()] { impl->Run(); });
    return true;
}

void CHttpGate::Stop() {
    if (m_thread.joinable()) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_impl->wakeFd, &one, sizeof one);
        m_thread.join();
    }
    m_impl.reset();
    // Cleared after the join, since the thread could still publish its counts before that.
    m_relayed = 0;
    m_waiting = 0;
}
