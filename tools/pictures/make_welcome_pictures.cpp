// Draws the pictures of the welcome page: the banner and every item and sub-item button in
// Chinese and English, each with its "_d" twin (the pressed look). Pure green (0, 255, 0) is the
// transparent colour around a button. Run it after changing a drawing and commit what it writes:
//   make_welcome_pictures <source folder>
// writes <source>/data/common/image/welcome/*.bmp.
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

// Keyed gives this exact colour to what lies outside a button, so nothing drawn inside one may use
// it, or that spot would turn transparent as well.
const QColor kKey(0, 255, 0);
// The page colour a button sits on; antialiased edges are mixed with it, never with the key.
const QColor kPage(70, 140, 225);

// Latin and Chinese text use different families; the flag follows the language of the text and not
// that of the page.
QFont Font(int pixels, bool chinese) {
    QFont font(chinese ? QStringLiteral("WenQuanYi Micro Hei") : QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

// Pixels at least half covered become opaque (over the page colour), the rest the key colour.
QImage Keyed(const QImage& drawn) {
    // The result has no alpha channel: each pixel is either the key or a solid colour. A white
    // edge pixel with alpha 128 becomes about (162, 197, 240), half white and half page colour,
    // while alpha 127 already gives the key. Without the mixing, a soft edge would show as a dark
    // or green fringe on the page.
    QImage out(drawn.size(), QImage::Format_RGB888);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor c = QColor::fromRgba(drawn.pixel(x, y));
            if (c.alpha() < 128) {
                out.setPixelColor(x, y, kKey);
                continue;
            }
            const double a = c.alphaF();
            out.setPixelColor(x, y, QColor(int(c.red() * a + kPage.red() * (1 - a)), int(c.green() * a + kPage.green() * (1 - a)),
                                           int(c.blue() * a + kPage.blue() * (1 - a))));
        }
    return out;
}

// Reports a failure and returns false, leaving it to main to carry on with the remaining pictures.
bool Save(const QImage& image, const QString& path) {
    if (!image.save(path, "BMP")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The largest font at which the text fits the box on one line, down to a floor; else the
// largest at which it fits on two.
QFont Fitting(const QString& text, const QRect& box, int pixels, bool chinese) {
    // One line in a smaller font is preferred to two lines in a large one, but only down to three
    // quarters of the wanted size, in whole pixels: 22 stops at 16, 18 at 13. This pass looks at
    // the width only.
    for (int size = pixels; size >= pixels * 3 / 4; --size) {
        const QFont font = Font(size, chinese);
        if (QFontMetrics(font).horizontalAdvance(text) <= box.width()) return font;
    }
    // The second pass starts again from the full size, now with wrapping. It checks the width as
    // well as the height, since a single long word can't be broken and may still stick out.
    for (int size = pixels; size > 9; --size) {
        const QFont font = Font(size, chinese);
        const QRect need = QFontMetrics(font).boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, text);
        if (need.width() <= box.width() && need.height() <= box.height()) return font;
    }
    // Size 10 has just been tried without success, so a text that gets here can run over its box.
    return Font(10, chinese);
}

// One line when the text fits on one, else wrapped.
int Flags(const QPainter& p, const QString& text, const QRect& box) {
    // Measures with the painter's current font, so it has to be called after setFont. The test is
    // the same as in Fitting's first pass, so a font chosen there leads to a single line.
    return QFontMetrics(p.font()).horizontalAdvance(text) <= box.width() ? int(Qt::AlignCenter)
                                                                        : int(Qt::AlignCenter | Qt::TextWordWrap);
}

enum class Icon { Gear, Bolt, Wrench, Drop, Screen, Power };

// Every icon is drawn around the centre c in fractions of s, half the box width, so it scales with
// the box. The outer save and restore keep the pen, font and rotation set here from reaching the
// label that the caller draws next.
void DrawIcon(QPainter& p, Icon icon, const QRectF& r, const QColor& ink) {
    p.save();
    p.setPen(QPen(ink, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF c = r.center();
    const double s = r.width() / 2;
    switch (icon) {
    case Icon::Gear: {
        QPainterPath teeth;
        for (int i = 0; i < 8; ++i) {
            // Each tooth is turned from the unrotated state. Without this inner pair the angles
            // would add up from tooth to tooth. A tooth reaches inwards to 0.48 s, just inside the
            // ring at 0.5 s, so that the two join.
            p.save();
            p.translate(c);
            p.rotate(i * 45);
            p.fillRect(QRectF(-s * 0.16, -s * 0.78, s * 0.32, s * 0.3), ink);
            p.restore();
        }
        p.drawEllipse(c, s * 0.5, s * 0.5);
        p.drawEllipse(c, s * 0.18, s * 0.18);
        break;
    }
    case Icon::Bolt: {
        QPolygonF bolt;
        // The second three points are the first three turned by half a circle around the centre; a
        // change to one half needs its mirror in the other.
        bolt << QPointF(c.x() + s * 0.15, c.y() - s * 0.75) << QPointF(c.x() - s * 0.35, c.y() + s * 0.1)
             << QPointF(c.x() - s * 0.02, c.y() + s * 0.1) << QPointF(c.x() - s * 0.15, c.y() + s * 0.75)
             << QPointF(c.x() + s * 0.35, c.y() - s * 0.1) << QPointF(c.x() + s * 0.02, c.y() - s * 0.1);
        p.setBrush(ink);
        p.drawPolygon(bolt);
        break;
    }
    case Icon::Wrench: {
        p.translate(c);
        p.rotate(-45);
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(-s * 0.12, -s * 0.35, s * 0.24, s * 1.05), 2, 2);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, s * 0.22));
        p.drawArc(QRectF(-s * 0.38, -s * 0.8, s * 0.76, s * 0.76), 300 * 16, 300 * 16);
        break;
    }
    case Icon::Drop: {
        QPainterPath drop;
        drop.moveTo(c.x(), c.y() - s * 0.8);
        drop.cubicTo(c.x() + s * 0.2, c.y() - s * 0.4, c.x() + s * 0.55, c.y(), c.x() + s * 0.55, c.y() + s * 0.25);
        // From the right side the arc goes clockwise, hence the minus, through the bottom to the
        // left side. Its ends lie at 0.55 s left and right and 0.25 s down, exactly where the two
        // curves end and begin.
        drop.arcTo(QRectF(c.x() - s * 0.55, c.y() - s * 0.3, s * 1.1, s * 1.1), 0, -180);
        drop.cubicTo(c.x() - s * 0.55, c.y(), c.x() - s * 0.2, c.y() - s * 0.4, c.x(), c.y() - s * 0.8);
        p.setBrush(ink);
        p.drawPath(drop);
        break;
    }
    case Icon::Screen: {
        p.drawRoundedRect(QRectF(c.x() - s * 0.75, c.y() - s * 0.6, s * 1.5, s * 1.0), 3, 3);
        p.drawLine(QPointF(c.x(), c.y() + s * 0.4), QPointF(c.x(), c.y() + s * 0.7));
        p.drawLine(QPointF(c.x() - s * 0.4, c.y() + s * 0.72), QPointF(c.x() + s * 0.4, c.y() + s * 0.72));
        // In an item button s is 14, so the text is 9 pixels high. It is centred in the same
        // rectangle as the frame.
        QFont font = Font(int(s * 0.7), false);
        p.setFont(font);
        p.drawText(QRectF(c.x() - s * 0.75, c.y() - s * 0.6, s * 1.5, s * 1.0), Qt::AlignCenter, "G01");
        break;
    }
    case Icon::Power:
        p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
        // Arc angles are given in sixteenths of a degree. Starting at 120 degrees and going 300
        // counter-clockwise, the arc ends at 60, which leaves a gap of 60 degrees at the top for
        // the upright stroke.
        p.drawArc(QRectF(c.x() - s * 0.6, c.y() - s * 0.55, s * 1.2, s * 1.2), 120 * 16, 300 * 16);
        p.drawLine(QPointF(c.x(), c.y() - s * 0.8), QPointF(c.x(), c.y() - s * 0.1));
        break;
    }
    p.restore();
}

// An item button, 260 x 60: a deep-blue glass face with a round icon disc and its label; pressed,
// an amber face.
QImage ItemPicture(Icon icon, const QString& label, bool chinese, bool pressed) {
    const int w = 260, h = 60;
    // The button is painted on a transparent ground first, as Keyed needs the alpha values to tell
    // the button from its surroundings.
    QImage drawn(w, h, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    QPainter p(&drawn);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Half of the 2-pixel pen lies outside this rectangle, so the inset of 1.5 keeps the whole
    // border half a pixel inside the picture.
    const QRectF face(1.5, 1.5, w - 3, h - 3);
    QLinearGradient fill(0, 0, 0, h);
    if (pressed) {
        fill.setColorAt(0, QColor(255, 214, 120));
        fill.setColorAt(0.5, QColor(246, 160, 40));
        fill.setColorAt(1, QColor(214, 112, 14));
    } else {
        fill.setColorAt(0, QColor(88, 150, 235));
        fill.setColorAt(0.5, QColor(28, 78, 178));
        fill.setColorAt(1, QColor(16, 46, 120));
    }
    p.setPen(QPen(QColor(255, 255, 255, 230), 2));
    p.setBrush(fill);
    p.drawRoundedRect(face, 14, 14);
    // The shine on the upper half.
    QPainterPath shine;
    shine.addRoundedRect(QRectF(5, 4, w - 10, h / 2 - 4), 10, 10);
    p.fillPath(shine, QColor(255, 255, 255, pressed ? 60 : 45));
    // Icon disc.
    const QRectF disc(10, 9, 42, 42);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(disc);
    DrawIcon(p, icon, disc.adjusted(7, 7, -7, -7), pressed ? QColor(200, 100, 10) : QColor(24, 70, 170));
    // Label.
    const QRect box(60, 4, w - 68, h - 8);
    p.setFont(Fitting(label, box, chinese ? 22 : 18, chinese));
    // Taken once, after the font is set, and used for both the shadow and the text, so the two
    // wrap alike.
    const int flags = Flags(p, label, box);
    // The shadow is the same text in faint black, one pixel right and down; it has to be drawn
    // before the white text.
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(box.translated(1, 1), flags, label);
    p.setPen(Qt::white);
    p.drawText(box, flags, label);
    // Painting has to be finished before Keyed reads the pixels.
    p.end();
    return Keyed(drawn);
}

// A sub-item button, 160 x 40: a light face with a blue bullet and dark-blue text; pressed, amber.
QImage SubPicture(const QString& label, bool chinese, bool pressed) {
    // Built in the same steps as ItemPicture: paint on transparent, fit the label, end the
    // painter, then Keyed. The two looks share size and shape, so pressing changes only the
    // colours.
    const int w = 160, h = 40;
    QImage drawn(w, h, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    QPainter p(&drawn);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient fill(0, 0, 0, h);
    if (pressed) {
        fill.setColorAt(0, QColor(255, 226, 150));
        fill.setColorAt(1, QColor(240, 150, 40));
    } else {
        fill.setColorAt(0, QColor(255, 255, 255));
        fill.setColorAt(1, QColor(196, 222, 250));
    }
    p.setPen(QPen(QColor(20, 60, 150), 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 9, 9);
    p.setPen(Qt::NoPen);
    p.setBrush(pressed ? QColor(190, 90, 0) : QColor(40, 110, 220));
    QPolygonF arrow;
    // The bullet is centred on y 20, half the height; the label's box begins 5 pixels to its
    // right.
    arrow << QPointF(10, 13) << QPointF(19, 20) << QPointF(10, 27);
    p.drawPolygon(arrow);
    const QRect box(24, 2, w - 30, h - 4);
    p.setFont(Fitting(label, box, chinese ? 16 : 14, chinese));
    p.setPen(pressed ? QColor(70, 30, 0) : QColor(16, 44, 120));
    p.drawText(box, Flags(p, label, box), label);
    p.end();
    return Keyed(drawn);
}

// The banner across the top of the page, 900 x 96, ending in the colour of the strip beside it.
QImage Banner() {
    const int w = 900, h = 96;
    // No key colour and no Keyed here: the banner is a full rectangle without transparent parts.
    QImage image(w, h, QImage::Format_RGB888);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient fill(0, 0, w, 0);
    fill.setColorAt(0, QColor(14, 40, 110));
    fill.setColorAt(0.55, QColor(30, 100, 200));
    fill.setColorAt(1, QColor(51, 162, 246));
    // This also sets every pixel for the first time; a new QImage holds undefined contents.
    p.fillRect(image.rect(), fill);
    // A milling spindle over a workpiece.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 215, 235));
    p.drawRect(30, 8, 46, 30);
    p.setBrush(QColor(160, 175, 200));
    p.drawRect(44, 38, 18, 16);
    p.setBrush(QColor(250, 200, 80));
    p.drawRect(50, 54, 6, 16);
    p.setBrush(QColor(120, 140, 170));
    p.drawRect(18, 72, 72, 14);
    p.setBrush(QColor(235, 240, 250));
    // The workpiece stands on the table's top at y 72. It is painted after the tool and so covers
    // the small corner where the two overlap, x 50 to 52.
    p.drawRect(32, 64, 20, 8);
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    // Seventeen faint slanted lines as decoration; the titles are painted after them and stay on
    // top.
    for (int x = 120; x < 520; x += 24) p.drawLine(x, 80, x + 40, 16);
    p.setPen(Qt::white);
    QFont title = Font(34, true);
    p.setFont(title);
    p.drawText(QRect(110, 8, 700, 46), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("数控机床实训系统"));
    p.setFont(Font(18, false));
    p.setPen(QColor(220, 235, 255));
    p.drawText(QRect(112, 54, 700, 30), Qt::AlignLeft | Qt::AlignVCenter, "KTMAC  CNC Machine Tool Training Suite");
    p.end();
    return image;
}

// file is the base name to which main adds the language and "_d". Both texts are needed, because
// each item is drawn in both languages.
struct Item {
    const char* file;
    Icon icon;
    const char* cn;
    const char* en;
};

// en is always needed, whereas cn decides both how many pictures an entry gets and how they are
// named.
struct Sub {
    const char* file;
    const char* cn;  // null: the English picture serves both languages
    const char* en;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_welcome_pictures <source folder>\n");
        return 2;
    }
    // Qt picks its platform while the application object is built, so this has to come before it.
    // The offscreen platform lets the program run without a display, and the call replaces a value
    // that is already set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]) + "/data/common/image/welcome/";
    QDir().mkpath(folder);

    const Item items[] = {
        {"machine", Icon::Gear, "机床结构", "Machine Models"},
        {"elect", Icon::Bolt, "电气实训", "Electrics"},
        {"fault", Icon::Wrench, "故障设置与诊断", "Fault Setting and Diagnosis"},
        {"pressure", Icon::Drop, "气动与液压", "Pneumatics and Hydraulics"},
        {"cnc", Icon::Screen, "数控编程", "CNC Programming"},
        {"exit", Icon::Power, "退出", "Exit"},
    };
    const Sub subs[] = {
        {"mach_struct", "机床结构认识", "Machine Structure"},
        {"mach_assem", "机床装配", "Machine Assembly"},
        {"mach_disassem", "机床拆卸", "Machine Disassembly"},
        {"mach_measure", "机床精度检测", "Machine Accuracy"},
        {"call_ktasm", "装配实训", "Assembly Trainer"},
        {"call_measure", "测量实训", "Measuring Trainer"},
        {"elec_normal", "通用电气接线", "General Wiring"},
        {"elec_802m", nullptr, "SINUMERIK 802C M"},
        {"elec_0im", nullptr, "FANUC 0i Mate MC"},
        {"elec_0imd", nullptr, "FANUC 0i Mate MD"},
        {"elec_0it", nullptr, "FANUC 0i Mate TC"},
        {"elec_0itd", nullptr, "FANUC 0i Mate TD"},
        {"elec_hnc21t", nullptr, "HNC-21T"},
        {"call_builder", "数控机床搭建", "CNC Machine Builder"},
        {"call_plc", "PLC 实训", "PLC Trainer"},
        {"fault_normal", "通用故障", "General Faults"},
        {"fault_802m", "SINUMERIK 802C 故障", "SINUMERIK 802C Faults"},
        {"fault_0im", "FANUC 0i Mate MC 故障", "FANUC 0i Mate MC Faults"},
        {"fault_hnc21t", "HNC-21T 故障", "HNC-21T Faults"},
        {"pressure_air", "气动回路", "Pneumatics"},
        {"pressure_hyd", "液压回路", "Hydraulics"},
        {"call_inter", "插补原理", "Interpolation"},
        {"call_0imatet", nullptr, "FANUC 0i Mate T"},
        {"call_0imatem", nullptr, "FANUC 0i Mate M"},
        {"call_802dt", nullptr, "SINUMERIK 802D T"},
        {"call_802sm", nullptr, "SINUMERIK 802S M"},
        {"call_hnc21t", nullptr, "HNC-21T"},
        {"call_gsk980td", nullptr, "GSK980TD"},
    };

    bool ok = Save(Banner(), folder + "welcome.bmp");
    for (const Item& item : items)
        for (bool chinese : {true, false})
            for (bool pressed : {false, true}) {
                const QString name = QString("%1_%2%3.bmp").arg(item.file, chinese ? "cn" : "en", pressed ? "_d" : "");
                // Save stands on the left of && so that it runs even after an earlier failure; the
                // other way round, the first failure would skip all later pictures.
                ok = Save(ItemPicture(item.icon, QString::fromUtf8(chinese ? item.cn : item.en), chinese, pressed),
                          folder + name) && ok;
            }
    for (const Sub& sub : subs)
        for (bool chinese : {true, false}) {
            // An entry without Chinese text is drawn once, in the pass for English.
            if (chinese && !sub.cn) continue;
            for (bool pressed : {false, true}) {
                // With both languages "call_plc" gives call_plc_cn.bmp, call_plc_cn_d.bmp and the
                // same two with "_en"; "elec_0im", with no Chinese text, gives only elec_0im.bmp
                // and elec_0im_d.bmp.
                const QString name = sub.cn ? QString("%1_%2%3.bmp").arg(sub.file, chinese ? "cn" : "en", pressed ? "_d" : "")
                                            : QString("%1%2.bmp").arg(sub.file, pressed ? "_d" : "");
                ok = Save(SubPicture(QString::fromUtf8(chinese ? sub.cn : sub.en), chinese, pressed), folder + name) && ok;
            }
        }
    return ok ? 0 : 1;
}
