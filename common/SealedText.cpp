/*
 * Seals texts with libsodium's secretbox and opens them again. Both directions get the key from
 * UserKey, which reads it through ReadKey; only SealText lets it create a missing key file, since
 * a new key could not open anything sealed before. The binary box is a random nonce followed by
 * the authentication tag and cipher text, and this box is what gets Base64-coded behind the
 * marker.
 */
#include "common/SealedText.h"

#include "platform/Paths.h"

#include <QByteArray>

#include <sodium.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kMarker = "KTSEAL1:";
constexpr size_t kMaxStored = 4096;

// The checks run on the opened descriptor, so the file examined is the file read. A symbolic link
// as last path component, another owner, a size other than the key's or any group or other
// permission refuses it: mode 0640 & 077 leaves 040, which is not 0.
bool ReadKey(const std::string& path, unsigned char key[crypto_secretbox_KEYBYTES]) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0 &&
              st.st_size == crypto_secretbox_KEYBYTES &&
              ::read(fd, key, crypto_secretbox_KEYBYTES) == ssize_t(crypto_secretbox_KEYBYTES);
    ::close(fd);
    return ok;
}

// The user's key, made when there is none yet.
bool UserKey(const std::string& path, unsigned char key[crypto_secretbox_KEYBYTES], bool create) {
    if (sodium_init() < 0) return false;
    if (path.empty()) return false;
    if (ReadKey(path, key)) return true;
    // A file that exists but was refused by ReadKey stays as it is; a new key in its place would
    // make every text sealed with the old one unreadable.
    if (!create || kt::PathExists(path)) return false;
    std::error_code ec;
    std::filesystem::create_directories(kt::ParentPath(path), ec);
    // The key is written and synced under a second name, then linked to its final one, so no
    // reader finds a half-written key there.
    std::string part = path + ".new";
    ::unlink(part.c_str());
    int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    crypto_secretbox_keygen(key);
    bool ok = ::write(fd, key, crypto_secretbox_KEYBYTES) == ssize_t(crypto_secretbox_KEYBYTES) && ::fsync(fd) == 0;
    ::close(fd);
    // Another program of the user may have made its key meanwhile: the first one stays.
    if (ok && ::link(part.c_str(), path.c_str()) != 0) ok = false;
    ::unlink(part.c_str());
    if (!ok) {
        sodium_memzero(key, crypto_secretbox_KEYBYTES);
        return ReadKey(path, key);
    }
    return true;
}

}  // namespace

bool IsSealedText(const std::string& stored) { return stored.compare(0, kMarker.size(), kMarker) == 0; }

std::string SealText(const std::string& text, const std::string& keyPath) {
    if (text.empty()) return {};
    unsigned char key[crypto_secretbox_KEYBYTES];
    if (!UserKey(keyPath, key, true)) return {};
    std::string box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + text.size(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(box.data());
    randombytes_buf(out, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(text.data()),
                          text.size(), out, key);
    sodium_memzero(key, sizeof(key));
    QByteArray base64 = QByteArray::fromRawData(box.data(), qsizetype(box.size())).toBase64();
    return std::string(kMarker) + base64.toStdString();
}

std::string UnsealText(const std::string& stored, const std::string& keyPath) {
    if (!IsSealedText(stored)) return stored;
    if (stored.size() > kMaxStored) return {};
    QByteArray box = QByteArray::fromBase64(QByteArray::fromStdString(stored.substr(kMarker.size())),
                                            QByteArray::AbortOnBase64DecodingErrors);
    // Also catches bad Base64, which decodes to an empty array; a shorter box would make the
    // subtraction for the text's size wrap around.
    if (size_t(box.size()) < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return {};
    unsigned char key[crypto_secretbox_KEYBYTES];
    if (!UserKey(keyPath, key, false)) return {};
    const auto* in = reinterpret_cast<const unsigned char*>(box.constData());
    std::string text(size_t(box.size()) - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    int rc = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(text.data()), in + crypto_secretbox_NONCEBYTES,
                                        size_t(box.size()) - crypto_secretbox_NONCEBYTES, in, key);
    sodium_memzero(key, sizeof(key));
    if (rc != 0) return {};
    return text;
}
