#pragma once
// Writes a QImage as a GIF89a file: a 256-entry palette and LZW-packed pixels (codes of 9 to 12
// bits, a clear code whenever the table is full). Qt reads GIF but has no writer.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <unordered_map>

inline bool SaveGif(const QImage& source, const QString& path) {
    QImage image = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QVector<QRgb> table = image.colorTable();
    table.resize(256);
    QByteArray out("GIF89a");
    auto word = [&out](int v) { out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    word(image.width());
    word(image.height());
    out.append(char(0xF7)).append(char(0)).append(char(0));
    for (QRgb c : table) out.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    out.append(',');
    word(0), word(0), word(image.width()), word(image.height());
    out.append(char(0));
    out.append(char(8));  // minimum code size

    const int clear = 256, end = 257;
    QByteArray packed;
    unsigned bits = 0;
    int bitCount = 0;
    int codeSize = 9;
    auto put = [&](int code) {
        bits |= unsigned(code) << bitCount;
        bitCount += codeSize;
        while (bitCount >= 8) {
            packed.append(char(bits & 0xFF));
            bits >>= 8;
            bitCount -= 8;
        }
    };
    std::unordered_map<int, int> dictionary;  // (prefix << 8 | byte) -> code
    int next = 258;
    put(clear);
    int prefix = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            int byte = row[x];
            if (prefix < 0) {
                prefix = byte;
                continue;
            }
            int key = (prefix << 8) | byte;
            auto found = dictionary.find(key);
            if (found != dictionary.end()) {
                prefix = found->second;
                continue;
            }
            put(prefix);
            if (next < 4095) {
                dictionary[key] = next++;
                if (next > (1 << codeSize) && codeSize < 12) ++codeSize;
            } else {
                put(clear);
                dictionary.clear();
                next = 258;
                codeSize = 9;
            }
            prefix = byte;
        }
    }
    if (prefix >= 0) put(prefix);
    put(end);
    if (bitCount > 0) packed.append(char(bits & 0xFF));
    for (int i = 0; i < packed.size(); i += 255) {
        QByteArray block = packed.mid(i, 255);
        out.append(char(block.size())).append(block);
    }
    out.append(char(0)).append(';');
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}
