// Draws the knob picture of the operator panels' hand wheel (image/panels/handwheel.bmp): a dark
// wheel on the panel's colour with a raised hub and a finger grip, its centre and size matching
// where the hand unit places its dial (centre 68, 89; scale at radius 60). The dial itself is drawn
// over it by the wheel widget. Run by the build:
//   make_handwheel_pictures <image/panels folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include <cstdio>

namespace {

constexpr int kWidth = 137, kHeight = 155;
constexpr QPointF kCentre(68, 89);

QImage DrawKnob() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor(50, 50, 60));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The rim under the scale stays dark so that the white divisions read on it.
    p.setPen(QPen(QColor(10, 10, 12), 2));
    p.setBrush(QColor(28, 28, 32));
    p.drawEllipse(kCentre, 63, 63);
    QRadialGradient hub(kCentre - QPointF(12, 12), 60);
    hub.setColorAt(0, QColor(150, 150, 160));
    hub.setColorAt(1, QColor(55, 55, 62));
    p.setPen(QPen(QColor(15, 15, 18), 1));
    p.setBrush(hub);
    p.drawEllipse(kCentre, 47, 47);
    p.setBrush(QColor(40, 40, 46));
    p.drawEllipse(kCentre, 9, 9);
    // The finger grip.
    QRadialGradient grip(kCentre + QPointF(18, -26), 12);
    grip.setColorAt(0, QColor(200, 200, 205));
    grip.setColorAt(1, QColor(80, 80, 88));
    p.setBrush(grip);
    p.drawEllipse(kCentre + QPointF(20, -24), 9, 9);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_handwheel_pictures <image/panels folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const QString path = folder + "/handwheel.bmp";
    if (!DrawKnob().save(path, "BMP")) {
        std::fprintf(stderr, "make_handwheel_pictures: cannot write %s\n", path.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
