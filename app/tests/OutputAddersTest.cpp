/*
 * Checks what the functions that add output messages leave in the shared list g_OutputMessages and
 * when they make the registered window refresh. A test registers a counting window with
 * SetOutputWindow, adds messages, then compares a snapshot of the list and the refresh count with
 * what it expects. Both the list and the window pointer are global, so what one test leaves behind
 * could reach the next.
 */
#include "app/commands/OutputAdders.h"

#include "AppFixture.h"
#include "state/StateParams.h"

#include <functional>
#include <string>
#include <vector>

namespace {

struct CountingWindow : IEkcncOutput {
    int refreshes = 0;
    void Refresh() override { ++refreshes; }
};

class OutputAddersTest : public AppFixture {
protected:
    void TearDown() override {
        // The registered windows are locals of the test bodies and no longer exist here, so the
        // global pointer must be dropped before anything can refresh through it.
        SetOutputWindow(nullptr);
        AppFixture::TearDown();
    }
};

TEST_F(OutputAddersTest, KindsAndRefreshByAdderAndLevel) {
    struct Case {
        std::function<void()> add;
        int kind;
        bool refreshed;
    };
    // Warnings start at kind 10 and errors at 20, plus the level when it is 0 to 2; other levels
    // fall back to the base, so warning level 5 gives 10. The middle argument decides only the
    // refresh: 1 and 7 cause one, 0 none.
    const std::vector<Case> cases = {
        {[] { AddOutputMessage("m", 1); }, 0, true},
        {[] { AddOutputMessage("m", 0); }, 0, false},
        {[] { AddOutputWarning("w", 1, 0); }, 10, true},
        {[] { AddOutputWarning("w", 1, 1); }, 11, true},
        {[] { AddOutputWarning("w", 1, 2); }, 12, true},
        {[] { AddOutputWarning("w", 1, 5); }, 10, true},
        {[] { AddOutputWarning("w", 0, -1); }, 10, false},
        {[] { AddOutputError("e", 1, 0); }, 20, true},
        {[] { AddOutputError("e", 1, 1); }, 21, true},
        {[] { AddOutputError("e", 1, 2); }, 22, true},
        {[] { AddOutputError("e", 7, -1); }, 20, true},
        {[] { AddOutputError("e", 0, 3); }, 20, false},
        {[] { AddOutputNotice("n"); }, 30, true},
    };
    CountingWindow window;
    SetOutputWindow(&window);
    for (size_t i = 0; i < cases.size(); ++i) {
        int before = window.refreshes;
        cases[i].add();
        std::vector<CEkcncError> list = g_OutputMessages.Snapshot();
        // The list is not cleared between rows, so row i must leave i + 1 entries; stopping here
        // also keeps back() off an empty list.
        ASSERT_EQ(list.size(), i + 1);
        EXPECT_EQ(list.back().GetKind(), cases[i].kind) << i;
        EXPECT_EQ(window.refreshes - before, cases[i].refreshed ? 1 : 0) << i;
    }
}

// The first start refused with the door open tells where the door is and costs nothing; later
// ones are warnings of their level, deducted as such.
TEST_F(OutputAddersTest, TheFirstDoorRefusalIsFreeAndTheLaterOnesAreCharged) {
    CountingWindow window;
    SetOutputWindow(&window);
    g_OutputMessages.Clear();
    // Text and level are the same in all three calls, so only their order can make the kinds
    // differ.
    for (int i = 0; i < 3; ++i) AddDoorOpenRefusal("door", 2);
    std::vector<int> kinds;
    for (const CEkcncError& e : g_OutputMessages.Snapshot()) kinds.push_back(e.GetKind());
    EXPECT_EQ(kinds, (std::vector<int>{KIND_WARNING_UNSCORED, KIND_WARNING_OPER, KIND_WARNING_OPER}));
    EXPECT_EQ(window.refreshes, 3);
    ControllerSettings settings;
    EXPECT_EQ(settings.DeductionForKind(KIND_WARNING_UNSCORED), 0);
    EXPECT_GT(settings.DeductionForKind(KIND_WARNING_OPER), 0);
}

TEST_F(OutputAddersTest, NumbersFollowTheControllerStateCounter) {
    CStateParams state;
    g_OutputMessages.Clear();
    AddOutputMessage("a", 1);
    AddOutputError("b", 1, 1);
    // Entries take the counter's value before it is raised: 0 and 1, then 0 again after this
    // reset, which leaves it at 1.
    state.m_messageCounter = 0;  // the teacher's test notices set it back
    AddOutputNotice("c");
    std::vector<CEkcncError> list = g_OutputMessages.Snapshot();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].GetNumber(), 0);
    EXPECT_EQ(list[1].GetNumber(), 1);
    EXPECT_EQ(list[2].GetNumber(), 0);
    EXPECT_EQ(state.m_messageCounter.load(), 1);
}

TEST_F(OutputAddersTest, TextsAreStoredAsTheyStand) {
    struct Case {
        std::string text, stored;
    };
    // A newline becomes a space while a carriage return stays, percent signs are not treated as
    // formatting, 300 characters are cut to 255, and an empty text still makes an entry.
    const Case cases[] = {
        {"two\nlines\r\n", "two lines\r "},
        {"%d %s %n%%", "%d %s %n%%"},
        {std::string(300, 'x'), std::string(255, 'x')},
        {"", ""},
    };
    for (const Case& c : cases) {
        g_OutputMessages.Clear();
        AddOutputWarning(c.text, 0, 1);
        ASSERT_EQ(g_OutputMessages.Size(), 1u);
        EXPECT_EQ(g_OutputMessages.Snapshot()[0].GetText(), c.stored);
    }
}

TEST_F(OutputAddersTest, NoticeWithoutWindowOnlyAppends) {
    AddOutputNotice("teacher");
    ASSERT_EQ(g_OutputMessages.Size(), 1u);
    std::string time = g_OutputMessages.Snapshot()[0].GetTime();
    ASSERT_EQ(time.size(), 16u);  // "YYYY-MM-DD hh:mm"
    EXPECT_EQ(time[4], '-');
    EXPECT_EQ(time[10], ' ');
    EXPECT_EQ(time[13], ':');
}

TEST_F(OutputAddersTest, BridgeWithoutApplicationRefreshesAtOnceAndNotAfterDisconnect) {
    CountingWindow window;
    COutputRefreshBridge bridge(&window);
    SetOutputWindow(&bridge);
    AddOutputError("e", 1, 2);
    EXPECT_EQ(window.refreshes, 1);
    // The bridge stays registered, so the second error is still listed but no longer reaches the
    // window.
    bridge.Disconnect();
    AddOutputError("e", 1, 2);
    EXPECT_EQ(window.refreshes, 1);
    EXPECT_EQ(g_OutputMessages.Size(), 2u);
}

}  // namespace
