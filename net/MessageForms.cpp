/*
 * Builds and reads the byte layouts of the classroom messages. The builders size the whole string
 * first and then fill it at fixed offsets, and ReadMessage takes text and data forms apart by the
 * same offsets. It does not decode the raw form, whose 24 bytes after the type normally come back
 * as text under type 200.
 */
#include "net/MessageForms.h"

#include <cstring>

namespace ktnet {

namespace {

void PutInt32(std::string& out, std::size_t at, int32_t value) {
    // Shifting an unsigned copy keeps negative values well defined: -2 is written as FE FF FF FF
    // on any platform.
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

int32_t GetInt32(std::string_view in, std::size_t at) {
    uint32_t v = 0;
    // The cast to unsigned char stops bytes from 0x80 up from being sign-extended over the higher
    // ones.
    for (int i = 0; i < 4; ++i) v |= uint32_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return static_cast<int32_t>(v);
}

constexpr std::string_view kDataMark = "$$$$$";

}  // namespace

std::string BuildTextForm(int type, std::string_view text) {
    std::string out(1 + text.size(), '\0');
    out[0] = static_cast<char>(type & 0xFF);
    if (!text.empty()) std::memcpy(out.data() + 1, text.data(), text.size());
    return out;
}

std::string BuildDataForm(int type, const void* data, int n, std::string_view text) {
    // Null data counts as empty even with a positive n, and the length written is this count, so
    // it always agrees with the bytes that follow.
    const std::size_t count = (n > 0 && data) ? std::size_t(n) : 0;
    // The 10 bytes are the type, five of mark and four of length.
    std::string out(10 + count + text.size(), '\0');
    out[0] = static_cast<char>(type & 0xFF);
    std::memcpy(out.data() + 1, kDataMark.data(), kDataMark.size());
    PutInt32(out, 6, static_cast<int32_t>(count));
    if (count) std::memcpy(out.data() + 10, data, count);
    if (!text.empty()) std::memcpy(out.data() + 10 + count, text.data(), text.size());
    return out;
}

std::string BuildRawForm(const int32_t event[5], int32_t senderCode) {
    std::string out(kRawFormSize, '\0');
    out[0] = static_cast<char>(kRawEventType);
    // The events lie at offsets 1, 5, 9, 13 and 17, the sender at 21, which fills the 25 bytes
    // exactly.
    for (int i = 0; i < 5; ++i) PutInt32(out, 1 + 4 * i, event[i]);
    PutInt32(out, 21, senderCode);
    return out;
}

ReadResult ReadMessage(std::string_view bytes, ClassroomMessage& message) {
    if (bytes.empty()) return ReadResult::Empty;
    // Filled aside and moved out at the end, so a refused message leaves the caller's object
    // untouched.
    ClassroomMessage read;
    read.type = static_cast<unsigned char>(bytes[0]);
    std::string_view text;
    if (bytes.size() >= 6 && bytes.substr(1, 5) == kDataMark) {
        if (bytes.size() < 10) return ReadResult::BadLength;
        const int32_t n = GetInt32(bytes, 6);
        // The size is known to be at least 10 here, so the subtraction cannot wrap. A message of
        // 30 bytes allows n up to 20, and 20 leaves an empty text.
        if (n < 0 || std::size_t(n) > bytes.size() - 10) return ReadResult::BadLength;
        read.dataForm = true;
        read.data.assign(bytes.substr(10, std::size_t(n)));
        text = bytes.substr(10 + std::size_t(n));
    } else {
        text = bytes.substr(1);
    }
    read.text.assign(text.substr(0, kMaxTextBytes));
    message = std::move(read);
    return ReadResult::Ok;
}

}  // namespace ktnet
