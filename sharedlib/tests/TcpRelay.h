/*
 * Listens on a free loopback port, connects each accepted client to the target port and copies
 * bytes between the two while recording them. One background thread does all the socket work, one
 * connection at a time. A test points its client at port and may read Captured() during the
 * transfer, because a mutex guards the record. The destructor sets a flag that the thread sees
 * between its 50 ms polls.
 */
#pragma once
// A relay on 127.0.0.1 that passes one connection on to a target port and keeps every byte that
// crossed it, both ways: what someone listening on the classroom network would capture.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace lumotest {

class TcpRelay {
public:
    explicit TcpRelay(int targetPort) : m_target(targetPort) {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port is left 0 so that the system picks a free one, which getsockname reads back. If
        // a call fails, port stays 0.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(m_listener, 4) == 0 &&
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port = ntohs(a.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~TcpRelay() {
        // Stop, join, then close: the thread must be done with the listener before its descriptor
        // goes.
        m_stop = true;
        m_thread.join();
        ::close(m_listener);
    }
    // Every byte relayed so far, both directions in the order they came.
    std::string Captured() {
        std::lock_guard lock(m_mutex);
        return m_captured;
    }
    int port = 0;

private:
    void Run() {
        while (!m_stop) {
            pollfd p{m_listener, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(uint16_t(m_target));
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(server, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) Pump(client, server);
            ::close(server);
            ::close(client);
        }
    }
    void Pump(int a, int b) {
        char buffer[65536];
        while (!m_stop) {
            pollfd p[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
            if (::poll(p, 2, 50) <= 0) continue;
            for (int i = 0; i < 2; ++i) {
                // Hang-ups and errors go to recv too, whose result then ends the loop.
                if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                const ssize_t n = ::recv(p[i].fd, buffer, sizeof buffer, 0);
                if (n <= 0) return;
                {
                    // Recorded before it is sent on, so bytes that reached the other side are
                    // already in Captured().
                    std::lock_guard lock(m_mutex);
                    m_captured.append(buffer, std::size_t(n));
                }
                // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a
                // SIGPIPE that ends the test program.
                if (::send(i == 0 ? b : a, buffer, std::size_t(n), MSG_NOSIGNAL) != n) return;
            }
        }
    }

    int m_target;
    int m_listener = -1;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::string m_captured;
    std::thread m_thread;
};

}  // namespace lumotest
