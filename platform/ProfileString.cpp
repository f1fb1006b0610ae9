/*
 * Reads and updates INI files line by line, keeping nothing in memory between calls. Both readers
 * share one search that stops at the first matching key, then cut the value or turn it into a
 * number. Writing one key is the one-entry case of writing several: the file is loaded as lines,
 * the section located, entries replace their lines or are collected for insertion, and the result
 * is renamed over the target. Reader and writer must agree on trimming, case and which duplicate
 * counts, or a written value would not be read back.
 */
#include "platform/ProfileString.h"

#include "platform/Paths.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>
#include <fstream>
#include <map>
#include <optional>

namespace kt {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string lower(s);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return lower;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string Cut(std::string_view value, size_t bufferSize) {
    // With size 0 the subtraction below would wrap and return the whole value. One byte is held
    // back for a terminating zero, so size 4 turns "abcdef" into "abc".
    if (bufferSize == 0) return {};
    return std::string(value.substr(0, bufferSize - 1));
}

// The raw value of the key, or nothing when the file, the section or the key is missing.
std::optional<std::string> FindValue(std::string_view section, std::string_view key, const std::string& path) {
    std::ifstream in(ResolvePath(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        std::string_view l = Trim(line);
        if (l.empty() || l.front() == ';') continue;
        if (l.front() == '[') {
            const size_t close = l.find(']');
            inSection = close != std::string_view::npos && SameIgnoringCase(Trim(l.substr(1, close - 1)), section);
            continue;
        }
        if (!inSection) continue;
        const size_t eq = l.find('=');
        if (eq == std::string_view::npos) continue;
        if (!SameIgnoringCase(Trim(l.substr(0, eq)), key)) continue;
        // The value a caller gets is a C string, as the platform's profile functions give it: it
        // ends at a zero byte, so a damaged line reads as what the editors show and save.
        std::string_view value = Trim(l.substr(eq + 1));
        return std::string(Trim(value.substr(0, value.find('\0'))));
    }
    return std::nullopt;
}

}  // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view fallback,
                                    size_t bufferSize, const std::string& path) {
    const std::optional<std::string> value = FindValue(section, key, path);
    return Cut(value ? std::string_view(*value) : fallback, bufferSize);
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int fallback, const std::string& path) {
    const std::optional<std::string> value = FindValue(section, key, path);
    if (!value) return fallback;
    std::string_view digits = *value;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    long long number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') break;
        // Capping at INT_MAX + 1 keeps long digit strings from overflowing and still lets
        // -2147483648 through; a positive number at the cap is brought down to INT_MAX by the
        // final clamp.
        number = std::min<long long>(number * 10 + (c - '0'), 1LL + INT_MAX);
    }
    if (negative) number = -number;
    return int(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               const std::string& path) {
    return WritePrivateProfileStrings(section, {{std::string(key), std::string(value)}}, path);
}

bool WritePrivateProfileStrings(std::string_view section, const std::vector<std::pair<std::string, std::string>>& entries,
                                const std::string& path) {
    // Resolving first means a file stored under another case is updated, instead of a second one
    // being created beside it.
    const std::string target = ResolvePath(path);
    std::vector<std::string> lines;
    {
        std::ifstream in(target, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(std::move(line));
        }
    }
    // The section's header line, the line after its last key, and its keys (the first of a name
    // counts, as the reader takes it).
    std::optional<size_t> header, end;
    std::map<std::string, size_t> keys;
    bool inSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view l = Trim(lines[i]);
        if (!l.empty() && l.front() == '[') {
            const size_t close = l.find(']');
            // Only the first section of this name is taken. A key present only in a later one is
            // added to the first, which FindValue reaches earlier, so the new value is the one
            // read.
            inSection = !header && close != std::string_view::npos && SameIgnoringCase(Trim(l.substr(1, close - 1)), section);
            if (inSection) header = end = i + 1;
            continue;
        }
        if (!inSection || l.empty() || l.front() == ';') continue;
        // Blank and comment lines do not move end, so new keys go straight after the last entry:
        // for "[A]", "x=1", "", "[B]" end is 2 and "y=2" lands before the blank line.
        end = i + 1;
        const size_t eq = l.find('=');
        if (eq != std::string_view::npos) keys.emplace(Lower(Trim(l.substr(0, eq))), i);
    }
    std::vector<std::string> added;
    for (const auto& [key, value] : entries) {
        const auto found = keys.find(Lower(key));
        if (found == keys.end()) {
            // Indexes from lines.size() upward stand for places in added, which works because
            // lines does not grow until this loop is over. With 10 lines, the first added key gets
            // 10, the second 11.
            keys.emplace(Lower(key), lines.size() + added.size());  // a later entry of the same key replaces it
            added.push_back(key + "=" + value);
            continue;
        }
        if (found->second >= lines.size()) {
            added[found->second - lines.size()] = key + "=" + value;
            continue;
        }
        std::string& line = lines[found->second];
        const std::string_view l = Trim(line);
        // The key is copied out before the assignment replaces the line; l points into the old
        // text and must not be used afterwards. Blanks around the old "=" are dropped.
        line = std::string(Trim(l.substr(0, l.find('=')))) + "=" + value;
    }
    if (end) {
        lines.insert(lines.begin() + std::ptrdiff_t(*end), added.begin(), added.end());
    } else if (!added.empty()) {
        lines.push_back("[" + std::string(section) + "]");
        lines.insert(lines.end(), added.begin(), added.end());
    }
    const std::string temporary = target + ".new";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) return false;
    bool ok = true;
    // Lines are written whole: a zero byte in one (a damaged file) ends neither it nor its section.
    for (const std::string& line : lines)
        ok = ok && std::fwrite(line.data(), 1, line.size(), out) == line.size() && std::fputs("\r\n", out) >= 0;
    // fclose flushes the buffer, so a full disk may show only here. It stands first in the
    // expression so that the file is closed even after a failed write.
    ok = std::fclose(out) == 0 && ok;
    // Until the rename the old file is untouched, so a failure costs only the temporary one.
    if (!ok || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace kt
