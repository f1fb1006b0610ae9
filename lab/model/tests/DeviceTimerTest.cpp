// Device timers: a device's request reaches the active lab's view, and a timer that runs out
// runs the element's step, then an evaluation; a step that changed the picture is drawn first and
// evaluated from a timer of the view, or at once without a view to time it.
#include "LabModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

class CTimerRecordingHost : public CRecordingHost {
public:
    int ScheduleDeviceTimer(int eid, int mode, int periodMs) override {
        asked.push_back({eid, mode, periodMs});
        return 1;
    }
    bool ScheduleLabUpdate(int delayMs) override {
        updateDelays.push_back(delayMs);
        return timesUpdates;
    }
    std::vector<std::vector<int>> asked;
    std::vector<int> updateDelays;
    bool timesUpdates = true;
};

// Counts its timer steps and the evaluation passes that reach it.
class CTimedElem : public CTestElem {
public:
    int DeviceTimerStep() override {
        ++steps;
        return result;
    }
    void SetOverloaded(int flag) override {
        CTestElem::SetOverloaded(flag);
        ++passes;
    }
    int result = 0;
    int steps = 0;
    int passes = 0;
};

TEST(DeviceTimers, RequestsGoToTheActiveLabsView) {
    EXPECT_EQ(RunLabViewCommand(5, 1, 3000), 0);  // no lab
    LabFixture f;
    CTimerRecordingHost host;
    f.model.SetHost(&host);
    EXPECT_EQ(RunLabViewCommand(5, 1, 3000), 1);
    EXPECT_EQ(host.asked, (std::vector<std::vector<int>>{{5, 1, 3000}}));
    f.model.SetHost(nullptr);
    EXPECT_EQ(RunLabViewCommand(5, 2, 100), 0);  // a model without a view
}

TEST(DeviceTimers, StepThenEvaluationOrPictureFirstAndEvaluationLater) {
    struct Case {
        int result;
        bool timesUpdates;
        int displayState;
        bool evaluatedNow;
    };
    const Case cases[] = {
        {0, true, 1, true},
        {CLibElem::kShowThenUpdate, true, 2, false},
        {CLibElem::kShowThenUpdate, false, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result * 10 + c.timesUpdates);
        LabFixture f;
        CTimerRecordingHost host;
        host.timesUpdates = c.timesUpdates;
        f.model.SetHost(&host);
        CTimedElem* e = Place<CTimedElem>(f.model);
        e->result = c.result;
        f.model.OnDeviceTimer(e->GetEID() + 1);  // no element: nothing at all
        EXPECT_EQ(e->steps, 0);
        EXPECT_EQ(e->passes, 0);
        EXPECT_EQ(host.redraws, 0);
        f.model.OnDeviceTimer(e->GetEID());
        EXPECT_EQ(e->steps, 1);
        EXPECT_EQ(e->GetDisplayState(), c.displayState);
        EXPECT_EQ(e->passes > 0, c.evaluatedNow);
        EXPECT_GT(host.redraws, 0);
        EXPECT_EQ(host.updateDelays, c.result ? std::vector<int>{1000} : std::vector<int>{});
    }
}

}  // namespace
