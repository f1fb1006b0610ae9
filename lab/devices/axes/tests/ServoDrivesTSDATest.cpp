// The TECO TSDA drives: the two power rules, Pn010, the run outputs, the alarm codes in their
// order, the over-travel of the axis the servo pairing gives the drive, and the parameter table in
// the lab file.
#include "lab/devices/axes/ServoDrivesTSDA.h"
#include "lab/devices/axes/ServoMotors.h"
#include "lab/devices/axes/TecoTsdaKeypad.h"
#include "lab/devices/axes/tests/AxisLab.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>

namespace {

// Each case feeds one new drive from named sources and runs a single pass. The source names matter
// as much as the volts, since they tell two phases from one phase used twice.
TEST(ServoTSDA, PowerRules) {
    struct Case {
        const char* type;
        const char* values[3];
        const char* sources[3];
        int powered;
    };
    // The TSDA15B cases feed two terminals: 220 V on both from different phases, or 380 V against
    // 0 V on N, either way round. "L1" and "l1" count as one phase, so 220/220 from them gives no
    // power. The other types are fed on three terminals, which need equal volts from three
    // different phases: 220/220/221 fails on the level, L1/L2/L2 on the phases.
    const Case cases[] = {
        {"TSDA15B_TSB301C27H", {"220", "220"}, {"L1", "L2"}, 1},
        {"TSDA15B_TSB301C27H", {"220", "220"}, {"L1", "l1"}, 0},
        {"TSDA15B_TSB301C27H", {"380", "0"}, {"L1", "N"}, 1},
        {"TSDA15B_TSB301C27H", {"0", "380"}, {"N", "L1"}, 1},
        {"TSDA15B_TSB301C27H", {"220", "0"}, {"L1", "N"}, 0},
        {"TSDA15B_TSB301C27H", {"380", "380"}, {"L1", "L2"}, 0},
        {"TSDA30B_TSB102B27H", {"220", "220", "220"}, {"L1", "L2", "L3"}, 1},
        {"TSDA32B_TSB102A27T", {"380", "380", "380"}, {"L1", "L2", "L3"}, 1},  // any level
        {"TSDA32B_TSB102B27T", {"220", "220", "220"}, {"L1", "L2", "L2"}, 0},
        {"TSDA30B_TSB102B27H", {"220", "220", "221"}, {"L1", "L2", "L3"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.values[0] << c.sources[0] << " " << c.values[1] << c.sources[1]);
        AxisLab lab;
        auto* drive = lab.Add<CTecoServoDrive>(c.type);
        ASSERT_NE(drive, nullptr);
        const char* names[3] = {"R", "S", "T"};
        // The TSDA15B rows give two values, so values[2] is null and the loop stops before T.
        for (int i = 0; i < 3 && c.values[i]; ++i) lab.Feed(drive, names[i], c.sources[i], c.values[i]);
        lab.Update(0);
        EXPECT_EQ(drive->IsPowered(), c.powered);
    }
}

// A TSDA30B on three phases and a 24 V supply, with the controller's X command on INX7 and its
// TSB motor wired in place (U, V, W, PG on FG, SIGNAL on CN2) unless asked otherwise.
struct TsdaCabinet {
    // Each flag set to false leaves out one part of the wiring and nothing else, so a test can tie
    // an alarm to that part. Nothing is evaluated here; the caller runs lab.Update after setting
    // the parameters it needs.
    TsdaCabinet(AxisLab& lab, bool io = true, bool command = true, bool motorPgOnFg = true) {
        drive = lab.Add<CTecoServoDrive>("TSDA30B_TSB102B27H");
        motor = lab.Add<CEDeviceACServoMotorTSB1310B_3NHA>("TSB13102B_3NHA");
        EXPECT_TRUE(drive && motor);
        const char* names[3] = {"R", "S", "T"};
        const char* phases[3] = {"L1", "L2", "L3"};
        for (int i = 0; i < 3; ++i) lab.Feed(drive, names[i], phases[i], "220");
        if (io) {
            const auto [plus, minus] = lab.Supply24();
            lab.Connect(plus, DeviceLab::Terminal(drive, "CN1.24V"));
            lab.Connect(minus, DeviceLab::Terminal(drive, "CN1.0V"));
        }
        if (command) {
            auto* unit = Place<CTestElem>(lab.model);
            // The test element plays the controller: with drives set, its XOUT output gives the
            // command that INX7 receives.
            unit->drives = 1;
            lab.Connect(unit->Add("XOUT", "S", "O", "0", "XOUT"), DeviceLab::Terminal(drive, "CN1.INX7"));
        }
        for (const char* t : {"U", "V", "W"}) lab.Connect(DeviceLab::Terminal(drive, t), DeviceLab::Terminal(motor, t));
        if (motorPgOnFg) lab.Connect(DeviceLab::Terminal(drive, "FG"), DeviceLab::Terminal(motor, "PG"));
        lab.Connect(DeviceLab::Terminal(motor, "SIGNAL"), DeviceLab::Terminal(drive, "CN2"));
    }
    // The elements belong to the lab's model, so both pointers hold only as long as the lab passed
    // to the constructor.
    CTecoServoDrive* drive = nullptr;
    CEDeviceACServoMotorTSB1310B_3NHA* motor = nullptr;
};

TEST(ServoTSDA, Pn010PermitsTheServo) {
    // The cases split by the last digit: 0, 10 and 20 let the servo run, 11 and 25 do not, so the
    // tens digit makes no difference here.
    const struct {
        int pn010;
        bool runs;
    } cases[] = {{0, true}, {10, true}, {20, true}, {11, false}, {25, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pn010);
        AxisLab lab;
        TsdaCabinet cabinet(lab);
        // SetValue takes the value first and the parameter number second; swapped, this would
        // write 10 to another parameter. It comes before the pass because the pass works out the
        // permission and the outputs from it.
        cabinet.drive->Params().SetValue(c.pn010, 10);
        lab.Update(0);
        EXPECT_EQ(cabinet.drive->IsServoPermitted(), c.runs ? 1 : 0);
        EXPECT_EQ(DeviceLab::Terminal(cabinet.drive, "U")->MatchesExpected(), c.runs);
        EXPECT_EQ(DeviceLab::Terminal(cabinet.drive, "CN1.OUT")->MatchesExpected(), c.runs);
    }
    // A new drive's Pn010 is 0; its default 11 blocks it.
    AxisLab lab;
    auto* drive = lab.Add<CTecoServoDrive>("TSDA15B_TSB301C27H");
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->Params().GetValue(10), 0);
    drive->Params().ResetToDefaults();
    EXPECT_EQ(drive->Params().GetValue(10), 11);
}

TEST(ServoTSDA, AlarmCodesInTheirOrder) {
    struct Case {
        const char* what;
        bool io, command, pgOnFg;
        int pn010;
        const char* alarm;
    };
    // The first row has two faults, no command and no I/O supply, and shows "15", so the missing
    // command is reported ahead of the supply. The next three rows have one fault each, and the
    // last has none and gives an empty text.
    const Case cases[] = {
        {"no command on INX7, no I/O supply", false, false, true, 0, "15"},
        {"no I/O supply", false, true, true, 0, "14"},
        {"outputs not driven", true, true, true, 11, "11"},
        {"motor PG not on FG", true, true, false, 0, "05"},
        {"wired as it should be", true, true, true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AxisLab lab;
        TsdaCabinet cabinet(lab, c.io, c.command, c.pgOnFg);
        cabinet.drive->Params().SetValue(c.pn010, 10);
        lab.Update(0);
        EXPECT_EQ(cabinet.drive->GetAlarmText(), c.alarm);
    }
    // An over-travel's "03" survives a refresh that reaches the motor, not one that stops before.
    AxisLab lab;
    // The motor's PG is left off FG, so a refresh would by itself give "05", as in the table
    // above. That makes it visible below that "03" is kept and not just left alone for want of
    // another alarm.
    TsdaCabinet cabinet(lab, true, true, false);
    lab.Update(0);
    cabinet.drive->RaiseAxisAlarm();
    EXPECT_EQ(cabinet.drive->GetAlarmText(), "03");
    lab.Update(0);
    EXPECT_EQ(cabinet.drive->GetAlarmText(), "03");
    // With Pn010 at 11 the refresh ends at the undriven outputs, before it gets to the motor, and
    // "11" replaces "03". It also comes ahead of the "05" that the loose PG would give.
    cabinet.drive->Params().SetValue(11, 10);
    lab.Update(0);
    EXPECT_EQ(cabinet.drive->GetAlarmText(), "11");
    cabinet.drive->ClearAlarmText();
    EXPECT_EQ(cabinet.drive->GetAlarmCode(), "");
}

// The cabinet beside a supplied 802C unit, CN1.OUT on its X3.
struct Paired802C {
    Paired802C() {
        unit = lab.Add<CEDeviceSystemSIEMENS802C>("SIEMENS802C");
        EXPECT_NE(unit, nullptr);
        const auto [plus, minus] = lab.Supply24();
        lab.Connect(plus, DeviceLab::Terminal(unit, "P24"));
        lab.Connect(minus, DeviceLab::Terminal(unit, "M"));
        lab.Connect(DeviceLab::Terminal(cabinet.drive, "CN1.OUT"), DeviceLab::Terminal(unit, "X3"));
    }
    // The lab has to be declared before the cabinet: members are initialised in this order, and
    // the cabinet's constructor already adds elements to the lab. The constructor body runs after
    // both, so the unit follows the drive and the motor in the model.
    AxisLab lab;
    TsdaCabinet cabinet{lab};
    CEDeviceSystemSIEMENS802C* unit = nullptr;
};

// In an 802C lab the servo pairing finds the motor and, by CN1.OUT on X3, the X axis; the panel's
// over-travel of X then blocks the drive.
TEST(ServoTSDA, PairedDriveStopsAtOverTravel) {
    Paired802C paired;
    AxisLab& lab = paired.lab;
    TsdaCabinet& cabinet = paired.cabinet;
    ASSERT_NE(paired.unit, nullptr);
    ASSERT_NE(lab.panel, nullptr);
    lab.Update(0);
    lab.Update(0);
    ASSERT_EQ(lab.model.GetServoPeers().size(), 1u);
    EXPECT_EQ(lab.model.GetServoPeers()[0].motor, cabinet.motor);
    EXPECT_EQ(lab.model.GetServoPeers()[0].axis, 0);
    EXPECT_EQ(cabinet.drive->GetAxisIndex(), 0);
    EXPECT_TRUE(DeviceLab::Terminal(cabinet.drive, "U")->MatchesExpected());
    // The start value -2 cannot pass the check for 0 or more below, so that check also proves the
    // call wrote the id of the INX7 side into inx7.
    int inx7 = -2;
    EXPECT_EQ(cabinet.drive->IsCommandOutputId(DeviceLab::Terminal(cabinet.drive, "CN1.OUT")->GetId(), inx7), 1);
    EXPECT_GE(inx7, 0);
    // Index 0 is the axis the pairing gave the drive above, and 0 is the value that stops it. The
    // output changes with the next pass.
    lab.panel->overTravel[0] = 0;
    lab.Update(0);
    EXPECT_FALSE(DeviceLab::Terminal(cabinet.drive, "U")->MatchesExpected());
}

TEST(ServoTSDA, ParametersInTheLabFile) {
    const std::string path = testing::TempDir() + "tsda_lab.ini";
    {
        AxisLab lab;
        auto* a = lab.Add<CTecoServoDrive>("TSDA15B_TSB301C27H");
        auto* b = lab.Add<CTecoServoDrive>("TSDA32B_TSB102A27T");
        ASSERT_TRUE(a && b);
        a->Params().SetValue(50, 1);
        b->Params().SetValue(20, 10);
        ASSERT_TRUE(lab.model.SaveModel(path));
    }
    CIniFile file(path);
    ASSERT_TRUE(file.ReadFile());
    EXPECT_EQ(file.GetValue("DEVICE0", "PARAM"), "ServoTSDA15B_TSB301C27H");
    // The second drive was added as TSDA32B_TSB102A27T, but its PARAM names TSDA30B_TSB102B27H:
    // the marker does not repeat the type name used to add it.
    EXPECT_EQ(file.GetValue("DEVICE1", "PARAM"), "ServoTSDA30B_TSB102B27H");
    EXPECT_EQ(file.GetValue("DEVICE0", "PN_PARAM_NUM"), "45");
    // The number in the key is the parameter number: parameter 1 of the first drive was set to 50,
    // so PARAM_CURVALUE1 holds 50.
    EXPECT_EQ(file.GetValue("DEVICE0", "PARAM_CURVALUE1"), "50");
    // A new, empty lab reads the file, so the values checked below can only come from the file.
    // The drives come back in the order they were saved in.
    AxisLab lab;
    std::string error;
    ASSERT_TRUE(lab.model.LoadModel(path, &error)) << error;
    ASSERT_EQ(lab.model.GetElements().size(), 2u);
    auto* a = dynamic_cast<CTecoServoDrive*>(lab.model.GetElements()[0].get());
    auto* b = dynamic_cast<CTecoServoDrive*>(lab.model.GetElements()[1].get());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Params().GetValue(1), 50);
    EXPECT_EQ(b->Params().GetValue(10), 20);
    std::remove(path.c_str());
}

}  // namespace

namespace {

// Every press is released before the next one, so these are short presses; a test that needs a key
// held calls OnKeyPress and OnKeyRelease itself.
void Tap(CTecoTsdaKeypad& k, int key, int times = 1) {
    for (int i = 0; i < times; ++i) {
        k.OnKeyPress(key);
        k.OnKeyRelease(key);
    }
}

// What the keypad shows, blanks trimmed, in lower case.
std::string Shown(const CTecoTsdaKeypad& k) {
    std::string t;
    // Blanks are dropped wherever they stand, inside the text too. The cast to unsigned char is
    // needed because tolower is undefined for negative values other than EOF.
    for (char c : k.DisplayText())
        if (c != ' ') t += char(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

TEST(ServoTSDA, KeypadShowsTheDrivesAlarms) {
    struct Case {
        bool io, command;
        const char* shown;
    };
    for (const Case& c : {Case{true, true, "0"}, Case{false, true, "er-14"}, Case{false, false, "er-15"}}) {
        SCOPED_TRACE(c.shown);
        AxisLab lab;
        TsdaCabinet cabinet(lab, c.io, c.command);
        lab.Update(0);
        CTecoTsdaKeypad& keypad = cabinet.drive->OpenKeypad();
        EXPECT_EQ(Shown(keypad), c.shown);
        // The text is checked once on opening and again after a pass, since a refresh with the
        // keypad open must leave the same text on show.
        lab.Update(0);
        EXPECT_EQ(Shown(keypad), c.shown);
    }
}

// A keypad busy with another item than the jog holds the motor outputs.
TEST(ServoTSDA, KeypadItemsHoldTheOutputs) {
    AxisLab lab;
    TsdaCabinet cabinet(lab);
    lab.Update(0);
    CTecoTsdaKeypad& keypad = cabinet.drive->OpenKeypad();
    EXPECT_TRUE(DeviceLab::Terminal(cabinet.drive, "U")->MatchesExpected());
    // One tap of M leaves the opening display for mode 1, which is enough to hold the outputs from
    // the next pass on.
    Tap(keypad, CTecoTsdaKeypad::kKeyM);
    lab.Update(0);
    EXPECT_FALSE(DeviceLab::Terminal(cabinet.drive, "U")->MatchesExpected());
    // The pass keeps the keypad where it was: the held outputs are no wiring alarm.
    EXPECT_EQ(keypad.Mode(), 1);
    EXPECT_EQ(cabinet.drive->GetAlarmText(), "");
    // After four taps in all the keypad is in the mode that the first tap reached.
    Tap(keypad, CTecoTsdaKeypad::kKeyM, 3);
    EXPECT_EQ(keypad.Mode(), 1);
}

TEST(ServoTSDA, KeypadJogTurnsThePairedMotor) {
    Paired802C paired;
    AxisLab& lab = paired.lab;
    TsdaCabinet& cabinet = paired.cabinet;
    ASSERT_NE(paired.unit, nullptr);
    lab.Update(0);
    lab.Update(0);
    ASSERT_EQ(lab.model.GetServoPeers().size(), 1u);
    CTecoTsdaKeypad& keypad = cabinet.drive->OpenKeypad();
    Tap(keypad, CTecoTsdaKeypad::kKeyM);
    // M leads to the item list and two taps of U bring up fn002, the item that opens the jog.
    Tap(keypad, CTecoTsdaKeypad::kKeyU, 2);
    EXPECT_EQ(Shown(keypad), "fn002");
    // S held for the long press, on a clock of the test's.
    int64_t now = 0;
    // The clock reads now by reference, so assigning to now moves the keypad's time. It has to be
    // set before S goes down, so that the press at 0 and the tick at 1000 are measured on the same
    // clock.
    keypad.SetClock([&now] { return now; });
    keypad.OnKeyPress(CTecoTsdaKeypad::kKeyS);
    now = 1000;
    // The tick notices that S has been held long enough; the release after it does not undo the
    // jog.
    keypad.Tick();
    keypad.OnKeyRelease(CTecoTsdaKeypad::kKeyS);
    EXPECT_EQ(Shown(keypad), "jog--");
    // The keypad is still busy, but with the jog, so this pass leaves U driven where another item
    // would hold it.
    lab.Update(0);
    EXPECT_TRUE(DeviceLab::Terminal(cabinet.drive, "U")->MatchesExpected());
    keypad.OnKeyPress(CTecoTsdaKeypad::kKeyU);
    EXPECT_EQ(Shown(keypad), "jog-p");
    EXPECT_EQ(cabinet.drive->GetKeypadRunState(), 1);
    // No pass lies between the key and this check: the press reaches the motor at once, through
    // the pairing found earlier. The release below stops it in the same way.
    EXPECT_EQ(cabinet.motor->GetRunState(), 1);
    // A pass in between keeps the jog and the motor turning.
    lab.Update(0);
    EXPECT_EQ(cabinet.motor->GetRunState(), 1);
    keypad.OnKeyRelease(CTecoTsdaKeypad::kKeyU);
    EXPECT_EQ(cabinet.drive->GetKeypadRunState(), 0);
    EXPECT_EQ(cabinet.motor->GetRunState(), 0);
}

}  // namespace
