// Ground blocks tie what is wired to them to earth while they work; the hand wheel changes nothing
// and counts in the SINUMERIK legality test.
#include "lab/core/LabCheck.h"
#include "lab/devices/general/Grounds.h"
#include "lab/devices/tests/DeviceLab.h"

#include <gtest/gtest.h>

namespace {

TEST(Grounds, TieWhatIsWiredToThemWhileTheyWork) {
    // Both type strings must come back usable as CEDeviceGround. The lab is built inside the loop,
    // so the block damaged in the first pass is gone before the second.
    for (const char* type : {"GROUND", "SUK_25JD"}) {
        SCOPED_TRACE(type);
        DeviceLab lab;
        auto* lamp = Place<CTestElem>(lab.model);
        // This terminal is wired only to the block, so the 0 V and ground kind checked after the
        // update come through that wire.
        Sock* pe = lamp->Add("PE", "G", "I", "0");
        auto* g = lab.Add<CEDeviceGround>(type);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->IsPassive(), 1);
        lab.Connect(DeviceLab::Terminal(g, "PE1"), pe);
        lab.Update();
        EXPECT_TRUE(pe->IsSignalMatched());
        EXPECT_DOUBLE_EQ(pe->GetRatedValue(), 0.0);
        EXPECT_EQ(pe->GetKind(), CEDeviceLinkSocket::KIND_GROUND);
        // Damaged: it drives nothing and is taken through the unpowered step.
        g->SetDamaged(1);
        // The wire stays in place; only the damage differs, so losing the value here shows that an
        // update drops what the block gave earlier.
        lab.Update();
        EXPECT_TRUE(pe->IsUnconstrained());
        EXPECT_EQ(g->UpdateOutputSocket(DeviceLab::Terminal(g, "PE1")), 0);
        EXPECT_EQ(g->GetOnOffState(), 0);
    }
}

TEST(HandWheel, ChangesNoValueAndCountsForLegality) {
    DeviceLab lab;
    Sock* plus = lab.Source("P5", "5", "PD");
    Sock* zero = lab.Source("Z", "0", "PD");
    auto* h = lab.Add<CEDeviceHandwheelZSSY1468>("ZSSY1468");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->IsPassive(), 0);
    lab.Connect(plus, DeviceLab::Terminal(h, "+5V"));
    lab.Connect(zero, DeviceLab::Terminal(h, "0V"));
    lab.Update();
    EXPECT_DOUBLE_EQ(plus->GetRatedValue(), 5.0);
    EXPECT_EQ(plus->GetExpectedName(), "P5");
    EXPECT_DOUBLE_EQ(DeviceLab::Terminal(h, "+5V")->GetRatedValue(), 5.0);
    // With +5V and 0V both fed, the unwired A still gets no value: the wheel derives no output
    // from its supply.
    EXPECT_TRUE(DeviceLab::Terminal(h, "A")->IsUnconstrained());
    const double at[3] = {0, 0, 0};
    int id, duration;
    EXPECT_EQ(h->HitTestControl(at, id, duration, 1), 0);
    EXPECT_EQ(h->GetLegalGroup(), kLegalHandwheel);
    // Check before the second wheel is added: one wheel is legal, two are not, even with the
    // second unwired.
    EXPECT_EQ(lab.model.IsModelLegal(), 1);
    ASSERT_NE(lab.Add("ZSSY1468"), nullptr);
    EXPECT_EQ(lab.model.IsModelLegal(), 0);
}

}  // namespace
