#pragma once
// Little-endian writer of the paper records on an open stdio stream. The first failed write is
// remembered, so a record is written whole and checked once at its end.
#include "sharedlib/readers/RecordReader.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

class CPaperWriter {
public:
    explicit CPaperWriter(std::FILE* file) : m_file(file), m_ok(file != nullptr) {}

    void Int(int32_t value);
    void Double(double value);
    void Time(const lumo::SystemTime& time);
    void Bytes(const void* data, size_t size);
    // An int32 length and the bytes.
    void Text(std::string_view text);

    bool Ok() const { return m_ok; }

private:
    std::FILE* m_file;
    bool m_ok;
};
