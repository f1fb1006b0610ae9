#include "common/LedCells.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace {

// Letters in glyph order from code 11 (the place of "r", 25, is taken by its own test: upper-case
// R has the glyph 30).
constexpr char kLetters[] = "ABCDEFGHIJLNOPrSTU";
// Code 31 is a lower-case "v" (Uv, ov), drawn as a "u".
constexpr char kCodeChars[] = "0123456789 AbcdEFgHiJLnoPrStU-Rv";
constexpr int kVCode = 31;

}  // namespace

int CLedCells::CodeOf(char c) {
    if (c == '-') return 29;
    if (c >= '0' && c <= '9') return c - '0';
    if (c == 'R') return 30;
    if (c == 'r') return 25;
    if (c == 'v' || c == 'V') return kVCode;
    char upper = char(std::toupper(static_cast<unsigned char>(c)));
    for (int i = 0; kLetters[i]; ++i)
        if (kLetters[i] == upper) return 11 + i;
    return kBlankCode;
}

char CLedCells::CharOf(int code) {
    return code >= 0 && code <= kVCode ? kCodeChars[code] : ' ';
}

int CLedCells::CodeAt(int position) const {
    return position >= 0 && position < kMaxPositions ? m_codes[size_t(position)] : kBlankCode;
}

void CLedCells::SetCount(int count) {
    m_count = std::clamp(count, 0, kMaxPositions);
}

void CLedCells::SetText(const std::string& text, bool blink, int cursor, int pair) {
    std::string shown = text.substr(0, 15);
    size_t dot = shown.find('.');
    const bool point = dot != std::string::npos && int(dot) < m_count;
    if (point) shown.erase(dot, 1);
    const int n = int(shown.size());
    // Characters past the positions are cut from the right, so the point keeps its character.
    m_point = -1;
    if (point) m_point = (n > m_count ? 0 : m_count - n) + int(dot) - 1;
    if (n > m_count) {
        for (int i = 0; i < m_count; ++i) m_codes[size_t(i)] = static_cast<unsigned char>(CodeOf(shown[size_t(i)]));
    } else {
        const int blanks = m_count - n;
        for (int i = 0; i < blanks; ++i) m_codes[size_t(i)] = kBlankCode;
        for (int i = 0; i < n; ++i) m_codes[size_t(blanks + i)] = static_cast<unsigned char>(CodeOf(shown[size_t(i)]));
    }
    m_pair = pair;
    SetBlinking(blink);
    m_cursor = cursor;
}

std::string CLedCells::GetText() const {
    std::string text;
    for (int i = 0; i < m_count; ++i) {
        text += CharOf(m_codes[size_t(i)]);
        if (i == m_point) text += '.';
    }
    return text;
}

double CLedCells::GetValue() const {
    const std::string text = GetText();
    size_t i = 0;
    while (i < text.size() && !(text[i] >= '0' && text[i] <= '9') && text[i] != '.') ++i;
    const bool negative = i > 0 && text[i - 1] == '-';
    double value = 0.0, scale = 0.0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && scale == 0.0) {
            scale = 1.0;
        } else if (c >= '0' && c <= '9') {
            if (scale == 0.0) {
                value = value * 10 + (c - '0');
            } else {
                scale /= 10;
                value += (c - '0') * scale;
            }
        } else {
            break;
        }
    }
    return negative ? -value : value;
}

void CLedCells::SetBlinking(bool on) {
    m_blinking = on;
    if (on) m_blinkEnabled = 1;
}

void CLedCells::MoveCursor(bool left) {
    const int last = m_count - 1;
    if (left) {
        if (m_cursor < 0)
            m_cursor = CodeAt(m_count - 2) == kBlankCode ? last : m_count - 2;
        else if (m_cursor == 0)
            m_cursor = last;
        else
            m_cursor = CodeAt(m_cursor - 1) == kBlankCode ? last : m_cursor - 1;
    } else {
        if (m_cursor < 0) {
            m_cursor = last;
        } else if (m_cursor == last) {
            int first = 0;
            while (first < m_count && CodeAt(first) == kBlankCode) ++first;
            m_cursor = first;
        } else {
            ++m_cursor;
        }
    }
    SetBlinking(true);
}

void CLedCells::MoveCursorInField(bool left) {
    if (DigitValue(CodeAt(m_cursor)) < 0) return;
    if (left) {
        if (m_cursor < 2) return;
        m_cursor = m_cursor == 2 ? m_count - 1 : m_cursor - 1;
    } else {
        if (m_cursor >= m_count) return;
        m_cursor = m_cursor == m_count - 1 ? 2 : m_cursor + 1;
    }
}

bool CLedCells::IncrementDigit(int limit, int position, int pair) {
    m_pair = pair;
    if (position < 0) position = m_cursor;
    if (position < 0) return false;
    const int digit = DigitValue(CodeAt(position));
    if (digit < 0) return false;
    if (digit < 9) {
        SetCharAt(char('0' + digit + 1), position);
    } else if (position > 0) {
        const int before = DigitValue(CodeAt(position - 1));
        if (before == 9) {
            SetCharAt('9', position - 1);
            SetCharAt('9', position);
        } else if (before >= 0) {
            SetCharAt(char('0' + before + 1), position - 1);
            SetCharAt('0', position);
        }
    }
    if (limit > 0 && TrailingNumber() >= limit) {
        std::string prefix;
        const int p = LeadingText(prefix);
        const int width = std::max(m_count - p, 0);
        SetText(prefix + std::string(size_t(std::max(width, 1)), '0'), true, 4, 0);
        return true;
    }
    return false;
}

void CLedCells::DecrementDigit(int position, int pair) {
    m_pair = pair;
    if (position < 0) position = m_cursor;
    if (position < 0) return;
    const int digit = DigitValue(CodeAt(position));
    if (digit < 0) return;
    if (digit > 0) {
        SetCharAt(char('0' + digit - 1), position);
        return;
    }
    if (position == 0) return;
    const int before = DigitValue(CodeAt(position - 1));
    if (before <= 0) return;
    SetCharAt(char('0' + before - 1), position - 1);
    SetCharAt('9', position);
}

int CLedCells::CursorValue() const {
    if (!m_blinkEnabled || m_cursor < 0) return -1;
    const int digit = DigitValue(CodeAt(m_cursor));
    if (m_pair && m_cursor > 0 && digit >= 0) {
        const int before = DigitValue(CodeAt(m_cursor - 1));
        if (before >= 0) return before * 10 + digit;
    }
    return digit;
}

int CLedCells::TrailingNumber() const {
    long long value = 0, scale = 1;
    for (int i = m_count - 1; i >= 0; --i) {
        const int digit = DigitValue(CodeAt(i));
        if (digit < 0) break;
        value += digit * scale;
        scale *= 10;
        if (value > INT_MAX) break;
    }
    return int(std::min<long long>(value, INT_MAX));
}

int CLedCells::LeadingText(std::string& out) const {
    out.clear();
    for (int i = 0; i < m_count && DigitValue(CodeAt(i)) < 0; ++i) out += CharOf(CodeAt(i));
    return int(out.size());
}

char CLedCells::CharAt(int position) const {
    if (position >= kMaxPositions) return ' ';
    if (position < 0) position = m_cursor;
    if (position < 0) return ' ';
    return CharOf(CodeAt(position));
}

int CLedCells::SetCharAt(char c, int position) {
    if (position < 0 || position >= kMaxPositions) return 0;
    m_cursor = position;
    m_codes[size_t(position)] = static_cast<unsigned char>(CodeOf(c));
    return 1;
}
