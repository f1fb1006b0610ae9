#include "ui/FeedHandWheelImage.h"

#include <QPainter>

#include <cmath>

CFeedHandWheelImage::CFeedHandWheelImage(QWidget* parent) : QLabel(parent) {}

void CFeedHandWheelImage::SetBitmap(const QPixmap& bitmap) {
    m_bitmap = bitmap;
    m_keyed = Keyed(bitmap);
    update();
}

QPixmap CFeedHandWheelImage::Keyed(const QPixmap& bitmap) {
    if (bitmap.isNull()) return QPixmap();
    QImage img = bitmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] | 0xFF000000) == kTransparent) line[x] = 0;
    }
    return QPixmap::fromImage(img);
}

void CFeedHandWheelImage::paintEvent(QPaintEvent* event) {
    if (m_bitmap.isNull()) return QLabel::paintEvent(event);
    QPainter p(this);
    p.drawPixmap(0, 0, m_keyed);
}

std::vector<QLine> CFeedHandWheelImage::ScaleLines(QPoint centre, double dialAngle) {
    auto at = [&](double r, double u) {
        return QPoint(centre.x() + int(r * std::cos(u)), centre.y() - int(r * std::sin(u)));
    };
    std::vector<QLine> lines;
    for (int i = 0; i < 10; ++i) {
        const double t = i * M_PI / 5 + dialAngle;
        lines.emplace_back(at(40, t + M_PI / 2), at(50, t + M_PI / 2));
        for (int j = 1; j <= 4; ++j) {
            const double u = t + j * M_PI / 25 + M_PI / 2;
            lines.emplace_back(at(45, u), at(50, u));
        }
    }
    return lines;
}

void CFeedHandWheelImage::DrawScale(QPainter& p) const {
    const QPoint centre(width() / 2 - 1, height() / 2 + 5);
    for (const QLine& l : ScaleLines(centre, m_dialAngle)) p.drawLine(l);
}
