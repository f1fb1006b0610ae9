#pragma once
// Private profile files read the way the platform's profile-string functions read them: the file
// name and the section and key compared without regard to (ASCII) case, the value trimmed of
// blanks and cut to the caller's buffer size, a default for a missing file, section or key.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kt {

// The value of key in section of the INI file at path; the default when any of them is missing.
// The result holds at most bufferSize - 1 bytes (bufferSize 0 gives an empty text).
std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view fallback,
                                    size_t bufferSize, const std::string& path);

// The value read as a decimal number: an optional sign and the digits that follow it (" 12ab"
// gives 12, "x" gives 0); the default when the file, section or key is missing. Values beyond the
// int range are clamped.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int fallback, const std::string& path);

// Sets key in section to value, creating the file, the section (at the end) or the key (at the end
// of its section) when missing; an existing key keeps its spelling and place. The file is written
// beside and renamed; false when it cannot be written.
bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               const std::string& path);
// The same for several keys of one section in one writing of the file, in order (a key given
// twice takes the later value).
bool WritePrivateProfileStrings(std::string_view section, const std::vector<std::pair<std::string, std::string>>& entries,
                                const std::string& path);

}  // namespace kt
