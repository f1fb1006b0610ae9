// Draws the pictures of the FANUC 0i Mate T CRT/MDI unit: the backgrounds of every look (a grey
// 0i Mate bezel with the screen dark while off, lit while on) into Res_0i and Res_21, and one
// up/down picture pair per key and picture set (standard, the TD units' keys, the lathe legend
// caps and legend set 2) with the two SHIFT pairs into the resource folder.
// Run by the build:   make_fanuc0it_pictures <program folder> <res folder>
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"
#include "controllers/fanuc0i/core/Fanuc0iLooks.h"
#include "tools/pictures/FanucBezel.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <cstring>

using namespace fanuc0i;

namespace {

// Each failed write adds one here and the run carries on with the remaining pictures; main turns a
// non-zero total into exit code 1 at the end.
int g_failures = 0;

// The size is set in pixels, not points, so that a legend fills the same part of its key whatever
// resolution the platform reports.
QFont Font(int pixels, bool bold = true) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Saving does not create folders, so main makes each target folder before the first picture goes
// into it. An existing file of the same name is replaced.
void Save(const QImage& image, const QString& path, const char* format) {
    if (!image.save(path, format)) {
        std::fprintf(stderr, "make_fanuc0it_pictures: cannot write %s\n", path.toLocal8Bit().constData());
        ++g_failures;
    }
}

// The red part sits in the lowest byte and the blue part in the third, so 0x00102030 becomes red
// 48, green 32, blue 16. The top byte is ignored.
QColor FromRef(std::uint32_t c) { return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)); }

// ---- backgrounds -------------------------------------------------------------------------------

struct Look {
    bool keysBelow;
    bool light;      // the light screen of variants 3-8
    bool on;
    // Taken from "SYS" in the file name; it adds the title text on top of the glass.
    bool monitor;    // the boot monitor's "on" picture
    // LookOf assigns string literals here, so the pointer stays valid when a Look is copied or
    // returned.
    const char* name;
};

// The table entry gives the key position and the on state; the remaining fields are read from the
// file name. The searches are case-sensitive, and a result of 0 means that the name starts with
// the text.
Look LookOf(const BackgroundFile& f) {
    const std::string file = f.file;
    const bool light = file.find("crt_mt") == 0 || file.find("CRT_Mate_TD") == 0 || file.find("crt_ds") == 0 ||
                       file.find("crt_wia") == 0 || file.find("crt_ge") == 0;
    // The first match in the chain wins, so a name that holds both "TD" and "mtc" is labelled 0i
    // Mate-TD. A name that matches nothing keeps "0i Mate".
    const char* name = "0i Mate";
    if (file.find("18T") == 0) name = "Series 18i-T";
    else if (file.find("ge_21") == 0) name = "Series 21i-T";
    else if (file.find("PowerMate") != std::string::npos) name = "Power Mate i";
    else if (file.find("TD") != std::string::npos || file.find("mtd") != std::string::npos) name = "0i Mate-TD";
    else if (file.find("mtc") != std::string::npos || file.find("mtb") != std::string::npos) name = "0i Mate-TC";
    // The values are matched to the fields of Look by position. Four of them are bool, so a
    // changed order would still compile and mix up the looks.
    return {f.keysBelow, light, f.on, file.find("SYS") != std::string::npos, name};
}

QImage BackgroundImage(const Look& look) {
    const int w = look.keysBelow ? kTallPanelWidth : kPanelWidth;
    const int h = look.keysBelow ? kTallPanelHeight : kPanelHeight;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The screen and its frame.
    const QRect screen = look.keysBelow ? QRect(100, 56, 340, 274) : QRect(16, 24, 338, 272);
    // The bezel has to come first, because the glass, the texts, the strip and the key field are
    // painted over it.
    DrawFanucBezel(p, image.size(), screen);
    // The dark glass stands for the switched-off screen, so the light flag has an effect only
    // while the look is on.
    QColor glass = QColor(22, 26, 24);
    if (look.on) glass = look.light ? FromRef(kScreenBrush) : QColor(0, 0, 0);
    p.fillRect(screen, glass);
    if (look.monitor) {
        p.setPen(Qt::black);
        p.setFont(Font(13));
        p.drawText(screen.adjusted(8, 10, -8, 0), Qt::AlignTop | Qt::AlignHCenter, QStringLiteral("SYSTEM MONITOR MAIN MENU"));
    }
    // The maker's line above the screen and the soft-key strip below it.
    p.setPen(QColor(40, 40, 44));
    p.setFont(Font(11));
    p.drawText(QRect(screen.left(), 4, screen.width(), 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("FANUC"));
    p.setFont(Font(10, false));
    // The series name shares the 16 pixel line with the maker's name, one aligned right and the
    // other left. The line ends at y 20, above both screen positions (24 and 56).
    p.drawText(QRect(screen.left(), 4, screen.width(), 16), Qt::AlignRight | Qt::AlignVCenter, QString::fromLatin1(look.name));
    // For the wide panel the strip starts 8 pixels below the screen: 24 + 272 + 8 = 304.
    const int strip = look.keysBelow ? 374 : 304;
    p.setBrush(QColor(120, 122, 127));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRect(screen.left() - 4, strip, screen.width() + 8, 38), 4, 4);
    // The key field.
    const QRect keys = look.keysBelow ? QRect(22, 390, w - 44, 194) : QRect(402, 26, 238, 308);
    // The pen is still switched off from the strip, so the key field gets no outline.
    p.setBrush(QColor(136, 138, 143));
    p.drawRoundedRect(keys, 5, 5);
    return image;
}

// ---- keys --------------------------------------------------------------------------------------

enum class Cap { Address, Number, Function, Edit, Cursor, Reset, Soft };

// The tests run from top to bottom and the first hit decides; a key that none of them knows is
// drawn as an edit key.
Cap CapOf(int key) {
    if (IsAddressKey(key) || key == kKeyEOB) return Cap::Address;
    if (IsNumberKey(key) || key == kKeyMinus || key == kKeyDot) return Cap::Number;
    if (key == kKeyPos || key == kKeyProg || key == kKeyOfs || key == kKeySys || key == kKeyMsg || key == kKeyGraph ||
        key == kKeyHelp)
        return Cap::Function;
    // This range test, like the one for the soft keys below, relies on the key codes between its
    // two ends being numbered without strangers among them.
    if (key >= kKeyLeft && key <= kKeyDown) return Cap::Cursor;
    if (key == kKeyReset) return Cap::Reset;
    if (key >= kSoftReturn && key <= kSoftNext) return Cap::Soft;
    return Cap::Edit;
}

// The TD sets have dark caps where the other sets have light ones. Reset and the soft keys look
// the same in every set; the default branch serves the edit and cursor keys.
QColor FaceColour(Cap cap, bool td) {
    switch (cap) {
    case Cap::Address: case Cap::Number: return td ? QColor(70, 74, 82) : QColor(226, 227, 230);
    case Cap::Function: return td ? QColor(60, 90, 140) : QColor(176, 190, 214);
    case Cap::Reset: return QColor(205, 70, 60);
    case Cap::Soft: return QColor(200, 202, 206);
    default: return td ? QColor(96, 100, 108) : QColor(196, 198, 203);
    }
}

// A zero character stands for no legend and gives an empty string, so nothing is drawn for it.
QString Text(char c) { return c ? QString(QChar(c)) : QString(); }

// The picture starts out transparent, which leaves the corners outside the rounded base
// see-through. The dark base is drawn first, the coloured cap on it, and the legend last.
QImage KeyImage(int key, int set, bool down, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const bool td = set == kSetTD || set == kSetTDLathe || set == kSetTDLegend2;
    const Cap cap = CapOf(key);
    const QColor face = FaceColour(cap, td);
    // The half pixel puts the 1 pixel outline on whole pixels, which keeps it sharp under
    // antialiasing.
    QRectF r(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    p.setPen(QPen(QColor(40, 40, 44), 1));
    p.setBrush(QColor(40, 40, 44));
    p.drawRoundedRect(r, 4, 4);
    // On a 34 x 34 key the cap spans 2 to 32 across and 2 to 31 down, leaving more of the base
    // visible at the bottom. Pressing moves it down by one pixel and hides part of that edge.
    QRectF top = r.adjusted(1.5, 1.5, -1.5, -2.5);
    if (down) top.translate(0, 1);
    QLinearGradient g(top.topLeft(), top.bottomLeft());
    const QColor c = down ? face.darker(130) : face;
    g.setColorAt(0, c.lighter(112));
    g.setColorAt(1, c.darker(108));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(top, 3, 3);
    // Light ink is for the dark TD caps and for the red reset key of any set. Soft keys keep a
    // light face even in the TD sets, so they stay with dark ink.
    const QColor ink = (td && cap != Cap::Soft) || cap == Cap::Reset ? QColor(245, 245, 245) : QColor(20, 20, 24);
    if (cap == Cap::Address || cap == Cap::Number) {
        // The main character large, the shifted one small in the upper corner.
        const int legend = set == kSetLathe || set == kSetTDLathe ? 1 : set == kSetTDLegend2 ? 2 : 0;
        // Legend 1 serves both lathe sets and 2 the second TD legend set. The standard and the
        // plain TD set share legend 0 and so differ only in colour.
        const char main = TypedChar(key, legend, false), shifted = TypedChar(key, legend, true);
        QString mainText = key == kKeyEOB ? QStringLiteral("EOB") : Text(main);
        p.setPen(ink);
        p.setFont(Font(key == kKeyEOB ? 10 : 15));
        // Lowering the top edge by 6 moves the centred character down by 3 pixels and frees the
        // corner for the shifted one.
        p.drawText(top.adjusted(0, 6, 0, 0), Qt::AlignCenter, mainText);
        // Legend set 2 prints the second character in the accent colour.
        p.setPen(set == kSetTDLegend2 ? QColor(255, 196, 60) : ink);
        p.setFont(Font(9));
        p.drawText(top.adjusted(3, 1, -3, 0), Qt::AlignTop | Qt::AlignRight, Text(shifted));
        return image;
    }
    if (cap == Cap::Soft) {
        // The two keys at the ends get a filled triangle pointing outwards; the soft keys between
        // them get a plain dash.
        if (key == kSoftReturn || key == kSoftNext) {
            QPainterPath path;
            const QPointF m = top.center();
            const double s = 5;
            if (key == kSoftReturn) {
                path.moveTo(m + QPointF(-s, 0));
                path.lineTo(m + QPointF(s, -s));
                path.lineTo(m + QPointF(s, s));
            } else {
                path.moveTo(m + QPointF(s, 0));
                path.lineTo(m + QPointF(-s, -s));
                path.lineTo(m + QPointF(-s, s));
            }
            path.closeSubpath();
            p.fillPath(path, ink);
        } else {
            p.setPen(QPen(QColor(120, 120, 126), 1));
            p.drawLine(QPointF(top.left() + 7, top.center().y()), QPointF(top.right() - 7, top.center().y()));
        }
        return image;
    }
    p.setPen(ink);
    const QString caption = QString::fromUtf8(KeyCaption(key));
    // Captions of more than six characters drop to 7 pixels so that they fit the cap; the cursor
    // keys' captions are drawn much larger.
    p.setFont(Font(cap == Cap::Cursor ? 16 : caption.size() > 6 ? 7 : 8));
    p.drawText(top, Qt::AlignCenter, caption);
    return image;
}

// The on state is also drawn as the pressed key. The two pairs differ in the corner that holds the
// lamp.
QImage ShiftImage(bool secondPair, bool on) {
    QImage image = KeyImage(kKeyShift, secondPair ? kSetStandard : kSetStandard, on, QSize(34, 34));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The lamp of the key: lit while SHIFT is on.
    p.setPen(Qt::NoPen);
    p.setBrush(on ? QColor(255, 140, 30) : QColor(90, 70, 50));
    p.drawEllipse(QRectF(secondPair ? 4 : 24, 4, 6, 6));
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_fanuc0it_pictures <program folder> <res folder>\n");
        return 2;
    }
    // Fonts and text drawing need the application object, so it has to exist before the first
    // picture is drawn.
    QGuiApplication app(argc, argv);
    const QString program = QString::fromLocal8Bit(argv[1]);
    const QString res = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(res);
    int count = 0;
    // The number of table entries comes back through count.
    const BackgroundFile* files = BackgroundFiles(count);
    for (int i = 0; i < count; ++i) {
        const QString folder = program + QLatin1Char('/') + QString::fromLatin1(files[i].folder);
        QDir().mkpath(folder);
        // A background is opaque, so it is stored without alpha; the key pictures below are PNG
        // because they need their transparent corners.
        Save(BackgroundImage(LookOf(files[i])).convertToFormat(QImage::Format_RGB888),
             folder + QLatin1Char('/') + QString::fromLatin1(files[i].file), "BMP");
    }
    for (int set = 0; set < kPictureSets; ++set)
        for (int key = kFirstKey; key <= kLastKey; ++key) {
            // SHIFT has a lamp and its own picture numbers, so it is drawn by the last loop
            // instead.
            if (key == kKeyShift) continue;
            // This is the same range that CapOf uses for the soft keys; both must change together,
            // or a soft key would get the wrong size.
            const bool soft = key >= kSoftReturn && key <= kSoftNext;
            const QSize size = soft ? QSize(31, 23) : QSize(34, 34);
            for (bool down : {false, true})
                Save(KeyImage(key, set, down, size), res + QStringLiteral("/bitmap_%1.png").arg(KeyPictureId(set, key, down)), "PNG");
        }
    for (bool second : {false, true})
        for (bool on : {false, true})
            Save(ShiftImage(second, on), res + QStringLiteral("/bitmap_%1.png").arg(ShiftPictureId(second, on)), "PNG");
    return g_failures ? 1 : 0;
}
