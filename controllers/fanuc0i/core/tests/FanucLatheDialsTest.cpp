// The lathe panels' knobs by click angle, the effective simulation speed and the jog step.
#include "controllers/fanuc0i/core/FanucLatheDials.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fanuc0i;

namespace {

TEST(FanucLatheDials, StandardFeedKnobTakesTheFirstPositionWithinItsTolerance) {
    struct Case {
        double angle;
        int position;  // -1: between positions
    };
    for (const Case c : {Case{-135, 0}, Case{-141.7, 0}, Case{-141.76, 1}, Case{-148.5, 1}, Case{-162, 2},
                         Case{-175.5, 3}, Case{177, 3}, Case{179.9, 3}, Case{175.4, 4}, Case{171, 4}, Case{90, 10},
                         Case{-4.5, 17}, Case{-45, 20}, Case{-51.75, -1}, Case{-100, -1}, Case{-128.25, -1}})
        EXPECT_EQ(StdFeedKnobPosition(c.angle), c.position) << c.angle;
    EXPECT_DOUBLE_EQ(kStdFeedRatios[size_t(StdFeedKnobPosition(177))], 0.04);
    EXPECT_DOUBLE_EQ(kStdFeedRatios[17], 1.0);
}

// Positions lie 30 degrees apart from 50 percent at -120 to 120 percent at 30. The 70 percent
// position is centred on the seam, so both 166 and -170 must find it. Exactly half a step away
// counts as outside: -135, midway between 50 and 60 percent, belongs to neither.
TEST(FanucLatheDials, StandardSpindleKnobMeetsItselfAcrossTheSeam) {
    struct Case {
        double angle;
        int percent;  // 0: between positions
    };
    for (const Case c : {Case{-120, 50}, Case{-150, 60}, Case{180, 70}, Case{-170, 70}, Case{166, 70}, Case{150, 80},
                         Case{90, 100}, Case{30, 120}, Case{15, 0}, Case{-90, 0}, Case{-135, 0}}) {
        const int position = StdSpindleKnobPosition(c.angle);
        // The sign is tested before the lookup, since -1 converted to size_t would index far past
        // the table.
        EXPECT_EQ(position < 0 ? 0 : kStdSpindlePercents[size_t(position)], c.percent) << c.angle;
    }
}

// Position 0 is at -120 and the angle falls by 15 a step, so 90 is (120 + 150) / 15 steps on
// modulo the full turn: 150 degrees, position 10, ratio 0.4. The ratios come from the same table
// as the standard feed knob's, only the angles differ.
TEST(FanucLatheDials, LatheBoardFeedKnobStepsFifteenDegreesStrictlyWithinHalfAStep) {
    struct Case {
        double angle;
        double ratio;  // -1: between positions
    };
    for (const Case c : {Case{-120, 0}, Case{-127.5, -1}, Case{-127.4, 0}, Case{-175, 0.06}, Case{175, 0.06},
                         Case{90, 0.4}, Case{-15, 1.0}, Case{-60, 1.2}, Case{-67.6, -1}, Case{-90, -1}, Case{-112.5, -1}}) {
        const int position = Vt3FeedKnobPosition(c.angle);
        EXPECT_DOUBLE_EQ(position < 0 ? -1.0 : kStdFeedRatios[size_t(position)], c.ratio) << c.angle;
    }
    // The centre 4.5 left of and 9.5 above the rectangle's.
    EXPECT_NEAR(Vt3FeedKnobAngle(10, 10, 10, 10), KnobAngle(4.5, -9.5), 1e-12);
}

TEST(FanucLatheDials, ClickOffsetsAndTheEffectiveSpeed) {
    // The feed knob's centre sits 3.5 left and 0.5 below the rectangle's: a click there is on it.
    EXPECT_NEAR(StdFeedKnobAngle(10, 10, 10, 10), KnobAngle(3.5, -0.5), 1e-12);
    EXPECT_NEAR(StdSpindleKnobAngle(0, 0, 0, 0), KnobAngle(-4, -2), 1e-12);
    // Angles are in degrees, counted from the positive first coordinate towards the positive
    // second one, which puts the seam the knob tests cross at 180.
    EXPECT_NEAR(KnobAngle(0, 1), 90.0, 1e-12);
    EXPECT_NEAR(KnobAngle(-1, 0), 180.0, 1e-12);
    struct Case {
        int base;
        double ratio;
        int speed;
    };
    // The product is cut off, not rounded, so 47.5 gives 47. A product between 0 and 1 is raised
    // to 1 to keep the simulation moving, while a ratio of 0 still gives 0.
    for (const Case c : {Case{50, 0.01, 1}, Case{50, 0.0, 0}, Case{50, 1.2, 60}, Case{50, 0.95, 47}, Case{1, 0.5, 1}})
        EXPECT_EQ(EffectiveSimulationSpeed(c.base, c.ratio), c.speed) << c.base << " " << c.ratio;
}

TEST(FanucLatheDials, JogStepsByMode) {
    struct Case {
        int mode;
        bool rapid;
        double ratio, handStep;
        int random;
        bool plus;
        bool sent;
        long step;
    };
    // In mode 0 the random number stretches the step, from 1000 at 0 to 2000 at 32767, and a zero
    // ratio still sends a step of 0. In mode 8 the step is handStep times 1000, whatever the rapid
    // flag, ratio and random number: 0.1 with minus gives -100. Modes 9 and 11 send nothing.
    for (const Case c : {Case{0, false, 1.0, 0.001, 0, true, true, 1000}, Case{0, false, 1.0, 0.001, 32767, false, true, -2000},
                         Case{0, true, 0.5, 0.001, 0, true, true, 5000}, Case{0, false, 0.0, 0.001, 9000, true, true, 0},
                         Case{8, false, 1.0, 0.001, 32767, true, true, 1}, Case{8, true, 0.3, 0.1, 5, false, true, -100},
                         Case{8, false, 1.0, 1.0, 0, true, true, 1000}, Case{9, false, 1.0, 0.01, 0, true, false, 0},
                         Case{11, false, 1.0, 0.01, 0, true, false, 0}}) {
        long step = 0;
        EXPECT_EQ(StdJogStep({c.mode, c.rapid, c.ratio, c.handStep, c.random, c.plus}, step), c.sent) << c.mode;
        // The step is compared only where one is sent; a refused mode makes no promise about it
        // here.
        if (c.sent) {
            EXPECT_EQ(step, c.step) << c.mode << " " << c.random;
        }
    }
}

}  // namespace

namespace {

// The wide reach of mode 11 shows only on its negative side: -14.9 still finds it, but at 7.6 mode
// 17 has already taken the click.
TEST(FanucLatheDials, RotarySwitchesByAngle) {
    struct Case {
        double angle;
        int mode;  // -1: between positions
    };
    // REF takes 15 degrees either side where AUTO-2 before it does not; EDIT sits across the seam.
    for (const Case c : {Case{0, 11}, Case{7.4, 11}, Case{7.6, 17}, Case{-14.9, 11}, Case{-15.1, -1}, Case{22.4, 17},
                         Case{22.6, 16}, Case{179, 25}, Case{-172.6, 25}, Case{-172.4, -1}, Case{60, 22}, Case{135, 0}}) {
        const int p = RotaryModePosition(c.angle);
        EXPECT_EQ(p < 0 ? -1 : kRotaryModes[size_t(p)].mode, c.mode) << c.angle;
    }
    // x10000 steps 1 mm like x1000.
    EXPECT_DOUBLE_EQ(kRotaryModes[8].handWheelStep, 1.0);
    struct Feed {
        double angle;
        double ratio;  // -1: between positions
    };
    // 0, 0.01 and 0.02 overlap: the later wins, and 0.02 ends the search.
    for (const Feed c : {Feed{-140, 0}, Feed{-150, 0.01}, Feed{-160, 0.02}, Feed{-168, 0.02}, Feed{-175, 0.02},
                         Feed{176, 0.04}, Feed{5, 1.0}, Feed{-40, 1.2}, Feed{-90, -1}}) {
        // At -175 the 0.02 position still holds, and 0.04 is found only beyond the seam, at 176.
        const int p = RotaryFeedPosition(c.angle);
        EXPECT_DOUBLE_EQ(p < 0 ? -1 : kRotaryFeedRatios[size_t(p)], c.ratio) << c.angle;
    }
    EXPECT_EQ(RotarySpindlePosition(-170), 0);
    EXPECT_EQ(RotarySpindlePosition(-10), 7);
    // Straight down lies in the gap between the first and last positions, so no speed is chosen.
    EXPECT_EQ(RotarySpindlePosition(-90), -1);
    EXPECT_NEAR(RotaryModeAngle(10, 19, 10, 10), 0.0, 1e-12);
}

}  // namespace
