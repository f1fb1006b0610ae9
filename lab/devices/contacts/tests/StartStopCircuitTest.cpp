// The start-stop circuit a student wires between two phases: emergency stop, stop button and start
// button in series to the coil of a CJX2, its 13-14 contact holding it across the start button,
// and a JS7-1A fed through its 53-54 contact that pulls in a second CJX2 five seconds later. The
// buttons are clicked as the lab view takes clicks, its timers doubled.
#include "lab/devices/contacts/Buttons.h"
#include "lab/devices/contacts/Contactors.h"
#include "lab/devices/contacts/TimeRelays.h"
#include "lab/devices/tests/DeviceLab.h"

#include <gtest/gtest.h>

namespace {

struct StartStop {
    explicit StartStop(DeviceLab& lab)
        : lab(lab),
          estop(lab.Add<CEDeviceEmergencyStopLJ001_1>("LJ001_1")),
          stop(lab.Add<CEDeviceBtnLAY>("LAY_Red")),
          start(lab.Add<CEDeviceBtnLAY>("LAY_Green")),
          km1(lab.Add<CEDeviceContactor>("CJX2_9(F4)")),
          kt(lab.Add<CEDeviceTimeRelay>("JS7_1A")),
          km2(lab.Add<CEDeviceContactor>("CJX2_9(F4)")) {
        if (!Complete()) return;
        Sock *l1 = lab.Source("L1", "380"), *l2 = lab.Source("L2", "380");
        auto wire = [&](Sock* a, CLibElem* e, const char* name) { lab.Connect(a, DeviceLab::Terminal(e, name)); };
        auto link = [&](CLibElem* a, const char* an, CLibElem* b, const char* bn) { wire(DeviceLab::Terminal(a, an), b, bn); };
        wire(l1, estop, "1");
        link(estop, "2", stop, "1.1");
        link(stop, "1.2", start, "2.3");
        link(start, "2.4", km1, "A1");
        wire(l2, km1, "AA4");
        // The hold contact across the start button.
        link(km1, "13NO", start, "2.3");
        hold = lab.Connect(DeviceLab::Terminal(km1, "14NO"), DeviceLab::Terminal(start, "2.4"));
        // The time relay behind 53-54, the second contactor behind its delayed NO contact.
        wire(l1, km1, "53NO");
        link(km1, "54NO", kt, "A1");
        wire(l2, kt, "A2");
        wire(l1, kt, "NO1");
        link(kt, "NO2", km2, "A1");
        wire(l2, km2, "AA4");
    }
    bool Complete() const { return estop && stop && start && km1 && kt && km2; }
    // Pulled in (coil, contacts and the picture agree).
    static bool In(CEDeviceContactor* k) {
        const bool in = k->GetCoilState() == 1;
        EXPECT_EQ(k->GetDisplayState(), in ? 2 : 1);
        EXPECT_EQ(k->AreSocketsJoined(DeviceLab::Terminal(k, "1L1"), DeviceLab::Terminal(k, "2T1")), in ? 1 : 0);
        return in;
    }
    void At(long long ms) { lab.host.RunUntil(ms); }

    DeviceLab& lab;
    CEDeviceEmergencyStopLJ001_1* estop;
    CEDeviceBtnLAY* stop;
    CEDeviceBtnLAY* start;
    CEDeviceContactor* km1;
    CEDeviceTimeRelay* kt;
    CEDeviceContactor* km2;
    CEDevicePLine* hold = nullptr;
};

TEST(StartStopCircuit, StartHoldsStopAndEmergencyStopDropTheTimeRelayFollows) {
    DeviceLab lab;
    StartStop c(lab);
    ASSERT_TRUE(c.Complete()) << (lab.host.messages.empty() ? "" : lab.host.messages.back());
    lab.Update();
    EXPECT_FALSE(StartStop::In(c.km1));
    EXPECT_TRUE(lab.host.timers.empty());

    // Start pulls KM1 in; it holds after the button springs back. The time relay, fed with it,
    // switches over 5 s later; KM2 follows after the relay has been shown a second.
    ASSERT_TRUE(lab.Click(c.start));
    EXPECT_TRUE(StartStop::In(c.km1));
    EXPECT_EQ(c.kt->IsTiming(), 1);
    c.At(4999);
    EXPECT_EQ(c.start->IsPressed(), 1);
    EXPECT_EQ(c.kt->IsSwitched(), 0);
    c.At(5000);
    EXPECT_EQ(c.start->IsPressed(), 0);
    EXPECT_TRUE(StartStop::In(c.km1));
    EXPECT_EQ(c.kt->IsSwitched(), 1);
    EXPECT_EQ(c.kt->GetDisplayState(), 2);
    EXPECT_TRUE(lab.host.IsUpdatePending());
    EXPECT_FALSE(StartStop::In(c.km2));
    c.At(6000);
    EXPECT_TRUE(StartStop::In(c.km2));

    // Stop drops everything; nothing comes back when it springs back.
    c.At(7000);
    ASSERT_TRUE(lab.Click(c.stop));
    EXPECT_FALSE(StartStop::In(c.km1));
    EXPECT_EQ(c.kt->IsSwitched(), 0);
    EXPECT_FALSE(StartStop::In(c.km2));
    c.At(9000);
    EXPECT_EQ(c.stop->IsPressed(), 0);
    EXPECT_FALSE(StartStop::In(c.km1));

    // Start again, then the emergency stop: dropped, and the relay's timer stopped with its coil.
    c.At(10000);
    ASSERT_TRUE(lab.Click(c.start));
    EXPECT_TRUE(StartStop::In(c.km1));
    EXPECT_EQ(lab.host.DueOf(c.kt->GetEID()), 15000);
    c.At(12000);
    ASSERT_TRUE(lab.Click(c.estop));
    EXPECT_FALSE(StartStop::In(c.km1));
    EXPECT_EQ(lab.host.DueOf(c.kt->GetEID()), -1);
    // While the emergency stop is pressed, start does nothing, nor does releasing it.
    c.At(16000);
    ASSERT_TRUE(lab.Click(c.start));
    EXPECT_EQ(c.start->IsPressed(), 1);
    EXPECT_FALSE(StartStop::In(c.km1));
    c.At(21000);
    EXPECT_FALSE(StartStop::In(c.km1));
    c.At(23000);
    ASSERT_TRUE(lab.Click(c.estop));
    EXPECT_FALSE(StartStop::In(c.km1));
    EXPECT_FALSE(StartStop::In(c.km2));

    // Start once more; stop is clicked while the lab shows the switched relay: the click is
    // evaluated at once, and the evaluation after the pause changes nothing.
    c.At(24000);
    ASSERT_TRUE(lab.Click(c.start));
    EXPECT_TRUE(StartStop::In(c.km1));
    c.At(29000);
    EXPECT_EQ(c.kt->GetDisplayState(), 2);
    ASSERT_TRUE(lab.host.IsUpdatePending());
    c.At(29500);
    ASSERT_TRUE(lab.Click(c.stop));
    EXPECT_FALSE(StartStop::In(c.km1));
    EXPECT_EQ(c.kt->IsSwitched(), 0);
    EXPECT_EQ(c.kt->GetDisplayState(), 1);
    EXPECT_FALSE(StartStop::In(c.km2));
    c.At(30000);
    EXPECT_FALSE(lab.host.IsUpdatePending());
    EXPECT_FALSE(StartStop::In(c.km1));
    EXPECT_FALSE(StartStop::In(c.km2));
    EXPECT_TRUE(lab.host.messages.empty());
}

// Removing the hold wire while KM1 holds drops it at the next evaluation, as any change does.
TEST(StartStopCircuit, RemovingTheHoldWireDropsTheContactor) {
    DeviceLab lab;
    StartStop c(lab);
    ASSERT_TRUE(c.Complete());
    lab.Update();
    ASSERT_TRUE(lab.Click(c.start));
    c.At(5000);
    ASSERT_EQ(c.start->IsPressed(), 0);
    ASSERT_TRUE(StartStop::In(c.km1));
    ASSERT_EQ(lab.model.DeleteLink(c.hold->GetLineId()), 1);
    lab.Update();
    EXPECT_FALSE(StartStop::In(c.km1));
    EXPECT_EQ(DeviceLab::Terminal(c.km1, "A1")->GetRatedValue(), CEDeviceLinkSocket::kNoValue);
}

}  // namespace
