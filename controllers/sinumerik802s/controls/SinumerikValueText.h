#pragma once
// Typed values of the SINUMERIK screens: the number that leads a text, read the same way whatever
// the locale, and the trimmed printf forms the screens show.
#include <string>
#include <string_view>

namespace sinumerik {

// The leading decimal number (blanks before it skipped, the rest ignored); 0 for a text that does
// not start with a number and for one that is not finite or overflows a double.
double LeadingDouble(std::string_view text);
// The same with an exponent read as C's atof reads it ("2e9"; "1.5e" is 1.5).
double LeadingDoubleWithExponent(std::string_view text);
// The leading decimal integer; false (value untouched) when there is none or it does not fit.
bool LeadingInt(std::string_view text, int& value);
// The leading integer as C's atoi would read it, 0 for none and for one that does not fit.
int LeadingIntOrZero(std::string_view text);
// Whether single precision holds the number (the zero offsets are floats): finite and not beyond
// the largest float.
bool FitsFloat(double value);
// printf of one double as it stands, and with the leading blanks removed.
std::string Formatted(const char* format, double value);
std::string TrimmedDouble(const char* format, double value);
std::string TrimLeft(std::string text);

}  // namespace sinumerik
