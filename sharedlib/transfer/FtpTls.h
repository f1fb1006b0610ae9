#pragma once
// One TLS session of the FTP client over a connected non-blocking socket (explicit FTP over TLS,
// RFC 4217): the client's handshake, the server's certificate checked against the SHA-256
// fingerprint pinned for it, then reads and writes that each wait at most until a deadline.
#include <chrono>
#include <cstddef>
#include <string>

typedef struct ssl_st SSL;

namespace nsFTP {

class CFtpTlsSession {
public:
    using Clock = std::chrono::steady_clock;

    CFtpTlsSession() = default;
    ~CFtpTlsSession();
    CFtpTlsSession(const CFtpTlsSession&) = delete;
    CFtpTlsSession& operator=(const CFtpTlsSession&) = delete;

    // The handshake over fd (which stays the caller's). fingerprint: 64 lower-case hexadecimal
    // digits of the certificate's SHA-256; resumeFrom: the control connection's session, offered
    // again for a data connection. False on any failure; PinMismatch() then tells a certificate
    // that is not the pinned one.
    bool Start(int fd, const std::string& fingerprint, const CFtpTlsSession* resumeFrom, Clock::time_point deadline);
    bool PinMismatch() const { return m_pinMismatch; }

    // Bytes read (> 0), 0 at the end of the stream, -1 on a failure or when the deadline passed.
    long Read(char* buffer, std::size_t size, Clock::time_point deadline);
    bool WriteAll(const char* data, std::size_t size, Clock::time_point deadline);
    // Bytes already decrypted and waiting to be read.
    bool HasPending() const;
    // Sends the end of the session (close_notify), waiting at most until the deadline; with
    // waitForPeer also until the peer has closed its side (after the data of an upload).
    void Shutdown(Clock::time_point deadline, bool waitForPeer = false);

    // The SHA-256 of a certificate in DER form, as 64 lower-case hexadecimal digits.
    static std::string FingerprintOfDer(const unsigned char* der, std::size_t size);

private:
    // Waits for what the last call wanted; false when the deadline passed or the call failed.
    bool Retry(int result, Clock::time_point deadline);

    SSL* m_ssl = nullptr;
    int m_fd = -1;
    bool m_pinMismatch = false;
};

}  // namespace nsFTP
