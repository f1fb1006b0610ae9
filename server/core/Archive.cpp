/*
 * Stores and loads values as little-endian bytes through one object, which either appends to m_out
 * or walks m_in with the offset m_at. Reads check the bytes left before they move m_at, and the
 * first that fails sets m_failed, which makes later reads fail too. A caller can therefore run a
 * series of reads and test Failed() once at the end. Writers and readers agree on the prefix
 * widths, so both sides must change together.
 */
#include "server/core/Archive.h"

#include <cstring>

namespace {
constexpr uint8_t kLongText = 0xFF;
constexpr uint16_t kUnicodeMark = 0xFFFE;
constexpr uint16_t kLongerText = 0xFFFF;
constexpr uint16_t kLongCount = 0xFFFF;

// Shifting the value, not copying its memory, keeps the byte order the same on every host: 0x1234
// is stored as 34 12.
template <typename T>
void PutLittle(std::string& out, T value) {
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(char(uint8_t(uint64_t(value) >> (8 * i))));
}

template <typename T>
T GetLittle(const unsigned char* in) {
    uint64_t value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) value |= uint64_t(in[i]) << (8 * i);
    return T(value);
}
}  // namespace

void CArchive::WriteWord(uint16_t value) { PutLittle(m_out, value); }
void CArchive::WriteInt(int32_t value) { PutLittle(m_out, uint32_t(value)); }
void CArchive::WriteBytes(const void* data, size_t size) {
    if (size) m_out.append(static_cast<const char*>(data), size);
}

// A text of 254 bytes gets the prefix FE, one of 255 bytes FF FF 00, one of 65534 bytes FF FF FF
// FE FF 00 00. The 16-bit form stops short of 0xFFFE because ReadString refuses that word as a
// mark.
void CArchive::WriteString(const std::string& text) {
    const size_t size = text.size();
    if (size < kLongText) {
        PutLittle(m_out, uint8_t(size));
    } else if (size < kUnicodeMark) {
        PutLittle(m_out, kLongText);
        PutLittle(m_out, uint16_t(size));
    } else {
        PutLittle(m_out, kLongText);
        PutLittle(m_out, kLongerText);
        PutLittle(m_out, uint32_t(size));
    }
    WriteBytes(text.data(), size);
}

void CArchive::WriteCount(uint32_t count) {
    if (count < kLongCount) {
        PutLittle(m_out, uint16_t(count));
    } else {
        PutLittle(m_out, kLongCount);
        PutLittle(m_out, count);
    }
}

bool CArchive::Take(void* data, size_t size) {
    // Comparing with the bytes left cannot wrap around, as m_at + size could; it relies on m_at
    // never passing the end of m_in.
    if (m_failed || !m_loading || size > m_in.size() - m_at) {
        m_failed = true;
        return false;
    }
    if (size) std::memcpy(data, m_in.data() + m_at, size);
    m_at += size;
    return true;
}

bool CArchive::ReadWord(uint16_t& value) {
    unsigned char in[2];
    if (!Take(in, sizeof(in))) return false;
    value = GetLittle<uint16_t>(in);
    return true;
}

bool CArchive::ReadInt(int32_t& value) {
    unsigned char in[4];
    if (!Take(in, sizeof(in))) return false;
    value = int32_t(GetLittle<uint32_t>(in));
    return true;
}

bool CArchive::ReadBytes(void* data, size_t size) { return Take(data, size); }

bool CArchive::ReadString(std::string& text) {
    unsigned char first = 0;
    if (!Take(&first, 1)) return false;
    uint32_t size = first;
    if (first == kLongText) {
        uint16_t word = 0;
        if (!ReadWord(word)) return false;
        size = word;
        if (word == kUnicodeMark) {
            m_failed = true;  // wide texts are not this archive's
            return false;
        }
        if (word == kLongerText) {
            int32_t wide = 0;
            if (!ReadInt(wide)) return false;
            size = uint32_t(wide);
        }
    }
    // Tested before the assign, so a false length neither reserves memory nor reads past the end.
    if (size > Remaining()) {
        m_failed = true;
        return false;
    }
    text.assign(m_in.data() + m_at, size);
    m_at += size;
    return true;
}

bool CArchive::ReadCount(uint32_t& count) {
    uint16_t word = 0;
    if (!ReadWord(word)) return false;
    count = word;
    if (word == kLongCount) {
        int32_t wide = 0;
        if (!ReadInt(wide)) return false;
        count = uint32_t(wide);
    }
    return true;
}
