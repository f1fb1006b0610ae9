#pragma once
// The pieces of a SINUMERIK word that every SINUMERIK dialect reads the same way: the decimal
// number, where a value ends, and the R-parameter list an expression is evaluated with.
#include <cstddef>
#include <string>
#include <string_view>

namespace siemens {

// Value texts longer than this are refused, never cut.
constexpr size_t kMaxValueLength = 127;

// A decimal number of digits, one sign and one point, nothing after it; false for anything else,
// for a value out of the double range and for a text longer than kMaxValueLength.
bool ParseNumber(std::string_view text, double& value);

// Of a value that is no number: the index of the first character after the longest number at
// its start (its last character when the whole value reads as one). value must not be empty.
size_t FirstBadNumberChar(std::string_view value);

// Where the value of the word named address ends, from start: end becomes the index of its last
// character and expression 1 when it is an expression (a name ending in "=" or a value opening
// with "("). An expression runs up to a letter that begins the next word: after a digit or ")",
// or after a blank when no operator stands before it. A number runs over digits, signs and
// points. 0 when no number starts at start.
int FindValueEnd(std::string_view text, std::string_view address, int start, int& end, int& expression);

// How an R with more digits than the parameters have is read: as the longest name that fits (R100
// in R1000 when there are 250), or as no name at all, so that the evaluator refuses the word.
enum class RNames { LongestFit, WholeNumber };

// "R12=1.5;R1=20" for every R<n> (n below count) the text names, highest number first, each value
// written so that it reads back as the same double.
std::string ListRParameters(std::string_view text, const double* values, int count,
                            RNames names = RNames::LongestFit);

}  // namespace siemens
