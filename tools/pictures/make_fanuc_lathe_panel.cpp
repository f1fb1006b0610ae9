// Draws the pictures of the Tarvik board's FANUC lathe operator panel: Res_vt3 of the program
// folder (the background, every key unlit and lit, up and down, with Chinese legends, the step and
// direction keys, cycle start, feed hold, power, the emergency stop, the key switch, the reference
// lamps, both knobs in every position and the hand wheel) and res_vt3_EN (the function keys with
// English legends). 24-bit BMP.
// Run by the build:   make_fanuc_lathe_panel <program folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>

namespace {

// Filled from the first argument before anything is saved; Save puts it in front of the folder
// name.
QString g_bin;
// Once a save has failed this stays false, and main returns 1 after trying the remaining pictures.
bool g_ok = true;

// Chinese legends need a font that has their characters and are drawn in normal weight; the Latin
// ones are bold.
QFont Font(int pixels, bool chinese) {
    QFont font(chinese ? QStringLiteral("WenQuanYi Micro Hei") : QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(!chinese);
    return font;
}

// The name comes without its extension. Nothing is printed here, so main reports failures once at
// the end without naming the file.
void Save(const QImage& image, const QString& folder, const QString& name) {
    g_ok &= image.convertToFormat(QImage::Format_RGB888).save(g_bin + "/" + folder + "/" + name + ".bmp", "BMP");
}

// The default colour is the one Background fills its blocks with. The BMPs carry no transparency,
// so the two must stay equal or the corners around each key would show as a square.
QImage Blank(int w, int h, QColor colour = QColor(64, 64, 72)) {
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

// A square key with its legend; lit carries a lamp strip, down is pressed in.
QImage Key(const QString& legend, bool lit, bool down, bool chinese, int size = 36, QColor face = QColor(212, 214, 220)) {
    QImage image = Blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int inset = down ? 2 : 1;
    // With size 36 the released cap covers 1 to 34 and the pressed one 2 to 34: the lower right
    // edge stays in place while the upper left one moves in.
    const QRectF r(inset, inset, size - 2 * inset - (down ? 0 : 1), size - 2 * inset - (down ? 0 : 1));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, down ? face.darker(120) : face.lighter(108));
    g.setColorAt(1, down ? face.darker(140) : face.darker(112));
    p.setBrush(g);
    p.setPen(QPen(QColor(28, 28, 32), 1));
    p.drawRoundedRect(r, 4, 4);
    p.setPen(Qt::NoPen);
    // The lamp strip is drawn in both states, dull green when unlit.
    p.setBrush(lit ? QColor(80, 255, 90) : QColor(70, 90, 74));
    p.drawRoundedRect(QRectF(r.left() + 8, r.top() + 3, r.width() - 16, 4), 1.5, 1.5);
    p.setPen(QColor(20, 20, 24));
    // The text starts 8 pixels below the cap's top because the lamp strip takes up the pixels from
    // 3 to 7.
    const QRectF text(r.left() + 1, r.top() + 8, r.width() - 2, r.height() - 9);
    // The size shrinks a pixel at a time until a line fits the width. It carries over from line to
    // line, so the widest one sets the size for the whole legend. It stops at 6 even if a line is
    // still too wide, and the height is not tested.
    int pixels = chinese ? 11 : 10;
    for (const QString& line : legend.split('\n'))
        while (pixels > 6 && QFontMetrics(Font(pixels, chinese)).horizontalAdvance(line) > text.width() - 1) --pixels;
    p.setFont(Font(pixels, chinese));
    p.drawText(text, Qt::AlignCenter, legend);
    return image;
}

// The four pictures of a key in one folder under its names.
void KeySet(const QString& folder, const QString& legend, bool chinese, const QString& offUp, const QString& offDown,
            const QString& onUp, const QString& onDown, QColor face = QColor(212, 214, 220)) {
    Save(Key(legend, false, false, chinese, 36, face), folder, offUp);
    Save(Key(legend, false, true, chinese, 36, face), folder, offDown);
    // An empty name means that the folder has no such picture, and it is skipped; the unlit
    // pictures are always written.
    if (!onUp.isEmpty()) Save(Key(legend, true, false, chinese, 36, face), folder, onUp);
    if (!onDown.isEmpty()) Save(Key(legend, true, true, chinese, 36, face), folder, onDown);
}

// The shorter side sets the radius: 46 x 35 gives 15.5, and the rest of the picture keeps the
// block colour.
QImage Round(int w, int h, QColor colour, bool down, const QString& legend) {
    QImage image = Blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(w / 2.0, h / 2.0);
    const double r = std::min(w, h) / 2.0 - 2;
    p.setPen(QPen(QColor(20, 20, 24), 1));
    p.setBrush(QColor(40, 40, 46));
    p.drawEllipse(c, r, r);
    QRadialGradient g(c - QPointF(r / 3, r / 3), r);
    g.setColorAt(0, down ? colour.darker(110) : colour.lighter(130));
    g.setColorAt(1, colour.darker(down ? 170 : 130));
    p.setBrush(g);
    // Pressing makes the coloured face one pixel smaller, so the dark ring around it grows.
    p.drawEllipse(c, r - (down ? 4 : 3), r - (down ? 4 : 3));
    p.setPen(QColor(250, 250, 250));
    p.setFont(Font(9, false));
    p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, legend);
    return image;
}

// Angles are in degrees, counter-clockwise from the right. The marks start at first and go
// clockwise by step; the pointer is given separately and meets a mark only if the caller uses the
// same two numbers for it.
QImage Knob(double pointer, int size, int marks, double first, double step) {
    QImage image = Blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size / 2.0, size / 2.0);
    const double R = size / 2.0 - 3;
    p.setPen(QPen(QColor(230, 230, 230), 1.5));
    for (int i = 0; i < marks; ++i) {
        const double a = (first - step * i) * M_PI / 180.0;
        const QPointF d(std::cos(a), -std::sin(a));
        p.drawLine(c + d * (R - 7), c + d * R);
    }
    QRadialGradient g(c - QPointF(R / 4, R / 4), R);
    g.setColorAt(0, QColor(95, 97, 106));
    g.setColorAt(1, QColor(22, 23, 27));
    p.setBrush(g);
    p.setPen(QPen(QColor(10, 10, 12), 1));
    // The disc ends at R - 10 and the marks begin at R - 7, which leaves a gap of 3 pixels between
    // them.
    p.drawEllipse(c, R - 10, R - 10);
    const double a = pointer * M_PI / 180.0;
    const QPointF d(std::cos(a), -std::sin(a));
    p.setPen(QPen(QColor(255, 200, 40), 4, Qt::SolidLine, Qt::RoundCap));
    // The pointer begins 6 pixels from the centre and stops 3 pixels inside the disc's edge.
    p.drawLine(c + d * 6, c + d * (R - 13));
    return image;
}

QImage Wheel() {
    QImage image = Blank(102, 126);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // With radius 48 the wheel spans y 22 to 118, which leaves the top of the picture free for the
    // caption.
    const QPointF c(50, 70);
    p.setPen(QPen(QColor(15, 15, 18), 1));
    p.setBrush(QColor(32, 33, 38));
    p.drawEllipse(c, 48, 48);
    p.setPen(QPen(QColor(220, 220, 220), 1));
    for (int i = 0; i < 50; ++i) {
        const double a = i * 2 * M_PI / 50;
        // The sine keeps its sign here, unlike in Knob: the ring of marks is symmetric from top to
        // bottom, so the direction makes no difference.
        const QPointF d(std::cos(a), std::sin(a));
        // Every fifth of the 50 marks reaches the rim at 48, the others end at 45.
        p.drawLine(c + d * 42, c + d * (i % 5 ? 45 : 48));
    }
    QRadialGradient g(c - QPointF(10, 10), 40);
    g.setColorAt(0, QColor(104, 106, 114));
    g.setColorAt(1, QColor(40, 41, 46));
    p.setBrush(g);
    p.drawEllipse(c, 38, 38);
    p.setBrush(QColor(20, 20, 24));
    p.drawEllipse(c + QPointF(22, -18), 6, 6);
    p.setPen(QColor(230, 230, 230));
    p.setFont(Font(10, false));
    p.drawText(QRectF(0, 2, 102, 14), Qt::AlignCenter, "HANDLE");
    return image;
}

// The lamp takes y 5 to 23 and its label the band from 24 to the bottom edge, so the two do not
// touch.
QImage RefLamp(const QString& axis, bool on) {
    QImage image = Blank(36, 36);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 20, 22), 1));
    p.setBrush(on ? QColor(90, 255, 100) : QColor(50, 80, 56));
    p.drawEllipse(QPointF(18, 14), 9, 9);
    p.setPen(QColor(235, 235, 235));
    p.setFont(Font(9, false));
    p.drawText(QRectF(0, 24, 36, 12), Qt::AlignCenter, axis + " REF");
    return image;
}

// The slot turns 45 degrees clockwise when unlocked and as far the other way when locked. It is
// drawn around the origin, so the move to the centre must come before the turn.
QImage Lock(bool unlocked) {
    QImage image = Blank(42, 36);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(QColor(190, 190, 196));
    p.drawEllipse(QPointF(21, 18), 16, 16);
    p.setBrush(QColor(60, 60, 66));
    p.translate(21, 18);
    p.rotate(unlocked ? 45 : -45);
    p.drawRoundedRect(QRectF(-3, -12, 6, 24), 2, 2);
    return image;
}

QImage Background() {
    // A new QImage has undefined pixels, so the gradient below has to fill the whole 665 x 340.
    QImage image(665, 340, QImage::Format_RGB888);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 340);
    g.setColorAt(0, QColor(150, 152, 158));
    g.setColorAt(1, QColor(116, 118, 124));
    p.fillRect(0, 0, 665, 340, g);
    p.setPen(QPen(QColor(60, 62, 68), 2));
    p.drawRect(1, 1, 663, 338);
    p.setPen(QPen(QColor(80, 82, 90), 1));
    // This must match the default colour of Blank, or the key pictures would stand out from their
    // blocks.
    p.setBrush(QColor(64, 64, 72));
    for (QRect r : {QRect(118, 16, 198, 170), QRect(306, 16, 120, 170), QRect(421, 16, 236, 170), QRect(8, 28, 116, 140),
                    QRect(8, 252, 106, 54), QRect(116, 192, 266, 140), QRect(384, 200, 270, 132)})
        p.drawRoundedRect(r, 5, 5);
    p.setPen(QColor(20, 20, 24));
    p.setFont(Font(11, false));
    p.drawText(QRect(420, 0, 240, 15), Qt::AlignRight | Qt::AlignVCenter, "FANUC Series 0i Mate-TC");
    p.setPen(QColor(235, 235, 235));
    p.setFont(Font(9, false));
    // One text serves two keys; the spaces in the middle push each word towards its own key.
    p.drawText(QRect(8, 306, 106, 12), Qt::AlignCenter, "START   HOLD");
    p.drawText(QRect(386, 288, 50, 12), Qt::AlignCenter, "PROTECT");
    p.drawText(QRect(458, 248, 66, 12), Qt::AlignCenter, "POWER");
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    // The application object comes first because the legends are measured and drawn with fonts.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_fanuc_lathe_panel <program folder>\n");
        return 2;
    }
    g_bin = QString::fromLocal8Bit(argv[1]);
    // The spellings differ in case, which matters on a case-sensitive file system.
    const QString cn = "Res_vt3", en = "res_vt3_EN";
    QDir().mkpath(g_bin + "/" + cn);
    QDir().mkpath(g_bin + "/" + en);
    struct Legend {
        // The stem starts the file name in both folders; the endings differ, as in auto_ON_U and
        // auto_en_on_u.
        const char* stem;
        const char* chinese;
        const char* english;
    };
    const Legend legends[] = {
        {"auto", "自动", "AUTO"},        {"caxis", "C轴", "C AXIS"},      {"hydra", "液压", "HYDR"},
        {"btaccw", "辅助\n反转", "AUX\nCCW"}, {"btacw", "辅助\n正转", "AUX\nCW"}, {"btast", "辅助\n停止", "AUX\nSTOP"},
        {"rapid", "快速", "RAPID"},      {"edit", "编辑", "EDIT"},        {"mdi", "MDI", "MDI"},
        {"jog", "手动", "JOG"},          {"wheelx", "手轮\nX", "HND\nX"}, {"ref", "回零", "REF"},
        {"sleevefb", "尾座", "QUILL"},   {"axisst", "主轴\n停止", "SP\nSTOP"}, {"axispr", "主轴\n点动", "SP\nJOG"},
        {"lub", "润滑", "LUBE"},         {"worklight", "照明", "LIGHT"},  {"wheelz", "手轮\nZ", "HND\nZ"},
        {"fix", "卡盘", "CHUCK"},        {"coolant", "冷却", "COOL"},     {"tool", "刀架", "TOOL"},
        {"sbk", "单段", "SBK"},          {"skp", "跳步", "BDT"},          {"lathlock", "机床\n锁住", "MLK"},
        {"sst", "选择\n停止", "OPT\nSTOP"}, {"drn", "空运行", "DRN"},    {"proreset", "程序\n重启", "PRG\nRST"},
        {"doorlock", "防护门", "DOOR"},  {"axisccw", "主轴\n反转", "SP\nCCW"}, {"axiscw", "主轴\n正转", "SP\nCW"},
    };
    for (const Legend& l : legends) {
        const QString s = l.stem, zh = QString::fromUtf8(l.chinese), eng = l.english;
        KeySet(cn, zh, true, s + "_u", s + "_d", s + "_ON_U", s + "_ON_D");
        // The rapid key has no lit pictures in the English folder; the empty names make KeySet
        // leave them out.
        KeySet(en, eng, false, s + "_en_u", s + "_en_d", s == "rapid" ? QString() : s + "_en_on_u",
               s == "rapid" ? QString() : s + "_en_on_d");
    }
    // The lit hand-wheel keys, the forward auxiliary key's lit down picture.
    for (const char* s : {"wheelx", "wheelz"}) {
        // Comparing with a QString compares the characters; two plain pointers would be compared
        // by address. The loop writes the lit wheel keys again under lower-case endings. Where
        // case does not matter, these replace the earlier files with the same picture.
        const QString zh = QString::fromUtf8(s == QString("wheelx") ? "手轮\nX" : "手轮\nZ");
        Save(Key(zh, true, false, true), cn, QString(s) + "_on_u");
        Save(Key(zh, true, true, true), cn, QString(s) + "_on_d");
    }
    // The same lit, pressed picture was already written as btacw_ON_D; this one differs in the
    // case of the last letter.
    Save(Key(QString::fromUtf8("辅助\n正转"), true, true, true), cn, "btacw_ON_d");
    // Step and direction keys, in both languages from Res_vt3.
    const std::pair<const char*, const char*> steps[] = {{"pulse1", "X1"}, {"pulse10", "X10"}, {"pulse100", "X100"}, {"pulse1000", "X1000"}};
    for (const auto& [s, legend] : steps) KeySet(cn, legend, false, QString(s) + "_u", QString(s) + "_d", QString(s) + "_ON_U", QString(s) + "_ON_D");
    // The X1 key again under upper-case endings, without lit pictures.
    KeySet(cn, "X1", false, "pulse1_U", "pulse1_D", {}, {});
    const std::pair<const char*, const char*> directions[] = {{"xp", "+X"}, {"xm", "-X"}, {"zp", "+Z"}, {"zm", "-Z"}};
    // A direction key has a lit picture only in the pressed position, so the name of the lit up
    // picture is left empty.
    for (const auto& [s, legend] : directions) KeySet(cn, legend, false, QString(s) + "_u", QString(s) + "_d", {}, QString(s) + "_ON_D");
    for (const auto& [name, colour, legend] : {std::tuple{"Gbtn_off", QColor(40, 120, 50), "START"}, std::tuple{"Gbtn_on", QColor(80, 240, 90), "START"},
                                               std::tuple{"Ybtn_off", QColor(150, 120, 30), "HOLD"}, std::tuple{"Ybtn_on", QColor(255, 210, 60), "HOLD"}}) {
        Save(Round(38, 38, colour, false, legend), cn, QString(name) + "_UP");
        Save(Round(38, 38, colour, true, legend), cn, QString(name) + "_Down");
    }
    // The power buttons have no lit state, just up and down.
    Save(Round(46, 35, QColor(40, 150, 60), false, "ON"), cn, "green_off_u");
    Save(Round(46, 35, QColor(40, 150, 60), true, "ON"), cn, "green_off_d");
    Save(Round(46, 35, QColor(190, 40, 40), false, "OFF"), cn, "red_off_u");
    Save(Round(46, 35, QColor(190, 40, 40), true, "OFF"), cn, "red_off_d");
    Save(Round(103, 103, QColor(220, 30, 30), false, "EMERGENCY\nSTOP"), cn, "estop_u");
    // The pressed stop also gets a darker base colour, on top of the darkening that Round applies
    // to pressed buttons.
    Save(Round(103, 103, QColor(160, 20, 20), true, "EMERGENCY\nSTOP"), cn, "estop_d");
    // The argument says unlocked, so false is the locked picture.
    Save(Lock(false), cn, "lock");
    Save(Lock(true), cn, "unlock");
    Save(RefLamp("X", false), cn, "refx_tinfo");
    Save(RefLamp("X", true), cn, "refx_tinfo_on");
    Save(RefLamp("Z", false), cn, "refz_tinfo");
    Save(RefLamp("Z", true), cn, "refz_tinfo_on");
    Save(Wheel(), cn, "wheel");
    // The pointer uses the same start and step as the marks, so picture k points at mark k - 1.
    // The first stands at -120 degrees, at the lower left; the last at -120 - 300 = -420, which is
    // -60, at the lower right.
    for (int k = 1; k <= 21; ++k) Save(Knob(-120.0 - 15.0 * (k - 1), 123, 21, -120.0, 15.0), cn, QString("feedrate%1").arg(k));
    // Eight positions 30 degrees apart cover 210 degrees, so the last one ends at -330, the same
    // as 30 degrees, at the upper right.
    for (int k = 1; k <= 8; ++k) Save(Knob(-120.0 - 30.0 * (k - 1), 123, 8, -120.0, 30.0), cn, QString("spindle%1").arg(k));
    Save(Background(), cn, "bk");
    if (!g_ok) std::fprintf(stderr, "make_fanuc_lathe_panel: a picture could not be written\n");
    return g_ok ? 0 : 1;
}
