#pragma once
// Columns of a CP936 line: every byte is one column and a double-byte character takes two. These
// helpers keep cursor moves, deletions and cut-outs on whole characters, so that no edit or
// display splits a Chinese character of a program text.
#include <string>
#include <string_view>

namespace sinumerik {

// Bytes of the character that starts at `column` (1, or 2 for a complete double-byte character).
int CharLength(std::string_view line, int column);
// The first column of the character that holds `column`; columns outside the line stay as they are.
int CharStart(std::string_view line, int column);
// The first column of the character before `column` (0 at the start).
int PreviousCharStart(std::string_view line, int column);
// Bytes from..to-1 of the line; a character cut by either end is shown as blanks, one per column,
// so that the cut-out keeps its width.
std::string Slice(std::string_view line, int from, int to);

}  // namespace sinumerik
