/*
 * Writes an RGB picture to disk in the format its file name asks for. SaveViewSnapshot refuses
 * empty pictures, lets SnapshotKind choose, and passes the pixels to the JPEG encoder or to
 * WriteBmp, which builds the whole file in memory before opening the target.
 */
#include "app/documents/ViewSnapshot.h"

#include "common/Jpeg.h"

#include <QSaveFile>

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// Least significant byte first, as BMP fields need on any host. The caller must have sized the
// buffer.
void PutLe(std::vector<unsigned char>& out, size_t at, unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + size_t(i)] = static_cast<unsigned char>(value >> (8 * i));
}

int WriteBmp(const std::string& fileName, const unsigned char* rgb, int width, int height) {
    // Rows bottom up, blue green red, each padded to four bytes.
    const size_t row = (size_t(width) * 3 + 3) & ~size_t(3);
    // A width of 5 needs 15 bytes a row, padded to 16. The 54 bytes are the 14-byte file header
    // and the 40-byte info header.
    const size_t dataSize = row * size_t(height), header = 54;
    // The zero fill also supplies the row padding and the header fields not set below, such as no
    // compression.
    std::vector<unsigned char> out(header + dataSize, 0);
    out[0] = 'B', out[1] = 'M';
    PutLe(out, 2, unsigned(header + dataSize), 4);
    PutLe(out, 10, unsigned(header), 4);
    PutLe(out, 14, 40, 4);
    PutLe(out, 18, unsigned(width), 4);
    PutLe(out, 22, unsigned(height), 4);
    PutLe(out, 26, 1, 2);
    PutLe(out, 28, 24, 2);
    PutLe(out, 34, unsigned(dataSize), 4);
    PutLe(out, 38, 2835, 4);  // 72 dpi
    PutLe(out, 42, 2835, 4);
    for (int y = 0; y < height; ++y) {
        const unsigned char* src = rgb + size_t(height - 1 - y) * size_t(width) * 3;
        unsigned char* dst = out.data() + header + size_t(y) * row;
        for (int x = 0; x < width; ++x) {
            dst[3 * x] = src[3 * x + 2];
            dst[3 * x + 1] = src[3 * x + 1];
            dst[3 * x + 2] = src[3 * x];
        }
    }
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // write leaves the old file whole.
    QSaveFile file(QString::fromLocal8Bit(fileName.c_str()));
    if (!file.open(QIODevice::WriteOnly)) return 0;
    if (file.write(reinterpret_cast<const char*>(out.data()), qint64(out.size())) != qint64(out.size())) {
        file.cancelWriting();
        return 0;
    }
    return file.commit() ? 1 : 0;
}

}  // namespace

int SnapshotKind(const std::string& fileName) {
    // Searching for the slash as well keeps a dot in a folder name from counting: "a.bmp/view"
    // stops at the slash and gives 0.
    const size_t dot = fileName.find_last_of("./");
    if (dot == std::string::npos || fileName[dot] != '.') return 0;
    std::string ext = fileName.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == "jpg" || ext == "jpeg") return 1;
    if (ext == "bmp") return 2;
    return 0;
}

int SaveViewSnapshot(const std::string& fileName, const unsigned char* rgb, int width, int height) {
    if (!rgb || width <= 0 || height <= 0) return 0;
    switch (SnapshotKind(fileName)) {
    case 1: return JpegEncodeToFile(rgb, width, height, 3, fileName, 100);
    case 2: return WriteBmp(fileName, rgb, width, height);
    default: return 0;
    }
}
