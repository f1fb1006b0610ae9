// The picture control: its scroll bars as the picture needs them, and scrolling through it.
#include "sharedlib/media/PictureCtrl.h"

#include <QImage>
#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Writes a blue PNG whose column 0 is red, so a test can tell from one pixel whether the left edge
// is in view. The process id in the name keeps test processes apart; the caller removes the file.
QString PictureFile(int w, int h) {
    const fs::path path = fs::temp_directory_path() / ("kt_pic_" + std::to_string(::getpid()) + "_" + std::to_string(w) +
                                                       "x" + std::to_string(h) + ".png");
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < h; ++y) image.setPixelColor(0, y, Qt::red);
    image.save(QString::fromStdString(path.string()));
    return QString::fromStdString(path.string());
}

TEST(PictureCtrl, ScrollBarsAppearAsThePictureNeedsThem) {
    struct Case {
        int w, h;
        int state;
        QRect area;
    };
    // The control is 200 x 150 and a bar takes 20 pixels. The picture 300 x 80 is too wide only,
    // so the area loses height: 150 - 20 = 130. The picture 100 x 400 is too tall only: 200 - 20 =
    // 180 wide.
    const Case cases[] = {{100, 80, CPictureCtrl::BARS_NONE, QRect(0, 0, 200, 150)},
                          {300, 80, CPictureCtrl::BAR_HORZ, QRect(0, 0, 200, 130)},
                          {210, 160, CPictureCtrl::BARS_BOTH, QRect(0, 0, 180, 130)},
                          {100, 400, CPictureCtrl::BAR_VERT, QRect(0, 0, 180, 150)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        QWidget owner;
        CPictureCtrl control(&owner);
        control.setGeometry(0, 0, 200, 150);
        // Qt's isVisible() is true only when the parents are shown too, so the bar checks below
        // need the owner on screen.
        owner.show();
        const QString file = PictureFile(c.w, c.h);
        control.SetPicture(control.geometry(), QRect(), file);
        EXPECT_EQ(control.BarState(), c.state);
        EXPECT_EQ(control.PictureArea(), c.area);
        // State 3 is both bars together, hence it appears in both conditions.
        EXPECT_EQ(control.HorizontalBar()->isVisible(), c.state == 1 || c.state == 3);
        EXPECT_EQ(control.VerticalBar()->isVisible(), c.state == 2 || c.state == 3);
        long w = 0, h = 0;
        control.GetImageSize(w, h);
        EXPECT_EQ(w, c.w);
        fs::remove(file.toStdString());
    }
}

TEST(PictureCtrl, ScrollingShowsTheNextPartAndLineUpAtTheTopGoesNegative) {
    QWidget owner;
    CPictureCtrl control(&owner);
    control.setGeometry(0, 0, 200, 150);
    owner.show();
    const QString file = PictureFile(400, 100);  // red first column
    control.SetPicture(control.geometry(), QRect(), file);
    ASSERT_EQ(control.BarState(), CPictureCtrl::BAR_HORZ);
    QImage before = control.grab().toImage();
    // Row 65 is the middle of the area left above the bar (150 - 20 = 130 high), well inside the
    // 100 pixel high picture.
    EXPECT_EQ(before.pixelColor(0, 65), QColor(Qt::red));
    control.OnHScroll(CPictureCtrl::SB_LINEDOWN);
    EXPECT_EQ(control.HorizontalPosition(), 20);
    EXPECT_FALSE(control.ClearFirst());
    QImage after = control.grab().toImage();
    // At position 20 the view covers columns 20 to 219, so the red column 0 is gone and both edges
    // are blue.
    EXPECT_EQ(after.pixelColor(0, 65), QColor(Qt::blue));
    EXPECT_EQ(after.pixelColor(199, 65), QColor(Qt::blue));
    control.OnHScroll(CPictureCtrl::SB_TOP);
    control.OnHScroll(CPictureCtrl::SB_LINEUP);
    // One line up from 0 gives -20 in the control's own position, while the bar's value stays at
    // 0; the two must not be taken for the same number.
    EXPECT_EQ(control.HorizontalPosition(), -20);
    EXPECT_EQ(control.HorizontalBar()->value(), 0);
    control.ClearPicture();
    EXPECT_FALSE(control.isVisible());
    EXPECT_FALSE(control.Picture().HasPicture());
    fs::remove(file.toStdString());
}

}  // namespace
