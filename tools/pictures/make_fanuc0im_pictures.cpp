// Draws the backgrounds of the FANUC 0i Mate MC/MD milling CRT/MDI unit into Res_0i of the
// program folder: a grey bezel with the screen dark while off and lit while on, the MDI keys'
// caps at their places on the pad and the soft-key strip under the screen (24-bit BMP), and the
// pad's key pictures into res: grey keys with their caption (pressed darker and one pixel lower),
// the MD unit's flat white keys, the SHIFT latch off and on, the start-up keys' pressed looks.
// Run by the build:   make_fanuc0im_pictures <program folder>
#include "controllers/fanuc0im/core/PadImages.h"
#include "tools/pictures/FanucBezel.h"
#include "tools/pictures/ResourcePictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

constexpr int kWidth = 650, kHeight = 345;

struct Picture {
    const char* file;
    const char* model;
    bool on;
    bool light;  // the light screens of the Mate MC and MD units
};

const Picture kPictures[] = {
    {"crt.bmp", "0i-MB", true, false},          {"crt0.bmp", "0i-MB", false, false},
    {"crt_mmb.bmp", "0i Mate-MB", true, false}, {"crt_mmb0.bmp", "0i Mate-MB", false, false},
    {"CRT_MC_ON.bmp", "0i Mate-MC", true, true}, {"CRT_MC_OFF.bmp", "0i Mate-MC", false, true},
    {"CRT_Mate_MD_on_sys.bmp", "0i Mate-MD", true, true}, {"CRT_Mate_MD_off.bmp", "0i Mate-MD", false, true},
};

struct Cap {
    int x, y;
    const char* text;
    int key;
};

// The key places of the pad (34 x 34).
const Cap kCaps[] = {
    {409, 33, "O", fanuc0i::kKeyO},
    {446, 33, "N", fanuc0i::kKeyN},
    {483, 33, "G", fanuc0i::kKeyG},
    {409, 70, "X", fanuc0i::kKeyX},
    {446, 70, "Y", fanuc0i::kKeyY},
    {483, 70, "Z", fanuc0i::kKeyZ},
    {409, 107, "M", fanuc0i::kKeyM},
    {446, 107, "S", fanuc0i::kKeyS},
    {483, 107, "T", fanuc0i::kKeyT},
    {409, 144, "F", fanuc0i::kKeyF},
    {446, 144, "H", fanuc0i::kKeyH},
    {483, 144, "EOB", fanuc0i::kKeyEOB},
    {520, 33, "7", fanuc0i::kKey7},
    {557, 33, "8", fanuc0i::kKey8},
    {594, 33, "9", fanuc0i::kKey9},
    {520, 70, "4", fanuc0i::kKey4},
    {557, 70, "5", fanuc0i::kKey5},
    {594, 70, "6", fanuc0i::kKey6},
    {520, 107, "1", fanuc0i::kKey1},
    {557, 107, "2", fanuc0i::kKey2},
    {594, 107, "3", fanuc0i::kKey3},
    {520, 144, "-", fanuc0i::kKeyMinus},
    {557, 144, "0", fanuc0i::kKey0},
    {594, 144, ".", fanuc0i::kKeyDot},
    {409, 181, "POS", fanuc0i::kKeyPos},
    {446, 181, "PROG", fanuc0i::kKeyProg},
    {483, 181, "OFS", fanuc0i::kKeyOfs},
    {409, 218, "SYS", fanuc0i::kKeySys},
    {446, 218, "MSG", fanuc0i::kKeyMsg},
    {483, 218, "GRAPH", fanuc0i::kKeyGraph},
    {520, 181, "SHIFT", fanuc0i::kKeyShift},
    {557, 181, "CAN", fanuc0i::kKeyCan},
    {594, 181, "INPUT", fanuc0i::kKeyInput},
    {520, 218, "ALTER", fanuc0i::kKeyAlter},
    {557, 218, "INSERT", fanuc0i::kKeyInsert},
    {594, 218, "DEL", fanuc0i::kKeyDel},
    {409, 255, "PAGE", fanuc0i::kKeyPageUp},
    {409, 292, "PAGE", fanuc0i::kKeyPageDown},
    {446, 273, "<", fanuc0i::kKeyLeft},
    {520, 273, ">", fanuc0i::kKeyRight},
    {483, 255, "^", fanuc0i::kKeyUp},
    {483, 292, "v", fanuc0i::kKeyDown},
    {594, 255, "HELP", fanuc0i::kKeyHelp},
    {594, 292, "RESET", fanuc0i::kKeyReset},
};

QFont Font(int pixels, bool bold = true) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QImage Draw(const Picture& picture) {
    QImage image(kWidth, kHeight, QImage::Format_RGB888);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The screen holds the pages (31..345 x 35..288 in every variant) and the soft-key labels.
    const QRect screen(22, 28, 332, 266);
    DrawFanucBezel(p, image.size(), screen);
    QColor glass(22, 26, 24);
    if (picture.on) glass = picture.light ? QColor(192, 195, 203) : QColor(64, 64, 64);
    p.fillRect(screen, glass);

    p.setPen(QColor(40, 40, 44));
    p.setFont(Font(11));
    p.drawText(QRect(screen.left(), 4, screen.width(), 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("FANUC"));
    p.setFont(Font(10, false));
    p.drawText(QRect(screen.left(), 4, screen.width(), 16), Qt::AlignRight | Qt::AlignVCenter,
               QString::fromLatin1(picture.model));

    // Soft keys: seven under the screen, 31 x 23 from x = 19 in steps of 51.
    for (int k = 0; k < 7; ++k) {
        p.setPen(QColor(90, 92, 96));
        p.setBrush(QColor(200, 202, 206));
        p.drawRoundedRect(QRect(19 + 51 * k, 311, 31, 23), 3, 3);
    }
    // The pad and its caps.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(136, 138, 143));
    p.drawRoundedRect(QRect(402, 26, 238, 308), 5, 5);
    for (const Cap& cap : kCaps) {
        const QRect key(cap.x, cap.y, 34, 34);
        p.setPen(QColor(90, 92, 96));
        p.setBrush(cap.text[1] == 0 ? QColor(226, 227, 230) : QColor(196, 198, 203));
        p.drawRoundedRect(key, 4, 4);
        p.setPen(Qt::black);
        const QString text = QString::fromLatin1(cap.text);
        p.setFont(Font(text.size() > 4 ? 7 : text.size() > 1 ? 9 : 14));
        p.drawText(key, Qt::AlignCenter, text);
    }
    return image;
}

// A key picture: w x h, the caption centred; pressed darker with the caption one pixel lower.
// The MD unit's keys are flat and white.
QImage DrawKey(int w, int h, const QString& text, bool pressed, bool md, int depth = 1) {
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(QColor(136, 138, 143));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QColor face = md ? QColor(246, 246, 246) : text.size() == 1 ? QColor(226, 227, 230) : QColor(196, 198, 203);
    if (pressed) face = face.darker(100 + 25 * depth);
    p.setPen(md ? QColor(150, 150, 150) : QColor(90, 92, 96));
    p.setBrush(face);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), md ? 2 : 4, md ? 2 : 4);
    p.setPen(md ? QColor(20, 40, 90) : Qt::black);
    p.setFont(Font(text.size() > 4 ? 7 : text.size() > 1 ? 9 : 14));
    p.drawText(QRect(0, pressed ? 1 : 0, w, h), Qt::AlignCenter, text);
    return image;
}

// The SHIFT latch: off grey, on with its lamp lit.
QImage DrawShift(bool on, bool light) {
    QImage image = DrawKey(36, 36, QStringLiteral("SHIFT"), on, false);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(on ? (light ? QColor(255, 170, 30) : QColor(60, 220, 60)) : light ? QColor(160, 160, 160) : QColor(110, 110, 110));
    p.drawEllipse(QRectF(15, 4, 6, 6));
    return image;
}

int DrawKeyPictures(const QString& folder) {
    int failures = 0;
    auto save = [&](int id, const QImage& image) {
        if (!SaveResourcePicture(folder, id, image, "make_fanuc0im_pictures")) ++failures;
    };
    auto caption = [](int key) {
        for (const Cap& cap : kCaps)
            if (cap.key == key) return QString::fromLatin1(cap.text);
        return QString();
    };
    for (int key : fanuc0im::kPictureKeys) {
        const bool soft = key >= fanuc0i::kSoftReturn && key <= fanuc0i::kSoftNext;
        const int w = soft ? 31 : 34, h = soft ? 23 : 34;
        const QString text = caption(key);
        for (int variant : {3, 5}) {
            const fanuc0im::KeyImages images = fanuc0im::PadKeyImages(key, variant);
            const bool md = variant == 5 && images.up >= 14000;
            save(images.up, DrawKey(w, h, text, false, md));
            save(images.down, DrawKey(w, h, text, true, md));
        }
        for (int depth : {1, 2}) {
            const fanuc0im::KeyImages pressed = fanuc0im::StartupImages(key, depth);
            if (!pressed.up) continue;
            save(pressed.up, DrawKey(w, h, text, true, false, depth));
            save(pressed.down, DrawKey(w, h, text, true, false, depth + 1));
        }
    }
    for (int variant : {0, 3}) {
        save(fanuc0im::ShiftImage(false, variant), DrawShift(false, variant == 3));
        save(fanuc0im::ShiftImage(true, variant), DrawShift(true, variant == 3));
    }
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_fanuc0im_pictures <program folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Res_0i");
    QDir().mkpath(folder);
    int failures = 0;
    for (const Picture& picture : kPictures) {
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(picture.file);
        if (!Draw(picture).save(path, "BMP")) {
            std::fprintf(stderr, "make_fanuc0im_pictures: cannot write %s\n", path.toLocal8Bit().constData());
            ++failures;
        }
    }
    const QString res = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/res");
    QDir().mkpath(res);
    failures += DrawKeyPictures(res);
    return failures ? 1 : 0;
}
