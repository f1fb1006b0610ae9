// Main switches and the key switch: positions and pictures, the outputs a main switch drives and
// withdraws, its output-short warning and the thrown switch, and the key switch's contact.
#include "lab/devices/general/MainSwitches.h"
#include "lab/devices/tests/DeviceLab.h"

#include <gtest/gtest.h>

namespace {

const char* const kMainSwitches[] = {"HR_31", "XSTE"};

std::string ShortText(const char* model) {
    return g_LangMain.GetValueNoMark("EDeviceCheckWarningInfo", "MAINPOWER") + " " + model + " " +
           g_LangMain.GetValueNoMark("EDeviceCheckWarningInfo", "OUTPUTSHORT");
}

TEST(MainSwitches, ToggleFlipsPositionPictureAndPower) {
    DeviceLab lab;
    for (const char* type : kMainSwitches) {
        SCOPED_TRACE(type);
        auto* m = lab.Add<CEDeviceSwitchDisconnector>(type);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->IsMainSwitch(), 1);
        const double at[3] = {0, 0, 0};
        int id = 0, duration = 0;
        for (int on : {1, 0, 1}) {
            EXPECT_EQ(m->HitTestControl(at, id, duration, 1), 1);
            EXPECT_EQ(id, -1);
            EXPECT_EQ(duration, on);
            EXPECT_EQ(m->IsOn(), on);
            EXPECT_EQ(m->IsSwitchOn(), on);
            EXPECT_EQ(m->IsPowered(), on);
            EXPECT_EQ(m->GetDisplayState(), on ? 2 : 1);
            EXPECT_EQ(m->GetOnOffState(), on ? 1 : 2);
        }
        EXPECT_EQ(m->HitTestControl(at, id, duration, 0), 1);  // reported operable, not operated
        EXPECT_EQ(duration, -1);
        EXPECT_EQ(m->IsOn(), 1);
        m->ApplySwitchState(1);
        EXPECT_EQ(m->IsOn(), 0);
        m->ApplySwitchState(2);
        EXPECT_EQ(m->IsOn(), 1);
        m->ResetState();
        EXPECT_EQ(m->IsOn(), 0);
        lab.model.ClearElements();
    }
}

// On, the outputs are the lab's supply: three phases of 380 V, the neutral at 0 and earth.
TEST(MainSwitches, OnTheOutputsFeedTheLabOffTheyAreWithdrawn) {
    DeviceLab lab;
    for (const char* type : kMainSwitches) {
        SCOPED_TRACE(type);
        auto* m = lab.Add<CEDeviceSwitchDisconnector>(type);
        ASSERT_NE(m, nullptr);
        Sock *u = DeviceLab::Terminal(m, "U"), *v = DeviceLab::Terminal(m, "V"), *w = DeviceLab::Terminal(m, "W");
        Sock *n = DeviceLab::Terminal(m, "N"), *pe = DeviceLab::Terminal(m, "PE");
        EXPECT_EQ(u->GetLabel(), "L1");
        EXPECT_EQ(w->GetLabel(), "L3");
        lab.Update();
        EXPECT_TRUE(u->IsUnconstrained());
        m->Toggle();
        lab.Update();
        for (Sock* phase : {u, v, w}) {
            EXPECT_DOUBLE_EQ(phase->GetRatedValue(), 380.0);
            EXPECT_EQ(phase->GetExpectedName(), phase->GetName());
        }
        EXPECT_DOUBLE_EQ(n->GetRatedValue(), 0.0);
        EXPECT_TRUE(pe->IsSignalKind5());
        EXPECT_DOUBLE_EQ(lab.Measure(u, v), 380.0);
        EXPECT_DOUBLE_EQ(lab.Measure(w, u), 380.0);
        EXPECT_NEAR(lab.Measure(v, pe), 380.0 / 1.732, 1e-9);
        std::string text;
        EXPECT_EQ(m->GetAlarmText(text), 0);
        m->Toggle();
        lab.Update();
        for (Sock* s : {u, v, w, n, pe}) EXPECT_TRUE(s->IsUnconstrained()) << s->GetName();
        lab.model.ClearElements();
    }
}

TEST(MainSwitches, OffOrBrokenTheOutputRuleWithdrawsWhatItMayWithdraw) {
    DeviceLab lab;
    Sock* l1 = lab.Source("L1", "380");
    auto* m = lab.Add<CEDeviceSwitchDisconnector>("HR_31");
    ASSERT_NE(m, nullptr);
    Sock* u = DeviceLab::Terminal(m, "U");
    // Off: a value driven from elsewhere stays, the switch's own goes.
    l1->Initialize();
    u->SetValue(l1, 0, 1, CEDeviceLinkSocket::kNoValue);
    EXPECT_EQ(m->UpdateOutputSocket(u), 0);
    EXPECT_EQ(u->GetExpectedName(), "L1");
    u->Reset(1);
    u->Initialize();
    EXPECT_EQ(m->UpdateOutputSocket(u), 0);
    EXPECT_TRUE(u->IsUnconstrained());
    // On: it drives; broken: every terminal it is asked about is reset.
    m->Toggle();
    EXPECT_EQ(m->UpdateOutputSocket(u), 1);
    u->SetValue(l1, 0, 1, CEDeviceLinkSocket::kNoValue);
    m->SetDamaged(1);
    EXPECT_EQ(m->UpdateOutputSocket(u), 0);
    EXPECT_TRUE(u->IsUnconstrained());
}

// A phase wired to another: the warning names the switch between single blanks, the lab shows
// it, throws the switch and everything goes dark.
TEST(MainSwitches, ShortedOutputWarnsAndThrowsTheSwitch) {
    for (const char* language : {"en", "cn"}) {
        DeviceLab lab(language);
        for (const char* type : kMainSwitches) {
            SCOPED_TRACE(std::string(language) + " " + type);
            auto* m = lab.Add<CEDeviceSwitchDisconnector>(type);
            ASSERT_NE(m, nullptr);
            Sock *u = DeviceLab::Terminal(m, "U"), *v = DeviceLab::Terminal(m, "V");
            lab.Connect(u, v);
            std::string text = "before;";
            lab.Update(0);
            EXPECT_EQ(m->CheckOutputShort(text), 0);  // off: no warning even with the short
            m->Toggle();
            lab.Update(0);
            ASSERT_EQ(m->CheckOutputShort(text), 1);
            EXPECT_EQ(text, "before;" + ShortText(type));
            EXPECT_NE(g_LangMain.GetValueNoMark("EDeviceCheckWarningInfo", "MAINPOWER"), "");
            EXPECT_NE(g_LangMain.GetValueNoMark("EDeviceCheckWarningInfo", "OUTPUTSHORT"), "");
            lab.host.messages.clear();
            lab.Update(1);
            ASSERT_EQ(lab.host.messages.size(), 1u);
            EXPECT_EQ(lab.host.messages[0], ShortText(type));
            EXPECT_EQ(m->IsOn(), 0);
            EXPECT_TRUE(u->IsUnconstrained());
            EXPECT_TRUE(v->IsUnconstrained());
            lab.model.DeleteAllLines();
            lab.model.ClearElements();
        }
    }
}

TEST(KeySwitch, JoinsItsTerminalsWhileOnAndWorking) {
    DeviceLab lab;
    Sock* line = lab.Source("L1", "220");
    auto* k = lab.Add<CEDeviceSwitchKey>("SwitchKey");
    ASSERT_NE(k, nullptr);
    Sock *one = DeviceLab::Terminal(k, "1"), *two = DeviceLab::Terminal(k, "2");
    EXPECT_EQ(k->GetPartnerSocket(one), two);
    EXPECT_EQ(k->GetPartnerSocket(two), one);
    lab.Connect(line, one);
    lab.Update();
    EXPECT_TRUE(two->IsUnconstrained());
    const double at[3] = {0, 0, 0};
    int id = 0, duration = 0;
    EXPECT_EQ(k->HitTestControl(at, id, duration, 1), 1);
    EXPECT_EQ(duration, -1);
    EXPECT_EQ(k->IsOn(), 1);
    EXPECT_EQ(k->GetDisplayState(), 2);
    EXPECT_EQ(k->GetOnOffState(), 1);
    EXPECT_DOUBLE_EQ(two->GetRatedValue(), 220.0);  // joined at once, before any evaluation
    EXPECT_EQ(k->AreSocketsJoined(one, two), 1);
    lab.Update();
    EXPECT_DOUBLE_EQ(two->GetRatedValue(), 220.0);
    k->Toggle();
    EXPECT_TRUE(two->IsUnconstrained());
    EXPECT_EQ(k->GetOnOffState(), 2);
    // Damaged: the on flag flips, the picture and the contact stay off.
    k->SetDamaged(1);
    k->Toggle();
    EXPECT_EQ(k->IsOn(), 1);
    EXPECT_EQ(k->GetDisplayState(), 1);
    EXPECT_EQ(k->GetStatusFeets()[0], 0);
    EXPECT_TRUE(two->IsUnconstrained());
    k->Toggle();
    EXPECT_EQ(k->IsOn(), 0);
    // Another terminal keeps the contact index it is asked with.
    Sock other(k);
    other.SetLabel("3");
    k->GetStatusFeets()[4] = 1;
    int index = 4;
    EXPECT_EQ(k->GetContactGroup(&other, index), 1);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(k->AreSocketsJoined(&other, one), 0);
}

}  // namespace
