/*
 * Runs a TLS client session over a socket that stays the caller's. Start does the handshake and
 * compares the certificate's SHA-256 with the pinned one; Read, WriteAll and Shutdown then work on
 * the same SSL object. When OpenSSL cannot go on, Retry asks what it waits for and WaitFd polls
 * the socket for that until the deadline. Once Start has created the SSL object, another attempt
 * needs a new session.
 */
#include "sharedlib/transfer/FtpTls.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

namespace nsFTP {

namespace {

// One context for every session: no authorities (the certificate is checked by its fingerprint),
// TLS 1.2 at least, sessions kept for the data connections to resume.
SSL_CTX* Context()
{
    static SSL_CTX* context = nullptr;
    static std::once_flag once;
    // Runs once per process: if the creation fails, the context stays null and Start refuses every
    // session.
    std::call_once(once, [] {
        context = SSL_CTX_new(TLS_client_method());
        if (!context)
            return;
        SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
        SSL_CTX_set_verify(context, SSL_VERIFY_NONE, nullptr);
        SSL_CTX_set_session_cache_mode(context, SSL_SESS_CACHE_CLIENT | SSL_SESS_CACHE_NO_INTERNAL_STORE);
        // A server that closes a data connection without close_notify ends the stream; its final
        // reply and the size check still decide the transfer.
        SSL_CTX_set_options(context, SSL_OP_IGNORE_UNEXPECTED_EOF);
    });
    return context;
}

// The time left is worked out anew in each round, so signals (EINTR) cannot stretch the wait; less
// than a whole millisecond counts as passed. A hang-up or socket error also gives true, and the
// next call on the socket reports it.
bool WaitFd(int fd, short events, CFtpTlsSession::Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - CFtpTlsSession::Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, static_cast<int>(left.count()));
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
    }
}

}  // namespace

CFtpTlsSession::~CFtpTlsSession()
{
    if (m_ssl)
        SSL_free(m_ssl);
}

std::string CFtpTlsSession::FingerprintOfDer(const unsigned char* der, std::size_t size)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(der, size, digest, &length, EVP_sha256(), nullptr) != 1)
        return {};
    static const char* hex = "0123456789abcdef";
    std::string text;
    // Byte 0xA7 gives "a" (0xA7 >> 4 = 10), then "7" (0xA7 & 15 = 7); 32 bytes make 64 digits.
    for (unsigned int i = 0; i < length; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

// Must directly follow the failed call, as SSL_get_error also looks at the thread's error queue. A
// read may need to write and the reverse, so OpenSSL names the direction to poll. The queue is
// emptied on failure because leftovers would distort the verdict on a later call.
bool CFtpTlsSession::Retry(int result, Clock::time_point deadline)
{
    switch (SSL_get_error(m_ssl, result)) {
    case SSL_ERROR_WANT_READ:
        return WaitFd(m_fd, POLLIN, deadline);
    case SSL_ERROR_WANT_WRITE:
        return WaitFd(m_fd, POLLOUT, deadline);
    default:
        ERR_clear_error();
        return false;
    }
}

bool CFtpTlsSession::Start(int fd, const std::string& fingerprint, const CFtpTlsSession* resumeFrom,
                           Clock::time_point deadline)
{
    m_pinMismatch = false;
    SSL_CTX* context = Context();
    if (!context || m_ssl || fingerprint.empty())
        return false;
    m_ssl = SSL_new(context);
    m_fd = fd;
    if (!m_ssl || SSL_set_fd(m_ssl, fd) != 1)
        return false;
    if (resumeFrom && resumeFrom->m_ssl) {
        if (SSL_SESSION* session = SSL_get1_session(resumeFrom->m_ssl)) {
            // SSL_set_session takes its own reference, so the one from SSL_get1_session is given
            // back.
            SSL_set_session(m_ssl, session);
            SSL_SESSION_free(session);
        }
    }
    for (;;) {
        const int result = SSL_connect(m_ssl);
        if (result == 1)
            break;
        if (!Retry(result, deadline))
            return false;
    }
    // Nothing is sent before the server has shown the certificate pinned for it.
    X509* certificate = SSL_get1_peer_certificate(m_ssl);
    if (!certificate)
        return false;
    unsigned char* der = nullptr;
    const int size = i2d_X509(certificate, &der);
    X509_free(certificate);
    std::string seen;
    if (size > 0)
        seen = FingerprintOfDer(der, std::size_t(size));
    OPENSSL_free(der);
    // An empty digest counts as a mismatch too, since fingerprint is not empty here. The
    // comparison is exact: upper-case digits do not match.
    m_pinMismatch = seen != fingerprint;
    return !m_pinMismatch;
}

long CFtpTlsSession::Read(char* buffer, std::size_t size, Clock::time_point deadline)
{
    if (!m_ssl)
        return -1;
    for (;;) {
        const int n = SSL_read(m_ssl, buffer, static_cast<int>(std::min<std::size_t>(size, 1 << 30)));
        if (n > 0)
            return n;
        const int error = SSL_get_error(m_ssl, n);
        if (error == SSL_ERROR_ZERO_RETURN) {
            return 0;
        }
        if (error == SSL_ERROR_SSL && ERR_GET_REASON(ERR_peek_error()) == SSL_R_UNEXPECTED_EOF_WHILE_READING) {
            ERR_clear_error();
            return 0;
        }
        if (!Retry(n, deadline))
            return -1;
    }
}

bool CFtpTlsSession::WriteAll(const char* data, std::size_t size, Clock::time_point deadline)
{
    if (!m_ssl)
        return false;
    while (size > 0) {
        // A repeated SSL_write must be given the same data; data and size move only on success,
        // which keeps to that.
        const int n = SSL_write(m_ssl, data, static_cast<int>(std::min<std::size_t>(size, 1 << 30)));
        if (n > 0) {
            data += n;
            size -= std::size_t(n);
            continue;
        }
        if (!Retry(n, deadline))
            return false;
    }
    return true;
}

bool CFtpTlsSession::HasPending() const { return m_ssl && SSL_pending(m_ssl) > 0; }

void CFtpTlsSession::Shutdown(Clock::time_point deadline, bool waitForPeer)
{
    if (!m_ssl)
        return;
    // A result of 0 means that close_notify is sent but the peer's has not come, which is enough
    // here; only a negative result is tried again.
    for (int i = 0; i < 8; ++i) {
        const int result = SSL_shutdown(m_ssl);
        if (result >= 0)
            break;
        if (!Retry(result, deadline))
            return;
    }
    if (!waitForPeer)
        return;
    // A socket closed with bytes unread (the session tickets TLS 1.3 sends) is reset, and a reset
    // can cost the peer the last data it had not read yet: the peer closes first.
    ::shutdown(m_fd, SHUT_WR);
    char sink[4096];
    // These bytes bypass OpenSSL and are dropped, so the session cannot be read any more.
    while (WaitFd(m_fd, POLLIN, deadline)) {
        const ssize_t n = ::recv(m_fd, sink, sizeof sink, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
            return;
    }
}

}  // namespace nsFTP
