#include "sharedlib/core/MessageCipher.h"

#include <cstring>
#include <random>
#include <sys/random.h>

namespace {

constexpr size_t kMaxTextLength = 65536;  // texts are taken modulo this
constexpr int kMinBlobLength = 6;

unsigned RandomWord() {
    unsigned value = 0;
    if (::getrandom(&value, sizeof(value), 0) == ssize_t(sizeof(value))) return value;
    static thread_local std::random_device device;
    return device();
}

std::string GenerateKey() {
    std::string key(5 + RandomWord() % 13, '\0');
    for (char& c : key) c = char(1 + RandomWord() % 254);
    return key;
}

// Writes the blob of the text under the key (2 to 255 bytes); returns its length.
int WriteBlob(const std::string& text, const std::string& key, unsigned char* blob) {
    size_t n = text.size() % kMaxTextLength;
    size_t k = key.size();
    blob[0] = static_cast<unsigned char>(k);
    std::memcpy(blob + 1, key.data(), k);
    for (size_t i = 0; i < n; ++i) blob[k + 1 + i] = static_cast<unsigned char>(text[i] ^ key[i % k]);
    return int(n + k + 1);
}

// The key length of an acceptable blob, 0 for a refused one.
int BlobKeyLength(const unsigned char* blob, int blobLength) {
    if (!blob || blobLength < kMinBlobLength) return 0;
    int k = static_cast<signed char>(blob[0]);
    if (k < 2 || k >= blobLength - 1) return 0;
    return k;
}

void DecodeText(const unsigned char* blob, int blobLength, int k, char* text) {
    int n = blobLength - k - 1;
    for (int i = 0; i < n; ++i) text[i] = char(blob[k + 1 + i] ^ blob[1 + i % k]);
    text[n] = '\0';
}

}  // namespace

int EncryptKTCNCStringWithKey(std::string text, std::string key, unsigned char* blob, int* blobLength) {
    if (!blob) return 0;
    blob[0] = 0;
    if (key.size() < 2 || key.size() > 255) return 0;
    int length = WriteBlob(text, key, blob);
    if (blobLength) *blobLength = length;
    return 1;
}

int EncryptKTCNCStringReturnKey(std::string text, char* key, unsigned char* blob, int* blobLength) {
    if (!blob) return 0;
    std::string generated = GenerateKey();
    int length = WriteBlob(text, generated, blob);
    if (blobLength) *blobLength = length;
    if (key) std::memcpy(key, generated.c_str(), generated.size() + 1);
    return 1;
}

void EncryptKTCNCString(std::string& text) {
    std::string key = GenerateKey();
    std::string blob(text.size() % kMaxTextLength + key.size() + 1, '\0');
    WriteBlob(text, key, reinterpret_cast<unsigned char*>(blob.data()));
    text = std::move(blob);
}

int DecryptKTCNCString(const unsigned char* blob, int blobLength, char* text) {
    int k = BlobKeyLength(blob, blobLength);
    if (k == 0 || !text) return 0;
    DecodeText(blob, blobLength, k, text);
    return 1;
}

int DecryptKTCNCStringReturnKey(const unsigned char* blob, int blobLength, char* key, char* text) {
    int k = BlobKeyLength(blob, blobLength);
    if (k == 0 || !text || !key) return 0;
    std::memcpy(key, blob + 1, size_t(k));
    key[k] = '\0';
    DecodeText(blob, blobLength, k, text);
    return 1;
}
