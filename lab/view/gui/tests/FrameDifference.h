/*
 * Compares two images pixel by pixel and answers the first one's whole area when their sizes
 * differ.
 */
#pragma once
#include <QImage>

// Pixels that differ between two frames.
inline int Differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}
