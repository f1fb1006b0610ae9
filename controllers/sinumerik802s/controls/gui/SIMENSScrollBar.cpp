/*
 * Fills the bar and draws its arrow marks as horizontal lines. The position logic in the base
 * class works out those lines from the stored size at each paint, so nothing is cached here.
 */
#include "controllers/sinumerik802s/controls/gui/SIMENSScrollBar.h"

#include "controllers/sinumerik802s/controls/gui/SinumerikButton.h"

#include <QPainter>

CSIMENSScrollBar::CSIMENSScrollBar(QWidget* parent) : QWidget(parent), m_crBackground(kt::ButtonFaceColor()) {
    sinumerik::MakeOwnerDriven(*this);
}

void CSIMENSScrollBar::SetWindowPosSize(int x, int y, int cx, int cy) {
    m_nWidth = cx;
    m_nHeight = cy;
    setGeometry(x, y, cx, cy);
}

void CSIMENSScrollBar::SetBkColor(std::int64_t colour) {
    m_crBackground = kt::ColorOrDefault(colour, QPalette::Button);
    update();
}

void CSIMENSScrollBar::SetMarkColor(std::int64_t colour) {
    // The parameter is 64 bits wide, so -1 is still distinct from 0xFFFFFFFF when it is tested
    // before the cast.
    m_crMark = colour == -1 ? kt::RGB(0, 0, 0) : kt::COLORREF(colour);
    update();
}

void CSIMENSScrollBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(QRect(0, 0, m_nWidth, m_nHeight), kt::ToQColor(m_crBackground));
    p.setPen(QPen(kt::ToQColor(m_crMark), 0));
    // Both ends of a line are drawn, so a span with equal ends still gives one pixel.
    for (const Span& s : MarkSpans(m_nWidth, m_nHeight)) p.drawLine(s.x0, s.y, s.x1, s.y);
}
