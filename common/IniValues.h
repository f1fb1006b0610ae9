#pragma once
// Reading and writing the typed value lines of INI files: one line of numbers and words separated
// by blanks, read field by field as the C library's sscanf does and written as its printf does,
// always without regard to the process locale.
#include "common/IniStore.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace kt {

using ScanField = std::variant<int*, float*, double*, std::string*>;

// Reads the text with a format of "%d", "%f" (float), "%lf" (double), "%s" (a word), blanks (any
// run of white space, also none) and literal characters. Stops at the first field that does not
// match; fields after it keep their contents. Returns the number of fields read.
int ScanFields(std::string_view text, std::string_view format, std::initializer_list<ScanField> fields);

// Every occurrence of from (left to right, not overlapping) replaced by to.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

// The colour value with red in the lowest byte, from the low byte of each part.
constexpr unsigned MakeRgb(int r, int g, int b) {
    return unsigned(r & 0xFF) | unsigned(g & 0xFF) << 8 | unsigned(b & 0xFF) << 16;
}

// The error texts of the INI classes. Language selector 0 gives the Chinese texts (CP936).
enum class IniError { SectionMissing, SectionMissingTyped, EntryMissing, EntryMissingName, CannotOpen };
const std::string& IniErrorText(IniError error, int languageSelector);

}  // namespace kt
