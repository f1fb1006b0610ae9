/*
 * Reduces the picture to at most 256 colours and builds the complete file in memory before
 * touching the disk. Pixels run row by row through one LZW loop, whose codes are packed into bytes
 * and then cut into blocks. A code's width follows from the number of table entries, so emitting,
 * storing and widening must stay in step with a reader. The saved file is then decoded and sampled
 * against the reduced picture, and a failed check leaves it on disk.
 */
#pragma once
// Writes a QImage as a GIF89a file and reads it back to check it (Qt reads GIF but has no writer).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QString>
#include <QVector>

#include <cstdio>

// GIF with a 256-entry palette, LZW-packed (codes of 9 to 12 bits, a clear code when the table
// is full).
inline bool SaveGif(const QImage& source, const QString& path) {
    QImage image = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QVector<QRgb> table = image.colorTable();
    // The header announces 256 colours, so a shorter table is padded to give exactly 768 bytes.
    table.resize(256);
    QByteArray out("GIF89a");
    auto word = [&out](int v) { out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    word(image.width());
    word(image.height());
    out.append(char(0xF7)).append(char(0)).append(char(0));
    for (QRgb c : table) out.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    out.append(',');
    word(0);
    word(0);
    word(image.width());
    word(image.height());
    out.append(char(0));
    out.append(char(8));

    constexpr int kClear = 256, kEnd = 257;
    QByteArray data;
    quint32 bits = 0;
    int count = 0, width = 9, next = kEnd + 1;
    auto put = [&](int code) {
        // Codes go in low bits first. At most 7 bits are left over between calls, so a 12-bit code
        // makes 19 of the 32.
        bits |= quint32(code) << count;
        count += width;
        while (count >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    QHash<quint32, int> codes;  // (prefix code << 8 | byte) -> code
    put(kClear);
    int prefix = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const int byte = line[x];
            if (prefix < 0) {
                prefix = byte;
                continue;
            }
            const quint32 key = quint32(prefix) << 8 | quint32(byte);
            auto found = codes.constFind(key);
            if (found != codes.constEnd()) {
                prefix = found.value();
                continue;
            }
            put(prefix);
            if (next < 4095) {
                // At width 9, storing code 511 changes nothing, but storing 512 makes next 513 and
                // the width 10, because the reader's table runs one entry behind.
                codes.insert(key, next++);
                // The reader widens its codes once the table reaches the next power of two.
                if (next > (1 << width) && width < 12) ++width;
            } else {
                // Goes out at the old width, as the reader returns to 9 bits only after seeing it.
                put(kClear);
                codes.clear();
                next = kEnd + 1;
                width = 9;
            }
            prefix = byte;
        }
    }
    if (prefix >= 0) put(prefix);
    put(kEnd);
    if (count) data.append(char(bits & 0xFF));
    // A block's length is a single byte, hence 255 at most; the zero after the loop ends the
    // chain.
    for (int i = 0; i < data.size(); i += 255) {
        QByteArray block = data.mid(i, 255);
        out.append(char(block.size())).append(block);
    }
    out.append(char(0)).append(';');
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    // Flushes buffered bytes, so the read below sees the complete file.
    file.close();
    // Read back: what the dialogs load must be what was drawn.
    QImage back(path);
    if (back.isNull() || back.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither).size() != image.size()) {
        std::fprintf(stderr, "%s does not read back\n", qPrintable(path));
        return false;
    }
    // Checks a sparse grid only, and passes over pixels that read back not fully opaque.
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 5)
            if (back.pixel(x, y) != image.color(image.pixelIndex(x, y)) && qAlpha(back.pixel(x, y)) == 255 &&
                (back.pixel(x, y) & 0xFFFFFF) != (image.color(image.pixelIndex(x, y)) & 0xFFFFFF)) {
                std::fprintf(stderr, "%s differs at %d,%d\n", qPrintable(path), x, y);
                return false;
            }
    return true;
}
