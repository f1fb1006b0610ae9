#include "controllers/fanuc0i/FanucInfoBar.h"

#include "platform/Codepage.h"
#include "platform/gui/FontMap.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

CFanucInfoBar::CFanucInfoBar(QWidget* parent) : MessageWindow<QWidget>(parent) {
    const QPalette palette;
    m_back = kt::FromQColor(palette.color(QPalette::Button));
    m_text = kt::FromQColor(palette.color(QPalette::ButtonText));
    m_highlightBack = m_text;
    m_highlightText = m_back;
    // 14-pixel cells.
    m_font = kt::MappedFont("Times New Roman", 12);
}

void CFanucInfoBar::SetItemText(int index, const std::string& text, int highlight) {
    if (m_cells.SetItemText(index, text, highlight)) RepaintNow();
}

void CFanucInfoBar::SetColors(kt::COLORREF text, kt::COLORREF back, kt::COLORREF highlightText,
                              kt::COLORREF highlightBack, kt::COLORREF frameLight, kt::COLORREF frameDark) {
    m_text = text;
    m_back = back;
    m_highlightText = highlightText;
    m_highlightBack = highlightBack;
    m_frameLight = frameLight;
    m_frameDark = frameDark;
}

void CFanucInfoBar::StartClock() {
    KillTimer(kClockTimer);
    SetTimer(kClockTimer, 1000);
}

void CFanucInfoBar::Redraw() {
    ClearItems();
    RepaintNow();
}

void CFanucInfoBar::RepaintNow() {
    if (isVisible()) repaint();
    else update();
}

void CFanucInfoBar::OnTimer(int id) {
    if (id != kClockTimer) return;
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    SetItemText(4, CFanucInfoBarCells::ClockText(m_clockMode, d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()), 0);
}

void CFanucInfoBar::paintEvent(QPaintEvent*) {
    ++m_paints;
    const QRect client = rect();
    const QFontMetrics metrics(m_font);
    std::array<int, CFanucInfoBarCells::kCells> widths{};
    for (int i = 0; i < CFanucInfoBarCells::kCells; ++i)
        widths[size_t(i)] = metrics.horizontalAdvance(kt::FromCp936(m_cells.Text(i)));
    const auto x = CFanucInfoBarCells::FittedEdges(client.width(), widths);
    // Drawn into a back buffer first, so the bar never shows half-painted cells.
    QPixmap buffer(client.size());
    buffer.fill(kt::ToQColor(m_back));
    {
        QPainter p(&buffer);
        p.setFont(m_font);
        for (int i = 0; i < CFanucInfoBarCells::kCells; ++i) {
            const QRect cell(QPoint(x[size_t(i)] + 1, 0), QPoint(x[size_t(i) + 1] - 2, client.height() - 1));
            const bool lit = m_cells.Highlight(i) != 0;
            p.fillRect(cell, kt::ToQColor(lit ? m_highlightBack : m_back));
            p.setPen(kt::ToQColor(lit ? m_highlightText : m_text));
            p.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, kt::FromCp936(m_cells.Text(i)));
        }
        if (m_frameLight && m_frameDark) {
            const int l = client.left(), t = client.top(), r = client.right(), b = client.bottom();
            p.setPen(kt::ToQColor(m_frameLight));
            p.drawLine(l, b, l, t);
            p.drawLine(l, t, r, t);
            p.setPen(kt::ToQColor(m_frameDark));
            p.drawLine(r - 1, t, r - 1, b);
            p.drawLine(r, b - 1, l, b - 1);
            for (int cell : {4, 5, 6}) {
                const int sx = x[size_t(cell)];
                p.setPen(kt::ToQColor(m_frameDark));
                p.drawLine(sx, b, sx, t);
                p.setPen(kt::ToQColor(m_frameLight));
                p.drawLine(sx + 1, b, sx + 1, t);
            }
        }
    }
    QPainter(this).drawPixmap(0, 0, buffer);
}
