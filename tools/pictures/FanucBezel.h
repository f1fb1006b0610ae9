#pragma once
// The grey bezel of the FANUC CRT/MDI units' pictures with the dark frame around their screen.
#include <QLinearGradient>
#include <QPainter>

inline void DrawFanucBezel(QPainter& p, QSize size, const QRect& screen) {
    QLinearGradient bezel(0, 0, 0, size.height());
    bezel.setColorAt(0, QColor(178, 180, 184));
    bezel.setColorAt(1, QColor(150, 152, 157));
    p.fillRect(QRect(QPoint(0, 0), size), bezel);
    p.setPen(QPen(QColor(100, 102, 106), 2));
    p.drawRect(QRectF(1, 1, size.width() - 2, size.height() - 2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 72, 76));
    p.drawRoundedRect(screen.adjusted(-6, -6, 6, 6), 6, 6);
}
