// The FANUC 0i Mate TC and TD exercise templates as the installation holds them: each loads
// without a message; the finished cabinet, switched on, runs (controller, I/O-link unit, boards,
// amplifiers with their motors and the converter powered, the tool post and the lamps on the
// controller's outputs); each exercise's template lacks exactly its part.
#include "lab/devices/axes/AxisDevices.h"
#include "lab/devices/contacts/Contactors.h"
#include "lab/devices/contacts/Relays.h"
#include "lab/devices/converters/ConverterDevices.h"
#include "lab/devices/converters/ConverterMitsubishiD700.h"
#include "lab/devices/loads/CarriageLD4.h"
#include "lab/devices/loads/LoadDevices.h"
#include "lab/devices/loads/Machines.h"
#include "lab/devices/systems/FanucBiSv20.h"
#include "lab/devices/systems/FanucIOUnits.h"
#include "lab/devices/systems/FanucServoMotor.h"
#include "lab/devices/systems/IOTerminalBoards.h"
#include "lab/devices/tests/LabBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Window = CLabControllerWindow;

struct LatheTemplate : CLabBuilder {
    // `file` under the installation's template folder; TC labs are kind 4, TD labs kind 5.
    LatheTemplate(const std::string& file, int kind) {
        EXPECT_TRUE(RegisterLoadLabDevices());
        EXPECT_TRUE(RegisterConverterLabDevices());
        EXPECT_TRUE(RegisterAxisLabDevices());
        SetCurrentMachineKind(kind);
        UseWindow(Window::kFanuc0iT);
        const std::string path = std::string(KT_DIST_DIR) + "/bin/lab/exp/template/" + file;
        loaded = model.LoadModel(path);
        EXPECT_TRUE(loaded) << path;
        EXPECT_TRUE(host.messages.empty()) << file << ": " << (host.messages.empty() ? "" : host.messages.front());
    }
    // The main switch and both breakers on, the operator panel switched on at the CRT.
    void SwitchOn() {
        for (const char* label : {"QS", "QF1", "QF2"}) EXPECT_TRUE(Click(E(label))) << label;
        Settle();
        if (CControllerWindowDouble* crt = Window(Window::kFanuc0iT)) crt->panelOn = 1;
        Settle();
    }
    void Settle() {
        for (int pass = 0; pass < 3; ++pass) Evaluate();
    }
    CControllerWindowDouble* Crt() { return Window(Window::kFanuc0iT); }
    double Volts(const char* label, const char* terminal) { return Measure(Terminal(E(label), terminal), Terminal(E("VC"), "-V")); }

    bool loaded = false;
};

struct Family {
    const char* folder;
    int kind;
    const char* files[9];
};
const Family kFamilies[] = {
    {"fanuc0iTC/", 4,
     {"SysCable.ltl", "ServoFeed.ltl", "Spindle.ltl", "Magazine.ltl", "Lights.ltl", "SysParamBackUP.ltl", "SysParamDebug.ltl",
      "SysParamPLC.ltl", "All.ltl"}},
    {"fanuc0iTD/", 5,
     {"qrfncTDSysCable.ltl", "qrfncTDServoFeed.ltl", "qrfncTDSpindle.ltl", "qrfncTDMagazine.ltl", "qrfncTDLights.ltl",
      "qrfncTDParamBackUP.ltl", "qrfncTDParamDebug.ltl", "qrfncTDParamPLC.ltl", "qrfncTDAll.ltl"}},
};

// What runs in a switched-on cabinet, one flag per exercise part.
struct Running {
    bool system, servo, spindle, turret, lights;
};

Running Observe(LatheTemplate& lab) {
    Running r{};
    auto* cnc = lab.E("CNC");
    auto* io = lab.As<CEDeviceIOFanucMould>("IO");
    auto* fx = lab.As<CEDeviceSinBridgeFX_50BB_F>("XT10");
    if (!cnc || !io || !fx) return r;
    r.system = cnc->IsPowered() == 1 && io->IsPowered() == 1 && io->IsLinkedToSystem() == 1 && fx->IsSystemLinked() == 1 &&
               lab.E("ME1")->IsPowered() == 1;
    auto* a1 = lab.As<CEdeviceServoAmplifierFanucBISV_20>("A1");
    auto* a2 = lab.As<CEdeviceServoAmplifierFanucBISV_20>("A2");
    auto* ka0 = lab.As<CEDeviceRelayH_163P_F>("KA0");
    auto* km1 = lab.As<CEDeviceContactor>("KM1");
    // Powered, on their FSSB axes, the MCC chain holding KA0 and the mains contactor KM1.
    r.servo = a1 && a2 && ka0 && km1 && a1->IsPowered() == 1 && a2->IsPowered() == 1 && a1->GetAxis() == 0 &&
              a2->GetAxis() == 1 && ka0->GetCoilState() == 1 && km1->GetCoilState() == 1;
    auto* vf = lab.As<CEDeviceConverterMitsubishi_D700>("VF");
    r.spindle = vf && vf->IsPowered() == 1;
    // The tool post at station 1 answers 0 V on T1 and 24 V on the others, read on the FX pins.
    r.turret = std::abs(lab.Volts("XT10", "A02")) < 0.5 && std::abs(lab.Volts("XT10", "B02") - 24.0) < 0.5;
    // Y3.1 on: KA5 pulls in and supplies HL1 between L1 and N.
    if (CControllerWindowDouble* crt = lab.Crt()) crt->pmc["Y3.1"] = 1;
    lab.Settle();
    auto* hl1 = lab.As<CEDeviceAlarmLamp>("HL1");
    r.lights = hl1 && hl1->IsSupplied();
    if (CControllerWindowDouble* crt = lab.Crt()) crt->pmc["Y3.1"] = 0;
    lab.Settle();
    return r;
}

TEST(FanucLatheTemplates, EveryTemplateLoadsWithItsDevicesLabelled) {
    for (const Family& f : kFamilies)
        for (const char* file : f.files) {
            SCOPED_TRACE(std::string(f.folder) + file);
            LatheTemplate lab(std::string(f.folder) + file, f.kind);
            ASSERT_TRUE(lab.loaded);
            EXPECT_TRUE(lab.model.HasLayout());
            EXPECT_EQ(lab.model.GetElements().size(), 41u);
            for (const auto& e : lab.model.GetElements()) EXPECT_FALSE(e->GetTipText().empty()) << e->GetTypeName();
            EXPECT_EQ(lab.model.GetLines().empty(), std::string(file).find("All") != std::string::npos);
        }
}

// Each exercise's template runs everything but its own part; the parameter exercises and the
// finished cabinet run it all, "All" nothing.
TEST(FanucLatheTemplates, EachExerciseLacksExactlyItsPart) {
    const Running expected[9] = {
        // SysCable: the lamps' relays hang on the controller's outputs too.
        {false, true, true, true, false},
        {true, false, true, true, true},    {true, true, false, true, true},   {true, true, true, false, true},
        {true, true, true, true, false},    {true, true, true, true, true},    {true, true, true, true, true},
        {true, true, true, true, true},     {false, false, false, false, false},
    };
    for (const Family& f : kFamilies)
        for (int i = 0; i < 9; ++i) {
            SCOPED_TRACE(std::string(f.folder) + f.files[i]);
            LatheTemplate lab(std::string(f.folder) + f.files[i], f.kind);
            ASSERT_TRUE(lab.loaded);
            lab.SwitchOn();
            const Running r = Observe(lab);
            EXPECT_EQ(r.system, expected[i].system);
            EXPECT_EQ(r.servo, expected[i].servo);
            EXPECT_EQ(r.spindle, expected[i].spindle);
            EXPECT_EQ(r.turret, expected[i].turret);
            EXPECT_EQ(r.lights, expected[i].lights);
        }
}

// The finished cabinet's turret circuit: the rotation command Y3.4 pulls KA1 and KM2 in, the tool
// post indexes forward from station 1 until the controller's tool 2 is reached, and its T outputs
// follow on the FX inputs (0 V at the station in front); the clamp command Y3.0 turns it back
// through KA2 and KM3. Neither lights a lamp.
TEST(FanucLatheTemplates, TurretIndexesOnTheControllersOutputs) {
    LatheTemplate lab("fanuc0iTC/SysParamDebug.ltl", 4);
    ASSERT_TRUE(lab.loaded);
    lab.SwitchOn();
    auto* ld4 = lab.As<CEDeviceCarriageLD4>("LD4");
    ASSERT_NE(ld4, nullptr);
    ASSERT_NE(lab.Crt(), nullptr);
    EXPECT_EQ(ld4->GetDirection(), 0);
    EXPECT_EQ(ld4->GetStation(), 1);
    lab.Crt()->commandedTool = 2;
    lab.Crt()->pmc["Y3.4"] = 1;
    lab.Settle();
    EXPECT_EQ(lab.As<CEDeviceRelayH_163P_F>("KA1")->GetCoilState(), 1);
    EXPECT_EQ(lab.As<CEDeviceRelayH_163P_F>("KA5")->GetCoilState(), 0);
    EXPECT_EQ(ld4->GetDirection(), 1);
    // One step leaves station 1, the next reaches station 2.
    lab.host.Advance(2000);
    EXPECT_EQ(ld4->GetStation(), 2);
    lab.Crt()->pmc["Y3.4"] = 0;
    lab.Settle();
    EXPECT_EQ(ld4->GetDirection(), 0);
    lab.host.Advance(1000);
    EXPECT_EQ(ld4->IsRotating(), 0);
    EXPECT_EQ(ld4->GetStation(), 2);
    EXPECT_NEAR(lab.Volts("XT10", "B02"), 0.0, 0.5);
    EXPECT_NEAR(lab.Volts("XT10", "A02"), 24.0, 0.5);
    lab.Crt()->pmc["Y3.0"] = 1;
    lab.Settle();
    EXPECT_EQ(lab.As<CEDeviceRelayH_163P_F>("KA2")->GetCoilState(), 1);
    EXPECT_EQ(lab.As<CEDeviceRelayH_163P_F>("KA5")->GetCoilState(), 0);
    EXPECT_EQ(ld4->GetDirection(), -1);
}

// The amplifiers' UVW reach the motors on plain wires, as no cable fits them: in the debugging
// exercise's cabinet each jog key turns its own axis motor its own way, and the motors stand once
// the main switch is off.
TEST(FanucLatheTemplates, JogKeysTurnTheirAxisMotors) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.folder);
        LatheTemplate lab(std::string(f.folder) + f.files[6], f.kind);
        ASSERT_TRUE(lab.loaded);
        lab.SwitchOn();
        auto* mx = lab.As<CEDeviceACServoMotorFanucBIS>("MX");
        auto* mz = lab.As<CEDeviceACServoMotorFanucBIS>("MZ");
        ASSERT_TRUE(mx && mz);
        EXPECT_EQ(mx->GetAxis(), 0);
        EXPECT_EQ(mz->GetAxis(), 1);
        struct Jog {
            int key, x, z;
        };
        // The lathe's X+ and X- keys are lab signals 14 and 17, Z+ and Z- 16 and 19.
        for (const Jog& j : {Jog{14, 1, 0}, Jog{17, -1, 0}, Jog{16, 0, 1}, Jog{19, 0, -1}}) {
            SCOPED_TRACE(j.key);
            lab.Crt()->panelKeys[j.key] = 1;
            lab.Settle();
            EXPECT_EQ(mx->GetRunState(), j.x);
            EXPECT_EQ(mz->GetRunState(), j.z);
            lab.Crt()->panelKeys[j.key] = 0;
            lab.Settle();
            EXPECT_EQ(mx->GetRunState(), 0);
        }
        lab.Crt()->panelKeys[14] = 1;
        EXPECT_TRUE(lab.Click(lab.E("QS")));
        lab.Settle();
        EXPECT_EQ(mx->IsPowered(), 0);
        EXPECT_EQ(mx->GetRunState(), 0);
    }
}

}  // namespace
