#include "app/classroom/TransferNames.h"

bool IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    return true;
}

std::string PercentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

namespace {

bool JoinSafeParts(std::string_view path, bool encode, std::string& joined) {
    std::string out;
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    // A drive ("C:") makes the path absolute.
    if (path.size() >= 2 && path[1] == ':') return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find_first_of("/\\", start);
        const std::string_view part = path.substr(start, end == std::string_view::npos ? path.npos : end - start);
        if (!IsSafeName(part)) return false;
        if (!out.empty()) out += '/';
        out += encode ? PercentEncode(part) : std::string(part);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    joined = out;
    return true;
}

}  // namespace

bool MakeUrlPath(std::string_view path, std::string& urlPath) { return JoinSafeParts(path, true, urlPath); }
bool MakeServerPath(std::string_view path, std::string& joined) { return JoinSafeParts(path, false, joined); }

std::string MakeHttpUrl(const std::string& host, int port, const std::string& urlPath) {
    const bool v6 = host.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port) + "/" + urlPath;
}
