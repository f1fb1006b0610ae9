// The server's reading of the WebSocket protocol on its own: the upgrade request and client frames.
#include "RawPeer.h"
#include "net/WebSocketFraming.h"

#include <gtest/gtest.h>

using namespace ktnet;

namespace {

// Each header passed in must end in CR LF; the CR LF added here is the blank line that ends the
// request.
std::string Request(const std::string& headers) { return "GET / HTTP/1.1\r\nHost: x\r\n" + headers + "\r\n"; }

const std::string kGood = "Upgrade: websocket\r\nConnection: keep-alive, Upgrade\r\nSec-WebSocket-Version: 13\r\n"
                          "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n";

}  // namespace

TEST(WebSocketFraming, TheUpgradeAnswersOnlyAWholeWebSocketRequest) {
    std::size_t consumed = 0;
    std::string response;
    const std::string good = Request(kGood);
    // The two bytes after the request are the start of a client frame; consumed must stop before
    // them so that they can go to the frame reader.
    ASSERT_EQ(ReadUpgradeRequest(good + "\x82\x80", consumed, response), UpgradeResult::Ok);
    EXPECT_EQ(consumed, good.size());
    // RFC 6455's own example key and answer.
    EXPECT_NE(response.find("Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n"), std::string::npos);
    EXPECT_EQ(ReadUpgradeRequest(good.substr(0, good.size() - 1), consumed, response), UpgradeResult::NeedMore);
    // The last entry has no blank line at all: at kMaxUpgradeRequest bytes the result is Bad and
    // no longer NeedMore, so an endless request is not waited for.
    for (const std::string& bad :
         {Request("Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 8\r\n"
                  "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"),
          Request("Connection: Upgrade\r\nSec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"),
          Request("Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\nSec-WebSocket-Key: short\r\n"),
          "POST / HTTP/1.1\r\n" + kGood + "\r\n", "GET / HTTP/1.1\r\nno colon here\r\n" + kGood + "\r\n",
          std::string(kMaxUpgradeRequest, 'x')}) {
        EXPECT_EQ(ReadUpgradeRequest(bad, consumed, response), UpgradeResult::Bad) << bad.substr(0, 80);
        EXPECT_EQ(response.rfind("HTTP/1.1 400", 0), 0u);
    }
}

TEST(WebSocketFraming, FramesAreReadWhateverTheirCutAndRefusedAtTheirLimits) {
    // A binary message in two fragments (opcode 2, then opcode 0) with a ping between them, then
    // an empty pong and a close with code 0x03E8, which is 1000.
    const std::string stream = RawPeer::Frame(2, "ab", true, 0) + RawPeer::Frame(9, "ping") + RawPeer::Frame(0, "cd") +
                               RawPeer::Frame(10, "") + RawPeer::Frame(8, std::string("\x03\xE8", 2) + "bye");
    for (std::size_t piece : {std::size_t(1), std::size_t(3), stream.size()}) {
        SCOPED_TRACE(piece);
        CFrameReader reader(100, 300);
        std::vector<std::string> seen;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            std::string_view chunk = std::string_view(stream).substr(at, piece);
            // Feed reports at most one event per call and returns the bytes it took, so the rest
            // of a chunk is fed again until it is empty.
            while (!chunk.empty()) {
                CFrameReader::Event event;
                chunk.remove_prefix(reader.Feed(chunk, event));
                if (event != CFrameReader::Event::None) seen.push_back(std::to_string(int(event)) + reader.TakePayload());
            }
        }
        // Each entry is the event's number and its payload. The ping comes before the message it
        // interrupts, and the close payload has lost its two code bytes.
        EXPECT_EQ(seen, (std::vector<std::string>{"2ping", "1abcd", "3", "4bye"}));
    }
    // The reader's limits are 100 bytes for a frame and 300 for a message: 101 in one frame is
    // refused, and so is 3 * 100 + 1 over four fragments, each of them within the frame limit.
    const struct {
        std::string bytes;
        uint16_t code;
    } refused[] = {
        {RawPeer::Frame(2, std::string(101, 'x')), kCloseTooBig},
        {RawPeer::Frame(2, std::string(100, 'x'), true, 0) + RawPeer::Frame(0, std::string(100, 'x'), true, 0) +
             RawPeer::Frame(0, std::string(100, 'x'), true, 0) + RawPeer::Frame(0, "x"),
         kCloseTooBig},
        {RawPeer::Frame(2, "x", false), kCloseProtocolError},
        // Text that is not UTF-8: a stray continuation byte, an overlong form, a surrogate, past
        // U+10FFFF, a sequence cut short, and one cut between two fragments that never ends.
        {RawPeer::Frame(1, "ok\x80"), kCloseInvalidData},
        {RawPeer::Frame(1, "\xC0\xAF"), kCloseInvalidData},
        {RawPeer::Frame(1, "\xED\xA0\x80"), kCloseInvalidData},
        {RawPeer::Frame(1, "\xF4\x90\x80\x80"), kCloseInvalidData},
        {RawPeer::Frame(1, "ab\xE4\xB8"), kCloseInvalidData},
        {RawPeer::Frame(1, "\xE4", true, 0) + RawPeer::Frame(0, "x"), kCloseInvalidData},
    };
    for (const auto& r : refused) {
        CFrameReader reader(100, 300);
        CFrameReader::Event event = CFrameReader::Event::None;
        std::string_view rest = r.bytes;
        while (!rest.empty() && event != CFrameReader::Event::Error) rest.remove_prefix(reader.Feed(rest, event));
        EXPECT_EQ(event, CFrameReader::Event::Error);
        EXPECT_EQ(reader.CloseCode(), r.code);
    }
    // Text that is UTF-8, cut anywhere between fragments, is a message.
    const std::string text = "gr\xC3\xBC\xC3\x9F" "e \xE4\xB8\xAD \xF0\x9F\x98\x80";
    CFrameReader reader(100, 300);
    CFrameReader::Event event = CFrameReader::Event::None;
    // The cut after three bytes falls inside the two-byte C3 BC, so the UTF-8 check has to carry
    // its state from one fragment to the next.
    const std::string frames = RawPeer::Frame(1, text.substr(0, 3), true, 0) + RawPeer::Frame(0, text.substr(3));
    EXPECT_EQ(reader.Feed(frames, event), frames.size());
    EXPECT_EQ(event, CFrameReader::Event::Message);
    EXPECT_EQ(reader.TakePayload(), text);
    // 200 is over 125, so the length byte is 126 (0x7E) and 0x00C8 follows; the mask bit is clear,
    // as server frames are unmasked.
    EXPECT_EQ(BuildServerFrame(2, std::string(200, 'y')).substr(0, 4), std::string("\x82\x7E\x00\xC8", 4));
}
