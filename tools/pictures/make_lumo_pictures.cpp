// Draws the pictures of the shared library's dialogs: the program icon, the tip-of-the-day bulb,
// the reference-stick, dial-indicator and feeler-gauge pictures and the eight edge-finder
// pictures (metric and inch). Run it after changing a drawing and commit what it writes:
//   make_lumo_pictures <source folder>
// writes <source>/sharedlib/resources/*.png and the files below <source>/data/common.
#include "GifWriter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Sizes are in pixels, not points, so text keeps its place beside the hard-coded pixel coordinates
// whatever the screen resolution. Where the family is not installed, Qt substitutes another and
// the text widths change.
QFont Font(int pixels, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The fill is required: a new QImage holds uninitialised pixels. The alpha channel in the format
// is what lets ProgramIcon pass a transparent background.
QImage Canvas(int w, int h, QColor background = Qt::white) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(background);
    return image;
}

// With a null format Qt chooses the encoder from the file name's suffix. The result of mkpath is
// not checked; a folder that could not be created shows up as a failed save.
bool Save(const QImage& image, const QString& path, const char* format = nullptr) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, format)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}


// A dimension line with arrow heads and its text.
void Dimension(QPainter& p, QPointF a, QPointF b, const QString& text, QPointF textAt, QColor colour = QColor(0, 0, 190)) {
    // Saving and restoring the painter lets callers go on with their own pen, brush and font.
    // EdgeFinder relies on this: it sets its label font once and draws labels after several of
    // these calls.
    p.save();
    p.setPen(QPen(colour, 1.2));
    p.setBrush(colour);
    p.drawLine(a, b);
    QLineF line(a, b);
    // Each pass puts a head at one end, its body reaching 7 px inwards and 2.8 px to each side.
    // For (66,20) to (66,130) the first triangle is (66,20), (63.2,27), (68.8,27). The points must
    // differ, as the direction comes from the line between them.
    for (int end = 0; end < 2; ++end) {
        QLineF towards = end ? QLineF(b, a) : QLineF(a, b);
        QLineF unit = towards.unitVector();
        QPointF tip = towards.p1();
        QPointF d = (unit.p2() - unit.p1()) * 7;
        QPointF n(-d.y() * 0.4, d.x() * 0.4);
        p.drawPolygon(QPolygonF({tip, tip + d + n, tip + d - n}));
    }
    p.setFont(Font(12, true));
    // An empty text draws nothing; callers that want another font or position pass "" and write
    // the label themselves.
    p.drawText(textAt, text);
    p.restore();
}

// A turned steel part lit from the left, across x0..x1.
QLinearGradient Steel(qreal x0, qreal x1) {
    // The gradient lies in picture coordinates and does not follow the shape it fills, so x0 and
    // x1 have to be chosen to suit where the part is drawn. With 22..52 the highlight falls at x
    // 34.6.
    QLinearGradient steel(x0, 0, x1, 0);
    steel.setColorAt(0, QColor(115, 120, 130));
    steel.setColorAt(0.42, QColor(238, 240, 244));
    steel.setColorAt(1, QColor(98, 103, 113));
    return steel;
}

// A picture with a white background, painted smoothly.
struct Drawing {
    Drawing(int w, int h) : image(Canvas(w, h)), p(&image) { p.setRenderHint(QPainter::Antialiasing); }
    QImage Done() {
        // Painting has to end before the image is handed out, so nothing may be drawn through p
        // after this call.
        p.end();
        return image;
    }
    // Must stay declared before p: members are built in this order, and the painter opens on the
    // finished image. Destruction runs the other way, so the painter goes first.
    QImage image;
    QPainter p;
};

QImage ProgramIcon(int size) {
    QImage image = Canvas(size, size, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // All coordinates below are on a 48-unit grid and multiplied by s; at size 48 one unit is one
    // pixel.
    const qreal s = size / 48.0;
    QLinearGradient back(0, 0, 0, size);
    back.setColorAt(0, QColor(40, 110, 200));
    back.setColorAt(1, QColor(10, 50, 120));
    p.setPen(QPen(QColor(8, 30, 80), 1.5 * s));
    p.setBrush(back);
    // The inset of 1.5 leaves room for the outline, half of whose width (0.75) falls outside the
    // rectangle.
    p.drawRoundedRect(QRectF(1.5 * s, 1.5 * s, 45 * s, 45 * s), 8 * s, 8 * s);
    // A spindle with an end mill over a workpiece.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 225, 235));
    p.drawRect(QRectF(19 * s, 5 * s, 10 * s, 12 * s));
    p.setBrush(QColor(250, 200, 60));
    QPainterPath mill;
    mill.addRect(QRectF(21 * s, 17 * s, 6 * s, 14 * s));
    p.drawPath(mill);
    p.setPen(QPen(QColor(150, 100, 10), 1.2 * s));
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(21 * s, (19 + 4 * i) * s), QPointF(27 * s, (21 + 4 * i) * s));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 180, 190));
    p.drawRect(QRectF(8 * s, 33 * s, 32 * s, 9 * s));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(31 * s, 33 * s), 2.2 * s, 1.4 * s);
    return image;
}

QImage Bulb() {
    Drawing d(40, 52);
    QPainter& p = d.p;
    QRadialGradient glass(QPointF(16, 14), 18);
    glass.setColorAt(0, QColor(255, 255, 210));
    glass.setColorAt(0.6, QColor(255, 230, 60));
    glass.setColorAt(1, QColor(220, 170, 0));
    p.setPen(QPen(QColor(140, 100, 0), 1.2));
    p.setBrush(glass);
    QPainterPath bulb;
    bulb.moveTo(14, 36);
    bulb.cubicTo(14, 28, 5, 26, 5, 16);
    // The negative sweep runs clockwise in Qt, from the left side over the top to the right; a
    // positive one would pass underneath. arcTo also joins the current point (5,16) to the arc's
    // start at (5,18) with a short line.
    bulb.arcTo(QRectF(5, 3, 30, 30), 180, -180);
    bulb.cubicTo(35, 26, 26, 28, 26, 36);
    bulb.closeSubpath();
    p.drawPath(bulb);
    p.setPen(QPen(QColor(160, 110, 0), 1));
    p.drawLine(QPointF(17, 35), QPointF(17, 24));
    p.drawLine(QPointF(23, 35), QPointF(23, 24));
    p.drawLine(QPointF(17, 24), QPointF(23, 24));
    p.setPen(QPen(QColor(90, 90, 90), 1));
    for (int i = 0; i < 4; ++i) {
        p.setBrush(i % 2 ? QColor(150, 150, 150) : QColor(200, 200, 200));
        p.drawRoundedRect(QRectF(14, 37 + 3.2 * i, 12, 3.2), 1, 1);
    }
    p.setBrush(QColor(80, 80, 80));
    p.drawEllipse(QRectF(17, 49, 6, 3));
    return d.Done();
}

// The reference stick: a cylinder of height H and diameter D standing on the workpiece.
QImage Stick() {
    Drawing d(88, 160);
    QPainter& p = d.p;
    const QLinearGradient steel = Steel(22, 52);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(steel);
    p.drawRect(QRectF(22, 20, 30, 110));
    // Drawn after the body so that it covers the straight top edge at y 20 and turns the rectangle
    // into a cylinder.
    p.drawEllipse(QRectF(22, 15, 30, 10));
    p.setBrush(QColor(180, 160, 120));
    p.drawRect(QRectF(2, 130, 84, 16));
    // H spans the same y 20..130 as the body rectangle, and D the same x 22..52; move them
    // together.
    Dimension(p, QPointF(66, 20), QPointF(66, 130), "H", QPointF(70, 80));
    Dimension(p, QPointF(22, 8), QPointF(52, 8), "D", QPointF(56, 12));
    p.setPen(QPen(QColor(0, 0, 190), 0.8, Qt::DashLine));
    p.drawLine(QPointF(52, 20), QPointF(70, 20));
    return d.Done();
}

// The dial indicator that shows when the tool touches the stick.
QImage DialIndicator() {
    Drawing d(104, 72);
    QPainter& p = d.p;
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(200, 200, 205));
    p.drawRect(QRectF(47, 60, 10, 10));
    p.setBrush(QColor(60, 60, 70));
    p.drawEllipse(QPointF(52, 32), 29, 29);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(52, 32), 25, 25);
    p.setPen(QPen(Qt::black, 1));
    for (int i = 0; i < 20; ++i) {
        // Twenty ticks 18 degrees apart close the circle. Every fifth starts at radius 18 instead
        // of 21, giving longer marks at 0, 90, 180 and 270 degrees. The polar lines start at the
        // origin, so p2 serves as the offset from the dial's centre.
        QLineF tick = QLineF::fromPolar(i % 5 ? 21 : 18, i * 18.0);
        QLineF outer = QLineF::fromPolar(24, i * 18.0);
        p.drawLine(QPointF(52, 32) + tick.p2(), QPointF(52, 32) + outer.p2());
    }
    p.setPen(QPen(QColor(200, 0, 0), 2));
    p.drawLine(QPointF(52, 32), QPointF(52, 32) + QLineF::fromPolar(20, 60).p2());
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(52, 32), 2, 2);
    p.setFont(Font(9));
    p.setPen(Qt::black);
    p.drawText(QRectF(38, 38, 28, 12), Qt::AlignCenter, "0.01");
    return d.Done();
}

// The feeler gauge of thickness h laid between the tool and the workpiece.
QImage FeelerGauge() {
    Drawing d(142, 72);
    QPainter& p = d.p;
    p.setPen(QPen(Qt::black, 1));
    const QLinearGradient steel = Steel(40, 70);
    p.setBrush(steel);
    p.drawRect(QRectF(40, 2, 30, 34));
    p.setBrush(QColor(90, 160, 230));
    p.drawRect(QRectF(10, 38, 100, 4));
    p.setBrush(QColor(180, 160, 120));
    p.drawRect(QRectF(2, 44, 124, 24));
    // The gauge is only 4 px thick (y 38..42), too thin for arrows inside it, so one line ends on
    // its upper face and the other on its lower face from outside.
    Dimension(p, QPointF(120, 30), QPointF(120, 38), "", QPointF());
    Dimension(p, QPointF(120, 50), QPointF(120, 42), "", QPointF());
    p.setPen(QColor(0, 0, 190));
    p.setFont(Font(12, true));
    p.drawText(QPointF(126, 44), "h");
    return d.Done();
}

struct Finder {
    // Model, probe diameter and probe length are read only for mechanical finders; for an optical
    // one EdgeFinder uses its own heading and a fixed 10 mm ball.
    const char* model;
    double probeDiameter, probeLength;  // mm
    bool optical;
};

QString Length(double mm, bool inch) {
    // Inches get three fixed decimals, millimetres up to four significant digits without trailing
    // zeros: 10 gives "0.394 in" or "10 mm".
    return inch ? QString::number(mm * 0.0393700787, 'f', 3) + " in" : QString::number(mm, 'g', 4) + " mm";
}

// An edge finder on its spindle: shank, spring joint and probe, with the sizes in one unit.
QImage EdgeFinder(const Finder& finder, bool inch) {
    Drawing d(380, 400);
    QPainter& p = d.p;
    p.setPen(Qt::black);
    p.setFont(Font(18, true));
    p.drawText(QRectF(0, 8, 380, 26), Qt::AlignCenter, finder.optical ? QStringLiteral("Optical") : finder.model);
    // Shared by shank and probe, and wider than the 40 px shank at 170..210, so the probe's
    // sideways shift stays within the shading.
    const QLinearGradient steel = Steel(160, 220);
    // The collet of the spindle.
    p.setBrush(QColor(70, 80, 100));
    p.drawRect(QRectF(150, 40, 80, 40));
    const double cx = 190, shankW = 40;
    p.setBrush(steel);
    p.drawRect(QRectF(cx - shankW / 2, 80, shankW, 150));
    Dimension(p, QPointF(cx - shankW / 2, 100), QPointF(cx + shankW / 2, 100), "", QPointF());
    p.setPen(QColor(0, 0, 190));
    p.setFont(Font(13, true));
    p.drawText(QPointF(cx + shankW / 2 + 10, 105), QStringLiteral("\u00D8") + Length(finder.optical ? 20 : 10, inch));
    p.setPen(Qt::black);
    if (finder.optical) {
        // The lamp housing and the spherical probe.
        p.setBrush(QColor(60, 60, 60));
        p.drawRect(QRectF(cx - 26, 230, 52, 40));
        p.setBrush(QColor(255, 60, 40));
        p.drawEllipse(QPointF(cx - 14, 250), 5, 5);
        p.drawEllipse(QPointF(cx + 14, 250), 5, 5);
        p.setBrush(steel);
        p.drawRect(QRectF(cx - 5, 270, 10, 40));
        QRadialGradient ball(QPointF(cx - 8, 322), 30);
        ball.setColorAt(0, Qt::white);
        ball.setColorAt(1, QColor(120, 120, 130));
        p.setBrush(ball);
        p.drawEllipse(QPointF(cx, 330), 20, 20);
        Dimension(p, QPointF(cx - 20, 372), QPointF(cx + 20, 372), "", QPointF());
        p.setPen(QColor(0, 0, 190));
        p.drawText(QPointF(cx + 30, 376), QStringLiteral("\u00D8") + Length(10, inch));
        return d.Done();
    }
    // The spring joint and the probe, drawn off-centre as it runs before touching.
    p.setBrush(QColor(150, 150, 160));
    p.drawRect(QRectF(cx - 12, 230, 24, 10));
    // Not to scale: width is 6 px plus 3 per mm, length 5 px per mm. ME-1020 (10 x 20 mm) becomes
    // 36 x 100 px, ME-610 (6 x 10 mm) 24 x 50 px. The workpiece ends 30 px below the probe, so
    // lengths above 26 mm would leave the 400 px canvas.
    const double probeW = 6 + finder.probeDiameter * 3, probeH = finder.probeLength * 5;
    p.setBrush(steel);
    p.drawRect(QRectF(cx - probeW / 2 + 4, 240, probeW, probeH));
    Dimension(p, QPointF(cx - probeW / 2 + 4, 240 + probeH + 16), QPointF(cx + probeW / 2 + 4, 240 + probeH + 16), "", QPointF());
    Dimension(p, QPointF(cx + 70, 240), QPointF(cx + 70, 240 + probeH), "", QPointF());
    p.setPen(QPen(QColor(0, 0, 190), 0.8, Qt::DashLine));
    p.drawLine(QPointF(cx + probeW / 2 + 4, 240), QPointF(cx + 76, 240));
    p.drawLine(QPointF(cx + probeW / 2 + 4, 240 + probeH), QPointF(cx + 76, 240 + probeH));
    p.setPen(QColor(0, 0, 190));
    p.drawText(QPointF(cx + probeW / 2 + 14, 240 + probeH + 21), QStringLiteral("\u00D8") + Length(finder.probeDiameter, inch));
    p.drawText(QPointF(cx + 78, 245 + probeH / 2), Length(finder.probeLength, inch));
    // Touch-off mark on the workpiece edge.
    p.setPen(Qt::black);
    p.setBrush(QColor(180, 160, 120));
    // Its right edge stays 8 px left of the probe whatever the probe's width; for ME-1020 that is
    // x 168 against 176.
    p.drawRect(QRectF(cx - probeW / 2 - 120, 240 + probeH - 30, 116, 60));
    return d.Done();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_lumo_pictures <source folder>\n");
        return 2;
    }
    // Must precede the application object, which loads the platform plugin when constructed. The
    // offscreen plugin needs no display, and the application must exist before any text is drawn.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString resources = root + "/sharedlib/resources/";
    // The chain stops at the first picture that fails, leaving the later ones in it unwritten; the
    // edge finders below are still attempted.
    bool ok = Save(ProgramIcon(48), resources + "1663.png") && Save(Bulb(), resources + "1661.png") &&
              Save(Stick(), resources + "140.png") && Save(DialIndicator(), resources + "141.png") &&
              Save(FeelerGauge(), resources + "139.png") &&
              Save(ProgramIcon(48), root + "/data/common/pic/kvlo.ico", "ICO");
    // The row position gives the file number: the first row becomes finder1.gif and
    // finder1_in.gif, the optical one finder4. Reordering rows renames pictures.
    const Finder finders[] = {{"ME-1020", 10, 20, false}, {"ME-420", 4, 20, false}, {"ME-610", 6, 10, false}, {"", 10, 0, true}};
    // The bound repeats the table's row count, so a new row needs it raised too. SaveGif stands
    // left of "&& ok", so each file is tried even after an earlier failure.
    for (int i = 0; i < 4; ++i)
        for (bool inch : {false, true})
            ok = SaveGif(EdgeFinder(finders[i], inch), root + QString("/data/common/tools/mill/edge_finder/finder%1%2.gif")
                                                              .arg(i + 1)
                                                              .arg(inch ? "_in" : "")) &&
                 ok;
    return ok ? 0 : 1;
}
