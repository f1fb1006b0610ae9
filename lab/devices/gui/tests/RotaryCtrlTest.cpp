#include "lab/devices/gui/RotaryCtrl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// A move with the left button held, as a drag delivers it.
void Drag(QWidget& w, QPoint p) {
    QMouseEvent move(QEvent::MouseMove, QPointF(p), w.mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
}

TEST(CEDeviceRotaryCtrl, TurnStepFollowsThePointerBetweenTheStops) {
    struct Case {
        const char* what;
        double knob, last, pointer;  // degrees
        double knobAfter, lastAfter;
        bool redraw;
    };
    const Case cases[] = {
        {"clockwise turn", 190, 100, 60, 150, 60, true},
        {"counterclockwise turn", 0, 10, 30, 20, 30, true},
        {"past the start", 180, 20, 40, 190, 20, false},
        {"exactly at the start", 180, 20, 30, 190, 30, true},
        {"past the end stop", -100, 50, 40, -107, 50, false},
        {"on the end stop", -97, 50, 40, -107, 50, false},
        {"crossing the left side clockwise", 100, -170, 170, 80, 170, true},
        {"crossing the left side counterclockwise", 100, 170, -170, 120, -170, true},
    };
    for (const Case& c : cases) {
        const RotaryStep s = CEDeviceRotaryCtrl::TurnStep(c.knob * kDeg, c.last * kDeg, c.pointer * kDeg);
        EXPECT_NEAR(s.knob / kDeg, c.knobAfter, 1e-9) << c.what;
        EXPECT_NEAR(s.pointer / kDeg, c.lastAfter, 1e-9) << c.what;
        EXPECT_EQ(s.redraw, c.redraw) << c.what;
    }
    // Held at the stop, the knob turns again only once the pointer is back where it stopped.
    RotaryStep s = CEDeviceRotaryCtrl::TurnStep(-100 * kDeg, 50 * kDeg, 40 * kDeg);
    s = CEDeviceRotaryCtrl::TurnStep(s.knob, s.pointer, 45 * kDeg);
    EXPECT_FALSE(s.redraw);
    s = CEDeviceRotaryCtrl::TurnStep(s.knob, s.pointer, 60 * kDeg);
    EXPECT_TRUE(s.redraw);
    EXPECT_NEAR(s.knob / kDeg, -97, 1e-9);
}

TEST(CEDeviceRotaryCtrl, RotatesCounterclockwiseOnTheScreen) {
    QPoint points[] = {{20, 10}, {10, 0}};
    CEDeviceRotaryCtrl::RotatePoints(points, 2, 10, 10, 90 * kDeg);
    EXPECT_EQ(points[0], QPoint(10, 0));   // right of the centre turns to above it
    EXPECT_EQ(points[1], QPoint(0, 10));
    QPoint one(20, 10);
    CEDeviceRotaryCtrl::RotatePoints(&one, 0, 10, 10, 180 * kDeg);
    EXPECT_EQ(one, QPoint(0, 10));
}

TEST(CEDeviceRotaryCtrl, TakesThePicturesSizeAndDragsTheDotBetweenItsStops) {
    QWidget owner;
    CEDeviceRotaryCtrl knob(&owner);
    QPixmap picture(60, 60);
    picture.fill(Qt::darkGray);
    EXPECT_EQ(knob.SetBitmap(picture).size(), QSize(60, 60));
    EXPECT_EQ(knob.size(), QSize(60, 60));
    knob.SetGeometry(30, 30, 10);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));

    auto dotAngle = [&] { return CEDeviceRotaryCtrl::PointAngle(knob.DotCentre(), 30, 30) / kDeg; };
    EXPECT_NEAR(dotAngle(), 325 - 360, 3);  // 35° below the rightward horizontal

    // Clockwise on the screen from the left of the centre: up, right, down, held at 28°.
    QTest::mousePress(&knob, Qt::LeftButton, {}, QPoint(5, 30));
    EXPECT_TRUE(knob.Dragging());
    const QPoint path[] = {{10, 10}, {30, 5}, {50, 10}, {55, 30}, {50, 50}, {30, 55}, {10, 50}, {5, 35}};
    for (QPoint p : path) Drag(knob, p);
    EXPECT_NEAR(knob.KnobAngle(), CEDeviceRotaryCtrl::kEndAngle, 1e-9);
    EXPECT_NEAR(dotAngle(), 28, 3);
    // Back: held until the pointer is past where the stop was reached (straight below), then
    // across the left side without a full-turn jump, and held at the start.
    for (auto it = std::rbegin(path); it != std::rend(path); ++it) Drag(knob, *it);
    EXPECT_NEAR(knob.KnobAngle() / kDeg, 118, 1e-6);
    Drag(knob, QPoint(5, 30));
    Drag(knob, QPoint(5, 35));
    EXPECT_NEAR(knob.KnobAngle() / kDeg, 163 + std::atan2(5.0, 25.0) / kDeg, 1e-6);
    Drag(knob, QPoint(10, 50));
    EXPECT_NEAR(knob.KnobAngle(), CEDeviceRotaryCtrl::kStartAngle, 1e-9);
    QTest::mouseRelease(&knob, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(knob.Dragging());
    Drag(knob, QPoint(30, 55));
    EXPECT_NEAR(knob.KnobAngle(), CEDeviceRotaryCtrl::kStartAngle, 1e-9);
}

}  // namespace
