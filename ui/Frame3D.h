#pragma once
// A one-pixel 3-D frame along the inside of a rectangle: one colour on the top and left edges,
// another on the bottom and right (raised: light then dark; sunken: the other way round).
#include <QColor>
#include <QPainter>
#include <QRect>

inline void DrawFrame3D(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    p.save();
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.restore();
}
