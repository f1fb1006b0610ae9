// The FANUC BIS3 spindle motor in a FANUC lab: fed on both three-phase sets it turns at the
// controller's commanded speed times the override, the way lab signals 6 and 8 say; an undriven
// motor stands and leaves the commanded speed alone.
#include "common/IniFile.h"
#include "lab/devices/loads/LabSound.h"
#include "lab/devices/loads/tests/LoadLab.h"
#include "lab/devices/systems/FanucSpindleMotor.h"
#include "lab/devices/tests/LabBuilder.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

namespace {

struct SpindleLab : CLabBuilder {
    explicit SpindleLab(CLabControllerWindow::Family family = CLabControllerWindow::kFanuc0iM,
                        const char* unit = "FANUC0IMATEMC_H") {
        g_pStateParams = &state;
        CLabSound::SetMaker([this](unsigned) { return std::make_unique<CCountingSound>(hum); });
        UseWindow(family);
        Place(unit);
        motor = Place<CEDeviceSpindleACMotorFanucBIS3_10000>("FanucBIS3_10000");
    }
    ~SpindleLab() {
        CLabSound::SetMaker(nullptr);
        g_pStateParams = nullptr;
    }
    // The three terminals on the phase sources; `sources` names each phase's source.
    void Feed(const char* const (&terminals)[3], const char* const (&sources)[3], const char* value = "380",
              const char* type = "P") {
        for (int i = 0; i < 3; ++i) Connect(Source(sources[i], value, type), DeviceLab::Terminal(motor, terminals[i]));
    }
    void FeedBoth() {
        Feed({"U", "V", "W"}, {"L1", "L2", "L3"});
        Feed({"FMU", "FMV", "FMW"}, {"L1", "L2", "L3"});
    }
    void Command(double speed, int override) {
        state.SetSpindleSpeed(speed);
        state.m_spindleOverride = override;
    }
    CStateParams state;
    SoundCount hum;
    CEDeviceSpindleACMotorFanucBIS3_10000* motor = nullptr;
};

// Both sets fed from three sources: the commanded speed times the override, forward with signal
// 6, reverse with 8, standing with neither or a zero speed; the hum starts once per run.
TEST(FanucSpindleMotor, TurnsAtTheCommandedSpeedTheWayTheSignalsSay) {
    SpindleLab lab;
    lab.FeedBoth();
    CControllerWindowDouble* crt = lab.Window(CLabControllerWindow::kFanuc0iM);
    ASSERT_NE(crt, nullptr);
    const struct {
        double speed;
        int override, forward, reverse;
        int direction, turning;
    } rows[] = {{1200, 100, 1, 0, 1, 1200}, {1200, 50, 0, 1, -1, 600}, {1200, 100, 1, 1, 1, 1200},
                {1200, 100, 0, 0, 0, 0},    {0, 100, 1, 0, 0, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.speed * 1000 + r.override);
        lab.Command(r.speed, r.override);
        crt->panelKeys[6] = r.forward;
        crt->panelKeys[8] = r.reverse;
        for (int pass = 0; pass < 3; ++pass) lab.Evaluate();
        EXPECT_TRUE(lab.motor->IsDriven());
        EXPECT_EQ(lab.motor->GetDirection(), r.direction);
        EXPECT_EQ(lab.motor->GetSpeed(), r.turning);
        EXPECT_EQ(lab.motor->GetCurrentSpeed(), r.turning);  // the hover label's figure
        EXPECT_EQ(lab.motor->IsRunning(), r.direction != 0 ? 1 : 0);
    }
    // Three runs (forward, reverse, forward again) over three passes each, one stop.
    EXPECT_EQ(lab.hum.starts, 3);
    EXPECT_EQ(lab.hum.stops, 1);
}

// Missing, unequal or same-source phases, or an unfed fan set, stop the motor; the commanded
// speed the program set stays.
TEST(FanucSpindleMotor, UndrivenMotorStandsAndKeepsTheCommand) {
    const struct {
        const char* what;
        const char* phases[3];
        const char* fm[3];
        const char *fmValue, *fmType;
        bool powered, fm_ok;
    } rows[] = {
        {"all fed", {"L1", "L2", "L3"}, {"L1", "L2", "L3"}, "380", "P", true, true},
        {"same source twice", {"L1", "L1", "L3"}, {"L1", "L2", "L3"}, "380", "P", false, true},
        {"fan set from one source", {"L1", "L2", "L3"}, {"L2", "L2", "L2"}, "380", "P", true, false},
        {"fan set at another level", {"L1", "L2", "L3"}, {"L1", "L2", "L3"}, "220", "P", true, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SpindleLab lab;
        lab.Feed({"U", "V", "W"}, r.phases);
        lab.Feed({"FMU", "FMV", "FMW"}, r.fm, r.fmValue, r.fmType);
        lab.Command(900, 100);
        lab.Window(CLabControllerWindow::kFanuc0iM)->panelKeys[6] = 1;
        for (int pass = 0; pass < 3; ++pass) lab.Evaluate();
        EXPECT_EQ(lab.motor->IsPowered(), r.powered ? 1 : 0);
        EXPECT_EQ(lab.motor->IsFmSupplied(), r.fm_ok);
        EXPECT_EQ(lab.motor->GetDirection(), r.powered && r.fm_ok ? 1 : 0);
        EXPECT_EQ(lab.state.m_spindleSpeed, 900.0);
    }
    // Nothing on the fan set at all.
    SpindleLab lab;
    lab.Feed({"U", "V", "W"}, {"L1", "L2", "L3"});
    lab.Command(900, 100);
    lab.Window(CLabControllerWindow::kFanuc0iM)->panelKeys[6] = 1;
    lab.Evaluate();
    EXPECT_FALSE(lab.motor->IsDriven());
    EXPECT_EQ(lab.motor->GetSpeed(), 0);
    EXPECT_EQ(lab.state.m_spindleSpeed, 900.0);
}

// The HNC-21T lab has no FANUC spindle command: the fed motor stands.
TEST(FanucSpindleMotor, StandsInTheHnc21tLab) {
    SpindleLab lab(CLabControllerWindow::kHnc21T, "HNC21T");
    lab.FeedBoth();
    lab.Command(900, 100);
    lab.Evaluate();
    EXPECT_TRUE(lab.motor->IsDriven());
    EXPECT_EQ(lab.motor->GetDirection(), 0);
    EXPECT_EQ(lab.hum.starts, 0);
}

// The frames of a turning motor, the broken motor that never turns, and the lab file's PARAM.
TEST(FanucSpindleMotor, FramesBrokenMotorAndLabFile) {
    SpindleLab lab;
    CNullRenderer renderer;
    lab.motor->SetRun(-1, 500);
    for (int frame : {5, 6, 7, 5}) {
        lab.motor->Draw(renderer);
        EXPECT_EQ(lab.motor->GetDisplayState(), frame);
    }
    lab.motor->SetRun(0, 0);
    EXPECT_EQ(lab.motor->GetDisplayState(), 1);
    lab.motor->SetOverloaded(1);
    lab.motor->SetRun(1, 500);
    EXPECT_EQ(lab.motor->GetDirection(), 0);
    EXPECT_EQ(lab.motor->GetSpeed(), 0);
    CIniFile file;
    lab.motor->WriteData("E1", file);
    EXPECT_EQ(file.GetValue("E1", "PARAM"), "SpindleMotorYVP112M_1");
}

}  // namespace
