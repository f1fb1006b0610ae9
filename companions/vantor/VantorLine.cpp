/*
 * Turns the argument "file*url" into a Line and carries it out through DownloadFile. A caller runs
 * ParseLine, may then change the limits in the Line, and passes it to Download, which checks
 * address and name itself before a file is opened. Download does not read ok: a Line without a
 * star has an empty url, which IsFetchableUrl refuses.
 */
#include "companions/vantor/VantorLine.h"

#include "companions/vantor/FileDownload.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace vantor {

namespace {

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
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

int64_t MaxBytesFrom(const char* setting) {
    if (!setting || !*setting) return kMaxBytes;
    char* end = nullptr;
    const long long value = std::strtoll(setting, &end, 10);
    // Trailing characters as in "12x" void the setting. A number too big for long long comes back
    // from strtoll as its largest value, which min then lowers to kMaxBytes.
    if (*end != '\0' || value <= 0) return kMaxBytes;
    return std::min<int64_t>(value, kMaxBytes);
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
    // Whole parts are compared, so "a..b" passes and "tmp/../../x" does not.
    while (std::getline(parts, part, '/'))
        if (part == "..") return false;
    return true;
}

int Download(const Line& line, std::string* told) {
    std::string said;
    // A refused address or name is a download that did not happen, as a failed one: the caller
    // finds no file.
    if (!IsFetchableUrl(line.url)) {
        said = "Vantor: \"" + line.url + "\" is not an http or https address; nothing was downloaded.";
    } else if (!IsSafeFileName(line.file)) {
        said = "Vantor: the file name \"" + line.file + "\" leads out of its folder; nothing was downloaded.";
    } else {
        static const std::atomic<bool> never{false};
        // A negative limit becomes 0, and one above kMaxBytes is lowered to it, whatever the Line
        // holds.
        const DownloadResult result =
            DownloadFile({line.url, line.file, std::clamp<int64_t>(line.maxBytes, 0, kMaxBytes), false, "",
                          line.stallSeconds, line.leastBytesPerSecond},
                         never);
        if (result == DownloadResult::NotStarted) {
            if (told) *told = "Vantor: the download into \"" + line.file + "\" could not be set up.";
            return -1;
        }
    }
    if (told) *told = said;
    return 0;
}

}  // namespace vantor
