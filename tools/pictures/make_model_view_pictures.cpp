// Draws the pictures of the model view: the 3-D preview's icon (a shaded cube on white, which the
// preview shows as transparent) and the cursors of the view's rotation, panning and zooming. Run
// it after changing a drawing and commit what it writes:
//   make_model_view_pictures <source folder>
// writes <source>/data/bin/pic/previewicon.bmp and <source>/data/bin/res/cursor_172/174/176.png.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <cstdio>

namespace {

bool Save(const QImage& image, const QString& path, const char* format) {
    if (!image.save(path, format)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A cube in three blues with its edges, and a tilted axis cross, on white.
QImage PreviewIcon() {
    QImage image(128, 128, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(64, 66);
    const double a = 34, h = 38;
    const QPointF top(c.x(), c.y() - h), left(c.x() - a, c.y() - h / 2), right(c.x() + a, c.y() - h / 2);
    const QPointF mid = c, lowLeft(c.x() - a, c.y() + h / 2), lowRight(c.x() + a, c.y() + h / 2), bottom(c.x(), c.y() + h);
    p.setPen(QPen(QColor(10, 30, 90), 2));
    p.setBrush(QColor(70, 130, 220));
    p.drawPolygon(QPolygonF({top, right, mid, left}));
    p.setBrush(QColor(30, 90, 200));
    p.drawPolygon(QPolygonF({left, mid, bottom, lowLeft}));
    p.setBrush(QColor(20, 60, 160));
    p.drawPolygon(QPolygonF({mid, right, lowRight, bottom}));
    p.setPen(QPen(QColor(200, 40, 40), 2));
    p.drawLine(QPointF(12, 116), QPointF(34, 116));
    p.setPen(QPen(QColor(40, 150, 40), 2));
    p.drawLine(QPointF(12, 116), QPointF(12, 94));
    p.setPen(QPen(QColor(40, 40, 200), 2));
    p.drawLine(QPointF(12, 116), QPointF(27, 103));
    return image;
}

QImage Cursor() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Outlined in white so that the cursor shows on dark and light models alike.
void Stroke(QPainter& p, const QPainterPath& path, bool fill) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
    p.drawPath(path);
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    p.drawPath(path);
}

QPainterPath Head(QPointF tip, double angle) {
    QPainterPath path;
    path.moveTo(tip);
    path.lineTo(tip + QPointF(std::cos(angle + 2.6) * 7, std::sin(angle + 2.6) * 7));
    path.lineTo(tip + QPointF(std::cos(angle - 2.6) * 7, std::sin(angle - 2.6) * 7));
    path.closeSubpath();
    return path;
}

// Two circling arrows about the centre.
QImage RotateCursor() {
    QImage image = Cursor();
    QPainter p(&image);
    QPainterPath arcs;
    arcs.arcMoveTo(QRectF(5, 5, 22, 22), 20);
    arcs.arcTo(QRectF(5, 5, 22, 22), 20, 140);
    arcs.arcMoveTo(QRectF(5, 5, 22, 22), 200);
    arcs.arcTo(QRectF(5, 5, 22, 22), 200, 140);
    Stroke(p, arcs, false);
    const double r = 11;
    const QPointF c(16, 16);
    Stroke(p, Head(c + QPointF(std::cos(-160 * M_PI / 180) * r, std::sin(-160 * M_PI / 180) * r), 110 * M_PI / 180), true);
    Stroke(p, Head(c + QPointF(std::cos(20 * M_PI / 180) * r, std::sin(20 * M_PI / 180) * r), -70 * M_PI / 180), true);
    return image;
}

// Arrows to the four sides.
QImage PanCursor() {
    QImage image = Cursor();
    QPainter p(&image);
    QPainterPath cross;
    cross.moveTo(16, 5);
    cross.lineTo(16, 27);
    cross.moveTo(5, 16);
    cross.lineTo(27, 16);
    Stroke(p, cross, false);
    Stroke(p, Head(QPointF(16, 3), -M_PI / 2), true);
    Stroke(p, Head(QPointF(16, 29), M_PI / 2), true);
    Stroke(p, Head(QPointF(3, 16), M_PI), true);
    Stroke(p, Head(QPointF(29, 16), 0), true);
    return image;
}

// A magnifying glass with a plus.
QImage ZoomCursor() {
    QImage image = Cursor();
    QPainter p(&image);
    QPainterPath glass;
    glass.addEllipse(QRectF(4, 4, 17, 17));
    glass.moveTo(8, 12.5);
    glass.lineTo(17, 12.5);
    glass.moveTo(12.5, 8);
    glass.lineTo(12.5, 17);
    Stroke(p, glass, false);
    QPainterPath handle;
    handle.moveTo(19, 19);
    handle.lineTo(28, 28);
    p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(handle);
    p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(handle);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_model_view_pictures <source folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString bin = QString::fromLocal8Bit(argv[1]) + "/data/bin/";
    QDir().mkpath(bin + "pic");
    QDir().mkpath(bin + "res");
    const bool ok = Save(PreviewIcon(), bin + "pic/previewicon.bmp", "BMP") && Save(RotateCursor(), bin + "res/cursor_172.png", "PNG") &&
                    Save(PanCursor(), bin + "res/cursor_174.png", "PNG") && Save(ZoomCursor(), bin + "res/cursor_176.png", "PNG");
    return ok ? 0 : 1;
}
