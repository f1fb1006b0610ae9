// LINK: net
// The server's WebSocket reader on arbitrary bytes: the upgrade request, then frames fed whole and
// in pieces. Limits hold, and how the bytes are cut never changes what is read.
#include "net/WebSocketFraming.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kMaxFrame = 4096, kMaxMessage = 10000;

// Every event with its payload, reading the bytes in pieces of the given sizes (cycled).
std::vector<std::string> Events(std::string_view bytes, const std::vector<std::size_t>& pieces) {
    ktnet::CFrameReader reader(kMaxFrame, kMaxMessage);
    std::vector<std::string> events;
    std::size_t at = 0, piece = 0;
    while (at < bytes.size()) {
        std::string_view chunk = bytes.substr(at, pieces.empty() ? bytes.size() : pieces[piece++ % pieces.size()]);
        while (!chunk.empty()) {
            ktnet::CFrameReader::Event event;
            const std::size_t used = reader.Feed(chunk, event);
            if (used > chunk.size() || (used == 0 && event == ktnet::CFrameReader::Event::None)) __builtin_trap();
            chunk.remove_prefix(used);
            at += used;
            if (event == ktnet::CFrameReader::Event::None) continue;
            const std::string payload = reader.TakePayload();
            if (event == ktnet::CFrameReader::Event::Message && payload.size() > kMaxMessage) __builtin_trap();
            if ((event == ktnet::CFrameReader::Event::Ping || event == ktnet::CFrameReader::Event::Pong) && payload.size() > 125)
                __builtin_trap();
            events.push_back(std::to_string(int(event)) + ":" + std::to_string(reader.CloseCode()) + ":" + payload);
            if (event == ktnet::CFrameReader::Event::Error) return events;
        }
    }
    return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::size_t consumed = 0;
    std::string response;
    const auto result = ktnet::ReadUpgradeRequest(bytes, consumed, response);
    if (result == ktnet::UpgradeResult::Ok && (consumed > size || response.rfind("HTTP/1.1 101", 0) != 0)) __builtin_trap();
    if (size < 2) return 0;
    // The first two bytes choose the pieces; the rest are frames.
    const std::vector<std::size_t> pieces = {std::size_t(data[0] % 17) + 1, std::size_t(data[1] % 5) + 1};
    const std::string_view frames = bytes.substr(2);
    if (Events(frames, {}) != Events(frames, pieces)) __builtin_trap();
    return 0;
}
