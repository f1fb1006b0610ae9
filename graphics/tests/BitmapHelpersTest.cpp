// The tool-cursor bitmaps: saving, composing and marking.
#include "graphics/LUMOGL.h"
#include "graphics/readers/BmpFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdint>
#include <fstream>
#include <iterator>

namespace {

// Reads four bytes, lowest first, as BMP headers store them; at + 3 must lie inside the vector.
// The top byte is cast before the shift because a byte promotes to int, and a value from 0x80 up
// shifted by 24 would not fit one.
uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

// Binary mode and the streambuf iterators keep line ends and blanks as they are, so the size of
// the result is the file's size. A file that can't be opened gives an empty vector.
std::vector<unsigned char> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// googletest makes a new fixture for each test, so each has its own folder, which QTemporaryDir
// removes along with its files.
class BitmapHelpers : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return QDir(m_dir.path()).filePath(name).toStdString(); }
    QTemporaryDir m_dir;
};

// A file is 54 header bytes plus rows of 3 bytes a pixel, padded to a multiple of 4. A width of
// 100 needs no padding: 300 * 50 + 54 = 15054. A width of 5 pads 15 bytes to 16, and a width of 1
// pads 3 to 4, which makes 58.
TEST_F(BitmapHelpers, SavedFilesAre24BitRowsBottomUp) {
    const struct {
        int w, h;
        size_t bytes;
    } cases[] = {{100, 50, 15054}, {5, 3, 54 + 16 * 3}, {1, 1, 58}};
    for (const auto& c : cases) {
        QImage image(c.w, c.h, QImage::Format_ARGB32);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, 200));
        ASSERT_EQ(CLUMOGL::SaveBitmapFile(image, Path("saved.bmp")), 1);
        const std::vector<unsigned char> file = Bytes(Path("saved.bmp"));
        // ASSERT, because the header bytes read next would lie outside a file that came out too
        // short.
        ASSERT_EQ(file.size(), c.bytes) << c.w << " x " << c.h;
        EXPECT_EQ(U32(file, 2), c.bytes);
        // In a BMP header offset 2 holds the file size, offset 10 the start of the pixels and
        // offset 28 the bits per pixel.
        EXPECT_EQ(U32(file, 10), 54u);
        EXPECT_EQ(file[28], 24);
        int w = 0, h = 0;
        const std::vector<unsigned char> rgba = ReadBmp(file.data(), file.size(), w, h);
        ASSERT_EQ(w, c.w);
        ASSERT_EQ(h, c.h);
        // The reader's first row is the file's, the bottom one.
        const unsigned char* bottomLeft = rgba.data();
        // Red was set to x and green to y, counted from the top, so the bottom row has green =
        // height - 1, for example 49 in the first case.
        EXPECT_EQ(bottomLeft[1], (c.h - 1) % 256);
        EXPECT_EQ(bottomLeft[2], 200);
        // The last pixel of the last row, at 4 bytes a pixel: for 5 x 3 this is (2 * 5 + 4) * 4 =
        // byte 56.
        const unsigned char* topRight = rgba.data() + ((size_t(c.h) - 1) * c.w + c.w - 1) * 4;
        EXPECT_EQ(topRight[0], (c.w - 1) % 256);
        EXPECT_EQ(topRight[1], 0);
    }
    EXPECT_EQ(CLUMOGL::SaveBitmapFile(QImage(4, 4, QImage::Format_RGB32), "/nonexistent/folder/x.bmp"), 0);
    EXPECT_EQ(CLUMOGL::SaveBitmapFile(QImage(), Path("null.bmp")), 0);
    // A null image must not leave an empty file behind.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("null.bmp"))));
}

TEST_F(BitmapHelpers, CompositeLeavesTheTransparentColourOut) {
    QImage base(64, 64, QImage::Format_RGB32);
    base.fill(qRgb(255, 0, 0));
    base.save(QString::fromStdString(Path("base.bmp")));
    // Magenta round a green square; the corner pixel (3, 3) is blue.
    QImage overlay(32, 32, QImage::Format_RGB32);
    overlay.fill(qRgb(255, 0, 255));
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) overlay.setPixel(x, y, qRgb(0, 255, 0));
    overlay.setPixel(3, 3, qRgb(0, 0, 255));
    overlay.save(QString::fromStdString(Path("overlay.bmp")));

    const QImage keyed = CLUMOGL::CompositeBitmapFiles(Path("base.bmp"), Path("overlay.bmp"), 0xFF00FF, 0, 24, 0, 0,
                                                       32, 32, false);
    ASSERT_EQ(keyed.size(), QSize(64, 64));
    // The overlay is put at (0, 24), so its pixel (15, 15) lands on (15, 39). The last two points
    // lie to the right of the 32 x 32 area and above it, where the base must stay red.
    const struct {
        int x, y;
        QRgb colour;
    } keyedPixels[] = {{15, 24 + 15, qRgb(0, 255, 0)}, {5, 24 + 5, qRgb(255, 0, 0)}, {3, 24 + 3, qRgb(0, 0, 255)},
                       {40, 40, qRgb(255, 0, 0)}, {15, 15, qRgb(255, 0, 0)}};
    // The alpha byte is forced to 255 because qRgb sets it so, which leaves just the colours to
    // differ.
    for (const auto& p : keyedPixels) EXPECT_EQ(keyed.pixel(p.x, p.y) | 0xFF000000u, p.colour) << p.x << "," << p.y;

    // Sampled: the pixel (3, 3) is transparent, the key colour is drawn.
    const QImage sampled = CLUMOGL::CompositeBitmapFiles(Path("base.bmp"), Path("overlay.bmp"), 0xFF00FF, 0, 24, 0, 0,
                                                         32, 32, true);
    EXPECT_EQ(sampled.pixel(3, 24 + 3) | 0xFF000000u, qRgb(255, 0, 0));
    // Magenta is drawn although 0xFF00FF was passed: when sampling, the key comes from the
    // overlay's pixel.
    EXPECT_EQ(sampled.pixel(5, 24 + 5) | 0xFF000000u, qRgb(255, 0, 255));
    EXPECT_EQ(sampled.pixel(15, 24 + 15) | 0xFF000000u, qRgb(0, 255, 0));
    // Drawn at the foot of the base, the overlay is cut off there.
    const QImage low = CLUMOGL::CompositeBitmapFiles(Path("base.bmp"), Path("overlay.bmp"), 0xFF00FF, 50, 50, 0, 0,
                                                     32, 32, false);
    // From (50, 50) only 14 of the 32 rows and columns fit into the base. The pixel (60, 60) shows
    // the overlay's (10, 10), the first of the green square.
    EXPECT_EQ(low.pixel(60, 60) | 0xFF000000u, qRgb(0, 255, 0));

    // Without an overlay file the base comes back unchanged, but without a base file, as below,
    // there is no image at all.
    EXPECT_EQ(CLUMOGL::CompositeBitmapFiles(Path("base.bmp"), Path("none.bmp"), 0xFF00FF, 0, 0, 0, 0, 32, 32, false)
                  .pixel(15, 15) | 0xFF000000u,
              qRgb(255, 0, 0));
    EXPECT_TRUE(CLUMOGL::CompositeBitmapFiles(Path("none.bmp"), Path("overlay.bmp"), 0, 0, 0, 0, 0, 32, 32, false).isNull());
}

// The cross is centred on (16, 16) and its arms reach 8 pixels, with the end pixels included. The
// circle is probed at x = 17, next to the vertical line, so that the line can't pass for it: 16 -
// 6 = 10 and 16 + 6 = 22. The point (19, 13) is about 4.2 from the centre, inside the circle and
// off both lines.
TEST_F(BitmapHelpers, Crosshair) {
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    CLUMOGL::DrawCrosshair(image);
    const QRgb blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
    const struct {
        int x, y;
        QRgb colour;
    } pixels[] = {
        {16, 8, blue},  {16, 24, blue}, {16, 7, white}, {16, 25, white},  // the vertical line
        {8, 16, blue},  {24, 16, blue}, {7, 16, white}, {25, 16, white},  // the horizontal one
        {17, 10, blue}, {17, 22, blue}, {19, 13, white},                  // the circle of radius 6, not filled
    };
    for (const auto& p : pixels) EXPECT_EQ(image.pixel(p.x, p.y) | 0xFF000000u, p.colour) << p.x << "," << p.y;
}

}  // namespace
