#pragma once
// The message object of the older socket carrier, in the serialised form of the platform's
// archives (little-endian), the same for storing and loading:
//   uint16 flag word, int32 type, text, int32 n, n data bytes, string list
// A text is its length (one byte below 255; else 0xFF and a uint16 below 0xFFFF; else 0xFF, 0xFFFF
// and a uint32) and its bytes; the list is its count (a uint16 below 0xFFFF, else 0xFFFF and a
// uint32) and that many texts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CLumoMsg {
public:
    // Limits of what a loaded message may hold.
    static constexpr uint32_t kMaxText = 1u << 20;
    static constexpr uint32_t kMaxList = 10000;
    static constexpr int32_t kMaxData = 64 << 20;

    std::string m_text;
    uint16_t m_flag = 0;
    int32_t m_type = -1;
    std::vector<std::string> m_list;
    std::string m_data;  // its length is the data length

    void Store(std::string& archive) const;
    // Loads one message from the bytes at offset and moves the offset past it. False for bytes
    // that are not a whole message (cut short, a length past the end, a wide text): the message
    // and the offset are left as they were.
    bool Load(std::string_view bytes, std::size_t& offset);
};

// Stores a message of that type, text and a copy of the data into the archive when n > 0; with
// n <= 0 nothing is written.
void WriteLumoMsg(const void* data, int n, const std::string& text, int type, std::string& archive);
