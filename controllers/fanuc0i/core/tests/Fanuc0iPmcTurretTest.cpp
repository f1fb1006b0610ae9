// The T unit's PMC signals (the signal table, panel keys, terminals) and its electric turret on a
// fake clock.
#include "controllers/fanuc0i/core/Fanuc0iPmc.h"
#include "controllers/fanuc0i/core/Fanuc0iTurret.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace fanuc0i;

namespace {

// The ranges the unit's pmc_status_addr.ini gives.
constexpr const char* kTable =
    "PMC status addresses\n"
    "input\nX\n0-127\n-\n"
    "output\nY\n0-127\n-\n"
    "from CNC\nF\n0-767\n-\n"
    "to CNC\nG\n0-767\n-\n"
    "relay\nR\n0-1499\n-\n";

// Host for the turret under test. Signal reads and writes go to a real CPlcSignalTable loaded from
// kTable, while timers, terminal outputs, alarms and MDI clears are just recorded for the tests to
// inspect. Time moves when a test calls Advance, so nothing here waits.
class Pmc : public ITurretHost {
public:
    Pmc() { table.ParseSignalTable(kTable); }
    int GetPmcSignal(char letter, int byte, int bit) const override { return table.GetSignal(std::string(1, letter), byte, bit); }
    void SetPmcSignal(char letter, int byte, int bit, int value) override { table.SetSignal(std::string(1, letter), byte, bit, value); }
    // Stores the absolute due time. Starting an id that is already running overwrites its entry
    // and so postpones it, which is how a wrongly restarted timer would show up.
    void StartTimer(int id, int ms) override { timers[id] = now + ms; }
    void KillTimer(int id) override { timers.erase(id); }
    void SendToIOUnit(const std::string& terminal, int value) override { sent[terminal] = value; }
    void ClearMdiProgram() override { ++mdiCleared; }
    void PostAlarm(int number, int) override { alarms.push_back(number); }
    void ShowAlarmPage(int flag) override { alarmPage += flag; }
    void RedrawLab() override {}
    // The fake clock: fires each timer whose time has come.
    void Advance(CFanuc0iTurret& turret, int ms) {
        // The clock jumps the whole step before anything fires, so a timer started inside OnTimer
        // counts from the new time, not from the moment the fired one was due.
        now += ms;
        for (bool fired = true; fired;) {
            fired = false;
            // The scan starts over after each firing because OnTimer may start or kill timers,
            // which changes the map being walked. Advance does not remove the fired entry: the
            // handler has to kill it or move it past now, or this loop would not end.
            for (auto [id, at] : timers)
                if (at <= now) {
                    turret.OnTimer(id);
                    fired = true;
                    break;
                }
        }
    }
    CPlcSignalTable table;
    std::map<int, long> timers;
    long now = 0;
    // Holds the last value per terminal. Reading a terminal that was never sent through [] also
    // yields 0.
    std::map<std::string, int> sent;
    int mdiCleared = 0, alarmPage = 0;
    std::vector<int> alarms;
};

// A turret on its own PMC image and fake clock.
struct Rig {
    Pmc pmc;
    CTerminalMap map;
    // Declared last, since members are built in order and the turret is constructed from pmc and
    // map.
    CFanuc0iTurret turret{pmc, map};
};

TEST(PlcSignalTable, ReadsRangesAndRefusesAddressesOutsideThem) {
    CPlcSignalTable t;
    // After the heading line each block takes four lines: a name, a letter, a byte range and a
    // closing line. X gets two separate ranges here, one of them under a lower-case letter.
    t.ParseSignalTable("head\na\nX\n3-4\nd\nb\nx\n10-10\nd\nc\nY\n9-2\nd\ne\nG\n");
    ASSERT_EQ(t.Ranges().size(), 2u);  // a reversed range holds nothing; the unfinished block is dropped
    // Byte 4 is the inclusive end of 3-4 and bit 7 the highest bit; written as "x", it reads back
    // as "X".
    EXPECT_TRUE(t.SetSignal("x", 4, 7, 1));
    EXPECT_EQ(t.GetSignal("X", 4, 7), 1);
    EXPECT_TRUE(t.SetSignal("X", 10, 0, 1));
    // One address per way to miss: a byte just above and just below 3-4, bits 8 and -1, a
    // two-letter name, and a byte inside the reversed 9-2.
    for (auto [letter, byte, bit] : {std::tuple{"X", 5, 0}, {"X", 2, 0}, {"X", 4, 8}, {"X", 4, -1}, {"XY", 4, 0}, {"Y", 3, 0}})
        EXPECT_FALSE(t.SetSignal(letter, byte, bit, 1)) << letter << byte << "." << bit;
    // A refused address reads 0, the same as a signal that is off.
    EXPECT_EQ(t.GetSignal("X", 5, 0), 0);
    EXPECT_TRUE(t.SetSignal("X", 4, 7, 0));
    EXPECT_EQ(t.GetSignal("X", 4, 7), 0);
}

TEST(PanelKeys, WriteTheirXAndGBitsAndClearTheOpposite) {
    Pmc pmc;
    EXPECT_EQ(SetPanelKey(pmc, 10, 1), 1);  // feed hold: X11.1, G8.5
    EXPECT_EQ(SetPanelKey(pmc, 9, 1), 1);   // cycle start clears feed hold
    EXPECT_EQ(pmc.GetPmcSignal('X', 11, 0), 1);
    EXPECT_EQ(pmc.GetPmcSignal('G', 7, 2), 1);
    EXPECT_EQ(pmc.GetPmcSignal('X', 11, 1), 0);
    EXPECT_EQ(pmc.GetPmcSignal('G', 8, 5), 0);
    SetPanelKey(pmc, 9, 0);
    EXPECT_EQ(pmc.GetPmcSignal('G', 7, 2), 0);
    EXPECT_EQ(GetPanelKey(pmc, 9), 0);

    SetPanelKey(pmc, 28, 1);
    SetPanelKey(pmc, 28, 0);
    EXPECT_EQ(pmc.GetPmcSignal('G', 43, 7), 0);
    EXPECT_EQ(SetPanelKey(pmc, 29, 1), 0);  // no signal
    EXPECT_EQ(GetPanelKey(pmc, 29), 0);

    SetPanelKey(pmc, 5, 1);  // memory protect: X13.7 and all four G46.3-G46.6
    EXPECT_EQ(pmc.GetPmcSignal('X', 13, 7), 1);
    EXPECT_EQ(GetPanelKey(pmc, 5), 1);
    // The key reads as on while all its bits are set, so dropping one of the four G bits is enough
    // to read 0, although X13.7 is still 1.
    pmc.SetPmcSignal('G', 46, 5, 0);
    EXPECT_EQ(GetPanelKey(pmc, 5), 0);

    SetPanelKey(pmc, 6, 1);  // spindle codes write the G bit only
    EXPECT_EQ(pmc.GetPmcSignal('G', 70, 4), 1);
    // Codes 6 and 8 are opposites: setting 8 raises G70.5 and clears G70.4.
    SetPanelKey(pmc, 8, 1);
    EXPECT_EQ(pmc.GetPmcSignal('G', 70, 5), 1);
    EXPECT_EQ(pmc.GetPmcSignal('G', 70, 4), 0);
    SetPanelKey(pmc, 20, 1);
    EXPECT_EQ(GetPanelKey(pmc, 20), 1);  // an X bit, read back as X12.6
}

TEST(PanelKeys, JogDirectionPrefersPlus) {
    Pmc pmc;
    EXPECT_EQ(GetJogDirection(pmc, 1), 0);
    SetPanelKey(pmc, 19, 1);  // Z minus
    EXPECT_EQ(GetJogDirection(pmc, 1), -1);
    SetPanelKey(pmc, 16, 1);  // Z plus as well
    EXPECT_EQ(GetJogDirection(pmc, 1), 1);
    // The other axis indexes stay at 0 while the Z keys are on.
    EXPECT_EQ(GetJogDirection(pmc, 0), 0);
    EXPECT_EQ(GetJogDirection(pmc, 2), 0);
}

TEST(Terminals, NamesIgnoreCaseAndUnknownNamesDoNothing) {
    Pmc pmc;
    CTerminalMap map;
    map.SetTerminalSignal(pmc, "a02", 1);
    EXPECT_EQ(pmc.GetPmcSignal('X', 3, 0), 1);
    EXPECT_EQ(map.GetTerminalSignal(pmc, "A02"), 1);
    map.SetTerminalSignal(pmc, "A99", 1);
    map.SetTerminalSignal(pmc, "", 1);
    EXPECT_EQ(map.GetTerminalSignal(pmc, "A99"), 0);
    // The reverse lookup, from address to terminal name. On a miss it returns 0 and leaves the
    // caller's string untouched, which the "kept" value makes visible.
    pmc.SetPmcSignal('Y', 3, 4, 1);
    std::string name = "kept";
    EXPECT_EQ(map.GetSignalTerminal(pmc, 'Y', 3, 4, name), 1);
    EXPECT_EQ(name, "A22");
    name = "kept";
    EXPECT_EQ(map.GetSignalTerminal(pmc, 'Y', 4, 4, name), 0);
    EXPECT_EQ(name, "kept");
}

// A result of 0 means no usable tool. The cases show that short forms such as T05 and station 5
// give 0, that text in parentheses is skipped even when the parenthesis is never closed, and that
// the T inside GOTO1 does not count as a T word.
TEST(Turret, ToolOfTheFirstTWord) {
    const std::pair<const char*, int> cases[] = {
        {"T0303", 3},        {"T05", 0},          {"T5", 0},           {"(T0101) T0202", 2}, {"G00 X10 T0404;", 4},
        {"GOTO1\nT0101", 1}, {"(TURN)\nT0202", 2}, {"T0505", 0},        {"", 0},              {"T0101 T0202", 1},
        {"T", 0},            {"/T0303", 3},        {"(T0101", 0},
    };
    for (const auto& [text, tool] : cases) EXPECT_EQ(TurretToolOfMdi(text), tool) << text;
}

TEST(Turret, StandingAtTheStationFinishesAtOnce) {
    Rig rig;
    Pmc& pmc = rig.pmc;
    CFanuc0iTurret& turret = rig.turret;
    // X3.2 is the station 3 signal; X3.0 and X3.1 stand for stations 1 and 2 in the next test.
    pmc.SetPmcSignal('X', 3, 2, 1);
    turret.StartTurretIndex("T0303");
    EXPECT_EQ(turret.Position(), 3);
    // The position is also kept in binary in R120: bit 0 plus twice bit 1 gives 1 + 2 = 3.
    EXPECT_EQ(pmc.GetPmcSignal('R', 120, 0) + 2 * pmc.GetPmcSignal('R', 120, 1), 3);
    EXPECT_EQ(pmc.GetPmcSignal('R', 131, 0), 1);
    EXPECT_EQ(pmc.GetPmcSignal('G', 4, 3), 1);
    EXPECT_EQ(pmc.mdiCleared, 1);
    EXPECT_TRUE(pmc.timers.empty());

    Rig idle;
    // Both texts yield tool 0, so neither the forward output Y3.4 nor a timer may start.
    for (const char* text : {"T05", "T5"}) idle.turret.StartTurretIndex(text);
    EXPECT_EQ(idle.pmc.GetPmcSignal('Y', 3, 4), 0);
    EXPECT_TRUE(idle.pmc.timers.empty());
}

// The station is seen by a forward step of the post (UpdateTurretToolFromSignals) or by the lab
// pass alone (UpdateTurret), as a post locking in reverse leaves it; a second report while
// clamping does not restart the clamp time.
TEST(Turret, RotatesToTheStationThenClamps) {
    for (const bool byStep : {true, false}) {
        SCOPED_TRACE(byStep ? "forward step" : "lab pass");
        Rig rig;
        Pmc& pmc = rig.pmc;
        CFanuc0iTurret& turret = rig.turret;
        // Gives both paths one int result, 1 when the commanded station is reached. The cast is
        // needed because a lambda's deduced return types must agree.
        auto report = [&](bool step) {
            if (step) return turret.UpdateTurretToolFromSignals();
            turret.UpdateTurret();
            return int(turret.Position() == turret.CommandedTool());
        };
        pmc.SetPmcSignal('X', 3, 0, 1);
        turret.StartTurretIndex("(T0101) T0202");
        EXPECT_EQ(turret.CommandedTool(), 2);
        EXPECT_EQ(pmc.GetPmcSignal('Y', 3, 4), 1);
        EXPECT_EQ(pmc.sent["A22"], 1);
        pmc.Advance(turret, 1000);
        pmc.SetPmcSignal('X', 3, 0, 0);
        pmc.SetPmcSignal('X', 3, 1, 1);
        EXPECT_EQ(report(byStep), 1);
        EXPECT_EQ(pmc.sent["A22"], 0);
        EXPECT_EQ(pmc.sent["A20"], 1);  // clamping
        EXPECT_FALSE(turret.TimeoutRunning());
        EXPECT_TRUE(turret.ClampRunning());
        pmc.Advance(turret, 500);
        // The second report comes through the other path, 500 ms into the clamp.
        EXPECT_EQ(report(!byStep), 1);
        // Now 2000 ms after the clamp began. Had the second report restarted it, just 1500 ms
        // would have counted and the post would still be clamping.
        pmc.Advance(turret, 1500);
        EXPECT_EQ(turret.Clamped(), 1);
        EXPECT_EQ(pmc.sent["A20"], 0);
        EXPECT_EQ(pmc.GetPmcSignal('R', 131, 0), 1);
        EXPECT_EQ(pmc.GetPmcSignal('G', 4, 3), 1);
        EXPECT_EQ(pmc.mdiCleared, 1);
        EXPECT_EQ(turret.Position(), 2);
        EXPECT_TRUE(pmc.timers.empty());
        turret.UpdateTurret();  // later passes leave the clamped post alone
        EXPECT_TRUE(pmc.timers.empty());
        // Runs well past the 20000 ms index timeout, to show that reaching the station cancelled
        // it.
        pmc.Advance(turret, 30000);
        EXPECT_TRUE(pmc.alarms.empty());
    }
}

TEST(Turret, TimesOutWithAlarm1011UnlessStopped) {
    Rig rig;
    Pmc& pmc = rig.pmc;
    CFanuc0iTurret& turret = rig.turret;
    // No station signal is ever set, so the turret turns until the timeout.
    turret.StartTurretIndex("T0404");
    pmc.Advance(turret, 19999);
    EXPECT_TRUE(pmc.alarms.empty());
    // The timeout falls due at exactly 20000 ms: nothing at 19999, the alarm one millisecond
    // later. The forward output then drops and R131.0 stays 0, so the index does not count as
    // finished.
    pmc.Advance(turret, 1);
    EXPECT_EQ(pmc.alarms, std::vector<int>{1011});
    EXPECT_EQ(pmc.alarmPage, 1);
    EXPECT_EQ(pmc.GetPmcSignal('Y', 3, 4), 0);
    EXPECT_EQ(pmc.GetPmcSignal('R', 131, 0), 0);

    Rig off;
    off.turret.StartTurretIndex("T0404");
    off.pmc.Advance(off.turret, 5000);
    off.turret.StopTimers();
    // 65000 ms in total, far beyond the timeout, yet no alarm, because StopTimers removed the
    // pending timer.
    off.pmc.Advance(off.turret, 60000);
    EXPECT_TRUE(off.pmc.alarms.empty());
    EXPECT_TRUE(off.pmc.timers.empty());
}

}  // namespace
