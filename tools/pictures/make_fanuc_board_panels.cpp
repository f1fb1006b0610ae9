// Draws the pictures of the lab-wired FANUC 0i Mate operator panel of the Solvane and Rovak boards:
// the program's skin into the resource folder (key caps white, green and red, dark and lit, up and
// down; the key switch both ways; the emergency stop; the hand-wheel knob; the mode, multiplier,
// feed and axis switches in every position, also the folder skin's switch sets) and its background
// res_BQCNC/bk.bmp; the folder skin res_solvane_0iMD_rovak (background and key pictures, BMP).
// Run by the build:   make_fanuc_board_panels <program folder>
#include "controllers/fanuc0i/panels/BoardPanelLayout.h"
#include "tools/pictures/ResourcePictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>

#include <cmath>
#include <cstdio>

namespace bp = boardpanel;

namespace {

// Flattened folder pictures, the hand wheel and the backgrounds share this colour, so the edges of
// a picture do not show on the panel.
const QColor kPanel(57, 63, 75);
// main sets this before the first save; the paths of all saved pictures start with it.
QString g_bin;
// It starts true and no save can set it back to true after a failure; main derives the exit code
// from it.
bool g_ok = true;

void SaveResource(int id, const QImage& image) {
    // The &= evaluates its right side even when g_ok is already false, so one failed picture does
    // not keep the later ones from being written.
    g_ok &= SaveResourcePicture(g_bin + "/res", id, image, "make_fanuc_board_panels");
}
// The folder's BMPs have no transparency: the picture on the panel's colour.
void SaveFolder(const QString& name, const QImage& image) {
    const QString path = g_bin + "/res_solvane_0iMD_rovak/" + name + ".bmp";
    QImage flat = BlankPicture(image.width(), image.height(), kPanel);
    // The painter is a temporary that ends with this statement, so it has let go of the picture
    // before the conversion and the save below.
    QPainter(&flat).drawImage(0, 0, image);
    if (flat.convertToFormat(QImage::Format_RGB888).save(path, "BMP")) return;
    std::fprintf(stderr, "make_fanuc_board_panels: cannot write %s\n", path.toLocal8Bit().constData());
    g_ok = false;
}

// Angles are in degrees, counted counter-clockwise from three o'clock. The sine is negated because
// y grows downwards: 90 degrees gives the point r pixels above c, and 180 the one to its left.
QPointF Along(QPointF c, double degrees, double r) {
    const double a = degrees * M_PI / 180.0;
    return c + QPointF(std::cos(a) * r, -std::sin(a) * r);
}

// A key cap: lit keys glow, pressed ones sit lower and darker; the legend in the middle.
QImage Cap(int w, int h, QColor face, bool lit, bool down, const QString& legend = {}) {
    QImage image = BlankPicture(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The face colour itself is never painted plainly: lit brightens it and dark divides its
    // brightness by 1.6, so a grey of 240 turns into 150.
    const QColor body = lit ? face.lighter(135) : face.darker(160);
    // A 37 x 38 key has a cap of 33 x 34 when up and 30 x 31 when pressed.
    const double inset = down ? 3.5 : 2.0;
    const QRectF r(inset, inset, w - 2 * inset, h - 2 * inset);
    p.setPen(QPen(QColor(18, 20, 24), 1.5));
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, down ? body.darker(120) : body.lighter(115));
    g.setColorAt(1, down ? body.darker(150) : body.darker(115));
    p.setBrush(g);
    p.drawRoundedRect(r, 4, 4);
    // The glow is a translucent white ellipse; it is painted before the legend so that it does not
    // veil the text.
    if (lit) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 70));
        p.drawEllipse(r.center(), r.width() / 3, r.height() / 4);
    }
    if (!legend.isEmpty()) {
        // The ink follows the brightness of the cap as painted, not of the face passed in, so the
        // same key may change its ink between dark and lit.
        p.setPen(body.lightness() > 120 ? QColor(15, 15, 18) : QColor(240, 240, 240));
        // The line break counts as a character too: "SBK" gets the larger size, "RESET" over "OV"
        // the smaller one.
        p.setFont(PictureFont(legend.size() > 3 ? 9 : 12, true));
        p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, legend);
    }
    return image;
}

// The barrel's radius comes from the height alone, so the picture must be at least as wide as it
// is high.
QImage KeySwitch(int w, int h, bool locked) {
    QImage image = BlankPicture(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(w / 2.0, h / 2.0);
    p.setPen(QPen(QColor(20, 20, 22), 1));
    p.setBrush(QColor(200, 170, 70));
    p.drawEllipse(c, h / 2.0 - 2, h / 2.0 - 2);
    p.translate(c);
    // The slot is drawn upright around the origin, which was just moved to the barrel's centre.
    // Positive angles turn clockwise here, so the locked slot leans left and the unlocked one
    // right.
    p.rotate(locked ? -40 : 40);
    p.setBrush(QColor(70, 70, 76));
    p.drawRoundedRect(QRectF(-3, -h / 2.0 + 6, 6, h - 12), 2, 2);
    return image;
}

// The pressed button is smaller (radius 23 instead of 28) and darker, so more of the yellow plate
// shows around it.
QImage EmergencyStop(bool pressed) {
    QImage image = BlankPicture(76, 76);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 205, 30));
    p.drawEllipse(QPointF(38, 38), 36, 36);
    QRadialGradient g(QPointF(32, 30), 30);
    g.setColorAt(0, pressed ? QColor(170, 20, 20) : QColor(255, 80, 70));
    g.setColorAt(1, QColor(110, 0, 0));
    p.setBrush(g);
    p.drawEllipse(QPointF(38, 38), pressed ? 23 : 28, pressed ? 23 : 28);
    p.setPen(QColor(30, 30, 30));
    p.setFont(PictureFont(8, true));
    // The released button passes an empty text, which draws nothing.
    p.drawText(QRectF(0, 63, 76, 12), Qt::AlignCenter, pressed ? "PRESSED" : "");
    return image;
}

// Opaque: the wheel control paints its whole face.
QImage HandWheel(int w, int h) {
    QImage image = BlankPicture(w, h, kPanel);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The centre lies 4 pixels below the middle. With 119 x 131 it is at (59.5, 69.5) with radius
    // 55.5, so the wheel reaches from y 14 to 125 and fits.
    const QPointF c(w / 2.0, h / 2.0 + 4);
    const double r = w / 2.0 - 4;
    p.setPen(QPen(QColor(12, 12, 14), 1));
    p.setBrush(QColor(28, 29, 34));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(230, 230, 230), 1));
    // Steps of two give 50 marks, 7.2 degrees apart. Those whose i is a multiple of 10 run out to
    // the rim; the others stop 2 pixels short.
    for (int i = 0; i < 100; i += 2) p.drawLine(Along(c, i * 3.6, r - 6), Along(c, i * 3.6, i % 10 ? r - 2 : r));
    QRadialGradient g(c - QPointF(12, 12), r);
    g.setColorAt(0, QColor(110, 112, 122));
    g.setColorAt(1, QColor(38, 39, 44));
    p.setBrush(g);
    p.setPen(QPen(QColor(12, 12, 14), 1));
    p.drawEllipse(c, r - 10, r - 10);
    p.setBrush(QColor(18, 18, 20));
    // The finger grip, placed up and to the right, must come after the disc that it sits on.
    p.drawEllipse(Along(c, 40, r - 26), 8, 8);
    return image;
}

// A rotary switch in its control's rectangle turning about (centre + offset), its positions
// marked with their legends and the pointer on position `at`.
struct Position {
    // Degrees as Along takes them, counter-clockwise from the right.
    double angle;
    // UTF-8 text; an empty string leaves the position with a mark but no legend.
    const char* legend;
};
QImage Rotary(int w, int h, QPointF shift, const Position* positions, int count, int at, double radius, double gap = 12) {
    QImage image = BlankPicture(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The halves are integer divisions. A 119 x 131 control with the shift (-2.5, 14.5) turns
    // about (59 - 2.5, 65 + 14.5) = (56.5, 79.5); dividing by 2.0 would move the switch by half a
    // pixel.
    const QPointF c = QPointF(w / 2, h / 2) + shift;
    p.setFont(PictureFont(radius > 30 ? 9 : 8, true));
    for (int k = 0; k < count; ++k) {
        p.setPen(QPen(QColor(235, 235, 235), 1.5));
        // The marks begin at radius - 4 while the disc painted later ends at radius - 6, so it
        // does not cover them.
        p.drawLine(Along(c, positions[k].angle, radius - 4), Along(c, positions[k].angle, radius + 2));
        // The legend of the chosen position takes the pointer's yellow.
        p.setPen(k == at ? QColor(255, 210, 60) : QColor(225, 225, 225));
        const QPointF t = Along(c, positions[k].angle, radius + gap);
        p.drawText(QRectF(t.x() - 18, t.y() - 7, 36, 14), Qt::AlignCenter, QString::fromUtf8(positions[k].legend));
    }
    QRadialGradient g(c - QPointF(radius / 4, radius / 4), radius);
    g.setColorAt(0, QColor(80, 82, 90));
    g.setColorAt(1, QColor(18, 19, 22));
    p.setBrush(g);
    p.setPen(QPen(QColor(8, 8, 10), 1));
    p.drawEllipse(c, radius - 6, radius - 6);
    p.setPen(QPen(QColor(255, 210, 60), 4, Qt::SolidLine, Qt::RoundCap));
    // The index is not checked, so at must lie between 0 and count - 1.
    p.drawLine(c, Along(c, positions[at].angle, radius - 9));
    return image;
}

// One picture per position under consecutive numbers, so the order of the table is the order of
// the ids. Sixteen feed positions from 16355 fill the range up to 16370, and the next set starts
// at 16371; adding a position would run into it.
void SwitchSet(int firstId, int w, int h, QPointF shift, const Position* positions, int count, double radius, double gap = 12) {
    for (int k = 0; k < count; ++k) SaveResource(firstId + k, Rotary(w, h, shift, positions, count, k, radius, gap));
}

// Skin 0 is the program's own and 1 the folder skin. The painter's pen and font are left changed,
// so the caller sets its own before drawing more text.
void Legends(QPainter& p, int skin) {
    p.setPen(QColor(235, 235, 235));
    p.setFont(PictureFont(10, true));
    for (const bp::Legend& l : bp::kLegends) {
        // The folder skin's small keys carry their legends on their faces.
        const bool big = l.id == bp::kPowerOn || l.id == bp::kPowerOff || l.id == bp::kCycleStart || l.id == bp::kFeedHold ||
                         l.id == bp::kProtect || l.id == bp::kLock;
        if (skin == 1 && !big) continue;
        const bp::Place k = bp::Find(l.id, skin);
        // The text band starts right under the key and is 10 pixels wider on both sides, which
        // gives room to words longer than the key.
        p.drawText(QRect(k.x - 10, k.y + k.h, k.w + 20, 14), Qt::AlignCenter, QString::fromLatin1(l.text));
    }
    for (const auto& [id, text] : {std::pair{bp::kModeSwitch, "MODE"}, std::pair{bp::kMultiplier, "HANDLE"},
                                   std::pair{bp::kFeedSwitch, "FEED %"}, std::pair{bp::kEmergencyStop, "E-STOP"}}) {
        const bp::Place k = bp::Find(id, skin);
        // Switch captions lie inside the lowest 14 pixels of the control's rectangle, while the
        // emergency stop's caption goes 2 pixels below its own.
        const int y = id == bp::kEmergencyStop ? k.y + k.h + 2 : k.y + k.h - 14;
        p.drawText(QRect(k.x, y, k.w, 14), Qt::AlignCenter, QString::fromLatin1(text));
    }
}

QImage Background(int skin) {
    const int w = bp::kWidth[skin], h = bp::kHeight[skin];
    QImage image = BlankPicture(w, h, kPanel);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Flat, so that the pictures on it show no edges.
    p.setPen(QPen(QColor(25, 28, 34), 2));
    p.drawRect(1, 1, w - 2, h - 2);
    // The jog block framed.
    const bp::Place first = bp::Find(bp::kBlank, skin), last = bp::Find(bp::kResetOverride, skin);
    p.setPen(QPen(QColor(130, 136, 150), 1));
    // The frame runs from the blank key's top left to the override reset key's bottom right, so
    // those two must stay the corners of the block. It keeps 6 pixels of margin; below, skin 0
    // gets 20 because its legends stand under the keys.
    p.drawRoundedRect(QRect(first.x - 6, first.y - 6, last.x + last.w - first.x + 12, last.y + last.h - first.y + (skin ? 12 : 26)), 6, 6);
    Legends(p, skin);
    p.setPen(QColor(220, 222, 228));
    p.setFont(PictureFont(12, true));
    p.drawText(QRect(w - 230, h - 18, 220, 14), Qt::AlignRight | Qt::AlignVCenter, "FANUC 0i Mate");
    return image;
}

void FolderKeys() {
    const QColor white(215, 215, 205), green(40, 200, 70), red(220, 50, 40);
    const std::pair<const char*, const char*> jog[] = {{"minusx", "-X"}, {"plusx", "+X"}, {"minusy", "-Y"}, {"plusy", "+Y"},
                                                       {"minusz", "-Z"}, {"plusz", "+Z"}, {"blank", ""},   {"resetov", "RESET\nOV"},
                                                       {"rapid", "RPD"}};
    for (const auto& [stem, legend] : jog) {
        // Jog keys have no on and off pictures here, so both of them are drawn with the lit,
        // bright cap.
        SaveFolder(QString("%1_u").arg(stem), Cap(37, 38, white, true, false, legend));
        SaveFolder(QString("%1_d").arg(stem), Cap(37, 38, white, true, true, legend));
    }
    // Each toggle gives four files, for example sbk_off_u, sbk_off_d, sbk_on_u and sbk_on_d.
    const std::pair<const char*, const char*> toggles[] = {{"f1", "F1"}, {"sbk", "SBK"}, {"osp", "OSP"}, {"mlk", "MLK"}, {"dry", "DRY"}};
    for (const auto& [stem, legend] : toggles)
        for (bool on : {false, true})
            for (bool down : {false, true})
                SaveFolder(QString("%1_%2_%3").arg(stem, on ? "on" : "off", down ? "d" : "u"), Cap(37, 38, QColor(235, 200, 60), on, down, legend));
    // The large keys pass no legend; Legends writes their text on the background instead.
    for (const auto& [stem, face] : {std::pair{"bigred", red}, std::pair{"biggreen", green}})
        for (bool on : {false, true})
            for (bool down : {false, true})
                SaveFolder(QString("%1_%2_%3").arg(stem, on ? "on" : "off", down ? "d" : "u"), Cap(42, 43, face, on, down));
    SaveFolder("lock", KeySwitch(53, 39, true));
    SaveFolder("unlock", KeySwitch(53, 39, false));
    SaveFolder("bk", Background(1));
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_fanuc_board_panels <program folder>\n");
        return 2;
    }
    g_bin = QString::fromLocal8Bit(argv[1]);
    // The folders come first because saving a picture does not create them; one that already
    // exists is no error.
    for (const char* folder : {"/res", "/res_BQCNC", "/res_solvane_0iMD_rovak"}) QDir().mkpath(g_bin + folder);

    // Key caps of the program's skin: off up/down, on up/down for green, red and white.
    const struct {
        // The first of four consecutive ids in the order dark up, dark down, lit up, lit down;
        // 16386 therefore covers 16386 to 16389.
        int first, w, h;
        QColor face;
    } caps[] = {{16386, 42, 43, QColor(40, 200, 70)}, {16390, 42, 43, QColor(220, 50, 40)}, {16394, 37, 38, QColor(235, 225, 120)}};
    for (const auto& c : caps) {
        // White keys are white when dark and yellow when lit.
        const QColor dark = c.first == 16394 ? QColor(240, 240, 240).lighter(160) : c.face;
        SaveResource(c.first, Cap(c.w, c.h, dark, false, false));
        SaveResource(c.first + 1, Cap(c.w, c.h, dark, false, true));
        SaveResource(c.first + 2, Cap(c.w, c.h, c.face, true, false));
        SaveResource(c.first + 3, Cap(c.w, c.h, c.face, true, true));
    }
    SaveResource(16340, KeySwitch(53, 39, true));
    SaveResource(16341, KeySwitch(53, 39, false));
    SaveResource(16342, HandWheel(119, 131));
    SaveResource(16375, EmergencyStop(true));
    SaveResource(16376, EmergencyStop(false));

    // The switch turns clockwise in steps of 15 degrees. From -172.5 to 172.5 is such a step too,
    // across the 180 degree point on the left.
    static constexpr Position kFeed[16] = {{-157.5, "0"},  {-172.5, "10"}, {172.5, "20"}, {157.5, "30"}, {142.5, "40"}, {127.5, "50"},
                                           {112.5, "60"},  {97.5, "70"},   {82.5, "80"},  {67.5, "90"},  {52.5, "100"}, {37.5, "110"},
                                           {22.5, "120"},  {7.5, "130"},   {-7.5, "140"}, {-22.5, "150"}};
    static constexpr Position kMultiplier[4] = {{150, "\u00d71"}, {120, "\u00d710"}, {90, "\u00d7100"}, {60, "\u00d71000"}};
    // Two layouts of the same six modes: this one steps by 45 degrees, kMode1 by 30.
    static constexpr Position kMode0[6] = {{-157.5, "EDIT"}, {157.5, "MEM"}, {112.5, "MDI"}, {67.5, "HND"}, {22.5, "JOG"}, {-22.5, "REF"}};
    static constexpr Position kMode1[6] = {{165, "EDIT"}, {135, "MEM"}, {105, "MDI"}, {75, "HND"}, {45, "JOG"}, {15, "REF"}};
    static constexpr Position kAxis[3] = {{135, "X"}, {90, ""}, {45, "Z"}};
    // The feed and multiplier sets are each written under two id ranges with equal values, so a
    // change to the drawing has to be made in both calls.
    SwitchSet(16355, 119, 131, {-2.5, 14.5}, kFeed, 16, 38);
    SwitchSet(16430, 119, 131, {-2.5, 14.5}, kFeed, 16, 38);
    SwitchSet(16371, 120, 110, {12, 17}, kMultiplier, 4, 26, 22);
    SwitchSet(16426, 120, 110, {12, 17}, kMultiplier, 4, 26, 22);
    SwitchSet(16399, 150, 105, {-1.5, 14.5}, kMode0, 6, 30);
    SwitchSet(16420, 150, 105, {-6, 17.5}, kMode1, 6, 30);
    // The middle position carries no legend. With radius 12 and gap 6 the letters stand 18 pixels
    // from the centre.
    SwitchSet(16405, 51, 45, {-9.5, 9}, kAxis, 3, 12, 6);

    // This save prints nothing of its own on failure; the message at the end of main covers it.
    g_ok &= Background(0).convertToFormat(QImage::Format_RGB888).save(g_bin + "/res_BQCNC/bk.bmp", "BMP");
    FolderKeys();
    if (!g_ok) std::fprintf(stderr, "make_fanuc_board_panels: a picture could not be written\n");
    return g_ok ? 0 : 1;
}
