#include "companions/vantor/VantorLine.h"

#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace vantor {

namespace {

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

struct Sink {
    std::FILE* file = nullptr;
    int64_t written = 0;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    if (sink->written + int64_t(bytes) > kMaxBytes) return 0;  // too large: the transfer stops
    sink->written += int64_t(bytes);
    return std::fwrite(data, 1, bytes, sink->file);
}

}  // namespace

Line ParseLine(const std::string& argument) {
    Line line;
    const size_t star = argument.find('*');
    if (star == std::string::npos) return line;
    line.ok = true;
    line.file = Trimmed(argument.substr(0, star));
    line.url = Trimmed(argument.substr(star + 1));
    if (line.file.empty()) line.file = "update.txt";
    return line;
}

bool IsFetchableUrl(const std::string& url) {
    auto starts = [&url](const char* scheme) {
        const std::string s = scheme;
        if (url.size() <= s.size()) return false;
        for (size_t i = 0; i < s.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != s[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

bool IsSafeFileName(const std::string& file) {
    if (file.empty() || file.back() == '/') return false;
    std::stringstream parts(file);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part == "..") return false;
    return true;
}

int Download(const Line& line) {
    if (!IsFetchableUrl(line.url) || !IsSafeFileName(line.file)) return -1;
    CURL* curl = curl_easy_init();
    if (!curl) return -1;
    const std::string part = line.file + ".part";
    Sink sink{std::fopen(part.c_str(), "wb"), 0};
    if (!sink.file) {
        curl_easy_cleanup(curl);
        return -1;
    }
    curl_easy_setopt(curl, CURLOPT_URL, line.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kMaxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    const bool closed = std::fclose(sink.file) == 0;
    std::error_code error;
    if (result == CURLE_OK && closed) std::filesystem::rename(part, line.file, error);
    else std::filesystem::remove(part, error);
    return 0;
}

}  // namespace vantor
