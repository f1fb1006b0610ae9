// The side banner: how each edge grows the dialog and places its controls, its background styles
// and an attach without a dialog.
#include "server/controls/KCSideBannerWnd.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Attach is called on a 200 x 100 dialog with its button at (10, 20), and the band is 50 pixels
// thick on each edge. A Right or Bottom band takes the added space, so the button stays put. A
// Left or Top band starts at 0 and pushes the button along by 50: x 10 becomes 60, or y 20 becomes
// 70.
TEST(KCSideBannerWndTest, EachEdgeGrowsTheDialogAndPlacesItsControls) {
    const struct {
        int edge;
        QSize dialog;
        QPoint button;
        QRect band;
    } cases[] = {
        {CKCSideBannerWnd::Right, {250, 100}, {10, 20}, {200, 0, 50, 100}},
        {CKCSideBannerWnd::Bottom, {200, 150}, {10, 20}, {0, 100, 200, 50}},
        {CKCSideBannerWnd::Left, {250, 100}, {60, 20}, {0, 0, 50, 100}},
        {CKCSideBannerWnd::Top, {200, 150}, {10, 70}, {0, 0, 200, 50}},
    };
    for (const auto& c : cases) {
        QWidget dialog;
        dialog.resize(200, 100);
        auto* button = new QPushButton("OK", &dialog);
        button->move(10, 20);
        // The banner is made without a parent. Attach makes it the dialog's child, so the dialog
        // deletes it and the test must not.
        auto* banner = new CKCSideBannerWnd;
        ASSERT_TRUE(banner->Attach(&dialog, c.edge, 0xFFF0)) << c.edge;
        EXPECT_EQ(dialog.size(), c.dialog) << c.edge;
        EXPECT_EQ(button->pos(), c.button) << c.edge;
        EXPECT_EQ(banner->geometry(), c.band) << c.edge;
        EXPECT_EQ(banner->parentWidget(), &dialog);
        EXPECT_EQ(banner->Id(), 0xFFF0);
    }

    // A laid-out dialog keeps its controls below a top band through its margins.
    QWidget laidOut;
    auto* layout = new QVBoxLayout(&laidOut);
    layout->setContentsMargins(5, 5, 5, 5);
    auto* button = new QPushButton("OK");
    layout->addWidget(button);
    laidOut.resize(200, 100);
    auto* banner = new CKCSideBannerWnd;
    ASSERT_TRUE(banner->Attach(&laidOut, CKCSideBannerWnd::Top, 1));
    laidOut.show();
    laidOut.resize(300, 200);  // the band follows the dialog
    // The resize may leave the layout pending; activating it here settles the button's position
    // before it is read.
    layout->activate();
    EXPECT_EQ(banner->geometry(), QRect(0, 0, 300, 50));
    // 55 is the band's 50 pixels plus the layout's own top margin of 5.
    EXPECT_GE(button->y(), 55);

    // This banner can live on the stack because the refused attach leaves it without a parent that
    // would delete it too.
    CKCSideBannerWnd lone;
    EXPECT_FALSE(lone.Attach(nullptr, CKCSideBannerWnd::Top, 1));
    EXPECT_EQ(lone.parentWidget(), nullptr);
}

TEST(KCSideBannerWndTest, OnlyStylesOneAndTwoPaintABackground) {
    QWidget dialog;
    dialog.setAutoFillBackground(true);
    QPalette palette = dialog.palette();
    // Magenta is neither banner colour, so wherever it shows in the grab the banner has left the
    // dialog's background alone.
    palette.setColor(QPalette::Window, QColor(255, 0, 255));
    dialog.setPalette(palette);
    dialog.resize(200, 100);
    auto* banner = new CKCSideBannerWnd;
    banner->SetTitle("");
    banner->SetCaption("");
    ASSERT_TRUE(banner->Attach(&dialog, CKCSideBannerWnd::Top, 1));
    banner->SetColBkg(kt::RGB(255, 255, 255));
    banner->SetColBkg2(kt::RGB(58, 110, 216));

    banner->SetStyle(0);
    QImage none = dialog.grab(QRect(0, 0, 200, 50)).toImage();
    EXPECT_EQ(none.pixelColor(20, 10), QColor(255, 0, 255));
    // Row 49 is the last of the 50-pixel band, where styles 1 and 2 draw their black line.
    EXPECT_EQ(none.pixelColor(180, 49), QColor(255, 0, 255));  // no line either

    banner->SetStyle(1);
    QImage solid = dialog.grab(QRect(0, 0, 200, 50)).toImage();
    EXPECT_EQ(solid.pixelColor(20, 10), QColor(255, 255, 255));
    EXPECT_EQ(solid.pixelColor(180, 10), QColor(255, 255, 255));
    EXPECT_EQ(solid.pixelColor(100, 49), QColor(0, 0, 0));  // the line on the side of the dialog

    banner->SetStyle(2);
    QImage gradient = dialog.grab(QRect(0, 0, 200, 50)).toImage();
    // The ends are tested by bounds, not exact colours: red runs from 255 down to 58, about 253 at
    // x 2 and 60 at x 197.
    EXPECT_GT(gradient.pixelColor(2, 10).red(), 240);   // white at the left
    EXPECT_LT(gradient.pixelColor(197, 10).red(), 80);  // the blue at the right
    EXPECT_EQ(gradient.pixelColor(100, 49), QColor(0, 0, 0));
}

}  // namespace
