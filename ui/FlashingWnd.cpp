#include "ui/FlashingWnd.h"

#include <QPainter>

CFlashingWnd::CFlashingWnd() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_NoSystemBackground);
}

bool CFlashingWnd::CreateFlashing(const QString& title, const QRect& rect) {
    setWindowTitle(title);
    setGeometry(rect);
    return true;
}

void CFlashingWnd::SetupRegion(int x, int y, int width, int height, bool thin) {
    m_left = x, m_top = y, m_right = x + width - 1, m_bottom = y + height - 1;
    QRegion region;
    if (thin) {
        region = QRegion(0, 0, width + 3, height + 3) - QRegion(QRect(QPoint(2, 2), QPoint(width + 1, height + 1)));
        region.translate(x - 2, y - 2);
    } else {
        region = QRegion(0, 0, width + 7, height + 7) - QRegion(QRect(QPoint(4, 4), QPoint(width + 3, height + 3)));
        region -= QRegion(QRect(QPoint(0, 24), QPoint(width + 6, height - 13)));
        region -= QRegion(QRect(QPoint(24, 0), QPoint(width - 13, height + 6)));
        region.translate(x - 4, y - 4);
    }
    m_region = region;
    setMask(region);
    update();
}

void CFlashingWnd::PaintFrame(kt::COLORREF colour) {
    if (FrameRect().isEmpty()) return;
    m_colour = colour;
    update();
}

void CFlashingWnd::InvertFrame(kt::COLORREF colour) {
    if (FrameRect().isEmpty()) return;
    m_colour ^= colour & 0xFFFFFF;
    update();
}

void CFlashingWnd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(FrameRect().adjusted(-4, -4, 4, 4), kt::ToQColor(m_colour));
}
