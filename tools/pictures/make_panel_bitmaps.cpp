// Draws the pictures of the three bitmap libraries (operator-panel switches, hand wheels, the hand
// unit, milling tools) as 24-bit BMP files named by their numeric id, with one Qt resource list per
// library. Run by the build:
//   make_panel_bitmaps <output folder> bq2panel|tolvane|oipanel
// writes <folder>/<library>/<id>.bmp and <folder>/<library>.qrc.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Turns a library name into a folder of numbered BMP files and the resource list that names them.
// main picks Bq2Panel, Tolvane or Oipanel by name; that function draws its whole set in memory as
// id and image pairs, and Write then stores the images and lists them in the same order. The
// drawing functions keep no state between calls: they start from Canvas, and the round controls
// place their parts with OnCircle. Several ids are tied to labels or tools only by their index in
// parallel lists, so those lists must change together.
const QColor kPanel(196, 198, 204), kBlack(25, 25, 28), kDim(0, 0, 200), kSteel(170, 178, 190);

QFont Font(int pixels, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The id becomes both the file name and the resource alias, so it must be unique within a library:
// a second picture with the same id would overwrite the first file and be listed twice.
struct Picture {
    int id;
    QImage image;
};

// The format has no alpha channel, so what is not painted stays in the background colour. The fill
// also replaces the undefined pixels of a new QImage.
QImage Canvas(int w, int h, QColor background = kPanel) {
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(background);
    return image;
}

// Degrees count clockwise from straight up, with y growing downwards: 0 gives the point above the
// centre, 90 the point to its right. Angles in the round controls follow this rule.
QPointF OnCircle(QPointF centre, double radius, double degrees) {
    const double r = degrees * M_PI / 180.0;
    return centre + QPointF(radius * std::sin(r), -radius * std::cos(r));
}

// A rotary switch with its scale: `labels` around the top from -sweep/2 to +sweep/2 (degrees from
// straight up, clockwise), the pointer at step `position` of `labels.size()`.
QImage RotarySwitch(int w, int h, const QStringList& labels, int position, double sweep, int labelEvery = 1) {
    QImage image = Canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The centre sits below the middle to leave room for the labels above the knob.
    const QPointF centre(w / 2.0, h * 0.56);
    const double knob = std::min(w, h) * 0.27;
    const int n = static_cast<int>(labels.size());
    // Both ends of the sweep carry a step, so n labels make n - 1 gaps: 13 labels over 240 degrees
    // stand 20 apart, from -120 to 120. A single label goes straight up, which also avoids
    // dividing by zero.
    auto angleOf = [&](int i) { return n > 1 ? -sweep / 2 + sweep * i / (n - 1) : 0.0; };
    p.setFont(Font(std::max(8, h / 12)));
    for (int i = 0; i < n; ++i) {
        const double a = angleOf(i);
        p.setPen(QPen(kBlack, 1));
        p.drawLine(OnCircle(centre, knob + 3, a), OnCircle(centre, knob + (i % labelEvery == 0 ? 9 : 6), a));
        // Skipped steps keep a short tick, so crowded scales stay readable: with 23 labels and
        // `labelEvery` 2, the 12 even indices are written. `labelEvery` must not be 0, as it is a
        // divisor.
        if (i % labelEvery != 0) continue;
        const QPointF at = OnCircle(centre, knob + 17, a);
        p.drawText(QRectF(at.x() - 16, at.y() - 7, 32, 14), Qt::AlignCenter, labels[i]);
    }
    QRadialGradient body(centre - QPointF(knob / 3, knob / 3), knob * 1.4);
    body.setColorAt(0, QColor(95, 95, 102));
    body.setColorAt(1, QColor(20, 20, 24));
    p.setPen(QPen(QColor(10, 10, 12), 1));
    p.setBrush(body);
    p.drawEllipse(centre, knob, knob);
    // The bar across the knob, its white mark pointing at the position.
    const double a = angleOf(position);
    p.setPen(QPen(QColor(60, 60, 66), knob * 0.45, Qt::SolidLine, Qt::RoundCap));
    // The bar passes through the centre to both sides. With its round caps it reaches 0.8 + 0.225
    // = 1.025 of the knob's radius, just over the rim.
    p.drawLine(OnCircle(centre, knob * 0.8, a + 180), OnCircle(centre, knob * 0.8, a));
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    // The bar looks the same at both ends; only this mark, drawn on one side of the centre, tells
    // which end points.
    p.drawLine(OnCircle(centre, knob * 0.3, a), OnCircle(centre, knob * 0.85, a));
    return image;
}

// Plain numbers without a percent sign: Percent(50, 10, 8) gives "50" to "120".
QStringList Percent(int from, int step, int count) {
    QStringList labels;
    for (int i = 0; i < count; ++i) labels << QString::number(from + step * i);
    return labels;
}

QImage RedButton(int w, int h, bool pressed) {
    QImage image = Canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(w / 2.0, h / 2.0);
    const double ring = std::min(w, h) / 2.0 - 2;
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(230, 200, 30));
    p.drawEllipse(centre, ring, ring);
    // A pressed cap is smaller and darker. For 79 by 81 the ring is 37.5, and the cap shrinks from
    // 27 to 24.75.
    const double cap = ring * (pressed ? 0.66 : 0.72);
    // The factor moves the highlight: released, it lies a third of the cap's radius up and left;
    // pressed, the negative sign puts it a sixth down and right, so the cap looks hollow.
    QRadialGradient red(centre - QPointF(cap / 3, cap / 3) * (pressed ? -0.5 : 1), cap * 1.3);
    red.setColorAt(0, QColor(pressed ? 170 : 255, pressed ? 30 : 90, pressed ? 30 : 80));
    red.setColorAt(1, QColor(pressed ? 90 : 150, 0, 0));
    p.setBrush(red);
    p.drawEllipse(centre, cap, cap);
    return image;
}

// A hand wheel at `centre`; with `scale` its 100 divisions, else the wheel widget draws them (the
// hand unit's wheel: centre and rim where the widget puts its dial).
QImage HandWheel(int w, int h, QColor background, QPointF centre, double rim, bool scale) {
    QImage image = Canvas(w, h, background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(10, 10, 12), 2));
    p.setBrush(QColor(28, 28, 32));
    p.drawEllipse(centre, rim, rim);
    p.setPen(QPen(Qt::white, 1));
    // `scale` is part of the loop condition, so without it no line is drawn. 100 steps of 3.6
    // degrees close the circle, and each tenth line is longer.
    for (int i = 0; scale && i < 100; ++i) p.drawLine(OnCircle(centre, rim - 2, i * 3.6), OnCircle(centre, rim - (i % 10 == 0 ? 9 : 5), i * 3.6));
    QRadialGradient hub(centre - QPointF(rim / 5, rim / 5), rim);
    hub.setColorAt(0, QColor(150, 150, 160));
    hub.setColorAt(1, QColor(55, 55, 62));
    p.setPen(QPen(QColor(15, 15, 18), 1));
    p.setBrush(hub);
    // The hub is painted after the scale, so it must stay inside the marks: with a rim of 50 it
    // ends at 36, while the longest marks reach in to 41.
    const double inner = rim * 0.72;
    p.drawEllipse(centre, inner, inner);
    p.setBrush(QColor(200, 200, 205));
    p.drawEllipse(OnCircle(centre, inner * 0.6, 40), inner * 0.17, inner * 0.17);
    return image;
}

// A small selector of the hand unit with its position names, turned to `position`.
QImage Selector(int w, int h, const QStringList& labels, int position) {
    QImage image = Canvas(w, h, QColor(70, 72, 78));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(w / 2.0, h * 0.62);
    const double knob = h * 0.26;
    const int n = static_cast<int>(labels.size());
    p.setFont(Font(8));
    p.setPen(Qt::white);
    // Needs at least two labels, because n - 1 is the divisor. Five labels stand 35 degrees apart,
    // three stand 70 apart.
    auto angleOf = [&](int i) { return -70.0 + 140.0 * i / (n - 1); };
    for (int i = 0; i < n; ++i) {
        // For a height of 46 the knob is about 12 and a label straight up starts about 1.6 pixels
        // below the top edge, so there is little room for a larger distance.
        const QPointF at = OnCircle(centre, knob + 9, angleOf(i));
        p.drawText(QRectF(at.x() - 12, at.y() - 6, 24, 12), Qt::AlignCenter, labels[i]);
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(20, 20, 22));
    p.drawEllipse(centre, knob, knob);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, OnCircle(centre, knob, angleOf(position)));
    return image;
}

QImage Plate(int w, int h) {
    QImage image = Canvas(w, h);
    QPainter p(&image);
    QLinearGradient grey(0, 0, 0, h);
    grey.setColorAt(0, QColor(160, 162, 168));
    grey.setColorAt(1, QColor(110, 112, 118));
    p.fillRect(image.rect(), grey);
    p.setPen(QColor(80, 80, 86));
    // An outline drawn with a 1 pixel pen covers one pixel more than the given width and height;
    // the - 1 keeps the right and bottom edges inside the picture.
    p.drawRect(0, 0, w - 1, h - 1);
    return image;
}

QImage KeySwitch(int w, int h, bool on) {
    QImage image = Canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(w / 2.0, h / 2.0);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(205, 180, 90));
    // The radius comes from the height alone, so the picture must be at least as wide as it is
    // high.
    p.drawEllipse(centre, h / 2.0 - 2, h / 2.0 - 2);
    p.setPen(QPen(kBlack, 4, Qt::SolidLine, Qt::RoundCap));
    // The slot lies horizontal when on and upright when off.
    const double a = on ? 90 : 0;
    p.drawLine(OnCircle(centre, h / 2.0 - 6, a + 180), OnCircle(centre, h / 2.0 - 6, a));
    return image;
}

QImage KeyLegend(int w, int h) {
    QImage image = Canvas(w, h);
    QPainter p(&image);
    p.setFont(Font(9, true));
    p.setPen(kBlack);
    p.drawText(QRectF(0, 0, w / 2.0, h), Qt::AlignCenter, QStringLiteral("0"));
    p.drawText(QRectF(w / 2.0, 0, w / 2.0, h), Qt::AlignCenter, QStringLiteral("1"));
    p.drawLine(w / 2, 4, w / 2, h - 4);
    return image;
}

// The milling tools: a holder, the cutting part drawn by `cutter` below it, and the D and H marks.
QImage Tool(const std::function<double(QPainter&, QRectF)>& cutter, const QString& extraMark = {}) {
    // `cutter` paints into the box it is given and returns the y of its lowest point; the marks
    // are placed from that value. The tip may lie at 208 at the lowest, because the D below it
    // needs 23 more of the 231 pixels. The deepest of the present tools, the ball end, returns
    // 200.5.
    QImage image = Canvas(109, 231, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient metal(20, 0, 89, 0);
    metal.setColorAt(0, kSteel.darker(130));
    metal.setColorAt(0.45, kSteel.lighter(125));
    metal.setColorAt(1, kSteel.darker(140));
    p.setPen(QPen(kBlack, 1));
    p.setBrush(metal);
    QPainterPath holder;
    holder.moveTo(38, 8);
    holder.lineTo(71, 8);
    holder.lineTo(82, 40);
    holder.lineTo(82, 62);
    holder.lineTo(64, 62);
    holder.lineTo(62, 96);
    holder.lineTo(47, 96);
    holder.lineTo(45, 62);
    holder.lineTo(27, 62);
    holder.lineTo(27, 40);
    holder.closeSubpath();
    p.drawPath(holder);
    // The box starts where the holder's neck ends, at y 96, and shares the holder's axis at x
    // 54.5. A cutter may paint outside it, as the wide face mills do.
    const double bottom = cutter(p, QRectF(30, 96, 49, 110));
    // The marks: D across the cutter, H from the holder's face down to the tip.
    p.setPen(QPen(kDim, 1));
    p.setFont(Font(11, true));
    // H starts at y 62, the lower face of the holder's wide part, not at the end of the neck.
    p.drawLine(QPointF(94, 62), QPointF(94, bottom));
    p.drawText(QRectF(95, (62 + bottom) / 2 - 8, 14, 16), Qt::AlignCenter, QStringLiteral("H"));
    p.drawLine(QPointF(30, bottom + 8), QPointF(79, bottom + 8));
    p.drawText(QRectF(42, bottom + 9, 24, 14), Qt::AlignCenter, QStringLiteral("D"));
    if (!extraMark.isEmpty()) p.drawText(QRectF(4, bottom - 16, 20, 14), Qt::AlignCenter, extraMark);
    return image;
}

// Uses only the left, top and width of `r`; `length` sets the height. Returns the y of the lower
// end, where a tip can be joined on. It leaves the grey brush and the black pen set, and the ball
// and drill tips rely on that for their look.
double Shank(QPainter& p, QRectF r, double length) {
    p.setBrush(QColor(150, 155, 165));
    p.drawRect(QRectF(r.left(), r.top(), r.width(), length));
    p.setPen(QPen(QColor(90, 95, 105), 1));
    // Slanted flutes, 10 apart. For a length of 100 they start at 8, 18 and so on to 88 below the
    // top, and the last one ends at 96.
    for (double y = r.top() + 8; y < r.top() + length - 4; y += 10) p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y + 8));
    p.setPen(QPen(kBlack, 1));
    return r.top() + length;
}

// The order is fixed: Tolvane pairs these eight images with its ids by index, so a tool inserted
// in the middle would shift the ids of those after it.
std::vector<QImage> Tools() {
    std::vector<QImage> tools;
    tools.push_back(Tool([](QPainter& p, QRectF r) { return Shank(p, r, 100); }));
    tools.push_back(Tool([](QPainter& p, QRectF r) {
        const double y = Shank(p, r, 80);
        // Qt counts these angles in sixteenths of a degree, counter-clockwise from the right, so
        // this is the lower half of the circle. Its centre is at the shank's end, 176, which puts
        // the tip half a width lower, at 176 + 24.5 = 200.5.
        p.drawChord(QRectF(r.left(), y - r.width() / 2, r.width(), r.width()), 180 * 16, 180 * 16);
        return y + r.width() / 2;
    }));
    tools.push_back(Tool([](QPainter& p, QRectF r) {
        // Taking 10 from each side leaves 29 of the 49 pixels and keeps the axis, so the point
        // below stays centred.
        const QRectF thin(r.left() + 10, r.top(), r.width() - 20, r.height());
        const double y = Shank(p, thin, 92);
        p.drawPolygon(QPolygonF({QPointF(thin.left(), y), QPointF(thin.right(), y), QPointF(thin.center().x(), y + 12)}));
        return y + 12;
    }));
    // The same drawing as the first tool; only the "r" beside the tip sets it apart.
    tools.push_back(Tool([](QPainter& p, QRectF r) { return Shank(p, r, 100); }, QStringLiteral("r")));
    tools.push_back(Tool([](QPainter& p, QRectF r) {
        const double y = Shank(p, QRectF(r.left() + 6, r.top(), r.width() - 12, r.height()), 104);
        return y;
    }));
    tools.push_back(Tool([](QPainter& p, QRectF r) {
        const QRectF thin(r.left() + 8, r.top(), r.width() - 16, r.height());
        p.setBrush(QColor(150, 155, 165));
        p.drawRect(QRectF(thin.left(), thin.top(), thin.width(), 96));
        p.setPen(QPen(QColor(80, 85, 95), 2));
        // Thread lines rise to the right and begin 40 below the top, which leaves a plain shank
        // above them.
        for (double y = thin.top() + 40; y < thin.top() + 92; y += 6) p.drawLine(QPointF(thin.left(), y), QPointF(thin.right(), y - 3));
        p.setPen(QPen(kBlack, 1));
        return thin.top() + 96;
    }));
    // The order of the two values matters: the square inserts come seventh in the list, the
    // triangular ones eighth.
    for (const bool ninety : {true, false})
        tools.push_back(Tool([ninety](QPainter& p, QRectF r) {
            p.setBrush(QColor(150, 155, 165));
            // Reaches 16 pixels past the box on each side, so it is 81 wide, and its lower edge
            // lies at 96 + 10 + 44 = 150.
            const QRectF body(r.left() - 16, r.top() + 10, r.width() + 32, 44);
            p.drawRect(body);
            p.setBrush(QColor(200, 160, 60));
            if (ninety) {
                p.drawRect(QRectF(body.left() - 2, body.bottom() - 14, 12, 14));
                p.drawRect(QRectF(body.right() - 10, body.bottom() - 14, 12, 14));
            } else {
                p.drawPolygon(QPolygonF({QPointF(body.left(), body.bottom() - 14), QPointF(body.left() + 14, body.bottom()), QPointF(body.left(), body.bottom())}));
                p.drawPolygon(QPolygonF({QPointF(body.right(), body.bottom() - 14), QPointF(body.right() - 14, body.bottom()), QPointF(body.right(), body.bottom())}));
            }
            return body.bottom();
        }));
    return tools;
}

std::vector<Picture> Bq2Panel() {
    std::vector<Picture> out;
    // The mode switch's 13 positions, leftmost to rightmost, clockwise.
    const QStringList modes = {"EDIT", "MEM", "MDI", "DNC", "REF", "JOG", "INC", "HND", "x1", "x10", "x100", "TJ", "MPG"};
    // The ids have gaps, so they are listed and matched to `modes` by index: "EDIT" is 120, "MPG"
    // is 140. The loop's 13 must equal the length of both lists.
    const int modeIds[] = {120, 125, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 140};
    for (int i = 0; i < 13; ++i) out.push_back({modeIds[i], RotarySwitch(128, 100, modes, i, 240, 2)});
    out.push_back({100, RedButton(79, 81, false)});
    out.push_back({101, RedButton(79, 81, true)});
    const int feedIds[] = {200, 201, 202, 204, 206, 208, 210, 211, 212, 213, 214, 215, 216, 217, 218, 220, 222, 223, 224, 225, 227, 228, 229};
    const QStringList feed = {"0", "1", "2", "3", "4", "5", "6", "8", "10", "15", "20", "30",
                              "40", "50", "60", "70", "80", "90", "95", "100", "105", "110", "120"};
    for (int i = 0; i < 23; ++i) out.push_back({feedIds[i], RotarySwitch(117, 114, feed, i, 270, 2)});
    // Ids 300 to 307 stand for 50 to 120, in steps of 210 / 7 = 30 degrees.
    for (int i = 0; i < 8; ++i) out.push_back({300 + i, RotarySwitch(112, 114, Percent(50, 10, 8), i, 210)});
    out.push_back({310, HandWheel(106, 110, kPanel, QPointF(53, 56), 50, true)});
    out.push_back({311, HandWheel(137, 155, QColor(50, 50, 60), QPointF(68, 89), 63, false)});
    const QStringList axes = {"OFF", "X", "Y", "Z", "A"};
    // "OFF" comes first on the switch but has the last id, 324; X to A are 320 to 323.
    const int axisIds[] = {324, 320, 321, 322, 323};
    for (int i = 0; i < 5; ++i) out.push_back({axisIds[i], Selector(56, 46, axes, i)});
    for (int i = 0; i < 3; ++i) out.push_back({330 + i, Selector(54, 46, {"x1", "x10", "x100"}, i)});
    out.push_back({333, Plate(130, 54)});
    return out;
}

std::vector<Picture> Tolvane() {
    // Listed in the order of Tools(), not sorted: 5140 belongs to the fourth tool, the one marked
    // "r".
    const int ids[] = {5136, 5143, 5214, 5140, 5215, 5216, 5217, 5218};
    std::vector<Picture> out;
    std::vector<QImage> tools = Tools();
    for (int i = 0; i < 8; ++i) out.push_back({ids[i], tools[i]});
    return out;
}

std::vector<Picture> Oipanel() {
    std::vector<Picture> out;
    // This scale lacks the 3 and 5 of the Bq2Panel list. The id is 4000 plus the index, so "100"
    // at index 17 is 4017, and an entry added in the middle would renumber those after it.
    const QStringList feed = {"0", "1", "2", "4", "6", "8", "10", "15", "20", "30", "40",
                              "50", "60", "70", "80", "90", "95", "100", "105", "110", "120"};
    for (int i = 0; i < 21; ++i) out.push_back({4000 + i, RotarySwitch(123, 119, feed, i, 270, 2)});
    for (int i = 0; i < 8; ++i) out.push_back({4100 + i, RotarySwitch(114, 122, Percent(50, 10, 8), i, 210)});
    out.push_back({4108, RedButton(94, 94, false)});
    out.push_back({4109, RedButton(94, 94, true)});
    // The on picture has the lower id here, whereas the red button's lower id is the released one.
    out.push_back({4110, KeySwitch(39, 35, true)});
    out.push_back({4111, KeySwitch(39, 35, false)});
    out.push_back({4112, KeyLegend(39, 34)});
    return out;
}

bool Write(const QString& folder, const QString& library, const std::vector<Picture>& pictures) {
    const QString dir = folder + '/' + library;
    // Also creates the output folder itself, so it must run before the list file is opened there.
    QDir().mkpath(dir);
    QFile qrc(folder + '/' + library + ".qrc");
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QTextStream list(&qrc);
    list << "<RCC>\n  <qresource prefix=\"/" << library << "\">\n";
    for (const Picture& picture : pictures) {
        const QString name = QString::number(picture.id) + ".bmp";
        // The first failed picture ends the run and leaves the earlier files and an unfinished
        // list behind.
        if (!picture.image.save(dir + '/' + name, "BMP")) return false;
        // The path is relative to the list file and so contains the library folder. The alias
        // drops that folder from the resource name: picture 100 is found as :/bq2panel/100.bmp,
        // not :/bq2panel/bq2panel/100.bmp.
        list << "    <file alias=\"" << name << "\">" << library << '/' << name << "</file>\n";
    }
    list << "  </qresource>\n</RCC>\n";
    return list.status() == QTextStream::Ok;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // With a wrong number of arguments no library is chosen, so that case and an unknown name both
    // end in the usage text below.
    const QString library = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    // The empty function in the last branch gives the whole expression its type and tests as
    // false, which marks an unknown library.
    const std::function<std::vector<Picture>()> draw = library == "bq2panel" ? Bq2Panel
                                                       : library == "tolvane" ? Tolvane
                                                       : library == "oipanel" ? Oipanel
                                                                              : std::function<std::vector<Picture>()>();
    if (!draw) {
        std::fprintf(stderr, "usage: make_panel_bitmaps <output folder> bq2panel|tolvane|oipanel\n");
        return 2;
    }
    // The whole set is drawn before Write touches the disk.
    if (!Write(QString::fromLocal8Bit(argv[1]), library, draw())) {
        std::fprintf(stderr, "make_panel_bitmaps: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
