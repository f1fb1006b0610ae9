/*
 * Wraps the FTP client in plain C-style calls that move one file each. Every entry point goes
 * through Transfer, which logs on with a fresh client, downloads or uploads, and logs out. The
 * reason for a failure is left in two thread-local values, which GetFtpRefusal and
 * GetFtpFailedReply return; they must be asked on the same thread before its next transfer, which
 * resets both.
 */
#include "sharedlib/transfer/FtpTransfer.h"

#include "sharedlib/transfer/FTPClient.h"

#include <cstdlib>
#include <string>

namespace {

enum class Direction { Get, Send, SendNew };

thread_local int t_refusal = kFtpRefusalNone;
thread_local int t_reply = 0;

// A std::string must not be built from a null pointer, so a null argument becomes an empty text.
std::string Text(const char* text) { return text ? text : ""; }

int RefusalCode(nsFTP::FtpRefusal refusal)
{
    switch (refusal) {
    case nsFTP::FtpRefusal::NoFingerprint: return kFtpRefusalNoFingerprint;
    case nsFTP::FtpRefusal::NoTls: return kFtpRefusalNoTls;
    case nsFTP::FtpRefusal::CertificateNotPinned: return kFtpRefusalNotPinned;
    case nsFTP::FtpRefusal::None: break;
    }
    return kFtpRefusalNone;
}

// The default maxBytes of -1 sets no bound; only GetFtpFileWithin passes another value.
int Transfer(Direction direction, const char* host, int port, const char* user, const char* password,
             const char* remoteFile, const char* localFile, const char* fingerprint, long long maxBytes = -1)
{
    t_refusal = kFtpRefusalNone;
    t_reply = 0;
    try {
        nsFTP::CFTPClient client;
        client.SetPinnedFingerprint(Text(fingerprint));
        client.SetMaxDownloadBytes(maxBytes);
        if (!client.Login(Text(host), port, Text(user), Text(password))) {
            t_refusal = RefusalCode(client.Refusal());
            return 0;
        }
        // The last argument of UploadFile is true for Send alone, so SendNew never continues a
        // file already there.
        const bool ok = direction == Direction::Get
                            ? client.DownloadFile(Text(remoteFile), Text(localFile), true)
                            : client.UploadFile(Text(localFile), Text(remoteFile), direction == Direction::Send);
        // Copied before Logout, so that nothing read while logging out can take the place of the
        // transfer's reply.
        const std::string code = client.LastReply().Code();
        // A held name goes before the server's own code. Otherwise "550" is kept as 550, while an
        // empty reply has no three characters and leaves t_reply at 0.
        if (!ok && client.NameHeld())
            t_reply = kFtpReplyNameHeld;
        else if (!ok && code.size() == 3)
            t_reply = std::atoi(code.c_str());
        client.Logout();
        return ok ? 1 : 0;
    } catch (...) {
        return 0;  // nothing may cross the library's boundary
    }
}

}  // namespace

int GetFtpFile(const char* host, int port, const char* user, const char* password, const char* remoteFile,
               const char* localFile, const char* fingerprint)
{
    return Transfer(Direction::Get, host, port, user, password, remoteFile, localFile, fingerprint);
}

int GetFtpFileWithin(const char* host, int port, const char* user, const char* password, const char* remoteFile,
                     const char* localFile, const char* fingerprint, long long maxBytes)
{
    // A negative bound would mean none: a caller that bounds the file has a bound.
    return Transfer(Direction::Get, host, port, user, password, remoteFile, localFile, fingerprint,
                    maxBytes < 0 ? 0 : maxBytes);
}

int SendFtpFile(const char* host, int port, const char* user, const char* password, const char* remoteFile,
                const char* localFile, const char* fingerprint)
{
    return Transfer(Direction::Send, host, port, user, password, remoteFile, localFile, fingerprint);
}

int SendFtpNewFile(const char* host, int port, const char* user, const char* password, const char* remoteFile,
                   const char* localFile, const char* fingerprint)
{
    return Transfer(Direction::SendNew, host, port, user, password, remoteFile, localFile, fingerprint);
}

int GetFtpRefusal() { return t_refusal; }

int GetFtpFailedReply() { return t_reply; }
