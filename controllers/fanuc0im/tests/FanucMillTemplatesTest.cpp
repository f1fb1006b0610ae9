// The FANUC 0i Mate MC and MD exercise templates as the installation holds them: each loads
// without a message, the finished cabinet comes to life once its switches are on, its sensors and
// the panel's emergency stop reach the unit's PMC table, and every wiring exercise lacks exactly
// the wiring of its topic.
#include "controllers/fanuc0i/pmc/PlcSignalTable.h"
#include "controllers/fanuc0im/core/PanelKeys.h"
#include "lab/devices/axes/AxisDevices.h"
#include "lab/devices/axes/ProximitySensors.h"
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
#include "lab/devices/systems/FanucTerminalBoards.h"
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

// The milling unit's PMC signal table as the unit keeps it: the installed address ranges, the
// operator-panel key codes written into them.
class CMillUnitTable : public CControllerWindowDouble, public fanuc0im::IPmcSignals {
public:
    CMillUnitTable() : CControllerWindowDouble(kFanuc0iM) {
        EXPECT_TRUE(table.LoadSignalTable(KT_DIST_DIR "/bin/fanuc0im/pmc_param/pmc_status_addr.ini"));
        panelOn = 1;
    }
    int GetSignal(const std::string& letter, int byte, int bit) override { return table.GetSignal(letter, byte, bit); }
    bool SetSignal(const std::string& letter, int byte, int bit, int value) override {
        return table.SetSignal(letter, byte, bit, value);
    }
    void SetPanelKey(int code, int value) override { fanuc0im::SetPanelKey(*this, code, value); }
    int GetPanelKey(int code) override { return fanuc0im::GetPanelKey(*this, code); }
    int GetPmcBit(char letter, int byte, int bit) const override { return table.GetSignal(std::string_view(&letter, 1), byte, bit); }

    fanuc0i::CPlcSignalTable table;
};

// The operator board's window as far as the board asks it: MDI, axis X.
class CBoardWindowStub : public IFanucBoardWindow {
public:
    void ShowAt(int, int) override {}
    int IsEmergencyStopSet() const override { return stopFlag; }
    int GetModePosition() const override { return kMdi; }
    int GetAxisPosition() const override { return 0; }
    void SetEmergencyStop(int pressed) override { stopFlag = pressed; }
    void ClearEmergencyStopFlag() override { stopFlag = 0; }
    void SetSelectedAxis(int) override {}
    void SelectMode(int mode) override { selectedMode = mode; }
    int UsesFolderBitmaps() const override { return 0; }
    void ShowLampPicture(int, const std::string&, const std::string&) override {}
    void ShowAxisKeys(int) override {}
    int stopFlag = 1;
    int selectedMode = -1;
};

// The cabinet as shipped, switched on: its proximity sensors (on the CE57 board, read with the
// limit terminals of the CE56 board) and the MC panel's emergency stop set their X and G bits in
// the unit's table.
TEST(FanucMillTemplates, SensorsAndTheEmergencyStopReachTheUnitsPmcTable) {
    CStateParams state;
    g_pStateParams = &state;
    CEDeviceFanucTerminalBoard::SetWindowMaker([](CEDeviceFanucTerminalBoard&) { return std::make_unique<CBoardWindowStub>(); });
    const struct {
        const char* sensor;
        int xByte, xBit, gByte, gBit;
    } sensors[] = {{"SQ1", 8, 1, 116, 0}, {"SQ2", 8, 0, 114, 0}, {"SQ3", 8, 3, 116, 1}};
    for (int kind : {kMC, kMD}) {
        MillCabinet lab("SysParamPLC", kind);
        ASSERT_TRUE(lab.loaded);
        // The unit the cabinet's system device opened, with the table in place of the recorder.
        ASSERT_NE(lab.Window(CLabControllerWindow::kFanuc0iM), nullptr);
        lab.windows[CLabControllerWindow::kFanuc0iM].reset();
        auto unit = std::make_unique<CMillUnitTable>();
        unit->SetOwnerDevice(lab.E("A1"));
        lab.SwitchOn();
        CEDeviceFanucTerminalBoard* wex = kind == kMC ? lab.As<CEDeviceFanucTerminalBoard>("A4") : nullptr;
        if (wex) {
            // Released: the emergency-stop input is on and the mode switch has selected its mode
            // from the first evaluation, before the panel was ever opened, and stay so once it is.
            auto released = [&](const char* when) {
                EXPECT_EQ(unit->GetPmcBit('X', 8, 4), 1) << when;
                EXPECT_EQ(unit->GetPmcBit('G', 8, 4), 1) << when;
                const auto* window = dynamic_cast<const CBoardWindowStub*>(wex->GetWindow());
                EXPECT_TRUE(window && window->selectedMode == IFanucBoardWindow::kMdi) << when;
            };
            released("before the panel was opened");
            ASSERT_TRUE(wex->ShowKeypadAt(0, 0));
            for (int pass = 0; pass < 3; ++pass) lab.Evaluate();
            released("with the panel open");
            // The panel's keys on the CE56 board are no limit inputs (-X on its A05, -Z on B03).
            for (int key : {17, 19}) {
                wex->PressKey(key, 1);
                for (int pass = 0; pass < 3; ++pass) lab.Evaluate();
                for (int bit : {0, 1, 2, 3, 5, 6}) EXPECT_EQ(unit->GetPmcBit('X', 8, bit), 0) << key << " X8." << bit;
                wex->ReleaseKey(key);
            }
        }
        for (const auto& s : sensors) {
            SCOPED_TRACE(s.sensor);
            auto* sensor = lab.As<CEDeviceProximitySensorLJ20C5_P>(s.sensor);
            ASSERT_NE(sensor, nullptr);
            for (int present : {1, 0}) {
                sensor->SetLimitValue(present);
                for (int pass = 0; pass < 3; ++pass) lab.Evaluate();
                EXPECT_EQ(unit->GetPmcBit('X', s.xByte, s.xBit), present) << kind;
                EXPECT_EQ(unit->GetPmcBit('G', s.gByte, s.gBit), present) << kind;
                // No other over-travel input follows.
                int on = 0;
                for (int bit : {0, 1, 2, 3, 5, 6}) on += unit->GetPmcBit('X', 8, bit);
                EXPECT_EQ(on, present) << kind;
            }
        }
        if (wex) {
            for (int pressed : {1, 0}) {
                wex->PressKey(0, 1);
                for (int pass = 0; pass < 3; ++pass) lab.Evaluate();
                EXPECT_EQ(unit->GetPmcBit('X', 8, 4), 1 - pressed);
                EXPECT_EQ(unit->GetPmcBit('G', 8, 4), 1 - pressed);
            }
        }
        lab.model.ClearElements();
    }
    CEDeviceFanucTerminalBoard::SetWindowMaker(nullptr);
    g_pStateParams = nullptr;
}

}  // namespace
