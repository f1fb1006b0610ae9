#pragma once
// Download of one file from the teacher's file server into a local path: over HTTPS, the server's
// certificate checked against the classroom server's fingerprint during the handshake; plain HTTP
// only when allowed and the server does not speak TLS at all. Written beside the path and moved
// into place only when the whole answer (status 200, at most maxBytes) arrived, so a failed
// download leaves no file. Blocks the calling thread; at most timeoutSeconds in all, and a cancel
// flag that is set ends it within a moment.
#include <atomic>
#include <cstddef>
#include <string>

constexpr std::size_t kMaxDownloadBytes = 64u << 20;

struct DownloadRequest {
    std::string host;
    int port = 0;
    std::string urlPath;      // percent-encoded, without the leading "/"
    std::string fingerprint;  // SHA-256 of the certificate the server must show; "" none known
    bool allowPlain = false;  // plain HTTP for a server without TLS
    std::size_t maxBytes = kMaxDownloadBytes;
    long timeoutSeconds = 120;
    const std::atomic<bool>* cancel = nullptr;
};

enum class DownloadOutcome { Ok, Failed, NotPinned, TooLarge, Cancelled };

DownloadOutcome DownloadServerFile(const DownloadRequest& request, const std::string& path);
