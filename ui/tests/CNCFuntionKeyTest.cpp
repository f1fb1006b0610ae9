/*
 * Renders function keys off screen and checks the pixels: captions with arrows, captions too wide
 * for the key, the raised and pressed looks, the dark label and the triangles. Configure gives a
 * key its size, colours and font, the test then sets the mode it wants, and probe::Shot takes the
 * picture. Where the font alone decides the look, the test paints the same caption with QPainter
 * and compares whole images; elsewhere it counts pixels near a colour, which leaves room for
 * smoothed edges.
 */
#include "ui/CNCFuntionKey.h"

#include "platform/Codepage.h"
#include "ui/tests/RenderProbe.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr kt::COLORREF kFace = 0xCBC3C0;   // RGB 192, 195, 203
// A COLORREF holds red in its lowest byte. These two are greys, so their byte order makes no
// difference.
constexpr kt::COLORREF kLight = 0xF0F0F0;
constexpr kt::COLORREF kShadow = 0x1E1E1E;

// A fixed-width font with a size in pixels: characters share one advance, which the arrow test
// uses to find the last cell, and the screen's resolution has no influence.
QFont KeyFont() {
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setPixelSize(14);
    return f;
}

void Configure(CCNCFuntionKey& key, QSize size) {
    key.resize(size);
    key.SetColors(0x000000, kFace, kLight, kShadow);
    key.SetKeyFont(KeyFont());
}

TEST(CNCFuntionKey, ATrailingDownArrowIsDrawnInTheLastCharacterCell) {
    CCNCFuntionKey key;
    Configure(key, {70, 24});
    key.SetFramed(false);
    // The two bytes are the down arrow in code page 936. As the last character it is drawn with
    // lines and not taken from the font.
    key.SetKeyText("ABC\xA1\xFD");
    QImage image = probe::Shot(key);

    QFontMetrics m(KeyFont());
    // The arrow counts as one blank cell, so the caption is measured as ABC and a space, and a
    // quarter of that is one cell.
    int w = m.horizontalAdvance("ABC "), h = m.height(), cell = w / 4;
    // The right and bottom edges of the caption box centred in the 70 by 24 key. With w 32 and h
    // 17 they are 51 and 20.
    int xr = int((70 - w) * 0.5 + w), yb = int((24 - h) * 0.5 + h);
    // The middle of the last cell and the reach of the arrow head, a third of the height rounded.
    // With the same numbers the cell is 8 wide, x is 47 and d is 6.
    int x = (xr - cell + xr) / 2, d = int(h * 0.3333 + 0.5);
    // A solid shaft over the cell's height, and the head's two ends above its bottom.
    EXPECT_EQ(probe::Count(image, QRect(x, yb - h + 1, 1, h - 2), Qt::black, 60), h - 2);
    EXPECT_GT(probe::Count(image, QRect(x - d - 1, yb - d - 1, 3, 3), Qt::black, 90), 0);
    EXPECT_GT(probe::Count(image, QRect(x + d - 1, yb - d - 1, 3, 3), Qt::black, 90), 0);
    // The arrow must not replace the rest of the caption, so there has to be ink to the left of
    // its cell too.
    EXPECT_GT(probe::Count(image, QRect(0, 0, xr - cell, 24), Qt::black, 60), 20);  // the letters

    // An up arrow has its head at the top.
    key.SetKeyText("ABC\xA1\xFC");
    image = probe::Shot(key);
    // Same column and same reach as before, now measured from the top of the cell.
    EXPECT_GT(probe::Count(image, QRect(x - d - 1, yb - h + d - 1, 3, 3), Qt::black, 90), 0);
}

TEST(CNCFuntionKey, ALeadingArrowIsDrawnAsTheFontsCharacter) {
    CCNCFuntionKey key;
    Configure(key, {70, 24});
    key.SetFramed(false);
    // The literal is split because A and B are hexadecimal digits and would otherwise be read as
    // part of the escape before them.
    key.SetKeyText("\xA1\xFD" "AB");
    QImage expected(70, 24, QImage::Format_RGB32);
    expected.fill(kt::ToQColor(kFace));
    {
        // The block ends the painter before the image is compared.
        QPainter p(&expected);
        p.setFont(KeyFont());
        p.setPen(Qt::black);
        p.drawText(expected.rect(), Qt::AlignCenter | Qt::TextSingleLine, kt::FromCp936("\xA1\xFD" "AB"));
    }
    EXPECT_EQ(probe::Shot(key), expected);
}

// A caption wider than its key ("MEASUR" in a 44-pixel key) shows whole: no ink in the outer
// columns, where a centred caption in its own size is cut; a short one keeps its size.
TEST(CNCFuntionKey, ACaptionWiderThanTheKeyIsDrawnSmallerToShowWhole) {
    struct Case {
        const char* caption;
        int width;
    };
    for (Case c : {Case{"MEASUR", 44}, Case{"C.INPUT", 44}, Case{"PARTS:0", 40}}) {
        SCOPED_TRACE(c.caption);
        CCNCFuntionKey key;
        Configure(key, {c.width, 18});
        key.SetFramed(false);
        key.SetKeyText(c.caption);
        // Makes sure the case tests what it says: in its own size the caption really is wider than
        // the key. With another font that might not hold.
        ASSERT_GT(QFontMetrics(KeyFont()).horizontalAdvance(kt::FromCp936(c.caption)), c.width);
        const QImage image = probe::Shot(key);
        EXPECT_EQ(probe::Count(image, QRect(0, 0, 1, 18), Qt::black, 90), 0);
        EXPECT_EQ(probe::Count(image, QRect(c.width - 1, 0, 1, 18), Qt::black, 90), 0);
        // A key that drew nothing would pass the two column checks, so some ink is required as
        // well.
        EXPECT_GT(probe::Count(image, image.rect(), Qt::black, 60), 20);
    }
    // "ABS" fits and is drawn as the font draws it.
    CCNCFuntionKey key;
    // The same 44 pixels as for MEASUR, so the difference lies in the caption and not in the key.
    Configure(key, {44, 18});
    key.SetFramed(false);
    key.SetKeyText("ABS");
    QImage expected(44, 18, QImage::Format_RGB32);
    expected.fill(kt::ToQColor(kFace));
    {
        QPainter p(&expected);
        p.setFont(KeyFont());
        p.setPen(Qt::black);
        p.drawText(expected.rect(), Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("ABS"));
    }
    EXPECT_EQ(probe::Shot(key), expected);
}

TEST(CNCFuntionKey, PressingAFramedKeySwapsTheBevelButNotTheCaptionColour) {
    CCNCFuntionKey key;
    Configure(key, {60, 24});
    key.SetKeyText("ABS");
    QImage raised = probe::Shot(key);
    key.SetPressed(true);
    QImage pressed = probe::Shot(key);
    // The probes sit on the frame of a 60 by 24 key: two pixels deep at the left and top, the
    // outermost one at the right and bottom. Pressing must exchange light and shadow at all six.
    struct Probe { QPoint at; QColor raised; };
    const QColor light = kt::ToQColor(kLight), shadow = kt::ToQColor(kShadow);
    for (Probe pr : {Probe{{0, 12}, light}, Probe{{1, 12}, light}, Probe{{30, 0}, light}, Probe{{30, 1}, light},
                     Probe{{59, 12}, shadow}, Probe{{30, 23}, shadow}}) {
        EXPECT_EQ(raised.pixelColor(pr.at), pr.raised) << pr.at.x() << "," << pr.at.y();
        EXPECT_EQ(pressed.pixelColor(pr.at), pr.raised == light ? shadow : light) << pr.at.x() << "," << pr.at.y();
    }
    // Leaves out 3 pixels on each side, 60 - 6 by 24 - 6, because the dark side of the frame is
    // close to black and could be counted as caption.
    const QRect inner(3, 3, 54, 18);
    EXPECT_GT(probe::Count(pressed, inner, Qt::black, 60), 10);
    // Amounts of ink are compared and not places, so the test does not demand that the caption
    // stays on the same pixels when pressed.
    EXPECT_EQ(probe::Count(pressed, inner, Qt::black, 60), probe::Count(raised, inner, Qt::black, 60));
}

TEST(CNCFuntionKey, AnUnframedPressedKeyIsInvertedOrWhite) {
    struct Case { bool inverted; QColor face; QColor text; };
    for (Case c : {Case{true, Qt::black, Qt::white}, Case{false, Qt::white, Qt::black}}) {
        CCNCFuntionKey key;
        Configure(key, {60, 24});
        key.SetFramed(false);
        key.SetInvertedPressLook(c.inverted);
        key.SetKeyText("REL");
        key.SetPressed(true);
        QImage image = probe::Shot(key);
        // Without a frame the corner already shows the face colour.
        EXPECT_EQ(image.pixelColor(1, 1), c.face) << c.inverted;
        EXPECT_GT(probe::Count(image, image.rect(), c.text, 60), 10) << c.inverted;
    }
}

TEST(CNCFuntionKey, DarkLabelWithoutCaptionFallsThroughToTheTriangle) {
    CCNCFuntionKey key;
    Configure(key, {60, 30});
    key.SetFramed(false);
    key.SetKeyStyle(true);
    key.SetTriangleMode(true);
    QImage image = probe::Shot(key);
    // With no caption there is no label to draw, so its dark grey may not appear at all and the
    // triangle takes its place.
    EXPECT_EQ(probe::Count(image, image.rect(), QColor(0x40, 0x40, 0x40), 0), 0);
    EXPECT_GT(probe::Count(image, image.rect(), Qt::black, 0), 10);

    // Triangle mode is still on, so this also shows that a caption takes precedence over the
    // triangle.
    key.SetKeyText("POS");
    image = probe::Shot(key);
    EXPECT_EQ(image.pixelColor(4, 6), QColor(0x40, 0x40, 0x40));
    // The label does not reach the edge of the key: at x 2 the face is still visible, at x 4 the
    // label has begun.
    EXPECT_EQ(image.pixelColor(2, 6), kt::ToQColor(kFace));
    EXPECT_GT(probe::Count(image, QRect(3, 5, 54, 20), Qt::white, 60), 10);
}

TEST(CNCFuntionKey, TrianglesPointTheirWay) {
    // Directions 0 to 3 point left, right, up and down. A sideways triangle is 6 wide and 11 high,
    // an upright one the other way round.
    struct Case { int direction; int width; int height; bool tipLeftOrTop; };
    for (Case c : {Case{0, 6, 11, true}, Case{1, 6, 11, false}, Case{2, 11, 6, true}, Case{3, 11, 6, false}}) {
        CCNCFuntionKey key;
        Configure(key, {60, 30});
        key.SetFramed(false);
        key.SetTriangleDirection(c.direction);
        key.SetTriangleMode(true);
        QImage image = probe::Shot(key);
        QRect box = probe::Extent(image, image.rect(), Qt::black, 100);
        // Smoothed edges can fall on either side of the colour tolerance, hence the slack in size
        // and position.
        EXPECT_NEAR(box.width(), c.width, 1.5) << c.direction;
        EXPECT_NEAR(box.height(), c.height, 1.5) << c.direction;
        EXPECT_NEAR(box.center().x(), 30, 2) << c.direction;
        EXPECT_NEAR(box.center().y(), 15, 2) << c.direction;
        // The base is the longer black run: on the far side from the tip.
        bool vertical = c.direction < 2;
        QRect nearEdge = vertical ? QRect(box.left(), box.top(), 1, box.height()) : QRect(box.left(), box.top(), box.width(), 1);
        // QRect's right() and bottom() are the last column and row inside the box. For direction 0
        // the left column holds the tip and the right one the base, so the near count is the
        // smaller.
        QRect farEdge = vertical ? QRect(box.right(), box.top(), 1, box.height()) : QRect(box.left(), box.bottom(), box.width(), 1);
        int nearCount = probe::Count(image, nearEdge, Qt::black, 100), farCount = probe::Count(image, farEdge, Qt::black, 100);
        EXPECT_EQ(nearCount < farCount, c.tipLeftOrTop) << c.direction;
    }
}

}  // namespace
