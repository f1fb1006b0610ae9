#pragma once
// The server's side of the WebSocket protocol (RFC 6455), as far as the classroom uses it: the
// opening handshake and the frames a client sends, read with every limit checked before anything
// is kept. Clients must mask their frames; the server's own frames are unmasked.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ktnet {

// Close codes the reader gives for a frame it refuses.
constexpr uint16_t kCloseNormal = 1000;
constexpr uint16_t kCloseProtocolError = 1002;
constexpr uint16_t kCloseInvalidData = 1007;
constexpr uint16_t kCloseTooBig = 1009;

enum class UpgradeResult { NeedMore, Ok, Bad };

// The client's upgrade request among the bytes received so far (at most kMaxUpgradeRequest).
// Ok: consumed = the request's length with its blank line, response = the 101 answer. Bad: a
// request that is no WebSocket upgrade, or one too long; response = a 400 answer.
constexpr std::size_t kMaxUpgradeRequest = 8192;
UpgradeResult ReadUpgradeRequest(std::string_view bytes, std::size_t& consumed, std::string& response);

class CFrameReader {
public:
    enum class Event { None, Message, Ping, Pong, Close, Error };

    // maxFrame: the largest payload one frame may claim; maxMessage: of a whole message.
    CFrameReader(std::size_t maxFrame, std::size_t maxMessage);

    // Reads bytes until one event is complete or the bytes end, and returns how many it used.
    // Message: a whole data message (fragments joined; a text message that is not UTF-8 is an
    // Error with "invalid data"); Ping, Pong: a control frame; Close: the
    // peer closes (CloseCode, payload its reason); Error: a frame that is refused, with the code
    // to close with (the reader then reads nothing more).
    std::size_t Feed(std::string_view bytes, Event& event);
    // The payload of the last event; empty afterwards.
    std::string TakePayload();
    uint16_t CloseCode() const { return m_closeCode; }
    // Bytes held of frames and messages not yet complete.
    std::size_t Buffered() const { return m_message.size() + m_control.size(); }

private:
    std::size_t m_maxFrame, m_maxMessage;
    unsigned char m_header[14] = {};
    std::size_t m_headerHave = 0;
    bool m_inFrame = false;  // the header is read; the payload follows
    bool m_failed = false;
    int m_opcode = 0;
    bool m_final = false;
    uint64_t m_payloadLeft = 0;
    uint64_t m_payloadDone = 0;
    unsigned char m_mask[4] = {};
    bool m_inMessage = false;  // a fragmented data message has begun
    bool m_textMessage = false;
    std::string m_message, m_control, m_out;
    uint16_t m_closeCode = 0;
};

// One unmasked frame of the server (opcode 2 binary, 8 close, 9 ping, 10 pong).
std::string BuildServerFrame(int opcode, std::string_view payload);
std::string BuildCloseFrame(uint16_t code);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsUtf8(std::string_view bytes);

}  // namespace ktnet
