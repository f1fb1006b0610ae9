// The FANUC 0i Mate MC and MD exercise templates as the installation holds them: each loads
// without a message, the finished cabinet comes to life once its switches are on, and every
// wiring exercise lacks exactly the wiring of its topic.
#include "lab/devices/axes/AxisDevices.h"
#include "lab/devices/contacts/Relays.h"
#include "lab/devices/converters/ConverterDevices.h"
#include "lab/devices/loads/DrivePassives.h"
#include "lab/devices/loads/LabSound.h"
#include "lab/devices/loads/LoadDevices.h"
#include "lab/devices/loads/Machines.h"
#include "lab/devices/systems/FanucBiSvsp20.h"
#include "lab/devices/systems/FanucIOBoardME1.h"
#include "lab/devices/systems/FanucOperatorPanels.h"
#include "lab/devices/systems/FanucServoMotor.h"
#include "lab/devices/systems/FanucSpindleMotor.h"
#include "lab/devices/systems/IOTerminalBoards.h"
#include "lab/devices/loads/tests/LoadLab.h"
#include "lab/devices/tests/LabBuilder.h"
#include "lab/view/EDevicePLine.h"
#include "lab/view/LabExercises.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kMC = 6, kMD = 7;

struct MillCabinet : CLabBuilder {
    MillCabinet(const std::string& topic, int kind) {
        EXPECT_TRUE(RegisterLoadLabDevices());
        EXPECT_TRUE(RegisterAxisLabDevices());
        EXPECT_TRUE(RegisterConverterLabDevices());
        SetCurrentMachineKind(kind);
        UseWindow(CLabControllerWindow::kFanuc0iM);
        const tag_LabExercise* row = CLabExercises::FindByTopic("DEV_FANUC_0IMC", topic);
        EXPECT_NE(row, nullptr) << topic;
        if (!row) return;
        path = CLabExercises::Resolve(*row, kind, KT_DIST_DIR "/bin", "English").templatePath;
        loaded = model.LoadModel(path);
    }
    // The main switch and both breakers on, the panel switched on at the controller.
    void SwitchOn() {
        for (const char* s : {"QS", "QF1", "QF2"}) EXPECT_TRUE(Click(E(s))) << s;
        if (CControllerWindowDouble* crt = Window(CLabControllerWindow::kFanuc0iM)) crt->panelOn = 1;
        for (int pass = 0; pass < 3; ++pass) Evaluate();
    }
    bool MagazineAir() {
        CNullRenderer renderer;
        auto* magazine = As<CEDeviceMagazineFanuc0iMCMill>("MG");
        if (!magazine) return false;
        magazine->Draw(renderer);
        return magazine->GetDisplayState() == 2;
    }

    std::string path;
    bool loaded = false;
};

// What runs in a cabinet after switching on (and, for the magazine and the lamp HL2, after a click
// on the valve and the switch SA).
struct Running {
    bool unit, io, amplifier, mcc, axes, fan, spindle, air, lamps;
    bool operator==(const Running&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Running& r) {
    return o << "unit " << r.unit << " io " << r.io << " amplifier " << r.amplifier << " mcc " << r.mcc << " axes " << r.axes
             << " fan " << r.fan << " spindle " << r.spindle << " air " << r.air << " lamps " << r.lamps;
}

Running SwitchOnAndRun(MillCabinet& lab) {
    lab.SwitchOn();
    Running r{};
    r.unit = lab.E("A1") && lab.E("A1")->IsPowered() == 1;
    auto* me1 = lab.As<CEDeviceIOBoardFanucME1>("A2");
    r.io = me1 && me1->IsPowered() == 1 && me1->IsLinkedToSystem() == 1;
    r.amplifier = lab.E("A3") && lab.E("A3")->IsPowered() == 1;
    auto* ka = lab.As<CEDeviceRelayH_163P_F>("KA");
    r.mcc = ka && ka->GetCoilState() == 1;
    r.axes = true;
    int axis = 0;
    for (const char* m : {"M1", "M2", "M3"}) {
        auto* motor = lab.As<CEDeviceACServoMotorFanucBIS>(m);
        r.axes = r.axes && motor && motor->GetAxis() == axis++;
    }
    auto* fan = lab.As<CEDeviceServoFanFanucA06B_6134_K001_083A>("M5");
    r.fan = fan && fan->IsSupplyOk();
    auto* spindle = lab.As<CEDeviceSpindleACMotorFanucBIS3_10000>("M4");
    r.spindle = spindle && spindle->IsDriven();
    const bool idle = !lab.MagazineAir();
    EXPECT_TRUE(lab.Click(lab.E("YV")));
    r.air = idle && lab.MagazineAir();
    auto* ready = lab.As<CEDeviceAlarmLamp>("HL1");
    auto* lamp = lab.As<CEDeviceAlarmLamp>("HL2");
    const bool dark = lamp && !lamp->IsSupplied();
    EXPECT_TRUE(lab.Click(lab.E("SA")));
    r.lamps = ready && ready->IsSupplied() && dark && lamp->IsSupplied();
    return r;
}

// Each template of both variants loads whole, without a message, its devices labelled.
TEST(FanucMillTemplates, EveryTemplateLoadsWithoutAMessage) {
    for (int kind : {kMC, kMD}) {
        for (const char* topic : {"SysCable", "ServoFeed", "Spindle", "Magazine", "Lights", "SysParamBackUP", "SysParamDebug",
                                  "SysParamPLC", "All"}) {
            MillCabinet lab(topic, kind);
            SCOPED_TRACE(lab.path);
            ASSERT_TRUE(lab.loaded);
            EXPECT_TRUE(lab.host.messages.empty()) << lab.host.messages.front();
            EXPECT_EQ(lab.model.GetElements().size(), 27u);
            for (const auto& e : lab.model.GetElements()) EXPECT_FALSE(e->GetTipText().empty()) << e->GetTypeName();
            EXPECT_EQ(lab.model.GetLines().empty(), std::string(topic) == "All");
            EXPECT_EQ(lab.E("A1")->GetTypeName(), kind == kMC ? "FANUC0IMATEMC_H" : "FANUC0IMATEMD_H");
            EXPECT_EQ(lab.E("A4")->GetTypeName(), kind == kMC ? "FANUC0iMateMC_Solvane_WEX" : "FANUC0iDM_QRF_P01_C243M");
            // The cabinet stands on its plate, and every wire runs along the ducts: out of its
            // terminal to a duct and along it, not straight across the devices.
            EXPECT_TRUE(lab.model.HasLayout());
            for (const auto& line : lab.model.GetLines()) {
                if (!line->IsCable()) {
                    EXPECT_GE(line->GetPointCount(), 4) << line->GetLineId();
                }
            }
        }
    }
}

// The finished cabinet runs; each wiring exercise stops at its own topic only.
TEST(FanucMillTemplates, EachExerciseLacksItsOwnWiring) {
    const Running all{true, true, true, true, true, true, true, true, true};
    const struct {
        const char* topic;
        Running expected;
    } rows[] = {
        {"SysParamBackUP", all},
        {"SysParamDebug", all},
        {"SysParamPLC", all},
        // Without the system cables the controller side stands; the mains and the 24 V supply
        // still feed the fan, the spindle motor and the valve.
        {"SysCable", {false, false, false, false, false, true, true, true, false}},
        {"ServoFeed", {true, true, true, false, false, true, true, true, false}},
        {"Spindle", {true, true, true, true, true, true, false, true, true}},
        {"Magazine", {true, true, true, true, true, true, true, false, true}},
        {"Lights", {true, true, true, true, true, true, true, true, false}},
        {"All", {false, false, false, false, false, false, false, false, false}},
    };
    for (int kind : {kMC, kMD}) {
        for (const auto& r : rows) {
            MillCabinet lab(r.topic, kind);
            SCOPED_TRACE(lab.path);
            ASSERT_TRUE(lab.loaded);
            EXPECT_EQ(SwitchOnAndRun(lab), r.expected);
        }
    }
}

// The finished cabinet follows the controller: each jog key turns its axis motor only, the
// spindle motor turns at the commanded speed times the override, forward with signal 6.
TEST(FanucMillTemplates, FinishedCabinetFollowsTheController) {
    CStateParams state;
    g_pStateParams = &state;
    SoundCount hum;
    CLabSound::SetMaker([&hum](unsigned) { return std::make_unique<CCountingSound>(hum); });
    {
        MillCabinet lab("SysParamBackUP", kMC);
        ASSERT_TRUE(lab.loaded);
        lab.SwitchOn();
        CControllerWindowDouble* crt = lab.Window(CLabControllerWindow::kFanuc0iM);
        ASSERT_NE(crt, nullptr);
        const struct {
            int key;
            const char* turning;
            int run;
        } jogs[] = {{14, "M1", 1}, {16, "M3", 1}, {19, "M3", -1}};
        for (const auto& j : jogs) {
            SCOPED_TRACE(j.key);
            crt->panelKeys[j.key] = 1;
            for (int pass = 0; pass < 3; ++pass) lab.Evaluate();
            for (const char* m : {"M1", "M2", "M3"})
                EXPECT_EQ(lab.As<CEDeviceACServoMotorFanucBIS>(m)->GetRunState(), m == std::string(j.turning) ? j.run : 0) << m;
            crt->panelKeys[j.key] = 0;
        }
        state.SetSpindleSpeed(1200);
        state.m_spindleOverride = 50;
        crt->panelKeys[6] = 1;
        for (int pass = 0; pass < 3; ++pass) lab.Evaluate();
        auto* spindle = lab.As<CEDeviceSpindleACMotorFanucBIS3_10000>("M4");
        EXPECT_EQ(spindle->GetDirection(), 1);
        EXPECT_EQ(spindle->GetSpeed(), 600);
    }
    CLabSound::SetMaker(nullptr);
    g_pStateParams = nullptr;
}

}  // namespace
