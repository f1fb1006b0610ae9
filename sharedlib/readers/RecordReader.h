#pragma once
// Little-endian reader of the exam records (answered papers, uploaded workpieces) on an open
// stdio stream. Every count is checked against its limit and the bytes left in the file before
// anything is allocated, so a damaged header ends the read instead of the program.
#include "sharedlib/core/LumoExport.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace lumo {

struct LUMO_API SystemTime {
    uint16_t year = 0, month = 0, dayOfWeek = 0, day = 0, hour = 0, minute = 0, second = 0, milliseconds = 0;
};

class LUMO_API CRecordReader {
public:
    explicit CRecordReader(std::FILE* file);
    bool ReadInt(int32_t& value);
    bool ReadDouble(double& value);
    bool ReadTime(SystemTime& time);
    bool Skip(long bytes);
    // An int32 count and that many bytes; refused for a negative count, one above maxBytes or one
    // beyond the end of the file.
    bool ReadText(std::string& text, int32_t maxBytes = kMaxText);
    // The tagged pairs after the version: keys until "ENDINFOR"; "USERNAME" is followed by its value.
    bool ReadTaggedPairs(std::string& userName);

    // Exactly size bytes; a caller checks a counted size against Remaining() first.
    bool ReadBytes(void* out, size_t size);
    // The bytes between the position and the end of the file.
    long Remaining();

    static constexpr int32_t kMaxText = 1 << 20;
    static constexpr int32_t kMaxKey = 1024;

private:
    std::FILE* m_file;
};

// The writing side: little-endian numbers, counted texts; Ok() is false once a write failed.
class LUMO_API CRecordWriter {
public:
    explicit CRecordWriter(std::FILE* file) : m_file(file), m_ok(file != nullptr) {}
    void Bytes(const void* data, size_t size);
    void Int(int32_t value);
    void Double(double value);
    // An int32 count and the bytes.
    void Text(const std::string& text);
    bool Ok() const { return m_ok; }

private:
    std::FILE* m_file;
    bool m_ok;
};

}  // namespace lumo
