// Draws the key pictures of the FANUC 0i lathe's standard operator panel into the resource folder:
// each key up (its id) and pressed (id + 1), 32 x 32, a grey cap with its legend; NC STOP red,
// NC START green, the spindle keys with their arrows. Also the rotary-switch panel's lamp keys
// (40 x 30: grey, white, red and green dark and lit, the rapid key, the key switch on and off),
// its jog keys and its legends 16230-16244.
//   make_fanuc_std_panels <resource folder>
#include "tools/pictures/ResourcePictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

// Side of a standard-panel key in pixels. Key() takes its cap and text boxes from it, but the
// turning arc's box and the caption row under it are fixed numbers laid out for 32.
constexpr int kSize = 32;

// One row of the standard panel's table. The id is the raised picture and id + 1 the pressed one,
// so ids must lie at least two apart or one key overwrites the next. The legend is read as UTF-8
// and may be empty.
struct Face {
    int id;
    const char* legend;
    QColor cap;
};

QImage Key(const Face& face, bool pressed) {
    QImage image = BlankPicture(kSize, kSize, QColor(64, 64, 72));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Runs from 1.5 to 30.5, so the one-pixel outline centred on it covers whole pixels and stays
    // sharp under antialiasing.
    const QRectF body(1.5, 1.5, kSize - 3, kSize - 3);
    QColor cap = face.cap;
    // Darkened before the rim and the ink are chosen, since both are worked out from the cap as it
    // is drawn.
    if (pressed) cap = cap.darker(130);
    p.setPen(QPen(QColor(30, 30, 34), 1));
    p.setBrush(cap);
    p.drawRoundedRect(body, 3, 3);
    // Light from the top left: a bright rim up, a dark one when pressed.
    p.setPen(QPen(pressed ? cap.darker(150) : cap.lighter(140), 1.5));
    p.drawLine(QPointF(3, 3), QPointF(kSize - 4, 3));
    p.drawLine(QPointF(3, 3), QPointF(3, kSize - 4));
    const QPointF shift = pressed ? QPointF(1, 1) : QPointF(0, 0);
    const QString text = QString::fromUtf8(face.legend);
    // True asks for dark ink, on a light cap. The blue (70, 110, 170) has lightness (170 + 70) / 2
    // = 120 and gets dark ink; pressed it falls to about 92 and the ink turns light.
    const bool dark = cap.lightness() > 110;
    p.setPen(dark ? QColor(20, 20, 20) : QColor(245, 245, 245));
    p.setBrush(p.pen().color());
    if (text == "CW" || text == "CCW") {
        // A turning arrow with the direction it turns.
        const QRectF ring(9 + shift.x(), 8 + shift.y(), 14, 14);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(p.pen().color(), 2));
        // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock. Both
        // arcs start at 60 degrees: CW runs back to -240 and leaves its gap at the top, CCW runs
        // on to 360 and leaves it at the upper right.
        p.drawArc(ring, 60 * 16, text == "CW" ? -300 * 16 : 300 * 16);
        QFont font = PictureFont(7, true);
        p.setFont(font);
        p.drawText(QRectF(0, 21, kSize, 10).translated(shift), Qt::AlignCenter, text);
        // The caption already stands below the arc, so the centred legend further down must not be
        // drawn as well.
        return image;
    }
    // The size steps down as the legend grows: "+" takes 13 pixels, "x100" 9 and "x1000" 7.
    int pixels = text.size() <= 2 ? 13 : text.size() <= 4 ? 9 : 7;
    p.setFont(PictureFont(pixels, true));
    p.drawText(body.translated(shift), Qt::AlignCenter | Qt::TextWordWrap, text);
    return image;
}

// Has no pressed state of its own: the caller passes the colour for each state, such as a darker
// grey for a jog key held down. Without text the key stays a plain lamp.
QImage LampKey(QColor colour, const QString& text = {}) {
    QImage image = BlankPicture(40, 30, QColor(50, 50, 60));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 20, 24), 1));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(1.5, 1.5, 37, 27), 4, 4);
    if (!text.isEmpty()) {
        p.setPen(colour.lightness() > 110 ? QColor(20, 20, 20) : QColor(240, 240, 240));
        p.setFont(PictureFont(text.size() > 2 ? 9 : 13, true));
        p.drawText(QRectF(0, 0, 40, 30), Qt::AlignCenter, text);
    }
    return image;
}

QImage KeySwitch(bool on) {
    QImage image = BlankPicture(40, 30, QColor(50, 50, 60));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(QColor(190, 160, 60));
    p.drawEllipse(QRectF(8, 3, 24, 24));
    p.setPen(QPen(QColor(40, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
    // Both slots are 16 pixels long and cross the lock's centre (20, 15): upright for on, level
    // for off.
    if (on) p.drawLine(QPointF(20, 7), QPointF(20, 23));
    else p.drawLine(QPointF(12, 15), QPointF(28, 15));
    return image;
}

QImage Legend(const QString& text) {
    // Wider than the keys, so that PROTECT fits.
    QImage image = BlankPicture(56, 14, QColor(50, 50, 60));
    QPainter p(&image);
    p.setPen(QColor(235, 235, 235));
    p.setFont(PictureFont(9, true));
    p.drawText(QRectF(0, 0, 56, 14), Qt::AlignCenter, text);
    return image;
}

// Stops at the first picture that cannot be saved and returns false; those saved before it stay in
// the folder.
bool RotaryPanelPictures(const QString& folder) {
    const char* tool = "make_fanuc_std_panels";
    const QColor grey(190, 190, 186), white(235, 235, 230);
    const QColor darkRed(110, 20, 20), lightRed(240, 60, 50), darkGreen(20, 90, 35), lightGreen(70, 230, 90);
    // All these images are drawn while the table is built, before the first is saved. The lamps'
    // ids go dark then lit, but the key switch has on first (16227) and off second (16228).
    const std::pair<int, QImage> keys[] = {
        {16200, LampKey(grey)},           {16201, LampKey(white)},           {16202, LampKey(darkRed)},
        {16203, LampKey(lightRed)},       {16204, LampKey(darkGreen)},       {16205, LampKey(lightGreen)},
        {16207, LampKey(grey, "+X")},     {16208, LampKey(grey.darker(130), "+X")},
        {16209, LampKey(grey, "-X")},     {16210, LampKey(grey.darker(130), "-X")},
        {16215, LampKey(grey, "+Z")},     {16216, LampKey(grey.darker(130), "+Z")},
        {16217, LampKey(grey, "-Z")},     {16218, LampKey(grey.darker(130), "-Z")},
        {16225, LampKey(white, "RAPID")}, {16226, LampKey(QColor(250, 220, 90), "RAPID")},
        {16227, KeySwitch(true)},         {16228, KeySwitch(false)},
    };
    for (const auto& [id, image] : keys)
        if (!SaveResourcePicture(folder, id, image, tool)) return false;
    // The position sets the picture's id, 16230 + i: "CW" at index 9 becomes 16239 and "RESET" at
    // 14 becomes 16244. A word put in the middle shifts the ids after it.
    const char* legends[] = {"ON", "OFF", "PROTECT", "SBK", "DNC", "DRN", "COOL", "TOOL", "DRIVE", "CW", "STOP", "CCW",
                             "START", "HOLD", "RESET"};
    // The bound repeats the length of the list above, so the two must change together.
    for (int i = 0; i < 15; ++i)
        if (!SaveResourcePicture(folder, 16230 + i, Legend(QString::fromLatin1(legends[i])), tool)) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Must exist before any text is painted, as Qt's fonts need it. It also takes Qt's own options
    // out of argc and argv, so the count below sees what is left.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fanuc_std_panels <resource folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const QColor grey(200, 200, 196), blue(70, 110, 170), white(235, 235, 230), red(200, 40, 40), green(40, 150, 60);
    // The ids step by two from 10370 to 10442, leaving room for each pressed picture. STOP appears
    // twice: white at 10430 and red at 10438.
    const Face faces[] = {
        {10370, "", grey},       {10372, "AUTO", blue},    {10374, "DNC", blue},     {10376, "DRN", white},
        {10378, "EDIT", blue},   {10380, "JOG", blue},     {10382, "INC", blue},     {10384, "M00", white},
        {10386, "M01", white},   {10388, "MLK", white},    {10390, "MDI", blue},     {10392, "REF", blue},
        {10394, "RESET", white}, {10396, "SBK", white},    {10398, "BDT", white},    {10400, "TEACH", white},
        {10402, "HNDL", blue},   {10404, "x1", grey},      {10406, "x10", grey},     {10408, "x100", grey},
        {10410, "x1000", grey},  {10412, "X", grey},       {10414, "Y", grey},       {10416, "Z", grey},
        {10418, "4", grey},      {10420, "5", grey},       {10422, "6", grey},       {10424, "\u2212", grey},
        {10426, "+", grey},      {10428, "RAPID", grey},   {10430, "STOP", white},   {10432, "CW", white},
        {10434, "CCW", white},   {10436, "START", green},  {10438, "STOP", red},     {10440, "COOL", white},
        {10442, "TOOL", white},
    };
    for (const Face& face : faces)
        for (int pressed = 0; pressed < 2; ++pressed)
            if (!SaveResourcePicture(folder, face.id + pressed, Key(face, pressed != 0), "make_fanuc_std_panels")) return 1;
    return RotaryPanelPictures(folder) ? 0 : 1;
}
