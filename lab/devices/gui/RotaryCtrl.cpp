/*
 * Shows a knob picture with a dot that the user turns by dragging. A press records the pointer's
 * angle, each move passes the change in angle through TurnStep, and the resulting knob angle
 * decides where paintEvent draws the dot. Angles are in radians and grow counter-clockwise on
 * screen. SetBitmap and SetGeometry supply the picture, the centre for pointer angles and the
 * dot's radius.
 */
#include "lab/devices/gui/RotaryCtrl.h"

#include "platform/gui/Resources.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

const QColor kDotColour(194, 193, 192);

// An open grab hand: palm and four fingers, white with a black outline.
QImage DrawGrabCursor() {
    QImage img(32, 32, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is cleared before drawing.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    for (int i = 0; i < 4; ++i) p.drawRoundedRect(QRectF(8 + 4 * i, 6 + (i == 0 || i == 3 ? 2 : 0), 4, 12), 2, 2);
    p.drawRoundedRect(QRectF(3, 14, 6, 4), 2, 2);  // thumb
    // Drawn last, the palm covers the lower ends of the fingers and the inner end of the thumb.
    p.drawRoundedRect(QRectF(8, 14, 16, 12), 4, 4);
    return img;
}

}  // namespace

CEDeviceRotaryCtrl::CEDeviceRotaryCtrl(QWidget* parent) : QWidget(parent) {
    kt::ResourceRegistry& r = kt::ResourceRegistry::Instance();
    // A cursor already registered under this id is kept, so further knobs do not register it
    // again.
    if (!r.Has(kt::ResourceKind::Cursor, kCursorId)) r.Register(kt::ResourceKind::Cursor, kCursorId, &DrawGrabCursor);
    setCursor(kt::LoadCursorResource(kCursorId));
    // Qt no longer clears the background before painting; the picture fills the control because
    // SetBitmap resizes it to match.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Adds the pointer's movement to the knob angle and applies the end stops. Moving from 170 to -170
// degrees gives -340, which the wrap corrects to a turn of 20.
RotaryStep CEDeviceRotaryCtrl::TurnStep(double knob, double lastPointer, double pointer) {
    constexpr double half = std::numbers::pi / 2;
    double turn = pointer - lastPointer;
    // atan2 jumps by a full turn on the left side of the circle.
    if (lastPointer > half && pointer < -half) turn += 2 * std::numbers::pi;
    else if (lastPointer < -half && pointer > half) turn -= 2 * std::numbers::pi;
    const double next = knob + turn;
    const double degrees = next * 180.0 / std::numbers::pi;
    // At a stop the old pointer angle is returned, so the next move is measured from the last
    // accepted position. A knob at 180 degrees turned by 15 would reach 195 and gets kStartAngle
    // instead.
    if (degrees > 190.0) return {kStartAngle, lastPointer, false};
    if (degrees <= -107.0) return {kEndAngle, lastPointer, false};
    return {next, pointer, true};
}

void CEDeviceRotaryCtrl::RotatePoints(QPoint* points, int count, int cx, int cy, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    // At least one point is turned even for a count of 0, which DotCentre relies on.
    for (int i = 0; i < std::max(count, 1); ++i) {
        const double dx = points[i].x() - cx, dy = points[i].y() - cy;
        points[i] = QPoint(cx + int(dx * c + dy * s), cy + int(dy * c - dx * s));
    }
}

double CEDeviceRotaryCtrl::PointAngle(QPoint p, int cx, int cy) {
    // Screen y grows downwards, so it is negated to make angles above the centre positive.
    return std::atan2(-double(p.y() - cy), double(p.x() - cx));
}

const QPixmap& CEDeviceRotaryCtrl::SetBitmap(const QPixmap& bitmap) {
    m_bitmap = bitmap;
    resize(bitmap.size());
    show();
    return m_bitmap;
}

void CEDeviceRotaryCtrl::SetGeometry(int cx, int cy, int radius) {
    m_cx = cx;
    m_cy = cy;
    m_radius = radius;
}

QPoint CEDeviceRotaryCtrl::DotCentre() const {
    // The dot turns about the middle of the control, starting up-left of it.
    const int cx = width() / 2, cy = height() / 2;
    // Starting from the unturned position on every call keeps integer truncation from adding up.
    // With radius 10 the dot starts 10 left and 10 up, and a quarter turn puts it 10 left and 10
    // down.
    QPoint dot(int(cx - m_radius), int(cy - m_radius));
    RotatePoints(&dot, 0, cx, cy, m_knob);
    return dot;
}

void CEDeviceRotaryCtrl::paintEvent(QPaintEvent*) {
    if (m_bitmap.isNull()) return;
    QPainter p(this);
    p.drawPixmap(0, 0, m_bitmap);
    const QPoint dot = DotCentre();
    QPainterPath path;
    path.addEllipse(QRectF(dot.x() - kDotSize / 2, dot.y() - kDotSize / 2, kDotSize, kDotSize));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kDotColour, 1));
    p.setBrush(kDotColour);
    p.drawPath(path);
}

void CEDeviceRotaryCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    m_press = event->position().toPoint();
    // Only movement after the press counts, so the knob does not jump to the place where it was
    // grabbed.
    m_pointer = PointAngle(m_press, m_cx, m_cy);
    m_dragging = true;
}

void CEDeviceRotaryCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void CEDeviceRotaryCtrl::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging) return;
    const RotaryStep step = TurnStep(m_knob, m_pointer, PointAngle(event->position().toPoint(), m_cx, m_cy));
    m_knob = step.knob;
    m_pointer = step.pointer;
    if (step.redraw) repaint();
}
