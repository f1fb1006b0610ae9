/*
 * Checks the BMP reader on files built in memory by MakeBmp, and once on a file written to disk.
 * The first test covers row padding, channel order and the transparent colours; the second damages
 * a sound file in one way per case and expects an empty result with a reason. The last goes
 * through LoadBmpFile, with an existing and a missing path.
 */
#include "graphics/readers/BmpFile.h"
#include "graphics/readers/tests/BmpTestFile.h"

#include <gtest/gtest.h>

using kt_test::MakeBmp;
using kt_test::Put32;

namespace {

// The rows hold 15 bytes of colour and 1 of padding, so a reader that ignored the padding would
// take shifted colours from the second row on. Row 0 of the result is the bottom row of the
// picture.
TEST(BmpFile, RowsAlignedAndMagentaKeyed) {
    // Width 5: rows of 16 bytes in the file.
    const auto bytes = MakeBmp(5, 2, [](int x, int y) -> std::array<int, 3> {
        if (x == 0 && y == 0) return {255, 0, 255};
        if (x == 1 && y == 0) return {255, 255, 255};
        if (x == 2 && y == 0) return {254, 255, 255};
        return {x * 10, y * 20, 7};
    });
    int w = 0, h = 0;
    const auto rgba = ReadBmp(bytes.data(), bytes.size(), w, h);
    ASSERT_EQ(w, 5);
    ASSERT_EQ(h, 2);
    ASSERT_EQ(rgba.size(), 5u * 2 * 4);
    auto pixel = [&](int x, int y) { return &rgba[(y * 5 + x) * 4]; };
    // Magenta and pure white both become transparent; the match is exact, since 254, 255, 255
    // stays opaque.
    EXPECT_EQ(pixel(0, 0)[3], 0);
    EXPECT_EQ(pixel(1, 0)[3], 0);
    EXPECT_EQ(pixel(2, 0)[3], 255);
    EXPECT_EQ(pixel(2, 0)[0], 254);
    const unsigned char* p = pixel(4, 1);
    EXPECT_EQ(p[0], 40);
    EXPECT_EQ(p[1], 20);
    EXPECT_EQ(p[2], 7);
    EXPECT_EQ(p[3], 255);
}

TEST(BmpFile, RefusedFiles) {
    const auto good = MakeBmp(4, 4, [](int, int) -> std::array<int, 3> { return {1, 2, 3}; });
    struct Case {
        const char* what;
        std::function<void(std::vector<unsigned char>&)> damage;
    };
    // The sound file has 102 bytes: 54 of headers and 4 rows of 12. The offsets patched below are
    // those of the header fields that MakeBmp fills, except 34, the image size, which it leaves at
    // 0.
    const Case cases[] = {
        {"other signature", [](auto& b) { b[0] = 'X'; }},
        {"too short for a header", [](auto& b) { b.resize(10); }},
        {"32 bits a pixel", [](auto& b) { b[28] = 32; }},
        {"8 bits a pixel", [](auto& b) { b[28] = 8; }},
        {"top-down rows", [](auto& b) { Put32(b, 22, uint32_t(-4)); }},
        {"pixel data cut short", [](auto& b) { b.resize(b.size() - 1); }},
        {"pixel offset beyond the file", [](auto& b) { Put32(b, 10, 100000); }},
        {"pixel offset inside the headers", [](auto& b) { Put32(b, 10, 20); }},
        {"information header too small", [](auto& b) { Put32(b, 14, 12); }},
        {"image size shorter than the rows", [](auto& b) { Put32(b, 34, 8); }},
        {"image size beyond the file", [](auto& b) { Put32(b, 34, 4096); }},
        {"no width", [](auto& b) { Put32(b, 18, 0); }},
        {"huge width", [](auto& b) { Put32(b, 18, 0x7FFFFFFF); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy per case keeps the damages from adding up.
        auto bytes = good;
        c.damage(bytes);
        int w = -1, h = -1;
        std::string why;
        EXPECT_TRUE(ReadBmp(bytes.data(), bytes.size(), w, h, &why).empty());
        EXPECT_FALSE(why.empty());
    }
    int w = 0, h = 0;
    // The undamaged file gives 4 x 4 pixels of 4 bytes, which shows that the refusals come from
    // the damage and that the reason may be omitted.
    EXPECT_EQ(ReadBmp(good.data(), good.size(), w, h).size(), 64u);
}

TEST(BmpFile, FromAFile) {
    const std::string path = testing::TempDir() + "kt_texture.bmp";
    const auto bytes = MakeBmp(3, 3, [](int, int) -> std::array<int, 3> { return {9, 8, 7}; });
    kt_test::WriteBmp(path, bytes);
    int w = 0, h = 0;
    // 3 x 3 pixels of 4 bytes; each row of 9 bytes is padded to 12 in the file.
    EXPECT_EQ(LoadBmpFile(path, w, h).size(), 36u);
    EXPECT_EQ(w, 3);
    EXPECT_TRUE(LoadBmpFile(path + ".missing", w, h).empty());
}

}  // namespace
