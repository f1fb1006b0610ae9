#include "ui/CNCFuntionKey.h"

#include "platform/Codepage.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

// The arrows in CP936.
const std::string kDownArrow = "\xA1\xFD";
const std::string kUpArrow = "\xA1\xFC";

// Byte offset of the arrow character when it occurs after the first character, else npos.
size_t FindArrowAfterFirst(const std::string& text, const std::string& arrow) {
    for (size_t i = 0; i < text.size(); i += kt::IsCp936LeadByte((unsigned char)text[i]) && i + 1 < text.size() ? 2 : 1)
        if (i > 0 && text.compare(i, arrow.size(), arrow) == 0) return i;
    return std::string::npos;
}

std::string ReplaceArrows(const std::string& text, const std::string& arrow) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool lead = kt::IsCp936LeadByte((unsigned char)text[i]) && i + 1 < text.size();
        if (lead && text.compare(i, arrow.size(), arrow) == 0) out += ' ';
        else out.append(text, i, lead ? 2 : 1);
        i += lead ? 2 : 1;
    }
    return out;
}

// A one-pixel line from a to b without its end point, as the system draws lines.
void Line(QPainter& p, QPoint a, QPoint b, const QColor& colour) {
    if (a.x() == b.x()) {
        int y0 = a.y() < b.y() ? a.y() : b.y() + 1;
        p.fillRect(a.x(), y0, 1, std::abs(b.y() - a.y()), colour);
    } else {
        int x0 = a.x() < b.x() ? a.x() : b.x() + 1;
        p.fillRect(x0, a.y(), std::abs(b.x() - a.x()), 1, colour);
    }
}

// Makes the painter's font smaller, a pixel at a time down to 6 pixels, until the text is at
// most `width` wide.
void FitFont(QPainter& p, const QString& text, int width) {
    QFont font = p.font();
    if (QFontMetrics(font).horizontalAdvance(text) <= width) return;
    int pixels = QFontInfo(font).pixelSize();
    while (pixels > 6 && QFontMetrics(font).horizontalAdvance(text) > width) font.setPixelSize(--pixels);
    p.setFont(font);
}

}  // namespace

CCNCFuntionKey::CCNCFuntionKey(QWidget* parent)
    : MessageWindow<QWidget>(parent),
      m_face(kt::ButtonFaceColor()),
      m_text(kt::ButtonTextColor()),
      m_light(kt::SystemColor(QPalette::Light)),
      m_shadow(kt::SystemColor(QPalette::Dark)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CCNCFuntionKey::SetKeyText(const std::string& caption) {
    m_caption = caption;
    update();
}

void CCNCFuntionKey::SetColors(kt::COLORREF text, kt::COLORREF face, kt::COLORREF light, kt::COLORREF shadow) {
    m_text = text;
    m_face = face;
    m_light = light;
    m_shadow = shadow;
}

void CCNCFuntionKey::SetKeyFont(const QFont& font) { m_font = font; }

void CCNCFuntionKey::SetFramed(bool framed) {
    m_framed = framed;
    update();
}

void CCNCFuntionKey::SetPressed(bool pressed) {
    m_pressed = pressed;
    update();
}

void CCNCFuntionKey::SetTriangleMode(bool triangle) {
    m_triangleMode = triangle;
    update();
}

void CCNCFuntionKey::SetPicture(int picture) {
    m_picture = picture;
    update();
}

void CCNCFuntionKey::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect client = rect();
    p.setFont(m_font ? *m_font : font());
    p.fillRect(client, kt::ToQColor(m_face));
    kt::COLORREF captionColour = m_text;
    if (m_framed) {
        DrawBevel(p, client);
    } else if (m_pressed) {
        p.fillRect(client, m_invertedPress ? Qt::black : Qt::white);
        captionColour = m_invertedPress ? 0xFFFFFF : 0x000000;
    }
    if (m_darkLabel && !m_caption.empty()) {
        QRect box = client.adjusted(3, 5, -3, -5);
        p.fillRect(box, QColor(0x40, 0x40, 0x40));
        p.setPen(Qt::white);
        p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, kt::FromCp936(m_caption));
    } else if (m_picture >= 0) {
        DrawPicture(p, client, captionColour);
    } else if (m_triangleMode) {
        DrawTriangle(p, client);
    } else if (m_captionShown) {
        DrawCaption(p, client, captionColour);
    }
}

void CCNCFuntionKey::DrawBevel(QPainter& p, const QRect& client) const {
    const int l = client.left(), t = client.top();
    const int r = client.left() + client.width(), b = client.top() + client.height();
    QColor a = kt::ToQColor(m_pressed ? m_shadow : m_light);
    QColor c = kt::ToQColor(m_pressed ? m_light : m_shadow);
    Line(p, {l, b}, {l, t}, a);
    Line(p, {l + 1, t}, {r - 1, t}, a);
    Line(p, {r, t}, {r, b}, c);
    Line(p, {r - 1, b}, {l + 1, b}, c);
    Line(p, {l + 1, b - 1}, {l + 1, t + 1}, a);
    Line(p, {l + 2, t + 1}, {r - 2, t + 1}, a);
    Line(p, {r - 1, t + 1}, {r - 1, b - 1}, c);
    Line(p, {r - 2, b - 1}, {l + 2, b - 1}, c);
}

// A trailing arrow character is replaced by a drawn arrow in the last character cell. A caption
// wider than the key is drawn smaller so that it shows whole (centred, it would lose both ends).
void CCNCFuntionKey::DrawCaption(QPainter& p, const QRect& client, kt::COLORREF colour) const {
    QColor pen = kt::ToQColor(colour);
    p.setPen(pen);
    FitFont(p, kt::FromCp936(m_caption), client.width() - 4);
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    bool down = FindArrowAfterFirst(m_caption, kDownArrow) != std::string::npos;
    bool up = !down && FindArrowAfterFirst(m_caption, kUpArrow) != std::string::npos;
    if (!down && !up) {
        p.drawText(client, flags, kt::FromCp936(m_caption));
        return;
    }
    std::string copy = ReplaceArrows(m_caption, down ? kDownArrow : kUpArrow);
    QString shown = kt::FromCp936(copy);
    p.drawText(client, flags, shown);
    QFontMetrics metrics(p.font());
    int w = metrics.horizontalAdvance(shown), h = metrics.height();
    int cell = copy.empty() ? 0 : w / int(copy.size());
    int xr = int((client.width() - w) * 0.5 + w), yb = int((client.height() - h) * 0.5 + h);
    int x = (xr - cell + xr) / 2, top = yb - h, bottom = yb;
    int d = int(h * 0.3333 + 0.5);
    p.drawLine(x, top, x, bottom);
    if (down) {
        p.drawLine(x, bottom, x - d, bottom - d);
        p.drawLine(x, bottom, x + d, bottom - d);
    } else {
        p.drawLine(x, top, x - d, top + d);
        p.drawLine(x, top, x + d, top + d);
    }
}

void CCNCFuntionKey::DrawTriangle(QPainter& p, const QRect& client) const {
    const double l = client.left(), t = client.top(), w = client.width(), h = client.height();
    QPolygonF shape;
    switch (m_triangleDirection) {
    case kRight:
        shape << QPointF(l + w * 0.5 + 3, t + h * 0.5) << QPointF(l + w * 0.5 - 3, t + int(h - 11) / 2)
              << QPointF(l + w * 0.5 - 3, t + int(h - 11) / 2 + 11);
        break;
    case kUp:
        shape << QPointF(l + int(w) / 2, t + int(h - 6) / 2) << QPointF(l + int(w - 11) / 2, t + int(h + 6) / 2)
              << QPointF(l + int(w - 11) / 2 + 11, t + int(h + 6) / 2);
        break;
    case kDown:
        shape << QPointF(l + int(w) / 2, t + int(h + 6) / 2) << QPointF(l + int(w - 11) / 2, t + int(h - 6) / 2)
              << QPointF(l + int(w - 11) / 2 + 11, t + int(h - 6) / 2);
        break;
    default:
        shape << QPointF(l + w * 0.5 - 3, t + h * 0.5) << QPointF(l + w * 0.5 + 3, t + int(h - 11) / 2)
              << QPointF(l + w * 0.5 + 3, t + int(h - 11) / 2 + 11);
        break;
    }
    QPainterPath path;
    path.addPolygon(shape);
    path.closeSubpath();
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    p.drawPath(path);
}

// The symbol sits on a line through the middle of the key, as in the ladder it stands for.
void CCNCFuntionKey::DrawPicture(QPainter& p, const QRect& client, kt::COLORREF colour) const {
    const int l = client.left() + 6, r = client.right() - 6, y = client.center().y(), cx = client.center().x();
    QPen pen(kt::ToQColor(colour), 2);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (m_picture) {
    case 0: p.drawLine(l, y, r, y); break;
    case 1:
    case 2:
        p.drawLine(l, y, cx - 4, y);
        p.drawLine(cx + 4, y, r, y);
        p.drawLine(cx - 4, y - 7, cx - 4, y + 7);
        p.drawLine(cx + 4, y - 7, cx + 4, y + 7);
        if (m_picture == 2) {
            p.setPen(QPen(kt::ToQColor(colour), 1));
            p.drawLine(cx + 8, y - 7, cx - 8, y + 7);
        }
        break;
    case 3:
    case 4:
        p.drawLine(l, y, cx - 7, y);
        p.drawLine(cx + 7, y, r, y);
        p.drawEllipse(QRect(cx - 7, y - 6, 14, 12));
        if (m_picture == 4) p.drawLine(cx + 4, y - 5, cx - 4, y + 5);
        break;
    case 5:
        pen.setStyle(Qt::DashLine);
        p.setPen(pen);
        p.drawLine(l, y, r, y);
        break;
    case 8:
    case 9: {
        const int x = m_picture == 8 ? l + 4 : r - 4;
        const int top = client.top() + 4, bottom = client.bottom() - 4;
        p.drawLine(l, y, r, y);
        p.drawLine(x, bottom, x, top);
        p.drawLine(x, top, x - 4, top + 5);
        p.drawLine(x, top, x + 4, top + 5);
        break;
    }
    default: break;
    }
}
