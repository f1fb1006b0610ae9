// The alarm lists and the FANUC power-on check: the alarms a small fixture raises, none beyond the
// parameter-write alarm on the shipped data, and the list and history rules.
#include "state/FanucCrtLink.h"
#include "state/MachiningLink.h"
#include "state/tests/DeviceDataFixture.h"

#include <utility>
#include <vector>

namespace {

// A CRT unit that records what it is asked and keeps the alarm as its alarm page would.
class FakeCrt : public IFanucCrt {
public:
    explicit FakeCrt(CStateParams& state) : m_state(state) {}
    // The alarm list fills through this call: with no unit registered for the machine, a check
    // leaves it empty.
    void PostAlarm(int number, int axis) override {
        posted.emplace_back(number, axis);
        m_state.AddAlarm(number, 0, axis);
    }
    void ShowAlarmPage(int flag, int) override { shown.push_back(flag); }
    std::vector<std::pair<int, int>> posted;
    std::vector<int> shown;

private:
    CStateParams& m_state;
};

AlarmTime g_now;
AlarmTime FixedClock() { return g_now; }

class AlarmListTest : public DeviceDataFixture {
protected:
    void SetUp() override {
        DeviceDataFixture::SetUp();
        // A fresh value also clears the seconds, which ListAndHistoryRules sets to 40.
        g_now = AlarmTime{};
        g_now.year = 2026;
        g_now.month = 3;
        g_now.day = 2;
        g_now.hour = 10;
        g_now.minute = 20;
    }
    // The registered units are locals of the test body and are already destroyed here, so both
    // pointers are cleared before another test could post through them.
    void TearDown() override {
        SetFanucCrt(FanucCrtUnit::Lathe, nullptr);
        SetFanucCrt(FanucCrtUnit::Mill, nullptr);
        SetMillingDocument(nullptr);
        DeviceDataFixture::TearDown();
    }
    using Posts = std::vector<std::pair<int, int>>;
};

TEST_F(AlarmListTest, PowerOnCheckRaisesTheParameterAlarms) {
    InstallText("poweron.ini");
    CStateParams s;
    s.m_alarmClock = &FixedClock;
    Load(s);
    FakeCrt mill(s);
    SetFanucCrt(FanucCrtUnit::Mill, &mill);
    SetCurrentMachineKind(MACHINE_FANUC_MC);

    s.ApplyParameters(1);
    // Pairs are number and axis, with -1 for no axis, in the order raised. Alarm axes count from 1
    // and GetAxisServoFlag from 0: 417 on axis 1 and 466 on axis 2 match flags 0 and 1 below.
    EXPECT_EQ(mill.posted, (Posts{{100, -1}, {506, 1}, {507, 3}, {417, 1}, {466, 2}}));
    EXPECT_EQ(mill.shown, std::vector<int>{1});
    EXPECT_EQ(s.m_overTravel, (std::array<int, 6>{0, 0, 1, 1, 0, 0}));
    EXPECT_EQ(s.GetAxisServoFlag(0), 1);
    EXPECT_EQ(s.GetAxisServoFlag(1), 1);
    EXPECT_EQ(s.GetAxisServoFlag(2), 0);
    EXPECT_EQ(s.IsActiveAlarm(417, 1), 1);
    EXPECT_EQ(s.m_alarmList.size(), 5u);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(s.GetParamDisplayText(2000, k), "00001010");
    EXPECT_EQ(s.GetParamDisplayText(3103, -1), "00000100");
    EXPECT_EQ(s.GetParamDisplayText(3112, -1), "00000000");
    EXPECT_TRUE(s.m_alarmHistory.empty());  // 3112 bit 5 was set while they were raised

    // The next check without power-on keeps the servo alarm of the axis and restores a spindle
    // parameter changed behind the spindle page's back.
    s.CacheSpindleParams();
    // CacheSpindleParams has to come before this change, because the check compares 4010 with the
    // cached value, puts back 00000001 and posts 9012.
    s.SetParamBit(4010, 0, 0, -1, 1);
    mill.posted.clear();
    s.ApplyParameters(0);
    EXPECT_EQ(mill.posted, (Posts{{100, -1}, {506, 1}, {507, 3}, {417, 1}, {466, 2}, {9012, -1}}));
    EXPECT_EQ(s.GetParamDisplayText(4010, -1), "00000001");

    // The lathe leaves Y out of the amplifier check; with no lathe unit nothing is posted.
    SetCurrentMachineKind(MACHINE_FANUC_TC);
    s.ApplyParameters(1);
    // Alarms from the last check were still listed, so an empty list also shows that the power-on
    // check drops them.
    EXPECT_TRUE(s.m_alarmList.empty());
    FakeCrt lathe(s);
    SetFanucCrt(FanucCrtUnit::Lathe, &lathe);
    s.ApplyParameters(1);
    EXPECT_EQ(lathe.posted, (Posts{{100, -1}, {506, 1}, {507, 3}, {466, 1}}));
}

TEST_F(AlarmListTest, ShippedDataRaisesOnlyTheParameterWriteAlarm) {
    InstallShipped();
    for (int kind : {MACHINE_FANUC_TC, MACHINE_FANUC_MC}) {
        CStateParams s;
        Load(s);
        FakeCrt lathe(s), mill(s);
        SetFanucCrt(FanucCrtUnit::Lathe, &lathe);
        SetFanucCrt(FanucCrtUnit::Mill, &mill);
        SetCurrentMachineKind(kind);
        s.SetMachinePosition(120.0, -40.0, 300.0);
        s.UpdatePositions();
        s.ApplyParameters(1);
        s.CacheSpindleParams();
        // Nothing has changed since the caching, so the second check adds no 9012 and 100 appears
        // once per check.
        s.ApplyParameters(1);
        FakeCrt& crt = kind == MACHINE_FANUC_TC ? lathe : mill;
        EXPECT_EQ(crt.posted, (Posts{{100, -1}, {100, -1}})) << kind;
        EXPECT_EQ(s.m_overTravel, (std::array<int, 6>{}));
        EXPECT_TRUE(s.m_activeAlarms.empty());
    }
}

TEST_F(AlarmListTest, ParameterClearRaisesTheSetUpAlarms) {
    InstallShipped();
    CStateParams s;
    Load(s);
    FakeCrt mill(s);
    SetFanucCrt(FanucCrtUnit::Mill, &mill);
    SetCurrentMachineKind(MACHINE_FANUC_MD);
    s.ResetParameterValues(1);
    s.ApplyParameters(1);
    EXPECT_EQ(mill.posted, (Posts{{100, -1}, {506, 1}, {506, 2}, {506, 3}, {507, 1}, {507, 2}, {507, 3},
                                  {417, 1}, {417, 2}, {417, 3}, {466, 3}}));
}

TEST_F(AlarmListTest, ListAndHistoryRules) {
    CStateParams s;
    s.m_alarmClock = &FixedClock;
    s.AddAlarm(1011, 2, -1);
    g_now.second = 40;
    s.AddAlarm(1011, 2, -1);
    EXPECT_EQ(s.m_alarmList.size(), 1u);
    EXPECT_EQ(s.m_alarmHistory.size(), 1u);
    // It is now 10:22:40, two minutes after the last repeat. The list still holds one entry, but
    // the history records the alarm again, which it did not do after 40 seconds.
    g_now.minute = 22;
    s.AddAlarm(1011, 2, -1);
    EXPECT_EQ(s.m_alarmList.size(), 1u);
    EXPECT_EQ(s.m_alarmHistory.size(), 2u);
    s.AddAlarm(1011, 2, 1);  // another axis is another alarm
    EXPECT_EQ(s.m_alarmList.size(), 2u);

    // Unlike 1011, a 466 on another axis replaces the listed one, so the list grows from 2 to 3
    // and ends with axis 3.
    s.AddAlarm(466, 0, 2);
    s.AddAlarm(466, 0, 3);
    ASSERT_EQ(s.m_alarmList.size(), 3u);
    EXPECT_EQ(s.m_alarmList.back().axis, 3);
    EXPECT_EQ(s.HasAlarmsOfType(2), 1);
    EXPECT_EQ(s.HasAlarmsOfType(5), 0);

    s.ClearAlarms();
    // The numbers sit on both sides of the limits: the reset drops 99, 101, 255 and 5000 and keeps
    // 100 and both ends of 256 to 4999.
    for (int number : {99, 100, 101, 255, 256, 4999, 5000}) s.AddAlarm(number, 0, -1);
    s.ClearResettableAlarms();
    std::vector<int> kept;
    for (const ALARMMSG& a : s.m_alarmList) kept.push_back(a.number);
    EXPECT_EQ(kept, (std::vector<int>{100, 256, 4999}));
    // The list holds 3 alarms. The first call repeats a listed alarm and adds nothing; the second
    // differs in type, making 4. RemoveAlarm matches number and axis, whatever the type, and takes
    // one entry, leaving 3.
    s.AddAlarm(256, 0, -1);
    s.AddAlarm(256, 1, -1);
    s.RemoveAlarm(256, -1);
    ASSERT_EQ(s.m_alarmList.size(), 3u);
    EXPECT_EQ(s.m_alarmList.back().number, 4999);  // the newest 256 went

    s.ActivateAlarm(4999, -1);
    s.ActivateAlarm(1, -1);  // not listed: nothing to activate
    EXPECT_EQ(s.IsActiveAlarm(4999, -1), 1);
    ALARMMSG extra;
    extra.number = 700;
    extra.axis = 2;
    s.AddOrUpdateActiveAlarm(extra);
    s.AddOrUpdateActiveAlarm(extra);
    EXPECT_EQ(s.m_activeAlarms.size(), 2u);
    // 4999 is already listed and only 700 is new, so merging takes the list from 3 to 4.
    s.MergeActiveAlarms();
    EXPECT_EQ(s.m_alarmList.size(), 4u);
    s.RemoveActiveAlarm(700, 2);
    EXPECT_EQ(s.IsActiveAlarm(700, 2), 0);
    EXPECT_EQ(CStateParams::FormatAlarmNumber(7), "007");
    EXPECT_EQ(CStateParams::FormatAlarmNumber(999), "999");
    EXPECT_EQ(CStateParams::FormatAlarmNumber(9012), "9012");
}

}  // namespace
