#include "ui/ToolTip2.h"

#include "platform/Codepage.h"
#include "platform/Numbers.h"
#include "platform/gui/FontMap.h"

#include <QFontMetrics>
#include <QPainter>

CToolTip2::CToolTip2() : QWidget(nullptr) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

void CToolTip2::Create(QWidget* view) {
    m_view = view;
    m_font = kt::MappedFont("MS Sans Serif");
    m_font.setPixelSize(12);
    setFont(m_font);
    setParent(view);
    setGeometry(0, 0, 0, 0);
    show();
}

void CToolTip2::SetTipText(const std::string& text) {
    size_t end = text.size();
    while (end > 0 && kt::IsSpace(text[end - 1])) --end;
    m_text = text.substr(0, end);
    m_lines.clear();
    size_t start = 0;
    for (size_t lf; (lf = m_text.find('\n', start)) != std::string::npos; start = lf + 1)
        m_lines.push_back(m_text.substr(start, lf - start));
    m_lines.push_back(m_text.substr(start));
}

int CToolTip2::ShowTip(QPoint point) {
    if (m_text.empty() || point == m_lastPoint) return 0;
    if (m_shown) hide();
    m_lastPoint = point;
    m_shown = 1;
    DrawAt(point);
    return 1;
}

void CToolTip2::HideTip() {
    hide();
    m_shown = 0;
    m_lastPoint = QPoint(-10, -10);
}

void CToolTip2::DrawAt(QPoint point) {
    const QFontMetrics metrics(m_font);
    int widest = 0;
    for (const std::string& line : m_lines)
        widest = std::max(widest, metrics.horizontalAdvance(kt::FromCp936(line)));
    m_lineHeight = metrics.height();
    const int n = int(m_lines.size());
    const int x0 = point.x() + 5, x1 = point.x() + widest + 10;
    const int top = point.y() - n * m_lineHeight - 5;
    setGeometry(x0 + 1, top, x1 - x0, point.y() - top);
    raise();
    show();
    update();
}

void CToolTip2::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(m_font);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(palette().color(QPalette::ToolTipBase));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::ToolTipText));
    const QFontMetrics metrics(m_font);
    for (size_t i = 0; i < m_lines.size(); ++i)
        p.drawText(3, int(i) * m_lineHeight + 1 + metrics.ascent(), kt::FromCp936(m_lines[i]));
}
