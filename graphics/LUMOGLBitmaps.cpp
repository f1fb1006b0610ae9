// The bitmaps of the tool cursors: composing two bitmap files, saving a bitmap, marking it.
#include "graphics/LUMOGL.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QString>

#include <cstdint>

namespace {

// The two headers take 54 bytes together, which is where the pixel rows begin.
constexpr int kFileHeader = 14;
constexpr int kInfoHeader = 40;

// Stores the low byte first whatever the byte order of the host, as BMP fields require; Put32 does
// the same.
void Put16(QByteArray& b, int at, uint16_t v) {
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

void Put32(QByteArray& b, int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// 0x00BBGGRR
QRgb FromColourRef(unsigned c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

}  // namespace

int CLUMOGL::SaveBitmapFile(const QImage& bitmap, const std::string& path) {
    // The display has more than 8 bits a pixel here, so rows are always 24-bit.
    const int width = bitmap.width(), height = bitmap.height();
    // Rounds the row up to whole 32-bit words. A width of 5 needs 120 bits: 151 / 32 gives 4
    // words, so 16 bytes, of which 15 are pixels and one is padding.
    const int rowSize = (24 * width + 31) / 32 * 4;
    const qint64 imageSize = qint64(rowSize) * height;
    // The size is summed in 64 bits so that the limit is tested before it is narrowed to int
    // below.
    if (bitmap.isNull() || imageSize + kFileHeader + kInfoHeader > INT32_MAX) return 0;
    // The zero fill supplies the row padding and the header fields not written below, among them
    // the compression field, where 0 means uncompressed.
    QByteArray file(int(kFileHeader + kInfoHeader + imageSize), '\0');
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 2, uint32_t(imageSize + kFileHeader + kInfoHeader));
    Put32(file, 10, kFileHeader + kInfoHeader);
    Put32(file, 14, kInfoHeader);
    Put32(file, 18, uint32_t(width));
    Put32(file, 22, uint32_t(height));
    Put16(file, 26, 1);
    Put16(file, 28, 24);
    Put32(file, 34, uint32_t(imageSize));
    const QImage rgb = bitmap.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(height - 1 - y));
        char* row = file.data() + kFileHeader + kInfoHeader + qint64(y) * rowSize;
        for (int x = 0; x < width; ++x) {
            row[3 * x] = char(qBlue(line[x]));
            row[3 * x + 1] = char(qGreen(line[x]));
            row[3 * x + 2] = char(qRed(line[x]));
        }
    }
    QSaveFile out(QString::fromStdString(path));
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size() || !out.commit()) return 0;
    return 1;
}

QImage CLUMOGL::CompositeBitmapFiles(const std::string& basePath, const std::string& overlayPath, unsigned keyColour,
                                     int x, int y, int left, int top, int right, int bottom, bool sample) {
    QImage base(QString::fromStdString(basePath));
    const QImage overlay = QImage(QString::fromStdString(overlayPath)).convertToFormat(QImage::Format_RGB32);
    // Without an overlay the base goes back unchanged, still in the format it was loaded in.
    if (base.isNull() || overlay.isNull()) return base;
    base = base.convertToFormat(QImage::Format_RGB32);
    QRgb clear = FromColourRef(keyColour);
    // An overlay too small to have a pixel (3, 3) falls back to the key colour.
    if (sample && overlay.valid(3, 3)) clear = overlay.pixel(3, 3);
    // Pixels read from an RGB32 image have alpha 255, so the colour compared with them needs it
    // too.
    clear |= 0xFF000000u;
    for (int j = 0; j < bottom - top; ++j)
        for (int i = 0; i < right - left; ++i) {
            // Clips against both images. The right and bottom edges are exclusive: left 0 and
            // right 16 copy columns 0 to 15.
            if (!overlay.valid(left + i, top + j) || !base.valid(x + i, y + j)) continue;
            const QRgb p = overlay.pixel(left + i, top + j);
            if (p != clear) base.setPixel(x + i, y + j, p);
        }
    return base;
}

void CLUMOGL::DrawCrosshair(QImage& bitmap) {
    if (bitmap.isNull()) return;
    const int w = bitmap.width(), h = bitmap.height();
    // A fifth of the height, cut to a whole number: a height of 32 gives 6.
    const int r = int(h * 0.25 * 0.8);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(0, 0, 255), 1));
    painter.setBrush(Qt::NoBrush);
    // The ends of the lines are the last pixels drawn.
    painter.drawLine(w / 2, w / 4, w / 2, 3 * (w / 4));
    painter.drawLine(w / 4, w / 2, 3 * (w / 4), w / 2);
    painter.drawEllipse(QRect(w / 2 - r + 1, h / 2 - r, 2 * r, 2 * r));
}
