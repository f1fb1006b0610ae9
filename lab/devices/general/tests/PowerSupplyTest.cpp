// The 24 V supplies: the input window (a line against the 0 V conductor, or two phases of a 220 V
// network), the outputs and the lab's 24 V pair query, the output-short warning and the status
// list.
#include "lab/devices/general/PowerSupply.h"
#include "lab/devices/tests/DeviceLab.h"

#include <gtest/gtest.h>

namespace {

const char* const kSupplies[] = {"S_150_24", "SA_150_24", "NES_350_24", "S_145_24", "A_70_24", "S_201_24"};

TEST(PowerSupply, InputWindow) {
    struct Case {
        double a;
        const char* sourceA;
        double b;
        const char* sourceB;
        bool supplied;
    };
    const Case cases[] = {
        {220, "L1", 0, "N", true},    {230, "L1", 0, "N", true},    {0, "N", 220, "L1", true},
        {380, "L1", 0, "N", true},    {405, "L1", 0, "N", true},    {220, "L1", 220, "L2", true},
        {220, "L1", 220, "l1", false}, {380, "L1", 380, "L2", false}, {170, "L1", 170, "L2", false},
        {263, "L1", 263, "L2", true},  {245, "L1", 0, "N", false},   {194, "L1", 0, "N", false},
        {410, "L1", 0, "N", false},   {-1, "", 0, "N", false},     {220, "L1", 0.9, "N", true},
        // One-sided sums would power these: a 24 V line is no 0 V conductor.
        {220, "L1", 24, "X", false},  {24, "X", 220, "L1", false},  {380, "L1", 24, "X", false},
        {200, "L1", 20, "X", false},  {220, "L1", 1, "X", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CEDevicePowerS_150_24::IsSupplied(c.a, c.sourceA, c.b, c.sourceB), c.supplied)
            << c.a << " " << c.sourceA << " / " << c.b << " " << c.sourceB;
}

// Every supply model fed on L and N drives +24 V and 0 V; the lab answers its 24 V pair; one open
// input takes the outputs away in the same evaluation.
TEST(PowerSupply, OutputsAndTheTwentyFourVoltPair) {
    DeviceLab lab;
    for (const char* type : kSupplies) {
        SCOPED_TRACE(type);
        auto* line = Place<CTestSource>(lab.model, "P", "220", "L1");
        Sock* zero = lab.Source("N", "0");
        auto* p = lab.Add<CEDevicePowerS_150_24>(type);
        ASSERT_NE(p, nullptr);
        Sock *plus = DeviceLab::Terminal(p, "+V"), *minus = DeviceLab::Terminal(p, "-V");
        lab.Connect(line->out, DeviceLab::Terminal(p, "L"));
        lab.Connect(zero, DeviceLab::Terminal(p, "N"));
        lab.Update(0);
        ASSERT_EQ(p->IsPowered(), 1);
        EXPECT_EQ(p->GetOnOffState(), 1);
        EXPECT_DOUBLE_EQ(plus->GetRatedValue(), 24.0);
        EXPECT_DOUBLE_EQ(minus->GetRatedValue(), 0.0);
        EXPECT_DOUBLE_EQ(lab.Measure(plus, minus), 24.0);
        const int pair[2] = {minus->GetNetId(), plus->GetNetId()};
        EXPECT_EQ(IsFedBy24VSupply(pair), 1);
        const int same[2] = {plus->GetId(), plus->GetId()};
        EXPECT_EQ(IsFedBy24VSupply(same), 0);
        const int foreign[2] = {plus->GetId(), zero->GetId()};
        EXPECT_EQ(IsFedBy24VSupply(foreign), 0);
        line->supplyOn = 0;
        lab.Update(0);
        EXPECT_EQ(p->IsPowered(), 0);
        EXPECT_EQ(p->GetOnOffState(), 2);
        EXPECT_TRUE(plus->IsUnconstrained());
        EXPECT_TRUE(minus->IsUnconstrained());
        EXPECT_EQ(IsFedBy24VSupply(pair), 0);
        lab.model.DeleteAllLines();
        lab.model.ClearElements();
    }
}

// The pair query sums the present values of the two outputs and needs them within 2 of 24.
TEST(PowerSupply, PairQuerySumsThePresentValues) {
    DeviceLab lab;
    auto* p = lab.Add<CEDevicePowerS_150_24>("S_150_24");
    ASSERT_NE(p, nullptr);
    p->SetPowered(1);
    Sock *plus = DeviceLab::Terminal(p, "+V"), *minus = DeviceLab::Terminal(p, "-V");
    const int pair[2] = {plus->GetId(), minus->GetId()};
    struct Case {
        double plus, minus;
        int fed;
    };
    const Case cases[] = {{24, 0, 1}, {25.9, 0, 1}, {26, 0, 0}, {22, 0, 0}, {24, 24, 0}, {22.5, 0, 1}};
    for (const Case& c : cases) {
        plus->SetVoltage(c.plus);
        minus->SetVoltage(c.minus);
        EXPECT_EQ(IsFedBy24VSupply(pair), c.fed) << c.plus << " + " << c.minus;
    }
    p->SetPowered(0);
    plus->SetVoltage(24);
    minus->SetVoltage(0);
    EXPECT_EQ(IsFedBy24VSupply(pair), 0);
}

// Another source's value on +V of a powered supply, whichever model: POWERSWITCH, " S_150_24 ",
// OUTPUTSHORT.
TEST(PowerSupply, OutputShortWarning) {
    DeviceLab lab;
    Sock* line = lab.Source("L1", "220");
    Sock* zero = lab.Source("N", "0");
    Sock* other = lab.Source("Z9", "26", "PD");
    auto* p = lab.Add<CEDevicePowerS_150_24>("NES_350_24");
    ASSERT_NE(p, nullptr);
    lab.Connect(line, DeviceLab::Terminal(p, "L"));
    lab.Connect(zero, DeviceLab::Terminal(p, "N"));
    lab.Update(0);
    std::string text;
    EXPECT_EQ(p->GetAlarmText(text), 0);
    lab.Connect(other, DeviceLab::Terminal(p, "+V"));
    lab.Update(0);
    ASSERT_EQ(p->GetAlarmText(text), 1);
    EXPECT_EQ(text, g_LangMain.GetValueNoMark("EDeviceCheckWarningInfo", "POWERSWITCH") + " S_150_24 " +
                        g_LangMain.GetValueNoMark("EDeviceCheckWarningInfo", "OUTPUTSHORT"));
    EXPECT_NE(g_LangMain.GetValueNoMark("EDeviceCheckWarningInfo", "POWERSWITCH"), "");
    p->SetPowered(0);
    EXPECT_EQ(p->GetAlarmText(text), 0);
}

}  // namespace
