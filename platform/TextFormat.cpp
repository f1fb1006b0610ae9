/*
 * Formats text in the manner of printf, but with arguments that know their own type, so a mismatch
 * with the conversion converts the value instead of misreading it. FormatText copies plain
 * characters, lets ParseSpec read each conversion into a Spec, takes the arguments it needs in
 * order and hands them to the integer, floating or text branch, which all finish in the same
 * padding step. CountConversions walks a format with the same parser, so both agree on what a
 * conversion is. The fixed-buffer variant formats in full first and then cuts the text to fit.
 */
#include "platform/TextFormat.h"

#include "platform/Codepage.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <vector>

namespace kt {

long long FormatArg::AsInt() const {
    if (auto p = std::get_if<long long>(&m_value)) return *p;
    if (auto p = std::get_if<double>(&m_value)) {
        if (!std::isfinite(*p)) return 0;
        // The limits lie just inside the long long range of about 9.22e18, so the cast below does
        // not meet a value it cannot hold, which would be undefined. Other values lose their
        // fraction: -2.7 gives -2.
        if (*p >= 9.2e18) return LLONG_MAX;
        if (*p <= -9.2e18) return LLONG_MIN;
        return static_cast<long long>(*p);
    }
    long long v = 0;
    ParseIntPrefix(std::get<std::string_view>(m_value), v);
    return v;
}

double FormatArg::AsDouble() const {
    if (auto p = std::get_if<double>(&m_value)) return *p;
    if (auto p = std::get_if<long long>(&m_value)) return static_cast<double>(*p);
    return AtoF(std::get<std::string_view>(m_value));
}

std::string FormatArg::AsText() const {
    if (auto p = std::get_if<std::string_view>(&m_value)) return std::string(*p);
    if (auto p = std::get_if<long long>(&m_value)) return FormatInt(*p);
    return FormatGeneral(std::get<double>(m_value), 6);
}

namespace {

// One parsed conversion. A width or precision of -1 means none was given, which differs from 0:
// "%.0f" asks for no decimals, "%f" for six.
struct Spec {
    bool left = false, plus = false, space = false, zero = false, alt = false;
    int width = -1;
    int precision = -1;
    char conv = 0;
};

std::string Pad(std::string body, const Spec& s, bool numeric) {
    if (s.width < 0 || int(body.size()) >= s.width) return body;
    size_t fill = size_t(s.width) - body.size();
    if (s.left) return body + std::string(fill, ' ');
    if (s.zero && numeric) {
        size_t at = 0;
        // Zeros go between the sign or 0x prefix and the digits: "-42" in width 6 becomes
        // "-00042", "0x2a" in width 8 becomes "0x00002a".
        if (!body.empty() && (body[0] == '-' || body[0] == '+' || body[0] == ' ')) at = 1;
        if (body.size() > at + 1 && body[at] == '0' && (body[at + 1] == 'x' || body[at + 1] == 'X')) at += 2;
        body.insert(at, fill, '0');
        return body;
    }
    return std::string(fill, ' ') + body;
}

std::string SignPrefix(bool negative, const Spec& s) {
    if (negative) return "-";
    if (s.plus) return "+";
    if (s.space) return " ";
    return "";
}

std::string FormatInteger(const Spec& s, const FormatArg& a) {
    long long v = a.AsInt();
    std::string digits;
    bool negative = false;
    if (s.conv == 'd' || s.conv == 'i') {
        negative = v < 0;
        unsigned long long mag = negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        char buf[32];
        digits.assign(buf, std::to_chars(buf, buf + sizeof(buf), mag).ptr);
    } else {
        // The system's int is 32 bits wide: negative values print as their 32-bit pattern.
        unsigned long long u = (v < 0 && v >= INT32_MIN) ? static_cast<unsigned long long>(static_cast<uint32_t>(v))
                                                         : static_cast<unsigned long long>(v);
        int base = s.conv == 'o' ? 8 : (s.conv == 'x' || s.conv == 'X') ? 16 : 10;
        char buf[32];
        // So -1 gives "ffffffff" with "%x" and "4294967295" with "%u", while a value below
        // INT32_MIN keeps all 64 bits.
        digits.assign(buf, std::to_chars(buf, buf + sizeof(buf), u, base).ptr);
        if (s.conv == 'X')
            for (char& c : digits) c = char(std::toupper(static_cast<unsigned char>(c)));
    }
    if (s.precision >= 0) {
        if (s.precision == 0 && v == 0) digits.clear();
        while (int(digits.size()) < s.precision) digits.insert(digits.begin(), '0');
    }
    std::string body;
    body.reserve(digits.size() + 2);
    if (s.conv == 'd' || s.conv == 'i') body.append(SignPrefix(negative, s));
    if (s.alt && v != 0) {
        if (s.conv == 'x') body.append("0x");
        if (s.conv == 'X') body.append("0X");
        if (s.conv == 'o' && (digits.empty() || digits[0] != '0')) body.append("0");
    }
    body.append(digits);
    Spec padSpec = s;
    // A precision already fixes the number of digits, so the zero flag is dropped and "%05.3d" of
    // 7 gives "  007".
    if (s.precision >= 0) padSpec.zero = false;
    return Pad(std::move(body), padSpec, true);
}

std::string FormatFloating(const Spec& s, const FormatArg& a) {
    double v = a.AsDouble();
    int prec = s.precision < 0 ? 6 : s.precision;
    // The sign is split off and the magnitude formatted alone, so that SignPrefix can apply the
    // "+" and blank flags. signbit also catches negative zero, which "%.1f" prints as "-0.0"; NaN
    // gets no minus.
    bool negative = std::signbit(v) && !std::isnan(v);
    double mag = std::fabs(v);
    std::string body;
    switch (s.conv) {
    case 'f': case 'F': body = FormatFixed(mag, prec); break;
    case 'e': case 'E': body = FormatExp(mag, prec, 3); break;
    default: body = FormatGeneral(mag, prec); break;
    }
    if (s.conv == 'E' || s.conv == 'G' || s.conv == 'F')
        for (char& c : body) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (s.alt && prec == 0 && body.find('.') == std::string::npos && std::isfinite(mag)) body += '.';
    Spec padSpec = s;
    // Infinity and NaN are padded with blanks, since "000inf" would not read as a number.
    if (!std::isfinite(v)) padSpec.zero = false;
    std::string signedBody = SignPrefix(negative, s);
    signedBody.append(body);
    return Pad(std::move(signedBody), padSpec, true);
}

// Parses one conversion at format[i] == '%'. Returns the index after it, or npos when the text
// there is no complete conversion.
size_t ParseSpec(std::string_view f, size_t i, Spec& s, bool& widthStar, bool& precStar) {
    size_t j = i + 1;
    // Flags may come in any order and repeat. A leading 0 is taken as a flag, so a width read
    // below starts with 1 to 9: "%08d" means zero fill and width 8.
    for (; j < f.size(); ++j) {
        char c = f[j];
        if (c == '-') s.left = true;
        else if (c == '+') s.plus = true;
        else if (c == ' ') s.space = true;
        else if (c == '0') s.zero = true;
        else if (c == '#') s.alt = true;
        else break;
    }
    if (j < f.size() && f[j] == '*') {
        widthStar = true;
        ++j;
    } else {
        int w = 0;
        bool any = false;
        while (j < f.size() && f[j] >= '0' && f[j] <= '9') {
            // Stops accumulating at six digits so that a long run cannot overflow int, while the
            // loop still consumes the rest.
            if (w < 100000) w = w * 10 + (f[j] - '0');
            any = true;
            ++j;
        }
        if (any) s.width = w;
    }
    if (j < f.size() && f[j] == '.') {
        ++j;
        if (j < f.size() && f[j] == '*') {
            precStar = true;
            ++j;
        } else {
            int p = 0;
            while (j < f.size() && f[j] >= '0' && f[j] <= '9') {
                if (p < 100000) p = p * 10 + (f[j] - '0');
                ++j;
            }
            // A point without digits means precision 0, not the default.
            s.precision = p;
        }
    }
    // Length modifiers change nothing: arguments carry their own type.
    if (f.substr(j, 3) == "I64") j += 3;
    else if (f.substr(j, 2) == "ll" || f.substr(j, 2) == "hh") j += 2;
    else if (j < f.size() && (f[j] == 'l' || f[j] == 'h' || f[j] == 'L' || f[j] == 'q' || f[j] == 'z' || f[j] == 'j' || f[j] == 't')) ++j;
    if (j >= f.size()) return std::string_view::npos;
    s.conv = f[j];
    switch (s.conv) {
    case 'd': case 'i': case 'u': case 'o': case 'x': case 'X': case 'c': case 's':
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G':
        return j + 1;
    default:
        // Other letters, "p" and "n" among them, are no conversions here: the caller copies the
        // percent sign as text and takes no argument.
        return std::string_view::npos;
    }
}

}  // namespace

std::string FormatText(std::string_view f, std::initializer_list<FormatArg> argList) {
    std::vector<const FormatArg*> args;
    args.reserve(argList.size());
    for (const FormatArg& a : argList) args.push_back(&a);
    size_t next = 0;
    std::string out;
    out.reserve(f.size() + 16);
    size_t i = 0;
    while (i < f.size()) {
        char c = f[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        Spec s;
        bool widthStar = false, precStar = false;
        size_t end = ParseSpec(f, i, s, widthStar, precStar);
        if (end == std::string_view::npos) {
            out += c;
            ++i;
            continue;
        }
        size_t needed = size_t(widthStar) + size_t(precStar) + 1;
        if (next + needed > args.size()) {
            // Not enough arguments: the rest of the text stays as it stands.
            out.append(f.substr(i, end - i));
            i = end;
            // Marks the arguments as used up, so that a later conversion needing fewer does not
            // take a leftover: with one argument, "%*d %s" stays as written.
            next = args.size();
            continue;
        }
        // Stars take their arguments before the value, width first: "%*.*f" with 8, 2 and 3.14159
        // gives "    3.14". A negative width means left alignment, a negative precision none at
        // all.
        if (widthStar) {
            long long w = args[next++]->AsInt();
            if (w < 0) {
                s.left = true;
                w = -w;
            }
            s.width = int(std::min<long long>(w, 100000));
        }
        if (precStar) {
            long long p = args[next++]->AsInt();
            s.precision = p < 0 ? -1 : int(std::min<long long>(p, 100000));
        }
        const FormatArg& a = *args[next++];
        switch (s.conv) {
        case 's': {
            std::string t = a.AsText();
            if (s.precision >= 0 && size_t(s.precision) < t.size()) t.resize(size_t(s.precision));
            out += Pad(t, s, false);
            break;
        }
        case 'c': {
            // A text argument gives its first byte, an empty one a zero byte, which stays in the
            // result and counts toward the width.
            std::string t(1, a.IsText() ? (a.AsText().empty() ? '\0' : a.AsText()[0]) : char(a.AsInt()));
            out += Pad(t, s, false);
            break;
        }
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G':
            out += FormatFloating(s, a);
            break;
        default:
            out += FormatInteger(s, a);
            break;
        }
        i = end;
    }
    return out;
}

int CountConversions(std::string_view f) {
    int n = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') continue;
        if (i + 1 < f.size() && f[i + 1] == '%') {
            ++i;
            continue;
        }
        Spec s;
        bool ws = false, ps = false;
        size_t end = ParseSpec(f, i, s, ws, ps);
        if (end == std::string_view::npos) continue;
        // Each star takes an argument of its own, so "%*.*f" counts as 3.
        n += 1 + int(ws) + int(ps);
        i = end - 1;
    }
    return n;
}

}  // namespace kt

int FormatString512(char (&buffer)[512], std::string_view format, std::initializer_list<kt::FormatArg> args) {
    // Keeps one byte for the terminator. The text is complete before the buffer is written, so the
    // format or an argument may point into that same buffer.
    const std::string text = kt::Cp936Cut(kt::FormatText(format, args), sizeof buffer - 1);
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = 0;
    return int(text.size());
}
