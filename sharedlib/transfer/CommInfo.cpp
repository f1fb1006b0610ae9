/*
 * Opens a serial port, keeps its input drained and sends one block under XON/XOFF within a time
 * limit. Open locks and configures the device, then starts a thread running ReadLoop. Write ends
 * that thread before it sends and does not restart it, so another block needs Release and Open
 * first. The descriptor is set before the thread starts and closed only after it has been joined;
 * m_running is the flag both threads share.
 */
#include "sharedlib/transfer/CommInfo.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr unsigned char kXon = 0x11;
constexpr unsigned char kXoff = 0x13;
constexpr std::size_t kReadBlock = 512;

// Accepts only the listed rates. For any other, speed is left unset and must not be used.
bool BaudConstant(int baud, speed_t& speed)
{
    static constexpr struct {
        int baud;
        speed_t speed;
    } kSpeeds[] = {{50, B50},         {75, B75},         {110, B110},       {134, B134},
                   {150, B150},       {200, B200},       {300, B300},       {600, B600},
                   {1200, B1200},     {1800, B1800},     {2400, B2400},     {4800, B4800},
                   {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
                   {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600}};
    for (const auto& s : kSpeeds)
        if (s.baud == baud) {
            speed = s.speed;
            return true;
        }
    return false;
}

}  // namespace

// Release joins the reader; destroying a thread that is still joinable would end the program.
CCommInfo::~CCommInfo() { Release(); }

bool CCommInfo::Open()
{
    if (IsOpen())
        return true;
    if (m_portName.empty() || m_portName.size() > kMaxPortName)
        return false;
    const std::string path = m_portName.find('/') == std::string::npos ? "/dev/" + m_portName : m_portName;
    // O_NOCTTY keeps the port from becoming the controlling terminal. O_NONBLOCK avoids waiting
    // for a carrier here and lets Write keep its deadline.
    m_fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    // Exclusive: no second opener, and no port that another program holds locked.
    if (!::isatty(m_fd) || ::flock(m_fd, LOCK_EX | LOCK_NB) != 0 || ::ioctl(m_fd, TIOCEXCL) != 0 ||
        !Configure()) {
        ::close(m_fd);
        m_fd = -1;
        return false;
    }
    ::tcflush(m_fd, TCIOFLUSH);
    // Set before the thread starts, because ReadLoop leaves at once when it finds false.
    m_running = true;
    try {
        m_reader = std::thread(&CCommInfo::ReadLoop, this);
    } catch (...) {
        m_running = false;
        ::close(m_fd);
        m_fd = -1;
        return false;
    }
    const int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(m_fd, TIOCMBIS, &lines);  // pseudo-terminals have no modem lines
    return true;
}

bool CCommInfo::Configure()
{
    speed_t speed;
    if (!BaudConstant(m_baudRate, speed) || m_byteSize < 5 || m_byteSize > 8 || m_parity < 0 || m_parity > 4 ||
        m_stopBits < 0 || m_stopBits > 2)
        return false;
    termios t{};
    if (::tcgetattr(m_fd, &t) != 0)
        return false;
    ::cfmakeraw(&t);
    static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    // The settings read above may come from an earlier user of the port, so framing and hardware
    // flow control are cleared before the new bits go in.
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    t.c_cflag |= kSizes[m_byteSize - 5] | CREAD | CLOCAL;
    switch (m_parity) {
    case 1: t.c_cflag |= PARENB | PARODD; break;
    case 2: t.c_cflag |= PARENB; break;
    // CMSPAR makes the parity bit constant: 1 with PARODD (mark), 0 without it (space).
    case 3: t.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case 4: t.c_cflag |= PARENB | CMSPAR; break;
    default: break;
    }
    if (m_stopBits != 0)
        t.c_cflag |= CSTOPB;
    if (m_parity != 0)
        t.c_iflag |= INPCK;
    // Has to follow cfmakeraw, which clears IXON. With IXANY off, only XON resumes output after
    // XOFF.
    t.c_iflag |= IXON | IXOFF;
    t.c_iflag &= ~IXANY;
    t.c_cc[VSTART] = kXon;
    t.c_cc[VSTOP] = kXoff;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (::cfsetispeed(&t, speed) != 0 || ::cfsetospeed(&t, speed) != 0 || ::tcsetattr(m_fd, TCSANOW, &t) != 0)
        return false;
    // tcsetattr succeeds when any part was applied: check the speed and the flow control (a
    // pseudo-terminal always frames 8N1, so the framing is not checked).
    termios applied{};
    return ::tcgetattr(m_fd, &applied) == 0 && ::cfgetospeed(&applied) == speed && (applied.c_iflag & IXON);
}

void CCommInfo::ReadLoop()
{
    char buffer[kReadBlock];
    while (m_running) {
        pollfd p{m_fd, POLLIN, 0};
        // The 50 ms limit lets the loop notice a cleared m_running even when nothing arrives.
        if (::poll(&p, 1, 50) <= 0)
            continue;
        if (p.revents & (POLLERR | POLLNVAL)) {
            ::tcflush(m_fd, TCIFLUSH);
            continue;
        }
        while (m_running && ::read(m_fd, buffer, sizeof buffer) > 0) {
        }
        if (p.revents & POLLHUP)
            ::usleep(50 * 1000);  // nobody on the other end: keep polling slowly
    }
}

void CCommInfo::StopReader()
{
    // Cleared before the join, or the loop would never end. A second call finds nothing to join
    // and does no harm.
    m_running = false;
    if (m_reader.joinable())
        m_reader.join();
}

std::chrono::microseconds CCommInfo::WriteAllowancePerByte() const
{
    if (m_writeTimePerByte.count() > 0)
        return m_writeTimePerByte;
    // Start bit, data bits, parity and stop bits. 8N1 gives 10 bits, so at 9600 baud two
    // characters take 2083 microseconds; at 115200 they take 173 and the minimum of 2000 applies.
    const int bits = 1 + m_byteSize + (m_parity != 0 ? 1 : 0) + (m_stopBits != 0 ? 2 : 1);
    const long long twoCharacters = 2LL * bits * 1000000 / std::max(m_baudRate, 1);
    return std::chrono::microseconds(std::max<long long>(2000, twoCharacters));
}

bool CCommInfo::Write(const void* data, std::size_t length)
{
    // Cleared first, so a call that fails early reports 0 bytes.
    m_bytesWritten = 0;
    const bool wasRunning = m_running;
    StopReader();
    if (!IsOpen() || !wasRunning)
        return false;
    // Taken after the reader has ended, so that wait does not use up the allowance. 100 bytes at
    // 9600 baud 8N1 get about 208 ms.
    const auto deadline = std::chrono::steady_clock::now() + WriteAllowancePerByte() * static_cast<long long>(length);
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::write(m_fd, bytes + done, length - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        // EAGAIN means the output queue is full, and EINTR that a signal came; both go on to the
        // wait below. Other errors drop the queued output and end the write.
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            ::tcflush(m_fd, TCOFLUSH);
            break;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{m_fd, POLLOUT, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            break;  // the receiver held XOFF or the line is too slow for the allowance
    }
    // Capped at the largest int, while the result compares the full count. A length of 0 succeeds
    // without writing.
    m_bytesWritten = static_cast<int>(std::min<std::size_t>(done, 0x7FFFFFFF));
    return done == length;
}

void CCommInfo::Release()
{
    // The reader must be gone before the descriptor is closed, or it could poll a number already
    // given to another file.
    StopReader();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}
