// Draws the pictures of the FANUC 0i QRF machine operator panel into res_fanuc0i_qrfnc of the
// program folder (the panel's background, its keys up and down, the lamps, the two knobs in every
// detent, the hand wheel, the emergency stop and the protect key) and the three key cursors of the
// operator panels into res. 24-bit BMP, cursors PNG.
// Run by the build:   make_qrf_pictures <program folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Paints every control from shapes and colours fixed in the code, reading no artwork. main creates
// the folders, then hands each finished image to Save, which builds the path from g_folder; the
// cursors bypass Save because they are PNG. Keys, knobs and the other small controls draw on a
// Canvas and end with Take, while Background and Cursor set up their own image. Write results
// collect in g_ok, which decides the exit code. g_folder must be set before the first Save, and
// the QGuiApplication must exist before any text is drawn.
constexpr int kKey = 40;
QString g_folder;
// Starts true and is only ever and-ed with new results, so a single failed write leaves it false
// to the end.
bool g_ok = true;

QFont Font(int pixels, bool bold = true) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // Sized in pixels, not points, so labels keep their size whatever the screen resolution.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A picture on the panel's colour with a painter on it.
struct Canvas {
    // Declared before the painter, so it is destroyed after it; the painter must not outlive the
    // image it draws on.
    QImage image;
    QPainter p;
    Canvas(int w, int h) : image(w, h, QImage::Format_RGB888) {
        image.fill(QColor(58, 62, 72));
        p.begin(&image);
        p.setRenderHint(QPainter::Antialiasing);
    }
    // Ends painting before the image is handed out. The painter is inactive afterwards, so this is
    // the last call on a Canvas.
    QImage Take() {
        p.end();
        return image;
    }
};

void Save(const QImage& image, const QString& name) {
    // The &= does not short-circuit: after a failure the later pictures are still written. The
    // conversion to RGB888 is what makes the BMP 24-bit.
    g_ok &= image.convertToFormat(QImage::Format_RGB888).save(g_folder + "/" + name + ".bmp", "BMP");
}

// A square key cap with its label; down is pressed in, lit carries a glowing face.
QImage Key(const QString& label, QColor face, bool down, int size = kKey) {
    Canvas canvas(size, size);
    QPainter& p = canvas.p;
    const int inset = down ? 3 : 1;
    // A raised cap gives up 2 more pixels at the right and bottom for its shadow. With size 40 it
    // spans 1 to 37 and the shadow reaches 39; pressed, it spans 3 to 37. The centre moves from 19
    // to 20, so the label shifts by one pixel too.
    QRectF r(inset, inset, size - 2 * inset - (down ? 0 : 2), size - 2 * inset - (down ? 0 : 2));
    if (!down) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(25, 27, 32));
        p.drawRoundedRect(r.translated(2, 2), 5, 5);
    }
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, down ? face.darker(115) : face.lighter(115));
    g.setColorAt(1, down ? face.darker(140) : face.darker(110));
    p.setBrush(g);
    p.setPen(QPen(QColor(30, 30, 34), 1));
    p.drawRoundedRect(r, 5, 5);
    // Dark text on light faces, white on dark ones. The lit green (80, 240, 90) has lightness 160
    // and gets dark text; the unlit (40, 110, 50) has 75 and gets white.
    p.setPen(face.lightness() > 140 ? QColor(20, 20, 24) : QColor(245, 245, 245));
    const QStringList lines = label.split('\n');
    int pixels = 11;
    // The size carries over from line to line, so the widest line sets it for the whole label. It
    // stops at 7 pixels even if the text is still too wide. An empty label keeps 11.
    for (const QString& line : lines)
        while (pixels > 7 && QFontMetrics(Font(pixels)).horizontalAdvance(line) > r.width() - 4) --pixels;
    p.setFont(Font(pixels));
    p.drawText(r, Qt::AlignCenter, label);
    return canvas.Take();
}

void KeyPair(const QString& name, const QString& label, QColor face = QColor(205, 208, 214)) {
    Save(Key(label, face, false), name + "_u");
    Save(Key(label, face, true), name + "_d");
}

// A round knob with its scale from lower left round to lower right and the pointer at the angle
// (degrees, 0 right, 90 up).
QImage Knob(double pointer, int size, int marks, double first, double step) {
    Canvas canvas(size, size);
    QPainter& p = canvas.p;
    const QPointF c(size / 2.0, size / 2.0);
    const double R = size / 2.0 - 2;
    p.setPen(QPen(QColor(230, 230, 230), 1.5));
    // Subtracting the step runs the scale clockwise, the first mark being at the first angle.
    for (int i = 0; i < marks; ++i) {
        const double a = (first - step * i) * M_PI / 180.0;
        // The sine is negated because y grows downwards in the image, while the angles count
        // anticlockwise.
        const QPointF d(std::cos(a), -std::sin(a));
        p.drawLine(c + d * (R - 5), c + d * R);
    }
    QRadialGradient g(c - QPointF(R / 4, R / 4), R);
    g.setColorAt(0, QColor(90, 92, 100));
    g.setColorAt(1, QColor(20, 21, 25));
    p.setBrush(g);
    p.setPen(QPen(QColor(10, 10, 12), 1));
    // For size 60, R is 28: the marks run from radius 23 to 28, the body ends at 21 and the
    // pointer at 19, so none of them overlap.
    p.drawEllipse(c, R - 7, R - 7);
    const double a = pointer * M_PI / 180.0;
    const QPointF d(std::cos(a), -std::sin(a));
    p.setPen(QPen(QColor(255, 200, 40), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + d * 4, c + d * (R - 9));
    return canvas.Take();
}

// Only the gradient and the outer frame follow w and h. The group boxes and captions sit at fixed
// coordinates meant for 650 x 330, so another size means moving them by hand.
QImage Background(int w, int h) {
    QImage image(w, h, QImage::Format_RGB888);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(72, 76, 88));
    g.setColorAt(1, QColor(50, 53, 62));
    p.fillRect(0, 0, w, h, g);
    p.setPen(QPen(QColor(30, 32, 38), 2));
    p.setBrush(Qt::NoBrush);
    // The 2-pixel pen straddles the rectangle's edge, so starting at 1 keeps the full line inside
    // the picture.
    p.drawRect(1, 1, w - 2, h - 2);
    // The three key groups and the knob row.
    p.setPen(QPen(QColor(120, 126, 140), 1));
    for (QRect r : {QRect(82, 14, 146, 218), QRect(235, 14, 190, 218), QRect(433, 14, 146, 218)}) p.drawRoundedRect(r, 6, 6);
    p.setPen(QColor(220, 222, 228));
    p.setFont(Font(10));
    p.drawText(QRect(8, 20, 64, 12), Qt::AlignCenter, "POWER");
    p.drawText(QRect(8, 222, 64, 12), Qt::AlignCenter, "E-STOP");
    p.drawText(QRect(110, 316, 80, 12), Qt::AlignCenter, "FEED HOLD");
    p.drawText(QRect(186, 316, 80, 12), Qt::AlignCenter, "CYCLE START");
    p.drawText(QRect(265, 306, 80, 12), Qt::AlignCenter, "SPINDLE %");
    p.drawText(QRect(395, 306, 80, 12), Qt::AlignCenter, "FEED %");
    p.drawText(QRect(585, 92, 60, 12), Qt::AlignCenter, "PROTECT");
    p.setFont(Font(13));
    p.drawText(QRect(440, 0, 200, 14), Qt::AlignRight | Qt::AlignVCenter, "FANUC Series 0i Mate");
    return image;
}

QImage Wheel(int w, int h) {
    Canvas canvas(w, h);
    QPainter& p = canvas.p;
    // The centre is fixed and does not follow w and h. With radius 45 the disc needs 100 x 105
    // pixels, which the 105 x 106 picture just holds.
    const QPointF c(55, 60);
    p.setPen(QPen(QColor(15, 15, 18), 1));
    p.setBrush(QColor(32, 33, 38));
    p.drawEllipse(c, 45, 45);
    p.setPen(QPen(QColor(220, 220, 220), 1));
    for (int i = 0; i < 50; ++i) {
        const double a = i * 2 * M_PI / 50;
        const QPointF d(std::cos(a), std::sin(a));
        // Every fifth of the 50 marks is long, out to radius 45, the others stop at 42; that makes
        // ten long marks, 36 degrees apart.
        p.drawLine(c + d * 39, c + d * (i % 5 ? 42 : 45));
    }
    QRadialGradient g(c - QPointF(10, 10), 42);
    g.setColorAt(0, QColor(100, 102, 110));
    g.setColorAt(1, QColor(40, 41, 46));
    p.setBrush(g);
    p.drawEllipse(c, 36, 36);
    p.setBrush(QColor(20, 20, 24));
    p.drawEllipse(c + QPointF(20, -16), 6, 6);
    return canvas.Take();
}

QImage Lamp(bool on) {
    Canvas canvas(12, 8);
    QPainter& p = canvas.p;
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(on ? QColor(60, 255, 80) : QColor(30, 70, 36));
    // The half-pixel offset puts the 1-pixel outline exactly on the outermost pixels, so the
    // straight edges stay sharp.
    p.drawRoundedRect(QRectF(0.5, 0.5, 11, 7), 2, 2);
    return canvas.Take();
}

QImage EmergencyStop(bool down) {
    Canvas canvas(60, 60);
    QPainter& p = canvas.p;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 200, 20));
    p.drawEllipse(QPointF(30, 30), 29, 29);
    if (down) {
        // Pressed in: the head sits low in a dark collar, lit from nowhere.
        p.setBrush(QColor(70, 55, 10));
        p.drawEllipse(QPointF(30, 30), 21, 21);
        QRadialGradient g(QPointF(30, 30), 17);
        g.setColorAt(0, QColor(150, 20, 20));
        g.setColorAt(1, QColor(80, 0, 0));
        p.setBrush(g);
        p.drawEllipse(QPointF(30, 30), 16, 16);
    } else {
        // Released: the head stands out, bright, with its highlight and the turn arrows.
        p.setBrush(QColor(40, 30, 5, 140));
        // The shadow is offset by (2, 3) but reaches only about 28.6 from the centre, so it stays
        // on the yellow disc of radius 29.
        p.drawEllipse(QPointF(32, 33), 25, 25);
        QRadialGradient g(QPointF(23, 22), 28);
        g.setColorAt(0, QColor(255, 110, 95));
        g.setColorAt(0.5, QColor(230, 35, 30));
        g.setColorAt(1, QColor(130, 0, 0));
        p.setBrush(g);
        p.drawEllipse(QPointF(30, 30), 25, 25);
        p.setPen(QPen(QColor(255, 230, 230), 2));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, hence the factor 16. The two arcs start
        // 180 degrees apart, at the upper left and lower right.
        p.drawArc(QRectF(16, 16, 28, 28), 100 * 16, 70 * 16);
        p.drawArc(QRectF(16, 16, 28, 28), 280 * 16, 70 * 16);
    }
    return canvas.Take();
}

QImage Lock(bool right) {
    Canvas canvas(40, 40);
    QPainter& p = canvas.p;
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(QColor(190, 190, 196));
    p.drawEllipse(QPointF(20, 20), 18, 18);
    p.setBrush(QColor(60, 60, 66));
    p.save();
    // Moves the origin to the centre first, so that the slot turns about the middle of the lock
    // and not about the picture's corner.
    p.translate(20, 20);
    p.rotate(right ? 45 : -45);
    p.drawRoundedRect(QRectF(-3, -14, 6, 28), 2, 2);
    p.restore();
    return canvas.Take();
}

// The key cursors of the operator panels: the arrow (3010), the hand (3013), the finger (3008).
QImage Cursor(int kind) {
    QImage image(32, 32, QImage::Format_ARGB32);
    // Starts fully transparent instead of on the panel colour, so only the drawn shape shows.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    QPainterPath path;
    if (kind == 3010) {
        path.moveTo(1, 1), path.lineTo(1, 20), path.lineTo(6, 15), path.lineTo(10, 24), path.lineTo(13, 22),
            path.lineTo(9, 14), path.lineTo(16, 14), path.closeSubpath();
    } else if (kind == 3008) {
        path.addRoundedRect(QRectF(8, 1, 5, 16), 2, 2);
        path.addRoundedRect(QRectF(5, 12, 18, 14), 5, 5);
    } else {
        // The two outer fingers start 4 pixels lower than the middle ones. Any kind other than
        // 3010 and 3008 ends up here.
        for (int i = 0; i < 4; ++i) path.addRoundedRect(QRectF(6 + 4.5 * i, 2 + (i == 0 || i == 3 ? 4 : 0), 4.5, 14), 2, 2);
        path.addRoundedRect(QRectF(5, 12, 19, 14), 5, 5);
        path.addRoundedRect(QRectF(1, 13, 6, 4), 2, 2);
    }
    // Merges the overlapping parts into one outline. Drawn as it is, the path would show lines
    // inside the hand, and its odd-even fill would leave holes where two parts overlap.
    p.drawPath(path.simplified());
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Checked after the application object is built, since Qt removes the options it recognises
    // from argc and argv.
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_qrf_pictures <program folder>\n");
        return 2;
    }
    const QString bin = QString::fromLocal8Bit(argv[1]);
    g_folder = bin + "/res_fanuc0i_qrfnc";
    QDir().mkpath(g_folder);
    QDir().mkpath(bin + "/res");
    Save(Background(650, 330), "bk");
    Save(Lamp(false), "led_green_off");
    Save(Lamp(true), "led_green_on");
    // The pointer uses the same start and step as the marks, so it always meets one: feed1 is at
    // -120, feed11 straight up, feed21 at -420, which is -60.
    for (int k = 1; k <= 21; ++k) Save(Knob(-120.0 - 15.0 * (k - 1), 60, 21, -120.0, 15.0), QString("feed%1").arg(k));
    // Seven steps of 30 degrees end at -330, the same as 30, so this scale stops at the upper
    // right.
    for (int k = 1; k <= 8; ++k) Save(Knob(-120.0 - 30.0 * (k - 1), 60, 8, -120.0, 30.0), QString("speed%1").arg(k));
    Save(Wheel(105, 106), "wheel");
    // File name stem and label. Labels may repeat, as +X does, but a repeated stem would overwrite
    // the earlier pictures.
    const std::pair<const char*, const char*> keys[] = {
        {"auto", "AUTO"},     {"edit", "EDIT"},     {"mdi", "MDI"},       {"remote", "REMOTE"}, {"ref", "REF"},
        {"jog", "JOG"},       {"hand", "HANDLE"},   {"sbk", "SINGLE\nBLOCK"}, {"skip", "BLOCK\nSKIP"},
        {"ostop", "OPT\nSTOP"}, {"restart", "RE-\nSTART"}, {"mlk", "MC\nLOCK"}, {"dry", "DRY\nRUN"}, {"f1", "F1"},
        {"f2", "F2"},         {"f3", "F3"},         {"btn", ""},          {"x1", "X1"},         {"x10", "X10"},
        {"x100", "X100"},     {"plusz", "+Z"},      {"plusy", "+Y"},      {"plusx", "+X"},      {"minusx", "-X"},
        {"minusy", "-Y"},     {"minusz", "-Z"},     {"xu", "+X"},         {"xd", "-X"},         {"zl", "-Z"},
        {"zr", "+Z"},         {"powoff", "OFF"}};
    for (const auto& [name, label] : keys) KeyPair(name, label, QString(name) == "powoff" ? QColor(200, 50, 45) : QColor(205, 208, 214));
    KeyPair("rapid", "RAPID", QColor(230, 190, 60));
    KeyPair("spdcw", "CW", QColor(110, 190, 110));
    KeyPair("spdstop", "STOP", QColor(215, 80, 70));
    KeyPair("spdccw", "CCW", QColor(110, 190, 110));
    // Lamp state and key position are independent, so each lit key gets four pictures, such as
    // powon_off_u and powon_on_d.
    KeyPair("powon_off", "ON", QColor(40, 110, 50));
    KeyPair("powon_on", "ON", QColor(80, 240, 90));
    KeyPair("cycle_off", "START", QColor(40, 110, 50));
    KeyPair("cycle_on", "START", QColor(80, 240, 90));
    KeyPair("hold_off", "HOLD", QColor(130, 50, 40));
    KeyPair("hold_on", "HOLD", QColor(255, 110, 60));
    Save(EmergencyStop(false), "estop_u");
    Save(EmergencyStop(true), "estop_d");
    Save(Lock(false), "lock_l");
    Save(Lock(true), "lock_r");
    // Saved directly, because Save would convert to RGB888 and lose the transparency.
    for (int id : {3010, 3013, 3008}) g_ok &= Cursor(id).save(bin + QString("/res/cursor_%1.png").arg(id), "PNG");
    if (!g_ok) std::fprintf(stderr, "make_qrf_pictures: a picture could not be written\n");
    return g_ok ? 0 : 1;
}
