// Draws the multimeter panel's pictures: the face (its outline in magenta, the key colour), the 30
// range-switch pictures from the meter's range table, the leads free and plugged, the probes in
// their holders, the buttons and the panels' close button. Run by the build:
//   make_meter_pictures <image/elements folder>
#include "lab/multimeter/MeterRanges.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>

namespace {

// Paints each picture into its own QImage and writes it as a BMP under the folder given on the
// command line. The drawing functions take only colours, a position or a pressed flag and return
// the finished image; main passes it to Save. The switch pictures get angles, scales and units
// from the meter:: range functions, so ticks and numbers follow that table. A failed write does
// not stop the run: Save counts it in g_failures, and main turns the count into the exit code
// after the last picture.
const QColor kKey(255, 0, 255);
const QColor kPanel(58, 61, 66);
const QColor kHolster(232, 185, 35);
const QColor kRed(200, 30, 30);
const QColor kBlack(32, 32, 32);
constexpr int kFaceW = 304, kFaceH = 620;
// The knob's centre in a switch picture (the panel turns the switch about it).
constexpr double kKnobX = 125, kKnobY = 112;
int g_failures = 0;

// The size is in pixels, not points, so the text fits its fixed boxes whatever the screen
// resolution.
QFont Font(int pixels, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Reports and counts a failure instead of returning it, so callers need no check and one run names
// every file that could not be written.
void Save(const QString& path, const QImage& image) {
    if (!image.convertToFormat(QImage::Format_RGB32).save(path, "BMP")) {
        std::fprintf(stderr, "make_meter_pictures: cannot write %s\n", path.toLocal8Bit().constData());
        ++g_failures;
    }
}

// The fill is needed because a new QImage holds undefined pixels, and the callers leave parts of
// the background unpainted.
QImage Blank(int w, int h, QColor fill) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// Antialiasing would blend the outline into the key colour; edges stay hard.
void Prepare(QPainter& p) { p.setRenderHint(QPainter::Antialiasing, false); }

// Painted from back to front: holster, panel, holders and bezel, then lettering and sockets. Only
// the corners outside the first rounded rectangle keep the key colour.
QImage Face() {
    QImage image = Blank(kFaceW, kFaceH, kKey);
    QPainter p(&image);
    Prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(kHolster);
    p.drawRoundedRect(QRect(0, 0, kFaceW, kFaceH), 28, 28);
    p.setBrush(kPanel);
    p.drawRoundedRect(QRect(40, 10, kFaceW - 80, kFaceH - 20), 16, 16);
    // Wider where the switch and the buttons sit.
    p.drawRoundedRect(QRect(22, 176, kFaceW - 44, 224), 12, 12);
    // Probe holders in the top corners.
    p.setBrush(QColor(150, 115, 20));
    p.drawRoundedRect(QRect(4, 4, 32, 164), 8, 8);
    // Mirrors the left holder: 304 - 36 = 268, and 268 + 32 = 300 leaves the same 4 pixel margin.
    p.drawRoundedRect(QRect(kFaceW - 36, 4, 32, 164), 8, 8);
    // Display bezel.
    p.setBrush(QColor(25, 27, 30));
    p.drawRoundedRect(QRect(46, 58, 172, 90), 6, 6);
    // Smoothing is harmless for the lettering, because it lies on the painted body where there is
    // no key colour to blend with.
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setPen(QColor(230, 230, 230));
    p.setFont(Font(10, true));
    p.setFont(Font(8));
    p.drawText(QRect(40, 22, 224, 16), Qt::AlignCenter, QStringLiteral("DIGITAL MULTIMETER"));
    p.drawText(QRect(24, 162, 48, 14), Qt::AlignCenter, QStringLiteral("POWER"));
    p.drawText(QRect(128, 162, 48, 14), Qt::AlignCenter, QStringLiteral("HOLD"));
    p.drawText(QRect(178, 162, 48, 14), Qt::AlignCenter, QStringLiteral("AC/DC"));
    // The four input sockets.
    const struct {
        int x, y;
        const char* name;
        QColor ring;
    } sockets[] = {{62, 499, "10A", kRed}, {123, 498, "mA", kRed}, {183, 498, "COM", QColor(90, 90, 90)},
                   {240, 498, "VΩHz", kRed}};
    for (const auto& s : sockets) {
        p.setPen(Qt::NoPen);
        p.setBrush(s.ring);
        p.drawEllipse(QPoint(s.x, s.y), 17, 17);
        p.setBrush(QColor(15, 15, 15));
        p.drawEllipse(QPoint(s.x, s.y), 9, 9);
        p.setPen(QColor(230, 230, 230));
        p.setFont(Font(10, true));
        // The label box ends 24 pixels above the socket's centre, 7 clear of the ring of radius
        // 17. The names are UTF-8 because of the Ω.
        p.drawText(QRect(s.x - 30, s.y - 40, 60, 16), Qt::AlignCenter, QString::fromUtf8(s.name));
    }
    p.setFont(Font(8));
    p.setPen(QColor(250, 200, 60));
    p.drawText(QRect(40, 592, 224, 14), Qt::AlignCenter, QStringLiteral("MAX 1000V DC  750V AC  CAT II"));
    return image;
}

// Continuity is tested first and gets a symbol. A full scale of exactly 0 means there is no number
// to show, so the unit stands in. Other scales print with up to six significant digits: 0.2 gives
// "0.2", but 2000000 would give "2e+06".
QString RangeText(int n) {
    const int group = meter::PositionGroup(n);
    if (group == meter::kContinuity) return QStringLiteral("•)))");
    const double scale = meter::PositionFullScale(n);
    if (scale == 0) return QString::fromUtf8(meter::PositionUnit(n));
    return QString::number(scale);
}

// `position` counts from 0. The background is the panel colour, not the key colour, so smooth
// edges are allowed here.
QImage Switch(int position) {
    QImage image = Blank(248, 196, kPanel);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPointF c(kKnobX, kKnobY);
    p.setPen(QPen(QColor(200, 200, 200), 1));
    p.setFont(Font(8));
    for (int n = 0; n < meter::kPositions; ++n) {
        const double a = meter::PositionAngle(n) * M_PI / 180.0;
        // Angles run counter-clockwise from the right; the sine is negated because y grows
        // downwards. 90 degrees gives (0, -1), straight up.
        const QPointF dir(std::cos(a), -std::sin(a));
        p.setPen(QPen(n == position ? QColor(255, 220, 60) : QColor(200, 200, 200), n == position ? 2 : 1));
        p.drawLine(c + dir * 60, c + dir * 66);
        const QPointF at = c + dir * 78;
        // The radii are nested: knob to 44, group names at 54, ticks 60 to 66, numbers at 78. A
        // number straight below the centre ends at 112 + 78 + 6 = 196, exactly the picture's
        // height, so a larger radius needs a taller picture.
        p.drawText(QRectF(at.x() - 16, at.y() - 6, 32, 12), Qt::AlignCenter, RangeText(n));
    }
    // Group names inside the ring, at the middle of each group's arc.
    const struct {
        // Inclusive positions counted from 0, kept by hand: a change of order in the range table
        // must be repeated here.
        int first, last;
        const char* name;
    } groups[] = {{0, 4, "Ω"}, {9, 13, "F"}, {14, 18, "H"}, {19, 23, "A"}, {24, 28, "V"}};
    p.setFont(Font(9, true));
    p.setPen(QColor(120, 200, 255));
    for (const auto& g : groups) {
        // Half of a 12 degree step for each position in the group: for 0 to 4 this adds 24
        // degrees, which is position 2. It relies on angles growing by 12 degrees per position.
        const double a = (meter::PositionAngle(g.first) + 6.0 * (g.last - g.first)) * M_PI / 180.0;
        const QPointF at = c + QPointF(std::cos(a), -std::sin(a)) * 54;
        p.drawText(QRectF(at.x() - 8, at.y() - 7, 16, 14), Qt::AlignCenter, QString::fromUtf8(g.name));
    }
    QRadialGradient knob(c - QPointF(12, 12), 60);
    knob.setColorAt(0, QColor(120, 124, 130));
    knob.setColorAt(1, QColor(30, 32, 36));
    p.setPen(QPen(QColor(15, 15, 15), 2));
    p.setBrush(knob);
    p.drawEllipse(c, 44, 44);
    const double a = meter::PositionAngle(position) * M_PI / 180.0;
    const QPointF dir(std::cos(a), -std::sin(a));
    p.setPen(QPen(QColor(250, 250, 250), 5, Qt::SolidLine, Qt::RoundCap));
    // The round cap adds 2.5 pixels, so the pointer ends at 42.5, inside the knob's rim at 44.
    p.drawLine(c + dir * 12, c + dir * 40);
    return image;
}

QImage FreeLead(QColor colour) {
    QImage image = Blank(40, 100, kKey);
    QPainter p(&image);
    Prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 190, 190));
    p.drawRect(16, 0, 8, 14);
    p.setBrush(colour);
    p.drawRoundedRect(QRect(8, 12, 24, 40), 6, 6);
    p.drawRect(17, 52, 6, 48);
    return image;
}

// The disc of radius 18 is one pixel larger than a socket's ring on the face. The cable has the
// same x and width as in FreeLead.
QImage PluggedLead(QColor colour) {
    QImage image = Blank(40, 110, kKey);
    QPainter p(&image);
    Prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QPoint(20, 20), 18, 18);
    p.drawRect(17, 36, 6, 74);
    p.setBrush(colour.lighter(160));
    p.drawEllipse(QPoint(20, 20), 7, 7);
    return image;
}

QImage Probe(QColor colour) {
    QImage image = Blank(36, 150, kKey);
    QPainter p(&image);
    Prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRect(10, 0, 16, 100), 6, 6);
    p.drawRoundedRect(QRect(4, 96, 28, 8), 3, 3);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(16, 104, 4, 40);
    p.drawRect(17, 144, 2, 6);
    return image;
}

// Pressing swaps the light and dark edges, so the bevel looks sunken, and lights a green lamp in
// the middle (8 + 6 + 8 = 22 across, 4 + 3 + 4 = 11 down).
QImage Button(QColor face, bool down) {
    QImage image = Blank(22, 11, face);
    QPainter p(&image);
    Prepare(p);
    p.setPen(down ? face.darker(180) : face.lighter(150));
    p.drawLine(0, 0, 21, 0);
    p.drawLine(0, 0, 0, 10);
    p.setPen(down ? face.lighter(150) : face.darker(180));
    p.drawLine(0, 10, 21, 10);
    p.drawLine(21, 0, 21, 10);
    if (down) p.fillRect(8, 4, 6, 3, QColor(60, 220, 60));
    return image;
}

QImage Close(bool down) {
    QImage image = Blank(16, 16, down ? QColor(140, 20, 20) : QColor(200, 40, 40));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::white, 2));
    // The pressed cross moves one pixel down and right.
    const int o = down ? 1 : 0;
    p.drawLine(4 + o, 4 + o, 11 + o, 11 + o);
    p.drawLine(11 + o, 4 + o, 4 + o, 11 + o);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt needs the application object before any font is used, so it comes before all drawing.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_meter_pictures <image/elements folder>\n");
        return 2;
    }
    const QString elements = QString::fromLocal8Bit(argv[1]);
    const QString folder = elements + QStringLiteral("/multimeter/");
    // Creates the parent folder too, which the close button's pictures need.
    QDir().mkpath(folder);
    Save(folder + "meter.bmp", Face());
    // File names count from 1 while positions count from 0: position 0 becomes meter_1.bmp.
    for (int n = 0; n < meter::kPositions; ++n) Save(folder + QStringLiteral("meter_%1.bmp").arg(n + 1), Switch(n));
    Save(folder + "redlead.bmp", FreeLead(kRed));
    Save(folder + "blacklead.bmp", FreeLead(kBlack));
    Save(folder + "redlead_in.bmp", PluggedLead(kRed));
    Save(folder + "blacklead_in.bmp", PluggedLead(kBlack));
    Save(folder + "red_probe.bmp", Probe(kRed));
    Save(folder + "black_probe.bmp", Probe(kBlack));
    Save(folder + "btn_u.bmp", Button(QColor(120, 120, 125), false));
    Save(folder + "btn_d.bmp", Button(QColor(120, 120, 125), true));
    Save(folder + "switch1.bmp", Button(QColor(60, 90, 150), false));
    Save(folder + "switch2.bmp", Button(QColor(60, 90, 150), true));
    Save(elements + "/close.bmp", Close(false));
    Save(elements + "/close_d.bmp", Close(true));
    return g_failures ? 1 : 0;
}
