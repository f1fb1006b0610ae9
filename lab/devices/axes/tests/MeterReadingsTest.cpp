// The multimeter over hand-built circuits of every device family: continuity only through real
// joins and windings, the same both ways; the potentials a real meter finds across an open
// contact in series with a load, phase to neutral and on a floating winding.
#include "lab/devices/axes/tests/AxisLab.h"
#include "lab/devices/contacts/Buttons.h"
#include "lab/devices/contacts/Contactors.h"
#include "lab/model/LabMultiMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

struct MeterLab : AxisLab {
    double Continuity(Sock* a, Sock* b) {
        meter.function = CLabMultiMeter::kContinuity;
        return Measure(a, b);
    }
    double Volts(Sock* a, Sock* b) {
        meter.function = 0;  // any range but continuity
        return Measure(a, b);
    }
    // A JBK3 on two phases of a main switch, with the ties given between its terminals, switched on.
    bool FedTransformer(const std::vector<std::pair<const char*, const char*>>& ties = {}) {
        qs = Add("HR_31");
        tc = Add("JBK3");
        if (!qs || !tc) return false;
        Connect(Terminal(qs, "U"), Terminal(tc, "380U"));
        Connect(Terminal(qs, "V"), Terminal(tc, "380V"));
        for (const auto& [a, b] : ties) Connect(Terminal(tc, a), Terminal(tc, b));
        model.Update(0);
        if (!qs->IsSwitchOn()) Click(qs);
        return true;
    }
    CLibElem* qs = nullptr;
    CLibElem* tc = nullptr;
};

// Every family's contacts, closed and open, against an unwired terminal of another device: no
// terminal of the device reaches it, whichever probe is on which.
TEST(MeterReadings, ContinuityToAnUnwiredTerminalOfAnotherDeviceIsOpenBothWays) {
    const char* const types[] = {"HR_31",    "DZ47_63_C10",  "LAY_Red",          "LAY_Green",       "LJ001_1",
                                 "CJX2_9(F4)", "JS7_1A",     "H_163P_F",         "JZX54P_FL",       "UK_35N",
                                 "R1J",      "SwitchKey",    "LX1_11K",          "OSTRA_TS40_MFD",  "XA_350",
                                 "HSV_16_020", "FANUC0iMateMC_Solvane_WEX", "FANUC0iMateTC_Solvane_HDN",
                                 "FANUC0iDM_QRF_P01_C243M", "JBK3"};
    for (const char* type : types) {
        SCOPED_TRACE(type);
        MeterLab lab;
        CLibElem* device = lab.Add(type);
        ASSERT_NE(device, nullptr);
        CLibElem* other = lab.Add("HR_31");
        ASSERT_NE(other, nullptr);
        Sock* pe = DeviceLab::Terminal(other, "PE");
        for (Sock* t : device->GetSockets()) {
            SCOPED_TRACE(t->GetName());
            EXPECT_EQ(lab.Continuity(t, pe), 0.0);
            EXPECT_EQ(lab.Continuity(pe, t), 0.0);
        }
        // The two switching states: after a click the open contacts are closed and the other way.
        // (A main switch switched on refuses continuity: its operated state is not measured.)
        if (lab.Click(device) && !lab.model.GetMainSwitchState())
            for (Sock* t : device->GetSockets()) {
                SCOPED_TRACE(t->GetName() + " operated");
                EXPECT_EQ(lab.Continuity(t, pe), 0.0);
                EXPECT_EQ(lab.Continuity(pe, t), 0.0);
            }
    }
}

// Closed contacts and windings beep, both ways; open ones do not.
TEST(MeterReadings, ContinuityThroughClosedContactsAndWindings) {
    MeterLab lab;
    auto* stop = lab.Add<CEDeviceBtnLAY>("LAY_Red");
    CLibElem* transformer = lab.Add("JBK3");
    ASSERT_TRUE(stop && transformer);
    const struct {
        CLibElem* e;
        const char *a, *b;
        double beep;
    } rows[] = {
        {stop, "1.1", "1.2", 7.0},          // NC, closed
        {stop, "2.3", "2.4", 0.0},          // NO, open
        {stop, "1.1", "2.3", 0.0},          // two contacts
        {transformer, "24V1", "24V2", 7.0}, // a secondary winding
        {transformer, "380U", "380V", 7.0}, // the primary
        {transformer, "24V1", "110V1", 0.0},
        {transformer, "380U", "24V1", 0.0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.a) + "-" + r.b);
        Sock *a = DeviceLab::Terminal(r.e, r.a), *b = DeviceLab::Terminal(r.e, r.b);
        EXPECT_EQ(lab.Continuity(a, b), r.beep);
        EXPECT_EQ(lab.Continuity(b, a), r.beep);
    }
    // Over a wire to another device and through the winding there.
    CLibElem* block = lab.Add("UK_35N");
    lab.Connect(DeviceLab::Terminal(block, "1"), DeviceLab::Terminal(transformer, "24V1"));
    EXPECT_EQ(lab.Continuity(DeviceLab::Terminal(block, "1"), DeviceLab::Terminal(transformer, "24V2")), 7.0);
    EXPECT_EQ(lab.Continuity(DeviceLab::Terminal(transformer, "24V2"), DeviceLab::Terminal(block, "1")), 7.0);
}

// Every transformer: any two primary terminals lie on its windings (the taps of one winding, the
// phases of a three-phase one) and beep both ways, as the ends of each secondary do (its two
// terminals, the three phases of a three-phase one); a primary against a secondary or against PE,
// or two secondaries against each other, do not. Also through a wire to another device and back in
// at another tap.
TEST(MeterReadings, EveryTransformersWindingsBeepBetweenAnyTwoOfTheirTerminals) {
    for (const char* type : {"GA85", "JBK3", "JBK100VA", "JBK4", "BK50", "JBK3_630", "JBK3_630_630VA", "SG_200_4KVA",
                             "JBK3_400", "JBK5_1000V", "SG_2p5", "JBK5_1000VA", "JBK5_400", "SG_1p5", "SG_1p5_200",
                             "SG_3p5_200", "SSG_200_3p5KVA"}) {
        SCOPED_TRACE(type);
        MeterLab lab;
        CLibElem* t = lab.Add(type);
        ASSERT_NE(t, nullptr);
        std::vector<Sock*> primaries, pe, secondaries;
        for (Sock* s : t->GetSockets()) {
            if (s->IsLinkState1()) secondaries.push_back(s);
            else (s->IsSignalKind5() ? pe : primaries).push_back(s);
        }
        // One winding's ends differ in their last character ("24V1" and "24V2", "200U" to "200W").
        auto winding = [](const Sock* s) { return s->GetName().substr(0, s->GetName().size() - 1); };
        for (Sock* a : secondaries)
            for (Sock* b : secondaries) {
                if (a == b) continue;
                SCOPED_TRACE(a->GetName() + "-" + b->GetName());
                EXPECT_EQ(lab.Continuity(a, b), winding(a) == winding(b) ? 7.0 : 0.0);
            }
        Sock* secondary = secondaries.empty() ? nullptr : secondaries.front();
        ASSERT_GE(primaries.size(), 2u);
        for (Sock* a : primaries)
            for (Sock* b : primaries) {
                if (a == b) continue;
                SCOPED_TRACE(a->GetName() + "-" + b->GetName());
                EXPECT_EQ(lab.Continuity(a, b), 7.0);
            }
        ASSERT_NE(secondary, nullptr);
        for (Sock* a : primaries) {
            SCOPED_TRACE(a->GetName() + " to a secondary and PE");
            EXPECT_EQ(lab.Continuity(a, secondary), 0.0);
            for (Sock* g : pe) EXPECT_EQ(lab.Continuity(a, g), 0.0);
        }
        CLibElem* block = lab.Add("UK_35N");
        lab.Connect(DeviceLab::Terminal(block, "1"), primaries.back());
        EXPECT_EQ(lab.Continuity(DeviceLab::Terminal(block, "1"), primaries.front()), 7.0);
        EXPECT_EQ(lab.Continuity(primaries.front(), DeviceLab::Terminal(block, "1")), 7.0);
    }
}

// The start-stop circuit on a switched main: the voltage method of fault finding.
struct MainsCircuit {
    explicit MainsCircuit(MeterLab& lab)
        : qs(lab.Add("HR_31")), stop(lab.Add<CEDeviceBtnLAY>("LAY_Red")), start(lab.Add<CEDeviceBtnLAY>("LAY_Green")),
          km(lab.Add<CEDeviceContactor>("CJX2_9(F4)")) {
        if (!qs || !stop || !start || !km) return;
        auto link = [&](CLibElem* a, const char* an, CLibElem* b, const char* bn) {
            lab.Connect(DeviceLab::Terminal(a, an), DeviceLab::Terminal(b, bn));
        };
        link(qs, "U", stop, "1.1");
        link(stop, "1.2", start, "2.3");
        link(start, "2.4", km, "A1");
        link(km, "AA4", qs, "V");
        link(km, "13NO", start, "2.3");
        hold = lab.Connect(DeviceLab::Terminal(km, "14NO"), DeviceLab::Terminal(start, "2.4"));
        lab.model.Update(0);
        if (!qs->IsSwitchOn()) lab.Click(qs);
    }
    CLibElem* qs;
    CEDeviceBtnLAY* stop;
    CEDeviceBtnLAY* start;
    CEDeviceContactor* km;
    CEDevicePLine* hold = nullptr;
};

TEST(MeterReadings, VoltsAcrossAnOpenContactInSeriesWithALoadAndPhaseToNeutral) {
    MeterLab lab;
    MainsCircuit c(lab);
    ASSERT_TRUE(c.km);
    ASSERT_TRUE(c.qs->IsSwitchOn());
    ASSERT_EQ(c.km->GetCoilState(), 0);
    Sock *u = DeviceLab::Terminal(c.qs, "U"), *v = DeviceLab::Terminal(c.qs, "V"), *n = DeviceLab::Terminal(c.qs, "N");
    const struct {
        Sock *a, *b;
        double volts;
    } rows[] = {
        // The open start button: the coil carries no current, its far side's phase stands on 2.4.
        {DeviceLab::Terminal(c.start, "2.3"), DeviceLab::Terminal(c.start, "2.4"), 380.0},
        {DeviceLab::Terminal(c.start, "2.4"), DeviceLab::Terminal(c.start, "2.3"), 380.0},
        // Across the coil itself no voltage; across the closed stop button none either.
        {DeviceLab::Terminal(c.km, "A1"), DeviceLab::Terminal(c.km, "AA4"), 0.0},
        {DeviceLab::Terminal(c.stop, "1.1"), DeviceLab::Terminal(c.stop, "1.2"), 0.0},
        {u, v, 380.0},
        {u, n, 380.0 / 1.732},
        {n, u, -380.0 / 1.732},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.a->FormatFullName(true) + " " + r.b->FormatFullName(true));
        EXPECT_NEAR(lab.Volts(r.a, r.b), r.volts, 0.1);
    }
}

// The same on 24 V with the coil of every relay family in series: the coil carries no current, so
// its far end's 0 V stands on the open button's lower terminal.
TEST(MeterReadings, VoltsAcrossAnOpenButtonInSeriesWithEveryCoil) {
    const struct {
        const char *type, *a, *b;
    } coils[] = {
        {"CJX2_9(F4)", "A1", "AA4"}, {"JS7_1A", "A1", "A2"},   {"H_163P_F", "L1", "L2"},
        {"IDEC_RU2S_D24", "P1", "P2"}, {"HH52P_FL", "P1", "P2"}, {"JZX54P_FL", "A1", "A2"},
    };
    for (const auto& coil : coils) {
        SCOPED_TRACE(coil.type);
        MeterLab lab;
        CLibElem* qs = lab.Add("HR_31");
        CLibElem* supply = lab.Add("S_150_24");
        CLibElem* start = lab.Add("LAY_Green");
        CLibElem* relay = lab.Add(coil.type);
        ASSERT_TRUE(qs && supply && start && relay);
        lab.Connect(DeviceLab::Terminal(qs, "U"), DeviceLab::Terminal(supply, "L"));
        lab.Connect(DeviceLab::Terminal(qs, "N"), DeviceLab::Terminal(supply, "N"));
        lab.Connect(DeviceLab::Terminal(supply, "+V"), DeviceLab::Terminal(start, "2.3"));
        lab.Connect(DeviceLab::Terminal(start, "2.4"), DeviceLab::Terminal(relay, coil.a));
        lab.Connect(DeviceLab::Terminal(relay, coil.b), DeviceLab::Terminal(supply, "-V"));
        lab.model.Update(0);
        if (!qs->IsSwitchOn()) lab.Click(qs);
        ASSERT_TRUE(qs->IsSwitchOn());
        Sock *top = DeviceLab::Terminal(start, "2.3"), *bottom = DeviceLab::Terminal(start, "2.4");
        EXPECT_NEAR(lab.Volts(top, bottom), 24.0, 0.01);
        EXPECT_NEAR(lab.Volts(bottom, top), -24.0, 0.01);
    }
}

// A winding tied to nothing has no potential against PE; tied to PE at its 0 V end it has.
TEST(MeterReadings, AFloatingWindingReadsNothingAgainstPE) {
    MeterLab lab;
    ASSERT_TRUE(lab.FedTransformer());
    CLibElem *qs = lab.qs, *tc = lab.tc;
    ASSERT_TRUE(tc->IsPowered());
    Sock *pe = DeviceLab::Terminal(qs, "PE"), *end = DeviceLab::Terminal(tc, "24V2");
    EXPECT_NEAR(lab.Volts(end, DeviceLab::Terminal(tc, "24V1")), 24.0, 0.01);
    EXPECT_EQ(lab.Volts(end, pe), 0.0);
    EXPECT_EQ(lab.Volts(pe, end), 0.0);
    lab.Connect(DeviceLab::Terminal(tc, "24V1"), pe);
    lab.model.Update(0);
    EXPECT_NE(lab.Volts(end, pe), 0.0);
}

// A three-phase secondary's phase reads its star voltage against PE although the continuity test
// joins its phases: it is no floating two-ended winding.
TEST(MeterReadings, AThreePhaseSecondaryKeepsItsValueAgainstPE) {
    MeterLab lab;
    CLibElem* qs = lab.Add("HR_31");
    CLibElem* tc = lab.Add("GA85");
    ASSERT_TRUE(qs && tc);
    for (const char* p : {"U", "V", "W"}) lab.Connect(DeviceLab::Terminal(qs, p), DeviceLab::Terminal(tc, std::string("380") + p));
    lab.model.Update(0);
    if (!qs->IsSwitchOn()) lab.Click(qs);
    ASSERT_TRUE(tc->IsPowered());
    Sock *u = DeviceLab::Terminal(tc, "220U"), *pe = DeviceLab::Terminal(qs, "PE");
    EXPECT_NEAR(lab.Volts(u, pe), 220.0 / std::sqrt(3.0), 0.01);
    EXPECT_NEAR(lab.Volts(pe, u), -220.0 / std::sqrt(3.0), 0.01);
}

// Tied 0 V ends of two windings stand at 0 V both: each winding still reads its own voltage.
TEST(MeterReadings, TiedZeroVoltEndsReadTheirOwnWindings) {
    const struct {
        const char *tieA, *tieB;
        const char* winding[2];
        double volts;
    } rows[] = {
        {"220V1", "110V1", {"110V1", "110V2"}, 110.0}, {"220V1", "110V1", {"220V1", "220V2"}, 220.0},
        {"110V1", "24V1", {"24V1", "24V2"}, 24.0},     {"110V1", "24V1", {"110V1", "110V2"}, 110.0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.tieA) + "+" + r.tieB + ": " + r.winding[0]);
        MeterLab lab;
        ASSERT_TRUE(lab.FedTransformer({{r.tieA, r.tieB}}));
        ASSERT_TRUE(lab.qs->IsSwitchOn());
        Sock *a = DeviceLab::Terminal(lab.tc, r.winding[0]), *b = DeviceLab::Terminal(lab.tc, r.winding[1]);
        EXPECT_NEAR(lab.Volts(a, b), r.volts, 0.01);
        EXPECT_NEAR(lab.Volts(b, a), r.volts, 0.01);
    }
}

// The 0 V ends of two windings tied together are no short; a winding's two ends are.
TEST(MeterReadings, TyingOutputsOfOnePotentialIsNoShortCircuit) {
    for (const bool sameEnds : {true, false}) {
        SCOPED_TRACE(sameEnds);
        MeterLab lab;
        ASSERT_TRUE(lab.FedTransformer({{"220V1", sameEnds ? "110V1" : "110V2"}}));
        // A short shows the transformer's warning and throws the main switch.
        EXPECT_EQ(lab.host.messages.empty(), sameEnds) << (lab.host.messages.empty() ? "" : lab.host.messages.back());
        EXPECT_EQ(lab.qs->IsSwitchOn() != 0, sameEnds);
    }
}

}  // namespace
