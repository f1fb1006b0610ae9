// The D700 in a lab: its supply, the drive decision from the panel or the terminals, its panel
// made on the open command, and its values in the lab file.
#include "lab/devices/converters/tests/ConverterLab.h"

#include "common/IniFile.h"

#include <filesystem>

namespace {

using M = CD700PanelMachine;

TEST_F(D700PanelTest, SupplyIsL1220VoltsAboveN) {
    struct Case {
        const char *l1, *n;
        int powered;
    };
    // The expected results follow the level on L1: 220 and 230 pass, 231 is too high, 0 and 110
    // are too low. With 220 from separate sources on both terminals the converter still counts as
    // powered, so the supply check is not a plain difference of the two values.
    const Case cases[] = {{"220", "0", 1}, {"230", "0", 1}, {"231", "0", 0}, {"0", "220", 0}, {"220", "220", 1}, {"110", "110", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.l1) + "/" + c.n);
        ConverterLab lab;
        auto* d = lab.D700(c.l1, c.n);
        ASSERT_TRUE(d);
        lab.Update(0);
        EXPECT_EQ(d->IsPowered(), c.powered);
    }
    // Both ends from one source are no supply.
    ConverterLab lab;
    // The D700 helper would give L1 and N a source each, so the converter is added bare here and
    // one socket goes to both terminals. The level on L1 is the same 220 that passes above; the
    // shared source alone makes the result 0.
    auto* d = lab.Add<CEDeviceConverterMitsubishi_D700>("Mitsubishi_D700");
    Sock* s = lab.Source("L1", "220");
    lab.Connect(s, DeviceLab::Terminal(d, "L1"));
    lab.Connect(s, DeviceLab::Terminal(d, "N"));
    lab.Update(0);
    EXPECT_EQ(d->IsPowered(), 0);
}

TEST_F(D700PanelTest, DriveDecisionFromPanelAndTerminals) {
    struct Case {
        const char* name;
        // Table indexes start at 0 while parameter numbers start at 1, so Sn-05 is written at
        // index 4 and Cn-10 at index 9. In these rows Sn-05 at 0 goes with panel control and 1
        // with the terminals.
        int sn05, cn10;
        const char* vin;  // null: panel control
        bool programMode, alarm;
        int direction, speed;
        bool driving;
    };
    // The terminal speed scales the input against 10 V with 50 as full speed: 5 V gives 5 / 10 *
    // 50 = 25, and 12 V is held to 10 V and gives 50. The speed column is compared just in the
    // driving rows, so the 0 in the others is a placeholder.
    const Case cases[] = {
        {"panel running forward", 0, 30, nullptr, false, false, 1, 50, true},
        {"terminals, 5 V", 1, 30, "5", false, false, 1, 25, true},
        {"terminals, 12 V limited to 10", 1, 30, "12", false, false, 1, 50, true},
        {"terminals, no voltage", 1, 30, "0", false, false, 0, 0, false},
        {"Cn-10 not 30", 1, 31, "5", false, false, 0, 0, false},
        {"panel in program mode", 0, 30, nullptr, true, false, 0, 0, false},
        // The lab keeps the state the run left; the dead outputs stop the motor.
        {"panel alarm", 0, 30, nullptr, false, true, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConverterLab lab;
        auto* d = lab.D700();
        ASSERT_TRUE(d);
        // The own tables are written before ShowPanel makes the panel. Once a panel exists,
        // changes have to go through its own Table, as the alarm case does further down.
        d->OwnTable(M::kSn).SetValue(4, c.sn05);
        d->OwnTable(M::kCn).SetValue(9, c.cn10);
        if (c.vin) {
            // Bridging 24VG to terminal 1 is the run command; the voltage on VIN against GND1 sets
            // the speed. With the bridge in place and 0 V on VIN, the converter is powered but
            // does not drive.
            lab.Connect(DeviceLab::Terminal(d, "24VG"), DeviceLab::Terminal(d, "1"));
            lab.Feed(d, "VIN", "VIN", c.vin, "PD");
            lab.Feed(d, "GND1", "GND", "0", "PD");
            lab.Update(0);
        } else {
            // This pass has to come before ShowPanel, because a panel made on an unpowered
            // converter is blank and latched, and a latched panel ignores the editing keys pressed
            // below.
            lab.Update(0);
            CD700PanelMachine& panel = d->ShowPanel(0, 0);
            // 001.00 Hz: the cursor to the units, one up.
            for (int key : {M::kReset, M::kReset, M::kUp, M::kEditEnter}) panel.PressKey(key);
            // The tick ends the acceptance message that Edit/Enter put up. The command is kept in
            // hundredths of a hertz, so 001.00 Hz reads back as 100.
            panel.OnTimer(M::kMessageTimer);
            ASSERT_EQ(panel.GetFrequencyCommand(), 100);
            panel.PressKey(M::kRun);
            if (c.programMode) panel.PressKey(M::kPrgmDrive);
            // Index 8 is Cn-09 in tenths of an ampere, so 91 is 9.1 A, one step above the 9.0 A
            // set up, and raises the overload alarm. It is written after Run so that the alarm
            // meets a running drive, and the Update that follows carries it to the outputs.
            if (c.alarm) panel.Table(M::kCn).SetValue(8, 91);
            lab.Update(0);
        }
        EXPECT_EQ(d->IsPowered(), 1);
        EXPECT_EQ(d->IsDriving(), c.driving ? 1 : 0);
        EXPECT_EQ(lab.Direction(), c.direction);
        if (c.driving) {
            EXPECT_EQ(lab.model.GetSpindleSpeed(), c.speed);
            EXPECT_EQ(lab.model.GetSpindleValue2(), 50.0);
            EXPECT_EQ(DeviceLab::Terminal(d, "U")->GetRatedValue(), 220.0);
        } else {
            // A dead output carries a negative rated value, not 0, so the test is for less than
            // zero.
            EXPECT_LT(DeviceLab::Terminal(d, "U")->GetRatedValue(), 0.0);
        }
    }
}

TEST_F(D700PanelTest, PanelOfAnUnpoweredOrFreshConverter) {
    ConverterLab lab;
    // Unpowered: blank and latched; power brings the frequency screen, Reset frees the keys.
    auto* d = lab.D700("0", "0");
    lab.Update(0);
    CD700PanelMachine& panel = d->ShowPanel(0, 0);
    EXPECT_EQ(panel.GetShownText(), "");
    EXPECT_EQ(panel.IsLatched(), 1);
    ConverterLab powered;
    // Passing false skips SetUpTables. The converter is powered but keeps its fresh values, which
    // fail the panel's check, so the panel opens on the overload alarm and latched. The texts are
    // held in code page 936 and converted to UTF-8 for the comparison.
    auto* fresh = powered.D700("220", "0", false);
    powered.Update(0);
    CD700PanelMachine& freshPanel = fresh->ShowPanel(0, 0);
    EXPECT_EQ(kt::Cp936ToUtf8(freshPanel.GetShownText()), "变频器过负载");
    EXPECT_EQ(freshPanel.IsLatched(), 1);
    // A second converter in the same lab, this time set up, opens on the frequency screen with its
    // keys free, so the latch belongs to one converter and not to the lab.
    auto* set = powered.D700();
    powered.Update(0);
    CD700PanelMachine& setPanel = set->ShowPanel(0, 0);
    EXPECT_EQ(kt::Cp936ToUtf8(setPanel.GetShownText()), "频率指令000.00Hz\n东元电机");
    EXPECT_EQ(setPanel.IsLatched(), 0);
}

TEST_F(D700PanelTest, LabFileRoundTripBeforeAndAfterThePanel) {
    const std::string path = (std::filesystem::path(KT_BINARY_DIR) / "tests" / "d700_round_trip.ltl").string();
    for (bool withPanel : {false, true}) {
        SCOPED_TRACE(withPanel ? "panel" : "own tables");
        {
            // No sources: the lab file holds the converter alone.
            ConverterLab lab;
            auto* d = lab.Add<CEDeviceConverterMitsubishi_D700>("Mitsubishi_D700");
            SetUpTables(d->OwnTable(M::kAn), d->OwnTable(M::kBn), d->OwnTable(M::kCn), d->OwnTable(M::kSn));
            d->OwnTable(M::kBn).SetValue(2, 77);
            if (withPanel) {
                lab.Update(0);
                // The own table still holds 77 from above, so finding 88 in the file proves that
                // saving takes the panel's tables once there is a panel.
                d->ShowPanel(0, 0).Table(M::kBn).SetValue(2, 88);
            }
            ASSERT_TRUE(lab.model.SaveModel(path));
        }
        CIniFile saved(path);
        ASSERT_TRUE(saved.ReadFile());
        EXPECT_EQ(saved.GetValue("DEVICE0", "CN_NUM"), "61");
        EXPECT_EQ(saved.GetValue("DEVICE0", "BN_PARAM_CURVALUE2"), withPanel ? "88" : "77");
        ConverterLab lab;
        ASSERT_TRUE(lab.model.LoadModel(path)) << (lab.host.messages.empty() ? "" : lab.host.messages.back());
        // The saved lab held one element, so the front of the list has to be the converter. No
        // panel is opened after loading; the values are read straight from the device.
        auto* d = dynamic_cast<CEDeviceConverterMitsubishi_D700*>(lab.model.GetElements().front().get());
        ASSERT_TRUE(d);
        EXPECT_EQ(d->Table(M::kBn).GetRawValue(2), withPanel ? 88 : 77);
        // Cn-09 was not changed after set-up, so its 90 shows that untouched values survive the
        // round trip too.
        EXPECT_EQ(d->Table(M::kCn).GetRawValue(8), 90);
    }
    std::filesystem::remove(path);
}

// The exercise: a control transformer's 220 V on L1/N, the motor earthed, run both ways.
TEST_F(D700PanelTest, TransformerFedConverterRunsItsMotorBothWays) {
    for (bool earthed : {true, false}) {
        SCOPED_TRACE(earthed ? "earthed" : "PE open");
        ConverterLab lab;
        CLibElem* t = lab.Add("JBK3");
        ASSERT_TRUE(t);
        lab.Feed(t, "380U", "U", "380");
        lab.Feed(t, "380V", "V", "380");
        auto* d = lab.Add<CEDeviceConverterMitsubishi_D700>("Mitsubishi_D700");
        using G = CD700PanelMachine;
        SetUpTables(d->OwnTable(G::kAn), d->OwnTable(G::kBn), d->OwnTable(G::kCn), d->OwnTable(G::kSn));
        lab.Connect(DeviceLab::Terminal(t, "220V2"), DeviceLab::Terminal(d, "L1"));
        lab.Connect(DeviceLab::Terminal(t, "220V1"), DeviceLab::Terminal(d, "N"));
        auto* motor = lab.Motor(d, earthed);
        lab.Update(0);
        ASSERT_EQ(d->IsPowered(), 1);
        CD700PanelMachine& panel = d->ShowPanel(0, 0);
        // The cursor skips the decimal point, so four Resets take it from 0 over 1, 3 and 4 to 5,
        // the hundreds digit. One Up then makes 100.00 Hz, for which the motor is expected at
        // 3000, as it is at 50.00 Hz in the spindle lab below.
        for (int i = 0; i < 4; ++i) panel.PressKey(G::kReset);
        panel.PressKey(G::kUp);
        panel.PressKey(G::kEditEnter);
        EXPECT_EQ(kt::Cp936ToUtf8(panel.GetShownText()), "\n输入接受");
        panel.OnTimer(G::kMessageTimer);
        panel.PressKey(G::kRun);
        // The keys reach the motor without another lab.Update. With PE open the converter is
        // powered and accepts the same keys, yet the motor stays at 0 and no sound plays.
        EXPECT_EQ(motor->GetRunDirection(), earthed ? 1 : 0);
        EXPECT_EQ(motor->GetSpeed(), earthed ? 3000 : 0);
        panel.PressKey(G::kFwdRev);
        EXPECT_EQ(motor->GetRunDirection(), earthed ? -1 : 0);
        EXPECT_EQ(lab.sound.playing, earthed ? 1 : 0);
        panel.PressKey(G::kStop);
        EXPECT_EQ(motor->GetRunDirection(), 0);
        EXPECT_EQ(lab.sound.playing, 0);
    }
}

}  // namespace

namespace {

// The spindle lab the build writes: main switch on, the panel set to 50.00 Hz, run both ways.
TEST_F(D700PanelTest, SpindleLabRunsOnItsPanel) {
    ConverterLab lab;
    ASSERT_TRUE(lab.model.LoadModel(KT_BINARY_DIR "/fixtures/D700Spindle.ltl"))
        << (lab.host.messages.empty() ? "" : lab.host.messages.back());
    CEDeviceConverterMitsubishi_D700* d = nullptr;
    CEDeviceSpindleMotorY80M1_2* motor = nullptr;
    CLibElem* qs = nullptr;
    // The elements are found by type, so their order in the file does not matter. The raw pointers
    // stay owned by the model and are valid as long as the lab is.
    for (const auto& e : lab.model.GetElements()) {
        if (auto* c = dynamic_cast<CEDeviceConverterMitsubishi_D700*>(e.get())) d = c;
        if (auto* m = dynamic_cast<CEDeviceSpindleMotorY80M1_2*>(e.get())) motor = m;
        if (e->GetTypeName() == "HR_31") qs = e.get();
    }
    ASSERT_TRUE(d && motor && qs);
    lab.Update(0);
    EXPECT_EQ(d->IsPowered(), 0);
    // The click closes the switch and also brings the lab up to date, since the converter is
    // powered with no Update in between. The panel is opened after this so that it starts on a
    // live converter.
    ASSERT_TRUE(lab.Click(qs));
    ASSERT_EQ(d->IsPowered(), 1);
    CD700PanelMachine& panel = d->ShowPanel(0, 0);
    EXPECT_EQ(kt::Cp936ToUtf8(panel.GetShownText()), "频率指令000.00Hz\n东元电机");
    // 50.00 Hz: the tens digit to 5.
    for (int key : {M::kReset, M::kReset, M::kReset, M::kUp, M::kUp, M::kUp, M::kUp, M::kUp, M::kEditEnter}) panel.PressKey(key);
    EXPECT_EQ(kt::Cp936ToUtf8(panel.GetShownText()), "\n输入接受");
    EXPECT_EQ(panel.GetFrequencyCommand(), 5000);
    panel.OnTimer(M::kMessageTimer);
    panel.PressKey(M::kRun);
    EXPECT_TRUE(panel.IsRunHeld());
    EXPECT_TRUE(panel.IsLampOn(1));
    EXPECT_EQ(motor->GetRunDirection(), 1);
    EXPECT_EQ(motor->GetSpeed(), 3000);
    panel.PressKey(M::kFwdRev);
    EXPECT_EQ(motor->GetRunDirection(), -1);
    panel.PressKey(M::kStop);
    EXPECT_EQ(motor->GetRunDirection(), 0);
}

}  // namespace
