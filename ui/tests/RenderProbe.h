#pragma once
// Looks at what a control shows: its picture and the pixels of a colour in a region of it.
#include <QImage>
#include <QWidget>

#include <cstdlib>

namespace probe {

inline QImage Shot(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

inline bool Near(QColor c, QColor colour, int tolerance) {
    return std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance &&
           std::abs(c.blue() - colour.blue()) <= tolerance;
}

// Pixels within `tolerance` of the colour in each channel.
inline int Count(const QImage& image, QRect region, QColor colour, int tolerance = 40) {
    int n = 0;
    region = region.intersected(image.rect());
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            if (Near(image.pixelColor(x, y), colour, tolerance)) ++n;
        }
    return n;
}

// Bounding box of the pixels of that colour; null when there are none.
inline QRect Extent(const QImage& image, QRect region, QColor colour, int tolerance = 40) {
    QRect box;
    region = region.intersected(image.rect());
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            if (Near(image.pixelColor(x, y), colour, tolerance)) box |= QRect(x, y, 1, 1);
        }
    return box;
}

}  // namespace probe
