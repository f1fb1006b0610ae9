// Draws the exam paper's pictures: the review mark of the question grid (a red exclamation mark,
// 16 x 16 on a transparent ground). Run it after changing a drawing and commit what it writes:
//   make_exam_pictures <source folder>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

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
    return 0;
}
