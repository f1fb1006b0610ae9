/*
 * Paints the box from the state its base class keeps, in layers that cover one another:
 * background, square, outline, cross, and last the focus frame and label.
 */
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SCheckBox.h"

#include <QPainter>

void CSIEMENS802SCheckBox::SetBoxColor(std::int64_t colour) {
    m_crBox = kt::ColorOrDefault(colour, QPalette::ButtonText);
    update();
}

void CSIEMENS802SCheckBox::paintEvent(QPaintEvent*) {
    const int h = m_nHeight, w = m_nWidth;
    QPainter p(this);
    // The background colour fills the control as the reflected colour message does.
    p.fillRect(QRect(0, 0, w, h), kt::ToQColor(m_crBackground));
    p.fillRect(QRect(1, 1, h - 1, h - 1), kt::ToQColor(m_crBox));
    p.setPen(QPen(Qt::black, 0));
    // The first point is repeated because a polyline does not close itself.
    const QPoint outline[] = {{2, 2}, {h - 3, 2}, {h - 3, h - 3}, {2, h - 3}, {2, 2}};
    p.drawPolyline(outline, 5);
    if (m_nCheck) {
        // At height 16 both strokes cover rows 2 to 13, one from (2, 2) to (13, 13), the other
        // from (13, 2) to (2, 13).
        for (int i = 2; i <= h - 3; ++i) {
            p.drawPoint(i, i);
            p.drawPoint(h - i - 1, i);
        }
    }
    DrawFocusAndLabel(p);
}
