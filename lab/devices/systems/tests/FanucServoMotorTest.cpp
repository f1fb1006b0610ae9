// The FANUC AC servo motor in an MC lab: its power from the amplifier's cable, its axis from the
// amplifier both cables lead to, its run with the controller's jog keys and the hum that starts
// once per run.
#include "lab/devices/loads/LabSound.h"
#include "lab/devices/loads/tests/LoadLab.h"
#include "lab/devices/systems/FanucServoMotor.h"
#include "lab/devices/tests/LabBuilder.h"

#include <gtest/gtest.h>

namespace {

struct Hum {
    int starts = 0, stops = 0;
};

class CHumDouble final : public CLabSound {
public:
    explicit CHumDouble(Hum& hum) : m_hum(hum) {}
    void Play(uint32_t, bool) override { ++m_hum.starts; }
    void Stop() override { ++m_hum.stops; }

private:
    Hum& m_hum;
};

// An amplifier that answers the axis of the terminal pair the motor names: Z with JF3 is axis 2.
class CAmplifierDouble : public CTestElem, public ILabServoAmplifier {
public:
    CAmplifierDouble() {
        z = Add("Z", "CB", "M4/O/A/300", "");  // the motor's power output
        drives = 1;
        jf3 = Add("JF3", "CB", "F1/I", "");
    }
    int GetMotorAxis(const tag_MotorAxisQuery& query, int& matched) override {
        matched = query.motorEid == z->GetId() && query.socketId == jf3->GetId() ? 1 : 0;
        return matched ? 2 : -1;
    }
    Sock* z;
    Sock* jf3;
};

struct MotorLab : CLabBuilder {
    MotorLab() {
        CLabSound::SetMaker([this](unsigned) { return std::make_unique<CHumDouble>(hum); });
        UseWindow(CLabControllerWindow::kFanuc0iM);
        unit = Place("FANUC0IMATEMC_H");
        motor = Place<CEDeviceACServoMotorFanucBIS>("FanucBIS8_3000");
        amplifier = ::Place<CAmplifierDouble>(model);
    }
    ~MotorLab() { CLabSound::SetMaker(nullptr); }
    // The amplifier's Z output on POWER and the pulse coder on `encoder`.
    void Cable(Sock* encoder) {
        CableTo(motor, "POWER", {{amplifier->z, "U"}});
        CableTo(motor, "Signal", {{encoder, "JF"}});
    }
    Hum hum;
    CLibElem* unit = nullptr;
    CEDeviceACServoMotorFanucBIS* motor = nullptr;
    CAmplifierDouble* amplifier = nullptr;
};

// Jog Z+ turns the Z motor forward and jog Z- backward; the hum starts once for the whole run,
// however many passes evaluate it, and stops with the motor.
TEST(FanucServoMotor, TurnsWithTheJogKeysOfItsAxis) {
    MotorLab lab;
    lab.Cable(lab.amplifier->jf3);
    CControllerWindowDouble* crt = lab.Window(CLabControllerWindow::kFanuc0iM);
    ASSERT_NE(crt, nullptr);
    lab.Evaluate();
    ASSERT_EQ(lab.motor->IsPowered(), 1);
    EXPECT_EQ(lab.motor->GetAxis(), 2);
    EXPECT_EQ(lab.motor->GetRunState(), 0);
    crt->panelKeys[16] = 1;  // Z+
    for (int i = 0; i < 10; ++i) lab.Evaluate();
    EXPECT_EQ(lab.motor->GetRunState(), 1);
    EXPECT_EQ(lab.motor->GetSpeed(), 1000);
    EXPECT_EQ(lab.hum.starts, 1);
    crt->panelKeys[16] = 0;
    crt->panelKeys[14] = 1;  // X+ leaves the Z motor still
    lab.Evaluate();
    EXPECT_EQ(lab.motor->GetRunState(), 0);
    EXPECT_EQ(lab.motor->GetDisplayState(), 1);
    EXPECT_EQ(lab.hum.stops, 1);
    crt->panelKeys[19] = 1;  // Z-
    lab.Evaluate();
    EXPECT_EQ(lab.motor->GetRunState(), -1);
    EXPECT_EQ(lab.hum.starts, 2);
}

TEST(FanucServoMotor, NoAxisWhenTheCablesLeadToDifferentDevices) {
    MotorLab lab;
    auto* other = Place<CAmplifierDouble>(lab.model);
    lab.Cable(other->jf3);
    lab.Window(CLabControllerWindow::kFanuc0iM)->panelKeys[16] = 1;
    lab.Evaluate();
    EXPECT_EQ(lab.motor->GetAxis(), -1);
    EXPECT_EQ(lab.motor->GetRunState(), 0);
    EXPECT_EQ(lab.hum.starts, 0);
}

// Two wires on POWER leave the motor unpowered although POWER carries a value; an unpowered motor
// lets go of its pulse coder cable's far end.
TEST(FanucServoMotor, PowerNeedsOneWireAndTheCoderLetsGoWithoutIt) {
    MotorLab lab;
    lab.Cable(lab.amplifier->jf3);
    lab.Evaluate();
    ASSERT_EQ(lab.motor->IsPowered(), 1);
    EXPECT_FALSE(lab.amplifier->jf3->IsUnconstrained());
    EXPECT_EQ(lab.amplifier->jf3->GetPinSlot(0), DeviceLab::Terminal(lab.motor, "Signal")->GetId());
    lab.Connect(lab.Source("P2", "48", "PD"), DeviceLab::Terminal(lab.motor, "POWER"));
    lab.Evaluate();
    EXPECT_EQ(lab.motor->IsPowered(), 0);
    EXPECT_GT(DeviceLab::Terminal(lab.motor, "POWER")->GetRatedValue(), 0.0);
    EXPECT_TRUE(lab.amplifier->jf3->IsUnconstrained());
    EXPECT_TRUE(DeviceLab::Terminal(lab.motor, "Signal")->IsUnconstrained());
}

// Each draw of a turning motor shows its next frame: 2, 3, 4 forward, 5, 6, 7 backward; stopped, 1.
TEST(FanucServoMotor, FramesFollowTheRunState) {
    MotorLab lab;
    CNullRenderer renderer;
    const struct {
        int run;
        std::vector<int> frames;
    } rows[] = {{1, {2, 3, 4, 2, 3}}, {-1, {5, 6, 7, 5}}, {1, {2, 3}}, {0, {1, 1}}};
    for (const auto& r : rows) {
        lab.motor->SetRun(r.run, r.run ? 1000 : 0);
        for (int frame : r.frames) {
            lab.motor->Draw(renderer);
            EXPECT_EQ(lab.motor->GetDisplayState(), frame) << r.run;
        }
    }
}

}  // namespace
