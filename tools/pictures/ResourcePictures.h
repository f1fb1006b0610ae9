#pragma once
// What the picture tools of the controller windows share: their font, a transparent picture and
// the writer of a resource picture (bitmap_<id>.png of the resource folder).
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <cstdio>

inline QFont PictureFont(int pixels, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

inline QImage BlankPicture(int w, int h, QColor fill = Qt::transparent) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

// False (and said on stderr, with the tool's name) when the file cannot be written.
inline bool SaveResourcePicture(const QString& folder, int id, const QImage& image, const char* tool) {
    const QString path = folder + QStringLiteral("/bitmap_%1.png").arg(id);
    if (image.save(path, "PNG")) return true;
    std::fprintf(stderr, "%s: cannot write %s\n", tool, path.toLocal8Bit().constData());
    return false;
}
