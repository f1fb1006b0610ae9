#include "sharedlib/transfer/FTPClient.h"

#include "sharedlib/transfer/FtpFile.h"
#include "sharedlib/transfer/FtpTls.h"

#include <arpa/inet.h>
#include <openssl/evp.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace nsFTP {
namespace {

// Bounds on what a server may send on the control connection.
constexpr std::size_t kMaxLine = 4096;
constexpr std::size_t kMaxReply = 64 * 1024;

// Waits until fd is ready for events or the deadline passes.
bool WaitFor(int fd, short events, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, static_cast<int>(left.count()));
        if (n > 0)
            return true;  // errors and hang-ups show in the next read or write
        if (n < 0 && errno != EINTR)
            return false;
    }
}

bool SetNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// The SHA-256 of the first bytes of a file, in lower-case hexadecimal; empty when they cannot be read.
std::string Sha256OfFile(const std::string& path, long long bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return {};
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    bool ok = context && EVP_DigestInit_ex(context, EVP_sha256(), nullptr) == 1;
    std::vector<char> buffer(64 * 1024);
    long long left = bytes;
    while (ok && left > 0) {
        const std::size_t want = std::size_t(std::min<long long>(left, (long long)buffer.size()));
        const std::size_t got = std::fread(buffer.data(), 1, want, file);
        ok = got == want && EVP_DigestUpdate(context, buffer.data(), got) == 1;
        left -= (long long)got;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    ok = ok && EVP_DigestFinal_ex(context, digest, &length) == 1;
    EVP_MD_CTX_free(context);
    std::fclose(file);
    if (!ok)
        return {};
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

// A CR or LF in an argument would start a further command on the control connection.
bool IsSafeArgument(const std::string& text) { return text.find_first_of("\r\n") == std::string::npos; }

// Closes a descriptor on every way out of a scope.
struct FdGuard {
    int& fd;
    ~FdGuard() { CloseFd(fd); }
};

}  // namespace

CFTPClient::CFTPClient(std::chrono::milliseconds timeout, std::size_t bufferSize)
    : m_timeout(timeout), m_bufferSize(bufferSize == 0 ? 2048 : bufferSize)
{
}

CFTPClient::~CFTPClient()
{
    if (TransferActive())
        Abort();
    if (IsConnected())
        Logout();
    CloseControl();
}

bool CFTPClient::Login(const std::string& host, int port, const std::string& user,
                       const std::string& password, const std::string& account)
{
    CloseControl();
    m_typeSet = false;
    m_refusal = FtpRefusal::None;
    if (m_fingerprint.empty()) {
        m_refusal = FtpRefusal::NoFingerprint;
        return false;
    }
    if (!Connect(host, port))
        return false;
    if (!GetReply() || m_reply.text[0] != '2' || !SecureControl() || !LogOn(user, password, account) ||
        ChangeWorkingDirectory("/") != 0) {
        if (IsConnected())
            Logout();
        CloseControl();
        return false;
    }
    return true;
}

bool CFTPClient::Connect(const std::string& host, int port)
{
    if (port <= 0 || port > 65535 || host.empty())
        return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;  // PORT carries an IPv4 address
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return false;
    const auto deadline = Clock::now() + m_timeout;
    for (addrinfo* a = found; a && m_control < 0; a = a->ai_next) {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0 || !SetNonBlocking(fd)) {
            CloseFd(fd);
            continue;
        }
        int result = ::connect(fd, a->ai_addr, a->ai_addrlen);
        if (result != 0 && errno == EINPROGRESS && WaitFor(fd, POLLOUT, deadline)) {
            int error = 0;
            socklen_t len = sizeof error;
            result = (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0) ? 0 : -1;
        }
        if (result == 0) {
            m_control = fd;
            std::memcpy(&m_server, a->ai_addr, sizeof m_server);
        } else {
            CloseFd(fd);
        }
    }
    ::freeaddrinfo(found);
    m_input.clear();
    return m_control >= 0;
}

bool CFTPClient::SecureControl()
{
    if (!SendCommand("AUTH TLS") || !GetReply())
        return false;
    if (m_reply.Code() != "234") {
        m_refusal = FtpRefusal::NoTls;
        return false;
    }
    // Bytes the server sent after its answer would be unencrypted: none may be taken for its own.
    if (!m_input.empty())
        return false;
    auto session = std::make_unique<CFtpTlsSession>();
    if (!session->Start(m_control, m_fingerprint, nullptr, Clock::now() + m_timeout)) {
        if (session->PinMismatch())
            m_refusal = FtpRefusal::CertificateNotPinned;
        CloseFd(m_control);  // nothing more is said to a server that is not the one pinned
        return false;
    }
    m_tls = std::move(session);
    return SimpleCommand("PBSZ 0") == 0 && SimpleCommand("PROT P") == 0;
}

bool CFTPClient::LogOn(const std::string& user, const std::string& password, const std::string& account)
{
    char digit = CommandDigit("USER " + user);
    if (digit == '2')
        return true;
    if (digit != '3')
        return false;
    digit = CommandDigit("PASS " + password);
    if (digit == '2')
        return true;
    if (digit != '3')
        return false;
    return CommandDigit("ACCT " + account) == '2';
}

void CFTPClient::CloseControl()
{
    if (m_tls && m_control >= 0)
        m_tls->Shutdown(Clock::now() + std::chrono::milliseconds(200));
    m_tls.reset();
    CloseFd(m_control);
    m_input.clear();
}

bool CFTPClient::SendCommand(const std::string& command)
{
    if (m_control < 0 || !IsSafeArgument(command))
        return false;
    const std::string line = command + "\r\n";
    const auto deadline = Clock::now() + m_timeout;
    if (m_tls) {
        if (m_tls->WriteAll(line.data(), line.size(), deadline))
            return true;
        CloseControl();
        return false;
    }
    std::size_t sent = 0;
    while (sent < line.size()) {
        if (!WaitFor(m_control, POLLOUT, deadline))
            return false;
        const ssize_t n = ::send(m_control, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0) {
            CloseControl();
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

bool CFTPClient::ReadLine(std::string& line, Clock::time_point deadline)
{
    for (;;) {
        const std::size_t end = m_input.find('\n');
        if (end != std::string::npos) {
            line = m_input.substr(0, end);
            m_input.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return true;
        }
        if (m_input.size() > kMaxLine)
            return false;
        char buffer[1024];
        if (m_tls) {
            const long n = m_tls->Read(buffer, sizeof buffer, deadline);
            if (n <= 0) {
                if (n == 0)
                    CloseControl();
                return false;
            }
            m_input.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (!WaitFor(m_control, POLLIN, deadline))
            return false;
        const ssize_t n = ::recv(m_control, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0) {
            CloseControl();  // the server closed or reset the connection
            return false;
        }
        m_input.append(buffer, static_cast<std::size_t>(n));
    }
}

bool CFTPClient::GetReply()
{
    m_reply.text.clear();
    if (m_control < 0)
        return false;
    const auto deadline = Clock::now() + m_timeout;
    std::string line;
    // A line without its three digits is no reply: nothing of it is read.
    if (!ReadLine(line, deadline) || !IsFtpReplyLine(line))
        return false;
    m_reply.text = line + "\n";
    // "123-" opens a reply of several lines, closed by a line that starts "123 ".
    if (line.size() >= 4 && line[3] == '-') {
        const std::string closing = line.substr(0, 3) + " ";
        do {
            if (!ReadLine(line, deadline) || m_reply.text.size() > kMaxReply) {
                m_reply.text.clear();
                return false;
            }
            m_reply.text += line + "\n";
        } while (line.compare(0, 4, closing) != 0);
    }
    return true;
}

int CFTPClient::SimpleCommand(const std::string& command)
{
    if (!SendCommand(command) || !GetReply())
        return -1;
    return ClassifyFtpReply(m_reply);
}

char CFTPClient::CommandDigit(const std::string& command)
{
    if (!SendCommand(command) || !GetReply())
        return 0;
    return m_reply.text[0];
}

int CFTPClient::Logout()
{
    const int result = SimpleCommand("QUIT");
    CloseControl();
    return result;
}

int CFTPClient::ChangeWorkingDirectory(const std::string& folder) { return SimpleCommand("CWD " + folder); }

int CFTPClient::FileSize(const std::string& name, long long& size)
{
    size = -1;
    const int result = SimpleCommand("SIZE " + name);
    if (result == 0 && !ParseFtpSizeReply(m_reply, size)) {
        size = -1;
        return -1;  // no size, or one that does not fit
    }
    return result;
}

int CFTPClient::RepresentationType() { return SimpleCommand("TYPE I"); }

int CFTPClient::Restart(long long offset)
{
    if (!SendCommand("REST " + std::to_string(offset)) || !GetReply())
        return -1;
    if (m_reply.text[0] == '3')
        return 0;  // restart accepted, awaiting the transfer command
    return ClassifyFtpReply(m_reply) == 1 ? 1 : -1;
}

int CFTPClient::Abort()
{
    if (m_transferActive) {
        m_abortRequested = true;
        return 0;
    }
    m_abortRequested = false;
    return SimpleCommand("ABOR");
}

bool CFTPClient::StopOnAbortRequest()
{
    if (!m_abortRequested)
        return false;
    m_transferActive = false;
    Abort();
    return true;
}

bool CFTPClient::SetBinaryType()
{
    if (!m_typeSet)
        m_typeSet = RepresentationType() == 0;
    return m_typeSet;
}

// Some servers tell sizes only in binary mode: then ask again after TYPE I.
long long CFTPClient::RemoteSize(const std::string& name)
{
    long long size = -1;
    if (FileSize(name, size) != 0 && !m_typeSet && IsConnected() && SetBinaryType())
        FileSize(name, size);
    return size;
}

// TYPE I before the first transfer, then a listening socket on the control connection's local
// address announced with PORT.
bool CFTPClient::PrepareTransfer(int& listener)
{
    if (!SetBinaryType())
        return false;
    sockaddr_in local{};
    socklen_t len = sizeof local;
    if (::getsockname(m_control, reinterpret_cast<sockaddr*>(&local), &len) != 0)
        return false;
    local.sin_port = 0;
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::listen(listener, 1) != 0 || !SetNonBlocking(listener))
        return false;
    len = sizeof local;
    if (::getsockname(listener, reinterpret_cast<sockaddr*>(&local), &len) != 0)
        return false;
    const auto* a = reinterpret_cast<const unsigned char*>(&local.sin_addr.s_addr);
    const unsigned port = ntohs(local.sin_port);
    std::string command = "PORT ";
    for (int i = 0; i < 4; ++i)
        command += std::to_string(a[i]) + ",";
    command += std::to_string(port >> 8) + "," + std::to_string(port & 0xFF);
    return SimpleCommand(command) == 0;
}

// Only the server of the control connection may open the data connection.
int CFTPClient::AcceptDataConnection(int listener)
{
    const auto deadline = Clock::now() + m_timeout;
    while (WaitFor(listener, POLLIN, deadline)) {
        sockaddr_in peer{};
        socklen_t len = sizeof peer;
        int fd = ::accept4(listener, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            continue;
        if (peer.sin_addr.s_addr == m_server.sin_addr.s_addr)
            return fd;
        CloseFd(fd);
    }
    return -1;
}

bool CFTPClient::SecureData(int data, CFtpTlsSession& session)
{
    return session.Start(data, m_fingerprint, m_tls.get(), Clock::now() + m_timeout);
}

bool CFTPClient::ReceiveData(CFtpTlsSession& data, ITransferNotification& sink, long long limit)
{
    std::vector<char> buffer(m_bufferSize);
    m_transferActive = true;
    long long total = 0;
    for (;;) {
        if (StopOnAbortRequest())
            return false;
        const long n = data.Read(buffer.data(), buffer.size(), Clock::now() + m_timeout);
        if (n < 0)
            break;
        if (n == 0) {
            m_transferActive = false;
            return true;
        }
        if (!sink.OnBytesReceived(buffer.data(), static_cast<std::size_t>(n)))
            break;
        // Past the bound the rest is not waited for; what came shows the caller why.
        total += n;
        if (limit >= 0 && total > limit)
            break;
    }
    m_transferActive = false;
    return false;
}

bool CFTPClient::SendData(CFtpTlsSession& data, ITransferNotification& source)
{
    std::vector<char> buffer(m_bufferSize);
    m_transferActive = true;
    for (;;) {
        if (StopOnAbortRequest())
            return false;
        std::size_t count = 0;
        if (!source.OnPreBytesSend(buffer.data(), buffer.size(), count))
            break;
        if (count == 0) {
            // The end of the file is the end of the session, not just of the connection.
            data.Shutdown(Clock::now() + m_timeout, true);
            m_transferActive = false;
            return true;
        }
        if (!data.WriteAll(buffer.data(), count, Clock::now() + m_timeout))
            break;
    }
    m_transferActive = false;
    return false;
}

bool CFTPClient::DownloadFile(const std::string& remote, const std::string& local, bool resume)
{
    if (!IsConnected())
        return false;
    std::error_code ec;
    const bool existed = std::filesystem::exists(local, ec);
    CFtpFile file;
    if (!file.Open(local, resume ? "ab" : "wb"))
        return false;
    long long offset = file.Size();
    if (offset < 0)
        return false;

    const long long remoteSize = RemoteSize(remote);
    // A local file longer than the remote one cannot be its beginning.
    if (offset > 0 && remoteSize >= 0 && offset > remoteSize) {
        if (!file.Open(local, "wb"))
            return false;
        offset = 0;
    }
    const bool bounded = m_maxDownload >= 0;
    bool tooLarge = bounded && (remoteSize > m_maxDownload || offset > m_maxDownload);

    bool ok = false;
    bool received = false;
    int listener = -1;
    int data = -1;
    {
        FdGuard listenerGuard{listener};
        FdGuard dataGuard{data};
        if (!tooLarge && PrepareTransfer(listener) && (offset == 0 || Restart(offset) == 0) &&
            CommandDigit("RETR " + remote) == '1') {
            data = AcceptDataConnection(listener);
            CFtpTlsSession session;
            if (data >= 0 && SecureData(data, session)) {
                received = ReceiveData(session, file, bounded ? m_maxDownload - offset : -1);
                // Stopped by the bound, not by the end of the file.
                tooLarge = bounded && !received && file.Size() > m_maxDownload;
                CloseFd(data);
                ok = GetReply() && m_reply.text[0] == '2' && received;
            }
        }
    }
    if (!file.Close())
        ok = false;
    if (ok && remoteSize >= 0) {
        const auto size = std::filesystem::file_size(local, ec);
        ok = !ec && static_cast<long long>(size) == remoteSize;
    }
    // Leave no empty file behind for a download that never started, and nothing of one that was
    // larger than it may be.
    if (tooLarge && !ok)
        std::filesystem::remove(local, ec);
    else if (!ok && !existed && std::filesystem::file_size(local, ec) == 0 && !ec)
        std::filesystem::remove(local, ec);
    return ok;
}

int CFTPClient::FileHash(const std::string& name, std::string& sha256)
{
    sha256.clear();
    const int result = SimpleCommand("HASH " + name);
    if (result == 0 && !ParseFtpHashReply(m_reply, sha256))
        return -1;  // a reply that names no SHA-256
    return result;
}

bool CFTPClient::UploadFile(const std::string& local, const std::string& remote, bool resume)
{
    m_nameHeld = false;
    if (!IsConnected())
        return false;
    CFtpFile file;
    if (!file.Open(local, "rb"))
        return false;
    const long long localSize = file.Size();
    if (localSize < 0)
        return false;

    const long long remoteSize = RemoteSize(remote);
    // A remote file is continued only when its bytes are the local file's beginning; the server
    // must tell that by their SHA-256. One it cannot tell of is sent again whole, over it.
    bool append = resume && remoteSize == 0;
    if (resume && remoteSize > 0 && remoteSize <= localSize) {
        std::string remoteHash;
        if (FileHash(remote, remoteHash) == 0) {
            if (remoteHash != Sha256OfFile(local, remoteSize)) {
                // Another file of that name (a server keeps what it has): not this one's to take.
                m_nameHeld = true;
                return false;
            }
            append = true;
        } else if (!IsConnected()) {
            return false;
        }
    }
    if (append && !file.Seek(remoteSize))
        return false;

    bool ok = false;
    // The whole file is there already: nothing is left to send.
    if (append && remoteSize == localSize) {
        ok = true;
    } else {
        int listener = -1;
        int data = -1;
        FdGuard listenerGuard{listener};
        FdGuard dataGuard{data};
        // Only the store itself, refused for good, tells of the name: a data connection or type
        // that could not be set up, or a refusal for now, is a failed transfer to be tried again.
        const char store = PrepareTransfer(listener) ? CommandDigit((append ? "APPE " : "STOR ") + remote) : 0;
        if (store == '1') {
            data = AcceptDataConnection(listener);
            CFtpTlsSession session;
            if (data >= 0 && SecureData(data, session)) {
                const bool sent = SendData(session, file);
                CloseFd(data);
                ok = GetReply() && m_reply.text[0] == '2' && sent;
            }
        } else if (store == '5' && remoteSize >= 0 && IsConnected()) {
            // The server refused to store over the file it holds of that name.
            m_nameHeld = true;
        }
    }
    return ok && HoldsFile(remote, local, localSize);
}

bool CFTPClient::HoldsFile(const std::string& remote, const std::string& local, long long localSize)
{
    long long stored = -1;
    if (FileSize(remote, stored) == 0 && stored >= 0) {
        if (stored != localSize)
            return false;
    } else if (!IsConnected()) {
        return false;
    }
    // The very bytes, where the server tells their SHA-256.
    std::string remoteHash;
    if (FileHash(remote, remoteHash) == 0)
        return remoteHash == Sha256OfFile(local, localSize);
    return IsConnected();
}

}  // namespace nsFTP
