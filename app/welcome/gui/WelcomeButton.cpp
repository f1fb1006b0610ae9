/*
 * Draws a button from one of three faces: normal, lighter under the mouse, and pressed. All three
 * are prepared when the pictures load, so painting only has to pick one. The local helpers turn
 * the key colour transparent, brighten a copy and derive the pressed picture's name.
 */
#include "app/welcome/gui/WelcomeButton.h"

#include "app/frame/gui/FrameServices.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Only exactly 0x00FF00 is keyed out, whatever its alpha; a green one step off stays visible. The
// conversion to ARGB32 makes each scan line an array of QRgb, which the loop relies on.
QPixmap Keyed(const QPixmap& picture) {
    if (picture.isNull()) return picture;
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0x00FFFFFF) == 0x0000FF00) line[x] = 0;
    }
    return QPixmap::fromImage(image);
}

// The picture a little lighter, its transparent pixels left as they are: the button under the mouse.
QPixmap Lighter(const QPixmap& picture) {
    if (picture.isNull()) return picture;
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            if (qAlpha(c) == 0) continue;
            // Moves a channel a sixth of the way to 255, rounded down: 0 becomes 42, 200 becomes
            // 209, and 250 or more stays, so no channel overflows.
            auto lift = [](int v) { return v + (255 - v) / 6; };
            line[x] = qRgba(lift(qRed(c)), lift(qGreen(c)), lift(qBlue(c)), qAlpha(c));
        }
    }
    return QPixmap::fromImage(image);
}

// The suffix goes before the extension, "a.bmp" giving "a_d.bmp". A dot inside a folder name is no
// extension, so "x.y/a" gives "x.y/a_d".
std::string PressedName(const std::string& file) {
    const size_t dot = file.rfind('.');
    const size_t slash = file.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file + "_d";
    return file.substr(0, dot) + "_d" + file.substr(dot);
}

}  // namespace

CWelcomeButton::CWelcomeButton(int id, QWidget* parent) : QAbstractButton(parent), m_id(id) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

bool CWelcomeButton::LoadPictures(const std::string& file) {
    m_normal = file.empty() ? QPixmap() : Keyed(LoadBitmapFile(file));
    m_pressed = file.empty() ? QPixmap() : Keyed(LoadBitmapFile(PressedName(file)));
    m_lighter = Lighter(m_normal);
    if (!m_normal.isNull()) resize(m_normal.size());
    update();
    return !m_normal.isNull();
}

void CWelcomeButton::SetPressedLook(bool pressed) {
    if (m_pressedLook == pressed) return;
    m_pressedLook = pressed;
    update();
}

QSize CWelcomeButton::sizeHint() const { return m_normal.isNull() ? QSize(160, 40) : m_normal.size(); }

void CWelcomeButton::enterEvent(QEnterEvent*) {
    m_hover = true;
    update();
}

void CWelcomeButton::leaveEvent(QEvent*) {
    m_hover = false;
    update();
}

void CWelcomeButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool pressed = m_pressedLook || isDown();
    if (!m_normal.isNull()) {
        // Pressed wins over hover; with no pressed picture, a pressed button falls through to the
        // lighter or normal face.
        const QPixmap& face = pressed && !m_pressed.isNull() ? m_pressed : m_hover ? m_lighter : m_normal;
        p.drawPixmap(0, 0, face);
        return;
    }
    // Without a picture the button still says what it is.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    p.fillPath(shape, pressed ? QColor(255, 170, 40, 220) : QColor(20, 50, 120, 200));
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.5));
    p.drawPath(shape);
    p.setPen(Qt::white);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, text().isEmpty() ? toolTip() : text());
}
