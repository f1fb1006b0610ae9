// The library's picture class: loading the formats Qt reads, refusing broken or foreign data, and
// drawing at the places and sizes it promises, checked on rendered images.
#include "sharedlib/media/Picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// 96 dots per inch, as the screen here.
constexpr int kDotsPerMeter96 = 3780;

// The resolution matters as much as the size: the picture computes its pixel size from the
// painter's dots per inch, and at 96 one picture pixel covers one canvas pixel.
QImage Canvas(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.setDotsPerMeterX(kDotsPerMeter96);
    image.setDotsPerMeterY(kDotsPerMeter96);
    // A new QImage has undefined content, and Drawn counts whatever is not white as drawn.
    image.fill(Qt::white);
    return image;
}

// A picture of one colour with a red top-left pixel, encoded in the format.
std::vector<std::uint8_t> Encoded(int w, int h, const char* format, QColor colour = Qt::blue) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage::save needs a device already open for writing; the encoded file then grows in bytes.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// The smallest GIF: one white pixel.
const std::vector<std::uint8_t> kGif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF,
                                        ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 'D', 1, 0, ';'};

// Bounding box of the pixels that differ from white.
QRect Drawn(const QImage& image) {
    // A default QRect is null, and uniting it with another gives that other one. An untouched
    // canvas therefore returns a null rectangle.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
    return box;
}

// Draws after matching the picture's size to the canvas, then returns the box of what changed. The
// painter ends before the pixels are read.
QRect ShowInto(CPicture& picture, QImage& canvas, QRect rect) {
    QPainter painter(&canvas);
    picture.UpdateSizeOnDC(&painter);
    EXPECT_EQ(picture.Show(&painter, rect), 1);
    painter.end();
    return Drawn(canvas);
}

TEST(Picture, LoadsEachFormatQtReadsAndReleasesThePreviousPicture) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int w, h;
    };
    const Case cases[] = {{"BMP", Encoded(100, 50, "BMP"), 100, 50},
                          {"PNG", Encoded(40, 30, "PNG"), 40, 30},
                          {"JPEG", Encoded(64, 48, "JPEG"), 64, 48},
                          {"GIF", kGif, 1, 1}};
    // One object serves all the cases, so each Load has to replace the picture of the case before,
    // with its size and its byte count.
    CPicture picture;
    EXPECT_EQ(picture.DisplayMode(), 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(picture.Load(c.bytes.data(), int(c.bytes.size())), 1);
        EXPECT_EQ(picture.Width(), c.w);
        EXPECT_EQ(picture.Height(), c.h);
        EXPECT_EQ(picture.DataSize(), int(c.bytes.size()));
    }
    picture.FreePictureData();
    EXPECT_FALSE(picture.HasPicture());
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.DataSize(), 0);
}

TEST(Picture, LoadsFromFileAndSavesExactlyTheBytesItWasLoadedFrom) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run side by side out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("kt_picture_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto png = Encoded(20, 10, "PNG");
    {
        // The block closes the stream, which flushes the bytes to disk before Load opens the file.
        std::ofstream out(dir / "a.png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    CPicture picture;
    ASSERT_EQ(picture.Load(QString::fromStdString((dir / "a.png").string())), 1);
    EXPECT_EQ(picture.Width(), 20);
    // Despite the name no bitmap is made: the file written is the PNG data the picture was loaded
    // from, byte for byte.
    ASSERT_EQ(picture.SaveAsBitmap(QString::fromStdString((dir / "b.png").string())), 1);
    std::ifstream in(dir / "b.png", std::ios::binary);
    std::vector<std::uint8_t> saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(saved, png);

    // A failed load is reported on stderr, and it also drops the picture that was loaded before.
    testing::internal::CaptureStderr();
    EXPECT_EQ(picture.Load(QString::fromStdString((dir / "missing.png").string())), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("CPicture Error"), std::string::npos);
    EXPECT_FALSE(picture.HasPicture());
    fs::remove_all(dir);
}

TEST(Picture, BrokenOrForeignDataFailsAndLeavesNoPicture) {
    auto png = Encoded(30, 30, "PNG");
    // The PNG signature and header chunk take 8 + 25 = 33 bytes, so 40 bytes still tell the size
    // but hold no complete image data.
    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + 40);
    // A BMP whose header claims 100000 x 100000 pixels.
    auto lying = Encoded(4, 4, "BMP");
    // A BMP keeps its width at byte 18 and its height at byte 22, both little-endian: A0 86 01 00
    // is 0x000186A0 = 100000.
    lying[18] = 0xA0, lying[19] = 0x86, lying[20] = 0x01, lying[21] = 0;
    lying[22] = 0xA0, lying[23] = 0x86, lying[24] = 0x01, lying[25] = 0;
    std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
    std::vector<std::uint8_t> wmf = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<std::uint8_t> empty;
    struct Case {
        const char* name;
        const std::vector<std::uint8_t>* bytes;
    };
    const Case cases[] = {{"truncated", &truncated}, {"lying size", &lying}, {"text", &text},
                          {"metafile", &wmf}, {"empty", &empty}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPicture picture;
        // A good picture goes in first, so the checks below show that the failed load cleared it,
        // not merely that nothing was there.
        auto good = Encoded(8, 8, "PNG");
        ASSERT_EQ(picture.Load(good.data(), int(good.size())), 1);
        testing::internal::CaptureStderr();
        EXPECT_EQ(picture.Load(c.bytes->data(), int(c.bytes->size())), 0);
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(picture.HasPicture());
        EXPECT_EQ(picture.Width(), 0);
        QImage canvas = Canvas(50, 50);
        QPainter painter(&canvas);
        // Without a picture, Show returns 0 and does not draw.
        EXPECT_EQ(picture.Show(&painter, QRect(0, 0, 50, 50)), 0);
    }
}

TEST(Picture, SmallPictureIsCentredFromTheRectanglesCorner) {
    auto bmp = Encoded(100, 50, "BMP");
    CPicture picture;
    ASSERT_EQ(picture.Load(bmp.data(), int(bmp.size())), 1);
    QImage a = Canvas(400, 400);
    // The free space is halved on each axis: (300 - 100) / 2 = 100 and (300 - 50) / 2 = 125. The
    // second rectangle starts at 10, 10, which shifts the result to 110, 135.
    EXPECT_EQ(ShowInto(picture, a, QRect(0, 0, 300, 300)), QRect(100, 125, 100, 50));
    QImage b = Canvas(400, 400);
    EXPECT_EQ(ShowInto(picture, b, QRect(10, 10, 300, 300)), QRect(110, 135, 100, 50));
}

TEST(Picture, LargePictureIsSqueezedToTheRectangle) {
    auto bmp = Encoded(200, 160, "BMP");
    CPicture picture;
    ASSERT_EQ(picture.Load(bmp.data(), int(bmp.size())), 1);
    QImage canvas = Canvas(300, 300);
    // Picture and rectangle are both 5:4, so drawing at half size fills the rectangle exactly.
    EXPECT_EQ(ShowInto(picture, canvas, QRect(20, 30, 100, 80)), QRect(20, 30, 100, 80));
}

TEST(Picture, PixelSizeFollowsTheResolutionOfThePainter) {
    auto bmp = Encoded(100, 50, "BMP");
    CPicture picture;
    ASSERT_EQ(picture.Load(bmp.data(), int(bmp.size())), 1);
    // 100 / 96 inch * 2540 = 2645.8, rounded to 2646.
    EXPECT_EQ(picture.HimetricWidth(), 2646);  // 100 px at 96 dpi in 0.01 mm
    QImage hiDpi(10, 10, QImage::Format_ARGB32);
    // The physical size stays the same, so at twice the resolution it needs twice the pixels: 2646
    // / 2540 * 192 = 200.
    hiDpi.setDotsPerMeterX(2 * kDotsPerMeter96);
    hiDpi.setDotsPerMeterY(2 * kDotsPerMeter96);
    QPainter painter(&hiDpi);
    EXPECT_EQ(picture.UpdateSizeOnDC(&painter), 1);
    EXPECT_EQ(picture.Width(), 200);
    EXPECT_EQ(picture.Height(), 100);
    // Without a painter there is no resolution to compute from; the call fails and the pixel size
    // becomes 0 rather than keeping the old value.
    EXPECT_EQ(picture.UpdateSizeOnDC(nullptr), 0);
    EXPECT_EQ(picture.Width(), 0);
}

TEST(Picture, PartAreaDrawsThatPartAndIsClippedToThePicture) {
    // Left half blue, right half red.
    QImage source(100, 100, QImage::Format_RGB32);
    source.fill(Qt::blue);
    // The temporary painter is destroyed at the end of the statement, so the drawing is finished
    // before the image is saved.
    QPainter(&source).fillRect(50, 0, 50, 100, Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    source.save(&buffer, "PNG");
    CPicture picture;
    ASSERT_EQ(picture.Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), int(bytes.size())), 1);
    // The part is given in 0.01 mm, not in pixels: the picture is 2646 wide, so hm / 2 = 1323 is
    // where the red half begins.
    const long hm = picture.HimetricWidth();
    // The right half only, with a part that runs far beyond the picture.
    picture.PicSetShowPartArea({hm / 2, 0, hm * 3, hm * 3}, 1, 3);
    EXPECT_EQ(picture.DisplayMode(), 3);
    QImage canvas = Canvas(100, 100);
    QPainter painter(&canvas);
    picture.UpdateSizeOnDC(&painter);
    ASSERT_EQ(picture.Show(&painter, QRect(0, 0, 100, 100)), 1);
    painter.end();
    // Columns 10 and 40 would be blue if the whole picture were drawn; red there means the right
    // half was stretched over the rectangle.
    EXPECT_EQ(canvas.pixel(10, 50), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(40, 50), qRgb(255, 0, 0));
}

TEST(Picture, ScaledShowAndResources) {
    auto bmp = Encoded(10, 5, "BMP");
    // Resources belong to the class, not to one object, so they are removed at the end of the test
    // to leave none to later ones.
    CPicture::AddResource(7, "JPG", Encoded(12, 6, "JPEG"));
    CPicture::AddResource(8, "BITMAP", bmp);
    CPicture picture;
    ASSERT_EQ(picture.Load(7, "JPG"), 1);
    EXPECT_EQ(picture.Width(), 12);
    testing::internal::CaptureStderr();
    EXPECT_EQ(picture.Load(9, "JPG"), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("FindResource() Failed"), std::string::npos);

    ASSERT_EQ(picture.Load(bmp.data(), int(bmp.size())), 1);
    QImage canvas = Canvas(100, 100);
    {
        QPainter painter(&canvas);
        EXPECT_EQ(picture.Show(&painter, QPoint(5, 6), QPoint(2, 1), 2, 3), 1);
    }
    // Each side is scaled and then enlarged by the second point: 10 * 2 + 2 = 22 and 5 * 3 + 1 =
    // 16, placed at 5, 6.
    EXPECT_EQ(Drawn(canvas), QRect(5, 6, 22, 16));
    QImage second = Canvas(50, 50);
    {
        QPainter painter(&second);
        EXPECT_EQ(picture.ShowBitmapResource(&painter, 8, QPoint(3, 4)), 1);
        EXPECT_EQ(picture.ShowBitmapResource(&painter, 99, QPoint(3, 4)), 0);
    }
    // The resource is drawn at its own size, 10 x 5; the unknown id 99 returned 0 and added
    // nothing to the box.
    EXPECT_EQ(Drawn(second), QRect(3, 4, 10, 5));
    CPicture::RemoveResources();
}

}  // namespace
