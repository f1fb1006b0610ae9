/*
 * Builds small BMP images as byte arrays, so that tests can patch single header fields with Put32
 * before reading them or save them with WriteBmp.
 */
#pragma once
// 24-bit BMP files made in tests.
#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace kt_test {

// Stores the lowest byte first, as BMP headers need: uint32_t(-4) becomes FC FF FF FF. The four
// bytes must already exist in the array.
inline void Put32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// A bottom-up BMP whose pixel (x, y) (y = 0 the bottom row) is colour(x, y) as (r, g, b).
inline std::vector<unsigned char> MakeBmp(int w, int h, std::function<std::array<int, 3>(int, int)> colour, int bits = 24) {
    // Rows are rounded up to a multiple of 4 bytes: width 5 gives 15, then 16.
    const size_t stride = (size_t(w) * 3 + 3) / 4 * 4;
    std::vector<unsigned char> b(54 + stride * h, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, uint32_t(b.size()));
    Put32(b, 10, 54);
    Put32(b, 14, 40);
    Put32(b, 18, uint32_t(w));
    Put32(b, 22, uint32_t(h));
    b[26] = 1;
    // Changes the header alone; the pixels are written as three bytes whatever `bits` says.
    b[28] = static_cast<unsigned char>(bits);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto c = colour(x, y);
            unsigned char* p = &b[54 + y * stride + x * 3];
            // The file holds blue first, so the (r, g, b) triple is stored in reverse.
            p[0] = static_cast<unsigned char>(c[2]);
            p[1] = static_cast<unsigned char>(c[1]);
            p[2] = static_cast<unsigned char>(c[0]);
        }
    return b;
}

inline void WriteBmp(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace kt_test
