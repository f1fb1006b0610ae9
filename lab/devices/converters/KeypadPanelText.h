#pragma once
// Text rules that the two-line inverter keypads share: CP936 display texts, the numbers they
// print, the digit roll under the edit cursor and the value text of a parameter being edited.
#include <string>

class ConverterParamTable;

namespace keypad_text {

// The CP936 bytes of a UTF-8 literal, converted once.
const std::string& Gbk(const char* utf8);
// printf of one real ("%06.2f").
std::string FormatReal(const char* format, double value);
// "%04d" with the point two places from the right: 6000 gives 60.00, 500 gives 05.00.
std::string MonitorNumber(int hundredths);
// 0-9 up or down with wrap; any other character counts as 0.
char RollDigit(char c, bool up);
// The digit under a cursor counted from the right end (0 = last character) stepped in place.
void StepDigit(std::string& value, int cursor, bool up);
// The text with the character under the cursor blanked.
std::string BlankAt(std::string value, int cursor);
// The current entry's raw value zero-filled to its digit count, reprinted with its decimals
// (raw 6000, 5 digits, divisor 100: 060.00); digits and decimals are returned.
std::string EntryValueText(const ConverterParamTable& t, int& digits, int& decimals);
// The value text without its point, read as an integer (060.00 gives 6000).
int ParseValueText(std::string value);

}  // namespace keypad_text
