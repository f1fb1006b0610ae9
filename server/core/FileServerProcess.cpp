/*
 * Runs a server program as a child process and reports it started only once it accepts a
 * connection. Start ends any earlier child, asks m_launch for fresh settings, checks that the
 * place is free, launches the program, feeds its input and then tries the port or socket until it
 * answers, the child ends or time runs out. Each failure leaves m_process empty, which Running,
 * ProcessId and Stop take to mean that there is no child. Start and Stop block the calling thread
 * while they wait.
 */
#include "server/core/FileServerProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr int kStopMilliseconds = 3000;

// Reads at most the last 4096 bytes, so a large log costs little, and keeps the final 400 as a
// single line fit for an error message. A missing or unreadable file gives an empty text.
std::string LastLines(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (path.empty() || !file.open(QIODevice::ReadOnly)) return {};
    if (file.size() > 4096) file.seek(file.size() - 4096);
    QByteArray text = file.readAll().trimmed();
    if (text.size() > 400) text = text.right(400);
    return text.replace('\n', ' ').replace('\r', ' ').toStdString();
}

}  // namespace

// Takes a numeric IPv4 address only; a host name such as "localhost" fails in inet_pton and gives
// false. The socket is non-blocking so that the timeout, not the system's own connect limit,
// bounds the wait.
bool PortAccepts(const std::string& host, int port, int timeoutMilliseconds) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    if (port <= 0 || port > 65535 || ::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) return false;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (!ok && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int error = 0;
        socklen_t length = sizeof error;
        // A refused connection makes the socket ready as well, so poll alone proves nothing;
        // SO_ERROR tells whether the connect succeeded.
        ok = ::poll(&p, 1, timeoutMilliseconds) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 &&
             error == 0;
    }
    ::close(fd);
    return ok;
}

bool SocketAccepts(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path that fills sun_path completely is refused, which leaves room for the closing zero
    // that the cleared address already holds.
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

namespace {

bool Accepts(const FileServerLaunch& launch) {
    return launch.socket.empty() ? PortAccepts(launch.host, launch.port) : SocketAccepts(launch.socket);
}

std::string PlaceOf(const FileServerLaunch& launch) {
    return launch.socket.empty() ? "port " + std::to_string(launch.port) : "socket " + launch.socket;
}

}  // namespace

CFileServerProcess::CFileServerProcess(std::function<FileServerLaunch()> launch, int startMilliseconds)
    : m_launch(std::move(launch)), m_startMilliseconds(startMilliseconds) {}

CFileServerProcess::~CFileServerProcess() { Stop(); }

bool CFileServerProcess::Running() const { return m_process && m_process->state() != QProcess::NotRunning; }

long long CFileServerProcess::ProcessId() const { return Running() ? m_process->processId() : 0; }

bool CFileServerProcess::Start(std::string& error) {
    // The old child must be gone before the place is tried below, or it would be taken for another
    // program holding the port.
    Stop();
    FileServerLaunch launch = m_launch();
    if (!launch.error.empty()) {
        error = launch.error;
        return false;
    }
    // Another program on the port would answer for this one.
    if (Accepts(launch)) {
        error = PlaceOf(launch) + " is already in use";
        return false;
    }
    m_process = std::make_unique<QProcess>();
    QStringList arguments;
    for (const std::string& argument : launch.arguments) arguments << QString::fromStdString(argument);
    m_process->setProgram(QString::fromStdString(launch.program));
    m_process->setArguments(arguments);
    // Nothing stays in a pipe nobody reads: the output goes nowhere unless it is read as it
    // comes, errors to their file.
    m_outputLine = launch.outputLine;
    if (m_outputLine)
        QObject::connect(m_process.get(), &QProcess::readyReadStandardOutput, m_process.get(), [this] { ReadOutput(); });
    else
        m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(launch.errorFile.empty() ? QProcess::nullDevice()
                                                             : QString::fromStdString(launch.errorFile));
    // Taken before the fork. If the server dies before the child has asked for the signal, none
    // would come; the child then sees a different parent and exits by itself.
    const pid_t parent = ::getpid();
    m_process->setChildProcessModifier([parent] {
        // The child ends with the server, also when the server is killed.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(1);
    });
    m_process->start(m_outputLine ? QIODevice::ReadWrite : QIODevice::WriteOnly);
    // The limit counts once for the launch and afresh for the wait on the port, so Start can take
    // about twice m_startMilliseconds, besides the time for Stop and for writing the input.
    if (!m_process->waitForStarted(m_startMilliseconds)) {
        error = m_process->errorString().toStdString();
        m_process.reset();
        return false;
    }
    m_process->write(launch.input.data(), qint64(launch.input.size()));
    m_process->waitForBytesWritten(1000);
    // Closing the channel gives the child its end of input, which a program reading to the end
    // waits for.
    m_process->closeWriteChannel();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < m_startMilliseconds) {
        // The 50 ms wait is also the pause between two tries. waitForFinished returns false for a
        // process that has already ended, hence the second test of the state.
        if (m_process->waitForFinished(50) || m_process->state() == QProcess::NotRunning) {
            // The program's own words are preferred as the reason; the exit code serves when it
            // wrote none.
            const std::string told = LastLines(launch.errorFile);
            error = told.empty() ? "it ended at once (exit code " + std::to_string(m_process->exitCode()) + ")" : told;
            m_process.reset();
            return false;
        }
        if (Accepts(launch)) return true;
    }
    error = "its " + PlaceOf(launch) + " did not accept within " +
            std::to_string(m_startMilliseconds / 1000) + " s";
    Stop();
    return false;
}

void CFileServerProcess::ReadOutput() {
    constexpr qint64 kLongest = 1024;
    while (m_process && m_process->canReadLine()) {
        // One byte more than the limit leaves room for the line end, so a line of exactly 1024
        // bytes still passes.
        QByteArray line = m_process->readLine(kLongest + 1);
        // A longer line is not one of the program's: its rest is passed over.
        if (!line.endsWith('\n')) {
            while (m_process->canReadLine() && !m_process->readLine(kLongest + 1).endsWith('\n')) {
            }
            continue;
        }
        line.chop(1);
        if (line.endsWith('\r')) line.chop(1);
        m_outputLine(line.toStdString());
    }
    // Bytes without a line end do not pile up.
    if (m_process && m_process->bytesAvailable() > 64 * 1024) m_process->readAll();
}

// May be called at any time and repeatedly, as Start and the destructor do. A child that ignores
// the terminate holds the caller for 3 s, then for up to 3 s more after the kill.
void CFileServerProcess::Stop() {
    if (!m_process) return;
    // What it says while it ends is nobody's to hear.
    QObject::disconnect(m_process.get(), &QProcess::readyReadStandardOutput, nullptr, nullptr);
    m_outputLine = nullptr;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(kStopMilliseconds)) {
            m_process->kill();
            m_process->waitForFinished(kStopMilliseconds);
        }
    }
    m_process.reset();
}
