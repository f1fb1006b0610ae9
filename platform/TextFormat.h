#pragma once
// printf-style formatting for texts that come from editable files (language and alarm texts used
// as formats). Conversions are filled from typed arguments in order; a conversion without an
// argument is left in the text as it stands, so a stray "%s" in a file can never read memory.
// Numbers are formatted without regard to the process locale; "%e" writes a three-digit exponent
// as the system's files do.
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace kt {

class FormatArg {
public:
    FormatArg(int v) : m_value(static_cast<long long>(v)) {}
    FormatArg(unsigned v) : m_value(static_cast<long long>(v)) {}
    FormatArg(long v) : m_value(static_cast<long long>(v)) {}
    FormatArg(unsigned long v) : m_value(static_cast<long long>(v)) {}
    FormatArg(long long v) : m_value(v) {}
    FormatArg(unsigned long long v) : m_value(static_cast<long long>(v)) {}
    FormatArg(char v) : m_value(static_cast<long long>(static_cast<unsigned char>(v))) {}
    FormatArg(double v) : m_value(v) {}
    FormatArg(float v) : m_value(static_cast<double>(v)) {}
    FormatArg(const char* v) : m_value(std::string_view(v ? v : "")) {}
    FormatArg(std::string_view v) : m_value(v) {}
    FormatArg(const std::string& v) : m_value(std::string_view(v)) {}

    bool IsInt() const { return std::holds_alternative<long long>(m_value); }
    bool IsDouble() const { return std::holds_alternative<double>(m_value); }
    bool IsText() const { return std::holds_alternative<std::string_view>(m_value); }
    long long AsInt() const;
    double AsDouble() const;
    std::string AsText() const;

private:
    std::variant<long long, double, std::string_view> m_value;
};

// Supports flags "-+ 0#", width and precision (also "*"), length modifiers (h, l, ll, L, I64) and
// the conversions d i u o x X c s f F e E g G and "%%".
std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args);

// Number of conversions in the format (not counting "%%").
int CountConversions(std::string_view format);

}  // namespace kt

// FormatText into a buffer of 512 bytes with its terminating zero: a longer text is cut at 511
// bytes, never inside a double-byte character. The number of bytes written before the zero.
int FormatString512(char (&buffer)[512], std::string_view format, std::initializer_list<kt::FormatArg> args);
