// Transformers on their shipped folders: the input rules against what their primaries are fed
// with, the secondaries they drive and withdraw, and the output-short warning.
#include "lab/devices/general/Transformers.h"
#include "lab/devices/tests/DeviceLab.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct Feed {
    const char* primary;
    const char* source;  // source name; "N" for the 0 V conductor
    const char* value;
};

struct Case {
    const char* type;
    std::vector<Feed> feeds;
    int powered;
};

// Places the transformer, feeds its primaries from sources of their own and evaluates.
CLibElem* Fed(DeviceLab& lab, const char* type, const std::vector<Feed>& feeds) {
    std::vector<std::pair<Sock*, const char*>> wires;
    for (const Feed& f : feeds) wires.push_back({lab.Source(f.source, f.value), f.primary});
    CLibElem* t = lab.Add(type);
    EXPECT_NE(t, nullptr) << type;
    if (!t) return nullptr;
    for (auto [source, primary] : wires) lab.Connect(source, DeviceLab::Terminal(t, primary));
    lab.Update(0);
    return t;
}

void Clear(DeviceLab& lab) {
    lab.model.DeleteAllLines();
    lab.model.ClearElements();
}

const std::vector<Feed> kTwoPhases380 = {{"380U", "L1", "380"}, {"380V", "L2", "380"}};
const std::vector<Feed> kTwoPhases220 = {{"380U", "L1", "220"}, {"380V", "L2", "220"}};
const std::vector<Feed> kPhaseAndZero = {{"380U", "L1", "380"}, {"380V", "N", "0"}};
const std::vector<Feed> kThreePhases380 = {{"380U", "L1", "380"}, {"380V", "L2", "380"}, {"380W", "L3", "380"}};
const std::vector<Feed> kThreePhases220 = {{"380U", "L1", "220"}, {"380V", "L2", "220"}, {"380W", "L3", "220"}};
const std::vector<Feed> kNamed380 = {{"0V", "L1", "380"}, {"380V", "L2", "380"}};

TEST(Transformers, InputRules) {
    const Case cases[] = {
        // The tapped primary: the live conductor on "0", the 0 V conductor on one tap.
        {"BK50", {{"0", "L1", "380"}, {"2", "N", "0"}}, 1},
        {"BK50", {{"2", "L1", "380"}, {"0", "N", "0"}}, 0},
        {"BK50", {{"0", "L1", "380"}, {"1", "N", "0"}, {"2", "N", "0"}}, 0},
        {"BK50", {{"0", "L1", "220"}, {"1", "N", "0"}}, 1},
        {"BK50", {{"0", "L1", "245"}, {"1", "N", "0"}}, 0},
        {"BK50", {{"0", "L1", "380"}, {"1", "N", "0"}}, 0},
        // Three phases of one level from three sources.
        {"GA85", kThreePhases380, 1},
        {"GA85", {{"380U", "L1", "380"}, {"380V", "L1", "380"}, {"380W", "L3", "380"}}, 0},
        {"GA85", {{"380U", "L1", "380"}, {"380V", "L2", "380"}}, 0},
        {"SG_1p5_200", kThreePhases220, 1},
        {"SG_3p5_200", {{"380U", "L1", "220"}, {"380V", "L2", "220"}, {"380W", "L2", "220"}}, 0},
        {"SSG_200_3p5KVA", kThreePhases380, 1},
        {"SSG_200_3p5KVA", {{"380U", "L1", "380"}, {"380V", "L2", "380"}}, 0},
        // Two phases of a 380 V network.
        {"JBK3", kTwoPhases380, 1},
        {"JBK100VA", kTwoPhases380, 1},
        {"JBK3", kTwoPhases220, 0},
        {"JBK100VA", kTwoPhases220, 0},
        {"JBK3", kPhaseAndZero, 0},
        {"JBK3", {{"380U", "L1", "380"}, {"380V", "L1", "380"}}, 0},
        // Two phases of any level.
        {"JBK3_400", kTwoPhases220, 1},
        {"JBK3_630", kTwoPhases220, 1},
        {"JBK3_630_630VA", kTwoPhases380, 1},
        {"SG_200_4KVA", kTwoPhases220, 1},
        {"JBK4", kTwoPhases220, 1},
        {"JBK3_400", kPhaseAndZero, 0},
        {"JBK4", kPhaseAndZero, 0},
        {"SG_200_4KVA", {{"380U", "L1", "380"}}, 0},
        // Two phases of exactly 380 V on the named primaries; the other taps take no part.
        {"JBK5_1000V", kNamed380, 1},
        {"JBK5_1000V", {{"361V", "L1", "380"}, {"380V", "L2", "380"}}, 0},
        {"JBK5_1000V", {{"0V", "L1", "380"}, {"399V", "L2", "380"}}, 0},
        {"JBK5_1000V", {{"0V", "L1", "380.01"}, {"380V", "L2", "380.01"}}, 0},
        {"JBK5_1000VA", kNamed380, 1},
        {"JBK5_1000VA", {{"0V", "L1", "380"}, {"380V", "L1", "380"}}, 0},
        {"SG_1p5", {{"0V", "L1", "220"}, {"380V", "L2", "220"}}, 0},
        {"SG_2p5", {{"0V", "L1", "380"}, {"380V", "L2", "380.005"}}, 1},
        {"SG_2p5", {{"0V", "L1", "380.005"}, {"380V", "L2", "380"}}, 0},
        {"JBK5_400", {{"1", "L1", "380"}, {"2", "L2", "380"}}, 1},
        {"JBK5_400", {{"1", "L1", "380"}}, 0},
    };
    DeviceLab lab;
    for (const Case& c : cases) {
        std::string feeds;
        for (const Feed& f : c.feeds) feeds += std::string(" ") + f.primary + "=" + f.source + ":" + f.value;
        SCOPED_TRACE(c.type + feeds);
        CLibElem* t = Fed(lab, c.type, c.feeds);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->IsPowered(), c.powered);
        // Powered, every output drives its own rating; unpowered, none carries anything.
        for (const Sock* s : t->GetSockets()) {
            if (!s->IsLinkState1()) continue;
            if (c.powered) {
                EXPECT_DOUBLE_EQ(s->GetRatedValue(), s->GetLevel(0)) << s->GetName();
                EXPECT_EQ(s->GetExpectedName(), s->GetName());
            } else {
                EXPECT_TRUE(s->IsUnconstrained()) << s->GetName();
            }
        }
        Clear(lab);
    }
}

// The three-phase transformer finds its primaries by name when it is placed.
TEST(Transformers, ThreePhasePrimariesByNameOnly) {
    CEDeviceTransfomerSSG_3P5_200 t;
    ASSERT_TRUE(t.LoadLinkSocketsFromText("ROUND 380U P I - 380 U 0 0 0 6\nROUND 380V P I - 380 V 0 0 0 6\n"
                                          "ROUND X P I - 380 W 0 0 0 6\n"));
    t.Simulate();
    CTestSource a("P", "380", "L1"), b("P", "380", "L2"), c("P", "380", "L3");
    Sock* phases[3] = {a.out, b.out, c.out};
    for (int i = 0; i < 3; ++i) {
        phases[i]->Initialize();
        t.GetSocket(i)->SetValue(phases[i], 0, 1, CEDeviceLinkSocket::kNoValue);
    }
    t.UpdatePowerState();
    EXPECT_EQ(t.IsPowered(), 0);
    CEDeviceTransfomerSG_3P5_200 any;
    ASSERT_TRUE(any.LoadLinkSocketsFromText("ROUND A P I - 380 U 0 0 0 6\nROUND B P I - 380 V 0 0 0 6\nROUND C P I - 380 W 0 0 0 6\n"));
    for (int i = 0; i < 3; ++i) any.GetSocket(i)->SetValue(phases[i], 0, 1, CEDeviceLinkSocket::kNoValue);
    any.UpdatePowerState();
    EXPECT_EQ(any.IsPowered(), 1);
}

// Each secondary winding reads its voltage on the meter; the outputs go in the pass the supply
// goes, and come back with it; a damaged transformer drives nothing.
TEST(Transformers, SecondariesFollowTheSupply) {
    DeviceLab lab;
    CLibElem* t = Fed(lab, "JBK3", kTwoPhases380);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->IsPowered(), 1);
    for (const char* v : {"220", "110", "24"}) {
        SCOPED_TRACE(v);
        EXPECT_DOUBLE_EQ(lab.Measure(DeviceLab::Terminal(t, std::string(v) + "V1"), DeviceLab::Terminal(t, std::string(v) + "V2")),
                         std::stod(v));
    }
    auto* phase = dynamic_cast<CTestSource*>(lab.model.GetElements()[0].get());
    ASSERT_NE(phase, nullptr);
    phase->supplyOn = 0;
    lab.Update(0);
    EXPECT_EQ(t->IsPowered(), 0);
    for (const Sock* s : t->GetSockets())
        if (s->IsLinkState1()) {
            EXPECT_TRUE(s->IsUnconstrained()) << s->GetName();
        }
    phase->supplyOn = 1;
    lab.Update(0);
    EXPECT_DOUBLE_EQ(DeviceLab::Terminal(t, "110V2")->GetRatedValue(), 110.0);
    t->SetDamaged(1);
    lab.Update(0);
    for (const Sock* s : t->GetSockets())
        if (s->IsLinkState1()) {
            EXPECT_TRUE(s->IsUnconstrained()) << s->GetName();
        }
}

// Another source's value on an output of a powered transformer: the warning of the eight classes
// that give one (TRANSFOMER, the model between blanks, OUTPUTSHORT); none while unpowered.
TEST(Transformers, OutputShortWarning) {
    const std::map<std::string, std::pair<std::vector<Feed>, const char*>> types = {
        {"BK50", {{{"0", "L1", "380"}, {"2", "N", "0"}}, " BK50 "}},
        {"GA85", {kThreePhases380, " GA85 "}},
        {"JBK100VA", {kTwoPhases380, " JBK100VA "}},
        {"JBK3", {kTwoPhases380, " JBK3 "}},
        {"JBK3_400", {kTwoPhases380, " JBK3_400 "}},
        {"JBK3_630", {kTwoPhases380, " JBK3_630 "}},
        {"JBK3_630_630VA", {kTwoPhases380, " JBK3_630_630VA "}},
        {"JBK4", {kTwoPhases380, " JBK4 "}},
        {"JBK5_1000V", {kNamed380, nullptr}},
        {"SG_200_4KVA", {kTwoPhases380, nullptr}},
        {"JBK5_1000VA", {kNamed380, nullptr}},
        {"SG_1p5_200", {kThreePhases380, nullptr}},
    };
    DeviceLab lab;
    for (const auto& [type, spec] : types) {
        SCOPED_TRACE(type);
        Sock* foreign = lab.Source("X9", "380");
        CLibElem* t = Fed(lab, type.c_str(), spec.first);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->IsPowered(), 1);
        std::string text;
        EXPECT_EQ(t->GetAlarmText(text), 0);
        Sock* output = nullptr;
        for (Sock* s : t->GetSockets())
            if (s->IsLinkState1() && !output) output = s;
        lab.Connect(foreign, output);
        lab.Update(0);
        ASSERT_EQ(output->GetExpectedName(), "X9");
        if (spec.second) {
            ASSERT_EQ(t->GetAlarmText(text), 1);
            EXPECT_EQ(text, g_LangMain.GetValueNoMark("EDeviceCheckWarningInfo", "TRANSFOMER") + spec.second +
                                g_LangMain.GetValueNoMark("EDeviceCheckWarningInfo", "OUTPUTSHORT"));
            t->SetPowered(0);
            EXPECT_EQ(t->GetAlarmText(text), 0);
            EXPECT_EQ(text, "");
        } else {
            EXPECT_EQ(t->GetAlarmText(text), 0);
        }
        Clear(lab);
    }
}

}  // namespace
