/*
 * Fetches an update description over HTTP and compares the version in it with the installed one.
 * Run reads the address from general.ini, has Fetch load the answer into memory, writes it to
 * tmp/update.ini and reads the version back from there into m_newest. Comparison then judges
 * m_newest, so it needs a finished Run. The cancel flag is the one member meant to change from
 * another thread meanwhile; libcurl's callbacks poll it during the transfer.
 */
#include "sharedlib/transfer/UpdateCheck.h"

#include "common/IniStore.h"
#include "platform/Paths.h"
#include "sharedlib/core/IniFile.h"

#include <curl/curl.h>

#include <filesystem>
#include <mutex>
#include <vector>

namespace {

constexpr const char* kAgent = "ZOZ EDUD EVE";

struct Download {
    std::string* body;
    bool tooLarge = false;
    const std::atomic<bool>* cancelled;
};

// Returning fewer bytes than were offered makes libcurl fail the transfer. The limit is checked
// before appending: a body of exactly 4194304 bytes is kept, one more byte is refused.
size_t Collect(char* data, size_t size, size_t count, void* user)
{
    auto* download = static_cast<Download*>(user);
    const size_t n = size * count;
    if (download->body->size() + n > CUpdateCheck::kMaxDescription) {
        download->tooLarge = true;
        return 0;  // ends the transfer with an error
    }
    download->body->append(data, n);
    return n;
}

// libcurl also calls this while no data arrives; a result other than 0 aborts the transfer.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<Download*>(user)->cancelled->load() ? 1 : 0;
}

std::vector<std::string> Fields(const std::string& version)
{
    // Starts with one empty field, so the result is never empty: "1..2" gives "1", "" and "2".
    std::vector<std::string> fields(1);
    for (char c : version) {
        if (c == '.')
            fields.emplace_back();
        else if (c != ' ' && c != '\t')
            fields.back() += c;
    }
    return fields;
}

bool IsNumber(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// Compares digit strings of any length without converting them, so nothing can overflow. Without
// leading zeros the longer one is larger: "010" against "9" becomes "10" against "9" and gives 1.
// "000" becomes empty and equals "0".
int CompareNumbers(std::string a, std::string b)
{
    a.erase(0, std::min(a.find_first_not_of('0'), a.size()));
    b.erase(0, std::min(b.find_first_not_of('0'), b.size()));
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

}  // namespace

CUpdateCheck::CUpdateCheck(std::chrono::milliseconds timeout) : m_timeout(timeout)
{
    static std::once_flag once;
    // libcurl's global set-up has to come before its other use, and once serves all objects.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

int CUpdateCheck::CompareVersions(const std::string& a, const std::string& b)
{
    const auto fa = Fields(a);
    const auto fb = Fields(b);
    // The first differing field decides: "1.10" against "1.9.1" gives 1 at 10 against 9. "1.2"
    // equals "1.2.0", the missing field being "0". If either field is not a number both compare as
    // text, so "2b" comes after "10".
    for (size_t i = 0; i < std::max(fa.size(), fb.size()); ++i) {
        const std::string x = i < fa.size() && !fa[i].empty() ? fa[i] : "0";
        const std::string y = i < fb.size() && !fb[i].empty() ? fb[i] : "0";
        int c;
        if (IsNumber(x) && IsNumber(y))
            c = CompareNumbers(x, y);
        else
            c = x.compare(y) < 0 ? -1 : (x == y ? 0 : 1);
        if (c != 0)
            return c;
    }
    return 0;
}

int CUpdateCheck::Comparison(const std::string& installed) const
{
    if (m_newest.empty())
        return -1;
    if (m_newest == installed)
        return 1;
    // An offered version older than the installed one also counts as current.
    return CompareVersions(m_newest, installed) > 0 ? 0 : 1;
}

bool CUpdateCheck::Fetch(const std::string& url, std::string& body)
{
    CURL* curl = curl_easy_init();
    if (!curl)
        return false;
    Download download{&body, false, &m_cancelled};
    curl_slist* headers = curl_slist_append(nullptr, "Accept: text/*");
    // Rounded up to whole seconds (1500 ms gives 2) and at least 1, because 0 would switch the
    // stall check off.
    const long seconds = std::max<long>(1, static_cast<long>((m_timeout.count() + 999) / 1000));
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Only web addresses: general.ini must not make the check read local files or other protocols.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, kAgent);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Keeps libcurl from using signals for its time-outs, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_timeout.count()));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, seconds);
    // Bounds the whole transfer, however steadily it trickles: a time-out of 10 s allows 60 s.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(m_timeout.count()) * 6);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &download);
    // Without this libcurl never calls Progress, and Cancel would not interrupt the transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &download);
    const CURLcode result = curl_easy_perform(curl);
    // An HTTP error such as 404 is still CURLE_OK, so Run has to look at the status itself.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &m_status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result == CURLE_OK && !download.tooLarge;
}

CUpdateCheck::Outcome CUpdateCheck::Run(const std::string& dataFolder)
{
    m_status = 0;
    m_newest.clear();
    lumo::CIniFile general;
    general.SetPath(kt::JoinPath(dataFolder, "general.ini"));
    const std::string url = general.ReadFile() ? general.GetValue("GENERAL", "UPDATEURL") : std::string();

    // No flag lets libcurl assume a scheme, so an address without one is not usable.
    CURLU* parsed = curl_url();
    char* scheme = nullptr;
    const bool usable = parsed && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                        (std::string(scheme) == "http" || std::string(scheme) == "https");
    curl_free(scheme);
    curl_url_cleanup(parsed);
    if (!usable)
        return Outcome::NoAddress;

    std::string body;
    // The flag is looked at again for a cancel that came after the last Progress call.
    if (!Fetch(url, body) || m_cancelled)
        return Outcome::Unreachable;
    const std::string target = kt::JoinPath(dataFolder, "tmp/update.ini");
    if (m_status != 200)
        return Outcome::Compared;  // nothing written, nothing to compare
    std::error_code ec;
    // The error is not examined here: if the folder is missing, the write below fails and ends the
    // check.
    std::filesystem::create_directories(kt::JoinPath(dataFolder, "tmp"), ec);
    if (!kt::WriteWholeFile(target, body))
        return Outcome::Unreachable;
    lumo::CIniFile update;
    update.SetPath(target);
    if (update.ReadFile())
        m_newest = update.GetValue("GENERAL", "VERSION");
    return Outcome::Compared;
}
