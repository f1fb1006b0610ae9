#include "LabSymbols.h"

#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace symbols {
namespace {

// Every symbol is drawn on a 300 x 200 grid fitted into the rectangle.
void Fit(QPainter& p, const QRectF& r) {
    const double s = std::min(r.width() / 300.0, r.height() / 200.0);
    p.translate(r.center().x() - 150 * s, r.center().y() - 100 * s);
    p.scale(s, s);
    QPen pen(Qt::black, 2.0);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing);
}

QPen Dashed() {
    QPen pen(Qt::black, 1.5, Qt::DashLine);
    pen.setCosmetic(true);
    return pen;
}

QPen DashDot() {
    QPen pen(Qt::black, 1.5, Qt::DashDotLine);
    pen.setCosmetic(true);
    return pen;
}

// An arrow from a to b with its head at b.
void Arrow(QPainter& p, QPointF a, QPointF b) {
    p.drawLine(a, b);
    const double angle = std::atan2(b.y() - a.y(), b.x() - a.x());
    const QPointF l = b - QPointF(std::cos(angle - 0.4) * 10, std::sin(angle - 0.4) * 10);
    const QPointF r = b - QPointF(std::cos(angle + 0.4) * 10, std::sin(angle + 0.4) * 10);
    p.save();
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF({b, l, r}));
    p.restore();
}

// A blocked port: a short bar across the end of a stub.
void Blocked(QPainter& p, QPointF at, bool up) {
    const double d = up ? -12 : 12;
    p.drawLine(at, at + QPointF(0, d));
    p.drawLine(at + QPointF(-7, d), at + QPointF(7, d));
}

void Spring(QPainter& p, QPointF from, double length, double height) {
    QPolygonF zig;
    const int n = 6;
    for (int i = 0; i <= n; ++i) zig << from + QPointF(length * i / n, (i % 2 ? -height : height) / 2);
    p.drawPolyline(zig);
}

// A solenoid: a box with a diagonal, right edge at x.
void Solenoid(QPainter& p, double x, double y, double h) {
    p.drawRect(QRectF(x - 22, y, 22, h));
    p.drawLine(QPointF(x - 22, y + h), QPointF(x, y));
}

// A triangle at the point, pointing in the direction (dx, dy), filled for hydraulics.
void Triangle(QPainter& p, QPointF tip, double dx, double dy, bool filled) {
    const QPointF back = tip - QPointF(dx, dy) * 14;
    const QPointF side(-dy * 8, dx * 8);
    p.save();
    p.setBrush(filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    p.drawPolygon(QPolygonF({tip, back + side, back - side}));
    p.restore();
}

void Cylinder(QPainter& p, bool spring, bool twoPorts, bool filled) {
    p.drawRect(QRectF(40, 70, 200, 60));
    p.drawLine(QPointF(110, 70), QPointF(110, 130));  // piston
    p.drawRect(QRectF(110, 96, 180, 8));              // rod
    p.drawLine(QPointF(60, 130), QPointF(60, 165));   // port at the cap end
    if (twoPorts) p.drawLine(QPointF(220, 130), QPointF(220, 165));
    if (spring) Spring(p, QPointF(115, 85), 120, 16);
    if (filled) Triangle(p, QPointF(60, 175), 0, 1, true);
}

// The two V-shaped seats of a ball between them, opening outwards: their tips at x1 and x2.
void Seats(QPainter& p, double x1, double x2, double y, double half) {
    p.drawLine(QPointF(x1 - 12, y - half), QPointF(x1, y));
    p.drawLine(QPointF(x1 - 12, y + half), QPointF(x1, y));
    p.drawLine(QPointF(x2 + 12, y - half), QPointF(x2, y));
    p.drawLine(QPointF(x2 + 12, y + half), QPointF(x2, y));
}

// A pressure valve between an upper and a lower port, its spring at the right and its pilot line
// from the upper port: normally open (the arrow joins the ports) or closed (the arrow stands aside).
void PressureValve(QPainter& p, bool open) {
    p.drawRect(QRectF(110, 50, 80, 100));
    p.drawLine(QPointF(150, 10), QPointF(150, 50));
    p.drawLine(QPointF(150, 150), QPointF(150, 190));
    if (open) Arrow(p, QPointF(150, 145), QPointF(150, 55));
    else Arrow(p, QPointF(130, 140), QPointF(130, 60));
    Spring(p, QPointF(190, 100), 50, 18);
    if (!open) Arrow(p, QPointF(230, 125), QPointF(205, 75));
    p.setPen(Dashed());
    p.drawLine(QPointF(150, 30), QPointF(90, 30));
    p.drawLine(QPointF(90, 30), QPointF(90, 100));
    p.drawLine(QPointF(90, 100), QPointF(110, 100));
}

// Valve squares side by side from x, each 70 wide, from y 60 to 130.
void Squares(QPainter& p, double x, int n) {
    for (int i = 0; i < n; ++i) p.drawRect(QRectF(x + 70 * i, 60, 70, 70));
}

}  // namespace

void ServiceUnit(QPainter& p, const QRectF& r) {
    Fit(p, r);
    p.drawLine(QPointF(5, 100), QPointF(295, 100));
    // Filter with its drain.
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(50, 60), QPointF(90, 100), QPointF(50, 140), QPointF(10, 100)}));
    p.save();
    p.setPen(Dashed());
    p.drawLine(QPointF(50, 62), QPointF(50, 138));
    p.restore();
    Triangle(p, QPointF(50, 150), 0, 1, false);
    // Regulator: a box with its adjustable spring and an arrow through the flow.
    p.drawRect(QRectF(115, 70, 60, 60));
    Arrow(p, QPointF(125, 120), QPointF(165, 80));
    Spring(p, QPointF(128, 55), 34, 10);
    // Lubricator: a diamond with its drip.
    p.drawPolygon(QPolygonF({QPointF(240, 60), QPointF(280, 100), QPointF(240, 140), QPointF(200, 100)}));
    p.drawLine(QPointF(240, 118), QPointF(240, 130));
    Triangle(p, QPointF(240, 116), 0, 1, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(DashDot());
    p.drawRect(QRectF(0, 35, 300, 135));
}

void SingleActingCylinder(QPainter& p, const QRectF& r) {
    Fit(p, r);
    Cylinder(p, true, false, false);
    // The rod side breathes to atmosphere.
    p.drawLine(QPointF(220, 70), QPointF(220, 60));
}

void DoubleActingCylinder(QPainter& p, const QRectF& r, bool hydraulic) {
    Fit(p, r);
    Cylinder(p, false, true, false);
    if (hydraulic) {
        Triangle(p, QPointF(60, 178), 0, -1, true);
        Triangle(p, QPointF(220, 178), 0, -1, true);
    }
}

void Valve32(QPainter& p, const QRectF& r) {
    Fit(p, r);
    Squares(p, 80, 2);
    // Left square (energised): 1 to 2, 3 closed.
    Arrow(p, QPointF(100, 130), QPointF(100, 60));
    Blocked(p, QPointF(130, 130), true);
    // Right square (rest): 2 to 3, 1 closed.
    Arrow(p, QPointF(170, 60), QPointF(200, 130));
    Blocked(p, QPointF(170, 130), true);
    Solenoid(p, 80, 75, 40);
    Spring(p, QPointF(220, 95), 40, 18);
    // Ports of the rest position: 2 above, 1 and 3 below.
    p.drawLine(QPointF(170, 60), QPointF(170, 35));
    p.drawLine(QPointF(170, 130), QPointF(170, 160));
    p.drawLine(QPointF(200, 130), QPointF(200, 145));
    Triangle(p, QPointF(200, 160), 0, 1, false);
}

void Valve52(QPainter& p, const QRectF& r) {
    Fit(p, r);
    Squares(p, 80, 2);
    Arrow(p, QPointF(115, 130), QPointF(95, 60));
    Arrow(p, QPointF(125, 60), QPointF(140, 130));
    Blocked(p, QPointF(95, 130), true);
    Arrow(p, QPointF(185, 130), QPointF(205, 60));
    Arrow(p, QPointF(175, 60), QPointF(160, 130));
    Blocked(p, QPointF(205, 130), true);
    Solenoid(p, 80, 75, 40);
    Spring(p, QPointF(220, 95), 40, 18);
    for (double x : {175.0, 205.0}) p.drawLine(QPointF(x, 60), QPointF(x, 35));
    for (double x : {160.0, 185.0, 205.0}) p.drawLine(QPointF(x, 130), QPointF(x, 155));
}

void FlowControl(QPainter& p, const QRectF& r) {
    Fit(p, r);
    p.drawLine(QPointF(10, 70), QPointF(290, 70));
    // The throttle: two arcs narrowing the flow, adjustable.
    p.drawArc(QRectF(120, 40, 60, 24), 200 * 16, 140 * 16);
    p.drawArc(QRectF(120, 76, 60, 24), 20 * 16, 140 * 16);
    Arrow(p, QPointF(120, 110), QPointF(185, 30));
    // The check valve in the bypass: free from left to right.
    p.drawLine(QPointF(60, 70), QPointF(60, 150));
    p.drawLine(QPointF(240, 70), QPointF(240, 150));
    p.drawLine(QPointF(60, 150), QPointF(135, 150));
    p.drawLine(QPointF(165, 150), QPointF(240, 150));
    p.drawEllipse(QPointF(145, 150), 10, 10);
    p.drawLine(QPointF(155, 135), QPointF(165, 150));
    p.drawLine(QPointF(155, 165), QPointF(165, 150));
    p.setPen(DashDot());
    p.drawRect(QRectF(40, 20, 220, 165));
}

void QuickExhaust(QPainter& p, const QRectF& r) {
    Fit(p, r);
    p.drawRect(QRectF(90, 60, 120, 70));
    p.drawLine(QPointF(10, 95), QPointF(90, 95));    // 1: supply
    p.drawLine(QPointF(150, 60), QPointF(150, 20));  // 2: to the cylinder
    p.drawLine(QPointF(210, 95), QPointF(250, 95));  // 3: exhaust
    Triangle(p, QPointF(264, 95), 1, 0, false);
    p.drawEllipse(QPointF(150, 95), 12, 12);
    Seats(p, 132, 168, 95, 20);
}

void ShuttleValve(QPainter& p, const QRectF& r) {
    Fit(p, r);
    p.drawRect(QRectF(90, 70, 120, 50));
    p.drawLine(QPointF(20, 95), QPointF(90, 95));
    p.drawLine(QPointF(210, 95), QPointF(280, 95));
    p.drawLine(QPointF(150, 70), QPointF(150, 20));
    p.drawEllipse(QPointF(130, 95), 12, 12);
    // Both seats: the ball closes the lower-pressure inlet.
    Seats(p, 112, 188, 95, 15);
}

void TwoPressureValve(QPainter& p, const QRectF& r) {
    Fit(p, r);
    p.drawRect(QRectF(80, 70, 140, 50));
    p.drawLine(QPointF(20, 95), QPointF(80, 95));
    p.drawLine(QPointF(220, 95), QPointF(280, 95));
    p.drawLine(QPointF(150, 70), QPointF(150, 20));
    // A spool with a seat at each end: output only when both inlets carry pressure.
    p.drawRect(QRectF(115, 85, 70, 20));
    p.drawLine(QPointF(95, 80), QPointF(95, 110));
    p.drawLine(QPointF(205, 80), QPointF(205, 110));
}

void Silencer(QPainter& p, const QRectF& r) {
    Fit(p, r);
    p.drawLine(QPointF(150, 20), QPointF(150, 60));
    p.drawRect(QRectF(110, 60, 80, 80));
    p.save();
    p.setPen(Dashed());
    for (double x : {130.0, 150.0, 170.0}) p.drawLine(QPointF(x, 70), QPointF(x, 130));
    p.restore();
    Triangle(p, QPointF(150, 175), 0, 1, false);
}

void GearPump(QPainter& p, const QRectF& r) {
    Fit(p, r);
    p.drawEllipse(QPointF(150, 100), 50, 50);
    Triangle(p, QPointF(150, 52), 0, -1, true);
    p.drawLine(QPointF(150, 50), QPointF(150, 10));    // pressure port
    p.drawLine(QPointF(150, 150), QPointF(150, 190));  // suction
    // Drive shaft with its direction of rotation.
    p.drawLine(QPointF(200, 100), QPointF(260, 100));
    p.drawLine(QPointF(260, 92), QPointF(260, 108));
    p.drawArc(QRectF(210, 70, 40, 60), 60 * 16, -120 * 16);
}

// Normally closed; the inlet pressure pushes against the adjustable spring.
void ReliefValve(QPainter& p, const QRectF& r) {
    Fit(p, r);
    PressureValve(p, false);
}

// Normally open; the outlet pressure closes it against the spring.
void ReducingValve(QPainter& p, const QRectF& r) {
    Fit(p, r);
    PressureValve(p, true);
}

void Valve43(QPainter& p, const QRectF& r) {
    Fit(p, r);
    Squares(p, 45, 3);
    // Left: P to A, B to T crossed; middle: all ports closed; right: straight.
    Arrow(p, QPointF(60, 130), QPointF(100, 60));
    Arrow(p, QPointF(100, 130), QPointF(60, 60));
    for (double x : {130.0, 170.0}) {
        Blocked(p, QPointF(x, 60), false);
        Blocked(p, QPointF(x, 130), true);
    }
    Arrow(p, QPointF(200, 130), QPointF(200, 60));
    Arrow(p, QPointF(240, 60), QPointF(240, 130));
    Solenoid(p, 45, 75, 40);
    Solenoid(p, 277, 75, 40);
    for (double x : {130.0, 170.0}) {
        p.drawLine(QPointF(x, 60), QPointF(x, 30));
        p.drawLine(QPointF(x, 130), QPointF(x, 160));
    }
}

void CheckValve(QPainter& p, const QRectF& r) {
    Fit(p, r);
    p.drawLine(QPointF(20, 100), QPointF(128, 100));
    p.drawLine(QPointF(172, 100), QPointF(280, 100));
    p.drawEllipse(QPointF(140, 100), 14, 14);
    p.drawLine(QPointF(160, 75), QPointF(172, 100));
    p.drawLine(QPointF(160, 125), QPointF(172, 100));
}

void ThrottleValve(QPainter& p, const QRectF& r) {
    Fit(p, r);
    p.drawLine(QPointF(20, 100), QPointF(280, 100));
    p.drawArc(QRectF(115, 68, 70, 26), 200 * 16, 140 * 16);
    p.drawArc(QRectF(115, 106, 70, 26), 20 * 16, 140 * 16);
    Arrow(p, QPointF(115, 150), QPointF(190, 50));
}

void HydraulicMotor(QPainter& p, const QRectF& r) {
    Fit(p, r);
    p.drawEllipse(QPointF(150, 100), 50, 50);
    Triangle(p, QPointF(150, 68), 0, 1, true);
    p.drawLine(QPointF(150, 50), QPointF(150, 10));
    p.drawLine(QPointF(150, 150), QPointF(150, 190));
    p.drawLine(QPointF(200, 100), QPointF(260, 100));
    p.drawLine(QPointF(260, 92), QPointF(260, 108));
}

void Accumulator(QPainter& p, const QRectF& r) {
    Fit(p, r);
    p.drawRoundedRect(QRectF(115, 30, 70, 130), 35, 35);
    p.drawLine(QPointF(115, 95), QPointF(185, 95));  // the gas side above the separator
    p.drawLine(QPointF(150, 160), QPointF(150, 195));
}

void Filter(QPainter& p, const QRectF& r) {
    Fit(p, r);
    p.drawLine(QPointF(20, 100), QPointF(100, 100));
    p.drawLine(QPointF(200, 100), QPointF(280, 100));
    p.drawPolygon(QPolygonF({QPointF(150, 50), QPointF(200, 100), QPointF(150, 150), QPointF(100, 100)}));
    p.setPen(Dashed());
    p.drawLine(QPointF(150, 52), QPointF(150, 148));
}

// ---- test set-ups ----

namespace {

void DialIndicator(QPainter& p, QPointF tip, double angle) {
    p.save();
    p.translate(tip);
    p.rotate(angle);
    p.drawLine(QPointF(0, 0), QPointF(0, -18));
    p.drawRect(QRectF(-4, -30, 8, 12));
    p.drawEllipse(QPointF(0, -52), 22, 22);
    p.drawLine(QPointF(0, -52), QPointF(12, -64));
    p.restore();
}

void Label(QPainter& p, QPointF at, const char* text) {
    p.save();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    p.setFont(font);
    p.drawText(at, QString::fromUtf8(text));
    p.restore();
}

}  // namespace

void SpindleRunout(QPainter& p, const QRectF& r) {
    Fit(p, r);
    // Spindle nose with a test mandrel; the indicator touches it near the nose and 300 mm out.
    p.drawRect(QRectF(20, 60, 60, 80));
    p.drawRect(QRectF(80, 85, 190, 30));
    p.drawLine(QPointF(10, 100), QPointF(290, 100));
    DialIndicator(p, QPointF(100, 85), 0);
    DialIndicator(p, QPointF(250, 85), 0);
    Label(p, QPointF(95, 135), "a");
    Label(p, QPointF(245, 135), "b");
}

void TableFlatness(QPainter& p, const QRectF& r) {
    Fit(p, r);
    p.drawRect(QRectF(20, 120, 260, 25));
    for (double x = 40; x <= 260; x += 44) p.drawLine(QPointF(x, 120), QPointF(x, 115));
    // A straight edge on two gauge blocks, the indicator moved along it.
    p.drawRect(QRectF(40, 105, 12, 15));
    p.drawRect(QRectF(248, 105, 12, 15));
    p.drawRect(QRectF(30, 95, 240, 10));
    DialIndicator(p, QPointF(150, 120), 180);
    Arrow(p, QPointF(120, 180), QPointF(180, 180));
}

void Squareness(QPainter& p, const QRectF& r) {
    Fit(p, r);
    // A square on the table; the indicator on the spindle runs down its vertical face.
    p.drawRect(QRectF(20, 160, 260, 20));
    p.drawRect(QRectF(100, 40, 20, 120));
    p.drawRect(QRectF(100, 140, 100, 20));
    DialIndicator(p, QPointF(120, 70), 90);
    Arrow(p, QPointF(170, 60), QPointF(170, 130));
    Label(p, QPointF(178, 100), "Z");
}

void LaserPositioning(QPainter& p, const QRectF& r) {
    Fit(p, r);
    p.drawRect(QRectF(10, 80, 50, 40));    // laser head
    p.drawRect(QRectF(120, 85, 30, 30));   // interferometer
    p.drawRect(QRectF(240, 85, 30, 30));   // reflector on the table
    p.save();
    QPen beam(Qt::red, 1.5);
    beam.setCosmetic(true);
    p.setPen(beam);
    p.drawLine(QPointF(60, 95), QPointF(240, 95));
    p.drawLine(QPointF(60, 105), QPointF(240, 105));
    p.restore();
    p.drawRect(QRectF(190, 120, 100, 20));  // table
    Arrow(p, QPointF(200, 160), QPointF(280, 160));
    Label(p, QPointF(230, 180), "X");
}

void Backlash(QPainter& p, const QRectF& r) {
    Fit(p, r);
    p.drawRect(QRectF(40, 110, 220, 30));
    DialIndicator(p, QPointF(260, 125), -90);
    Arrow(p, QPointF(120, 90), QPointF(200, 90));
    Arrow(p, QPointF(200, 70), QPointF(120, 70));
    Label(p, QPointF(140, 170), "+X / -X");
}

void MachineAxes(QPainter& p, const QRectF& r, bool lathe) {
    Fit(p, r);
    if (lathe) {
        p.drawRect(QRectF(10, 140, 280, 25));   // bed
        p.drawRect(QRectF(20, 70, 60, 70));     // headstock
        p.drawRect(QRectF(80, 90, 20, 30));     // chuck
        p.drawRect(QRectF(230, 95, 50, 45));    // tailstock
        p.drawLine(QPointF(100, 105), QPointF(230, 105));
        Arrow(p, QPointF(140, 40), QPointF(200, 40));
        Label(p, QPointF(205, 45), "Z");
        Arrow(p, QPointF(140, 40), QPointF(140, 10));
        Label(p, QPointF(125, 15), "X");
        return;
    }
    p.drawRect(QRectF(60, 150, 180, 25));   // base
    p.drawRect(QRectF(200, 20, 40, 130));   // column
    p.drawRect(QRectF(110, 40, 90, 35));    // head
    p.drawRect(QRectF(135, 75, 16, 30));    // spindle
    p.drawRect(QRectF(70, 125, 140, 25));   // table
    Arrow(p, QPointF(20, 110), QPointF(70, 110));
    Label(p, QPointF(40, 105), "X");
    Arrow(p, QPointF(20, 110), QPointF(20, 60));
    Label(p, QPointF(5, 60), "Z");
    Arrow(p, QPointF(20, 110), QPointF(45, 135));
    Label(p, QPointF(48, 145), "Y");
}

}  // namespace symbols
