/*
 * Runs a helper program for a test and finds TCP ports that parallel tests do not share. The
 * constructor spawns the child with its standard output on a pipe, FirstLine reads from that pipe,
 * and the destructor kills and reaps the child before closing it. A positive m_pid means a child
 * that has not been reaped yet.
 */
#include "PeerProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>

extern char** environ;

namespace lumotest {

PeerProcess::PeerProcess(const std::vector<std::string>& argv)
{
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the child; the copy that dup2 makes on descriptor
    // 1 does not inherit the flag.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    // No PATH search takes place, so argv must start with the program's path.
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0)
        m_pid = pid;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    m_out = pipeFds[0];
}

PeerProcess::~PeerProcess()
{
    Kill();
    if (m_out >= 0)
        ::close(m_out);
}

void PeerProcess::Kill()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
    // Makes a second Kill, such as the destructor's, do nothing instead of signalling a reused
    // process id.
    m_pid = -1;
}

void PeerProcess::Signal(int signal)
{
    if (m_pid > 0)
        ::kill(m_pid, signal);
}

std::string PeerProcess::FirstLine(int timeoutMs)
{
    std::string line;
    // One deadline covers the whole line: with 1000 ms given and 400 used, the next poll waits at
    // most 600.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (m_out >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now()).count();
        pollfd p{m_out, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0)
            return "";
        char c;
        // End of file before a newline discards the partial line.
        if (::read(m_out, &c, 1) != 1)
            return "";
        if (c == '\n')
            return line;
        line += c;
    }
    return line;
}

namespace {

bool Bindable(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

int ClaimTestPort()
{
    // The kernel's own range (32768-60999 unless set otherwise) is where other tests' servers on
    // port 0 and every client's local port come from; below it nothing is handed out unasked.
    int low = 32768, high = 60999;
    // If the file cannot be opened, the defaults stay and ports come from 20000 to 32767.
    std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> low >> high;
    int first = 20000, last = low - 1;
    // With low at 20500 only 20000 to 20499 would remain, so the search moves above high.
    if (last - first < 1000) {
        first = high + 1;
        last = 65535;
    }
    if (last - first < 100)
        return -1;
    const std::string folder = "/tmp/ktmac-test-ports";
    // Shared by every user's tests; the umask would take the others' right to add locks.
    if (::mkdir(folder.c_str(), 01777) == 0)
        ::chmod(folder.c_str(), 01777);
    static std::mt19937 random(std::random_device{}() ^ unsigned(::getpid()));
    std::uniform_int_distribution<int> pick(first, last);
    for (int attempt = 0; attempt < 500; ++attempt) {
        const int port = pick(random);
        const std::string lock = folder + "/" + std::to_string(port);
        // A separate open per call makes flock conflict even within one process. Close-on-exec
        // stops a spawned child from holding the lock longer than the test.
        const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            continue;
        // Held until the process ends; a lock of an ended test is free again.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && Bindable(port))
            return port;
        ::close(fd);
    }
    return -1;
}

std::string Python() { return "/usr/bin/python3"; }

}  // namespace lumotest
