#include "ui/ColorCursor.h"

#include <QPixmap>

bool CColorCursor::GetMaskBitmaps(const QImage& bitmap, kt::COLORREF transparent, QImage& mask, QImage& colour) {
    if (bitmap.isNull()) return false;
    const QRgb key = kt::ToQColor(transparent).rgb();
    QImage src = bitmap.convertToFormat(QImage::Format_RGB32);
    QImage m(src.size(), QImage::Format_Mono);
    m.fill(0);
    for (int y = 0; y < src.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(src.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF)) {
                m.setPixel(x, y, 1);
                line[x] = qRgb(0, 0, 0);
            }
        }
    }
    mask = m;
    colour = src;
    return true;
}

std::optional<QCursor> CColorCursor::CursorFromBitmap(const QImage& bitmap, kt::COLORREF transparent, QPoint hot) {
    QImage mask, colour;
    if (!GetMaskBitmaps(bitmap, transparent, mask, colour)) return std::nullopt;
    QImage shown = colour.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (mask.pixelIndex(x, y) == 1) shown.setPixel(x, y, qRgba(0, 0, 0, 0));
    return QCursor(QPixmap::fromImage(shown), hot.x(), hot.y());
}
