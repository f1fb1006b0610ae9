// Draws the wiring lab's pictures: the category strip of the device library bar (resource 30046,
// one 32 x 32 picture per category in the order the library files list their categories) and the
// circuit diagrams of the general lab's guide pages (main circuit on the left, control circuit on
// the right, device letters as on the cabinet's labels). Run it after changing a drawing and
// commit what it writes:   make_lab_pictures <source folder>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// kKey fills the category strip behind the icons. Inside an icon it would read as background, so
// no icon may use pure magenta as a drawing colour.
const QColor kInk(20, 20, 20), kWire(30, 30, 30), kLabel(0, 60, 160), kKey(255, 0, 255);

// The size is given in pixels, not points, so text keeps its proportion to the drawing whatever
// resolution the paint device reports. Where DejaVu Sans is not installed, Qt substitutes another
// family and text widths shift.
QFont Font(int pixels, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Creates the target folder first, because QImage::save does not make folders. The result of
// mkpath is not checked: if the folder cannot be made, the save fails and that is what gets
// reported. The image format follows from the file name's extension.
bool Write(const QImage& image, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (image.save(path)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

// ---- the category strip -------------------------------------------------------------------------

// The drawing cut to what is drawn on it, with a white margin.
QImage Trimmed(const QImage& image, int margin = 8) {
    // The bounds start inside out, with left and top at the far edge and right and bottom at -1,
    // so the first drawn pixel sets all four. The comparison with white is exact, so a faint grey
    // pixel from antialiasing counts as drawn.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    // A wholly white image leaves right at -1. It is returned uncut, since there are no bounds to
    // cut to.
    if (right < 0) return image;
    // A QRect built from two points includes both corners, so the size is right - left + 1 plus a
    // margin on either side. Drawn pixels from x = 20 to x = 119 with the margin of 8 give 100 +
    // 16 = 116 pixels of width.
    const QRect r = QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-margin, -margin, margin, margin);
    QImage out(r.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(QPoint(0, 0), image, r.intersected(image.rect()).translated(0, 0));
    return out;
}

using Icon = std::function<void(QPainter&)>;

// Leaves its pen and brush set in the painter. Icons that call it first and then draw without
// setting a pen, as the main switch does for its round handle, rely on the 1.2 pixel ink outline
// left here.
void Box(QPainter& p, QRectF r, QColor fill) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(fill);
    p.drawRoundedRect(r, 2, 2);
}

// The categories in strip order; the library files list their categories in this order.
std::vector<Icon> CategoryIcons() {
    // The icons capture these colours by value. That matters because the lambdas are returned and
    // run in CategoryStrip, after these locals are gone.
    const QColor grey(205, 208, 212), dark(90, 94, 100), red(210, 40, 40), green(40, 160, 60), yellow(240, 200, 40),
        blue(60, 110, 200), copper(190, 110, 50);
    return {
        // 1 main switch: a rotary handle on a plate.
        [=](QPainter& p) {
            Box(p, QRectF(5, 3, 22, 26), QColor(230, 230, 230));
            p.setBrush(red);
            p.drawEllipse(QPointF(16, 16), 7, 7);
            p.setPen(QPen(Qt::white, 3));
            p.drawLine(QPointF(11, 21), QPointF(21, 11));
        },
        // 2 circuit breaker: narrow module with a lever.
        [=](QPainter& p) {
            Box(p, QRectF(9, 2, 14, 28), QColor(240, 240, 240));
            p.setBrush(blue);
            p.drawRect(QRectF(13, 11, 6, 8));
            p.setPen(QPen(kInk, 1));
            // The brush is still the lever's blue here, so the two screw heads are filled with it
            // too. Only the pen was changed.
            for (int y : {5, 26}) p.drawEllipse(QPointF(16, y), 2, 2);
        },
        // 3 contactors.
        [=](QPainter& p) {
            Box(p, QRectF(5, 3, 22, 26), QColor(235, 235, 225));
            p.setBrush(dark);
            p.drawRect(QRectF(9, 12, 14, 8));
            p.setPen(QPen(kInk, 1));
            for (int x : {9, 16, 23}) {
                p.drawEllipse(QPointF(x, 6), 1.5, 1.5);
                p.drawEllipse(QPointF(x, 26), 1.5, 1.5);
            }
        },
        // 4 relays.
        [=](QPainter& p) {
            Box(p, QRectF(7, 4, 18, 24), QColor(250, 220, 120));
            p.setPen(QPen(kInk, 1));
            p.drawRect(QRectF(11, 9, 10, 6));
            p.drawLine(QPointF(11, 20), QPointF(21, 24));
        },
        // 5 buttons and switches.
        [=](QPainter& p) {
            Box(p, QRectF(4, 8, 24, 16), dark);
            p.setBrush(green);
            p.drawEllipse(QPointF(11, 16), 5, 5);
            p.setBrush(red);
            p.drawEllipse(QPointF(21, 16), 5, 5);
        },
        // 6 terminals.
        [=](QPainter& p) {
            for (int i = 0; i < 4; ++i) {
                // Modules 5.4 wide at a pitch of 6.2 leave gaps of 0.8. The last one ends at 4 +
                // 18.6 + 5.4 = 28, which keeps the same 4 pixels free on the right as on the left.
                Box(p, QRectF(4 + i * 6.2, 6, 5.4, 20), i % 2 ? QColor(120, 150, 220) : grey);
                p.setPen(QPen(kInk, 1));
                // 6.7 is the first module's left edge plus half its width, 4 + 2.7, so the screw
                // stays centred as the pitch is added.
                p.drawEllipse(QPointF(6.7 + i * 6.2, 11), 1.5, 1.5);
            }
        },
        // 7 transformer: two windings on a core.
        [=](QPainter& p) {
            Box(p, QRectF(4, 6, 24, 20), dark);
            p.setBrush(copper);
            p.drawRect(QRectF(7, 9, 7, 14));
            p.drawRect(QRectF(18, 9, 7, 14));
        },
        // 8 power supply and ground.
        [=](QPainter& p) {
            Box(p, QRectF(3, 4, 18, 24), grey);
            p.setPen(QPen(green, 2));
            // No font is set here; the text takes the small bold one that CategoryStrip puts on
            // the painter before it runs the icons.
            p.drawText(QRectF(3, 4, 18, 24), Qt::AlignCenter, QStringLiteral("24V"));
            p.setPen(QPen(kInk, 1.5));
            // The earth sign: a stem at x = 26 and under it three bars centred on the same x,
            // shrinking from 8 to 5 to 2 pixels.
            p.drawLine(QPointF(26, 10), QPointF(26, 20));
            p.drawLine(QPointF(22, 20), QPointF(30, 20));
            p.drawLine(QPointF(23.5, 23), QPointF(28.5, 23));
            p.drawLine(QPointF(25, 26), QPointF(27, 26));
        },
        // 9 interfaces: a D-sub connector.
        [=](QPainter& p) {
            QPainterPath d;
            d.moveTo(4, 9);
            d.lineTo(28, 9);
            d.lineTo(25, 23);
            d.lineTo(7, 23);
            d.closeSubpath();
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(grey);
            p.drawPath(d);
            p.setBrush(kInk);
            for (int i = 0; i < 5; ++i) p.drawEllipse(QPointF(9 + i * 3.5, 14), 1, 1);
            // The lower row has one pin fewer and starts 1.8 to the right, about half the 3.5
            // pitch, so its pins sit between those of the upper row.
            for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(10.8 + i * 3.5, 18.5), 1, 1);
        },
        // 10 sensors and hand wheels.
        [=](QPainter& p) {
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(QColor(60, 60, 60));
            p.drawEllipse(QPointF(16, 16), 12, 12);
            p.setBrush(QColor(200, 200, 200));
            p.drawEllipse(QPointF(16, 16), 7, 7);
            p.setBrush(red);
            p.drawEllipse(QPointF(22, 9), 2.5, 2.5);
        },
        // 11 indicator lamps.
        [=](QPainter& p) {
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(dark);
            p.drawEllipse(QPointF(16, 16), 12, 12);
            p.setBrush(yellow);
            p.drawEllipse(QPointF(16, 16), 8, 8);
            p.setBrush(QColor(255, 255, 220));
            p.drawEllipse(QPointF(13, 13), 3, 3);
        },
        // 12 motors.
        [=](QPainter& p) {
            Box(p, QRectF(3, 9, 20, 16), blue);
            p.setPen(QPen(kInk, 1));
            // The cooling ribs fall at x = 6, 9, 12, 15, 18 and 21, inside the body that spans 3
            // to 23.
            for (int x = 6; x < 22; x += 3) p.drawLine(QPointF(x, 10), QPointF(x, 24));
            p.setPen(QPen(kInk, 2.5));
            p.drawLine(QPointF(23, 17), QPointF(30, 17));
        },
        // 13 machine parts.
        [=](QPainter& p) {
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(grey);
            p.drawRect(QRectF(3, 20, 26, 8));
            p.drawRect(QRectF(8, 6, 8, 14));
            p.setBrush(dark);
            p.drawRect(QRectF(16, 10, 10, 4));
        },
        // 14 CNC systems.
        [=](QPainter& p) {
            Box(p, QRectF(2, 4, 28, 22), QColor(210, 210, 200));
            p.setBrush(QColor(30, 50, 110));
            p.drawRect(QRectF(5, 7, 15, 11));
            p.setBrush(dark);
            for (int i = 0; i < 3; ++i) p.drawRect(QRectF(23, 8 + i * 4, 4, 2.5));
        },
        // 15 drives.
        [=](QPainter& p) {
            Box(p, QRectF(8, 2, 16, 28), QColor(240, 220, 60));
            p.setBrush(kInk);
            p.drawRect(QRectF(11, 6, 10, 5));
            p.drawRect(QRectF(11, 20, 10, 6));
        },
        // 16 converters.
        [=](QPainter& p) {
            Box(p, QRectF(6, 2, 20, 28), grey);
            p.setBrush(QColor(40, 60, 40));
            p.drawRect(QRectF(9, 5, 14, 7));
            p.setPen(QPen(QColor(120, 255, 120), 1));
            p.drawText(QRectF(9, 5, 14, 7), Qt::AlignCenter, QStringLiteral("50.0"));
        },
        // 17 operator panels.
        [=](QPainter& p) {
            Box(p, QRectF(2, 6, 28, 20), QColor(200, 200, 200));
            for (int i = 0; i < 6; ++i) {
                // Keys are numbered row by row, three to a row. Keys 2 and 5 are therefore the
                // right-hand ones, green in the upper row and red in the lower one.
                p.setBrush(i == 2 ? green : i == 5 ? red : QColor(250, 250, 250));
                p.drawRect(QRectF(5 + (i % 3) * 8, 9 + (i / 3) * 8, 6, 5));
            }
        },
        // 18 meters.
        [=](QPainter& p) {
            Box(p, QRectF(7, 2, 18, 28), yellow);
            p.setBrush(QColor(180, 200, 170));
            p.drawRect(QRectF(10, 5, 12, 7));
            p.setBrush(kInk);
            p.drawEllipse(QPointF(16, 21), 4, 4);
        },
        // 19 pneumatic valves.
        [=](QPainter& p) {
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(QColor(250, 250, 250));
            p.drawRect(QRectF(6, 10, 10, 12));
            p.drawRect(QRectF(16, 10, 10, 12));
            p.drawLine(QPointF(8, 20), QPointF(14, 12));
            p.drawLine(QPointF(18, 12), QPointF(18, 20));
            p.drawLine(QPointF(24, 12), QPointF(24, 20));
        },
        // 20 cables.
        [=](QPainter& p) {
            QPainterPath c;
            c.moveTo(3, 24);
            c.cubicTo(10, 4, 20, 30, 29, 8);
            p.setPen(QPen(kInk, 4));
            p.setBrush(Qt::NoBrush);
            p.drawPath(c);
            // The same curve is stroked again with half the width, which leaves one pixel of ink
            // showing on either side as the cable's outline. The wide stroke has to come first or
            // it would cover the coloured one.
            p.setPen(QPen(QColor(90, 140, 220), 2));
            p.drawPath(c);
        },
        // 21 other devices.
        [=](QPainter& p) {
            Box(p, QRectF(5, 5, 22, 22), grey);
            p.setPen(QPen(kInk, 1));
            // The larger font does not leak into other icons, because CategoryStrip restores the
            // painter after running this one.
            p.setFont(Font(14, true));
            p.drawText(QRectF(5, 5, 22, 22), Qt::AlignCenter, QStringLiteral("…"));
        },
    };
}

// Runs the icons on one shared painter, side by side in 32 pixel cells. The width follows from the
// list, 21 icons giving 672 pixels, so an icon added or moved in CategoryIcons shifts the cells
// after it.
QImage CategoryStrip() {
    const std::vector<Icon> icons = CategoryIcons();
    QImage strip(int(icons.size()) * 32, 32, QImage::Format_RGB32);
    strip.fill(kKey);  // the top-left colour shows as transparent
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(Font(7, true));
    for (size_t i = 0; i < icons.size(); ++i) {
        // The saved state covers the translation, the clip, and the pen, brush and font the icon
        // changes. Without the restore the translations would add up: the third icon would land at
        // 0 + 32 + 64 = 96 instead of 64.
        p.save();
        p.translate(double(i) * 32, 0);
        // Set after the translation, so the rectangle is in the icon's own coordinates. It keeps
        // strokes that reach over the edge out of the neighbouring cell.
        p.setClipRect(QRect(0, 0, 32, 32));
        icons[i](p);
        p.restore();
    }
    return strip;
}

// ---- circuit diagrams -----------------------------------------------------------------------------

// Every element stands in a column and takes kStep pixels from its upper to its lower terminal.
constexpr double kStep = 40;

// None stands for a bare blade, used for contacts that a coil moves and for the poles of
// three-pole devices. The others choose the sign that Actuate draws at the left end of the dashed
// link.
enum class Actuator { None, Button, Limit, TimedOn, TimedOff, Thermal, Toggle };

// A picture with a painter open on it from construction until Finish. Coordinates are pixels with
// y growing downwards. Single-pole elements join their column at exactly y and y + kStep, so a
// circuit is stacked by adding kStep, and elements placed that way touch without extra wires.
// Methods choose their own pen and leave no fill behind, so calls do not depend on the state left
// by earlier ones.
class Schematic {
public:
    Schematic(int width, int height) : m_image(width, height, QImage::Format_RGB32) {
        m_image.fill(Qt::white);
        // The painter keeps a pointer to m_image, so the object must stay where it is. QPainter
        // cannot be copied, which makes Schematic uncopyable too, and the helpers take it by
        // reference.
        m_p.begin(&m_image);
        m_p.setRenderHint(QPainter::Antialiasing);
    }
    // Has to be the last call: it closes the painter before the image is handed out, and drawing
    // afterwards would have no painter to work with.
    QImage Finish() {
        m_p.end();
        return m_image;
    }

    // Draws straight lines through the points in order. It marks no junctions: a place where wires
    // are connected needs a Dot from the caller, and a crossing without one reads as not
    // connected.
    void Wire(std::initializer_list<QPointF> points) {
        m_p.setPen(QPen(kWire, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPolygonF line(points);
        m_p.drawPolyline(line);
    }
    void Dot(double x, double y) {
        // With no pen the radius is exactly 3. The brush is cleared afterwards because a fill left
        // behind would also fill outlines drawn later.
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(kWire);
        m_p.drawEllipse(QPointF(x, y), 3, 3);
        m_p.setBrush(Qt::NoBrush);
    }
    // The point is the left end of the text's baseline, not its top corner, so the text stands
    // above y.
    void Text(double x, double y, const QString& text, int size = 12, QColor colour = kLabel) {
        m_p.setPen(colour);
        m_p.setFont(Font(size, true));
        m_p.drawText(QPointF(x, y), text);
    }
    // A terminal mark with its name above (or below) it.
    void Terminal(double x, double y, const QString& name, bool below = false) {
        m_p.setPen(QPen(kInk, 1.4));
        m_p.setBrush(Qt::white);
        // The white fill hides a wire end that was drawn earlier into the circle. A terminal
        // therefore goes on after its wire, as ControlReturn does.
        m_p.drawEllipse(QPointF(x, y), 3.5, 3.5);
        m_p.setBrush(Qt::NoBrush);
        // Both offsets are to the baseline. Below the mark it needs 17 pixels, since the letters
        // rise from there towards the circle; above it 7 are enough.
        Text(x - 8, below ? y + 17 : y - 7, name, 11, kInk);
    }
    // A transformer: the primary between two terminals at the top, the secondary below it; the
    // secondary's ends are at (left, y + 48) and (right, y + 48).
    void Transformer(double left, double right, double y, const QString& label) {
        Pen();
        const int turns = 4;
        // The winding is divided into equal turns so that its junctions fall on known places. With
        // ends at 400 and 480 they are at 420, 440 and 460, and Ca6140 computes the same fourths
        // to attach its taps.
        const double w = (right - left) / turns;
        m_p.drawLine(QPointF(left, y), QPointF(left, y + 12));
        m_p.drawLine(QPointF(right, y), QPointF(right, y + 12));
        m_p.drawLine(QPointF(left, y + 36), QPointF(left, y + 48));
        m_p.drawLine(QPointF(right, y + 36), QPointF(right, y + 48));
        for (int i = 0; i < turns; ++i) {
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
            // Starting at 180 degrees gives the lower half, so the primary bulges down from y +
            // 12; starting at 0 gives the upper half, so the secondary bulges up from y + 36. The
            // leads end at those two heights.
            m_p.drawArc(QRectF(left + i * w, y + 6, w, 12), 180 * 16, 180 * 16);
            m_p.drawArc(QRectF(left + i * w, y + 30, w, 12), 0, 180 * 16);
        }
        m_p.setPen(QPen(kInk, 2.2));
        m_p.drawLine(QPointF(left, y + 22), QPointF(right, y + 22));
        m_p.drawLine(QPointF(left, y + 26), QPointF(right, y + 26));
        Text(right + 8, y + 30, label);
    }

    // ---- one pole in a column x, from y to y + kStep ----
    void Contact(double x, double y, bool closed, Actuator actuator, const QString& label = {}) {
        // The lower end of the blade is the pivot at y + 28, for both kinds of contact. The
        // three-pole methods use this with no label and put one label beside the last column.
        Pen();
        m_p.drawLine(QPointF(x, y), QPointF(x, y + 12));
        m_p.drawLine(QPointF(x, y + 28), QPointF(x, y + kStep));
        QPointF mid;
        if (closed) {
            m_p.drawLine(QPointF(x, y + 12), QPointF(x + 9, y + 12));
            // The closed blade crosses the stub's height 16 of its 18 pixels up, at x + 8.9, so it
            // meets the tip of the stub at x + 9 and runs slightly past it.
            m_p.drawLine(QPointF(x, y + 28), QPointF(x + 10, y + 10));
            mid = QPointF(x + 5, y + 19);
        } else {
            // The open blade leans to the left and ends 10 pixels beside the upper lead, which
            // leaves the gap that shows it open.
            m_p.drawLine(QPointF(x, y + 28), QPointF(x - 10, y + 12));
            mid = QPointF(x - 5, y + 20);
        }
        // mid is the halfway point of the blade just drawn, so the actuator's link starts on the
        // blade. It has to be changed along with the blade's coordinates.
        Actuate(mid, actuator, closed);
        if (!label.isEmpty()) Text(x + 12, y + 25, label);
    }
    void Coil(double x, double y, const QString& label, bool timed = false) {
        Pen();
        m_p.drawLine(QPointF(x, y), QPointF(x, y + 10));
        m_p.drawLine(QPointF(x, y + 30), QPointF(x, y + kStep));
        m_p.drawRect(QRectF(x - 11, y + 10, 22, 20));
        // A cross through the box marks a time relay's coil. Its contacts are marked separately,
        // by the timed actuators.
        if (timed) {
            m_p.drawLine(QPointF(x - 11, y + 10), QPointF(x + 11, y + 30));
            m_p.drawLine(QPointF(x + 11, y + 10), QPointF(x - 11, y + 30));
        }
        Text(x + 15, y + 25, label);
    }
    void Fuse(double x, double y, const QString& label = {}) {
        Pen();
        m_p.drawLine(QPointF(x, y), QPointF(x, y + kStep));
        // The white box covers the lead drawn before it, so the piece inside is drawn again below
        // to show the conductor running through the fuse.
        m_p.setBrush(Qt::white);
        m_p.drawRect(QRectF(x - 5, y + 8, 10, 24));
        m_p.setBrush(Qt::NoBrush);
        m_p.drawLine(QPointF(x, y + 8), QPointF(x, y + 32));
        if (!label.isEmpty()) Text(x + 10, y + 25, label);
    }
    void Lamp(double x, double y, const QString& label) {
        Pen();
        m_p.drawLine(QPointF(x, y), QPointF(x, y + 10));
        m_p.drawLine(QPointF(x, y + 30), QPointF(x, y + kStep));
        m_p.drawEllipse(QPointF(x, y + 20), 10, 10);
        // The cross reaches 7 pixels each way, a diagonal of about 9.9, so its arms end just on
        // the circle of radius 10.
        m_p.drawLine(QPointF(x - 7, y + 13), QPointF(x + 7, y + 27));
        m_p.drawLine(QPointF(x + 7, y + 13), QPointF(x - 7, y + 27));
        Text(x + 14, y + 25, label);
    }
    // A thermal element (heater) of an overload relay.
    void Heater(double x, double y) {
        Pen();
        m_p.drawLine(QPointF(x, y), QPointF(x, y + 8));
        m_p.drawLine(QPointF(x, y + 32), QPointF(x, y + kStep));
        m_p.drawRect(QRectF(x - 6, y + 8, 12, 24));
        // The bent conductor starts and ends on the box's upper and lower edges, at y + 8 and y +
        // 32, where the two leads stop. That keeps the line unbroken from y to y + kStep.
        QPainterPath z;
        z.moveTo(x, y + 8);
        z.lineTo(x, y + 13);
        z.lineTo(x - 3, y + 13);
        z.lineTo(x - 3, y + 20);
        z.lineTo(x + 3, y + 20);
        z.lineTo(x + 3, y + 27);
        z.lineTo(x, y + 27);
        z.lineTo(x, y + 32);
        m_p.drawPath(z);
    }

    // ---- three poles in the columns xs ----
    void Breaker3(const std::array<double, 3>& xs, double y, const QString& label) {
        for (double x : xs) {
            Contact(x, y, false, Actuator::None);
            // The small cross sits on the end of the fixed upper lead at y + 12 and sets a breaker
            // apart from the contactor poles of Contacts3. It uses the solid pen that Contact
            // leaves behind.
            m_p.drawLine(QPointF(x - 3, y + 9), QPointF(x + 3, y + 15));
            m_p.drawLine(QPointF(x + 3, y + 9), QPointF(x - 3, y + 15));
        }
        // y + 20 is the middle height of an open blade, so the dashed line passes through the
        // three blades and shows them moving together.
        Link(xs, y + 20);
        Text(xs[2] + 12, y + 25, label);
    }
    void Contacts3(const std::array<double, 3>& xs, double y, const QString& label) {
        for (double x : xs) Contact(x, y, false, Actuator::None);
        Link(xs, y + 20);
        Text(xs[2] + 12, y + 25, label);
    }
    void Fuses3(const std::array<double, 3>& xs, double y, const QString& label) {
        for (double x : xs) Fuse(x, y);
        Text(xs[2] + 10, y + 25, label);
    }
    void Heaters3(const std::array<double, 3>& xs, double y, const QString& label) {
        for (double x : xs) Heater(x, y);
        Text(xs[2] + 10, y + 25, label);
    }
    // Leads from the three columns at y into a motor below them; returns its lowest point.
    double Motor3(const std::array<double, 3>& xs, double y, const QString& label, bool sixLeads = false) {
        // The motor is centred on the middle column, 40 below the leads' start. The outer leads
        // end at 14 across and 17 up from the centre, a distance of about 22, so they stop on the
        // circle.
        const double cx = xs[1], cy = y + 40, r = 22;
        Pen();
        m_p.drawLine(QPointF(xs[0], y), QPointF(cx - 14, cy - 17));
        m_p.drawLine(QPointF(xs[1], y), QPointF(cx, cy - r));
        m_p.drawLine(QPointF(xs[2], y), QPointF(cx + 14, cy - 17));
        // A motor with both ends of its windings brought out gets three more leads, from the lower
        // half of the circle to the columns at y + 80. A caller joining them must start its wires
        // at that height, as StarDelta does.
        if (sixLeads) {
            m_p.drawLine(QPointF(xs[0], y + 80), QPointF(cx - 14, cy + 17));
            m_p.drawLine(QPointF(xs[1], y + 80), QPointF(cx, cy + r));
            m_p.drawLine(QPointF(xs[2], y + 80), QPointF(cx + 14, cy + 17));
        }
        m_p.setBrush(Qt::white);
        m_p.drawEllipse(QPointF(cx, cy), r, r);
        m_p.setBrush(Qt::NoBrush);
        m_p.setPen(kInk);
        m_p.setFont(Font(14, true));
        m_p.drawText(QRectF(cx - r, cy - 18, 2 * r, 20), Qt::AlignCenter, QStringLiteral("M"));
        m_p.setFont(Font(11, true));
        m_p.drawText(QRectF(cx - r, cy, 2 * r, 16), Qt::AlignCenter, QStringLiteral("3~"));
        Text(cx + r + 6, cy + 5, label);
        return cy + r;
    }

private:
    void Pen() {
        m_p.setPen(QPen(kInk, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_p.setBrush(Qt::NoBrush);
    }
    // The line is shifted 5 pixels left of the columns because that is where the middle of an open
    // blade lies. The solid pen is put back at the end for what is drawn next.
    void Link(const std::array<double, 3>& xs, double y) {
        m_p.setPen(QPen(kInk, 1.2, Qt::DashLine));
        m_p.drawLine(QPointF(xs[0] - 5, y), QPointF(xs[2] - 5, y));
        Pen();
    }
    // The actuator of a contact, drawn from the blade's middle to the left.
    void Actuate(QPointF mid, Actuator actuator, bool closed) {
        // Returning here also leaves the solid pen in place, which Breaker3 counts on for its
        // crosses.
        if (actuator == Actuator::None) return;
        // The extra 10 for a closed contact makes up for its blade leaning the other way. In a
        // column at x = 340 the middle is at 345 when closed and 335 when open, and both links end
        // at 317, so actuators in one column line up.
        const double y = mid.y(), end = mid.x() - 18 - (closed ? 10 : 0);
        m_p.setPen(QPen(kInk, 1.2, Qt::DashLine));
        m_p.drawLine(QPointF(mid.x(), y), QPointF(end, y));
        // Only the link is dashed. The sign at its end is drawn solid and unfilled.
        Pen();
        switch (actuator) {
        case Actuator::Button:
            m_p.drawLine(QPointF(end, y - 6), QPointF(end, y + 6));
            m_p.drawLine(QPointF(end, y - 6), QPointF(end - 4, y - 6));
            m_p.drawLine(QPointF(end, y + 6), QPointF(end - 4, y + 6));
            break;
        case Actuator::Limit: {
            QPolygonF wedge{QPointF(end, y), QPointF(end - 7, y - 6), QPointF(end - 7, y + 6)};
            m_p.drawPolygon(wedge);
            break;
        }
        case Actuator::TimedOn:
        case Actuator::TimedOff: {
            const double sign = actuator == Actuator::TimedOn ? 1 : -1;
            // Both cases use the same box and half a turn, and only the start differs: from 90
            // degrees the left half is drawn, from 270 degrees the right half. The direction of
            // the bulge is what tells the two timings apart.
            m_p.drawArc(QRectF(end - 12, y - 8 + sign * 0, 12, 16), sign > 0 ? 90 * 16 : 270 * 16, 180 * 16);
            break;
        }
        case Actuator::Thermal: {
            QPainterPath s;
            s.moveTo(end, y);
            s.lineTo(end - 3, y);
            s.lineTo(end - 3, y - 5);
            s.lineTo(end - 8, y - 5);
            s.lineTo(end - 8, y);
            s.lineTo(end - 11, y);
            m_p.drawPath(s);
            break;
        }
        case Actuator::Toggle:
            m_p.drawLine(QPointF(end, y), QPointF(end - 5, y - 7));
            m_p.drawLine(QPointF(end - 5, y - 7), QPointF(end - 10, y - 7));
            break;
        // Cannot be reached, since None returned at the top. It keeps the switch complete, so a
        // compiler can warn when a new actuator has no case.
        case Actuator::None: break;
        }
    }

    // The image is declared before the painter so that it is destroyed after it. The other order
    // would leave an unfinished painter pointing at a dead image.
    QImage m_image;
    QPainter m_p;
};

using Columns = std::array<double, 3>;

// The supply and the breaker of a main circuit; returns the y below the breaker.
double MainSupply(Schematic& s, const Columns& xs, double y, bool fuses = true) {
    const char* phases[] = {"L1", "L2", "L3"};
    for (int i = 0; i < 3; ++i) s.Terminal(xs[size_t(i)], y, phases[i]);
    // Steps past the terminal's circle of radius 3.5. Starting at 24, the breaker covers 28 to 68
    // and the fuses 68 to 108, which is the y returned.
    y += 4;
    s.Breaker3(xs, y, "QF");
    y += kStep;
    if (fuses) {
        s.Fuses3(xs, y, "FU1");
        y += kStep;
    }
    return y;
}

// A control column from L1 through FU2; returns the y below the fuse.
double ControlSupply(Schematic& s, double x, double y) {
    s.Terminal(x, y, "L1");
    s.Fuse(x, y + 4, "FU2");
    // The fuse begins 4 below the terminal's centre, just clear of its circle. From 24 the column
    // continues at 24 + 4 + 40 = 68, and the caller places its first contact there.
    return y + 4 + kStep;
}

// Back to L2 through FU2 from the return rail at y.
void ControlReturn(Schematic& s, double x, double y) {
    s.Fuse(x, y, "FU2");
    s.Wire({{x, y + kStep}, {x, y + kStep + 4}});
    s.Terminal(x, y + kStep + 4, "L2", true);
}

// A contact with another one in parallel to its right (dx away), joined above and below.
void Parallel(Schematic& s, double x, double y, double dx, const std::function<void(double)>& left,
              const std::function<void(double)>& right) {
    // The two callbacks are given their column and run at once, so they may capture the caller's y
    // by reference even though it changes later. What they draw has to span y to y + kStep,
    // because the joining wires lie at those heights.
    left(x);
    right(x + dx);
    s.Wire({{x, y}, {x + dx, y}});
    s.Wire({{x, y + kStep}, {x + dx, y + kStep}});
    // Only the left column gets dots. There the circuit goes on above and below, while the
    // right-hand ends are plain corners.
    s.Dot(x, y);
    s.Dot(x, y + kStep);
}

QImage Jog() {
    Schematic s(560, 380);
    const Columns xs{60, 100, 140};
    double y = MainSupply(s, xs, 24);
    s.Contacts3(xs, y, "KM");
    // The motor starts 10 pixels below the contacts, and the wires in the next line close that
    // gap. In JogLock the motor starts right at the end of the heaters and needs none.
    s.Motor3(xs, y + kStep + 10, "M");
    for (double x : xs) s.Wire({{x, y + kStep}, {x, y + kStep + 10}});

    const double x = 360;
    y = ControlSupply(s, x, 24);
    // There is no contact in parallel with the button, so KM drops out as soon as SB is released.
    // That is the whole difference in control from JogLock, apart from the overload contact and
    // the stop button.
    s.Contact(x, y, false, Actuator::Button, "SB");
    s.Coil(x, y + kStep, "KM");
    ControlReturn(s, x, y + 2 * kStep);
    return s.Finish();
}

QImage JogLock() {
    Schematic s(560, 420);
    const Columns xs{60, 100, 140};
    double y = MainSupply(s, xs, 24);
    s.Contacts3(xs, y, "KM");
    s.Heaters3(xs, y + kStep, "FR");
    s.Motor3(xs, y + 2 * kStep, "M");

    const double x = 340;
    y = ControlSupply(s, x, 24);
    // The overload contact and the stop button are in series ahead of the start button and its
    // holding contact. Opening either one cuts the holding path as well, so KM stays off after
    // they close again.
    s.Contact(x, y, true, Actuator::Thermal, "FR");
    s.Contact(x, y + kStep, true, Actuator::Button, "SB1");
    y += 2 * kStep;
    // KM's own contact bridges SB2 and keeps the coil fed once the button is released.
    Parallel(s, x, y, 80, [&](double at) { s.Contact(at, y, false, Actuator::Button, "SB2"); },
             [&](double at) { s.Contact(at, y, false, Actuator::None, "KM"); });
    s.Coil(x, y + kStep, "KM");
    ControlReturn(s, x, y + 2 * kStep);
    return s.Finish();
}

// The reversing main circuit: KM1 as it comes, KM2 with L1 and L3 swapped; returns the y of the
// motor leads.
double ReversingMain(Schematic& s) {
    const Columns xs{50, 80, 110}, rev{160, 190, 220};
    double y = MainSupply(s, xs, 24);
    for (int i = 0; i < 3; ++i) {
        // The three phases branch off at different heights, 6 pixels apart, so their horizontal
        // runs do not lie on top of one another. With y at 108 they run at 114, 120 and 126. Where
        // a run crosses another phase's column there is no dot, so it does not read as a
        // connection.
        const double at = y + 6 + i * 6;
        s.Wire({{xs[size_t(i)], at}, {rev[size_t(i)], at}, {rev[size_t(i)], y + 30}});
        s.Dot(xs[size_t(i)], at);
    }
    for (double x : xs) s.Wire({{x, y}, {x, y + 30}});
    y += 30;
    s.Contacts3(xs, y, "KM1");
    s.Contacts3(rev, y, "KM2");
    y += kStep;
    // KM2's L1 goes to W, its L3 to U.
    const int to[] = {2, 1, 0};
    for (int i = 0; i < 3; ++i) {
        const double at = y + 8 + i * 6;
        s.Wire({{rev[size_t(i)], y}, {rev[size_t(i)], at}, {xs[size_t(to[i])], at}});
        s.Dot(xs[size_t(to[i])], at);
    }
    for (double x : xs) s.Wire({{x, y}, {x, y + 30}});
    y += 30;
    s.Heaters3(xs, y, "FR");
    s.Motor3(xs, y + kStep, "M");
    return y;
}

QImage ForwardReverse() {
    Schematic s(620, 440);
    ReversingMain(s);
    const double x = 330, dx = 170;
    double y = ControlSupply(s, x, 24);
    s.Contact(x, y, true, Actuator::Thermal, "FR");
    s.Contact(x, y + kStep, true, Actuator::Button, "SB1");
    y += 2 * kStep;
    s.Wire({{x, y}, {x, y + 8}, {x + dx, y + 8}, {x + dx, y + 8}});
    s.Dot(x, y + 8);
    y += 8;
    for (int branch = 0; branch < 2; ++branch) {
        // The branches mirror each other with KM1 and KM2 exchanged, so one loop body draws both
        // and a change to one side reaches the other.
        const double bx = x + branch * dx;
        const QString start = branch == 0 ? "SB2" : "SB3", self = branch == 0 ? "KM1" : "KM2",
                      other = branch == 0 ? "KM2" : "KM1";
        Parallel(s, bx, y, 64, [&](double at) { s.Contact(at, y, false, Actuator::Button, start); },
                 [&](double at) { s.Contact(at, y, false, Actuator::None, self); });
        // The closed contact of the other contactor is in series with this coil, so one cannot
        // pull in while the other is in. With both closed, the crossed wiring of ReversingMain
        // would short L1 to L3.
        s.Contact(bx, y + kStep, true, Actuator::None, other);
        s.Coil(bx, y + 2 * kStep, self);
    }
    y += 3 * kStep;
    s.Wire({{x, y}, {x + dx, y}});
    // The return continues downwards from this column, so three wires meet here. The other end of
    // the rail is a corner and gets no dot.
    s.Dot(x, y);
    ControlReturn(s, x, y);
    return s.Finish();
}

QImage TravelAuto() {
    Schematic s(820, 480);
    ReversingMain(s);
    const double x = 330, dx = 240;
    double y = ControlSupply(s, x, 24);
    s.Contact(x, y, true, Actuator::Thermal, "FR");
    s.Contact(x, y + kStep, true, Actuator::Button, "SB1");
    y += 2 * kStep;
    s.Wire({{x, y}, {x, y + 8}, {x + dx, y + 8}});
    s.Dot(x, y + 8);
    y += 8;
    for (int branch = 0; branch < 2; ++branch) {
        const double bx = x + branch * dx;
        // One limit switch does two jobs. SQ1 opens KM1's branch as the closed contact called
        // stop, and as the open one called reverse it starts KM2's; SQ2 does the same the other
        // way round. SQ3 and SQ4 only open their branch, so they stop the travel without starting
        // the return.
        const QString start = branch == 0 ? "SB2" : "SB3", self = branch == 0 ? "KM1" : "KM2",
                      other = branch == 0 ? "KM2" : "KM1", reverse = branch == 0 ? "SQ2" : "SQ1",
                      stop = branch == 0 ? "SQ1" : "SQ2", end = branch == 0 ? "SQ3" : "SQ4";
        // Start button, holding contact and the other end's switch in parallel.
        s.Contact(bx, y, false, Actuator::Button, start);
        s.Contact(bx + 75, y, false, Actuator::None, self);
        s.Contact(bx + 160, y, false, Actuator::Limit, reverse);
        s.Wire({{bx, y}, {bx + 160, y}});
        s.Wire({{bx, y + kStep}, {bx + 160, y + kStep}});
        s.Dot(bx, y);
        s.Dot(bx, y + kStep);
        s.Dot(bx + 75, y);
        s.Dot(bx + 75, y + kStep);
        s.Contact(bx, y + kStep, true, Actuator::Limit, stop);
        s.Contact(bx, y + 2 * kStep, true, Actuator::Limit, end);
        s.Contact(bx, y + 3 * kStep, true, Actuator::None, other);
        s.Coil(bx, y + 4 * kStep, self);
    }
    y += 5 * kStep;
    s.Wire({{x, y}, {x + dx, y}});
    s.Dot(x, y);
    ControlReturn(s, x, y);
    return s.Finish();
}

QImage StarDelta() {
    Schematic s(700, 470);
    const Columns xs{50, 80, 110}, delta{170, 200, 230};
    double y = MainSupply(s, xs, 24);
    s.Contacts3(xs, y, "KM");
    s.Heaters3(xs, y + kStep, "FR");
    y += 2 * kStep;
    // U1, V1, W1 also lead to KM-delta, which closes them onto W2, U2, V2.
    for (int i = 0; i < 3; ++i) {
        const double at = y + 6 + i * 6;
        s.Wire({{xs[size_t(i)], at}, {delta[size_t(i)], at}, {delta[size_t(i)], y + 40}});
        s.Dot(xs[size_t(i)], at);
    }
    s.Contacts3(delta, y + 40, QStringLiteral("KM△"));
    // The motor's lower leads end at y + 24 + 80 = y + 104, which is the value of bottom below.
    // Moving the motor means moving bottom with it.
    s.Motor3(xs, y + 24, "M", true);
    for (double x : xs) s.Wire({{x, y}, {x, y + 24}});
    const double bottom = y + 104;
    s.Text(xs[0] - 34, y + 22, "U1", 10, kInk);
    s.Text(xs[0] - 34, bottom + 2, "W2", 10, kInk);
    // Straight across is already the delta connection. The lower lead in U1's column is W2, the
    // end of another winding, so KM△ ties U1 to W2 and so on round the ring.
    const int to[] = {0, 1, 2};
    for (int i = 0; i < 3; ++i) {
        const double at = bottom + 8 + i * 6;
        s.Wire({{delta[size_t(i)], y + 40 + kStep}, {delta[size_t(i)], at}, {xs[size_t(to[i])], at}});
        s.Dot(xs[size_t(to[i])], at);
    }
    for (double x : xs) s.Wire({{x, bottom}, {x, bottom + 30}});
    s.Contacts3(xs, bottom + 30, "KMY");
    // This bar joins the lower side of the three KMY poles and forms the star point. KMY and KM△
    // must not be closed together, as the bar would then short the three phases through KM△.
    s.Wire({{xs[0], bottom + 30 + kStep}, {xs[2], bottom + 30 + kStep}});
    s.Dot(xs[1], bottom + 30 + kStep);

    const double x = 310;
    y = ControlSupply(s, x, 24);
    s.Contact(x, y, true, Actuator::Thermal, "FR");
    s.Contact(x, y + kStep, true, Actuator::Button, "SB1");
    y += 2 * kStep;
    // The holding contact stands ahead of the rail that feeds the branches, so it keeps KM, KT and
    // the star or delta coil supplied together, not KM alone.
    Parallel(s, x, y, 64, [&](double at) { s.Contact(at, y, false, Actuator::Button, "SB2"); },
             [&](double at) { s.Contact(at, y, false, Actuator::None, "KM"); });
    y += kStep;
    const double xy = 430, xt = 520, xd = 590;
    s.Wire({{x, y}, {x, y + 8}, {xd, y + 8}});
    // The rail turns down at xd, a corner, so only the three branches before it get a dot.
    for (double b : {x, xy, xt}) s.Dot(b, y + 8);
    y += 8;
    // KM holds itself; KT and KM-star start with it; after the time KM-delta takes over.
    s.Wire({{x, y}, {x, y + 2 * kStep}});
    s.Coil(x, y + 2 * kStep, "KM");
    // KT's two contacts change over the circuit: this closed one opens and releases KMY, and the
    // open one in the last column closes for KM△. The closed contacts of KM△ and KMY in each
    // other's branch hold off the second coil until the first contactor has dropped out.
    s.Contact(xy, y, true, Actuator::TimedOff, "KT");
    s.Contact(xy, y + kStep, true, Actuator::None, QStringLiteral("KM△"));
    s.Coil(xy, y + 2 * kStep, "KMY");
    s.Wire({{xt, y}, {xt, y + 2 * kStep}});
    s.Coil(xt, y + 2 * kStep, "KT", true);
    s.Contact(xd, y, false, Actuator::TimedOn, "KT");
    s.Contact(xd, y + kStep, true, Actuator::None, "KMY");
    s.Coil(xd, y + 2 * kStep, QStringLiteral("KM△"));
    y += 3 * kStep;
    s.Wire({{x, y}, {xd, y}});
    for (double b : {xy, xt}) s.Dot(b, y);
    s.Dot(x, y);
    ControlReturn(s, x, y);
    return s.Finish();
}

QImage Ca6140() {
    Schematic s(900, 500);
    const Columns m1{40, 70, 100}, m2{150, 180, 210}, m3{260, 290, 320};
    const char* phases[] = {"L1", "L2", "L3"};
    for (int i = 0; i < 3; ++i) s.Terminal(m1[size_t(i)], 24, phases[i]);
    s.Breaker3(m1, 28, "QF");
    double y = 28 + kStep;
    // The pump and the rapid traverse motor hang on FU1 behind the breaker.
    for (int i = 0; i < 3; ++i) {
        const double at = y + 6 + i * 6;
        s.Wire({{m1[size_t(i)], at}, {m2[size_t(i)], at}, {m2[size_t(i)], y + 30}});
        s.Dot(m1[size_t(i)], at);
    }
    for (double x : m1) s.Wire({{x, y}, {x, y + 30}});
    y += 30;
    s.Contacts3(m1, y, "KM");
    // The main motor's column has heaters but no fuses of its own. FU1 is only in the branch that
    // feeds the other two motors.
    s.Heaters3(m1, y + kStep, "FR1");
    s.Motor3(m1, y + 2 * kStep, "M1");
    s.Fuses3(m2, y, "FU1");
    const double tap = y + kStep;
    for (int i = 0; i < 3; ++i) {
        const double at = tap + 6 + i * 6;
        s.Wire({{m2[size_t(i)], at}, {m3[size_t(i)], at}, {m3[size_t(i)], tap + 30}});
        s.Dot(m2[size_t(i)], at);
    }
    for (double x : m2) s.Wire({{x, tap}, {x, tap + 30}});
    s.Contacts3(m2, tap + 30, "KA1");
    s.Heaters3(m2, tap + 30 + kStep, "FR2");
    s.Motor3(m2, tap + 30 + 2 * kStep, "M2");
    s.Contacts3(m3, tap + 30, "KA2");
    // M3 follows its contacts directly, with no heaters, so the control circuit has overload
    // contacts only for M1 and M2.
    s.Motor3(m3, tap + 30 + kStep, "M3");

    // The control transformer TC: 110 V for the control circuit, taps of 24 V for the lamp and
    // 6 V for the signal lamp, one common 0 V at the secondary's left end.
    const double tl = 400, tr = 480, ty = 24, w = (tr - tl) / 4;
    s.Terminal(tl, ty, "L1");
    s.Terminal(tr, ty, "L2");
    s.Transformer(tl, tr, ty + 4, "TC");
    // Transformer is drawn from ty + 4 and its secondary ends lie 48 below that, hence ty + 52.
    // The turns meet 12 above the ends, which is where the tap wires at sec - 12 begin.
    const double sec = ty + 52, x = 530, x2 = 670, x3 = 730, xl = 790, xh = 840;
    s.Wire({{tr, sec}, {tr, sec + 6}, {x, sec + 6}, {x, sec + 30}});
    // The tap leaves the third of the four turns counted from the 0 V end, and the 6 V one the
    // second. The positions show only the order of the voltages, not their ratio. The three runs
    // lie at sec + 6, sec + 14 and sec + 22 so that they stay apart.
    s.Wire({{tl + 3 * w, sec - 12}, {tl + 3 * w, sec + 14}, {xl, sec + 14}, {xl, sec + 30}});
    // This wire goes one kStep further down than the 24 V one. HL has no switch above it, and the
    // longer wire puts both lamps at the same height.
    s.Wire({{tl + 2 * w, sec - 12}, {tl + 2 * w, sec + 22}, {xh, sec + 22}, {xh, sec + 30 + kStep}});
    s.Text(x + 6, sec + 4, "110V", 10, kInk);
    s.Text(xl + 6, sec + 12, "24V", 10, kInk);
    s.Text(xh + 6, sec + 20, "6V", 10, kInk);
    y = sec + 30;
    s.Fuse(x, y, "FU2");
    y += kStep;
    s.Contact(x, y, true, Actuator::Thermal, "FR1");
    // Both overload contacts are in the common column, so a tripped pump overload stops the main
    // motor too.
    s.Contact(x, y + kStep, true, Actuator::Thermal, "FR2");
    s.Contact(x, y + 2 * kStep, true, Actuator::Button, "SB1");
    y += 3 * kStep;
    s.Wire({{x, y}, {x, y + 8}, {x3, y + 8}});
    s.Dot(x, y + 8);
    s.Dot(x2, y + 8);
    y += 8;
    Parallel(s, x, y, 64, [&](double at) { s.Contact(at, y, false, Actuator::Button, "SB2"); },
             [&](double at) { s.Contact(at, y, false, Actuator::None, "KM"); });
    // Fills the place of the second contact in the x3 column, so that the three coils stand in one
    // row and end on the same rail.
    s.Wire({{x, y + kStep}, {x, y + 2 * kStep}});
    s.Coil(x, y + 2 * kStep, "KM");
    // SB3 has no holding contact, so KA2, and with it M3, runs only while the button is pressed.
    s.Contact(x2, y, false, Actuator::Button, "SB3");
    s.Wire({{x2, y + kStep}, {x2, y + 2 * kStep}});
    s.Coil(x2, y + 2 * kStep, "KA2");
    // KM's contact in front of SA1 lets KA1 pull in only while the main contactor is in. The pump
    // cannot run alone, and it stops with the main motor even if SA1 stays on.
    s.Contact(x3, y, false, Actuator::None, "KM");
    s.Contact(x3, y + kStep, false, Actuator::Toggle, "SA1");
    s.Coil(x3, y + 2 * kStep, "KA1");
    y += 3 * kStep;
    // The common 0 V rail runs down from the secondary's left end and under the coils to the last
    // lamp. The control column, the 24 V lamp and the 6 V lamp all return to it, so no second fuse
    // or L2 terminal is drawn here.
    s.Wire({{tl, sec}, {tl, y}, {xh, y}});
    for (double b : {x, x2, x3, xl}) s.Dot(b, y);
    s.Text(tl + 4, y - 6, "0V", 10, kInk);
    // The lamp EL on 24 V with its switch, the signal lamp HL on 6 V.
    s.Contact(xl, sec + 30, false, Actuator::Toggle, "SA2");
    s.Lamp(xl, sec + 30 + kStep, "EL");
    s.Wire({{xl, sec + 30 + 2 * kStep}, {xl, y}});
    s.Lamp(xh, sec + 30 + kStep, "HL");
    s.Wire({{xh, sec + 30 + 2 * kStep}, {xh, y}});
    return s.Finish();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_lab_pictures <source folder>\n");
        return 2;
    }
    // Has to be set before the application object is built, because its constructor loads the
    // platform plugin. The offscreen plugin lets the tool run without a display, and it replaces a
    // value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // app is not used again but must live through the drawing, since Qt needs a QGuiApplication
    // for fonts and text.
    QGuiApplication app(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[1]) + "/data/bin/";
    bool ok = Write(CategoryStrip(), root + "res/bitmap_30046.png");
    // Each diagram is written as its main and its control circuit, one above the other in the
    // narrow side pane; split is where the control circuit begins.
    const struct {
        const char* name;
        QImage (*draw)();
        int split;
    } circuits[] = {
        {"CA6140Lathe", Ca6140, 365}, {"JOG", Jog, 260},          {"JOGLock", JogLock, 260},
        {"StartToTri", StarDelta, 290}, {"TravelAuto", TravelAuto, 290}, {"CwCCW", ForwardReverse, 290},
    };
    for (const auto& c : circuits) {
        // The circuit is drawn once and then cut. Pixels left of split go to the main picture and
        // those from split onwards to the control picture, and Trimmed removes the empty space
        // around both.
        const QImage whole = c.draw();
        const QString base = root + "lab/exp/images/normal/" + c.name;
        // Write comes before ok in the condition on purpose. With ok first, one failed file would
        // short-circuit the rest, and they would be neither written nor reported.
        ok = Write(Trimmed(whole.copy(0, 0, c.split, whole.height())), base + "_main.png") && ok;
        ok = Write(Trimmed(whole.copy(c.split, 0, whole.width() - c.split, whole.height())), base + "_control.png") && ok;
    }
    // One failed write makes the exit code 1, even if later ones succeed. A missing argument gives
    // 2.
    return ok ? 0 : 1;
}
