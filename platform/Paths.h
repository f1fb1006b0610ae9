#pragma once
// Paths. The system writes Windows paths ("%s\lang\%s"); here paths are joined with "/" and
// backslashes are turned into slashes at the edge. Names that come from data files may differ in
// case from the files on disk: ResolvePath matches each component without regard to (ASCII) case
// when the exact name is missing.
#include <string>
#include <string_view>

namespace kt {

// Backslashes become slashes; runs of separators collapse into one (a leading "//" is kept as "/").
std::string ToNativePath(std::string_view path);

// Joins two parts with one "/" (backslashes in either part count as separators).
std::string JoinPath(std::string_view a, std::string_view b);
template <typename... Rest>
std::string JoinPath(std::string_view a, std::string_view b, Rest... rest) {
    return JoinPath(JoinPath(a, b), rest...);
}

// The existing file or folder that the path names: the exact path when it exists, else the path
// whose components match case-insensitively, component by component (the first match in name
// order wins). When no such file exists, the native form of the path is returned, so that a
// caller can create it.
std::string ResolvePath(std::string_view path);

// The folder part (without trailing separator) and the last component of a path.
std::string ParentPath(std::string_view path);
std::string FileNamePart(std::string_view path);

bool PathExists(std::string_view path);
bool IsDirectory(std::string_view path);

}  // namespace kt
