#pragma once
// A byte archive in the framework's form, little-endian: words, 32-bit integers, texts with their
// length prefix (a byte below 255; else 0xFF and a 16-bit length below 0xFFFE; else 0xFF, 0xFFFF
// and a 32-bit length) and counts of lists (a 16-bit count below 0xFFFF; else 0xFFFF and a 32-bit
// count). A loading archive that runs out of bytes, or meets a prefix it does not know, fails and
// reads nothing more.
#include <cstdint>
#include <string>
#include <string_view>

class CArchive {
public:
    // An empty archive for storing.
    CArchive() = default;
    // An archive that loads the bytes (they must outlive it).
    explicit CArchive(std::string_view bytes) : m_loading(true), m_in(bytes) {}

    bool IsStoring() const { return !m_loading; }
    bool IsLoading() const { return m_loading; }

    void WriteWord(uint16_t value);
    void WriteInt(int32_t value);
    void WriteBytes(const void* data, size_t size);
    void WriteString(const std::string& text);
    void WriteCount(uint32_t count);
    // What was stored.
    const std::string& Bytes() const { return m_out; }

    bool ReadWord(uint16_t& value);
    bool ReadInt(int32_t& value);
    bool ReadBytes(void* data, size_t size);
    bool ReadString(std::string& text);
    bool ReadCount(uint32_t& count);
    // Bytes not read yet; 0 once the archive failed.
    size_t Remaining() const { return m_failed ? 0 : m_in.size() - m_at; }
    bool Failed() const { return m_failed; }

private:
    bool Take(void* data, size_t size);

    bool m_loading = false;
    bool m_failed = false;
    std::string m_out;
    std::string_view m_in;
    size_t m_at = 0;
};
