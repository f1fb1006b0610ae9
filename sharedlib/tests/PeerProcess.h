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

// /usr/bin/python3, the system's interpreter that has the Debian modules.
std::string Python();

}  // namespace lumotest
