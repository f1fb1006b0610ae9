#pragma once
// A client that speaks to the server byte for byte, as a hostile one would: plain TCP from a chosen
// loopback address, TLS by hand, the WebSocket upgrade and frames of its own making. Every wait is
// bounded by the socket's time-outs.
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

class RawPeer {
public:
    // Connects from source (a 127.x.y.z address) to 127.0.0.1:port; receiveBuffer > 0 makes the
    // kernel hold little for a peer that never reads.
    explicit RawPeer(int port, const std::string& source = "127.0.0.1", int receiveBuffer = 0) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0) return;
        if (receiveBuffer > 0) ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        ::inet_pton(AF_INET, source.c_str(), &from.sin_addr);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(uint16_t(port));
        ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        SetTimeouts(std::chrono::milliseconds(2000));
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
            ::connect(m_fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~RawPeer() {
        if (m_ssl) SSL_free(m_ssl);
        if (m_fd >= 0) ::close(m_fd);
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool Connected() const { return m_fd >= 0; }

    void SetTimeouts(std::chrono::milliseconds wait) {
        if (m_fd < 0) return;
        timeval tv{long(wait.count() / 1000), long(wait.count() % 1000) * 1000};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        ::setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    }

    bool Tls() {
        static SSL_CTX* context = [] {
            SSL_CTX* c = SSL_CTX_new(TLS_client_method());
            SSL_CTX_set_verify(c, SSL_VERIFY_NONE, nullptr);
            return c;
        }();
        if (m_fd < 0) return false;
        m_ssl = SSL_new(context);
        SSL_set_fd(m_ssl, m_fd);
        return SSL_connect(m_ssl) == 1;
    }

    bool Upgrade() {
        if (!Write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                   "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n"))
            return false;
        std::string answer;
        char c;
        while (answer.find("\r\n\r\n") == std::string::npos && answer.size() < 4096) {
            if (Read(&c, 1) != 1) return false;
            answer += c;
        }
        return answer.rfind("HTTP/1.1 101", 0) == 0;
    }

    bool Write(std::string_view bytes) {
        while (!bytes.empty()) {
            const int n = m_ssl ? SSL_write(m_ssl, bytes.data(), int(bytes.size()))
                                : int(::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL));
            if (n <= 0) return false;
            bytes.remove_prefix(std::size_t(n));
        }
        return true;
    }

    // A client frame: masked unless told otherwise; flags are the first byte's top bits.
    static std::string Frame(int opcode, std::string_view payload, bool masked = true, int flags = 0x80,
                             uint64_t claimed = UINT64_MAX) {
        const uint64_t n = claimed == UINT64_MAX ? payload.size() : claimed;
        std::string frame(1, char(flags | opcode));
        const char maskBit = masked ? char(0x80) : char(0);
        if (n < 126) {
            frame += char(maskBit | char(n));
        } else if (n <= 0xFFFF) {
            frame += char(maskBit | 126);
            frame += char(n >> 8);
            frame += char(n & 0xFF);
        } else {
            frame += char(maskBit | 127);
            for (int i = 7; i >= 0; --i) frame += char((n >> (8 * i)) & 0xFF);
        }
        const unsigned char mask[4] = {0x12, 0x34, 0x56, 0x78};
        if (masked) frame.append(reinterpret_cast<const char*>(mask), 4);
        for (std::size_t i = 0; i < payload.size(); ++i) frame += masked ? char(payload[i] ^ mask[i & 3]) : payload[i];
        return frame;
    }

    // Reads until the server ends the connection; true when it did within the time. The code of a
    // close frame the server sent goes to closeCode.
    bool WaitClosed(std::chrono::milliseconds timeout, int* closeCode = nullptr) {
        std::string seen;
        return ReadFor(timeout, [&](std::string_view bytes) {
            seen.append(bytes);
            // A close frame from the server: 0x88, a length of 2 or more, then the code.
            const std::size_t at = seen.find('\x88');
            if (closeCode && at != std::string::npos && at + 3 < seen.size())
                *closeCode = (static_cast<unsigned char>(seen[at + 2]) << 8) | static_cast<unsigned char>(seen[at + 3]);
            if (seen.size() > (1u << 20)) seen.erase(0, seen.size() - 16);
        });
    }

    // What arrives until the server ends the connection or the time is up.
    std::string ReadUntilClosed(std::chrono::milliseconds timeout) {
        std::string seen;
        ReadFor(timeout, [&](std::string_view bytes) { seen.append(bytes); });
        return seen;
    }

private:
    // Hands what arrives to onBytes until the server ends the connection (true) or the time is up.
    bool ReadFor(std::chrono::milliseconds timeout, const std::function<void(std::string_view)>& onBytes) {
        SetTimeouts(std::chrono::milliseconds(100));
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        char buffer[16384];
        while (std::chrono::steady_clock::now() < deadline) {
            const int n = Read(buffer, sizeof buffer);
            if (n == 0 || n == -2) return true;
            if (n > 0) onBytes(std::string_view(buffer, std::size_t(n)));
        }
        return false;
    }

    // Bytes read; 0 at the end of the stream; -1 for a time-out; -2 for a reset or TLS failure.
    int Read(char* buffer, int size) {
        if (m_ssl) {
            const int n = SSL_read(m_ssl, buffer, size);
            if (n > 0) return n;
            const int error = SSL_get_error(m_ssl, n);
            ERR_clear_error();
            if (error == SSL_ERROR_ZERO_RETURN) return 0;
            if (error == SSL_ERROR_WANT_READ || (error == SSL_ERROR_SYSCALL && (errno == EAGAIN || errno == EWOULDBLOCK)))
                return -1;
            return -2;
        }
        const ssize_t n = ::recv(m_fd, buffer, std::size_t(size), 0);
        if (n >= 0) return int(n);
        return (errno == EAGAIN || errno == EWOULDBLOCK) ? -1 : -2;
    }

    int m_fd = -1;
    SSL* m_ssl = nullptr;
};
