// Draws the pictures of the library's tool catalogues: the six special milling tools, the four
// drill types and the SRDCN holder, insert and illustrations; the eight milling tool types of the
// tool library dialog and its drag cursor. Run it after changing a drawing and
// commit what it writes:   make_tool_pictures <source folder>
#include "GifWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

// One palette for the whole file, so steel, insert and dimension colours match from picture to
// picture: kSteel is what Metal shades by default, kCarbide marks cutting material and kDim
// belongs to the dimension lines and their labels.
const QColor kSteel(170, 178, 190), kDark(70, 76, 86), kLine(30, 30, 30), kDim(0, 0, 200), kCarbide(200, 160, 60);

// The size is in pixels, not points, so labels keep their place in these fixed-size pictures
// whatever resolution the platform reports.
QFont Font(int pixels) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    return font;
}

// Shades a shape like an upright round bar: dark at both sides, brightest a little left of the
// middle. The gradient is tied to the picture's coordinates and runs only from the left to the
// right edge of r; beyond them the end colours carry on. So r has to be the box of the shape being
// filled, given in the same coordinates.
QBrush Metal(QRectF r, QColor c = kSteel) {
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, c.darker(130));
    g.setColorAt(0.45, c.lighter(125));
    g.setColorAt(1, c.darker(140));
    return g;
}

// A dimension line with arrows and its label.
void Dim(QPainter& p, QPointF a, QPointF b, const QString& label, QPointF labelAt) {
    // Pen and font are left changed for the caller; code that draws outlines or text after a
    // dimension sets its own pen again.
    p.setPen(QPen(kDim, 1));
    p.drawLine(a, b);
    QLineF line(a, b);
    for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        // Each pass draws the arrow head at the end called "to". The helper line starts there and
        // points back along the dimension; cut to 6 pixels and turned 25 degrees either way, it
        // gives the two barbs. For a line from (61, 12) to (105, 12) the barbs at the right end
        // start at (105, 12) and finish about 5.4 pixels to the left, 2.5 above and below.
        QLineF back(to, from);
        back.setLength(6);
        QLineF left = back, right = back;
        left.setAngle(back.angle() + 25);
        right.setAngle(back.angle() - 25);
        p.drawLine(left);
        p.drawLine(right);
    }
    p.setFont(Font(12));
    // The point is the left end of the text's baseline, not its top corner, so the letters stand
    // above labelAt.
    p.drawText(labelAt, label);
}

// Writes an angle's name in the look of the dimensions, but draws no line. The point is again the
// left end of the baseline.
void Angle(QPainter& p, QPointF at, const QString& label) {
    p.setPen(QPen(kDim, 1));
    p.setFont(Font(12));
    p.drawText(at, label);
}

// Creates the missing folders above the file first, as each milling tool has a folder of its own.
// A failure is reported and returned rather than ending the run, so main can go on with the other
// pictures.
bool Write(const QImage& image, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!SaveGif(image, path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The common canvas for the catalogue and tool type pictures: opaque white with smooth edges. The
// callback runs before Draw returns, so the lambdas may hold plain pointers such as a kind or type
// name.
QImage Draw(int w, int h, const std::function<void(QPainter&)>& draw) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return image;
}

// A milling tool standing upright: shank from y0 down to the neck, then the cutting head.
void Shank(QPainter& p, double cx, double top, double bottom, double half) {
    // half is half the width: with cx 83 and half 22 the shank covers x 61 to 105. The top and
    // bottom are picture coordinates, with y growing downwards.
    QRectF r(cx - half, top, 2 * half, bottom - top);
    p.setPen(QPen(kLine, 1));
    p.setBrush(Metal(r));
    p.drawRect(r);
}

// The kind picks the cutting head and the labels; main uses the same word as the folder name. A
// kind that matches no branch gets the last head, which is how "keywaycutter" is drawn, so a
// misspelt kind also ends there without a message.
QImage MillTool(const char* kind) {
    return Draw(167, 269, [kind](QPainter& p) {
        const double cx = 83;
        const QString k = QString::fromLatin1(kind);
        // The shank ends at y 150, where every head below begins. Moving that end means moving the
        // heads' first points and the start of the h dimension too.
        Shank(p, cx, 20, 150, 22);
        QPainterPath head;
        if (k == "centerdrill") {
            head.moveTo(cx - 22, 150);
            head.lineTo(cx + 22, 150);
            head.lineTo(cx + 8, 190);
            head.lineTo(cx + 8, 215);
            head.lineTo(cx, 228);
            head.lineTo(cx - 8, 215);
            head.lineTo(cx - 8, 190);
            head.closeSubpath();
        } else if (k == "countersink") {
            head.moveTo(cx - 22, 150);
            head.lineTo(cx + 40, 150);
            head.lineTo(cx + 8, 200);
            head.lineTo(cx - 8, 200);
            head.lineTo(cx - 40, 150);
            head.closeSubpath();
        } else if (k == "chamfermill") {
            head.moveTo(cx - 30, 150);
            head.lineTo(cx + 30, 150);
            head.lineTo(cx + 5, 200);
            head.lineTo(cx - 5, 200);
            head.closeSubpath();
        } else if (k == "cornerround") {
            head.moveTo(cx - 14, 150);
            head.lineTo(cx + 14, 150);
            head.lineTo(cx + 14, 170);
            // The curve leaves the neck straight down, because its control point lies right below
            // the start, and flares out almost level to the full width. That gives the hollow
            // quarter round; the left side mirrors it.
            head.quadTo(cx + 14, 195, cx + 40, 200);
            head.lineTo(cx - 40, 200);
            head.quadTo(cx - 14, 195, cx - 14, 170);
            head.closeSubpath();
        } else if (k == "dovetailmill") {
            head.moveTo(cx - 10, 150);
            head.lineTo(cx + 10, 150);
            head.lineTo(cx + 10, 170);
            // The flank goes 35 pixels out while it goes 35 down, so it is drawn at 45 degrees.
            head.lineTo(cx + 45, 205);
            head.lineTo(cx - 45, 205);
            head.lineTo(cx - 10, 170);
            head.closeSubpath();
        } else {  // keyway cutter
            head.moveTo(cx - 10, 150);
            head.lineTo(cx + 10, 150);
            head.lineTo(cx + 10, 185);
            head.lineTo(cx + 50, 185);
            head.lineTo(cx + 50, 205);
            head.lineTo(cx - 50, 205);
            head.lineTo(cx - 50, 185);
            head.lineTo(cx - 10, 185);
            head.closeSubpath();
        }
        p.setPen(QPen(kLine, 1));
        p.setBrush(Metal(head.boundingRect(), kCarbide));
        p.drawPath(head);
        // The dimensions below are placed from the head's box, so a changed head takes them along.
        // The centre drill is the deepest with its bottom at 228: its d line lies at 242 and the
        // label's baseline at 258. The picture is 269 high, so a head reaching below 239 would
        // push that label out.
        QRectF b = head.boundingRect();
        // The 22 repeats the shank's half width given above; the two have to change together.
        Dim(p, {cx - 22, 12}, {cx + 22, 12}, "D", {cx - 4, 9});
        Dim(p, {b.left(), b.bottom() + 14}, {b.right(), b.bottom() + 14}, k == "countersink" ? "d1" : "d", {cx - 6, b.bottom() + 30});
        // H runs from the top of the shank to the tip, h on the left only over the head. They
        // stand at x 150 and 18, so a head has room between them; the widest, the keyway cutter,
        // covers x 33 to 133.
        Dim(p, {150, 20}, {150, b.bottom()}, "H", {154, 120});
        Dim(p, {18, 150}, {18, b.bottom()}, k == "cornerround" ? "h / R" : "h", {2, 145});
        if (k == "centerdrill") Angle(p, {cx + 14, 235}, "A1 / A2");
        else if (k == "countersink" || k == "chamfermill" || k == "dovetailmill") Angle(p, {cx + 20, 225}, "A");
    });
}

// The tool lies on its side with the tip to the right. The type text does three jobs: its
// beginning picks the point, the whole is printed as the caption, and main makes the file name
// from it. The comparison is case-sensitive, and an unknown beginning gets the plain twist drill
// point.
QImage Drill(const char* type) {
    return Draw(300, 120, [type](QPainter& p) {
        const QString t = QString::fromLatin1(type);
        QRectF shank(20, 45, 120, 30);
        p.setPen(QPen(kLine, 1));
        p.setBrush(Metal(QRectF(0, 45, 1, 30)));
        p.drawRect(shank);
        QPainterPath body;
        body.moveTo(140, 47);
        body.lineTo(250, 47);
        // The outline has reached (250, 47), the upper corner of the body. Each branch adds only
        // the point, and the lines after them return to (250, 73), so a new branch has to go from
        // top to bottom around the axis at y 60.
        if (t.startsWith("Tap")) {
            body.lineTo(262, 55);
            body.lineTo(262, 65);
        } else if (t.startsWith("Spot")) {
            body.lineTo(270, 60);
        } else if (t.startsWith("Centre")) {
            body.lineTo(256, 55);
            body.lineTo(272, 55);
            body.lineTo(278, 60);
            body.lineTo(272, 65);
            body.lineTo(256, 65);
        } else {
            body.lineTo(262, 60);
        }
        body.lineTo(250, 73);
        body.lineTo(140, 73);
        body.closeSubpath();
        p.setBrush(Metal(QRectF(0, 47, 1, 26), kSteel.darker(110)));
        p.drawPath(body);
        p.setPen(QPen(kDark, 1));
        // Slanted strokes across the body stand for the flutes. A tap gets them every 6 pixels, 17
        // in all, which reads as a thread; the other types get 7, 16 pixels apart.
        for (double x = 150; x < 248; x += t.startsWith("Tap") ? 6 : 16) p.drawLine(QPointF(x, 47), QPointF(x + 10, 73));
        Dim(p, {20, 95}, {275, 95}, "L", {144, 112});
        Dim(p, {285, 47}, {285, 73}, "D", {289, 64});
        // Dim has left its blue pen in place; the caption needs the line colour back.
        p.setPen(kLine);
        p.setFont(Font(13));
        p.drawText(QPointF(20, 25), t);
    });
}

// Draws one of five pictures, and any view other than 0 to 3 gives the insert. Most places are
// fractions of w and h because main asks for a different size for each view; the few fixed pixel
// distances were measured against those sizes, so check them when a size changes.
QImage Holder(int w, int h, int view) {
    return Draw(w, h, [w, h, view](QPainter& p) {
        p.setPen(QPen(kLine, 1));
        if (view == 0) {  // top view of the holder with its round insert
            QRectF bar(10, h * 0.35, w * 0.65, h * 0.3);
            p.setBrush(Metal(QRectF(0, bar.top(), 1, bar.height())));
            p.drawRect(bar);
            QPainterPath headShape;
            headShape.moveTo(bar.right(), bar.top());
            headShape.lineTo(w - 40, h * 0.2);
            headShape.lineTo(w - 15, h * 0.5);
            headShape.lineTo(w - 40, h * 0.8);
            headShape.lineTo(bar.right(), bar.bottom());
            headShape.closeSubpath();
            p.drawPath(headShape);
            p.setBrush(kCarbide);
            // The insert shares its centre line with the nose of the head and is painted after the
            // head, so it lies on top.
            p.drawEllipse(QPointF(w - 40, h * 0.5), h * 0.17, h * 0.17);
            // The literal 15.0 makes the sum a double. With the integers w and 15 the braces would
            // not compile, since a point's coordinates are doubles and list initialisation refuses
            // a narrowing int.
            Dim(p, {10, h * 0.88}, {w - 15.0, h * 0.88}, "L", {w * 0.45, h * 0.97});
            Dim(p, {w * 0.3, bar.top()}, {w * 0.3, bar.bottom()}, "b", {w * 0.3 + 4, h * 0.5});
            Dim(p, {w - 15.0, h * 0.1}, {w - 15.0, h * 0.5}, "f", {w - 12.0, h * 0.3});
        } else if (view == 1) {  // end view: height h and width b
            // Despite its name the section need not be square: at 115 x 142 pixels it is 57.5 wide
            // and 71 high.
            QRectF square(w * 0.25, h * 0.2, w * 0.5, h * 0.5);
            p.setBrush(Metal(square));
            p.drawRect(square);
            Dim(p, {square.left(), h * 0.82}, {square.right(), h * 0.82}, "b", {w * 0.48, h * 0.95});
            Dim(p, {w * 0.85, square.top()}, {w * 0.85, square.bottom()}, "h", {w * 0.88, h * 0.48});
        } else if (view == 2) {  // side view: height and the insert's seat
            QRectF bar(10, h * 0.3, w * 0.8, h * 0.45);
            p.setBrush(Metal(QRectF(0, bar.top(), 1, bar.height())));
            p.drawRect(bar);
            p.setBrush(kCarbide);
            // The insert is a fixed 30 x 8 pixels sitting on the bar's upper edge. At height 62
            // the bar starts at y 18.6, the insert at 10.6 and the e line lies at 7.4, which
            // leaves 3 pixels between them; a lower picture would make them collide.
            p.drawRect(QRectF(bar.right() - 30, bar.top() - 8, 30, 8));
            Dim(p, {bar.right() + 10, bar.top()}, {bar.right() + 10, bar.bottom()}, "h", {bar.right() + 14, h * 0.58});
            Dim(p, {bar.right() - 30, h * 0.12}, {bar.right(), h * 0.12}, "e", {bar.right() - 18, h * 0.1});
        } else if (view == 3) {  // the clamping screw and wrench
            p.setBrush(Metal(QRectF(0, h * 0.4, 1, h * 0.2)));
            // Four plain rectangles: the screw's shaft, then its head over the shaft's left end,
            // then the long and the short arm of the wrench, which share a corner.
            p.drawRect(QRectF(w * 0.1, h * 0.42, w * 0.35, h * 0.16));
            p.drawRect(QRectF(w * 0.05, h * 0.3, w * 0.06, h * 0.4));
            p.drawRect(QRectF(w * 0.55, h * 0.45, w * 0.35, h * 0.1));
            p.drawRect(QRectF(w * 0.55, h * 0.2, w * 0.05, h * 0.35));
            p.setPen(kLine);
            p.setFont(Font(12));
            p.drawText(QPointF(w * 0.12, h * 0.9), QStringLiteral("Screw"));
            p.drawText(QPointF(w * 0.6, h * 0.9), QStringLiteral("Wrench"));
        } else {  // the round insert: diameter d, thickness s, hole d1
            const QPointF c(w * 0.3, h * 0.45);
            const double r = h * 0.32;
            p.setBrush(kCarbide);
            p.drawEllipse(c, r, r);
            // The hole is a white disc painted over the insert, matching the background, so it has
            // to come after the insert.
            p.setBrush(Qt::white);
            p.drawEllipse(c, r * 0.35, r * 0.35);
            // The label's baseline is 24 pixels below the insert. At height 160 that is 72 + 51.2
            // + 24, about 147; below a height of about 105 it would leave the picture.
            Dim(p, {c.x() - r, c.y() + r + 10}, {c.x() + r, c.y() + r + 10}, "d", {c.x() - 4, c.y() + r + 24});
            Dim(p, {c.x() - r * 0.35, c.y()}, {c.x() + r * 0.35, c.y()}, "d1", {c.x() - 8, c.y() - 4});
            // The same insert seen from its edge, as high as the disc's diameter and at the same
            // level.
            QRectF side(w * 0.68, c.y() - r, 22, 2 * r);
            p.setBrush(kCarbide);
            p.drawRect(side);
            Dim(p, {side.left(), c.y() + r + 10}, {side.right(), c.y() + r + 10}, "s", {side.left() + 6, c.y() + r + 24});
        }
    });
}

// One milling tool type of the tool library (0 flat .. 7 face mill), standing with its tip down.
QImage ToolType(int type) {
    // The number chooses the shape here and the file name in main, so the order of the types is
    // fixed by the files' readers. A number outside 0 to 7 is drawn as a flat end mill.
    return Draw(120, 150, [type](QPainter& p) {
        const double w = 120, h = 150, cx = w / 2;
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kLine, 1));
        // Holder and shank.
        QRectF holder(cx - 26, 6, 52, 30);
        p.setBrush(Metal(holder, QColor(80, 125, 180)));
        p.drawRect(holder);
        const bool wide = type == 6 || type == 7;
        const double shank = wide ? 16 : 12;
        // Starts at y 36, the lower edge of the holder, and ends at 80, or at 76 for the two wide
        // mills.
        QRectF shankRect(cx - shank, 36, 2 * shank, wide ? 40 : 44);
        p.setBrush(Metal(shankRect));
        p.drawRect(shankRect);
        const double top = shankRect.bottom(), tip = h - 10;
        // Half the width of the cutting part: 8 for the boring bar, 50 for the face mill, 34 for
        // the shoulder mill and 14 for the rest. With cx 60 the face mill spans x 10 to 110 of the
        // 120 pixels.
        const double r = type == 4 ? 8 : (wide ? (type == 7 ? 50 : 34) : 14);
        QRectF body(cx - r, top, 2 * r, tip - top);
        QPainterPath path;
        switch (type) {
        case 1:  // ball nose
            path.moveTo(body.left(), top);
            path.lineTo(body.left(), tip - r);
            // Qt counts angles counter-clockwise from three o'clock, so a sweep of +180 from 180
            // passes through the bottom and ends at the right side. A negative sweep would arch
            // upwards into the body. The circle's lowest point is exactly the tip.
            path.arcTo(QRectF(cx - r, tip - 2 * r, 2 * r, 2 * r), 180, 180);
            path.lineTo(body.right(), top);
            break;
        case 2: {  // bull nose: rounded corners
            const double c = 5;
            path.moveTo(body.left(), top);
            path.lineTo(body.left(), tip - c);
            path.quadTo(body.left(), tip, body.left() + c, tip);
            path.lineTo(body.right() - c, tip);
            path.quadTo(body.right(), tip, body.right(), tip - c);
            path.lineTo(body.right(), top);
            break;
        }
        case 3:  // drill: 118 degree point
            path.moveTo(body.left(), top);
            // The point is 0.6 r high: with r 14 that is 8.4 pixels, and 14 / 8.4 gives a half
            // angle of about 59 degrees, hence the 118.
            path.lineTo(body.left(), tip - r * 0.6);
            path.lineTo(cx, tip);
            path.lineTo(body.right(), tip - r * 0.6);
            path.lineTo(body.right(), top);
            break;
        case 4:  // boring bar with its insert off the axis
            path.addRect(QRectF(cx - r, top, 2 * r, tip - top - 8));
            path.addRect(QRectF(cx - r, tip - 12, 3 * r, 12));
            break;
        case 5:  // tap: a thread of teeth
            // The outline goes down the left side and back up the right, so that the teeth of both
            // sides belong to one closed shape. A tooth is 8 pixels high and stands out 3.
            path.moveTo(body.left(), top);
            for (double y = top; y < tip - 8; y += 8) {
                path.lineTo(body.left() - 3, y + 4);
                path.lineTo(body.left(), y + 8);
            }
            path.lineTo(cx - 6, tip);
            path.lineTo(cx + 6, tip);
            for (double y = tip - 8; y > top; y -= 8) {
                path.lineTo(body.right() + 3, y - 4);
                path.lineTo(body.right(), y - 8);
            }
            path.lineTo(body.right(), top);
            break;
        case 6:  // shoulder mill: short body with inserts on the edge
        case 7:  // face mill: a wide disc
            // The cutting disc, 26 or 40 pixels high, hangs at the tip, and a neck as wide as the
            // shank fills what is left above it. For the face mill the neck covers y 76 to 114 and
            // the disc 114 to 140.
            path.addRect(QRectF(cx - r, tip - (type == 7 ? 26 : 40), 2 * r, type == 7 ? 26 : 40));
            path.addRect(QRectF(cx - shank, top, 2 * shank, tip - top - (type == 7 ? 26 : 40)));
            break;
        default:  // flat end mill
            path.addRect(body);
            break;
        }
        p.setBrush(Metal(body, QColor(190, 190, 200)));
        // The outlines of types 1, 2, 3 and 5 are open at the top. Filling closes them by itself,
        // but the pen draws no line there.
        p.drawPath(path);
        if (type <= 3 || type == 5) {  // flutes
            p.setPen(QPen(kDark, 1));
            for (double y = top + 6; y < tip - 10; y += 10) p.drawLine(QPointF(body.left() + 2, y), QPointF(body.right() - 2, y + 7));
        }
        if (type == 6 || type == 7) {  // inserts
            p.setBrush(kCarbide);
            const double bottom = tip;
            // Three inserts flush with the lower edge: one at each rim and one in the middle.
            p.drawRect(QRectF(cx - r, bottom - 10, 8, 10));
            p.drawRect(QRectF(cx + r - 8, bottom - 10, 8, 10));
            p.drawRect(QRectF(cx - 4, bottom - 10, 8, 10));
        }
        if (type == 4) {
            p.setBrush(kCarbide);
            // The insert fills the last 6 pixels of the arm on the right, x 70 to 76.
            p.drawRect(QRectF(cx + 2 * r - 6, tip - 12, 6, 12));
        }
    });
}

// The tool library's drag cursor: an arrow with a small end mill.
QImage DragCursor() {
    // Built without Draw, because a cursor needs a transparent ground instead of the white one.
    // The arrow's point is at (1, 1); the mill beside it repeats the holder and body colours of
    // ToolType.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(1, 1);
    arrow.lineTo(1, 17);
    arrow.lineTo(5, 13);
    arrow.lineTo(8, 20);
    arrow.lineTo(10, 19);
    arrow.lineTo(7, 12);
    arrow.lineTo(12, 12);
    arrow.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    p.setBrush(QColor(80, 125, 180));
    p.drawRect(QRectF(17, 12, 10, 6));
    p.setBrush(QColor(190, 190, 200));
    p.drawRect(QRectF(19, 18, 6, 12));
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    // Fonts and text painting need the application object, so it is created before the first
    // picture.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_tool_pictures <source folder>\n");
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]) + "/data";
    // The &= still calls its right side when ok is already false, so one failed picture doesn't
    // keep the others from being written; the exit code tells at the end.
    bool ok = true;
    for (const char* kind : {"centerdrill", "countersink", "chamfermill", "cornerround", "dovetailmill", "keywaycutter"})
        ok &= Write(MillTool(kind), data + "/common/tools/mill/" + kind + "/tool.gif");
    for (const char* type : {"TwistDrill_DIN338", "CentreDrill_DIN333", "SpotDrill_90deg", "Tap_DIN371"})
        ok &= Write(Drill(type), data + "/bin/tools/" + type + ".gif");
    ok &= Write(Holder(286, 155, 0), data + "/common/tools/turn/SRDCNtoolpic.gif");
    ok &= Write(Holder(115, 142, 1), data + "/common/tools/turn/SRDCNtool1.gif");
    ok &= Write(Holder(271, 62, 2), data + "/common/tools/turn/SRDCNtool2.gif");
    ok &= Write(Holder(271, 89, 3), data + "/common/tools/turn/SRDCNtool3.gif");
    ok &= Write(Holder(333, 160, 4), data + "/common/tools/turn/SRDCNblade.gif");
    // The tool library's type pictures (bitmaps 5136 .. 5143 by type) and its drag cursor.
    for (int type = 0; type < 8; ++type) {
        // Type 5, the tap, becomes bitmap_5141.png. These pictures are saved directly and not
        // through Write, so data/bin/res has to exist already, and a failure shows only in the
        // exit code.
        const QString path = data + QStringLiteral("/bin/res/bitmap_%1.png").arg(5136 + type);
        ok &= ToolType(type).save(path);
    }
    ok &= DragCursor().save(data + "/bin/res/cursor_212.png");
    return ok ? 0 : 1;
}
