// The LD4 tool post: its turning direction from the phase order on U, V and W, the picture's
// steps on the element timer with the controller's answer, and the station outputs T1-T4.
#include "lab/devices/loads/CarriageLD4.h"
#include "lab/devices/loads/tests/LoadLab.h"
#include "lab/devices/tests/ControllerWindowDouble.h"

#include "common/AppGlobals.h"

#include <gtest/gtest.h>

namespace {

struct ToolPostLab : LoadLab {
    ToolPostLab() : crt(CLabControllerWindow::kFanuc0iT) {
        SetCurrentMachineKind(4);
        post = Add<CEDeviceCarriageLD4>("CarriageLD4");
        EXPECT_NE(post, nullptr);
    }
    // U, V and W from the sources named (a phase letter each), at the given levels.
    void Phases(const char* const (&sources)[3], const char* const (&values)[3] = {"380", "380", "380"}) {
        const char* terminals[] = {"U", "V", "W"};
        for (int i = 0; i < 3; ++i) {
            if (!sources[i]) continue;
            Sock* out = Source(sources[i], values[i]);
            phases.push_back(dynamic_cast<CTestSource*>(out->GetOwner()));
            Connect(out, Terminal(post, terminals[i]));
        }
    }
    void Forward() { Phases({"U", "V", "W"}); }
    // Runs the tool post's timer `ticks` times, returning the frame after each.
    std::vector<int> Ticks(int ticks) {
        std::vector<int> frames;
        for (int i = 0; i < ticks; ++i) {
            host.Advance(1000);
            frames.push_back(post->GetDisplayState());
        }
        return frames;
    }
    CControllerWindowDouble crt;
    CEDeviceCarriageLD4* post = nullptr;
    std::vector<CTestSource*> phases;
};

TEST(CarriageLD4, DirectionFromThePhaseOrder) {
    const struct {
        const char* name;
        const char* sources[3];
        const char* values[3];
        int direction;
    } rows[] = {
        {"supply order", {"U", "V", "W"}, {"380", "380", "380"}, 1},
        {"V and W swapped", {"U", "W", "V"}, {"380", "380", "380"}, -1},
        {"shifted", {"V", "W", "U"}, {"380", "380", "380"}, 1},
        {"U and V swapped", {"V", "U", "W"}, {"380", "380", "380"}, -1},
        {"unequal values", {"U", "V", "W"}, {"380", "220", "380"}, 0},
        {"no phase letter", {"L1", "V", "W"}, {"380", "380", "380"}, 0},
        {"W open", {"U", "V", nullptr}, {"380", "380", "380"}, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ToolPostLab lab;
        lab.Phases(r.sources, r.values);
        lab.Update();
        EXPECT_EQ(lab.post->GetDirection(), r.direction);
        EXPECT_EQ(lab.post->IsRotating(), r.direction != 0 ? 1 : 0);
    }
    // U and V from the one source terminal.
    ToolPostLab lab;
    Sock* u = lab.Source("U", "380");
    lab.Connect(u, DeviceLab::Terminal(lab.post, "U"));
    lab.Connect(u, DeviceLab::Terminal(lab.post, "V"));
    lab.Feed(lab.post, "W", "W", "380");
    lab.Update();
    EXPECT_EQ(lab.post->GetDirection(), 0);
}

// Forward from station 2 with tool 3 commanded: frames 4 and 5, then it stops with its sound.
TEST(CarriageLD4, IndexesForwardToTheCommandedStation) {
    ToolPostLab lab;
    lab.post->SetDisplayState(3);
    lab.crt.commandedTool = 3;
    lab.Forward();
    lab.Update();
    ASSERT_EQ(lab.post->IsRotating(), 1);
    EXPECT_EQ(lab.Ticks(2), (std::vector<int>{4, 5}));
    EXPECT_EQ(lab.crt.stationQueries, (std::vector<int>{2, 3}));
    EXPECT_EQ(lab.post->GetStation(), 3);
    EXPECT_EQ(lab.sound.playing, 0);
    EXPECT_GE(lab.sound.starts, 1);
}

TEST(CarriageLD4, FrameRuns) {
    const struct {
        const char* name;
        const char* sources[3];
        int start, tool;
        std::vector<int> frames;
    } rows[] = {
        // Locked at station 3 while reverse power stays on.
        {"reverse at 5", {"U", "W", "V"}, 5, 0, {11, 5, 11}},
        // A moving frame reached in reverse stays; one not reached steps back.
        {"reverse while turning", {"U", "W", "V"}, 6, 0, {5, 11}},
        // From a locked frame forward first shows the station at rest, then indexes on.
        {"forward from locked", {"U", "V", "W"}, 11, 0, {5, 6, 7}},
        // Frame 8 turns from station 4 to 1.
        {"forward over 4", {"U", "V", "W"}, 7, 0, {8, 1, 2}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ToolPostLab lab;
        lab.post->SetDisplayState(r.start);
        lab.crt.commandedTool = r.tool;
        lab.Phases(r.sources);
        lab.Update();
        EXPECT_EQ(lab.Ticks(int(r.frames.size())), r.frames);
    }
}

// The supply removed while turning from frame 6: the next tick shows station 4 at rest and stops.
TEST(CarriageLD4, StopsAtRestWhenTheMotorLosesItsSupply) {
    ToolPostLab lab;
    lab.post->SetDisplayState(6);
    lab.Forward();
    lab.Update();
    ASSERT_EQ(lab.post->IsRotating(), 1);
    for (CTestSource* s : lab.phases) s->supplyOn = 0;
    lab.Update();
    EXPECT_EQ(lab.post->GetDirection(), 0);
    EXPECT_EQ(lab.Ticks(1), std::vector<int>{7});
    EXPECT_EQ(lab.post->IsRotating(), 0);
    EXPECT_EQ(lab.host.DueOf(lab.post->GetEID()), -1);
    EXPECT_EQ(lab.sound.playing, 0);
}

// With a powered 24 V supply the station in front reads 0 V and the others 24 V; without it the
// outputs are not driven.
TEST(CarriageLD4, StationOutputs) {
    ToolPostLab lab;
    lab.post->SetDisplayState(5);
    lab.crt.commandedTool = 3;
    lab.Forward();
    lab.Update();
    lab.Ticks(1);  // at frame 5: station 3 reached
    ASSERT_EQ(lab.post->GetStation(), 3);
    lab.Update();
    for (const char* t : {"T1", "T2", "T3", "T4"}) EXPECT_LT(DeviceLab::Terminal(lab.post, t)->GetRatedValue(), -1000.0) << t;
    auto [plus, minus] = lab.Supply24();
    lab.Connect(plus, DeviceLab::Terminal(lab.post, "24V"));
    lab.Connect(minus, DeviceLab::Terminal(lab.post, "0V"));
    lab.Update();
    const double expected[] = {24.0, 24.0, 0.0, 24.0};
    for (int i = 0; i < 4; ++i) {
        const std::string t = "T" + std::to_string(i + 1);
        EXPECT_NEAR(DeviceLab::Terminal(lab.post, t)->GetRatedValue(), expected[i], 1e-9) << t;
    }
}

}  // namespace
