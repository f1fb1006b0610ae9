#pragma once
// Conversion between the system's Chinese ANSI code page (CP936/GBK) and UTF-8.
// The system's texts are CP936 byte strings; conversion happens only at the edges (display, input,
// file names on disk). Bytes that are not valid in the source encoding become a replacement
// character ("\xEF\xBF\xBD" in UTF-8, "?" in CP936); conversion never fails.
#include <string>
#include <string_view>

class QString;

namespace kt {

std::string Cp936ToUtf8(std::string_view cp936);
std::string Utf8ToCp936(std::string_view utf8);

QString FromCp936(std::string_view cp936);
std::string ToCp936(const QString& text);

// True when byte b starts a double-byte character of CP936.
constexpr bool IsCp936LeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

// A NUL-terminated CP936 text as UTF-16 with its terminator in a buffer of capacity wide
// characters: 0 with nothing written when it needs more, else 1.
int AnsiToWide(const char* text, char16_t* buffer, size_t capacity);
// A NUL-terminated UTF-16 text in the OEM code page (CP936 here), replacing output.
void WideToOemText(const char16_t* text, std::string& output);

// The text cut to at most maxBytes bytes without splitting a double-byte character.
std::string Cp936Cut(std::string_view text, size_t maxBytes);

// Compares two CP936 texts without regard to the case of ASCII letters; the bytes of double-byte
// characters are compared as they are. Negative, zero or positive like strcmp.
int Cp936CompareNoCase(std::string_view a, std::string_view b);

// The text without leading and trailing white space (blank, tab, line ends, vertical tab, form
// feed). No trail byte of a double-byte character is white space, so none is cut.
std::string Cp936Trim(std::string_view text);
// The text with its ASCII letters in upper case; the bytes of double-byte characters are kept as
// they are (a trail byte may look like a letter).
std::string Cp936Upper(std::string_view text);
// The position of the first single-byte character c at or after from, never the trail byte of a
// double-byte character; npos when there is none.
size_t Cp936FindChar(std::string_view text, char c, size_t from = 0);

}  // namespace kt
