// Positions reach the window of the machine kind and no other; the display flag rises always.
#include "app/documents/ControllerPositions.h"
#include "state/MachiningControllers.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

struct Recording final : IMachiningController {
    // One list for each kind of position, so a call that is doubled or goes to the wrong setter
    // changes a count.
    std::vector<std::array<double, 3>> machine, current, work;
    void SetMachinePosition(double x, double y, double z) override { machine.push_back({x, y, z}); }
    void SetCurrentPosition(double x, double y, double z) override { current.push_back({x, y, z}); }
    void SetWorkPosition(double x, double y, double z) override { work.push_back({x, y, z}); }
    void SetExecutingBlock(int) override {}
    void SetProgramLine(int) override {}
    void RefreshPage() override {}
};

}  // namespace

TEST(ControllerPositions, TheWindowOfTheKindGetsTheThreePositions) {
    struct Case {
        // The window -1 equals no index, so for kind 0 all the panels must stay empty.
        int kind, window;
    } cases[] = {{1, WINDOW_SINUMERIK}, {2, WINDOW_SINUMERIK}, {4, WINDOW_FANUC_T}, {5, WINDOW_FANUC_T},
                 {6, WINDOW_FANUC_M},   {7, WINDOW_FANUC_M},   {8, WINDOW_HNC},     {3, WINDOW_SINUMERIK_802D}, {0, -1}};
    // The three triples differ in each coordinate, so swapped arguments show up.
    const double m[3] = {-100, -50, -20}, c[3] = {-10, -5, -2}, w[3] = {1, 2, 3};
    for (const Case& k : cases) {
        Recording panels[kControllerWindows];
        // All the windows are filled, not just the expected one, so a position sent to a wrong
        // panel is recorded.
        for (int i = 0; i < kControllerWindows; ++i) SetMachiningController(i, &panels[i]);
        // Lowered for each kind, so the 1 below comes from this very call.
        g_DisplayUpdated = 0;
        PushControllerPositions(k.kind, m, c, w);
        EXPECT_EQ(g_DisplayUpdated.load(), 1) << k.kind;
        for (int i = 0; i < kControllerWindows; ++i) {
            const size_t expected = i == k.window ? 1 : 0;
            // Has to stop the test on a mismatch, as element 0 is read next.
            ASSERT_EQ(panels[i].machine.size(), expected) << k.kind << " " << i;
            if (!expected) continue;
            EXPECT_EQ(panels[i].machine[0], (std::array<double, 3>{-100, -50, -20}));
            EXPECT_EQ(panels[i].current[0], (std::array<double, 3>{-10, -5, -2}));
            EXPECT_EQ(panels[i].work[0], (std::array<double, 3>{1, 2, 3}));
        }
        // The panels end with this pass of the loop, so their pointers are taken out first.
        for (int i = 0; i < kControllerWindows; ++i) SetMachiningController(i, nullptr);
    }
    // No window made: skipped, the flag still rises.
    g_DisplayUpdated = 0;
    // Kind 6 has its window slot, but the slot is null by now.
    PushControllerPositions(6, m, c, w);
    EXPECT_EQ(g_DisplayUpdated.load(), 1);
}
