#pragma once
// The picture of a question or an exercise: the whole image file kept as bytes, decoded only when
// shown.
#include <cstdint>
#include <string>
#include <vector>

// Pictures above this size are refused, as the record readers refuse them.
constexpr int32_t kMaxPictureFileBytes = 32 << 20;

// Replaces picture by the bytes of the file; an empty path leaves it empty and succeeds. A file
// that cannot be read (or is above the limit) leaves it empty, shows the reason in an English error
// box captioned "KTCNC Picture Error" and returns false.
bool LoadPictureFile(const std::string& path, std::vector<unsigned char>& picture);
