// The time relays JS7-1A and JS7-2A: the delay through the view's timer, the picture first and
// the evaluation a second later, the fall back, a coil that returns waiting the whole delay
// again, the trip on one source and the coil values that feed it.
#include "lab/devices/contacts/TimeRelays.h"
#include "lab/devices/tests/DeviceLab.h"

#include <gtest/gtest.h>

namespace {

const char* const kTypes[] = {"JS7_1A", "JS7_2A"};

// A relay whose coil is fed from phases L1 and L2 (380 V); `l1` switches L1 on and off.
struct Timed {
    explicit Timed(DeviceLab& lab, const char* type) : lab(lab), relay(lab.Add<CEDeviceTimeRelay>(type)) {
        if (!relay) return;
        Sock* a = lab.Source("L1", "380");
        l1 = static_cast<CTestElem*>(a->GetOwner());
        lab.Connect(a, DeviceLab::Terminal(relay, "A1"));
        lab.Connect(lab.Source("L2", "380"), DeviceLab::Terminal(relay, "A2"));
    }
    void Supply(bool on) {
        l1->supplyOn = on ? 1 : 0;
        lab.Update();
    }
    // NO and NC as the propagation sees them, and the picture.
    void Expect(bool switched) const {
        Sock *no1 = DeviceLab::Terminal(relay, "NO1"), *nc1 = DeviceLab::Terminal(relay, "NC1");
        EXPECT_EQ(relay->AreSocketsJoined(no1, DeviceLab::Terminal(relay, "NO2")), switched ? 1 : 0);
        EXPECT_EQ(relay->AreSocketsJoined(nc1, DeviceLab::Terminal(relay, "NC2")), switched ? 0 : 1);
        EXPECT_EQ(relay->GetDisplayState(), switched ? 2 : 1);
    }

    DeviceLab& lab;
    CEDeviceTimeRelay* relay;
    CTestElem* l1 = nullptr;
};

TEST(TimeRelays, SwitchAfterTheDelayShowingFirstEvaluatingASecondLater) {
    for (const char* type : kTypes) {
        SCOPED_TRACE(type);
        DeviceLab lab;
        Timed t(lab, type);
        ASSERT_NE(t.relay, nullptr);
        EXPECT_EQ(t.relay->GetFrameCount(), 2);
        const int eid = t.relay->GetEID();
        lab.Update();
        // 10000 ms asked; the view runs it for 5000.
        ASSERT_FALSE(lab.host.requests.empty());
        EXPECT_EQ(lab.host.requests.back().eid, eid);
        EXPECT_EQ(lab.host.requests.back().mode, 1);
        EXPECT_EQ(lab.host.requests.back().period, 10000);
        EXPECT_EQ(lab.host.DueOf(eid), 5000);
        t.Expect(false);
        lab.Update();
        EXPECT_EQ(lab.host.timers.size(), 1u);  // asked once while it runs
        lab.host.RunUntil(4999);
        t.Expect(false);
        const int redraws = lab.host.redraws;
        lab.host.RunUntil(5000);
        t.Expect(true);
        EXPECT_GT(lab.host.redraws, redraws);
        EXPECT_TRUE(lab.host.IsUpdatePending());
        EXPECT_EQ(lab.host.updates, 0);
        lab.host.RunUntil(6000);
        EXPECT_EQ(lab.host.updates, 1);
        t.Expect(true);
        EXPECT_EQ(lab.host.DueOf(eid), -1);
        // The coil drops: back at once; it returns: a new delay.
        lab.host.RunUntil(6500);
        t.Supply(false);
        t.Expect(false);
        EXPECT_EQ(t.relay->IsDelayElapsed(), 0);
        t.Supply(true);
        EXPECT_EQ(lab.host.DueOf(eid), 11500);
        lab.host.RunUntil(11500);
        t.Expect(true);
    }
}

// A coil that drops while the relay times and returns a second later waits the whole delay from
// its return: it does not switch when the first timer would have run out.
TEST(TimeRelays, ReturningCoilWaitsTheWholeDelay) {
    for (const char* type : kTypes) {
        SCOPED_TRACE(type);
        DeviceLab lab;
        Timed t(lab, type);
        ASSERT_NE(t.relay, nullptr);
        const int eid = t.relay->GetEID();
        lab.Update();
        lab.host.RunUntil(2000);
        t.Supply(false);
        EXPECT_EQ(lab.host.DueOf(eid), -1);
        EXPECT_EQ(lab.host.requests.back().period, -1);
        EXPECT_EQ(t.relay->IsTiming(), 0);
        lab.host.RunUntil(3000);
        t.Supply(true);
        EXPECT_EQ(lab.host.DueOf(eid), 8000);
        lab.host.RunUntil(5000);
        t.Expect(false);
        lab.host.RunUntil(7999);
        t.Expect(false);
        lab.host.RunUntil(8000);
        t.Expect(true);
    }
}

TEST(TimeRelays, BothCoilEndsOnOneSourceTrip) {
    for (const char* type : kTypes) {
        SCOPED_TRACE(type);
        DeviceLab lab;
        auto* relay = lab.Add<CEDeviceTimeRelay>(type);
        ASSERT_NE(relay, nullptr);
        Sock* l1 = lab.Source("L1", "380");
        lab.Connect(l1, DeviceLab::Terminal(relay, "A1"));
        lab.Connect(l1, DeviceLab::Terminal(relay, "A2"));
        lab.Update();
        EXPECT_EQ(relay->IsOverloaded(), 1);
        EXPECT_EQ(relay->GetStatusFeets()[0], 0);
        EXPECT_EQ(relay->GetStatusFeets()[1], 0);
        EXPECT_EQ(relay->GetDisplayState(), 1);
        EXPECT_TRUE(lab.host.requests.empty());
    }
}

// Equal whole volts from two sources, each accepted by the coil's ratings (380 V and 220 V), or a
// phase of one of them against 0 V.
TEST(TimeRelays, CoilValuesThatFeedIt) {
    struct Case {
        const char* a;
        const char* b;
        bool differentSources;
        bool timing;
        int energised;  // the expiry test
    };
    const Case cases[] = {
        {"220.4", "220.9", true, true, 1},  {"220.9", "221.1", true, false, 1}, {"380", "380", true, true, 1},
        {"380", "380", false, false, 1},    {"24", "24", true, false, 0},       {"380", "", true, false, 0},
        {"220", "221.5", true, false, 0},
        // A phase against the 0 V conductor, in the coil's ratings.
        {"380", "0", true, true, 1},        {"0", "220", true, true, 1},        {"230", "0", true, true, 1},
        {"24", "0", true, false, 0},        {"110", "0", true, false, 0},       {"380", "0.5", true, false, 0},
        {"0", "0", true, false, 0},
    };
    for (const char* type : kTypes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(type) + " " + c.a + " " + c.b);
            DeviceLab lab;
            auto* relay = lab.Add<CEDeviceTimeRelay>(type);
            ASSERT_NE(relay, nullptr);
            lab.Put(DeviceLab::Terminal(relay, "A1"), c.a, "L1");
            if (*c.b) lab.Put(DeviceLab::Terminal(relay, "A2"), c.b, c.differentSources ? "L2" : "L1");
            relay->SetOverloaded(0);
            EXPECT_EQ(relay->IsTiming(), c.timing ? 1 : 0);
            EXPECT_EQ(lab.host.DueOf(relay->GetEID()) >= 0, c.timing);
            EXPECT_EQ(relay->IsCoilEnergized(), c.energised);
            EXPECT_EQ(relay->GetStatusFeets()[1], c.differentSources ? 1 : 0);
        }
    }
}

// The timer runs out while the coil is not fed (another lab's timer for this id): released.
TEST(TimeRelays, ExpiryWithoutCoilStaysReleased) {
    DeviceLab lab;
    auto* relay = lab.Add<CEDeviceTimeRelay>("JS7_1A");
    ASSERT_NE(relay, nullptr);
    EXPECT_EQ(relay->DeviceTimerStep(), 0);
    EXPECT_EQ(relay->IsSwitched(), 0);
    EXPECT_EQ(relay->IsDelayElapsed(), 0);
    lab.model.OnDeviceTimer(relay->GetEID() + 1000);  // no such element: nothing
    EXPECT_EQ(relay->GetDisplayState(), 1);
}

}  // namespace
