#pragma once
// 24-bit BMP files as RGBA pixels for textures.
#include <cstddef>
#include <string>
#include <vector>

// Reads a 24-bit, bottom-up BMP file into width x height x 4 bytes (red, green, blue, alpha), rows
// in file order (the bottom row first). Alpha is 0 where red and blue are both 255 (magenta and
// white are transparent), else 255. Empty when the file cannot be read, is not a 24-bit bottom-up
// BMP or its headers do not agree with its size; `why` (when given) then says which.
std::vector<unsigned char> LoadBmpFile(const std::string& path, int& width, int& height, std::string* why = nullptr);
std::vector<unsigned char> ReadBmp(const unsigned char* data, size_t size, int& width, int& height,
                                   std::string* why = nullptr);

// Files larger than this are not textures of ours.
constexpr size_t kMaxBmpBytes = 64u << 20;
