/*
 * Checks the flying chips and the spindle animation without a window. Both are driven through the
 * global cut, run and spindle flags, which the tests set by hand before each step. Draw calls and
 * turns are counted by callbacks, first step by step and, for the spindle, then from its real
 * thread.
 */
#include "machining/run/MachiningLiquid.h"
#include "machining/run/SpindleAnimation.h"

#include "models3d/workpiece/MillingWorkpiece.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningLink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

TEST(MachiningLiquid, ChipsFlyWhileCuttingAndDieWithoutIt) {
    CLumoMachiningLiquid chips;
    int strips = 0;
    auto count = [&](const CLumoMachiningLiquid::Strip&, const std::array<float, 4>&) { ++strips; };
    g_MaterialCutFlag = 0;
    chips.Draw(count);
    EXPECT_EQ(strips, 0);  // all inactive after Reset, nothing cut

    g_MaterialCutFlag = 1;
    chips.Draw(count);
    EXPECT_EQ(strips, CLumoMachiningLiquid::kCount);
    for (const auto& p : chips.Particles()) EXPECT_TRUE(p.active);

    // No more cutting: every particle goes out when its life runs out (fade 0.01 at least).
    g_MaterialCutFlag = 0;
    // A life of 1.0 that loses at least 0.01 a draw is gone after about 100 draws, so 120 leave
    // some room.
    for (int frame = 0; frame < 120; ++frame) chips.Draw(count);
    for (const auto& p : chips.Particles()) EXPECT_FALSE(p.active);
    strips = 0;
    chips.Draw(count);
    EXPECT_EQ(strips, 0);

    // Restart: all active; keeping life leaves it as it was, and the cut flag is cleared.
    g_MaterialCutFlag = 1;
    std::array<float, CLumoMachiningLiquid::kCount> lives{};
    // The lives are noted before Restart(true), which must wake the particles without refilling
    // them.
    for (int k = 0; k < CLumoMachiningLiquid::kCount; ++k) lives[size_t(k)] = chips.Particles()[size_t(k)].life;
    chips.Restart(true);
    EXPECT_EQ(g_MaterialCutFlag.load(), 0);
    for (int k = 0; k < CLumoMachiningLiquid::kCount; ++k) {
        EXPECT_TRUE(chips.Particles()[size_t(k)].active);
        EXPECT_FLOAT_EQ(chips.Particles()[size_t(k)].life, lives[size_t(k)]);
    }
    chips.Restart(false);
    for (const auto& p : chips.Particles()) EXPECT_FLOAT_EQ(p.life, 1.0f);
}

TEST(SpindleAnimation, TurnsOnlyWhileTheSpindleRunsAndNoProgramDoes) {
    EXPECT_EQ(CLumoMaimAxisSpin::SleepMilliseconds(100), 60);
    EXPECT_EQ(CLumoMaimAxisSpin::SleepMilliseconds(50), 120);
    EXPECT_EQ(CLumoMaimAxisSpin::SleepMilliseconds(120), 50);
    EXPECT_EQ(CLumoMaimAxisSpin::SleepMilliseconds(0), 50);

    std::atomic<int> turns{0};
    // Post makes the call at once, so a turn is already counted when TurnStep returns.
    CLumoMaimAxisSpin spin([](std::function<void()> call) { call(); }, [&](double degrees) {
        EXPECT_GE(degrees, 0.0);
        // The largest step is 0x7fff / 1000 = 32.767 degrees.
        EXPECT_LE(degrees, 32.767);
        ++turns;
    });
    g_SpindleState = 0;
    EXPECT_EQ(spin.TurnStep(), 0);
    g_SpindleState = 1;
    g_RunFlag = 1;
    EXPECT_EQ(spin.TurnStep(), 0);
    g_RunFlag = 0;
    EXPECT_EQ(spin.TurnStep(), 1);
    EXPECT_EQ(turns.load(), 1);

    // The thread turns on its own and stops when told.
    spin.Start();
    // The deadline keeps a thread that never turns from hanging the test; the count starts at 1
    // from the step above.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (turns.load() < 3 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Stop joins the thread, so the count can no longer change when it is checked.
    spin.Stop();
    EXPECT_GE(turns.load(), 3);
    g_SpindleState = 0;
}

}  // namespace
