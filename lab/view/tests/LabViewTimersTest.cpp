// The lab view's timers: the device timer rules and the dispatch of every timer to its purpose.
#include "lab/view/LabViewTimers.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

struct FakeTimers : CLabTimerPort, CLabTimerActions {
    void SetTimer(int id, int periodMs) override { running[id] = periodMs; }
    void KillTimer(int id) override { running.erase(id); }
    void RunDelayedLoad(const std::string& path) override { log.push_back("load " + path); }
    void Invalidate() override { log.push_back("invalidate"); }
    void Redraw() override { log.push_back("redraw"); }
    void ShowListArmedCursor() override { log.push_back("armed"); }
    void OnTurretTimeout() override { log.push_back("turret"); }
    bool OnDeviceTimer(int eid) override {
        log.push_back("device " + std::to_string(eid));
        return eid != gone;
    }
    std::map<int, int> running;  // id -> period
    std::vector<std::string> log;
    int gone = -1;
};

TEST(LabViewTimers, DevicePeriodsAreClamped) {
    const int cases[][2] = {{100, 500}, {1, 500}, {199, 500}, {200, 200}, {5000, 5000}, {5001, 5000}, {8000, 5000},
                            {0, 0},     {-5, -5}};
    for (const auto& c : cases) EXPECT_EQ(CLabViewTimers::ClampDevicePeriod(c[0]), c[1]) << c[0];
}

TEST(LabViewTimers, OneTimerPerElementUntilCancelled) {
    FakeTimers f;
    CLabViewTimers timers(f, f);
    EXPECT_EQ(timers.ScheduleDeviceTimer(7, 2, 100), 1);
    ASSERT_EQ(f.running.size(), 1u);
    const int id = f.running.begin()->first;
    EXPECT_EQ(f.running[id], 500);
    EXPECT_EQ(timers.ScheduleDeviceTimer(7, 1, 3000), 0);  // already has one: unchanged
    EXPECT_EQ(f.running[id], 500);
    EXPECT_TRUE(timers.HasActiveDeviceTimers());
    EXPECT_EQ(timers.ScheduleDeviceTimer(7, 2, -1), 0);  // cancelled
    EXPECT_TRUE(f.running.empty());
    EXPECT_FALSE(timers.HasActiveDeviceTimers());
    // A cancel without a timer leaves nothing behind that would keep the lab busy.
    EXPECT_EQ(timers.ScheduleDeviceTimer(8, 2, -1), 0);
    EXPECT_FALSE(timers.HasActiveDeviceTimers());
    // A period of 0 stays 0 in the entry and runs at the shortest rate.
    EXPECT_EQ(timers.ScheduleDeviceTimer(9, 0, 0), 1);
    EXPECT_EQ(f.running.begin()->second, CLabViewTimers::kMinTimerMs);
}

TEST(LabViewTimers, DeviceTimerModes) {
    struct {
        int mode;
        int gone;  // the element with this id has left the lab
        int ticks;
        std::vector<std::string> log;
        bool stillRunning;
    } cases[] = {
        {1, -1, 1, {"device 4", "redraw"}, false},
        {2, -1, 3, {"device 4", "redraw", "device 4", "redraw", "device 4", "redraw"}, true},
        {0, -1, 1, {"redraw"}, false},
        {5, -1, 1, {}, false},
        {2, 4, 2, {"device 4"}, false},  // a periodic timer ends with its element
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        FakeTimers f;
        f.gone = c.gone;
        CLabViewTimers timers(f, f);
        ASSERT_EQ(timers.ScheduleDeviceTimer(4, c.mode, 1000), 1);
        const int id = f.running.begin()->first;
        for (int i = 0; i < c.ticks; ++i) timers.OnTimer(id);
        EXPECT_EQ(f.log, c.log);
        EXPECT_EQ(f.running.count(id) == 1, c.stillRunning);
        EXPECT_EQ(timers.HasActiveDeviceTimers(), c.stillRunning);
    }
}

TEST(LabViewTimers, EveryPurposeHasItsOwnTimer) {
    FakeTimers f;
    CLabViewTimers timers(f, f);
    // Elements 1 and 10 share no timer with the view's own purposes.
    ASSERT_EQ(timers.ScheduleDeviceTimer(1, 2, 1000), 1);
    ASSERT_EQ(timers.ScheduleDeviceTimer(10, 2, 1000), 1);
    timers.ScheduleDelayedLoad("/tmp/fault.fcl");
    timers.UpdateRunningRedraw(true);
    timers.StartHoverTimer();
    timers.StartTurretTimer();
    EXPECT_EQ(f.running.size(), 6u);
    EXPECT_EQ(f.running[CLabViewTimers::kDelayedLoadTimer], 3000);
    EXPECT_EQ(f.running[CLabViewTimers::kRedrawTimer], 250);
    EXPECT_EQ(f.running[CLabViewTimers::kHoverTimer], 1500);
    EXPECT_EQ(f.running[CLabViewTimers::kTurretTimer], 10000);

    // The redraw tick and the hover time-out do not cancel the pending load.
    timers.OnTimer(CLabViewTimers::kRedrawTimer);
    timers.OnTimer(CLabViewTimers::kHoverTimer);
    EXPECT_TRUE(timers.IsLoadPending());
    EXPECT_EQ(timers.GetHoverState(), -1);
    timers.OnTimer(CLabViewTimers::kDelayedLoadTimer);
    timers.OnTimer(CLabViewTimers::kTurretTimer);
    EXPECT_EQ(f.log, (std::vector<std::string>{"invalidate", "armed", "load /tmp/fault.fcl", "turret"}));
    EXPECT_FALSE(timers.IsLoadPending());
    EXPECT_FALSE(timers.IsTurretRunning());
    // The redraw tick and the two device timers run on.
    EXPECT_EQ(f.running.size(), 3u);
    EXPECT_TRUE(timers.IsRedrawRunning());
}

TEST(LabViewTimers, RedrawTickFollowsTheLab) {
    FakeTimers f;
    CLabViewTimers timers(f, f);
    timers.UpdateRunningRedraw(false);
    EXPECT_TRUE(f.running.empty());
    timers.UpdateRunningRedraw(true);
    f.running.clear();
    timers.UpdateRunningRedraw(true);  // already running: not restarted
    EXPECT_TRUE(f.running.empty());
    f.running[CLabViewTimers::kRedrawTimer] = 250;
    timers.UpdateRunningRedraw(false);
    EXPECT_TRUE(f.running.empty());
    timers.OnTimer(CLabViewTimers::kRedrawTimer);  // a tick still queued draws nothing
    EXPECT_TRUE(f.log.empty());
    timers.UpdateRunningRedraw(true);
    timers.StartTurretTimer();
    timers.StopLabTimers();
    EXPECT_TRUE(f.running.empty());
}

TEST(LabViewTimers, ADeviceHasOneTimerOfAKindAtATime) {
    FakeTimers f;
    CLabViewTimers timers(f, f);
    EXPECT_EQ(timers.ScheduleDeviceTimer(3, 1, 1000), 1);
    EXPECT_EQ(timers.ScheduleDeviceTimer(3, 1, 1000), 0);
    ASSERT_EQ(timers.GetDeviceTimers().size(), 1u);
    EXPECT_EQ(timers.GetDeviceTimers()[0].eid, 3);
    EXPECT_EQ(timers.GetDeviceTimers()[0].mode, 1);
}

}  // namespace
