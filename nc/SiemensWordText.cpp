// Numbers, value ends and R lists shared by the SINUMERIK block readers.
#include "nc/SiemensWordText.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <vector>

namespace siemens {
namespace {

// Reads numbers, finds where word values end and lists the R parameters a text names, with no
// state between calls. ParseNumber checks length and sign, tries ParseShortDecimal and falls back
// on from_chars for what that declines. The character tests know ASCII capitals only: FindValueEnd
// folds case through Upper first, while ListRParameters looks for a capital R.
char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "-12.345": a sign, digits, a point and digits, 15 digits at most. The digits as an integer and
// the power of ten are exact doubles, so one division gives the correctly rounded value, the one
// from_chars gives, without its general machinery.
bool ParseShortDecimal(const char* p, const char* last, double& value) {
    // Up to 1e14 is enough: of at most 15 digits, at least one stands before the point.
    static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    uint64_t digits = 0;
    int count = 0, decimals = -1;  // -1: no point yet
    for (; p != last; ++p) {
        if (IsDigit(*p)) {
            if (++count > 15) return false;
            digits = digits * 10 + uint64_t(*p - '0');
            if (decimals >= 0) ++decimals;
        } else if (*p == '.' && decimals < 0 && count > 0) {
            // A point needs a digit before it, and the check after the loop wants one behind it,
            // so ".5" and "5." are left to from_chars.
            decimals = 0;
        } else {
            return false;
        }
    }
    if (count == 0 || decimals == 0) return false;
    double v = double(digits);
    // "-12.345" arrives here as 12345 with 3 decimals and is divided by 1000.
    if (decimals > 0) v /= kTens[decimals];
    value = negative ? -v : v;
    return true;
}

}  // namespace

bool ParseNumber(std::string_view text, double& value) {
    if (text.size() > kMaxValueLength) return false;
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    // from_chars takes a minus but no plus, so the plus was skipped above; without this test "+-5"
    // would then read as -5.
    if (first == last || *first == '+' || (first != text.data() && *first == '-')) return false;
    if (ParseShortDecimal(first, last, value)) return true;
    auto [end, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range) return false;
    // "12X" stops before the X and is refused, but value already holds 12 by then, so callers must
    // go by the result.
    return ec == std::errc() && end == last;
}

size_t FirstBadNumberChar(std::string_view value) {
    // In "12.5.3" the answer is 4, the second point; a lone "+" gives 0.
    size_t first = value[0] == '+' || value[0] == '-' ? 1 : 0;
    bool point = false;
    while (first < value.size() && (IsDigit(value[first]) || (value[first] == '.' && !point))) {
        point = point || value[first] == '.';
        ++first;
    }
    return first >= value.size() ? value.size() - 1 : first;
}

int FindValueEnd(std::string_view text, std::string_view address, int start, int& end, int& expression) {
    const int n = int(text.size());
    expression = 0;
    int k = start;
    while (k >= 0 && k < n && text[size_t(k)] == ' ') ++k;
    // The blanks are skipped only to look for the bracket; the value still begins at start.
    if (k >= 0 && k < n && text[size_t(k)] == '(') expression = 1;
    if (!address.empty() && address.back() == '=') expression = 1;
    if (start < 0) return 0;
    if (expression) {
        char previous = 0, lastSolid = 0;
        int i = start;
        for (; i < n; ++i) {
            char c = Upper(text[size_t(i)]);
            if (IsLetter(c)) {
                // strchr finds the terminating zero when asked for 0, so a blank stands in until a
                // solid character has been seen. In "R1+R2 X5" the X follows a blank and a digit,
                // so the value ends at index 5, blank included; in "R1 + R2" the plus keeps it
                // going.
                bool afterBlank = previous == ' ' && !std::strchr("+-*/", lastSolid ? lastSolid : ' ');
                bool afterNumber = IsDigit(previous) || previous == ')';
                if (afterBlank || afterNumber) break;
            }
            previous = c;
            if (c != ' ') lastSolid = c;
        }
        // When start is at the end of the text, end becomes start - 1, an empty value, and the
        // result is still 1.
        end = i - 1;
        return 1;
    }
    if (start >= n) return 0;
    auto numberChar = [](char c) { return IsDigit(c) || c == '+' || c == '-' || c == '.'; };
    char first = text[size_t(start)];
    // One leading blank is accepted as part of the number. The order of signs and points is not
    // checked here, so "1-2" counts as one value.
    if (!numberChar(first) && first != ' ') return 0;
    int i = start + 1;
    while (i < n && numberChar(text[size_t(i)])) ++i;
    end = i - 1;
    return 1;
}

std::string ListRParameters(std::string_view text, const double* values, int count, RNames names) {
    // Names at different R's never overlap, so one pass over the text finds them all.
    std::vector<bool> named(size_t(count > 0 ? count : 0), false);
    bool any = false;
    for (size_t at = text.find('R'); at != std::string_view::npos; at = text.find('R', at + 1)) {
        int best = -1, n = 0;
        for (size_t i = at + 1; i < text.size() && IsDigit(text[i]); ++i) {
            // With count 250, R1000 passes 1, 10 and 100 before 1000 is too large: LongestFit
            // keeps 100, WholeNumber drops the name. Leaving at once also keeps n from growing
            // with a long run of digits.
            n = n * 10 + (text[i] - '0');
            if (n >= count) {
                if (names == RNames::WholeNumber) best = -1;
                break;
            }
            best = n;
            if (n == 0) break;  // R0 only: R01 is no name
        }
        if (best >= 0) {
            // A flag for each number lists a parameter once, however often the text names it.
            named[size_t(best)] = true;
            any = true;
        }
    }
    std::string result;
    if (!any) return result;
    for (int n = count - 1; n >= 0; --n) {
        if (!named[size_t(n)]) continue;
        // The shortest fixed form that reads back as the same double (0.0004 stays 0.0004).
        char value[400];
        auto [last, ec] = std::to_chars(value, value + sizeof(value), values[n], std::chars_format::fixed);
        if (!result.empty()) result += ';';
        result += 'R';
        result += std::to_string(n);
        result += '=';
        result.append(value, ec == std::errc() ? size_t(last - value) : 0);
    }
    return result;
}

}  // namespace siemens
