/*
 * Turns 24-bit BMP bytes into RGBA pixels. LoadBmpFile limits the length, reads the whole file
 * into memory and hands it to ReadBmp, which checks the headers against that length before it
 * touches a pixel. Both set width and height to 0 first, and they get their real values only on
 * success, so an empty result goes with a 0 x 0 size.
 */
#include "graphics/readers/BmpFile.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace {

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;
constexpr int64_t kMaxSide = 16384;

uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

std::vector<unsigned char> Refuse(std::string* why, const char* text) {
    if (why) *why = text;
    return {};
}

}  // namespace

std::vector<unsigned char> ReadBmp(const unsigned char* data, size_t size, int& width, int& height,
                                   std::string* why) {
    width = height = 0;
    if (size < kFileHeader || data[0] != 'B' || data[1] != 'M') return Refuse(why, "not a BMP file");
    const uint32_t pixelOffset = U32(data + 10);
    const unsigned char* info = data + kFileHeader;
    // An offset of at least 54 that also lies within size proves that both headers are present,
    // which is what keeps the reads from info in bounds.
    if (pixelOffset < kFileHeader + kInfoHeader || pixelOffset > size || U32(info) < kInfoHeader)
        return Refuse(why, "damaged BMP header");
    const int32_t w = int32_t(U32(info + 4));
    const int32_t h = int32_t(U32(info + 8));
    if (U16(info + 14) != 24) return Refuse(why, "not a 24-bit BMP file");
    if (h < 0) return Refuse(why, "a top-down BMP file");
    if (w <= 0 || h == 0 || w > kMaxSide || h > kMaxSide) return Refuse(why, "BMP size out of range");
    // Rows are padded to a multiple of 4 bytes: a width of 5 has 15 bytes of pixels, and (15 + 3)
    // / 4 * 4 gives 16.
    const size_t stride = (size_t(w) * 3 + 3) / 4 * 4;
    const size_t needed = stride * size_t(h);
    const uint32_t imageSize = U32(info + 20);
    const size_t dataSize = imageSize != 0 ? imageSize : needed;
    // A stated image size shorter than its rows would have the rows read beyond it.
    if (dataSize < needed || size - pixelOffset < dataSize) return Refuse(why, "BMP pixel data shorter than the image");

    std::vector<unsigned char> rgba(size_t(w) * size_t(h) * 4);
    unsigned char* out = rgba.data();
    for (int32_t y = 0; y < h; ++y) {
        const unsigned char* row = data + pixelOffset + size_t(y) * stride;
        for (int32_t x = 0; x < w; ++x, row += 3, out += 4) {
            out[0] = row[2];
            out[1] = row[1];
            out[2] = row[0];
            // Green is not tested, so a pixel of 255, 128, 255 becomes transparent too.
            out[3] = row[2] == 255 && row[0] == 255 ? 0 : 255;
        }
    }
    width = w;
    height = h;
    return rgba;
}

std::vector<unsigned char> LoadBmpFile(const std::string& path, int& width, int& height, std::string* why) {
    width = height = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return Refuse(why, "cannot be opened");
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    if (length < 0) return Refuse(why, "cannot be read");
    if (size_t(length) > kMaxBmpBytes) return Refuse(why, "too large for a texture");
    in.seekg(0, std::ios::beg);
    std::vector<unsigned char> bytes(static_cast<size_t>(length));
    // An empty file skips the read and is refused by ReadBmp as not a BMP file.
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), length)) return Refuse(why, "cannot be read");
    return ReadBmp(bytes.data(), bytes.size(), width, height, why);
}
