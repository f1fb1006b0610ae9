/*
 * Turns a client's raw bytes into an accepted or refused upgrade and then into WebSocket events,
 * and builds the server's frames. ReadUpgradeRequest comes first and reports how many bytes the
 * request took; what follows them belongs to CFrameReader::Feed. Feed keeps its place in the
 * header, payload and message between calls, so the bytes may be cut anywhere. It stops after one
 * event, so the caller takes the payload and calls again with the bytes left over. A refused frame
 * stops the reader for good.
 */
#include "net/WebSocketFraming.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace ktnet {

namespace {

constexpr int kContinuation = 0, kText = 1, kBinary = 2, kClose = 8, kPing = 9, kPong = 10;
// Also the largest length code that is a length itself; 126 and 127 announce a longer length
// field.
constexpr std::size_t kMaxControlPayload = 125;

// The cast matters: tolower is undefined for the negative values a plain char may hold.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The result points into the caller's text, so it must not outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Whether a comma-separated header value holds the token (case ignored).
bool HasToken(std::string_view value, std::string_view token) {
    // Only the value is lowered, so the token must be passed in lower case.
    const std::string lower = Lower(value);
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = lower.find(',', start);
        // The whole item must match: "keep-alive, Upgrade" holds "upgrade", but "upgrades" does
        // not.
        if (Trim(std::string_view(lower).substr(start, comma == std::string::npos ? comma : comma - start)) == token)
            return true;
        if (comma == std::string::npos) return false;
        start = comma + 1;
    }
}

// Sixteen bytes are 128 bits: 22 digits of six bits each, the last only partly used, and two
// padding signs.
bool IsKey(std::string_view key) {
    // Base64 of 16 bytes.
    if (key.size() != 24 || key.substr(22) != "==") return false;
    for (char c : key.substr(0, 22))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/') return false;
    return true;
}

const char* const kBadRequest = "HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";

}  // namespace

// NeedMore leaves consumed and response untouched; the caller calls again with the same bytes and
// more.
UpgradeResult ReadUpgradeRequest(std::string_view bytes, std::size_t& consumed, std::string& response) {
    const std::size_t end = bytes.find("\r\n\r\n");
    // The blank line counts towards the limit, so a request of exactly 8192 bytes still passes.
    if (end == std::string_view::npos || end + 4 > kMaxUpgradeRequest) {
        if (bytes.size() < kMaxUpgradeRequest) return UpgradeResult::NeedMore;
        response = kBadRequest;
        return UpgradeResult::Bad;
    }
    consumed = end + 4;
    // Set beforehand so that each early return below carries the refusal; only a request that
    // passes all checks replaces it.
    response = kBadRequest;
    const std::string_view head = bytes.substr(0, end);
    std::size_t lineEnd = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, lineEnd);
    // Fourteen is the shortest possible line: "GET " (4), a one-character target and " HTTP/1.1"
    // (9).
    if (requestLine.substr(0, 4) != "GET " || requestLine.size() < 14 ||
        requestLine.substr(requestLine.size() - 9) != " HTTP/1.1")
        return UpgradeResult::Bad;
    bool upgrade = false, connection = false, version = false;
    std::string key;
    // lineEnd is the end of the line before. It becomes npos on the last header, which is still
    // read before the loop ends; a request without headers skips the loop and fails the check
    // after it.
    while (lineEnd != std::string_view::npos) {
        const std::size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string_view line = head.substr(start, lineEnd == std::string_view::npos ? lineEnd : lineEnd - start);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) return UpgradeResult::Bad;
        const std::string name = Lower(Trim(line.substr(0, colon)));
        const std::string_view value = Trim(line.substr(colon + 1));
        if (name == "upgrade") upgrade = HasToken(value, "websocket");
        if (name == "connection") connection = HasToken(value, "upgrade");
        if (name == "sec-websocket-version") version = value == "13";
        if (name == "sec-websocket-key") key = std::string(value);
    }
    if (!upgrade || !connection || !version || !IsKey(key)) return UpgradeResult::Bad;
    // The key is hashed as the text received, not decoded, together with the protocol's fixed
    // suffix.
    const QByteArray accept =
        QCryptographicHash::hash(QByteArray::fromStdString(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11"),
                                 QCryptographicHash::Sha1)
            .toBase64();
    response = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " +
               accept.toStdString() + "\r\n\r\n";
    return UpgradeResult::Ok;
}

CFrameReader::CFrameReader(std::size_t maxFrame, std::size_t maxMessage) : m_maxFrame(maxFrame), m_maxMessage(maxMessage) {}

std::string CFrameReader::TakePayload() {
    std::string out;
    out.swap(m_out);
    return out;
}

// Event::None means the bytes ran out in the middle of something; what was read is kept for the
// next call.
std::size_t CFrameReader::Feed(std::string_view bytes, Event& event) {
    event = Event::None;
    // Claims all the bytes as used, so a caller that loops until its buffer is empty still ends.
    if (m_failed) return bytes.size();
    auto fail = [&](uint16_t code) {
        m_failed = true;
        m_closeCode = code;
        m_message.clear();
        m_control.clear();
        event = Event::Error;
    };
    std::size_t used = 0;
    while (used < bytes.size()) {
        if (!m_inFrame) {
            // The header: two bytes, then as many as they say.
            m_header[m_headerHave++] = static_cast<unsigned char>(bytes[used++]);
            if (m_headerHave < 2) continue;
            const unsigned lengthCode = m_header[1] & 0x7F;
            // Six, eight or fourteen bytes with the mask; fourteen is the size of m_header.
            const std::size_t needed = 2 + (lengthCode == 126 ? 2 : lengthCode == 127 ? 8 : 0) + 4;
            // Runs once per frame, as soon as the two bytes are there, so a bad frame is refused
            // without waiting for its length and mask.
            if (m_headerHave == 2) {
                m_opcode = m_header[0] & 0x0F;
                m_final = (m_header[0] & 0x80) != 0;
                const bool control = m_opcode >= 8;
                // Refuses reserved bits, unmasked frames, unknown opcodes, control frames that are
                // fragmented or over 125 bytes, a continuation with nothing to continue, and a new
                // data message inside an unfinished one.
                if ((m_header[0] & 0x70) != 0 || !(m_header[1] & 0x80) ||
                    (m_opcode > kBinary && m_opcode != kClose && m_opcode != kPing && m_opcode != kPong) ||
                    (control && (!m_final || lengthCode > kMaxControlPayload)) ||
                    (m_opcode == kContinuation && !m_inMessage) || ((m_opcode == kText || m_opcode == kBinary) && m_inMessage)) {
                    fail(kCloseProtocolError);
                    return used;
                }
            }
            if (m_headerHave < needed) continue;
            uint64_t length = lengthCode;
            if (lengthCode >= 126) {
                const std::size_t n = lengthCode == 126 ? 2 : 8;
                length = 0;
                // Highest byte first: 0x01 0x2C gives 1 * 256 + 44 = 300.
                for (std::size_t i = 0; i < n; ++i) length = (length << 8) | m_header[2 + i];
            }
            std::memcpy(m_mask, m_header + needed - 4, 4);
            m_headerHave = 0;
            // Refused before a byte of it is kept.
            const bool control = m_opcode >= 8;
            // Fragments add up: with a message limit of 100 and 60 bytes held, a frame of 50 is
            // refused. Control frames do not count towards the message.
            if (length > m_maxFrame || (!control && m_message.size() + length > m_maxMessage)) {
                fail(kCloseTooBig);
                return used;
            }
            m_inFrame = true;
            m_payloadLeft = length;
            m_payloadDone = 0;
            if (control) m_control.clear();
            if (m_opcode == kText || m_opcode == kBinary) {
                m_inMessage = true;
                m_textMessage = m_opcode == kText;
            }
        }
        // Separate buffers let a ping arrive between two fragments without disturbing the message.
        // A frame without payload goes through here with take = 0 and is complete at once.
        std::string& target = m_opcode >= 8 ? m_control : m_message;
        const std::size_t take = std::size_t(std::min<uint64_t>(m_payloadLeft, bytes.size() - used));
        const std::size_t at = target.size();
        target.append(bytes.data() + used, take);
        // m_payloadDone carries the mask position over calls: after 5 bytes, the next one uses
        // mask byte 5 & 3 = 1.
        for (std::size_t i = 0; i < take; ++i) target[at + i] = char(target[at + i] ^ m_mask[(m_payloadDone + i) & 3]);
        used += take;
        m_payloadLeft -= take;
        m_payloadDone += take;
        if (m_payloadLeft > 0) continue;
        m_inFrame = false;
        switch (m_opcode) {
        case kPing:
        case kPong:
            m_out.swap(m_control);
            m_control.clear();
            event = m_opcode == kPing ? Event::Ping : Event::Pong;
            return used;
        case kClose:
            // A close payload is empty or starts with a two-byte code, so one byte alone is
            // malformed.
            if (m_control.size() == 1) {
                fail(kCloseProtocolError);
                return used;
            }
            // 0x03 0xE8 gives 1000; an empty payload is reported as kCloseNormal.
            m_closeCode = m_control.size() >= 2
                              ? uint16_t(static_cast<unsigned char>(m_control[0]) << 8 | static_cast<unsigned char>(m_control[1]))
                              : kCloseNormal;
            m_out = m_control.size() > 2 ? m_control.substr(2) : std::string();
            m_control.clear();
            event = Event::Close;
            return used;
        default:
            // More fragments follow: m_message keeps growing and m_inMessage stays set.
            if (!m_final) continue;
            m_inMessage = false;
            // Checked on the joined message, since a character may be split between two fragments.
            // m_textMessage remembers the first frame's type, as continuation frames have opcode
            // 0.
            if (m_textMessage && !IsUtf8(m_message)) {
                fail(kCloseInvalidData);
                return used;
            }
            m_out.swap(m_message);
            m_message.clear();
            event = Event::Message;
            return used;
        }
    }
    return used;
}

bool IsUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        // Narrowed below for four lead bytes: after E0 and F0 to shut out overlong forms, after ED
        // surrogates, after F4 values past U+10FFFF.
        unsigned low = 0x80, high = 0xBF;  // the allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // A character cut off by the end of the bytes is not well-formed: E2 82 alone has more = 2
        // and fails here.
        if (i + std::size_t(more) >= bytes.size()) return false;
        for (int k = 1; k <= more; ++k) {
            const unsigned char b = static_cast<unsigned char>(bytes[i + std::size_t(k)]);
            const unsigned lo = k == 1 ? low : 0x80, hi = k == 1 ? high : 0xBF;
            if (b < lo || b > hi) return false;
        }
        i += std::size_t(more) + 1;
    }
    return true;
}

// The shortest length form is used: 125 is one byte, 300 becomes 126, 0x01, 0x2C, and 65536 takes
// 127 and eight bytes.
std::string BuildServerFrame(int opcode, std::string_view payload) {
    std::string frame;
    // The top bit marks the frame as final; the server's messages are not fragmented here.
    frame += char(0x80 | (opcode & 0x0F));
    const std::size_t n = payload.size();
    if (n < 126) {
        frame += char(n);
    } else if (n <= 0xFFFF) {
        frame += char(126);
        frame += char(n >> 8);
        frame += char(n & 0xFF);
    } else {
        frame += char(127);
        for (int i = 7; i >= 0; --i) frame += char((uint64_t(n) >> (8 * i)) & 0xFF);
    }
    frame.append(payload);
    return frame;
}

// The code goes out high byte first, the order in which Feed reads it; no reason text is sent.
std::string BuildCloseFrame(uint16_t code) {
    const char payload[2] = {char(code >> 8), char(code & 0xFF)};
    return BuildServerFrame(kClose, std::string_view(payload, 2));
}

}  // namespace ktnet
