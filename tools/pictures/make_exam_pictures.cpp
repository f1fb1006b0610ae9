// Draws the exam client's pictures: the review mark of the question grid (a red exclamation mark,
// 16 x 16 on a transparent ground) and the output window's tool-bar strips 30012 (in colour) and
// 30013 (grey): save shown, save all, previous, next, delete, settings, 21 x 21 each on a magenta
// mask colour. Run it after changing a drawing and commit what it writes:
//   make_exam_pictures <source folder>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

const QColor kMask(255, 0, 255);

void Floppy(QPainter& p, QPointF at, double size) {
    p.setPen(QPen(QColor(20, 40, 110), 1));
    p.setBrush(QColor(50, 90, 190));
    p.drawRect(QRectF(at, QSizeF(size, size)));
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(QRectF(at + QPointF(size * 0.2, 0), QSizeF(size * 0.6, size * 0.4)));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(at + QPointF(size * 0.25, size * 0.6), QSizeF(size * 0.5, size * 0.4)));
}

void Arrow(QPainter& p, double x0, bool left) {
    QPolygonF arrow;
    const double tip = left ? x0 + 3 : x0 + 18, back = left ? x0 + 11 : x0 + 10, tail = left ? x0 + 18 : x0 + 3;
    arrow << QPointF(tip, 10.5) << QPointF(back, 3) << QPointF(back, 7) << QPointF(tail, 7) << QPointF(tail, 14)
          << QPointF(back, 14) << QPointF(back, 18);
    p.setPen(QPen(QColor(0, 90, 0), 1));
    p.setBrush(QColor(40, 170, 60));
    p.drawPolygon(arrow);
}

// Save shown, save all, previous, next, delete, settings.
QImage OutputToolStrip() {
    QImage strip(6 * 21, 21, QImage::Format_RGB32);
    strip.fill(kMask);
    // No smoothing: a blended edge would show the mask colour as a fringe.
    QPainter p(&strip);
    Floppy(p, {4, 4}, 13);
    Floppy(p, {21 + 2, 2}, 11);
    Floppy(p, {21 + 8, 8}, 11);
    Arrow(p, 42, true);
    Arrow(p, 63, false);
    p.setPen(QPen(QColor(200, 20, 20), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(84 + 5, 5), QPointF(84 + 16, 16));
    p.drawLine(QPointF(84 + 16, 5), QPointF(84 + 5, 16));
    // Three sliders.
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(105 + 4, 5 + 5.5 * i), QPointF(105 + 17, 5 + 5.5 * i));
    p.setPen(QPen(QColor(20, 40, 110), 1));
    p.setBrush(QColor(50, 120, 220));
    const double knobs[3] = {7, 13, 10};
    for (int i = 0; i < 3; ++i) p.drawRect(QRectF(105 + knobs[i], 3 + 5.5 * i, 3, 4));
    p.end();
    // The mask colour stays exact where nothing was drawn, the bottom-left pixel among it.
    strip.setPixelColor(0, 20, kMask);
    return strip;
}

QImage Grey(const QImage& strip) {
    QImage grey = strip.copy();
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            const QColor c = grey.pixelColor(x, y);
            if (c == kMask) continue;
            const int level = 128 + qGray(c.rgb()) / 3;
            grey.setPixelColor(x, y, QColor(level, level, level));
        }
    return grey;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_exam_pictures <source folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QImage mark(16, 16, QImage::Format_ARGB32);
    mark.fill(Qt::transparent);
    QPainter p(&mark);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 20, 20));
    QPolygonF bar;
    bar << QPointF(5.5, 1) << QPointF(10.5, 1) << QPointF(9, 10.5) << QPointF(7, 10.5);
    p.drawPolygon(bar);
    p.drawEllipse(QRectF(6, 12, 4, 4));
    p.end();
    const QString path = QString::fromLocal8Bit(argv[1]) + "/data/bin/pic/exclamation_mark.png";
    if (!mark.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
        return 1;
    }
    const QImage strip = OutputToolStrip();
    const QString folder = QString::fromLocal8Bit(argv[1]) + "/data/bin/res/";
    if (!strip.save(folder + "bitmap_30012.png") || !Grey(strip).save(folder + "bitmap_30013.png")) {
        std::fprintf(stderr, "cannot write the output tool-bar strips in %s\n", folder.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
