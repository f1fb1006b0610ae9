// Push buttons and the emergency stop: pressed by a click, sprung back by the release timer the
// view keeps (cut to 5000 ms), break before make, damaged buttons, the latching emergency stop.
#include "lab/devices/contacts/Buttons.h"
#include "lab/devices/tests/DeviceLab.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The value of phase L1 arrived on the terminal.
bool Fed(const Sock* s) { return !s->IsUnconstrained() && s->GetExpectedName() == "L1"; }

TEST(Buttons, PressedByAClickSprungBackByTheReleaseTimer) {
    struct Case {
        const char* type;
        int asked, back;  // release time asked for, and when it springs back
        const char* nc[2];
        const char* no[2];
    };
    const Case cases[] = {
        {"LAY_Green", 8000, 5000, {"1.1", "1.2"}, {"2.3", "2.4"}},
        {"LAY_Red", 2000, 2000, {"1.1", "1.2"}, {"2.3", "2.4"}},
        {"AH165_SF", 8000, 5000, {nullptr, nullptr}, {"24V1", "24V2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        DeviceLab lab;
        CLibElem* button = lab.Add(c.type);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetFrameCount(), 2);
        Sock* l1 = lab.Source("L1", "220");
        Sock *no = DeviceLab::Terminal(button, c.no[1]), *nc = c.nc[0] ? DeviceLab::Terminal(button, c.nc[1]) : nullptr;
        lab.Connect(l1, DeviceLab::Terminal(button, c.no[0]));
        if (nc) lab.Connect(l1, DeviceLab::Terminal(button, c.nc[0]));
        lab.Update();
        EXPECT_FALSE(Fed(no));
        if (nc) {
            EXPECT_TRUE(Fed(nc));
        }
        EXPECT_EQ(button->GetOnOffState(), 2);

        const double at[3] = {0, 0, 0};
        int id = 0, duration = 0;
        EXPECT_EQ(button->HitTestControl(at, id, duration, 0), 1);
        EXPECT_EQ(id, button->GetEID());
        EXPECT_EQ(duration, c.asked);
        auto pressed = [&](bool down) {
            EXPECT_EQ(button->GetDisplayState(), down ? 2 : 1);
            EXPECT_EQ(button->GetOnOffState(), down ? 1 : 2);
            EXPECT_EQ(Fed(no), down);
            if (nc) {
                EXPECT_EQ(Fed(nc), !down);
            }
        };
        ASSERT_TRUE(lab.Click(button));
        pressed(true);
        // A second click while the timer runs changes nothing: it still springs back in time.
        lab.host.Advance(1000);
        EXPECT_FALSE(lab.Click(button));
        pressed(true);
        lab.host.RunUntil(c.back - 1);
        pressed(true);
        lab.host.RunUntil(c.back);
        pressed(false);
        EXPECT_TRUE(lab.host.timers.empty());
    }
}

// Records the LAY button's two contact states at every end of a pass.
class CContactWatch : public CTestElem {
public:
    explicit CContactWatch(CLibElem* button) : m_button(button) {}
    void SetOverloaded(int flag) override {
        CLibElem::SetOverloaded(flag);
        seen.emplace_back(m_button->GetStatusFeets()[0], m_button->GetStatusFeets()[1]);
    }
    std::vector<std::pair<int, int>> seen;

private:
    CLibElem* m_button;
};

// The lab is evaluated with both contacts open before the new one closes, both ways.
TEST(Buttons, LayButtonsBreakBeforeMake) {
    DeviceLab lab;
    auto* button = lab.Add<CEDeviceBtnLAY>("LAY_Green");
    ASSERT_NE(button, nullptr);
    auto* watch = Place<CContactWatch>(lab.model, button);
    for (int pressed : {1, 0}) {
        watch->seen.clear();
        button->Toggle();
        ASSERT_FALSE(watch->seen.empty());
        EXPECT_EQ(watch->seen.back(), (std::pair<int, int>{0, 0}));
        EXPECT_EQ(button->GetStatusFeets()[0], pressed ? 0 : 1);
        EXPECT_EQ(button->GetStatusFeets()[1], pressed ? 1 : 0);
    }
}

TEST(Buttons, DamagedRedStaysOpenDamagedGreenSwitches) {
    for (const char* type : {"LAY_Red", "LAY_Green"}) {
        SCOPED_TRACE(type);
        const bool red = std::string(type) == "LAY_Red";
        DeviceLab lab;
        auto* button = lab.Add<CEDeviceBtnLAY>(type);
        ASSERT_NE(button, nullptr);
        button->SetDamaged(1);
        ASSERT_TRUE(lab.Click(button));
        EXPECT_EQ(button->GetDisplayState(), 2);
        EXPECT_EQ(button->GetStatusFeets()[0], 0);
        EXPECT_EQ(button->GetStatusFeets()[1], red ? 0 : 1);
        lab.host.Advance(5000);
        EXPECT_EQ(button->GetDisplayState(), 1);
        EXPECT_EQ(button->GetStatusFeets()[0], red ? 0 : 1);
        EXPECT_EQ(button->GetStatusFeets()[1], 0);
    }
}

// Contact 1's terminal and contact 2's answer by the first one's contact only; the shipped names
// pair within their contact.
TEST(Buttons, LayPartnersAndTheOneSidedJoinedTest) {
    DeviceLab lab;
    auto* button = lab.Add<CEDeviceBtnLAY>("LAY_Green");
    ASSERT_NE(button, nullptr);
    Sock *t11 = DeviceLab::Terminal(button, "1.1"), *t12 = DeviceLab::Terminal(button, "1.2");
    Sock *t23 = DeviceLab::Terminal(button, "2.3"), *t24 = DeviceLab::Terminal(button, "2.4");
    EXPECT_EQ(button->GetPartnerSocket(t11), t12);
    EXPECT_EQ(button->GetPartnerSocket(t24), t23);
    EXPECT_EQ(t11->GetLabel(), "1");
    EXPECT_EQ(t24->GetLabel(), "4");
    EXPECT_EQ(button->AreSocketsJoined(t11, t23), 1);
    EXPECT_EQ(button->AreSocketsJoined(t23, t11), 0);
}

TEST(Buttons, AH165JoinsOnlyByHandingItsContactOver) {
    DeviceLab lab;
    auto* button = lab.Add<CEDeviceButtonAH165_SF>("AH165_SF");
    ASSERT_NE(button, nullptr);
    Sock *a = DeviceLab::Terminal(button, "24V1"), *b = DeviceLab::Terminal(button, "24V2");
    EXPECT_EQ(button->GetPartnerSocket(a), b);
    button->Toggle();
    EXPECT_EQ(button->IsPressed(), 1);
    EXPECT_EQ(button->AreSocketsJoined(a, b), 0);
    // Not working: the picture and the contact stay released.
    button->Toggle();
    button->SetDamaged(1);
    button->Toggle();
    EXPECT_EQ(button->GetDisplayState(), 1);
    EXPECT_EQ(button->GetStatusFeets()[0], 0);
}

TEST(EmergencyStop, LatchesUntilClickedAgain) {
    DeviceLab lab;
    auto* stop = lab.Add<CEDeviceEmergencyStopLJ001_1>("LJ001_1");
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->GetFrameCount(), 2);
    EXPECT_EQ(stop->IsPassive(), 0);
    Sock *one = DeviceLab::Terminal(stop, "1"), *two = DeviceLab::Terminal(stop, "2");
    lab.Connect(lab.Source("L1", "380"), one);
    lab.Update();
    EXPECT_TRUE(Fed(two));
    const double at[3] = {0, 0, 0};
    int id = 0, duration = 0;
    EXPECT_EQ(stop->HitTestControl(at, id, duration, 0), 1);
    EXPECT_EQ(id, -1);  // no release timer
    EXPECT_EQ(duration, -1);
    for (int pressed : {1, 0, 1}) {
        ASSERT_TRUE(lab.Click(stop));
        EXPECT_EQ(stop->GetDisplayState(), pressed ? 2 : 1);
        EXPECT_EQ(stop->AreSocketsJoined(one, two), pressed ? 0 : 1);
        EXPECT_EQ(stop->AreSocketsJoined(two, one), pressed ? 0 : 1);
        EXPECT_EQ(Fed(two), !pressed);
        lab.host.Advance(10000);
        EXPECT_EQ(stop->GetDisplayState(), pressed ? 2 : 1);
    }
    EXPECT_TRUE(lab.host.requests.empty());
    // Broken: the contact stays open whatever the position.
    stop->SetDamaged(1);
    stop->Toggle();
    EXPECT_EQ(stop->IsClosed(), 1);
    EXPECT_EQ(stop->AreSocketsJoined(one, two), 0);
}

}  // namespace
