/*
 * Converts between stdio bytes and integers, doubles, times and counted texts, using shifts so the
 * host's byte order does not matter. Reads go through ReadBytes, where a short read gives false;
 * writes go through Bytes, which remembers a failure, so a caller can write a whole sequence and
 * ask Ok() once.
 */
#include "sharedlib/readers/RecordReader.h"

#include <cstring>

namespace lumo {

CRecordReader::CRecordReader(std::FILE* file) : m_file(file) {}

bool CRecordReader::ReadBytes(void* out, size_t size) {
    return m_file && std::fread(out, 1, size, m_file) == size;
}

bool CRecordReader::ReadInt(int32_t& value) {
    unsigned char b[4];
    if (!ReadBytes(b, 4)) return false;
    // Bytes 2C 01 00 00 give 0x012C = 300. Widening to unsigned first keeps the shift by 24 out of
    // the sign bit.
    value = static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    return true;
}

bool CRecordReader::ReadDouble(double& value) {
    unsigned char b[8];
    if (!ReadBytes(b, 8)) return false;
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | b[i];
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

bool CRecordReader::ReadTime(SystemTime& time) {
    unsigned char b[16];
    if (!ReadBytes(b, 16)) return false;
    uint16_t* fields[] = {&time.year, &time.month, &time.dayOfWeek, &time.day,
        &time.hour, &time.minute, &time.second, &time.milliseconds};
    for (int i = 0; i < 8; ++i) *fields[i] = static_cast<uint16_t>(b[2 * i] | b[2 * i + 1] << 8);
    return true;
}

bool CRecordReader::Skip(long bytes) {
    // Seeking past the end can succeed on a file, so the length is compared with Remaining()
    // first.
    return m_file && bytes >= 0 && bytes <= Remaining() && std::fseek(m_file, bytes, SEEK_CUR) == 0;
}

long CRecordReader::Remaining() {
    if (!m_file) return 0;
    long here = std::ftell(m_file);
    if (here < 0 || std::fseek(m_file, 0, SEEK_END) != 0) return 0;
    long end = std::ftell(m_file);
    // Measuring moved the position to the end; the next read needs it back.
    std::fseek(m_file, here, SEEK_SET);
    return end > here ? end - here : 0;
}

bool CRecordReader::ReadText(std::string& text, int32_t maxBytes) {
    int32_t count = 0;
    if (!ReadInt(count) || count < 0 || count > maxBytes || count > Remaining()) return false;
    std::string bytes(static_cast<size_t>(count), '\0');
    if (count > 0 && !ReadBytes(bytes.data(), bytes.size())) return false;
    // The caller's text is replaced only once all bytes have arrived.
    text = std::move(bytes);
    return true;
}

bool CRecordReader::ReadTaggedPairs(std::string& userName) {
    for (;;) {
        std::string key;
        if (!ReadText(key, kMaxKey)) return false;
        if (key == "ENDINFOR") return true;
        // Any other key is passed over alone, and the text after it is taken as the next key. Each
        // round consumes at least a 4-byte count, so a missing end key stops at the end of the
        // file.
        if (key == "USERNAME" && !ReadText(userName, kMaxKey)) return false;
    }
}

void CRecordWriter::Bytes(const void* data, size_t size) {
    // After one failure nothing more is written, and a null file starts out failed, so fwrite
    // never sees it.
    m_ok = m_ok && (size == 0 || std::fwrite(data, 1, size, m_file) == size);
}

void CRecordWriter::Int(int32_t value) {
    const uint32_t v = uint32_t(value);
    const unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    Bytes(b, 4);
}

void CRecordWriter::Double(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    unsigned char b[8];
    for (int i = 0; i < 8; ++i) b[i] = uint8_t(bits >> (8 * i));
    Bytes(b, 8);
}

void CRecordWriter::Text(const std::string& text) {
    Int(int32_t(text.size()));
    Bytes(text.data(), text.size());
}

}  // namespace lumo
