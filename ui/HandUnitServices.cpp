#include "ui/HandUnitServices.h"

#include "platform/gui/FontMap.h"
#include "ui/PanelHandWheel.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

HandUnitServices* g_services = nullptr;

const QColor kPanelColour(50, 50, 60);
const QColor kTransparent(192, 192, 192);  // the key colour of the panel pictures

// A rotary switch: a round knob at the pivot with its pointer at the angle (degrees,
// counter-clockwise from the right) and the position labels around it.
QPixmap DrawSwitch(QPoint pivot, double pointerDeg, const std::vector<std::pair<double, QString>>& labels) {
    QPixmap pix(65, 63);
    pix.fill(kPanelColour);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = kt::MappedFont("MS Sans Serif");
    f.setPixelSize(8);
    p.setFont(f);
    for (const auto& [deg, text] : labels) {
        const double a = deg * M_PI / 180;
        QPointF tick(pivot.x() + 17 * std::cos(a), pivot.y() - 17 * std::sin(a));
        QPointF at(pivot.x() + 26 * std::cos(a), pivot.y() - 26 * std::sin(a));
        p.setPen(Qt::white);
        p.drawLine(QPointF(pivot.x() + 14 * std::cos(a), pivot.y() - 14 * std::sin(a)), tick);
        p.drawText(QRectF(at.x() - 10, at.y() - 5, 20, 10), Qt::AlignCenter, text);
    }
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(QColor(30, 30, 34));
    p.drawEllipse(QPointF(pivot), 12, 12);
    const double a = pointerDeg * M_PI / 180;
    p.setPen(QPen(QColor(255, 190, 40), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(pivot), QPointF(pivot.x() + 11 * std::cos(a), pivot.y() - 11 * std::sin(a)));
    return pix;
}

QPixmap DrawWheel() {
    QPixmap pix(120, 120);
    pix.fill(kTransparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing, false);  // hard edges keep the key colour clean
    p.setPen(QColor(10, 10, 10));
    p.setBrush(QColor(35, 35, 40));
    p.drawEllipse(0, 0, 119, 119);
    p.setBrush(QColor(70, 70, 78));
    p.drawEllipse(20, 20, 79, 79);
    p.setPen(Qt::white);
    for (int i = 0; i < 100; ++i) {
        const double a = i * 2 * M_PI / 100;
        const int inner = i % 10 == 0 ? 48 : 53;
        p.drawLine(QPointF(60 + inner * std::cos(a), 60 - inner * std::sin(a)),
                   QPointF(60 + 58 * std::cos(a), 60 - 58 * std::sin(a)));
    }
    p.setPen(QColor(10, 10, 10));
    p.setBrush(QColor(120, 120, 128));
    p.drawEllipse(64, 30, 16, 16);  // the finger grip
    return pix;
}

QPixmap DrawBody() {
    QPixmap pix(147, 256);
    pix.fill(kPanelColour);
    QPainter p(&pix);
    p.fillRect(0, 0, 147, 20, QColor(70, 70, 84));  // the strip the panel is dragged by
    p.setPen(QColor(110, 110, 125));
    p.drawRect(0, 0, 146, 255);
    QFont f = kt::MappedFont("MS Sans Serif");
    f.setPixelSize(9);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(40, 2, 104, 16), Qt::AlignCenter, QStringLiteral("MPG"));
    return pix;
}

}  // namespace

CHandWheelControl* HandUnitServices::CreateHandWheel(QWidget* parent) { return new CPanelHandWheel(parent); }

bool HandUnitServices::GetHandUnitBitmaps(HandUnitBitmaps& out) {
    out = DrawnBitmaps();
    return true;
}

HandUnitBitmaps HandUnitServices::DrawnBitmaps() {
    HandUnitBitmaps b;
    b.wheel = DrawWheel();
    // Pivots match where the panel measures the switch angles from.
    const QPoint axisPivot(34, 38), stepPivot(25, 38);
    const std::vector<std::pair<double, QString>> axisLabels{
        {150, "OFF"}, {120, "X"}, {90, "Y"}, {60, "Z"}, {30, "4"}};
    const std::vector<std::pair<double, QString>> stepLabels{{120, "x1"}, {90, "x10"}, {60, "x100"}};
    const double axisAngles[5] = {150, 120, 90, 60, 30};
    for (size_t i = 0; i < 5; ++i) b.axis[i] = DrawSwitch(axisPivot, axisAngles[i], axisLabels);
    const double stepAngles[3] = {120, 90, 60};
    for (size_t i = 0; i < 3; ++i) b.step[i] = DrawSwitch(stepPivot, stepAngles[i], stepLabels);
    b.body = DrawBody();
    return b;
}

HandUnitServices& GetHandUnitServices() {
    static HandUnitServices defaults;
    return g_services ? *g_services : defaults;
}

void SetHandUnitServices(HandUnitServices* services) { g_services = services; }
