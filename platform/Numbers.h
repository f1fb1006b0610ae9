#pragma once
// Locale-independent number formatting and parsing for files, protocols and program texts.
// The process locale never changes the decimal point here.
#include <cstddef>
#include <string>
#include <string_view>

namespace kt {

// printf "%.*f": fixed notation with the given number of decimals.
std::string FormatFixed(double value, int decimals = 6);
// printf "%.*e" with an exponent of a sign and at least expDigits digits (the system's files use 3:
// 1.500000e+000).
std::string FormatExp(double value, int decimals = 6, int expDigits = 3);
// printf "%.*g".
std::string FormatGeneral(double value, int precision = 6);
// Decimal integer with a minus sign when negative, zero-padded to at least minDigits digits.
std::string FormatInt(long long value, int minDigits = 0);

// Parse the number at the start of the text as strtol/strtod would in the "C" locale: leading white
// space is skipped, a sign is allowed. Return the number of characters used; 0 when there is no
// number (value is then unchanged). Integers out of range saturate.
size_t ParseIntPrefix(std::string_view text, long long& value);
size_t ParseDoublePrefix(std::string_view text, double& value);
size_t ParseFloatPrefix(std::string_view text, float& value);

// atoi and atof: the number at the start of the text, 0 when there is none. AtoI saturates to int.
int AtoI(std::string_view text);
double AtoF(std::string_view text);

// The white space of the C library's isspace in the "C" locale.
constexpr bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The value of a hexadecimal digit (either case); -1 for any other character.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace kt
