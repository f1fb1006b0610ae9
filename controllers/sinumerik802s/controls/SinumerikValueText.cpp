/*
 * Reads the number that leads a text and prints doubles through printf formats. Both double
 * readers share one scanner, which first measures how far the number reaches and then gives only
 * that stretch to std::from_chars, so the locale cannot change what counts as the decimal point.
 * The integer reader hands its text to std::from_chars directly. Failures end in 0 or false, not
 * in an exception.
 */
#include "controllers/sinumerik802s/controls/SinumerikValueText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace sinumerik {

namespace {
std::string_view SkipBlanks(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    return text.substr(i);
}
}  // namespace

namespace {
// The number at the start of the text; with the flag an exponent ("2e9") belongs to it.
double LeadingNumber(std::string_view text, bool exponent) {
    text = SkipBlanks(text);
    // std::from_chars accepts a leading minus but no plus, so the plus has to go first.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    // Only digits, one point and a sign count: "inf", "nan" and hexadecimal forms are no numbers here.
    size_t end = 0;
    if (end < text.size() && text[end] == '-') ++end;
    bool digits = false, point = false;
    for (; end < text.size(); ++end) {
        const char c = text[end];
        if (c >= '0' && c <= '9') digits = true;
        else if (c == '.' && !point) point = true;
        else break;
    }
    if (!digits) return 0.0;
    // The exponent counts only when a digit follows it. In "2e-3x" the end moves from 1 to 4 and
    // the value is 0.002; in "1.5e+" it stays at 3 and the value is 1.5.
    if (exponent && end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        size_t e = end + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        if (e < text.size() && text[e] >= '0' && text[e] <= '9') {
            while (e < text.size() && text[e] >= '0' && text[e] <= '9') ++e;
            end = e;
        }
    }
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + end, value,
                                           exponent ? std::chars_format::general : std::chars_format::fixed);
    // A number out of a double's range, such as "1e999", comes back as an error and also gives 0.
    if (ec != std::errc() || !std::isfinite(value)) return 0.0;
    return value;
}
}  // namespace

double LeadingDouble(std::string_view text) { return LeadingNumber(text, false); }

double LeadingDoubleWithExponent(std::string_view text) { return LeadingNumber(text, true); }

bool LeadingInt(std::string_view text, int& value) {
    text = SkipBlanks(text);
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    int v = 0;
    // Parsing stops at the first character that is no digit, so "12.7" gives 12.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc()) return false;
    value = v;
    return true;
}

int LeadingIntOrZero(std::string_view text) {
    int v = 0;
    return LeadingInt(text, v) ? v : 0;
}

std::string TrimLeft(std::string text) {
    // Only blanks are removed, not tabs; a text of nothing but blanks becomes empty.
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string Formatted(const char* format, double value) {
    // Even the largest double fits in "%f" form, with 309 digits before the point. Longer output
    // is cut to 511 characters. The format must consume exactly one double.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string TrimmedDouble(const char* format, double value) { return TrimLeft(Formatted(format, value)); }

// NaN fails the comparison and infinity exceeds the limit, so both give false without a test of
// their own.
bool FitsFloat(double value) { return std::fabs(value) <= double(std::numeric_limits<float>::max()); }

}  // namespace sinumerik
