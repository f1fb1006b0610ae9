// Draws the pictures of the HNC-21T front from its layout table: the front with the screen dark
// (20901) and lit (20902), the soft keys and the forty MDI keys as up/down pairs with both
// captions, the Upper key's lamp pair, the emergency stop released and pressed, the logo and the
// three override icons. Run by the build:   make_hnc21t_pictures <res folder>
#include "controllers/hnc21t/HncFrontLayout.h"
#include "controllers/hnc21t/core/HncOperatorPanel.h"
#include "controllers/hnc21t/panels/HncScreenLogic.h"

#include "tools/pictures/ResourcePictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

using namespace hnc21t;

namespace {

// Set by main before the first drawing; Save() reads it for each picture.
QString g_folder;
// Counts failed saves, so one failure does not stop the remaining pictures but still shows in the
// exit code.
int g_failures = 0;

QFont Font(int pixels, bool bold = false) { return PictureFont(pixels, bold); }

void Save(int id, const QImage& image) {
    if (!SaveResourcePicture(g_folder, id, image, "make_hnc21t_pictures")) ++g_failures;
}

// Transparent unless a fill is given, so a key's rounded corners are left unpainted; the front,
// the logo and the override icons pass a solid colour.
QImage Blank(int w, int h, QColor fill = Qt::transparent) { return BlankPicture(w, h, fill); }

// A key cap: rounded, lit from the top; pressed caps are darker and one pixel lower.
void Cap(QPainter& p, QRectF r, QColor face, bool pressed) {
    // Stays switched on in the caller's painter; SoftKeys() and MdiKey() rely on this for what
    // they draw next. Cap() also leaves the painter without a pen, so a caller must set one before
    // its text.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 44, 52));
    p.drawRoundedRect(r, 4, 4);
    // Leaves 1.5 pixels of the dark base above and 2.5 below, which reads as the key's height.
    // Pressed, the shift by one turns this into 2.5 above and 1.5 below.
    QRectF top = r.adjusted(1.5, 1.5, -1.5, -2.5);
    if (pressed) top.translate(0, 1);
    // Built after the shift so that the shading moves with the cap.
    QLinearGradient g(top.topLeft(), top.bottomLeft());
    const QColor c = pressed ? face.darker(125) : face;
    g.setColorAt(0, c.lighter(120));
    g.setColorAt(1, c.darker(110));
    p.setBrush(g);
    p.drawRoundedRect(top, 3, 3);
}

// Both fronts come from the same drawing, so they match outside the glass; lit changes just the
// glass colour and the picture's id.
void Front(bool lit) {
    QImage image = Blank(kFrontWidth, kFrontHeight, QColor(176, 186, 198));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The body, a little lighter at the top.
    QLinearGradient body(0, 0, 0, kFrontHeight);
    body.setColorAt(0, QColor(196, 204, 214));
    body.setColorAt(1, QColor(160, 170, 184));
    p.fillRect(image.rect(), body);
    p.setPen(QPen(QColor(110, 118, 130), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, kFrontWidth - 2, kFrontHeight - 2));
    // The screen bezel and the glass.
    const QRectF glass(kScreenLeft, kScreenTop, kScreenRight - kScreenLeft, kScreenBottom - kScreenTop);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(52, 56, 66));
    p.drawRoundedRect(glass.adjusted(-6, -6, 6, 6), 6, 6);
    p.setBrush(lit ? QColor(212, 208, 200) : QColor(16, 20, 26));
    p.drawRect(glass);
    // The soft-key strip and the key pad's field.
    p.setBrush(QColor(140, 150, 164));
    p.drawRoundedRect(QRectF(kScreenLeft, kSoftKeyTop - 4, kScreenRight - kScreenLeft, kSoftKeyHeight + 8), 4, 4);
    // Four pitches plus one key width span five columns, and seven pitches plus one key height
    // span eight rows, which holds the forty keys. The 16 is a margin of 8 on each side.
    p.drawRoundedRect(QRectF(kMdiLeft - 8, kMdiTop - 8, 4 * kMdiPitchX + kMdiKeyWidth + 16, 7 * kMdiPitchY + kMdiKeyHeight + 16), 6, 6);
    // The maker's line and the ring of the emergency stop.
    p.setPen(QColor(30, 60, 120));
    p.setFont(Font(20, true));
    p.drawText(QRectF(kMdiLeft, kEmergencyTop + 10, 180, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("HNC-21T"));
    p.setFont(Font(11));
    p.drawText(QRectF(kMdiLeft, kEmergencyTop + 40, 180, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("CNC lathe controller"));
    // The machine operator panel: its plate and the group names over the rows of keys.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 130, 146));
    p.drawRoundedRect(QRectF(4, kOperatorPanelTop, kFrontWidth - 8, kFrontHeight - kOperatorPanelTop - 4), 6, 6);
    p.setFont(Font(10, true));
    for (const PanelGroup& g : kPanelGroups) {
        // A group of three keys is two pitches plus one key wide, a single key just its own width.
        // The band starts 15 pixels above the row and is 13 high, so its rule lies 2 pixels above
        // the keys.
        const QRectF band(PanelKeyLeft(g.column), kPanelRowTop[g.row] - 15, (g.span - 1) * kPanelPitchX + kPanelKeyWidth, 13);
        p.setPen(QColor(235, 238, 242));
        p.drawText(band, Qt::AlignCenter, QString::fromUtf8(g.name));
        p.setPen(QPen(QColor(200, 206, 214), 1));
        p.drawLine(band.bottomLeft(), band.bottomRight());
    }
    Save(lit ? kBackgroundOn : kBackgroundOff, image);
}

// What an operator-panel picture says: the shared override pictures are the group's minus,
// 100 % and plus.
QString PanelCaption(const hnc21t::PanelKeyInfo& k) {
    // Chosen by the picture and not by the key, because keys that share a picture must also share
    // its caption.
    switch (k.offUp) {
    case 20254: return QStringLiteral("\u2212");
    case 20250: return QStringLiteral("100%");
    case 20256: return QStringLiteral("+");
    default: return QString::fromUtf8(k.caption);
    }
}

// The lamp has three states: negative for a key without one, 0 for dark and 1 for lit.
QImage PanelKey(const hnc21t::PanelKeyInfo& k, bool pressed, int lamp) {
    QImage image = Blank(kPanelKeyWidth, kPanelKeyHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const bool start = k.id == hnc21t::kKeyCycleStart, hold = k.id == hnc21t::kKeyFeedHold;
    const QColor face = start ? QColor(60, 150, 70) : hold ? QColor(190, 60, 50) : QColor(232, 234, 238);
    Cap(p, QRectF(0, 0, kPanelKeyWidth, kPanelKeyHeight), face, pressed);
    const QString text = PanelCaption(k);
    p.setPen(start || hold ? Qt::white : QColor(20, 20, 30));
    // Longer captions get smaller type: up to three characters 12 pixels, four 9, five or six 8,
    // seven or eight 7, and beyond that 6. "100%" is therefore drawn at 9.
    p.setFont(Font(text.size() > 8 ? 6 : text.size() > 6 ? 7 : text.size() > 4 ? 8 : text.size() > 3 ? 9 : 12, true));
    const double dy = pressed ? 1 : 0;
    // Starts where the lamp ends, at 3 + 5 = 8 pixels, and moves down with it when pressed. Keys
    // without a lamp keep the same space, so captions line up along a row.
    p.drawText(QRectF(1, 8 + dy, kPanelKeyWidth - 2, kPanelKeyHeight - 10), Qt::AlignCenter, text);
    if (lamp >= 0) {
        // The key's lamp at its top edge.
        p.setPen(QPen(QColor(30, 30, 30), 1));
        p.setBrush(lamp ? QColor(250, 210, 40) : QColor(90, 80, 50));
        p.drawRoundedRect(QRectF(kPanelKeyWidth / 2.0 - 8, 3 + dy, 16, 5), 2, 2);
    }
    return image;
}

void OperatorPanelKeys() {
    for (const hnc21t::PanelKeyInfo& k : hnc21t::PanelKeys()) {
        // A zero onUp means the key has no lit pictures, and its unlit ones are then drawn without
        // a lamp.
        const int lamp = k.onUp ? 0 : -1;
        Save(k.offUp, PanelKey(k, false, lamp));
        Save(k.offDown, PanelKey(k, true, lamp));
        if (k.onUp) {
            Save(k.onUp, PanelKey(k, false, 1));
            // Where both lit states share one id, the raised picture is kept; saving the pressed
            // one too would overwrite it.
            if (k.onDown != k.onUp) Save(k.onDown, PanelKey(k, true, 1));
        }
    }
}

void SoftKeys() {
    for (int n = 0; n < 10; ++n)
        for (int pressed = 0; pressed < 2; ++pressed) {
            QImage image = Blank(kSoftKeyWidth, kSoftKeyHeight);
            QPainter p(&image);
            Cap(p, QRectF(0, 0, kSoftKeyWidth, kSoftKeyHeight), QColor(90, 98, 112), pressed != 0);
            p.setPen(Qt::white);
            p.setFont(Font(11, true));
            p.drawText(QRectF(0, pressed, kSoftKeyWidth, kSoftKeyHeight - 2), Qt::AlignCenter, QStringLiteral("F%1").arg(n + 1));
            // Up and down alternate: F1 takes offsets 0 and 1, F10 takes 18 and 19. The same 0 or
            // 1 also moves the caption down a pixel with the cap.
            Save(kFirstSoftKeyPicture + 2 * n + pressed, image);
        }
}

QImage MdiKey(int id, bool pressed, bool lampOn) {
    QImage image = Blank(kMdiKeyWidth, kMdiKeyHeight);
    QPainter p(&image);
    // Keys that type no text count as editing keys, along with two ids named here. They get a grey
    // cap and white ink instead of the light cap with dark ink.
    const bool editing = MdiKeyText(id, 0).empty() || id == 20340 || id == 20350;
    // The test for 20365 comes first, so that key is blue whichever group it falls in; its ink
    // still follows the group.
    const QColor face = id == 20365 ? QColor(70, 110, 170) : editing ? QColor(120, 128, 140) : QColor(236, 238, 240);
    Cap(p, QRectF(0, 0, kMdiKeyWidth, kMdiKeyHeight), face, pressed);
    const MdiCaption caption = MdiKeyCaption(id);
    const QColor ink = editing ? Qt::white : QColor(20, 20, 30);
    const double dy = pressed ? 1 : 0;
    const QString plain = QString::fromUtf8(caption.plain);
    // An empty shifted caption means the key has one legend, which is then centred. The pointer is
    // read here, so it must not be null.
    if (*caption.shifted) {
        p.setPen(QColor(190, 40, 40));
        p.setFont(Font(10, true));
        p.drawText(QRectF(5, 2 + dy, 18, 13), Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(caption.shifted));
        p.setPen(ink);
        p.setFont(Font(15, true));
        // The plain character sits low on the right, clear of the small red shifted one at the
        // upper left.
        p.drawText(QRectF(14, 8 + dy, kMdiKeyWidth - 20, kMdiKeyHeight - 12), Qt::AlignRight | Qt::AlignVCenter, plain);
    } else {
        p.setPen(ink);
        p.setFont(Font(plain.size() > 2 ? 11 : 15, true));
        p.drawText(QRectF(0, dy, kMdiKeyWidth, kMdiKeyHeight - 2), Qt::AlignCenter, plain);
    }
    // On other keys lampOn has no effect.
    if (id == kUpperId) {
        // The lamp in the key's corner.
        p.setPen(QPen(QColor(30, 30, 30), 1));
        p.setBrush(lampOn ? QColor(60, 240, 60) : QColor(40, 80, 40));
        p.drawEllipse(QRectF(kMdiKeyWidth - 11, 4 + dy, 6, 6));
    }
    return image;
}

void MdiKeys() {
    for (int i = 0; i < kMdiKeys; ++i) {
        const int id = kFirstMdiKeyId + i;
        const int picture = MdiUpPicture(id);
        Save(picture, MdiKey(id, false, false));
        // The pressed picture takes the id right after the raised one, so MdiUpPicture() must
        // leave that number free.
        Save(picture + 1, MdiKey(id, true, false));
    }
    // The loop has already saved the Upper key with its lamp dark; this adds the lit pair under
    // separate ids.
    Save(kUpperOnPicture, MdiKey(kUpperId, false, true));
    Save(kUpperOnPicture + 1, MdiKey(kUpperId, true, true));
}

void EmergencyStop(bool pressed) {
    QImage image = Blank(kEmergencySize, kEmergencySize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(kEmergencySize / 2.0, kEmergencySize / 2.0);
    p.setPen(QPen(QColor(60, 60, 20), 1));
    p.setBrush(QColor(240, 200, 20));
    // The radius is fixed while the picture's size comes from the layout; with its outline the
    // ring needs 89 pixels and would be cut off in a smaller picture.
    p.drawEllipse(c, 44, 44);
    // The highlight sits 8 pixels up and left of the centre. Parts of the head beyond the
    // gradient's radius keep its last, darkest colour.
    QRadialGradient head(c - QPointF(8, 8), pressed ? 30 : 38);
    head.setColorAt(0, pressed ? QColor(190, 40, 40) : QColor(255, 110, 100));
    head.setColorAt(1, pressed ? QColor(90, 0, 0) : QColor(170, 0, 0));
    p.setBrush(head);
    p.setPen(QPen(QColor(70, 0, 0), 1.5));
    // Pressed, the head shrinks from radius 32 to 28 and shows more of the yellow ring, so it
    // looks pushed in.
    p.drawEllipse(c, pressed ? 28 : 32, pressed ? 28 : 32);
    Save(pressed ? kEmergencyPressed : kEmergencyReleased, image);
}

void Logo() {
    QImage image = Blank(kLogoWidth, kLogoHeight, QColor(0, 0, 160));
    QPainter p(&image);
    p.setPen(Qt::white);
    p.setFont(Font(12, true));
    p.drawText(QRectF(0, 0, kLogoWidth, kLogoHeight), Qt::AlignCenter, QStringLiteral("HNC-21T"));
    Save(kLogoPicture, image);
}

void OverrideIcons() {
    // Feed, rapid (a double arrow) and spindle (a turning arc).
    for (int n = 0; n < 3; ++n) {
        QImage image = Blank(kOverrideIconSize, kOverrideIconSize, QColor(255, 255, 0));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1.5));
        if (n == 2) {
            // Starts at 30 degrees and turns 300 counter-clockwise to 330, leaving a gap on the
            // right. The short line after it marks the end at the upper right.
            p.drawArc(QRectF(3, 3, 10, 10), 30 * 16, 300 * 16);
            p.drawLine(QPointF(12, 4), QPointF(13, 7));
        } else {
            // Draws n + 1 arrowheads: feed has one at x = 4, rapid a second at x = 9.
            for (int k = 0; k <= n; ++k) {
                const double x = 4 + 5 * k;
                p.drawLine(QPointF(x, 4), QPointF(x + 4, 8));
                p.drawLine(QPointF(x + 4, 8), QPointF(x, 12));
            }
        }
        // kOverrideIcons must list its ids in the order feed, rapid, spindle.
        Save(kOverrideIcons[n], image);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_hnc21t_pictures <res folder>\n");
        return 2;
    }
    // Must come before the first drawing call, because Save() takes the folder from this global.
    g_folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_folder);
    Front(false);
    Front(true);
    SoftKeys();
    MdiKeys();
    OperatorPanelKeys();
    EmergencyStop(false);
    EmergencyStop(true);
    Logo();
    OverrideIcons();
    // The count is reduced to 1 because many systems keep only the low eight bits of an exit code,
    // where 256 failures would read as success.
    return g_failures ? 1 : 0;
}
