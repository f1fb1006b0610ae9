/*
 * Checks three small widgets by their state and by the pixels that grab() returns: a tooltip
 * placed beside a point, a digit display and a picture with a see-through colour. Each test builds
 * its own widgets, but within a test the steps depend on each other, since later expectations rest
 * on the point, digits or key colour set before.
 */
#include "ui/ToolTip2.h"
#include "ui/TransparentImage.h"
#include "ui/VTDigitalCtrl.h"

#include "ui/SegmentBitmaps.h"

#include "ui/tests/PaintCounter.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(ToolTip2, LinesAndPlacement) {
    QWidget view;
    view.resize(400, 300);
    CToolTip2 tip;
    tip.Create(&view);
    EXPECT_EQ(tip.ShowTip({50, 50}), 0);  // no text yet

    // The third line holds just a space and a tab and is dropped.
    tip.SetTipText("Relay K1\nCoil 24 V\n \t\n");
    ASSERT_EQ(tip.Lines().size(), 2u);
    EXPECT_EQ(tip.Lines()[1], "Coil 24 V");

    EXPECT_EQ(tip.ShowTip({100, 200}), 1);
    EXPECT_TRUE(tip.IsShown());
    const QRect g = tip.geometry();
    EXPECT_EQ(g.left(), 106);          // beside the pointer, to the right
    // QRect::bottom() is the last row inside, so adding 1 gives the edge.
    EXPECT_EQ(g.bottom() + 1, 200);    // above it, ending at the pointer
    EXPECT_GT(g.height(), 2 * 10);     // two lines
    EXPECT_EQ(tip.ShowTip({100, 200}), 0);  // same point: not drawn again

    const QImage image = tip.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 0));  // the frame
    EXPECT_EQ(image.pixelColor(image.width() - 2, 1), tip.palette().color(QPalette::ToolTipBase));

    tip.HideTip();
    EXPECT_FALSE(tip.IsShown());
    EXPECT_EQ(tip.LastPoint(), QPoint(-10, -10));
    // HideTip leaves (-10, -10) as the last point, so a request for exactly that point counts as a
    // repeat and shows nothing, although the text is still set.
    EXPECT_EQ(tip.ShowTip({-10, -10}), 0);
    tip.SetTipText("one\ntwo");
    EXPECT_EQ(tip.Lines().size(), 2u);
}

TEST(VTDigitalCtrl, TwoDigitValuesWithALeadingZero) {
    CVTDigitalCtrl d;
    ASSERT_EQ(d.Init(3, CSegmentBitmaps::kKeypadBackground5, CSegmentBitmaps::kKeypadGlyphs), 0);
    EXPECT_EQ(d.size(), QSize(78, 33));
    EXPECT_EQ(d.Codes()[0], CVTDigitalCtrl::kBlank);
    // A value fills two positions, tens first: 7 gives 0 and 7 at positions 0 and 1. The 42 set at
    // position 1 then overwrites that 7 with 4 and puts 2 after it.
    d.SetValue(0, 7, true);
    EXPECT_EQ(d.Codes()[0], 0);
    EXPECT_EQ(d.Codes()[1], 7);
    d.SetValue(1, 42, true);
    EXPECT_EQ(d.Codes()[1], 4);
    EXPECT_EQ(d.Codes()[2], 2);
    d.SetValue(1, 0, false);
    // Position 0 is expected blank too, although the call named position 1.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d.Codes()[size_t(i)], CVTDigitalCtrl::kBlank);
    d.SetValue(13, 5, true);  // no next position: nothing
    EXPECT_EQ(d.Codes()[13], 0);

    d.SetValue(0, 42, true);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    PaintCounter counter;
    // Installed after the window is exposed, so that the first paint is not counted.
    d.installEventFilter(&counter);
    d.SetValue(0, 42, true);  // the same value: no repaint
    // Repaints arrive through the event loop, so without this wait an unwanted one would go
    // unnoticed.
    QTest::qWait(30);
    EXPECT_EQ(counter.paints, 0);
    d.SetValue(0, 43, true);
    QTest::qWait(30);
    EXPECT_GT(counter.paints, 0);
    // The middle segment of the 4 is lit on the picture.
    EXPECT_GT(d.grab().toImage().pixelColor(5 + 6, 8 + 8).red(), 200);

    CVTDigitalCtrl missing;
    EXPECT_EQ(missing.Init(2, 987656, CSegmentBitmaps::kKeypadGlyphs), 1);
}

TEST(TransparentImage, KeyColourShowsWhatLiesBehind) {
    QWidget parent;
    // The parent has to paint its own blue, as that is the colour expected behind the key.
    parent.setAutoFillBackground(true);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 200));
    parent.setPalette(pal);
    parent.resize(40, 20);
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(QColor(64, 64, 64));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x) picture.setPixelColor(x, y, QColor(255, 255, 0));
    auto* image = new CTransparentImage(&parent);
    image->setGeometry(0, 0, 40, 20);
    image->setPixmap(QPixmap::fromImage(picture));
    // Grabs the parent and not the image, so the background is part of the result.
    QImage shown = parent.grab().toImage();
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(255, 255, 0));
    EXPECT_EQ(shown.pixelColor(15, 5), QColor(0, 0, 200));   // default key colour
    EXPECT_EQ(shown.pixelColor(30, 5), QColor(192, 192, 192));  // beyond the picture

    // There is one key at a time: yellow now turns see-through and the grey of the right half is
    // painted again.
    image->SetTransparentColor(kt::RGB(255, 255, 0));
    shown = parent.grab().toImage();
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(0, 0, 200));
    EXPECT_EQ(shown.pixelColor(15, 5), QColor(64, 64, 64));
}

}  // namespace
