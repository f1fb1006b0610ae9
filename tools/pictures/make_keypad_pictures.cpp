// Draws the pictures of the converter keypads (image/elements/7200ma and 7200cx): the skins with
// the key colour white outside the keypad's body, the key faces normal and held, the lamps and the
// 7200CX's knob. Places and sizes come from the D700 panel's dialog template, which the 7200MA
// keypad shares, and from the 7200CX window's layout. Run by the build:
//   make_keypad_pictures <image/elements folder>
#include "lab/devices/converters/D700PanelLayout.h"
#include "lab/devices/converters/Teco7200CXLayout.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QRadialGradient>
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
QImage KeyPixels(int w, int h, QColor face, bool held) {
    QImage image(w, h, QImage::Format_RGB32);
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

QImage Key(int w, int h, QColor face, bool held) { return KeyPixels(PixelsX(w), PixelsY(h), face, held); }

QImage Lamp(bool on) {
    QImage image(12, 7, QImage::Format_RGB32);
    image.fill(QColor(70, 76, 86));
    QPainter p(&image);
    p.setPen(QColor(20, 20, 20));
    p.setBrush(on ? QColor(255, 60, 40) : QColor(80, 30, 28));
    p.drawRect(0, 0, 11, 6);
    return image;
}

namespace cx = teco7200cx_layout;

// The 7200CX operator: a light grey body, the display's window, the key field and the knob's well.
QImage Skin7200CX() {
    QImage image(cx::kWidth, cx::kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    const QRect body(cx::kBodyX, cx::kBodyY, cx::kBodyW, cx::kBodyH);
    p.setBrush(QColor(64, 70, 80));
    p.drawRoundedRect(body, 10, 10);
    p.setBrush(QColor(188, 192, 198));
    p.drawRoundedRect(body.adjusted(5, 5, -5, -5), 7, 7);
    p.setBrush(QColor(30, 32, 38));
    p.drawRect(QRect(cx::kDisplay.x, cx::kDisplay.y, cx::kDisplay.w, cx::kDisplay.h).adjusted(-5, -4, 5, 4));
    p.setBrush(QColor(150, 156, 164));
    p.drawRect(QRect(10, 98, 180, 82));
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setPen(QColor(30, 34, 40));
    p.setFont(Font(11, true));
    p.drawText(QRect(body.left() + 10, 10, 60, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("TECO"));
    p.setFont(Font(9, true));
    p.drawText(QRect(body.left() + 10, 240, 60, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("7200CX"));
    p.setFont(Font(8));
    p.drawText(QRect(cx::kKnob.x - 10, cx::kKnob.y + cx::kKnob.h + 3, cx::kKnob.w + 20, 12), Qt::AlignCenter,
               QStringLiteral("FREQ. SET"));
    return image;
}

// The lamp labels' face: the body's grey, so only their names show.
QImage LampLabel() {
    QImage image(cx::kLamps[0].w, cx::kLamps[0].h, QImage::Format_RGB32);
    image.fill(QColor(188, 192, 198));
    return image;
}

// A ribbed grey knob on the body's colour.
QImage Knob() {
    QImage image(cx::kKnob.w, cx::kKnob.h, QImage::Format_RGB32);
    image.fill(QColor(188, 192, 198));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre(cx::kKnob.w / 2.0, cx::kKnob.h / 2.0);
    const qreal r = cx::kKnob.w / 2.0 - 1;
    p.setPen(QPen(QColor(40, 42, 46), 1));
    p.setBrush(QColor(70, 72, 78));
    p.drawEllipse(centre, r, r);
    for (int i = 0; i < 24; ++i) {
        p.save();
        p.translate(centre);
        p.rotate(i * 15.0);
        p.setPen(QPen(QColor(110, 114, 122), 2));
        p.drawLine(QPointF(r - 5, 0), QPointF(r - 1, 0));
        p.restore();
    }
    QRadialGradient g(centre - QPointF(6, 6), r);
    g.setColorAt(0, QColor(150, 154, 160));
    g.setColorAt(1, QColor(84, 88, 94));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, r - 6, r - 6);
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

    const QString cxFolder = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/7200cx/");
    QDir().mkpath(cxFolder);
    Save(cxFolder + "7200cx.bmp", Skin7200CX());
    const struct {
        const char* face;
        QColor colour;
    } cxFaces[] = {{"btn", QColor(96, 104, 116)}, {"run", QColor(30, 130, 60)}, {"stop", QColor(170, 36, 30)}};
    for (const auto& f : cxFaces) {
        const cx::Control& key = cx::kKeys[0];
        Save(cxFolder + f.face + ".bmp", KeyPixels(key.w, key.h, f.colour, false));
        Save(cxFolder + f.face + "_d.bmp", KeyPixels(key.w, key.h, f.colour, true));
    }
    Save(cxFolder + "lamp.bmp", LampLabel());
    Save(cxFolder + "rotary.bmp", Knob());
    return g_failures ? 1 : 0;
}
