#pragma once
// The download of one address into one file, for the downloader and the update manager: http and
// https only (redirects too), written beside the file as "<file>.part" and renamed when whole, so
// that a failed, cut or cancelled download leaves no file.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace vantor {

struct DownloadRequest {
    std::string url;
    std::string file;
    int64_t maxBytes = 0;
    bool forceReload = false;  // asks every cache on the way for a fresh copy
    std::string agent;         // the agent name the server sees; empty: none
    long stallSeconds = 0;     // a server silent this long ends the download; 0: no limit
    // The whole transfer may take stallSeconds and the file's size at this rate, the size being
    // the announced length, else maxBytes; a server that trickles bytes is never silent. 0: no limit.
    int64_t leastBytesPerSecond = 0;
};

// The slowest line the downloads are meant for: 32 KB/s.
constexpr int64_t kLeastBytesPerSecond = 32 * 1024;

// Called now and then once the body has begun, with the bytes so far, the announced length (0 when
// unknown) and the seconds since the start.
using DownloadProgress = std::function<void(int64_t received, int64_t total, double seconds)>;

// NotStarted: the transfer could not be set up (no web address, no file to write).
enum class DownloadResult { Done, Failed, Cancelled, NotStarted };

bool IsWebAddress(const std::string& url);

// Blocks until the transfer ends; cancel, set from another thread, cuts it short.
DownloadResult DownloadFile(const DownloadRequest& request, const std::atomic<bool>& cancel,
                            const DownloadProgress& progress = {});

}  // namespace vantor
