// Draws the backgrounds of the FANUC 0i Mate MC/MD milling CRT/MDI unit into Res_0i of the
// program folder: a grey bezel with the screen dark while off and lit while on, the MDI keys'
// caps at their places on the pad and the soft-key strip under the screen. 24-bit BMP.
// Run by the build:   make_fanuc0im_pictures <program folder>
#include "tools/pictures/FanucBezel.h"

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
};

// The key places of the pad (34 x 34).
const Cap kCaps[] = {
    {409, 33, "O"},     {446, 33, "N"},      {483, 33, "G"},    {409, 70, "X"},     {446, 70, "Y"},
    {483, 70, "Z"},     {409, 107, "M"},     {446, 107, "S"},   {483, 107, "T"},    {409, 144, "F"},
    {446, 144, "H"},    {483, 144, "EOB"},   {520, 33, "7"},    {557, 33, "8"},     {594, 33, "9"},
    {520, 70, "4"},     {557, 70, "5"},      {594, 70, "6"},    {520, 107, "1"},    {557, 107, "2"},
    {594, 107, "3"},    {520, 144, "-"},     {557, 144, "0"},   {594, 144, "."},    {409, 181, "POS"},
    {446, 181, "PROG"}, {483, 181, "OFS"},   {409, 218, "SYS"}, {446, 218, "MSG"},  {483, 218, "GRAPH"},
    {520, 181, "SHIFT"}, {557, 181, "CAN"},  {594, 181, "INPUT"}, {520, 218, "ALTER"}, {557, 218, "INSERT"},
    {594, 218, "DEL"},  {409, 255, "PAGE"},  {409, 292, "PAGE"}, {446, 273, "<"},   {520, 273, ">"},
    {483, 255, "^"},    {483, 292, "v"},     {594, 255, "HELP"}, {594, 292, "RESET"},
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
    return failures ? 1 : 0;
}
