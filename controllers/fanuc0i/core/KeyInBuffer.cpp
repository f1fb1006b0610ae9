/*
 * Edits the key-in text one character at a time and turns a whole text into a number in two steps:
 * a check of its characters, then a std::from_chars conversion that must use up every one of them.
 */
#include "controllers/fanuc0i/core/KeyInBuffer.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace {

// Sign, digits and at most one point, with at least one digit; the text without a '+' sign.
bool IsNumber(std::string_view text, bool allowPoint, std::string_view& body) {
    std::size_t i = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) i = 1;
    int digits = 0, points = 0;
    for (std::size_t k = i; k < text.size(); ++k) {
        const char c = text[k];
        if (c >= '0' && c <= '9') ++digits;
        else if (c == '.' && allowPoint && ++points == 1) continue;
        else return false;
    }
    if (digits == 0) return false;
    // std::from_chars takes a leading '-' but no '+', so "+12" goes on as "12". Reading text[0] is
    // valid because at least one digit was counted.
    body = text[0] == '+' ? text.substr(1) : text;
    return true;
}

template <typename T>
bool ReadNumber(std::string_view text, bool allowPoint, T& out) {
    std::string_view body;
    if (!IsNumber(text, allowPoint, body)) return false;
    T value{};
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
    // A text of digits can still fail here: 99999999999 passes the check but is out of range for
    // an int, and out keeps its old value.
    if (error != std::errc() || end != body.data() + body.size()) return false;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace

bool CKeyInBuffer::AppendChar(char c) {
    if (m_text.size() >= kCapacity) return false;
    m_text.push_back(c);
    return true;
}

bool CKeyInBuffer::Backspace() {
    if (m_text.empty()) return false;
    m_text.pop_back();
    return true;
}

bool CKeyInBuffer::ReadInteger(std::string_view text, int& out) { return ReadNumber(text, false, out); }

bool CKeyInBuffer::ReadDouble(std::string_view text, double& out) { return ReadNumber(text, true, out); }
