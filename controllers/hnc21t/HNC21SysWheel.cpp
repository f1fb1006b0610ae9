// The HNC-21T window's drawn hand wheel: a dial on the front left of the emergency stop whose
// turns jog the axis the panel's jog keys chose last (CLumoHandWheel_HNC21T, in JOG and INC).
#include "controllers/hnc21t/HNC21Sys.h"

#include "controllers/hnc21t/HncFrontLayout.h"
#include "controllers/hnc21t/gui/LumoHandWheel_HNC21T.h"

#include <QPainter>
#include <QRadialGradient>

namespace {

// The wheel on the front behind it: a dark rim for the white ticks round a lighter hub with a
// finger hole.
QPixmap HandWheelPicture(const QPixmap& front, const QRect& at) {
    QPixmap picture = front.isNull() ? QPixmap(at.size()) : front.copy(at);
    if (front.isNull()) picture.fill(QColor(200, 205, 215));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(at.width() / 2.0, at.height() / 2.0);
    const double r = at.width() / 2.0 - 1.0;
    QRadialGradient rim(centre, r);
    rim.setColorAt(0.0, QColor(90, 90, 100));
    rim.setColorAt(1.0, QColor(30, 30, 36));
    p.setPen(QPen(QColor(20, 20, 24), 1.0));
    p.setBrush(rim);
    p.drawEllipse(centre, r, r);
    QRadialGradient hub(centre - QPointF(r * 0.2, r * 0.2), r * 0.8);
    hub.setColorAt(0.0, QColor(190, 190, 200));
    hub.setColorAt(1.0, QColor(100, 100, 110));
    p.setBrush(hub);
    p.drawEllipse(centre, r * 0.72, r * 0.72);
    p.setBrush(QColor(60, 60, 68));
    p.drawEllipse(centre + QPointF(0.0, -r * 0.45), r * 0.13, r * 0.13);
    return picture;
}

}  // namespace

void CHNC21Sys::BuildHandWheel() {
    m_handWheel = new CLumoHandWheel_HNC21T(this);
    m_handWheel->setObjectName(QStringLiteral("hncHandWheel"));
    m_handWheel->setGeometry(hnc21t::kHandWheelLeft, hnc21t::kHandWheelTop, hnc21t::kHandWheelSize, hnc21t::kHandWheelSize);
    m_handWheel->setCursor(Qt::PointingHandCursor);
    const int half = hnc21t::kHandWheelSize / 2;
    m_handWheel->SetGeometry(half, half, half - 3);
    ShowHandWheelPicture();
}

void CHNC21Sys::ShowHandWheelPicture() {
    if (m_handWheel) m_handWheel->SetBitmap(HandWheelPicture(m_backgroundPicture, m_handWheel->geometry()));
}
