// The HNC-21T PLC table: reading iodefine.ini with its refusals, the images, the output convention
// against a recording lab, the lab poll, the alarm list and the over-travel sensors.
#include "controllers/hnc21t/core/HncIoTable.h"
#include "controllers/hnc21t/core/tests/Hnc21tFixture.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "platform/Codepage.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace hnc21t;

struct Lab : IHncIoLab {
    bool HasDevice() const override { return device; }
    // Records the level exactly as the table sends it, after the active level has been applied.
    // The answer stays 1 in these tests, which tells the table that the pin has changed.
    int SetPin(const std::string& connector, const std::string& pin, int on) override {
        pins.emplace_back(connector + "." + pin, on);
        return changes;
    }
    void Update() override { ++updates; }
    void SetSensorState(const std::string& label, int actuated) override { sensors.emplace_back(label, actuated); }
    void ImagesChanged() override { ++repaints; }
    void Say(const std::string& text) override { said.push_back(text); }

    // Set to false, it plays a session without the unit, in which the table must not touch a pin.
    bool device = true;
    int changes = 1, updates = 0, repaints = 0;
    std::vector<std::pair<std::string, int>> pins, sensors;
    std::vector<std::string> said;
};

class HncIoTableTest : public Hnc21tFixture {
protected:
    std::string Path() const { return InData("iodefine.ini"); }
    // Goes through a real file, so reading is tested as well. A failed ASSERT here ends this
    // helper, not the test that called it.
    void Load(const std::string& text) {
        Write(Path(), text);
        ASSERT_TRUE(table.LoadIoDefinition(Path()));
    }
    // Declared before the table, which takes it by reference: members are built in this order and
    // destroyed in reverse, so the lab outlives the table.
    Lab lab;
    HncIoTable table{lab};
};

// One IO section per line of the table.
std::string Io(int n, const std::string& id, const std::string& plc, const std::string& active) {
    return "[IO" + std::to_string(n) + "]\nID=" + id + "\nPLC=" + plc + "\nACTIVE=" + active + "\nDESC=d\n";
}
// One PIN section. The ID ties the pin to the point with the same ID; the number and the name are
// separate keys, since duplicates are judged by number and lookups go by name.
std::string Pin(int n, const std::string& id, int pin, const std::string& name, const std::string& socket) {
    return "[PIN" + std::to_string(n) + "]\nID=" + id + "\nPIN=" + std::to_string(pin) + "\nPINNAME=" + name +
           "\nSCKNAME=" + socket + "\n";
}

TEST_F(HncIoTableTest, TheDefinitionTakesValidPointsAndRefusesTheRest) {
    // Entry 4 repeats the point of entry 3 in other case; 5 has byte 128, past 0 to 127; 6 has bit
    // 8; 7 has no bit; 8 is neither X nor Y; 10 names an unknown signal. Entry 9 is taken with
    // byte 0 for the missing number.
    Load("[GENERAL]\nIONUM=11\nPINNUM=3\n" + Io(1, "X0.0", "TOOLPOS1", "h") + Io(2, "X0.1", "toolpos2", "H") +
         Io(3, "x3.7", "XPLUS", "H") + Io(4, "X3.7", "XMINUS", "H") + Io(5, "X128.0", "ZPLUS", "H") +
         Io(6, "X3.8", "ZPLUS", "H") + Io(7, "X3", "ZPLUS", "H") + Io(8, "M3.1", "ZPLUS", "H") +
         Io(9, "X.5", "ZMINUS", "H") + Io(10, "X4.0", "NOSUCH", "H") + Io(11, "Y0.0", "MAGCW", "L") +
         Pin(1, "X0.0", 0, "P0", "XS10") + Pin(2, "X0.1", 0, "P1", "xs10") + Pin(3, "X0.1", 1, "P1", "XS10"));
    // id, kind, signal, byte, bit, active
    const std::vector<std::tuple<std::string, std::string, int, int, int, int>> want = {
        {"X0.0", "X", kSigToolPos1, 0, 0, 0}, {"X0.1", "X", kSigToolPos2, 0, 1, 1}, {"x3.7", "X", kSigXPlus, 3, 7, 1},
        {"X.5", "X", kSigZMinus, 0, 5, 1},   {"Y0.0", "Y", kSigMagCw, 0, 0, 0}};
    ASSERT_EQ(table.Points().size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const IoPoint& p = table.Points()[i];
        // Compares six fields at once. The ID stays as written while the kind is raised to upper
        // case, as x3.7 shows, and the lower-case "h" of the first entry does not count as H, so
        // its active level is 0.
        EXPECT_EQ(std::tie(p.id, p.kind, p.signal, p.byte, p.bit, p.active), want[i]) << i;
    }
    // The same socket and pin number again is refused, whatever the pin's name; the same id with
    // a free pin number then comes in.
    ASSERT_EQ(table.Pins().size(), 2u);
    EXPECT_EQ(table.Pins()[1].pin, 1);
    int active = -1, signal = -1;
    std::string id;
    // Socket and pin name match in any case; the signal comes from the point that shares the pin's
    // ID.
    EXPECT_EQ(table.FindPinPoint("xs10", "p0", active, id, signal), 1);
    EXPECT_EQ(signal, kSigToolPos1);
    id.clear();
    EXPECT_EQ(table.FindPinPoint("XS10", "P2", active, id, signal), 0);
}

TEST_F(HncIoTableTest, AMissingFileKeepsTheTableAndIsToldOnce) {
    Load("[GENERAL]\nIONUM=1\nPINNUM=0\n" + Io(1, "X0.0", "TOOLPOS1", "H"));
    std::filesystem::remove(Path());
    EXPECT_FALSE(table.LoadIoDefinition(Path()));
    EXPECT_FALSE(table.LoadIoDefinition(Path()));
    // The point loaded before the file vanished is still there, so a failed load must not clear
    // the table first.
    EXPECT_EQ(table.Points().size(), 1u);
    ASSERT_EQ(lab.said.size(), 1u);
    EXPECT_EQ(lab.said[0], kt::Utf8ToCp936("缺少I/O定义文件iodefine.ini"));
}

TEST_F(HncIoTableTest, ImagesWriteOnlyChangedBitsAndBoundedBytes) {
    Load("[GENERAL]\nIONUM=2\nPINNUM=1\n" + Io(1, "X1.2", "EXTALLOW", "H") + Io(2, "Y2.3", "COOLANTON", "H") +
         Pin(1, "X1.2", 10, "P10", "XS10"));
    // 7 is no bit value, so an array left alone by a refused read can be told from one filled with
    // bits.
    int bits[8] = {7, 7, 7, 7, 7, 7, 7, 7};
    // 128 is the first byte past the image, which ends at 127; the read gives 0 and leaves the
    // array as it was.
    EXPECT_EQ(table.ReadIoByte(1, 128, bits), 0);
    EXPECT_EQ(bits[0], 7);
    EXPECT_EQ(table.ReadIoByte(1, 1, bits), 1);
    EXPECT_EQ(bits[2], 1);  // 0xFF after the reset

    // Loading may already have asked for repaints, so counting starts here.
    lab.repaints = 0;
    table.WriteSignal(kSigCoolantOn, 1);  // already 1
    EXPECT_EQ(lab.repaints, 0);
    // The reset left this H output at 1, so writing 1 above changed nothing and this 0 is the
    // first real change.
    table.WriteSignal(kSigCoolantOn, 0);
    EXPECT_EQ(lab.repaints, 1);
    EXPECT_EQ(table.ReadIo("y", 2, 3), 0);
    // M has no image: the write is dropped without a repaint and a read gives 0.
    table.WriteIo("M", 2, 3, 1);
    EXPECT_EQ(lab.repaints, 1);
    EXPECT_EQ(table.ReadIo("M", 2, 3), 0);

    // Both calls find their pin and return true, but the second brings the same level, so the
    // repaint count rises by one, from 1 to 2.
    EXPECT_TRUE(table.SetInputFromLab("xs10", "p10", 0));
    EXPECT_TRUE(table.SetInputFromLab("XS10", "P10", 0));
    EXPECT_EQ(lab.repaints, 2);
    EXPECT_EQ(table.ReadSignal(kSigExtAllow), 0);
    EXPECT_FALSE(table.SetInputFromLab("XS10", "P11", 1));
    EXPECT_EQ(table.ReadSignal(kSigSpindleWarning), 1);  // unbound reads 1
}

TEST_F(HncIoTableTest, OutputsSwitchByTheirActiveLevelThroughTheUnit) {
    Load("[GENERAL]\nIONUM=3\nPINNUM=2\n" + Io(1, "Y0.0", "MAGCW", "L") + Io(2, "Y0.1", "COOLANTON", "H") +
         Io(3, "Y0.2", "SPDLCW", "L") + Pin(1, "Y0.0", 0, "N0", "XS20") + Pin(2, "Y0.1", 1, "N1", "XS20"));
    EXPECT_EQ(table.ResetImages(), 1);
    // Every output off after a reset: L points at 0, H points at 1, each mapped pin told.
    EXPECT_EQ(table.ReadIo("Y", 0, 0), 0);
    EXPECT_EQ(table.ReadIo("Y", 0, 1), 1);
    EXPECT_EQ(table.ReadIo("Y", 0, 2), 0);
    // Y0.2 was reset too but has no PIN entry, so the lab hears of two outputs, not three.
    EXPECT_EQ(lab.pins, (std::vector<std::pair<std::string, int>>{{"XS20.N0", 0}, {"XS20.N1", 1}}));
    lab.pins.clear();
    table.SwitchOutput(kSigMagCw, true);
    // With false the image still falls back to 0 but the lab is not told: the single entry in
    // lab.pins comes from the SwitchOutput before it.
    EXPECT_EQ(table.ResetImages(false), 0);
    EXPECT_TRUE(lab.pins.size() == 1 && table.ReadIo("Y", 0, 0) == 0);

    lab.pins.clear();
    // On is the opposite of the reset level: an L output goes from 0 to 1, an H output from 1 to
    // 0. Image and pin carry the same value.
    EXPECT_EQ(table.SwitchOutput(kSigMagCw, true), 1);
    EXPECT_EQ(table.SwitchOutput(kSigCoolantOn, true), 1);
    EXPECT_EQ(table.ReadIo("Y", 0, 0), 1);
    EXPECT_EQ(table.ReadIo("Y", 0, 1), 0);
    EXPECT_EQ(lab.pins, (std::vector<std::pair<std::string, int>>{{"XS20.N0", 1}, {"XS20.N1", 0}}));
    int bit = -1;
    EXPECT_TRUE(table.GetOutputForLab("xs20", "n0", bit));
    EXPECT_EQ(bit, 1);

    // No pin entry: the image only; without the unit: no lab step.
    lab.pins.clear();
    EXPECT_EQ(table.SwitchOutput(kSigSpindleCw, true), 0);
    EXPECT_EQ(table.ReadIo("Y", 0, 2), 1);
    lab.device = false;
    EXPECT_EQ(table.SwitchOutput(kSigMagCw, false), 0);
    EXPECT_TRUE(lab.pins.empty());
    // The image is switched off even though no unit was there to hear of it.
    EXPECT_EQ(table.ReadIo("Y", 0, 0), 0);
}

TEST_F(HncIoTableTest, ThePollFollowsTheBoardsInputs) {
    std::string text = "[GENERAL]\nIONUM=14\nPINNUM=14\n";
    const char* names[] = {"TOOLPOS1", "TOOLPOS2", "TOOLPOS3", "TOOLPOS4", "XPLUS", "XMINUS", "ZPLUS",
                           "ZMINUS", "XZERO", "ZZERO", "EXTALLOW", "SERVOOK", "SPDLZERO", "SPDLWARNING"};
    for (int k = 0; k < 14; ++k) {
        // Input k sits at byte k / 8, bit k % 8, and on pin Pk: k = 10, EXTALLOW, becomes X1.2 on
        // P10. The calls of in() below use the same k.
        const std::string id = "X" + std::to_string(k / 8) + "." + std::to_string(k % 8);
        text += Io(k + 1, id, names[k], "H") + Pin(k + 1, id, k, "P" + std::to_string(k), "XS10");
    }
    Load(text);
    auto in = [&](int k, int v) { table.SetInputFromLab("XS10", "P" + std::to_string(k), v); };
    HncPollState s;
    // Starts at a station no sensor reports, to show that a poll without a position leaves the old
    // one.
    s.turretPosition = 4;

    // Nothing written yet: no position, no stop, no alarm.
    EXPECT_FALSE(table.PollLabInputs(s));
    EXPECT_EQ(s.turretPosition, 4);
    EXPECT_EQ(s.emergencyStop, 0);
    EXPECT_TRUE(table.Alarms().empty());

    // A sensor reports by going to 0. Stations 2 and 3 report together here, and the lower one is
    // taken.
    in(1, 0), in(2, 0);
    table.PollLabInputs(s);
    EXPECT_EQ(s.turretPosition, 2);
    // With every station sensor back at 1 the turret is between stations, and the last position
    // stays.
    in(1, 1), in(2, 1);
    table.PollLabInputs(s);
    EXPECT_EQ(s.turretPosition, 2);

    // The image held 1 here since the reset and gave no stop; the same 1 written by the board
    // does. The poll returns true when the stop changes, so the repeat without a change gives
    // false.
    in(10, 1);
    EXPECT_TRUE(table.PollLabInputs(s));
    EXPECT_EQ(s.emergencyStop, 1);
    in(10, 0);
    EXPECT_TRUE(table.PollLabInputs(s));
    EXPECT_EQ(s.emergencyStop, 0);
    EXPECT_FALSE(table.PollLabInputs(s));

    // Both zero switches are actuated, but they are passed on to the state only once refMode is
    // set.
    in(8, 0), in(9, 0);
    table.PollLabInputs(s);
    EXPECT_EQ(s.xRefSwitch + s.zRefSwitch, 0);
    s.refMode = 1;
    table.PollLabInputs(s);
    EXPECT_EQ(s.xRefSwitch, 1);
    EXPECT_EQ(s.zRefSwitch, 1);

    // XPLUS and SPDLWARNING at 0 raise one alarm each, over-travel 0020H and spindle 1001H; the
    // poll takes them away again when the inputs return to 1.
    in(4, 0), in(13, 0);
    table.PollLabInputs(s);
    ASSERT_EQ(table.Alarms().size(), 2u);
    EXPECT_EQ(table.Alarms()[0].number, "0020H");
    EXPECT_EQ(table.Alarms()[1].number, "1001H");
    in(4, 1), in(13, 1);
    table.PollLabInputs(s);
    EXPECT_TRUE(table.Alarms().empty());

    // After a reset the stop waits for the board again.
    in(10, 1);
    // The reset also forgets that the board had written the input, so the 1 just sent no longer
    // counts as a stop.
    table.ResetImages();
    s.emergencyStop = 0;
    EXPECT_FALSE(table.PollLabInputs(s));
    EXPECT_EQ(s.emergencyStop, 0);
}

TEST_F(HncIoTableTest, ThePollEndsTheTurretMotorAtTheRequestedStation) {
    Load("[GENERAL]\nIONUM=2\nPINNUM=2\n" + Io(1, "X0.2", "TOOLPOS3", "H") + Io(2, "Y0.0", "MAGCW", "L") +
         Pin(1, "X0.2", 2, "P2", "XS10") + Pin(2, "Y0.0", 0, "N0", "XS20"));
    table.SwitchOutput(kSigMagCw, true);
    // Drops the record of switching the motor on, so that what follows shows the poll's own calls.
    lab.pins.clear();
    HncPollState s;
    s.toolChangeRunning = 1, s.requestedTool = 3;
    // No station reports yet, so the motor has to keep running.
    table.PollLabInputs(s);
    EXPECT_TRUE(lab.pins.empty());
    // P2 at 0 reports station 3, the requested one. The poll then switches the motor off, which is
    // 0 for this L output, and updates the lab once.
    table.SetInputFromLab("XS10", "P2", 0);
    table.PollLabInputs(s);
    EXPECT_EQ(s.turretPosition, 3);
    EXPECT_EQ(lab.pins, (std::vector<std::pair<std::string, int>>{{"XS20.N0", 0}}));
    EXPECT_EQ(lab.updates, 1);
}

TEST_F(HncIoTableTest, AlarmsKeepOneEntryPerKnownKind) {
    table.SetAlarm(0, 1);
    table.SetAlarm(0, 1);
    // Kind 5 is unknown and adds no entry, and the repeated kind 0 adds no second one, which
    // leaves kinds 0 and 2.
    table.SetAlarm(5, 1);
    table.SetAlarm(2, 1);
    ASSERT_EQ(table.Alarms().size(), 2u);
    EXPECT_EQ(table.Alarms()[0].number, "0020H");
    EXPECT_EQ(table.Alarms()[0].text, kt::Utf8ToCp936("X轴正向超程"));
    EXPECT_EQ(table.Alarms()[1].text, kt::Utf8ToCp936("Z轴正向超程"));
    table.SetAlarm(0, 0);
    ASSERT_EQ(table.Alarms().size(), 1u);
    EXPECT_EQ(table.Alarms()[0].kind, 2);
    // An unknown kind is refused here as well, even with a text of its own.
    table.AddAlarm(7, "", "text");
    EXPECT_EQ(table.Alarms().size(), 1u);
}

TEST_F(HncIoTableTest, AxisLimitsActuateAndReleaseTheSensorOfThatEnd) {
    using Calls = std::vector<std::pair<std::string, int>>;
    // Pairs of axis and code, with the expected sensor calls. Axis 0 is X and 2 is Z; code 8
    // actuates the plus end, 7 the minus end, 0 the zero switch, and 9 releases what was actuated.
    // A second 9, or a 9 with nothing actuated, makes no call; a change from 8 to 7 does not
    // release the plus end; axes 5 and -1 are ignored.
    const struct {
        std::vector<std::pair<int, int>> codes;
        Calls sensors;
    } cases[] = {
        {{{2, 8}, {2, 9}, {2, 9}}, {{"Z+", 1}, {"Z+", 0}}},
        {{{0, 9}}, {}},
        {{{2, 8}, {2, 7}}, {{"Z+", 1}, {"Z-", 1}}},
        {{{0, 0}, {0, 9}}, {{"X0", 1}, {"X0", 0}}},
        {{{5, 8}, {-1, 2}}, {}},
    };
    for (const auto& c : cases) {
        // A new lab and table for each case, since the table remembers which end is actuated and
        // the next case would inherit it.
        Lab l;
        HncIoTable t(l);
        for (auto [axis, code] : c.codes) t.SetAxisLimitState(axis, code);
        EXPECT_EQ(l.sensors, c.sensors) << c.codes.front().first << "," << c.codes.front().second;
    }
}

TEST_F(HncIoTableTest, TheShippedDefinitionBindsTheLabsBoards) {
    // Reads the definition from the source tree instead of a text made here, so a change to that
    // file can fail this test.
    CIniFile ini(std::string(KT_SOURCE_DIR) + "/data/bin/hnc21mt/HNC21T/iodefine.ini");
    ASSERT_TRUE(ini.ReadFile());
    ASSERT_TRUE(table.LoadIoDefinition(ini));
    EXPECT_EQ(table.Points().size(), 22u);
    EXPECT_EQ(table.Pins().size(), 22u);
    std::string connector, pin;
    int active = -1;
    const struct {
        int signal;
        const char *connector, *pin;
        int active;
    } want[] = {{kSigToolPos1, "XS10", "P0", 1}, {kSigExtAllow, "XS10", "P10", 1}, {kSigSpindleWarning, "XS10", "P13", 1},
                {kSigMagCw, "XS20", "N0", 0},    {kSigCoolantOn, "XS20", "N1", 0}, {kSigEnable, "XS20", "N7", 0}};
    for (const auto& w : want) {
        // An ASSERT, because connector, pin and level are filled by this call; after a miss the
        // checks below would compare values of the signal before.
        ASSERT_EQ(table.GetSignalPin(w.signal, connector, pin, active), 1) << w.signal;
        EXPECT_EQ(connector + "." + pin, std::string(w.connector) + "." + w.pin);
        EXPECT_EQ(active, w.active);
    }
}

}  // namespace
