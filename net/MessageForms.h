#pragma once
// The three message forms of the classroom connection, the same in both directions. One WebSocket
// binary message carries exactly one form; integers are little-endian, texts are CP936 bytes and
// never terminated on the wire.
//   text: [type][text]
//   data: [type]["$$$$$"][int32 n][n bytes][text]
//   raw:  [200][five int32 of an input event][int32 sender code]   (client to server only)
#include <cstdint>
#include <string>
#include <string_view>

namespace ktnet {

// Larger messages are refused by the connection itself.
constexpr std::size_t kMaxMessageBytes = 1u << 20;
// A received text is cut to this length.
constexpr std::size_t kMaxTextBytes = 64u << 10;
constexpr int kRawEventType = 200;
constexpr std::size_t kRawFormSize = 25;

std::string BuildTextForm(int type, std::string_view text);
// n < 0 counts as 0.
std::string BuildDataForm(int type, const void* data, int n, std::string_view text);
std::string BuildRawForm(const int32_t event[5], int32_t senderCode);

struct ClassroomMessage {
    int type = 0;         // 0..255
    bool dataForm = false;
    std::string data;     // empty for a text form
    std::string text;     // cut to kMaxTextBytes
};

enum class ReadResult { Ok, Empty, BadLength };

// Reads one received message. Bytes 1..5 all "$" make it a data form; a data form whose length is
// negative or runs past the message is refused (BadLength) and the message left as it was, so the
// caller can drop it with a warning. An empty message is Empty.
ReadResult ReadMessage(std::string_view bytes, ClassroomMessage& message);

}  // namespace ktnet
