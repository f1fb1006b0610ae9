// The FANUC BiSVSP amplifier in builder labs: its control supply, the MCC contact a relay's coil is
// wired through, 24 V on the emergency-stop cable, the axis it tells a motor, and an MC cabinet
// whose Z jog turns only the Z motor.
#include "lab/devices/contacts/ContactDevices.h"
#include "lab/devices/contacts/Relays.h"
#include "lab/devices/systems/FanucServoAmplifier.h"
#include "lab/devices/systems/FanucServoMotor.h"
#include "lab/devices/tests/LabBuilder.h"

#include <gtest/gtest.h>

namespace {

using Amplifier = CEDeviceServoAmplifierFanucBiSVSP_20_7P5;

struct AmpLab : CLabBuilder {
    // The BiSVSP 20/20/7.5 unless another amplifier type is given (`device`; `amp` stays null then).
    explicit AmpLab(const char* type = "Fanuc_BiSVSP_20_7p5") {
        UseWindow(CLabControllerWindow::kFanuc0iM);
        unit = Place("FANUC0IMATEMC_H");
        device = Place(type);
        amp = dynamic_cast<Amplifier*>(device);
        supply = Supply24V();
    }
    void FeedUnit() { CableTo(unit, "POWER", {{Terminal(supply, "+V"), "24V"}, {Terminal(supply, "-V"), "0V"}}); }
    CEDevicePLine* FeedAmplifier() {
        return CableTo(device, "CXA2C", {{Terminal(supply, "+V"), "24V"}, {Terminal(supply, "-V"), "0V"}});
    }
    CLibElem* unit = nullptr;
    CLibElem* device = nullptr;
    Amplifier* amp = nullptr;
    CEDevicePowerS_150_24* supply = nullptr;
};

TEST(FanucServoAmplifier, ControlSupply) {
    enum Feed { kPair, kSwapped, kCx19aPowered, kCx19aUnpowered, kLineOff };
    for (Feed feed : {kPair, kSwapped, kCx19aPowered, kCx19aUnpowered, kLineOff}) {
        SCOPED_TRACE(feed);
        AmpLab lab;
        if (feed == kPair || feed == kLineOff) lab.FeedAmplifier();
        if (feed == kSwapped)
            lab.CableTo(lab.amp, "CXA2C", {{DeviceLab::Terminal(lab.supply, "-V"), "0V"}, {DeviceLab::Terminal(lab.supply, "+V"), "24V"}});
        if (feed == kCx19aPowered || feed == kCx19aUnpowered) {
            auto* other = Place<CTestElem>(lab.model);
            Sock* cxa19a = other->Add("CXA19A", "CB", "M2/B", "");
            other->supplyOn = feed == kCx19aPowered;
            lab.CableTo(lab.amp, "CXA2C", {{cxa19a, "CXA19A"}})->SetCable("FANUC_SVM_CX19A");
        }
        if (feed == kLineOff) lab.SwitchLine(false);
        lab.Evaluate();
        EXPECT_EQ(lab.amp->IsPowered(), feed == kPair || feed == kSwapped || feed == kCx19aPowered ? 1 : 0);
    }
}

// The MCC contact joins the two cores of the CX3 cable while the amplifier is enabled: 24 V on
// "MCCOFF3" reaches "MCCOFF4" and goes when the control supply cable is gone; the CX4 "24V" core
// carries 24 V meanwhile.
TEST(FanucServoAmplifier, MccContactAndEmergencyStopSupply) {
    AmpLab lab;
    CEDevicePLine* control = lab.FeedAmplifier();
    Sock* mcc3 = lab.Source("MCC", "24", "PD");
    auto* coil = Place<CTestElem>(lab.model);
    Sock* mcc4 = coil->Add("A1", "PD", "I", "24");
    lab.CableTo(lab.amp, "CX3", {{mcc3, "MCCOFF3"}, {mcc4, "MCCOFF4"}});
    CLibElem* esp = lab.Place("UK_35N");
    CLibElem* ret = lab.Place("UK_35N");
    lab.CableTo(lab.amp, "CX4", {{DeviceLab::Terminal(esp, "1"), "24V"}, {DeviceLab::Terminal(ret, "1"), "ESP"}});
    lab.Evaluate();
    ASSERT_EQ(lab.amp->IsPowered(), 1);
    EXPECT_NEAR(mcc4->GetRatedValue(), 24.0, 1e-9);
    EXPECT_NEAR(DeviceLab::Terminal(esp, "2")->GetRatedValue(), 24.0, 1e-9);
    ASSERT_EQ(lab.model.DeleteLink(control->GetLineId()), 1);
    lab.Evaluate();
    EXPECT_EQ(lab.amp->IsPowered(), 0);
    EXPECT_TRUE(mcc4->IsUnconstrained());
    EXPECT_TRUE(DeviceLab::Terminal(esp, "1")->IsUnconstrained());
}

// The student's contactor circuit through the MCC contact: the CX3 cores land on terminal blocks,
// the supply's 24 V on one side, the relay coil on the other. The coil pulls in while the
// amplifier is enabled and drops when its control supply cable is unplugged.
TEST(FanucServoAmplifier, CoilThroughTheMccContactOnTerminalBlocks) {
    AmpLab lab;
    EXPECT_TRUE(RegisterContactLabDevices());
    CEDevicePLine* control = lab.FeedAmplifier();
    CLibElem* feed = lab.Place("UK_35N");
    CLibElem* back = lab.Place("UK_35N");
    auto* relay = lab.Place<CEDeviceRelayH_163P_F>("H_163P_F");
    ASSERT_NE(relay, nullptr);
    lab.Wire(lab.supply, "+V", feed, "2");
    lab.CableTo(lab.amp, "CX3", {{DeviceLab::Terminal(feed, "1"), "MCCOFF3"}, {DeviceLab::Terminal(back, "1"), "MCCOFF4"}});
    lab.Wire(back, "2", relay, "L1");
    lab.Wire(relay, "L2", lab.supply, "-V");
    lab.Evaluate();
    ASSERT_EQ(lab.amp->IsPowered(), 1);
    EXPECT_NEAR(lab.Read(back, "2"), 24.0, 1e-9);
    EXPECT_EQ(relay->GetCoilState(), 1);
    ASSERT_EQ(lab.model.DeleteLink(control->GetLineId()), 1);
    lab.Evaluate();
    EXPECT_EQ(lab.amp->IsPowered(), 0);
    EXPECT_EQ(relay->GetCoilState(), 0);
    EXPECT_TRUE(DeviceLab::Terminal(back, "2")->IsUnconstrained());
}

TEST(FanucServoAmplifier, MotorAxisByItsTerminals) {
    const struct {
        const char *power, *coder;
        bool linked;
        int axis, matched;
    } rows[] = {{"Y", "JF2", true, 1, 1}, {"Y", "JF1", true, 1, 0}, {"X", "JF1", true, 0, 1},
                {"JF3", "Z", true, 2, 1}, {"Z", "JF3", false, -1, 0}, {"JF1", "JF2", true, -1, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.power << "+" << r.coder << " linked " << r.linked);
        AmpLab lab;
        if (r.linked) lab.CableTo(lab.amp, "COP10B", {{DeviceLab::Terminal(lab.unit, "COP10A"), "COP10A"}});
        tag_MotorAxisQuery query;
        query.motorEid = DeviceLab::Terminal(lab.amp, r.power)->GetId();
        query.socketId = DeviceLab::Terminal(lab.amp, r.coder)->GetId();
        query.amplifierEid = lab.amp->GetEID();
        int matched = -5;
        EXPECT_EQ(lab.amp->GetMotorAxis(query, matched), r.axis);
        EXPECT_EQ(matched, r.matched);
    }
}

// The MC cabinet: the unit and the amplifier on one supply, the servo link cabled, three motors on
// X, Y and Z with their pulse coders; the controller jogs Z. The same with the BiSVSP 20.
TEST(FanucServoAmplifier, ZJogTurnsOnlyTheZMotor) {
    for (const char* type : {"Fanuc_BiSVSP_20_7p5", "Fanuc_BiSVSP_20"}) {
        SCOPED_TRACE(type);
        AmpLab lab(type);
        lab.FeedUnit();
        lab.FeedAmplifier();
        lab.CableTo(lab.device, "COP10B", {{DeviceLab::Terminal(lab.unit, "COP10A"), "COP10A"}});
        std::vector<CEDeviceACServoMotorFanucBIS*> motors;
        for (const auto& [out, coder] : {std::pair{"X", "JF1"}, {"Y", "JF2"}, {"Z", "JF3"}}) {
            motors.push_back(lab.Place<CEDeviceACServoMotorFanucBIS>("FanucBIS8_3000"));
            lab.CableTo(motors.back(), "POWER", {{DeviceLab::Terminal(lab.device, out), "POWER"}});
            lab.CableTo(motors.back(), "Signal", {{DeviceLab::Terminal(lab.device, coder), "JF"}});
        }
        lab.Window(CLabControllerWindow::kFanuc0iM)->panelKeys[16] = 1;  // Z+
        lab.Evaluate();
        lab.Evaluate();
        ASSERT_EQ(lab.device->IsPowered(), 1);
        for (int axis = 0; axis < 3; ++axis) {
            SCOPED_TRACE(axis);
            EXPECT_EQ(motors[size_t(axis)]->IsPowered(), 1);
            EXPECT_EQ(motors[size_t(axis)]->GetAxis(), axis);
            EXPECT_EQ(motors[size_t(axis)]->GetRunState(), axis == 2 ? 1 : 0);
        }
    }
}

}  // namespace
