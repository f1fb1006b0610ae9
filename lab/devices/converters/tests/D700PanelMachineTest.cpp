// The D700 panel's mode machine driven by keys, timer ticks and power, as the window drives it.
#include "lab/devices/converters/tests/D700PanelTestSupport.h"

#include <gtest/gtest.h>

namespace {

using M = CD700PanelMachine;

const std::string kFrequency0 = "频率指令000.00Hz\n东元电机";

std::string Lamps(const M& m) {
    std::string s;
    for (int i = 0; i < M::kLampCount; ++i) s += m.IsLampOn(i) ? '1' : '0';
    return s;
}

TEST_F(D700PanelTest, PowerShowsTheFrequencyScreenAndLosesTheCommandOnASecondDarkPass) {
    D700Panel p(false);
    EXPECT_EQ(p.Shown(), "");
    EXPECT_EQ(Lamps(p.panel), "00000");
    p.panel.SetPower(1);
    EXPECT_EQ(p.Shown(), kFrequency0);
    EXPECT_EQ(Lamps(p.panel), "11000");
    EXPECT_TRUE(p.panel.IsStopHeld());
    EXPECT_EQ(p.panel.GetMode(), 9);
    EXPECT_EQ(p.panel.GetPreviousMode(), 0);
    EXPECT_TRUE(p.timers.count(M::kBlinkTimer));
    p.EnterFrequency(6000);
    EXPECT_EQ(p.panel.GetFrequencyCommand(), 6000);
    // The first dark pass blanks the panel, the next one clears the command.
    p.panel.SetPower(0);
    EXPECT_EQ(p.Shown(), "");
    EXPECT_EQ(Lamps(p.panel), "00000");
    EXPECT_EQ(p.panel.GetFrequencyCommand(), 6000);
    p.panel.SetPower(0);
    EXPECT_EQ(p.panel.GetFrequencyCommand(), 0);
}

TEST_F(D700PanelTest, FrequencyEntryDigitsCursorBlinkAndAcceptance) {
    D700Panel p;
    // Reset walks the cursor over 0, 1, 3, 4, 5 (the point is skipped) and back to 0.
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        p.panel.PressKey(M::kReset);
        seen.push_back(p.panel.GetCursor());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 4, 5, 0, 1}));
    // Up at position 3; no carry from 9 to the next digit, and down from 0 gives 9.
    p.Keys({M::kReset, M::kUp});
    ASSERT_EQ(p.panel.GetCursor(), 3);
    EXPECT_EQ(p.Shown(), "频率指令001.00Hz\n东元电机");
    p.Keys({M::kDown, M::kDown});
    EXPECT_EQ(p.Shown(), "频率指令009.00Hz\n东元电机");
    p.Keys({M::kUp, M::kUp});
    EXPECT_EQ(p.Shown(), "频率指令001.00Hz\n东元电机");
    // A blink tick shows the cursor's digit blank, the next one shows it again.
    p.panel.OnTimer(M::kBlinkTimer);
    EXPECT_EQ(p.Shown(), "频率指令00 .00Hz\n东元电机");
    p.panel.OnTimer(M::kBlinkTimer);
    EXPECT_EQ(p.Shown(), "频率指令001.00Hz\n东元电机");
    p.panel.PressKey(M::kEditEnter);
    EXPECT_EQ(p.panel.GetFrequencyCommand(), 100);
    EXPECT_EQ(p.Shown(), "\n输入接受");
    EXPECT_TRUE(p.timers.count(M::kMessageTimer));
    p.MessageEnds();
    EXPECT_FALSE(p.timers.count(M::kMessageTimer));
    EXPECT_EQ(p.Shown(), "频率指令001.00Hz\n东元电机");
}

TEST_F(D700PanelTest, RunStopAndDirectionGoToTheLab) {
    D700Panel p;
    // Run without a command does nothing.
    p.panel.PressKey(M::kRun);
    EXPECT_TRUE(p.spindle.empty());
    EXPECT_EQ(p.panel.IsRunning(), 0);
    p.EnterFrequency(5000);
    p.panel.PressKey(M::kRun);
    // Forward sends state 2, with the command in Hz and Cn-04 (60.0 Hz) as second value.
    ASSERT_EQ(p.spindle.size(), 1u);
    EXPECT_EQ(p.spindle.back(), SpindleCall(2, 50.0, 60.0));
    EXPECT_EQ(p.panel.GetDriveState(), 1);
    EXPECT_TRUE(p.panel.IsRunHeld());
    EXPECT_FALSE(p.panel.IsStopHeld());
    EXPECT_EQ(Lamps(p.panel), "11000");
    p.panel.PressKey(M::kFwdRev);
    EXPECT_EQ(p.spindle.back(), SpindleCall(1, 50.0, 60.0));
    EXPECT_EQ(p.panel.GetDriveState(), 2);
    EXPECT_EQ(Lamps(p.panel), "10100");
    p.panel.PressKey(M::kStop);
    EXPECT_EQ(p.spindle.back(), SpindleCall(0, 0.0, 0.0));
    EXPECT_EQ(p.panel.GetDriveState(), 0);
    EXPECT_EQ(p.panel.GetDirection(), 0);
    EXPECT_TRUE(p.panel.IsStopHeld());
}

TEST_F(D700PanelTest, KeysThatEndARunTellTheLab) {
    D700Panel p;
    p.EnterFrequency(5000);
    p.panel.PressKey(M::kRun);
    p.spindle.clear();
    // Program mode stops the run: the lab hears it, as from Stop.
    p.panel.PressKey(M::kPrgmDrive);
    ASSERT_EQ(p.spindle.size(), 1u);
    EXPECT_EQ(p.spindle.back(), SpindleCall(0, 0.0, 0.0));
    EXPECT_EQ(p.panel.GetDriveState(), 0);
    EXPECT_EQ(Lamps(p.panel), "00000");
    // Run in program mode: running is cleared at once and state 0 sent.
    p.panel.PressKey(M::kRun);
    EXPECT_EQ(p.panel.IsRunning(), 0);
    EXPECT_EQ(std::get<0>(p.spindle.back()), 0);
}

TEST_F(D700PanelTest, DigitalSourcesLockTheDirectionAndLightTheirLamps) {
    D700Panel p;
    ConverterParamTable& sn = p.panel.Table(M::kSn);
    sn.SetValue(3, 1);  // Sn-04
    p.panel.PressKey(M::kFwdRev);
    EXPECT_EQ(p.panel.GetDirection(), 0);
    EXPECT_TRUE(p.spindle.empty());
    p.panel.PressKey(M::kStop);
    EXPECT_EQ(Lamps(p.panel), "10010");
    sn.SetValue(3, 0);
    sn.SetValue(4, 2);  // Sn-05
    p.panel.PressKey(M::kStop);
    EXPECT_EQ(Lamps(p.panel), "10001");
}

TEST_F(D700PanelTest, DisplayCycleInDriveMode) {
    D700Panel p;
    struct Step {
        bool ctrl;
        int mode;
        const char* startsWith;
    };
    p.EnterFrequency(6000);
    // Frequency screen -> monitor -> Un -> An -> Bn -> frequency screen.
    const Step cycle[] = {{false, 6, "输出频率00.00Hz\n频率指令60.00Hz"}, {false, 5, "Un -01-"}, {false, 1, "An -01-"},
                          {false, 2, "Bn -01-"}, {false, 9, "频率指令060.00Hz"}};
    for (const Step& s : cycle) {
        p.panel.PressKey(M::kDspl, s.ctrl);
        EXPECT_EQ(p.panel.GetMode(), s.mode);
        EXPECT_EQ(p.Shown().rfind(s.startsWith, 0), 0u) << p.Shown();
    }
    // Back from Bn the panel waits with previous mode 9: Dspl and Edit/Enter do nothing until
    // Prgm/Drive twice.
    EXPECT_EQ(p.panel.GetPreviousMode(), 9);
    p.Keys({M::kDspl, M::kEditEnter});
    EXPECT_EQ(p.panel.GetMode(), 9);
    EXPECT_EQ(p.panel.GetFrequencyCommand(), 6000);
    p.Keys({M::kPrgmDrive, M::kPrgmDrive});
    EXPECT_EQ(p.panel.GetPreviousMode(), 0);
    // With Ctrl held at Bn the Sn group follows.
    p.Keys({M::kDspl, M::kDspl, M::kDspl, M::kDspl});
    ASSERT_EQ(p.panel.GetMode(), 2);
    p.panel.PressKey(M::kDspl, true);
    EXPECT_EQ(p.panel.GetMode(), 3);
    EXPECT_EQ(p.Shown().rfind("Sn -01-", 0), 0u);
}

TEST_F(D700PanelTest, ProgramModeEditingAndItsPermissions) {
    struct Case {
        const char* name;
        int sn02, sn03;
        bool editable;
    };
    const Case cases[] = {{"V/F table 15", 15, 0, true}, {"V/F table 14", 14, 0, false}, {"locked by Sn-03", 15, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        D700Panel p;
        p.panel.Table(M::kSn).SetValue(1, c.sn02);
        p.panel.Table(M::kSn).SetValue(2, c.sn03);
        // Program mode: An, Bn, Sn, Cn; down to Cn-03 and into its value.
        p.Keys({M::kPrgmDrive, M::kDspl, M::kDspl, M::kDspl, M::kUp, M::kUp});
        ASSERT_EQ(p.panel.GetMode(), 4);
        p.panel.PressKey(M::kEditEnter);
        EXPECT_EQ(p.Shown(), "Cn-03=440.0V\n最大电压");
        EXPECT_EQ(p.panel.IsBlinking(), c.editable);
        p.Keys({M::kReset, M::kReset, M::kReset, M::kUp});
        const bool stepped = p.Shown() == "Cn-03=540.0V\n最大电压";
        EXPECT_EQ(stepped, c.editable) << p.Shown();
        p.panel.PressKey(M::kEditEnter);
        if (c.editable) {
            EXPECT_EQ(p.panel.Table(M::kCn).GetRawValue(2), 4400);  // 540.0 V is above the maximum
            EXPECT_EQ(p.Shown(), "\nParameter value out of range");
            p.MessageEnds();
            EXPECT_EQ(p.panel.GetMode(), 4);
            EXPECT_EQ(p.panel.IsModified(), 0);
        } else {
            // Enter acts as Dspl: back to the Cn group.
            EXPECT_EQ(p.panel.GetMode(), 4);
            EXPECT_EQ(p.Shown(), "Cn -03-\n最大电压");
        }
    }
}

TEST_F(D700PanelTest, ConfirmedValuesWithinTheirLimitsAreStored) {
    D700Panel p;
    // Bn-02 from 003.0 to 013.0 s: cursor to the tens (0, 2, 3: the point is position 1).
    p.Keys({M::kPrgmDrive, M::kDspl, M::kUp, M::kEditEnter});
    ASSERT_EQ(p.Shown(), "Bn-02=0003.0s\n减速时间1");
    p.Keys({M::kReset, M::kReset, M::kUp, M::kEditEnter});
    EXPECT_EQ(p.panel.Table(M::kBn).GetRawValue(1), 130);
    EXPECT_EQ(p.panel.IsModified(), 1);
    EXPECT_EQ(p.Shown(), "\n输入接受");
    p.MessageEnds();
    EXPECT_EQ(p.Shown(), "Bn -02-\n减速时间1");
    // An-01 at 500.00 Hz is above 400.00: refused, the old value stays.
    p.Keys({M::kDspl, M::kDspl, M::kDspl, M::kEditEnter});
    ASSERT_EQ(p.panel.GetPreviousMode(), 1);
    for (int i = 0; i < 4; ++i) p.panel.PressKey(M::kReset);
    for (int i = 0; i < 5; ++i) p.panel.PressKey(M::kUp);
    ASSERT_EQ(p.Shown(), "An-01=500.00Hz\n频率指令 1");
    p.panel.PressKey(M::kEditEnter);
    EXPECT_EQ(p.panel.Table(M::kAn).GetRawValue(0), 0);
    EXPECT_EQ(p.Shown(), "\nParameter value out of range");
}

TEST_F(D700PanelTest, TheFrequencyCommandIsHeldTo400Hz) {
    D700Panel p;
    for (int i = 0; i < 4; ++i) p.panel.PressKey(M::kReset);
    for (int i = 0; i < 5; ++i) p.panel.PressKey(M::kUp);
    ASSERT_EQ(p.Shown(), "频率指令500.00Hz\n东元电机");
    p.panel.PressKey(M::kEditEnter);
    EXPECT_EQ(p.panel.GetFrequencyCommand(), 0);
    EXPECT_EQ(p.Shown(), "\nParameter value out of range");
    p.MessageEnds();
    EXPECT_EQ(p.Shown(), kFrequency0);
}

TEST_F(D700PanelTest, AlarmsLatchUntilReset) {
    struct Case {
        const char* name;
        int group, index, value;
        const char* alarm;
    };
    const Case cases[] = {
        {"Cn-09 9.1 A", M::kCn, 8, 91, "变频器过负载"},
        {"Bn-02 3.1 s", M::kBn, 1, 31, "过电压"},
        {"Cn-02 50.0 Hz below Cn-04", M::kCn, 1, 500, "输入不正确"},
        {"Cn-05 at Cn-04", M::kCn, 4, 600, "输入不正确"},
        {"Cn-19 above Cn-18", M::kCn, 18, 101, "输入不正确"},
        {"Cn-19 at Cn-18", M::kCn, 18, 100, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        D700Panel p;
        p.panel.Table(M::Group(c.group)).SetValue(c.index, c.value);
        const bool ok = p.panel.ValidateParams();
        EXPECT_EQ(ok, *c.alarm == 0);
        if (ok) continue;
        EXPECT_EQ(p.Shown(), c.alarm);
        EXPECT_EQ(p.panel.IsLatched(), 1);
        // Latched: Edit/Enter and Prgm/Drive do nothing, even once the value is mended.
        p.panel.Table(M::Group(c.group)).SetValue(c.index, SetUpGroup(p.panel.Table(M::Group(c.group)).GetCount()).GetRawValue(c.index));
        if (c.index == 8) p.panel.Table(M::kCn).SetValue(8, 90);
        if (c.group == M::kBn) p.panel.Table(M::kBn).SetValue(1, 30);
        p.Keys({M::kPrgmDrive, M::kEditEnter});
        EXPECT_EQ(p.Shown(), c.alarm);
        // Reset blanks the display and, a second later, shows the frequency screen.
        p.panel.PressKey(M::kReset);
        EXPECT_EQ(p.Shown(), "");
        EXPECT_TRUE(p.timers.count(M::kResetTimer));
        p.panel.PressKey(M::kPrgmDrive);  // held while the second runs
        p.panel.OnTimer(M::kResetTimer);
        EXPECT_EQ(p.panel.IsLatched(), 0);
        EXPECT_EQ(p.Shown(), kFrequency0);
        EXPECT_TRUE(p.panel.IsDriveMode());
    }
}

TEST_F(D700PanelTest, MonitorScreenNumbers) {
    D700Panel p;
    p.EnterFrequency(6000);
    p.panel.PressKey(M::kDspl);
    EXPECT_EQ(p.Shown(), "输出频率00.00Hz\n频率指令60.00Hz");
    p.panel.PressKey(M::kRun);
    EXPECT_EQ(p.Shown(), "输出频率60.00Hz\n频率指令60.00Hz");
    p.panel.PressKey(M::kStop);
    EXPECT_EQ(p.Shown(), "输出频率00.00Hz\n频率指令60.00Hz");
    EXPECT_EQ(p.panel.GetOutputFrequency(), -1);
}

}  // namespace
