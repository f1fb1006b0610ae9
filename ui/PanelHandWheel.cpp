/*
 * Paints a colour-keyed copy of the knob picture centred on m_centre, and nothing while there is
 * none. SetKnobBitmap returns the picture just stored, not the earlier one.
 */
#include "ui/PanelHandWheel.h"

#include "ui/FeedHandWheelImage.h"

#include <QPainter>

QPixmap CPanelHandWheel::SetKnobBitmap(const QPixmap& knob) {
    m_knob = knob;
    m_shown = CFeedHandWheelImage::Keyed(knob);
    return m_knob;
}

void CPanelHandWheel::SetGeometry(int centreX, int centreY, int radius) {
    m_centre = QPoint(centreX, centreY);
    m_radius = radius;
}

void CPanelHandWheel::paintEvent(QPaintEvent*) {
    if (m_shown.isNull()) return;
    QPainter p(this);
    p.drawPixmap(m_centre.x() - m_shown.width() / 2, m_centre.y() - m_shown.height() / 2, m_shown);
}
