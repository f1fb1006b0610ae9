// Draws the pictures of the SINUMERIK 802S/802C panel window from its layout table: every key as a
// released/pressed pair by its number, the lamp keys, the emergency stop, the screen bezel, the
// soft-key separator, the recall and continue marks, the reference marks, the tool pictures and
// the 802C base line. Run by the build:   make_802s_pictures <res folder>
#include "controllers/sinumerik802s/SinumerikPanelLayout.h"

#include "tools/pictures/ResourcePictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <utility>
#include <functional>
#include <cstring>
#include <utility>

using namespace sinumerik;

namespace {

// Set once in main before the first picture is drawn; Save reads it for each picture, so no
// drawing function needs the folder as a parameter.
QString g_folder;
// Counts pictures that could not be written. Main turns any count above zero into exit code 1,
// which is how the build learns of a failure.
int g_failures = 0;

QFont Font(int pixels, bool bold = false) { return PictureFont(pixels, bold); }

// A failed write raises the count and returns normally, so one bad picture does not keep the
// remaining ones from being tried.
void Save(int id, const QImage& image) {
    if (!SaveResourcePicture(g_folder, id, image, "make_802s_pictures")) ++g_failures;
}

// The default fill is transparent, which leaves the corners outside a rounded cap see-through. The
// tool pictures and cycle sketches pass white instead to get an opaque ground.
QImage Blank(int w, int h, QColor fill = Qt::transparent) { return BlankPicture(w, h, fill); }

// A key cap: rounded, with a light top edge; pressed caps are darker and shifted by one pixel.
void Cap(QPainter& p, QRectF r, QColor face, bool pressed) {
    // The hint stays set on the painter after Cap returns. Face relies on this: it draws smooth
    // symbols without asking for antialiasing itself.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(25, 25, 25));
    p.drawRoundedRect(r, 4, 4);
    // The dark rectangle below shows as a rim: one pixel at the left, top and right, two at the
    // bottom. Moving a pressed cap down by one turns that into two at the top and one at the
    // bottom, so the key seems to sink while the picture keeps its size.
    QRectF top = r.adjusted(1, 1, -1, -2);
    if (pressed) top.translate(0, 1);
    // Built after the shift so that the gradient travels with the cap; taken earlier, it would run
    // one pixel too high on a pressed key.
    QLinearGradient g(top.topLeft(), top.bottomLeft());
    const QColor c = pressed ? face.darker(125) : face;
    g.setColorAt(0, c.lighter(118));
    g.setColorAt(1, c.darker(112));
    p.setBrush(g);
    p.drawRoundedRect(top, 3, 3);
}

// Leaves its pen and font set on the painter, so a caller that draws lines afterwards must set its
// own pen again. The brush is not touched.
void Centered(QPainter& p, QRectF r, const QString& text, int pixels, QColor colour, bool bold = false) {
    p.setPen(colour);
    p.setFont(Font(pixels, bold));
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// Filling a path uses neither the pen nor the brush of the painter, so this can be called between
// other drawing steps without disturbing them.
void Triangle(QPainter& p, QPointF a, QPointF b, QPointF c, QColor colour) {
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    p.fillPath(path, colour);
}

void Arrow(QPainter& p, QRectF r, int direction, QColor colour) {
    // direction 0 up, 1 right, 2 down, 3 left
    const QPointF c = r.center();
    // Half the arrow's length, taken from the shorter side so that the arrow fits a wide key as
    // well as a square one. On a 40 x 30 cap s is 8.4 and the shaft is 16.8 long.
    const double s = std::min(r.width(), r.height()) * 0.28;
    p.setPen(QPen(colour, 2.2));
    // Tip and tail lie s to either side of the centre; l and rr are the ends of the two barbs,
    // found by stepping back 0.7 s from the tip and 0.7 s to each side. Y grows downwards, so up
    // is negative.
    QPointF tip, tail, l, rr;
    switch (direction) {
    case 0: tip = c + QPointF(0, -s); tail = c + QPointF(0, s); l = tip + QPointF(-s * 0.7, s * 0.7); rr = tip + QPointF(s * 0.7, s * 0.7); break;
    case 1: tip = c + QPointF(s, 0); tail = c + QPointF(-s, 0); l = tip + QPointF(-s * 0.7, -s * 0.7); rr = tip + QPointF(-s * 0.7, s * 0.7); break;
    case 2: tip = c + QPointF(0, s); tail = c + QPointF(0, -s); l = tip + QPointF(-s * 0.7, -s * 0.7); rr = tip + QPointF(s * 0.7, -s * 0.7); break;
    default: tip = c + QPointF(-s, 0); tail = c + QPointF(s, 0); l = tip + QPointF(s * 0.7, -s * 0.7); rr = tip + QPointF(s * 0.7, s * 0.7); break;
    }
    p.drawLine(tail, tip);
    p.drawLine(tip, l);
    p.drawLine(tip, rr);
}

// The symbol or caption of a key on its cap.
void Face(QPainter& p, const KeySpec& key, QRectF r, bool pressed, bool latched) {
    const QColor ink(20, 20, 20);
    const QString caption = QString::fromLatin1(key.caption);
    // The kind picks the group and the id picks the symbol within it. An id without a symbol of
    // its own falls through to the group's last branch: the four screens for Screen, the caption
    // for Char and Machine, and a plain cap for Function. A new key therefore shows something
    // sensible before it gets its own drawing.
    switch (key.kind) {
    case KeyKind::Screen:
        if (key.id >= 6802 && key.id <= 6806) {
            // A soft key: a plain cap with a groove.
            p.setPen(QPen(QColor(110, 110, 118), 1));
            p.drawLine(QPointF(r.left() + 10, r.center().y() + 1), QPointF(r.right() - 10, r.center().y() + 1));
        } else if (key.id == 6801) {
            Triangle(p, {r.center().x(), r.top() + 8}, {r.left() + 8, r.bottom() - 9}, {r.right() - 8, r.bottom() - 9}, ink);
        } else if (key.id == 6807) {
            Triangle(p, {r.right() - 8, r.center().y()}, {r.left() + 9, r.top() + 8}, {r.left() + 9, r.bottom() - 8}, ink);
        } else if (key.id == 6800) {
            // Machine area: a small machine outline.
            p.setPen(QPen(ink, 1.6));
            // No brush is set here, so the box is filled with the gradient that Cap left on the
            // painter. It matches the cap underneath, and the box looks hollow.
            p.drawRect(QRectF(r.left() + 8, r.top() + 8, r.width() - 16, r.height() - 18));
            Centered(p, QRectF(r.left(), r.top() + 6, r.width(), r.height() - 14), QStringLiteral("M"), 11, ink, true);
        } else {
            // Area menu: four small screens.
            p.setPen(QPen(ink, 1.4));
            // Steps of 9 across and 8 down place 7 x 6 boxes at left + 8 and left + 17, and at top
            // + 7 and top + 15. The offsets count from the corner of r, not from its centre.
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j) p.drawRect(QRectF(r.left() + 8 + i * 9, r.top() + 7 + j * 8, 7, 6));
        }
        break;
    case KeyKind::Char:
        if (key.id == 6837) {
            p.setPen(QPen(ink, 1.6));
            const double y = r.bottom() - 10;
            p.drawLine(QPointF(r.left() + 14, y - 5), QPointF(r.left() + 14, y));
            p.drawLine(QPointF(r.left() + 14, y), QPointF(r.right() - 14, y));
            p.drawLine(QPointF(r.right() - 14, y), QPointF(r.right() - 14, y - 5));
        } else {
            // Lowering just the top edge by 4 moves the centre of the text down by 2, which makes
            // room for the small second character in the upper left corner.
            Centered(p, r.adjusted(0, 4, 0, 0), caption, 14, ink, true);
            // An empty string means that the key has no second character. The pointer itself is
            // dereferenced here, so a table entry must never hold null.
            if (*key.second)
                Centered(p, QRectF(r.left() + 2, r.top() + 2, 12, 12), QString::fromLatin1(key.second), 9, QColor(0, 70, 150), true);
        }
        break;
    case KeyKind::Function:
        if (key.id == 6846) Arrow(p, r, 0, ink);
        else if (key.id == 6844) Arrow(p, r, 1, ink);
        else if (key.id == 6845) Arrow(p, r, 2, ink);
        else if (key.id == 6843) Arrow(p, r, 3, ink);
        else if (key.id == 6828) {
            // SHIFT: the hollow upward arrow; lit green while latched.
            QPainterPath path;
            const QPointF c = r.center();
            path.moveTo(c + QPointF(0, -9));
            path.lineTo(c + QPointF(8, 0));
            path.lineTo(c + QPointF(4, 0));
            path.lineTo(c + QPointF(4, 8));
            path.lineTo(c + QPointF(-4, 8));
            path.lineTo(c + QPointF(-4, 0));
            path.lineTo(c + QPointF(-8, 0));
            path.closeSubpath();
            p.setPen(QPen(ink, 1.4));
            // The fill is the sole difference between the two SHIFT pictures, since main draws
            // both with the cap released.
            p.setBrush(latched ? QColor(60, 200, 60) : Qt::transparent);
            p.drawPath(path);
        } else if (key.id == 6842) {
            // INPUT: the return arrow.
            p.setPen(QPen(ink, 2));
            const QPointF c = r.center();
            p.drawLine(c + QPointF(18, -7), c + QPointF(18, 3));
            p.drawLine(c + QPointF(18, 3), c + QPointF(-16, 3));
            p.drawLine(c + QPointF(-16, 3), c + QPointF(-10, -3));
            p.drawLine(c + QPointF(-16, 3), c + QPointF(-10, 9));
        } else if (key.id == 6848) {
            // SELECT: the toggle ring.
            p.setPen(QPen(ink, 1.8));
            p.setBrush(Qt::NoBrush);
            const QPointF c = r.center();
            // Arc angles are in sixteenths of a degree, counter-clockwise from three o'clock. The
            // ring starts at 30 degrees and runs for 300, leaving a 60-degree gap on the right;
            // the arrow head below sits on the starting end.
            p.drawArc(QRectF(c.x() - 8, c.y() - 8, 16, 16), 30 * 16, 300 * 16);
            Triangle(p, c + QPointF(7, -9), c + QPointF(9, -1), c + QPointF(2, -4), ink);
        } else if (key.id == 6838) {
            // DEL: the back-space arrow.
            QPainterPath path;
            const QPointF c = r.center();
            path.moveTo(c + QPointF(-18, 0));
            path.lineTo(c + QPointF(-10, -8));
            path.lineTo(c + QPointF(18, -8));
            path.lineTo(c + QPointF(18, 8));
            path.lineTo(c + QPointF(-10, 8));
            path.closeSubpath();
            p.setPen(QPen(ink, 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
            p.drawLine(c + QPointF(-2, -4), c + QPointF(6, 4));
            p.drawLine(c + QPointF(6, -4), c + QPointF(-2, 4));
        } else if (key.id == 6849) {
            // Vertical menu: a column of entries.
            p.setPen(QPen(ink, 1.6));
            const QPointF c = r.center();
            p.drawRect(QRectF(c.x() - 10, c.y() - 9, 20, 18));
            // The three lines fall at 4.5 above the centre, on it and 4.5 below it, dividing the
            // 18-pixel box into four equal rows.
            for (int i = 1; i <= 3; ++i) p.drawLine(QPointF(c.x() - 7, c.y() - 9 + i * 4.5), QPointF(c.x() + 7, c.y() - 9 + i * 4.5));
        }
        // The blank key 6847 stays a plain cap.
        break;
    case KeyKind::Machine: {
        const bool red = key.id == 6873 || key.id == 6874;
        if (key.id == 6872) {
            // NC START: the green diamond.
            const QPointF c = r.center();
            QPainterPath path;
            path.moveTo(c + QPointF(0, -11));
            path.lineTo(c + QPointF(11, 0));
            path.lineTo(c + QPointF(0, 11));
            path.lineTo(c + QPointF(-11, 0));
            path.closeSubpath();
            p.fillPath(path, QColor(20, 160, 40));
            // The strip of 10 pixels just above the bottom edge is shared by the labelled machine
            // keys. Symbols that would run into it are centred 3 pixels higher, as on the spindle
            // and REF keys.
            Centered(p, QRectF(r.left(), r.bottom() - 11, r.width(), 10), QStringLiteral("START"), 7, ink, true);
        } else if (key.id == 6873) {
            const QPointF c = r.center();
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(200, 30, 30));
            p.drawEllipse(c, 11, 11);
            Centered(p, QRectF(r.left(), r.top() + 6, r.width(), r.height() - 12), QStringLiteral("STOP"), 8, Qt::white, true);
        } else if (key.id == 6867) {
            // The two triangles meet at x = -2, the first reaching from -12 to -2 and the second
            // from -2 to 8, so they read as one double arrow.
            Triangle(p, r.center() + QPointF(-12, -7), r.center() + QPointF(-2, 0), r.center() + QPointF(-12, 7), ink);
            Triangle(p, r.center() + QPointF(-2, -7), r.center() + QPointF(8, 0), r.center() + QPointF(-2, 7), ink);
            // The latched face differs from the released one by this small green square in the
            // upper left corner; the cap itself stays up.
            if (latched) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(60, 220, 60));
                p.drawRect(QRectF(r.left() + 4, r.top() + 4, 6, 6));
            }
            Centered(p, QRectF(r.left(), r.bottom() - 11, r.width(), 10), QStringLiteral("RAPID"), 7, ink, true);
        } else if (key.id == 6875 || key.id == 6876) {
            // Spindle right / left: the turning arrow round the spindle.
            const QPointF c = r.center() + QPointF(0, -3);
            p.setPen(QPen(ink, 1.8));
            p.setBrush(Qt::NoBrush);
            // The arc runs from 40 to 320 degrees and is the same for both directions. The arrow
            // head alone tells them apart: 6876 uses the points of 6875 with x negated.
            p.drawArc(QRectF(c.x() - 9, c.y() - 9, 18, 18), 40 * 16, 280 * 16);
            if (key.id == 6875) Triangle(p, c + QPointF(5, -10), c + QPointF(11, -4), c + QPointF(4, -3), ink);
            else Triangle(p, c + QPointF(-5, -10), c + QPointF(-11, -4), c + QPointF(-4, -3), ink);
            Centered(p, QRectF(r.left(), r.bottom() - 11, r.width(), 10), key.id == 6875 ? QStringLiteral("M03") : QStringLiteral("M04"), 8, ink, true);
        } else if (key.id == 6862) {
            const QPointF c = r.center() + QPointF(0, -3);
            p.setPen(QPen(ink, 1.8));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, 8, 8);
            p.drawLine(c + QPointF(-6, 6), c + QPointF(6, -6));
            Centered(p, QRectF(r.left(), r.bottom() - 11, r.width(), 10), QStringLiteral("M05"), 8, ink, true);
        } else if (key.id == 6858) {
            // REF: the reference point mark.
            const QPointF c = r.center() + QPointF(0, -3);
            p.setPen(QPen(ink, 1.6));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, 8, 8);
            p.drawLine(c + QPointF(-11, 0), c + QPointF(11, 0));
            p.drawLine(c + QPointF(0, -11), c + QPointF(0, 11));
            Centered(p, QRectF(r.left(), r.bottom() - 11, r.width(), 10), QStringLiteral("REF"), 8, ink, true);
        } else {
            // Captions longer than four characters drop from 12 to 9 pixels so that they fit the
            // cap; a four-character caption still gets 12.
            Centered(p, r, QString::fromLatin1(key.caption), caption.size() > 4 ? 9 : 12, red ? QColor(170, 20, 20) : ink, true);
        }
        break;
    }
    // Any other kind is left without a symbol. EStop does not get this far, because main skips it
    // and draws it separately.
    default: break;
    }
    (void)pressed;
}

// The Machine colour is repeated as a literal in DrawLamp. Change both together, or the lamp keys
// will no longer match the machine keys beside them.
QColor CapColour(const KeySpec& key) {
    switch (key.kind) {
    case KeyKind::Screen: return QColor(150, 155, 165);
    case KeyKind::Char: return QColor(214, 216, 220);
    case KeyKind::Function: return QColor(176, 180, 188);
    case KeyKind::Machine: return QColor(226, 226, 222);
    default: return QColor(200, 200, 200);
    }
}

// Two numbers are in play: key.id selects the symbol, while id is the picture number to save
// under. Pressed and latched are independent, which lets a latching key be drawn lit without being
// pushed in.
void DrawKey(const KeySpec& key, bool pressed, bool latched, int id) {
    QImage image = Blank(key.w, key.h);
    QPainter p(&image);
    const QRectF r(0, 0, key.w, key.h);
    Cap(p, r, CapColour(key), pressed);
    // The symbol gets the same one-pixel shift as the cap, so Face works purely from r and does
    // not have to allow for the pressed state.
    Face(p, key, pressed ? r.translated(0, 1) : r, pressed, latched);
    // Painting is finished before the image is passed on for saving.
    p.end();
    Save(id, image);
}

void DrawEStop(int id, bool pressed) {
    const int size = 90;
    QImage image = Blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size / 2.0, size / 2.0);
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(240, 200, 0));
    // A radius of 44 around the centre at 45 leaves one pixel on each side for the outline.
    p.drawEllipse(c, 44, 44);
    p.setPen(QColor(30, 30, 30));
    p.setFont(Font(8, true));
    // The legend starts at y = 76. The released button, drawn later with radius 30 around y = 45,
    // ends at about 75, so a larger button would cover the text.
    p.drawText(QRectF(0, 76, size, 12), Qt::AlignCenter, QStringLiteral("EMERGENCY STOP"));
    const double radius = pressed ? 26 : 30;
    // The bright centre is offset up and to the left, as if lit from there. For the released
    // button the gradient reaches 42 pixels; the far rim is about 41.3 away from its centre, so
    // the darkest shade falls almost exactly on that rim.
    QRadialGradient g(c + QPointF(-8, -8), radius * 1.4);
    g.setColorAt(0, pressed ? QColor(200, 40, 40) : QColor(255, 90, 90));
    g.setColorAt(1, pressed ? QColor(110, 0, 0) : QColor(170, 0, 0));
    p.setBrush(g);
    p.setPen(QPen(QColor(80, 0, 0), 1.5));
    p.drawEllipse(c, radius, radius);
    p.end();
    Save(id, image);
}

void DrawLamp(int id, const QString& caption, bool pressed, int size = kLampKeySize) {
    QImage image = Blank(size, size);
    QPainter p(&image);
    Cap(p, QRectF(0, 0, size, size), QColor(226, 226, 222), pressed);
    // A caption of more than three characters drops to 8 pixels: "50%" is drawn at 12, "100%" at
    // 8. The text box begins 10 pixels down and ends 2 above the bottom, so the caption sits below
    // the middle, and it moves down by one when pressed.
    Centered(p, QRectF(2, 10 + (pressed ? 1 : 0), size - 4, size - 12), caption, caption.size() > 3 ? 8 : 12, QColor(20, 20, 20), true);
    p.end();
    Save(id, image);
}

void DrawScreenFrame() {
    // The picture has its own origin, so the recess is found by subtracting the frame's position
    // from the display's and adding a border of 4 all round. With the frame at x = 10 and the
    // display at x = 40, the recess starts at 26 and is 8 wider than the display. Moving either
    // one in the layout moves the recess too.
    const FieldSpec f = kScreenFrame;
    QImage image = Blank(f.w, f.h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, f.h);
    g.setColorAt(0, QColor(92, 94, 100));
    g.setColorAt(1, QColor(58, 60, 66));
    p.setBrush(g);
    p.setPen(QPen(QColor(30, 30, 34), 2));
    // The rectangle is inset by one because half of the 2-pixel pen falls outside it; without the
    // inset the outline would be cut off at the picture's edge.
    p.drawRoundedRect(QRectF(1, 1, f.w - 2, f.h - 2), 10, 10);
    // The recess of the display.
    const QRectF screen(kScreenBackground.x - f.x - 4, kScreenBackground.y - f.y - 4, kScreenBackground.w + 8, kScreenBackground.h + 8);
    p.setBrush(QColor(20, 20, 24));
    p.setPen(QPen(QColor(120, 122, 128), 1));
    p.drawRoundedRect(screen, 4, 4);
    p.setPen(QColor(220, 222, 226));
    p.setFont(Font(13, true));
    // One frame serves the 802S and the 802C: the line under the screen names the model.
    p.drawText(QRectF(18, 4, 240, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("SINUMERIK"));
    p.end();
    Save(kScreenFramePicture, image);
}

// An end mill seen from the side: holder, shank and cutter with its flutes.
void DrawMill(QPainter& p, QRectF cutter, double holderHeight) {
    // The rectangle passed in covers the cutter alone. The holder is added above it, 6 wider on
    // each side, so the caller must leave holderHeight free over the top of the cutter.
    const QColor outline(30, 80, 130);
    p.setPen(QPen(outline, 1));
    p.setBrush(QColor(170, 178, 190));
    p.drawRect(QRectF(cutter.left() - 6, cutter.top() - holderHeight, cutter.width() + 12, holderHeight));
    p.setBrush(QColor(205, 210, 218));
    p.drawRect(cutter);
    // Each flute falls by 4 from left to right, and they repeat every 6 pixels. For the cutter
    // from y = 26 to 68 they start at 29 and end with 65, seven in all.
    for (double y = cutter.top() + 3; y < cutter.bottom() - 2; y += 6)
        p.drawLine(QPointF(cutter.left(), y), QPointF(cutter.right(), y + 4));
}

// A dimension line with arrow heads at both ends and its label beside it.
void Dimension(QPainter& p, QPointF a, QPointF b, const QString& label, QPointF labelAt) {
    const QColor red(200, 30, 30);
    p.setPen(QPen(red, 1));
    p.drawLine(a, b);
    // The unit vector from a to b. The two points must differ, since a length of zero would be
    // divided by here. For (70, 12) to (70, 68) the length is 56 and d is (0, 1).
    const QPointF d = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
    // The direction turned by a right angle, used to spread the base of each head.
    const QPointF n(-d.y(), d.x());
    // At a the head extends along d and at b along the reverse, so both bodies lie on the line and
    // both tips touch the measured points. Each head is 4 long and 4 wide at its base.
    for (auto [tip, dir] : {std::pair{a, d}, std::pair{b, -d}})
        Triangle(p, tip, tip + 4 * dir + 2 * n, tip + 4 * dir - 2 * n, red);
    p.setPen(red);
    p.setFont(Font(10, true));
    // The point is where the text's baseline starts, not the upper left corner of a box, so the
    // label appears above it.
    p.drawText(labelAt, label);
}

// Each painter lives in an inner block, so it is destroyed, and painting ends, before the image is
// saved. The coordinates within a picture depend on one another, so move the tool, the lines and
// the dimensions together.
void DrawToolPictures() {
    // Tool offsets: the tool with its length 1 (along Z), length 2 (along X) and radius.
    QImage tool = Blank(86, 84, Qt::white);
    {
        QPainter p(&tool);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF cutter(34, 26, 14, 42);
        // The 14-pixel holder puts its top at 26 - 14 = 12, right on the gauge line where L1
        // begins; L1 ends at 68, the tip of the cutter.
        DrawMill(p, cutter, 14);
        p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
        p.drawLine(QPointF(20, 12), QPointF(80, 12));  // gauge line
        p.drawLine(QPointF(41, 6), QPointF(41, 80));   // tool axis
        Dimension(p, {70, 12}, {70, 68}, QStringLiteral("L1"), {73, 44});
        Dimension(p, {12, 74}, {41, 74}, QStringLiteral("L2"), {16, 72});
        // The radius runs from the axis at x = 41 to the cutter's right edge at 48, half of its
        // width of 14.
        Dimension(p, {41, 62}, {48, 62}, QStringLiteral("R"), {50, 60});
    }
    Save(kToolPicture, tool);

    // Measuring X / Y: the cutter touching the workpiece side, R marked.
    QImage side = Blank(114, 109, Qt::white);
    {
        QPainter p(&side);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(150, 190, 150));
        p.drawRect(QRectF(62, 50, 48, 52));  // workpiece
        // The cutter's right edge is 34 + 28 = 62, which is also the left side of the workpiece,
        // so the two touch. R spans 48 to 62, from the axis to that contact.
        DrawMill(p, QRectF(34, 36, 28, 50), 18);
        p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
        p.drawLine(QPointF(48, 10), QPointF(48, 104));
        Dimension(p, {48, 94}, {62, 94}, QStringLiteral("R"), {50, 106});
    }
    Save(kSideTouchPicture, side);

    // Measuring Z: the tool tip on the workpiece face, L1 marked from the gauge line.
    QImage face = Blank(114, 109, Qt::white);
    {
        QPainter p(&face);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(150, 190, 150));
        p.drawRect(QRectF(12, 80, 90, 24));  // workpiece
        // The tip lies at 30 + 50 = 80, the top of the workpiece, and the holder's top at 30 - 16
        // = 14, the gauge line. L1 joins these two heights.
        DrawMill(p, QRectF(44, 30, 20, 50), 16);
        p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
        p.drawLine(QPointF(20, 14), QPointF(104, 14));
        Dimension(p, {88, 14}, {88, 80}, QStringLiteral("L1"), {91, 50});
    }
    Save(kFaceTouchPicture, face);
}

// Also runs DrawToolPictures, so main has no call of its own for those.
void DrawSmallPictures() {
    QImage separator = Blank(3, 4, QColor(170, 176, 186));
    Save(kSeparatorPicture, separator);

    // This triangle and the next are white on a transparent ground, so they need a dark surface
    // behind them to be seen.
    QImage recall = Blank(12, 12);
    {
        QPainter p(&recall);
        p.setRenderHint(QPainter::Antialiasing);
        Triangle(p, {6, 1}, {1, 10}, {11, 10}, QColor(255, 255, 255));
    }
    Save(kRecallIndicatorPicture, recall);
    QImage next = Blank(12, 12);
    {
        QPainter p(&next);
        p.setRenderHint(QPainter::Antialiasing);
        Triangle(p, {11, 6}, {2, 1}, {2, 11}, QColor(255, 255, 255));
    }
    Save(kContinueIndicatorPicture, next);

    for (int referenced : {1, 0}) {
        QImage mark = Blank(22, 18);
        QPainter p(&mark);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink(30, 80, 130);
        const QRectF circle(4, 2, 14, 14);
        p.setPen(QPen(ink, 1.5));
        p.setBrush(Qt::NoBrush);
        if (referenced) {
            // Two opposite quarters filled.
            p.setBrush(ink);
            // Pie angles count like arc angles: the first slice fills the upper right quarter and
            // the second, starting at 180 degrees, the lower left.
            p.drawPie(circle, 0 * 16, 90 * 16);
            p.drawPie(circle, 180 * 16, 90 * 16);
            // The brush has to be cleared before the outline is drawn, or the full circle would be
            // filled and hide the two quarters.
            p.setBrush(Qt::NoBrush);
        }
        p.drawEllipse(circle);
        p.end();
        Save(referenced ? kReferencedPicture : kNotReferencedPicture, mark);
    }

    DrawToolPictures();

    QImage marker = Blank(22, 22);
    {
        QPainter p(&marker);
        p.setRenderHint(QPainter::Antialiasing);
        Triangle(p, {11, 3}, {3, 19}, {19, 19}, QColor(30, 80, 130));
    }
    Save(kWheelMarkerPicture, marker);

    // The maker's line under the screen names the controller the panel stands for.
    for (const auto& [id, name] : {std::pair{kBaseLinePicture, "SINUMERIK 802C"}, std::pair{kBaseLine802SPicture, "SINUMERIK 802S"}}) {
        // Both plates share one size and ground and differ in the name alone, so either can stand
        // in the same place.
        QImage base = Blank(109, 26, QColor(64, 64, 64));
        QPainter p(&base);
        p.setPen(QColor(200, 200, 200));
        p.setFont(Font(10, true));
        p.drawText(QRectF(0, 0, 109, 26), Qt::AlignCenter, QString::fromLatin1(name));
        p.end();
        Save(id, base);
    }
}

// The sketches of the four cycle forms (149 x 97, a few flat colours): a side view of the part
// with the tool and the R planes of the form marked where they lie.
void DrawCycleSketches() {
    const QColor steel(48, 100, 150), part(192, 192, 192), plane(0, 128, 0), tool(255, 0, 25);
    // Owns the image and painter of one sketch and runs the drawing at once, so the references
    // captured by the lambdas stay valid. The font set here applies to each label of the sketch.
    auto sketch = [&](int id, const std::function<void(QPainter&)>& draw) {
        QImage image = Blank(149, 97, Qt::white);
        QPainter p(&image);
        p.setFont(Font(9));
        draw(p);
        p.end();
        // Threshold dithering takes the nearest palette colour instead of mixing dots, which keeps
        // the flat areas flat.
        Save(id, image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither));
    };
    // The line ends at x = 112 and its label fills the remaining 35 pixels from 114 on, centred on
    // the line's height. The sketches draw their planes last, so that the lines stay visible
    // across part and tool.
    auto planeLine = [&](QPainter& p, int y, const char* label) {
        p.setPen(QPen(plane, 1, Qt::DashLine));
        p.drawLine(4, y, 112, y);
        p.setPen(plane);
        p.drawText(QRect(114, y - 6, 35, 12), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(label));
    };
    // The body runs from y = 4 to 4 above the tip, where the triangular point takes over: for a
    // tip at 62 it ends at 58. The pen is left switched off, so whatever follows must set its own.
    auto drill = [&](QPainter& p, int x, int tipY) {
        p.setPen(Qt::NoPen);
        p.setBrush(tool);
        p.drawRect(x - 4, 4, 8, tipY - 8);
        p.drawPolygon(QPolygon({QPoint(x - 4, tipY - 4), QPoint(x + 4, tipY - 4), QPoint(x, tipY)}));
    };
    // The bottom is fixed at y = 92 and just the top varies. The steel pen and grey brush stay
    // set, which is why a hole cut straight afterwards changes the brush alone and still gets a
    // steel outline.
    auto block = [&](QPainter& p, int top) {
        p.setPen(steel);
        p.setBrush(part);
        p.drawRect(6, top, 104, 92 - top);
    };
    sketch(6670, [&](QPainter& p) {  // deep-hole drilling
        block(p, 40);
        p.setBrush(Qt::white);
        // The hole goes from the part's surface at 40 down to 80, the heights at which R103 and
        // R104 are marked below. It is drawn before the drill, which would otherwise be painted
        // over.
        p.drawRect(44, 40, 12, 40);
        drill(p, 50, 62);
        planeLine(p, 14, "R101");
        planeLine(p, 32, "R102");
        planeLine(p, 40, "R103");
        planeLine(p, 58, "R110");
        planeLine(p, 80, "R104");
    });
    sketch(6671, [&](QPainter& p) {  // tapping
        block(p, 40);
        p.setBrush(Qt::white);
        p.drawRect(44, 40, 12, 40);
        p.setPen(steel);
        // Eight slanted lines from y = 42 to 77, each falling by 3, so the last one ends at 80,
        // exactly on the bottom of the hole.
        for (int y = 42; y < 80; y += 5) p.drawLine(44, y, 56, y + 3);
        drill(p, 50, 60);
        planeLine(p, 14, "R101");
        planeLine(p, 32, "R102");
        planeLine(p, 40, "R103");
        planeLine(p, 80, "R104");
    });
    sketch(6672, [&](QPainter& p) {  // row of holes, seen from above
        p.setPen(steel);
        p.setBrush(part);
        p.drawRect(6, 6, 104, 84);
        p.setBrush(Qt::white);
        // The centres are (34, 66), (54, 54), (74, 42) and (94, 30). The reference point drawn
        // below at (14, 78) lies one step of 20 across and 12 down before the first.
        for (int i = 0; i < 4; ++i) p.drawEllipse(QPoint(34 + 20 * i, 66 - 12 * i), 5, 5);
        p.setPen(QPen(plane, 1, Qt::DashLine));
        p.drawLine(14, 78, 100, 28);
        p.setPen(plane);
        p.drawEllipse(QPoint(14, 78), 2, 2);
        p.drawText(QRect(16, 78, 60, 12), Qt::AlignLeft, QStringLiteral("R116/R117"));
        p.drawText(QRect(114, 24, 35, 12), Qt::AlignLeft, QStringLiteral("R120"));
        p.drawText(QRect(114, 44, 35, 12), Qt::AlignLeft, QStringLiteral("R121"));
        p.drawText(QRect(114, 64, 35, 12), Qt::AlignLeft, QStringLiteral("R119"));
    });
    sketch(6673, [&](QPainter& p) {  // slot and pocket
        block(p, 40);
        p.setBrush(Qt::white);
        p.drawRect(30, 40, 56, 30);
        p.setPen(Qt::NoPen);
        p.setBrush(tool);
        // The tool ends at 4 + 58 = 62, inside the pocket that runs from 40 to 70, and stands near
        // its left wall.
        p.drawRect(34, 4, 10, 58);
        planeLine(p, 14, "R101");
        planeLine(p, 32, "R102");
        planeLine(p, 40, "R103");
        planeLine(p, 70, "R104");
        p.setPen(plane);
        p.drawText(QRect(30, 76, 56, 12), Qt::AlignCenter, QStringLiteral("R118"));
    });
}

}  // namespace

int main(int argc, char** argv) {
    // Checked before the application object is created, so a wrong call gets its usage line
    // without starting the graphics platform. Exit code 2 keeps this case apart from 1 for failed
    // pictures.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_802s_pictures <res folder>\n");
        return 2;
    }
    // Qt needs this object before fonts can be used to draw text on an image, so it must exist
    // before the first picture.
    QGuiApplication app(argc, argv);
    g_folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_folder);

    for (const KeySpec& key : kKeys) {
        // The emergency stop has its own round drawing of fixed size, made after this loop.
        if (key.kind == KeyKind::EStop) continue;
        // For these two keys the second call below becomes released and latched; for the others it
        // becomes pressed and unlatched. Each key in the loop thus yields exactly two pictures.
        const bool shift = key.id == 6828, rapid = key.id == 6867;
        DrawKey(key, false, false, ReleasedPicture(key));
        // A latching key's second picture is its latched face.
        DrawKey(key, !(shift || rapid), shift || rapid, PressedPicture(key));
    }
    DrawEStop(kEStopReleasedPicture, false);
    DrawEStop(kEStopPressedPicture, true);
    // Lamp numbers count from 1 while the caption table counts from 0, hence n - 1; the table must
    // hold at least twelve entries.
    for (int n = 1; n <= 12; ++n) {
        const QString caption = QString::fromLatin1(kLampCaptions[size_t(n - 1)]);
        DrawLamp(LampReleasedPicture(n), caption, false);
        DrawLamp(LampPressedPicture(n), caption, true);
    }
    for (const OverrideLamp& lamp : kOverrideLamps) {
        // The percent sign is added before DrawLamp measures the caption, so it counts towards the
        // length that decides the text size.
        const QString caption = QString::fromLatin1(lamp.caption) + QStringLiteral("%");
        DrawLamp(lamp.released, caption, false);
        DrawLamp(lamp.pressed, caption, true);
    }
    DrawScreenFrame();
    DrawSmallPictures();
    DrawCycleSketches();
    return g_failures == 0 ? 0 : 1;
}
