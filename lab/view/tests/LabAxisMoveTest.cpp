// Axis jogs in steps: the step counts, the stop on a lab limit switch and on the software limit,
// an actuated limit in the direction of motion, the inhibit flag and a missing panel.
#include "lab/view/LabAxisMove.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The machine as a move sees it: scripted limits, a position the soft-limit check moves.
class CFakeAxes : public ILabAxisMovePort {
public:
    bool inhibited = false;
    int kind = 1;
    bool panel = true;
    int actuated[9] = {};
    int travel = 1;  // what every hard-travel check answers (times the step's sign)
    int switchAtStep = -1;  // the step whose switch update finds the lab switch reached
    int softLimitAtStep = -1;
    double switchDistance = 0.5;
    double softDistance = 0.25;
    std::array<double, 3> position{10.0, 20.0, 30.0};
    std::array<double, 3> previous{10.0, 20.0, 30.0};
    std::array<double, 3> offsets{};
    std::vector<std::array<double, 3>> pushedOffsets;
    std::vector<int> travelAxes;
    int step = 0;
    int pushes = 0;
    int finishes = 0;
    int reevaluations = 0;
    bool sound = false;
    bool soundEverOn = false;

    bool IsInhibited() const override { return inhibited; }
    int MachineKind() const override { return kind; }
    int GetAxisObject(int code) const override { return actuated[code]; }
    void SetAxisValue(int, int) override {}
    bool HasSiemensPanel() const override { return panel; }
    bool IsDirectionBlocked(int) const override { return false; }
    int CheckTravel(int axis, double h) override {
        travelAxes.push_back(axis);
        ++step;
        return h > 0 ? travel : -travel;
    }
    int CheckSoftLimit(int axis, double h, int) override {
        if (step == softLimitAtStep) return 1;
        position[axis] += h;
        return 0;
    }
    int CheckLatheTravel(int, double) override { return 0; }
    bool UpdateLimitSwitches(int) override { return step == switchAtStep; }
    void ReevaluateLab() override { ++reevaluations; }
    bool IsLimitReached(int) override { return step == switchAtStep; }
    double DistanceToLimitSwitch(int) override { return switchDistance; }
    double DistanceToSoftLimit(int) override { return softDistance; }
    std::array<double, 3> GetPosition() const override { return position; }
    void SetPosition(const std::array<double, 3>& p) override { position = p; }
    std::array<double, 3> GetPreviousPosition() const override { return previous; }
    void SetPreviousPosition(const std::array<double, 3>& p) override { previous = p; }
    void AddAxisOffset(int axis, double value) override { offsets[axis] += value; }
    void PushPositions() override { ++pushes; }
    void PushPositionsWithOffset(const std::array<double, 3>& v) override { pushedOffsets.push_back(v); }
    void UpdatePanelAxes() override {}
    void ClearPanelAxisValue(int) override {}
    void SetMotionSound(bool on) override {
        sound = on;
        soundEverOn = soundEverOn || on;
    }
    bool HasHncWindow() const override { return false; }
    void SetReferenced(int, int) override {}
    void SetAxisLimitState(int, int) override {}
    void FinishAfterLimit() override { ++finishes; }
};

TEST(LabAxisMoveTest, StepCountsAndTheRemainingVector) {
    struct Case {
        long micrometres;
        int steps;
    };
    for (const Case& c : {Case{1000, 1}, Case{20000, 6}, Case{100000, 10}, Case{-2500, 1}, Case{500000, 10}}) {
        CFakeAxes axes;
        axes.travel = 0;  // inside the travel: nothing stops the move
        CLabAxisMove::Run(axes, 0, c.micrometres);
        ASSERT_EQ(axes.pushedOffsets.size(), size_t(c.steps)) << c.micrometres;
        const double d = c.micrometres * 0.001, h = d / c.steps;
        EXPECT_NEAR(axes.pushedOffsets.front()[0], d - h, 1e-9) << c.micrometres;
        EXPECT_NEAR(axes.pushedOffsets.back()[0], 0.0, 1e-9) << c.micrometres;
        EXPECT_EQ(axes.finishes, 0);
        EXPECT_FALSE(axes.sound);
    }
    EXPECT_EQ(CLabAxisMove::StepCount(20.0), 6);
}

TEST(LabAxisMoveTest, StopsOnTheLabLimitSwitchAndStandsOnIt) {
    CFakeAxes axes;
    axes.switchAtStep = 3;
    CLabAxisMove::Run(axes, 0, 30000);  // ten steps of 3 mm
    EXPECT_EQ(axes.travelAxes.size(), 3u) << "no step after the switch";
    // Two steps moved, then onto the switch.
    EXPECT_NEAR(axes.position[0], 10.0 + 2 * 3.0 + 0.5, 1e-9);
    EXPECT_NEAR(axes.offsets[0], 0.5, 1e-9);
    EXPECT_NEAR(axes.previous[0], 16.0, 1e-9);
    EXPECT_EQ(axes.reevaluations, 1);
    EXPECT_EQ(axes.finishes, 1);
    EXPECT_TRUE(axes.soundEverOn);
    EXPECT_FALSE(axes.sound);
}

TEST(LabAxisMoveTest, StopsOnTheSoftLimit) {
    CFakeAxes axes;
    axes.softLimitAtStep = 2;
    CLabAxisMove::Run(axes, 12, -9000);  // Z, three steps of -3 mm
    EXPECT_EQ(axes.travelAxes, (std::vector<int>{2, 2}));
    EXPECT_NEAR(axes.position[2], 30.0 - 3.0 + 0.25, 1e-9);
    EXPECT_EQ(axes.finishes, 1);
    EXPECT_FALSE(axes.sound);
}

TEST(LabAxisMoveTest, ActuatedLimitInhibitAndMissingPanelStopAtOnce) {
    {
        CFakeAxes axes;
        axes.actuated[5] = 1;  // Y+
        CLabAxisMove::Run(axes, 11, 3000);
        EXPECT_TRUE(axes.travelAxes.empty());
        EXPECT_EQ(axes.pushes, 1);
        EXPECT_FALSE(axes.sound);
        // Away from the switch the axis moves; axis 11 is Y.
        CLabAxisMove::Run(axes, 11, -3000);
        EXPECT_EQ(axes.travelAxes, (std::vector<int>{1}));
        EXPECT_NEAR(axes.position[1], 17.0, 1e-9);
    }
    {
        CFakeAxes axes;
        axes.inhibited = true;
        CLabAxisMove::Run(axes, 0, 3000);
        EXPECT_EQ(axes.pushes, 0);
        EXPECT_TRUE(axes.pushedOffsets.empty());
    }
    {
        CFakeAxes axes;
        axes.panel = false;
        CLabAxisMove::Run(axes, 0, 3000);
        EXPECT_TRUE(axes.travelAxes.empty());
        EXPECT_EQ(axes.pushes, 1);
        // The FANUC M kinds need no panel.
        axes.kind = 6;
        CLabAxisMove::Run(axes, 0, 3000);
        EXPECT_EQ(axes.travelAxes.size(), 1u);
    }
    {
        CFakeAxes axes;
        CLabAxisMove::Run(axes, 7, 3000);  // no such axis
        EXPECT_EQ(axes.pushes, 0);
    }
}

}  // namespace
