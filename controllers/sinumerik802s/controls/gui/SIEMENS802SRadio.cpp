#include "controllers/sinumerik802s/controls/gui/SIEMENS802SRadio.h"

#include <QPainter>

void CSIEMENS802SRadio::paintEvent(QPaintEvent*) {
    const int h = m_nHeight, w = m_nWidth;
    QPainter p(this);
    const QColor background = kt::ToQColor(m_crBackground);
    p.fillRect(QRect(0, 0, w, h), background);
    // The circle of the rectangle (1, 1)-(h - 2, h - 2), its right and bottom edges excluded.
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(background);
    p.drawEllipse(QRect(1, 1, h - 4, h - 4));
    if (m_nCheck) {
        const int c = (h - 1) / 2;
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRect(c - 3, c - 3, 5, 5), 1, 1);
    }
    DrawFocusAndLabel(p);
}
