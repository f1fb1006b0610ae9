#pragma once
// Private profile files read the way the platform's profile-string functions read them: section
// and key compared without regard to (ASCII) case, the value trimmed of blanks and cut to the
// caller's buffer size, a default for a missing file, section or key.
#include <cstddef>
#include <string>
#include <string_view>

namespace kt {

// The value of key in section of the INI file at path; the default when any of them is missing.
// The result holds at most bufferSize - 1 bytes (bufferSize 0 gives an empty text).
std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view fallback,
                                    size_t bufferSize, const std::string& path);

}  // namespace kt
