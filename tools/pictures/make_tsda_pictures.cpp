// Draws the pictures of the TSDA servo-drive keypad (image/elements/servo): the drive's front with
// white (the cut colour) around it, the LED window's bezel and the key field, and the key face
// raised and held. Places come from the keypad's dialog template. Run by the build:
//   make_tsda_pictures <image/elements folder>
#include "lab/devices/axes/TsdaKeypadLayout.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>

namespace {

using namespace tsda_layout;

// Write returns nothing; it counts its failures here and main turns a count above zero into exit
// code 1.
int g_failures = 0;

void Write(const QString& path, const QImage& image) {
    if (!image.convertToFormat(QImage::Format_RGB32).save(path, "BMP")) {
        std::fprintf(stderr, "make_tsda_pictures: cannot write %s\n", path.toLocal8Bit().constData());
        ++g_failures;
    }
}

// The size is the difference of the two converted edges, not a converted width. Controls that
// share an edge in the template therefore share it in pixels too, without a gap or overlap from
// rounding.
QRect Area(const Control& c) {
    return QRect(PixelsX(c.x), PixelsY(c.y), PixelsX(c.x + c.w) - PixelsX(c.x), PixelsY(c.y + c.h) - PixelsY(c.y));
}

QImage Front() {
    QImage image(PixelsX(kWidth), PixelsY(kHeight), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // Smooth edges would mix the body colour into the white around it, and such pixels would no
    // longer match the cut colour. The text gets its own smoothing later, inside the body.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    const QRect body(0, 0, PixelsX(kWidth) - 1, PixelsY(kHeight) - 1);
    p.setBrush(QColor(64, 70, 80));
    p.drawRoundedRect(body, 8, 8);
    p.setBrush(QColor(88, 96, 108));
    p.drawRoundedRect(body.adjusted(5, 22, -5, -5), 5, 5);
    // LED window and key field.
    p.setBrush(QColor(18, 20, 24));
    p.drawRect(Area(kLed).adjusted(-3, -3, 3, 3));
    p.setBrush(QColor(52, 56, 64));
    // The field is the box around keys 0 and 3 with a border of 3 pixels, so these two have to be
    // the outermost keys of the group.
    QRect keys = Area(kKeys[0]).united(Area(kKeys[3])).adjusted(-3, -3, 3, 3);
    p.drawRect(keys);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setPen(QColor(230, 232, 236));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(9);
    p.setFont(font);
    font.setPixelSize(11);
    p.setFont(font);
    // The title's box ends 2 pixels before the left edge of kClose.
    p.drawText(QRect(8, 2, PixelsX(kClose.x) - 10, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("TECO TSDA"));
    font.setBold(false);
    font.setPixelSize(9);
    p.setFont(font);
    // The printed lines hang below the key field, 16 pixels apart, and move with it.
    const int y = keys.bottom() + 10;
    const char* const lines[] = {"AC SERVO DRIVE", "CN1  I/O", "CN2  ENCODER", "R S T   U V W"};
    for (int i = 0; i < 4; ++i)
        p.drawText(QRect(10, y + 16 * i, body.width() - 20, 14), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(lines[i]));
    return image;
}

// Both faces take their size from key 0, so raised and held pictures can replace each other. Held
// turns the shading round, dark at the top, and moves the face 1 pixel right and down.
QImage KeyFace(bool held) {
    const QRect r = Area(kKeys[0]);
    QImage image(r.width(), r.height(), QImage::Format_RGB32);
    image.fill(QColor(30, 32, 36));
    QPainter p(&image);
    // The margin is one pixel larger at the right and bottom, which leaves room for the held
    // face's shift.
    const QRect face = image.rect().adjusted(1, 1, -2, -2);
    QLinearGradient g(face.topLeft(), face.bottomLeft());
    const QColor c(150, 156, 166);
    g.setColorAt(0, held ? c.darker(150) : c.lighter(125));
    g.setColorAt(1, held ? c.darker(115) : c.darker(115));
    p.setPen(held ? QColor(10, 10, 12) : c.lighter(150));
    p.setBrush(g);
    p.drawRoundedRect(held ? face.translated(1, 1) : face, 3, 3);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_tsda_pictures <image/elements folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/servo/");
    // Saving an image creates no folders, so this has to come first.
    QDir().mkpath(folder);
    Write(folder + "servo.bmp", Front());
    Write(folder + "btn_u.bmp", KeyFace(false));
    Write(folder + "btn_d.bmp", KeyFace(true));
    return g_failures ? 1 : 0;
}
