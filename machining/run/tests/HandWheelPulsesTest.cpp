#include "machining/run/HandWheelPulses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace {

struct HandWheel : ::testing::Test {
    std::vector<std::pair<int, long>> steps;
    CHandWheelPulses wheel{[this](int axis, long um) { steps.emplace_back(axis, um); }};
    CHandWheelPulses::Conditions c;
    void SetUp() override {
        wheel.SetCentreAndSize(52, 60, 50);
        c.mode = 9;
        c.axis = 2;
        c.increment = 0.01;
    }
};

TEST_F(HandWheel, DraggingCountsPulsesOfTheTurn) {
    // A quarter turn counter-clockwise: -13 pulses of 0.01 mm.
    ASSERT_TRUE(wheel.LeftDown(72, 60, c));
    wheel.MouseMove(52, 40, c);
    EXPECT_EQ(steps, (std::vector<std::pair<int, long>>{{2, -130}}));
    EXPECT_NEAR(wheel.Angle(), std::numbers::pi / 2, 1e-6);
    // A tiny drag either way counts nothing, but the wheel turns on.
    steps.clear();
    for (double turn : {0.01, -0.01}) {
        const double a = wheel.Angle() + turn;
        wheel.MouseMove(52 + int(std::lround(1000 * std::cos(a))), 60 - int(std::lround(1000 * std::sin(a))), c);
    }
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(CHandWheelPulses::PulsesOf(-0.01), 0);
    EXPECT_EQ(CHandWheelPulses::PulsesOf(0.01), 0);
    // Through the -pi line the turn is unwrapped: a small step, not a whole turn.
    wheel.LeftUp();
    ASSERT_TRUE(wheel.LeftDown(40, 59, c));
    wheel.MouseMove(40, 61, c);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_LE(std::abs(steps[0].second), 20);
}

TEST_F(HandWheel, AHeldButtonRepeatsOnePulseATick) {
    ASSERT_TRUE(wheel.LeftDown(55, 62, c));
    EXPECT_TRUE(wheel.TimerRunning());
    for (int tick = 0; tick < 1000 / CHandWheelPulses::kRepeatMs; ++tick) wheel.TimerTick(+1, c);
    EXPECT_EQ(steps, (std::vector<std::pair<int, long>>(5, {2, -10})));
    EXPECT_NEAR(wheel.Angle() * 180 / std::numbers::pi, 18, 1e-9);
    // Moving the pointer stops the repeat; outside the circle a press drags without it.
    wheel.MouseMove(56, 62, c);
    EXPECT_FALSE(wheel.TimerRunning());
    wheel.LeftUp();
    ASSERT_TRUE(wheel.LeftDown(100, 60, c));
    EXPECT_FALSE(wheel.TimerRunning());
    EXPECT_TRUE(wheel.Dragging());
    wheel.RightDown(52, 60);
    EXPECT_TRUE(wheel.TimerRunning());
    wheel.RightUp();
    EXPECT_FALSE(wheel.TimerRunning());
}

TEST_F(HandWheel, PulsesPassOnlyUnderTheirConditions) {
    struct Case {
        int panelType, mode, estop, running, power;
        bool passes;
    };
    for (const Case k : {Case{0, 9, 0, 0, 1, true}, Case{45, 9, 0, 0, 1, true}, Case{0, 0, 0, 0, 1, false},
                         Case{3, 9, 0, 0, 1, false}, Case{0, 9, 1, 0, 1, false}, Case{0, 9, 0, 1, 1, false},
                         Case{0, 9, 0, 0, 0, false}}) {
        steps.clear();
        c.panelType = k.panelType, c.mode = k.mode, c.emergencyStop = k.estop, c.running = k.running, c.powerOn = k.power;
        wheel.TimerTick(-1, c);
        EXPECT_EQ(steps.size(), k.passes ? 1u : 0u) << k.panelType << " " << k.mode;
    }
    // The 802D's wheel: JOG with power, no emergency stop and no run, whatever panel type.
    c.rule = CHandWheelPulses::kRule802D;
    for (const Case k : {Case{3, 0, 0, 0, 1, true}, Case{0, 9, 0, 0, 1, false}, Case{0, 1, 0, 0, 1, false},
                         Case{0, 0, 1, 0, 1, false}, Case{0, 0, 0, 1, 1, false}, Case{0, 0, 0, 0, 0, false}}) {
        steps.clear();
        c.panelType = k.panelType, c.mode = k.mode, c.emergencyStop = k.estop, c.running = k.running, c.powerOn = k.power;
        wheel.TimerTick(-1, c);
        EXPECT_EQ(steps.size(), k.passes ? 1u : 0u) << "802D " << k.mode;
    }
    c.rule = CHandWheelPulses::kRuleFanuc;
    // The static display refuses the press itself.
    c.staticDisplay = 1;
    EXPECT_FALSE(wheel.LeftDown(52, 60, c));
    EXPECT_TRUE(CHandWheelPulses::ShowsMakerText(6));
    EXPECT_FALSE(CHandWheelPulses::ShowsMakerText(7));
}

}  // namespace
