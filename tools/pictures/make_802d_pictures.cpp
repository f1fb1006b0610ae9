// Draws the pictures of the SINUMERIK 802D screen and key pad into the installation's resource
// folder: the screen's soft keys and extra keys, every key of the key pad raised and pressed (its
// cap, the shifted character small in the top-left corner), the lettering of the screen's logo,
// and the mill's machine control panel: its body, its keys (lamp keys with the lamp lit and dark),
// the emergency stop released and pressed, the axis reference symbols, the sketches of the
// tool and workpiece measuring pages, and the side and top views of the cycle forms with their
// parameter names.
#include "controllers/sinumerik802d/KeyPad802DLayout.h"
#include "controllers/sinumerik802d/MillPanel802DLayout.h"
#include "controllers/sinumerik802d/pages/MeasurePictures802D.h"

#include "tools/pictures/ResourcePictures.h"

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace sinumerik802d;

// Set once in main before the first picture is drawn; Save reads it for each file, so no Draw
// function takes the folder as a parameter.
QString g_folder;
// Counts the pictures Save could not write. One failure does not stop the run: the remaining
// pictures are still drawn, and main turns a non-zero count into exit code 1.
int g_failures = 0;

// Sizes are in pixels. The shrinking loops in DrawPadKey and DrawMillKey read pixelSize(), which
// Qt reports as -1 for a font set in points, so these fonts have to stay sized in pixels.
QFont Font(int pixels, bool bold = false) { return PictureFont(pixels, bold); }

// Every Draw function ends its painter before calling this, so that the image is complete when it
// is written.
void Save(int id, const QImage& image) {
    if (!SaveResourcePicture(g_folder, id, image, "make_802d_pictures")) ++g_failures;
}

// A raised or pressed key face: light edges on the top and left when raised, dark when pressed.
void DrawFace(QPainter& p, int w, int h, QColor face, bool pressed) {
    // Covers the whole w x h area with an opaque colour. DrawSoftKey, DrawPadKey and DrawMillKey
    // rely on this, because a new QImage holds uninitialised pixels and they do not fill it
    // themselves.
    p.fillRect(0, 0, w, h, face);
    // lighter(150) multiplies the brightness by 1.5 and darker(170) divides it by 1.7. A face of
    // 200 grey gives white, since 300 is capped at 255, and a dark grey of about 118.
    const QColor light = face.lighter(150), dark = face.darker(170);
    p.setPen(pressed ? dark : light);
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(0, 0, 0, h - 1);
    // The right and bottom edges come second and so cover the two corners they share with the
    // first pair.
    p.setPen(pressed ? light : dark);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.setPen(face.darker(130));
    // A softer second line just inside the dark edge: x = w - 2 on a raised key, x = 1 on a
    // pressed one, where the dark edge has moved to the left.
    p.drawLine(pressed ? 1 : w - 2, 1, pressed ? 1 : w - 2, h - 2);
}

// Only the sign of chevron counts: negative draws an upward angle, positive one pointing right,
// and 0 leaves the face blank.
void DrawSoftKey(int id, int chevron, bool pressed) {
    QImage image(kSoftKeyWidth, kSoftKeyHeight, QImage::Format_ARGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawFace(p, kSoftKeyWidth, kSoftKeyHeight, QColor(200, 200, 200), pressed);
    // Moves the mark one pixel right and down on the pressed picture, so the cap seems to travel
    // with the key. The pad keys and mill keys use the same offset.
    const int off = pressed ? 1 : 0;
    if (chevron != 0) {
        QPainterPath path;
        const double cx = kSoftKeyWidth / 2.0 + off, cy = kSoftKeyHeight / 2.0 + off;
        if (chevron < 0) {  // up
            path.moveTo(cx - 8, cy + 4);
            path.lineTo(cx, cy - 4);
            path.lineTo(cx + 8, cy + 4);
        } else {  // right
            path.moveTo(cx - 4, cy - 8);
            path.lineTo(cx + 4, cy);
            path.lineTo(cx - 4, cy + 8);
        }
        // No brush has been set on this painter, so drawPath strokes the two legs and does not
        // fill the angle between them.
        p.setPen(QPen(QColor(40, 40, 40), 3));
        p.drawPath(path);
    }
    p.end();
    Save(id, image);
}

// The colour follows the key's action, not its cap: cursor and select keys are blue, input is
// yellow, and every other action falls through to grey.
QColor KeyColour(const PadKey& key) {
    switch (key.action) {
    case PadAction::Up:
    case PadAction::Down:
    case PadAction::Left:
    case PadAction::Right:
    case PadAction::Select: return QColor(150, 200, 240);
    case PadAction::Input: return QColor(240, 220, 90);
    default: return QColor(210, 210, 210);
    }
}

void DrawPadKey(const PadKey& key, int id, bool pressed) {
    QImage image(kPadKeySize, kPadKeySize, QImage::Format_ARGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    DrawFace(p, kPadKeySize, kPadKeySize, KeyColour(key), pressed);
    const int off = pressed ? 1 : 0;
    // The cap is decoded before it is measured: a triangle such as U+25B2 takes three bytes in
    // UTF-8 but counts as one in size(), which the two tests below depend on.
    const QString cap = QString::fromUtf8(key.cap);
    // A lone triangle also counts as single and gets the 17 pixel font, because this flag is
    // checked before word when the font is chosen.
    const bool single = cap.size() == 1 && key.ch != ' ';
    // The four code points are the up, down, left and right triangles. A longer cap containing one
    // of them is not a word: it keeps the 14 pixel font and is never shrunk.
    const bool word = cap.size() > 1 && !cap.contains(QChar(0x25B2)) && !cap.contains(QChar(0x25BC)) &&
                      !cap.contains(QChar(0x25C0)) && !cap.contains(QChar(0x25B6));
    p.setPen(QColor(20, 20, 20));
    // Zero means the key has no second character.
    if (key.shifted) {
        p.setFont(Font(9));
        p.drawText(QRect(3 + off, 1 + off, 14, 12), Qt::AlignLeft | Qt::AlignTop, QString(QChar(key.shifted)));
    }
    // Words shrink until their longest line fits the cap.
    QFont capFont = single ? Font(17, true) : word ? Font(8, true) : Font(14, true);
    // The lambda holds capFont by reference and so measures the current size on each pass. Words
    // start at 8 pixels and stop at 5 at the latest, after three steps; a line still too wide then
    // is left to the word wrap in drawText.
    if (word)
        while (capFont.pixelSize() > 5 && [&] {
            // Each line is measured by itself, because the width of the whole cap would add up
            // lines that are drawn one below the other.
            for (const QString& part : cap.split('\n'))
                if (QFontMetrics(capFont).horizontalAdvance(part) > kPadKeySize - 4) return true;
            return false;
        }())
            capFont.setPixelSize(capFont.pixelSize() - 1);
    p.setFont(capFont);
    // The space key shows a drawn bracket instead of text: a bar 20 pixels long with an upright 4
    // pixels high at each end.
    if (key.ch == ' ') {
        p.drawLine(9 + off, 26 + off, 29 + off, 26 + off);
        p.drawLine(9 + off, 22 + off, 9 + off, 26 + off);
        p.drawLine(29 + off, 22 + off, 29 + off, 26 + off);
    } else {
        // With a shifted character in the corner, the box starts at 8 instead of 1, which moves
        // the centre of the cap from 19 to 22 in both directions. These boxes are literal numbers
        // and do not follow kPadKeySize.
        const QRect box = single && key.shifted ? QRect(8 + off, 8 + off, 28, 28) : QRect(1 + off, 1 + off, 36, 36);
        p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, cap);
    }
    p.end();
    Save(id, image);
}

// The two text boxes overlap between y = 52 and 58, but each text is centred vertically in its own
// box, around y = 33 and y = 70, so the lines stay apart.
void DrawLogo() {
    QImage image(630, 95, QImage::Format_ARGB32);
    image.fill(QColor(60, 60, 60));
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor(0, 153, 153));
    p.setFont(Font(30, true));
    p.drawText(QRect(12, 8, 420, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("SINUMERIK"));
    p.setPen(QColor(220, 220, 220));
    p.setFont(Font(22, true));
    p.drawText(QRect(12, 52, 420, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("802D"));
    p.end();
    Save(kLogoPicture, image);
}

QColor MillKeyColour(MillKey key) {
    switch (key) {
    case MillKey::CycleStart: return QColor(90, 180, 90);
    case MillKey::Reset: return QColor(230, 200, 80);
    case MillKey::SpindleStop: return QColor(220, 110, 100);
    default: return QColor(215, 215, 215);
    }
}

// lamp has three values: -1 for a key without a lamp, 0 for a dark lamp and 1 for a lit one.
// Testing for >= 0 therefore asks whether there is a lamp at all.
void DrawMillKey(const MillPanelKey& key, int id, bool pressed, int lamp) {
    QImage image(key.w, key.h, QImage::Format_ARGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    DrawFace(p, key.w, key.h, MillKeyColour(key.key), pressed);
    const int off = pressed ? 1 : 0;
    if (lamp >= 0) {  // the lamp strip over the cap
        p.setPen(QColor(60, 60, 60));
        p.setBrush(lamp ? QColor(60, 230, 60) : QColor(70, 90, 70));
        // The strip is 18 pixels wide and centred on the key: on a key 40 wide it runs from x = 11
        // to 29.
        p.drawRect(QRectF(key.w / 2.0 - 9 + off, 4 + off, 18, 6));
    }
    p.setPen(QColor(20, 20, 20));
    QFont font = Font(12, true);
    // Starts at 12 pixels and shrinks until the cap leaves 6 pixels of the key's width free, but
    // never below 6 pixels. The cap is measured as one string.
    while (font.pixelSize() > 6 && QFontMetrics(font).horizontalAdvance(QString::fromUtf8(key.cap)) > key.w - 6)
        font.setPixelSize(font.pixelSize() - 1);
    p.setFont(font);
    // With a lamp the text box starts 8 pixels lower and is 8 shorter, so its bottom edge stays
    // put and the cap's centre drops by 4 pixels, away from the strip.
    p.drawText(QRect(off, (lamp >= 0 ? 8 : 0) + off, key.w, key.h - (lamp >= 0 ? 8 : 0)), Qt::AlignCenter,
               QString::fromUtf8(key.cap));
    p.end();
    Save(id, image);
}

// The red mushroom on its yellow plate; pressed it sits lower and darker.
void DrawEmergencyStop(const MillPanelKey& key, int id, bool pressed) {
    QImage image(key.w, key.h, QImage::Format_ARGB32);
    // The ellipses leave the corners uncovered, so the image is first filled with the same grey as
    // the panel body.
    image.fill(QColor(90, 90, 95));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(40, 40, 40));
    p.setBrush(QColor(240, 200, 40));
    p.drawEllipse(QRectF(2, 2, key.w - 4, key.h - 4));
    // The inset applies to all four sides, so the pressed button shrinks about the same centre: on
    // a key 100 wide its diameter goes from 76 to 64.
    const double inset = pressed ? 18 : 12;
    p.setBrush(pressed ? QColor(150, 20, 20) : QColor(220, 30, 30));
    p.drawEllipse(QRectF(inset, inset, key.w - 2 * inset, key.h - 2 * inset));
    p.end();
    Save(id, image);
}

void DrawMillPanelBody() {
    QImage image(kMillPanelWidth, kMillPanelHeight, QImage::Format_ARGB32);
    image.fill(QColor(90, 90, 95));
    QPainter p(&image);
    p.setPen(QColor(140, 140, 145));
    // drawRect with a one pixel pen reaches one pixel beyond the given width and height; the - 1
    // keeps the right and bottom border inside the image.
    p.drawRect(0, 0, kMillPanelWidth - 1, kMillPanelHeight - 1);
    p.setPen(QColor(210, 210, 210));
    p.setFont(Font(10, true));
    p.drawText(QRect(kWheelX, 4, kWheelWidth, 20), Qt::AlignCenter, QStringLiteral("MPG"));
    p.setFont(Font(9, true));
    // This caption has literal coordinates, unlike the MPG one above, and has to be moved by hand
    // if the panel layout changes.
    p.drawText(QRect(503, 140, 120, 20), Qt::AlignCenter, QStringLiteral("EMERGENCY STOP"));
    p.end();
    Save(kMillPanelBody, image);
}

// The axis mark of the position display: a filled circle referenced, an open one not.
void DrawReferenceSymbol(int id, bool referenced) {
    QImage image(16, 16, QImage::Format_ARGB32);
    // Clears the uninitialised pixels, so that only the circle covers whatever lies behind the
    // symbol.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 80, 130), 2));
    p.setBrush(referenced ? QColor(30, 80, 130) : QColor(Qt::transparent));
    // The 2 pixel pen adds one pixel around the 10 pixel circle, which then spans 2 to 14 and is
    // not cut off by the 16 pixel image.
    p.drawEllipse(QRectF(3, 3, 10, 10));
    p.end();
    Save(id, image);
}

void DrawMillPanel() {
    DrawMillPanelBody();
    for (const MillPanelKey& key : kMillPanelKeys) {
        // Tested before the lamp flag, so the stop button always gets its own two pictures,
        // whatever its lamp field holds.
        if (key.key == MillKey::EmergencyStop) {
            DrawEmergencyStop(key, key.first, false);
            DrawEmergencyStop(key, key.first + 1, true);
        } else if (key.lamp) {
            // A lamp key takes four consecutive ids from key.first: lit raised, lit pressed, dark
            // raised, dark pressed. The other keys take two, raised then pressed. Code that picks
            // a picture by offset depends on this order.
            DrawMillKey(key, key.first, false, 1);
            DrawMillKey(key, key.first + 1, true, 1);
            DrawMillKey(key, key.first + 2, false, 0);
            DrawMillKey(key, key.first + 3, true, 0);
        } else {
            DrawMillKey(key, key.first, false, -1);
            DrawMillKey(key, key.first + 1, true, -1);
        }
    }
    DrawReferenceSymbol(kReferencedSymbol, true);
    DrawReferenceSymbol(kNotReferencedSymbol, false);
}

// The measuring sketches, 160 x 100, dark lines on white: a workpiece block and a tool.
void MeasureCanvas(QPainter& p, QImage& image) {
    // The painter must be inactive on entry, because the image it last painted on is replaced
    // here. begin() also resets pen, brush and font, so the font is set again for every sketch and
    // callers set their own pens.
    image = QImage(160, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(Font(11));
}

// Leaves the painter with a dotted pen and the tool's grey brush, so callers set a new pen before
// they go on. Call it after drawing the block: the centre line runs 4 pixels past the tool's lower
// end and would otherwise be covered.
void DrawTool(QPainter& p, QRectF body) {
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(170, 180, 190));
    p.drawRect(body);
    p.setPen(QPen(QColor(40, 40, 40), 1, Qt::DotLine));
    p.drawLine(QPointF(body.center().x(), body.top() - 6), QPointF(body.center().x(), body.bottom() + 4));
}

void DrawMeasurePictures() {
    const QColor block(200, 170, 120), mark(200, 30, 30);
    QImage image;
    QPainter p;
    // Length: the tool stands on the reference surface, Z0 marked on it, its length arrowed.
    MeasureCanvas(p, image);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(block);
    p.drawRect(QRectF(20, 70, 120, 24));
    // The tool's lower end, 14 + 56 = 70, is the top of the block, and the length line below spans
    // the same 14 to 70. Change these numbers together.
    DrawTool(p, QRectF(70, 14, 20, 56));
    p.setPen(QPen(mark, 1));
    p.drawLine(QPointF(10, 70), QPointF(150, 70));
    p.drawText(QPointF(122, 66), "Z0");
    p.drawLine(QPointF(100, 14), QPointF(100, 70));
    p.drawText(QPointF(104, 44), "L");
    p.end();
    Save(sinumerik802d::kToolLengthPicture, image);
    // Diameter: the tool touches the side of the block at X0, its diameter arrowed.
    MeasureCanvas(p, image);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(block);
    p.drawRect(QRectF(20, 40, 60, 54));
    // The tool's left side at x = 80 meets the block's right side, 20 + 60. The diameter line then
    // runs from 80 to 110, the tool's width, at y = 86, just below its end.
    DrawTool(p, QRectF(80, 20, 30, 60));
    p.setPen(QPen(mark, 1));
    p.drawLine(QPointF(80, 10), QPointF(80, 96));
    p.drawText(QPointF(62, 34), "X0");
    p.drawLine(QPointF(80, 86), QPointF(110, 86));
    p.drawText(QPointF(114, 90), "D");
    p.end();
    Save(sinumerik802d::kToolDiameterPicture, image);
    // Workpiece: the probe touches the edge of the axis, the edge marked.
    for (int axis = 0; axis < 3; ++axis) {
        // Restarts the shared painter on a new image; this works only because each round finishes
        // with p.end().
        MeasureCanvas(p, image);
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.setBrush(block);
        // Axis 2 is Z, touched from above: the probe ends at 16 + 44 = 60, the top of the block. X
        // and Y share one drawing and differ only in their letters.
        if (axis == 2) {
            p.drawRect(QRectF(20, 60, 120, 34));
            DrawTool(p, QRectF(74, 16, 12, 44));
            p.setPen(QPen(mark, 1));
            p.drawLine(QPointF(10, 60), QPointF(150, 60));
            p.drawText(QPointF(120, 56), "Z0");
        } else {
            // X seen from the front, Y from the side: the block on the left, the probe on its edge.
            p.drawRect(QRectF(20, 30, 70, 64));
            DrawTool(p, QRectF(90, 14, 12, 50));
            p.setPen(QPen(mark, 1));
            p.drawLine(QPointF(90, 8), QPointF(90, 96));
            p.drawText(QPointF(72, 24), axis == 0 ? "X0" : "Y0");
            p.drawText(QPointF(112, 88), axis == 0 ? "+X" : "+Y");
        }
        p.end();
        Save(axis == 0 ? sinumerik802d::kWorkpieceXPicture : axis == 1 ? sinumerik802d::kWorkpieceYPicture
                                                                        : sinumerik802d::kWorkpieceZPicture,
             image);
    }
}

// The tool list's type symbols: an end mill with its flutes, a drill with its point.
void DrawToolSymbols() {
    for (bool drill : {false, true}) {
        QImage image(20, 15, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(30, 80, 130), 1));
        p.setBrush(QColor(170, 180, 190));
        p.drawRect(QRectF(1.5, 4.5, 5, 6));  // shank
        if (drill) {
            // The flanks run at y = 5.5 and 9.5 and meet at the tip, (18.5, 7.5). With
            // antialiasing, coordinates ending in .5 place a one pixel line on a single row or
            // column, which keeps such a small symbol sharp.
            const QPointF body[] = {{6.5, 5.5}, {15.5, 5.5}, {18.5, 7.5}, {15.5, 9.5}, {6.5, 9.5}};
            p.drawPolygon(body, 5);
            p.drawLine(QPointF(8, 9.5), QPointF(12, 5.5));
            p.drawLine(QPointF(12, 9.5), QPointF(15.5, 5.5));
        } else {
            p.drawRect(QRectF(6.5, 2.5, 12, 10));
            for (double x : {9.5, 12.5, 15.5}) p.drawLine(QPointF(x, 2.5), QPointF(x - 2, 12.5));
        }
        p.end();
        Save(drill ? sinumerik802d::kDrillingToolSymbol : sinumerik802d::kMillingToolSymbol, image);
    }
}


// The cycle forms' pictures: a side view (the workpiece cut by the cycle, the planes and depths
// named on the left) or a top view (the contour in the plane, its quantities named around it).
struct CyclePicture {
    int id;
    int width;
    bool top;
    const char* shape;  // side: "hole", "bore", "step", "pocket"; top: "rect", "contour", "circle", "line", "slots", "arcs", "thread", "approach"
    // Placed by position, not by meaning: the index in this list decides where a name is drawn. A
    // side view shows at most six names and a top view seven; further ones are dropped.
    std::vector<const char*> names;
};

void DrawCyclePicture(const CyclePicture& c) {
    QImage image(c.width, 202, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(Font(11, true));
    const QColor line(30, 80, 130), work(200, 170, 120), mark(200, 30, 30);
    const double w = c.width;
    if (!c.top) {
        // Planes from the top: RTP, SDIS above the surface RFP, the depth below.
        const double rtp = 30, sdis = 62, rfp = 90, dp = 160;
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.setBrush(work);
        // The block runs from x = 50 to w - 10 and from y = 90 to 194. At width 177 it ends at 167
        // and its centre cx is 108.5.
        p.drawRect(QRectF(50, rfp, w - 60, 202 - rfp - 8));
        p.setBrush(Qt::white);
        const std::string shape = c.shape;
        const double cx = 50 + (w - 60) / 2;
        // The opening is painted white over the block, so it has to come after it. Pocket and step
        // are 90 wide; any other shape gets a slot of 20.
        if (shape == "pocket" || shape == "step") p.drawRect(QRectF(cx - 45, rfp, 90, dp - rfp));
        else p.drawRect(QRectF(cx - 10, rfp, 20, dp - rfp));
        // The drill point reaches 10 pixels below dp, so the depth line marks the end of the full
        // diameter, not the tip.
        if (shape == "hole") {
            const QPointF tip[] = {{cx - 10, dp}, {cx + 10, dp}, {cx, dp + 10}};
            p.drawPolygon(tip, 3);
        }
        // The tool over the work.
        p.setBrush(QColor(170, 180, 190));
        // Here rtp is the height of the tool, not a y position: starting at 6, it ends at rtp + 6
        // = 36, exactly on the first dashed line.
        p.drawRect(QRectF(cx - 8, 6, 16, rtp));
        p.setPen(QPen(line, 1, Qt::DashLine));
        for (double y : {rtp + 6, sdis, rfp, dp}) p.drawLine(QPointF(6, y), QPointF(w - 6, y));
        p.setPen(mark);
        // The first four baselines lie 3 pixels above the dashed lines at 36, 62, 90 and 160, so a
        // side view's names must begin with the planes in that order. The fifth and sixth stand at
        // 120 and 182 and have no line.
        const double ys[] = {rtp + 3, sdis - 3, rfp - 3, dp - 3, 120, 182};
        for (size_t i = 0; i < c.names.size() && i < 6; ++i) p.drawText(QPointF(6, ys[i]), c.names[i]);
    } else {
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.setBrush(work);
        const std::string shape = c.shape;
        const QRectF area(40, 40, w - 80, 122);
        const QPointF centre = area.center();
        if (shape == "rect" || shape == "contour" || shape == "approach") {
            p.drawRect(area);
        } else if (shape == "line") {
            // Four holes evenly spaced and rising to the right. At width 177 the x values run from
            // 50 to 127 in steps of about 25.7, and y goes from 121 up to 85.
            for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(area.left() + 10 + i * (area.width() - 20) / 3, centre.y() + 20 - i * 12), 6, 6);
        } else {
            p.drawEllipse(centre, 55, 55);
            p.setBrush(Qt::white);
            if (shape == "circle" || shape == "slots" || shape == "arcs") {
                for (int i = 0; i < 4; ++i) {
                    // Quarter turns starting at 0.4 rad, about 23 degrees, which keeps the small
                    // circles clear of the centre lines. The sine is subtracted below because y
                    // grows downwards, so the angles run counter-clockwise.
                    const double a = i * 3.14159265 / 2 + 0.4;
                    p.drawEllipse(QPointF(centre.x() + 38 * std::cos(a), centre.y() - 38 * std::sin(a)), 7, 7);
                }
            } else {
                // Any remaining shape name ends up here as a ring between the radii 55 and 30; in
                // the table that is "thread".
                p.drawEllipse(centre, 30, 30);
            }
        }
        p.setPen(QPen(line, 1, Qt::DashLine));
        p.drawLine(QPointF(10, centre.y()), QPointF(w - 10, centre.y()));
        p.drawLine(QPointF(centre.x(), 10), QPointF(centre.x(), 192));
        p.setPen(mark);
        // In order: top left, top middle, bottom left, bottom middle, left of centre, right of
        // centre, upper right. The places on the right move with the width; at 177 they begin at x
        // = 133.
        const QPointF places[] = {{6, 20}, {w / 2 + 4, 20}, {6, 190}, {w / 2 + 4, 190}, {6, 104}, {w - 44, 104}, {w - 44, 60}};
        for (size_t i = 0; i < c.names.size() && i < 7; ++i) p.drawText(places[i], c.names[i]);
    }
    p.end();
    Save(c.id, image);
}

void DrawCyclePictures() {
    // The ids run without a gap from 16947 to 16968, and each is used once, since Save writes
    // under that number. The array takes its size from the rows, so a new picture needs only a new
    // row.
    const CyclePicture pictures[] = {
        {16947, 177, false, "step", {"RTP", "SDIS", "RFP", "DP", "MID", "FALD"}},
        {16948, 177, true, "rect", {"LENG", "WID", "PO", "PA", "MIDA"}},
        {16949, 177, true, "contour", {"FAL"}},
        {16950, 177, false, "step", {"RTP", "SDIS", "RFP", "DP", "MID", "FALD"}},
        {16951, 177, true, "approach", {"G41"}},
        {16952, 177, false, "bore", {"RTP", "SDIS", "RFP", "DP"}},
        {16953, 177, true, "thread", {"DIATH", "KDIAM", "CPA", "CPO"}},
        {16954, 186, false, "hole", {"RTP", "SDIS", "RFP", "DP"}},
        {16955, 186, false, "hole", {"RTP", "SDIS", "RFP", "DP", "FDEP"}},
        {16956, 186, false, "bore", {"RTP", "SDIS", "RFP", "DP"}},
        {16957, 186, false, "bore", {"RTP", "SDIS", "RFP", "DP"}},
        {16958, 186, false, "bore", {"RTP", "SDIS", "RFP", "DP"}},
        {16959, 186, false, "bore", {"RTP", "SDIS", "RFP", "DP"}},
        {16960, 186, false, "bore", {"RTP", "SDIS", "RFP", "DP"}},
        {16961, 177, true, "line", {"SPCA", "SPCO", "STA1", "FDIS", "DBH"}},
        {16962, 177, true, "circle", {"CPA", "CPO", "RAD", "STA1", "INDA"}},
        {16963, 177, false, "pocket", {"RTP", "SDIS", "RFP", "DP", "MID", "FALD"}},
        {16964, 177, true, "rect", {"LENG", "WID", "STA", "CRAD", "FAL", "PA", "PO"}},
        {16965, 177, true, "thread", {"PRAD", "FAL", "PA", "PO"}},
        {16966, 177, true, "slots", {"WID", "LENG", "INDA", "STA1", "RAD", "CPA", "CPO"}},
        {16967, 177, true, "arcs", {"AFSL", "STA1", "RAD", "WID", "CPA", "CPO"}},
        {16968, 230, false, "pocket", {"RTP", "SDIS", "RFP", "DP", "MID"}},
    };
    for (const CyclePicture& c : pictures) DrawCyclePicture(c);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_802d_pictures <res folder>\n");
        return 2;
    }
    // Fonts and font metrics need a QGuiApplication, so it must exist before the first drawing
    // that has text. The argument check comes earlier and works without it.
    QGuiApplication app(argc, argv);
    g_folder = QString::fromLocal8Bit(argv[1]);
    // Creates missing parent folders as well, and an existing folder is no error.
    QDir().mkpath(g_folder);
    DrawSoftKey(kSoftKeyUp, 0, false);
    DrawSoftKey(kSoftKeyDown, 0, true);
    DrawSoftKey(kLeftExtraUp, -1, false);
    DrawSoftKey(kLeftExtraDown, -1, true);
    DrawSoftKey(kRightExtraUp, 1, false);
    DrawSoftKey(kRightExtraDown, 1, true);
    for (const PadKey& key : kPadKeys) {
        DrawPadKey(key, key.up, false);
        DrawPadKey(key, key.down, true);
    }
    DrawLogo();
    DrawMillPanel();
    DrawMeasurePictures();
    DrawToolSymbols();
    DrawCyclePictures();
    // 0 means every picture was saved, 1 that at least one failed; 2 is kept for wrong usage
    // above.
    return g_failures == 0 ? 0 : 1;
}
