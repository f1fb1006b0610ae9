#pragma once
// The downloader's one argument "file*url" and the download it asks for.
#include "companions/vantor/FileDownload.h"

#include <cstdint>
#include <string>

namespace vantor {

// Split at the first "*", both parts trimmed of blanks; an empty file part means "update.txt".
// ok is false when the argument holds no "*".
struct Line {
    bool ok = false;
    std::string file, url;
    int64_t maxBytes = int64_t(1) << 30;  // the largest download kept
    long stallSeconds = 60;               // a server silent this long ends the download
    int64_t leastBytesPerSecond = kLeastBytesPerSecond;  // bounds the whole transfer by its size
};
Line ParseLine(const std::string& argument);

// Only http and https addresses are fetched, and a file name with a ".." part, which could lead
// out of its folder, is refused.
bool IsFetchableUrl(const std::string& url);
bool IsSafeFileName(const std::string& file);

// The largest download kept; a caller may lower it (never raise it) through the environment
// variable VANTOR_MAX_BYTES, as the update manager does for its small information file.
constexpr int64_t kMaxBytes = int64_t(1) << 30;
int64_t MaxBytesFrom(const char* setting);

// Fetches url into file, written beside it as "<file>.part" and renamed when whole, so that a cut
// download leaves no file. -1 when the transfer cannot be set up, else 0 (also after a failed
// attempt, and for an address that is not http or https or a file name that leads out of its
// folder: nothing is fetched). What was not done is said in `told` (the program writes it to
// standard error); empty after a download.
int Download(const Line& line, std::string* told = nullptr);

}  // namespace vantor
