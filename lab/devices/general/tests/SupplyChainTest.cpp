// The general lab's supply chain as a student wires it: the main switch HR_31, a three-pole
// breaker, the control transformer JBK3 and the 24 V supply S_150_24. Switched on, the meter reads
// 380 V between the phases, the transformer's secondaries and 24 V; +V wired to a transformer
// output brings the output-short warning and throws the main switch; after saving and reopening
// every switch is off.
#include "lab/devices/general/Breakers.h"
#include "lab/devices/general/MainSwitches.h"
#include "lab/devices/general/PowerSupply.h"
#include "lab/devices/tests/DeviceLab.h"

#include <gtest/gtest.h>

namespace {

struct Chain {
    explicit Chain(DeviceLab& lab)
        : main(lab.Add<CEDeviceSwitchDisconnectorHR_31>("HR_31")),
          breaker(lab.Add<CEDeviceBreakerDZ47>("DZ47_60_C10_3")),
          transformer(lab.Add("JBK3")),
          supply(lab.Add<CEDevicePowerS_150_24>("S_150_24")) {
        if (!main || !breaker || !transformer || !supply) return;
        const char* phases[] = {"U", "V", "W"};
        for (int k = 0; k < 3; ++k)
            lab.Connect(DeviceLab::Terminal(main, phases[k]), DeviceLab::Terminal(breaker, std::to_string(k + 1) + ".1"));
        lab.Connect(DeviceLab::Terminal(breaker, "1.2"), DeviceLab::Terminal(transformer, "380U"));
        lab.Connect(DeviceLab::Terminal(breaker, "2.2"), DeviceLab::Terminal(transformer, "380V"));
        lab.Connect(DeviceLab::Terminal(transformer, "220V1"), DeviceLab::Terminal(supply, "L"));
        lab.Connect(DeviceLab::Terminal(transformer, "220V2"), DeviceLab::Terminal(supply, "N"));
    }
    bool Complete() const { return main && breaker && transformer && supply; }

    CEDeviceSwitchDisconnectorHR_31* main;
    CEDeviceBreakerDZ47* breaker;
    CLibElem* transformer;
    CEDevicePowerS_150_24* supply;
};

TEST(SupplyChain, SwitchedOnMeasuredShortedAndReopened) {
    const std::string path = testing::TempDir() + "supply_chain.ltl";
    for (const char* language : {"en", "cn"}) {
        SCOPED_TRACE(language);
        DeviceLab lab(language);
        Chain c(lab);
        ASSERT_TRUE(c.Complete()) << (lab.host.messages.empty() ? "" : lab.host.messages.back());
        auto at = [&](CLibElem* e, const char* name) { return DeviceLab::Terminal(e, name); };
        // The breaker first, then the main switch, each operated as in the view.
        const double point[3] = {0, 0, 0};
        int id, duration;
        ASSERT_EQ(c.breaker->HitTestControl(point, id, duration, 1), 1);
        lab.Update();
        EXPECT_EQ(c.transformer->IsPowered(), 0);
        ASSERT_EQ(c.main->HitTestControl(point, id, duration, 1), 1);
        EXPECT_EQ(duration, 1);
        lab.Update();
        EXPECT_TRUE(lab.host.messages.empty());
        EXPECT_EQ(lab.model.GetMainSwitchState(), 1);
        EXPECT_DOUBLE_EQ(lab.Measure(at(c.breaker, "1.2"), at(c.breaker, "2.2")), 380.0);
        EXPECT_DOUBLE_EQ(lab.Measure(at(c.breaker, "3.2"), at(c.breaker, "1.2")), 380.0);
        EXPECT_DOUBLE_EQ(lab.Measure(at(c.main, "U"), at(c.main, "W")), 380.0);
        ASSERT_EQ(c.transformer->IsPowered(), 1);
        EXPECT_DOUBLE_EQ(lab.Measure(at(c.transformer, "220V1"), at(c.transformer, "220V2")), 220.0);
        EXPECT_DOUBLE_EQ(lab.Measure(at(c.transformer, "110V2"), at(c.transformer, "110V1")), 110.0);
        EXPECT_DOUBLE_EQ(lab.Measure(at(c.transformer, "24V1"), at(c.transformer, "24V2")), 24.0);
        ASSERT_EQ(c.supply->IsPowered(), 1);
        EXPECT_DOUBLE_EQ(lab.Measure(at(c.supply, "+V"), at(c.supply, "-V")), 24.0);
        EXPECT_EQ(c.supply->GetOnOffState(), 1);

        // +V on the transformer's 24 V output: the supply reports the short, the lab throws the
        // main switch and everything behind it goes dark.
        lab.Connect(at(c.supply, "+V"), at(c.transformer, "24V2"));
        lab.Update();
        ASSERT_EQ(lab.host.messages.size(), 1u);
        EXPECT_EQ(lab.host.messages[0], g_LangMain.GetValueNoMark("EDeviceCheckWarningInfo", "POWERSWITCH") + " S_150_24 " +
                                            g_LangMain.GetValueNoMark("EDeviceCheckWarningInfo", "OUTPUTSHORT"));
        EXPECT_EQ(c.main->IsOn(), 0);
        EXPECT_EQ(c.main->GetDisplayState(), 1);
        EXPECT_EQ(c.transformer->IsPowered(), 0);
        EXPECT_EQ(c.supply->IsPowered(), 0);
        EXPECT_DOUBLE_EQ(lab.Measure(at(c.breaker, "1.2"), at(c.breaker, "2.2")), 0.0);

        // Switched on again, saved and reopened: every switch is off.
        c.main->Toggle();
        ASSERT_TRUE(lab.model.SaveModel(path));
        DeviceLab reopened(language);
        ASSERT_TRUE(reopened.model.LoadModel(path));
        ASSERT_EQ(reopened.model.GetElements().size(), 4u);
        ASSERT_EQ(reopened.model.GetLines().size(), 8u);
        auto* main = dynamic_cast<CEDeviceSwitchDisconnectorHR_31*>(reopened.model.GetElements()[0].get());
        auto* breaker = dynamic_cast<CEDeviceBreakerDZ47*>(reopened.model.GetElements()[1].get());
        ASSERT_TRUE(main && breaker);
        EXPECT_EQ(main->IsOn(), 0);
        EXPECT_EQ(breaker->IsOn(), 0);
        EXPECT_EQ(breaker->GetDisplayState(), 1);
        reopened.Update();
        EXPECT_EQ(reopened.model.GetMainSwitchState(), 0);
        EXPECT_EQ(reopened.model.GetElements()[2]->IsPowered(), 0);
    }
}

}  // namespace
