/*
 * Normalises Windows-style paths and finds existing files whose names differ only in ASCII case.
 * The joining and splitting functions first pass their input through ToNativePath, so afterwards
 * only "/" has to be handled. ResolvePath tries the path as given and, if that fails, walks it one
 * component at a time, reading a folder where the exact name is missing. The existence checks take
 * the path as it stands, without converting backslashes.
 */
#include "platform/Paths.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace kt {
namespace {

bool IsSep(char c) { return c == '/' || c == '\\'; }

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

// The entry of the folder whose name equals the name ignoring case; empty when there is none.
std::string FindNoCase(const std::string& folder, std::string_view name) {
    DIR* d = opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return {};
    std::vector<std::string> matches;
    while (dirent* e = readdir(d)) {
        if (EqualNoCase(e->d_name, name)) matches.emplace_back(e->d_name);
    }
    closedir(d);
    if (matches.empty()) return {};
    // readdir gives names in no fixed order, so sorting makes the choice repeatable when several
    // match: of "Map.txt" and "map.txt" the first wins, as capitals sort before small letters.
    std::sort(matches.begin(), matches.end());
    return matches.front();
}

}  // namespace

std::string ToNativePath(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        if (IsSep(c)) {
            if (!out.empty() && out.back() == '/') continue;
            out += '/';
        } else {
            out += c;
        }
    }
    return out;
}

std::string JoinPath(std::string_view a, std::string_view b) {
    std::string left = ToNativePath(a);
    std::string right = ToNativePath(b);
    if (left.empty()) return right;
    if (right.empty()) return left;
    // One separator is dropped from each side, so a leading one in the second part does not make
    // it absolute: "a/" and "/b" give "a/b", and "/" with "b" gives "/b".
    if (left.back() == '/') left.pop_back();
    if (right.front() == '/') right.erase(right.begin());
    return left + "/" + right;
}

bool PathExists(std::string_view path) {
    struct stat st;
    return ::stat(std::string(path).c_str(), &st) == 0;
}

bool IsDirectory(std::string_view path) {
    struct stat st;
    return ::stat(std::string(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ResolvePath(std::string_view path) {
    std::string native = ToNativePath(path);
    if (native.empty() || PathExists(native)) return native;
    bool absolute = native.front() == '/';
    std::string current = absolute ? "/" : "";
    size_t pos = absolute ? 1 : 0;
    while (pos <= native.size()) {
        size_t end = native.find('/', pos);
        if (end == std::string::npos) end = native.size();
        std::string_view part(native.data() + pos, end - pos);
        pos = end + 1;
        if (part.empty()) continue;
        std::string exact = current.empty() ? std::string(part)
                            : current.back() == '/' ? current + std::string(part)
                                                    : current + "/" + std::string(part);
        if (part == "." || part == ".." || PathExists(exact)) {
            current = exact;
            continue;
        }
        std::string found = FindNoCase(current, part);
        // One component without a match ends the search, and the path comes back in the caller's
        // spelling throughout, not with the parts matched so far.
        if (found.empty()) return native;
        current = current.empty() ? found : current.back() == '/' ? current + found : current + "/" + found;
    }
    return current;
}

std::string ParentPath(std::string_view path) {
    std::string native = ToNativePath(path);
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    size_t slash = native.rfind('/');
    // No separator means no folder part and gives an empty text, while an entry directly under the
    // root gives "/", so "a" and "/a" stay distinct.
    if (slash == std::string::npos) return {};
    if (slash == 0) return "/";
    return native.substr(0, slash);
}

std::string FileNamePart(std::string_view path) {
    std::string native = ToNativePath(path);
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    // With trailing separators gone, "a/b/" gives "b"; the root alone gives an empty name.
    size_t slash = native.rfind('/');
    return slash == std::string::npos ? native : native.substr(slash + 1);
}

}  // namespace kt
