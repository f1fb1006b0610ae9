// Draws the pictures of the converter keypads (image/elements/7200ma): the skin with the key
// colour white outside the keypad's body, the key faces normal and held, and the lamps. Places
// and sizes come from the D700 panel's dialog template, which the TECO keypad shares. Run by the
// build:
//   make_keypad_pictures <image/elements folder>
#include "lab/devices/converters/D700PanelLayout.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>

namespace {

using namespace d700_layout;

int g_failures = 0;

QFont Font(int pixels, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void Save(const QString& path, const QImage& image) {
    if (!image.convertToFormat(QImage::Format_RGB32).save(path, "BMP")) {
        std::fprintf(stderr, "make_keypad_pictures: cannot write %s\n", path.toLocal8Bit().constData());
        ++g_failures;
    }
}

QRect Pixels(int x, int y, int w, int h) { return QRect(PixelsX(x), PixelsY(y), PixelsX(x + w) - PixelsX(x), PixelsY(y + h) - PixelsY(y)); }

// The keypad: a dark body with a grey key field, the lamp names and the display's bezel; white
// (the cut colour) around it. Edges stay hard so that no pixel blends into the key colour.
QImage Skin() {
    QImage image(PixelsX(kWidth), PixelsY(kHeight), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    const QRect body = Pixels(kBodyX, kBodyY, kBodyW, kBodyH);
    p.setBrush(QColor(46, 50, 58));
    p.drawRoundedRect(body, 10, 10);
    p.setBrush(QColor(70, 76, 86));
    p.drawRoundedRect(body.adjusted(6, 6, -6, -6), 6, 6);
    // Key field.
    p.setBrush(QColor(58, 62, 70));
    p.drawRect(Pixels(71, 62, 72, 66));
    // Display bezel.
    p.setBrush(QColor(20, 22, 26));
    p.drawRect(Pixels(kDisplay.x, kDisplay.y, kDisplay.w, kDisplay.h).adjusted(-4, -3, 4, 3));
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setPen(QColor(225, 228, 232));
    p.setFont(Font(7, true));
    for (int i = 0; i < 5; ++i)
        p.drawText(QRect(PixelsX(kLampX[i]) - 6, PixelsY(kLampY) - 13, 28, 11), Qt::AlignLeft | Qt::AlignVCenter, kLampNames[i]);
    p.setFont(Font(10, true));
    p.drawText(QRect(body.left(), PixelsY(9), body.width(), 16), Qt::AlignCenter, QStringLiteral("DIGITAL OPERATOR"));
    p.setFont(Font(8));
    p.drawText(QRect(body.left(), PixelsY(17), body.width(), 12), Qt::AlignCenter, QStringLiteral("7200MA"));
    return image;
}

// A key face of the control's size, raised or held down.
QImage Key(int w, int h, QColor face, bool held) {
    QImage image(PixelsX(w), PixelsY(h), QImage::Format_RGB32);
    image.fill(QColor(30, 32, 36));
    QPainter p(&image);
    const QRect r = image.rect().adjusted(1, 1, -2, -2);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, held ? face.darker(150) : face.lighter(130));
    g.setColorAt(1, held ? face.darker(115) : face.darker(120));
    p.setPen(held ? QColor(10, 10, 12) : face.lighter(160));
    p.setBrush(g);
    p.drawRoundedRect(held ? r.translated(1, 1) : r, 4, 4);
    return image;
}

QImage Lamp(bool on) {
    QImage image(12, 7, QImage::Format_RGB32);
    image.fill(QColor(70, 76, 86));
    QPainter p(&image);
    p.setPen(QColor(20, 20, 20));
    p.setBrush(on ? QColor(255, 60, 40) : QColor(80, 30, 28));
    p.drawRect(0, 0, 11, 6);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_keypad_pictures <image/elements folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/7200ma/");
    QDir().mkpath(folder);
    Save(folder + "7200ma.bmp", Skin());
    const struct {
        const char* face;
        int w, h;
        QColor colour;
    } faces[] = {{"big", 30, 14, QColor(96, 104, 116)},
                 {"small", 18, 14, QColor(96, 104, 116)},
                 {"run", 31, 15, QColor(30, 130, 60)},
                 {"stop", 31, 15, QColor(170, 36, 30)}};
    for (const auto& f : faces) {
        Save(folder + f.face + ".bmp", Key(f.w, f.h, f.colour, false));
        Save(folder + f.face + "_d.bmp", Key(f.w, f.h, f.colour, true));
    }
    Save(folder + "led_on.bmp", Lamp(true));
    Save(folder + "led_off.bmp", Lamp(false));
    return g_failures ? 1 : 0;
}
