/*
 * Paints the button itself instead of leaving it to the style: outline, shaded face, focus frame,
 * then text. Each paint works out the focused and highlighted states anew and keeps them for the
 * accessors, while each resize cuts the widget to its rounded shape.
 */
#include "server/controls/RoundButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QResizeEvent>
#include <QStyle>

#include <algorithm>

namespace {

// The system's edge, as a 3-D border is wide and high.
constexpr int kEdge = 2;

// The rounded outline with 5 x 5 corner ellipses over a rectangle.
QRegion RoundedRegion(const QRect& r) {
    QPainterPath path;
    path.addRoundedRect(QRectF(r), 2.5, 2.5);
    return QRegion(path.toFillPolygon().toPolygon());
}

}  // namespace

CRoundButton::CRoundButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

// Integer division keeps the shading faint: row 0 is white and row 63 is (234, 234, 243), or (234,
// 234, 240) when highlighted.
QColor CRoundButton::FaceColor(int i, bool highlighted) {
    return QColor(255 - i / 3, 255 - i / 3, 255 - i / (highlighted ? 4 : 5));
}

// The mask is tied to the size, so it must be made again here or a grown button would stay clipped
// to its old outline.
void CRoundButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    setMask(RoundedRegion(rect()));
}

void CRoundButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect item = rect();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(palette().button());
    painter.drawRoundedRect(QRectF(item).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);

    m_bFocused = hasFocus();
    m_bHighlighted = m_bFocused || isDown() || isDefault();

    // Edges as the drawing rules count them: right and bottom just outside.
    const int left = item.left() + kEdge, top = item.top() + kEdge;
    const int right = item.left() + item.width() - kEdge, bottom = item.top() + item.height() - kEdge;
    const int innerWidth = right - left, innerHeight = bottom - top;
    QColor face[64];
    for (int i = 0; i < 64; ++i) face[i] = FaceColor(i, m_bHighlighted);
    for (int y = top; y <= innerHeight + 2; ++y) {
        // A button 30 high has an inner height of 26: its first row, 2, takes shade 4, row 26
        // takes 63, and the rows below would pass the table's end without the limit. The zero test
        // covers a button only 4 high.
        const int index = innerHeight > 0 ? std::min(63, y * 63 / innerHeight) : 0;
        painter.fillRect(QRect(QPoint(left, y), QPoint(innerWidth + 2 - 1, y)), face[index]);
    }

    if (m_bFocused) {
        painter.setPen(QPen(QColor(153, 198, 252), 3));
        painter.drawLine(left, bottom - 1, left, top + 1);
        painter.setPen(QPen(QColor(162, 189, 252), 3));
        painter.drawLine(right - 1, bottom - 1, right - 1, top);
        painter.setPen(QPen(QColor(162, 201, 255), 2));
        painter.drawLine(left - 1, top, right - 1, top);
        painter.drawLine(left, bottom, right - 1, bottom);
        // The dotted frame comes last so that the wide coloured lines do not cover it.
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    }

    QRect textRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    if (isDown()) textRect.translate(1, 1);
    painter.setFont(font());
    // Greyed as the system's grey text when disabled.
    painter.setPen(isEnabled() ? palette().color(QPalette::Active, QPalette::ButtonText) : QColor(128, 128, 128));
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}
