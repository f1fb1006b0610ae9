#include "ui/GradientStatic.h"

#include "platform/Codepage.h"
#include "platform/gui/FontMap.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

CGradientStatic::CGradientStatic(QWidget* parent) : QWidget(parent), m_font(kt::MappedFont("Arial")) {
    m_font.setPixelSize(14);
    m_font.setWeight(QFont::Normal);
    m_font.setStyleHint(QFont::SansSerif);
}

void CGradientStatic::SetColorBytes(const std::uint8_t* bytes, int count) {
    m_twoColors = count == 6;
    const int n = bytes ? std::min(count, int(m_components.size())) : 0;
    for (int i = 0; i < n; ++i) m_components[size_t(i)] = std::uint16_t(m_twoColors ? bytes[i] * 256 : bytes[i]);
    repaint();
}

kt::COLORREF CGradientStatic::TopColor() const {
    if (m_twoColors) return kt::RGB(m_components[0] >> 8, m_components[1] >> 8, m_components[2] >> 8);
    return kt::RGB(m_components[0] & 0xFF, m_components[1] & 0xFF, m_components[2] & 0xFF);
}

kt::COLORREF CGradientStatic::BottomColor() const {
    if (!m_twoColors) return TopColor();
    return kt::RGB(m_components[3] >> 8, m_components[4] >> 8, m_components[5] >> 8);
}

void CGradientStatic::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(m_font);
    const QString caption = kt::FromCp936(m_text);
    const int w = QFontMetrics(m_font).horizontalAdvance(caption);
    const QRect client = rect();
    auto strip = [&](int top) {
        QRect r(0, top, w, kStripHeight);
        p.fillRect(r, kt::ToQColor(kStripColor));
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
    };
    if (m_twoColors) {
        QLinearGradient g(client.topLeft(), client.bottomLeft());
        g.setColorAt(0, kt::ToQColor(TopColor()));
        g.setColorAt(1, kt::ToQColor(BottomColor()));
        p.fillRect(client, g);
        strip(0);
        strip(client.height() - kStripHeight);
    } else {
        p.fillRect(client, kt::ToQColor(TopColor()));
        strip(0);
    }
}
