// The HNC-21T lathe cabinet's exercise templates as the installation holds them: each loads
// without a message; the finished cabinet runs under a recording HNC-21T screen (unit and boards
// powered, drives ready and jogging their motors, the converter run from its keypad turning the
// spindle motor, the tool post indexing on its output and reporting its station, the lamps lit);
// each exercise's template lacks exactly its part.
#include "lab/view/EDevicePLine.h"
#include "lab/devices/axes/AxisDevices.h"
#include "lab/devices/axes/ServoDriveHSV16.h"
#include "lab/devices/axes/ServoMotors.h"
#include "lab/devices/converters/Converter7200MA.h"
#include "lab/devices/converters/ConverterDevices.h"
#include "lab/devices/converters/DriveSpindleMotors.h"
#include "lab/devices/converters/tests/TecoKeypadTestSupport.h"
#include "lab/devices/loads/CarriageLD4.h"
#include "lab/devices/loads/LoadDevices.h"
#include "lab/devices/loads/Machines.h"
#include "lab/devices/systems/IOTerminalBoards.h"
#include "lab/devices/systems/SystemHNC21T.h"
#include "lab/devices/tests/LabBuilder.h"
#include "lab/model/LabHncAxisCommand.h"
#include "lab/view/LabExercises.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// The HNC-21T screen: it records the spindle speed the motor reports and jogs the axis behind
// one connector.
class CHncRecorder final : public CControllerWindowDouble, public ILabHncAxisCommand {
public:
    CHncRecorder() : CControllerWindowDouble(kHnc21T) {}
    void SetCommandedSpindleSpeed(double s) override { spindleSpeed = s; }
    int GetAxisCommand(int connectorId, int& value, int& direction) override {
        if (connectorId != jogConnector || jog == 0) return 0;
        value = 0;
        direction = jog;
        return 1;
    }
    double spindleSpeed = -1;
    int jogConnector = -2, jog = 0;
};

struct HncTemplate : CLabBuilder {
    explicit HncTemplate(const std::string& topic) {
        EXPECT_TRUE(RegisterAxisLabDevices() && RegisterConverterLabDevices() && RegisterLoadLabDevices());
        CLabControllerWindow::SetFactory(CLabControllerWindow::kHnc21T, [this] {
            screen = std::make_unique<CHncRecorder>();
            return screen.get();
        });
        const size_t before = host.messages.size();
        loaded = model.LoadModel(std::string(KT_DIST_DIR) + "/bin/lab/exp/template/HNC21T/" + topic + ".ltl");
        messages = host.messages.size() - before;
        SetCurrentMachineKind(8);
    }
    ~HncTemplate() {
        model.ClearElements();
        CLabControllerWindow::SetFactory(CLabControllerWindow::kHnc21T, nullptr);
    }
    // The main switch and both breakers on, the lab evaluated.
    void PowerOn() {
        for (const char* label : {"QS", "QF1", "QF2"}) ASSERT_TRUE(Click(E(label))) << label;
        Evaluate();
    }
    // The converter's keypad: 50 Hz typed and accepted, run.
    void RunSpindle() {
        CTeco7200MAKeypadMachine* keypad = As<CEDeviceConverter7200MA>("VF")->GetKeypad();
        ASSERT_NE(keypad, nullptr);
        TypeTecoFrequency(*keypad, 5000);
        keypad->OnTimer(CTeco7200MAKeypadMachine::kAcceptTimer);
        keypad->PressKey(CTeco7200MAKeypadMachine::kRun);
        Evaluate();
    }

    bool loaded = false;
    size_t messages = 0;
    std::unique_ptr<CHncRecorder> screen;
};

// What of the running machine a template shows once the main switch is on.
struct Running {
    int unit, boards, drives, converter, turret, lamps;
};

Running Observe(HncTemplate& t) {
    Running r{};
    r.unit = t.E("CNC")->IsPowered();
    r.boards = t.As<CEDeviceSinBridgeHC5301_8>("XS10")->IsBoardPowered() && t.As<CEDeviceSinBridgeHC5301_9>("XS20")->IsBoardPowered();
    auto* ax = t.As<CEDeviceServoHSV_16_020>("AX");
    auto* az = t.As<CEDeviceServoHSV_16_020>("AZ");
    r.drives = ax->IsPowered() && ax->IsEnabled() && ax->HasIOSupply() && az->IsPowered() && az->IsEnabled() && az->HasIOSupply();
    r.converter = t.E("VF")->IsPowered();
    // The turret forward output on: the tool post turns; the coolant and spindle-forward outputs
    // on: both lamps are supplied.
    if (t.screen) t.screen->hncOutputs = {{"XS20.N0", 1}, {"XS20.N1", 1}, {"XS20.N2", 1}};
    t.Evaluate();
    t.Evaluate();
    r.turret = t.As<CEDeviceCarriageLD4>("TP")->GetDirection() == 1;
    r.lamps = t.As<CEDeviceAlarmLamp>("HL1")->IsSupplied() && t.As<CEDeviceAlarmLamp>("HL2")->IsSupplied();
    return r;
}

// Every HNC-21T exercise button finds its template and its guide page in both languages.
TEST(HncTemplates, EveryExerciseHasItsTemplateAndPages) {
    int rows = 0;
    for (const tag_LabExercise& row : CLabExercises::Table()) {
        if (std::string(row.folder) != "HNC21T") continue;
        ++rows;
        for (const char* language : {"Chinese", "English"}) {
            const tag_ExerciseLoad load = CLabExercises::Resolve(row, 8, KT_DIST_DIR "/bin", language);
            EXPECT_TRUE(std::filesystem::is_regular_file(load.templatePath)) << load.templatePath;
            EXPECT_TRUE(std::filesystem::is_regular_file(load.pagePath)) << load.pagePath;
        }
    }
    EXPECT_EQ(rows, 7);
}

TEST(HncTemplates, EachTemplateLoadsAndLacksItsPart) {
    const struct {
        const char* topic;
        Running expected;
    } rows[] = {
        {"SysParamBackUP", {1, 1, 1, 1, 1, 1}}, {"SysCable", {0, 0, 1, 1, 0, 0}}, {"ServoFeed", {1, 1, 0, 1, 1, 1}},
        {"Spindle", {1, 1, 1, 0, 1, 1}},        {"Magazine", {1, 1, 1, 1, 0, 1}}, {"Lights", {1, 1, 1, 1, 1, 0}},
        {"All", {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.topic);
        HncTemplate t(row.topic);
        ASSERT_TRUE(t.loaded);
        EXPECT_EQ(t.messages, 0u);
        EXPECT_EQ(t.model.GetElements().size(), 22u);
        EXPECT_TRUE(t.model.HasLayout());
        for (const auto& e : t.model.GetElements()) EXPECT_FALSE(e->GetTipText().empty()) << e->GetTypeName();
        // Every wire runs along the plate's ducts, not straight across the devices.
        for (const auto& line : t.model.GetLines()) {
            if (!line->IsCable()) {
                EXPECT_GE(line->GetPointCount(), 4) << line->GetLineId();
            }
        }
        if (std::string(row.topic) == "All") {
            EXPECT_TRUE(t.model.GetLines().empty());
        }
        t.PowerOn();
        const Running r = Observe(t);
        EXPECT_EQ(r.unit, row.expected.unit);
        EXPECT_EQ(r.boards, row.expected.boards);
        EXPECT_EQ(r.drives, row.expected.drives);
        EXPECT_EQ(r.converter, row.expected.converter);
        EXPECT_EQ(r.turret, row.expected.turret);
        EXPECT_EQ(r.lamps, row.expected.lamps);
    }
}

// The finished cabinet: the jog of X turns only the X motor, the keypad's run turns the spindle
// motor and the screen hears its speed, the tool post's station reaches the input board.
TEST(HncTemplates, FinishedCabinetRunsTheLathe) {
    HncTemplate t("SysParamBackUP");
    ASSERT_TRUE(t.loaded);
    t.PowerOn();
    ASSERT_NE(t.screen, nullptr);
    auto* mx = t.As<CEDeviceACServoMotorGK6040_6>("MX");
    auto* mz = t.As<CEDeviceACServoMotorGK6040_6>("MZ");
    auto* cnc = t.As<CEDeviceSystemHNC21T>("CNC");
    ASSERT_TRUE(mx && mz && cnc);
    t.screen->jogConnector = DeviceLab::Terminal(cnc, "XS30")->GetId();
    t.screen->jog = 1;
    t.Evaluate();
    EXPECT_EQ(mx->GetDirection(), 1);
    EXPECT_EQ(mz->GetDirection(), 0);
    t.screen->jogConnector = DeviceLab::Terminal(cnc, "XS31")->GetId();
    t.screen->jog = -1;
    t.Evaluate();
    EXPECT_EQ(mx->GetDirection(), 0);
    EXPECT_EQ(mz->GetDirection(), -1);

    auto* spindle = t.As<CEDeviceSpindleMotorGM7103_4SB61>("M");
    ASSERT_NE(spindle, nullptr);
    EXPECT_EQ(spindle->GetTurning(), 0);
    t.RunSpindle();
    t.Evaluate();
    EXPECT_EQ(spindle->GetTurning(), 1);
    EXPECT_DOUBLE_EQ(t.screen->spindleSpeed, 100);

    // The post stands at station 1: its T1 reads 0 V on P0, the other stations 24 V.
    const std::map<std::string, int> stations = {{"XS10.P0", 0}, {"XS10.P1", 1}, {"XS10.P2", 1}, {"XS10.P3", 1}};
    for (const auto& [pin, bit] : stations) {
        ASSERT_TRUE(t.screen->hncInputs.count(pin)) << pin;
        EXPECT_EQ(t.screen->hncInputs[pin], bit) << pin;
    }
}

}  // namespace
