/*
 * Sizes a frameless tip window to one line of text, places it clear of a rectangle and paints it;
 * ShowTip stores the text that paintEvent draws.
 */
#include "ui/PopupTipWnd.h"

#include "platform/gui/Colors.h"

#include <QPainter>

CPopupTipWnd::CPopupTipWnd() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
}

bool CPopupTipWnd::Create(QWidget* owner) {
    m_owner = owner;
    setGeometry(0, 0, 0, 0);
    return true;
}

void CPopupTipWnd::ShowTip(const QString& text, QPoint, const QRect& rect) {
    m_text = text;
    if (text.isEmpty()) {
        hide();
        return;
    }
    if (m_owner) setFont(m_owner->font());
    const QFontMetrics metrics(font());
    const int cx = metrics.horizontalAdvance(text), cy = metrics.height();
    // The window is cy + 10 high, so subtracting cy + 30 leaves a 20-pixel gap: top 100 and cy 16
    // give y 54 and rows 54 to 79.
    int y = rect.top() - cy - 30;
    if (y <= 0) y = rect.bottom() + 1 + 20;
    setGeometry(rect.left(), y, cx + 10, cy + 10);
    show();
    raise();
    update();
}

void CPopupTipWnd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kt::ToQColor(kt::SystemColor(QPalette::ToolTipBase)));
    p.setPen(QColor(Qt::black));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(kt::ToQColor(kt::SystemColor(QPalette::ToolTipText)));
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}
