// Position switches, the valve and the plunger.
#include "lab/devices/loads/Lubrication.h"
#include "lab/devices/loads/Machines.h"
#include "lab/devices/loads/PositionSensors.h"
#include "lab/devices/loads/tests/LoadLab.h"

#include <gtest/gtest.h>

namespace {

// Wires devices in a LoadLab, has the lab evaluate the circuit, then reads the result as lamp
// pictures, device flags or socket values. A lamp's display state 2 stands for lit and 1 for dark.
// Where a test changes a device directly and wants the circuit to follow, it calls lab.Update(0)
// itself, while a click through the lab or SetSensorState is read straight afterwards. Carries
// counts a socket as live when GetValue returns non-zero and drops the source and voltage it
// reports.
bool Carries(Sock* s) {
    std::string source;
    double v = 0;
    return s->GetValue(source, v) != 0;
}

// The machine's axis end sets the travel switch of that label (any case), and the lab follows.
TEST(PositionSwitches, TheSensorOfALabelTakesTheStateWithOneEvaluation) {
    LoadLab lab;
    auto* z = lab.Add<CEDevicePositionSensorLX1_11K>("LX1_11K");
    auto* x = lab.Add<CEDevicePositionSensorLX1_11K>("LX1_11K");
    ASSERT_TRUE(z && x);
    z->SetName("Z+");
    x->SetName("X+");
    auto* lamp = lab.Add("JY37_1");
    // Only Z+ is wired, in series with the lamp through 1.1-1.2, so the lamp shows its state and
    // X+ proves that the other label is left alone.
    lab.Feed(z, "1.1", "L1", "220");
    lab.Connect(DeviceLab::Terminal(z, "1.2"), DeviceLab::Terminal(lamp, "X1"));
    lab.Feed(lamp, "X2", "N", "0");
    lab.Update(0);
    ASSERT_EQ(lamp->GetDisplayState(), 2);
    // No Update follows, so the lamp going dark below shows that this call evaluates the circuit
    // itself.
    EXPECT_TRUE(lab.model.SetSensorState("z+", 1));
    EXPECT_EQ(z->IsActuated(), 1);
    EXPECT_EQ(x->IsActuated(), 0);
    EXPECT_EQ(lamp->GetDisplayState(), 1);
    // Setting a state the switch already has reports false, since nothing changed.
    EXPECT_FALSE(lab.model.SetSensorState("Z+", 1));
    EXPECT_TRUE(lab.model.SetSensorState("Z+", 0));
    EXPECT_EQ(z->IsActuated(), 0);
    EXPECT_EQ(lamp->GetDisplayState(), 2);
}

TEST(PositionSwitches, TravelSwitchContacts) {
    LoadLab lab;
    auto* sq = lab.Add<CEDevicePositionSensorLX1_11K>("LX1_11K");
    ASSERT_NE(sq, nullptr);
    auto* lamp1 = lab.Add("JY37_1");
    auto* lamp2 = lab.Add("JY37_1");
    // Each contact gets its own phase and lamp: 1.1-1.2 is closed at rest and 2.3-2.4 is open.
    lab.Feed(sq, "1.1", "L1", "220");
    lab.Feed(sq, "2.3", "L2", "220");
    lab.Connect(DeviceLab::Terminal(sq, "1.2"), DeviceLab::Terminal(lamp1, "X1"));
    lab.Connect(DeviceLab::Terminal(sq, "2.4"), DeviceLab::Terminal(lamp2, "X1"));
    lab.Feed(lamp1, "X2", "N", "0");
    lab.Feed(lamp2, "X2", "N", "0");
    lab.Update(0);
    EXPECT_EQ(lamp1->GetDisplayState(), 2);
    EXPECT_EQ(lamp2->GetDisplayState(), 1);
    ASSERT_TRUE(lab.Click(sq));
    EXPECT_EQ(sq->IsActuated(), 1);
    EXPECT_EQ(sq->GetDisplayState(), 2);
    EXPECT_EQ(lamp1->GetDisplayState(), 1);
    EXPECT_EQ(lamp2->GetDisplayState(), 2);
    ASSERT_TRUE(lab.Click(sq));
    EXPECT_EQ(lamp1->GetDisplayState(), 2);
    EXPECT_EQ(lamp2->GetDisplayState(), 1);
    // Broken, a toggle opens both.
    sq->SetDamaged(1);
    // Toggle acts on the device alone, so the circuit needs the Update before the lamps are read.
    sq->Toggle();
    lab.Update(0);
    EXPECT_EQ(lamp1->GetDisplayState(), 1);
    EXPECT_EQ(lamp2->GetDisplayState(), 1);
}

TEST(PositionSwitches, LimitUnitFlagsAndFrames) {
    LoadLab lab;
    auto* u = lab.Add<CEDevicePositionSensorLXZ1>("LXZ1");
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->GetTipText(), "X");
    u->SetTipText("Y");
    // Y reads entries 3 to 5 of the nine, here 1, 1, 0.
    const int values[9] = {0, 0, 0, 1, 1, 0, 0, 0, 0};  // Y: reference and minus limit
    EXPECT_EQ(u->ApplyAxisPositions(values, 1), 0);
    // Unpowered: the flags are taken, the picture stays 1.
    EXPECT_EQ(u->ApplyAxisPositions(values, 4), 1);
    EXPECT_EQ(u->GetDisplayState(), 1);
    // False means these flags were already held, which proves the unpowered call above stored
    // them.
    EXPECT_FALSE(u->SetFlags(1, 1, 0));
    lab.Feed(u, "24V", "+V", "24", "PD");
    lab.Update(0);
    EXPECT_EQ(u->GetDisplayState(), 2);
    // With 1, 1, 0 already seen as frame 2, these seven rows complete the eight flag combinations,
    // each with a frame of its own.
    const struct {
        int m, r, p, frame;
    } frames[] = {{0, 0, 0, 1}, {1, 0, 1, 3}, {1, 0, 0, 4}, {0, 1, 1, 5}, {0, 1, 0, 6}, {0, 0, 1, 7}, {1, 1, 1, 8}};
    for (const auto& f : frames) {
        u->SetFlags(f.m, f.r, f.p);
        // The picture is read without an Update, so SetFlags itself must redraw it on a powered
        // unit.
        EXPECT_EQ(u->GetDisplayState(), f.frame);
    }
    EXPECT_EQ(u->GetSensorWeight(), 3);
}

TEST(PositionSwitches, AxisSwitchForgetsWhileUnpowered) {
    LoadLab lab;
    auto* s = lab.Add<CEDevicePositionSensorYBLX_JW211Z3>("YBLX_JW211Z3");
    ASSERT_NE(s, nullptr);
    // The unpowered switch accepts the state at first; the next evaluation clears it.
    EXPECT_TRUE(s->SetActuated(1));
    lab.Update(0);
    EXPECT_EQ(s->IsActuated(), 0);
    EXPECT_EQ(s->GetDisplayState(), 1);
    lab.Feed(s, "24V", "+V", "24", "PD");
    lab.Update(0);
    const int values[9] = {1, 0, 0, 0, 0, 0, 0, 0, 0};  // X0
    EXPECT_EQ(s->ApplyAxisPositions(values, -1), 1);
    EXPECT_EQ(s->GetDisplayState(), 2);
    // The picture has already changed, but SIGNAL is read only after another evaluation.
    lab.Update(0);
    EXPECT_TRUE(Carries(DeviceLab::Terminal(s, "SIGNAL")));
}

TEST(Valve, CoilAirAndSpool) {
    LoadLab lab;
    auto* v = lab.Add<CEDeviceValve4V210_08>("4V210_08");
    auto* air = lab.Add("AirCompressor");
    ASSERT_TRUE(v && air);
    auto [plus, minus] = lab.Supply24();
    lab.Connect(plus, DeviceLab::Terminal(v, "24V"));
    lab.Connect(minus, DeviceLab::Terminal(v, "0V"));
    Sock *a = DeviceLab::Terminal(v, "PIPE1"), *b = DeviceLab::Terminal(v, "PIPE2");
    lab.Update(0);
    EXPECT_EQ(v->IsCoilPowered(), 1);
    // No air yet: nothing driven.
    EXPECT_FALSE(Carries(a) || Carries(b));
    // Air joins after the first evaluation, so the coil's power and the air supply are checked
    // apart.
    lab.Connect(DeviceLab::Terminal(air, "AIR"), DeviceLab::Terminal(v, "PIPEIN"));
    lab.Update(0);
    EXPECT_TRUE(Carries(b));
    EXPECT_FALSE(Carries(a));
    // The click moves the air from PIPE2 to PIPE1, and just one of the two carries it at a time.
    ASSERT_TRUE(lab.Click(v));
    EXPECT_EQ(v->GetDisplayState(), 2);
    EXPECT_FALSE(Carries(b));
    EXPECT_TRUE(Carries(a));
}

TEST(Plunger, PulledInOnlyByAPowered24VPair) {
    for (bool samePole : {true, false}) {
        SCOPED_TRACE(samePole);
        LoadLab lab;
        auto* p = lab.Add<CEDevicePlungerSY_45>("SY_45");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetLegalGroup(), 4);
        auto [plus, minus] = lab.Supply24();
        lab.Connect(plus, DeviceLab::Terminal(p, "001"));
        // With samePole both terminals sit on plus, so there is no voltage across the coil and it
        // must stay out.
        lab.Connect(samePole ? plus : minus, DeviceLab::Terminal(p, "002"));
        lab.Update(0);
        EXPECT_EQ(p->IsPowered(), samePole ? 0 : 1);
        EXPECT_EQ(p->GetDisplayState(), samePole ? 1 : 2);
        // The picture drops to 1 at once, although the supply is still wired and no evaluation
        // runs.
        p->SwitchOff();
        EXPECT_EQ(p->GetDisplayState(), 1);
    }
}

}  // namespace
