/*
 * Draws small setup pictures with QPainter on pixmaps of fixed size, choosing the drawing by
 * number. SetupBitmap is the entry point: it asks the library for a picture first and otherwise
 * maps the number to one of the picture functions. Each of those gets a filled pixmap from Canvas
 * and composes it from shared shapes such as Box, Block and Dimension. The shape helpers change
 * the painter's pen and brush without restoring them, so what is painted later lies on top and
 * must set its own colours.
 */
#include "sharedlib/dialogs/SetupPictures.h"

#include "sharedlib/dialogs/ModuleState.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace lumo {

namespace {

const QColor kBack(240, 240, 240);
const QColor kTable(150, 150, 160);
const QColor kPlate(110, 130, 150);
const QColor kWork(200, 170, 60);
const QColor kClamp(60, 60, 70);
const QColor kMetal(120, 120, 130);
const QColor kMark(0, 0, 170);
const QColor kHighlight(255, 230, 120);

// A new QPixmap holds undefined pixels, so the fill has to come before any painting.
QPixmap Canvas(int w, int h, const QColor& back = kBack) {
    QPixmap pixmap(w, h);
    pixmap.fill(back);
    return pixmap;
}

void Box(QPainter& p, const QRectF& r, const QColor& fill) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(fill);
    p.drawRect(r);
}

// A strap clamp seen from above: the strap across the workpiece edge and its bolt.
void Strap(QPainter& p, QPointF at, bool horizontal) {
    // The strap is 18 by 6 pixels, centred on the point, with its long side crossing the edge:
    // lying flat on a left or right edge, upright on a top or bottom one. Box leaves its black pen
    // set, and that pen outlines the bolt.
    const QRectF strap = horizontal ? QRectF(at.x() - 9, at.y() - 3, 18, 6) : QRectF(at.x() - 3, at.y() - 9, 6, 18);
    Box(p, strap, kClamp);
    p.setBrush(kMetal);
    p.drawEllipse(at, 2.5, 2.5);
}

// Where the straps sit on the workpiece rectangle for each arrangement.
void Straps(QPainter& p, const QRectF& w, int arrangement) {
    const QPointF left(w.left(), w.center().y()), right(w.right(), w.center().y());
    const QPointF top(w.center().x(), w.top()), bottom(w.center().x(), w.bottom());
    switch (arrangement) {
    case 0:
        Strap(p, left, true), Strap(p, right, true);
        break;
    case 1:
        Strap(p, top, false), Strap(p, bottom, false);
        break;
    case 2:
        Strap(p, left, true), Strap(p, right, true), Strap(p, top, false), Strap(p, bottom, false);
        break;
    case 3:
        for (QPointF c : {w.topLeft(), w.topRight(), w.bottomLeft(), w.bottomRight()}) Strap(p, c, true);
        break;
    default:
        // Two straps placed diagonally, a quarter of the height in from the top and from the
        // bottom. For the work rectangle used by Arrangement they sit at (18, 20) and (46, 32).
        // Any number outside 0..3 ends here.
        Strap(p, {w.left(), w.top() + w.height() / 4}, true), Strap(p, {w.right(), w.bottom() - w.height() / 4}, true);
        break;
    }
}

QPixmap Arrangement(int arrangement, bool plate) {
    QPixmap pixmap = Canvas(64, 52, kTable);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (plate) {
        Box(p, QRectF(5, 4, 54, 44), kPlate);
        p.setBrush(kMetal);
        for (QPointF b : {QPointF(9, 8), QPointF(55, 8), QPointF(9, 44), QPointF(55, 44)}) p.drawEllipse(b, 2, 2);
    }
    const QRectF work(18, 14, 28, 24);
    Box(p, work, kWork);
    // Drawn after the workpiece, because the straps overlap its edges.
    Straps(p, work, arrangement);
    return pixmap;
}

void Letter(QPainter& p, QPointF at, const char* text) {
    QFont font = p.font();
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kMark);
    p.drawText(at, text);
}

void Dimension(QPainter& p, QPointF a, QPointF b) {
    p.setPen(QPen(kMark, 1));
    p.drawLine(a, b);
    const QPointF d = b - a;
    // The length is held at 1 or more, so two equal end points do not divide by zero. The tick t
    // is the line turned by a right angle and cut to 4 pixels: from (20, 98) to (110, 98), d is
    // (90, 0) and t is (0, 4), which gives upright ticks 8 pixels long.
    const double n = std::max(1.0, std::hypot(d.x(), d.y()));
    const QPointF t(-d.y() / n * 4, d.x() / n * 4);
    p.drawLine(a - t, a + t);
    p.drawLine(b - t, b + t);
}

// A block drawn as a slanted box: front face, top face and right face.
void Block(QPainter& p, QRectF front, double depthX, double depthY, const QColor& fill) {
    // Screen y grows downwards, so the depth is negated to move the rear edges up. A front with
    // its top right corner at (110, 60) and depths 24 and 18 has the matching rear corner at (134,
    // 42).
    const QPointF dx(depthX, -depthY);
    QPolygonF top{front.topLeft(), front.topRight(), front.topRight() + dx, front.topLeft() + dx};
    QPolygonF side{front.topRight(), front.topRight() + dx, front.bottomRight() + dx, front.bottomRight()};
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(fill.lighter(125));
    p.drawPolygon(top);
    p.setBrush(fill.darker(120));
    p.drawPolygon(side);
    p.setBrush(fill);
    p.drawRect(front);
}

QPixmap ViceWithMarks() {
    QPixmap pixmap = Canvas(150, 110);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    Block(p, QRectF(20, 60, 90, 30), 24, 18, kMetal);    // body
    Block(p, QRectF(20, 40, 18, 20), 24, 18, kMetal);    // fixed jaw
    Block(p, QRectF(92, 40, 18, 20), 24, 18, kMetal);    // moving jaw
    // The front face runs from x 38 to 92, exactly from the right edge of the fixed jaw to the
    // left edge of the moving one, so the three rectangles must change together.
    Block(p, QRectF(38, 48, 54, 12), 24, 18, kWork);     // workpiece between the jaws
    Dimension(p, {20, 98}, {110, 98});
    Letter(p, {60, 110}, "L");
    Dimension(p, {116, 94}, {140, 76});
    Letter(p, {132, 100}, "W");
    Dimension(p, {142, 22}, {142, 72});
    Letter(p, {130, 18}, "H");
    return pixmap;
}

QPixmap PlateWithMarks() {
    QPixmap pixmap = Canvas(150, 110);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    Block(p, QRectF(14, 62, 100, 14), 26, 22, kPlate);
    Block(p, QRectF(44, 44, 40, 18), 14, 12, kWork);
    Dimension(p, {14, 86}, {114, 86});
    Letter(p, {60, 100}, "L");
    Dimension(p, {120, 80}, {146, 58});
    Letter(p, {134, 92}, "W");
    Dimension(p, {146, 40}, {146, 54});
    Letter(p, {132, 36}, "H");
    return pixmap;
}

// Lathe blank seen from the side, half in section: solid, bored through, or with a blind bore.
QPixmap Blank(int kind) {
    QPixmap pixmap = Canvas(220, 110);
    QPainter p(&pixmap);
    const QRectF bar(20, 25, 180, 60);
    Box(p, bar, kWork);
    p.setPen(QPen(Qt::black, 1, Qt::DashDotLine));
    p.drawLine(QPointF(10, bar.center().y()), QPointF(210, bar.center().y()));
    if (kind != 0) {
        // The bore is measured from the right end: kind 1 takes the full 180 pixels and starts at
        // x 20, while a blind bore takes 70 and starts at x 130.
        const double length = kind == 1 ? bar.width() : 70;
        const QRectF bore(bar.right() - length, bar.center().y() - 15, length, 30);
        p.setPen(QPen(Qt::black, 1));
        // Filling with the background colour makes the bore look empty; it also hides the centre
        // line there, which was drawn earlier.
        p.setBrush(kBack);
        p.drawRect(bore);
        if (kind == 2) Dimension(p, {bore.left(), bar.bottom() + 12}, {bore.right(), bar.bottom() + 12});
    }
    return pixmap;
}

// Chuck jaws at the left holding a bar from the outside or a tube from the inside.
QPixmap Chuck(bool inside, bool highlighted) {
    QPixmap pixmap = Canvas(72, 56, highlighted ? kHighlight : kBack);
    QPainter p(&pixmap);
    Box(p, QRectF(2, 4, 14, 48), kMetal);  // chuck body
    if (inside) {
        Box(p, QRectF(24, 10, 44, 36), kWork);
        // Pixel (0, 0) lies outside the chuck body and still has the background colour, so the
        // tube's opening matches both the normal and the highlighted picture.
        Box(p, QRectF(24, 20, 44, 16), pixmap.toImage().pixelColor(0, 0));
        Box(p, QRectF(16, 22, 18, 5), kClamp);
        Box(p, QRectF(16, 29, 18, 5), kClamp);
    } else {
        Box(p, QRectF(24, 16, 44, 24), kWork);
        Box(p, QRectF(16, 8, 18, 8), kClamp);
        Box(p, QRectF(16, 40, 18, 8), kClamp);
    }
    return pixmap;
}

}  // namespace

QPixmap SetupBitmap(int id) {
    if (QPixmap own = LibraryBitmap(id); !own.isNull()) return own;
    // Subtracting the first number of the block gives the arrangement 0..4: 154 becomes 2, straps
    // on all four edges, and 164 gives the same on a plate.
    if (id >= 152 && id <= 156) return Arrangement(id - 152, false);
    if (id >= 162 && id <= 166) return Arrangement(id - 162, true);
    switch (id) {
    case 238: return ViceWithMarks();
    case 239: return PlateWithMarks();
    case 240: return Blank(0);
    case 241: return Blank(1);
    case 251: return Blank(2);
    case 242: return Chuck(true, false);
    case 243: return Chuck(true, true);
    case 244: return Chuck(false, false);
    case 245: return Chuck(false, true);
    default: return {};
    }
}

}  // namespace lumo
