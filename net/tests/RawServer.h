/*
 * Accepts a TLS client over blocking sockets with short timeouts and, once its upgrade request has
 * arrived, either goes on reading without an answer or answers and writes pings. The constructor
 * sets up the TLS context, the port and the thread; Serve then takes a client through Handshake
 * and Talk before it accepts the next. The test's thread and the server's share the atomic stop
 * flag, gone flag and byte count. Each 200 ms timeout brings a loop back to its check of m_stop,
 * which lets the destructor join the thread.
 */
#pragma once
// A server that speaks to one client byte for byte, as a hostile teacher's machine would: TLS by
// hand with the identity of a folder, then the behaviour a test picks. Listens on 127.0.0.1; one
// connection at a time on a thread of its own; every wait is bounded.
#include "net/ServerIdentity.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

class RawServer {
public:
    enum class Behaviour {
        StallAtUpgrade,  // reads the upgrade request and never answers it
        PingFlood,       // upgrades, then sends pings without end and reads nothing
    };

    // A failed load, bind, listen or getsockname leaves Port() at 0 and no thread running, so a
    // test can check the port first.
    RawServer(const std::string& folder, Behaviour behaviour) : m_behaviour(behaviour) {
        ktnet::CServerIdentity identity;
        if (!identity.Load(folder)) return;
        m_context = SSL_CTX_new(TLS_server_method());
        BIO* cert = BIO_new_mem_buf(identity.CertificatePem().data(), int(identity.CertificatePem().size()));
        BIO* key = BIO_new_mem_buf(identity.KeyPem().data(), int(identity.KeyPem().size()));
        X509* x509 = PEM_read_bio_X509(cert, nullptr, nullptr, nullptr);
        EVP_PKEY* pkey = PEM_read_bio_PrivateKey(key, nullptr, nullptr, nullptr);
        SSL_CTX_use_certificate(m_context, x509);
        SSL_CTX_use_PrivateKey(m_context, pkey);
        X509_free(x509);
        EVP_PKEY_free(pkey);
        BIO_free(cert);
        BIO_free(key);
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // A peer that never reads: the kernel holds little of what the client sends it.
        const int small = 4096;
        ::setsockopt(m_listener, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        // The port is left at 0, so the kernel picks a free one; getsockname then reads it back
        // into at.
        sockaddr_in at{};
        at.sin_family = AF_INET;
        ::inet_pton(AF_INET, "127.0.0.1", &at.sin_addr);
        socklen_t size = sizeof at;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || ::listen(m_listener, 4) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&at), &size) != 0)
            return;
        m_port = ntohs(at.sin_port);
        // Started last: the thread uses the context and the listener, which must be ready by then.
        m_thread = std::thread([this] { Serve(); });
    }
    ~RawServer() {
        // The flag comes first so that an accept woken by the shutdown finds it set. The listener
        // is closed after the join, when Serve no longer uses its descriptor.
        m_stop = true;
        ::shutdown(m_listener, SHUT_RDWR);
        if (m_thread.joinable()) m_thread.join();
        ::close(m_listener);
        if (m_context) SSL_CTX_free(m_context);
    }
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    int Port() const { return m_port; }
    // Payload bytes of the pings the client took before it went.
    std::size_t PingBytesSent() const { return m_sent.load(); }
    // The client closed or reset the connection.
    bool ClientGone() const { return m_gone.load(); }

private:
    void Serve() {
        timeval wait{0, 200 * 1000};
        ::setsockopt(m_listener, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        while (!m_stop) {
            const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            timeval io{0, 200 * 1000};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &io, sizeof io);
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &io, sizeof io);
            SSL* ssl = SSL_new(m_context);
            SSL_set_fd(ssl, fd);
            if (Handshake(ssl)) Talk(ssl);
            SSL_free(ssl);
            ::close(fd);
        }
    }

    bool Handshake(SSL* ssl) {
        // 25 tries of about 200 ms each hold a silent client to roughly 5 seconds.
        for (int tries = 0; tries < 25 && !m_stop; ++tries) {
            if (SSL_accept(ssl) == 1) return true;
            const int error = SSL_get_error(ssl, -1);
            // SSL_get_error also looks at the thread's error queue, so entries left from one call
            // would distort the verdict on the next.
            ERR_clear_error();
            if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE && error != SSL_ERROR_SYSCALL) return false;
        }
        return false;
    }

    void Talk(SSL* ssl) {
        std::string request;
        char buffer[4096];
        while (!m_stop && request.find("\r\n\r\n") == std::string::npos) {
            const int n = SSL_read(ssl, buffer, sizeof buffer);
            if (n > 0) request.append(buffer, std::size_t(n));
            else if (SSL_get_error(ssl, n) != SSL_ERROR_WANT_READ && errno != EAGAIN) return;
            ERR_clear_error();
        }
        if (m_behaviour == Behaviour::StallAtUpgrade) {
            while (!m_stop) {
                const int n = SSL_read(ssl, buffer, sizeof buffer);
                // Zero is the end of the stream; a negative result with EAGAIN is just the 200 ms
                // timeout.
                if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) break;
                ERR_clear_error();
            }
            m_gone = true;
            return;
        }
        // Any key is accepted: the answer's own accept value need not match for what follows.
        const std::string key = Header(request, "sec-websocket-key");
        const std::string answer = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                   "Sec-WebSocket-Accept: " + Accept(key) + "\r\n\r\n";
        if (SSL_write(ssl, answer.data(), int(answer.size())) <= 0) return;
        std::string burst;
        const std::string payload(125, 'p');
        // Each ping is 127 bytes: 0x89 (final frame, opcode 9), an unmasked length of 125, the
        // most a control frame may carry, and the payload. 64 of them make 8128 bytes.
        for (int i = 0; i < 64; ++i) {
            burst += char(0x89);
            burst += char(125);
            burst += payload;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        int stalls = 0;
        while (!m_stop && std::chrono::steady_clock::now() < deadline) {
            // A write that timed out has to be repeated with the same buffer and length, so burst
            // stays unchanged throughout the loop.
            const int n = SSL_write(ssl, burst.data(), int(burst.size()));
            ERR_clear_error();
            if (n > 0) {
                // Partial writes are not enabled, so success means the whole burst: 8128 / 127 *
                // 125 = 8000 payload bytes.
                m_sent += std::size_t(n) / 127 * 125;
                stalls = 0;
                continue;
            }
            // 50 timeouts in a row, about 10 seconds, end the flood; a successful write starts the
            // count again.
            if ((errno == EAGAIN || errno == EWOULDBLOCK) && ++stalls < 50) continue;
            break;
        }
        m_gone = true;
    }

    static std::string Header(const std::string& request, const std::string& name) {
        // The search runs on a lower-case copy, so name must be given in lower case. The value is
        // cut from the original at the same position, because the key is case-sensitive. A header
        // that is not found gives an empty string.
        std::string lower = request;
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        const std::size_t at = lower.find(name + ":");
        if (at == std::string::npos) return {};
        std::size_t start = at + name.size() + 1;
        while (start < request.size() && request[start] == ' ') ++start;
        return request.substr(start, request.find("\r\n", start) - start);
    }

    static std::string Accept(const std::string& key) {
        const std::string text = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
        unsigned char digest[20];
        unsigned int length = 0;
        EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr);
        unsigned char out[64] = {};
        EVP_EncodeBlock(out, digest, int(length));
        return reinterpret_cast<const char*>(out);
    }

    Behaviour m_behaviour;
    SSL_CTX* m_context = nullptr;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false}, m_gone{false};
    std::atomic<std::size_t> m_sent{0};
    std::thread m_thread;
};
