// The drag rule of the HNC-21T drawn hand wheel.
#include "controllers/hnc21t/core/HandWheelDrag_HNC21T.h"

#include "state/HandWheelState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTick = kPi / 25;
constexpr int kCentre = 20000, kFar = 10000;  // far from the centre, so mouse angles are exact enough

struct Wheel {
    Wheel() : drag([this](int axis, long amount) { steps.emplace_back(axis, amount); }) {
        drag.SetGeometry(kCentre, kCentre, 50);
    }
    // The mouse at `angle` about the centre (counter-clockwise from the right, as on screen).
    static std::pair<int, int> At(double angle) {
        return {kCentre + int(std::lround(kFar * std::cos(angle))), kCentre - int(std::lround(kFar * std::sin(angle)))};
    }
    void Press(double angle, const CHandWheelDrag_HNC21T::Conditions& c = {}) {
        auto [x, y] = At(angle);
        EXPECT_EQ(drag.LeftDown(x, y, c), CHandWheelDrag_HNC21T::Press::Dragging);
    }
    void Move(double angle, const CHandWheelDrag_HNC21T::Conditions& c = {}) {
        auto [x, y] = At(angle);
        drag.MouseMove(x, y, c);
    }
    std::vector<std::pair<int, long>> steps;
    CHandWheelDrag_HNC21T drag;
};

TEST(HandWheelDragTest, TurnsOfATickAndItsFractionsGiveWholeSteps) {
    const struct {
        double turn;  // clockwise, in ticks
        long amount;
    } cases[] = {{1.0, 1000}, {0.05, 0}, {0.15, 1000}, {-1.0, -1000}, {-0.15, -1000}, {2.5, 3000}};
    for (const auto& c : cases) {
        Wheel w;
        w.Press(0.3);
        w.Move(0.3 - c.turn * kTick);
        if (c.amount == 0) {
            EXPECT_TRUE(w.steps.empty()) << c.turn;
        } else {
            ASSERT_EQ(w.steps.size(), 1u) << c.turn;
            EXPECT_EQ(w.steps[0], std::make_pair(0, c.amount)) << c.turn;
        }
    }
}

TEST(HandWheelDragTest, ADragThroughTheLeftEdgeTurnsOnSmoothly) {
    Wheel w;
    w.Press(kPi - 0.02);
    w.Move(-kPi + 0.02);  // through the left edge, counter-clockwise
    EXPECT_NEAR(w.drag.Rotation(), 0.04, 1e-3);
    ASSERT_EQ(w.steps.size(), 1u);
    EXPECT_EQ(w.steps[0].second, -1000);
    w.Move(kPi - 0.02);  // and back, clockwise
    EXPECT_NEAR(w.drag.Rotation(), 0.0, 1e-3);
    EXPECT_EQ(w.steps.back().second, 1000);
}

TEST(HandWheelDragTest, GatesStopStepsButTheWheelStillTurns) {
    using C = CHandWheelDrag_HNC21T::Conditions;
    C off;
    off.ncPower = 0;
    C otherMode;
    otherMode.mode = 1;
    C handWheelMode;
    handWheelMode.mode = 8;
    handWheelMode.axis = 2;
    handWheelMode.incrementFactor = 10.0;
    const struct {
        C conditions;
        size_t steps;
    } cases[] = {{off, 0}, {otherMode, 0}, {handWheelMode, 1}};
    for (const auto& c : cases) {
        Wheel w;
        g_HandWheelStepFlag = 0;
        w.Press(0.0, c.conditions);
        w.Move(-kTick, c.conditions);
        EXPECT_NEAR(w.drag.Rotation(), -kTick, 1e-3);
        EXPECT_EQ(w.steps.size(), c.steps);
        EXPECT_EQ(g_HandWheelStepFlag.load(), c.conditions.ncPower && c.conditions.mode == 8 ? 1 : 0);
    }
    Wheel w;
    w.Press(0.0, handWheelMode);
    w.Move(-kTick, handWheelMode);
    EXPECT_EQ(w.steps[0], std::make_pair(2, 10000L));

    // A press with the emergency stop or a cycle running is ignored; the details switch only
    // shows its box.
    C stop;
    stop.emergencyStop = 1;
    C cycle;
    cycle.cycleState = 1;
    C details;
    details.details = 1;
    EXPECT_EQ(w.drag.LeftDown(0, 0, stop), CHandWheelDrag_HNC21T::Press::Ignored);
    EXPECT_EQ(w.drag.LeftDown(0, 0, cycle), CHandWheelDrag_HNC21T::Press::Ignored);
    EXPECT_EQ(w.drag.LeftDown(0, 0, details), CHandWheelDrag_HNC21T::Press::NoDetails);
    w.drag.LeftUp();
    EXPECT_FALSE(w.drag.MouseMove(0, 0, handWheelMode));
}

TEST(HandWheelDragTest, FiftyTicksTurnWithTheWheel) {
    CHandWheelDrag_HNC21T drag(nullptr);
    drag.SetGeometry(100, 100, 50);
    const auto ticks = drag.Ticks();
    ASSERT_EQ(ticks.size(), 50u);
    // The first major tick points straight up, from 0.8 of the radius; its next minor tick
    // starts at 0.9 of it, a fiftieth of a turn on.
    EXPECT_EQ(ticks[0].x0, 100); EXPECT_EQ(ticks[0].y0, 60); EXPECT_EQ(ticks[0].x1, 100); EXPECT_EQ(ticks[0].y1, 50);
    EXPECT_EQ(ticks[1].x0, 100 + int(45 * std::cos(kPi / 2 + kTick)));
    EXPECT_EQ(ticks[1].y0, 100 - int(45 * std::sin(kPi / 2 + kTick)));
    EXPECT_EQ(ticks[5].x1, 100 + int(50 * std::cos(kPi / 2 + kPi / 5)));
}

}  // namespace
