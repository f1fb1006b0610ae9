/*
 * Drives the hand-unit panel with synthetic mouse, key and enter events and checks its switches,
 * dragging, folding and wheel cursor, then tests the feed wheel's picture and graduation on their
 * own. The panel asks HandUnitServices for the view's cursor and window rectangle, so the fixture
 * registers a fake before creating the panel and withdraws it afterwards. Tests change the fake's
 * answers and repeat an action to see the panel follow. Switch positions are checked twice, by the
 * reported value and by the picture shown.
 */
#include "ui/DialogTemplate.h"
#include "ui/FeedHandWheelImage.h"
#include "ui/HandUnitPanel.h"
#include "ui/PanelHandWheel.h"
#include "ui/tests/PanelTestSupport.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cmath>

using namespace paneltest;

namespace {

// Both answers start empty, meaning there is no view cursor and no machining window, until a test
// fills them in.
class FakeView : public HandUnitServices {
public:
    std::optional<QCursor> cursor;
    std::optional<QRect> frame;
    std::optional<QCursor> ViewCursor() const override { return cursor; }
    std::optional<QRect> ViewFrameRect() const override { return frame; }
};

class HandUnitPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetHandUnitServices(&view);
        ASSERT_TRUE(panel.Create());
        panel.move(100, 100);
        ShowAndWait(panel);
    }
    void TearDown() override { SetHandUnitServices(nullptr); }

    // A release on a switch at the angle its bands are measured at (pivot offset per switch).
    void ReleaseOn(QLabel* sw, QPoint pivotOffset, double degrees) {
        // The centre is taken from left plus width because QRect::right() is one less than that.
        // The pivot offset then moves from the label's middle to the point the angles are measured
        // around.
        const QRect r = sw->geometry();
        const QPoint c((r.left() + r.left() + r.width()) / 2, (r.top() + r.top() + r.height()) / 2);
        const double a = degrees * M_PI / 180;
        // Angles run anticlockwise from the right while y grows downwards, hence the minus sign.
        // At 45 degrees the point lies 14 pixels right of the pivot and 14 above it, 20 pixels
        // away in all.
        QPoint at(int(std::lround(c.x() + pivotOffset.x() + 20 * std::cos(a))),
                  int(std::lround(c.y() + pivotOffset.y() - 20 * std::sin(a))));
        ASSERT_TRUE(r.contains(at));
        // The events go to the panel, not to the label, and geometry() is already in panel
        // coordinates.
        QTest::mousePress(&panel, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&panel, Qt::LeftButton, {}, at);
    }
    void ReleaseOnAxis(double degrees) { ReleaseOn(panel.AxisSwitch(), {2, 7}, degrees); }
    void ReleaseOnStep(double degrees) { ReleaseOn(panel.StepSwitch(), {-7, 7}, degrees); }
    QImage Picture(QLabel* l) { return l->pixmap().toImage(); }

    FakeView view;
    CHandUnitPanel panel;
};

TEST_F(HandUnitPanelTest, BuildsFromItsTemplateWithThePanelFont) {
    EXPECT_EQ(ControlId(panel.HandWheel()), CHandUnitPanel::IDC_WHEEL);
    EXPECT_EQ(panel.FontChanger().CreatedFont()->pixelSize(), 11);
    EXPECT_EQ(panel.FoldButton()->text(), ">>");
    auto* wheel = dynamic_cast<CPanelHandWheel*>(panel.HandWheel());
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->Centre(), QPoint(68, 89));
    EXPECT_EQ(wheel->Radius(), 60);
    EXPECT_EQ(Picture(panel.AxisSwitch()), HandUnitServices::DrawnBitmaps().axis[0].toImage());
    EXPECT_EQ(Picture(panel.StepSwitch()), HandUnitServices::DrawnBitmaps().step[0].toImage());
    EXPECT_EQ(panel.Axis(), -1);
    EXPECT_DOUBLE_EQ(panel.Step(), 0.001);

    // The wheel's key colour is see-through: the dark panel shows at the picture's corner.
    QImage shot = Shot(panel);
    QPoint centre = panel.HandWheel()->geometry().topLeft() + QPoint(68, 89);
    EXPECT_EQ(shot.pixelColor(centre), QColor(70, 70, 78));
    // The point is 58 pixels left of and above the centre, about 82 away, so it lies outside the
    // wheel's radius of 60 but still on the picture.
    EXPECT_EQ(shot.pixelColor(centre + QPoint(-58, -58)), QColor(50, 50, 60));
}

TEST_F(HandUnitPanelTest, SwitchesFollowTheirAngleBandsFirstFitWins) {
    // Bands are 30 degrees either side of their centre and tested in table order, so each
    // position owns the part of its band that no band before it claims.
    struct AxisCase {
        double degrees;
        int axis;
        size_t picture;
    };
    // Axis numbers and picture indices have no fixed offset: no axis (-1) is picture 0, axis 2 is
    // picture 3, yet axis 4 is picture 4. Both are therefore listed for each angle.
    for (AxisCase c : {AxisCase{80, 1, 2}, AxisCase{100, 0, 1}, AxisCase{135, -1, 0}, AxisCase{45, 2, 3},
                       AxisCase{15, 4, 4}}) {
        ReleaseOnAxis(c.degrees);
        EXPECT_EQ(panel.Axis(), c.axis) << c.degrees;
        EXPECT_EQ(Picture(panel.AxisSwitch()), HandUnitServices::DrawnBitmaps().axis[c.picture].toImage());
    }
    // An angle outside the bands leaves the switch as the last case set it, which is axis 4.
    ReleaseOnAxis(185);  // in no band
    EXPECT_EQ(panel.Axis(), 4);

    struct StepCase {
        double degrees;
        double step;
        size_t picture;
    };
    for (StepCase c : {StepCase{45, 0.1, 2}, StepCase{75, 0.01, 1}, StepCase{130, 0.001, 0}}) {
        ReleaseOnStep(c.degrees);
        EXPECT_DOUBLE_EQ(panel.Step(), c.step) << c.degrees;
        EXPECT_EQ(Picture(panel.StepSwitch()), HandUnitServices::DrawnBitmaps().step[c.picture].toImage());
    }
    ReleaseOnStep(-60);
    EXPECT_DOUBLE_EQ(panel.Step(), 0.001);
}

TEST_F(HandUnitPanelTest, OnlyTheTopStripDragsThePanel) {
    const QPoint start = panel.pos();
    auto dragFrom = [&](QPoint local, QPoint by) {
        // The move event is built by hand so that it carries the held left button and a global
        // position matching the local one.
        QTest::mousePress(&panel, Qt::LeftButton, {}, local);
        QPoint to = local + by;
        QMouseEvent move(QEvent::MouseMove, QPointF(to), panel.mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&panel, &move);
        QTest::mouseRelease(&panel, Qt::LeftButton, {}, to);
    };
    // A press at y 10 is in the strip and moves the panel by the full offset; one at y 100 is not
    // and leaves it where it was.
    dragFrom({80, 10}, {30, 15});
    EXPECT_EQ(panel.pos(), start + QPoint(30, 15));
    EXPECT_FALSE(panel.IsDragging());
    dragFrom({80, 100}, {30, 15});
    EXPECT_EQ(panel.pos(), start + QPoint(30, 15));
}

TEST_F(HandUnitPanelTest, FoldingPlacesThePanelAtTheMachiningWindowOnceThenOnlyShrinksIt) {
    view.frame = QRect(300, 200, 400, 300);
    panel.FoldButton()->click();
    EXPECT_TRUE(panel.IsFolded());
    // The first fold puts the panel 2 pixels inside the window's left edge and level with its top:
    // 300 + 2 and 200.
    EXPECT_EQ(panel.geometry(), QRect(302, 200, 36, 30));
    EXPECT_EQ(panel.FoldButton()->text(), "<<");
    panel.FoldButton()->click();
    EXPECT_EQ(panel.geometry(), QRect(302, 200, 147, 256));
    EXPECT_EQ(panel.FoldButton()->text(), ">>");
    // After the panel has been moved, the next fold keeps (120, 130), although the window
    // rectangle is still available.
    panel.move(120, 130);
    panel.OnFold();
    EXPECT_EQ(panel.geometry(), QRect(120, 130, 36, 30));
    panel.OnFold();

    // SetPlace names a new position, which the next fold keeps; its zero width and height do not
    // affect the folded size of 36 by 30.
    panel.SetPlace(50, 60, 0, 0);
    panel.OnFold();
    EXPECT_EQ(panel.geometry(), QRect(50, 60, 36, 30));
    EXPECT_EQ(panel.FoldButton()->text(), "<<");
    EXPECT_TRUE(panel.isVisible());
}

TEST_F(HandUnitPanelTest, WheelShowsTheViewCursorAndEnterOrEscapeDoNotClose) {
    view.cursor = QCursor(Qt::PointingHandCursor);
    QEvent enter(QEvent::Enter);
    // Sending the event directly spares the test from moving the real pointer. The cursor is asked
    // for at each entry, so clearing the fake's answer brings back the arrow.
    QCoreApplication::sendEvent(panel.HandWheel(), &enter);
    EXPECT_EQ(panel.HandWheel()->cursor().shape(), Qt::PointingHandCursor);
    view.cursor.reset();
    QCoreApplication::sendEvent(panel.HandWheel(), &enter);
    EXPECT_EQ(panel.HandWheel()->cursor().shape(), Qt::ArrowCursor);

    QTest::keyClick(&panel, Qt::Key_Escape);
    QTest::keyClick(&panel, Qt::Key_Return);
    EXPECT_TRUE(panel.isVisible());
}

TEST(FeedHandWheelImage, GraduationTurnsWithTheDialAngle) {
    auto lines = CFeedHandWheelImage::ScaleLines({100, 100}, 0);
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_EQ(lines[0], QLine(100, 60, 100, 50));  // the first major tick points up
    // Major ticks come every fifth line, so this one is 36 degrees on, anticlockwise. Its inner
    // end is 40 pixels out: the offsets 23.5 and 32.4 lose their fractions, giving 100 - 23 = 77
    // and 100 - 32 = 68.
    EXPECT_EQ(lines[5].p1(), QPoint(77, 68));      // the next major tick, a tenth of a turn on
    lines = CFeedHandWheelImage::ScaleLines({100, 100}, M_PI / 2);
    EXPECT_EQ(lines[0], QLine(60, 100, 50, 100));  // a quarter turn: to the left
}

TEST(FeedHandWheelImage, GreyIsSeeThroughAndTheScaleUsesThePainterPen) {
    QWidget parent;
    parent.resize(120, 120);
    // The parent paints its own dark blue, so a see-through grey pixel can be told from one that
    // was drawn.
    parent.setAutoFillBackground(true);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 90));
    parent.setPalette(pal);
    CFeedHandWheelImage image(&parent);
    image.setGeometry(0, 0, 120, 120);
    QPixmap bitmap = Solid(120, 120, QColor(192, 192, 192));
    {
        // The painter lives in its own block so that it has finished with the pixmap before
        // SetBitmap receives it.
        QPainter p(&bitmap);
        p.fillRect(50, 50, 20, 20, Qt::red);
    }
    image.SetBitmap(bitmap);
    ShowAndWait(parent);
    QImage shot = Shot(parent);
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(0, 0, 90));
    EXPECT_EQ(shot.pixelColor(60, 60), QColor(Qt::red));

    QImage canvas(120, 120, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter p(&canvas);
    p.setPen(image.Pen());
    image.DrawScale(p);
    p.end();
    // The tick runs from 40 to 50 pixels above the centre, so 45 is its middle.
    EXPECT_EQ(canvas.pixelColor(59, 65 - 45), QColor(Qt::white));  // centre (59, 65), first tick up
}

}  // namespace
