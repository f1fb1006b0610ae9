#pragma once
// A picture as the bytes of a PNG file, as a question carries it.
#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <string>

inline std::string PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}
