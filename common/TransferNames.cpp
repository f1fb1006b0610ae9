/*
 * Checks names and paths and builds addresses from them. The scans for separators and control
 * characters step by Cp936CharLength, so a trail byte is not mistaken for one. JoinSafeParts cuts
 * a path at its separators, has IsSafeName judge each part and joins them, percent-encoded for
 * MakeUrlPath and unchanged for MakeServerPath.
 */
#include "common/TransferNames.h"

// Requires at < text.size(). The bytes 0x95 0x5C count as one character of 2; a lead byte at the
// end of the text, or before a byte outside the trail range such as 0x20, counts as 1, so a walk
// advances by at least one and does not pass the end.
std::size_t Cp936CharLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x81 || lead == 0xFF || at + 1 >= text.size()) return 1;
    const auto trail = static_cast<unsigned char>(text[at + 1]);
    return (trail >= 0x40 && trail <= 0xFE && trail != 0x7F) ? 2 : 1;
}

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The position of the first separator at or after start that is a character of its own.
std::size_t FindSeparator(std::string_view text, std::size_t start) {
    for (std::size_t i = start; i < text.size(); i += Cp936CharLength(text, i))
        if (IsSeparator(text[i])) return i;
    return std::string_view::npos;
}

}  // namespace

std::size_t FindLastCharacter(std::string_view text, char c) {
    // Walked from the front, because from the end a byte 0x5C cannot be told from a trail byte.
    std::size_t last = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); i += Cp936CharLength(text, i))
        if (text[i] == c) last = i;
    return last;
}

bool IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > 200) return false;
    // ".", ".." and every other name of dots only, which some systems read as a folder step.
    if (name.find_first_not_of('.') == std::string_view::npos) return false;
    for (std::size_t i = 0; i < name.size(); i += Cp936CharLength(name, i)) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (Cp936CharLength(name, i) == 2) continue;  // a "\" as second byte belongs to its character
        if (c < 0x20 || c == 0x7F || IsSeparator(char(c))) return false;
    }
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
            // The byte 0xD6 gives "%D6": 0xD6 >> 4 is 13 and 0xD6 & 15 is 6. A signed char could
            // give a negative index here.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

namespace {

bool JoinSafeParts(std::string_view path, bool encode, std::string& joined) {
    std::string out;
    if (path.empty() || IsSeparator(path.front())) return false;
    // A drive ("C:") makes the path absolute.
    if (path.size() >= 2 && path[1] == ':') return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = FindSeparator(path, start);
        const std::string_view part = path.substr(start, end == std::string_view::npos ? path.npos : end - start);
        // "a//b" and "a/" both yield an empty part and are refused here; joined is assigned only
        // after the loop, so a failure leaves the caller's string untouched.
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

std::string MakeServerUrl(const std::string& scheme, const std::string& host, int port, const std::string& urlPath) {
    const bool v6 = host.find(':') != std::string::npos;
    return scheme + "://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port) + "/" + urlPath;
}

std::string MakeHttpUrl(const std::string& host, int port, const std::string& urlPath) {
    return MakeServerUrl("http", host, port, urlPath);
}
