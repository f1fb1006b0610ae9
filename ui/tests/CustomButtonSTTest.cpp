/*
 * Paints three controls, a bitmap button, a list of sample lines and a gradient label, and checks
 * their pixels. The button tests go through KeyPanel, which puts one key on a panel that records
 * messages. The key's face follows either the press or an image index, and a held key with a
 * target sends the panel a message at each timer tick, which the test triggers by hand. The list
 * and label tests set a state, take a picture and compare or count pixels.
 */
#include "platform/gui/Resources.h"
#include "ui/CustomButtonST.h"
#include "ui/CustomListBox.h"
#include "ui/GradientStatic.h"
#include "ui/tests/PanelTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace paneltest;

namespace {

// How many pixels of the colour an image holds inside a rectangle.
int CountColour(const QImage& img, const QRect& r, QColor c) {
    int n = 0;
    // bottom() and right() of a QRect are the last row and column inside it, hence <=: the
    // rectangle 0, 0, 60, 6 covers rows 0 to 5. It must lie inside the image. Only the exact
    // colour counts, so blended edge pixels are left out.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += img.pixelColor(x, y) == c;
    return n;
}

struct KeyPanel {
    Recorder panel;
    // A child held by value: declared after panel, it is destroyed first and takes itself off the
    // panel's child list. In the other order the panel would try to delete a member.
    Ticked<CCustomButtonST> key{&panel};
    explicit KeyPanel(QSize size = {60, 40}) {
        panel.resize(160, 120);
        key.setGeometry(10, 10, size.width(), size.height());
        key.SetDlgCtrlID(1300);
        ShowAndWait(panel);
    }
};

TEST(CustomButtonST, WithoutBitmapsTheFaceIsBlackWithTheWhiteCaptionCentred) {
    KeyPanel p;
    p.key.LoadBitmaps("/nonexistent/a.bmp", "/nonexistent/b.bmp", 0, 0xFFFFFF);
    EXPECT_FALSE(p.key.HasBitmap(0));
    EXPECT_FALSE(p.key.HasBitmap(1));
    p.key.setText("RESET");
    QImage img = Shot(p.key);
    EXPECT_EQ(img.pixelColor(1, 1), QColor(Qt::black));
    // White ink sits in the middle band, none near the edges.
    EXPECT_GT(CountColour(img, QRect(10, 12, 40, 16), Qt::white), 5);
    EXPECT_EQ(CountColour(img, QRect(0, 0, 60, 6), Qt::white), 0);

    p.key.setEnabled(false);  // disabled: face, no caption
    EXPECT_EQ(CountColour(Shot(p.key), p.key.rect(), Qt::white), 0);
}

TEST(CustomButtonST, ImageIndexChoosesTheFaceInsteadOfThePress) {
    kt::ResourceRegistry::Instance().Register(kt::ResourceKind::Bitmap, 32101, Solid(50, 30, Qt::darkGray).toImage());
    kt::ResourceRegistry::Instance().Register(kt::ResourceKind::Bitmap, 32102, Solid(50, 30, Qt::darkRed).toImage());
    KeyPanel p;
    p.key.LoadBitmapsFromResource(32101, 32102, 0, 0);
    // Loading resizes the key from 60 x 40 to the bitmap's 50 x 30, so the probe at (40, 25) lies
    // near the lower right corner.
    EXPECT_EQ(p.key.size(), QSize(50, 30));
    QTest::mousePress(&p.key, Qt::LeftButton, {}, QPoint(25, 15));
    EXPECT_EQ(Shot(p.key).pixelColor(40, 25), QColor(Qt::darkRed));
    QTest::mouseRelease(&p.key, Qt::LeftButton, {}, QPoint(25, 15));

    // From here a press no longer changes the face: index 0 shows the first bitmap even while the
    // key is held.
    p.key.SetUseImageIndex(true);
    QTest::mousePress(&p.key, Qt::LeftButton, {}, QPoint(25, 15));
    EXPECT_EQ(Shot(p.key).pixelColor(40, 25), QColor(Qt::darkGray));
    QTest::mouseRelease(&p.key, Qt::LeftButton, {}, QPoint(25, 15));
    p.key.SetImageIndex(1);
    EXPECT_EQ(Shot(p.key).pixelColor(40, 25), QColor(Qt::darkRed));
    p.key.SetImageIndex(0);
    EXPECT_EQ(Shot(p.key).pixelColor(40, 25), QColor(Qt::darkGray));
}

TEST(CustomButtonST, LampAndArrowAreDrawnEvenWhenDisabled) {
    KeyPanel p({40, 40});
    p.key.SetLampVisible(true);
    p.key.SetLampOn(true);
    p.key.setEnabled(false);
    // The key stays disabled for the rest of the test, so the arrow is seen in that state too.
    EXPECT_EQ(Shot(p.key).pixelColor(6, 6), QColor(0, 255, 0));
    p.key.SetLampOn(false);
    EXPECT_EQ(Shot(p.key).pixelColor(6, 6), QColor(27, 48, 15));

    p.key.SetLampVisible(false);
    // On a black face the arrow is black too: give the face a colour to see it.
    QTemporaryDir dir;
    QString face = dir.filePath("face.bmp");
    // LoadBitmaps takes file paths, so the white face is written to a temporary directory that
    // removes itself. The same file serves both faces.
    Solid(40, 40, Qt::white).save(face, "BMP");
    p.key.LoadBitmaps(face.toStdString(), face.toStdString(), 0, 0);
    // The probe areas mirror each other around (20, 20): rows 8 to 15 above and 25 to 32 below,
    // and the same turned sideways. A symmetric shape would give equal counts on opposite sides,
    // so the larger count shows where the arrow points.
    auto arrowPixels = [&](int direction) {
        p.key.SetArrow(true, direction);
        p.key.update();
        QImage img = Shot(p.key);
        // black pixels above, below, left and right of the centre (20, 20)
        return std::array<int, 4>{CountColour(img, QRect(12, 8, 17, 8), Qt::black),
                                  CountColour(img, QRect(12, 25, 17, 8), Qt::black),
                                  CountColour(img, QRect(8, 12, 8, 17), Qt::black),
                                  CountColour(img, QRect(25, 12, 8, 17), Qt::black)};
    };
    auto up = arrowPixels(0);
    EXPECT_EQ(arrowPixels(-1), up);  // any other value points up
    auto down = arrowPixels(1), right = arrowPixels(2), left = arrowPixels(3);
    EXPECT_GT(up[0], up[1]);
    EXPECT_GT(down[1], down[0]);
    EXPECT_GT(right[3], right[2]);
    EXPECT_GT(left[2], left[3]);
}

TEST(CustomButtonST, RepeatTicksOnlyWithATargetAndStopOnRelease) {
    KeyPanel p;
    QTest::mousePress(&p.key, Qt::LeftButton, {}, QPoint(5, 5));
    // Without a target there is nobody to notify, so the press starts no timer.
    EXPECT_FALSE(p.key.Repeating());
    QTest::mouseRelease(&p.key, Qt::LeftButton, {}, QPoint(5, 5));

    p.key.SetRepeatNotify(&p.panel, kt::WM_USER);
    QTest::mousePress(&p.key, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(p.key.Timers().Period(CCustomButtonST::kRepeatTimer), 100);
    // Ticks are sent by hand so that the count does not hang on real time; at 100 ms each, a hold
    // of 350 ms contains those at 100, 200 and 300.
    for (int tick = 0; tick < 3; ++tick) p.key.Tick(CCustomButtonST::kRepeatTimer);  // 350 ms held
    QTest::mouseRelease(&p.key, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(p.key.Timers().Period(CCustomButtonST::kRepeatTimer), -1);
    // This late tick must send nothing, so the count below is 3, not 4.
    p.key.Tick(CCustomButtonST::kRepeatTimer);  // a tick already queued at the release
    QTest::qWait(1);
    EXPECT_EQ(p.panel.Count(kt::WM_USER), 3);
    EXPECT_EQ(p.panel.got.front().wParam, 1300u);
    QTest::qWait(200);
    EXPECT_EQ(p.panel.Count(kt::WM_USER), 3);
}

TEST(CustomListBox, SampleLinesHaveTheItemWidthAndTurnWhiteWhenSelected) {
    CCustomListBox list;
    list.resize(120, 140);
    for (const char* t : {"1", "2", "3", "5", "7"}) list.addItem(t);
    list.SetLineColor(0x0000FF);
    ShowAndWait(list);
    // The list holds the focus on every display, as a window manager gives it: its current
    // item, the first, has the focus then.
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    ASSERT_TRUE(list.hasFocus());
    // Each item's line, of its width, is white on the one item named and red on the others.
    auto expectLines = [&list](int white, const char* state) {
        const QImage img = Shot(list);
        for (int item = 0; item < 5; ++item) {
            // visualItemRect is relative to the viewport while the picture covers the whole list,
            // so the viewport's offset is added.
            QRect r = list.visualItemRect(list.item(item)).translated(list.viewport()->pos());
            const int x = r.left() + 60;
            const QColor colour = item == white ? QColor(Qt::white) : QColor(255, 0, 0);
            int inked = 0;
            // Walks down one column of pixels, 60 to the right of the item's left edge, so the
            // count is the line's thickness.
            for (int y = r.top(); y <= r.bottom(); ++y) inked += img.pixelColor(x, y) == colour;
            EXPECT_EQ(inked, CCustomListBox::kLineWidths[size_t(item)]) << state << " item " << item;
        }
    };
    // The first item is current but not selected: focus alone turns its line white.
    ASSERT_EQ(list.currentRow(), 0);
    ASSERT_TRUE(list.selectedItems().isEmpty());
    expectLines(0, "focused");
    list.setCurrentRow(2);
    expectLines(2, "selected and focused");
    list.clearFocus();
    ASSERT_FALSE(list.hasFocus());
    expectLines(2, "selected");
    EXPECT_EQ(CCustomListBox::LineWidthOf(5), 0);
}

TEST(GradientStatic, ThreeBytesFillSolidSixGiveAGradientAndTwoCaptions) {
    CGradientStatic label;
    label.resize(100, 80);
    label.SetText("Sky");
    // Three bytes are one colour in red, green, blue order; six are a top and a bottom colour.
    const std::uint8_t solid[3] = {10, 200, 30};
    label.SetColorBytes(solid, 3);
    QImage img = Shot(label);
    EXPECT_FALSE(label.IsGradient());
    EXPECT_EQ(img.pixelColor(90, 70), QColor(10, 200, 30));
    EXPECT_EQ(img.pixelColor(1, 1), QColor(255, 255, 219));  // caption strip, top-left
    // With one colour the bottom-left corner shows the fill, as there is no second caption.
    EXPECT_EQ(img.pixelColor(1, 78), QColor(10, 200, 30));

    const std::uint8_t two[6] = {0, 0, 0, 200, 100, 0};
    label.SetColorBytes(two, 6);
    img = Shot(label);
    EXPECT_TRUE(label.IsGradient());
    // Red rises from 0 at the top toward 200 at the bottom, so row 16 must hold less of it than
    // row 60.
    EXPECT_LT(img.pixelColor(90, 16).red(), img.pixelColor(90, 60).red());
    EXPECT_EQ(img.pixelColor(1, 1), QColor(255, 255, 219));
    EXPECT_EQ(img.pixelColor(1, 78), QColor(255, 255, 219));  // and bottom-left
    const std::uint8_t tooMany[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    label.SetColorBytes(tooMany, 8);  // extra bytes are ignored; one colour
    EXPECT_EQ(label.TopColor(), kt::RGB(1, 2, 3));
}

}  // namespace
