#pragma once
// A blocking FTP client for one control connection: logon, single-reply commands and one-file
// transfers over an active (PORT) data connection in binary mode. Every wait for a reply, for
// the server's data connection or for a data block is bounded by the client's time-out.
//
// Always explicit FTP over TLS: AUTH TLS right after the greeting, the server's certificate
// checked against the pinned fingerprint, PBSZ 0 and PROT P, and every data connection under TLS
// as well. Nothing of the logon is sent before that: a server that offers no TLS, or shows
// another certificate, gets neither the user name nor the password.
#include "sharedlib/transfer/FtpReply.h"
#include "sharedlib/core/LumoExport.h"

#include <netinet/in.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace nsFTP {

class ITransferNotification;
class CFtpTlsSession;

// Why a logon was refused before anything of it was sent.
enum class FtpRefusal { None, NoFingerprint, NoTls, CertificateNotPinned };

class LUMO_API CFTPClient {
public:
    explicit CFTPClient(std::chrono::milliseconds timeout = std::chrono::seconds(10),
                        std::size_t bufferSize = 2048);
    CFTPClient(const CFTPClient&) = delete;
    CFTPClient& operator=(const CFTPClient&) = delete;
    // Requests an abort while a transfer runs, then logs out when still connected.
    ~CFTPClient();

    // The SHA-256 fingerprint (64 lower-case hexadecimal digits) of the certificate the server must
    // show; without one no logon is attempted.
    void SetPinnedFingerprint(const std::string& fingerprint) { m_fingerprint = fingerprint; }
    // Connects, reads the greeting, secures the control connection (AUTH TLS, PBSZ 0, PROT P),
    // logs on (USER, PASS, ACCT as the server asks) and changes to "/". False, with the connection
    // closed, on any failure; Refusal() tells why when the logon was never sent.
    bool Login(const std::string& host, int port, const std::string& user,
               const std::string& password, const std::string& account = std::string());
    bool IsConnected() const { return m_control >= 0; }
    FtpRefusal Refusal() const { return m_refusal; }

    // Single-reply commands: -1 when the command cannot be sent or no reply is read, otherwise
    // ClassifyFtpReply of the reply.
    int Logout();
    int ChangeWorkingDirectory(const std::string& folder);
    int FileSize(const std::string& name, long long& size);  // size = -1 unless the reply is 2xx
    // "HASH": the SHA-256 of the server's file (lower case); empty unless the reply gives one.
    int FileHash(const std::string& name, std::string& sha256);
    int RepresentationType();                                // binary: "TYPE I"
    // "REST": 0 for a 3xx reply, 1 for 4xx or 5xx, -1 otherwise.
    int Restart(long long offset);
    // While a transfer runs only requests the abort; otherwise sends "ABOR".
    int Abort();
    bool TransferActive() const { return m_transferActive; }

    // Downloads into the local file. With resume, an existing local file that can be the start of
    // the remote one is continued with REST; one longer than the remote file is replaced. True only
    // when the final reply is positive and the local file then has the remote file's size (when the
    // server tells it).
    bool DownloadFile(const std::string& remote, const std::string& local, bool resume);
    // The largest file DownloadFile takes (negative: any). One that the server says is larger is
    // not asked for; one that grows past it is ended and its local file removed.
    void SetMaxDownloadBytes(long long bytes) { m_maxDownload = bytes; }
    // Uploads the local file. With resume, a remote file whose bytes are the start of the local
    // one (their SHA-256 as the server tells it by HASH) is continued with APPE, or taken as it is
    // when it is the whole file; any other is replaced with STOR, or, when the server tells a
    // SHA-256 that is not the local file's, left alone (NameHeld). True only when the final reply
    // is positive and the server then holds the local file: its size, and its SHA-256 when the
    // server tells it.
    bool UploadFile(const std::string& local, const std::string& remote, bool resume);
    // The last upload failed because the server holds another file of that name, which it would
    // not let the upload replace: a name of its own is needed.
    bool NameHeld() const { return m_nameHeld; }

    // The last reply read on the control connection.
    const CReply& LastReply() const { return m_reply; }

private:
    using Clock = std::chrono::steady_clock;

    bool Connect(const std::string& host, int port);
    bool SecureControl();
    bool LogOn(const std::string& user, const std::string& password, const std::string& account);
    void CloseControl();
    bool SendCommand(const std::string& command);
    bool GetReply();
    bool ReadLine(std::string& line, Clock::time_point deadline);
    int SimpleCommand(const std::string& command);
    char CommandDigit(const std::string& command);  // first digit of the reply, 0 when none
    bool SetBinaryType();
    long long RemoteSize(const std::string& name);  // -1 when the server does not tell it
    // The server's file is the local one: of its size and, where the server tells it, its SHA-256.
    bool HoldsFile(const std::string& remote, const std::string& local, long long localSize);
    bool PrepareTransfer(int& listener);
    int AcceptDataConnection(int listener);
    // Fails once more than limit bytes came (a negative limit: none).
    bool ReceiveData(CFtpTlsSession& data, ITransferNotification& sink, long long limit = -1);
    bool SendData(CFtpTlsSession& data, ITransferNotification& source);
    // The data connection's TLS session, resuming the control connection's.
    bool SecureData(int data, CFtpTlsSession& session);
    bool StopOnAbortRequest();

    std::chrono::milliseconds m_timeout;
    std::size_t m_bufferSize;
    long long m_maxDownload = -1;
    int m_control = -1;
    sockaddr_in m_server{};
    std::unique_ptr<CFtpTlsSession> m_tls;  // the control connection's, once secured
    std::string m_fingerprint;
    FtpRefusal m_refusal = FtpRefusal::None;
    std::string m_input;  // bytes read from the control connection, not yet a whole line
    CReply m_reply;
    bool m_typeSet = false;
    bool m_nameHeld = false;
    std::atomic<bool> m_transferActive{false};
    std::atomic<bool> m_abortRequested{false};
};

}  // namespace nsFTP
