/*
 * Records which login stored a file and finds it again, in text lists that grow by appended lines
 * and are read from the start at each query. Paths are normalised both when written and when
 * compared, so different spellings of one path meet. Escaping keeps a tab or line feed inside a
 * login or path from splitting its line.
 */
#include "server/core/FileOwners.h"

#include "platform/Paths.h"
#include "server/core/ServerPaths.h"

#include <filesystem>
#include <fstream>

namespace {

std::string Unescaped(std::string_view value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it stands.
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
        } else {
            out += value[i];
        }
    }
    return out;
}

std::string Escaped(const std::string& value) {
    std::string out;
    for (char c : value) out += c == '\\' ? "\\\\" : c == '\t' ? "\\t" : c == '\n' ? "\\n" : std::string(1, c);
    return out;
}

// Works on the text alone, so the file need not exist and links are not resolved: "/a/./b//"
// becomes "/a/b".
std::string Normal(const std::string& path) {
    std::string normal = std::filesystem::path(path).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

}  // namespace

std::string OwnerOf(const std::string& list, const std::string& path) {
    std::ifstream in(list, std::ios::binary);
    const std::string wanted = Normal(path);
    std::string owner, line;
    while (std::getline(in, line)) {
        // "<login>\t<file>", ktFtp's lines with "\t<time>" after them.
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const size_t end = line.find('\t', tab + 1);
        // A third tab fits neither form of line, so the line is passed over.
        if (end != std::string::npos && line.find('\t', end + 1) != std::string::npos) continue;
        if (Normal(Unescaped(std::string_view(line).substr(tab + 1, end == std::string::npos ? end : end - tab - 1))) == wanted)
            owner = Unescaped(std::string_view(line).substr(0, tab));
    }
    return owner;
}

bool AddOwner(const std::string& list, const std::string& path, const std::string& login) {
    std::ofstream out(list, std::ios::binary | std::ios::app);
    out << Escaped(login) << '\t' << Escaped(Normal(path)) << '\n';
    // Flushed before the test, since a failed write might otherwise show only when the stream
    // closes, too late for the result.
    return bool(out.flush());
}

std::string FtpOwnerListPath() { return kt::JoinPath(GetServerWritableFolder(), "ktFtp.owners"); }

std::string ServerOwnerListPath() { return kt::JoinPath(GetServerWritableFolder(), "received.owners"); }

std::string StoredBy(const std::string& path) {
    const std::string server = OwnerOf(ServerOwnerListPath(), path);
    return server.empty() ? OwnerOf(FtpOwnerListPath(), path) : server;
}
