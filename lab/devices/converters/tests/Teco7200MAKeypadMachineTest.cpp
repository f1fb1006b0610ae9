// The TECO 7200MA keypad driven by keys, timer ticks and power calls, as its window and its
// converter drive it; its parameter checks and the lab-file values.
#include "lab/devices/converters/tests/TecoKeypadTestSupport.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

using K = CTeco7200MAKeypadMachine;

const std::string kFrequency0 = "Freq.Cmd000.00Hz\nTECO";

std::string Lamps(const K& k) {
    std::string s;
    for (int i = 0; i < K::kLampCount; ++i) s += k.IsLampOn(i) ? '1' : '0';
    return s;
}

class TecoKeypadTest : public LanguageTextsTest {};

TEST_F(TecoKeypadTest, PowerSourceCases) {
    TecoKeypad p(false);
    EXPECT_EQ(p.Shown(), "");
    EXPECT_EQ(Lamps(p.keypad), "00000");
    // Keys do nothing without power.
    p.Keys({K::kPrgmDrive, K::kUp});
    EXPECT_EQ(p.keypad.GetState(), 0);
    p.keypad.SetPowerSource(1);
    EXPECT_EQ(p.Shown(), kFrequency0);
    EXPECT_EQ(Lamps(p.keypad), "11000");
    EXPECT_TRUE(p.keypad.IsStopHeld());
    EXPECT_EQ(p.keypad.GetState(), 9);
    EXPECT_EQ(p.keypad.GetPreviousState(), 0);
    EXPECT_TRUE(p.timers.count(K::kBlinkTimer));
    p.TypeFrequency(6000);
    p.AcceptEnds();
    // Powered again: nothing changes.
    p.Keys({K::kReset, K::kReset});
    ASSERT_EQ(p.keypad.GetCursor(), 1);
    p.keypad.SetPowerSource(1);
    EXPECT_EQ(p.keypad.GetCursor(), 1);
    // The first dark call blanks the keypad and keeps the command, the next one clears it.
    p.keypad.SetPowerSource(0);
    EXPECT_EQ(p.Shown(), "");
    EXPECT_EQ(Lamps(p.keypad), "00000");
    EXPECT_FALSE(p.timers.count(K::kBlinkTimer));
    EXPECT_EQ(p.keypad.GetFrequencyCommand(), 6000);
    p.keypad.SetPowerSource(0);
    EXPECT_EQ(p.keypad.GetFrequencyCommand(), 0);
    // The converter's empty text while dark does not lock the keypad once power is back.
    p.keypad.SetStatusText("");
    EXPECT_EQ(p.keypad.IsLocked(), 1);
    p.keypad.SetPowerSource(1);
    EXPECT_EQ(p.keypad.IsLocked(), 0);
    p.keypad.PressKey(K::kPrgmDrive);
    EXPECT_EQ(p.keypad.GetState(), 1);
}

TEST_F(TecoKeypadTest, FrequencyDigitsCursorBlinkAndAccept) {
    TecoKeypad p;
    // RESET walks the cursor over 0, 1, 3, 4, 5 (the point is skipped) and back to 0.
    std::vector<int> seen{p.keypad.GetCursor()};
    for (int i = 0; i < 5; ++i) {
        p.keypad.PressKey(K::kReset);
        seen.push_back(p.keypad.GetCursor());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 3, 4, 5, 0}));
    // The first blink tick shows the cursor digit blank, the next one shows it again.
    p.keypad.OnTimer(K::kBlinkTimer);
    EXPECT_EQ(p.Shown(), "Freq.Cmd000.0 Hz\nTECO");
    p.keypad.OnTimer(K::kBlinkTimer);
    EXPECT_EQ(p.Shown(), kFrequency0);
    // Down from 0 gives 9, without carry.
    p.Keys({K::kReset, K::kReset, K::kDown});
    EXPECT_EQ(p.Shown(), "Freq.Cmd009.00Hz\nTECO");
    p.keypad.PressKey(K::kEditEnter);
    EXPECT_EQ(p.Shown(), "\nEntry accepted");
    EXPECT_EQ(p.keypad.GetFrequencyCommand(), 900);
    EXPECT_TRUE(p.timers.count(K::kAcceptTimer));
    EXPECT_TRUE(p.timers.count(K::kBlinkTimer));
    p.AcceptEnds();
    EXPECT_FALSE(p.timers.count(K::kAcceptTimer));
    EXPECT_EQ(p.Shown(), "Freq.Cmd009.00Hz\nTECO");
    EXPECT_EQ(p.keypad.GetState(), 9);
    EXPECT_EQ(p.keypad.GetPreviousState(), 0);
    // Above 400.00 Hz the command is refused and kept.
    p.TypeFrequency(50000);
    EXPECT_EQ(p.keypad.GetFrequencyCommand(), 900);
    EXPECT_NE(p.Shown(), "\nEntry accepted");
}

TEST_F(TecoKeypadTest, RunStopAndDirectionGoToTheLab) {
    TecoKeypad p;
    p.keypad.PressKey(K::kRun);
    EXPECT_TRUE(p.spindle.empty());
    EXPECT_EQ(p.keypad.IsRunning(), 0);
    p.TypeFrequency(6000);
    p.AcceptEnds();
    p.keypad.PressKey(K::kRun);
    ASSERT_EQ(p.spindle.size(), 1u);
    EXPECT_EQ(p.spindle.back(), SpindleCall(1, 60.0, 60.0));
    EXPECT_EQ(p.redraws, 1);
    EXPECT_TRUE(p.keypad.IsRunHeld());
    EXPECT_DOUBLE_EQ(p.keypad.GetOutputFrequency(), 6000);
    p.keypad.PressKey(K::kFwdRev);
    EXPECT_EQ(p.spindle.back(), SpindleCall(2, 60.0, 60.0));
    EXPECT_EQ(Lamps(p.keypad), "10100");
    // STOP always returns to forward.
    p.keypad.PressKey(K::kStop);
    EXPECT_EQ(p.spindle.back(), SpindleCall(0, 0.0, 0.0));
    EXPECT_EQ(p.keypad.GetDirection(), 0);
    EXPECT_EQ(Lamps(p.keypad), "11000");
    EXPECT_TRUE(p.keypad.IsStopHeld());
    // Run sources other than the keypad hold FWD/REV.
    p.keypad.Table(K::kSn).SetValue(3, 1);
    p.keypad.PressKey(K::kFwdRev);
    EXPECT_EQ(p.keypad.GetDirection(), 0);
}

TEST_F(TecoKeypadTest, LeavingTheRunTellsTheLab) {
    TecoKeypad p;
    p.TypeFrequency(6000);
    p.AcceptEnds();
    p.keypad.PressKey(K::kRun);
    // Program mode ends the run: the lab is told the motor stops.
    p.keypad.PressKey(K::kPrgmDrive);
    EXPECT_EQ(p.keypad.IsRunning(), 0);
    EXPECT_EQ(p.spindle.back(), SpindleCall(0, 0.0, 0.0));
    EXPECT_EQ(Lamps(p.keypad), "00000");
    EXPECT_FALSE(p.keypad.IsRunHeld() || p.keypad.IsStopHeld());
    // RUN in program mode gives no lasting run.
    p.keypad.PressKey(K::kRun);
    EXPECT_EQ(p.keypad.IsRunning(), 0);
    // A new frequency accepted while running ends the run when its display returns.
    p.keypad.PressKey(K::kPrgmDrive);
    p.keypad.PressKey(K::kRun);
    ASSERT_EQ(p.keypad.IsRunning(), 1);
    p.keypad.PressKey(K::kEditEnter);
    const size_t calls = p.spindle.size();
    p.AcceptEnds();
    EXPECT_EQ(p.keypad.IsRunning(), 0);
    ASSERT_EQ(p.spindle.size(), calls + 1);
    EXPECT_EQ(p.spindle.back(), SpindleCall(0, 0.0, 0.0));
}

TEST_F(TecoKeypadTest, DsplWalksTheStates) {
    struct Case {
        const char* name;
        bool program;
        bool ctrl;
        std::vector<int> states;  // after each DSPL
    };
    const Case cases[] = {
        // Drive mode starts in the frequency edit: monitor, Un, An, Bn, then the frequency again.
        {"drive", false, false, {6, 5, 1, 2, 9, 6}},
        {"drive with Ctrl", false, true, {6, 5, 1, 2, 3, 4, 9}},
        {"program", true, false, {2, 3, 4, 1, 2}},
    };
    for (const Case& c : cases) {
        TecoKeypad p;
        if (c.program) p.keypad.PressKey(K::kPrgmDrive);
        std::vector<int> states;
        for (size_t i = 0; i < c.states.size(); ++i) {
            p.keypad.PressKey(K::kDspl, c.ctrl);
            states.push_back(p.keypad.GetState());
        }
        EXPECT_EQ(states, c.states) << c.name;
    }
    // The monitor shows both frequencies; back on the frequency the edit is at once possible.
    TecoKeypad p;
    p.TypeFrequency(500);
    p.AcceptEnds();
    p.keypad.PressKey(K::kDspl);
    EXPECT_EQ(p.Shown(), "Out.Freq00.00Hz\nFreq.Cmd05.00Hz");
    p.keypad.PressKey(K::kRun);
    EXPECT_EQ(p.Shown(), "Out.Freq05.00Hz\nFreq.Cmd05.00Hz");
    p.keypad.PressKey(K::kStop);
    EXPECT_EQ(p.Shown(), "Out.Freq00.00Hz\nFreq.Cmd05.00Hz");
}

TEST_F(TecoKeypadTest, EditPermissions) {
    // Program mode, Bn-01 opened and stepped: with Sn-03 set nothing moves but Sn-03 itself.
    {
        TecoKeypad p;
        p.keypad.Table(K::kSn).SetValue(2, 1);
        p.Keys({K::kPrgmDrive, K::kDspl, K::kEditEnter});
        const std::string before = p.Shown();
        p.keypad.PressKey(K::kUp);
        EXPECT_EQ(p.Shown(), before);
        p.Keys({K::kDspl, K::kDspl, K::kUp, K::kUp, K::kEditEnter});
        ASSERT_EQ(p.keypad.Table(K::kSn).GetCurrentIndex(), 2);
        p.Keys({K::kDown, K::kEditEnter});
        EXPECT_EQ(p.Shown(), "\nEntry accepted");
        EXPECT_EQ(p.keypad.Table(K::kSn).GetRawValue(2), 0);
        EXPECT_EQ(p.keypad.IsModified(), 1);
    }
    // Sn-02 at 0-14: Cn-01 to Cn-08 open read-only and ENTER leaves them as DSPL does.
    for (int sn02 : {0, 14, 15}) {
        TecoKeypad p;
        p.keypad.Table(K::kSn).SetValue(1, sn02);
        p.Keys({K::kPrgmDrive, K::kDspl, K::kDspl, K::kDspl});
        ASSERT_EQ(p.keypad.GetState(), 4);
        p.keypad.PressKey(K::kEditEnter);
        EXPECT_EQ(p.keypad.GetState(), 9);
        EXPECT_EQ(p.keypad.IsBlinking(), sn02 > 14) << sn02;
        p.keypad.PressKey(K::kEditEnter);
        if (sn02 <= 14) {
            EXPECT_EQ(p.keypad.GetState(), 4) << sn02;
            EXPECT_EQ(p.keypad.GetPreviousState(), 8) << sn02;
        } else {
            EXPECT_EQ(p.Shown(), "\nEntry accepted");
        }
    }
    // Drive mode opens Sn, Cn and Un read-only; An and Bn can be edited.
    TecoKeypad p;
    p.keypad.PressKey(K::kDspl, true);
    p.Keys({K::kDspl, K::kDspl, K::kDspl});
    ASSERT_EQ(p.keypad.GetState(), 2);
    p.keypad.PressKey(K::kDspl, true);
    p.keypad.PressKey(K::kEditEnter);
    EXPECT_EQ(p.keypad.IsBlinking(), 0);
    const std::string shown = p.Shown();
    p.Keys({K::kUp, K::kEditEnter});
    EXPECT_EQ(p.Shown(), shown);
}

TEST_F(TecoKeypadTest, EntryOutsideItsLimitsIsRefused) {
    TecoKeypad p;
    // An-01 (0-400.00 Hz) set to 900.00.
    p.Keys({K::kPrgmDrive, K::kEditEnter});
    EXPECT_EQ(p.keypad.GetState(), 9);
    EXPECT_EQ(p.Shown().substr(0, 14), "An-01=000.00Hz");
    p.Keys({K::kReset, K::kReset, K::kReset, K::kReset});
    for (int i = 0; i < 9; ++i) p.keypad.PressKey(K::kUp);
    p.keypad.PressKey(K::kEditEnter);
    EXPECT_EQ(p.keypad.Table(K::kAn).GetRawValue(0), 0);
    EXPECT_EQ(p.keypad.IsModified(), 0);
    EXPECT_NE(p.Shown().find(g_LangMain.GetValueNoMark("PARAMSTRUCT", "PARAMOUTBOUNDARY").substr(0, 6)), std::string::npos);
    EXPECT_TRUE(p.timers.count(K::kAcceptTimer));
    // The accept time over, the group entry shows again.
    p.AcceptEnds();
    EXPECT_EQ(p.keypad.GetState(), 1);
    EXPECT_EQ(p.Shown().substr(0, 7), "An -01-");
}

TEST_F(TecoKeypadTest, AcceptTimerTransitions) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        int state, previous;
    };
    const Case cases[] = {
        {"program An", {K::kPrgmDrive, K::kEditEnter, K::kUp, K::kEditEnter}, 1, 9},
        {"program Sn", {K::kPrgmDrive, K::kDspl, K::kDspl, K::kEditEnter, K::kEditEnter}, 3, 9},
        {"drive frequency", {K::kUp, K::kEditEnter}, 9, 0},
        {"drive Bn", {K::kDspl, K::kDspl, K::kDspl, K::kDspl, K::kEditEnter, K::kEditEnter}, 2, 9},
    };
    for (const Case& c : cases) {
        TecoKeypad p;
        for (int k : c.keys) p.keypad.PressKey(k);
        EXPECT_EQ(p.Shown(), "\nEntry accepted") << c.name;
        p.AcceptEnds();
        EXPECT_EQ(p.keypad.GetState(), c.state) << c.name;
        EXPECT_EQ(p.keypad.GetPreviousState(), c.previous) << c.name;
        EXPECT_FALSE(p.timers.count(K::kAcceptTimer)) << c.name;
    }
}

TEST_F(TecoKeypadTest, ValidateParamsTable) {
    struct Case {
        const char* name;
        K::Group group;
        int index, raw;
        const char* text;  // empty: passes
    };
    const Case cases[] = {
        {"set-up", K::kCn, 8, 90, ""},
        {"Cn-09 9.1 A", K::kCn, 8, 91, "Inverter overload"},
        {"Bn-02 3.1 s", K::kBn, 1, 31, "Over voltage"},
        // Cn-02 599 and Cn-04 600 compare as 59 < 60.
        {"Cn-02 below Cn-04", K::kCn, 1, 599, "Invalid entry"},
        {"Cn-02 equal Cn-04", K::kCn, 1, 600, ""},
        {"Cn-05 equal Cn-04", K::kCn, 4, -1, "Invalid entry"},
        {"Cn-19 equal Cn-18", K::kCn, 18, 100, ""},
        {"Cn-19 above Cn-18", K::kCn, 18, 101, "Invalid entry"},
    };
    for (const Case& c : cases) {
        TecoKeypad p;
        if (c.index == 18) p.keypad.Table(K::kCn).SetValue(17, 100);
        ConverterParamTable& cn = p.keypad.Table(K::kCn);
        // -1: Cn-04's value in Cn-05's units.
        const int raw = c.raw >= 0 ? c.raw : int(cn.GetScaledValue(3)) * std::max(1, cn.FindParam(4)->unitMulti);
        p.keypad.Table(c.group).SetValue(c.index, raw);
        const bool passes = *c.text == 0;
        EXPECT_EQ(p.keypad.ValidateParams(), passes) << c.name;
        EXPECT_EQ(p.keypad.IsLocked(), !passes) << c.name;
        EXPECT_EQ(p.Shown(), passes ? kFrequency0 : c.text) << c.name;
    }
}

TEST_F(TecoKeypadTest, FaultTextLocksUntilReset) {
    TecoKeypad p;
    p.keypad.UpdateDisplay(-1);
    p.keypad.Table(K::kCn).SetValue(8, 91);
    EXPECT_FALSE(p.keypad.ValidateParams());
    EXPECT_EQ(p.Shown(), "Inverter overload");
    EXPECT_FALSE(p.timers.count(K::kBlinkTimer));
    // Corrected: the check passes and the saved display returns, the keys stay locked.
    p.keypad.Table(K::kCn).SetValue(8, 90);
    EXPECT_TRUE(p.keypad.ValidateParams());
    EXPECT_EQ(p.Shown(), kFrequency0);
    EXPECT_EQ(p.keypad.IsLocked(), 1);
    p.Keys({K::kPrgmDrive, K::kDspl, K::kEditEnter});
    EXPECT_EQ(p.keypad.GetState(), 9);
    EXPECT_EQ(p.keypad.GetPreviousState(), 0);
    // RESET blanks the display, and a second later the frequency command shows, without blocking.
    p.keypad.PressKey(K::kReset);
    EXPECT_EQ(p.keypad.IsLocked(), 0);
    EXPECT_EQ(p.Shown(), "");
    EXPECT_TRUE(p.timers.count(K::kResetTimer));
    p.keypad.PressKey(K::kDspl);
    EXPECT_EQ(p.keypad.GetState(), 9);
    p.keypad.OnTimer(K::kResetTimer);
    EXPECT_FALSE(p.timers.count(K::kResetTimer));
    EXPECT_EQ(p.Shown(), kFrequency0);
    EXPECT_TRUE(p.timers.count(K::kBlinkTimer));
    // A fault index of 1 or more chooses its text whatever the parameters.
    p.keypad.UpdateDisplay(3);
    EXPECT_EQ(p.keypad.GetFaultIndex(), 3);
    EXPECT_FALSE(p.keypad.ValidateParams());
    EXPECT_EQ(p.Shown(), "External fault");
    EXPECT_EQ(kt::Cp936ToUtf8(K::MessageText(9)), "Invalid entry");
}

// The display's words are the session's language file's: Chinese in a Chinese session, as in the
// English one above; the keypad's own Chinese words where a file lacks them.
TEST(TecoKeypadWords, ComeFromTheSessionsLanguageFile) {
    for (const bool chinese : {true, false}) {
        SCOPED_TRACE(chinese ? "Chinese file" : "no file");
        g_LangMain.Reset();
        if (chinese) {
            g_LangMain.SetPath(KT_DIST_DIR "/common/lang/lang_cn_main.ini");
            ASSERT_TRUE(g_LangMain.ReadFile());
        }
        TecoKeypad p(false);
        p.keypad.SetPowerSource(1);
        EXPECT_EQ(p.Shown(), "频率指令000.00Hz\n东元电机");
        EXPECT_EQ(kt::Cp936ToUtf8(K::MessageText(0)), "变频器过负载");
        EXPECT_EQ(kt::Cp936ToUtf8(K::MessageText(3)), "外部异常");
    }
    g_LangMain.Reset();
}

TEST_F(TecoKeypadTest, StateRoundTripAndFiles) {
    const std::string path = std::string(KT_BINARY_DIR) + "/tests/teco_keypad_state.ini";
    std::remove(path.c_str());
    TecoKeypad p;
    p.Keys({K::kPrgmDrive, K::kEditEnter, K::kUp, K::kEditEnter});
    ASSERT_EQ(p.keypad.IsModified(), 1);
    p.keypad.Table(K::kCn).SetValue(8, 91);
    {
        CIniFile file(path);
        EXPECT_EQ(p.keypad.SaveState("Device3", file), 1);
        ASSERT_TRUE(file.WriteFile());
        EXPECT_EQ(file.GetValueI("Device3", "AN_PARAM_CURVALUE0"), 1);
        EXPECT_EQ(file.GetValueI("Device3", "CN_PARAM_CURVALUE8"), 91);
    }
    EXPECT_EQ(p.keypad.IsModified(), 0);
    TecoKeypad q;
    q.keypad.SetDisplayTexts(path, "Device3");
    q.keypad.Initialize("no_such_descriptors.ini");
    EXPECT_EQ(q.keypad.IsModified(), 0);
    for (K::Group g : {K::kAn, K::kBn, K::kCn, K::kSn})
        for (int i = 0; i < p.keypad.Table(g).GetCount(); ++i)
            EXPECT_EQ(q.keypad.Table(g).GetRawValue(i), p.keypad.Table(g).GetRawValue(i)) << g << " " << i;
    // The loaded Cn-09 fails the check at once.
    EXPECT_EQ(q.Shown(), "Inverter overload");
    // An unreadable lab file keeps the groups.
    TecoKeypad r;
    r.keypad.SetDisplayTexts(path + ".missing", "Device3");
    r.keypad.Initialize("no_such_descriptors.ini");
    EXPECT_EQ(r.keypad.Table(K::kCn).GetRawValue(8), 90);
    EXPECT_EQ(r.Shown(), kFrequency0);
}

TEST_F(TecoKeypadTest, ProgramFolderFiles) {
    const std::string folder = std::string(KT_BINARY_DIR) + "/tests/teco_keypad_program";
    std::filesystem::remove_all(folder);
    SetAppDirectory(folder);
    // Nothing in the folder: the built-in groups and an empty target set.
    {
        CTeco7200MAKeypadMachine k;
        EXPECT_TRUE(k.WorkParams().Records().empty());
        EXPECT_FALSE(k.MatchesWorkParams());
        EXPECT_FALSE(k.LoadDescriptorFile("TECO7200MA.ini"));
        k.Table(K::kBn).SetValue(1, 30);
        std::filesystem::create_directories(folder + "/Infor");
        EXPECT_TRUE(k.SaveDescriptorFile("TECO7200MA.ini"));
    }
    // The saved descriptors come back in through the infor folder; a shipped target set loads.
    TecoKeypad p(false);
    p.keypad.Table(K::kBn).SetValue(1, 0);
    EXPECT_TRUE(p.keypad.LoadDescriptorFile("TECO7200MA.ini"));
    EXPECT_EQ(p.keypad.Table(K::kBn).GetRawValue(1), 30);
    SetAppDirectory(KT_DIST_DIR "/bin");
    CTeco7200MAKeypadMachine shipped;
    EXPECT_FALSE(shipped.WorkParams().Records().empty());
    TecoKeypad q(false);
    q.keypad.LoadWorkParams("SIEMENS802C.txt");
    EXPECT_TRUE(q.keypad.MatchesWorkParams());
    SetAppDirectory("");
}

}  // namespace
