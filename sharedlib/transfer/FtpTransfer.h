#pragma once
// One-file transfers to and from the teacher's file server: explicit FTP over TLS, the server's
// certificate pinned by its SHA-256 fingerprint (64 lower-case hexadecimal digits; the file
// servers use the classroom server's certificate), binary, active mode, resuming a partial
// target (an upload only one whose bytes the server shows, by their SHA-256, to be the file's
// beginning; a sent file counts only once the server holds its size and, where it tells it, its
// SHA-256). Each call logs on, moves the file and logs out; nothing is shown and nothing is logged,
// the password least of all. 1 on success, 0 otherwise.
#include "sharedlib/core/LumoExport.h"

LUMO_EXPORT int GetFtpFile(const char* host, int port, const char* user, const char* password,
                           const char* remoteFile, const char* localFile, const char* fingerprint);
// As GetFtpFile, of a file of at most maxBytes: a larger one is not fetched, and nothing of it
// stays.
LUMO_EXPORT int GetFtpFileWithin(const char* host, int port, const char* user, const char* password,
                                 const char* remoteFile, const char* localFile, const char* fingerprint,
                                 long long maxBytes);
LUMO_EXPORT int SendFtpFile(const char* host, int port, const char* user, const char* password,
                            const char* remoteFile, const char* localFile, const char* fingerprint);

// The file stored as a new one, never continuing a file of that name there: a file the server
// has of that name (another's, or a cut upload) refuses the store.
LUMO_EXPORT int SendFtpNewFile(const char* host, int port, const char* user, const char* password,
                               const char* remoteFile, const char* localFile, const char* fingerprint);

// Why the last call on this thread sent no logon: 0 none (it was sent, or the call failed
// otherwise), 1 no fingerprint was given, 2 the server offers no TLS, 3 the server's certificate
// is not the pinned one.
enum { kFtpRefusalNone = 0, kFtpRefusalNoFingerprint = 1, kFtpRefusalNoTls = 2, kFtpRefusalNotPinned = 3 };
LUMO_EXPORT int GetFtpRefusal();
// The code of the last reply read when the last call on this thread failed after the logon
// (550: the server refused the file); 0 when it did not fail or no reply was read.
// kFtpReplyNameHeld: the server holds another file of the name, of this user's, that is not the
// file sent (its SHA-256 differs) and that it would not let the upload replace.
enum { kFtpReplyNameHeld = 553 };
LUMO_EXPORT int GetFtpFailedReply();
