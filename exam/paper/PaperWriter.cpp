/*
 * Splits each value into bytes by shifting, so the file has the same layout whatever the machine's
 * byte order, and passes them through Bytes, which writes nothing more once a write has failed.
 */
#include "exam/paper/PaperWriter.h"

#include <cstring>

void CPaperWriter::Bytes(const void* data, size_t size) {
    if (m_ok && size > 0) m_ok = std::fwrite(data, 1, size, m_file) == size;
}

void CPaperWriter::Int(int32_t value) {
    const uint32_t v = uint32_t(value);
    const unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    Bytes(b, sizeof b);
}

void CPaperWriter::Double(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    unsigned char b[8];
    for (int i = 0; i < 8; ++i) b[i] = uint8_t(bits >> (8 * i));
    Bytes(b, sizeof b);
}

void CPaperWriter::Time(const lumo::SystemTime& time) {
    const uint16_t fields[] = {time.year, time.month, time.dayOfWeek, time.day,
                               time.hour, time.minute, time.second, time.milliseconds};
    // Eight 16-bit fields fill 16 bytes, low byte first: the year 2024, 0x07E8, becomes E8 07.
    unsigned char b[16];
    for (int i = 0; i < 8; ++i) {
        b[2 * i] = uint8_t(fields[i]);
        b[2 * i + 1] = uint8_t(fields[i] >> 8);
    }
    Bytes(b, sizeof b);
}

void CPaperWriter::Text(std::string_view text) {
    Int(int32_t(text.size()));
    Bytes(text.data(), text.size());
}
