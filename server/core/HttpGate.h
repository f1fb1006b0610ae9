#pragma once
// The door of the download server. lighttpd listens only on a socket in a private folder; this gate
// takes the students' connections on the download port and relays each, bytes unchanged (TLS runs
// end to end), to that socket. It holds what lighttpd cannot: at most so many connections of one
// address are relayed at once, the next ones of that address wait their turn up to a deadline
// (a classroom behind one address still gets its files, seat by seat), and a relayed connection to
// which the server has sent nothing for a while (headers never finished, a stalled handshake) is
// closed, so a thousand slow connections from one address leave the others their downloads. Runs
// on a thread of its own.
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

class CHttpGate {
public:
    struct Limits {
        int perAddress = 16;          // relayed at once from one address
        int relayed = 512;            // relayed at once in all
        int waitingPerAddress = 64;   // accepted and waiting their turn, of one address
        int connections = 2048;       // held in all, relayed or waiting; past it a connection is refused
        std::chrono::milliseconds waitDeadline{10000};  // from the accept to its relay
        std::chrono::milliseconds silence{10000};       // nothing from the server to the client for so long
    };

    CHttpGate();
    ~CHttpGate();
    CHttpGate(const CHttpGate&) = delete;
    CHttpGate& operator=(const CHttpGate&) = delete;

    // Listens on the address ("All" or empty: every interface) and port and relays to the socket.
    // False with the reason; a running gate is stopped first.
    bool Start(const std::string& address, int port, const std::string& upstreamSocket, const Limits& limits,
               std::string& error);
    // Closes the port and every connection.
    void Stop();
    bool Running() const { return m_thread.joinable(); }

    // Connections relayed and waiting now.
    int Relayed() const { return m_relayed.load(); }
    int Waiting() const { return m_waiting.load(); }

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
    std::thread m_thread;
    std::atomic<int> m_relayed{0}, m_waiting{0};
};
