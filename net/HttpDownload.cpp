/*
 * Fetches a file into a ".part" file beside the target and renames it once an attempt has fully
 * succeeded. DownloadServerFile runs Fetch over HTTPS first and over plain HTTP only under the
 * conditions at the end of its loop. One Transfer per attempt is shared by the curl and OpenSSL
 * callbacks, which record in it what the curl result code alone cannot tell: whether a certificate
 * was seen, whether it matched, and whether the size limit was hit. The outcome is then chosen
 * from those flags and the code.
 */
#include "net/HttpDownload.h"

#include "common/TransferNames.h"
#include "net/TrustStore.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cstdio>
#include <mutex>

namespace {

// What the handshake showed, for the verdict after the transfer.
struct Transfer {
    // Borrowed, like the file: both must outlive the Fetch that uses this object.
    const DownloadRequest* request = nullptr;
    std::FILE* file = nullptr;
    std::size_t written = 0;
    bool tooLarge = false;
    bool certificateSeen = false;
    bool pinMatched = false;
};

// The slot of an SSL_CTX in which SetUpTls leaves the Transfer for VerifyPinned. It is reserved
// once per process, before the first transfer.
int g_transferIndex = -1;

std::string FingerprintOf(X509* certificate) {
    unsigned char* der = nullptr;
    // With a null pointer passed in, OpenSSL allocates the buffer itself, so it is freed here. A
    // failed encoding gives an empty fingerprint, which cannot match because VerifyPinned requires
    // a non-empty pin.
    const int size = i2d_X509(certificate, &der);
    const std::string bytes = size > 0 ? std::string(reinterpret_cast<const char*>(der), std::size_t(size)) : std::string();
    OPENSSL_free(der);
    return bytes.empty() ? std::string() : ktnet::CTrustStore::FingerprintOfDer(bytes);
}

// The server's own certificate must be the pinned one; the handshake ends before any request
// when it is not. Authorities and names play no part: the certificate is self-signed.
int VerifyPinned(int, X509_STORE_CTX* store) {
    // OpenSSL hands the callback no user pointer, so the Transfer is reached from the store
    // through the connection to its context. Without one nothing can be compared, and the
    // handshake is refused.
    SSL* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto* transfer = ssl ? static_cast<Transfer*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), g_transferIndex)) : nullptr;
    if (!transfer) return 0;
    // Depth 0 is the server's own certificate. Others in the chain are passed whatever error they
    // carry, since they decide nothing.
    if (X509_STORE_CTX_get_error_depth(store) != 0) {
        X509_STORE_CTX_set_error(store, X509_V_OK);
        return 1;
    }
    // Set before the comparison, so a refused certificate can be told from a handshake that broke
    // off before showing one.
    transfer->certificateSeen = true;
    transfer->pinMatched = !transfer->request->fingerprint.empty() &&
                           FingerprintOf(X509_STORE_CTX_get_current_cert(store)) == transfer->request->fingerprint;
    if (!transfer->pinMatched) return 0;
    // Clears the error a self-signed certificate raises; the matching fingerprint takes the place
    // of a trusted issuer.
    X509_STORE_CTX_set_error(store, X509_V_OK);
    return 1;
}

// Curl calls this after its own setup of the context, so the verify mode set here replaces the one
// that came from switching VERIFYPEER off.
CURLcode SetUpTls(CURL*, void* context, void* user) {
    auto* ctx = static_cast<SSL_CTX*>(context);
    SSL_CTX_set_ex_data(ctx, g_transferIndex, user);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, VerifyPinned);
    return CURLE_OK;
}

std::size_t WriteBlock(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Checked before writing, so the file never grows past maxBytes even when the server announces
    // no length. With a limit of 100 and 90 written, a block of 20 is refused whole; returning 0
    // makes curl stop with a write error, and tooLarge keeps the real reason.
    if (transfer->written + bytes > transfer->request->maxBytes) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->written += bytes;
    return std::fwrite(data, 1, bytes, transfer->file);
}

// A non-zero return makes curl end with CURLE_ABORTED_BY_CALLBACK. A null cancel pointer means the
// download cannot be cancelled.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<Transfer*>(user);
    return transfer->request->cancel && transfer->request->cancel->load() ? 1 : 0;
}

// One attempt; CURLE_OK with status 200 is a whole file.
CURLcode Fetch(const DownloadRequest& request, bool secure, Transfer& transfer, long& status) {
    CURL* curl = curl_easy_init();
    if (!curl) return CURLE_FAILED_INIT;
    const std::string url = MakeServerUrl(secure ? "https" : "http", request.host, request.port, request.urlPath);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, secure ? "https" : "http");
    // A redirect is not followed, so its 3xx status fails the test for 200 and the request goes to
    // no other host.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for its timeouts, which would be process-wide and unsuitable
    // when several threads run.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, request.timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBlock);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Curl calls the progress function only when this is off, and cancelling depends on it.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    if (secure) {
        // The check is ours (VerifyPinned), made in the handshake; a resumed session would skip it.
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
        curl_easy_setopt(curl, CURLOPT_SSL_SESSIONID_CACHE, 0L);
        curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, SetUpTls);
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, &transfer);
    }
    const CURLcode result = curl_easy_perform(curl);
    // Stays 0 when the attempt ended before any response.
    status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    return result;
}

}  // namespace

DownloadOutcome DownloadServerFile(const DownloadRequest& request, const std::string& path) {
    // Concurrent first calls wait here until curl is initialised and the index exists; later calls
    // pass straight through.
    static std::once_flag init;
    std::call_once(init, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        g_transferIndex = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    });
    const std::string part = path + ".part";
    DownloadOutcome outcome = DownloadOutcome::Failed;
    for (const bool secure : {true, false}) {
        // Opening with "wb" empties the part file, so a second attempt never appends to what the
        // first one left.
        std::FILE* file = std::fopen(part.c_str(), "wb");
        if (!file) return DownloadOutcome::Failed;
        Transfer transfer;
        transfer.request = &request;
        transfer.file = file;
        long status = 0;
        const CURLcode result = Fetch(request, secure, transfer, status);
        // Closing flushes the last buffered bytes, so a failure here means an incomplete file and
        // rules out success. It also has to come before the rename.
        const bool closed = std::fclose(file) == 0;
        // The order of the cases matters: a block refused for its size ends in a write error and
        // is recognised by tooLarge, while a refused certificate is recognised by its flags. What
        // matches no case stays Failed.
        if (result == CURLE_OK && status == 200 && closed && (!secure || transfer.pinMatched)) {
            outcome = std::rename(part.c_str(), path.c_str()) == 0 ? DownloadOutcome::Ok : DownloadOutcome::Failed;
        } else if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            outcome = DownloadOutcome::TooLarge;
        } else if (result == CURLE_ABORTED_BY_CALLBACK) {
            outcome = DownloadOutcome::Cancelled;
        } else if (secure && transfer.certificateSeen && !transfer.pinMatched) {
            outcome = DownloadOutcome::NotPinned;
        }
        if (outcome != DownloadOutcome::Ok) std::remove(part.c_str());
        // Plain HTTP only for a server that showed no TLS at all: one that showed the wrong
        // certificate, or none while it speaks TLS, never gets the request in clear.
        const bool noTls = secure && !transfer.certificateSeen && result == CURLE_SSL_CONNECT_ERROR;
        if (!noTls || !request.allowPlain || outcome != DownloadOutcome::Failed) break;
    }
    return outcome;
}
