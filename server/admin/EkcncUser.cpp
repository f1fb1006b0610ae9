/*
 * Stores a user's texts as length-prefixed bytes, reads them back and updates them. Read and Write
 * share the byte order of the two length helpers, so these must change together.
 */
#include "server/admin/EkcncUser.h"

#include <cstdint>

namespace {

void PutLength(std::string& out, uint32_t length) {
    // Lowest byte first: 300 becomes 2C 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(char(uint8_t(length >> (8 * i))));
}

// The top bit makes the length negative: FF FF FF FF reads as -1, which Read takes as an absent
// text.
int32_t GetLength(std::string_view bytes) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= uint32_t(uint8_t(bytes[size_t(i)])) << (8 * i);
    return int32_t(value);
}

}  // namespace

bool CEkcncUser::Read(std::string_view& bytes) {
    // Work goes on in a copy of the view, so a cut record changes neither the caller's bytes nor
    // m_texts.
    std::string_view rest = bytes;
    std::array<std::string, kTexts> texts;
    for (std::string& text : texts) {
        if (rest.size() < 4) return false;
        const int32_t length = GetLength(rest);
        rest.remove_prefix(4);
        if (length <= 0) continue;
        if (size_t(length) > rest.size()) return false;
        text.assign(rest.substr(0, size_t(length)));
        rest.remove_prefix(size_t(length));
    }
    m_texts = std::move(texts);
    bytes = rest;
    return true;
}

void CEkcncUser::Write(std::string& out) const {
    for (int i = 0; i < kTexts; ++i) {
        const std::string& text = m_texts[size_t(i)];
        const std::string& stored = (i == BATCH_PREFIX && text.empty()) ? std::string(" ") : text;
        PutLength(out, uint32_t(stored.size()));
        out += stored;
    }
}

int CEkcncUser::Set(const std::array<std::string, kTexts>& texts) {
    if (texts[FULL_NAME].empty() || texts[PASSWORD].empty()) return 0;
    for (int i = 0; i < kTexts; ++i) {
        if (!texts[size_t(i)].empty()) m_texts[size_t(i)] = texts[size_t(i)];
    }
    return 1;
}
