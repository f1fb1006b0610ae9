// The HSV-16 drive: its two supplies, the enable loop, the I/O supply and the axis command of the
// controller behind its XS3 cable, its GK6040-6 motor turning with the jog; and the terminal check
// every servo drive shares.
#include "lab/devices/axes/ServoDriveCheck.h"
#include "lab/devices/axes/ServoDriveHSV16.h"
#include "lab/devices/axes/ServoMotors.h"
#include "lab/devices/axes/tests/AxisLab.h"
#include "lab/model/LabHncAxisCommand.h"

#include <gtest/gtest.h>

namespace {

// Volts and source names are given as text, the way AxisLab's Feed takes them: the two control
// terminals first, then R, S and T.
struct Supply {
    const char* ac1;
    const char* ac1Source;
    const char* ac2;
    const char* ac2Source;
    const char* rst[3];
    const char* rstSources[3];
};

// Wires both supplies and the earth of one drive but runs no pass, so the caller can go on wiring
// before its first Update.
void Feed(AxisLab& lab, CLibElem* drive, const Supply& s) {
    lab.Feed(drive, "AC220V1", s.ac1Source, s.ac1);
    lab.Feed(drive, "AC220V2", s.ac2Source, s.ac2);
    const char* names[3] = {"AC380R", "AC380S", "AC380T"};
    for (int i = 0; i < 3; ++i) lab.Feed(drive, names[i], s.rstSources[i], s.rst[i]);
    lab.Feed(drive, "PE1", "PE", "0", "G");
}

const Supply kGood = {"220", "L1", "0", "N", {"220", "220", "220"}, {"L1", "L2", "L3"}};

TEST(ServoHSV16, ControlAndMainSupply) {
    struct Case {
        Supply supply;
        int powered;
    };
    // The control pair may be a phase against 0 V or two equal voltages from different phases, and
    // the main supply must be three equal voltages from three phases. Each row after the first
    // changes one of the two. For both supplies 230 V still passes and 231 V does not; 220/205
    // fails because the two differ and neither is 0 V, and "L1" with "l1" is one phase twice.
    const Case cases[] = {
        {kGood, 1},
        {{"220", "L1", "220", "L2", {"220", "220", "220"}, {"L1", "L2", "L3"}}, 1},  // two phases
        {{"220", "L1", "220", "l1", {"220", "220", "220"}, {"L1", "L2", "L3"}}, 0},  // one phase twice
        {{"230", "L1", "0", "N", {"220", "220", "220"}, {"L1", "L2", "L3"}}, 1},
        {{"231", "L1", "0", "N", {"220", "220", "220"}, {"L1", "L2", "L3"}}, 0},
        {{"220", "L1", "205", "L2", {"220", "220", "220"}, {"L1", "L2", "L3"}}, 0},  // unequal, neither 0 V
        {{"220", "L1", "0", "N", {"220", "220", "220"}, {"L1", "L1", "L3"}}, 0},    // R and S one phase
        {{"220", "L1", "0", "N", {"230", "230", "230"}, {"L1", "L2", "L3"}}, 1},
        {{"220", "L1", "0", "N", {"231", "231", "231"}, {"L1", "L2", "L3"}}, 0},
        {{"220", "L1", "0", "N", {"220", "221", "220"}, {"L1", "L2", "L3"}}, 0},    // a miswired cabinet
    };
    for (const Case& c : cases) {
        const Supply& s = c.supply;
        SCOPED_TRACE(testing::Message() << "AC220 " << s.ac1 << s.ac1Source << "/" << s.ac2 << s.ac2Source << " RST "
                                        << s.rst[0] << s.rstSources[0] << "/" << s.rst[1] << s.rstSources[1] << "/"
                                        << s.rst[2] << s.rstSources[2]);
        AxisLab lab;
        auto* drive = lab.Add<CEDeviceServoHSV_16_020>("HSV_16_020");
        ASSERT_NE(drive, nullptr);
        Feed(lab, drive, s);
        lab.Update(0);
        EXPECT_EQ(drive->IsPowered(), c.powered);
    }
}

// The HNC-21T screen: it jogs the axis behind one connector.
class CHncDouble : public CLabControllerWindow, public ILabHncAxisCommand {
public:
    // Building the double registers it as the HNC-21T window, which is how the lab finds it
    // without being handed a pointer.
    CHncDouble() { Set(kHnc21T, this); }
    ~CHncDouble() override {
        // The entry is cleared only while it still points here, so a window registered later is
        // not removed by this one's end.
        if (CLabControllerWindow::Get(kHnc21T) == this) Set(kHnc21T, nullptr);
    }
    // Answers 0 and leaves value and direction untouched when asked about another connector or
    // when no jog is on. Otherwise value is 0 and the sign of the jog is the direction.
    int GetAxisCommand(int connectorId, int& value, int& direction) override {
        if (connectorId != axisConnector || jog == 0) return 0;
        value = 0;
        direction = jog;
        return 1;
    }
    // HncCabinet sets axisConnector once the cable is in place; until a test sets jog, each call
    // answers 0 whatever the connector.
    int axisConnector = -2, jog = 0;
};

// A fed and enabled drive, its motor on U, V, W, PE2 and the encoder cable, XS3 cabled to the
// system's X connector.
struct HncCabinet {
    // Each value changes one thing in an otherwise complete cabinet, so a test can tell which
    // condition stops the motor.
    enum Miswire { kNone, kNoLoop, kLowIo, kSecondCable, kPhasesSwapped };
    HncCabinet(AxisLab& lab, Miswire miswire) {
        drive = lab.Add<CEDeviceServoHSV_16_020>("HSV_16_020");
        motor = lab.Add<CEDeviceACServoMotorGK6040_6>("GK6040_6");
        EXPECT_TRUE(drive && motor);
        Feed(lab, drive, kGood);
        const auto [plus, minus] = lab.Supply24();
        lab.Connect(plus, DeviceLab::Terminal(drive, "XS4.7"));
        lab.Connect(minus, DeviceLab::Terminal(drive, "XS4.8"));
        // This 24 V is the enable loop. XS4.9 is joined inside the drive to XS4.10, so one wire is
        // enough; left out, the drive is powered but not enabled.
        if (miswire != kNoLoop) lab.Connect(plus, DeviceLab::Terminal(drive, "XS4.9"));
        lab.Connect(minus, DeviceLab::Terminal(drive, "XS4.1"));
        // The I/O supply lies between XS4.1 and XS4.2, and 23.9 V is just too low for it.
        if (miswire == kLowIo) lab.Feed(drive, "XS4.2", "P23", "23.9", "PD");
        else lab.Connect(plus, DeviceLab::Terminal(drive, "XS4.2"));
        // The second row crosses U and V. The comparison in the loop below gives 0 or 1 and so
        // picks the row.
        const char* phases[2][4] = {{"U", "V", "W", "PE2"}, {"V", "U", "W", "PE2"}};
        const char* motorSide[4] = {"U", "V", "W", "PG"};
        for (int i = 0; i < 4; ++i)
            lab.Connect(DeviceLab::Terminal(drive, phases[miswire == kPhasesSwapped][i]), DeviceLab::Terminal(motor, motorSide[i]));
        Cable(lab.model, {DeviceLab::Terminal(motor, "SIGNAL")}, {DeviceLab::Terminal(drive, "XS2")});
        system = Place<CTestElem>(lab.model);
        xs30 = system->Add("XS30", "CB", "B");
        Cable(lab.model, {DeviceLab::Terminal(drive, "XS3")}, {xs30});
        // A second cable on XS3 leads to another connector of the same system, so the far end of
        // XS3 is no longer a single one.
        if (miswire == kSecondCable) Cable(lab.model, {DeviceLab::Terminal(drive, "XS3")}, {system->Add("XS31", "CB", "B")});
        // The jog is tied to XS30, so it reaches the drive only if the drive finds XS30 at the far
        // end of its XS3 cable.
        hnc.axisConnector = xs30->GetId();
    }
    CEDeviceServoHSV_16_020* drive = nullptr;
    CEDeviceACServoMotorGK6040_6* motor = nullptr;
    CTestElem* system = nullptr;
    Sock* xs30 = nullptr;
    // The double lives inside the cabinet, so the window stays registered exactly as long as the
    // cabinet does, which must therefore outlive the passes.
    CHncDouble hnc;
};

TEST(ServoHSV16, JogTurnsTheMotorOnlyWhenEnabledAndSupplied) {
    struct Case {
        HncCabinet::Miswire miswire;
        int enabled, io, turns;
    };
    // Without the loop the I/O supply also reads 0 although XS4.1 and XS4.2 are wired, so it
    // counts only on an enabled drive. With the second cable both read 1 and the motor still
    // stands, as no axis command arrives. Crossed phases neither stop nor reverse it: the jog of
    // -1 gives direction -1.
    const Case cases[] = {{HncCabinet::kNone, 1, 1, 1},
                          {HncCabinet::kPhasesSwapped, 1, 1, 1},
                          {HncCabinet::kNoLoop, 0, 0, 0},
                          {HncCabinet::kLowIo, 1, 0, 0},
                          {HncCabinet::kSecondCable, 1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.miswire);
        AxisLab lab;
        HncCabinet cabinet(lab, c.miswire);
        // The machine kind is not part of the lab and would stay set for later tests, so it goes
        // back to 0 at the end of each case.
        SetCurrentMachineKind(8);
        lab.Update(0);
        EXPECT_EQ(cabinet.drive->IsPowered(), 1);
        EXPECT_EQ(cabinet.drive->IsEnabled(), c.enabled);
        EXPECT_EQ(cabinet.drive->HasIOSupply(), c.io);
        // With jog at 0 the screen gives no command, so the motor stands even in the complete
        // cabinet.
        EXPECT_EQ(cabinet.drive->HasAxisCommand(), 0);
        EXPECT_EQ(cabinet.motor->GetDirection(), 0);
        // The encoder output is driven whether or not the axis is commanded.
        EXPECT_TRUE(DeviceLab::Terminal(cabinet.drive, "XS2")->MatchesExpected());

        cabinet.hnc.jog = -1;
        lab.Update(0);
        EXPECT_EQ(cabinet.motor->GetDirection(), c.turns ? -1 : 0);
        EXPECT_EQ(lab.sound.playing, c.turns);
        cabinet.hnc.jog = 0;
        lab.Update(0);
        EXPECT_EQ(cabinet.motor->GetDirection(), 0);
        EXPECT_EQ(lab.sound.playing, 0);
        SetCurrentMachineKind(0);
    }
}

TEST(ServoHSV16, MotorCommandNeedsTheFourMotorTerminals) {
    AxisLab lab;
    auto* drive = lab.Add<CEDeviceServoHSV_16_020>("HSV_16_020");
    ASSERT_NE(drive, nullptr);
    int ids[4];
    ASSERT_TRUE(drive->GetMotorTerminalIds(ids));
    // The 7s are there to be overwritten: an accepted call with no axis command must write 0 to
    // both.
    int value = 7, direction = 7;
    // The same four ids in another order are accepted, so it is the set of terminals that counts
    // and not their order.
    const int rotated[4] = {ids[2], ids[0], ids[3], ids[1]};
    EXPECT_TRUE(drive->GetMotorCommand(rotated, value, direction));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(direction, 0);
    const int one[4] = {ids[0], ids[0], ids[0], ids[0]};  // four leads on one output
    EXPECT_FALSE(drive->GetMotorCommand(one, value, direction));
    // Three right terminals and one unknown id are not enough either.
    const int other[4] = {ids[0], ids[1], ids[2], -1};
    EXPECT_FALSE(drive->GetMotorCommand(other, value, direction));
    // XS4.9 and XS4.10 are joined inside.
    Sock* a = DeviceLab::Terminal(drive, "XS4.9");
    Sock* b = DeviceLab::Terminal(drive, "XS4.10");
    EXPECT_EQ(drive->GetPartnerSocket(a), b);
    EXPECT_EQ(drive->GetPartnerSocket(b), a);
    EXPECT_EQ(drive->AreSocketsJoined(b, a), 1);
    EXPECT_EQ(drive->AreSocketsJoined(a, DeviceLab::Terminal(drive, "XS4.7")), 0);
}

// ---- the shared terminal check ------------------------------------------------------------------

struct CheckedDrive {
    // The terminals are added in a fixed order: two DC inputs, three AC inputs, the servo
    // connector, three outputs, PG. ResetSourcePairs follows them because it makes the entries in
    // that order, and entry 2 is therefore R0. The device links start at -1, the value for no
    // fault.
    CheckedDrive() {
        dc[0] = drive.Add("0V", "PD", "I", "0");
        dc[1] = drive.Add("24V", "PD", "I", "24");
        for (int i = 0; i < 3; ++i) ac[i] = drive.Add(("R" + std::to_string(i)).c_str(), "P", "I", "220");
        servo = drive.Add("CN1", "S", "I", "0", "servo");
        for (int i = 0; i < 3; ++i) out[i] = drive.Add(("U" + std::to_string(i)).c_str(), "P", "O", "220");
        pg = drive.Add("FG", "S", "O", "0", "PG");
        drive.ResetSourcePairs();
        drive.SetDevLinks(-1, -1);
    }
    // Every input and the servo connector wired to terminals of their own, the outputs to the motor.
    void WireAll() {
        // Every call of Add makes a new terminal, so no two inputs share a partner, which would
        // itself count as a fault.
        for (Sock* s : {dc[0], dc[1], ac[0], ac[1], ac[2], servo}) drive.SetSourcePair(s, mains.Add("x", "P", "O"));
        for (Sock* s : {out[0], out[1], out[2], pg}) drive.SetSourcePair(s, motor.Add("m", "P", "I"));
    }
    std::vector<std::string> Listed() {
        std::vector<std::string> names;
        servo_drives::ListUnwiredDriveTerminals(drive, names);
        return names;
    }
    CTestElem drive, mains, motor, other;
    Sock *dc[2], *ac[3], *servo, *out[3], *pg;
};

TEST(ServoDriveCheck, FaultValueAndListedTerminals) {
    {
        CheckedDrive d;
        d.WireAll();
        servo_drives::CheckDriveTerminalPairs(d.drive);
        EXPECT_EQ(d.drive.GetDevLinkB(), -1);
        EXPECT_TRUE(d.Listed().empty());
        d.drive.SetSourcePair(d.servo, nullptr);
        servo_drives::CheckDriveTerminalPairs(d.drive);
        EXPECT_EQ(d.drive.GetDevLinkB(), 1);
        // The servo connector is still unwired here. Link B tells the faults apart: -1 for none, 0
        // for the inputs, 1 for the servo connector, and 2 for both, as now.
        d.drive.SetSourcePair(d.ac[1], nullptr);
        servo_drives::CheckDriveTerminalPairs(d.drive);
        EXPECT_EQ(d.drive.GetDevLinkB(), 2);
        // The names come in terminal order and not in the order the wires were taken off, so R1
        // stands before CN1.
        EXPECT_EQ(d.Listed(), (std::vector<std::string>{"R1", "CN1"}));
    }
    {
        // Two AC inputs on one terminal: the earlier is listed and makes the inputs faulty.
        CheckedDrive d;
        d.WireAll();
        // Entry 2 is R0, so R2 now has R0's partner. Both have a partner, yet the inputs count as
        // faulty and R0 is the one listed.
        d.drive.SetSourcePair(d.ac[2], d.drive.GetSourcePairs()[2].partner);
        servo_drives::CheckDriveTerminalPairs(d.drive);
        EXPECT_EQ(d.drive.GetDevLinkB(), 0);
        EXPECT_EQ(d.Listed(), (std::vector<std::string>{"R0"}));
    }
    {
        // W and PG to another element than U and V.
        CheckedDrive d;
        d.WireAll();
        d.drive.SetSourcePair(d.out[2], d.other.Add("o", "P", "I"));
        d.drive.SetSourcePair(d.pg, d.other.Add("o", "P", "I"));
        EXPECT_EQ(d.Listed(), (std::vector<std::string>{"U2", "FG"}));
        // All three to different elements: the first one's element is the motor's.
        CTestElem third;
        // U2 and FG still share one element, two terminals against U0's one, but U0's element is
        // taken as the motor's and the rest are listed.
        d.drive.SetSourcePair(d.out[1], third.Add("t", "P", "I"));
        EXPECT_EQ(d.Listed(), (std::vector<std::string>{"U1", "U2", "FG"}));
    }
    {
        // Nothing wired: every input, the connector, the three outputs and PG.
        CheckedDrive d;
        EXPECT_EQ(d.Listed(), (std::vector<std::string>{"0V", "24V", "R0", "R1", "R2", "CN1", "U0", "U1", "U2", "FG"}));
    }
}

// A drive without AC inputs in its component counts them as not wired.
TEST(ServoDriveCheck, MissingEntriesCountAsNotWired) {
    CTestElem drive, mains;
    Sock* dc0 = drive.Add("0V", "PD", "I", "0");
    Sock* dc1 = drive.Add("24V", "PD", "I", "24");
    Sock* servo = drive.Add("CN1", "S", "I", "0", "servo");
    drive.ResetSourcePairs();
    // The DC inputs and the connector are all wired, so the 0 below, an input fault, comes from
    // the AC entries that do not exist.
    for (Sock* s : {dc0, dc1, servo}) drive.SetSourcePair(s, mains.Add("x", "P", "O"));
    drive.SetDevLinks(-1, -1);
    servo_drives::CheckDriveTerminalPairs(drive);
    EXPECT_EQ(drive.GetDevLinkB(), 0);
}

}  // namespace
