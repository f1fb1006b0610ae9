/*
 * Keeps one certificate fingerprint for each server name in a text file and judges a presented
 * fingerprint against it. Check, Peek, SetFingerprint and Fingerprint each take the mutex and then
 * reread the file, so the map only mirrors the last read and a pin edited on disk counts at the
 * next call. The helpers ending in Locked take no lock themselves and rely on the caller holding
 * it. Check and SetFingerprint write the whole map back through a temporary file.
 */
#include "net/TrustStore.h"

#include <QCryptographicHash>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ktnet {

namespace fs = std::filesystem;

std::string CTrustStore::DefaultPath() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return (base + "/KTMAC/trusted-servers").toStdString();
}

CTrustStore::CTrustStore(std::string path) : m_path(std::move(path)) {}

std::string CTrustStore::FingerprintOfDer(const std::string& der) {
    return QCryptographicHash::hash(QByteArray(der.data(), qsizetype(der.size())), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// Upper-case digits are refused: fingerprints are compared as plain text and FingerprintOfDer
// yields lower case, so an upper-case pin could not match.
bool CTrustStore::IsFingerprint(const std::string& text) {
    if (text.size() != 64) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// A shorter last group is kept: "abcdef" becomes "abcd ef", and 64 digits become 16 groups.
std::string CTrustStore::Grouped(const std::string& fingerprint) {
    std::string out;
    for (std::size_t i = 0; i < fingerprint.size(); i += 4) {
        if (i) out += ' ';
        out += fingerprint.substr(i, 4);
    }
    return out;
}

// One "name fingerprint" pair a line, split at the line's last blank, so a name may hold blanks; a
// line that is not one is skipped. False when the file exists but cannot be read: then nothing may
// be written over it.
bool CTrustStore::LoadLocked() {
    m_pins.clear();
    std::error_code ec;
    // A missing file is an empty store and counts as read; an error while looking does not.
    if (!fs::exists(m_path, ec)) return !ec;
    if (!fs::is_regular_file(m_path, ec)) return false;
    std::ifstream in(m_path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        // "Room 5 PC" followed by a blank and 64 digits gives the name "Room 5 PC".
        const auto blank = line.rfind(' ');
        if (blank == std::string::npos || blank == 0) continue;
        const std::string fp = line.substr(blank + 1);
        // When a name stands on several lines, the last one wins.
        if (IsFingerprint(fp)) m_pins[line.substr(0, blank)] = fp;
    }
    return in.eof() && !in.bad();
}

bool CTrustStore::SaveLocked() const {
    std::error_code ec;
    fs::create_directories(fs::path(m_path).parent_path(), ec);
    std::string bytes;
    for (const auto& [name, fp] : m_pins) bytes += name + " " + fp + "\n";
    const std::string tmp = m_path + ".new";
    ::unlink(tmp.c_str());
    // The mode applies only to a file this call creates, which O_EXCL insists on.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // On the disk before the pin counts as remembered.
    const bool written = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()) && ::fsync(fd) == 0;
    // The rename swaps the finished file in at one stroke, so a failure before it leaves the old
    // pins in place.
    if (::close(fd) != 0 || !written || ::rename(tmp.c_str(), m_path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

// Names with a line break cannot be stored; they are never trusted.
static bool StorableName(const std::string& server) {
    // An empty name would give a line that starts with its blank, which LoadLocked skips.
    return !server.empty() && server.find_first_of("\r\n") == std::string::npos;
}

CTrustStore::Verdict CTrustStore::PeekLocked(const std::string& server, const std::string& fingerprint) {
    const bool loaded = LoadLocked();
    const auto it = m_pins.find(server);
    if (it != m_pins.end()) return it->second == fingerprint ? Verdict::Trusted : Verdict::Changed;
    // After a failed read the name may be pinned in the part not seen, so it must not pass as
    // Unknown, which Check would go on to store.
    if (!loaded || !StorableName(server) || !IsFingerprint(fingerprint)) return Verdict::Unsaved;
    return Verdict::Unknown;
}

CTrustStore::Verdict CTrustStore::Check(const std::string& server, const std::string& fingerprint) {
    std::lock_guard lock(m_mutex);
    const Verdict known = PeekLocked(server, fingerprint);
    if (known != Verdict::Unknown) return known;
    m_pins[server] = fingerprint;
    if (SaveLocked()) return Verdict::FirstUse;
    // Keeps the map equal to the file, which did not take the pin.
    m_pins.erase(server);
    return Verdict::Unsaved;
}

CTrustStore::Verdict CTrustStore::Peek(const std::string& server, const std::string& fingerprint) {
    std::lock_guard lock(m_mutex);
    return PeekLocked(server, fingerprint);
}

bool CTrustStore::SetFingerprint(const std::string& server, const std::string& fingerprint) {
    std::lock_guard lock(m_mutex);
    if (!StorableName(server) || (!fingerprint.empty() && !IsFingerprint(fingerprint))) return false;
    if (!LoadLocked()) return false;
    if (fingerprint.empty())
        m_pins.erase(server);
    else
        m_pins[server] = fingerprint;
    return SaveLocked();
}

std::string CTrustStore::Fingerprint(const std::string& server) {
    std::lock_guard lock(m_mutex);
    LoadLocked();
    const auto it = m_pins.find(server);
    return it == m_pins.end() ? std::string() : it->second;
}

}  // namespace ktnet
