// The machining view's loops start and stop on changes of what they follow, never once per call,
// and keep silent while the machining sound is off.
#include "app/documents/MachiningSounds.h"
#include "app/documents/MachiningViewCommands.h"
#include "models3d/workpiece/MillingWorkpiece.h"
#include "state/ControllerGlobals.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Counting final : ISoundChannel {
    explicit Counting(std::string* log, char name) : log(log), name(name) {}
    void Play(bool loop) override { *log += std::string(1, name) + (loop ? "+" : "!"); }
    void Stop() override { *log += std::string(1, name) + "-"; }
    std::string* log;
    char name;
};

class MachiningSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_MachiningSound = 1;
        g_MaterialCutFlag = 0;
        g_SpindleState = 0;
        sounds = std::make_unique<CMachiningSounds>(std::make_unique<Counting>(&log, 'c'), std::make_unique<Counting>(&log, 'r'),
                                                    std::make_unique<Counting>(&log, 'm'), std::make_unique<Counting>(&log, 'd'));
    }
    void TearDown() override {
        sounds.reset();
        g_MachiningSound = 1;
        g_MaterialCutFlag = 0;
        g_SpindleState = 0;
    }
    std::string log;
    std::unique_ptr<CMachiningSounds> sounds;
};

}  // namespace

TEST_F(MachiningSoundsTest, EachLoopStartsAndStopsOnceOnItsConditionsChanges) {
    // Steps: what changes, then the log of channel calls that step makes.
    struct Step {
        const char* what;
        std::function<void(CMachiningSounds&)> act;
        const char* log;
    } steps[] = {
        {"axes move", [](CMachiningSounds& s) { s.SetMachineSound(1); }, "m+"},
        {"again", [](CMachiningSounds& s) { s.SetMachineSound(1); }, ""},
        {"no cut yet", [](CMachiningSounds& s) { s.UpdateMaterialSound(); }, ""},
        {"cutting", [](CMachiningSounds& s) { g_MaterialCutFlag = 1, s.UpdateMaterialSound(), s.UpdateMaterialSound(); }, "c+"},
        {"spindle on", [](CMachiningSounds& s) { g_SpindleState = 2, s.UpdateCuttingSound(), s.UpdateCuttingSound(); }, "r+"},
        {"sound off", [](CMachiningSounds& s) { g_MachiningSound = 0, s.Refresh(); }, "m-c-r-"},
        {"silent while off", [](CMachiningSounds& s) { s.SetMachineSound(1), s.UpdateMaterialSound(), s.UpdateCuttingSound(); }, ""},
        {"sound on again", [](CMachiningSounds& s) { g_MachiningSound = 1, s.Refresh(); }, "m+c+r+"},
        {"axes stop, cut ends", [](CMachiningSounds& s) { s.SetMachineSound(0), g_MaterialCutFlag = 0, s.UpdateMaterialSound(); }, "m-c-"},
        {"door knocks whatever the switch", [](CMachiningSounds& s) { g_MachiningSound = 0, s.PlayDoor(); }, "d!"},
        {"all stop", [](CMachiningSounds& s) { s.StopAll(), s.StopAll(); }, "r-"},
    };
    for (const Step& step : steps) {
        log.clear();
        step.act(*sounds);
        EXPECT_EQ(log, step.log) << step.what;
    }
    EXPECT_FALSE(sounds->MachineOn() || sounds->CuttingOn() || sounds->RunningOn());
}

TEST_F(MachiningSoundsTest, MissingSoundsAreSkipped) {
    CMachiningSounds none(nullptr, nullptr, nullptr, nullptr);
    g_MaterialCutFlag = 1;
    none.SetMachineSound(1);
    none.UpdateMaterialSound();
    none.PlayDoor();
    EXPECT_TRUE(none.MachineOn());
    EXPECT_TRUE(none.CuttingOn());
}
