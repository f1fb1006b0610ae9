// The run thread writes run time, positions, modal state and run-state words while the GUI thread
// reads them: every value read is one that was written whole, and groups read together belong
// together. Runs under the sanitizer build.
#include "state/MachiningLink.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"
#include "state/tests/StateFixture.h"

#include <algorithm>
#include <thread>

namespace {

using RunThreadTest = StateFixture;

TEST_F(RunThreadTest, GuiReadsWhatTheRunThreadWritesWhole) {
    CStateParams s;
    SetCurrentMachineKind(MACHINE_FANUC_MC);
    constexpr int kSteps = 100000;
    std::atomic<bool> done{false};

    std::thread run([&] {
        g_RunFlag = 1;
        const double zero[3] = {0.0, 0.0, 0.0};
        for (int k = 1; k <= kSteps; ++k) {
            double v = k;
            s.SetMachinePosition(v, v, v);
            s.UpdatePositionsFromMachine(zero);
            s.AddRunTime(1.0);
            ToolPathPoint p;
            p.feed = float(k);
            p.speed = float(k);
            p.modal.motion = uint8_t(k % 4);
            p.modal.plane = uint8_t(17 + k % 3);
            p.modal.zeroOffset = 500 + k % 3;  // plane and zero offset move together
            p.programIndex = k % 3;
            s.UpdateFromSiemensBlock(p);
            s.m_siemensRunWords[1] = k % 2;
            if (k % 1000 == 0) {
                AddOutputWarning("run thread", 0, 2);
            }
        }
        g_RunFlag = 0;
        done = true;
    });

    // Checked without ASSERT: the run thread must be joined before the test ends.
    int reads = 0, messages = 0, torn = 0;
    double lastSum = 0.0;
    while (!done || reads == 0) {
        StatePositions p = s.GetPositions();
        torn += p.machine[0] != p.machine[1] || p.machine[1] != p.machine[2];
        torn += p.relative[0] != p.relative[2] || p.absolute[0] != p.relative[0];
        torn += p.prevRelative[0] > p.relative[0];
        ModalState m = s.GetModalState();
        torn += m.plane - 17 != m.zeroOffset - 500;
        double total = 0.0, cycle = 0.0;
        s.GetRunTimes(total, cycle);
        torn += total < lastSum || cycle != total;
        lastSum = total;
        torn += s.GetActualFeed(1) < 0.0f;
        (void)s.GetRunningSpindleSpeed();
        if (reads % 500 == 0) {
            AddOutputMessage("gui thread", 0);
            ++messages;
        }
        ++reads;
    }
    run.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_GT(reads, 1);
    EXPECT_DOUBLE_EQ(s.GetTotalRunTime(), double(kSteps));
    EXPECT_EQ(s.GetPositions().machine[0], double(kSteps));

    // Every message from both threads is in the list with its own number.
    std::vector<CEkcncError> list = g_OutputMessages.Snapshot();
    ASSERT_EQ(list.size(), size_t(kSteps / 1000 + messages));
    std::vector<int> numbers;
    for (const CEkcncError& e : list) numbers.push_back(e.GetNumber());
    std::sort(numbers.begin(), numbers.end());
    for (size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], int(i));
}

}  // namespace
