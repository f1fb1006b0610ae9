/*
 * Converts text between CP936 and UTF-8 through iconv and works on CP936 bytes without splitting a
 * double-byte character. The Qt and UTF-16 functions go through the two string conversions, which
 * return ASCII text as it is and hand the rest to a Converter kept per thread. The byte functions
 * need no converter; cutting, comparing, upper-casing and searching walk from the start of the
 * text, since whether a byte is a lead or a trail byte depends on those before it.
 */
#include "platform/Codepage.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <memory>

namespace kt {
namespace {

class Converter {
public:
    Converter(const char* to, const char* from, std::string_view replacement, bool fromUtf8)
        : m_cd(iconv_open(to, from)), m_replacement(replacement), m_fromUtf8(fromUtf8) {}
    ~Converter() {
        if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    std::string Convert(std::string_view in) {
        std::string out;
        if (in.empty()) return out;
        if (m_cd == reinterpret_cast<iconv_t>(-1)) {
            // No converter on this system: keep ASCII, replace the rest.
            for (unsigned char c : in) out += c < 0x80 ? std::string(1, char(c)) : std::string(m_replacement);
            return out;
        }
        // The descriptor is reused, so state left by an earlier call is cleared first.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        out.reserve(in.size() * 3 / 2 + 8);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char buffer[1024];
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof(buffer);
            size_t r = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
            // What was converted before an error or a full buffer is kept; iconv has moved src
            // past it, so the loop goes on from there.
            out.append(buffer, size_t(dst - buffer));
            if (r != size_t(-1)) continue;
            if (errno == E2BIG) continue;
            // EILSEQ: an invalid byte or a character the target lacks; EINVAL: an incomplete
            // character at the end. One replacement for each.
            out += m_replacement;
            // From UTF-8 a valid character is skipped whole: F0 9F 98 80, which CP936 lacks,
            // becomes one ? and not four. From CP936 a single byte is skipped, so an ASCII byte
            // after a stray lead byte is still read.
            size_t skip = m_fromUtf8 ? Utf8SequenceLength(src, srcLeft) : 1;
            src += skip;
            srcLeft -= skip;
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        char* dst = buffer;
        size_t dstLeft = sizeof(buffer);
        iconv(m_cd, nullptr, nullptr, &dst, &dstLeft);
        out.append(buffer, size_t(dst - buffer));
        return out;
    }

private:
    // The length of the valid UTF-8 sequence at p, or 1 when it is not one.
    static size_t Utf8SequenceLength(const char* p, size_t left) {
        auto b = static_cast<unsigned char>(p[0]);
        // C0, C1 and continuation bytes cannot begin a sequence and count as 1; F5 and above pass
        // the E0 test here and are turned to 1 below.
        size_t n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b <= 0xDF ? 2 : 1;
        if (n > left || b >= 0xF5) return 1;
        for (size_t i = 1; i < n; ++i)
            if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80) return 1;
        return n;
    }

    iconv_t m_cd;
    std::string m_replacement;
    bool m_fromUtf8;
};

Converter& ToUtf8() {
    // One per thread: an iconv descriptor holds conversion state and cannot serve two threads at
    // once.
    thread_local Converter c("UTF-8", "CP936", "\xEF\xBF\xBD", false);
    return c;
}
Converter& ToCp() {
    thread_local Converter c("CP936", "UTF-8", "?", true);
    return c;
}

bool IsAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

}  // namespace

std::string Cp936ToUtf8(std::string_view cp936) {
    if (IsAscii(cp936)) return std::string(cp936);
    return ToUtf8().Convert(cp936);
}

std::string Utf8ToCp936(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    return ToCp().Convert(utf8);
}

QString FromCp936(std::string_view cp936) {
    std::string u = Cp936ToUtf8(cp936);
    return QString::fromUtf8(u.data(), qsizetype(u.size()));
}

std::string ToCp936(const QString& text) {
    QByteArray u = text.toUtf8();
    return Utf8ToCp936(std::string_view(u.constData(), size_t(u.size())));
}

int AnsiToWide(const char* text, char16_t* buffer, size_t capacity) {
    const QString wide = FromCp936(text ? std::string_view(text) : std::string_view());
    // Counted in UTF-16 units with the terminator: two letters need 3, so a capacity of 2 gives 0.
    // A null text counts as empty and needs 1.
    const size_t needed = size_t(wide.size()) + 1;
    if (!buffer || needed > capacity) return 0;
    std::copy(wide.utf16(), wide.utf16() + wide.size(), buffer);
    buffer[wide.size()] = u'\0';
    return 1;
}

void WideToOemText(const char16_t* text, std::string& output) {
    output = text ? ToCp936(QString::fromUtf16(text)) : std::string();
}

std::string Cp936Cut(std::string_view text, size_t maxBytes) {
    size_t end = 0;
    while (end < text.size()) {
        // A lead byte at the very end has no partner and counts as one byte. With D6 D0 41 and
        // maxBytes 1 the result is empty; with 2 it is D6 D0.
        const size_t step = IsCp936LeadByte(static_cast<unsigned char>(text[end])) && end + 1 < text.size() ? 2 : 1;
        if (end + step > maxBytes) break;
        end += step;
    }
    return std::string(text.substr(0, end));
}

int Cp936CompareNoCase(std::string_view a, std::string_view b) {
    size_t i = 0;
    while (i < a.size() && i < b.size()) {
        const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if (IsCp936LeadByte(ca) && i + 1 < a.size()) {
            // A double-byte character: both bytes as they are (a trail byte may look like a letter).
            if (ca != cb) return ca < cb ? -1 : 1;
            if (i + 1 >= b.size()) return 1;
            const auto ta = static_cast<unsigned char>(a[i + 1]), tb = static_cast<unsigned char>(b[i + 1]);
            if (ta != tb) return ta < tb ? -1 : 1;
            i += 2;
            continue;
        }
        const int la = ca >= 'A' && ca <= 'Z' ? ca + 32 : ca;
        const int lb = cb >= 'A' && cb <= 'Z' ? cb + 32 : cb;
        if (la != lb) return la < lb ? -1 : 1;
        ++i;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

namespace {
// The byte count of the character at i.
size_t CharLength(std::string_view text, size_t i) {
    return IsCp936LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}
}  // namespace

std::string Cp936Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

std::string Cp936Upper(std::string_view text) {
    std::string out(text);
    // Stepping by character leaves trail bytes alone: 81 61 stays as it is although 61 is the
    // letter a.
    for (size_t i = 0; i < out.size(); i += CharLength(out, i))
        if (out[i] >= 'a' && out[i] <= 'z') out[i] = char(out[i] - 'a' + 'A');
    return out;
}

size_t Cp936FindChar(std::string_view text, char c, size_t from) {
    // The walk starts at 0 because from may point at a trail byte. In 81 5C 5C a search for 5C
    // from 1 gives 2.
    for (size_t i = 0; i < text.size(); i += CharLength(text, i))
        if (i >= from && text[i] == c) return i;
    return std::string_view::npos;
}

}  // namespace kt
