// Draws the assembly lab's pictures: the logo of its 3-D view (128 px, magenta is see-through),
// the strips of the view's mode button (two 32-px images each: exercise, demonstration; normal,
// pressed, disabled), the four status-line switches (tools off/on, messages off/on), and the tabs of
// the element and tool lists. Run it
// after changing a drawing and commit what it writes:
//   make_assembly_pictures <source folder>
// writes <source>/data/common/pic/logo.bmp, <source>/data/common/image/assembly/switch*.bmp and
// <source>/data/bin/res/bitmap_751..754.png, bitmap_738..743.png, bitmap_725..730.png, bitmap_718..723.png and
// bitmap_851.png.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>

namespace {

const QColor kKey(255, 0, 255);

bool Save(const QImage& image, const QString& path, const char* format) {
    if (image.save(path, format)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

QPainterPath Gear(QPointF centre, double outer, double inner, int teeth) {
    QPainterPath path;
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = i * M_PI / (teeth * 2);
        const double r = (i % 4 < 2) ? outer : inner;
        const QPointF p = centre + QPointF(std::cos(a) * r, std::sin(a) * r);
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    path.closeSubpath();
    path.addEllipse(centre, inner * 0.45, inner * 0.45);
    return path;
}

QImage Logo() {
    QImage image(128, 128, QImage::Format_RGB32);
    image.fill(kKey);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(40, 50, 70), 2));
    p.setBrush(QColor(235, 170, 40));
    p.drawPath(Gear(QPointF(64, 50), 38, 30, 12));
    p.setPen(QPen(QColor(40, 50, 70), 5));
    p.drawLine(QPointF(44, 70), QPointF(84, 30));
    p.setBrush(QColor(40, 50, 70));
    p.drawEllipse(QPointF(86, 28), 7, 7);
    QFont font("DejaVu Sans");
    font.setPixelSize(24);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(20, 40, 90));
    p.drawText(QRect(0, 92, 128, 30), Qt::AlignCenter, "KTMAC");
    return image;
}

// Image 0: a wrench (the exercise); image 1: a play triangle (the demonstration).
QImage Strip(int variant) {
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(kKey);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor face = variant == 0 ? QColor(225, 230, 240) : variant == 1 ? QColor(255, 214, 120) : QColor(190, 190, 190);
    const QColor ink = variant == 2 ? QColor(130, 130, 130) : QColor(30, 50, 110);
    for (int i = 0; i < 2; ++i) {
        const QRect cell(i * 32 + 1, 1, 29, 29);
        p.setPen(QPen(ink, 2));
        p.setBrush(face);
        p.drawRoundedRect(cell, 6, 6);
        p.setBrush(ink);
        if (i == 0) {
            p.setPen(QPen(ink, 4));
            p.drawLine(QPoint(9, 23), QPoint(21, 11));
            p.setPen(QPen(ink, 2));
            p.drawEllipse(QPoint(22, 10), 4, 4);
        } else {
            const QPoint tri[] = {QPoint(32 + 11, 8), QPoint(32 + 11, 24), QPoint(32 + 24, 16)};
            p.setPen(Qt::NoPen);
            p.drawPolygon(tri, 3);
        }
    }
    return image;
}

// A status-line switch: a 60 x 18 plate with its caption, lit when on.
QImage Switch(const QString& caption, bool on) {
    QImage image(60, 18, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(on ? QColor(120, 200, 120) : QColor(215, 215, 215));
    p.drawRoundedRect(QRectF(0.5, 0.5, 59, 17), 4, 4);
    p.setBrush(on ? QColor(30, 140, 30) : QColor(150, 150, 150));
    p.drawEllipse(QPointF(9, 9), 4, 4);
    // The Chinese captions need a font with the characters.
    QFont font(caption.front().unicode() < 0x80 ? "DejaVu Sans" : "WenQuanYi Micro Hei");
    font.setPixelSize(caption.front().unicode() < 0x80 ? 10 : 11);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(16, 0, 44, 18), Qt::AlignVCenter | Qt::AlignLeft, caption);
    return image;
}

// A 40 x 24 tab button with a pictograph, lit when active: 0 parts (a flanged bush), 1 connectors (a
// screw), 2 components (a block on a plate), 3 wrenches, 4 Allen keys, 5 hammers.
QImage Tab(int kind, bool on) {
    QImage image(40, 24, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(on ? QColor(255, 214, 120) : QColor(222, 222, 222));
    p.drawRoundedRect(QRectF(0.5, 0.5, 39, 23), 4, 4);
    p.setPen(QPen(on ? QColor(20, 40, 110) : QColor(80, 80, 80), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case 0:
        p.drawRect(QRectF(12, 5, 5, 14));
        p.drawRect(QRectF(17, 8, 11, 8));
        break;
    case 1:
        p.drawRect(QRectF(10, 8, 6, 8));
        p.drawLine(QPointF(16, 12), QPointF(30, 12));
        for (int x = 18; x < 30; x += 3) p.drawLine(QPointF(x, 9.5), QPointF(x + 1.5, 14.5));
        break;
    case 2:
        p.drawRect(QRectF(8, 16, 24, 3));
        p.drawRect(QRectF(13, 6, 14, 10));
        p.drawEllipse(QPointF(20, 11), 2.5, 2.5);
        break;
    case 3:
        p.drawLine(QPointF(14, 16), QPointF(30, 6));
        p.drawArc(QRectF(7, 12, 9, 9), 60 * 16, 260 * 16);
        break;
    case 4:
        p.drawPolyline(QPolygonF({QPointF(12, 6), QPointF(12, 18), QPointF(30, 18)}));
        break;
    default:
        p.drawLine(QPointF(20, 8), QPointF(20, 20));
        p.setBrush(on ? QColor(200, 110, 60) : QColor(150, 150, 150));
        p.drawRoundedRect(QRectF(11, 4, 18, 6), 1.5, 1.5);
        break;
    }
    return image;
}

// A preview switch: its tab in colour when something can be previewed (lit when chosen), grey
// and crossed out when nothing can.
QImage PreviewSwitch(int kind, int state) {
    QImage image = Tab(kind, state == 1);
    if (state == 2) {
        image = image.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_ARGB32);
        QPainter p(&image);
        p.setPen(QPen(QColor(150, 150, 150), 1.5));
        p.drawLine(6, 18, 34, 6);
    }
    return image;
}

// The step list's icons: six 16 x 16 pictures on magenta (part, connector, component, and three
// spare ones in the same style).
QImage StepIcons() {
    QImage image(96, 16, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter p(&image);
    const QColor colours[] = {QColor(40, 96, 150), QColor(60, 60, 70), QColor(200, 120, 30), QColor(40, 130, 60), QColor(130, 60, 140), QColor(90, 90, 90)};
    for (int i = 0; i < 6; ++i) {
        p.save();
        p.translate(16 * i, 0);
        p.setPen(QPen(colours[i].darker(150), 1));
        p.setBrush(colours[i]);
        switch (i % 3) {
        case 0: p.drawRect(3, 4, 6, 9); p.drawRect(9, 6, 4, 5); break;
        case 1: p.drawRect(2, 5, 4, 6); p.drawRect(6, 7, 8, 2); break;
        default: p.drawRect(2, 11, 12, 3); p.drawRect(4, 3, 8, 8); break;
        }
        p.restore();
    }
    return image;
}

// The tab bar's buttons, 20 x 20 on magenta: help (a question mark in a blue disc) and the
// tutorial (an open book).
QImage StripButton(bool help) {
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (help) {
        p.setPen(QPen(QColor(20, 60, 120), 1));
        p.setBrush(QColor(50, 110, 190));
        p.drawEllipse(2, 2, 15, 15);
        QFont font = p.font();
        font.setPixelSize(12);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(250, 250, 250));
        p.drawText(QRect(2, 2, 16, 16), Qt::AlignCenter, "?");
    } else {
        p.setPen(QPen(QColor(90, 60, 30), 1));
        p.setBrush(QColor(240, 230, 200));
        p.drawRect(2, 4, 7, 12);
        p.drawRect(10, 4, 7, 12);
        p.setPen(QColor(120, 120, 120));
        for (int y = 7; y < 15; y += 2) {
            p.drawLine(4, y, 7, y);
            p.drawLine(12, y, 15, y);
        }
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_assembly_pictures <source folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]) + "/data/";
    QDir().mkpath(root + "common/pic");
    QDir().mkpath(root + "common/image/assembly");
    QDir().mkpath(root + "bin/res");
    const QString strips = root + "common/image/assembly/";
    const QString res = root + "bin/res/";
    const bool ok = Save(Logo(), root + "common/pic/logo.bmp", "BMP") && Save(Strip(0), strips + "switch.bmp", "BMP") &&
                    Save(Strip(1), strips + "switch_check.bmp", "BMP") && Save(Strip(2), strips + "switch_disable.bmp", "BMP") &&
                    Save(Switch("Tools", false), res + "bitmap_751.png", "PNG") && Save(Switch("Tools", true), res + "bitmap_752.png", "PNG") &&
                    Save(Switch("Msgs", false), res + "bitmap_753.png", "PNG") && Save(Switch("Msgs", true), res + "bitmap_754.png", "PNG") &&
                    Save(Switch(QString::fromUtf8("工具"), false), res + "bitmap_755.png", "PNG") &&
                    Save(Switch(QString::fromUtf8("工具"), true), res + "bitmap_756.png", "PNG") &&
                    Save(Switch(QString::fromUtf8("信息"), false), res + "bitmap_757.png", "PNG") &&
                    Save(Switch(QString::fromUtf8("信息"), true), res + "bitmap_758.png", "PNG");
    // The select bar's tabs (738 to 743) and the tool dialog's switches (725 to 730), off and on.
    bool tabs = ok;
    for (int kind = 0; kind < 6; ++kind)
        for (bool on : {false, true}) {
            const int id = kind < 3 ? 738 + 2 * kind + on : 725 + 2 * (kind - 3) + on;
            tabs = tabs && Save(Tab(kind, on), res + QString("bitmap_%1.png").arg(id), "PNG");
        }
    // The preview bar's switches: tool 718 to 720, part 721 to 723 (can, chosen, nothing); the step
    // list's icons 851.
    for (int state = 0; state < 3; ++state) {
        tabs = tabs && Save(PreviewSwitch(3, state), res + QString("bitmap_%1.png").arg(718 + state), "PNG");
        tabs = tabs && Save(PreviewSwitch(0, state), res + QString("bitmap_%1.png").arg(721 + state), "PNG");
    }
    tabs = tabs && Save(StepIcons(), res + "bitmap_851.png", "PNG");
    tabs = tabs && Save(StripButton(true), res + "bitmap_872.png", "PNG") && Save(StripButton(false), res + "bitmap_711.png", "PNG");
    return tabs ? 0 : 1;
}
