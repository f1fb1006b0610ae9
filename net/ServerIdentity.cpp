/*
 * Provides the server's private key and self-signed certificate as PEM text, kept in two files of
 * one folder. Load reads both and falls back to Make when either lacks its PEM marker, so one
 * missing file replaces the whole pair. Make builds the key, fills and signs the certificate,
 * turns both into text and stores them. On failure m_error holds the reason and Load returns
 * false.
 */
#include "net/ServerIdentity.h"

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

namespace ktnet {

namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty, which LooksLikePair turns down, so Load goes on
    // to make a new pair.
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Written beside the target with mode 0600 and renamed over it, so a crash leaves no half file.
bool WritePrivate(const fs::path& path, const std::string& bytes) {
    const std::string tmp = path.string() + ".new";
    ::unlink(tmp.c_str());
    // With the old leftover unlinked, O_EXCL ensures the file is created here, with mode 0600 from
    // its first moment, and never opened through an existing name or link.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the bytes, so the loop goes on from what is done.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += std::size_t(n);
    }
    // Synced before the rename, so the final name does not come to stand for contents that have
    // not reached the disk.
    const bool ok = ::fsync(fd) == 0 && ::close(fd) == 0;
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

std::string BioText(BIO* bio) {
    char* data = nullptr;
    // The pointer leads into the BIO's own memory, which has no terminator, so the text is copied
    // by length while the BIO still exists.
    const long n = BIO_get_mem_data(bio, &data);
    return n > 0 ? std::string(data, std::size_t(n)) : std::string();
}

// Looks for the PEM markers only and parses neither text. The key marker leaves out the word
// before it, so "BEGIN PRIVATE KEY" and "BEGIN EC PRIVATE KEY" both pass.
bool LooksLikePair(const std::string& key, const std::string& cert) {
    return key.find("PRIVATE KEY-----") != std::string::npos && cert.find("BEGIN CERTIFICATE") != std::string::npos;
}

}  // namespace

bool CServerIdentity::Load(const std::string& folder, const std::string& commonName) {
    m_error.clear();
    const fs::path keyPath = fs::path(folder) / KeyFileName();
    const fs::path certPath = fs::path(folder) / CertificateFileName();
    std::error_code ec;
    // An error here is not reported at once; if the folder is unusable, storing the new pair in
    // Make fails and sets m_error.
    fs::create_directories(folder, ec);
    m_keyPem = ReadWhole(keyPath);
    m_certPem = ReadWhole(certPath);
    if (!LooksLikePair(m_keyPem, m_certPem)) {
        if (!Make(folder, commonName)) return false;
    }
    // A copy restored with looser rights is tightened again.
    ::chmod(keyPath.c_str(), 0600);
    ::chmod(certPath.c_str(), 0600);
    return true;
}

bool CServerIdentity::Make(const std::string& folder, const std::string& commonName) {
    // The owners free the key and certificate on each of the early returns below.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    if (!key || !cert) {
        m_error = "cannot make the server key";
        return false;
    }
    std::random_device random;
    // The mask keeps the serial within 31 bits and so never negative, even where long has 32 bits.
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), long(random() & 0x7FFFFFFF));
    // X.509 counts versions from zero, so 2 means version 3.
    X509_set_version(cert.get(), 2);
    // Valid from an hour ago, so a machine whose clock runs up to an hour behind does not see a
    // certificate from the future.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 20L * 365 * 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    // Issuer and subject are the same name, as a self-signed certificate needs. The signature
    // covers all the fields set above, so signing has to come last.
    X509_set_issuer_name(cert.get(), name);
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) {
        m_error = "cannot sign the server certificate";
        return false;
    }
    std::unique_ptr<BIO, decltype(&BIO_free)> keyBio(BIO_new(BIO_s_mem()), BIO_free);
    std::unique_ptr<BIO, decltype(&BIO_free)> certBio(BIO_new(BIO_s_mem()), BIO_free);
    // No cipher and no passphrase are given, so the key's PEM text is unencrypted and the file's
    // mode is what keeps it private.
    if (!keyBio || !certBio || !PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) ||
        !PEM_write_bio_X509(certBio.get(), cert.get())) {
        m_error = "cannot write the server key";
        return false;
    }
    m_keyPem = BioText(keyBio.get());
    m_certPem = BioText(certBio.get());
    if (!WritePrivate(fs::path(folder) / KeyFileName(), m_keyPem) ||
        !WritePrivate(fs::path(folder) / CertificateFileName(), m_certPem)) {
        m_error = "cannot store the server key in " + folder + ": " + std::strerror(errno);
        // A pair that was not stored is not kept in memory either; otherwise the server could show
        // a fingerprint that is gone at the next start.
        m_keyPem.clear();
        m_certPem.clear();
        return false;
    }
    return true;
}

}  // namespace ktnet
