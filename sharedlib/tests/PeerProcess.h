#pragma once
// A peer program that a test starts (a server on 127.0.0.1) and ends when it goes away.
#include <string>
#include <vector>

namespace lumotest {

class PeerProcess {
public:
    // Starts the program; its standard output is read through FirstLine.
    explicit PeerProcess(const std::vector<std::string>& argv);
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    // The first line the peer printed, waiting at most timeoutMs; "" when none came.
    std::string FirstLine(int timeoutMs = 10000);
    void Kill();
    // Sends a signal (SIGSTOP, SIGCONT) to the running peer.
    void Signal(int signal);

private:
    int m_pid = -1;
    int m_out = -1;
};

// A port of 127.0.0.1 for a server program the test starts, kept from every other test process
// while this one lives: taken below the range the kernel hands out for port 0, and claimed by a
// lock file, since a port found free and closed again can be bound by a test running beside
// this one before the server binds it. -1 when none is free.
int ClaimTestPort();

// /usr/bin/python3, the system's interpreter that has the Debian modules.
std::string Python();

}  // namespace lumotest
