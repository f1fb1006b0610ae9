/*
 * Fetches one http or https address to disk through libcurl's easy interface. DownloadFile builds
 * a Transfer on its stack and hands it to both callbacks: Write stores the body and holds it to
 * the size limit, Progress watches the cancel flag and the time allowed. Either stops the transfer
 * through its return value, which makes curl_easy_perform fail, and DownloadFile then deletes the
 * partial file. The callbacks run inside curl_easy_perform on the calling thread, so Transfer
 * needs no lock; the cancel flag is atomic because another thread may set it.
 */
#include "companions/vantor/FileDownload.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>

namespace vantor {

namespace {

// The pointers are borrowed from DownloadFile's arguments and must outlive the transfer. start is
// taken at construction, so connecting and redirects count against the time allowed.
struct Transfer {
    std::FILE* file = nullptr;
    int64_t written = 0;
    int64_t maxBytes = 0;
    long graceSeconds = 0;
    int64_t leastBytesPerSecond = 0;
    const std::atomic<bool>* cancel = nullptr;
    const DownloadProgress* progress = nullptr;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point shown{};
};

// A return other than the byte count makes libcurl abort, so a short fwrite on a full disk ends
// the transfer too. With maxBytes 4, five bytes in one chunk return 0 and none of them is stored.
size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->written + int64_t(bytes) > transfer->maxBytes) return 0;  // too large: the transfer stops
    transfer->written += int64_t(bytes);
    return std::fwrite(data, 1, bytes, transfer->file);
}

// libcurl also calls this while no data moves, so a cancel or an expired time is noticed on an
// idle connection.
int Progress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    if (transfer->cancel->load()) return 1;
    const auto now = std::chrono::steady_clock::now();
    if (transfer->leastBytesPerSecond > 0) {
        const int64_t size = total > 0 ? int64_t(total) : transfer->maxBytes;
        const double allowed = double(transfer->graceSeconds) + double(size) / double(transfer->leastBytesPerSecond);
        if (std::chrono::duration<double>(now - transfer->start).count() > allowed) return 1;  // too slow: the transfer fails
    }
    // Figures follow the body's bytes: before the first one the server may still refuse, and
    // the figures would show nothing of nothing. A few times a second is enough.
    if (*transfer->progress && transfer->written > 0 && (now - transfer->shown > std::chrono::milliseconds(200) || (total > 0 && received == total))) {
        transfer->shown = now;
        (*transfer->progress)(int64_t(received), int64_t(total), std::chrono::duration<double>(now - transfer->start).count());
    }
    return 0;
}

}  // namespace

bool IsWebAddress(const std::string& url) {
    CURLU* parsed = curl_url();
    char* scheme = nullptr;
    const bool web = parsed && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                     curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                     (std::string(scheme) == "http" || std::string(scheme) == "https");
    curl_free(scheme);
    curl_url_cleanup(parsed);
    return web;
}

DownloadResult DownloadFile(const DownloadRequest& request, const std::atomic<bool>& cancel, const DownloadProgress& progress) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (!IsWebAddress(request.url)) return DownloadResult::NotStarted;
    CURL* curl = curl_easy_init();
    if (!curl) return DownloadResult::NotStarted;
    const std::string part = request.file + ".part";
    Transfer transfer;
    transfer.file = std::fopen(part.c_str(), "wb");
    transfer.maxBytes = request.maxBytes;
    transfer.graceSeconds = request.stallSeconds;
    transfer.leastBytesPerSecond = request.leastBytesPerSecond;
    transfer.cancel = &cancel;
    transfer.progress = &progress;
    if (!transfer.file) {
        curl_easy_cleanup(curl);
        return DownloadResult::NotStarted;
    }
    // libcurl keeps only the pointer, so the list is freed after curl_easy_perform.
    curl_slist* headers = nullptr;
    if (request.forceReload) {
        headers = curl_slist_append(headers, "Cache-Control: no-cache");
        headers = curl_slist_append(headers, "Pragma: no-cache");
    }
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // IsWebAddress saw the first address only; a redirect target is held to the same schemes here.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // A status of 400 or above becomes a failure, so a server's error page is not saved as the
    // file.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (!request.agent.empty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, request.agent.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.stallSeconds > 0) {
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, request.stallSeconds);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, request.stallSeconds);
    }
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    const CURLcode result = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // Closing flushes the last buffered bytes, so a write error may first show here; it has to
    // precede the rename.
    const bool closed = std::fclose(transfer.file) == 0;
    std::error_code error;
    if (result == CURLE_OK && closed && !cancel.load()) {
        std::filesystem::rename(part, request.file, error);
        if (!error) return DownloadResult::Done;
    }
    std::filesystem::remove(part, error);
    return cancel.load() ? DownloadResult::Cancelled : DownloadResult::Failed;
}

}  // namespace vantor
