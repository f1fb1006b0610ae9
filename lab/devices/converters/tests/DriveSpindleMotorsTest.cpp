// The spindle motors handed the lab's drive state, and the HNC-21T lathe's spindle motor.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniFile.h"
#include "lab/core/LabCheck.h"
#include "lab/devices/converters/DriveSpindleMotors.h"
#include "lab/devices/converters/tests/CabinetConverterLab.h"
#include "lab/devices/converters/tests/ConverterLab.h"
#include "lab/devices/tests/ControllerWindowDouble.h"

#include <string>

namespace {

// Three phases from sources of their own (equal tags share one source) and PE earthed if asked.
void FeedPhases(ConverterLab& lab, CLibElem* m, const char* const tags[3], bool earthed = true) {
    const char* phases[] = {"U", "V", "W"};
    Sock* first = nullptr;
    for (int i = 0; i < 3; ++i) {
        // Each tag is compared with the first one alone, so a shared source has to repeat tags[0].
        // With kOneSource the second pass reuses first, which puts U and V on one Sock, while the
        // third pass makes a new source for W.
        Sock* s = i > 0 && std::string(tags[i]) == tags[0] ? first : lab.Source(tags[i], "220");
        if (i == 0) first = s;
        lab.Connect(s, DeviceLab::Terminal(m, phases[i]));
    }
    if (earthed) lab.Connect(DeviceLab::Terminal(lab.Add("GROUND"), "PE1"), DeviceLab::Terminal(m, "PE"));
}

// Entry i of these lists goes to motor terminal U, V or W, in that order. So kSwapped puts source
// W/T3 on terminal V and V/T2 on W, which turns the motor the other way.
const char* const kInOrder[3] = {"U/T1", "V/T2", "W/T3"};
const char* const kSwapped[3] = {"U/T1", "W/T3", "V/T2"};
const char* const kOneSource[3] = {"U/T1", "U/T1", "W/T3"};

// Calls UpdateFromDrive directly with one drive state per row. The speed is 3000 * frequency /
// reference, so 25 of 50 Hz gives 1500 and 40 of 50 gives 2400; a reference of 0.5 gives speed 0
// instead of 300000. State 1 asks for forward and 2 for reverse, and a swapped phase order inverts
// the result: reverse asked on swapped phases comes out as run direction 1.
TEST(DriveSpindleMotors, UpdateFromDriveFollowsPhasesFrequencyAndReference) {
    struct Case {
        const char* name;
        const char* type;
        const char* const* tags;
        bool earthed;
        int state;
        double frequency, reference;
        // stateAfter is what the motor leaves in the state it was handed: the YVP112M writes back
        // the direction it really turns (1 becomes 2 when swapped) and 0 when unsupplied, while
        // the Y90S-6 leaves the state as it was.
        int runDir, speed, stateAfter;
        double result;
    };
    const Case cases[] = {
        {"YVP112M 50 of 50 Hz", "YVP112M_2_Y", kInOrder, true, 1, 50, 50, 1, 3000, 1, 3000},
        {"YVP112M 25 of 50 Hz", "YVP112M_2_S", kInOrder, true, 1, 25, 50, 1, 1500, 1, 1500},
        {"YVP112M reverse", "1TL0001_0DB32_1FA4_Z_W08_P75", kInOrder, true, 2, 50, 50, -1, 3000, 2, 3000},
        {"YVP112M V and W swapped", "YVP112M_2_Y", kSwapped, true, 1, 50, 50, -1, 3000, 2, 3000},
        {"YVP112M swapped, reverse asked", "YVP112M_2_Y", kSwapped, true, 2, 50, 50, 1, 3000, 1, 3000},
        {"Y90S-6 V and W swapped keeps the state", "Y90S_6_S", kSwapped, true, 1, 50, 50, -1, 3000, 1, 3000},
        {"IDS1-100 forward", "YVP132S1_2_Y", kInOrder, true, 1, 40, 50, 1, 2400, 1, 2400},
        {"YVP112M reference 0.5", "YVP112M_2_Y", kInOrder, true, 1, 50, 0.5, 0, 0, 1, 0},
        {"Y90S-6 reference 0.5", "Y90S_6_Y", kInOrder, true, 1, 50, 0.5, 0, 0, 1, 0},
        {"IDS1-100 runs at speed 0", "YVP132S1_2_S", kInOrder, true, 1, 50, 0.5, 1, 0, 1, 0},
        {"YVP112M unsupplied stops the state", "YVP112M_2_Y", kOneSource, true, 1, 50, 50, 0, 0, 0, 0},
        {"Y90S-6 unsupplied leaves the state", "Y90S_6_Y", kOneSource, true, 1, 50, 50, 0, 0, 1, 0},
        {"PE not earthed", "YVP112M_2_Y", kInOrder, false, 1, 50, 50, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConverterLab lab;
        auto* m = lab.Add<CDriveSpindleMotor>(c.type);
        ASSERT_TRUE(m);
        FeedPhases(lab, m, c.tags, c.earthed);
        lab.Update(0);
        // UpdateFromDrive may rewrite its first argument, so it gets a copy and the table row
        // stays const.
        int state = c.state;
        EXPECT_DOUBLE_EQ(m->UpdateFromDrive(state, c.frequency, c.reference), c.result);
        EXPECT_EQ(m->GetRunDirection(), c.runDir);
        EXPECT_EQ(m->GetSpeed(), c.speed);
        EXPECT_EQ(state, c.stateAfter);
        EXPECT_EQ(m->IsRunning(), c.runDir != 0);
        EXPECT_EQ(lab.sound.playing, c.runDir != 0);
    }
}

TEST(DriveSpindleMotors, TheLabTurnsTheMotorAndItsPictureAndHumsOncePerChange) {
    ConverterLab lab;
    auto* m = lab.Add<CEDeviceSpindleMotorY90S_6>("Y90S_6_Y");
    ASSERT_TRUE(m);
    FeedPhases(lab, m, kInOrder);
    lab.model.SetSpindleState(1, 50, 50);
    // Three passes with the same state must start the hum once: a motor that restarted its sound
    // in every update would count 3 here.
    for (int i = 0; i < 3; ++i) lab.Update(0);
    EXPECT_EQ(m->GetRunDirection(), 1);
    EXPECT_EQ(m->GetCurrentSpeed(), 3000);
    EXPECT_EQ(lab.sound.starts, 1);
    CNullRenderer renderer;
    std::vector<int> frames;
    // Each Draw moves the picture on by one frame. Forward uses frames 2 to 4, so the fourth draw
    // shows the wrap back to 2.
    for (int i = 0; i < 4; ++i) {
        m->Draw(renderer);
        frames.push_back(m->GetDisplayState());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 2}));
    // Drive state 0 with the phases kept: the motor keeps turning.
    lab.model.SetSpindleState(0, 50, 50);
    lab.Update(0);
    EXPECT_EQ(m->GetRunDirection(), 1);
    lab.model.SetSpindleState(2, 50, 50);
    lab.Update(0);
    EXPECT_EQ(m->GetRunDirection(), -1);
    // The second start comes from the change to reverse; the update with state 0 in between added
    // none, as the motor kept turning.
    EXPECT_EQ(lab.sound.starts, 2);
    for (int i = 0; i < 4; ++i) m->Draw(renderer);
    EXPECT_GE(m->GetDisplayState(), 5);
    m->SetDamaged(1);
    m->SetRun(1, 3000);
    EXPECT_EQ(m->GetRunDirection(), 0);
    EXPECT_EQ(lab.sound.playing, 0);
}

// The motors have no wires here, as SetRun, StopMotor and the legal groups are asked directly.
// StopMotor has to clear both the direction and the powered flag. The Y90S-6 belongs to no legal
// group, so the other two alone make the count that the lab refuses.
TEST(DriveSpindleMotors, SwitchOffAndTheLegalGroups) {
    ConverterLab lab;
    auto* yvp = lab.Add<CEDeviceSpindleMotorYVP112M_1>("YVP112M_2_S");
    auto* ids = lab.Add<CEDeviceSpindleMotorIDS1_100>("YVP132S1_2_Y");
    auto* y90 = lab.Add<CEDeviceSpindleMotorY90S_6>("Y90S_6_S");
    ASSERT_TRUE(yvp && ids && y90);
    yvp->SetRun(1, 3000);
    yvp->StopMotor();
    EXPECT_EQ(yvp->GetRunDirection(), 0);
    EXPECT_EQ(yvp->IsPowered(), 0);
    EXPECT_EQ(yvp->GetLegalGroup(), kLegalSpindleMotor);
    EXPECT_EQ(ids->GetLegalGroup(), kLegalSpindleMotor);
    EXPECT_EQ(y90->GetLegalGroup(), kLegalNone);
    // Two spindle motors of the counted classes make a SINUMERIK lab illegal.
    EXPECT_EQ(lab.model.IsModelLegal(), 0);
    // Y90S-6 and YVP112M answer for every terminal, IDS1-100 for its phases only.
    EXPECT_EQ(y90->IsControlTerminal(3), 1);
    EXPECT_EQ(ids->IsControlTerminal(0), 1);
    EXPECT_EQ(ids->IsControlTerminal(3), 0);
}

// Each row writes a motor's section, changes B380 in it and reads it into a second motor of the
// same type. A stored 0 or 1 is taken as it is, a missing key leaves the _Y motor at 1, and -1
// reads back as 0.
TEST(DriveSpindleMotors, ConnectionFlagAndParamInTheLabFile) {
    struct Case {
        const char* type;
        const char* stored;  // B380 in the section read back; null: missing
        int flag;
    };
    const Case cases[] = {{"YVP112M_2_Y", "0", 0}, {"YVP112M_2_S", "1", 1}, {"YVP112M_2_Y", nullptr, 1}, {"YVP112M_2_S", "-1", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + (c.stored ? c.stored : "missing"));
        ConverterLab lab;
        auto* m = lab.Add<CEDeviceSpindleMotorYVP112M_1>(c.type);
        ASSERT_TRUE(m);
        CIniFile file("unused.ini");
        m->WriteData("E1", file);
        EXPECT_EQ(file.GetValue("E1", "B380"), std::to_string(m->GetConnectionFlag()));
        if (c.stored) file.SetValue("E1", "B380", c.stored);
        else file.DeleteValue("E1", "B380");
        auto* back = lab.Add<CEDeviceSpindleMotorYVP112M_1>(c.type);
        ASSERT_TRUE(back->ReadData("E1", file));
        EXPECT_EQ(back->GetConnectionFlag(), c.flag);
    }
    // PARAM does not tell the classes apart: the Y90S-6 and the GM7103 both store the YVP112M
    // name, so the motor class can't be derived from PARAM alone.
    const struct {
        const char* type;
        const char* param;
    } params[] = {{"Y90S_6_S", "SpindleMotorYVP112M_1"}, {"YVP132S1_2_S", "SpindleMotorIDS1_100"},
                  {"GM7103_4SB61_Y", "SpindleMotorYVP112M_1"}};
    for (const auto& p : params) {
        ConverterLab lab;
        CLibElem* m = lab.Add(p.type);
        ASSERT_TRUE(m) << p.type;
        CIniFile file("unused.ini");
        m->WriteData("E1", file);
        EXPECT_EQ(file.GetValue("E1", "PARAM"), p.param) << p.type;
    }
}

// The SINUMERIK cabinet's spindle: a 7200MA run from its keypad at 30 of its 60 Hz turns the 1TL0001
// motor at 1500 rev/min, as its hover label says; with V and W swapped it turns the other way and
// the lab's drive state says reverse.
TEST(DriveSpindleMotors, CabinetMotorTurnsWhenTheTecoRunsFromItsKeypad) {
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "V and W swapped" : "in order");
        CabinetLab lab;
        auto* d = lab.Teco();
        auto* m = lab.Add<CEDeviceSpindleMotorYVP112M_1>("1TL0001_0DB32_1FA4_Z_W08_P75");
        ASSERT_TRUE(d && m && d->GetKeypad());
        const char* outs[][2] = {{"U/T1", "U"}, {"V/T2", swapped ? "W" : "V"}, {"W/T3", swapped ? "V" : "W"}};
        for (auto& o : outs) lab.Connect(DeviceLab::Terminal(d, o[0]), DeviceLab::Terminal(m, o[1]));
        lab.Connect(DeviceLab::Terminal(lab.Add("GROUND"), "PE1"), DeviceLab::Terminal(m, "PE"));
        lab.Update(0);
        CTeco7200MAKeypadMachine& keypad = *d->GetKeypad();
        // The frequency is typed in hundredths of Hz, so 3000 is 30.00 Hz; against 60 Hz that
        // makes 3000 * 30 / 60 = 1500 rev/min.
        TypeTecoFrequency(keypad, 3000);
        // The accept message has to end before RUN: when this timer fires the keypad goes back to
        // its frequency display, and a run already going would end there.
        keypad.OnTimer(CTeco7200MAKeypadMachine::kAcceptTimer);
        keypad.PressKey(CTeco7200MAKeypadMachine::kRun);
        lab.Update(0);
        EXPECT_EQ(m->GetRunDirection(), swapped ? -1 : 1);
        EXPECT_EQ(m->GetSpeed(), 1500);
        EXPECT_EQ(lab.model.GetSpindleDirection(), swapped ? 2 : 1);
        const std::string label = lab.model.GetElementLabel(m->GetEID());
        EXPECT_NE(label.find("(rev/min):1500"), std::string::npos) << label;
        keypad.PressKey(CTeco7200MAKeypadMachine::kStop);
        lab.Update(0);
        EXPECT_EQ(m->GetRunDirection(), 0);
    }
}

// A GM7103 whose terminal list lacks W, as a damaged component folder would give it, says so and
// is never powered.
TEST(DriveSpindleMotors, GM7103WithoutAPhaseTerminalSaysSoAndStaysUnpowered) {
    ConverterLab lab;
    const std::string text = g_LangMain.GetValueNoMark("LABMODEL", "IS5TERMINALS");
    ASSERT_FALSE(text.empty());
    // The motor is built by hand, outside the lab's elements, so that its terminal list can be
    // given as text with U, V and PE but no W.
    CEDeviceSpindleMotorGM7103_4SB61 lone;
    ASSERT_TRUE(lone.LoadLinkSocketsFromText("ROUND U P I - 380/220 U1 -18 30 0 6\n"
                                             "ROUND V P I - 380/220 V1 -4 30 0 6\n"
                                             "ROUND PE G B - 0 PE 28 30 0 6\n"));
    const size_t before = lab.host.messages.size();
    lone.Simulate();
    EXPECT_FALSE(lone.HasAllPhases());
    ASSERT_EQ(lab.host.messages.size(), before + 1);
    EXPECT_EQ(lab.host.messages.back(), text);
    lone.UpdatePowerState();
    EXPECT_EQ(lone.IsPowered(), 0);
    lone.SetCommand(1, 100);
    lone.ApplyCommand();
    EXPECT_EQ(lone.GetTurning(), 0);
}

// Takes the place of the HNC-21T window and keeps the last speed reported to it. The speed starts
// at -1, so a case that expects 0 also shows that a 0 was really reported.
class CHncScreen final : public CControllerWindowDouble {
public:
    CHncScreen() : CControllerWindowDouble(kHnc21T) {}
    void SetCommandedSpindleSpeed(double s) override { speed = s; }
    double speed = -1;
};

// Here the motor follows the lab's spindle direction instead of a drive's state, and the reported
// speed has no sign: 100 both forward and reverse. PE stays unearthed in these cases, yet the
// motor turns, unlike the YVP112M above. Under machine kind 4 the same wiring and direction leave
// it still, with 0 reported.
TEST(DriveSpindleMotors, GM7103RunsOnTheHncSpindleDirectionAndReportsItsSpeed) {
    struct Case {
        const char* name;
        int kind;
        const char* const* tags;
        int direction;
        int runDir;
        double reported;
    };
    const Case cases[] = {
        {"HNC forward", 8, kInOrder, 1, 1, 100},
        {"HNC reverse", 8, kInOrder, 2, -1, 100},
        {"HNC forward, V and W swapped", 8, kSwapped, 1, -1, 100},
        {"HNC stopped", 8, kInOrder, 0, 0, 0},
        {"HNC unsupplied", 8, kOneSource, 1, 0, 0},
        {"FANUC lab never turns", 4, kInOrder, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConverterLab lab;
        CHncScreen screen;
        auto* m = lab.Add<CEDeviceSpindleMotorGM7103_4SB61>("GM7103_4SB61_S");
        ASSERT_TRUE(m);
        EXPECT_TRUE(m->HasAllPhases());
        FeedPhases(lab, m, c.tags, false);
        // The machine kind is global, so it is set after the ASSERT that may leave the test early,
        // and put back to 0 at the end of the pass.
        SetCurrentMachineKind(c.kind);
        lab.model.SetSpindleDirection(c.direction, 0);
        for (int i = 0; i < 2; ++i) lab.Update(0);
        EXPECT_EQ(m->GetTurning(), c.runDir);
        EXPECT_EQ(m->IsRunning(), c.runDir != 0);
        EXPECT_DOUBLE_EQ(screen.speed, c.reported);
        EXPECT_EQ(lab.sound.starts, c.runDir != 0 ? 1 : 0);
        if (c.runDir != 0) {
            // Stopping the spindle stops the motor.
            lab.model.SetSpindleDirection(0, 0);
            lab.Update(0);
            EXPECT_EQ(m->GetTurning(), 0);
            EXPECT_DOUBLE_EQ(screen.speed, 0);
        }
        SetCurrentMachineKind(0);
    }
}

}  // namespace
