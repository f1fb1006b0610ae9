/*
 * Converts numbers to and from text with to_chars and from_chars, which ignore the process locale,
 * so the decimal separator is a point in both directions. The floating formatters fill in a
 * default precision and share one helper that turns a double into characters; the exponent form
 * then widens the exponent. The prefix parsers skip blanks, take the sign themselves, report how
 * many characters they used and leave the caller's value alone when they find no number. AtoI and
 * AtoF build on them and turn that last case into zero.
 */
#include "platform/Numbers.h"

#include <charconv>
#include <climits>
#include <limits>
#include <cmath>
#include <system_error>

namespace kt {
namespace {

std::string NonFinite(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    return value < 0 ? "-inf" : "inf";
}

std::string ToChars(double value, std::chars_format fmt, int precision) {
    if (!std::isfinite(value)) return NonFinite(value);
    // Fixed notation of 1e308 with many decimals needs a few hundred characters.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof(buf), value, fmt, precision);
    if (r.ec != std::errc()) return NonFinite(value);
    return std::string(buf, r.ptr);
}

size_t SkipSpace(std::string_view t) {
    size_t i = 0;
    while (i < t.size() && IsSpace(t[i])) ++i;
    return i;
}

template <typename T>
size_t ParseFloating(std::string_view text, T& value) {
    size_t i = SkipSpace(text);
    size_t start = i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // from_chars takes neither a plus sign nor a minus before a sign, so the sign is ours.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) return 0;
    T v{};
    auto r = std::from_chars(text.data() + i, text.data() + text.size(), v, std::chars_format::general);
    if (r.ec == std::errc::invalid_argument) return 0;
    if (r.ec == std::errc::result_out_of_range) {
        // Like strtod: huge values become infinity, tiny ones zero; the digits are used either way.
        bool tiny = false;
        for (const char* p = text.data() + i; p < r.ptr; ++p) {
            if (*p == 'e' || *p == 'E') {
                tiny = p + 1 < r.ptr && p[1] == '-';
                break;
            }
        }
        v = tiny ? T(0) : std::numeric_limits<T>::infinity();
    }
    (void)start;
    value = negative ? -v : v;
    // The count runs from the start of the text, blanks and sign included: "  -2.5x" gives 6.
    return size_t(r.ptr - text.data());
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
    if (decimals < 0) decimals = 6;
    return ToChars(value, std::chars_format::fixed, decimals);
}

std::string FormatExp(double value, int decimals, int expDigits) {
    if (decimals < 0) decimals = 6;
    std::string s = ToChars(value, std::chars_format::scientific, decimals);
    size_t e = s.find('e');
    if (e == std::string::npos || e + 2 > s.size()) return s;
    // Skips the "e" and the sign, leaving the bare exponent digits to pad: 1.5 comes as
    // "1.500000e+00", and expDigits 3 makes it "1.500000e+000". Longer exponents are not cut.
    std::string digits = s.substr(e + 2);
    while (int(digits.size()) < expDigits) digits.insert(digits.begin(), '0');
    return s.substr(0, e + 2) + digits;
}

std::string FormatGeneral(double value, int precision) {
    if (precision < 0) precision = 6;
    if (precision == 0) precision = 1;
    return ToChars(value, std::chars_format::general, precision);
}

std::string FormatInt(long long value, int minDigits) {
    char buf[32];
    // Negating in unsigned arithmetic also works for LLONG_MIN, whose magnitude does not fit a
    // long long. The sign is added after padding and not counted: -5 with minDigits 3 gives
    // "-005".
    unsigned long long mag = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                       : static_cast<unsigned long long>(value);
    auto r = std::to_chars(buf, buf + sizeof(buf), mag);
    std::string digits(buf, r.ptr);
    while (int(digits.size()) < minDigits) digits.insert(digits.begin(), '0');
    return value < 0 ? "-" + digits : digits;
}

size_t ParseIntPrefix(std::string_view text, long long& value) {
    size_t i = SkipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    size_t digitsStart = i;
    unsigned long long mag = 0;
    bool overflow = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        unsigned d = unsigned(text[i] - '0');
        // The test comes before the multiplication so that mag cannot wrap. After an overflow the
        // remaining digits are still consumed, so the returned count covers the whole number.
        if (mag > (ULLONG_MAX - d) / 10) overflow = true;
        else mag = mag * 10 + d;
        ++i;
    }
    if (i == digitsStart) return 0;
    if (negative) {
        // 2 to the power 63 is valid as a negative number, but it does not fit the signed type
        // before negation, so it maps straight to LLONG_MIN.
        value = (overflow || mag > 1ULL + LLONG_MAX) ? LLONG_MIN
                : mag == 1ULL + LLONG_MAX        ? LLONG_MIN
                                                 : -static_cast<long long>(mag);
    } else {
        value = (overflow || mag > static_cast<unsigned long long>(LLONG_MAX)) ? LLONG_MAX
                                                                              : static_cast<long long>(mag);
    }
    return i;
}

size_t ParseDoublePrefix(std::string_view text, double& value) { return ParseFloating(text, value); }
size_t ParseFloatPrefix(std::string_view text, float& value) { return ParseFloating(text, value); }

int AtoI(std::string_view text) {
    long long v = 0;
    if (ParseIntPrefix(text, v) == 0) return 0;
    // ParseIntPrefix has already saturated to long long, so only the two int limits are left to
    // apply: "3000000000" gives INT_MAX.
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return int(v);
}

double AtoF(std::string_view text) {
    double v = 0.0;
    if (ParseDoublePrefix(text, v) == 0) return 0.0;
    return v;
}

}  // namespace kt
